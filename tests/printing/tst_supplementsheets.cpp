// The supplement-type sheets: boxes as the builder pair places them, checked against
// the calibration figures of the blanks.
#include "document/catalogue.h"
#include "document/record.h"
#include "printing/report.h"
#include "printing/supplementsheets.h"
#include "settings/inifile.h"
#include "settings/settings.h"

#include <QTest>

namespace {

// Settings as read from a "Sup.ini" holding only `ini` (every other key at its
// "absent" default); "Key=Value" pairs separated by ";" go to [Settings], except
// the keys of [Adjust]. The three NPO sizes that only the dialog holds are set by
// their member names: FontSizeSup5Praktic, FontSizeSup5NameDiplPrj, FontSizeSup5Examen.
Settings MakeSettings(const QString &pairs)
{
    // An empty pairs string leaves both parts as bare section headers, so MakeSettings(QString())
    // yields the values a settings file without keys gives. SkipEmptyParts also lets a caller end
    // the string with a semicolon, as extremeSettings nearly does.
    QByteArray settingsPart = "[Settings]\r\n";
    QByteArray adjustPart = "[Adjust]\r\n";
    int praktic = 0, nameDiplPrj = 0, examen = 0;
    for (const QString &pair : pairs.split(u';', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0).trimmed();
        // Takes everything after the first equals sign, so a value may itself contain one; the key
        // is only the part before it.
        const QString value = pair.section(u'=', 1).trimmed();
        if (key == u"FontSizeSup5Praktic")
            praktic = value.toInt();
        else if (key == u"FontSizeSup5NameDiplPrj")
            nameDiplPrj = value.toInt();
        else if (key == u"FontSizeSup5Examen")
            examen = value.toInt();
        else if (key.startsWith(u"Adjust"))
            adjustPart += (key + u'=' + value).toLatin1() + "\r\n";
        else
            settingsPart += (key + u'=' + value).toLatin1() + "\r\n";
    }
    Settings s;
    // The text is parsed from memory, with the two sections joined into one ini. Values therefore
    // pass through the same reading rules as a real file, including the bounds it puts on some of
    // them, which doubledRows has to step around.
    LoadSettings(s, IniFile::fromBytes(settingsPart + adjustPart), true, QStringLiteral("/tmp"));
    // These three are written after loading and even when the string does not name them, so they
    // are 0 unless a row sets them. The row "npo0 praktic at start" relies on that: with 0 the box
    // comes out at size 10 and full height 18.
    s.FontSizeSup5Praktic = praktic;
    s.FontSizeSup5NameDiplPrj = nameDiplPrj;
    s.FontSizeSup5Examen = examen;
    return s;
}

// A record whose every printable text is its own item name; page 2's grid has `rows` rows.
Record NamedRecord(int rows = 54)
{
    // The grid is given its rows before the texts go in. Since each text is its own item name, a
    // box that prints the wrong item shows up by its text alone.
    Record r;
    r.rebuildDisciplineGrid(rows, {});
    for (const ItemRef &item : AllItems())
        r.setText(item, ItemName(item));
    // Comes after the loop, so this value and not the item name decides what the trial item
    // prints; texts() expects "прошла" in cbTrial.
    r.setTrial(1);
    return r;
}

// Keeps the report and the slots that point into its boxes together, because a slot is only usable
// while its report lives. Do not copy a filled one: the copied slots would still point at the
// boxes of the original.
struct Built {
    Report report;
    SupplementSlots slots;
};

// Runs the two steps in their required order: building places the boxes and returns the slots,
// filling then writes the record's texts through those slots. The default record is empty, which
// is enough for tests that look only at positions.
void Make(Built &b, const SupplementChoices &c, const Settings &s, const Record &record = Record())
{
    b.slots = BuildSupplementReport(b.report, c, s);
    FillSupplementReport(b.slots, c, s, record);
}

// Looks a box up by item name through the slots. A name the catalogue does not know stops the
// whole run, so a null result means one thing only: the item exists but this sheet has no box for
// it. Tests that dereference the result directly depend on the box being there.
const TextBox *Find(const Built &b, const QString &name)
{
    const std::optional<ItemRef> item = FindItem(name);
    if (!item)
        qFatal("unknown item %s", qPrintable(name));
    for (const SupplementSlot &slot : b.slots.boxes)
        if (slot.item == *item)
            return slot.box;
    return nullptr;
}

// Gives the boxes of the first page in placing order, with the duplicate marker in front when
// there is one. It needs a report that has a page, so call it after Make.
const std::deque<TextBox> &Boxes(const Built &b)
{
    return b.report.pages().front().boxes;
}

// Kinds used here: 1 is SPO page 1, 5 NPO page 1, 2 and 8 pages 2 and 3, 4 the academic
// certificate, 7 the certificate supplement. A lineOption of 0 means one qualification line for
// SPO and two for NPO, 1 means three; schoolMode 0 means four school lines, 1 six. For kinds 2 and
// 4 in edition 2, profEduType 1 and 3 select the NPO blank, 0 and 2 the SPO one.
SupplementChoices Choices(int kind, int edition, int lineOption = 1, int schoolMode = 1, int profEduType = 0,
                          bool duplicate = false)
{
    SupplementChoices c;
    c.sheetKind = kind;
    c.edition = edition;
    c.lineOption = lineOption;
    c.schoolMode = schoolMode;
    c.profEduType = profEduType;
    c.duplicate = duplicate;
    return c;
}

// Expected values of one box, filled by position in the rows below, so the field order must stay
// x, y, width, height, adjust, size.
struct Geometry {
    int x, y, width, height, adjust, size;
};

} // namespace

// Lets SupplementChoices travel through a test data column and QFETCH. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(SupplementChoices)

class TestSupplementSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One box of one sheet: its final geometry, alignment and font size.
    void box_data()
    {
        // The column order must match the order in which the lambda below streams its values; the
        // names must match the QFETCH and QTEST calls in box().
        QTest::addColumn<SupplementChoices>("choices");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<int>("size");
        const auto add = [](const char *name, SupplementChoices c, const QString &settings, const QString &item,
                            Geometry g) {
            QTest::newRow(name) << c << settings << item << g.x << g.y << g.width << g.height << g.adjust << g.size;
        };

        // SPO page 1, editions 0 and 1.
        add("spo0 town", Choices(1, 0, 1, 0), "", "edTown", {540, 123, 220, 18, 2, 10});
        add("spo0 town six lines", Choices(1, 0, 1, 1), "", "edTown", {540, 107, 220, 18, 2, 10});
        add("spo0 school 6 six lines", Choices(1, 0, 1, 1), "", "edSchool[6]", {540, 219, 220, 18, 2, 10});
        add("spo0 school 5 six lines", Choices(1, 0, 1, 1), "", "edSchool[5]", {540, 203, 220, 18, 2, 10});
        add("spo1 town six lines", Choices(1, 1, 1, 1), "", "edTown", {540, 107, 220, 18, 2, 10});
        // A stored size of 0 is replaced by 11 here, while a missing key gives 10. Neither 11 nor
        // 12 triggers the FontYcorr correction, so the box keeps y 123 and height 18.
        add("spo0 town size 0", Choices(1, 0, 1, 0), "FontSizeSupTown=0;FontYcorr=1", "edTown", {540, 123, 220, 18, 2, 11});
        add("spo0 town size 12", Choices(1, 0, 1, 0), "FontSizeSupTown=12;FontYcorr=1", "edTown", {540, 123, 220, 18, 2, 12});
        // With FontYcorr on, a size below 10 lowers the box and shortens it by the difference d =
        // 10 - size. Size 9 gives d = 1: y 123 + 1 = 124, height 18 - 1 = 17, so the bottom edge
        // stays put. The next row shows that without the switch only the size changes.
        add("spo0 town size 9 ycorr", Choices(1, 0, 1, 0), "FontSizeSupTown=9;FontYcorr=1", "edTown", {540, 124, 220, 17, 2, 9});
        add("spo0 town size 9 no ycorr", Choices(1, 0, 1, 0), "FontSizeSupTown=9", "edTown", {540, 123, 220, 18, 2, 9});
        add("spo0 town left", Choices(1, 0, 1, 0), "AdjustTown=0", "edTown", {540, 123, 220, 18, 0, 10});
        add("spo0 one line qualify", Choices(1, 0, 0), "", "edQualify", {542, 559, 220, 18, 2, 10});
        add("spo0 three lines 1", Choices(1, 0, 1), "", "edQualify", {542, 545, 220, 18, 2, 10});
        add("spo0 three lines 2", Choices(1, 0, 1), "", "edQualify2", {542, 559, 220, 18, 2, 10});
        add("spo0 three lines 3", Choices(1, 0, 1), "", "edQualify3", {542, 575, 220, 18, 2, 10});
        // Small type also closes the three lines up. At size 8, d = 2: the last line stays at 575,
        // the middle one goes from 559 to 561 and the first from 545 to 549. The gaps shrink from
        // 14 and 16 to 12 and 14, each by d.
        add("spo0 closing up 1", Choices(1, 0, 1), "FontSizeSupQualify=8;FontYcorr=1", "edQualify", {542, 549, 220, 16, 2, 8});
        add("spo0 closing up 2", Choices(1, 0, 1), "FontSizeSupQualify=8;FontYcorr=1", "edQualify2", {542, 561, 220, 16, 2, 8});
        add("spo0 closing up 3", Choices(1, 0, 1), "FontSizeSupQualify=8;FontYcorr=1", "edQualify3", {542, 575, 220, 16, 2, 8});
        // With one line there is nothing to close up, so the line only gets the plain correction,
        // 559 + 2 = 561.
        add("spo0 one line ycorr", Choices(1, 0, 0), "FontSizeSupQualify=8;FontYcorr=1", "edQualify", {542, 561, 220, 16, 2, 8});
        // Both group offsets move the qualification lines in edition 0. The middle line lands on
        // 559 + 4 + 6 + 1 = 570, and the first sits 14 - 1 = 13 units above it, at 557.
        add("spo0 closing up with offsets", Choices(1, 0, 1),
            "FontSizeSupQualify=9;FontYcorr=1;midDeltaYRight1Sup1=4;midDeltaYRight2Sup1=6", "edQualify",
            {542, 570 - 14 + 1, 220, 17, 2, 9});
        // In edition 1 the second offset reaches only the third line. From the plain places 556
        // and 591, the first line becomes 556 + 3 = 559 and the third 591 + 3 + 5 = 599.
        add("spo1 three lines 1", Choices(1, 1, 1), "midDeltaYRight1Sup1=3;midDeltaYRight2Sup1=5", "edQualify", {542, 559, 220, 18, 2, 10});
        add("spo1 three lines 3", Choices(1, 1, 1), "midDeltaYRight1Sup1=3;midDeltaYRight2Sup1=5", "edQualify3", {542, 599, 220, 18, 2, 10});
        // Edition 1: the closed-up third line follows the middle one (16 - d below it), not its
        // own place 21 units below.
        add("spo1 closing up 3", Choices(1, 1, 1), "FontSizeSupQualify=9;FontYcorr=1;midDeltaYRight2Sup1=5", "edQualify3",
            {542, 571 + 15, 220, 17, 2, 9});
        // The corrected middle line is at 570 + 1 = 571 and the first closes up to 14 - 1 units
        // above it, at 558.
        add("spo1 closing up 1", Choices(1, 1, 1), "FontSizeSupQualify=9;FontYcorr=1", "edQualify", {542, 571 - 13, 220, 17, 2, 9});
        // The alignment of this date depends on the line option: left (0) with one line, centred
        // (2) with three, at the same place.
        add("spo0 present date one line", Choices(1, 0, 0), "", "edPresentDate", {583, 492, 140, 19, 0, 12});
        add("spo0 present date three lines", Choices(1, 0, 1), "", "edPresentDate", {583, 492, 140, 19, 2, 12});
        add("spo0 specRight 1 size 9", Choices(1, 0), "FontSizeSupSpecRight=9;FontYcorr=1", "edSpecRight[1]", {540, 598, 220, 18, 2, 9});
        add("spo0 specRight 2 size 9", Choices(1, 0), "FontSizeSupSpecRight=9;FontYcorr=1", "edSpecRight[2]", {540, 619, 220, 17, 2, 9});
        add("spo1 specRight 5 size 9", Choices(1, 1), "FontSizeSupSpecRight=9;FontYcorr=1", "edSpecRight[5]", {540, 710, 220, 17, 2, 9});
        // The right half adds its own offset to that of the sheet: x is 588 + 3 + 10 = 601 and y
        // is 281 + 2 + 5 = 288. The next row uses the same settings on a left-half box, which
        // moves by DeltaX1 and DeltaY1 alone, from 172, 44 to 175, 46.
        add("spo0 right half", Choices(1, 0), "DeltaX1=3;DeltaY1=2;DeltaXRightSup=10;DeltaYRightSup=5", "edNumToDipl",
            {601, 288, 140, 19, 2, 12});
        add("spo0 left half", Choices(1, 0), "DeltaX1=3;DeltaY1=2;DeltaXRightSup=10;DeltaYRightSup=5", "edSurName",
            {175, 46, 350, 18, 2, 11});
        // Offsets are not clamped to the page: 44 - 50 gives a y of -6, and the box is still
        // placed there.
        add("spo0 negative offset", Choices(1, 0), "DeltaX1=-40;DeltaY1=-50", "edSurName", {132, -6, 350, 18, 2, 11});
        add("spo0 group offsets", Choices(1, 0), "midDeltaYLeft1Sup1=5;midDeltaYLeft2Sup1=7", "edSpecialicy",
            {152, 416, 550, 18, 0, 10});
        // Here a size of 0 falls back to 10, unlike the town, where it becomes 11.
        add("spo0 course work size 0", Choices(1, 0), "FontSizeSupCourseWork=0", "edCourseWork[4]", {36, 502, 550, 18, 0, 10});
        // Size 8 leaves the height at 18 even with FontYcorr on, so this group takes no
        // correction.
        add("spo0 exam more", Choices(1, 0), "midDeltaYLeft5Sup1=-3;FontSizeSupExamMore=8;FontYcorr=1", "edExamMore[10]",
            {36, 984, 550, 18, 0, 8});
        add("spo0 trial", Choices(1, 0), "AdjustLinesSup1=0", "cbTrial", {205, 196, 81, 18, 0, 10});
        add("spo1 trial lines", Choices(1, 1), "", "edTrial2", {37, 225, 550, 18, 2, 10});
        add("spo1 exam more 6", Choices(1, 1), "midDeltaYLeft1Sup1=1;midDeltaYLeft5Sup1=2", "edExamMore[6]",
            {36, 1011, 550, 18, 0, 10});

        // SPO page 1, edition 2.
        add("spo2 right offsets ignored", Choices(1, 2), "DeltaXRightSup=10;DeltaYRightSup=5;DeltaX1=1", "edNumToDipl",
            {111, 185, 200, 19, 2, 12});
        // One unit more than the 32-unit line pitch that editionTwoColumn_data shows (365, 397,
        // 429). The gain adds up down the page: the surname moves by 1, from 224 to 225, while the
        // page count in the next row reaches 1034, below the 1021 where the default column ends.
        add("spo2 deltaLine + 1 surname", Choices(1, 2), "_deltaLine=33", "edSurName", {20, 225, 700, 18, 2, 11});
        add("spo2 deltaLine + 1 page count", Choices(1, 2), "_deltaLine=33", "edEntry1", {190, 1034, 70, 18, 2, 10});
        // Left alignment also moves and narrows the surname box, from x 20 and width 700 to x 90
        // and width 550. The name in the next row changes alignment only.
        add("spo2 student left", Choices(1, 2), "AdjustStudent=0", "edSurName", {90, 224, 550, 18, 0, 11});
        add("spo2 student left name", Choices(1, 2), "AdjustStudent=0", "edName", {20, 257, 700, 18, 0, 11});
        // In edition 2 the qualification lines take the size but neither the correction nor the
        // line option, so a second line exists even with lineOption 0. The town in the next row is
        // corrected as usual, from 323 to 325 with height 16.
        add("spo2 qualify no ycorr", Choices(1, 2, 0), "FontSizeSupQualify=8;FontYcorr=1", "edQualify2", {20, 671, 700, 18, 2, 8});
        add("spo2 town ycorr", Choices(1, 2), "FontSizeSupTown=8;FontYcorr=1", "edTown", {300, 325, 400, 16, 2, 8});
        // The date keeps alignment 2 although AdjustLinesSupRight is 0, so this key does not
        // govern it.
        add("spo2 decision day", Choices(1, 2), "AdjustLinesSupRight=0", "edEndLern1", {470, 572, 45, 18, 2, 10});

        // NPO page 1.
        add("npo0 town six lines", Choices(5, 0, 1, 1), "", "edTownNPO", {530, 104, 220, 18, 2, 10});
        add("npo0 school 6 six lines", Choices(5, 0, 1, 1), "", "edSchoolNPO[6]", {530, 216, 220, 18, 2, 10});
        add("npo0 town four lines", Choices(5, 0, 1, 0), "", "edTownNPO", {530, 120, 220, 18, 2, 10});
        add("npo0 two lines 1", Choices(5, 0, 0), "", "edQualifyNPO1", {532, 570, 220, 18, 2, 10});
        add("npo0 two lines 2", Choices(5, 0, 0), "", "edQualifyNPO2", {532, 584, 220, 18, 2, 10});
        add("npo1 three lines 3", Choices(5, 1, 1), "", "edQualifyNPO3", {532, 600, 220, 18, 2, 10});
        // Closes up as on the SPO sheet: at size 8 the third line stays at 600, the second goes
        // from 584 to 586 and the first from 570 to 574. The second moves the same way in the
        // two-line form, where no third line is printed.
        add("npo0 closing up 2", Choices(5, 0, 0), "FontSizeSup5Qualify=8;FontYcorr=1", "edQualifyNPO2", {532, 586, 220, 16, 2, 8});
        add("npo0 closing up 1", Choices(5, 0, 0), "FontSizeSup5Qualify=8;FontYcorr=1", "edQualifyNPO1", {532, 574, 220, 16, 2, 8});
        add("npo0 closing up 3", Choices(5, 0, 1), "FontSizeSup5Qualify=8;FontYcorr=1", "edQualifyNPO3", {532, 600, 220, 16, 2, 8});
        add("npo0 praktic at start", Choices(5, 0), "FontYcorr=1", "edPrakticNPO1", {230, 648, 370, 18, 0, 10});
        // The practice and thesis sizes are independent: 9 shortens this box to 17, while the
        // thesis at 12 in the next row keeps height 18, because only sizes below 10 are corrected.
        add("npo0 praktic 9", Choices(5, 0), "FontYcorr=1;FontSizeSup5Praktic=9;FontSizeSup5NameDiplPrj=12", "edPrakticNPO2",
            {50, 675, 600, 17, 0, 9});
        add("npo0 thesis 12", Choices(5, 0), "FontYcorr=1;FontSizeSup5Praktic=9;FontSizeSup5NameDiplPrj=12", "edNameDiplPrjNPO0",
            {300, 706, 250, 18, 2, 12});
        add("npo0 exam 8", Choices(5, 0), "FontYcorr=1;FontSizeSup5Examen=8;midDeltaYLeft3Sup1=1;midDeltaYLeft4Sup1=1",
            "edExamenNPO3", {50, 852, 550, 16, 2, 8});
        // As with edSpecRight on the SPO sheet, the first line of the group is left uncorrected
        // and the second is not.
        add("npo0 prof 1", Choices(5, 0), "FontSizeSup5SpecRight=9;FontYcorr=1", "edProfNPO[1]", {530, 647, 220, 18, 2, 9});
        add("npo0 prof 2", Choices(5, 0), "FontSizeSup5SpecRight=9;FontYcorr=1", "edProfNPO[2]", {530, 670, 220, 17, 2, 9});
        add("npo0 DeltaX1", Choices(5, 0), "DeltaX1=10;DeltaX4=50", "edEducationNPO1", {240, 584, 370, 18, 0, 10});
        add("npo0 exam more 1", Choices(5, 0), "AdjustLinesSup5=0", "edExamMoreNPO1", {360, 878, 200, 18, 0, 10});
        add("npo2 praktic 2", Choices(5, 2), "", "edPrakticNPO2", {20, 995, 700, 18, 2, 10});
        add("npo2 student left", Choices(5, 2), "AdjustStudent=0", "edSurNameNPO", {90, 231, 550, 18, 0, 11});
        add("npo2 DeltaX1", Choices(5, 2), "DeltaX1=10;DeltaXRightSup=7", "edPrakticNPO1", {250, 626, 450, 18, 2, 10});

        // Page 2.
        add("page2 ed0 layout 3 row 1", Choices(2, 0), "", "DisciplineGrid[1].Discipline", {62, 140, 550, 17, 0, 10});
        add("page2 ed0 layout 3 row 2", Choices(2, 0), "", "DisciplineGrid[2].Discipline", {62, 156, 550, 17, 0, 10});
        add("page2 ed0 layout 3 row 54", Choices(2, 0), "", "DisciplineGrid[54].Discipline", {62, 988, 550, 17, 0, 10});
        add("page2 ed0 hours", Choices(2, 0), "", "DisciplineGrid[54].AudTime", {510, 988, 80, 17, 2, 10});
        add("page2 ed0 grades", Choices(2, 0), "", "DisciplineGrid[54].Value", {610, 988, 150, 17, 0, 10});
        add("page2 ed0 hours left", Choices(2, 0), "AdjustAudTime=0", "DisciplineGrid[3].AudTime", {510, 172, 80, 17, 0, 10});
        // In edition 2 the page 2 grid starts at 166 on the SPO blank and at 157 on the NPO one.
        // The rows run through profEduType 0 to 3 to pin which blank each value selects; the hours
        // and grades boxes are 15 high there, the names 17.
        add("page2 ed2 spo names", Choices(2, 2, 1, 1, 0), "", "DisciplineGrid[1].Discipline", {60, 166, 550, 17, 0, 10});
        add("page2 ed2 spo hours", Choices(2, 2, 1, 1, 2), "", "DisciplineGrid[1].AudTime", {490, 166, 80, 15, 2, 10});
        add("page2 ed2 npo grades", Choices(2, 2, 1, 1, 1), "", "DisciplineGrid[1].Value", {580, 157, 150, 15, 0, 10});
        add("page2 ed2 npo landscape", Choices(2, 2, 1, 1, 3), "", "DisciplineGrid[2].Discipline", {60, 173, 550, 17, 0, 10});
        add("page2 ed2 spo head", Choices(2, 2, 1, 1, 0), "", "edRukObrazUch2", {300, 961, 400, 18, 0, 10});
        add("page2 ed2 spo secretary", Choices(2, 2, 1, 1, 0), "", "edSecretar", {300, 994, 400, 18, 0, 10});
        add("page2 ed2 spo day", Choices(2, 2, 1, 1, 0), "", "edDayOut", {180, 1023, 50, 18, 0, 10});
        // The signatures of the NPO blank sit 4 units lower than on the SPO blank: 965 against 961
        // here, 998 against 994 for the secretary.
        add("page2 ed2 npo head", Choices(2, 2, 1, 1, 1), "", "edRukObrazUch2", {300, 965, 400, 18, 0, 10});
        add("page2 ed2 npo secretary", Choices(2, 2, 1, 1, 3), "", "edSecretar", {300, 998, 400, 18, 0, 10});
        // Signatures take the sheet offset and the signature offset together: y is 1027 + 1 + 5 =
        // 1033, x is 450 + 2 = 452.
        add("page2 ed2 npo year", Choices(2, 2, 1, 1, 1), "DeltaYsign2=5;DeltaX2=2;DeltaY2=1", "edYearOut",
            {452, 1033, 140, 18, 0, 10});
        // Layout 0 has a pitch of 17, so row 54 lies at 140 + 53 * 17 = 1041. The row for layout 7
        // below expects the same place and height.
        add("page2 layout 0", Choices(2, 0), "mode_N_Discipl=0", "DisciplineGrid[54].Value", {610, 1041, 150, 16, 0, 10});
        add("page2 layout 1", Choices(2, 0), "mode_N_Discipl=1", "DisciplineGrid[62].AudTime", {510, 1177, 80, 17, 2, 10});
        // ColsHeight becomes the box height, and the row pitch is ColsDeltaH + 1. With 14 the
        // pitch is 15, and row 62 lies at 140 + 61 * 15 = 1055; without the two keys it is 17,
        // giving 1177.
        add("page2 layout 1 fitted", Choices(2, 0), "mode_N_Discipl=1;ColsHeight=17;ColsDeltaH=14", "DisciplineGrid[62].Discipline",
            {62, 1055, 550, 17, 0, 10});
        // The same rule with a pitch of 8 + 1 = 9 brings row 94 to 140 + 93 * 9 = 977.
        add("page2 layout 4 fitted", Choices(2, 1), "mode_N_Discipl=4;ColsHeight=10;ColsDeltaH=8", "DisciplineGrid[94].Discipline",
            {62, 977, 550, 10, 0, 10});
        add("page2 layout 5", Choices(2, 2), "mode_N_Discipl=5", "DisciplineGrid[94].AudTime", {490, 166 + 93 * 17, 80, 16, 2, 10});
        add("page2 layout 7", Choices(2, 0), "mode_N_Discipl=7", "DisciplineGrid[54].Discipline", {62, 1041, 550, 16, 0, 10});
        // Layout 2 sets rows in pairs at uneven distances; doubledRows_data lists the steps.
        // Adding its first eleven steps to 177 gives the 356 expected for row 12. Names are 15
        // high here, hours and grades 17.
        add("page2 layout 2 row 1", Choices(2, 0), "mode_N_Discipl=2", "DisciplineGrid[1].Discipline", {62, 177, 550, 15, 0, 10});
        add("page2 layout 2 row 1 hours", Choices(2, 0), "mode_N_Discipl=2", "DisciplineGrid[1].AudTime", {510, 177, 80, 17, 2, 10});
        add("page2 layout 2 row 2", Choices(2, 0), "mode_N_Discipl=2", "DisciplineGrid[2].Discipline", {62, 193, 550, 15, 0, 10});
        add("page2 layout 2 row 3", Choices(2, 0), "mode_N_Discipl=2", "DisciplineGrid[3].Discipline", {62, 211, 550, 15, 0, 10});
        add("page2 layout 2 row 4", Choices(2, 0), "mode_N_Discipl=2", "DisciplineGrid[4].Value", {610, 225, 150, 17, 0, 10});
        add("page2 layout 2 row 12", Choices(2, 0), "mode_N_Discipl=2", "DisciplineGrid[12].Discipline", {62, 356, 550, 15, 0, 10});
        // Grid boxes take the smaller size but are not corrected: y and height are those of size
        // 10.
        add("page2 size 8", Choices(2, 0), "FontSizeColumn12=8;FontYcorr=1", "DisciplineGrid[5].AudTime", {510, 204, 80, 17, 2, 8});
        add("page2 grades size 8", Choices(2, 0), "FontSizeColumn3=8;FontYcorr=1", "DisciplineGrid[5].Value", {610, 204, 150, 17, 0, 8});
        // Each column adds its own offset to that of the sheet: grades go to 610 + 5 + 10 = 625,
        // while the names in the next row move by the 5 alone.
        add("page2 columns", Choices(2, 0), "DeltaX2=5;DeltaXColumn3=10", "DisciplineGrid[1].Value", {625, 140, 150, 17, 0, 10});
        add("page2 columns names", Choices(2, 0), "DeltaX2=5;DeltaXColumn3=10", "DisciplineGrid[1].Discipline", {67, 140, 550, 17, 0, 10});
        add("page2 columns hours", Choices(2, 0), "DeltaX2=5;DeltaXColumn2=-4", "DisciplineGrid[1].AudTime", {511, 140, 80, 17, 2, 10});

        // Page 3.
        add("page3 ed0 layout 3", Choices(8, 0), "", "DisciplineGrid8[48].Discipline", {62, 220 + 47 * 14, 550, 14, 0, 10});
        add("page3 ed0 layout 2 row 1", Choices(8, 0), "mode_N_Discipl=2", "DisciplineGrid8[1].Discipline", {62, 257, 550, 15, 0, 10});
        add("page3 ed2 layout 1", Choices(8, 2), "mode_N_Discipl=1", "DisciplineGrid8[3].AudTime", {490, 260, 80, 15, 2, 10});
        add("page3 ed2 layout 0", Choices(8, 2), "mode_N_Discipl=0", "DisciplineGrid8[3].Value", {580, 264, 150, 16, 0, 10});
        // Page 3 has its own fixed spacing. Were the two keys honoured as on page 2, row 2 would
        // lie 41 units below row 1 and be 30 high; it stays 17 below 220, at 237.
        add("page3 ignores cols", Choices(8, 1), "mode_N_Discipl=4;ColsHeight=30;ColsDeltaH=40", "DisciplineGrid8[2].Discipline",
            {62, 237, 550, 16, 0, 10});
        // FontSizeColumn12 does not reach page 3, so the hours stay at 10, whereas FontSizeColumn3
        // does set the grades to 8 in the next row.
        add("page3 names stay 10", Choices(8, 0), "FontSizeColumn12=8;FontSizeColumn3=8", "DisciplineGrid8[1].AudTime",
            {510, 220, 80, 14, 2, 10});
        add("page3 grades size", Choices(8, 0), "FontSizeColumn12=8;FontSizeColumn3=8", "DisciplineGrid8[1].Value",
            {610, 220, 150, 14, 0, 8});
        add("page3 ed2 header", Choices(8, 2), "DeltaX2=5;DeltaY2=3", "edNumToDiplSequel", {115, 93, 200, 19, 2, 12});
        add("page3 ed2 reg no", Choices(8, 2), "DeltaX2=5;DeltaY2=3", "edRegNoSequel", {535, 93, 200, 19, 2, 12});
        add("page3 ed2 head", Choices(8, 2), "DeltaYsign2=20", "edRukObrazUch8", {300, 955, 400, 18, 0, 10});
        add("page3 ed2 year", Choices(8, 2), "", "edYearOut8", {450, 1017, 140, 18, 0, 10});

        // Academic certificate page 1.
        add("academ0 grid row 1", Choices(4, 0), "midDeltaYLeft4Sup1=2", "DisciplineGrid4[1].Discipline", {62, 570, 250, 17, 0, 10});
        add("academ0 grid row 26", Choices(4, 0), "", "DisciplineGrid4[26].Discipline", {62, 1018, 250, 17, 0, 10});
        add("academ0 grid hours", Choices(4, 0), "DeltaX4=1;DeltaXColumn42=5", "DisciplineGrid4[2].AudTime", {351, 586, 80, 17, 2, 10});
        add("academ0 grid grades", Choices(4, 0), "DeltaX4=1;DeltaXColumn43=5;FontSizeColumn3Academ=8;FontYcorr=1",
            "DisciplineGrid4[2].Value", {441, 586, 150, 17, 0, 8});
        // Names move only with DeltaX4. The column offsets belong to the hours and grades, and the
        // grid lies outside the right half, so its offset must not show here either.
        add("academ0 grid names", Choices(4, 0), "DeltaX4=1;DeltaXColumn42=5;DeltaXColumn43=5;DeltaXRightAcademSup=10",
            "DisciplineGrid4[2].Discipline", {63, 586, 250, 17, 0, 10});
        add("academ0 reason 8", Choices(4, 0), "FontSizeSup4Reason=8;FontYcorr=1", "edReason4[6]", {545, 702, 220, 16, 2, 8});
        add("academ0 right town", Choices(4, 0), "DeltaXRightAcademSup=10;DeltaYRightAcademSup=4", "edTown4", {560, 138, 220, 18, 2, 10});
        add("academ0 right order", Choices(4, 0), "DeltaXRightAcademSup=10;DeltaYRightAcademSup=4", "edOrder", {578, 491, 180, 19, 2, 12});
        add("academ0 left name", Choices(4, 0), "DeltaXRightAcademSup=10;DeltaYRightAcademSup=4", "edName4", {37, 68, 550, 18, 2, 11});
        // In edition 1 the order number does not follow the right-half offset; the same item in
        // edition 0 does, as two rows above.
        add("academ1 order left half", Choices(4, 1), "DeltaXRightAcademSup=10", "edOrder", {260, 1018, 260, 19, 2, 12});
        // The reason's size key and the correction apply in edition 0 only; here the box stays at
        // size 10 and height 18.
        add("academ1 reason", Choices(4, 1), "FontSizeSup4Reason=8;FontYcorr=1", "edReason4[1]", {310, 742, 220, 18, 0, 10});
        add("academ2 spo prev doc", Choices(4, 2, 1, 1, 0), "FontSizeColumn3Academ=0", "edPrevDocum41", {340, 404, 60, 18, 0, 10});
        add("academ2 npo prev doc", Choices(4, 2, 1, 1, 1), "FontSizeColumn3Academ=0", "edPrevDocum41", {340, 410, 60, 18, 0, 10});
        add("academ2 npo entry", Choices(4, 2, 1, 1, 3), "FontSizeColumn3Academ=0", "edEntry44", {30, 552, 700, 18, 0, 10});
        add("academ2 npo school", Choices(4, 2, 1, 1, 1), "FontSizeColumn3Academ=0", "edSchool4[6]", {30, 943, 700, 18, 2, 11});
        // In edition 2 three settings named for other things act as vertical shifts that start at
        // a given box and carry on downwards. DeltaXRightAcademSup=10 moves this box from 460 to
        // 470 with x unchanged, and the next row checks that the town above stays at 364.
        add("academ2 shift 9 on", Choices(4, 2), "FontSizeColumn3Academ=0;DeltaXRightAcademSup=10", "edEduDateFrom42",
            {30, 470, 700, 18, 0, 10});
        add("academ2 shift 9 not before", Choices(4, 2), "FontSizeColumn3Academ=0;DeltaXRightAcademSup=10", "edTown4",
            {310, 364, 390, 18, 2, 11});
        // DeltaYRightAcademSup starts one line later than the shift above: this box goes from 476
        // to 486 while edEduDateFrom42 keeps 460.
        add("academ2 shift 14 on", Choices(4, 2), "FontSizeColumn3Academ=0;DeltaYRightAcademSup=10", "edEntry41",
            {170, 486, 60, 18, 0, 10});
        add("academ2 shift 14 not before", Choices(4, 2), "FontSizeColumn3Academ=0;DeltaYRightAcademSup=10", "edEduDateFrom42",
            {30, 460, 700, 18, 0, 10});
        // The grades size acts as the third shift: 10 moves this box from 581 to 591, and
        // edEntry44 above it stays at 540. This is why the other rows of this sheet set the key to
        // 0 when they check a box below the start of the shift.
        add("academ2 shift 18 on", Choices(4, 2), "FontSizeColumn3Academ=10", "edEducated41", {240, 591, 60, 18, 0, 10});
        add("academ2 shift 18 not before", Choices(4, 2), "FontSizeColumn3Academ=10", "edEntry44", {30, 540, 700, 18, 0, 10});
        add("academ2 student left", Choices(4, 2), "AdjustStudent=0", "edSurName4", {100, 261, 550, 18, 0, 11});
        add("academ2 offsets", Choices(4, 2), "FontSizeColumn3Academ=0;DeltaX4=7;DeltaY4=-2", "edSpecial42", {107, 955, 520, 18, 0, 10});
        add("academ2 town no key", Choices(4, 2), "FontSizeSupTown4=8;FontYcorr=1", "edTown4", {310, 364, 390, 18, 2, 11});

        // Certificate supplement page 1.
        add("certsup0 grid row 1", Choices(7, 0), "", "DisciplineGrid7[1].Discipline", {62, 396, 250, 17, 0, 10});
        add("certsup1 grid row 34", Choices(7, 1), "", "DisciplineGrid7[34].Value", {435, 990, 150, 17, 0, 10});
        add("certsup0 grid hours", Choices(7, 0), "DeltaXColumn72=5", "DisciplineGrid7[34].AudTime", {350, 990, 80, 17, 2, 10});
        add("certsup0 grid grades", Choices(7, 0), "DeltaXColumn73=5;FontSizeColumn3Cert=9;FontYcorr=1", "DisciplineGrid7[3].Value",
            {440, 432, 150, 17, 0, 9});
        // The sheet has a town size key of its own. FontSizeSupTown is set to 12 beside it to show
        // that the SPO key is ignored.
        add("certsup0 town 8", Choices(7, 0), "FontSizeSup7Town=8;FontYcorr=1;FontSizeSupTown=12", "edTown7", {550, 136, 220, 16, 2, 8});
        add("certsup2 town 8", Choices(7, 2), "FontSizeSup7Town=8;FontYcorr=1", "edTown7", {300, 245, 400, 16, 2, 8});
        // No size key is given: the default here is 9, so FontYcorr alone already shortens the box
        // to 17. Edition 2 also uses 9 for the school but leaves the height at 18, as "certsup2
        // qualify no ycorr" checks.
        add("certsup0 defaults school", Choices(7, 0), "FontYcorr=1", "edSchool7[4]", {545, 215, 220, 17, 2, 9});
        add("certsup1 defaults qualify", Choices(7, 1), "FontYcorr=1", "edQualifyRow7[6]", {545, 721, 220, 17, 2, 9});
        add("certsup0 right half", Choices(7, 0), "DeltaX7=1;DeltaY7=1;DeltaXRightCertSup=10;DeltaYRightCertSup=20", "edRegNo7",
            {571, 343, 190, 19, 2, 12});
        // As on the academic certificate, edition 2 uses settings of the missing grid and right
        // half as vertical shifts. DeltaXColumn72 lowers only the line with the serial and
        // registration numbers, from 95 to 105; the surname below stays at 142.
        add("certsup2 serial shift", Choices(7, 2), "DeltaXColumn72=10", "edNumToDipl7", {110, 105, 200, 19, 2, 12});
        add("certsup2 reg shift", Choices(7, 2), "DeltaXColumn72=10", "edRegNo7", {530, 105, 200, 19, 2, 12});
        add("certsup2 serial shift not below", Choices(7, 2), "DeltaXColumn72=10", "edSurName7", {20, 142, 700, 18, 2, 11});
        // DeltaXRightCertSup shifts from the first qualification line on, 286 to 296.
        // DeltaYRightCertSup and FontSizeColumn3Cert take over further down in the rows below, at
        // 499 and 757.
        add("certsup2 shift 10", Choices(7, 2), "DeltaXRightCertSup=10", "edQualifyRow7[1]", {20, 296, 700, 18, 2, 9});
        add("certsup2 shift 10 not before", Choices(7, 2), "DeltaXRightCertSup=10", "edTown7", {300, 243, 400, 18, 2, 9});
        add("certsup2 shift 16", Choices(7, 2), "DeltaYRightCertSup=10", "edDate1", {485, 509, 40, 18, 0, 10});
        add("certsup2 shift 25", Choices(7, 2), "FontSizeColumn3Cert=10", "edPrevDocum71", {420, 767, 60, 18, 0, 10});
        add("certsup2 qualify no ycorr", Choices(7, 2), "FontYcorr=1", "edSchool7[2]", {20, 578, 700, 18, 2, 9});
        add("certsup2 student left", Choices(7, 2), "AdjustStudent=0", "edSurName7", {90, 142, 550, 18, 0, 11});
    }
    // Checks one box per data row against an empty record, so the geometry must not depend on the
    // texts. QVERIFY2 leaves the test when the box is missing, before the pointer is used.
    void box()
    {
        QFETCH(SupplementChoices, choices);
        QFETCH(QString, settings);
        QFETCH(QString, item);
        Built b;
        Make(b, choices, MakeSettings(settings));
        const TextBox *box = Find(b, item);
        QVERIFY2(box, qPrintable(item));
        QTEST(box->x, "x");
        QTEST(box->y, "y");
        QTEST(box->width, "width");
        QTEST(box->height, "height");
        QTEST(box->adjust, "adjust");
        QTEST(box->fontSize, "size");
        // Bold and italic are reserved for the duplicate marker, which duplicateMarker() checks.
        QVERIFY(!box->bold);
        QVERIFY(!box->italic);
    }

    // Items a layout leaves off the page.
    void absent_data()
    {
        // These names must be known to the catalogue, because Find stops the run on an unknown
        // one. DisciplineGrid[55] thus tests that the layout ends at 54 rows, not that the name is
        // invalid.
        QTest::addColumn<SupplementChoices>("choices");
        QTest::addColumn<QString>("item");
        QTest::newRow("spo0 one line: line 2") << Choices(1, 0, 0) << "edQualify2";
        QTest::newRow("spo1 one line: line 3") << Choices(1, 1, 0) << "edQualify3";
        QTest::newRow("npo0 two lines: line 3") << Choices(5, 0, 0) << "edQualifyNPO3";
        QTest::newRow("academ2 npo: SPO blank") << Choices(4, 2, 1, 1, 1) << "edSpecial42";
        QTest::newRow("academ1: no grid") << Choices(4, 1) << "DisciplineGrid4[1].Discipline";
        QTest::newRow("certsup2: no grid") << Choices(7, 2) << "DisciplineGrid7[1].Value";
        QTest::newRow("page2 ed0: no signatures") << Choices(2, 0) << "edRukObrazUch2";
        QTest::newRow("page3 ed1: no header") << Choices(8, 1) << "edNumToDiplSequel";
        QTest::newRow("page2 54 rows") << Choices(2, 0) << "DisciplineGrid[55].Discipline";
    }
    void absent()
    {
        QFETCH(SupplementChoices, choices);
        QFETCH(QString, item);
        Built b;
        Make(b, choices, MakeSettings(QString()));
        QVERIFY(Find(b, item) == nullptr);
    }

    // Edition 2 with every group offset 0 and the default spacings: the y of every
    // box, in the order of the page.
    void editionTwoColumn_data()
    {
        QTest::addColumn<SupplementChoices>("choices");
        QTest::addColumn<QList<int>>("ys");
        // Repeated values are boxes standing side by side on one line. The next row expects the
        // identical list, because in edition 2 the line option changes nothing.
        QTest::newRow("spo") << Choices(1, 2) << QList<int>{185, 185, 224, 257, 290, 323, 323, 323, 323, 365, 397, 429,
                                                            461, 493, 525, 572, 572, 572, 606, 638, 671, 703, 735, 767,
                                                            799, 831, 864, 916, 916, 950, 950, 950, 986, 1008, 1021, 1021};
        QTest::newRow("spo one line") << Choices(1, 2, 0, 0) << QList<int>{
            185, 185, 224, 257, 290, 323, 323, 323, 323, 365, 397, 429, 461, 493, 525, 572, 572, 572,
            606, 638, 671, 703, 735, 767, 799, 831, 864, 916, 916, 950, 950, 950, 986, 1008, 1021, 1021};
        QTest::newRow("npo") << Choices(5, 2) << QList<int>{185, 185, 231, 264, 297, 330, 330, 330, 330, 372, 404, 436,
                                                            468, 500, 532, 581, 581, 581, 626, 658, 690, 722, 754, 786,
                                                            818, 850, 884, 931, 931, 931, 963, 995, 1023, 1023};
        QTest::newRow("academ spo") << Choices(4, 2, 1, 1, 0)
                                    << QList<int>{215, 261, 294, 327, 364, 364, 364, 364, 404, 404, 404, 436, 460, 476, 476,
                                                  508, 540, 581, 581, 613, 645, 701, 733, 765, 797, 829, 861, 893, 925, 957};
        // The NPO blank drops 6 units further behind the SPO one at each group: 410 against 404,
        // then 488 against 476, then 599 against 581. It also has one box fewer, the edSpecial42
        // line at the end.
        QTest::newRow("academ npo") << Choices(4, 2, 1, 1, 1)
                                    << QList<int>{215, 261, 294, 327, 364, 364, 364, 364, 410, 410, 410, 442, 466, 488, 488,
                                                  520, 552, 599, 599, 631, 663, 719, 751, 783, 815, 847, 879, 911, 943};
        QTest::newRow("certsup") << Choices(7, 2) << QList<int>{95, 95, 142, 175, 209, 243, 243, 243, 243, 286, 319, 352,
                                                                385, 418, 451, 499, 499, 499, 545, 578, 611, 644, 677, 710,
                                                                757, 757, 757, 790, 823};
    }
    void editionTwoColumn()
    {
        QFETCH(SupplementChoices, choices);
        QFETCH(QList<int>, ys);
        Built b;
        // On edition 2 of the certificate sheets these two keys work as vertical shifts, so they
        // are set to 0 to measure the plain column. Comparing whole lists also catches an extra,
        // missing or reordered box.
        Make(b, choices, MakeSettings("FontSizeColumn3Academ=0;FontSizeColumn3Cert=0"));
        QList<int> got;
        for (const TextBox &box : Boxes(b))
            got << box.y;
        QCOMPARE(got, ys);
    }

    // The school's lines 5 and 6 print nothing with "4 строки", whatever they hold.
    void fourSchoolLines_data()
    {
        QTest::addColumn<SupplementChoices>("choices");
        QTest::addColumn<QString>("group");
        for (int edition = 0; edition <= 2; ++edition) {
            QTest::addRow("spo %d", edition) << Choices(1, edition, 1, 0) << "edSchool";
            QTest::addRow("npo %d", edition) << Choices(5, edition, 1, 0) << "edSchoolNPO";
        }
    }
    void fourSchoolLines()
    {
        QFETCH(SupplementChoices, choices);
        QFETCH(QString, group);
        const Record record = NamedRecord();
        Built four;
        Make(four, choices, MakeSettings(QString()), record);
        QCOMPARE(Find(four, group + "[4]")->lines, QStringList{group + "[4]"});
        QCOMPARE(Find(four, group + "[5]")->lines, QStringList());
        QCOMPARE(Find(four, group + "[6]")->lines, QStringList());
        choices.schoolMode = 1;
        Built six;
        Make(six, choices, MakeSettings(QString()), record);
        QCOMPARE(Find(six, group + "[6]")->lines, QStringList{group + "[6]"});
    }

    // Texts go in character for character, one line per box; empty items give one empty line.
    void texts()
    {
        Record record = NamedRecord();
        // The outer spaces, brackets and "%1" must survive unchanged: a trim, a markup step or a
        // QString::arg pass over the text would alter them.
        record.setText(Field::edSurName, QStringLiteral("  [Иванов] {Ё} %1 №5  "));
        record.setText(Field::edName, QString());
        // Rows count from 1: cell 3 is the one found below as DisciplineGrid[3].
        record.setCell(Grid::DisciplineGrid, 3, GridColumn::Value, QStringLiteral("5 (отлично)"));
        Built spo;
        Make(spo, Choices(1, 0), MakeSettings(QString()), record);
        QCOMPARE(Find(spo, "edSurName")->lines, QStringList{QStringLiteral("  [Иванов] {Ё} %1 №5  ")});
        QCOMPARE(Find(spo, "edName")->lines, QStringList{QString()});
        QCOMPARE(Find(spo, "cbTrial")->lines, QStringList{QStringLiteral("прошла")});
        QCOMPARE(Find(spo, "edExamMore[7]")->lines, QStringList{"edExamMore[7]"});
        Built page2;
        Make(page2, Choices(2, 0), MakeSettings(QString()), record);
        QCOMPARE(Find(page2, "DisciplineGrid[3].Value")->lines, QStringList{QStringLiteral("5 (отлично)")});
        QCOMPARE(Find(page2, "DisciplineGrid[4].AudTime")->lines, QStringList{"DisciplineGrid[4].AudTime"});
        Built npo;
        Make(npo, Choices(5, 0), MakeSettings(QString()), record);
        QCOMPARE(Find(npo, "edExamMoreNPO1")->lines, QStringList{"edExamMoreNPO1"});
        QCOMPARE(Find(npo, "edExamMoreNPO[7]")->lines, QStringList{"edExamMoreNPO[7]"});
    }

    // Grid pages: all names first, then all hours, then all grades; every row printed.
    void gridOrder_data()
    {
        QTest::addColumn<SupplementChoices>("choices");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("extra");
        // The extra column counts the boxes placed beside the grid. Page 2 in edition 2 with 58
        // rows must give 3 * 58 + 5 = 179 boxes, page 3 in edition 2 must give 3 * 48 + 7 = 151.
        QTest::newRow("page2 54") << Choices(2, 0) << "" << 54 << 0;
        QTest::newRow("page2 94") << Choices(2, 1) << "mode_N_Discipl=4" << 94 << 0;
        QTest::newRow("page2 58 ed2") << Choices(2, 2) << "mode_N_Discipl=2" << 58 << 5;
        QTest::newRow("page3") << Choices(8, 0) << "mode_N_Discipl=4" << 48 << 0;
        QTest::newRow("page3 ed2") << Choices(8, 2) << "" << 48 << 7;
    }
    void gridOrder()
    {
        QFETCH(SupplementChoices, choices);
        QFETCH(QString, settings);
        QFETCH(int, rows);
        QFETCH(int, extra);
        Built b;
        // The row count of the record matters for page 2 only. Page 3 prints DisciplineGrid8,
        // which has 48 rows whatever layout is set, so the record keeps its usual 54.
        Make(b, choices, MakeSettings(settings), NamedRecord(choices.sheetKind == 2 ? rows : 54));
        const auto &boxes = Boxes(b);
        // Must come first: the indexes below reach up to 3 * rows - 1, and a failed comparison
        // leaves the test before they are used.
        QCOMPARE(int(boxes.size()), 3 * rows + extra);
        const QString grid = choices.sheetKind == 2 ? "DisciplineGrid" : "DisciplineGrid8";
        QCOMPARE(boxes[0].lines.front(), grid + "[1].Discipline");
        QCOMPARE(boxes[size_t(rows - 1)].lines.front(), grid + QString("[%1].Discipline").arg(rows));
        QCOMPARE(boxes[size_t(rows)].lines.front(), grid + "[1].AudTime");
        QCOMPARE(boxes[size_t(2 * rows)].lines.front(), grid + "[1].Value");
        // The columns are stored one after another, so row r has its name at r, its hours at rows
        // + r and its grade at 2 * rows + r. With 94 rows, the first row is at 0, 94 and 188, and
        // the three must share one y.
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(boxes[size_t(rows + r)].y, boxes[size_t(r)].y);
            QCOMPARE(boxes[size_t(2 * rows + r)].y, boxes[size_t(r)].y);
        }
    }

    // Doubled rows: the distance of each row from the row before.
    void doubledRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("steps");
        // Odd rows sit DoubleStrDeltaY1 lower, which turns even steps into 16 and 18. Where the
        // row number divides by DoubleStrForEach1 or DoubleStrForEach2, DoubleStrDeltaY2 is taken
        // off once per match, and the rows below follow. With 1, 1, 4, 12, the step to row 4 is 16
        // - 1 - 1 = 14, and the step to row 12 is 16 - 1 - 2 = 13.
        QTest::newRow("page2 1 1 4 12") << 2 << "" << 177
                                        << QList<int>{16, 18, 14, 18, 16, 18, 14, 18, 16, 18, 13, 18, 16, 18, 14, 18,
                                                      16, 18, 14, 18, 16, 18, 13, 18};
        // Even without corrections each fourth step is 16 instead of 17 somewhere in the cycle, so
        // the spacing itself is uneven; the first row is at 176, one less than with
        // DoubleStrDeltaY1 at 1.
        QTest::newRow("page2 no corrections") << 2 << "DoubleStrDeltaY1=0;DoubleStrDeltaY2=0" << 176
                                              << QList<int>{17, 17, 16, 17, 17, 17, 16, 17, 17, 17, 16, 17};
        QTest::newRow("page3 1 1 4 12") << 8 << "" << 257 << QList<int>{14, 16, 12, 16, 14, 16, 12, 16, 14, 16, 11, 16,
                                                                        14, 16, 12, 16};
        QTest::newRow("page3 ignores ColsDeltaH") << 8 << "ColsDeltaH=30" << 257 << QList<int>{14, 16, 12, 16};
        // A period of 0 or below switches its correction off instead of dividing by zero, leaving
        // 15 at rows 4, 8 and 12.
        QTest::newRow("period 0") << 2 << "DoubleStrForEach1=0;DoubleStrForEach2=0" << 177
                                  << QList<int>{16, 18, 15, 18, 16, 18, 15, 18, 16, 18, 15, 18};
        QTest::newRow("negative periods") << 2 << "DoubleStrForEach1=-4;DoubleStrForEach2=-12" << 177
                                          << QList<int>{16, 18, 15, 18};
        QTest::newRow("second period 0") << 2 << "DoubleStrForEach2=0" << 177
                                         << QList<int>{16, 18, 14, 18, 16, 18, 14, 18, 16, 18, 14, 18};
        // Period 1 matches every row, yet only the second row of a pair is pulled up: both periods
        // take 2 off, so 16 becomes 12 and 15 becomes 11, while the step of 18 into the next pair
        // stays.
        QTest::newRow("period 1") << 2 << "DoubleStrForEach1=1;DoubleStrForEach2=1;DoubleStrDeltaY2=2" << 177
                                  << QList<int>{12, 18, 11, 18};
    }
    void doubledRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, settings);
        QFETCH(int, first);
        QFETCH(QList<int>, steps);
        Built b;
        Settings values = MakeSettings("mode_N_Discipl=2;" + settings);
        // Periods no settings file gives any more (reading bounds them to 2..100) still
        // meet the layout's own guards: they are set straight into the values.
        for (const QString &pair : settings.split(u';', Qt::SkipEmptyParts))
            if (const SettingKey *k = FindSettingKey(pair.section(u'=', 0, 0)); k && k->type == SettingType::Integer)
                values.*k->integer = pair.section(u'=', 1).toInt();
        Make(b, Choices(kind, 0), values);
        const auto &boxes = Boxes(b);
        QCOMPARE(boxes[0].y, first);
        QList<int> got;
        // Only as many rows are measured as the data row lists steps. Each step compares
        // neighbours in the names column, which comes first on the page.
        for (int r = 1; r <= steps.size(); ++r)
            got << boxes[size_t(r)].y - boxes[size_t(r - 1)].y;
        QCOMPARE(got, steps);
    }

    // The duplicate marker: first box, at 500, 10; it moves with the sheet offset only
    // where the blank asks for it.
    void duplicateMarker_data()
    {
        QTest::addColumn<SupplementChoices>("choices");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Every sheet family gets its own pair of offsets, so a marker moved by the wrong pair
        // lands on a wrong place. The right-half offsets of 50 must not move it at all.
        const QString offsets = "DeltaX1=7;DeltaY1=3;DeltaX2=5;DeltaY2=-4;DeltaX4=6;DeltaY4=2;DeltaX7=-2;DeltaY7=9;"
                                "DeltaXRightSup=50;DeltaXRightAcademSup=50;DeltaXRightCertSup=50";
        for (int e = 0; e <= 2; ++e) {
            // The SPO and NPO markers move with DeltaX1 and DeltaY1, 500 + 7 and 10 + 3; the
            // certificate supplement uses DeltaX7 and DeltaY7, giving 498 and 19. Page 2 has no
            // marker even with the flag set, and page 3 has one that ignores DeltaX2 and DeltaY2.
            QTest::addRow("spo %d", e) << Choices(1, e, 1, 1, 0, true) << offsets << true << 507 << 13;
            QTest::addRow("npo %d", e) << Choices(5, e, 1, 1, 0, true) << offsets << true << 507 << 13;
            QTest::addRow("certsup %d", e) << Choices(7, e, 1, 1, 0, true) << offsets << true << 498 << 19;
            QTest::addRow("page2 %d", e) << Choices(2, e, 1, 1, 0, true) << offsets << false << 0 << 0;
            QTest::addRow("page3 %d", e) << Choices(8, e, 1, 1, 0, true) << offsets << true << 500 << 10;
        }
        QTest::newRow("academ 0") << Choices(4, 0, 1, 1, 0, true) << offsets << true << 506 << 12;
        QTest::newRow("academ 1") << Choices(4, 1, 1, 1, 0, true) << offsets << true << 506 << 12;
        // Edition 2 of the academic certificate leaves the marker at 500, 10, although editions 0
        // and 1 move it to 506, 12.
        QTest::newRow("academ 2") << Choices(4, 2, 1, 1, 0, true) << offsets << true << 500 << 10;
        // Kinds without a layout still get the marker; it is then the only box on the page.
        QTest::newRow("other kind 3") << Choices(3, 0, 1, 1, 0, true) << offsets << true << 500 << 10;
        QTest::newRow("other kind 0") << Choices(0, 2, 1, 1, 0, true) << offsets << true << 500 << 10;
        QTest::newRow("flag off") << Choices(1, 0, 1, 1, 0, false) << offsets << false << 0 << 0;
    }
    void duplicateMarker()
    {
        QFETCH(SupplementChoices, choices);
        QFETCH(QString, settings);
        QFETCH(bool, present);
        Built b;
        Make(b, choices, MakeSettings(settings));
        const TextBox *marker = b.report.duplicateMarker();
        QCOMPARE(marker != nullptr, present);
        // Counting by text, besides asking the report for its marker, would reveal a second marker
        // box placed by mistake.
        int markers = 0;
        for (const TextBox &box : Boxes(b))
            markers += box.lines == QStringList{QStringLiteral("Дубликат")};
        QCOMPARE(markers, present ? 1 : 0);
        if (!present)
            return;
        // Compares addresses: the marker must be the first box itself, not merely an equal one.
        QCOMPARE(&Boxes(b).front(), marker);
        QTEST(marker->x, "x");
        QTEST(marker->y, "y");
        QCOMPARE(marker->width, 220);
        QCOMPARE(marker->height, 18);
        QCOMPARE(marker->adjust, 0);
        QCOMPARE(marker->fontSize, 10);
        QVERIFY(marker->bold && marker->italic);
    }

    // Any other sheet kind gives an empty page.
    void otherKinds()
    {
        // The duplicate flag is off here, so even kinds 0 and 3, which carry a lone marker when it
        // is on, must stay empty. The page itself still exists, which Boxes() needs.
        for (int kind : {-1, 0, 3, 6, 9, 100}) {
            Built b;
            Make(b, Choices(kind, 0), MakeSettings(QString()), NamedRecord());
            QCOMPARE(b.report.pages().size(), size_t(1));
            QVERIFY(Boxes(b).empty());
        }
    }

    // The same print twice gives the same page: nothing accumulates.
    void repeatable()
    {
        // The offsets are nonzero and the type is small, so an offset or correction applied twice
        // would shift the second print.
        const Settings s = MakeSettings("DeltaX1=5;DeltaY1=5;DeltaXRightSup=3;FontSizeSupQualify=8;FontYcorr=1");
        const Record record = NamedRecord();
        // One report serves all six kinds, so MakeSupplementReport must also clear away what the
        // previous kind left. The first print is kept as a copy, because the second overwrites the
        // report.
        Report report;
        for (int kind : {1, 2, 4, 5, 7, 8}) {
            const SupplementChoices c = Choices(kind, 0, 1, 1, 0, true);
            MakeSupplementReport(report, c, s, record);
            const Report first = report;
            MakeSupplementReport(report, c, s, record);
            QCOMPARE(report.pages(), first.pages());
            QCOMPARE(report.sheetKind, kind);
        }
    }

    // Settings of any size (an edited settings file) neither crash nor overflow.
    void extremeSettings()
    {
        for (const char *value : {"2147483647", "-2147483648"}) {
            QString pairs;
            // SuplentVersion is left out; the edition comes from the loop below through Choices.
            for (const SettingKey &k : SettingKeys())
                if (k.type == SettingType::Integer && QByteArray(k.key) != "SuplentVersion")
                    pairs += QString("%1=%2;").arg(QLatin1String(k.key), QLatin1String(value));
            pairs += "FontYcorr=1";
            const Settings s = MakeSettings(pairs);
            for (int edition = 0; edition <= 2; ++edition)
                for (int kind : {1, 2, 4, 5, 7, 8}) {
                    Report report;
                    // profEduType 1 takes pages 2 and the academic certificate of edition 2
                    // through their NPO branch. The check asks only for some box, since the aim is
                    // that the arithmetic survives both ends of the int range.
                    MakeSupplementReport(report, Choices(kind, edition, 1, 1, 1, true), s, NamedRecord());
                    QVERIFY(!report.pages().front().boxes.empty());
                }
        }
    }

    void choicesFromSettings()
    {
        // QualifyMode becomes lineOption and CopySign becomes duplicate; the sheet kind comes from
        // the argument and not from the settings.
        const Settings s = MakeSettings("SuplentVersion=1;QualifyMode=0;SchoolMode=0;ProfEduType=3;CopySign=1");
        const SupplementChoices c = SupplementChoicesFromSettings(s, 5);
        QCOMPARE(c.sheetKind, 5);
        QCOMPARE(c.edition, 1);
        QCOMPARE(c.lineOption, 0);
        QCOMPARE(c.schoolMode, 0);
        QCOMPARE(c.profEduType, 3);
        QVERIFY(c.duplicate);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSupplementSheets)
#include "tst_supplementsheets.moc"
