// The converter's folder walk: which files are taken, how the output tree is
// mirrored, what happens when the output lies inside the input, and failures.
#include "converter/supsettings.h"
#include "converter/walk.h"

#include "../testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

using namespace supconv;

namespace {

// The marker text keeps a missing file apart from an empty one. That matters here because sources
// that are too short are written as empty files.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A current-layout file of `count` lines, each naming its file and number.
QByteArray currentFile(const QByteArray &tag, int count = 731)
{
    // The tag tells files apart, so an output filled from the wrong source fails the comparison
    // even when its line count is right.
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += tag + ' ' + QByteArray::number(i) + "\r\n";
    return bytes;
}

// What version 5.0.2.367 conversion makes of currentFile(tag, count).
QByteArray convertedFile(const QByteArray &tag, int count = 731)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += tag + ' ' + QByteArray::number(i) + "\r\n";
        if (i == 562)
            bytes += "\r\n";
    }
    return bytes;
}

// Every file below `root`, relative to it, sorted.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    // Hidden entries are included so that leftover temporary files and copied lock files show up
    // in the comparisons. Folders are not listed, so tests check those separately. Links to
    // folders are not followed.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, so the list is sorted before it is compared with a fixed
    // one.
    files.sort();
    return files;
}

// The pattern keeps its default, which takes the ".sup" files. Tests that need another pattern,
// version or row count change the returned request before running it.
ConversionRequest request(const QString &in, const QString &out, bool recursive = true)
{
    ConversionRequest r;
    r.inputFolder = in;
    r.outputFolder = out;
    r.recursive = recursive;
    r.version = LastVersion;
    r.gridLines = 54;
    return r;
}

} // namespace

class TestSupWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNameMatches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("taken");
        QTest::newRow("x.sup") << "x.sup" << ".sup" << true;
        // The extension is compared with case, so ".SUP" and ".Sup" are different from ".sup".
        QTest::newRow("Ivanov.SUP") << "Ivanov.SUP" << ".sup" << false;
        QTest::newRow("Ivanov.Sup") << "Ivanov.Sup" << ".sup" << false;
        QTest::newRow("Иванов.sup") << "Иванов.sup" << ".sup" << true;
        // A name needs more than four characters, so a bare ".sup" is not taken as a data file.
        QTest::newRow("4 characters") << ".sup" << ".sup" << false;
        QTest::newRow("a.su 4 characters") << "a.su" << ".su" << false;
        QTest::newRow("no dot") << "xsup" << ".sup" << false;
        // Only the part from the last dot on is compared, so a backup copy does not pass as a data
        // file.
        QTest::newRow("last dot counts") << "a.sup.bak" << ".sup" << false;
        QTest::newRow("two dots") << "a.b.sup" << ".sup" << true;
        QTest::newRow("text file") << "list.txt" << ".sup" << false;
        QTest::newRow("all by *") << "list.txt" << "*.*" << true;
        QTest::newRow("all by empty") << "list" << "" << true;
        // A pattern may list several masks separated by semicolons, and matching one of them is
        // enough.
        QTest::newRow("list of two") << "list.txt" << "*.sup;*.txt" << true;
        QTest::newRow("no separator before") << "a.sup" << "sup" << false;
    }
    void fileNameMatches()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, taken);
        QCOMPARE(FileNameMatches(name, pattern), taken);
    }

    void nestedTree_data()
    {
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<int>("converted");
        QTest::newRow("recursive") << true
                                   << QStringList{"a.sup", "sub/b.sup", "sub/deeper/c.sup", "sub/Иванов.sup", "x.sup"}
                                   << 4;
        // Without recursion only a.sup is converted. The short x.sup is still written, as an empty
        // file, so two outputs stand against one conversion.
        QTest::newRow("not recursive") << false << QStringList{"a.sup", "x.sup"} << 1;
    }
    void nestedTree()
    {
        QFETCH(bool, recursive);
        QFETCH(QStringList, outputs);
        QFETCH(int, converted);
        QTemporaryDir dir;
        const QString in = dir.filePath("data");
        writeBytes(in + "/a.sup", currentFile("a"));
        writeBytes(in + "/x.sup", "short\r\n");
        // This and the next three files must be left out: two by the case of their extension, one
        // by having another extension and one by its name being too short.
        writeBytes(in + "/Ivanov.SUP", currentFile("I"));
        writeBytes(in + "/Ivanov.Sup", currentFile("I"));
        writeBytes(in + "/notes.txt", currentFile("n"));
        writeBytes(in + "/.sup", currentFile("h"));
        writeBytes(in + "/sub/b.sup", currentFile("b"));
        writeBytes(in + "/sub/Иванов.sup", currentFile("\xC8"));
        writeBytes(in + "/sub/deeper/c.sup", currentFile("c"));
        // A folder without files is still mirrored when the walk is recursive, so the output tree
        // has the same shape as the input.
        QVERIFY(QDir().mkpath(in + "/empty"));
        const QString out = DefaultOutputFolder(in);

        QList<int> progress;
        // The callback receives the number of files done so far. The values are collected to check
        // both how often it is called and where it ends.
        const ConversionResult result =
            RunConversion(request(in, out, recursive), [&](int done) { progress.append(done); });

        QCOMPARE(result.errors, 0);
        QCOMPARE(result.converted, converted);
        QCOMPARE(result.writtenEmpty, 1);
        QCOMPARE(result.keptShort, 0);
        QCOMPARE(filesBelow(out), outputs);
        QCOMPARE(readFile(out + "/a.sup"), convertedFile("a"));
        QCOMPARE(readFile(out + "/x.sup"), QByteArray()); // too short: written empty
        QCOMPARE(QFileInfo(out + "/empty").isDir(), recursive);
        QCOMPARE(QFileInfo(out + "/sub").isDir(), recursive);
        if (recursive)
            QCOMPARE(readFile(out + "/sub/deeper/c.sup"), convertedFile("c"));
        // One call per file handled. The short file counts too, hence the extra one: 4 + 1 = 5
        // when recursive and 1 + 1 = 2 when not.
        QCOMPARE(progress.size(), converted + 1);
        QCOMPARE(progress.last(), converted + 1);
        QCOMPARE(readFile(in + "/a.sup"), currentFile("a")); // the source stays
    }

    // A window's lock beside a data file (".~lock.NAME#") is no data file, even for a
    // pattern that takes every file: it is neither converted nor copied.
    void lockFilesAreSkipped_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("*.sup") << "*.sup";
        // This row is the real proof. The lock's extension is ".sup#", so "*.sup" would pass it
        // over anyway, while "*.*" would take it if locks were not skipped by name.
        QTest::newRow("*.*") << "*.*";
    }
    void lockFilesAreSkipped()
    {
        QFETCH(QString, pattern);
        QTemporaryDir dir;
        const QString in = dir.filePath("data");
        writeBytes(in + "/a.sup", currentFile("a"));
        writeBytes(in + "/.~lock.a.sup#", "user=petrova\nhost=kab12\npid=12\n");
        // A second lock, in a sub-folder and with a Cyrillic name, shows that the rule is applied
        // at depth as well.
        writeBytes(in + "/sub/.~lock.Иванов.sup#", "user=petrova\n");
        ConversionRequest r = request(in, dir.filePath("out"));
        r.pattern = pattern;
        const ConversionResult result = RunConversion(r);
        QCOMPARE(result.errors, 0);
        QCOMPARE(result.converted, 1);
        QCOMPARE(result.writtenEmpty, 0);
        QCOMPARE(filesBelow(dir.filePath("out")), QStringList{"a.sup"});
    }

    void outputFolderCreatedForEmptyInput()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("in/sub")));
        // None of the parents "x" and "x/y" exists, so the walk has to create the whole path
        // although there is no file to write.
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("x/y/out"), false));
        QCOMPARE(result.errors, 0);
        QVERIFY(QFileInfo(dir.filePath("x/y/out")).isDir());
        QVERIFY(!QFileInfo::exists(dir.filePath("x/y/out/sub")));
    }

    // Lone CR and LF line ends become CR LF, and no byte of a line changes.
    void lineEndsAndBytes()
    {
        QTemporaryDir dir;
        QByteArray source;
        QByteArray expected;
        for (int i = 1; i <= 600; ++i) {
            // The length 5 keeps the NUL inside the line. The last byte runs through 0x80 to 0xFF
            // as i grows, so the upper half of the byte values is covered.
            const QByteArray line = QByteArray::number(i) + QByteArray("\x80\xC0\xFF\x1A\0", 5) + char(0x80 + i % 128);
            // The ends rotate through LF, CR LF and CR. A lone CR is followed by the digit that
            // starts the next line, so it cannot be read as part of a CR LF.
            source += line + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\n" : "\r\n");
            expected += line + "\r\n";
            if (i == 562)
                expected += "\r\n";
        }
        writeBytes(dir.filePath("in/a.sup"), source);
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.converted, 1);
        QCOMPARE(readFile(dir.filePath("out/a.sup")), expected);
    }

    void olderVersionUsesGridLines()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), currentFile("a", 1000));
        ConversionRequest r = request(dir.filePath("in"), dir.filePath("out"));
        r.version = 1;
        r.gridLines = 94;
        QCOMPARE(RunConversion(r).converted, 1);
        // 382 lines before the grid, then 3 x 94 grid lines.
        QCOMPARE(readFile(dir.filePath("out/a.sup")).count("\r\n"), 382 + 3 * 94);
    }

    // An output folder inside the input folder is never walked into, also on a
    // second run when it already holds converted files.
    void outputInsideInput_data()
    {
        QTest::addColumn<QString>("outputBelowInput");
        QTest::newRow("directly inside") << "conv";
        QTest::newRow("inside a sub-folder") << "sub/conv";
        // An input path that ends in a slash, with ".New" added to it, names a hidden folder
        // inside the input.
        QTest::newRow("hidden .New of a trailing slash") << ".New";
    }
    void outputInsideInput()
    {
        QFETCH(QString, outputBelowInput);
        QTemporaryDir dir;
        const QString in = dir.filePath("in");
        writeBytes(in + "/a.sup", currentFile("a"));
        writeBytes(in + "/sub/b.sup", currentFile("b"));
        const QString out = in + '/' + outputBelowInput;
        // During the first run the output folder appears while the input is being walked. In the
        // second it already holds a.sup and b.sup. If the walk entered it, more than 2 files would
        // be converted.
        for (int run = 1; run <= 2; ++run) {
            const ConversionResult result = RunConversion(request(in, out));
            QCOMPARE(result.errors, 0);
            QCOMPARE(result.converted, 2);
        }
        // Copies nested in the output, such as "conv/a.sup", would show up here if the walk had
        // gone into its own output.
        QCOMPARE(filesBelow(out), (QStringList{"a.sup", "sub/b.sup"}));
        QCOMPARE(readFile(out + "/sub/b.sup"), convertedFile("b"));
        QCOMPARE(readFile(in + "/a.sup"), currentFile("a"));
    }

    // The input folder as output: files are converted in place, but a source
    // too short for its rule is left as it is, never emptied.
    void outputIsInput()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in");
        writeBytes(in + "/a.sup", currentFile("a"));
        writeBytes(in + "/short.sup", "only line\r\n");
        writeBytes(in + "/sub/s.sup", "x");
        // The output is given through a link and with a trailing slash, so its text differs from
        // the input path. The walk must still recognise the same folder, or the short sources
        // would be emptied.
        QVERIFY(QFile::link(in, dir.filePath("alias")));
        const ConversionResult result = RunConversion(request(in, dir.filePath("alias") + '/'));
        QCOMPARE(result.errors, 0);
        QCOMPARE(result.converted, 1);
        // Both short files count as kept, the one at the top and the one in "sub". Writing them
        // empty would destroy the only copy.
        QCOMPARE(result.keptShort, 2);
        QCOMPARE(result.writtenEmpty, 0);
        QCOMPARE(readFile(in + "/a.sup"), convertedFile("a"));
        QCOMPARE(readFile(in + "/short.sup"), QByteArray("only line\r\n"));
        QCOMPARE(readFile(in + "/sub/s.sup"), QByteArray("x"));
        // Temporary files used while replacing a source must be gone afterwards, and this listing
        // would show them.
        QCOMPARE(filesBelow(in), (QStringList{"a.sup", "short.sup", "sub/s.sup"}));
    }

    // Existing outputs are replaced whole, keeping their permissions; a file
    // that happens to carry the temporary name is left alone.
    void replacesExistingOutput()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), currentFile("a"));
        writeBytes(dir.filePath("in/b.sup"), "short");
        writeBytes(dir.filePath("in/c.sup"), currentFile("c"));
        writeBytes(dir.filePath("out/a.sup"), "old");
        // Owner read and write only, which is 0600. A newly created file would usually get wider
        // rights, so the check of the mode below shows that the old ones were carried over.
        QVERIFY(QFile::setPermissions(dir.filePath("out/a.sup"), QFile::ReadOwner | QFile::WriteOwner));
        writeBytes(dir.filePath("out/b.sup"), "old");
        // Without the leading dot this is not one of the walk's own temporary names, which look
        // like ".c.sup.part".
        writeBytes(dir.filePath("out/c.sup.part"), "mine");
        // What a killed earlier run left of its own temporary files goes when the walk
        // starts; other hidden files stay.
        writeBytes(dir.filePath("out/.a.sup.part"), "left");
        // The input has no z.sup, so this leftover can only be removed by the form of its name,
        // not in the course of writing a file.
        writeBytes(dir.filePath("out/.z.sup.part"), "left");
        // Inside the dot and ".part" the name is "notes.txt", which is not a data file name, so it
        // is not treated as the walk's own.
        writeBytes(dir.filePath("out/.notes.txt.part"), "someone's");
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.errors, 0);
        QCOMPARE(readFile(dir.filePath("out/a.sup")), convertedFile("a"));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(dir.filePath("out/a.sup")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        // In a separate output folder a short source replaces the old content with an empty file.
        // Old data is not left there to pass for a fresh result.
        QCOMPARE(readFile(dir.filePath("out/b.sup")), QByteArray());
        QCOMPARE(readFile(dir.filePath("out/c.sup")), convertedFile("c"));
        QCOMPARE(readFile(dir.filePath("out/c.sup.part")), QByteArray("mine"));
        QCOMPARE(filesBelow(dir.filePath("out")),
                 (QStringList{".notes.txt.part", "a.sup", "b.sup", "c.sup", "c.sup.part"}));
    }

    // A file that cannot be written ends the walk with a message naming it;
    // what was written before is complete and nothing half written remains.
    void writeFailureEndsWalk()
    {
        QTemporaryDir dir;
        // The file name doubles as the tag, which is why the later check compares with
        // convertedFile("a.sup").
        for (const char *name : {"a.sup", "b.sup", "c.sup"})
            writeBytes(dir.filePath(QStringLiteral("in/") + name), currentFile(name));
        QVERIFY(QDir().mkpath(dir.filePath("out/b.sup"))); // a folder where the file should go
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.errors, 1);
        // Files are taken in name order: a.sup is done, b.sup fails and c.sup is not reached.
        QCOMPARE(result.converted, 1);
        QVERIFY2(result.errorMessage.contains(dir.filePath("out/b.sup")), qPrintable(result.errorMessage));
        QVERIFY(result.errorMessage.startsWith(QStringLiteral("Не удалось записать файл")));
        QCOMPARE(readFile(dir.filePath("out/a.sup")), convertedFile("a.sup"));
        // The folder b.sup is not listed because only files are. The listing also proves that
        // c.sup was not written and that the failed write left no temporary file.
        QCOMPARE(filesBelow(dir.filePath("out")), QStringList{"a.sup"});
    }

    void folderFailureEndsWalk()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/sub/a.sup"), currentFile("a"));
        writeBytes(dir.filePath("in/z.sup"), currentFile("z"));
        writeBytes(dir.filePath("out/sub"), "a file where the folder should go");
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.errors, 1);
        QVERIFY2(result.errorMessage.startsWith(QStringLiteral("Не удалось создать каталог «%1»").arg(
                     dir.filePath("out/sub"))),
                 qPrintable(result.errorMessage));
        // The sub-folder is reached before z.sup, so the failure there ends the walk before that
        // file is written, although its own folder is fine.
        QVERIFY(!QFileInfo::exists(dir.filePath("out/z.sup")));
    }

    // An output name that is a link is written through it: the link stays
    // and the file it names gets the converted lines.
    void outputLinkFollowed()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), currentFile("a"));
        writeBytes(dir.filePath("elsewhere/a.sup"), "old");
        QVERIFY(QDir().mkpath(dir.filePath("out")));
        // A relative link target is resolved from the folder that holds the link, so this leads
        // from "out" to "elsewhere" whatever the working directory is.
        QCOMPARE(::symlink("../elsewhere/a.sup", QFile::encodeName(dir.filePath("out/a.sup")).constData()), 0);
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.errors, 0);
        // Replacing the name by a rename would have turned the link into a plain file and left the
        // old content in "elsewhere".
        QVERIFY(QFileInfo(dir.filePath("out/a.sup")).isSymLink());
        QCOMPARE(readFile(dir.filePath("elsewhere/a.sup")), convertedFile("a"));
        QCOMPARE(filesBelow(dir.filePath("out")), QStringList{"a.sup"});
        // Both folders are listed, because a temporary file could have been left beside the link
        // or beside its target.
        QCOMPARE(filesBelow(dir.filePath("elsewhere")), QStringList{"a.sup"});
    }

    // An output name taken by a FIFO or a device is never replaced nor opened:
    // the walk ends with a message saying what it is.
    void outputSpecialFileRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo" << "это именованный канал (FIFO), а не файл";
        QTest::newRow("device") << "device" << "это устройство, а не файл";
        QTest::newRow("folder") << "folder" << "это папка, а не файл";
    }
    void outputSpecialFileRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), currentFile("a"));
        QVERIFY(QDir().mkpath(dir.filePath("out")));
        QString target = dir.filePath("out/a.sup");
        if (kind == "fifo") {
            // Opening a FIFO waits until the other end is opened too. If the walk tried it, the
            // test would hang instead of failing.
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else {
            const QString device = characterDevice(dir.path(), "/dev/null", 1, 3);
            // Not every environment lets a test have a device node, so without one this row is
            // skipped and not reported as a failure.
            if (device.isEmpty())
                QSKIP("no device here");
            QCOMPARE(::symlink(QFile::encodeName(device).constData(), QFile::encodeName(target).constData()), 0);
            // From here on the device itself is compared before and after, while the error message
            // must still name the path in the output folder.
            target = device;
        }
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.errors, 1);
        QVERIFY2(result.errorMessage.contains(dir.filePath("out/a.sup")) && result.errorMessage.contains(reason),
                 qPrintable(result.errorMessage));
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        // The same inode number means that nothing was put in its place. The mode holds the file
        // type and the permissions, so neither of those has changed.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    // Links back up the tree and special files neither hang nor loop the walk.
    void linksAndSpecialFiles()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in");
        writeBytes(in + "/sub/a.sup", currentFile("a"));
        // Following this link would lead to in/sub/up/sub/up and so on without end.
        QVERIFY(QFile::link(in, in + "/sub/up"));
        // A link to a file is treated differently from a link to a folder: it is read and
        // converted under its own name, which gives the second conversion counted below.
        QVERIFY(QFile::link(in + "/sub/a.sup", in + "/linked.sup"));
        // The name matches the pattern, so only the check of the file type keeps the walk from
        // opening the pipe and waiting for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(in + "/pipe.sup").constData(), 0644), 0);
        const ConversionResult result = RunConversion(request(in, dir.filePath("out")));
        QCOMPARE(result.errors, 0);
        QCOMPARE(result.converted, 2);
        QCOMPARE(filesBelow(dir.filePath("out")), (QStringList{"linked.sup", "sub/a.sup"}));
    }

    // Names written by an old system in its own code page are not valid
    // UTF-8; they are read and mirrored byte for byte all the same.
    void namesInOtherCodePage()
    {
        QTemporaryDir dir;
        // QTemporaryDir cannot remove names that are not UTF-8.
        struct RemoveAll {
            // Declared after the temporary folder, so it is destroyed first and removes the tree
            // before QTemporaryDir tries to. As a destructor it also runs when a failed check
            // returns early.
            QByteArray path;
            ~RemoveAll() { std::filesystem::remove_all(std::filesystem::path(path.toStdString())); }
        } cleanUp{QFile::encodeName(dir.path())};
        // From here the paths stay plain bytes. Through a QString, the bytes that are not UTF-8
        // could be replaced and the names would no longer match those on disk.
        const QByteArray in = QFile::encodeName(dir.filePath("in"));
        const QByteArray folder = in + "/\xCF\xE0\xEF\xEA\xE0";         // "Папка" in Windows-1251
        const QByteArray file = folder + "/\xC8\xE2\xE0\xED\xEE\xE2.sup"; // "Иванов.sup"
        QCOMPARE(::mkdir(in.constData(), 0755), 0);
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        const QByteArray content = currentFile("a");
        // The C functions take the name exactly as given, while QFile would encode it from a
        // QString first.
        FILE *f = std::fopen(file.constData(), "wb");
        QVERIFY(f);
        QCOMPARE(std::fwrite(content.constData(), 1, size_t(content.size()), f), size_t(content.size()));
        std::fclose(f);

        const ConversionResult result = RunConversion(request(dir.filePath("in"), dir.filePath("out")));
        QCOMPARE(result.errors, 0);
        QCOMPARE(result.converted, 1);
        // Cutting off the input path leaves the folder and file name with their original bytes,
        // which must appear unchanged below the output folder.
        const QByteArray outFile = QFile::encodeName(dir.filePath("out")) + file.mid(in.size());
        f = std::fopen(outFile.constData(), "rb");
        QVERIFY2(f, outFile.constData());
        // Twice the source size leaves ample room, since the result is only two bytes longer.
        // Surplus output would therefore show up as well. The buffer is then cut to the number of
        // bytes read.
        QByteArray written(2 * content.size(), '\0');
        written.resize(qsizetype(std::fread(written.data(), 1, size_t(written.size()), f)));
        std::fclose(f);
        QCOMPARE(written, convertedFile("a"));
    }

    void settingsFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QList<int>>("values"); // edition, style, mode, grid lines
        using V = QList<int>;
        QTest::newRow("values") << QByteArray("[Settings]\r\nSuplentVersion=1\r\nSaveStyle=1\r\nmode_N_Discipl=4\r\n")
                                << V{1, 1, 4, 94};
        // Section and key names match in any case and 0x1 is read as 1, which means 62 rows. The
        // missing SaveStyle takes its default of 0.
        QTest::newRow("names ignore case, hex")
            << QByteArray("[settings]\nsuplentversion=2\nMODE_N_DISCIPL=0x1\n") << V{2, 0, 1, 62};
        QTest::newRow("other section") << QByteArray("[Program]\r\nmode_N_Discipl=2\r\n") << V{0, 0, 0, 54};
        // A value that is not a number falls back to its default on its own: SaveStyle in the same
        // section is still read as 1.
        QTest::newRow("not a number") << QByteArray("[Settings]\r\nmode_N_Discipl=abc\r\nSaveStyle=1\r\n")
                                      << V{0, 1, 0, 54};
        QTest::newRow("mode 2") << QByteArray("[Settings]\r\nmode_N_Discipl=2\r\n") << V{0, 0, 2, 58};
        QTest::newRow("mode 3") << QByteArray("[Settings]\r\nmode_N_Discipl=3\r\n") << V{0, 0, 3, 54};
        // Not offered by the settings dialog, but the main program reads 94 rows for it.
        QTest::newRow("mode 5") << QByteArray("[Settings]\r\nmode_N_Discipl=5\r\n") << V{0, 0, 5, 94};
        // An unknown mode is kept as it is, here 7, but its row count falls back to 54.
        QTest::newRow("mode 7") << QByteArray("[Settings]\r\nmode_N_Discipl=7\r\n") << V{0, 0, 7, 54};
        // Choices outside their items, read as the main program reads them.
        QTest::newRow("style 5") << QByteArray("[Settings]\r\nSaveStyle=5\r\n") << V{0, 0, 0, 54};
        QTest::newRow("style -1") << QByteArray("[Settings]\r\nSaveStyle=-1\r\n") << V{0, 0, 0, 54};
        // The edition is limited to the nearest end of 0 to 2, so 9 becomes 2 and -4 becomes 0.
        // The style works differently: 5 becomes 0, not 1.
        QTest::newRow("edition 9") << QByteArray("[Settings]\r\nSuplentVersion=9\r\n") << V{2, 0, 0, 54};
        QTest::newRow("edition -4") << QByteArray("[Settings]\r\nSuplentVersion=-4\r\n") << V{0, 0, 0, 54};
        QTest::newRow("empty") << QByteArray() << V{0, 0, 0, 54};
        // This text and the one in the next row are markers for settingsFile(), not file contents.
        // One means that no file is created, the other that a folder stands at its path.
        QTest::newRow("missing") << QByteArray("<none>") << V{0, 0, 0, 54};
        QTest::newRow("unreadable") << QByteArray("<folder>") << V{0, 0, 0, 54};
    }
    void settingsFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QList<int>, values);
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        if (ini == "<folder>")
            QVERIFY(QDir().mkpath(path));
        else if (ini != "<none>")
            writeBytes(path, ini);
        const ConverterSettings s = ReadConverterSettings(path);
        QCOMPARE((QList<int>{s.suplentVersion, s.saveStyle, s.lineMode, s.gridLines}), values);
        // The two marker rows have no file to read back. For the others the bytes must be
        // unchanged, including the line ends and the order of the keys.
        if (ini != "<folder>" && ini != "<none>")
            QCOMPARE(readFile(path), ini); // read, never written
    }
};

// The walk needs no windows, so the tests run with a core application and without a display.
QTEST_GUILESS_MAIN(TestSupWalk)
#include "tst_supwalk.moc"
