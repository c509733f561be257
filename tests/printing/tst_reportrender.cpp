// Drawing a report, end to end: the report is written as PDF and read back with poppler.
#include "pdftext.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

using pdftext::PtX;
using pdftext::PtY;

namespace {

// Liberation Sans (like Arial): ascent + descent of the character cell, per em.
constexpr double CellPerEm = (1854.0 + 434.0) / 2048.0;

// Rounds towards minus infinity, where plain integer division rounds towards zero: FloorDiv(-3, 2)
// is -2, but -3 / 2 is -1. With the divisor 2 used below, the two differ only for a negative
// difference, that is for text wider than its box.
int FloorDiv(int a, int b)
{
    return int(std::floor(double(a) / b));
}

// Points to whole report units, rounded up. The 1e-3 is taken off first so that noise in a size
// read back from the PDF does not add a unit: 50.0004 units stays 50, while 50.2 becomes 51.
int CeilUnits(double pt, double unitPt)
{
    return int(std::ceil(pt / unitPt - 1e-3));
}

} // namespace

// initTestCase lays one report out, prints it to a PDF and reads its words once; the tests of
// positions, fonts and pixels of that page share m_pdf and m_words and change neither. Qt Test
// runs initTestCase first and skips the rest if it fails. To check another box, add it there with
// a text of its own, clear of the others, then add a row to the fitting _data function. The tests
// from layoutErrorWithoutPage on build their own reports and need at most m_dir.
class TestReportRender : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Lies inside m_dir, so the file goes away with the folder when the test object is destroyed.
    QString m_pdf;
    // Boxes are in points, not report units. word() hands out references into this vector, so it
    // must not change while one is held.
    std::vector<pdftext::Word> m_words;

    // A missing word ends the whole run. QVERIFY cannot be used here: on failure it leaves by a
    // plain return, and this function owes its caller a reference. The search is for one word, so
    // a text with a space has to be looked up by its parts.
    const pdftext::Word &word(const QString &text)
    {
        const pdftext::Word *w = pdftext::find(m_words, text);
        if (!w)
            qFatal("word not found in the PDF: %s", qPrintable(text));
        return *w;
    }

private Q_SLOTS:
    // AddTextBox takes x, y, width, height and adjustment in report units. The expected numbers in
    // the _data functions are worked out from these, so moving a box here means changing its rows
    // there too.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Report r;
        r.ResetReport();
        AddLine(r.AddTextBox(100, 60, 300, 18, ReportAdjust::Left), QStringLiteral("Левыйтекст"));
        AddLine(r.AddTextBox(100, 90, 300, 18, ReportAdjust::Right), QStringLiteral("Правыйтекст"));
        AddLine(r.AddTextBox(100, 120, 300, 18, ReportAdjust::Center), QStringLiteral("Центр"));
        AddLine(r.AddTextBox(101, 150, 301, 18, ReportAdjust::Center), QStringLiteral("Нечётная"));
        // The three rotated codes, all in boxes from y 300 to 500: 4 anchors the text at the lower
        // end (499), 6 centres it along the height, 5 anchors it at the upper end (301). rotated()
        // and rotatedCentred() check them.
        AddLine(r.AddTextBox(500, 300, 18, 200, 4), QStringLiteral("Вверх"));
        AddLine(r.AddTextBox(530, 300, 18, 200, 6), QStringLiteral("Середина"));
        AddLine(r.AddTextBox(560, 300, 18, 200, 5), QStringLiteral("Кверху"));
        // Lines of rotated text stack from left to right: the second one is expected one 15-unit
        // step further right, at 600 + 2 + 15 = 617.
        TextBox &twoRot = r.AddTextBox(600, 300, 40, 200, 4);
        AddLine(twoRot, QStringLiteral("Столбец1"));
        AddLine(twoRot, QStringLiteral("Столбец2"));
        // No font size is set, so this box shows the line step at 10 pt: the second line's cell
        // starts at 200 + 1 + 15 = 216.
        TextBox &two = r.AddTextBox(100, 200, 300, 40);
        AddLine(two, QStringLiteral("Перваястрока"));
        AddLine(two, QStringLiteral("Втораястрока"));
        TextBox &big = r.AddTextBox(100, 250, 300, 60);
        // The line step follows the font size: 18 units at 12 pt against 15 at 10 pt, so the
        // second line starts at 250 + 1 + 18 = 269.
        big.fontSize = 12;
        AddLine(big, QStringLiteral("Крупная"));
        AddLine(big, QStringLiteral("Следующая"));
        TextBox &small = r.AddTextBox(420, 250, 200, 18);
        small.fontSize = 8;
        AddLine(small, QStringLiteral("Мелкая"));
        // 120 units are too narrow for both words, so the text wraps at the space. The box is one
        // line high: the second word is still expected in the PDF's word list, but
        // secondLineIsClipped() wants it cut off on the rendered page.
        AddLine(r.AddTextBox(100, 330, 120, 18), QStringLiteral("Словопервое Слововторое"));
        // Characters that some text path could take for its own: %1 would be replaced by
        // QString::arg, & and <b> would change as rich text, and \\n is a backslash and an n here,
        // not a line break.
        AddLine(r.AddTextBox(100, 380, 600, 18),
                QStringLiteral("[Поле] {1} & <b> %1 \\n 100% №5 «Ё» \"x\" 'y' $A$1"));
        // One 15-unit line in a 60-unit box leaves 60 - 1 - 15 = 44 units free. Middle moves the
        // line down by half of that, 22, and Bottom by all 44.
        AddLine(r.AddTextBox(100, 420, 300, 60, ReportAdjust::Middle), QStringLiteral("Посредине"));
        AddLine(r.AddTextBox(420, 420, 300, 60, ReportAdjust::Bottom), QStringLiteral("Внизу"));
        // Has to wrap into at least two lines: the last line of a justified text is not stretched,
        // so a single line would leave justified() nothing to measure.
        AddLine(r.AddTextBox(100, 500, 200, 40, ReportAdjust::Justify),
                QStringLiteral("раз два три четыре пять шесть семь"));
        // This box and the italic one below are what put a bold and an italic face into the PDF;
        // arialIsLiberationSans() fails without them.
        TextBox &bold = r.AddTextBox(100, 560, 200, 18);
        bold.bold = true;
        AddLine(bold, QStringLiteral("Жирный"));
        TextBox &italic = r.AddTextBox(300, 560, 200, 18);
        italic.italic = true;
        AddLine(italic, QStringLiteral("Курсив"));
        // The marker brings its own text, "Дубликат", which normalBoxes() looks up at 520 + 2.
        r.AddDuplicateMarker(520, 18, 220, 18, ReportAdjust::Left);

        m_pdf = m_dir.filePath(QStringLiteral("render.pdf"));
        QString error;
        QVERIFY2(WriteReportPdf(r, m_pdf, &error), qPrintable(error));
        m_words = pdftext::words(m_pdf);
        QVERIFY(!m_words.empty());
    }

    void arialIsLiberationSans()
    {
        // The positions expected in this class rest on this font's metrics, CellPerEm among them,
        // so the machine running the tests must have the font and resolve Arial to it.
        QCOMPARE(ResolveReportFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
        const QStringList fonts = pdftext::fonts(m_pdf);
        QVERIFY(!fonts.isEmpty());
        // Only "contains" here, since the bold and italic faces carry a suffix in their names. The
        // exact match after the loop then asks for the plain face itself.
        for (const QString &f : fonts)
            QVERIFY2(f.contains(QLatin1String("LiberationSans")), qPrintable(f));
        QVERIFY(fonts.contains(QStringLiteral("LiberationSans")));
        QVERIFY(fonts.filter(QStringLiteral("Bold")).size() >= 1);
        QVERIFY(fonts.filter(QStringLiteral("Italic")).size() >= 1);
    }

    void pageIsA4()
    {
        pdftext::verifyOneA4Page(m_pdf);
    }

    // Qt Test calls this first and then runs normalBoxes() once for each row. The column names
    // must match those in QFETCH.
    void normalBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edge");  // which edge of the word is checked
        QTest::addColumn<double>("units");  // expected position of that edge in report units

        QTest::newRow("left starts at x + 2") << "Левыйтекст" << "left" << 102.0;
        QTest::newRow("left: cell 1 unit below y") << "Левыйтекст" << "top" << 61.0;
        // The right margin is one unit wider than the left one: 100 + 300 - 3 = 397.
        QTest::newRow("right ends at x + width - 3") << "Правыйтекст" << "right" << 397.0;
        QTest::newRow("second line one step lower") << "Втораястрока" << "top" << 216.0;
        QTest::newRow("12 pt: step 18") << "Следующая" << "top" << 251.0 + 18;
        QTest::newRow("middle") << "Посредине" << "top" << 421.0 + 22;
        QTest::newRow("bottom") << "Внизу" << "top" << 421.0 + 44;
        QTest::newRow("justified starts at x + 2") << "раз" << "left" << 102.0;
        QTest::newRow("marker") << "Дубликат" << "left" << 522.0;
        // 330 + 1 + 15 = 346, the same step as in the box with two separate lines.
        QTest::newRow("wrapped word on the next line") << "Слововторое" << "top" << 346.0;
        QTest::newRow("wrapped first word") << "Словопервое" << "left" << 102.0;
    }
    void normalBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QString, edge);
        QFETCH(double, units);
        const QRectF b = word(text).box;
        double got = 0;
        // PtX and PtY are points per report unit across and down the page, so dividing brings the
        // PDF's boxes back to report units. An edge named neither "left" nor "right" is measured
        // as the top.
        if (edge == QLatin1String("left"))
            got = b.left() / PtX;
        else if (edge == QLatin1String("right"))
            got = b.right() / PtX;
        else
            got = b.top() / PtY;
        QVERIFY2(std::abs(got - units) < 0.05, qPrintable(QStringLiteral("%1 %2: %3 units, expected %4")
                                                              .arg(text, edge).arg(got).arg(units)));
    }

    void justified()
    {
        // Box (100, 500, 200, 40): every line but the last fills x + 2 .. x + width - 2.
        std::map<int, std::vector<QRectF>> lines;
        // Picks out the words of this box by place. Tops are rounded to a whole unit, so words of
        // one line land under one key, and since the map is sorted its first entry is the
        // uppermost line.
        for (const pdftext::Word &w : m_words)
            if (w.box.top() / PtY > 500 && w.box.top() / PtY < 540 && w.box.left() / PtX < 300)
                lines[int(std::lround(w.box.top() / PtY))].push_back(w.box);
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.begin()->first, 501);
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            double left = 1e9, right = 0;
            for (const QRectF &b : it->second) {
                left = std::min(left, b.left());
                right = std::max(right, b.right());
            }
            QVERIFY(std::abs(left / PtX - 102) < 0.05);
            // 298 is x + width - 2 = 100 + 200 - 2. The last line must end clearly short of it,
            // which shows that it was left unstretched.
            if (std::next(it) != lines.end())
                QVERIFY2(std::abs(right / PtX - 298) < 0.05, qPrintable(QString::number(right / PtX)));
            else
                QVERIFY(right / PtX < 297);
        }
    }

    void centred_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::newRow("even") << "Центр" << 100 << 300;
        QTest::newRow("odd width") << "Нечётная" << 101 << 301;
    }
    void centred()
    {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, width);
        const QRectF b = word(text).box;
        // The start lies on a whole unit: the odd unit of the halved difference is dropped.
        const int textUnits = CeilUnits(b.width(), PtX);
        // With the box at 100, 300 wide, a text of 50 units starts at 102 + 246 / 2 = 225. At 101,
        // 301 wide, 247 / 2 is cut to 123 and the start is 226, with the odd unit left over on the
        // right.
        const double expected = x + 2 + FloorDiv(width - 4 - textUnits, 2);
        QVERIFY2(std::abs(b.left() / PtX - expected) < 0.05,
                 qPrintable(QStringLiteral("%1 vs %2").arg(b.left() / PtX).arg(expected)));
        // And the text is centred within half a unit.
        const double mid = (b.left() + b.right()) / 2 / PtX;
        // Rounding the text width up can move the middle left by nearly half a unit, and dropping
        // the odd unit by another half, so the bound is one unit in all.
        QVERIFY(std::abs(mid - (x + width / 2.0)) <= 1.0);
    }

    // Rotated text runs up the page with the tops of the letters facing left. So the box's left
    // edge is the top of the letters, its bottom is where the text starts and its top is where the
    // text ends.
    void rotated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("topEdge");   // x of the letters' tops
        QTest::addColumn<double>("lowerEnd");  // y where the text starts (-1: not checked)
        QTest::addColumn<double>("upperEnd");  // y where the text ends (-1: not checked)
        QTest::newRow("code 4 starts 1 above the bottom") << "Вверх" << 502.0 << 499.0 << -1.0;
        QTest::newRow("code 5 ends 1 below the top") << "Кверху" << 562.0 << -1.0 << 301.0;
        QTest::newRow("second rotated line one step right") << "Столбец2" << 617.0 << 499.0 << -1.0;
    }
    void rotated()
    {
        QFETCH(QString, text);
        QFETCH(double, topEdge);
        QFETCH(double, lowerEnd);
        QFETCH(double, upperEnd);
        const QRectF b = word(text).box;
        // Text that was not turned would be wider than high and stop here, before its edges are
        // compared with numbers meant for rotated text.
        QVERIFY(b.height() > b.width());  // runs up the page
        QVERIFY2(std::abs(b.left() / PtX - topEdge) < 0.05, qPrintable(QString::number(b.left() / PtX)));
        if (lowerEnd >= 0)
            QVERIFY2(std::abs(b.bottom() / PtY - lowerEnd) < 0.05, qPrintable(QString::number(b.bottom() / PtY)));
        if (upperEnd >= 0)
            QVERIFY2(std::abs(b.top() / PtY - upperEnd) < 0.05, qPrintable(QString::number(b.top() / PtY)));
    }

    void rotatedCentred()
    {
        const QRectF b = word(QStringLiteral("Середина")).box;
        const int textUnits = CeilUnits(b.height(), PtY);
        // 499 is the lowest place the text may start, and 198 is the height less one unit at
        // either end. A text of 61 units gives 137 / 2, cut to 68, so it starts at 431 and the odd
        // unit stays above it.
        const double lower = 300 + 200 - 1 - FloorDiv(198 - textUnits, 2);
        QVERIFY2(std::abs(b.bottom() / PtY - lower) < 0.05, qPrintable(QString::number(b.bottom() / PtY)));
    }

    void characterHeight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("emUnits");
        QTest::newRow("10 pt: 13 units") << "Левыйтекст" << 13;
        QTest::newRow("12 pt: 16 units") << "Крупная" << 16;
        QTest::newRow("8 pt: 11 units") << "Мелкая" << 11;
    }
    void characterHeight()
    {
        QFETCH(QString, text);
        QFETCH(int, emUnits);
        const QRectF b = word(text).box;
        // The box of a word is as high as the character cell, not the em. Dividing by CellPerEm
        // gets the em back: a 13-unit em has a cell of about 14.5 units.
        QVERIFY2(std::abs(b.height() / PtY / CellPerEm - emUnits) < 0.05,
                 qPrintable(QString::number(b.height() / PtY / CellPerEm)));
    }

    void specialCharactersPrintLiterally()
    {
        QStringList got;
        // Takes whatever has its top at 380 + 1, so no other box may put a word at that height.
        // The words are joined in the order they were read, and a word split in two would show up
        // as an extra space.
        for (const pdftext::Word &w : m_words)
            if (std::abs(w.box.top() / PtY - 381) < 0.1)
                got << w.text;
        QCOMPARE(got.join(u' '), QStringLiteral("[Поле] {1} & <b> %1 \\n 100% №5 «Ё» \"x\" 'y' $A$1"));
    }

    void secondLineIsClipped()
    {
        // Box (100, 330, 120, 18): the second line's cell starts at y 346, the clip ends at 349.
        const int dpi = 300;
        const QImage page = pdftext::raster(m_pdf, dpi);
        QVERIFY(!page.isNull());
        // Report units to pixels. The unit's size is given separately for the two axes, so the
        // caller passes the one that fits the coordinate.
        const auto px = [&](double units, double unitInches) { return int(std::lround(units * unitInches * dpi)); };
        // Counts pixel rows, not pixels: one pixel darker than mid-grey makes a row count, and the
        // scan goes on to the next row. The columns run from the box's left edge to one unit past
        // its right edge.
        auto inkRows = [&](int y0, int y1) {
            int rows = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = px(100, ReportUnit::InchesX); x < px(221, ReportUnit::InchesX); ++x) {
                    if (qGray(page.pixel(x, y)) < 128) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        };
        // Without this the next check would also pass on a blank page. The rows below start half a
        // unit past the clip, to keep clear of its edge, and stop at 370, before the box at 380.
        QVERIFY(inkRows(px(331, ReportUnit::InchesY), px(346, ReportUnit::InchesY)) > 10);  // first line drawn
        QCOMPARE(inkRows(px(349.5, ReportUnit::InchesY), px(370, ReportUnit::InchesY)), 0);  // nothing below the clip
    }

    // A report without ResetReport() has no page to lay out. Both ways of noticing it are checked:
    // asking for the layout error directly, and the writer that returns false and fills in the
    // error.
    void layoutErrorWithoutPage()
    {
        Report empty;
        QVERIFY(!ReportLayoutError(empty).isEmpty());
        QString error;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!WriteReportPdf(empty, &buffer, &error));
        QVERIFY(!error.isEmpty());
    }

    void unwritablePdfNamesTheFile()
    {
        Report r;
        // Gives the report a page, so that the layout succeeds and the missing folder is the
        // reason for the failure.
        r.ResetReport();
        const QString target = m_dir.filePath(QStringLiteral("missing-folder/out.pdf"));
        QString error;
        QVERIFY(!WriteReportPdf(r, target, &error));
        QVERIFY2(error.contains(QStringLiteral("out.pdf")), qPrintable(error));
        QVERIFY(!QFile::exists(target));
    }

    void failedWriteKeepsOldFile()
    {
        // An empty report fails to lay out: the earlier PDF must stay whole.
        const QString target = m_dir.filePath(QStringLiteral("keep.pdf"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        // Closing flushes "old" to disk, so there is a real earlier file to keep when the write
        // below fails.
        f.close();
        QString error;
        QVERIFY(!WriteReportPdf(Report(), target, &error));
        QFile again(target);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("old"));
    }

    // A box is clipped where its glyphs' ink reaches its edge, and only there.
    void clipOnlyWhereInkReachesTheEdge_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("room all round") << 300 << 30 << ReportAdjust::Left << false << "Иванов Пётр" << false;
        QTest::newRow("italic, room all round") << 300 << 30 << ReportAdjust::Right << true << "Иванов Пётр" << false;
        QTest::newRow("wider than the box") << 40 << 30 << ReportAdjust::Left << false << "Длинноеслово" << true;
        // 10 points: the baseline 12.8 units below the top, the clip's edge 15, the
        // descenders 2.7 units long.
        QTest::newRow("descenders cut") << 300 << 14 << ReportAdjust::Left << false << "друг" << true;
        // Same box as the row above, but the ink ends near the baseline at 12.8, inside the edge
        // at 15. The character cell reaches to about 15.5 in both rows, so the answer has to come
        // from the ink and not from the cell.
        QTest::newRow("no descenders") << 300 << 14 << ReportAdjust::Left << false << "72 часа" << false;
        QTest::newRow("rotated, room all round") << 30 << 300 << (ReportAdjust::Rotated | ReportAdjust::Center) << false
                                                 << "Иванов" << false;
        // Rotated text runs along the height, so the length to fit into is 40 here, not 30.
        QTest::newRow("rotated, wider than the box") << 30 << 40 << ReportAdjust::Rotated << false << "Длинноеслово"
                                                     << true;
    }
    void clipOnlyWhereInkReachesTheEdge()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, adjust);
        QFETCH(bool, italic);
        QFETCH(QString, text);
        QFETCH(bool, clipped);
        Report r;
        r.ResetReport();
        TextBox &box = r.AddTextBox(100, 100, width, height, adjust);
        box.italic = italic;
        AddLine(box, text);
        // Glyphs are measured for the device's resolution, yet the decision about a box must come
        // out the same at each of these.
        for (const double dpi : {150.0, 300.0, 1200.0}) {
            // Nothing is painted, so one pixel is enough: the image only lends its resolution to
            // the layout. Qt wants dots per metre, hence the division by 0.0254 metres to the
            // inch.
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(qRound(dpi / 0.0254));
            device.setDotsPerMeterY(qRound(dpi / 0.0254));
            const ReportPageLayout layout = LayoutReportPage(r.pages().front(), &device, dpi, dpi);
            QCOMPARE(layout.clipNeeded.size(), size_t(1));
            QCOMPARE(bool(layout.clipNeeded[0]), clipped);
        }
    }

    // Leaving the clip out where the ink stays inside changes no pixel of the page.
    void unclippedBoxesDrawAsClipped()
    {
        Report r;
        r.ResetReport();
        const QStringList texts{"Иванов Пётр Сидорович", "72 часа", "друг", "отлично (5)", "Длинноеслово", "№ 123"};
        int y = 60;
        // Six texts in three adjustments make 18 boxes for each height. The low heights cut
        // descenders and the long texts overrun the 100 units, while the rest fit, so clipped and
        // unclipped boxes both occur.
        for (const int height : {13, 14, 18, 30}) {
            int x = 20;
            for (const QString &text : texts) {
                for (const int adjust : {ReportAdjust::Left, ReportAdjust::Right, ReportAdjust::Center}) {
                    TextBox &box = r.AddTextBox(x, y, 100, height, adjust);
                    // Ties a face to each adjustment, so plain, italic and bold are all drawn,
                    // with the slanted letters up against the right margin.
                    box.italic = adjust == ReportAdjust::Right;
                    box.bold = adjust == ReportAdjust::Center;
                    AddLine(box, text);
                    x += 110;
                    // Six boxes to a row: the last starts at 570 and ends at 670, clear of the
                    // rotated box at 700. The gaps, 10 units across and 4 down, leave paper where
                    // escaping ink would show.
                    if (x > 650) {
                        x = 20;
                        y += height + 4;
                    }
                }
            }
            y += 40;
        }
        TextBox &rotated = r.AddTextBox(700, 100, 20, 200, ReportAdjust::Rotated | ReportAdjust::Center);
        AddLine(rotated, QStringLiteral("Иванов 72"));
        for (const double dpi : {96.0, 300.0}) {
            // An empty page gives an image of the right size and resolution. The two copies share
            // its pixels until they are painted on, and blank itself stays untouched.
            const QImage blank = RenderReportPageImage(ReportPage(), dpi);
            QImage asDrawn = blank;
            QImage allClipped = blank;
            const ReportPageLayout layout = LayoutReportPage(r.pages().front(), &asDrawn, dpi, dpi);
            // Both kinds must be present, or the comparison of the two images would prove nothing.
            QVERIFY(std::count(layout.clipNeeded.begin(), layout.clipNeeded.end(), 0) > 10);
            QVERIFY(std::count(layout.clipNeeded.begin(), layout.clipNeeded.end(), 1) > 5);
            ReportPageLayout clippedLayout = layout;
            std::fill(clippedLayout.clipNeeded.begin(), clippedLayout.clipNeeded.end(), 1);
            // The cast makes both pairs the same type, which the braced list needs: layout is
            // const and clippedLayout is not. The painter lives for one turn of the loop, so
            // painting has ended before the images are compared.
            for (auto [image, l] : {std::pair(&asDrawn, &layout), std::pair(&allClipped, static_cast<const ReportPageLayout *>(&clippedLayout))}) {
                QPainter painter(image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                PaintReportPage(painter, *l);
            }
            // Two pages left empty would be equal as well.
            QVERIFY(asDrawn != blank);
            QVERIFY(asDrawn == allClipped);
        }
    }

    void imageMatchesLayout()
    {
        // The preview and image path draws the same text as the PDF: ink where the left
        // box's text is, none in an empty area.
        Report r;
        r.ResetReport();
        AddLine(r.AddTextBox(100, 100, 300, 18), QStringLiteral("ШШШШШШ"));
        const QImage img = RenderReportPageImage(r.pages().front(), 150);
        // A4 at 150 dpi: 210 mm is 1240.2 pixels and 297 mm is 1753.9, each rounded to the
        // nearest.
        QCOMPARE(img.width(), 1240);
        QCOMPARE(img.height(), 1754);
        bool ink = false;
        for (int y = int(101 * ReportUnit::InchesY * 150); y < int(115 * ReportUnit::InchesY * 150); ++y)
            for (int x = int(102 * ReportUnit::InchesX * 150); x < int(150 * ReportUnit::InchesX * 150); ++x)
                ink = ink || qGray(img.pixel(x, y)) < 128;
        QVERIFY(ink);
        QCOMPARE(qGray(img.pixel(600, 1500)), 255);
    }
};

// Layout and text drawing run in this process too, and Qt needs a GUI application object for
// fonts.
QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
