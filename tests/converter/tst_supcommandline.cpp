// SupConv's command-line mode, called directly and as the real program
// without any display.
#include "converter/commandline.h"

#include "../projectversion.h"
#include "../testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace supconv;

namespace {

QByteArray lines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "line " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// What one in-process call left behind: the exit code and the two output streams, kept apart so a
// test can tell which one a message went to.
struct Run {
    int code;
    QString out;
    QString err;
};

// Calls RunCommandLine inside the test process. The program name is put in front because the list
// is laid out like argv, and `programFolder` stands in for the folder holding Sup.ini, so a test
// can choose the settings without touching the real program's folder.
Run run(const QStringList &args, const QString &programFolder)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = RunCommandLine(QStringList{QStringLiteral("SupConv")} + args, programFolder, outStream, errStream);
    return {code, out, err};
}

} // namespace

// The tests share one temporary folder, and Qt Test runs the slots in the order they are declared.
// Each test that converts writes to an output folder of its own (conv, second.New, blocked,
// headless), because a folder that already exists makes the program ask before it goes on.
class TestSupCommandLine : public QObject {
    Q_OBJECT
private:
    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir dir_;
    // Input tree made once in initTestCase and only read afterwards. The file counts expected by
    // several tests depend on it staying as it is.
    QString in_;

private Q_SLOTS:
    void initTestCase()
    {
        // Two files long enough to convert, one of them in a subfolder, and one of 3 lines that is
        // too short. That is where the counts 2 and 1 in the expected summaries come from.
        in_ = dir_.filePath("in");
        writeBytes(in_ + "/a.sup", lines(731));
        writeBytes(in_ + "/short.sup", lines(3));
        writeBytes(in_ + "/sub/b.sup", lines(600));
        // L = 94 for older versions.
        writeBytes(dir_.filePath("prog/Sup.ini"), "[Settings]\r\nmode_N_Discipl=4\r\n");
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message"); // expected in the output or the errors
        // In the rows below the text IN is a placeholder, replaced by the real input folder before
        // the call.
        QTest::newRow("no input") << QStringList{"--from", "7"} << int(ExitBadArguments) << "--in";
        QTest::newRow("no version") << QStringList{"--in", "IN"} << int(ExitBadArguments) << "--from";
        // 0 and 8 lie just outside the accepted versions; 1 and 7 are used as valid values by the
        // conversion tests.
        QTest::newRow("version 0") << QStringList{"--in", "IN", "--from", "0"} << int(ExitBadArguments) << "--from";
        QTest::newRow("version 8") << QStringList{"--in", "IN", "--from", "8"} << int(ExitBadArguments) << "--from";
        QTest::newRow("not a number") << QStringList{"--in", "IN", "--from", "x"} << int(ExitBadArguments) << "--from";
        QTest::newRow("unknown option") << QStringList{"--in", "IN", "--from", "7", "--fast"} << int(ExitBadArguments)
                                        << "fast";
        QTest::newRow("stray argument") << QStringList{"--in", "IN", "--from", "7", "extra"} << int(ExitBadArguments)
                                        << "extra";
        // The arguments themselves are well formed here, so a folder that isn't there gives
        // ExitFailed and not ExitBadArguments.
        QTest::newRow("missing input folder") << QStringList{"--in", "IN/none", "--from", "7"} << int(ExitFailed)
                                              << "Указанный каталог с файлами отсутствует!";
        QTest::newRow("help") << QStringList{"--help"} << int(ExitOk) << "--no-recursive";
        QTest::newRow("short help") << QStringList{"-h"} << int(ExitOk) << "--no-recursive";
        QTest::newRow("version") << QStringList{"--version"} << int(ExitOk)
                                 << QStringLiteral("SupConv ") + ProjectVersion() + QLatin1Char('\n');
        // Getting as far as the missing-folder message shows that both values were read from the
        // "=" form.
        QTest::newRow("value joined") << QStringList{"--in=IN/none", "--from=7"} << int(ExitFailed)
                                      << "Указанный каталог с файлами отсутствует!";
        QTest::newRow("flag with a value") << QStringList{"--in", "IN", "--from", "7", "--yes=1"}
                                           << int(ExitBadArguments) << "«--yes» не принимает значения";
        QTest::newRow("value missing") << QStringList{"--in", "IN", "--from"} << int(ExitBadArguments)
                                       << "Для параметра «--from» не указано значение.";
    }
    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        // The match is case-sensitive, so "--in" stays untouched while "IN/none" and
        // "--in=IN/none" get the real path.
        args.replaceInStrings(QStringLiteral("IN"), in_);
        const Run r = run(args, dir_.filePath("prog"));
        QCOMPARE(r.code, code);
        // Output and errors are joined because help and version text go to one stream and mistakes
        // to the other. This table checks only that the message appears.
        QVERIFY2((r.out + r.err).contains(message), qPrintable(r.out + r.err));
    }

    // The usage is Russian throughout and names every option and every exit code.
    void helpNamesEverything()
    {
        const Run r = run({"--help"}, dir_.filePath("prog"));
        QCOMPARE(r.code, int(ExitOk));
        QVERIFY(r.err.isEmpty());
        QVERIFY2(r.out.startsWith(QStringLiteral("Использование: SupConv ")), qPrintable(r.out));
        for (const char *option : {"--in", "--out", "--from", "--no-recursive", "--yes", "-h, --help", "--version"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        // Each code has to stand at the start of a line, between two spaces on either side, so a
        // digit elsewhere in the usage doesn't count.
        for (int code : {int(ExitOk), int(ExitFailed), int(ExitBadArguments)})
            QVERIFY2(r.out.contains(QStringLiteral("\n  %1  ").arg(code)), qPrintable(QString::number(code)));
        for (const char *english : {"Usage", "Options", "Displays", "Unknown"})
            QVERIFY2(!r.out.contains(QLatin1String(english)), english);
        // A mistake shows the same usage after the message, on the error stream.
        const Run wrong = run({"--fast"}, dir_.filePath("prog"));
        QCOMPARE(wrong.code, int(ExitBadArguments));
        QCOMPARE(wrong.err, QStringLiteral("Неизвестный параметр «--fast».\n\n") + r.out);
    }

    // A whole run: the summary, the existing-folder answer and --yes.
    void convertsAndAsks()
    {
        const QString out = dir_.filePath("conv");
        const QStringList args{"--in", in_, "--out", out, "--from", "7"};
        Run r = run(args, dir_.filePath("prog"));
        QCOMPARE(r.code, int(ExitOk));
        QCOMPARE(r.out,
                 QStringLiteral("Преобразовано файлов: 2; записано пустыми (слишком короткие): 1; "
                                "оставлено без изменений (слишком короткие): 0; ошибок: 0\n"));
        // Every character of text is kept and one line break is added: 600 lines come out with 601
        // CR LF pairs. The input is 5892 bytes, less 1200 for its breaks, plus 1202, which makes
        // 5894.
        QCOMPARE(QFileInfo(out + "/sub/b.sup").size(), 601 * 2 + (lines(600).size() - 600 * 2));

        // The output folder exists now: without --yes the answer is "no".
        QFile::remove(out + "/a.sup");
        // With a.sup deleted beforehand, its absence after this run shows that the refusal came
        // before anything was written.
        r = run(args, dir_.filePath("prog"));
        QCOMPARE(r.code, int(ExitFailed));
        QVERIFY2(r.err.contains(QStringLiteral("Указанный каталог для записи существует! Продолжить? Нет")),
                 qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(out + "/a.sup"));

        // Same arguments and same existing folder, so the only difference that can bring a.sup
        // back is --yes.
        r = run(args + QStringList{"--yes"}, dir_.filePath("prog"));
        QCOMPARE(r.code, int(ExitOk));
        QVERIFY(QFileInfo::exists(out + "/a.sup"));
    }

    void defaultOutputAndOptions()
    {
        const QString in = dir_.filePath("second");
        writeBytes(in + "/a.sup", lines(1000));
        writeBytes(in + "/sub/b.sup", lines(1000));
        // No --out is given, so the result is expected beside the input, in a folder with ".New"
        // added to its name.
        const Run r = run({"--in", in, "--from", "1", "--no-recursive"}, dir_.filePath("prog"));
        QCOMPARE(r.code, int(ExitOk));
        QVERIFY(!QFileInfo::exists(in + ".New/sub"));
        QFile file(in + ".New/a.sup");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // With L = 94 from the Sup.ini written in initTestCase this is 382 + 282 = 664 line
        // breaks. A different grid size would change the count.
        QCOMPARE(file.readAll().count("\r\n"), 382 + 3 * 94); // grid size from Sup.ini
    }

    void errorsGiveNonZeroExit()
    {
        const QString out = dir_.filePath("blocked");
        // A folder occupying the name of an output file makes writing that one file fail. It also
        // means the output folder exists, hence --yes below.
        QVERIFY(QDir().mkpath(out + "/a.sup"));
        const Run r = run({"--in", in_, "--out", out, "--from", "7", "--yes"}, dir_.filePath("prog"));
        QCOMPARE(r.code, int(ExitFailed));
        QVERIFY(r.err.contains(out + "/a.sup"));
        // The summary is still printed after a failed file, and the failure is counted in it.
        QVERIFY(r.out.contains(QStringLiteral("ошибок: 1")));
    }

    // The program itself converts without any display at hand.
    void programRunsWithoutDisplay()
    {
        const QString program = QStringLiteral(SUPLENT_BIN_DIR "/SupConv");
        QVERIFY(QFileInfo(program).isExecutable());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, so that a platform plugin chosen in the tester's environment
        // can't hide a need for a display.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        QProcess process;
        process.setProcessEnvironment(env);
        const QString out = dir_.filePath("headless");
        process.start(program, {"--in", in_, "--out", out, "--from", "7"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).startsWith(QStringLiteral("Преобразовано файлов: 2;")));
        QVERIFY(QFileInfo::exists(out + "/sub/b.sup"));
    }

    // Converting needs QtCore alone: neither the window toolkit nor printing is
    // even loaded for it.
    void commandLineLoadsNoWindowLibraries()
    {
        QProcess readelf;
        // `readelf -d` lists the libraries the executable names as direct dependencies, without
        // running it.
        readelf.start(QStringLiteral("readelf"), {"-d", QStringLiteral(SUPLENT_BIN_DIR "/SupConv")});
        if (!readelf.waitForStarted())
            QSKIP("readelf is not installed");
        QVERIFY(readelf.waitForFinished(60000));
        const QString needed = QString::fromLatin1(readelf.readAllStandardOutput());
        // Checked first, since empty or unexpected output would otherwise pass the "not contained"
        // checks below.
        QVERIFY2(needed.contains(QStringLiteral("libQt6Core")), qPrintable(needed));
        for (const char *library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"})
            QVERIFY2(!needed.contains(QLatin1String(library)), library);
    }

    // Without arguments the program loads its window module and shows the window,
    // which stays open until it is closed.
    void windowStartsWithoutArguments()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets a window open on a machine with no display, and the
        // temporary home keeps the tester's own settings out of the run.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(SUPLENT_BIN_DIR "/SupConv"), QStringList());
        QVERIFY(process.waitForStarted());
        // Running into the timeout is the success here: a program still alive after 3 seconds has
        // not failed at startup.
        const bool ended = process.waitForFinished(3000);
        const QByteArray err = process.readAllStandardError();
        // The process is stopped before the check, because a failing QVERIFY2 leaves the function
        // at once.
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(!ended, err.constData());
    }

    // Runs killed at random moments while writing leave no temporary file
    // once a later run has finished, and every output is whole.
    void killedRunsLeaveNoTemporaryFiles()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in");
        const QString out = dir.filePath("out");
        // 150 files spread over the folders d0 to d4, each one line longer than the one before,
        // from 731 to 880 lines.
        for (int i = 0; i < 150; ++i)
            writeBytes(in + QStringLiteral("/d%1/f%2.sup").arg(i % 5).arg(i), lines(731 + i));
        const QString program = QStringLiteral(SUPLENT_BIN_DIR "/SupConv");
        const QStringList args{"--in", in, "--out", out, "--from", "7", "--yes"};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        int killed = 0;
        for (int trial = 0; trial < 40; ++trial) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(program, args);
            QVERIFY(process.waitForStarted());
            // The delays follow a fixed pattern and are all different, between 5 and 64 ms: trial
            // 0 waits 5, trial 1 waits 12, trial 9 waits 5 + 63 % 60 = 8. The kills thus land at
            // different stages of the work.
            QTest::qSleep(5 + (trial * 7) % 60);
            // SIGKILL can't be caught, so the program gets no chance to tidy up after itself.
            if (process.state() == QProcess::Running) {
                ::kill(pid_t(process.processId()), SIGKILL);
                ++killed;
            }
            // Waits for the process to end before the next trial starts writing to the same output
            // folder.
            process.waitForFinished();
        }
        QProcess last;
        last.setProcessEnvironment(env);
        last.start(program, args);
        // This run is left to finish. It has to succeed over whatever the earlier ones left in the
        // output folder.
        QVERIFY(last.waitForFinished(60000));
        QCOMPARE(last.exitCode(), 0);
        qInfo("%d of 40 runs killed while converting", killed);
        // Hidden and system entries are included so that a leftover under a dot name is seen as
        // well.
        QDirIterator it(out, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QVERIFY2(!path.endsWith(".part") && !path.contains(".part"), qPrintable(path));
            ++files;
        }
        // One output for each input: fewer means a lost file, more means a leftover under some
        // other name.
        QCOMPARE(files, 150);
        // The last file, 149 % 5 = 4, is in d4 and has 880 lines. Whole output is the input plus
        // one CR LF, 8692 + 2 = 8694 bytes, so a truncated file would show.
        QCOMPARE(QFileInfo(out + "/d4/f149.sup").size(), lines(731 + 149).size() + 2);
    }
};

// Starts the tests with a QCoreApplication, so the test program needs no display either.
QTEST_GUILESS_MAIN(TestSupCommandLine)
#include "tst_supcommandline.moc"
