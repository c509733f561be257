// Printer offsets in "Sup.ini": one section "Printer NAME" per printer beside the older
// keys, which keep their meaning. A file without them works as before; a file with them
// loses nothing on a save.
#include "settings/settings.h"

#include "settings/inifile.h"

#include "../testfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Profile sections as a person or another program may have written them: a comment,
// blanks, another case, a hexadecimal value, a key missing, a value of letters, the same
// printer twice and a section without a name.
const QByteArray ProfilesText = "; printers of the office\r\n"
                                "[printer Office]\r\n"
                                " PrinterDeltaX = 0x0A \r\n"
                                "PrinterDeltaY=-7\r\n"
                                "\r\n"
                                "[Printer Hall]\r\n"
                                "PrinterDeltaY=4\r\n"
                                "Note=kept\r\n"
                                "[Printer Lab]\r\n"
                                "PrinterDeltaX=abc\r\n"
                                "[PRINTER OFFICE]\r\n"
                                "PrinterDeltaX=99\r\n"
                                "[Printer ]\r\n"
                                "PrinterDeltaX=5\r\n";

} // namespace

class TestPrinterProfiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // "Sup.ini" as the program leaves it after a start without one and the next start
    // (the birth-date format is read under its old name, so the first save is no fixed point).
    QByteArray plainFile()
    {
        const QString file = path(QStringLiteral("plain.ini"));
        QFile::remove(file);
        Settings s;
        QString error;
        if (!SaveSettings(s, file, true, &error) || !LoadSettings(s, file, true) || !SaveSettings(s, file, true, &error))
            qWarning("%s", qPrintable(error));
        return fileBytes(file);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void loaded()
    {
        Settings s;
        LoadSettings(s, IniFile::fromBytes(plainFile() + ProfilesText), true, QStringLiteral("/prog"));
        QCOMPARE(s.PrinterProfiles.size(), size_t(3));
        QCOMPARE(s.PrinterProfiles[0], (PrinterProfile{QStringLiteral("Office"), 10, -7}));
        QCOMPARE(s.PrinterProfiles[1], (PrinterProfile{QStringLiteral("Hall"), 0, 4}));
        QCOMPARE(s.PrinterProfiles[2], (PrinterProfile{QStringLiteral("Lab"), 0, 0}));
        QVERIFY(FindPrinterProfile(s, QStringLiteral("OFFICE")) == &s.PrinterProfiles[0]);
        QVERIFY(!FindPrinterProfile(s, QStringLiteral("Kitchen")));
        // The older keys read as without profiles.
        Settings plain;
        LoadSettings(plain, IniFile::fromBytes(plainFile()), true, QStringLiteral("/prog"));
        QVERIFY(plain.PrinterProfiles.empty());
        s.PrinterProfiles.clear();
        QVERIFY(s == plain);
    }

    // Load and save: the same bytes, profiles, spelling and blanks included.
    void roundTripByteForByte()
    {
        const QString file = path(QStringLiteral("Sup.ini"));
        const QByteArray original = plainFile() + ProfilesText;
        writeBytes(file, original);
        Settings s;
        QVERIFY(LoadSettings(s, file, true));
        QString error;
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), original);

        // A changed older key changes its own line and nothing of the profiles.
        s.DiplomDeltaX = 12;
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        QByteArray expected = original;
        expected.replace("DiplomDeltaX=0\r\n", "DiplomDeltaX=12\r\n");
        QCOMPARE(fileBytes(file), expected);

        // A changed offset changes its own line only.
        SetPrinterProfile(s, QStringLiteral("hall"), -2, 4);
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        expected.replace("[Printer Hall]\r\nPrinterDeltaY=4\r\nNote=kept\r\n",
                         "[Printer Hall]\r\nPrinterDeltaY=4\r\nNote=kept\r\nPrinterDeltaX=-2\r\n");
        QCOMPARE(fileBytes(file), expected);
    }

    // Without profiles the file is exactly what it was; a new printer's section goes to
    // the end of the file.
    void plainFileStaysAndNewPrinterGoesLast()
    {
        const QString file = path(QStringLiteral("Sup.ini"));
        const QByteArray plain = plainFile();
        writeBytes(file, plain);
        Settings s;
        QVERIFY(LoadSettings(s, file, true));
        QString error;
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), plain);

        SetPrinterProfile(s, QStringLiteral("Office"), -13, -7);
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), plain + "[Printer Office]\r\nPrinterDeltaX=-13\r\nPrinterDeltaY=-7\r\n");
        Settings back;
        QVERIFY(LoadSettings(back, file, true));
        QCOMPARE(back.PrinterProfiles, s.PrinterProfiles);
    }

    // Printers belong to the machine: a student's settings file neither takes nor gives them.
    void companionFileHasNoPrinters()
    {
        const QString companion = path(QStringLiteral("student.ini"));
        QFile::remove(companion);
        Settings s;
        SetPrinterProfile(s, QStringLiteral("Office"), -13, -7);
        QString error;
        QVERIFY2(SaveSettings(s, companion, false, &error), qPrintable(error));
        QVERIFY(!fileBytes(companion).contains("Printer"));

        writeBytes(companion, "[Settings]\r\nDiplomDeltaX=3\r\n[Printer Hall]\r\nPrinterDeltaX=1\r\n");
        QVERIFY(LoadSettings(s, companion, false));
        QCOMPARE(s.DiplomDeltaX, 3);
        QCOMPARE(s.PrinterProfiles, (std::vector<PrinterProfile>{{QStringLiteral("Office"), -13, -7}}));
    }

    void unstorableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("bracket") << "Bad]Name";
        QTest::newRow("line break") << "Bad\nName";
        QTest::newRow("blank at the end") << "Office ";
        QTest::newRow("outside Windows-1251") << "Office\u4E00";
        QTest::newRow("empty") << "";
    }
    void unstorableNames()
    {
        QFETCH(QString, name);
        QVERIFY(PrinterProfileSection(name).isEmpty());
        const QString file = path(QStringLiteral("Sup.ini"));
        const QByteArray plain = plainFile();
        writeBytes(file, plain);
        Settings s;
        QVERIFY(LoadSettings(s, file, true));
        SetPrinterProfile(s, name, 1, 2);
        QString error;
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), plain);
    }

    // No settings file: no profiles, also none left from before.
    void noFileClearsProfiles()
    {
        Settings s;
        SetPrinterProfile(s, QStringLiteral("Office"), -13, -7);
        QVERIFY(!LoadSettings(s, path(QStringLiteral("missing.ini")), true));
        QVERIFY(s.PrinterProfiles.empty());
    }
};

QTEST_MAIN(TestPrinterProfiles)
#include "tst_printerprofiles.moc"
