// The qualification certificate sheet: boxes, accumulating offsets, font sizes, styles,
// the duplicate marker.
#include "boxgeometry.h"
#include "document/record.h"
#include "printing/certificatesheet.h"
#include "printing/report.h"
#include "settings/settings.h"

#include <QTest>

namespace {

using B = CertificateBox;

// The slots point at boxes stored inside this same report, so the two must live and be reprinted
// together. Copying only the report, as one test does, gives boxes that the slots do not refer to.
struct Printed {
    Report report;
    CertificateSlots slots;
};

// Runs the two printing steps in the order they need: build creates the boxes and returns their
// slots, fill then puts text and style into them. A Printed may be used again; the new slots
// replace the old ones.
void Print(Printed &p, int kind, int edition, const Settings &s, CertificateStyle style = {},
           const Record &r = FilledRecord(FormPage::Certificate))
{
    // Has to come before the build, which gets the orientation only through the report: 0 is
    // portrait, 1 is landscape.
    p.report.sheetKind = kind;
    p.slots = BuildCertificateReport(p.report, edition, s);
    FillCertificateReport(p.slots, edition, s, style, r);
}

// Valid only after Print(), since front() needs a page to exist. Looks at the first page alone.
const std::deque<TextBox> &Boxes(const Printed &p)
{
    return p.report.pages().front().boxes;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row that the slot of the same name
// ending in _data adds. A failed QCOMPARE or QVERIFY leaves the slot at once, so the checks after
// it do not run for that row.
class TestCertificateSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("box");
        QTest::addColumn<Geometry>("expected");
        // Boxes travel through the table as int and are cast back to B when the slot is looked up.
        // The numbers of a Geometry are x, y, width, height and the adjustment.
        auto row = [](const char *name, int edition, int kind, B box, Geometry g) {
            QTest::newRow(name) << edition << kind << int(box) << g;
        };
        row("e0 portrait town", 0, 0, B::TownCertificate, {407, 133, 310, 18, 2});
        row("e0 portrait line 1", 0, 0, B::TownCertificate0, {407, 114, 310, 18, 2});
        row("e0 portrait school 2", 0, 0, B::SchoolCertificate2, {380, 179, 370, 18, 2});
        row("e0 portrait qualify 1", 0, 0, B::QualifyCertificate1, {603, 288, 111, 18, 0});
        row("e0 portrait qualify 5", 0, 0, B::QualifyCertificate5, {402, 380, 310, 18, 2});
        row("e0 portrait reg no", 0, 0, B::RegNoCertificate, {148, 466, 190, 18, 2});
        row("e1 portrait date out", 1, 0, B::DateOutCertificate, {578, 491, 150, 18, 0});
        // Landscape is the portrait sheet turned: width and height swap, the adjustment grows by
        // 4, and y becomes 780 - x - width. Here 780 - 603 - 111 = 66, and x is the portrait y
        // less 18, 288 - 18 = 270. The edition 2 pair for qualify 4 takes off 1 instead: 303 - 1 =
        // 302.
        row("e0 landscape qualify 1", 0, 1, B::QualifyCertificate1, {270, 66, 18, 111, 4});
        row("e0 landscape town", 0, 1, B::TownCertificate, {115, 63, 18, 310, 6});
        row("e1 landscape reg no", 1, 1, B::RegNoCertificate, {448, 442, 18, 190, 6});
        row("e2 portrait town", 2, 0, B::TownCertificate, {10, 276, 370, 18, 2});
        row("e2 portrait qualify 4", 2, 0, B::QualifyCertificate4, {400, 303, 370, 18, 2});
        row("e2 portrait head", 2, 0, B::RukObrazUchCert, {640, 404, 170, 18, 0});
        row("e2 landscape qualify 4", 2, 1, B::QualifyCertificate4, {302, 10, 18, 370, 6});
        row("e2 landscape qualify 5", 2, 1, B::QualifyCertificate5, {328, 10, 18, 370, 6});
        row("e2 landscape present date 2", 2, 1, B::PresentDateCertificate2, {150, 175, 18, 80, 4});
        // A negative y is expected here: the box begins above the sheet's origin and must not be
        // clamped to 0.
        row("e2 landscape chairman", 2, 1, B::PredGosAttComCert, {376, -10, 18, 220, 6});
    }
    void geometry()
    {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(int, box);
        QFETCH(Geometry, expected);
        Printed p;
        // Default settings give the base positions, which the offset tests below add their shifts
        // to.
        Print(p, kind, edition, Settings());
        QCOMPARE(GeometryOf(p.slots[B(box)]), expected);
    }

    void boxCounts_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<int>("count");
        for (int kind = 0; kind < 2; ++kind) {
            QTest::addRow("e0 k%d", kind) << 0 << kind << false << 14;
            // The marker adds exactly one box, so 15 is the 14 of edition 0 plus one, just as 24
            // is 23 plus one.
            QTest::addRow("e1 k%d with marker", kind) << 1 << kind << true << 15;
            QTest::addRow("e2 k%d", kind) << 2 << kind << false << 23;
            QTest::addRow("e2 k%d with marker", kind) << 2 << kind << true << 24;
        }
    }
    void boxCounts()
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
        QCOMPARE(p.slots.marker != nullptr, duplicate);
        // Compares addresses, not contents: the marker must be the first box of the page, and its
        // slot must point at the box in the report itself.
        if (duplicate)
            QCOMPARE(&Boxes(p).front(), p.slots.marker);
    }

    void editions0And1PrintAlike()
    {
        Settings s;
        s.DuplicateFlag = true;
        // An offset and the marker are both switched on so that the comparison covers them too,
        // not just the base layout.
        s.midDeltaYCert2 = 6;
        for (int kind : {0, 1}) {
            Printed e0, e1;
            Print(e0, kind, 0, s);
            Print(e1, kind, 1, s);
            // The same page; only the edition each names differs.
            QVERIFY(e0.report.pages() == e1.report.pages());
            QCOMPARE(e0.report.sheetKind, e1.report.sheetKind);
            QCOMPARE(e0.report.blank, e1.report.blank);
        }
    }

    // An offset moves the boxes that come after its place on the sheet, and the shifts add up. The
    // last two do not chain: the registration number takes the first three offsets, while the
    // issue date takes the first, second and fourth.
    void offsetsAccumulate()
    {
        Settings s;
        s.midDeltaYCert1 = 10;
        s.midDeltaYCert2 = 5;
        s.midDeltaYCert4 = -3;
        Printed p;
        Print(p, 0, 0, s);
        QCOMPARE(p.slots[B::PresentDateCertificate]->y, 227);
        QCOMPARE(p.slots[B::StudentCertificate2]->y, 275);
        // 288 + 10 + 5 = 303.
        QCOMPARE(p.slots[B::QualifyCertificate1]->y, 303);
        QCOMPARE(p.slots[B::QualifyCertificate5]->y, 395);
        // 466 + 10 + 5 = 481; the third offset is still 0 here, and the -3 of the fourth must not
        // reach this box.
        QCOMPARE(p.slots[B::RegNoCertificate]->y, 481);
        // 491 + 10 + 5 - 3 = 503.
        QCOMPARE(p.slots[B::DateOutCertificate]->y, 503);
        // The town stands above the first offset, so it keeps its base y.
        QCOMPARE(p.slots[B::TownCertificate]->y, 133);
        s.midDeltaYCert3 = 2;
        Print(p, 1, 0, s);  // landscape: along x
        QCOMPARE(p.slots[B::QualifyCertificate1]->x, 270 + 15);
        // 10 + 5 + 2 = 17, now with the third offset.
        QCOMPARE(p.slots[B::RegNoCertificate]->x, 448 + 17);
        // 10 + 5 - 3 = 12: the third offset does not reach the issue date.
        QCOMPARE(p.slots[B::DateOutCertificate]->x, 473 + 12);
        QCOMPARE(p.slots[B::DateOutCertificate]->y, 52);
        // Edition 2 has none.
        Printed e2;
        Print(e2, 0, 2, s);
        QCOMPARE(e2.slots[B::RegNoCertificate]->y, 406);
    }

    void marker_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Geometry>("expected");
        // The sheet's deltas are added to the marker's base position, giving 513 and 20.
        QTest::newRow("e0 portrait") << 0 << 0 << Geometry{520 - 7, 18 + 2, 220, 18, 0};
        // Unlike the midDelta offsets, these deltas do not turn with the sheet: X still goes to x
        // and Y to y, giving -7 and 112.
        QTest::newRow("e0 landscape") << 0 << 1 << Geometry{0 - 7, 110 + 2, 18, 220, 6};
        QTest::newRow("e2 portrait") << 2 << 0 << Geometry{520 - 7, 18 + 2, 220, 18, 0};
        QTest::newRow("e2 landscape") << 2 << 1 << Geometry{0 - 7, 110 + 2, 18, 220, 6};
    }
    void marker()
    {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(Geometry, expected);
        Settings s;
        s.DuplicateFlag = true;
        s.CertificateDeltaX = -7;
        s.CertificateDeltaY = 2;
        s.midDeltaYCert1 = 9;  // moves fields, not the marker
        Printed p;
        // Both styles are off, yet the marker must come out bold and italic: it does not follow
        // the certificate's style.
        Print(p, kind, edition, s, {false, false});
        QCOMPARE(GeometryOf(p.slots.marker), expected);
        QVERIFY(p.slots.marker->bold && p.slots.marker->italic);
        QCOMPARE(p.slots.marker->lines, QStringList{QStringLiteral("Дубликат")});
    }

    // A school font one point below the usual 10 moves its boxes down by 1 and cuts their height
    // from 18 to 17, so the bottom edge stays put. The town has its own size key and must not
    // change.
    void schoolFontCorrectionInEdition2()
    {
        Settings s;
        s.FontSizeCertificateSchool = 9;
        s.FontYcorr = true;
        Printed p;
        Print(p, 0, 2, s);
        const B school[] = {B::SchoolCertificate1, B::SchoolCertificate2, B::SchoolCertificate3, B::SchoolCertificate4};
        const int ys[] = {302, 327, 352, 377};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(p.slots[school[i]]->y, ys[i]);
            QCOMPARE(p.slots[school[i]]->height, 17);
            QCOMPARE(p.slots[school[i]]->fontSize, 9);
        }
        QCOMPARE(p.slots[B::TownCertificate]->fontSize, 10);
        QCOMPARE(p.slots[B::TownCertificate]->y, 276);
    }

    void fontSizeKeys_data()
    {
        QTest::addColumn<int>("key");  // 0 town, 1 school, 2 qualify
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("group");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("shift");
        // A size of 0 means the key is unset: the font stays 10 and nothing shifts.
        QTest::newRow("town 0") << 0 << 0 << QList<int>{int(B::TownCertificate), int(B::TownCertificate0)} << 10 << 0;
        // The shift is 10 - 8 = 2.
        QTest::newRow("town 8") << 0 << 8 << QList<int>{int(B::TownCertificate), int(B::TownCertificate0)} << 8 << 2;
        // A font larger than 10 gives no shift: the correction only moves boxes down, not up.
        QTest::newRow("qualify 12")
            << 2 << 12
            << QList<int>{int(B::QualifyCertificate1), int(B::QualifyCertificate2), int(B::QualifyCertificate3),
                          int(B::QualifyCertificate4), int(B::QualifyCertificate5)}
            << 12 << 0;
    }
    void fontSizeKeys()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(QList<int>, group);
        QFETCH(int, size);
        QFETCH(int, shift);
        for (int edition : {0, 2}) {
            for (int kind : {0, 1}) {
                Settings s;
                s.FontYcorr = true;
                // Pointers into s, indexed by the key column. The base sheet is printed before the
                // chosen size is written, so the two prints differ in that one setting.
                int *keys[] = {&s.FontSizeCertificateTown, &s.FontSizeCertificateSchool, &s.FontSizeCertificateQualify};
                Printed base, sized;
                Print(base, kind, edition, s);
                *keys[key] = value;
                Print(sized, kind, edition, s);
                for (int b = 0; b < CertificateBoxCount; ++b) {
                    // Edition 0 has fewer boxes than edition 2, and the slots it lacks are null.
                    // Both prints use the same edition, so checking one is enough.
                    if (!base.slots[B(b)])
                        continue;
                    const bool in = group.contains(b);
                    QCOMPARE(sized.slots[B(b)]->fontSize, in ? size : 10);
                    // What y gains the height loses, in landscape too, where the box stands on its
                    // side: the town at size 8 goes from y 63 and height 310 to 65 and 308.
                    QCOMPARE(sized.slots[B(b)]->y, base.slots[B(b)]->y + (in ? shift : 0));
                    QCOMPARE(sized.slots[B(b)]->height, base.slots[B(b)]->height - (in ? shift : 0));
                }
            }
        }
    }

    void styles_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Boxes that stay upright and light whatever style is asked for. Edition 2 exempts only
        // the registration number, editions 0 and 1 the issue date as well.
        QTest::addColumn<QList<int>>("regular");
        QTest::newRow("e2 bold") << 2 << true << false << QList<int>{int(B::RegNoCertificate)};
        QTest::newRow("e2 italic") << 2 << false << true << QList<int>{int(B::RegNoCertificate)};
        QTest::newRow("e0 bold and italic") << 0 << true << true
                                            << QList<int>{int(B::RegNoCertificate), int(B::DateOutCertificate)};
        QTest::newRow("e1 italic") << 1 << false << true
                                   << QList<int>{int(B::RegNoCertificate), int(B::DateOutCertificate)};
    }
    void styles()
    {
        QFETCH(int, edition);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QList<int>, regular);
        Printed p;
        Print(p, 0, edition, Settings(), {bold, italic});
        for (int b = 0; b < CertificateBoxCount; ++b) {
            if (const TextBox *box = p.slots[B(b)]) {
                QCOMPARE(box->bold, bold && !regular.contains(b));
                QCOMPARE(box->italic, italic && !regular.contains(b));
            }
        }
    }

    void textsAndEmptyFirstLine()
    {
        Record r = FilledRecord(FormPage::Certificate);
        // An empty first town line must still keep its box, holding one empty string, so that the
        // other boxes stay where they are.
        r.setText(Field::edTownCertificate0, QString());
        Printed p, full;
        Print(p, 0, 2, Settings(), {}, r);
        Print(full, 0, 2, Settings());
        QCOMPARE(p.slots[B::TownCertificate0]->lines, QStringList{QString()});
        // The sample text contains the name of its field, so a box filled from the wrong field
        // would show up here.
        QCOMPARE(p.slots[B::RukObrazUchCert]->lines, QStringList{QStringLiteral("текст edRukObrazUchCert")});
        // Nothing else moves.
        for (int b = 0; b < CertificateBoxCount; ++b)
            QCOMPARE(GeometryOf(p.slots[B(b)]), GeometryOf(full.slots[B(b)]));
    }

    void printingTwiceGivesIdenticalPages()
    {
        Settings s;
        s.DuplicateFlag = true;
        s.CertificateDeltaX = 4;
        s.CertificateDeltaY = 4;
        s.FontSizeCertificateTown = 7;
        s.FontYcorr = true;
        s.midDeltaYCert1 = 3;
        for (int edition : {0, 2}) {
            for (int kind : {0, 1}) {
                Printed p;
                Print(p, kind, edition, s, {true, true});
                // A copy, because the prints below overwrite p.report.
                const Report first = p.report;
                // Prints the other orientation and the other edition (0 becomes 2, 2 becomes 0)
                // with default settings into the same report. Boxes or offsets left over from it
                // would make the last print differ from the first.
                Print(p, 1 - kind, 2 - edition, Settings());
                Print(p, kind, edition, s, {true, true});
                QVERIFY(p.report == first);
            }
        }
    }
};

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCertificateSheet)
#include "tst_certificatesheet.moc"
