// The list of boxes whose text does not wholly show on paper, and the bounded layout of
// texts of any length.
#include "document/record.h"
#include "main/pages/arrangement.h"
#include "printing/overflow.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/sheetentries.h"
#include "settings/inifile.h"
#include "settings/settings.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

// Builds settings from ini text held in memory: the edition goes in as the first key of [Settings]
// and `more` is appended after it. Because the pieces are simply joined, each line in `more` has
// to end with \r\n, as in "ProfEduType=2\r\n".
Settings MakeSettings(int edition, const QByteArray &more = {})
{
    Settings s;
    LoadSettings(s,
                 IniFile::fromBytes("[Settings]\r\nSuplentVersion=" + QByteArray::number(edition) + "\r\n" + more),
                 true, QStringLiteral("/tmp"));
    return s;
}

// Picks the sheet's builder by comparing `sheet` with the names in SheetPdfEntries() and runs it
// on the given settings and record. The loop does not stop at a match, so an unknown name shows up
// afterwards as a report that still has no pages.
Report Build(const QString &sheet, const Settings &settings, const Record &record)
{
    Report report;
    for (const SheetPdfEntry &e : SheetPdfEntries())
        if (sheet == QLatin1String(e.name))
            e.build(report, SheetPdfInput{settings, record});
    // qFatal ends the whole run, so a misspelt sheet in a data row cannot pass for a sheet on
    // which nothing overflows. A builder that adds no page stops here too.
    if (report.pages().empty())
        qFatal("unknown sheet %s", qPrintable(sheet));
    return report;
}

// Turns an item name into its reference and ends the run on a name FindItem does not know. That
// lets the callers use the result without a check of their own.
ItemRef Item(const QString &name)
{
    const std::optional<ItemRef> item = FindItem(name);
    if (!item)
        qFatal("unknown item %s", qPrintable(name));
    return *item;
}

// A record holding `text` in `item`, and "item=text" pairs of `others`.
Record WithText(const QString &item, const QString &text, const QStringList &others = {})
{
    Record r;
    // The grid is set up before any text goes in, because the items set below may be its cells,
    // such as DisciplineGrid[3].Discipline.
    r.rebuildDisciplineGrid(54, {});
    r.setText(Item(item), text);
    // Each pair is split at its first '=': "DisciplineGrid[3].AudTime=72" gives the item
    // DisciplineGrid[3].AudTime and the text 72. A later '=' would stay in the text.
    for (const QString &pair : others)
        r.setText(Item(pair.section(u'=', 0, 0)), pair.section(u'=', 1));
    return r;
}

// Returns the first entry that belongs to the named item, or nullptr. Entries of boxes without an
// item are passed over. The pointer leads into `list`, so the list has to outlive it and stay
// unchanged.
const OverflowBox *Find(const std::vector<OverflowBox> &list, const QString &item)
{
    for (const OverflowBox &o : list)
        if (o.item && ItemName(*o.item) == item)
            return &o;
    return nullptr;
}

// Joins the messages of all reported boxes, one to a line, so that a failed check shows which
// boxes were listed and what they lost.
QString Names(const std::vector<OverflowBox> &list)
{
    QStringList names;
    for (const OverflowBox &o : list)
        names << OverflowMessage(o);
    return names.join(u'\n');
}

// The rows that use this text expect "управления", its last word, among what is lost. Changing the
// end of the text means changing those rows too.
const QString LongQualification = QStringLiteral(
    "Программное обеспечение вычислительной техники и автоматизированных систем программного управления");
// Built from LongQualification, which must stay defined above it: globals of one source file are
// initialized from top to bottom. Its rows look for the new last word, "промышленности".
const QString LongerQualification =
    LongQualification + QStringLiteral(" и вычислительных комплексов реального времени для промышленности");
// The last word, "предприятием", is what the page2 rows look for in the lost part.
const QString LongDiscipline = QStringLiteral(
    "Основы алгоритмизации и программирования с практикумом по разработке программного обеспечения "
    "автоматизированных систем управления предприятием");

// A text of `length` characters: words of 11 letters, or one word with no space at all.
QString LongText(qsizetype length, bool spaces)
{
    // The text starts as one unbroken word. With `spaces`, the characters at 11, 23, 35 and so on
    // become blanks, so a length of 200,000 holds 16,666 blanks and 183,334 letters.
    QString text(length, u'ж');
    if (spaces)
        for (qsizetype i = 11; i < length; i += 12)
            text[i] = u' ';
    return text;
}

} // namespace

// Most tests here fill a record, let a sheet builder turn it into a report and compare what
// OverflowingBoxes returns with the expected loss; the last two make a report by hand with a
// single box. The expected results depend on real text measurement, so they name a piece of the
// lost text or a range of counts where the exact break is not fixed.
class TestOverflow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One long text on each sheet family: the box that loses it, how, and what is lost.
    void sheets_data()
    {
        // The values in each row follow the order of these columns, and sheets() fetches them by
        // the same names and types, so a change to a column has to be made in all three places.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        // A set of OverflowKind bits, since one box can lose its text in more than one way. The
        // test compares the whole set, so an extra kind fails as well as a missing one.
        QTest::addColumn<int>("kinds");
        QTest::addColumn<QString>("lost");       // a piece of what does not show
        QTest::addColumn<QString>("neighbour");  // the box the text runs into
        QTest::addColumn<QStringList>("others"); // texts of other items

        const QByteArray ed0 = "SuplentVersion=0\r\n";
        // Forty digits with no blank, so there is no place between words to wrap at. The expected
        // piece "7890" is the end of the text.
        const QString wide = QStringLiteral("1234567890123456789012345678901234567890");
        QTest::newRow("diplom, wrapped lines") << "diplom" << QByteArray() << "edSpecDiplom2" << LongQualification
                                               << OverflowKind::TooManyLines << "управления" << "" << QStringList();
        // The unbroken number is reported as too wide, not as having too many lines, which sets
        // this case apart from the wrapped qualification above.
        QTest::newRow("diplom, too wide") << "diplom" << QByteArray() << "edRegNoDiplom" << wide
                                          << OverflowKind::TooWide << "7890" << "" << QStringList();
        QTest::newRow("diplom landscape, wrapped lines")
            << "diplom" << QByteArray("ProfEduType=2\r\n") << "edSpecDiplom2" << LongQualification
            << OverflowKind::TooManyLines << "управления" << "" << QStringList();
        QTest::newRow("diplom edition 0, wrapped lines") << "diplom" << ed0 << "edQualifyDiplom2" << LongQualification
                                                         << OverflowKind::TooManyLines << "управления" << "" << QStringList();
        QTest::newRow("certificate, wrapped lines") << "certificate" << QByteArray() << "edQualifyCertificate2"
                                                    << LongQualification << OverflowKind::TooManyLines
                                                    << "управления" << "" << QStringList();
        QTest::newRow("spo, wrapped lines") << "spo" << QByteArray() << "edQualify" << LongerQualification
                                            << OverflowKind::TooManyLines << "промышленности" << "" << QStringList();
        QTest::newRow("spo edition 0, too wide") << "spo" << ed0 << "edRegNo" << wide << OverflowKind::TooWide
                                                 << "7890" << "" << QStringList();
        QTest::newRow("npo, wrapped lines") << "npo" << QByteArray() << "edSpecialNPO1" << LongQualification
                                            << OverflowKind::TooManyLines << "управления" << "" << QStringList();
        QTest::newRow("academ, wrapped lines") << "academ" << QByteArray() << "edSpecial41" << LongQualification
                                               << OverflowKind::TooManyLines << "управления" << "" << QStringList();
        QTest::newRow("certsup, wrapped lines") << "certsup" << QByteArray() << "edQualify5" << LongerQualification
                                                << OverflowKind::TooManyLines << "промышленности" << ""
                                                << QStringList();
        // The hours column of the same row is filled, so the name both loses lines and runs into
        // printed text. The neighbour expected is the hours cell, although the grade cell is
        // filled as well.
        QTest::newRow("page2, discipline under the hours")
            << "page2" << QByteArray() << "DisciplineGrid[3].Discipline" << LongDiscipline
            << (OverflowKind::TooManyLines | OverflowKind::IntoNeighbour) << "предприятием"
            << "DisciplineGrid[3].AudTime"
            << QStringList{"DisciplineGrid[3].AudTime=72", "DisciplineGrid[3].Value=отлично"};
        // The same name with the hours and grade columns empty runs over nothing printed.
        QTest::newRow("page2, discipline, empty columns")
            << "page2" << QByteArray() << "DisciplineGrid[3].Discipline" << LongDiscipline
            << OverflowKind::TooManyLines << "предприятием" << "" << QStringList();
        // The grade cell beside it is filled, yet no neighbour is expected.
        QTest::newRow("page3, too wide") << "page3" << QByteArray() << "DisciplineGrid8[5].AudTime" << wide
                                         << OverflowKind::TooWide << "7890" << ""
                                         << QStringList{"DisciplineGrid8[5].Value=5"};  // cut at its own edge
    }

    void sheets()
    {
        QFETCH(QString, sheet);
        QFETCH(QByteArray, settings);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, kinds);
        QFETCH(QString, lost);
        QFETCH(QString, neighbour);
        QFETCH(QStringList, others);

        // Edition 2 is the base for each row. A row for edition 0 brings its own SuplentVersion
        // line, which lands after this one in the ini text.
        const Settings s = MakeSettings(2, settings);
        const Report report = Build(sheet, s, WithText(item, text, others));
        const std::vector<OverflowBox> list = OverflowingBoxes(report);
        // Exactly one entry is required, so the neighbouring texts and the sheet's other boxes
        // must not be reported along with the long one.
        QVERIFY2(list.size() == 1, qPrintable(Names(list)));
        const OverflowBox *o = Find(list, item);
        QVERIFY2(o, qPrintable(Names(list)));
        QCOMPARE(o->kinds, kinds);
        QCOMPARE(o->page, 0);
        QCOMPARE(o->caption, item);  // no caption source: the item's name
        // `page` and `box` are indexes into the report. Following them has to lead back to the box
        // of the same item, which is what a caller needs to mark the box on the page.
        QCOMPARE(report.pages()[0].boxes[size_t(o->box)].item, Item(item));
        // Lost text is checked for the two kinds that hide part of it. A row with IntoNeighbour
        // alone would skip this block.
        if (kinds & (OverflowKind::TooWide | OverflowKind::TooManyLines)) {
            QVERIFY2(o->lost.contains(lost), qPrintable(o->lost));
            // lostCharacters leaves blanks out. The pieces in the rows contain none, so their
            // length is a lower bound: losing "управления" means at least 10 characters.
            QVERIFY(o->lostCharacters >= lost.size());
            QVERIFY(o->lostWords >= 1);
            // What is lost is the end of the text, never more than the text.
            QVERIFY(o->lostCharacters < text.size());
        }
        // An empty name in the row stands for no neighbour, which the entry expresses as the index
        // -1.
        if (neighbour.isEmpty()) {
            QCOMPARE(o->neighbour, -1);
        } else {
            QVERIFY(o->neighbourItem);
            QCOMPARE(ItemName(*o->neighbourItem), neighbour);
            QVERIFY(!o->intoNeighbour.isEmpty());
            // The part said to run into the neighbour has to occur word for word in the source
            // text, whatever line breaks the layout made.
            QVERIFY(text.contains(o->intoNeighbour));
        }
    }

    // Short texts with descenders in every item fit every box of every sheet, in every
    // edition and kind: nothing is reported that the paper does not lose.
    void shortTextsFitEverywhere_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QByteArray>("settings");
        // Crosses each sheet with editions 0 to 2 and kinds 0 to 3, which makes 12 rows a sheet. A
        // new entry in SheetPdfEntries() is covered without a change here.
        for (const SheetPdfEntry &e : SheetPdfEntries()) {
            for (int edition = 0; edition <= 2; ++edition) {
                for (int kind = 0; kind <= 3; ++kind) {
                    // These lines are the whole content of the section, because the test loads
                    // them directly and not through MakeSettings. The edition therefore stands in
                    // the text once.
                    const QByteArray more = "SuplentVersion=" + QByteArray::number(edition) + "\r\nProfEduType=" +
                                            QByteArray::number(kind) + "\r\nCopySign=1\r\nQualifyMode=1\r\n";
                    QTest::addRow("%s ed%d kind%d", e.name, edition, kind) << QString::fromLatin1(e.name) << more;
                }
            }
        }
    }

    void shortTextsFitEverywhere()
    {
        QFETCH(QString, sheet);
        QFETCH(QByteArray, settings);
        Record r;
        r.rebuildDisciplineGrid(54, {});
        // Fills all items at once, so a box that is too small for even one short line is found on
        // whichever sheet prints it. The "у" reaches below the baseline and tests the height of
        // the box, not just its width.
        for (const ItemRef &item : AllItems())
            r.setText(item, QStringLiteral("Ру"));
        Settings s;
        LoadSettings(s, IniFile::fromBytes("[Settings]\r\n" + settings), true, QStringLiteral("/tmp"));
        const Report report = Build(sheet, s, r);
        const std::vector<OverflowBox> list = OverflowingBoxes(report);
        QVERIFY2(list.empty(), qPrintable(Names(list)));
    }

    void captionsComeFromTheFunction()
    {
        const Report report = Build(QStringLiteral("diplom"), MakeSettings(2), WithText("edSpecDiplom2", LongQualification));
        // The optional second argument supplies the caption for an item. Without it, as in
        // sheets(), the caption is the item's own name.
        const std::vector<OverflowBox> list =
            OverflowingBoxes(report, [](const ItemRef &item) { return pages::ItemCaption(item, 2); });
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].caption, QStringLiteral("по специальности, строка 2"));
        // Just the fixed start of the message is compared, because where the visible part ends
        // depends on the measured text. The last word is looked for separately.
        QVERIFY2(OverflowMessage(list[0]).startsWith(
                     QStringLiteral("Не помещается: по специальности, строка 2 — не видно «")),
                 qPrintable(OverflowMessage(list[0])));
        QVERIFY(OverflowMessage(list[0]).contains(QStringLiteral("управления")));
    }

    void itemCaptions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("caption");
        // The rows cover the different sources of a caption. A field in a block gets its line
        // number, a row with a single field such as edTown gets none, and a grid index is used as
        // it stands: [12] reads "строка 12".
        QTest::newRow("first of a block") << "edSpecDiplom1" << 2 << "по специальности, строка 1";
        QTest::newRow("row caption, one field") << "edTown" << 0 << "Город";
        QTest::newRow("row caption, block") << "edSchool[3]" << 0 << "Учебное заведение (построчно), строка 3";
        QTest::newRow("small print under") << "edRegNo" << 0 << "регистрационный номер";
        QTest::newRow("grid cell") << "DisciplineGrid[12].Discipline" << 2 << "Наименование дисциплины, строка 12";
        QTest::newRow("grid hours") << "DisciplineGrid8[3].AudTime" << 2 << "Количество аудиторных часов, строка 3";
    }

    void itemCaptions()
    {
        QFETCH(QString, item);
        QFETCH(int, edition);
        QFETCH(QString, caption);
        // The caption is worked out from the item and the edition alone, so no record or report is
        // built.
        QCOMPARE(pages::ItemCaption(Item(item), edition), caption);
    }

    void neighbourAndMessage()
    {
        const Report report =
            Build(QStringLiteral("page2"), MakeSettings(2),
                  WithText("DisciplineGrid[3].Discipline", LongDiscipline, {"DisciplineGrid[3].AudTime=72"}));
        // The same function names both the box that overflows and the neighbour it runs into,
        // which is why one lambda is enough for both captions checked below.
        const std::vector<OverflowBox> list =
            OverflowingBoxes(report, [](const ItemRef &item) { return pages::ItemCaption(item, 2); });
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].neighbourCaption, QStringLiteral("Количество аудиторных часов, строка 3"));
        const QString message = OverflowMessage(list[0]);
        QVERIFY2(message.startsWith(QStringLiteral("Не помещается: Наименование дисциплины, строка 3 — не видно «")),
                 qPrintable(message));
        // The leading » closes the quotation of the text that runs over, so this also checks that
        // the quoted text stands directly before the neighbour's name.
        QVERIFY2(message.contains(QStringLiteral("» заходит на поле «Количество аудиторных часов, строка 3»")),
                 qPrintable(message));
    }

    // A text of any length lays out: the box is reported with all it loses, and the page
    // shows exactly what a text cut to its visible start shows.
    void hugeTexts_data()
    {
        QTest::addColumn<QString>("item");
        // Counted in QString characters, two bytes each in memory. The longest rows therefore hold
        // about 16 MB of text.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("spaces");
        QTest::addColumn<int>("adjust");  // -1: as the sheet has it
        QTest::newRow("200 KB of words") << "edSpecDiplom2" << 200'000 << true << -1;
        QTest::newRow("200 KB, one word") << "edSpecDiplom2" << 200'000 << false << -1;
        QTest::newRow("8 MB, one word") << "edSpecDiplom2" << 8'000'000 << false << -1;
        QTest::newRow("8 MB of words") << "edRegNoDiplom" << 8'000'000 << true << -1;
        // The same unbroken word is laid out with three alignments, because the alignment decides
        // which part of an overlong line falls inside the box.
        QTest::newRow("200 KB, one word, right") << "edRegNoDiplom" << 200'000 << false << 1;
        QTest::newRow("200 KB, one word, left") << "edRegNoDiplom" << 200'000 << false << 0;
        QTest::newRow("200 KB, one word, justified") << "edRegNoDiplom" << 200'000 << false << 3;
    }

    void hugeTexts()
    {
        QFETCH(QString, item);
        QFETCH(int, length);
        QFETCH(bool, spaces);
        QFETCH(int, adjust);
        const QString text = LongText(length, spaces);
        Report report = Build(QStringLiteral("diplom"), MakeSettings(2), WithText(item, text));
        // Replaces the whole adjust value of each box on the sheet, not just of the one under
        // test. The const_cast is needed because pages() gives const access; the report itself is
        // a non-const local, so writing to its boxes is allowed.
        if (adjust >= 0)
            for (const ReportPage &page : report.pages())
                for (TextBox &box : const_cast<ReportPage &>(page).boxes)
                    box.adjust = adjust;

        const std::vector<OverflowBox> list = OverflowingBoxes(report);
        QCOMPARE(list.size(), size_t(1));
        const OverflowBox &o = list[0];
        const qsizetype letters = text.size() - text.count(u' ');
        // Fewer than 200 letters may show, and at least one must. For 200,000 letters in one word
        // the accepted loss is 199,801 to 199,999.
        QVERIFY2(o.lostCharacters > letters - 200 && o.lostCharacters < letters,
                 qPrintable(QString::number(o.lostCharacters)));
        // The quoted text is capped at 100 characters, while lostCharacters still counts the full
        // loss. A message about millions of letters stays short this way.
        QVERIFY(!o.lost.isEmpty() && o.lost.size() <= 100);

        // The same sheet with the text cut to what can show looks the same. A centred or
        // right-aligned word that long shows its middle or its end: cut accordingly.
        Report shortReport = report;
        // The cut keeps as many characters as the layout's own limit for a line, so the short text
        // still has to fill the box as the huge one does.
        const qsizetype keep = ReportLineLimit;
        for (const ReportPage &page : shortReport.pages()) {
            for (TextBox &box : const_cast<ReportPage &>(page).boxes) {
                if (box.item != Item(item))
                    continue;
                // adjust holds more than the horizontal alignment, so the other bits are masked
                // off before the comparison.
                const int align = box.adjust & ReportAdjust::HorizontalMask;
                // Left-aligned and justified text, and text with blanks, show their beginning. One
                // overlong word shows its last `keep` characters when right-aligned. When centred
                // it shows those starting at (size - keep) / 2, which leaves equal parts off both
                // sides.
                QString cut = text.left(keep);
                if (!spaces && align == ReportAdjust::Right)
                    cut = text.right(keep);
                else if (!spaces && align == ReportAdjust::Center)
                    cut = text.mid((text.size() - keep) / 2, keep);
                box.lines = QStringList{cut};
            }
        }
        const QImage huge = RenderReportPageImage(report.pages()[0], 150);
        const QImage cut = RenderReportPageImage(shortReport.pages()[0], 150);
        // Both images come from the same renderer at 150 dpi, so they can be compared pixel for
        // pixel. Any shift caused by shortening the text would show up here.
        QVERIFY(huge == cut);

        // And it goes into a PDF like any other sheet.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY2(WriteReportPdf(report, &pdf, &error), qPrintable(error));
        // The bound is the same for the rows of 8,000,000 characters, so the file must not grow
        // with the length of the text.
        QVERIFY(pdf.size() < 200'000);
    }

    // What is lost reads in the order of the text: the sliver of line 2, then the lines
    // that never reach the box.
    void lostTextReadsInOrder()
    {
        Report report;
        // A new report has no pages. ResetReport gives it the one that AddTextBox needs.
        report.ResetReport();
        TextBox &box = report.AddTextBox(100, 100, 100, 18);
        // Eleven different words, so a swapped or repeated line would be noticed. The text is 64
        // characters long, below the 100 that `lost` may hold, which lets the exact counts below
        // work.
        const QString text = QStringLiteral("альфа бета гамма дельта эпсилон дзета эта тета йота каппа лямбда");
        AddLine(box, text);
        const std::vector<OverflowBox> list = OverflowingBoxes(report);
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].kinds, OverflowKind::TooManyLines);
        // Being an exact ending of the text proves that the lost lines were joined in order with
        // single blanks. Not starting with the first word proves that the visible line was left
        // out.
        QVERIFY2(text.endsWith(list[0].lost) && !list[0].lost.startsWith(QStringLiteral("альфа")),
                 qPrintable(list[0].lost));
        QCOMPARE(list[0].lostWords, qsizetype(list[0].lost.count(u' ') + 1));
        QCOMPARE(list[0].lostCharacters, list[0].lost.size() - list[0].lost.count(u' '));
    }

    // A box with no room at all loses all it holds.
    void boxWithoutRoom()
    {
        Report report;
        report.ResetReport();
        TextBox &box = report.AddTextBox(100, 100, 200, -5);
        AddLine(box, QStringLiteral("два слова"));
        const std::vector<OverflowBox> list = OverflowingBoxes(report);
        QCOMPARE(list.size(), size_t(1));
        // The blank is not counted: 3 letters and 5 letters make 8 characters in 2 words.
        QCOMPARE(list[0].lostCharacters, 8);
        QCOMPARE(list[0].lostWords, 2);
        // With neither an item nor a caption function to name it, the box is described by its own
        // text.
        QCOMPARE(list[0].caption, QStringLiteral("надпись «два слова»"));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestOverflow)
#include "tst_overflow.moc"
