// The headless command line "Suplent --pdf ... --sheet ...", run as the real program.
#include "../printing/headlessrun.h"
#include "text/codepage.h"
#include "../printing/pdftext.h"
#include "settings/settings.h"
#include "text/nativenames.h"

#include "../projectversion.h"
#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A data file (current layout, 54 page-2 rows) whose every line reads "1", except line
// `line`, which holds `text`.
QByteArray OneLongLine(int line, const QString &text)
{
    // Each of the 731 lines ends with CR LF, the last one too. Counting starts at 1, so `line` 0
    // matches none and gives a file of plain "1" lines.
    QByteArray bytes;
    for (int k = 1; k <= 731; ++k)
        bytes += (k == line ? cp1251::encode(text) : QByteArray("1")) + "\r\n";
    return bytes;
}

// The program run with arguments given as bytes (QProcess would pass them as UTF-8),
// through a shell script that holds them.
Run SuplentWithBytes(const QString &folder, const QList<QByteArray> &args)
{
    // exec puts the program in the shell's place, so the exit status read below is its own. The
    // arguments stand in single quotes, which keeps spaces and raw bytes intact, but an argument
    // that itself holds a single quote would break the script.
    QByteArray script = "#!/bin/sh\nexec '" SUPLENT_BIN_DIR "/Suplent'";
    for (const QByteArray &a : args)
        script += " '" + a + "'";
    script += "\n";
    // The script stays in the folder after the run; windows1251Names counts it among the files it
    // expects there.
    const QString file = folder + QStringLiteral("/run.sh");
    writeBytes(file, script);
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Without these two variables the program can rely neither on a platform chosen for the test
    // nor on an X display.
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    e.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral("/bin/sh"), {file});
    Run r;
    if (!p.waitForFinished(60000)) {
        // After kill() the process still has to be waited for, or QProcess would be destroyed
        // while it runs. The result then goes back as it was constructed, with no output.
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash has no exit code of its own, so it is reported as -1, which no test takes for
    // success.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

// Each test runs the program, then looks at its exit code, its messages and the PDF it wrote.
// Positions are compared in the layout's own units: pdftext gives boxes in points, and dividing by
// PtX or PtY converts them. The data file and the settings files in m_dir are written once by
// initTestCase and read by many of the tests.
class TestSheetPdfCommand : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Line n of this file reads "Строкаn", so a word found in a PDF tells which line of the
        // file was put in that place.
        writeBytes(path(QStringLiteral("lines.sup")), NumberedDataFile());
        // Edition 0, SPO landscape diploma, duplicate, sheet offset.
        writeBytes(path(QStringLiteral("landscape.ini")),
                  "[Settings]\r\nSuplentVersion=0\r\nProfEduType=2\r\nCopySign=1\r\nDiplomDeltaX=10\r\n"
                  "CertificateDeltaY=-5\r\n");
        // No CopySign and no offsets: this is the plain case, where boxes lie where the layout
        // puts them.
        writeBytes(path(QStringLiteral("edition2.ini")), "[Settings]\r\nSuplentVersion=2\r\nProfEduType=0\r\n");
        // A grid of 94 rows, so the 86 rows of the oldest layout fit into it.
        writeBytes(path(QStringLiteral("grid94.ini")), "[Settings]\r\nSuplentVersion=2\r\nmode_N_Discipl=4\r\n");
    }

    // The basic run: one data file, one sheet, and no marker or offset from the settings.
    void diplomFromDataFile()
    {
        const QString pdf = path(QStringLiteral("diplom.pdf"));
        const Run r = Suplent({QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), QStringLiteral("diplom"),
                               QStringLiteral("--settings"), path(QStringLiteral("edition2.ini")),
                               path(QStringLiteral("lines.sup"))});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        pdftext::verifyOneA4Page(pdf);
        const QStringList fonts = pdftext::fonts(pdf);
        QVERIFY(!fonts.isEmpty());
        for (const QString &f : fonts)
            QVERIFY2(f.startsWith(QLatin1String("LiberationSans")), qPrintable(f));

        // edTownDiplom is line 2 of the current layout; edition 2 puts it at (10, 305),
        // 370 wide, centred.
        const auto words = pdftext::words(pdf);
        const pdftext::Word *town = pdftext::find(words, QStringLiteral("Строка2"));
        QVERIFY(town);
        // The box starts at y 305 and the top of the word lies 1 unit lower. The narrow tolerance
        // of 0.05 catches a shift that could not be seen on paper.
        QVERIFY(std::abs(town->box.top() / pdftext::PtY - 306) < 0.05);
        const double mid = (town->box.left() + town->box.right()) / 2 / pdftext::PtX;
        // Centred text is checked by its middle: 10 + 370 / 2 = 195. One unit of slack is allowed,
        // as the middle depends on the measured width of the word.
        QVERIFY2(std::abs(mid - (10 + 370 / 2.0)) <= 1.0, qPrintable(QString::number(mid)));
        // The duplicate marker belongs to CopySign=1, which edition2.ini does not set.
        QVERIFY(!pdftext::find(words, QStringLiteral("Дубликат")));
    }

    // Three settings from landscape.ini must show in one PDF: the kind of blank, the duplicate
    // marker and the sheet's offset.
    void settingsChooseKindMarkerAndOffset()
    {
        const QString pdf = path(QStringLiteral("landscape.pdf"));
        const Run r = Suplent({QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), QStringLiteral("diplom"),
                               QStringLiteral("--settings"), path(QStringLiteral("landscape.ini")),
                               path(QStringLiteral("lines.sup"))});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const auto words = pdftext::words(pdf);
        // The marker of the landscape SPO blank: (18, 110), 18 x 220, rotated, centred; moved by 10.
        const pdftext::Word *marker = pdftext::find(words, QStringLiteral("Дубликат"));
        QVERIFY(marker);
        // A word that is taller than it is wide is printed rotated.
        QVERIFY(marker->box.height() > marker->box.width());
        // Expected left edge: 18 from the layout, 10 from DiplomDeltaX and 2 inside the box, 30 in
        // all. Without the offset the word would stand at 20.
        QVERIFY2(std::abs(marker->box.left() / pdftext::PtX - (18 + 10 + 2)) < 0.05,
                 qPrintable(QString::number(marker->box.left() / pdftext::PtX)));
        // The settings move the diploma along x alone, so the vertical middle stays at 110 + 110 =
        // 220.
        const double mid = (marker->box.top() + marker->box.bottom()) / 2 / pdftext::PtY;
        QVERIFY(std::abs(mid - (110 + 220 / 2.0)) <= 1.0);
    }

    // Orientation and bold type come from the command line here, while the offset comes from the
    // settings file.
    void certificateOrientationAndStyle()
    {
        const QString pdf = path(QStringLiteral("certificate.pdf"));
        const Run r = Suplent({QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), QStringLiteral("certificate"),
                               QStringLiteral("--settings"), path(QStringLiteral("landscape.ini")),
                               QStringLiteral("--cert-landscape"), QStringLiteral("--cert-bold"),
                               path(QStringLiteral("lines.sup"))});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const auto words = pdftext::words(pdf);
        // edTownCertificate is line 20 (section 2, line 2); edition 0 landscape puts it at
        // x 133 - 18 = 115, y 63, 18 x 310; the sheet offset moves it 5 up.
        const pdftext::Word *town = pdftext::find(words, QStringLiteral("Строка20"));
        QVERIFY(town);
        QVERIFY(town->box.height() > town->box.width());
        // 115 plus 2 inside the box. The same settings hold DiplomDeltaX=10, and a left edge of
        // 117 shows that the diploma's offset does not move the certificate.
        QVERIFY(std::abs(town->box.left() / pdftext::PtX - 117) < 0.05);
        // 63 - 5 + 155 = 213; without CertificateDeltaY it would be 218.
        const double mid = (town->box.top() + town->box.bottom()) / 2 / pdftext::PtY;
        QVERIFY(std::abs(mid - (63 - 5 + 310 / 2.0)) <= 1.0);
        // Any bold text on the sheet satisfies this; it shows that --cert-bold reached the page.
        QVERIFY(pdftext::fonts(pdf).contains(QStringLiteral("LiberationSans-Bold")));
    }

    void olderLayouts_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("town");  // the line edTownDiplom comes from
        QTest::addColumn<int>("layout");    // DataFileVariant of the file
        QTest::addColumn<int>("rows");      // its page-2 rows
        // Old section order: SPO page 1 (55 lines, form A), page 2 (3N + 5, N = 54 or 86), diploma.
        QTest::newRow("current") << QString() << "edition2.ini" << "Строка2" << int(DataFileVariant::Current) << 54;
        QTest::newRow("86") << "86" << "grid94.ini" << "Строка320" << int(DataFileVariant::OldLayout86) << 94;
        // With 54 rows the diploma follows 55 + (3 x 54 + 5) = 222 lines, and its second line is
        // 224.
        QTest::newRow("4.1.2") << "4.1.2" << "edition2.ini" << "Строка224" << int(DataFileVariant::Version412) << 54;
        QTest::newRow("4.1.2, 94 rows") << "4.1.2" << "grid94.ini" << "Строка344" << int(DataFileVariant::Version412) << 94;
        QTest::newRow("4.2.2") << "4.2.2" << "edition2.ini" << "Строка2" << int(DataFileVariant::Version422) << 54;
        QTest::newRow("4.2.3.338") << "4.2.3.338" << "edition2.ini" << "Строка2" << int(DataFileVariant::Version4233) << 54;
    }
    // Reads a numbered file of the given layout. If the sections were taken in the wrong order or
    // size, another "Строка" number would stand in the town's place.
    void olderLayouts()
    {
        QFETCH(QString, variant);
        QFETCH(QString, settings);
        QFETCH(QString, town);
        QFETCH(int, layout);
        QFETCH(int, rows);
        writeBytes(path(QStringLiteral("layout.sup")), NumberedDataFile(DataFileVariant(layout), rows));
        const QString pdf = path(QStringLiteral("old.pdf"));
        // The sheet is given as --sheet=diplom here, so the spelling with an equals sign is
        // covered as well.
        QStringList args{QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet=diplom"), QStringLiteral("--settings"),
                         path(settings)};
        // The current layout is read without --read-as, which makes that row a check of the
        // default.
        if (!variant.isEmpty())
            args << QStringLiteral("--read-as") << variant;
        args << path(QStringLiteral("layout.sup"));
        const Run r = Suplent(args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const auto words = pdftext::words(pdf);
        const pdftext::Word *w = pdftext::find(words, town);
        QVERIFY2(w, qPrintable(town));
        // The town's place on the sheet is the same for every layout; what differs is the line of
        // the file it comes from.
        QVERIFY(std::abs(w->box.top() / pdftext::PtY - 306) < 0.05);
    }

    // Code 2 means the command line itself is wrong, code 1 that a proper command could not be
    // carried out. The message must quote the offending word or path.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");  // part of stderr
        // The same path is built again in mistakes(), which checks after each row that no such
        // file exists. Change both together.
        const QString pdf = QDir::temp().filePath(QStringLiteral("suplent-never-written.pdf"));
        QTest::newRow("unknown option") << QStringList{"--pdf", pdf, "--sheet", "diplom", "--bogus"} << 2 << "«--bogus»";
        QTest::newRow("no sheet") << QStringList{"--pdf", pdf} << 2 << "--sheet";
        QTest::newRow("no pdf") << QStringList{"--sheet", "diplom"} << 2 << "--pdf";
        QTest::newRow("unknown sheet") << QStringList{"--pdf", pdf, "--sheet", "diploma"} << 2 << "«diploma»";
        QTest::newRow("value missing") << QStringList{"--sheet", "diplom", "--pdf"} << 2 << "«--pdf»";
        // The layout is refused with 2 although x.sup does not exist either, so the command line
        // is judged before the data file is.
        QTest::newRow("unknown layout") << QStringList{"--pdf", pdf, "--sheet", "diplom", "--read-as", "5", "x.sup"}
                                        << 2 << "«5»";
        // Several data files make a group; each one that cannot be read is named.
        QTest::newRow("two missing data files") << QStringList{"--pdf", pdf, "--sheet", "diplom", "a.sup", "b.sup"}
                                                << 1 << "b.sup» не прочитан";
        // A flag takes no value, so "=1" is an error and is not ignored.
        QTest::newRow("flag with value") << QStringList{"--pdf", pdf, "--sheet", "certificate", "--cert-landscape=1"}
                                         << 2 << "«--cert-landscape»";
        QTest::newRow("missing data file") << QStringList{"--pdf", pdf, "--sheet", "diplom", "/nonexistent/s.sup"} << 1
                                           << "/nonexistent/s.sup";
        QTest::newRow("missing settings") << QStringList{"--pdf", pdf, "--sheet", "diplom", "--settings", "/nonexistent/S.ini"}
                                          << 1 << "/nonexistent/S.ini";
        // No data file is given here, and that is not the mistake: the status is 1, for the
        // output, and not 2.
        QTest::newRow("unwritable output") << QStringList{"--pdf", "/nonexistent/out.pdf", "--sheet", "diplom"} << 1
                                           << "/nonexistent/out.pdf";
    }
    void mistakes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run r = Suplent(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(QDir::temp().filePath(QStringLiteral("suplent-never-written.pdf"))));
    }

    // A run that cannot read its data must leave an earlier PDF of the same name as it was.
    void unreadableDataFileKeepsOldPdf()
    {
        const QString pdf = path(QStringLiteral("kept.pdf"));
        writeBytes(pdf, "old");
        const Run r = Suplent({QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), QStringLiteral("diplom"),
                               QStringLiteral("--settings"), path(QStringLiteral("edition2.ini")),
                               path(QStringLiteral("missing.sup"))});
        QCOMPARE(r.exitCode, 1);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old bytes must be there in full; an output file opened too early would already be
        // empty.
        QCOMPARE(f.readAll(), QByteArray("old"));
    }

    // Where the PDF goes: a link keeps pointing at the file that gets the PDF; a
    // FIFO (which may have no reader), a device or a folder is refused at once,
    // naming the target, as the group mode refuses them.
    void outputTargets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("fifo") << "fifo" << 1 << "это именованный канал (FIFO), а не файл";
        QTest::newRow("device") << "null" << 1 << "это устройство, а не файл";
        QTest::newRow("full device") << "full" << 1 << "это устройство, а не файл";
        QTest::newRow("folder") << "folder" << 1 << "это папка, а не файл";
        QTest::newRow("link") << "link" << 0 << "";
    }
    void outputTargets()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // A new folder for each row, so the FIFO, folder or link of one row is not in the way of
        // the next.
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray native = QFile::encodeName(target);
        if (kind == "null" || kind == "full") {
            // On Linux device 1,3 is /dev/null and 1,7 is /dev/full. The path that comes back
            // takes the place of out.pdf as the target; an empty one means the row cannot be run
            // here and is skipped.
            target = characterDevice(dir.path(), "/dev/" + kind, 1, kind == "null" ? 3 : 7);
            if (target.isEmpty())
                QSKIP("no such device here");
        } else if (kind == "fifo") {
            // No one reads it: the command must not wait for a reader.
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else {
            // The link is relative and lies beside real.pdf, so it resolves inside the test
            // folder. The old content lets the last check see that the linked file got the PDF.
            writeBytes(dir.filePath(QStringLiteral("real.pdf")), "old");
            QCOMPARE(::symlink("real.pdf", native.constData()), 0);
        }
        // lstat looks at the link itself and does not follow it. With stat the link row would
        // compare real.pdf with itself and miss a link that was replaced.
        struct stat before;
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &before), 0);
        const Run r = Suplent({QStringLiteral("--pdf"), target, QStringLiteral("--sheet"), QStringLiteral("diplom"),
                               QStringLiteral("--settings"), path(QStringLiteral("edition2.ini")),
                               path(QStringLiteral("lines.sup"))});
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        // The link row has an empty message, which any text contains, and a status of 0, for which
        // the target need not be named.
        QVERIFY2(r.err.contains(message) && (exitCode == 0 || r.err.contains(target)), qPrintable(r.err));
        struct stat after;
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &after), 0);
        // Same type and same inode: the entry is the one that was there before. A PDF written to a
        // temporary file and renamed over the target would change the inode.
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_ino, before.st_ino);
        if (kind == "link")
            QVERIFY(fileBytes(dir.filePath(QStringLiteral("real.pdf"))).startsWith("%PDF"));
    }

    // A hand-edited Sup.ini with the largest or smallest value in every numeric key
    // prints every sheet (text that falls off is reported, not a hang or a crash).
    void extremeSettings_data()
    {
        QTest::addColumn<QByteArray>("value");
        // The two ends of a 32-bit signed integer: adding to the one or subtracting from the other
        // overflows wherever the program computes in int.
        QTest::newRow("largest") << QByteArray("2147483647");
        QTest::newRow("smallest") << QByteArray("-2147483648");
        // A value in hexadecimal form whose number is above the largest 32-bit signed one.
        QTest::newRow("hex") << QByteArray("0xFFFFFFFF");
    }
    void extremeSettings()
    {
        QFETCH(QByteArray, value);
        QTemporaryDir dir;
        QByteArray ini;
        // The keys come from the program's own table, so an integer setting added there in either
        // section is tested without a change here. Keys of other types are left out and keep their
        // defaults.
        for (const char *section : {"Program", "Settings"}) {
            ini += "[" + QByteArray(section) + "]\r\n";
            for (const SettingKey &k : SettingKeys())
                if (k.type == SettingType::Integer && QByteArray(k.section) == section)
                    ini += QByteArray(k.key) + "=" + value + "\r\n";
        }
        // This section is not taken from the table. It is used because the command below asks for
        // --printer-offset Office.
        ini += "[Printer Office]\r\nPrinterDeltaX=" + value + "\r\nPrinterDeltaY=" + value + "\r\n";
        writeBytes(dir.filePath(QStringLiteral("Sup.ini")), ini);
        const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
        // All eight sheets in one run, so that each of them is laid out with the extreme values.
        const Run r = Suplent({QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"),
                               QStringLiteral("diplom,spo,npo,page2,page3,academ,certificate,certsup"),
                               QStringLiteral("--settings"), dir.filePath(QStringLiteral("Sup.ini")),
                               QStringLiteral("--printer-offset"), QStringLiteral("Office"), path(QStringLiteral("lines.sup"))});
        // Either status means that the program came to its own end. The report can be long with so
        // many boxes off the paper, so a failure shows its first 2000 characters.
        QVERIFY2(r.exitCode == 0 || r.exitCode == 3, qPrintable(r.err.left(2000)));
        QVERIFY(fileBytes(pdf).startsWith("%PDF"));
    }

    // Names written in Windows-1251 on older machines: a data file so named is read,
    // a folder's such files are printed with the others, and the PDF keeps the bytes
    // of a name given so (two students' PDFs never land in one "������.pdf").
    void windows1251Names_data()
    {
        QTest::addColumn<QString>("input");  // under the test's folder, as it reads
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("printed");
        // The empty text is contained in any output, so this row asks nothing of stdout.
        QTest::newRow("one sheet") << "Группа/Петров.sup" << "diplom" << "";
        // Two files with two sheets each make the 4; a file passed over because of its name would
        // lower the count.
        QTest::newRow("folder") << "Группа" << "diplom,page2" << "Выведено листов: 4, пропущено: 0.";
    }
    void windows1251Names()
    {
        QFETCH(QString, input);
        QFETCH(QString, sheets);
        QFETCH(QString, printed);
        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        // The name is built as bytes and the folder is made with mkdir(), since QDir would encode
        // the name in the system's own way.
        const QByteArray group = root + '/' + cp1251::encode(u"Группа");
        QCOMPARE(::mkdir(group.constData(), 0700), 0);
        // The files are written under plain names and then renamed with rename(), which takes any
        // bytes. One gets a Windows-1251 name and the other a UTF-8 name, so the folder holds both
        // kinds at once.
        writeBytes(dir.filePath(QStringLiteral("a")), NumberedDataFile());
        writeBytes(dir.filePath(QStringLiteral("b")), NumberedDataFile());
        QCOMPARE(::rename(QFile::encodeName(dir.filePath(QStringLiteral("a"))).constData(),
                          (group + '/' + cp1251::encode(u"Петров.sup")).constData()), 0);
        QCOMPARE(::rename(QFile::encodeName(dir.filePath(QStringLiteral("b"))).constData(),
                          (group + '/' + QStringLiteral("Иванов.sup").toUtf8()).constData()), 0);
        const QByteArray pdf = root + '/' + cp1251::encode(u"Петров.pdf");
        // Run through the shell script because the arguments must reach the program as these very
        // bytes. The slash in `input` is the same byte in Windows-1251, so the whole path can be
        // encoded at once.
        const Run r = SuplentWithBytes(dir.path(), {"--pdf", pdf, "--sheet", sheets.toLatin1(), root + '/' + cp1251::encode(input)});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err + r.out));
        QVERIFY2(r.out.contains(printed), qPrintable(r.out));
        QFile written;
        // Opened by its bytes: the test passes when the PDF has precisely the name that was given.
        QVERIFY(OpenNativeForReading(written, pdf));
        QVERIFY(written.readAll().startsWith("%PDF"));
        // Nothing else beside the folder: no PDF under a garbled or UTF-8 name.
        QList<QByteArray> files = NativeFolderEntries(root);
        // A folder is listed in no fixed order. Sorted by bytes, the Latin "run.sh" comes before
        // the Windows-1251 names, whose first bytes are above 127. The files a and b are gone, as
        // they were renamed into the group folder.
        std::sort(files.begin(), files.end());
        QCOMPARE(files, QList<QByteArray>({"run.sh", cp1251::encode(u"Группа"), cp1251::encode(u"Петров.pdf")}));
    }

    // A data file that is a FIFO or device is named as such and never opened; a folder
    // is read as a group of the data files in it.
    void dataFileNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // A folder is a group of the data files in it: here none.
        QTest::newRow("folder") << "folder" << "Не найдено ни одного файла данных (*.sup).";
        QTest::newRow("fifo") << "fifo" << "Это именованный канал (FIFO), а не файл.";
        // Reading /dev/zero would never come to an end, so the kind has to be recognised before
        // any reading.
        QTest::newRow("device") << "/dev/zero" << "Это устройство, а не файл.";
    }
    void dataFileNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The device row drops this path and uses /dev/zero itself; the other two rows create what
        // they need here.
        QString data = dir.filePath(QStringLiteral("s.sup"));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(data));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(data).constData(), 0644), 0);
        else
            data = kind;
        // Nobody writes to the FIFO, so a plain open for reading would wait for ever and the test
        // would time out.
        const Run r = Suplent({QStringLiteral("--pdf"), dir.filePath(QStringLiteral("out.pdf")),
                               QStringLiteral("--sheet"), QStringLiteral("diplom"), data});
        QCOMPARE(r.exitCode, 1);
        // The folder's message speaks of the search and need not give the path; the other two must
        // name the file.
        QVERIFY2((kind == "folder" || r.err.contains(data)) && r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out.pdf"))));
    }

    // A text that does not fit: one warning per box on stderr and exit status 0; with
    // --strict the PDF is written for a look but the status is 3, and nothing is printed.
    void overflow_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("pdfWritten");
        // The beginning of the expected line, up to the words that are lost. The lines are
        // compared with startsWith, so what follows is left open.
        const QString town = QStringLiteral(
            "Предупреждение: Не помещается: полное наименование образовательного учреждения и его "
            "местонахождение, строка 2 — не видно «автоматизированных систем программного управления»");
        QTest::newRow("fits") << "short.sup" << QStringList() << 0 << QStringList() << true;
        QTest::newRow("fits, strict") << "short.sup" << QStringList{"--strict"} << 0 << QStringList() << true;
        QTest::newRow("long") << "long.sup" << QStringList() << 0 << QStringList{town} << true;
        QTest::newRow("long, strict") << "long.sup" << QStringList{"--strict"} << 3 << QStringList{town} << true;
        // The printer does not exist, and the status is still 3: the text that does not fit stops
        // the run before the printer matters. With --print there is no PDF to look for.
        QTest::newRow("long, strict, print")
            << "long.sup" << QStringList{"--print", "suplent-no-such-printer", "--strict"} << 3 << QStringList{town}
            << false;
        // The specialty's line 1 (line 11 of the file) ends past the paper's right edge.
        QTest::newRow("past the paper's edge, strict")
            << "edge.sup" << QStringList{"--strict"} << 3 << QStringList{"Предупреждение: Не помещается: "} << true;
        // One line and no line end is no data file: never printed, nothing written.
        QTest::newRow("one 200 KB line") << "huge.sup" << QStringList() << 1 << QStringList() << false;
    }
    void overflow()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QStringList, warnings);
        QFETCH(bool, pdfWritten);
        writeBytes(path(QStringLiteral("short.sup")), OneLongLine(0, {}));
        writeBytes(path(QStringLiteral("long.sup")),
                  OneLongLine(2, QStringLiteral("Программное обеспечение вычислительной техники и "
                                                "автоматизированных систем программного управления")));
        writeBytes(path(QStringLiteral("edge.sup")),
                  OneLongLine(11, QStringLiteral("Программное обеспечение вычислительной техники и а")));
        // 200,000 / 12 gives 16,666 rounds, and a Windows-1251 letter takes one byte, so the file
        // comes to about 200 KB in a single line.
        QByteArray huge;
        for (int i = 0; i < 200'000 / 12; ++i)
            huge += cp1251::encode(QStringLiteral("жжжжжжжжжжж "));
        writeBytes(path(QStringLiteral("huge.sup")), huge);  // no line end at all

        const QString pdf = path(QStringLiteral("overflow.pdf"));
        // All rows share this path. A PDF left by the row before would make the check for a file
        // that must not exist fail, or hide one that was not written.
        QFile::remove(pdf);
        QStringList args = options;
        // A row either prints or writes a PDF; --pdf is added when the row does not bring --print.
        if (!options.contains(QStringLiteral("--print")))
            args << QStringLiteral("--pdf") << pdf;
        args << QStringLiteral("--sheet") << QStringLiteral("diplom") << QStringLiteral("--settings")
             << path(QStringLiteral("edition2.ini")) << path(data);
        const Run r = Suplent(args);
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        // Other messages may stand on stderr too; the lines about text that does not fit are the
        // ones counted.
        const QStringList lines = r.err.split(u'\n').filter(QStringLiteral("Не помещается"));
        // The counts are compared first: QCOMPARE leaves the test when they differ, so lines[i]
        // below stays in range. A second warning for the same box fails here as well.
        QCOMPARE(lines.size(), warnings.size());
        for (qsizetype i = 0; i < warnings.size(); ++i)
            QVERIFY2(lines[i].startsWith(warnings[i]), qPrintable(lines[i]));
        QCOMPARE(QFile::exists(pdf), pdfWritten);
        if (data == QLatin1String("huge.sup"))
            QVERIFY2(r.err.contains(QStringLiteral("не файл данных")), qPrintable(r.err));
        if (pdfWritten)
            pdftext::verifyOneA4Page(pdf);
        // This is the print row: --strict refused the sheet and there is no PDF to look at, so the
        // message has to say that nothing was printed.
        if (exitCode == 3 && !pdfWritten)
            QVERIFY(r.err.contains(QStringLiteral("лист не напечатан")));
    }

    // The help text is checked against a list of options. One added to the program has to be added
    // below too, or its absence from the help goes unseen.
    void help()
    {
        const Run r = Suplent({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("--sheet")));
        QVERIFY(r.out.contains(QStringLiteral("diplom, spo, npo, page2, page3, academ, certificate, certsup")));
        // The whole program's usage: the window, every mode without a window with every
        // option each of them takes, and every exit code.
        QVERIFY2(r.out.startsWith(QStringLiteral("Использование: Suplent [ФАЙЛ_ДАННЫХ.sup]")), qPrintable(r.out));
        for (const char *option : {"--pdf", "--print", "--sheet", "--settings", "--read-as", "--cert-landscape",
                                   "--cert-bold", "--cert-italic", "--strict", "--recursive", "--printer-offset",
                                   "--copies", "--register", "--encoding", "--group-from", "--template", "--out",
                                   "--update", "--help", "--version"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        // A code counts when it starts a line, indented by two spaces and followed by two; a digit
        // elsewhere in the text does not match.
        for (const char *code : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "})
            QVERIFY2(r.out.contains(QLatin1String(code)), code);
        // The short form must give the same text to the letter.
        QCOMPARE(Suplent({QStringLiteral("-h")}).out, r.out);
    }

    void version()
    {
        const Run r = Suplent({QStringLiteral("--version")});
        QCOMPARE(r.exitCode, 0);
        // The whole output is compared: the name, one space, the project's version and one line
        // end, with nothing around them.
        QCOMPARE(r.out, QStringLiteral("Suplent ") + ProjectVersion() + QLatin1Char('\n'));
        QVERIFY(r.err.isEmpty());
    }
};

// The test's own process gets a GUI application here and so needs a working Qt platform. The
// variable that chooses it is taken out again in SuplentWithBytes before the program starts.
QTEST_MAIN(TestSheetPdfCommand)
#include "tst_sheetpdfcommand.moc"
