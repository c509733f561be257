// The disciplines list, the results list and the date formats against the
// discipline grids of pages 2 and 3.
#include "document/record.h"
#include "lists/disciplineslist.h"
#include "lists/listfile.h"
#include "text/codepage.h"

#include "../testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The literals here are Unicode while the list files hold Windows-1251 bytes, so both input and
// expected file contents go through this encoder.
QByteArray cp(const QString &text) { return cp1251::encode(text); }

// Only the row count of page 2 varies. The expectations below count on Grid::DisciplineGrid8
// having 48 rows whatever lineCount is.
Record recordWithRows(int lineCount)
{
    Record r;
    r.createGrids(lineCount, {});
    return r;
}

// Numbers start at 1 while list indexes start at 0, so list.at(54) is "Д55". A count of 0 gives an
// empty list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << prefix + QString::number(i);
    return items;
}

using Row = QStringList; // Discipline, AudTime, Value

// Reads the cells in the order Row uses, so that one comparison also catches a value that landed
// in the wrong column.
Row rowOf(const Record &r, Grid g, int row)
{
    return {r.cell(g, row, GridColumn::Discipline), r.cell(g, row, GridColumn::AudTime),
            r.cell(g, row, GridColumn::Value)};
}

} // namespace

// The slots share no members: each test builds the record, list or temporary folder it needs, so
// they can run alone or in another order. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestDisciplinesList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadAndTrim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("items");
        // The separator is stripped from both ends, as ";Физика;" shows, and a last line without a
        // line break still counts.
        QTest::newRow("trailing separators go") << "Математика;;;\r\n;Физика;\nИстория" << ";"
                                                << QStringList{"Математика", "Физика", "История"};
        // With "|;" only "|" is trimmed. "|Математика|;" loses its first character, but the final
        // ";" stops the trimming from the right, so the "|" before it stays too.
        QTest::newRow("only the first character of a long separator")
            << "|Математика|;\r\nФизика||" << "|;" << QStringList{"Математика|;", "Физика"};
        QTest::newRow("inner separators stay") << "Русский; литература;" << ";" << QStringList{"Русский; литература"};
        QTest::newRow("empty separator: as they are") << "Математика;" << "" << QStringList{"Математика;"};
        // A lone CR ends a line, and the CR at the end of the text does not start an empty third
        // item.
        QTest::newRow("CR line ends") << "А\rБ\r" << ";" << QStringList{"А", "Б"};
    }
    void loadAndTrim()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, items);
        QStringList got = DisciplinesFromBytes(cp(text));
        TrimDisciplines(got, separator);
        QCOMPARE(got, items);
    }

    // AddDiscipline reports whether the list grew. It refuses an empty name and one that differs
    // from an existing item just in letter case, Cyrillic letters included.
    void add()
    {
        QStringList items{"Математика"};
        QVERIFY(!AddDiscipline(items, QString()));
        QVERIFY(!AddDiscipline(items, QStringLiteral("МАТЕМАТИКА")));
        QVERIFY(AddDiscipline(items, QStringLiteral("Физика")));
        QCOMPARE(items, (QStringList{"Математика", "Физика"}));
    }

    void saveRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("disciplines.csv"));
        // The old file is far longer than the new list, so a save that overwrote the beginning
        // without dropping the rest would leave "z" bytes behind.
        writeBytes(path, QByteArray(4000, 'z'));
        // The empty item must survive as an empty line, and the ";" inside an item is written as
        // it is, without quoting.
        const QStringList items{"Математика", "", "Ёмкость; ёлки"};
        QString error;
        QVERIFY(SaveDisciplines(items, path, &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The last item ends with CR LF as well. Reading back must not turn that final break into
        // a fourth, empty item.
        QCOMPARE(bytes, cp(QStringLiteral("Математика\r\n\r\nЁмкость; ёлки\r\n")));
        QCOMPARE(DisciplinesFromBytes(bytes), items);
    }

    // The surplus is what is left after both pages: 110 - 54 - 48 = 8, and with 94 rows on page 2,
    // 150 - 94 - 48 = 8.
    void fill_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("page2");
        QTest::addColumn<int>("page3");
        QTest::addColumn<int>("surplus");
        QTest::newRow("110 into 54 + 48") << 54 << 110 << 54 << 48 << 8;
        QTest::newRow("exactly full") << 54 << 102 << 54 << 48 << 0;
        QTest::newRow("page 2 only") << 62 << 10 << 10 << 0 << 0;
        QTest::newRow("94 rows") << 94 << 150 << 94 << 48 << 8;
        QTest::newRow("none") << 54 << 0 << 0 << 0 << 0;
    }
    void fill()
    {
        QFETCH(int, lineCount);
        QFETCH(int, items);
        QFETCH(int, page2);
        QFETCH(int, page3);
        QFETCH(int, surplus);
        Record r = recordWithRows(lineCount);
        // Old text in all three columns shows what filling leaves alone: hours and grades, and the
        // rows past the end of a short list.
        for (int row = 1; row <= lineCount; ++row)
            for (GridColumn c : {GridColumn::Discipline, GridColumn::AudTime, GridColumn::Value})
                r.setCell(Grid::DisciplineGrid, row, c, QStringLiteral("старое"));
        for (int row = 1; row <= 48; ++row)
            r.setCell(Grid::DisciplineGrid8, row, GridColumn::Discipline, QStringLiteral("старое"));
        const QStringList list = numbered(QStringLiteral("Д"), items);

        QCOMPARE(FillDisciplinesIntoRecord(list, r), surplus);
        for (int row = 1; row <= lineCount; ++row) {
            const QString expected = row <= page2 ? list.at(row - 1) : QStringLiteral("старое");
            QCOMPARE(rowOf(r, Grid::DisciplineGrid, row), (Row{expected, "старое", "старое"}));
        }
        for (int row = 1; row <= 48; ++row) {
            // Page 3 continues where page 2 stopped. With 54 rows on page 2, its row 1 takes
            // list.at(54), which is "Д55".
            const QString expected = row <= page3 ? list.at(lineCount + row - 1) : QStringLiteral("старое");
            QCOMPARE(r.cell(Grid::DisciplineGrid8, row, GridColumn::Discipline), expected);
        }
    }

    // Page 3 is read only when page 2 is full. Ten filled rows end the list at row 11, so the five
    // disciplines on page 3 do not count, and an empty first row gives an empty list.
    void take_data()
    {
        QTest::addColumn<int>("page2Filled");
        QTest::addColumn<int>("page3Filled");
        QTest::addColumn<int>("taken");
        QTest::newRow("10 rows of page 2, page 3 ignored") << 10 << 5 << 10;
        QTest::newRow("all of page 2, then page 3") << 54 << 5 << 59;
        QTest::newRow("both pages full") << 54 << 48 << 102;
        QTest::newRow("empty first row") << 0 << 5 << 0;
    }
    void take()
    {
        QFETCH(int, page2Filled);
        QFETCH(int, page3Filled);
        QFETCH(int, taken);
        Record r = recordWithRows(54);
        // With 10 filled rows the stray text below goes into row 12, which leaves row 11 as the
        // gap that must end the list.
        for (int row = 1; row <= page2Filled; ++row)
            r.setCell(Grid::DisciplineGrid, row, GridColumn::Discipline, QStringLiteral("А%1").arg(row));
        // Rows after the first empty one are not taken.
        r.setCell(Grid::DisciplineGrid, page2Filled + 2, GridColumn::Discipline, QStringLiteral("после пустой"));
        for (int row = 1; row <= page3Filled; ++row)
            r.setCell(Grid::DisciplineGrid8, row, GridColumn::Discipline, QStringLiteral("Б%1").arg(row));
        const QStringList got = DisciplinesFromRecord(r);
        QCOMPARE(got.size(), taken);
        if (taken > 0)
            QCOMPARE(got.first(), QStringLiteral("А1"));
        // Index 54 is the 55th item, so the first discipline of page 3 follows the last of page 2
        // without a gap.
        if (taken > 54)
            QCOMPARE(got.at(54), QStringLiteral("Б1"));
    }

    void results_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QList<Row>>("rows"); // first rows of page 2 after loading

        // One line changes one row: row 2 must still hold the old marks "с2", "ч2" and "о2".
        QTest::newRow("three fields") << "Математика;120;5 (отлично)" << ";"
                                      << QList<Row>{{"Математика", "120", "5 (отлично)"}, {"с2", "ч2", "о2"}};
        // Spaces outside the quotes go first, then the quotes, and what was inside them is kept,
        // so the grade stays " 4 ".
        QTest::newRow("trimmed: spaces, then quotes")
            << " \"Физика\" ;\"72\";\" 4 \"" << ";" << QList<Row>{{"Физика", "72", " 4 "}};
        // An empty field is a value too: it overwrites the old "ч1" with empty text instead of
        // leaving it or pulling the grade to the left.
        QTest::newRow("empty hours keep the grade in its column") << "Физика;;4" << ";"
                                                                  << QList<Row>{{"Физика", "", "4"}};
        QTest::newRow("fields beyond the third ignored") << "Физика;72;4;лишнее" << ";" << QList<Row>{{"Физика", "72", "4"}};
        QTest::newRow("no separator: discipline only") << "История" << ";" << QList<Row>{{"История", "ч1", "о1"}};
        // The empty line clears the discipline of row 1 but leaves its hours and grade, and the
        // next line goes to row 2.
        QTest::newRow("empty line takes a row") << "\r\nФизика;72;4" << ";"
                                                << QList<Row>{{"", "ч1", "о1"}, {"Физика", "72", "4"}};
        // A line with two fields is stored with its spaces, unlike a line with three, and the
        // grade keeps its old text.
        QTest::newRow("two fields untrimmed") << " История ; 36 " << ";" << QList<Row>{{" История ", " 36 ", "о1"}};
        QTest::newRow("several-character separator") << "Физика<>72<>4" << "<>" << QList<Row>{{"Физика", "72", "4"}};
        QTest::newRow("separator in the other case") << "ФизикаX72x4" << "x" << QList<Row>{{"Физика", "72", "4"}};
    }
    void results()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QList<Row>, rows);
        Record r = recordWithRows(54);
        // Each old cell carries a letter for its column and the number of its row, so a failed
        // comparison shows which cell was left or moved.
        for (int row = 1; row <= 54; ++row) {
            r.setCell(Grid::DisciplineGrid, row, GridColumn::Discipline, QStringLiteral("с%1").arg(row));
            r.setCell(Grid::DisciplineGrid, row, GridColumn::AudTime, QStringLiteral("ч%1").arg(row));
            r.setCell(Grid::DisciplineGrid, row, GridColumn::Value, QStringLiteral("о%1").arg(row));
        }
        QCOMPARE(FillResults(cp(text), separator, r), 0);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rowOf(r, Grid::DisciplineGrid, i + 1), rows.at(i));
    }

    void resultsOverflow()
    {
        Record r = recordWithRows(54);
        QString text;
        for (int i = 1; i <= 110; ++i)
            text += QStringLiteral("Д%1;%1;5\r\n").arg(i);
        // These two lines also come after the pages are full, yet the result is 8 and not 10:
        // lines with fewer than three fields are not counted as surplus.
        text += QStringLiteral("без разделителя\r\nдва;поля\r\n");
        QCOMPARE(FillResults(cp(text), QStringLiteral(";"), r), 8);
        QCOMPARE(rowOf(r, Grid::DisciplineGrid, 54), (Row{"Д54", "54", "5"}));
        QCOMPARE(rowOf(r, Grid::DisciplineGrid8, 1), (Row{"Д55", "55", "5"}));
        QCOMPARE(rowOf(r, Grid::DisciplineGrid8, 48), (Row{"Д102", "102", "5"}));
    }

    void loadResultsFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Иванов Иван Иванович.csv"));
        writeBytes(path, cp(QStringLiteral("Химия;40;3\r\n")));
        Record r = recordWithRows(54);
        ResultsLoad got = LoadResults(path, QStringLiteral(";"), r);
        QVERIFY(!got.unreadable);
        QCOMPARE(rowOf(r, Grid::DisciplineGrid, 1), (Row{"Химия", "40", "3"}));

        // A file that cannot be read sets unreadable and must leave the results loaded before it
        // in place.
        got = LoadResults(dir.filePath(QStringLiteral("нет.csv")), QStringLiteral(";"), r);
        QVERIFY(got.unreadable);
        QCOMPARE(rowOf(r, Grid::DisciplineGrid, 1), (Row{"Химия", "40", "3"}));
    }

    void dateFormats_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::newRow("no file: the current format") << QByteArray() << "dd.mm.yy" << QStringList{"dd.mm.yy"} << 0;
        // The match ignores letter case but the item keeps the spelling of the file, so "dd.mm.yy"
        // selects "DD.MM.YY" at index 1.
        QTest::newRow("chosen letter case aside") << QByteArray("dd.mm.yyyy\r\nDD.MM.YY\r\n") << "dd.mm.yy"
                                                  << QStringList{"dd.mm.yyyy", "DD.MM.YY"} << 1;
        // A current format that the file lacks is not added to the choices. The index -1 means
        // that nothing is selected.
        QTest::newRow("current not offered") << QByteArray("yyyy.mm.dd\n") << "dd.mm.yy" << QStringList{"yyyy.mm.dd"}
                                             << -1;
    }
    void dateFormats()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, current);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        QTemporaryDir dir;
        if (!file.isEmpty())
            writeBytes(dir.filePath(QStringLiteral("DateFormats.dat")), file);
        const DateFormatChoices got = LoadDateFormatChoices(dir.path(), current);
        QCOMPARE(got.items, items);
        QCOMPARE(got.selected, selected);
    }

    void shippedDateFormats()
    {
        // The file beside the programs offers the default format and reads as dates.
        const DateFormatChoices got = LoadDateFormatChoices(QStringLiteral(SUPLENT_BIN_DIR), QStringLiteral("dd.mm.yy"));
        // Without a file the current format would be the single choice and would be selected, so a
        // size above 1 is what proves that the file was read.
        QVERIFY(got.items.size() > 1);
        QVERIFY(got.selected >= 0);
        for (const QString &format : got.items)
            QVERIFY2(!format.trimmed().isEmpty(), qPrintable(format));
    }
};

QTEST_GUILESS_MAIN(TestDisciplinesList)
#include "tst_disciplineslist.moc"
