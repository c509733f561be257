// The table readers: XLSX (workbooks made by openpyxl, and by hand where openpyxl
// cannot write what a spreadsheet writes), ODS, CSV, and the files they refuse.
// openpyxl reads every XLSX back, and its cells must equal Suplent's.
#include "tables/table.h"
#include "text/codepage.h"

#include "../testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <minizip/zip.h>

using Kind = TableCell::Kind;

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// One archive entry. xlsxParts() and odsParts() return lists of these in the order writeZip()
// stores them, and a test may edit or remove entries in between, as badInputs_data() does to break
// a workbook.
struct Part {
    QString name;
    QByteArray bytes;
    bool stored = false;  // written without compression, as ODS wants its mimetype
};

// Writes a zip archive of `parts`; a failure fails the test.
void writeZip(const QString &path, const QList<Part> &parts)
{
    // The create mode starts a new archive, so rows that reuse a file name do not add to the
    // archive of the row before. The checks in this function return from it alone: after a failed
    // one the test is marked as failed, but its caller runs on.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    QVERIFY(zip);
    for (const Part &part : parts) {
        zip_fileinfo info{};
        // Method 0 with level 0 stores the bytes as they are, the other branch deflates at the
        // highest level. The last argument asks for 64-bit size fields. The entry name goes in as
        // UTF-8.
        QCOMPARE(zipOpenNewFileInZip64(zip, part.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       part.stored ? 0 : Z_DEFLATED, part.stored ? 0 : 9, 1),
                 ZIP_OK);
        // The length is passed on its own, so zero bytes inside a part are written like others.
        QCOMPARE(zipWriteInFileInZip(zip, part.bytes.constData(), unsigned(part.bytes.size())), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, the index by which a zip reader finds the entries.
    // Without it the file would be a truncated archive.
    QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
}

// These two are plain character pointers, set before any code runs, so kStyles below, built when
// the program starts, can join them in. They also go into each hand-made worksheet and workbook.
const char *const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The styles of the hand-made workbooks: s="1" a built-in date, "2" dd/mm/yyyy,
// "3" a Russian long date, "4" a time of day, "5" a percentage, "6" a number with
// quoted text that holds d and y. The cell-style list before cellXfs holds a date
// that must not count.
const QByteArray kStyles = QByteArray("<styleSheet xmlns=\"") + kMainNs + "\">"
    "<numFmts count=\"4\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"[$-419]d\\ mmmm\\ yyyy&quot;г.&quot;\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"h:mm\"/><numFmt numFmtId=\"167\" formatCode=\"0&quot; days&quot;\"/>"
    "</numFmts><cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"7\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
    "<xf numFmtId=\"166\"/><xf numFmtId=\"9\"/><xf numFmtId=\"167\"/></cellXfs></styleSheet>";

// A workbook written by hand: each sheet is the XML inside <worksheet>; `strings`
// are the bodies of the shared-string items.
struct Workbook {
    // Sheet name and the XML inside its worksheet element. The place in the list gives the sheet
    // its number, from 1, and so its file name and relationship. The name is put into an attribute
    // without escaping, so it must not hold quotes, ampersands or angle brackets.
    QList<QPair<QString, QByteArray>> sheets;
    // A cell with t="s" holds a zero-based index into this list: with three strings, a value of 2
    // means the last one. Left empty, the list still gives a valid, empty string table.
    QList<QByteArray> strings;
    // Chooses the day count of the whole workbook: true writes date1904="1", and serial 0 is then
    // 1 January 1904.
    bool date1904 = false;
    QByteArray styles = kStyles;
};

// Builds the whole package in memory. The three texts that list the sheets (content types,
// workbook, relationships) grow together in one loop and get their closing tags only when they are
// appended as parts, so anything added to them must come before that.
QList<Part> xlsxParts(const Workbook &book)
{
    QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
                       "package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
                       "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" ContentType="
                       "\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                       "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-"
                       "officedocument.spreadsheetml.sharedStrings+xml\"/><Override PartName=\"/xl/styles.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    QByteArray workbook = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"") + kMainNs
                          + "\" xmlns:r=\"" + kRelNs + "\"><workbookPr"
                          + (book.date1904 ? " date1904=\"1\"" : "") + "/><sheets>";
    // The two fixed targets are written differently on purpose of coverage: "sharedStrings.xml" is
    // relative to the xl folder, "/xl/styles.xml" is absolute from the package root. The reader
    // has to resolve both to parts under xl/.
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas."
                      "openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                      "<Relationship Id=\"rIdT\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/styles\" Target=\"/xl/styles.xml\"/>";
    QList<Part> parts;
    // The number n ties a sheet's four mentions together: for the first sheet, sheet1.xml as the
    // part, the same path in the content types, sheetId 1 with r:id rId1 in the workbook, and rId1
    // pointing to the file. Sheet parts enter the archive before the rest, which damagedZips()
    // relies on to find the first sheet's data.
    for (int i = 0; i < book.sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        workbook += "<sheet name=\"" + book.sheets[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n
                    + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parts.append(Part{"xl/worksheets/sheet" + n + ".xml",
                      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMainNs
                          + "\" xmlns:r=\"" + kRelNs + "\">" + book.sheets[i].second + "</worksheet>"});
    }
    // The bodies are put between the si tags unescaped, so a test can write rich runs, phonetic
    // text or prefixed elements as well as a plain t element.
    QByteArray strings = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"") + kMainNs + "\">";
    for (const QByteArray &s : book.strings)
        strings += "<si>" + s + "</si>";
    parts.append(Part{"[Content_Types].xml", types + "</Types>"});
    parts.append(Part{"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas."
                                 "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type="
                                 "\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                 "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    parts.append(Part{"xl/workbook.xml", workbook + "</sheets></workbook>"});
    parts.append(Part{"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    parts.append(Part{"xl/sharedStrings.xml", strings + "</sst>"});
    parts.append(Part{"xl/styles.xml", book.styles});
    return parts;
}

// Begins with a space because it is glued straight to the name of the opening
// office:document-content tag.
const char *const kOdsNs =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// An ODS package of `tables` (the XML inside <office:spreadsheet>).
QList<Part> odsParts(const QByteArray &tables, const QByteArray &manifestExtra = {})
{
    // The mimetype entry comes first and uncompressed, as OpenDocument packages have it. The extra
    // manifest text lands inside the file entry for content.xml, which is where encryption data is
    // declared, so one argument is enough to make the package look encrypted.
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
        {"META-INF/manifest.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:"
         "opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
         "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/><manifest:file-entry "
         "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">" + manifestExtra
             + "</manifest:file-entry></manifest:manifest>"},
        {"content.xml", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content") + kOdsNs
                            + " office:version=\"1.2\"><office:body><office:spreadsheet>" + tables
                            + "</office:spreadsheet></office:body></office:document-content>"},
    };
}

// These words serve two purposes: they stand in the expected texts compared with cellsText(), and
// comparePeer() matches them with the kinds the Python script prints. Changing a word here means
// changing both. The script also has a kind "time", which has no counterpart here.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Empty: return QStringLiteral("empty");
    case Kind::Text: return QStringLiteral("text");
    case Kind::Number: return QStringLiteral("number");
    case Kind::Date: return QStringLiteral("date");
    case Kind::Bool: return QStringLiteral("bool");
    case Kind::Error: return QStringLiteral("error");
    }
    return {};
}

// Every cell of every sheet, one line each: "Sheet!row,column kind text".
QString cellsText(const std::vector<TableSheet> &sheets)
{
    // Rows and columns are counted from 0 here, so "Лист1!2,1" is cell B3. A text with a line
    // break runs over two lines of the result, as "Петрова\nАнна" does in the ODS test.
    QStringList lines;
    for (const TableSheet &sheet : sheets) {
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const TableCell &cell = sheet.rows[r][c];
                // Empty cells give no line, so an expected text also checks the gaps: a blank cell
                // read as something else would add a line. Kind and text are filled in by one
                // call, so a percent sign with a digit in the cell's text is not taken for a place
                // marker.
                if (cell.kind != Kind::Empty)
                    lines << QStringLiteral("%1!%2,%3 %4 %5").arg(sheet.name).arg(r).arg(c).arg(kindName(cell.kind), cell.text);
            }
        }
    }
    return lines.join(u'\n');
}

// openpyxl's reading of an XLSX as JSON: sheets in order, each with its cells
// [row, column, kind, value] (one-based places, a merged range's value copied to the
// cells it covers within the data, as Suplent gives it).
const char *const kPeerReader = R"PY(
import datetime, json, sys
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1], data_only=True)
out = []
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None or c.value == '':
                continue
            v = c.value
            if c.data_type == 'e':
                cells[(c.row, c.column)] = ['error', v]
            elif isinstance(v, bool):
                cells[(c.row, c.column)] = ['bool', 1 if v else 0]
            elif isinstance(v, (int, float)):
                cells[(c.row, c.column)] = ['number', float(v)]
            elif isinstance(v, datetime.datetime):
                cells[(c.row, c.column)] = ['date', v.date().isoformat()]
            elif isinstance(v, datetime.date):
                cells[(c.row, c.column)] = ['date', v.isoformat()]
            elif isinstance(v, datetime.time):
                cells[(c.row, c.column)] = ['time', str(v)]
            else:
                cells[(c.row, c.column)] = ['text', str(v)]
    height = max([r for r, c in cells] or [0])
    width = max([c for r, c in cells] or [0])
    for rng in ws.merged_cells.ranges:
        top = cells.get((rng.min_row, rng.min_col))
        if top is None:
            continue
        for r in range(rng.min_row, min(rng.max_row, height) + 1):
            for c in range(rng.min_col, min(rng.max_col, width) + 1):
                cells[(r, c)] = top
    out.append({'name': ws.title, 'cells': [[r, c] + v for (r, c), v in sorted(cells.items())]})
print(json.dumps(out, ensure_ascii=False))
)PY";

} // namespace

// Lets these two types be columns of test data (QTest::addColumn and QFETCH). The macro has to
// stand at global scope, hence outside the unnamed namespace that declares Part.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Part)

class TableReadersTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Set once by initTestCase(), which Qt Test runs before the other test functions, and read by
    // needOpenpyxl().
    bool haveOpenpyxl_ = false;

    // Places a test file in the temporary directory, which goes away with the test object. Data
    // rows of one test often share a name and overwrite one another's file.
    QString path(const QString &name) const { return dir_.filePath(name); }

    // Runs a Python script with openpyxl; its standard output.
    QByteArray python(const QByteArray &script, const QStringList &args = {})
    {
        QProcess process;
        process.setProgram(kPython);
        // With -c the script text itself takes the place of sys.argv[0], so the first entry of
        // args is sys.argv[1] in the scripts.
        process.setArguments(QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
        process.start();
        process.waitForFinished(120000);
        // A QVERIFY2 holds a bare return, which does not compile in a function that returns a
        // value, so it stands in a lambda called at once. A failure is recorded with Python's
        // error output, and python() still returns what the script printed.
        [&] {
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                     process.readAllStandardError().constData());
        }();
        return process.readAllStandardOutput();
    }

    // Reads a file that is expected to be good. The check is wrapped as in python(), so after a
    // failure the result still goes back, and it may be empty. Callers that use sheets.at(0) then
    // get an exception instead of reading past the end.
    std::vector<TableSheet> read(const QString &file, const TableLimits &limits = {})
    {
        std::vector<TableSheet> sheets;
        QString error;
        const bool ok = ReadTableFile(file, &sheets, &error, limits);
        [&] { QVERIFY2(ok, qPrintable(error)); }();
        return sheets;
    }

    // openpyxl and Suplent read the same cells from `file`.
    void comparePeer(const QString &file)
    {
        const std::vector<TableSheet> ours = read(file);
        // The script prints one object per sheet, empty sheets included, so the two lists can be
        // walked by the same index. Its limits to the data's height and width cut merges as this
        // reader does; otherwise a merge down to the last row would give cells the reader leaves
        // out.
        const QJsonArray theirs = QJsonDocument::fromJson(python(kPeerReader, {file})).array();
        QCOMPARE(qsizetype(ours.size()), theirs.size());
        for (size_t s = 0; s < ours.size(); ++s) {
            const TableSheet &sheet = ours[s];
            const QJsonObject peer = theirs.at(qsizetype(s)).toObject();
            QCOMPARE(sheet.name, peer.value(u"name").toString());
            int filled = 0;
            for (const std::vector<TableCell> &row : sheet.rows)
                filled += int(std::count_if(row.begin(), row.end(), [](const TableCell &c) { return c.kind != Kind::Empty; }));
            const QJsonArray cells = peer.value(u"cells").toArray();
            // The equal count completes the loop below. That loop visits only the peer's cells,
            // which all have different places and must match a filled cell here. With the same
            // number of filled cells on both sides, no cell can be left over that openpyxl did not
            // see.
            QCOMPARE(filled, cells.size());
            for (const QJsonValue &value : cells) {
                const QJsonArray c = value.toArray();
                // openpyxl counts places from 1 and the sheet from 0: its [3, 2] is at(2, 1) here.
                // A place outside the rows read gives an empty cell, so a missing cell fails the
                // check of its kind.
                const TableCell &cell = sheet.at(c.at(0).toInt() - 1, c.at(1).toInt() - 1);
                const QString kind = c.at(2).toString();
                const QString where = QStringLiteral("%1!R%2C%3: %4 %5 against %6")
                                          .arg(sheet.name).arg(c.at(0).toInt()).arg(c.at(1).toInt())
                                          .arg(kindName(cell.kind), cell.text, QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact)));
                // A serial such as 0.5 under the format h:mm becomes a time in openpyxl and stays
                // a number here. Only the kind is checked then, since "time" matches none of the
                // value comparisons below.
                if (kind == u"time") {
                    QVERIFY2(cell.kind == Kind::Number, qPrintable(where));  // a time of day is no date
                } else {
                    QVERIFY2(kindName(cell.kind) == kind, qPrintable(where));
                }
                // Numbers are compared exactly: the JSON text of a float carries enough digits to
                // give the same double back. A bool counts as 1 or 0 in the number field. For
                // dates only the day is compared, because the script drops the time of day.
                if (kind == u"text" || kind == u"error")
                    QVERIFY2(cell.text == c.at(3).toString(), qPrintable(where));
                else if (kind == u"number" || kind == u"bool")
                    QVERIFY2(cell.number == c.at(3).toDouble(), qPrintable(where));
                else if (kind == u"date")
                    QVERIFY2(cell.date == QDate::fromString(c.at(3).toString(), Qt::ISODate), qPrintable(where));
            }
        }
    }

    void needOpenpyxl()
    {
        if (!haveOpenpyxl_)
            QSKIP("/usr/bin/python3 with openpyxl (Debian python3-openpyxl) is needed to write and check XLSX");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // A missing interpreter and a failed import both give a result other than 0, so either one
        // counts as having no openpyxl.
        haveOpenpyxl_ = QProcess::execute(kPython, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) == 0;
    }

    // A grade sheet as a spreadsheet user makes it: a merged title, a header row, dates,
    // numbers, a date typed as text, a gap row and column, several sheets.
    void xlsxFromOpenpyxl()
    {
        needOpenpyxl();
        // The name is not ASCII, so the path passes through QProcess, Python and the reader in
        // Cyrillic.
        const QString file = path(QStringLiteral("ведомость.xlsx"));
        python(R"PY(
import datetime, sys
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Ведомость'
ws['A1'] = 'Сводная ведомость группы 21-ТО'
ws.merge_cells('A1:E1')
ws.append(['ФИО', 'Дата рождения', 'Математика', 'Физика', None, 'Средний балл', 'Сдал'])
ws.append(['Иванов Иван Иванович', datetime.date(2005, 2, 1), 5, 4, None, 4.5, True])
ws.append(['Петрова Анна', '01.02.2005', 'отл', 3, None, 0.1, False])
ws.append([])
ws.append(['Ёлкин Пётр', datetime.datetime(2004, 12, 31, 18, 30), 72, -3, None, 1234567.891, None])
ws['B6'].number_format = 'DD.MM.YYYY'
ws['C7'] = 1e20
ws['D7'] = '  с пробелами  '
ws['E8'] = 'многострочный\nтекст'
h = wb.create_sheet('Часы')
h.append(['Дисциплина', 'Количество часов'])
h.append(['Математика', 144])
h.merge_cells('A3:A4')
h['A3'] = 'Физика'
h['B3'] = 72
h['B4'] = 36
wb.create_sheet('Пустой')
wb.save(sys.argv[1])
)PY", {file});
        comparePeer(file);
        const std::vector<TableSheet> sheets = read(file);
        QCOMPARE(sheets.size(), size_t(3));
        const TableSheet &grades = sheets[0];
        // A1 is merged to E1, so its text is expected in the last cell covered, at column 4. Rows
        // added by append() follow the title: the header is row 1 here and the first student row
        // 2.
        QCOMPARE(grades.at(0, 4).text, QStringLiteral("Сводная ведомость группы 21-ТО"));
        QCOMPARE(grades.at(2, 1).kind, Kind::Date);
        QCOMPARE(grades.at(2, 1).text, QStringLiteral("01.02.2005"));
        // Besides the day shown, a date cell keeps its serial: 1 January 2005 is 38353, and 31
        // days later 1 February is 38384.
        QCOMPARE(grades.at(2, 1).number, 38384.0);
        QCOMPARE(grades.at(2, 2).text, QStringLiteral("5"));
        QCOMPARE(grades.at(2, 5).text, QStringLiteral("4.5"));
        QCOMPARE(grades.at(2, 6).text, QStringLiteral("ИСТИНА"));
        // A date typed as text stays text, even though it looks the same as the real date one row
        // above.
        QCOMPARE(grades.at(3, 1).kind, Kind::Text);
        QCOMPARE(grades.at(3, 5).text, QStringLiteral("0.1"));
        // The appended empty row stays as a row without cells, so the student after it is still
        // found at index 5.
        QVERIFY(grades.rows[4].empty());
        // The stored value also has a time, 18:30. The day shown is that of the whole part of the
        // serial, not a rounded one, which would be 1 January.
        QCOMPARE(grades.at(5, 1).text, QStringLiteral("31.12.2004"));
        QCOMPARE(grades.at(5, 2).text, QStringLiteral("72"));
        QCOMPARE(grades.at(5, 5).text, QStringLiteral("1234567.891"));
        QCOMPARE(grades.at(6, 2).text, QStringLiteral("1e+20"));
        QCOMPARE(grades.at(7, 4).text, QStringLiteral("многострочный\nтекст"));
        // The unnamed fifth column is a gap in this row, yet it counts toward the width: seven
        // columns, up to "Сдал".
        QCOMPARE(grades.at(1, 4).kind, Kind::Empty);
        QCOMPARE(grades.columnCount(), 7);
        QCOMPARE(sheets[1].name, QStringLiteral("Часы"));
        // The second sheet merges A3:A4, so "Физика" must be repeated in the row of the 36 hours
        // too, where the file itself has no value.
        QCOMPARE(sheets[1].at(3, 0).text, QStringLiteral("Физика"));
        // A sheet with nothing in it is still listed, so that sheet numbers stay right, and asking
        // it for a cell gives an empty one.
        QVERIFY(sheets[2].rows.empty());
        QCOMPARE(sheets[2].at(0, 0).kind, Kind::Empty);
    }

    // What openpyxl cannot write but spreadsheets do: cached formula values, inline and
    // rich strings, errors, cells and rows without their places, custom date formats.
    void xlsxWrittenBySpreadsheets()
    {
        Workbook book;
        // The second item is two runs that join to "Математика " with its last space kept. The
        // phonetic text in rPh is a reading aid beside the string and must not be joined to it.
        book.strings = {"<t>Фамилия</t>", "<r><rPr><b/></rPr><t>Мате</t></r><r><t xml:space=\"preserve\">матика </t></r>"
                        "<rPh sb=\"0\" eb=\"1\"><t>ふりがな</t></rPh>",
                        "<t>Итого</t>"};
        // Places are left out or misleading here. The dimension claims A1:Z99; cells without r
        // take the next column, so row 2 fills A to F; the row without a number follows row 2 as
        // row 3; C5 comes before A5. The shared-string cell D1 and the formula cell F2 have no
        // value and stay empty. The merge A5:B6 repeats the 1 of A5 in three more cells.
        book.sheets = {{QStringLiteral("Лист1"),
                        "<dimension ref=\"A1:Z99\"/><sheetData>"
                        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                        "<c r=\"C1\" t=\"inlineStr\"><is><t>Физика</t></is></c><c r=\"D1\" t=\"s\" s=\"1\"/></row>"
                        "<row r=\"2\"><c t=\"inlineStr\"><is><r><t>Ив</t></r><r><t>анов</t></r></is></c>"
                        "<c><f>2+3</f><v>5</v></c><c t=\"str\"><f>\"хор\"</f><v>хор</v></c>"
                        "<c t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c t=\"b\"><v>0</v></c><c><f>A9</f></c></row>"
                        "<row><c r=\"A3\" s=\"1\"><v>38384</v></c><c s=\"2\"><v>38384.75</v></c>"
                        "<c s=\"3\"><v>38385</v></c><c s=\"4\"><v>0.5</v></c><c s=\"5\"><v>0.25</v></c>"
                        "<c s=\"6\"><v>3</v></c><c s=\"0\"><v>38384</v></c><c><v>7</v></c></row>"
                        "<row r=\"4\" spans=\"1:3\" ht=\"20\" customHeight=\"1\"/>"
                        "<row r=\"5\"><c r=\"C5\" t=\"s\"><v>2</v></c><c r=\"A5\"><v>1</v></c></row>"
                        "<row r=\"6\"><c r=\"C6\" t=\"d\"><v>2005-02-01T00:00:00</v></c></row>"
                        "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A5:B6\"/></mergeCells>"}};
        const QString file = path(QStringLiteral("spreadsheet.xlsx"));
        writeZip(file, xlsxParts(book));
        const std::vector<TableSheet> sheets = read(file);
        // Row 3 of the sheet shows how styles decide: 38384 is a date under styles 1 and 2 but a
        // plain number under style 0, 0.25 under the percent style shows as 25%, and style 6
        // leaves 3 a number since its d and y are quoted text. The empty row 4 gives no lines, so
        // the rows go from 2 to 4.
        QCOMPARE(cellsText(sheets), QStringLiteral(
            "Лист1!0,0 text Фамилия\nЛист1!0,1 text Математика \nЛист1!0,2 text Физика\n"
            "Лист1!1,0 text Иванов\nЛист1!1,1 number 5\nЛист1!1,2 text хор\nЛист1!1,3 error #DIV/0!\n"
            "Лист1!1,4 bool ЛОЖЬ\n"
            "Лист1!2,0 date 01.02.2005\nЛист1!2,1 date 01.02.2005\nЛист1!2,2 date 02.02.2005\n"
            "Лист1!2,3 number 0.5\nЛист1!2,4 number 25%\nЛист1!2,5 number 3\nЛист1!2,6 number 38384\n"
            "Лист1!2,7 number 7\n"
            "Лист1!4,0 number 1\nЛист1!4,1 number 1\nЛист1!4,2 text Итого\n"
            "Лист1!5,0 number 1\nЛист1!5,1 number 1\nЛист1!5,2 date 01.02.2005"));
        // openpyxl is asked for only now, after the checks that need no Python.
        needOpenpyxl();
        comparePeer(file);
    }

    // A sheet is read in pieces of 64 KiB: a text, a character reference or a tag cut by
    // a piece's end reads whole, and prefixed names read as the unprefixed ones.
    void xlsxLargeSheetInPieces()
    {
        Workbook book;
        // 20,000 references of 7 bytes make 140,000 bytes, so this one text crosses two piece
        // ends, at 65,536 and 131,072. As 65,536 leaves 2 when divided by 7, the two ends cannot
        // both fall between references: at least one cuts a reference in half. The CDATA section
        // adds angle brackets that must come out as text.
        const QByteArray longText = QByteArray("&#1046;").repeated(20000) + "<![CDATA[<ж>]]>";
        book.strings = {"<x:t xmlns:x=\"" + QByteArray(kMainNs) + "\">" + longText + "</x:t>"};
        QByteArray rows = "<x:sheetData xmlns:x=\"" + QByteArray(kMainNs) + "\">";
        // Each row takes over 100 bytes, so the sheet is more than 300,000 bytes long and has
        // several piece ends among its tags and texts. Row 1500 alone has a third cell, which
        // points to the long shared string.
        for (int r = 1; r <= 3000; ++r)
            rows += "<x:row r=\"" + QByteArray::number(r) + "\"><x:c t=\"inlineStr\"><x:is><x:t>Иванов&#1025;"
                    + QByteArray::number(r) + "</x:t></x:is></x:c><x:c><x:v>" + QByteArray::number(r) + "</x:v></x:c>"
                    + (r == 1500 ? "<x:c t=\"s\"><x:v>0</x:v></x:c>" : "") + "</x:row>";
        book.sheets = {{QStringLiteral("Лист1"), rows + "</x:sheetData>"}};
        const QString file = path(QStringLiteral("large.xlsx"));
        writeZip(file, xlsxParts(book));
        const std::vector<TableSheet> sheets = read(file);
        const TableSheet &sheet = sheets.at(0);
        QCOMPARE(sheet.rows.size(), size_t(3000));
        for (int r = 0; r < 3000; ++r) {
            // A lost or doubled piece would shift or garble the rows after it, so every row is
            // checked, each with its own number. The reference 1025 is the letter Ё.
            QCOMPARE(sheet.at(r, 0).text, QStringLiteral("ИвановЁ%1").arg(r + 1));
            QCOMPARE(sheet.at(r, 1).number, double(r + 1));
        }
        QCOMPARE(sheet.at(1499, 2).text, QString(20000, QChar(0x0416)) + QStringLiteral("<ж>"));
    }

    void xlsxDates_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("system1904");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        // Serial 1 is 1 January 1900, so up to 59 the day is 31 December 1899 plus the serial.
        QTest::newRow("first day") << 1.0 << false << Kind::Date << "01.01.1900";
        QTest::newRow("before the phantom day") << 59.0 << false << Kind::Date << "28.02.1900";
        // Counted by the 1900 system although it never was: shown, but not a date.
        QTest::newRow("29 February 1900") << 60.0 << false << Kind::Text << "29.02.1900";
        // From 61 on, the count is one day ahead of the calendar because of the day that never
        // was: the date is 30 December 1899 plus the serial, so 61 gives 1 March and not 2 March.
        QTest::newRow("after the phantom day") << 61.0 << false << Kind::Date << "01.03.1900";
        QTest::newRow("2005") << 38384.0 << false << Kind::Date << "01.02.2005";
        // The fraction is the time of day and is cut off; rounding would give 2 February.
        QTest::newRow("evening") << 38384.99 << false << Kind::Date << "01.02.2005";
        // A serial below 1 has no day in the 1900 system, so even under a date style it stays a
        // number.
        QTest::newRow("time only") << 0.25 << false << Kind::Number << "0.25";
        QTest::newRow("last day") << 2958465.0 << false << Kind::Date << "31.12.9999";
        // The next day would fall in the year 10000, so it is shown as the plain number.
        QTest::newRow("past the last day") << 2958466.0 << false << Kind::Number << "2958466";
        QTest::newRow("negative") << -1.0 << false << Kind::Number << "-1";
        QTest::newRow("1904 start") << 0.0 << true << Kind::Date << "01.01.1904";
        // The same day as 38384 above: the two systems are 1,462 days apart, and 38384 - 1462 =
        // 36922.
        QTest::newRow("1904 2005") << 36922.0 << true << Kind::Date << "01.02.2005";
        // The 1904 system has no invented day. 1904 was a leap year, so 60 days after 1 January is
        // 1 March, and the special case of serial 60 must not apply.
        QTest::newRow("1904 day 60") << 60.0 << true << Kind::Date << "01.03.1904";
    }

    void xlsxDates()
    {
        QFETCH(double, serial);
        QFETCH(bool, system1904);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        Workbook book;
        book.date1904 = system1904;
        // 17 significant digits carry a double into the file and back without loss. Style 1 is the
        // built-in date format, so only the serial and the day system decide what the cell
        // becomes.
        book.sheets = {{QStringLiteral("Даты"), "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>"
                                                 + QByteArray::number(serial, 'g', 17) + "</v></c></row></sheetData>"}};
        const QString file = path(QStringLiteral("dates.xlsx"));
        writeZip(file, xlsxParts(book));
        const std::vector<TableSheet> sheets = read(file);
        QCOMPARE(sheets.at(0).at(0, 0).kind, kind);
        QCOMPARE(sheets.at(0).at(0, 0).text, text);
        // The number stays the stored serial in both systems and also where the cell is not a
        // date: it is neither cut to whole days nor moved to the 1900 count.
        QCOMPARE(sheets.at(0).at(0, 0).number, serial);
        if (kind == Kind::Date)
            QCOMPARE(sheets.at(0).at(0, 0).date.toString(u"dd.MM.yyyy"), text);
        // openpyxl takes a day number below 1 for a time of day, even in the 1904 system.
        if (kind == Kind::Date && serial >= 1) {
            needOpenpyxl();
            comparePeer(file);
        }
    }

    void numberTexts_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("72") << "72";
        QTest::newRow("half") << QByteArray("4.5") << "4.5";
        // This row and the one with 15 digits fix the precision from both sides. With 16 digits
        // this would read 4.499999999999999, with 15 it rounds to 4.5, while 123456789012345 needs
        // all 15 to show without an exponent.
        QTest::newRow("binary fraction") << QByteArray("4.4999999999999991") << "4.5";
        QTest::newRow("sum of tenths") << QByteArray("0.30000000000000004") << "0.3";
        QTest::newRow("exponent written") << QByteArray("5E0") << "5";
        QTest::newRow("small") << QByteArray("0.000123") << "0.000123";
        QTest::newRow("negative zero") << QByteArray("-0") << "0";
        QTest::newRow("large") << QByteArray("123456789012345") << "123456789012345";
        QTest::newRow("huge") << QByteArray("1.5E+300") << "1.5e+300";
        // A value that does not parse as a number is shown as it stands and does not spoil the
        // file.
        QTest::newRow("not a number") << QByteArray("пять") << "пять";
    }

    void numberTexts()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        Workbook book;
        // A style the workbook does not have shows the number as it is.
        book.sheets = {{QStringLiteral("Числа"), "<sheetData><row r=\"1\"><c r=\"A1\" s=\"99\"><v>" + stored
                                                  + "</v></c></row></sheetData>"}};
        const QString file = path(QStringLiteral("numbers.xlsx"));
        writeZip(file, xlsxParts(book));
        QCOMPARE(read(file).at(0).at(0, 0).text, text);
    }

    // The widest sheet a spreadsheet makes reads whole; a few filled cells far apart,
    // and merges reaching the sheet's end, cost only the cells up to the data.
    void xlsxWideAndSparse()
    {
        Workbook book;
        // The filled corners are A1, XFD1 and B100000. As a full rectangle that would be 100,000
        // by 16,384, over 1.6 thousand million cells. With rows of their own length, the first
        // takes 16,384 and the others at most 3 each, since the second merge fills column C. Row
        // 1048576 has no cells and must not count as data.
        book.sheets = {{QStringLiteral("Широкий"),
                        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Заголовок</t></is></c>"
                        "<c r=\"XFD1\"><v>1</v></c></row><row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>столбец</t>"
                        "</is></c></row><row r=\"100000\"><c r=\"B100000\"><v>2</v></c></row><row r=\"1048576\"/>"
                        "</sheetData><mergeCells><mergeCell ref=\"A1:XFD1\"/><mergeCell ref=\"C2:C1048576\"/>"
                        "</mergeCells>"}};
        const QString file = path(QStringLiteral("wide.xlsx"));
        writeZip(file, xlsxParts(book));
        const std::vector<TableSheet> sheets = read(file);
        const TableSheet &sheet = sheets.at(0);
        QCOMPARE(sheet.columnCount(), 16384);
        QCOMPARE(sheet.rows.size(), size_t(100000));
        // XFD1 has a 1 of its own in the file, but it lies under the merge, so the title replaces
        // it.
        QCOMPARE(sheet.at(0, 16383).text, QStringLiteral("Заголовок"));
        QCOMPARE(sheet.at(99999, 1).text, QStringLiteral("2"));
        // The merge reaches as far as the data, no further.
        QCOMPARE(sheet.at(99999, 2).text, QStringLiteral("столбец"));
        // Places past the last row, past the last column and before the first give an empty cell,
        // so callers may ask without checking the size.
        QCOMPARE(sheet.at(100000, 2).kind, Kind::Empty);
        QCOMPARE(sheet.at(0, 16384).kind, Kind::Empty);
        QCOMPARE(sheet.at(-1, 0).kind, Kind::Empty);
    }

    void odsFixture()
    {
        // The path to the fixtures is a string literal that the build defines, joined here with
        // the rest at compile time.
        const std::vector<TableSheet> sheets = read(QStringLiteral(SUPLENT_FIXTURES "/tables/grades.ods"));
        // Repeats and merges appear as separate cells: rows 3 and 4 are alike down to the line
        // break in the name. Row 5 and the gap at 1,3 give no lines.
        QCOMPARE(cellsText(sheets), QStringLiteral(
            "Ведомость!0,0 text Сводная ведомость\nВедомость!0,1 text Сводная ведомость\n"
            "Ведомость!0,2 text Сводная ведомость\n"
            "Ведомость!1,0 text ФИО\nВедомость!1,1 text Дата рождения\nВедомость!1,2 text Математика\n"
            "Ведомость!1,4 text Физика\n"
            "Ведомость!2,0 text Иванов  Иван\tИванович\nВедомость!2,1 date 01.02.2005\nВедомость!2,2 number 5\n"
            "Ведомость!2,3 number 5\nВедомость!2,4 number 4.5\n"
            "Ведомость!3,0 text Петрова\nАнна\nВедомость!3,1 text 01.02.2005\nВедомость!3,2 number 50%\n"
            "Ведомость!3,3 bool ИСТИНА\nВедомость!3,4 error #DIV/0!\n"
            "Ведомость!4,0 text Петрова\nАнна\nВедомость!4,1 text 01.02.2005\nВедомость!4,2 number 50%\n"
            "Ведомость!4,3 bool ИСТИНА\nВедомость!4,4 error #DIV/0!\n"
            "Ведомость!6,0 text после пустой строки\nВедомость!6,3 text скрытое значение\n"
            "Часы!0,0 text Часы\nЧасы!0,1 number 144"));
        QCOMPARE(sheets.at(0).at(2, 1).date, QDate(2005, 2, 1));
        // OpenDocument stores a date as ISO text, so this number is worked out by the reader. It
        // is the same 38384 that XLSX stores for the day, so code that uses the cells need not
        // know the format.
        QCOMPARE(sheets.at(0).at(2, 1).number, 38384.0);
        QCOMPARE(sheets.at(0).at(3, 2).number, 0.5);
        QCOMPARE(sheets.at(0).columnCount(), 5);
    }

    // A spreadsheet ends each sheet with a million repeated empty rows and cells;
    // they cost nothing, while filled cells repeated past the limits are refused.
    void odsRepeats()
    {
        const QString file = path(QStringLiteral("repeats.ods"));
        // The 1,000 empty rows come before data, so they count as rows and put the filled one at
        // index 1000, the 1001st. In it 3 blank cells and 2 filled ones give 5 columns. The
        // thousand million blanks behind them and the million rows below have no data after them
        // and are dropped.
        writeZip(file, odsParts("<table:table table:name=\"Лист1\"><table:table-column table:number-columns-repeated="
                                "\"16384\"/><table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
                                "table:number-columns-repeated=\"1000000\"/></table:table-row><table:table-row>"
                                "<table:table-cell table:number-columns-repeated=\"3\"/><table:table-cell "
                                "office:value-type=\"float\" office:value=\"4\" table:number-columns-repeated=\"2\">"
                                "<text:p>4</text:p></table:table-cell><table:table-cell table:number-columns-repeated="
                                "\"1000000000\"/></table:table-row><table:table-row table:number-rows-repeated="
                                "\"1048576\"><table:table-cell table:number-columns-repeated=\"16384\"/>"
                                "</table:table-row></table:table>"));
        const std::vector<TableSheet> sheets = read(file);
        QCOMPARE(sheets.at(0).rows.size(), size_t(1001));
        QCOMPARE(sheets.at(0).columnCount(), 5);
        QCOMPARE(sheets.at(0).at(1000, 4).text, QStringLiteral("4"));
    }

    void csvVariants_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cells");
        // The grade "4,5" holds a comma, so this text also checks that semicolons are chosen as
        // the separator although a comma occurs.
        const QByteArray names = "ФИО;Дата рождения;Оценка\r\nИванов Иван;01.02.2005;4,5\r\n";
        QTest::newRow("UTF-8, semicolons, decimal commas")
            << names << "ФИО|Дата рождения|Оценка\nИванов Иван|01.02.2005|4,5";
        // The byte order mark must not stay in front of the first header, where it would be
        // invisible but make the text unequal.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + names
                                        << "ФИО|Дата рождения|Оценка\nИванов Иван|01.02.2005|4,5";
        QTest::newRow("Windows-1251") << cp1251::encode(QString::fromUtf8(names))
                                      << "ФИО|Дата рождения|Оценка\nИванов Иван|01.02.2005|4,5";
        QTest::newRow("Windows-1251, Ё and №") << cp1251::encode(u"Ёлкин\t№ 5\nёж\t«да»\n")
                                               << "Ёлкин|№ 5\nёж|«да»";
        QTest::newRow("commas") << QByteArray("ФИО,Оценка\nИванов Иван Иванович,5\nПетрова,4\n")
                                << "ФИО|Оценка\nИванов Иван Иванович|5\nПетрова|4";
        QTest::newRow("tabs with commas in text")
            << QByteArray("ФИО\tПримечание\nИванов, Иван\tа, б, в\n") << "ФИО|Примечание\nИванов, Иван|а, б, в";
        // Inside quotes, separators and line breaks belong to the field and a doubled quote stands
        // for one. The quoted empty field after "Петров" is a trailing empty field and gives no
        // cell.
        QTest::newRow("quoted separators, quotes and line breaks")
            << QByteArray("ФИО;Адрес\r\n\"Иванов; Иван\";\"г. Тверь,\r\nул. \"\"Мира\"\"\"\r\nПетров;\"\"\r\n")
            << "ФИО|Адрес\nИванов; Иван|г. Тверь,\nул. \"Мира\"\nПетров";
        QTest::newRow("lone CR line ends") << QByteArray("а;б\rв;г\r") << "а|б\nв|г";
        // The blank line stays as a row without cells, so later rows keep their place. In ";г" the
        // empty first field is kept because a filled one follows.
        QTest::newRow("blank lines kept as rows") << QByteArray("а;б\n\n;г\n") << "а|б\n\n|г";
        // The first line names the separator and is not data. As it names the comma, the semicolon
        // in "а;б" stays part of the text.
        QTest::newRow("sep line") << QByteArray("sep=,\r\nа;б,в\r\n") << "а;б|в";
        QTest::newRow("one column") << QByteArray("Иванов\nПетров") << "Иванов\nПетров";
        // The text is 8 characters of 2 bytes, 16 in all. The length is given because the digits
        // and tabs contain zero bytes, at which a plain character string would end. The bytes are
        // taken in the machine's order, which fits the mark in front on a little-endian machine.
        QTest::newRow("UTF-16 with BOM")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(u"А\tБ\n1\t2\n"), 16) << "А|Б\n1|2";
    }

    void csvVariants()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cells);
        const QString file = path(QStringLiteral("группа 21.csv"));
        writeBytes(file, bytes);
        const std::vector<TableSheet> sheets = read(file);
        QCOMPARE(sheets.size(), size_t(1));
        // A CSV file has no sheet name of its own, so its one sheet gets the file's name without
        // the extension.
        QCOMPARE(sheets[0].name, QStringLiteral("группа 21"));
        QStringList rows;
        for (const std::vector<TableCell> &row : sheets[0].rows) {
            QStringList texts;
            for (const TableCell &cell : row) {
                // CSV fields are not turned into numbers or dates: "5" and "01.02.2005" stay text.
                QVERIFY(cell.kind == Kind::Text || cell.kind == Kind::Empty);
                texts << cell.text;
            }
            rows << texts.join(u'|');
        }
        // A row's trailing empty fields are not cells.
        QCOMPARE(rows.join(u'\n'), cells);
    }

    void badInputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Part>>("zip");  // when empty, `bytes` is the file
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("reason");

        Workbook plain;
        plain.sheets = {{QStringLiteral("Лист1"), "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"}};
        // Despite its name this is the default limit of TableLimits, not the absence of one. Rows
        // that test something other than size use it.
        const qint64 noLimit = TableLimits{}.maxUncompressedBytes;
        QTest::newRow("empty") << "empty.xlsx" << QList<Part>{} << QByteArray() << noLimit << "файл пуст.";
        QTest::newRow("old Excel or encrypted")
            << "ведомость.xlsx" << QList<Part>{} << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").append(500, '\0')
            << noLimit << "защищённая паролем, или файл старого формата Excel (XLS)";
        QByteArray picture("\x89PNG\r\n\x1A\n", 8);
        picture.append(300, '\0');
        // The content decides, not the extension: this file is named as CSV and the web page below
        // as XLS, and both get the same refusal.
        QTest::newRow("a picture") << "grades.csv" << QList<Part>{} << picture << noLimit
                                   << "это не таблица XLSX, ODS или CSV";
        QTest::newRow("a web page") << "grades.xls" << QList<Part>{}
                                    << QByteArray("<html><body><table><tr><td>1</td></tr></table></body></html>")
                                    << noLimit << "это не таблица XLSX, ODS или CSV";
        QTest::newRow("not a zip after all") << "a.xlsx" << QList<Part>{} << QByteArray("PK\x01\x02 garbage")
                                             << noLimit << "архив книги повреждён";
        QTest::newRow("a zip of something else")
            << "a.xlsx" << QList<Part>{{"word/document.xml", "<w/>"}} << QByteArray() << noLimit
            << "это архив ZIP, но не книга XLSX или ODS";
        QTest::newRow("binary workbook")
            << "a.xlsb" << QList<Part>{{"[Content_Types].xml", "<Types/>"}, {"xl/workbook.bin", "\x01\x02"}}
            << QByteArray() << noLimit << "двоичная книга Excel (XLSB)";

        QList<Part> parts = xlsxParts(plain);
        // Only the part is taken out. The workbook and its relationships still name the sheet, so
        // the reader must report the missing part and not leave the sheet out.
        parts.removeIf([](const Part &p) { return p.name == u"xl/worksheets/sheet1.xml"; });
        QTest::newRow("missing sheet") << "a.xlsx" << parts << QByteArray() << noLimit
                                       << "в книге нет части «xl/worksheets/sheet1.xml»";
        Workbook broken = plain;
        broken.sheets[0].second = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row></sheetData>";
        QTest::newRow("broken XML") << "a.xlsx" << xlsxParts(broken) << QByteArray() << noLimit
                                    << "часть книги «xl/worksheets/sheet1.xml» повреждена (ошибка XML в строке 1";
        // If expanded, the one reference would be 10 times 10 times 10 characters, just 1,000, far
        // below the size limit. The refusal must therefore come from the declarations themselves.
        parts = xlsxParts(plain);
        for (Part &p : parts) {
            if (p.name == u"xl/sharedStrings.xml")
                p.bytes = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;"
                          "&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><sst><si><t>&c;</t>"
                          "</si></sst>";
        }
        QTest::newRow("entities") << "a.xlsx" << parts << QByteArray() << noLimit
                                  << "часть книги «xl/sharedStrings.xml» содержит объявления DTD или сущностей XML";
        Workbook badString = plain;
        // The workbook has no shared strings, so index 7 is out of range. The whole sheet is
        // reported as damaged, where an empty cell would hide the loss.
        badString.sheets[0].second = "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row></sheetData>";
        QTest::newRow("shared string out of range") << "a.xlsx" << xlsxParts(badString) << QByteArray() << noLimit
                                                    << "часть книги «xl/worksheets/sheet1.xml» повреждена";
        Workbook wide = plain;
        // XFE is column 16385, one past XFD, which xlsxWideAndSparse() reads.
        wide.sheets[0].second = "<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>";
        QTest::newRow("16,385 columns") << "a.xlsx" << xlsxParts(wide) << QByteArray() << noLimit
                                        << "на листе «Лист1» больше 16 384 столбцов";
        Workbook farColumn = plain;
        // As a base-26 number 14 letters already pass 64 bits, so the column must be limited while
        // it is read. A number that wrapped round could land on a valid column.
        farColumn.sheets[0].second = "<sheetData><row r=\"1\"><c r=\"ZZZZZZZZZZZZZZZZZZZZZZ1\"><v>1</v></c></row>"
                                     "</sheetData>";
        QTest::newRow("column beyond any sheet") << "a.xlsx" << xlsxParts(farColumn) << QByteArray() << noLimit
                                                 << "на листе «Лист1» больше 16 384 столбцов";
        Workbook longSheet = plain;
        longSheet.sheets[0].second = "<sheetData><row r=\"100001\"><c r=\"A100001\"><v>1</v></c></row></sheetData>";
        QTest::newRow("100,001 rows") << "a.xlsx" << xlsxParts(longSheet) << QByteArray() << noLimit
                                      << "на листе «Лист1» больше 100 000 строк";
        // Each row has a single value, but at column 16384, and the blanks before it count as
        // cells. 122 such rows make 1,998,848 cells, and the 123rd passes 2,000,000, well within
        // the 200 rows.
        Workbook sparse = plain;
        sparse.sheets[0].second = "<sheetData>";
        for (int r = 1; r <= 200; ++r)
            sparse.sheets[0].second += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r)
                                       + "\"><v>1</v></c></row>";
        sparse.sheets[0].second += "</sheetData>";
        QTest::newRow("far cells on many rows") << "a.xlsx" << xlsxParts(sparse) << QByteArray() << noLimit
                                                << "на листе «Лист1» больше 2 000 000 ячеек";
        Workbook bomb = plain;
        bomb.sheets[0].second = "<sheetData>" + QByteArray(2 * 1024 * 1024, ' ') + "</sheetData>";
        QTest::newRow("zip bomb") << "a.xlsx" << xlsxParts(bomb) << QByteArray() << qint64(1024 * 1024)
                                  << "в распакованном виде файл больше 1 МБ";
        QTest::newRow("ODS zip bomb")
            << "a.ods" << odsParts("<table:table table:name=\"a\">" + QByteArray(2 * 1024 * 1024, ' ') + "</table:table>")
            << QByteArray() << qint64(1024 * 1024) << "в распакованном виде файл больше 1 МБ";
        QTest::newRow("encrypted ODS")
            << "a.ods" << odsParts("", "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\"/>")
            << QByteArray() << noLimit << "таблица защищена паролем";
        QTest::newRow("ODS text document")
            << "a.ods" << QList<Part>{{"mimetype", "application/vnd.oasis.opendocument.text", true},
                                      {"content.xml", "<x/>"}}
            << QByteArray() << noLimit << "это документ OpenDocument, но не таблица";
        // Blank cells repeated this often are dropped in odsRepeats(). These have a value, so each
        // repeat is a real cell and the column limit applies.
        QTest::newRow("ODS value repeated a million times")
            << "a.ods"
            << odsParts("<table:table table:name=\"Лист1\"><table:table-row><table:table-cell office:value-type=\"string\" "
                        "table:number-columns-repeated=\"1000000\"><text:p>x</text:p></table:table-cell>"
                        "</table:table-row></table:table>")
            << QByteArray() << noLimit << "на листе «Лист1» больше 16 384 столбцов";
        QTest::newRow("ODS row repeated a million times")
            << "a.ods"
            << odsParts("<table:table table:name=\"Лист1\"><table:table-row table:number-rows-repeated=\"1000000\">"
                        "<table:table-cell office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
                        "</table:table-row></table:table>")
            << QByteArray() << noLimit << "на листе «Лист1» больше 100 000 строк";
        // 3,000 rows of 1,000 cells make 3,000,000 cells, and that is the refusal expected. The
        // reader must get that far without laying out the two thousand million spaces the mark
        // asks for, and must count a cell of spaces as filled.
        QTest::newRow("ODS space mark beyond reason")
            << "a.ods"
            << odsParts("<table:table table:name=\"Лист1\"><table:table-row table:number-rows-repeated=\"3000\">"
                        "<table:table-cell table:number-columns-repeated=\"1000\"><text:p><text:s text:c=\"2000000000\"/>"
                        "</text:p></table:table-cell></table:table-row></table:table>")
            << QByteArray() << noLimit << "больше 2 000 000 ячеек";
        // The line named is the one where the quote opens, not the end of the file, where the lack
        // of a closing one shows.
        QTest::newRow("CSV quote left open")
            << "a.csv" << QList<Part>{} << QByteArray("ФИО;Оценка\nИванов;5\n\"Петров;4\nСидоров;3\n") << noLimit
            << "в строке 3 кавычка открыта, но не закрыта";
        QTest::newRow("CSV too large") << "a.csv" << QList<Part>{} << QByteArray(2 * 1024 * 1024, 'a')
                                       << qint64(1024 * 1024) << "файл больше 1 МБ";
        // The last "x" matters: trailing empty fields are not cells, so 20,000 separators alone
        // would not make the row too wide. With it there are 20,001 fields.
        QTest::newRow("CSV too wide") << "a.csv" << QList<Part>{} << QByteArray(20000, ';').append("x")
                                      << noLimit << "больше 16 384 столбцов";
    }

    void badInputs()
    {
        QFETCH(QString, name);
        QFETCH(QList<Part>, zip);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, reason);
        const QString file = path(name);
        // Many rows share the name a.xlsx. Removing the old file makes sure that a failed write
        // cannot leave the file of the row before to be read.
        QFile::remove(file);
        if (zip.isEmpty())
            writeBytes(file, bytes);
        else
            writeZip(file, zip);
        TableLimits limits;
        limits.maxUncompressedBytes = maxBytes;
        // Starts with one sheet so that the check below proves something: a refused file must
        // leave the list cleared, not as the caller passed it.
        std::vector<TableSheet> sheets(1);
        QString error;
        QVERIFY(!ReadTableFile(file, &sheets, &error, limits));
        QVERIFY(sheets.empty());
        const QString prefix = QStringLiteral("Не удалось прочитать таблицу «%1»: ").arg(file);
        QVERIFY2(error.startsWith(prefix), qPrintable(error));
        // Figures are grouped by no-break spaces.
        QVERIFY2(QString(error).replace(QChar(0x00A0), u' ').contains(reason), qPrintable(error));
    }

    // Damaged archives: cut short, or their compressed bytes changed.
    void damagedZips()
    {
        Workbook book;
        QByteArray rows;
        // A different value in each row gives the sheet some compressed data to damage; equal rows
        // would shrink to very little.
        for (int r = 1; r <= 200; ++r)
            rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r * 7)
                    + "</v></c></row>";
        book.sheets = {{QStringLiteral("Лист1"), "<sheetData>" + rows + "</sheetData>"}};
        const QString whole = path(QStringLiteral("whole.xlsx"));
        writeZip(whole, xlsxParts(book));
        const QByteArray bytes = fileBytes(whole);
        // Shows that the undamaged archive reads, so the refusals below come from the damage.
        QVERIFY(!read(whole).empty());
        const QString file = path(QStringLiteral("damaged.xlsx"));
        // 30 bytes are just the fixed part of the first local header, half the file lacks the
        // central directory, and 10 bytes off the end cut into the 22-byte record that closes a
        // zip.
        for (const qsizetype cut : {qsizetype(30), bytes.size() / 2, bytes.size() - 10}) {
            writeBytes(file, bytes.left(cut));
            std::vector<TableSheet> sheets;
            QString error;
            QVERIFY(!ReadTableFile(file, &sheets, &error));
            QVERIFY2(error.contains(QStringLiteral("архив книги повреждён или записан не до конца")), qPrintable(error));
        }
        // Each byte of the sheet's compressed data changed in turn: refused or read, never a crash.
        const qsizetype sheetAt = bytes.indexOf("xl/worksheets/sheet1.xml") + 24;
        int refused = 0;
        for (qsizetype at = sheetAt; at < sheetAt + 200 && at < bytes.size(); ++at) {
            QByteArray changed = bytes;
            // XOR with a mask other than zero changes the byte whatever its value. Each round
            // starts from the whole file, so one byte differs at a time.
            changed[at] = char(changed[at] ^ 0x5A);
            writeBytes(file, changed);
            std::vector<TableSheet> sheets;
            QString error;
            if (!ReadTableFile(file, &sheets, &error)) {
                ++refused;
                // The word is cut to its stem because damage may be reported for the archive or
                // for one part, and the Russian endings differ.
                QVERIFY2(error.contains(QStringLiteral("поврежд")), qPrintable(error));
            }
        }
        // Some changed bytes may still leave a file that reads, so not all of the up to 200 have
        // to be refused, but most must be. Otherwise damage would pass unnoticed.
        QVERIFY(refused > 150);
    }

    // The size limit counts bytes as they are inflated, whatever the archive declares.
    void zipBombAtDefaultLimit()
    {
        Workbook bomb;
        // 51 MiB of spaces is just above the default of 50, and spaces between tags give no cells,
        // so only the size limit can refuse the sheet.
        bomb.sheets = {{QStringLiteral("Лист1"), "<sheetData>" + QByteArray(51 * 1024 * 1024, ' ') + "</sheetData>"}};
        const QString file = path(QStringLiteral("bomb.xlsx"));
        writeZip(file, xlsxParts(bomb));
        // Makes sure that the file on disk is small, so a check of the file's own size could not
        // be what refuses it.
        QVERIFY(QFileInfo(file).size() < 1024 * 1024);
        std::vector<TableSheet> sheets;
        QString error;
        QVERIFY(!ReadTableFile(file, &sheets, &error));
        QVERIFY2(error.contains(QStringLiteral("в распакованном виде файл больше 50 МБ")), qPrintable(error));
    }

    void fileProblems()
    {
        std::vector<TableSheet> sheets;
        QString error;
        QVERIFY(!ReadTableFile(path(QStringLiteral("нет.xlsx")), &sheets, &error));
        // The whole message is compared here, with the path as it was passed and the full stop at
        // the end; badInputs() looks only at its beginning and for the reason.
        QCOMPARE(error, QStringLiteral("Не удалось прочитать таблицу «%1»: файла нет.").arg(path(QStringLiteral("нет.xlsx"))));
        QVERIFY(!ReadTableFile(dir_.path(), &sheets, &error));
        QVERIFY(error.endsWith(QStringLiteral("это папка, а не файл.")));
    }
};

// A main function with a core application only, so the test runs where there is no display.
QTEST_GUILESS_MAIN(TableReadersTest)
#include "tst_tablereaders.moc"
