/*
 * Checks how settings travel between an ini file and a Settings object, and which values take over
 * when the file is missing, empty, partial or holds odd numbers. Most cases feed text through
 * IniFile and LoadSettings, look at the members, then write with StoreSettings or SaveSettings and
 * compare the resulting keys or whole bytes. Others compare a base and a changed copy through
 * MergeSettings, or make the write fail and check that the old file survives. The table from
 * SettingKeys() links key names to members, so several cases run over it instead of naming members
 * by hand. The cases share no members, and those that touch the disk build their own temporary
 * folder.
 */
#include "settings/settings.h"

#include "datafile/names.h"
#include "settings/inifile.h"
#include "settings/settingsmerge.h"
#include "text/codepage.h"
#include "text/fileio.h"

#include "../testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QHash>

#include <tuple>

#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace {

// SUPLENT_FIXTURES has to be defined by the build as a quoted string, because it is joined to "/"
// while compiling. The fixtures are compared as raw bytes, so their line ends and key order count
// too.
QByteArray fixture(const char *name) { return fileBytes(QStringLiteral(SUPLENT_FIXTURES "/") + QLatin1String(name)); }

// The value of a key as the settings dialog would see it through the key table.
QVariant valueOf(const Settings &s, const QString &name)
{
    // Walks the key table and applies the matching entry's member pointer to s. Both the written
    // and the read name are accepted, because the two differ for a key such as the birth-date
    // format.
    for (const SettingKey &k : SettingKeys()) {
        if (name != QLatin1String(k.key) && name != QLatin1String(k.readKey))
            continue;
        switch (k.type) {
        // Alignment codes are held in plain int members, so they share the integer pointer. A set
        // of four codes is represented by its first one, which is also the one that decides the
        // flag written to the file.
        case SettingType::Integer:
        case SettingType::Alignment: return s.*k.integer;
        case SettingType::Flag: return s.*k.flag;
        case SettingType::String: return s.*k.string;
        case SettingType::AlignmentSet: return (s.*k.alignments)[0];
        }
    }
    // An invalid variant marks a name that is not in the table. Its toInt() gives 0, so a row that
    // expects 0 must use a name the table really has.
    return QVariant();
}

// Settings loaded from the given file text ("Sup.ini", with EachSaveSet).
Settings loadText(const QByteArray &text, bool includeEachSaveSet = true)
{
    // Nothing touches the disk here. "/prog" stands in for the program's folder, which the default
    // disciplines path is built from. The loaded result starts from a default Settings, so a key
    // left out of the text shows its "absent" default.
    Settings s;
    LoadSettings(s, IniFile::fromBytes(text), includeEachSaveSet, QStringLiteral("/prog"));
    return s;
}

// Values of the keys that "no file" leaves as they are, set to something recognisable.
Settings withMarkedNotSetValues()
{
    // The strings and font sizes differ from both sets of defaults, so a caller can tell a kept
    // value from an assigned one: a course work size of 7 means untouched, 10 means the default
    // for an absent key.
    Settings s;
    s.modePositionTab = true;
    s.DateFormatBithDay = QStringLiteral("yyyy");
    s.DateFormatBithDayCopy = QStringLiteral("yyyy");
    s.DisciplinesFileName = QStringLiteral("/lists/d.csv");
    s.FontSizeSupCourseWork = 7;
    s.FontSizeSupPraktic = 8;
    s.FontSizeSupNameDiplPrj = 9;
    // This one is not kept: without a file it becomes 0, with an empty file 1. Starting from 5
    // shows that either path really assigned it.
    s.DoubleStrDeltaY1 = 5;
    return s;
}

} // namespace

// Qt Test runs each private slot as a case, and a slot with a partner ending in _data once per row
// of that partner. QFETCH finds columns by name and type, so a renamed or retyped column must be
// changed in both places.
class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing or unreadable file gives the "no file" values and keeps the "not set"
    // ones; an existing empty file gives the "absent" defaults.
    void missingEmptyOrUnreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<int>("doubleStrDeltaY");
        QTest::addColumn<bool>("modePositionTab");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("disciplines");
        QTest::addColumn<int>("courseWork");
        // The expected values come from two sources: DoubleStrDeltaY is set to 0 because there is
        // no file, while "yyyy", the list path and 7 are the marks of withMarkedNotSetValues()
        // left in place.
        QTest::newRow("missing file") << "missing" << false << 0 << true << "yyyy" << "/lists/d.csv" << 7;
        QTest::newRow("folder in its place") << "folder" << false << 0 << true << "yyyy" << "/lists/d.csv" << 7;
        // Opens, but every read fails.
        QTest::newRow("read error") << "proc" << false << 0 << true << "yyyy" << "/lists/d.csv" << 7;
        // Here the file opens, so the marks are overwritten: 5 becomes 1, "yyyy" becomes
        // "dd.mm.yy", and the list path is built from the program folder "/prog".
        QTest::newRow("existing empty file") << "empty" << true << 1 << true << "dd.mm.yy" << "/prog/disciplines.csv" << 10;
        QTest::newRow("file without keys") << "other" << true << 1 << true << "dd.mm.yy" << "/prog/disciplines.csv" << 10;
    }
    void missingEmptyOrUnreadable()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fromFile);
        QFETCH(int, doubleStrDeltaY);
        QFETCH(bool, modePositionTab);
        QFETCH(QString, dateFormat);
        QFETCH(QString, disciplines);
        QFETCH(int, courseWork);
        QTemporaryDir dir;
        // On Linux this file can be opened, but reading from its start fails because no memory is
        // mapped at address 0. That separates a failed read from a failed open.
        const QString path = kind == "proc" ? QStringLiteral("/proc/self/mem") : dir.filePath("Sup.ini");
        if (kind == "proc" && !QFile::exists(path))
            QSKIP("no /proc/self/mem here");
        // The kind "missing" matches no branch, so nothing is created for it. "other" holds
        // DeltaX1=5 under a foreign section, and the check for DeltaX1 being 0 below shows that
        // the section matters.
        if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("Sup.ini"));
        else if (kind == "empty")
            writeBytes(path, QByteArray());
        else if (kind == "other")
            writeBytes(path, "; nothing here\r\n[Custom]\r\nDeltaX1=5\r\n");

        Settings s = withMarkedNotSetValues();
        // Both are moved away from the expected result of 2 before loading. Otherwise the
        // default-constructed values would satisfy the checks even if loading assigned nothing.
        s.SuplentVersion = 0;
        s.AdjustLinesSupRight.fill(AlignLeft);
        QCOMPARE(LoadSettings(s, path, true, "/prog"), fromFile);
        QCOMPARE(s.DoubleStrDeltaY1, doubleStrDeltaY);
        QCOMPARE(s.DoubleStrDeltaY2, doubleStrDeltaY);
        QCOMPARE(s.modePositionTab, modePositionTab);
        QCOMPARE(s.DateFormatBithDay, dateFormat);
        QCOMPARE(s.DisciplinesFileName, disciplines);
        QCOMPARE(s.FontSizeSupCourseWork, courseWork);
        // 8 and 9 are the marks set before loading, 10 is the default for an absent key. The three
        // font sizes therefore have to be kept or replaced together.
        QCOMPARE(s.FontSizeSupPraktic, fromFile ? 10 : 8);
        QCOMPARE(s.FontSizeSupNameDiplPrj, fromFile ? 10 : 9);
        // Values that both columns agree on.
        QCOMPARE(s.SuplentVersion, 2);
        QCOMPARE(s.mode_N_Discipl, 3);
        QCOMPARE(s.GridLineCount, 54);
        QCOMPARE(s.DeltaX1, 0);
        QCOMPARE(s.FontSizeSup7Town, 9);
        QCOMPARE(s.MainHeigh, 480);
        QCOMPARE(s.AdjustLinesSupRight, (std::array<int, 4>{2, 2, 2, 2}));
        if (kind == "folder")
            QVERIFY(QFileInfo(path).isDir());
    }

    // Every "absent" default, checked against a file written by hand: loading an
    // empty file and saving it back writes them all (sections in first-write order).
    void emptyFileWritesAbsentDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        // The file must exist, even with no bytes in it. Without it LoadSettings returns false and
        // the "no file" values would be saved, for instance 0 instead of 1 for DoubleStrDeltaY1.
        writeBytes(path, QByteArray());
        Settings s;
        QVERIFY(LoadSettings(s, path, true, "/prog"));
        QString error;
        QVERIFY2(SaveSettings(s, path, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(path), fixture("settings-absent.ini"));
    }

    // A fresh file: "[Settings]" first, then "Program" and "Adjust", every key in
    // its place, holding the "no file" values.
    void freshFileOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        QString error;
        QVERIFY2(SaveSettings(Settings(), path, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(path), fixture("settings-fresh.ini"));

        const QString perFile = dir.filePath("student.ini");
        QVERIFY(SaveSettings(Settings(), perFile, false, &error));
        // The companion file is expected to equal the fresh one minus three whole lines, so both
        // share one fixture. A new key that belongs to the computer needs its line, with the value
        // the fixture holds, added to the list below.
        QByteArray expected = fixture("settings-fresh.ini");
        // The keys of the computer rather than of a student stay out of a companion file.
        for (const char *line : {"EachSaveSet=0\r\n", "MainMaximized=0\r\n", "PreviewZoom=2\r\n"})
            expected.replace(line, "");
        QCOMPARE(fileBytes(perFile), expected);
    }

    void values_data()
    {
        // Each row gives an input text, the key to look up, the value expected in memory and the
        // line expected after saving. The line end is left out of writtenAs and appended by the
        // check, so "DeltaX1=26" cannot be satisfied by "DeltaX1=260".
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("writtenAs");
        const QByteArray s = "[Settings]\r\n";
        // 0x1A is 1 × 16 + 10 = 26. Hexadecimal is accepted on reading only: the save writes the
        // decimal form.
        QTest::newRow("hex 0x") << s + "DeltaX1=0x1A" << "DeltaX1" << QVariant(26) << QByteArray("DeltaX1=26");
        QTest::newRow("hex 0X, lower digits") << s + "DeltaY2=0X1a" << "DeltaY2" << QVariant(26) << QByteArray("DeltaY2=26");
        QTest::newRow("letters: default 0") << s + "DeltaX1=abc" << "DeltaX1" << QVariant(0) << QByteArray("DeltaX1=0");
        QTest::newRow("letters: default 10") << s + "FontSizeDiplomTown=abc" << "FontSizeDiplomTown" << QVariant(10)
                                             << QByteArray("FontSizeDiplomTown=10");
        // The value has to be a number as a whole. The leading 12 is not used, and the key falls
        // back to its own default of 17.
        QTest::newRow("trailing letters") << s + "ColsHeight=12abc" << "ColsHeight" << QVariant(17) << QByteArray("ColsHeight=17");
        QTest::newRow("bare 0x") << s + "ColsDeltaH=0x" << "ColsDeltaH" << QVariant(16) << QByteArray("ColsDeltaH=16");
        // 99999999999 does not fit a 32-bit int, so it counts as no number and gives the default
        // 600. It is not cut to the nearest limit, as a large number that does fit would be.
        QTest::newRow("too large") << s + "MainWidth=99999999999" << "MainWidth" << QVariant(600) << QByteArray("MainWidth=600");
        QTest::newRow("empty value") << s + "MainHeigh=" << "MainHeigh" << QVariant(480) << QByteArray("MainHeigh=480");
        QTest::newRow("negative") << s + "DiplomDeltaY=-35" << "DiplomDeltaY" << QVariant(-35) << QByteArray("DiplomDeltaY=-35");
        // Section and key are found whatever their case. On saving, the text before the equals
        // sign keeps its spelling and trailing blank, while the blanks around the value go: "=  4
        // " becomes "=4".
        QTest::newRow("blanks and case") << QByteArray("[SETTINGS]\r\n  MODE_N_DISCIPL =  4 ") << "mode_N_Discipl"
                                         << QVariant(4) << QByteArray("MODE_N_DISCIPL =4");
        // A choice outside its items takes the nearest edition or the key's default.
        QTest::newRow("edition 7: the last") << s + "SuplentVersion=7" << "SuplentVersion" << QVariant(2)
                                             << QByteArray("SuplentVersion=2");
        // The edition is clamped to its range of 0 to 2, so -1 gives 0 and 7 gives 2. SaveStyle,
        // ProfEduType, SchoolMode and QualifyMode work differently: a value outside their items
        // gives the default, whichever side it lies on.
        QTest::newRow("edition -1: the first") << s + "SuplentVersion=-1" << "SuplentVersion" << QVariant(0)
                                               << QByteArray("SuplentVersion=0");
        QTest::newRow("style 5: by columns") << s + "SaveStyle=5" << "SaveStyle" << QVariant(0)
                                             << QByteArray("SaveStyle=0");
        QTest::newRow("style 1 kept") << s + "SaveStyle=1" << "SaveStyle" << QVariant(1) << QByteArray("SaveStyle=1");
        QTest::newRow("style 2: by columns") << s + "SaveStyle=2" << "SaveStyle" << QVariant(0)
                                             << QByteArray("SaveStyle=0");
        QTest::newRow("style -1: by columns") << s + "SaveStyle=-1" << "SaveStyle" << QVariant(0)
                                              << QByteArray("SaveStyle=0");
        QTest::newRow("diploma kind 9") << s + "ProfEduType=9" << "ProfEduType" << QVariant(0)
                                        << QByteArray("ProfEduType=0");
        QTest::newRow("diploma kind 3 kept") << s + "ProfEduType=3" << "ProfEduType" << QVariant(3)
                                             << QByteArray("ProfEduType=3");
        // Falls back to 1 because that is the default of SchoolMode, not because 1 is the nearest
        // item to 9.
        QTest::newRow("school lines 9") << s + "SchoolMode=9" << "SchoolMode" << QVariant(1) << QByteArray("SchoolMode=1");
        QTest::newRow("school lines 0 kept") << s + "SchoolMode=0" << "SchoolMode" << QVariant(0)
                                             << QByteArray("SchoolMode=0");
        QTest::newRow("qualification lines -2") << s + "QualifyMode=-2" << "QualifyMode" << QVariant(1)
                                                << QByteArray("QualifyMode=1");
        // The grid layout's other values have rows of their own (5: 94, others: 54).
        QTest::newRow("grid layout 7 kept") << s + "mode_N_Discipl=7" << "mode_N_Discipl" << QVariant(7)
                                            << QByteArray("mode_N_Discipl=7");
        // Any number other than 0 reads as true, negative ones included, and is saved as 1. A
        // value that is no number at all gives the key's default, which for modePositionTab is
        // true.
        QTest::newRow("flag 2 is true") << s + "FontYcorr=2" << "FontYcorr" << QVariant(true) << QByteArray("FontYcorr=1");
        QTest::newRow("flag -1 is true") << s + "CopySign=-1" << "CopySign" << QVariant(true) << QByteArray("CopySign=1");
        QTest::newRow("flag 0x0 is false") << s + "modePositionTab=0x0" << "modePositionTab" << QVariant(false)
                                           << QByteArray("modePositionTab=0");
        QTest::newRow("flag letters: default") << s + "modePositionTab=yes" << "modePositionTab" << QVariant(true)
                                               << QByteArray("modePositionTab=1");
        QTest::newRow("empty string") << QByteArray("[Program]\r\nSplitField=") << "SplitField" << QVariant(QString())
                                      << QByteArray("SplitField=");
        // File text is in Windows-1251, so both the input and the expected line are encoded that
        // way. The blanks around the path are dropped on reading and do not come back on saving.
        QTest::newRow("cyrillic path") << cp1251::encode(u"[Program]\r\nPath2CSV= /дом/Список.csv ") << "Path2CSV"
                                       << QVariant(QStringLiteral("/дом/Список.csv"))
                                       << cp1251::encode(u"Path2CSV=/дом/Список.csv");
        // A string is cut to 1023 characters when it is read, so the next save writes the
        // shortened text: 2000 characters in, 1023 out.
        QTest::newRow("long string cut") << "[Program]\r\nSplitField=" + QByteArray(2000, 'x') << "SplitField"
                                         << QVariant(QString(1023, u'x')) << "SplitField=" + QByteArray(1023, 'x');
        // A key counts only in its own section, so DeltaX1 stays 0. The input has no "[Settings]"
        // line, and finding one in the output shows that saving added the section.
        QTest::newRow("key in wrong section") << QByteArray("[Program]\r\nDeltaX1=5") << "DeltaX1" << QVariant(0)
                                              << QByteArray("[Settings]");
    }
    void values()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, writtenAs);
        const Settings s = loadText(text);
        QCOMPARE(valueOf(s, key), value);

        // The store goes into the same text that was loaded, not into an empty IniFile. Only then
        // can the row with odd spelling show that an existing line is updated where it stands.
        IniFile ini = IniFile::fromBytes(text);
        StoreSettings(s, ini, true);
        const QByteArray out = ini.toBytes();
        QVERIFY2(out.contains(writtenAs + "\r\n"), out.constData());
        // Reading the output again must give the same value. A number that was corrected on the
        // first load therefore does not shift again on the next one.
        QCOMPARE(valueOf(loadText(out), key), value);
    }

    // Every number a file holds is brought inside the limits the settings dialog and
    // the preview offer, where it is read: a hand-edited 40000 or 2147483647 never
    // reaches a layout, an allocation or the next save.
    void absurdValuesBounded_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("section");
        // The list mixes the ends of the int range, numbers that fit but are far too large, and
        // numbers that do not fit. Either the nearest limit or the default may come out, and the
        // check accepts both as long as the result lies inside the limits.
        const char *absurd[] = {"2147483647", "-2147483648", "40000", "-5000", "0x7FFFFFFF", "0xFFFFFFFF",
                                "99999999999", "-99999999999"};
        // Rows are generated from the key table, so an integer key added there is covered without
        // a change here.
        for (const SettingKey &k : SettingKeys()) {
            if (k.type != SettingType::Integer)
                continue;
            for (const char *v : absurd) {
                // readKey is used because loading looks for that name. With the written name, a
                // key whose two names differ would not be found and the bounds would go untested.
                const QByteArray text = "[" + QByteArray(k.section) + "]\r\n" + k.readKey + "=" + v + "\r\n";
                QTest::addRow("%s=%s", k.key, v) << text << QString::fromLatin1(k.key) << QString();
            }
        }
        // Printer offsets and blank scans live in sections named after a printer or a blank. Their
        // limits come from SettingRange instead of a key's table entry, so the last column tells
        // the check where to look.
        for (const char *key : {"PrinterDeltaX", "PrinterDeltaY"})
            for (const char *v : absurd)
                QTest::addRow("printer %s=%s", key, v)
                    << "[Printer Kyocera]\r\n" + QByteArray(key) + "=" + v + "\r\n" << QString::fromLatin1(key)
                    << QStringLiteral("Printer");
        for (const char *key : {"Page", "ShiftX", "ShiftY", "Scale"})
            for (const char *v : absurd)
                QTest::addRow("blank %s=%s", key, v)
                    << "[Blank diplom-spo]\r\nImage=/scan.png\r\n" + QByteArray(key) + "=" + v + "\r\n"
                    << QString::fromLatin1(key) << QStringLiteral("Blank");
    }
    void absurdValuesBounded()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(QString, section);
        const Settings s = loadText(text);
        int value = 0;
        SettingLimits limits{};
        if (section == QLatin1String("Printer")) {
            QCOMPARE(s.PrinterProfiles.size(), size_t(1));
            const PrinterProfile &p = s.PrinterProfiles.front();
            value = key == QLatin1String("PrinterDeltaX") ? p.PrinterDeltaX : p.PrinterDeltaY;
            limits = SettingRange::PrinterOffset;
        } else if (section == QLatin1String("Blank")) {
            QCOMPARE(s.BlankScans.size(), size_t(1));
            const BlankScan &b = s.BlankScans.front();
            // Pairs each value with its limits under the name used in the data rows. value()
            // returns a default-constructed pair for a name that is not listed, so a new blank key
            // has to be added in both places.
            const QHash<QString, std::pair<int, SettingLimits>> blank{
                {QStringLiteral("Page"), {b.page, SettingRange::BlankPage}},
                {QStringLiteral("ShiftX"), {b.shiftX, SettingRange::BlankShift}},
                {QStringLiteral("ShiftY"), {b.shiftY, SettingRange::BlankShift}},
                {QStringLiteral("Scale"), {b.scale, SettingRange::BlankScale}},
            };
            std::tie(value, limits) = blank.value(key);
        } else {
            const SettingKey *k = FindSettingKey(key);
            // QVERIFY leaves the slot when it fails, so the pointer is not dereferenced for an
            // unknown key.
            QVERIFY(k);
            value = valueOf(s, key).toInt();
            limits = k->limits;
        }
        // Zero may lie below the minimum and still be legal. A font size has a lower limit of 3,
        // yet 0 is kept when zeroKept is set, while 1 is raised to 3.
        QVERIFY2((value >= limits.minimum && value <= limits.maximum) || (limits.zeroKept && value == 0),
                 qPrintable(QStringLiteral("%1 read as %2").arg(key).arg(value)));
    }

    // The limits are those of the dialog: 0 keeps a font size at the layout's size,
    // and values inside the limits are kept as they stand.
    void boundsKeepOrdinaryValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        const QByteArray s = "[Settings]\r\n";
        // A shift is limited to -500 to 500. 5000 is still a valid int, so it is clamped to 500
        // and does not fall back to the default 0.
        QTest::newRow("shift 5000") << s + "DiplomDeltaX=5000" << "DiplomDeltaX" << 500;
        QTest::newRow("shift -2147483647") << s + "DeltaY7=-2147483647" << "DeltaY7" << -500;
        // Past the integers a file can hold: not a number, so the key's default.
        QTest::newRow("shift -2147483648") << s + "DeltaY7=-2147483648" << "DeltaY7" << 0;
        QTest::newRow("shift -35 kept") << s + "DiplomDeltaY=-35" << "DiplomDeltaY" << -35;
        QTest::newRow("font size 0 kept") << s + "FontSizeSupTown=0" << "FontSizeSupTown" << 0;
        // Below the smallest size of 3 only 0 is let through, so 1 moves up to 3. At the other end
        // 0x7FFFFFFF comes down to 20.
        QTest::newRow("font size 1: smallest") << s + "FontSizeSupTown=1" << "FontSizeSupTown" << 3;
        QTest::newRow("font size 0x7FFFFFFF") << s + "FontSizeSup7Town=0x7FFFFFFF" << "FontSizeSup7Town" << 20;
        // Zero has no special meaning for this key, so it is raised to the minimum of 1.
        QTest::newRow("symbols 0") << QByteArray("[Program]\r\nMaxSymbols=0") << "MaxSymbols" << 1;
        QTest::newRow("period 1000") << s + "DoubleStrForEach1=1000" << "DoubleStrForEach1" << 100;
        // Layout 7 passes although only 0 to 5 have entries of their own. GridLineCount() answers
        // such a value with 54 rows, so the number itself can stay.
        QTest::newRow("grid layout 7 kept") << s + "mode_N_Discipl=7" << "mode_N_Discipl" << 7;
        QTest::newRow("edition 40000: the last") << s + "SuplentVersion=40000" << "SuplentVersion" << 2;
    }
    void boundsKeepOrdinaryValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(int, value);
        QCOMPARE(valueOf(loadText(text), key).toInt(), value);
    }

    // A blank scan of 40000 (4000 %) would make the preview allocate gigabytes.
    void blankScanAndPrinterBounded()
    {
        const Settings s = loadText("[Blank page2]\r\nImage=/a.png\r\nScale=40000\r\nShiftX=-99999\r\nPage=0\r\n"
                                    "[Printer Office]\r\nPrinterDeltaX=5000\r\nPrinterDeltaY=-2147483647\r\n");
        QCOMPARE(s.BlankScans.size(), size_t(1));
        // The blank's scale and shift and the printer's offsets are compared with the SettingRange
        // constants, so a change of those limits needs no edit here. The page is the exception: 0
        // has to become 1.
        QCOMPARE(s.BlankScans.front().scale, SettingRange::BlankScale.maximum);
        QCOMPARE(s.BlankScans.front().shiftX, SettingRange::BlankShift.minimum);
        QCOMPARE(s.BlankScans.front().page, 1);
        QCOMPARE(s.PrinterProfiles.size(), size_t(1));
        QCOMPARE(s.PrinterProfiles.front().PrinterDeltaX, SettingRange::PrinterOffset.maximum);
        QCOMPARE(s.PrinterProfiles.front().PrinterDeltaY, SettingRange::PrinterOffset.minimum);
    }

    // Thousands of printer and blank sections are read and written in one pass each:
    // the first of a name wins, in the file's order, whatever the count.
    void manySections()
    {
        QByteArray text = "[Settings]\r\nDeltaX1=3\r\n";
        for (int i = 0; i < 3000; ++i) {
            text += "[Printer P" + QByteArray::number(i) + "]\r\nPrinterDeltaX=" + QByteArray::number(i % 400)
                    + "\r\n";
            // Printer and blank sections alternate, so neither kind forms one block in the file.
            // The scale runs through 900 to 949 and repeats every 50 sections.
            text += "[Blank B" + QByteArray::number(i) + "]\r\nImage=/b.png\r\nScale=" + QByteArray::number(900 + i % 50)
                    + "\r\n";
        }
        // Repeats printer P7 in another case at the very end. The first section wins, so the count
        // stays at 3000 and the offset at 7, not 99.
        text += "[printer p7]\r\nPrinterDeltaX=99\r\n";
        const Settings s = loadText(text);
        QCOMPARE(s.PrinterProfiles.size(), size_t(3000));
        QCOMPARE(s.BlankScans.size(), size_t(3000));
        QCOMPARE(FindPrinterProfile(s, QStringLiteral("p7"))->PrinterDeltaX, 7);
        // The last section is number 2999, and 2999 % 50 is 49, so the expected scale is 949.
        // Finding it at the back also shows that the file's order is kept.
        QCOMPARE(s.BlankScans.back().scale, 900 + 2999 % 50);
        IniFile ini = IniFile::fromBytes(text);
        StoreSettings(s, ini, true);
        // The text still holds the repeated section when it is read again. Comparing whole vectors
        // covers names, values and order in one step.
        const Settings again = loadText(ini.toBytes());
        QVERIFY(again.PrinterProfiles == s.PrinterProfiles);
        QVERIFY(again.BlankScans == s.BlankScans);
        QCOMPARE(again.DeltaX1, 3);
    }

    // What the program does not use stays byte for byte; its own keys are updated in
    // place or added at the end of their section.
    void unknownContentKept()
    {
        // The sample combines what a rewrite could easily lose: a comment in Cyrillic, foreign
        // sections, a section name in lower case, blanks around a key, an empty line at a
        // section's end and one line ending in a bare line feed.
        const QByteArray before = cp1251::encode(
            u"; Настройки кабинета 12\r\n"
            u"[Custom]\r\nX=1\r\n"
            u"[settings]\r\n  suplentversion = 1 \r\nUnknownKey=оставить\r\n\r\n"
            u"[Program]\r\nOther=z\n"
            u"[Custom2]\r\n");
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        writeBytes(path, before);
        Settings s;
        QVERIFY(LoadSettings(s, path, true));
        QCOMPARE(s.SuplentVersion, 1);
        s.SuplentVersion = 0;
        QString error;
        QVERIFY2(SaveSettings(s, path, true, &error), qPrintable(error));
        const QByteArray after = fileBytes(path);

        // The escapes are the Windows-1251 bytes of the text above, so nothing was re-encoded. The
        // first key missing from the file, modePositionTab, follows UnknownKey directly, ahead of
        // the empty line that closed the section.
        QVERIFY(after.startsWith("; \xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8 \xea\xe0\xe1\xe8\xed\xe5\xf2\xe0 12\r\n"
                                 "[Custom]\r\nX=1\r\n[settings]\r\n  suplentversion =0\r\n"
                                 "UnknownKey=\xee\xf1\xf2\xe0\xe2\xe8\xf2\xfc\r\nmodePositionTab=1\r\n"));
        // Added keys stop before the empty line, which still separates the two sections. "Other=z"
        // keeps its bare line feed, while the lines added after it end in CR LF.
        QVERIFY(after.contains("QualifyMode=1\r\n\r\n[Program]\r\nOther=z\nPath2CSV=\r\n"));
        // No program folder was passed to LoadSettings, and the default list is expected beside
        // the settings file. "[Adjust]" did not exist, so it is appended after the last section of
        // the file.
        QVERIFY(after.contains("DisciplinesFileName=" + dir.filePath("disciplines.csv").toUtf8() + "\r\n[Custom2]\r\n[Adjust]\r\n"));
        QVERIFY(after.endsWith("AdjustLinesSup7=1\r\n"));
        // Counts both spellings together: a lookup that minded case would have added a second
        // section or key beside the lower-case one.
        QCOMPARE(after.count("[Settings]") + after.count("[settings]"), 1);
        QCOMPARE(after.count("SuplentVersion") + after.count("suplentversion"), 1);

        // Written back unchanged, it stays byte for byte the same.
        Settings again;
        QVERIFY(LoadSettings(again, path, true));
        QVERIFY(SaveSettings(again, path, true, &error));
        QCOMPARE(fileBytes(path), after);
    }

    // With include set, the file alone decides, and a missing key means false. Without it the file
    // has no say and the value from before stays, so "before" and "after" are equal in the last
    // three rows.
    void eachSaveSet_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("include");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("Sup.ini reads it") << QByteArray("[Settings]\r\nEachSaveSet=1") << true << false << true;
        QTest::newRow("Sup.ini without it: 0") << QByteArray("[Settings]") << true << true << false;
        QTest::newRow("per-file ignores 1") << QByteArray("[Settings]\r\nEachSaveSet=1") << false << false << false;
        QTest::newRow("per-file ignores 0") << QByteArray("[Settings]\r\nEachSaveSet=0") << false << true << true;
        QTest::newRow("per-file without it") << QByteArray("[Settings]") << false << true << true;
    }
    void eachSaveSet()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, include);
        QFETCH(bool, before);
        QFETCH(bool, after);
        Settings s;
        s.EachSaveSet = before;
        LoadSettings(s, IniFile::fromBytes(text), include, QString());
        QCOMPARE(s.EachSaveSet, after);

        // The flag is set to true so that leaving it out cannot be explained by a false value:
        // whether the key appears depends on include alone.
        s.EachSaveSet = true;
        IniFile fresh;
        StoreSettings(s, fresh, include);
        QCOMPARE(fresh.valueExists("Settings", "EachSaveSet"), include);
    }

    // One object goes through two failed loads in turn. The companion load resets DeltaX1 from 40
    // to 0 but leaves EachSaveSet alone, and only the load as "Sup.ini" clears it.
    void eachSaveSetKeptWhenPerFileUnreadable()
    {
        QTemporaryDir dir;
        Settings s;
        s.EachSaveSet = true;
        s.DeltaX1 = 40;
        QVERIFY(!LoadSettings(s, dir.filePath("missing.ini"), false));
        QCOMPARE(s.DeltaX1, 0);
        QVERIFY(s.EachSaveSet);
        QVERIFY(!LoadSettings(s, dir.filePath("missing.ini"), true));
        QVERIFY(!s.EachSaveSet);
    }

    void adjustCodes_data()
    {
        QTest::addColumn<QByteArray>("adjust");
        QTest::addColumn<QList<int>>("codes"); // Town School Student BirthDay AudTime SupRight Sup1 Sup4 Sup5 Sup7
        QTest::newRow("no section: all centred") << QByteArray() << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        QTest::newRow("only town off") << QByteArray("AdjustTown=0") << QList<int>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        QTest::newRow("right half off") << QByteArray("AdjustLinesSupRight=0") << QList<int>{2, 2, 2, 2, 2, 0, 2, 2, 2, 2};
        QTest::newRow("academic page off") << QByteArray("adjustlinessup4=0") << QList<int>{2, 2, 2, 2, 2, 2, 2, 0, 2, 2};
        QTest::newRow("all off")
            << QByteArray("AdjustTown=0\r\nAdjustSchool=0\r\nAdjustStudent=0\r\nAdjustBirthDay=0\r\nAdjustAudTime=0\r\n"
                          "AdjustLinesSupRight=0\r\nAdjustLinesSup1=0\r\nAdjustLinesSup4=0\r\nAdjustLinesSup5=0\r\n"
                          "AdjustLinesSup7=0")
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // 5 is not zero and counts as on, "no" is not a number and gives the default, which is
        // also on. Both end as code 2, and only the last key, set to 0, turns its code off.
        QTest::newRow("5 and letters") << QByteArray("AdjustSchool=5\r\nAdjustStudent=no\r\nAdjustLinesSup7=0")
                                       << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 0};
    }
    void adjustCodes()
    {
        QFETCH(QByteArray, adjust);
        QFETCH(QList<int>, codes);
        const Settings s = loadText("[Adjust]\r\n" + adjust + "\r\n");
        const QList<int> got{s.AdjustTown,      s.AdjustSchool,    s.AdjustStudent,   s.AdjustBirthDay,
                             s.AdjustAudTime,   s.AdjustLinesSupRight[0], s.AdjustLinesSup1, s.AdjustLinesSup4,
                             s.AdjustLinesSup5, s.AdjustLinesSup7};
        QCOMPARE(got, codes);
        // The file has a single flag for the right half, and loading copies its code into all four
        // elements.
        QCOMPARE(s.AdjustLinesSupRight, (std::array<int, 4>{codes[5], codes[5], codes[5], codes[5]}));

        // Written back as flags: "1" for a centred code, "0" for any other.
        IniFile ini;
        StoreSettings(s, ini, true);
        // The names follow the order of the codes column and of the list above, since the loop
        // pairs them by index. A new alignment key belongs at the same position in all three.
        const char *names[] = {"AdjustTown",          "AdjustSchool",    "AdjustStudent",   "AdjustBirthDay",
                               "AdjustAudTime",       "AdjustLinesSupRight", "AdjustLinesSup1", "AdjustLinesSup4",
                               "AdjustLinesSup5",     "AdjustLinesSup7"};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(ini.readString("Adjust", names[i]), QString::fromLatin1(codes[i] == AlignCentre ? "1" : "0"));
    }

    void adjustWrittenFromFirstRightCode_data()
    {
        QTest::addColumn<int>("town");
        QTest::addColumn<int>("firstRight");
        QTest::addColumn<QString>("townFlag");
        QTest::addColumn<QString>("rightFlag");
        QTest::newRow("first right code left") << 2 << 0 << "1" << "0";
        QTest::newRow("first right code centred") << 0 << 2 << "0" << "1";
        // Codes 1 and 3 show that the flag asks only whether a code equals the centred one.
        // Whatever else is stored is written as "0".
        QTest::newRow("codes other than centred") << 1 << 3 << "0" << "0";
    }
    void adjustWrittenFromFirstRightCode()
    {
        QFETCH(int, town);
        QFETCH(int, firstRight);
        QFETCH(QString, townFlag);
        QFETCH(QString, rightFlag);
        Settings s;
        s.AdjustTown = town;
        // The other three get 2 - firstRight, so for 0 they are 2 and for 2 they are 0. If the
        // save looked at any element but the first, the flag would come out reversed in those
        // rows.
        s.AdjustLinesSupRight = {firstRight, 2 - firstRight, 2 - firstRight, 2 - firstRight};
        IniFile ini;
        StoreSettings(s, ini, true);
        QCOMPARE(ini.readString("Adjust", "AdjustTown"), townFlag);
        QCOMPARE(ini.readString("Adjust", "AdjustLinesSupRight"), rightFlag);
    }

    void gridLineCount_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::newRow("0 full sheet") << 0 << 54;
        QTest::newRow("1 full sheet") << 1 << 62;
        QTest::newRow("2 doubled") << 2 << 58;
        QTest::newRow("3 2010") << 3 << 54;
        QTest::newRow("4") << 4 << 94;
        QTest::newRow("5") << 5 << 94;
        QTest::newRow("6") << 6 << 54;
        QTest::newRow("7") << 7 << 54;
        QTest::newRow("-1") << -1 << 54;
        // This is one above the smallest int on purpose. -2147483648 in a file is treated as no
        // number and would give the default mode, and the check that the mode is kept would fail.
        QTest::newRow("lowest") << -2147483647 << 54;
        QTest::newRow("INT_MAX") << INT_MAX << 54;
    }
    void gridLineCount()
    {
        QFETCH(int, mode);
        QFETCH(int, rows);
        QCOMPARE(GridLineCount(mode), rows);
        // Loading keeps the mode as it stands and derives the row count from it, so both members
        // are checked after the direct call.
        const Settings s = loadText("[Settings]\r\nmode_N_Discipl=" + QByteArray::number(mode) + "\r\n");
        QCOMPARE(s.mode_N_Discipl, mode);
        QCOMPARE(s.GridLineCount, rows);
    }

    void dateFormatKeys_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("format");
        // Loading looks for DateFormatBithDay, while saving writes DateFormatBirthDay. The rows
        // fix that rule: the written name alone gives the default "dd.mm.yy", and beside the other
        // name it is ignored.
        QTest::newRow("old name is read") << QByteArray("DateFormatBithDay=yyyy-mm-dd") << "yyyy-mm-dd";
        QTest::newRow("written name is not read") << QByteArray("DateFormatBirthDay=yyyy-mm-dd") << "dd.mm.yy";
        QTest::newRow("both: old name wins") << QByteArray("DateFormatBirthDay=mm/dd/yy\r\nDateFormatBithDay=d.m.y")
                                             << "d.m.y";
        QTest::newRow("neither") << QByteArray() << "dd.mm.yy";
    }
    void dateFormatKeys()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, format);
        const Settings s = loadText("[Program]\r\n" + program + "\r\n");
        QCOMPARE(s.DateFormatBithDay, format);
        QCOMPARE(s.DateFormatBithDayCopy, format);
    }

    void dateFormatSavedUnderNewName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        Settings s;
        s.DateFormatBithDay = "mm/dd/yyyy";
        QVERIFY(SaveSettings(s, path, true));
        const IniFile ini = IniFile::load(path);
        QCOMPARE(ini.readString("Program", "DateFormatBirthDay"), QStringLiteral("mm/dd/yyyy"));
        QVERIFY(!ini.valueExists("Program", "DateFormatBithDay"));
        Settings loaded;
        QVERIFY(LoadSettings(loaded, path, true));
        QCOMPARE(loaded.DateFormatBithDay, QStringLiteral("dd.mm.yy"));
    }

    // The NPO sizes, the derived line count, the pattern copy, the duplicate flag and
    // the remembered radio choices live in memory only.
    void memoryOnlyNeverWritten()
    {
        // The two objects differ only in members that have no key. Equal output bytes therefore
        // show that none of them reached the file, without listing key names that must be absent.
        Settings plain;
        Settings marked;
        marked.FontSizeSup5Praktic = 71;
        marked.FontSizeSup5NameDiplPrj = 72;
        marked.FontSizeSup5Examen = 73;
        marked.GridLineCount = 94;
        marked.DateFormatBithDayCopy = "zz.zz";
        marked.DuplicateFlag = true;
        marked.rememberedSchoolMode = 0;
        marked.rememberedQualifyMode = 0;
        IniFile a;
        IniFile b;
        StoreSettings(plain, a, true);
        StoreSettings(marked, b, true);
        QCOMPARE(b.toBytes(), a.toBytes());

        // Loading leaves the NPO sizes alone, also from a file naming them.
        Settings s = marked;
        // The text names two of these sizes, with 5 and 6, and still 71 and 73 remain, because
        // loading has no key for them. The "no file" assignment below leaves them alone as well.
        LoadSettings(s, IniFile::fromBytes("[Settings]\r\nFontSizeSup5Praktic=5\r\nFontSizeSup5Examen=6\r\n"), true, QString());
        QCOMPARE(s.FontSizeSup5Praktic, 71);
        QCOMPARE(s.FontSizeSup5NameDiplPrj, 72);
        QCOMPARE(s.FontSizeSup5Examen, 73);
        AssignNoFileSettings(s, true);
        QCOMPARE(s.FontSizeSup5Praktic, 71);
    }

    // Loading sets the values that follow stored ones; the main window changes the
    // current radio choices later without touching the remembered ones.
    void followingValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<int>("school");
        QTest::addColumn<int>("qualify");
        QTest::newRow("duplicate, 4 and 1 lines") << QByteArray("CopySign=1\r\nSchoolMode=0\r\nQualifyMode=0") << true << 0 << 0;
        QTest::newRow("absent") << QByteArray() << false << 1 << 1;
    }
    void followingValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, duplicate);
        QFETCH(int, school);
        QFETCH(int, qualify);
        Settings s;
        // The starting values are ones that loading cannot produce: the opposite flag, and 5,
        // which lies outside both choices. A member that loading forgot would keep them and fail
        // the check.
        s.DuplicateFlag = !duplicate;
        s.rememberedSchoolMode = 5;
        s.rememberedQualifyMode = 5;
        LoadSettings(s, IniFile::fromBytes("[Settings]\r\n" + text + "\r\n"), true, QString());
        QCOMPARE(s.CopySign, duplicate);
        QCOMPARE(s.DuplicateFlag, duplicate);
        QCOMPARE(s.SchoolMode, school);
        QCOMPARE(s.rememberedSchoolMode, school);
        QCOMPARE(s.QualifyMode, qualify);
        QCOMPARE(s.rememberedQualifyMode, qualify);

        // "No file" sets them too.
        s.DuplicateFlag = true;
        s.rememberedSchoolMode = 0;
        AssignNoFileSettings(s, true);
        QCOMPARE(s.DuplicateFlag, false);
        QCOMPARE(s.rememberedSchoolMode, 1);
        QCOMPARE(s.GridLineCount, 54);
    }

    void saveFailsWhereFolderIsAFile()
    {
        QTemporaryDir dir;
        const QString parent = dir.filePath("Sup.ini");
        writeBytes(parent, "[Settings]\r\nDeltaX1=3\r\n");
        // The parent of this path is a regular file, so the system cannot create anything below
        // it, whatever rights the user has. The parent's bytes are checked at the end, since a
        // save must not replace it to make room.
        const QString path = parent + "/student.ini";
        QString error;
        QVERIFY(!SaveSettings(Settings(), path, false, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("Не удалось")), qPrintable(error));
        QCOMPARE(fileBytes(parent), QByteArray("[Settings]\r\nDeltaX1=3\r\n"));
    }

    // The disk refuses the write half-way (a file size limit works even for root):
    // the old file stays whole and no temporary file is left behind.
    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        const QByteArray old = "; kept\r\n[Settings]\r\nSuplentVersion=1\r\nDeltaX1=44\r\n";
        writeBytes(path, old);

        QString error;
        Settings s;
        s.DeltaX1 = 45;
        // Every write past 1 KB fails; a whole settings file is larger.
        const bool saved1 = withFileSizeLimit(1024, [&] { return SaveSettings(s, path, true, &error); });

        QVERIFY(!saved1);
        QVERIFY2(error.contains(path), qPrintable(error));
        QCOMPARE(fileBytes(path), old);
        // Hidden files are listed too, because temporary files often have names that start with a
        // dot. Only the settings file itself may be left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Sup.ini"});
        QCOMPARE(s.DeltaX1, 45);

        // With room again, the same save goes through.
        QVERIFY2(SaveSettings(s, path, true, &error), qPrintable(error));
        QCOMPARE(IniFile::load(path).readInteger("Settings", "DeltaX1", 0), 45);
        // The settings were never loaded from this file, so the default edition 2 replaces the 1
        // in it. The comment line and the order of the two keys come from the old file.
        QVERIFY(fileBytes(path).startsWith("; kept\r\n[Settings]\r\nSuplentVersion=2\r\nDeltaX1=45\r\n"));
    }

    // An existing file that cannot be read is not replaced: its content would be lost.
    void unreadableFileIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        QVERIFY(QDir(dir.path()).mkdir("Sup.ini"));
        // The file inside gives the folder content that would be lost if a save removed the folder
        // to put a file in its place.
        writeBytes(path + "/inside", "x");
        QString error;
        QVERIFY(!SaveSettings(Settings(), path, true, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        // The message says first that saving failed, not that a file was not read.
        QVERIFY2(error.startsWith(QStringLiteral("Настройки не сохранены в файл")), qPrintable(error));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(fileBytes(path + "/inside"), QByteArray("x"));
    }

    // Only what changed since the file was read goes back, into the file as it is now:
    // hand edits (even ones the program would write otherwise), keys it does not know
    // and another window's changes stay byte for byte.
    void mergeWritesOnlyChanges_data()
    {
        QTest::addColumn<QByteArray>("read");       // the file when the window read it
        QTest::addColumn<QByteArray>("meanwhile");  // the file when the window writes
        QTest::addColumn<QString>("changed");       // the window's change: "DeltaY1" set to 4, or a printer's offset
        QTest::addColumn<QByteArray>("expected");
        // A full save would turn FontYcorr=2 into 1, because the flag is held as true. A merge has
        // to leave the 2, since the flag did not change between base and current.
        const QByteArray hand = "[Settings]\r\n; note\r\nDeltaX1=3\r\nFontYcorr=2\r\nUnknown=x\r\n";
        QTest::newRow("one key added, the rest as it was")
            << hand << hand << "DeltaY1" << QByteArray(hand + "DeltaY1=4\r\n");
        // DeltaX1 was 3 when read and is 8 by the time of writing. It is equal in base and
        // current, so the merge does not touch it and the 8 survives.
        const QByteArray other = "[Settings]\r\nDeltaX1=8\r\nDeltaY1=0\r\n";
        QTest::newRow("another window's change stays")
            << QByteArray("[Settings]\r\nDeltaX1=3\r\nDeltaY1=0\r\n") << other << "DeltaY1"
            << QByteArray("[Settings]\r\nDeltaX1=8\r\nDeltaY1=4\r\n");
        QTest::newRow("the same key: this write wins")
            << QByteArray("[Settings]\r\nDeltaY1=0\r\n") << QByteArray("[Settings]\r\nDeltaY1=9\r\n") << "DeltaY1"
            << QByteArray("[Settings]\r\nDeltaY1=4\r\n");
        QTest::newRow("a printer's offset, the calibration's only change")
            << hand << other << "printer"
            << QByteArray(other + "[Printer Kab12]\r\nPrinterDeltaX=14\r\nPrinterDeltaY=-6\r\n");
        QTest::newRow("nothing changed: nothing written") << hand << other << "" << other;
    }
    void mergeWritesOnlyChanges()
    {
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, meanwhile);
        QFETCH(QString, changed);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        writeBytes(path, read);
        Settings base;
        QVERIFY(LoadSettings(base, path, true));
        // The merge compares these two objects to find what changed. Starting as an exact copy
        // means that the one member set below is the only difference.
        Settings current = base;
        if (changed == u"DeltaY1")
            current.DeltaY1 = 4;
        else if (changed == u"printer")
            SetPrinterProfile(current, QStringLiteral("Kab12"), 14, -6);
        writeBytes(path, meanwhile);
        // Taken after the second write, so that a merge without changes can be checked for leaving
        // the file's time alone as well as its bytes.
        const QDateTime written = QFileInfo(path).lastModified();

        // Starts with text in it to show that a successful merge also clears an old message.
        QString error = QStringLiteral("stale");
        QVERIFY2(MergeSettings(base, current, path, true, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(fileBytes(path), expected);
        if (expected == meanwhile)
            QCOMPARE(QFileInfo(path).lastModified(), written);
    }

    // No file yet: written whole, as SaveSettings writes it. A file that cannot be
    // read is left alone. A companion named in Windows-1251 is merged under its bytes.
    void mergeMissingUnreadableAndNativeFiles()
    {
        QTemporaryDir dir;
        Settings base;
        Settings current;
        current.DeltaX1 = 7;
        QString error;
        // There is no file to merge into, so even members equal in both objects must be written.
        // Comparing with the file from SaveSettings covers them all at once.
        QVERIFY2(MergeSettings(base, current, dir.filePath("new.ini"), true, &error), qPrintable(error));
        QVERIFY2(SaveSettings(current, dir.filePath("saved.ini"), true, &error), qPrintable(error));
        QCOMPARE(fileBytes(dir.filePath("new.ini")), fileBytes(dir.filePath("saved.ini")));

        const QString folder = dir.filePath("Sup.ini");
        QVERIFY(QDir(dir.path()).mkdir("Sup.ini"));
        QVERIFY(!MergeSettings(base, current, folder, true, &error));
        QVERIFY2(error.contains(folder), qPrintable(error));
        QVERIFY(QFileInfo(folder).isDir());

        // These bytes are not valid UTF-8, so on a UTF-8 system a QString could not carry the name
        // and give the same bytes back. The path therefore stays a byte array, and the file is
        // made with plain POSIX calls.
        const QByteArray native = QFile::encodeName(dir.path()) + "/\xC8\xE2\xE0\xED\xEE\xE2.ini";  // "Иванов.ini"
        {
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            const QByteArray bytes = "[Settings]\r\nDeltaX1=1\r\nColsHeight=30\r\n";
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        Settings companionBase;
        // The base is set by hand to match the file's DeltaX1. ColsHeight has the same value in
        // both objects, so the 30 in the file stays although neither object was loaded from it.
        companionBase.DeltaX1 = 1;
        Settings companion = companionBase;
        companion.DeltaX1 = 2;
        QVERIFY2(MergeSettingsByBytes(companionBase, companion, native, false, &error), qPrintable(error));
        QByteArray bytes;
        QString reason;
        QCOMPARE(ReadWholeFile(native, bytes, &reason), ReadStatus::Ok);
        QCOMPARE(bytes, QByteArray("[Settings]\r\nDeltaX1=2\r\nColsHeight=30\r\n"));
    }

    void filePaths_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("settingsFile");
        QTest::newRow("beside the data file") << QStringLiteral("/home/секретарь/Иванов.sup")
                                              << QStringLiteral("/home/секретарь/Иванов.ini");
        // Only the ending of the file name is replaced. Dots in folder names must not be mistaken
        // for the start of an extension.
        QTest::newRow("dots in the folder") << "/a.b/c.d/student.sup" << "/a.b/c.d/student.ini";
    }
    void filePaths()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, settingsFile);
        QCOMPARE(CompanionSettingsFileName(dataFile), settingsFile);
        QCOMPARE(SettingsFilePath("/opt/suplent"), QStringLiteral("/opt/suplent/Sup.ini"));
    }

    // Each member is stored under exactly one key, and no two keys share a name.
    void keyTableIsConsistent()
    {
        QStringList names;
        for (const SettingKey &k : SettingKeys()) {
            // Each comparison counts as 0 or 1, so the sum is the number of members an entry
            // points to. Loops such as valueOf() follow one pointer according to the type and
            // depend on exactly one being set.
            const int pointers = (k.integer != nullptr) + (k.flag != nullptr) + (k.string != nullptr)
                + (k.alignments != nullptr);
            QVERIFY2(pointers == 1, k.key);
            // Names are compared in lower case because lookups in the file ignore case. Sections
            // are left out of the comparison, so a name must be unique across the whole table.
            names << QString::fromLatin1(k.key).toLower();
        }
        const int all = names.size();
        names.removeDuplicates();
        QCOMPARE(names.size(), all);
    }
};

// Runs with a QCoreApplication and needs no display, so a case that uses widgets or other GUI
// classes would need another main macro.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
