// Where the programs find their files: beside the program (run from the build
// folder) or in <prefix>/share/suplent (installed), and which "Sup.ini" they read.
#include "document/grades.h"
#include "lists/disciplineslist.h"
#include "converter/commandline.h"
#include "settings/programfiles.h"
#include "settings/settings.h"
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
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
