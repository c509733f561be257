// The one write helper: a failed write keeps the old file whole, links are
// followed, and a target that is not a regular file is never renamed over.
#include "text/fileio.h"
#include "text/sharedlibrary.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden names are listed so that a leftover temporary file shows up in a comparison, and
// QDir::System adds FIFOs, sockets, devices and dangling links. Sorting by name gives the expected
// lists a fixed order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Uses lstat, so a symbolic link reports S_IFLNK and not the kind of its target. The mask drops
// the permission bits, and 0 means the name could not be examined, for example because nothing is
// there.
mode_t kindOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Old and new contents use different fill letters, so a file mixing the two cannot compare equal
// to either.
QByteArray filler(qsizetype size, char c)
{
    return QByteArray(size, c);
}

} // namespace

// zlib's, declared here so that the test needs no zlib headers; zlib is always there
// beside Qt.
extern "C" const char *zlibVersion();

namespace {
// Each function named in this list becomes callable on the object that zlib() returns, as
// sharedLibraryOpenedWhenUsed does with zlibVersion. The declaration above supplies its type, so a
// function added here needs a declaration too.
#define ZLIB_FUNCTIONS(X) X(zlibVersion)
SUPLENT_LAZY_LIBRARY(ZlibCalls, zlib, "libz.so.1", ZLIB_FUNCTIONS)
} // namespace

// The tests that write do so in a QTemporaryDir of their own, which is removed when the test
// returns. Many of them end by comparing the folder's whole listing, because a write can give the
// right content and still leave a temporary name behind.
class TestFileIo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesNewAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.sup");
        QString error;
        QVERIFY(WriteWholeFile(path, QByteArray("new"), &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(fileBytes(path), QByteArray("new"));
        // The mode is narrowed to 0600 between the two writes. Replacing a file by renaming a new
        // one over it would normally bring the new file's mode along, so the check below shows
        // that the old permissions are carried over.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(WriteWholeFile(path, QByteArray("again"), &error));
        QCOMPARE(fileBytes(path), QByteArray("again"));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(entries(dir.path()), QStringList{"a.sup"});
    }

    // Only a new file: an existing one is left as it is, whichever way the
    // temporary file is made.
    void onlyNewFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(".~lock.a.sup#");
        FileWriteOptions options;
        options.onlyNew = true;
        QString error;
        QVERIFY2(WriteWholeFile(path, QByteArray("mine"), &error, options), qPrintable(error));
        QCOMPARE(fileBytes(path), QByteArray("mine"));
        QVERIFY(!WriteWholeFile(path, QByteArray("yours"), &error, options));
        QVERIFY2(error.contains(QStringLiteral("файл уже существует")), qPrintable(error));
        QCOMPARE(fileBytes(path), QByteArray("mine"));
        // The refused second write must not leave a temporary file either. The target's own name
        // starts with a dot, so it appears here only because entries() asks for hidden names.
        QCOMPARE(entries(dir.path()), QStringList{".~lock.a.sup#"});
    }

    // A record smaller than any buffer and one larger: either way a write that
    // cannot finish leaves the old file byte for byte and says why.
    void fullDiskKeepsOldFile_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<rlim_t>("limit");
        // The limit has to be below the size for the write to fail: 3500 bytes stop at 1000, and
        // 40000 stop at 20000.
        QTest::newRow("small") << qsizetype(3500) << rlim_t(1000);
        QTest::newRow("large") << qsizetype(40000) << rlim_t(20000);
    }
    void fullDiskKeepsOldFile()
    {
        QFETCH(qsizetype, size);
        QFETCH(rlim_t, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("Иванов.sup");
        const QByteArray old = filler(17000, 'o');
        // The old file is written before the limit applies, since its 17000 bytes would themselves
        // exceed the 1000 of the first row.
        writeBytes(path, old);
        QString error;
        // Only the write runs under the limit. It is lifted again before the checks, so test
        // output going to a file is not cut short by it.
        const bool ok = withFileSizeLimit(limit, [&] { return WriteWholeFile(path, filler(size, 'n'), &error); });
        QVERIFY(!ok);
        QCOMPARE(fileBytes(path), old);
        // The message must carry three things: the path, the reason, and the statement that the
        // previous content was kept.
        QVERIFY2(error.contains(path) && error.contains(QStringLiteral("файл больше, чем позволено"))
                     && error.contains(QStringLiteral("Прежнее содержимое файла сохранено")),
                 qPrintable(error));
        QCOMPARE(entries(dir.path()), QStringList{"Иванов.sup"});
    }

    // The kind column selects how the target is made, and the reason column is the text expected
    // both inside the write error and, reshaped, from NotRegularFileProblem.
    void specialTargetsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "это папка, а не файл";
        QTest::newRow("fifo") << "fifo" << "это именованный канал (FIFO), а не файл";
        QTest::newRow("socket") << "socket" << "это сокет, а не файл";
    }
    void specialTargetsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        const QByteArray native = QFile::encodeName(path);
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        else
            QCOMPARE(::mknod(native.constData(), S_IFSOCK | 0644, 0), 0);
        const mode_t before = kindOf(path);
        // Folders and sockets are refused even with WriteInto, which opens the way only for
        // targets that can take a plain stream of bytes.
        for (const SpecialTarget special : {SpecialTarget::Refuse, SpecialTarget::WriteInto}) {
            // A FIFO is accepted with WriteInto, and opening one for writing waits for a reader,
            // which this test does not have. namedFifoWrittenInto covers that case.
            if (kind == "fifo" && special == SpecialTarget::WriteInto)
                continue;
            QString error;
            QVERIFY(!WriteWholeFile(path, QByteArray("x"), &error, {special, true}));
            QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
            QCOMPARE(kindOf(path), before);
        }
        QCOMPARE(entries(dir.path()), QStringList{"target"});
        // The same reason as a full sentence: "это папка, а не файл" becomes "Это папка, а не
        // файл." with a capital and a full stop.
        QCOMPARE(NotRegularFileProblem(path), reason.at(0).toUpper() + reason.mid(1) + u'.');
    }

    // A FIFO or device named on purpose is written into, never replaced.
    void namedFifoWrittenInto()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        QByteArray received;
        // The reader needs its own thread because opening either end of a FIFO blocks until the
        // other end is opened. readAll returns once the writer has closed its end.
        std::thread reader([&] {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                received = f.readAll();
        });
        QString error;
        // 100000 bytes are more than the 65536 a Linux pipe holds by default, so the writer has to
        // keep going while the reader drains it.
        const bool ok = WriteWholeFile(path, filler(100000, 'p'), &error, {SpecialTarget::WriteInto, true});
        // The join comes before any check. It makes `received` readable without a lock, and a
        // failing check returns from the test, which would destroy a thread still joinable and
        // terminate the program.
        reader.join();
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(received, filler(100000, 'p'));
        QCOMPARE(kindOf(path), mode_t(S_IFIFO));
        QCOMPARE(entries(dir.path()), QStringList{"pipe"});
    }

    // The same device is tried with WriteInto and with the default options: the first writes into
    // it, the second refuses it. After each attempt it must still be a character device, not a
    // regular file put in its place.
    void devicesWrittenInto()
    {
        QTemporaryDir dir;
        const QString null = characterDevice(dir.path(), "/dev/null", 1, 3);
        const QString full = characterDevice(dir.path(), "/dev/full", 1, 7);
        if (null.isEmpty() || full.isEmpty())
            QSKIP("no such devices here");
        QString error;
        QVERIFY2(WriteWholeFile(null, QByteArray("x"), &error, {SpecialTarget::WriteInto, true}), qPrintable(error));
        QCOMPARE(kindOf(null), mode_t(S_IFCHR));
        QVERIFY(!WriteWholeFile(null, QByteArray("x"), &error));
        QVERIFY2(error.contains(QStringLiteral("это устройство, а не файл")), qPrintable(error));
        QCOMPARE(kindOf(null), mode_t(S_IFCHR));
        // Writes to /dev/full fail with ENOSPC, which gives a real "no space" error without
        // filling a disk.
        QVERIFY(!WriteWholeFile(full, QByteArray("x"), &error, {SpecialTarget::WriteInto, true}));
        QVERIFY2(error.contains(QStringLiteral("на диске нет места")) && error.contains(full), qPrintable(error));
        QCOMPARE(kindOf(full), mode_t(S_IFCHR));
        QCOMPARE(NotRegularFileProblem(null), QStringLiteral("Это устройство, а не файл."));
    }

    // The link stays a link; the file it names gets the new content.
    void followsLinks()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("real")));
        writeBytes(dir.filePath("real/a.sup"), "old");
        // The link targets are relative and resolve against the link's own folder. chain.sup leads
        // to link.sup and from there to real/a.sup, so two steps must be followed.
        QCOMPARE(::symlink("real/a.sup", QFile::encodeName(dir.filePath("link.sup")).constData()), 0);
        QCOMPARE(::symlink("link.sup", QFile::encodeName(dir.filePath("chain.sup")).constData()), 0);
        // The target does not exist yet: writing through this link must create real/new.sup and
        // not replace the link.
        QCOMPARE(::symlink("real/new.sup", QFile::encodeName(dir.filePath("dangling.sup")).constData()), 0);
        QString error;
        QVERIFY2(WriteWholeFile(dir.filePath("chain.sup"), QByteArray("new"), &error), qPrintable(error));
        QCOMPARE(kindOf(dir.filePath("link.sup")), mode_t(S_IFLNK));
        QCOMPARE(kindOf(dir.filePath("chain.sup")), mode_t(S_IFLNK));
        QCOMPARE(fileBytes(dir.filePath("real/a.sup")), QByteArray("new"));
        QVERIFY2(WriteWholeFile(dir.filePath("dangling.sup"), QByteArray("made"), &error), qPrintable(error));
        QCOMPARE(kindOf(dir.filePath("dangling.sup")), mode_t(S_IFLNK));
        QCOMPARE(fileBytes(dir.filePath("real/new.sup")), QByteArray("made"));
        QCOMPARE(entries(dir.filePath("real")), (QStringList{"a.sup", "new.sup"}));

        // Two links naming each other never reach a file, so the write must end with an error and
        // not go round for ever.
        QCOMPARE(::symlink("loop2", QFile::encodeName(dir.filePath("loop1")).constData()), 0);
        QCOMPARE(::symlink("loop1", QFile::encodeName(dir.filePath("loop2")).constData()), 0);
        QVERIFY(!WriteWholeFile(dir.filePath("loop1"), QByteArray("x"), &error));
        QVERIFY2(error.contains(QStringLiteral("слишком много символических ссылок")), qPrintable(error));
    }

    // A hidden temporary name left by a killed run is cleared by the next write.
    void leftTemporaryRemoved()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.sup"), "old");
        // The temporary name is a dot, the file's name and ".part". A stale one must neither stop
        // the write nor remain in the folder.
        writeBytes(dir.filePath(".a.sup.part"), "left by a killed run");
        QString error;
        QVERIFY(WriteWholeFile(dir.filePath("a.sup"), QByteArray("new"), &error));
        QCOMPARE(entries(dir.path()), QStringList{"a.sup"});
    }

    // Root is skipped because it passes permission checks, so the write would succeed.
    void readOnlyFolder()
    {
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        QTemporaryDir dir;
        writeBytes(dir.filePath("ro/a.sup"), "old");
        // Without write permission no name can be created in the folder or renamed there, while
        // read and execute still let the test read the old file back.
        QVERIFY(QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner));
        QString error;
        QVERIFY(!WriteWholeFile(dir.filePath("ro/a.sup"), QByteArray("new"), &error));
        QVERIFY2(error.contains(QStringLiteral("нет прав доступа")), qPrintable(error));
        QCOMPARE(fileBytes(dir.filePath("ro/a.sup")), QByteArray("old"));
        // Write permission is given back so that QTemporaryDir can delete the folder's contents.
        QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The writer that keeps its folder open ends as WriteWholeFile does for every
    // kind of name: new, a file to replace, a link, a folder, a full disk.
    void folderWriter_data()
    {
        // The kind strings are parsed by the test: the prefix "file" creates a file to replace,
        // and the suffix "full" selects the larger content and the size limit. A new row must keep
        // to that pattern.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << "new" << true << "";
        QTest::newRow("replaced") << "file" << true << "";
        QTest::newRow("link") << "link" << true << "";
        QTest::newRow("folder") << "folder" << false << "это папка, а не файл";
        QTest::newRow("new, full disk") << "new full" << false << "файл больше, чем позволено";
        QTest::newRow("replaced, full disk") << "file full" << false << "Прежнее содержимое файла сохранено";
    }
    void folderWriter()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("Иванов.sup");
        const QByteArray old = filler(17000, 'o');
        QStringList expected{"Иванов.sup"};
        if (kind.startsWith("file")) {
            writeBytes(path, old);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        } else if (kind == "link") {
            writeBytes(dir.filePath("real.sup"), old);
            QCOMPARE(::symlink("real.sup", QFile::encodeName(path).constData()), 0);
            expected = QStringList{"real.sup", "Иванов.sup"};
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        // 40000 bytes against a limit of 20000 must fail, while the 3500 bytes of the other rows
        // are written with no limit.
        const QByteArray bytes = filler(kind.endsWith("full") ? 40000 : 3500, 'n');
        QString error;
        FolderWriter writer(QFile::encodeName(dir.path()));
        const bool written = withFileSizeLimit(kind.endsWith("full") ? 20000 : RLIM_INFINITY, [&] {
            return writer.write(QFile::encodeName(QStringLiteral("Иванов.sup")), bytes, &error);
        });
        QCOMPARE(written, ok);
        // The writer receives a bare name, yet a failure must report the full path.
        QVERIFY2(error.contains(message) && (ok || error.contains(path)), qPrintable(error));
        // A failed write of a new file leaves nothing at all, neither a partial file nor a
        // temporary one.
        if (kind == "new full")
            expected.clear();
        QCOMPARE(entries(dir.path()), expected);
        if (kind == "link") {
            QCOMPARE(kindOf(path), mode_t(S_IFLNK));
            QCOMPARE(fileBytes(dir.filePath("real.sup")), bytes);
        } else if (kind == "folder") {
            QCOMPARE(kindOf(path), mode_t(S_IFDIR));
        } else if (kind == "file full") {
            QCOMPARE(fileBytes(path), old);
        } else if (ok) {
            QCOMPARE(fileBytes(path), bytes);
            struct stat info;
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
            if (kind == "file")
                QCOMPARE(info.st_mode & 0777, 0600u);  // the replaced file's permissions are kept
        }
    }

    // Names that are not plain names in the folder take the general way.
    void folderWriterPaths()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        FolderWriter writer(QFile::encodeName(dir.path()));
        QString error;
        QVERIFY2(writer.write("sub/a.sup", QByteArray("a"), &error), qPrintable(error));
        QCOMPARE(fileBytes(dir.filePath("sub/a.sup")), QByteArray("a"));
        // ".." contains no slash but names the parent folder, so it must be refused as a folder.
        QVERIFY(!writer.write("..", QByteArray("x"), &error));
        QVERIFY2(error.contains(QStringLiteral("это папка, а не файл")), qPrintable(error));
        // Constructing a writer for a folder that does not exist reports nothing here; the failure
        // comes from write, with the folder and name joined in the message.
        FolderWriter missing(QFile::encodeName(dir.filePath("none")));
        QVERIFY(!missing.write("a.sup", QByteArray("x"), &error));
        QVERIFY2(error.contains(QStringLiteral("нет такого файла или папки")) && error.contains(dir.filePath("none/a.sup")),
                 qPrintable(error));
    }

    // An empty result means no objection. A missing name gets the same answer as a regular file,
    // since it can still be created.
    void regularFilesAndMissingNamesAreNoProblem()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.sup"), "x");
        QVERIFY(NotRegularFileProblem(dir.filePath("a.sup")).isEmpty());
        QVERIFY(NotRegularFileProblem(dir.filePath("none.sup")).isEmpty());
    }

    // A library opened when first used: its functions are called through it, and a
    // missing library or function is told by name rather than crashing.
    void sharedLibraryOpenedWhenUsed()
    {
        QVERIFY2(zlib().error.isEmpty(), qPrintable(zlib().error));
        QVERIFY(QByteArray(zlib().zlibVersion()).startsWith("1."));

        SharedLibrary missing("libsuplent-none.so.1");
        QVERIFY(!missing.isOpen());
        QVERIFY(missing.error().contains(QStringLiteral("libsuplent-none.so.1")));

        SharedLibrary z("libz.so.1");
        QVERIFY(z.isOpen());
        void (*nothing)() = nullptr;
        // The library stays open when a lookup fails; resolve returns false and error() then names
        // the function.
        QVERIFY(!z.resolve(nothing, "suplent_no_such_function"));
        QVERIFY(z.error().contains(QStringLiteral("suplent_no_such_function")));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
