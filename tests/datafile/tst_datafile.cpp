/*
 * Checks how a Record is turned into data file bytes and back, and how names are built from its
 * items. A test fills a Record, encodes it with EncodeDataFile or WriteDataFile, decodes the bytes
 * into a second Record under given options, and compares items or bytes; other tests build the
 * bytes by hand to fix how lines are cut and read. The format is positional: a line carries no
 * item name, so variant, edition, save style and grid row count must match between writer and
 * reader. The helpers at the top make the records, and tests share no state beyond the fixture
 * file.
 */
#include "datafile/datafile.h"
#include "datafile/names.h"
#include "document/grades.h"
#include "document/record.h"
#include "text/codepage.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The grids have to exist before a cell can be set or read back, so tests that look at cells start
// here, while tests of plain fields use a bare Record.
Record makeRecord(int gridLines)
{
    Record r;
    r.createGrids(gridLines, BuiltInGrades());
    return r;
}

// Every stored item gets a distinct Cyrillic text; the Value boxes texts that are
// no entry of the grade list.
Record filledRecord(int gridLines)
{
    Record r = makeRecord(gridLines);
    int i = 0;
    for (const ItemRef &item : AllItems()) {
        // The trial is a number with its own setter, not free text, so it is left out of the
        // numbered texts and set after the loop.
        if (!IsStoredKind(item.kind) || item.kind == ItemKind::Trial)
            continue;
        // The running number makes each text unique, so a line that lands in a neighbouring item
        // shows up as a mismatch. The other characters all exist in Windows-1251 and so survive
        // encoding.
        ++i;
        const QString text = item.kind == ItemKind::GridCell && item.column == GridColumn::Value
                                 ? QStringLiteral("оценка №%1 «ё»").arg(i)
                                 : QStringLiteral("Значение %1 — ЁЖЩЪ эюя").arg(i);
        r.setText(item, text);
    }
    // 1 can be told from a lost or unreadable trial line, which decodes to -1.
    r.setTrial(1);
    return r;
}

// Stops the whole run through qFatal when the file is absent. QVERIFY cannot be used here, because
// on failure it executes a plain return, which does not compile in a function that returns a
// value. SUPLENT_FIXTURES has to expand to a string literal, since it is joined to the literal
// next to it.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(SUPLENT_FIXTURES "/datafile/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return f.readAll();
}

// Every stored item's text set to the given text (grid cells of the full grids).
void fillAll(Record &r, const QString &text)
{
    for (const ItemRef &item : AllItems())
        if (IsStoredKind(item.kind) && item.kind != ItemKind::Trial)
            r.setText(item, text);
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the suffix then runs once per table row, with QFETCH
// picking the columns by name. Column names and types must therefore agree in both slots.
class TestDataFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each grid row takes three lines, one per column, and one row count follows gridLines: going
    // from 54 to 58 rows adds 4 * 3 = 12 lines, 731 to 743, and 94 rows give 731 + 40 * 3 = 851.
    // With save style 2 the grids drop out altogether, which leaves 245 lines.
    void lineCounts_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("saveStyle");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<int>("count");
        QTest::newRow("current 54") << int(DataFileVariant::Current) << 0 << 54 << 731;
        QTest::newRow("current 58") << int(DataFileVariant::Current) << 1 << 58 << 743;
        QTest::newRow("current 62") << int(DataFileVariant::Current) << 0 << 62 << 755;
        QTest::newRow("current 94") << int(DataFileVariant::Current) << 1 << 94 << 851;
        QTest::newRow("current, grids not stored") << int(DataFileVariant::Current) << 2 << 94 << 245;
        QTest::newRow("4.2.2") << int(DataFileVariant::Version422) << 0 << 54 << 721;
        QTest::newRow("4.2.3.338") << int(DataFileVariant::Version4233) << 0 << 54 << 723;
        QTest::newRow("4.1.2") << int(DataFileVariant::Version412) << 0 << 54 << 721;
        // The row count passed in is still 54, yet 817 is 96 more than the 721 of 4.1.2, which
        // equals 32 further rows of three lines.
        QTest::newRow("86 rows") << int(DataFileVariant::OldLayout86) << 0 << 54 << 817;
    }
    void lineCounts()
    {
        QFETCH(int, variant);
        QFETCH(int, saveStyle);
        QFETCH(int, gridLines);
        QFETCH(int, count);
        const DataFileOptions options{2, saveStyle, gridLines};
        QCOMPARE(DataFileLineCount(DataFileVariant(variant), options), count);
        // EncodeDataFile takes no variant and writes the current layout, so real output can be
        // counted for that variant alone. The count of line breaks equals the count of lines
        // because the last line is ended by CR LF too.
        if (DataFileVariant(variant) == DataFileVariant::Current)
            QCOMPARE(EncodeDataFile(makeRecord(gridLines), options).count("\r\n"), count);
    }

    void pageTwoStartsAtLine386()
    {
        Record r = makeRecord(54);
        r.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Математика"));
        const QList<QByteArray> l = EncodeDataFile(r, {2, 0, 54}).split('\n');
        QCOMPARE(l.at(385), cp1251::encode(u"Математика\r"));
    }

    // Each line of the fixture names the item it belongs to; the trial line is "1".
    void currentLayoutFixture()
    {
        // The fixture was laid out by columns with 54 rows in edition 2, so the same three options
        // are needed for both decoding and encoding below.
        const QByteArray bytes = fixture(QStringLiteral("current_cols54_ed2.sup"));
        Record r = makeRecord(54);
        DecodeDataFile(bytes, r, DataFileVariant::Current, {2, 0, 54});
        for (const ItemRef &item : AllItems()) {
            if (!IsStoredKind(item.kind) || item.kind == ItemKind::Trial)
                continue;
            // AllItems also lists cells of rows beyond the 54 created here; those have no line in
            // the fixture and are skipped.
            if (item.kind == ItemKind::GridCell && item.index > r.rows(Grid(item.id)))
                continue;
            const Field f = Field(item.id);
            // These four fields have no line in edition 2 and must still hold the text of a fresh
            // Record. The kind is tested first because the id of a group line numbers a group, and
            // that number could equal one of these fields.
            const bool edition1Only = item.kind != ItemKind::GroupLine &&
                                      (f == Field::edTrial1 || f == Field::edTrial2 || f == Field::edSpecial2 ||
                                       f == Field::edSpecialicy2);
            QCOMPARE(r.text(item), edition1Only ? Record().text(item) : ItemName(item));
        }
        QCOMPARE(r.trial(), 1);
        // Read and written back unchanged: the same bytes.
        QCOMPARE(EncodeDataFile(r, {2, 0, 54}), bytes);
    }

    // Three editions, two save styles and five modes give 30 rows. The mode appears in the row
    // name alone; what reaches the test is its number of grid rows. The first pair is spelled out
    // so that the type of the list can be deduced, and the others can then be plain braces.
    void roundTrip_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("saveStyle");
        QTest::addColumn<int>("gridLines");
        for (int edition = 0; edition <= 2; ++edition)
            for (int style = 0; style <= 1; ++style)
                for (auto [mode, rows] : {std::pair{0, 54}, {1, 62}, {2, 58}, {3, 54}, {4, 94}})
                    QTest::addRow("edition %d, style %d, mode %d", edition, style, mode) << edition << style << rows;
    }
    void roundTrip()
    {
        QFETCH(int, edition);
        QFETCH(int, saveStyle);
        QFETCH(int, gridLines);
        const DataFileOptions options{edition, saveStyle, gridLines};
        // Texts that differ from item to item are needed here: with equal texts, a writer and
        // reader that swapped two lines would still compare equal.
        const Record written = filledRecord(gridLines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Иванов Иван Иванович.sup"));
        QString error;
        QVERIFY2(WriteDataFile(path, written, options, &error), qPrintable(error));
        Record read = makeRecord(gridLines);
        QVERIFY(ReadDataFile(path, read, DataFileVariant::Current, options, &error));

        // Edition 1 keeps four other items in the slots of edExamMore[7..10] and
        // edTimeLern2 in the slot of edPraktic[4]; the others leave those four out.
        QSet<QString> notStored;
        if (edition == 1)
            notStored = {"edPraktic[4]", "edExamMore[7]", "edExamMore[8]", "edExamMore[9]", "edExamMore[10]"};
        else
            notStored = {"edTrial1", "edTrial2", "edSpecial2", "edSpecialicy2"};
        // Items that have no line in this edition, or are of a kind that is not stored, must come
        // back as in a fresh Record. Cells beyond gridLines are not skipped, so they have to read
        // the same in both records.
        for (const ItemRef &item : AllItems()) {
            const QString name = ItemName(item);
            if (notStored.contains(name) || !IsStoredKind(item.kind))
                QCOMPARE(read.text(item), Record().text(item));
            else
                QCOMPARE(read.text(item), written.text(item));
        }
        QCOMPARE(read.trial(), 1);
        // Written again: the same bytes.
        QCOMPARE(EncodeDataFile(read, options), fileBytes(path));
    }

    // Reads with save style 1 what was written with style 0. Decoding raises no complaint, but the
    // grid texts end up in other cells, so the caller must know the style from elsewhere.
    void storageStyleIsNotInTheFile()
    {
        Record r = filledRecord(54);
        const QByteArray byColumns = EncodeDataFile(r, {2, 0, 54});
        Record read = makeRecord(54);
        // By columns, the file holds Discipline of rows 1, 2, 3 and so on; by rows, the reader
        // expects Discipline, AudTime and Value of row 1. The second line, Discipline of row 2,
        // therefore lands in AudTime of row 1.
        DecodeDataFile(byColumns, read, DataFileVariant::Current, {2, 1, 54});
        // Row 1 by rows takes the first three Discipline texts of the file.
        QCOMPARE(read.cell(Grid::DisciplineGrid4, 1, GridColumn::AudTime),
                 r.cell(Grid::DisciplineGrid4, 2, GridColumn::Discipline));
        QVERIFY(read.cell(Grid::DisciplineGrid4, 1, GridColumn::Value) !=
                r.cell(Grid::DisciplineGrid4, 1, GridColumn::Value));
    }

    // Style 7 leaves the grids out just as style 2 does in lineCounts. Cells must keep the text
    // they had before decoding, and the fields that come after the grids must still find their own
    // lines.
    void noGridsStored()
    {
        Record r = filledRecord(54);
        const QByteArray bytes = EncodeDataFile(r, {2, 7, 54});
        Record read = makeRecord(54);
        // Old text is put everywhere first, so that a cell the reader leaves alone can be told
        // from one it empties.
        fillAll(read, QStringLiteral("прежнее"));
        DecodeDataFile(bytes, read, DataFileVariant::Current, {2, 7, 54});
        QCOMPARE(read.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("прежнее"));
        QCOMPARE(read.text(Field::edRukObrazUch2), r.text(Field::edRukObrazUch2));
        QCOMPARE(read.text(Field::edNameDoc2), r.text(Field::edNameDoc2));
    }

    // The same lines mean different items in different editions. An edition 1 file read as edition
    // 0 puts the four second lines into edExamMore[7..10]. edTimeLern2 is written twice by edition
    // 1, once on its own line and once in the slot of edPraktic[4], so both items receive it.
    void edition1FileReadInEdition0()
    {
        Record r = makeRecord(54);
        r.setText(Field::edTimeLern2, QStringLiteral("2 года 10 месяцев"));
        r.setText(Field::edTrial1, QStringLiteral("прошла"));
        r.setText(Field::edTrial2, QStringLiteral("успешно"));
        r.setText(Field::edSpecial2, QStringLiteral("специальность"));
        r.setText(Field::edSpecialicy2, QStringLiteral("специализация"));
        Record read = makeRecord(54);
        DecodeDataFile(EncodeDataFile(r, {1, 0, 54}), read, DataFileVariant::Current, {0, 0, 54});
        QCOMPARE(read.text(LineGroup::edPraktic, 4), QStringLiteral("2 года 10 месяцев"));
        QCOMPARE(read.text(LineGroup::edExamMore, 7), QStringLiteral("прошла"));
        QCOMPARE(read.text(LineGroup::edExamMore, 8), QStringLiteral("успешно"));
        QCOMPARE(read.text(LineGroup::edExamMore, 9), QStringLiteral("специальность"));
        QCOMPARE(read.text(LineGroup::edExamMore, 10), QStringLiteral("специализация"));
        QCOMPARE(read.text(Field::edTimeLern2), QStringLiteral("2 года 10 месяцев"));
    }

    void emptyFileEmptiesEverything()
    {
        Record r = filledRecord(54);
        // Lines past the end of the data count as empty, so decoding nothing overwrites stored
        // texts with empty ones instead of keeping them, and the trial becomes -1.
        DecodeDataFile(QByteArray(), r, DataFileVariant::Current, {2, 0, 54});
        // Edition 2 does not store the four second lines of edition 1.
        const QSet<QString> notStored{"edTrial1", "edTrial2", "edSpecial2", "edSpecialicy2"};
        for (const ItemRef &item : AllItems())
            if (IsStoredKind(item.kind) && item.kind != ItemKind::Trial && !notStored.contains(ItemName(item)))
                QVERIFY2(r.text(item).isEmpty(), qPrintable(ItemName(item)));
        QCOMPARE(r.trial(), -1);
    }

    // A grade box line in the current layout, as written, and as read back.
    void typedGradeComesBack_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QByteArray>("line");
        // A Value line holding a bare integer is read as an index into the grade list. To keep a
        // typed number as text, the writer adds one space and the reader takes one off: "3" is
        // written as "3 " and comes back as "3", where a line "3" would come back as entry 3 of
        // the list.
        QTest::newRow("bare integer") << "3" << QByteArray("3 ");
        QTest::newRow("integer past the list") << "17" << QByteArray("17 ");
        QTest::newRow("negative") << "-1" << QByteArray("-1 ");
        QTest::newRow("hexadecimal") << "$1A" << QByteArray("$1A ");
        QTest::newRow("leading spaces") << "  5" << QByteArray("  5 ");
        // Text that already ends in spaces still gets one more, because the reader removes exactly
        // one: "7 " becomes "7  " and returns as "7 ".
        QTest::newRow("integer and a space") << "7 " << QByteArray("7  ");
        QTest::newRow("integer and spaces") << "4   " << QByteArray("4    ");
        QTest::newRow("entry of the list") << "5 (отлично)" << cp1251::encode(u"5 (отлично)");
        QTest::newRow("text") << "зачтено" << cp1251::encode(u"зачтено");
        // No space is added to text that is not an integer, and its own trailing space must not be
        // taken off on reading.
        QTest::newRow("text ending in a space") << "зачет " << cp1251::encode(u"зачет ");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("two numbers") << "1 2" << QByteArray("1 2");
        // One above 2147483647, the largest signed 32-bit value, so it does not count as an
        // integer and needs no space.
        QTest::newRow("too large for an integer") << "2147483648" << QByteArray("2147483648");
    }
    void typedGradeComesBack()
    {
        QFETCH(QString, grade);
        QFETCH(QByteArray, line);
        for (int style : {0, 1}) {
            const DataFileOptions options{2, style, 54};
            Record r = makeRecord(54);
            r.setCell(Grid::DisciplineGrid, 7, GridColumn::Value, grade);
            r.setCell(Grid::DisciplineGrid8, 48, GridColumn::Value, grade);
            const QByteArray bytes = EncodeDataFile(r, options);
            // The line breaks on both sides make this match a whole line, so a missing or surplus
            // space at its end is noticed.
            QVERIFY(bytes.contains("\r\n" + line + "\r\n"));
            Record read = makeRecord(54);
            DecodeDataFile(bytes, read, DataFileVariant::Current, options);
            QCOMPARE(read.cell(Grid::DisciplineGrid, 7, GridColumn::Value), grade);
            QCOMPARE(read.cell(Grid::DisciplineGrid8, 48, GridColumn::Value), grade);
        }
    }

    // Value lines as older files hold them.
    void gradeLines_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("grade");
        const int current = int(DataFileVariant::Current);
        const int v4233 = int(DataFileVariant::Version4233);
        // Indexes count from 0. The list passed to the grids ends at index 13, written here as $D;
        // 14 and 17 lie past it and stay as their digits, while a negative index gives an empty
        // cell.
        QTest::newRow("index 3") << current << QByteArray("3") << "5 (отлично)";
        QTest::newRow("index 0, leading spaces") << current << QByteArray("  0") << "5 (пять)";
        QTest::newRow("index $D") << current << QByteArray("$D") << "xxxxxxxxxxxxxxxxx";
        QTest::newRow("index past the list") << current << QByteArray("17") << "17";
        QTest::newRow("index 14 is past the list") << current << QByteArray("14") << "14";
        QTest::newRow("negative index") << current << QByteArray("-1") << "";
        // The added space belongs to the current layout. In this older one the line "3 " is
        // ordinary text and keeps its space, while a bare integer is still an index.
        QTest::newRow("older layout keeps the space") << v4233 << QByteArray("3 ") << "3 ";
        QTest::newRow("older layout, index") << v4233 << QByteArray("4") << "4 (хорошо)";
    }
    void gradeLines()
    {
        QFETCH(int, variant);
        QFETCH(QByteArray, line);
        QFETCH(QString, grade);
        const DataFileOptions options{2, 0, 54};
        // The Value of DisciplineGrid8 row 1 is a fixed line: 2 + 96 into page 3.
        const std::vector<LayoutLine> layout = DataFileLayout(DataFileVariant(variant), options);
        // The line is looked up in the layout instead of being a fixed number, because the
        // variants differ in length before this cell. -1 stays if no such line is found, and the
        // check after the loop catches that.
        int at = -1;
        for (size_t i = 0; i < layout.size(); ++i)
            if (layout[i].kind == LayoutLine::Cell && layout[i].grid == Grid::DisciplineGrid8 && layout[i].index == 1 &&
                layout[i].column == GridColumn::Value)
                at = int(i);
        QVERIFY(at > 0);
        QByteArray bytes;
        // One empty line for each layout line ahead of the cell brings the tested line to exactly
        // its position.
        for (int i = 0; i < at; ++i)
            bytes += "\r\n";
        bytes += line + "\r\n";
        Record r = makeRecord(54);
        // The cell starts with other text, so the empty result expected for a negative index
        // proves that the line was read and applied.
        r.setCell(Grid::DisciplineGrid8, 1, GridColumn::Value, QStringLiteral("прежнее"));
        DecodeDataFile(bytes, r, DataFileVariant(variant), options);
        QCOMPARE(r.cell(Grid::DisciplineGrid8, 1, GridColumn::Value), grade);
    }

    // The trial accepts the values 0 and 1; a leading space and a plus sign are allowed. Anything
    // else gives -1, including a number followed by a space, which a Value line of the current
    // layout would accept.
    void trialLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("trial");
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow(" +1") << QByteArray(" +1") << 1;
        QTest::newRow("-1") << QByteArray("-1") << -1;
        QTest::newRow("2") << QByteArray("2") << -1;
        QTest::newRow("text") << cp1251::encode(u"прошла") << -1;
        QTest::newRow("1 and a space") << QByteArray("1 ") << -1;
    }
    void trialLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, trial);
        QByteArray bytes;
        for (int i = 0; i < 32 + 10; ++i) // the trial is line 11 of the SPO page
            bytes += "\r\n";
        bytes += line + "\r\n";
        Record r;
        // Starting from 0 means that an expected 1 or -1 can come from the decoded line alone.
        r.setTrial(0);
        DecodeDataFile(bytes, r, DataFileVariant::Current, {2, 0, 54});
        QCOMPARE(r.trial(), trial);
    }

    // How the reader cuts bytes into lines.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("first"); // edTownDiplom0, edTownDiplom, edSchoolDiplom1
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << QStringList{"a", "b", "c"};
        QTest::newRow("no break at the end") << QByteArray("a\r\nb\r\nc") << QStringList{"a", "b", "c"};
        // A CR ends the line, and everything up to and including the next LF is thrown away. Here
        // "a" ends at the CR, "b" is skipped with its line break, and the next lines are "c" and
        // "d".
        QTest::newRow("lone CR skips through the next LF") << QByteArray("a\rb\r\nc\r\nd") << QStringList{"a", "c", "d"};
        QTest::newRow("LF alone does not end a line")
            << QByteArray("a\nb\r\nc") << QStringList{QStringLiteral("a\nb"), "c", ""};
        QTest::newRow("byte 26 ends the text") << QByteArray("a\r\nb\x1a\r\nc\r\n") << QStringList{"a", "b", ""};
        // Byte 26 ends the data even inside the skipped stretch: after "a" the reader meets it
        // while looking for LF, so "c" is never reached and later lines are empty.
        QTest::newRow("byte 26 while skipping to LF") << QByteArray("a\rb\x1a\nc\r\n") << QStringList{"a", "", ""};
        // The explicit size of 8 is needed because QByteArray would otherwise stop at the first
        // NUL of the literal; the same holds for the length 3 given to fromUtf16.
        QTest::newRow("NUL bytes are text") << QByteArray("a\0b\r\n\0\r\n", 8)
                                            << QStringList{QString::fromUtf16(u"a\0b", 3), QString(QChar(0)), ""};
        // Byte 0x98 has no character assigned in Windows-1251, so its expected text is taken from
        // cp1251::decode and not written out.
        QTest::newRow("Windows-1251") << QByteArray("\xc8\xe2\xe0\xed\xee\xe2\r\n\xb8\xa8\r\n\x98")
                                      << QStringList{"Иванов", "ёЁ", cp1251::decode("\x98")};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringList{"", "", ""};
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, first);
        Record r;
        // With old text in the items, an expected empty string shows that the reader cleared the
        // item.
        fillAll(r, QStringLiteral("прежнее"));
        DecodeDataFile(bytes, r, DataFileVariant::Current, {2, 0, 54});
        QCOMPARE(r.text(Field::edTownDiplom0), first.at(0));
        QCOMPARE(r.text(Field::edTownDiplom), first.at(1));
        QCOMPARE(r.text(Field::edSchoolDiplom1), first.at(2));
        QCOMPARE(r.text(Field::edNameDoc2), QString()); // past the end: empty
    }

    // A line break or byte 26 inside an item would shift or cut off all the lines after it. Each
    // such character is written as one space, so CR LF becomes two spaces and the file still has
    // 731 lines.
    void writerKeepsOneLinePerItem()
    {
        Record r = makeRecord(54);
        r.setText(Field::edTownDiplom0, QStringLiteral("a\r\nb"));
        r.setText(Field::edTownDiplom, QString::fromUtf16(u"c\u001Ad"));
        r.setCell(Grid::DisciplineGrid, 1, GridColumn::Value, QStringLiteral("5\n"));
        const QByteArray bytes = EncodeDataFile(r, {2, 0, 54});
        QCOMPARE(bytes.count("\r\n"), 731);
        Record read = makeRecord(54);
        DecodeDataFile(bytes, read, DataFileVariant::Current, {2, 0, 54});
        QCOMPARE(read.text(Field::edTownDiplom0), QStringLiteral("a  b"));
        QCOMPARE(read.text(Field::edTownDiplom), QStringLiteral("c d"));
        // The LF turns into a space, giving "5 ", an integer with a space. It is therefore written
        // with one more space, and the reader takes that one off again.
        QCOMPARE(read.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("5 "));
        QCOMPARE(read.text(Field::edNameDoc2), QString());
    }

    void hugeAndLongFiles()
    {
        // A line of 20 MB keeps its first MaxDataFileLineBytes bytes; the next line is read normally.
        // Lines of exactly that length are whole; every longer one is counted.
        QByteArray bytes(20 * 1024 * 1024, 'x');
        bytes += "\r\nnext\r\n" + QByteArray(MaxDataFileLineBytes, 'y') + "\r\n"
                 + QByteArray(MaxDataFileLineBytes + 1, 'z') + "\r\n";
        Record r;
        CutLines cut;
        DecodeDataFile(bytes, r, DataFileVariant::Current, {2, 0, 54}, nullptr, &cut);
        QCOMPARE(r.text(Field::edTownDiplom0).size(), MaxDataFileLineBytes);
        QCOMPARE(r.text(Field::edTownDiplom), QStringLiteral("next"));
        QCOMPARE(r.text(Field::edSchoolDiplom1).size(), MaxDataFileLineBytes);
        QCOMPARE(r.text(Field::edSchoolDiplom2).size(), MaxDataFileLineBytes);
        QCOMPARE(cut.first, 1);
        QCOMPARE(cut.count, 2);
        // A file far longer than its layout: the rest is not read.
        QByteArray longFile;
        // 100000 lines against a layout of 731: the last item must still receive its own line, and
        // the surplus is ignored without an error.
        for (int i = 0; i < 100000; ++i)
            longFile += "line\r\n";
        DecodeDataFile(longFile, r, DataFileVariant::Current, {2, 0, 54});
        QCOMPARE(r.text(Field::edNameDoc2), QStringLiteral("line"));
    }

    void readingGoesOnPastAMissingRow()
    {
        // Written with 62 rows, read with a 54-row grid: rows 55 to 62 are left
        // out and named, every item after the grid is read.
        const Record written = filledRecord(62);
        Record read = makeRecord(54);
        fillAll(read, QStringLiteral("прежнее"));
        LostGridRows lost;
        // The options describe the file, with its 62 rows, and not the smaller record. Passing 54
        // here would shift the lines after the grid. The lost rows are reported as an inclusive
        // range counted from 1.
        DecodeDataFile(EncodeDataFile(written, {2, 1, 62}), read, DataFileVariant::Current, {2, 1, 62}, &lost);
        QCOMPARE(read.cell(Grid::DisciplineGrid, 54, GridColumn::Value),
                 written.cell(Grid::DisciplineGrid, 54, GridColumn::Value));
        QCOMPARE(read.text(Field::edRukObrazUch2), written.text(Field::edRukObrazUch2));
        QCOMPARE(read.text(Field::edNameDoc2), written.text(Field::edNameDoc2));
        QCOMPARE(lost.first, 55);
        QCOMPARE(lost.last, 62);
    }

    void missingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("нет такого.sup"));
        Record r = filledRecord(54);
        // A failed read must leave the record as it was, so a full copy is kept for comparison.
        const Record before = r;
        QString error;
        QVERIFY(!ReadDataFile(path, r, DataFileVariant::Current, {2, 0, 54}, &error));
        QVERIFY(error.contains(path));
        QVERIFY(r == before);
    }

    void writeFailureNamesTheFile()
    {
        QTemporaryDir dir;
        // A regular file is used where the path needs a folder, so the write cannot succeed
        // whatever rights the user running the test has.
        const QString notAFolder = dir.filePath(QStringLiteral("файл"));
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString path = notAFolder + QStringLiteral("/Петров.sup");
        QString error;
        QVERIFY(!WriteDataFile(path, filledRecord(54), {2, 0, 54}, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(error.startsWith(QStringLiteral("Не удалось")));
    }

    void failedOverwriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Сидоров.sup"));
        Record old = makeRecord(54);
        old.setText(Field::edSurName, QStringLiteral("Сидоров"));
        QVERIFY(WriteDataFile(path, old, {2, 0, 54}));
        const QByteArray before = fileBytes(path);

        // Every write past 1 KB fails.
        QString error;
        // 94 rows make 851 lines, whose CR LF pairs alone take 1702 bytes, so the write is certain
        // to hit the limit whatever the texts are. The old file was written before the limit
        // applied.
        const bool ok = withFileSizeLimit(1024, [&] { return WriteDataFile(path, filledRecord(94), {2, 0, 94}, &error); });

        QVERIFY(!ok);
        QVERIFY2(error.contains(path), qPrintable(error));
        QCOMPARE(fileBytes(path), before);
        // Hidden files are listed as well, so a temporary file left behind by the failed write
        // would also be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Сидоров.sup")});
    }

    // The parts are expected just as they stand in the items. The proposed name trims them and
    // skips empty ones, and the short name uses the surname with upper-case initials of the parts
    // that are there.
    void nameParts_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("items"); // name=text pairs
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("edition 0, name and patronymic in one item")
            << 0 << QStringList{"edSurName=Иванов", "edName=Иван Петрович"}
            << QStringList{"Иванов", "Иван", "Петрович"} << "Иванов Иван Петрович" << "Иванов И. П.";
        // In edition 1 the second item holds both name and patronymic and is split at its last
        // space: "Анна Мария Львовна" gives "Анна Мария" and "Львовна". The short name takes a
        // single initial from each part, hence "Ким А. Л.".
        QTest::newRow("edition 1, last space splits")
            << 1 << QStringList{"edStudentDiplom1=Ким", "edStudentDiplom2=Анна Мария Львовна"}
            << QStringList{"Ким", "Анна Мария", "Львовна"} << "Ким Анна Мария Львовна" << "Ким А. Л.";
        // A name without all its parts still gives a file name, from the parts there are.
        QTest::newRow("edition 0, surname only") << 0 << QStringList{"edSurName=Иванов"}
                                                 << QStringList{"Иванов", "", ""} << "Иванов" << "Иванов";
        QTest::newRow("edition 0, no patronymic") << 0 << QStringList{"edSurName=Иванов", "edName=Иван"}
                                                  << QStringList{"Иванов", "Иван", ""} << "Иванов Иван" << "Иванов И.";
        QTest::newRow("edition 2, third line empty")
            << 2 << QStringList{"edStudentDiplom1=Иванова", "edStudentDiplom2=Мария"}
            << QStringList{"Иванова", "Мария", ""} << "Иванова Мария" << "Иванова М.";
        // The blanks stay in the parts but are gone from both built names, and the lower-case
        // "сергеевич" yields the initial "С.". The empty name adds neither an initial nor an extra
        // space.
        QTest::newRow("edition 2, blanks around the parts")
            << 2 << QStringList{"edStudentDiplom1= Петров ", "edStudentDiplom3= сергеевич"}
            << QStringList{" Петров ", "", " сергеевич"} << "Петров сергеевич" << "Петров С.";
        QTest::newRow("no name at all") << 2 << QStringList{} << QStringList{"", "", ""} << "" << "";
        // Each part has its own order of items: edSurName4 goes before edSurName7, and edAddName7
        // before edStudentCertificate3. edName is not split in edition 2, so "Ольга Ивановна"
        // stays whole as the name.
        QTest::newRow("edition 2, first non-empty item wins")
            << 2
            << QStringList{"edSurName7=Седьмой", "edSurName4=Четвертый", "edName=Ольга Ивановна",
                           "edStudentCertificate3=Ивановна", "edAddName7=Петровна"}
            << QStringList{"Четвертый", "Ольга Ивановна", "Петровна"} << "Четвертый Ольга Ивановна Петровна"
            << "Четвертый О. П.";
        QTest::newRow("edition 2, certificate only")
            << 2
            << QStringList{"edStudentCertificate1=Орлов", "edStudentCertificate2=Олег", "edStudentCertificate3=Олегович"}
            << QStringList{"Орлов", "Олег", "Олегович"} << "Орлов Олег Олегович" << "Орлов О. О.";
    }
    void nameParts()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, items);
        QFETCH(QStringList, parts);
        QFETCH(QString, proposed);
        QFETCH(QString, shortName);
        Record r;
        // The text before the first "=" is the item name, and everything after it is the text. The
        // result of setText is checked so that a misspelled item name in the table fails here and
        // not as a puzzling mismatch later.
        for (const QString &item : items)
            QVERIFY(r.setText(item.section(u'=', 0, 0), item.section(u'=', 1)));
        const StudentName n = StudentNameParts(r, edition);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between the macro's arguments.
        QCOMPARE((QStringList{n.surname, n.name, n.patronymic}), parts);
        QCOMPARE(ProposedDataFileName(r, edition, QString()), proposed);
        QCOMPARE(StudentShortName(r, edition), shortName);
        // A file name that is already known is returned unchanged, whatever name the record holds.
        QCOMPARE(ProposedDataFileName(r, edition, QStringLiteral("/data/Set1.sup")), QStringLiteral("/data/Set1.sup"));
    }

    void companionSettingsFile_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("companion");
        QTest::newRow("extension replaced") << "/x/Ivanov.sup" << "/x/Ivanov.ini";
        QTest::newRow("no extension") << "/x/Ivanov" << "/x/Ivanov.ini";
        // The dot is looked for in the whole path, folder names included, and what follows it is
        // replaced, so the result here is "/data.ini".
        QTest::newRow("dot in a folder") << "/data.old/Ivanov" << "/data.ini";
        // An empty result stands for no companion file, so callers have to allow for it.
        QTest::newRow("short name") << "a.up" << "";
    }
    void companionSettingsFile()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, companion);
        QCOMPARE(CompanionSettingsFileName(dataFile), companion);
    }
};

// Creates a QCoreApplication without a GUI, so the tests need no display. As the Q_OBJECT class is
// defined in a .cpp file, the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
