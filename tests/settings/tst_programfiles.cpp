// Where the programs find their files: beside the program (run from the build
// folder) or in <prefix>/share/suplent (installed), and which "Sup.ini" they read.
#include "document/grades.h"
#include "lists/disciplineslist.h"
#include "converter/commandline.h"
#include "settings/programfiles.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "settings/settingsmerge.h"
#include "../testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// <tmp>/prefix/bin beside <tmp>/prefix/share/suplent, as `cmake --install` lays them out.
struct InstalledTree {
    QTemporaryDir tmp;
    QString bin() const { return tmp.filePath(QStringLiteral("prefix/bin")); }
    QString share() const { return tmp.filePath(QStringLiteral("prefix/share/suplent")); }
    QString config() const { return tmp.filePath(QStringLiteral("config/Suplent")); }
    InstalledTree()
    {
        QDir().mkpath(bin());
        writeBytes(share() + QStringLiteral("/eval.dat"), "installed 1\r\ninstalled 2\r\ninstalled 3\r\n");
        writeBytes(share() + QStringLiteral("/DateFormats.dat"), "yyyy-mm-dd\r\ndd.mm.yyyy\r\n");
    }
};

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installedDataFolderIsBesideBin()
    {
        QCOMPARE(InstalledDataFolder(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/suplent"));
        QCOMPARE(InstalledDataFolder(QStringLiteral("/opt/x/bin/")), QStringLiteral("/opt/x/share/suplent"));
    }

    // An installed program reads the installed files; one beside the program wins;
    // with neither, the name beside the program is kept (as a build folder has it).
    void dataFileLookup()
    {
        InstalledTree tree;
        const QString bin = tree.bin();
        QVERIFY(IsInstalledProgram(bin));
        QCOMPARE(ProgramDataFile(bin, QStringLiteral("eval.dat")), tree.share() + QStringLiteral("/eval.dat"));
        QCOMPARE(ProgramDataFile(bin, QStringLiteral("disciplines.csv")), bin + QStringLiteral("/disciplines.csv"));
        QCOMPARE(LoadGradeList(bin).mid(0, 3),
                 (QStringList{QStringLiteral("installed 1"), QStringLiteral("installed 2"),
                              QStringLiteral("installed 3")}));
        QCOMPARE(LoadDateFormatChoices(bin, QStringLiteral("dd.mm.yyyy")).selected, 1);

        writeBytes(bin + QStringLiteral("/eval.dat"), "own 1\r\nown 2\r\nown 3\r\n");
        QVERIFY(!IsInstalledProgram(bin));
        QCOMPARE(ProgramDataFile(bin, QStringLiteral("eval.dat")), bin + QStringLiteral("/eval.dat"));
        QCOMPARE(LoadGradeList(bin).constFirst(), QStringLiteral("own 1"));
    }

    // The default disciplines list of an installed program is the installed one.
    void defaultDisciplinesList()
    {
        InstalledTree tree;
        writeBytes(tree.share() + QStringLiteral("/disciplines.csv"), "Математика\r\n");
        writeBytes(tree.tmp.filePath(QStringLiteral("user.ini")), "[Settings]\r\nSuplentVersion=2\r\n");
        Settings settings;
        QVERIFY(LoadSettings(settings, tree.tmp.filePath(QStringLiteral("user.ini")), true, tree.bin()));
        QCOMPARE(settings.DisciplinesFileName, tree.share() + QStringLiteral("/disciplines.csv"));
    }

    // "Sup.ini": never beside an installed program, even where that folder can be
    // written (root); the user's file first, the shipped one until there is one.
    void settingsOfAnInstalledProgram()
    {
        InstalledTree tree;
        QCOMPARE(SettingsFolder(tree.bin(), tree.config()), tree.config());
        const QString own = tree.config() + QStringLiteral("/Sup.ini");
        QCOMPARE(SettingsFileToRead(tree.config(), tree.bin()), own);
        writeBytes(tree.share() + QStringLiteral("/Sup.ini"), "[Settings]\r\n");
        QCOMPARE(SettingsFileToRead(tree.config(), tree.bin()), tree.share() + QStringLiteral("/Sup.ini"));
        writeBytes(own, "[Settings]\r\n");
        QCOMPARE(SettingsFileToRead(tree.config(), tree.bin()), own);
    }

    void settingsOfAProgramInItsBuildFolder()
    {
        QTemporaryDir dir;
        QCOMPARE(SettingsFolder(dir.path(), QStringLiteral("/cfg")), dir.path());
        QCOMPARE(ProgramSettingsFile(dir.path()), dir.filePath(QStringLiteral("Sup.ini")));
    }

    // SupConv reads the grid size from the "Sup.ini" Suplent writes for the user.
    void converterReadsTheUsersSettings()
    {
        InstalledTree tree;
        qputenv("XDG_CONFIG_HOME", tree.tmp.filePath(QStringLiteral("config")).toLocal8Bit());
        writeBytes(tree.share() + QStringLiteral("/Sup.ini"), "[Settings]\r\nmode_N_Discipl=0\r\n");
        writeBytes(tree.config() + QStringLiteral("/Sup.ini"), "[Settings]\r\nmode_N_Discipl=4\r\n");
        QCOMPARE(ProgramSettingsFile(tree.bin()), tree.config() + QStringLiteral("/Sup.ini"));

        // A 4.1.2 file long enough for a 94-row grid: 3 × 94 grid lines follow line 372
        // (with the shipped 54 rows the output would end at line 534).
        QByteArray source;
        for (int i = 1; i <= 372 + 3 * 94; ++i)
            source += "line " + QByteArray::number(i) + "\r\n";
        writeBytes(tree.tmp.filePath(QStringLiteral("in/a.sup")), source);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const QString in = tree.tmp.filePath(QStringLiteral("in"));
        QCOMPARE(supconv::RunCommandLine({QStringLiteral("SupConv"), QStringLiteral("--in"), in,
                                          QStringLiteral("--from"), QStringLiteral("1")},
                                         tree.bin(), outStream, errStream),
                 0);
        const QByteArray converted = fileBytes(in + QStringLiteral(".New/a.sup"));
        QVERIFY2(converted.endsWith("line 654\r\n"), qPrintable(err));
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The system layer: "Suplent/Sup.ini" in every folder of XDG_CONFIG_DIRS that has
    // one, the first folder first; relative folders count for nothing.
    void systemSettingsFilesFollowXdgConfigDirs()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath(QStringLiteral("a")), b = tmp.filePath(QStringLiteral("b")),
                      none = tmp.filePath(QStringLiteral("none"));
        writeBytes(a + QStringLiteral("/Suplent/Sup.ini"), "[Settings]\r\nDeltaX1=1\r\n");
        writeBytes(b + QStringLiteral("/Suplent/Sup.ini"), "[Settings]\r\nDeltaX1=2\r\nDeltaY1=2\r\n");
        writeBytes(tmp.filePath(QStringLiteral("Suplent/Sup.ini")), "[Settings]\r\nDeltaX1=3\r\n");
        QDir::setCurrent(tmp.path());
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(QStringList{".", none, b, a}.join(u':')));
        QCOMPARE(SystemSettingsFiles(),
                 (QStringList{b + QStringLiteral("/Suplent/Sup.ini"), a + QStringLiteral("/Suplent/Sup.ini")}));
        const IniFile layer = SystemSettingsLayer();
        QCOMPARE(layer.readInteger(QStringLiteral("Settings"), QStringLiteral("DeltaX1"), 0), 2);
        QCOMPARE(layer.readInteger(QStringLiteral("Settings"), QStringLiteral("DeltaY1"), 0), 2);
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(none));
        QVERIFY(SystemSettingsFiles().isEmpty());
        // Unset: /etc/xdg, the only place it looks then.
        qunsetenv("XDG_CONFIG_DIRS");
        for (const QString &file : SystemSettingsFiles())
            QCOMPARE(file, QStringLiteral("/etc/xdg/Suplent/Sup.ini"));
    }

    // What the user's "Sup.ini" holds wins; what only the system's holds applies (a
    // printer's offset set once for every user); the shipped file fills in the rest
    // until she has a file of her own.
    void systemLayerUnderTheUsersFile()
    {
        InstalledTree tree;
        const QString system = tree.tmp.filePath(QStringLiteral("xdg"));
        const QByteArray systemBytes = "[Settings]\r\nDeltaX1=7\r\nDeltaY1=3\r\n[Printer Room-12]\r\n"
                                       "PrinterDeltaX=12\r\nPrinterDeltaY=-4\r\n";
        writeBytes(system + QStringLiteral("/Suplent/Sup.ini"), systemBytes);
        writeBytes(tree.share() + QStringLiteral("/Sup.ini"), "[Settings]\r\nDeltaX1=0\r\nDeltaY1=0\r\nDeltaX2=4\r\n");
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
        const QString printer = QStringLiteral("Room-12");

        Settings s;
        QVERIFY(LoadProgramSettings(s, tree.config(), tree.bin()));
        QCOMPARE((QList<int>{s.DeltaX1, s.DeltaY1, s.DeltaX2}), (QList<int>{7, 3, 4}));
        QVERIFY(FindPrinterProfile(s, printer));
        QCOMPARE(FindPrinterProfile(s, printer)->PrinterDeltaX, 12);

        // Her first write keeps what she changed and leaves the system's values to it.
        const QString own = tree.config() + QStringLiteral("/Sup.ini");
        QVERIFY(QDir().mkpath(tree.config()));
        const Settings base = s;
        s.DeltaY1 = 5;
        QString error;
        const IniFile layer = SystemSettingsLayer();
        QVERIFY2(MergeSettings(base, s, own, true, &error, &layer), qPrintable(error));
        const IniFile written = IniFile::load(own);
        QCOMPARE(written.readInteger(QStringLiteral("Settings"), QStringLiteral("DeltaY1"), 0), 5);
        QVERIFY(!written.valueExists(QStringLiteral("Settings"), QStringLiteral("DeltaX1")));
        QVERIFY(!written.sectionExists(QStringLiteral("Printer Room-12")));
        QCOMPARE(written.readInteger(QStringLiteral("Settings"), QStringLiteral("DeltaX2"), 0), 4);
        QCOMPARE(fileBytes(system + QStringLiteral("/Suplent/Sup.ini")), systemBytes);

        // The administrator changes the offset later: it reaches her; her own value stays hers.
        writeBytes(system + QStringLiteral("/Suplent/Sup.ini"),
                   "[Settings]\r\nDeltaX1=8\r\nDeltaY1=9\r\n[Printer Room-12]\r\nPrinterDeltaX=20\r\n");
        Settings again;
        QVERIFY(LoadProgramSettings(again, tree.config(), tree.bin()));
        QCOMPARE((QList<int>{again.DeltaX1, again.DeltaY1, again.DeltaX2}), (QList<int>{8, 5, 4}));
        QCOMPARE(FindPrinterProfile(again, printer)->PrinterDeltaX, 20);

        // Without any system file: her file alone, as always.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tree.tmp.filePath(QStringLiteral("none"))));
        Settings alone;
        QVERIFY(LoadProgramSettings(alone, tree.config(), tree.bin()));
        QCOMPARE(alone.DeltaY1, 5);
        QVERIFY(!FindPrinterProfile(alone, printer));
        qunsetenv("XDG_CONFIG_DIRS");
    }

    // SupConv reads the system layer too: the grid size an administrator set.
    void converterReadsTheSystemLayer()
    {
        InstalledTree tree;
        qputenv("XDG_CONFIG_HOME", tree.tmp.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tree.tmp.filePath(QStringLiteral("xdg"))));
        writeBytes(tree.share() + QStringLiteral("/Sup.ini"), "[Settings]\r\nmode_N_Discipl=0\r\n");
        writeBytes(tree.tmp.filePath(QStringLiteral("xdg/Suplent/Sup.ini")), "[Settings]\r\nmode_N_Discipl=4\r\n");
        QByteArray source;
        for (int i = 1; i <= 372 + 3 * 94; ++i)
            source += "line " + QByteArray::number(i) + "\r\n";
        writeBytes(tree.tmp.filePath(QStringLiteral("in/a.sup")), source);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const QString in = tree.tmp.filePath(QStringLiteral("in"));
        QCOMPARE(supconv::RunCommandLine({QStringLiteral("SupConv"), QStringLiteral("--in"), in,
                                          QStringLiteral("--from"), QStringLiteral("1")},
                                         tree.bin(), outStream, errStream),
                 0);
        QVERIFY2(fileBytes(in + QStringLiteral(".New/a.sup")).endsWith("line 654\r\n"), qPrintable(err));
        qunsetenv("XDG_CONFIG_DIRS");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
