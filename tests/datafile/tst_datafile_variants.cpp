// The older layouts the program still reads. Every line of a fixture holds the
// name of the item it must land in (the trial line holds "1"), so each item is
// checked against its own name.
#include "datafile/datafile.h"
#include "document/grades.h"
#include "document/record.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// Marks text the decoder left alone. It is Cyrillic, so it can't equal a name that namesIn reads
// as Latin-1, and it isn't empty, so a kept item differs from one overwritten with nothing.
const QString Before = QStringLiteral("прежнее");

// Stops the whole run through qFatal when the file can't be opened. An empty array returned
// instead would reach the decoder and show up as a puzzling mismatch far from the cause.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(SUPLENT_FIXTURES "/datafile/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return f.readAll();
}

// Collects the lines as a set, so position and repeats are lost: it tells whether the file names
// an item, not where. The piece after the final line end adds an empty string, which is no item's
// name.
QSet<QString> namesIn(const QByteArray &bytes)
{
    QSet<QString> names;
    for (const QByteArray &line : bytes.split('\n'))
        names.insert(QString::fromLatin1(line).chopped(line.endsWith('\r') ? 1 : 0));
    return names;
}

// Builds a record in which each stored item except the trial number holds Before, so a later
// comparison shows what a decode touched. The grids are created first, because the loop then fills
// their cells. The rows argument should equal the row count in the options given to
// DecodeDataFile.
Record preparedRecord(int rows)
{
    Record r;
    r.createGrids(rows, BuiltInGrades());
    for (const ItemRef &item : AllItems())
        if (IsStoredKind(item.kind) && item.kind != ItemKind::Trial)
            r.setText(item, Before);
    // The fixtures hold "1" on the trial line, so starting from 0 lets a later check for 1 prove
    // that the line was read.
    r.setTrial(0);
    return r;
}

// The items the short SPO and NPO pages of forms A and B lack.
const QStringList FormALacks{"edSchool[5]",    "edSchool[6]",    "edQualify2",       "edQualify3",
                             "edSpecRight[5]", "edSchoolNPO[5]", "edSchoolNPO[6]",   "edExamMoreNPO[7]",
                             "edQualifyNPO3",  "edProfNPO[5]"};
// Differs from FormALacks by two names: edSpecRight[5] and edProfNPO[5] are not listed here.
// oldLayout86Rows uses FormALacks as well, so a change to that list affects more than the rows of
// olderLayouts_data.
const QStringList FormBLacks{"edSchool[5]",    "edSchool[6]",      "edQualify2",    "edQualify3",
                             "edSchoolNPO[5]", "edSchoolNPO[6]",   "edExamMoreNPO[7]", "edQualifyNPO3"};

} // namespace

// The tests decode a fixture, or bytes built on the spot, into a record from preparedRecord and
// then walk AllItems to compare texts. Because a fixture line carries the name of its item, a
// layout that is off by one line puts a neighbour's name into an item and the comparison shows
// both names.
class TestDataFileVariants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Complete files without grids: items the file does not name keep their text.
    void olderLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("lacking");
        QTest::newRow("4.1.2") << "v412_nogrids_ed0.sup" << int(DataFileVariant::Version412) << 0 << FormALacks;
        QTest::newRow("4.2.2") << "v422_nogrids_ed0.sup" << int(DataFileVariant::Version422) << 0 << FormALacks;
        QTest::newRow("4.2.3.338, edition 1")
            << "v4233_nogrids_ed1.sup" << int(DataFileVariant::Version4233) << 1
            << FormBLacks + QStringList{"edPraktic[4]", "edExamMore[7]", "edExamMore[8]", "edExamMore[9]",
                                        "edExamMore[10]"};
    }
    void olderLayouts()
    {
        QFETCH(QString, file);
        QFETCH(int, variant);
        QFETCH(int, edition);
        QFETCH(QStringList, lacking);
        const QByteArray bytes = fixture(file);
        const DataFileOptions options{edition, 2, 54};
        // Checked before decoding, because lines are matched to items by position. A fixture with
        // one line too many or too few would otherwise fail later as a long run of shifted names.
        QCOMPARE(bytes.count("\r\n"), DataFileLineCount(DataFileVariant(variant), options));
        const QSet<QString> named = namesIn(bytes);
        // The main loop takes its expectation from the file itself, so it would accept a fixture
        // that named one of these items after all. This check ties the fixture to the list.
        for (const QString &name : lacking)
            QVERIFY2(!named.contains(name), qPrintable(name));

        Record r = preparedRecord(54);
        DecodeDataFile(bytes, r, DataFileVariant(variant), options);
        QCOMPARE(r.trial(), 1);
        for (const ItemRef &item : AllItems()) {
            if (!IsStoredKind(item.kind) || item.kind == ItemKind::Trial)
                continue;
            // AllItems lists cells up to the largest size of a grid, while this record has 54
            // page-2 rows. A cell such as DisciplineGrid[55].Value has no row here to compare.
            if (item.kind == ItemKind::GridCell && item.index > r.rows(Grid(item.id)))
                continue;
            const QString name = ItemName(item);
            QCOMPARE(r.text(item), named.contains(name) ? name : Before);
        }
        for (const QString &name : lacking)
            QCOMPARE(r.text(name), Before);
    }

    // What is not a data file of the layout asked for is told apart by its lines, with
    // the reason for the user; every layout's own file still reads as one.
    void mismatch_data()
    {
        // An empty reason means the bytes are accepted as the layout asked for; any other value is
        // the full message shown to the user. The edition and save style go into the options, with
        // the page-2 row count fixed at 54.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("saveStyle");
        QTest::addColumn<QString>("reason");
        const QByteArray current = fixture(QStringLiteral("current_cols54_ed2.sup"));
        const QByteArray v412 = fixture(QStringLiteral("v412_nogrids_ed0.sup"));
        const int cur = int(DataFileVariant::Current);
        QTest::newRow("current") << current << cur << 2 << 0 << "";
        QTest::newRow("current, empty lines after it") << current + "\r\n\r\n" << cur << 2 << 0 << "";
        // chopped(2) takes off the final CR LF, so the last line still has its text but no end. It
        // must count as a line, or the file would come out one short.
        QTest::newRow("current, without the last line end") << current.chopped(2) << cur << 2 << 0 << "";
        QTest::newRow("4.1.2 as 4.1.2") << v412 << int(DataFileVariant::Version412) << 0 << 2 << "";
        QTest::newRow("4.2.2 as 4.2.2") << fixture(QStringLiteral("v422_nogrids_ed0.sup"))
                                        << int(DataFileVariant::Version422) << 0 << 2 << "";
        QTest::newRow("4.2.3.338 as 4.2.3.338") << fixture(QStringLiteral("v4233_nogrids_ed1.sup"))
                                                << int(DataFileVariant::Version4233) << 1 << 2 << "";
        QTest::newRow("empty") << QByteArray() << cur << 2 << 0 << "пустой файл";
        // The zero bytes go in after byte 500, with ordinary text on both sides, so a check of the
        // first few bytes alone would miss them.
        QTest::newRow("NUL bytes") << current.left(500) + QByteArray(20, '\0') + current.mid(500) << cur << 2 << 0
                                   << "не файл данных";
        QTest::newRow("no line break") << QByteArray(70000, 'D') << cur << 2 << 0 << "не файл данных";
        // Without grids the old 86-row layout is the 4.1.2 one: both are named.
        QTest::newRow("4.1.2 as current")
            << v412 << cur << 0 << 2
            << "похоже на формат версии 4.1.2 или старый формат с 86 строками 2-й страницы: откройте его командой "
               "«Файл → Открыть данные из версии 4.1.2...» или «Файл → Открыть старый формат в новых настройках 2-й "
               "стр. Приложения...» или преобразуйте программой SupConv";
        QTest::newRow("current as 4.1.2") << current << int(DataFileVariant::Version412) << 2 << 0
                                          << "похоже на текущий формат: откройте его командой «Файл → Открыть...» "
                                             "или преобразуйте программой SupConv";
        // Repeats the first line, with its CR LF, 235 times. That count leads to no suggestion of
        // another layout, so the message gives the number found and the 731 lines needed for
        // edition 2 with 54 rows.
        QTest::newRow("235 lines") << current.left(current.indexOf("\r\n") + 2).repeated(235) << cur << 2 << 0
                                   << "не подходит к формату: в файле 235 строк, а нужно 731";
        // A page-2 row takes three lines, and 94 - 54 = 40 rows are missing, so 120 lines are
        // added: 731 + 120 = 851. They are put at the end and not inside the grid, which shows
        // that the line count alone leads to this reason.
        QByteArray rows94 = current;
        for (int i = 0; i < 3 * 40; ++i)
            rows94 += "x\r\n";
        QTest::newRow("94 page-2 rows") << rows94 << cur << 2 << 0
                                        << "файл записан для 94 строк 2-й страницы Приложения, а в настройках выбрано 54";
        QByteArray trialText = current;
        trialText.replace("\r\n1\r\n", "\r\nedTrial\r\n");
        QTest::newRow("text where the number is")
            << trialText << cur << 2 << 0 << "не файл данных этого формата: в строке 43 стоит «edTrial», а не число";
    }
    void mismatch()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, variant);
        QFETCH(int, edition);
        QFETCH(int, saveStyle);
        QFETCH(QString, reason);
        // The buffer reads the array in place, so bytes has to outlive it. DataFileMismatch takes
        // an open device, not a byte array.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(DataFileMismatch(buffer, DataFileVariant(variant), DataFileOptions{edition, saveStyle, 54}), reason);
    }

    // The old layout with 86 page-2 rows, by rows; the file ends after the
    // diploma section, so everything later reads as empty.
    void oldLayout86Rows()
    {
        const QByteArray bytes = fixture(QStringLiteral("old86_rows_ed2_cut.sup"));
        // With 94 rows the record has room for all 86 rows of the file; rows 87 to 94 get no line
        // and keep Before.
        const DataFileOptions options{2, 1, 94};
        const QSet<QString> named = namesIn(bytes);
        Record r = preparedRecord(94);
        DecodeDataFile(bytes, r, DataFileVariant::OldLayout86, options);
        QCOMPARE(r.trial(), 1);
        // These names are spelled out because the loop below accepts a name missing from the
        // fixture. Row 86 is the last grid row of the layout, so reading it right shows that the
        // grid was read to its end.
        QCOMPARE(r.text(u"DisciplineGrid[86].Value"), QStringLiteral("DisciplineGrid[86].Value"));
        QCOMPARE(r.text(u"edRukObrazUch2"), QStringLiteral("edRukObrazUch2"));
        QCOMPARE(r.text(u"edRukObrazUch"), QStringLiteral("edRukObrazUch"));
        for (const ItemRef &item : AllItems()) {
            if (!IsStoredKind(item.kind) || item.kind == ItemKind::Trial)
                continue;
            const QString name = ItemName(item);
            // Separates two reasons for a name not being in the file. An item the layout has no
            // line for keeps Before, as DisciplineGrid[87].Value does; an item whose line was cut
            // off with the end of the file becomes empty.
            const bool notInLayout = FormALacks.contains(name) || name == u"edTrial1" || name == u"edTrial2" ||
                                     name == u"edSpecial2" || name == u"edSpecialicy2" ||
                                     (item.kind == ItemKind::GridCell && item.id == quint16(Grid::DisciplineGrid) &&
                                      item.index > 86);
            QCOMPARE(r.text(item), named.contains(name) ? name : notInLayout ? Before : QString());
        }
    }

    // The same file with a 54-row grid: rows 55 to 86 are skipped and named,
    // everything after them is read as with 94 rows.
    void oldLayout86RowsIntoFewerRows()
    {
        const QByteArray bytes = fixture(QStringLiteral("old86_rows_ed2_cut.sup"));
        Record wide = preparedRecord(94);
        // This decode with room for all rows is the reference for the narrower one below.
        DecodeDataFile(bytes, wide, DataFileVariant::OldLayout86, {2, 1, 94});
        Record r = preparedRecord(54);
        LostGridRows lost;
        DecodeDataFile(bytes, r, DataFileVariant::OldLayout86, {2, 1, 54}, &lost);
        // Rows are numbered from 1 and both ends are included: 86 rows in the file less 54 in the
        // record leaves 32, which are 55 to 86.
        QCOMPARE(lost.first, 55);
        QCOMPARE(lost.last, 86);
        QCOMPARE(r.text(u"edTown"), QStringLiteral("edTown"));
        QCOMPARE(r.text(u"DisciplineGrid[54].Value"), QStringLiteral("DisciplineGrid[54].Value"));
        QCOMPARE(r.text(u"edRukObrazUch2"), QStringLiteral("edRukObrazUch2"));
        for (const ItemRef &item : AllItems()) {
            // The page-2 grid is left out because the two records differ in its size. The rest
            // must agree, which fails if the lines of the skipped rows are not consumed and the
            // items after them shift.
            if (!IsStoredKind(item.kind) || (item.kind == ItemKind::GridCell && item.id == quint16(Grid::DisciplineGrid)))
                continue;
            QCOMPARE(r.text(item), wide.text(item));
        }
        QCOMPARE(r.trial(), wide.trial());
    }

    // Rows left out are named only when they hold text; "-1" is an empty grade box.
    void emptyRowsLeftOutAreNotNamed_data()
    {
        QTest::addColumn<QString>("row60"); // the AudTime line of row 60
        QTest::addColumn<int>("first");
        // Row 60 lies past the 54 rows of the record but within the 86 of the file, so it is among
        // the rows left out. A result of 0 means that no row with text was lost.
        QTest::newRow("text") << "36" << 60;
        QTest::newRow("empty") << "" << 0;
    }

    void emptyRowsLeftOutAreNotNamed()
    {
        QFETCH(QString, row60);
        QFETCH(int, first);
        // A file of the old layout: every grid line empty, Value lines "-1" as
        // older versions wrote an empty box, every other line "x".
        const DataFileOptions options{2, 1, 54};
        QByteArray bytes;
        // Building the bytes from the layout itself gives one line per layout entry, in the order
        // the decoder expects, so the test holds no line numbers of its own.
        for (const LayoutLine &line : DataFileLayout(DataFileVariant::OldLayout86, options)) {
            if (line.kind != LayoutLine::Cell)
                bytes += "x";
            else if (line.column == GridColumn::Value)
                bytes += "-1";
            else if (line.grid == Grid::DisciplineGrid && line.index == 60 && line.column == GridColumn::AudTime)
                bytes += row60.toLatin1();
            bytes += "\r\n";
        }
        Record r = preparedRecord(54);
        LostGridRows lost;
        DecodeDataFile(bytes, r, DataFileVariant::OldLayout86, options, &lost);
        // One row at most holds text, so first and last are the same. With "36" both are 60,
        // although rows 55 to 86 are all left out; with an empty line the "-1" values must not
        // count and both stay 0.
        QCOMPARE(lost.first, first);
        QCOMPARE(lost.last, first);
        QCOMPARE(r.text(u"edRukObrazUch2"), QStringLiteral("x"));
    }

    // Read in an older layout and written in the current one, every named item
    // lands in the current layout's place.
    void olderFileSavedInTheCurrentLayout()
    {
        Record r = preparedRecord(54);
        DecodeDataFile(fixture(QStringLiteral("v422_nogrids_ed0.sup")), r, DataFileVariant::Version422, {0, 2, 54});
        const QByteArray current = EncodeDataFile(r, {0, 2, 54});
        Record again = preparedRecord(54);
        // The options must match those used for encoding, since the lines carry no item names to
        // find them by. Had the current layout no line for an item read above, that item would
        // hold Before here and its own name in r, and the comparison would fail.
        DecodeDataFile(current, again, DataFileVariant::Current, {0, 2, 54});
        QVERIFY(again == r);
    }
};

QTEST_GUILESS_MAIN(TestDataFileVariants)
#include "tst_datafile_variants.moc"
