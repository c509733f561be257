// The diploma sheet: boxes, offsets, font sizes, styles and the duplicate marker.
#include "boxgeometry.h"
#include "document/record.h"
#include "printing/diplomsheet.h"
#include "printing/report.h"
#include "settings/settings.h"

#include <QTest>

namespace {

using B = DiplomBox;

// One printed sheet together with the slots that point into it. The slots hold addresses of boxes
// stored in `report`, so they stay meaningful only while that report keeps the same pages. A
// copied Printed would still carry slots that point at the boxes of the original.
struct Printed {
    Report report;
    DiplomSlots slots;
};

// The print command: sheet kind, layout builder, filler.
void Print(Printed &p, int kind, int edition, const Settings &s, const Record &r = FilledRecord(FormPage::Diplom))
{
    p.report.sheetKind = kind;
    p.slots = BuildDiplomReport(p.report, edition, s);
    FillDiplomReport(p.slots, edition, s, r);
}

// Gives the boxes of the first page in the order they were added. The result is a reference into
// the report, which lets tests compare box addresses with slot pointers as well as box values.
const std::deque<TextBox> &Boxes(const Printed &p)
{
    return p.report.pages().front().boxes;
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// `_data`, if there is one, to fill its table. Tests either compare a print with literal numbers
// or compare two prints that differ in one setting, so that the difference shows what the setting
// does.
class TestDiplomSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("box");
        QTest::addColumn<Geometry>("expected");

        // The box is stored as int because the value streamed into a row must have exactly the
        // type its column was declared with, and QFETCH must name that type too. The test casts it
        // back to B to index the slots.
        auto row = [](const char *name, int edition, int kind, B box, Geometry g) {
            QTest::newRow(name) << edition << kind << int(box) << g;
        };
        // Editions 0 and 1, portrait.
        row("e0 k0 town", 0, 0, B::TownDiplom, {407, 95, 310, 18, 2});
        row("e0 k0 line above", 0, 0, B::TownDiplom0, {407, 76, 310, 18, 2});
        row("e0 k0 school 2", 0, 0, B::SchoolDiplom2, {380, 133, 370, 18, 2});
        row("e0 k0 qualify 1", 0, 0, B::QualifyDiplom1, {603, 316, 111, 18, 0});
        row("e0 k0 reg no", 0, 0, B::RegNoDiplom, {148, 519, 190, 18, 2});
        row("e0 k0 date out", 0, 0, B::DateOutDiplom, {578, 529, 150, 18, 0});
        row("e0 k1 town", 0, 1, B::TownDiplom, {407, 133, 310, 18, 2});
        row("e0 k1 speciality 1", 0, 1, B::SpecDiplom1, {490, 355, 191, 18, 2});
        row("e0 k1 reg no", 0, 1, B::RegNoDiplom, {148, 490, 190, 18, 2});
        row("e1 k0 town", 1, 0, B::TownDiplom, {407, 122, 310, 18, 2});
        // In edition 1 the town box drops from y 95 to y 122 on this kind, but the line above it
        // keeps y 76, so the two boxes are no longer 19 apart.
        row("e1 k0 line above stays", 1, 0, B::TownDiplom0, {407, 76, 310, 18, 2});
        row("e1 k0 school 1", 1, 0, B::SchoolDiplom1, {380, 141, 370, 18, 2});
        row("e1 k0 school 2", 1, 0, B::SchoolDiplom2, {380, 160, 370, 18, 2});
        row("e1 k0 reg no", 1, 0, B::RegNoDiplom, {148, 484, 190, 18, 2});
        // Edition 1 has positions of its own for kinds 0, 2 and 3, while kind 1 takes those of
        // edition 0. The registration number test below depends on this as well.
        row("e1 k1 as e0", 1, 1, B::SchoolDiplom1, {380, 154, 370, 18, 2});
        // Editions 0 and 1, rotated: x from the portrait y, y from the last column.
        row("e0 k2 town", 0, 2, B::TownDiplom, {95, 63, 18, 310, 6});
        row("e0 k2 qualify 1", 0, 2, B::QualifyDiplom1, {316, 66, 18, 111, 4});
        row("e0 k2 reg no", 0, 2, B::RegNoDiplom, {519, 442, 18, 190, 6});
        row("e1 k2 town", 1, 2, B::TownDiplom, {122, 63, 18, 310, 6});
        row("e1 k2 reg no", 1, 2, B::RegNoDiplom, {484, 442, 18, 190, 6});
        row("e0 k3 student 1", 0, 3, B::StudentDiplom1, {222, 68, 18, 310, 6});
        row("e0 k3 date out", 0, 3, B::DateOutDiplom, {492, 52, 18, 150, 4});
        row("e1 k3 town", 1, 3, B::TownDiplom, {115, 63, 18, 310, 6});
        // Edition 2.
        row("e2 k0 town", 2, 0, B::TownDiplom, {10, 305, 370, 18, 2});
        row("e2 k0 present date 2", 2, 0, B::PresentDateDiplom2, {535, 128, 90, 18, 0});
        row("e2 k0 reg no", 2, 0, B::RegNoDiplom, {165, 459, 190, 18, 0});
        row("e2 k0 ruk", 2, 0, B::RukObrazUch, {640, 490, 170, 18, 0});
        row("e2 k1 speciality 5", 2, 1, B::SpecDiplom5, {400, 432, 370, 18, 2});
        // Edition 2 is not a plain rotation of its portrait numbers: this box is 90 wide in
        // portrait but 80 long when rotated. The rotated values therefore have to be checked on
        // their own and can't be worked out from the portrait rows.
        row("e2 k2 present date 2", 2, 2, B::PresentDateDiplom2, {128, 175, 18, 80, 4});
        row("e2 k2 date out 1", 2, 2, B::DateOutDiplom1, {485, 610, 18, 40, 4});
        // A negative y is an expected result here. Limiting positions to zero or more would break
        // this row and the next.
        row("e2 k3 pred", 2, 3, B::PredGosAttCom, {464, -10, 18, 220, 6});
        row("e2 k3 ruk", 2, 3, B::RukObrazUch, {489, -10, 18, 220, 6});
    }
    void geometry()
    {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(int, box);
        QFETCH(Geometry, expected);
        Printed p;
        // Default settings apply no sheet offset, group offset or font correction, so the table
        // holds the bare layout positions.
        Print(p, kind, edition, Settings());
        QCOMPARE(GeometryOf(p.slots[B(box)]), expected);
    }

    void boxCountsAndOrder_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<int>("count");
        // Editions 0 and 1 have 16 field boxes and edition 2 has 28, whatever the kind. The marker
        // adds one box, giving 17 and 29.
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("e0 k%d", kind) << 0 << kind << false << 16;
            QTest::addRow("e1 k%d with marker", kind) << 1 << kind << true << 17;
            QTest::addRow("e2 k%d", kind) << 2 << kind << false << 28;
            QTest::addRow("e2 k%d with marker", kind) << 2 << kind << true << 29;
        }
    }
    void boxCountsAndOrder()
    {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(bool, duplicate);
        QFETCH(int, count);
        Settings s;
        s.DuplicateFlag = duplicate;
        Printed p;
        Print(p, kind, edition, s);
        QCOMPARE(int(Boxes(p).size()), count);
        // The report's own lookup must agree with the flag in both directions: a marker when it is
        // set and a null pointer when it is not.
        QCOMPARE(p.report.duplicateMarker() != nullptr, duplicate);
        // The marker comes first, then the fields in table order.
        size_t i = 0;
        if (duplicate)
            QCOMPARE(&Boxes(p)[i++], p.slots.marker);
        // Compares addresses, not contents, so a slot that points at an equal box elsewhere would
        // fail. It also fixes the numbering of DiplomBox: the values from 0 upwards must follow
        // the order on the page, and editions 0 and 1 must use exactly the values 0 to 15.
        // Inserting an enumerator in the middle would break this.
        for (int b = 0; b < count - int(duplicate); ++b)
            QCOMPARE(&Boxes(p)[i++], p.slots[B(b)]);
    }

    void marker_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Geometry>("expected");
        // The sums are the marker's base position plus the sheet offset that marker() sets, here
        // 520 + 3 = 523 and 18 - 4 = 14. If the offsets there change, the second terms in all
        // these rows must change with them.
        QTest::newRow("e0 k0") << 0 << 0 << Geometry{520 + 3, 18 - 4, 220, 18, 0};
        QTest::newRow("e1 k1") << 1 << 1 << Geometry{520 + 3, 18 - 4, 220, 18, 0};
        QTest::newRow("e0 k2") << 0 << 2 << Geometry{18 + 3, 110 - 4, 18, 220, 6};
        // Kinds 2 and 3 differ in the marker's base x, 18 against 0, while its base y is 110 on
        // both.
        QTest::newRow("e0 k3") << 0 << 3 << Geometry{0 + 3, 110 - 4, 18, 220, 6};
        QTest::newRow("e2 k0") << 2 << 0 << Geometry{520 + 3, 18 - 4, 220, 18, 0};
        QTest::newRow("e2 k2") << 2 << 2 << Geometry{18 + 3, 110 - 4, 18, 220, 6};
        QTest::newRow("e2 k3") << 2 << 3 << Geometry{0 + 3, 110 - 4, 18, 220, 6};
    }
    void marker()
    {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(Geometry, expected);
        Settings s;
        s.DuplicateFlag = true;
        s.DiplomDeltaX = 3;
        s.DiplomDeltaY = -4;
        // These three settings change ordinary boxes and must leave the marker alone. With size 8
        // and the correction on, a town box would move down by 2 and shrink to height 16, but the
        // marker is expected to keep height 18, size 10 and its italics.
        s.Italic_Diplom = false;
        s.FontSizeDiplomTown = 8;
        s.FontYcorr = true;
        Printed p;
        Print(p, kind, edition, s);
        const TextBox *m = p.slots.marker;
        // QVERIFY returns from the test when it fails, so the lines below don't dereference a null
        // marker.
        QVERIFY(m);
        QCOMPARE(GeometryOf(m), expected);  // moves with the sheet offset
        QCOMPARE(m->lines, QStringList{QStringLiteral("Дубликат")});
        QVERIFY(m->bold);
        QVERIFY(m->italic);
        QCOMPARE(m->fontSize, 10);
    }

    void noMarkerWhenFlagOff()
    {
        Settings s;
        s.CopySign = true;  // only the live duplicate flag counts
        s.DuplicateFlag = false;
        Printed p;
        Print(p, 0, 0, s);
        QVERIFY(!p.slots.marker);
        // A null slot alone would not show that the page is free of the marker, so the text of the
        // boxes is searched too.
        for (const TextBox &b : Boxes(p))
            QVERIFY(b.lines != QStringList{QStringLiteral("Дубликат")});
    }

    void groupOffsetsOfEditions0And1_data()
    {
        QTest::addColumn<int>("group");
        // Boxes missing from a group's list must stay where they are; the town and school boxes
        // are in none of the five groups.
        QTest::addColumn<QList<int>>("moved");  // boxes the group offset moves
        QTest::newRow("1 date and name") << 1 << QList<int>{int(B::PresentDateDiplom), int(B::StudentDiplom1), int(B::StudentDiplom2)};
        QTest::newRow("2 qualification") << 2 << QList<int>{int(B::QualifyDiplom1), int(B::QualifyDiplom2), int(B::QualifyDiplom3)};
        QTest::newRow("3 speciality") << 3 << QList<int>{int(B::SpecDiplom1), int(B::SpecDiplom2), int(B::SpecDiplom3), int(B::SpecDiplom4)};
        QTest::newRow("4 reg no") << 4 << QList<int>{int(B::RegNoDiplom)};
        QTest::newRow("5 date out") << 5 << QList<int>{int(B::DateOutDiplom)};
    }
    void groupOffsetsOfEditions0And1()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, moved);
        Settings s;
        // Pointers into `s` let the table pick a setting by number: group 1 is element 0. Writing
        // through the pointer changes `s` itself, so the value must be set before the call to
        // Print that should see it.
        int *offsets[] = {&s.midDeltaYDiplom1, &s.midDeltaYDiplom2, &s.midDeltaYDiplom3, &s.midDeltaYDiplom4,
                          &s.midDeltaYDiplom5};
        for (int kind : {0, 1, 2, 3}) {
            Printed base, shifted;
            Print(base, kind, 0, Settings());
            *offsets[group - 1] = 7;
            Print(shifted, kind, 0, s);
            *offsets[group - 1] = 0;
            // Edition 0 fills the first 16 slots only. Going further would dereference null slots.
            for (int b = 0; b < 16; ++b) {
                const Geometry g0 = GeometryOf(base.slots[B(b)]);
                const Geometry g1 = GeometryOf(shifted.slots[B(b)]);
                // With group 4 the registration number goes from y 519 to 526 on kind 0, and from
                // x 519 to 526 on kind 2. Both are the same direction for someone reading the
                // sheet, since the rotated x comes from the portrait y.
                const int d = moved.contains(b) ? 7 : 0;
                // Along y on portrait blanks, along x on landscape blanks.
                const Geometry want = kind < 2 ? Geometry{g0.x, g0.y + d, g0.width, g0.height, g0.adjust}
                                               : Geometry{g0.x + d, g0.y, g0.width, g0.height, g0.adjust};
                QCOMPARE(g1, want);
            }
        }
        // Edition 2 has no group offsets.
        Printed e2, e2shifted;
        Print(e2, 0, 2, Settings());
        *offsets[group - 1] = 7;
        Print(e2shifted, 0, 2, s);
        // Comparing whole reports also catches a change in something other than position.
        QVERIFY(e2.report == e2shifted.report);
    }

    // On kinds 0 and 2 edition 1 places the registration number at 484 and the offset of 20 has no
    // effect. Kind 1 uses the edition 0 layout, where the offset does count: 490 + 20 = 510. Kind
    // 2 is rotated, so the value to check is x.
    void edition1RegNoIgnoresItsOffset()
    {
        Settings s;
        s.midDeltaYDiplom4 = 20;
        Printed k0, k1, k2;
        Print(k0, 0, 1, s);
        Print(k1, 1, 1, s);
        Print(k2, 2, 1, s);
        QCOMPARE(k0.slots[B::RegNoDiplom]->y, 484);
        QCOMPARE(k1.slots[B::RegNoDiplom]->y, 510);
        QCOMPARE(k2.slots[B::RegNoDiplom]->x, 484);
    }

    void landscapeWithOffsets()
    {
        Settings s;
        s.midDeltaYDiplom1 = 5;
        s.DiplomDeltaX = 3;
        Printed p;
        Print(p, 3, 0, s);
        // Both offsets add up along x on a rotated sheet: 222 + 5 + 3 = 230. The y of 68 stays,
        // because the group offset does not act on it and the vertical sheet offset is not set.
        QCOMPARE(GeometryOf(p.slots[B::StudentDiplom1]), (Geometry{230, 68, 18, 310, 6}));
    }

    // In edition 2, kinds 0 and 1 give the same boxes, marker included. Kinds 2 and 3 differ only
    // in the marker, which is why it is checked separately and then left out of the comparison.
    void edition2KindsAgree()
    {
        Settings s;
        s.DuplicateFlag = true;
        Printed k0, k1, k2, k3;
        Print(k0, 0, 2, s);
        Print(k1, 1, 2, s);
        Print(k2, 2, 2, s);
        Print(k3, 3, 2, s);
        QVERIFY(Boxes(k0) == Boxes(k1));
        QCOMPARE(k2.slots.marker->x, 18);
        QCOMPARE(k3.slots.marker->x, 0);
        // Dropping the first box removes the marker only because the flag is on and the marker
        // comes first. With the flag off this would silently drop a field instead.
        auto without = [](const Printed &p) { return std::deque<TextBox>(Boxes(p).begin() + 1, Boxes(p).end()); };
        QVERIFY(without(k2) == without(k3));
    }

    void lineAbove_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("addLineUp");
        QTest::addColumn<bool>("printed");
        QTest::newRow("e0 unchecked") << 0 << false << false;
        QTest::newRow("e0 checked") << 0 << true << true;
        QTest::newRow("e1 unchecked") << 1 << false << false;
        // Edition 2 prints the line above whether or not the option is set; in editions 0 and 1 an
        // unset option leaves the box empty.
        QTest::newRow("e2 unchecked") << 2 << false << true;
        QTest::newRow("e2 checked") << 2 << true << true;
    }
    void lineAbove()
    {
        QFETCH(int, edition);
        QFETCH(bool, addLineUp);
        QFETCH(bool, printed);
        Settings s;
        s.AddLineUp_Diplom = addLineUp;
        Record r;
        r.setText(Field::edTownDiplom0, QStringLiteral("Строчка сверху"));
        Printed p;
        Print(p, 0, edition, s, r);
        const TextBox *box = p.slots[B::TownDiplom0];
        QVERIFY(box);  // the box is on the page either way
        // Joining the lines makes an empty list and a list with one empty string compare alike, so
        // the test does not depend on how an unprinted box is left.
        QCOMPARE(box->lines.join(QString()), printed ? QStringLiteral("Строчка сверху") : QString());
    }

    void texts()
    {
        const Record r = FilledRecord(FormPage::Diplom);
        Printed p;
        Print(p, 0, 2, Settings(), r);
        // Edition 2 is used because it fills every slot, so the loop can dereference each one
        // without a null check.
        for (int b = 0; b < DiplomBoxCount; ++b) {
            const QStringList lines = p.slots[B(b)]->lines;
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.front().startsWith(QStringLiteral("текст ed")), qPrintable(lines.front()));
        }
        // The prefix check above would still pass if two fields were swapped, so two boxes are
        // also compared with their exact field names.
        QCOMPARE(p.slots[B::PredGosAttCom]->lines.front(), QStringLiteral("текст edPredGosAttCom"));
        QCOMPARE(p.slots[B::SchoolDiplom3]->lines.front(), QStringLiteral("текст edSchoolDiplom3"));
        Record special;
        // Outer spaces, brackets, the ampersand and braces must reach the box unchanged: the text
        // is neither trimmed nor treated as markup.
        special.setText(Field::edRegNoDiplom, QStringLiteral("  [№ 12] & {x}  "));
        Print(p, 0, 0, Settings(), special);
        QCOMPARE(p.slots[B::RegNoDiplom]->lines, QStringList{QStringLiteral("  [№ 12] & {x}  ")});
    }

    void fontSizeKeys_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("key");  // 0 town, 1 school, 2 qualify, 3 speciality, 4 ruk/pred
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("ycorr");
        QTest::addColumn<QList<int>>("group");
        QTest::addColumn<int>("expectedSize");
        // The shift is 10 minus the size when the correction is on and the size is below 10: 9
        // gives 1, 8 gives 2, 7 gives 3. Sizes 11 and 12 give 0, and a stored 0 means the default
        // size of 10, which needs no correction.
        QTest::addColumn<int>("shift");
        const QList<int> town{int(B::TownDiplom), int(B::TownDiplom0)};
        const QList<int> qualify2{int(B::QualifyDiplom1), int(B::QualifyDiplom2), int(B::QualifyDiplom3),
                                  int(B::QualifyDiplom4), int(B::QualifyDiplom5)};
        const QList<int> school2{int(B::SchoolDiplom1), int(B::SchoolDiplom2), int(B::SchoolDiplom3),
                                 int(B::SchoolDiplom4)};
        const QList<int> spec0{int(B::SpecDiplom1), int(B::SpecDiplom2), int(B::SpecDiplom3), int(B::SpecDiplom4)};
        const QList<int> rukPred{int(B::PredGosAttCom), int(B::RukObrazUch)};
        QTest::newRow("town 0 keeps 10, no correction") << 0 << 0 << 0 << true << town << 10 << 0;
        QTest::newRow("town 9 with Ycorr") << 0 << 0 << 9 << true << town << 9 << 1;
        QTest::newRow("town 9 without Ycorr") << 0 << 0 << 9 << false << town << 9 << 0;
        QTest::newRow("town 12 with Ycorr") << 0 << 0 << 12 << true << town << 12 << 0;
        QTest::newRow("qualify 8, edition 2") << 2 << 2 << 8 << true << qualify2 << 8 << 2;
        QTest::newRow("school 7, edition 2") << 2 << 1 << 7 << true << school2 << 7 << 3;
        QTest::newRow("speciality 11, edition 0") << 0 << 3 << 11 << true << spec0 << 11 << 0;
        QTest::newRow("ruk/pred 9, edition 2") << 2 << 4 << 9 << true << rukPred << 9 << 1;
    }
    void fontSizeKeys()
    {
        QFETCH(int, edition);
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(bool, ycorr);
        QFETCH(QList<int>, group);
        QFETCH(int, expectedSize);
        QFETCH(int, shift);
        for (int kind : {0, 2}) {
            Settings s;
            s.FontYcorr = ycorr;
            // The order must match the numbering of the `key` column, since that number indexes
            // this array.
            int *keys[] = {&s.FontSizeDiplomTown, &s.FontSizeDiplomSchool, &s.FontSizeDiplomQualify,
                           &s.FontSizeDiplomSpecialicy, &s.FontSizeDiplomRukPred};
            Printed base, sized;
            // The base print already has the same correction flag, so the two prints differ in the
            // one font size key alone.
            Print(base, kind, edition, s);
            *keys[key] = value;
            Print(sized, kind, edition, s);
            for (int b = 0; b < DiplomBoxCount; ++b) {
                const TextBox *b0 = base.slots[B(b)];
                const TextBox *b1 = sized.slots[B(b)];
                // Editions 0 and 1 leave the slots of boxes they don't have at null. The second
                // print uses the same edition, so its slot is null in the same cases.
                if (!b0)
                    continue;
                const bool inGroup = group.contains(b);
                QCOMPARE(b1->fontSize, inGroup ? expectedSize : 10);
                // The correction acts on y and height, on rotated boxes as well.
                QCOMPARE(b1->y, b0->y + (inGroup ? shift : 0));
                // What y gains, the height loses, so y + height stays the same: at size 8 a box of
                // height 18 starts 2 lower and is 16 high.
                QCOMPARE(b1->height, b0->height - (inGroup ? shift : 0));
                QCOMPARE(b1->x, b0->x);
            }
        }
    }

    void qualificationCorrectionInEdition2()
    {
        Settings s;
        s.FontSizeDiplomQualify = 8;
        s.FontYcorr = true;
        Printed p;
        Print(p, 0, 2, s);
        const B boxes[] = {B::QualifyDiplom1, B::QualifyDiplom2, B::QualifyDiplom3, B::QualifyDiplom4,
                           B::QualifyDiplom5};
        // Absolute positions, because the test above sees only differences between two prints.
        // Each value is the uncorrected y plus 2 for size 8, so the first box starts from 180.
        const int ys[] = {182, 207, 233, 258, 284};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(p.slots[boxes[i]]->y, ys[i]);
            QCOMPARE(p.slots[boxes[i]]->height, 16);
        }
    }

    void italic_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QList<int>>("upright");
        QTest::newRow("edition 0") << 0 << QList<int>{int(B::RegNoDiplom), int(B::DateOutDiplom)};
        QTest::newRow("edition 1") << 1 << QList<int>{int(B::RegNoDiplom), int(B::DateOutDiplom)};
        // The date of issue is upright in editions 0 and 1 but follows the italic option in
        // edition 2.
        QTest::newRow("edition 2") << 2 << QList<int>{int(B::RegNoDiplom)};
    }
    void italic()
    {
        QFETCH(int, edition);
        QFETCH(QList<int>, upright);
        Settings s;
        s.Italic_Diplom = true;
        Printed p;
        Print(p, 0, edition, s);
        for (int b = 0; b < DiplomBoxCount; ++b)
            if (const TextBox *box = p.slots[B(b)])
                QCOMPARE(box->italic, !upright.contains(b));
        s.Italic_Diplom = false;
        Print(p, 0, edition, s);
        for (const TextBox &box : Boxes(p))
            QVERIFY(!box.italic);
    }

    void bold_data()
    {
        // The options are numbered from 1, so bold() subtracts 1 to index its array. A box in none
        // of these lists, such as the registration number, must stay regular under all five
        // options.
        QTest::addColumn<int>("option");
        QTest::addColumn<QList<int>>("bold");
        QTest::newRow("1 institution") << 1 << QList<int>{int(B::TownDiplom), int(B::TownDiplom0), int(B::SchoolDiplom1),
                                                          int(B::SchoolDiplom2), int(B::SchoolDiplom3), int(B::SchoolDiplom4)};
        QTest::newRow("2 date") << 2 << QList<int>{int(B::PresentDateDiplom), int(B::PresentDateDiplom1), int(B::PresentDateDiplom2)};
        QTest::newRow("3 name") << 3 << QList<int>{int(B::StudentDiplom1), int(B::StudentDiplom2), int(B::StudentDiplom3)};
        QTest::newRow("4 qualification") << 4 << QList<int>{int(B::QualifyDiplom1), int(B::QualifyDiplom2), int(B::QualifyDiplom3),
                                                            int(B::QualifyDiplom4), int(B::QualifyDiplom5)};
        QTest::newRow("5 speciality") << 5 << QList<int>{int(B::SpecDiplom1), int(B::SpecDiplom2), int(B::SpecDiplom3),
                                                         int(B::SpecDiplom4), int(B::SpecDiplom5)};
    }
    void bold()
    {
        QFETCH(int, option);
        QFETCH(QList<int>, bold);
        Settings s;
        bool *options[] = {&s.Bold_Diplom1, &s.Bold_Diplom2, &s.Bold_Diplom3, &s.Bold_Diplom4, &s.Bold_Diplom5};
        *options[option - 1] = true;
        Printed p;
        Print(p, 0, 2, s);
        for (int b = 0; b < DiplomBoxCount; ++b)
            QCOMPARE(p.slots[B(b)]->bold, bold.contains(b));
    }

    // Uses a rotated sheet on purpose of contrast with the group offsets: the sheet offset is not
    // turned with the blank, so DiplomDeltaX still acts on x and DiplomDeltaY on y. The marker is
    // switched on so that it is covered too.
    void sheetOffsetMovesEveryBox()
    {
        Settings s;
        s.DuplicateFlag = true;
        Printed base;
        Print(base, 2, 0, s);
        s.DiplomDeltaX = -12;
        s.DiplomDeltaY = 9;
        Printed moved;
        Print(moved, 2, 0, s);
        QCOMPARE(Boxes(moved).size(), Boxes(base).size());
        for (size_t i = 0; i < Boxes(base).size(); ++i) {
            QCOMPARE(Boxes(moved)[i].x, Boxes(base)[i].x - 12);
            QCOMPARE(Boxes(moved)[i].y, Boxes(base)[i].y + 9);
        }
    }

    void printingTwiceGivesIdenticalPages()
    {
        Settings s;
        s.DuplicateFlag = true;
        s.DiplomDeltaX = 5;
        s.DiplomDeltaY = -3;
        s.FontSizeDiplomQualify = 8;
        s.FontYcorr = true;
        s.Bold_Diplom2 = true;
        s.Italic_Diplom = true;
        s.midDeltaYDiplom1 = 4;
        for (int edition : {0, 1, 2}) {
            for (int kind : {0, 1, 2, 3}) {
                Printed once;
                Print(once, kind, edition, s);
                // A copy is needed because the next Print overwrites the report inside `once`.
                const Report first = once.report;
                // A different print in between, then the same again on the same report.
                Print(once, (kind + 1) % 4, (edition + 1) % 3, Settings());
                Print(once, kind, edition, s);
                QVERIFY(once.report == first);
            }
        }
    }
};

QTEST_MAIN(TestDiplomSheet)
#include "tst_diplomsheet.moc"
