/*
 * Turns a finished register into an XLSX workbook, a CSV text or a printable PDF; nothing here
 * changes the register. The workbook and the CSV walk the template's columns through
 * RegisterCellOf, while the PDF has its own shorter table of columns, which looks most of its
 * values up by the template's captions. Findings go into the workbook only. The PDF is laid out by
 * constants in report units: RegisterPdfRowsPerPage derives the rows of a page from them, and both
 * the page count and BuildPdfPage rely on its result, so sizes must be changed with all three in
 * mind.
 */
#include "register/registeroutput.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "tables/xlsxfile.h"
#include "text/fileio.h"

#include <QFileInfo>

namespace {

// The order must match the cells of the row that WriteRegisterXlsx adds for each finding.
QStringList FindingCaptions()
{
    return {QStringLiteral("Проверка"), QStringLiteral("Файл"), QStringLiteral("Документ"), QStringLiteral("Поле"),
            QStringLiteral("Замечание")};
}

// Keeps the cell's type, so that a workbook can sort and calculate with numbers and dates instead
// of text.
XlsxCell XlsxOf(const RegisterCell &cell)
{
    switch (cell.type) {
    // An empty text marks an empty cell; without this test its default number would be written as
    // 0.
    case RegisterCellType::Number: return cell.text.isEmpty() ? XlsxCell{} : XlsxCell::Number(cell.number);
    case RegisterCellType::Date: return XlsxCell::Date(cell.date);
    case RegisterCellType::Text: break;
    }
    return XlsxCell::Text(cell.text);
}

// ---- the printed register ----

// A4 landscape in report units.
const int PageWidth = int(297.0 / ReportUnit::MillimetresX);
// Rounded down to whole units, so the footer, which is placed from the bottom edge, stays inside
// the sheet.
const int PageHeight = int(210.0 / ReportUnit::MillimetresY);
constexpr int Margin = 40;
constexpr int TitleTop = 34;
constexpr int TableTop = 70;
// Counts in RegisterPdfRowsPerPage too: a taller header leaves less room for rows.
constexpr int HeaderHeight = 30;
constexpr int RowHeight = 28;  // two lines of 8 points
constexpr int FooterHeight = 18;
// RowHeight is chosen for two lines of this size; a larger font needs a higher row.
constexpr int FontSize = 8;

// `number` is the row's position in the whole register, counted from 1; only the "№ п/п" column
// uses it, the others ignore it.
struct PdfColumn {
    const char *caption;
    int width;
    QString (*value)(const RegisterDocument &, int number);
};

// The caption must match one of the template's exactly: RegisterColumnIndex gives -1 for any
// other, so a caption renamed in the template has to be renamed in PdfColumns as well.
QString CellText(const RegisterDocument &d, const char *caption)
{
    return RegisterCellOf(d, RegisterColumnIndex(caption)).text;
}

// The main columns, as wide as the sheet allows.
const PdfColumn PdfColumns[] = {
    {"№ п/п", 36, [](const RegisterDocument &, int n) { return QString::number(n); }},
    {"Документ", 100, [](const RegisterDocument &d, int) { return RegisterDocumentShortTitle(d); }},
    {"Серия", 60, [](const RegisterDocument &d, int) { return CellText(d, "Серия документа"); }},
    {"Номер", 72, [](const RegisterDocument &d, int) { return CellText(d, "Номер документа"); }},
    {"Рег. номер", 70, [](const RegisterDocument &d, int) { return CellText(d, "Регистрационный номер"); }},
    {"Дата выдачи", 62, [](const RegisterDocument &d, int) { return CellText(d, "Дата выдачи"); }},
    {"Фамилия, имя, отчество", 200,
     [](const RegisterDocument &d, int) {
         // An empty part leaves two spaces in a row or one at an end, and simplified() removes
         // them: "Иванов", "", "Петрович" gives "Иванов Петрович".
         return QStringList{d.surname.text, d.name.text, d.patronymic.text}.join(u' ').simplified();
     }},
    {"Дата рождения", 62, [](const RegisterDocument &d, int) { return CellText(d, "Дата рождения получателя"); }},
    {"Специальность", 190,
     [](const RegisterDocument &d, int) {
         // A specialty without a code would start with the joining space, hence the trim.
         return (CellText(d, "Код специальности") + u' ' + CellText(d, "Наименование специальности")).trimmed();
     }},
    {"Квалификация", 132, [](const RegisterDocument &d, int) { return CellText(d, "Наименование квалификации"); }},
};

// 984 units with the present widths; the title, the date line and the footer are fitted to it, so
// they follow when a column changes.
int TableWidth()
{
    int w = 0;
    for (const PdfColumn &c : PdfColumns)
        w += c.width;
    return w;
}

// Boxes are placed in report units but rules are given in millimetres, so both ends are converted
// here; 0.2 is passed on as it is.
void AddGridLine(Report &report, int x1, int y1, int x2, int y2)
{
    report.AddRule(x1 * ReportUnit::MillimetresX, y1 * ReportUnit::MillimetresY, x2 * ReportUnit::MillimetresX,
                   y2 * ReportUnit::MillimetresY, 0.2);
}

// Lays out one page from scratch; `page` counts from 0. The caller passes the same Report for page
// after page, so it is reset first, or the boxes of the previous page would stay in it.
void BuildPdfPage(Report &report, const Register &reg, int page, int pages, const QDate &made)
{
    report.ResetReport();
    report.landscape = true;
    TextBox &title = report.AddTextBox(Margin, TitleTop, TableWidth() / 2, 22);
    title.fontSize = 12;
    title.bold = true;
    AddLine(title, QStringLiteral("Реестр выданных документов"));
    TextBox &when = report.AddTextBox(Margin + TableWidth() / 2, TitleTop + 4, TableWidth() / 2, 18, ReportAdjust::Right);
    when.fontSize = FontSize;
    AddLine(when, QStringLiteral("Составлен %1; документов: %2")
                      .arg(made.toString(QStringLiteral("dd.MM.yyyy")))
                      .arg(reg.documents.size()));

    const int perPage = RegisterPdfRowsPerPage();
    const int first = page * perPage;
    // The last page may be partly filled: with 20 rows a page and 45 documents, page 2 has first =
    // 40 and last = 45. For an empty register both are 0 and only the header is drawn.
    const int last = std::min<int>(first + perPage, int(reg.documents.size()));
    const int rows = last - first;
    const int bottom = TableTop + HeaderHeight + rows * RowHeight;
    int x = Margin;
    for (const PdfColumn &c : PdfColumns) {
        TextBox &head = report.AddTextBox(x, TableTop, c.width, HeaderHeight, ReportAdjust::Center | ReportAdjust::Middle);
        head.fontSize = FontSize;
        head.bold = true;
        AddLine(head, QString::fromUtf8(c.caption));
        for (int i = first; i < last; ++i) {
            TextBox &cell = report.AddTextBox(x, TableTop + HeaderHeight + (i - first) * RowHeight, c.width, RowHeight);
            cell.fontSize = FontSize;
            // i counts through the whole register, so the numbering goes on from page to page
            // instead of starting again at 1.
            AddLine(cell, c.value(reg.documents[size_t(i)], i + 1));
        }
        // Each column draws its left border only; the right edge of the table is closed after the
        // loop, when x has passed the last column.
        AddGridLine(report, x, TableTop, x, bottom);
        x += c.width;
    }
    AddGridLine(report, x, TableTop, x, bottom);
    AddGridLine(report, Margin, TableTop, x, TableTop);
    // One line more than there are rows: r = 0 is the line under the header, r = rows the bottom
    // of the table.
    for (int r = 0; r <= rows; ++r) {
        const int y = TableTop + HeaderHeight + r * RowHeight;
        AddGridLine(report, Margin, y, x, y);
    }

    TextBox &footer = report.AddTextBox(Margin, PageHeight - Margin - FooterHeight, TableWidth(), FooterHeight,
                                        ReportAdjust::Right);
    footer.fontSize = FontSize;
    AddLine(footer, RegisterSheetOf(page + 1, pages));
}

} // namespace

// Only the part after the last dot counts, so "a.pdf.csv" is CSV; a name without an extension
// gives nullopt and leaves the choice to the caller.
std::optional<RegisterFormat> RegisterFormatOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return RegisterFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return RegisterFormat::Csv;
    if (suffix == QLatin1String("pdf"))
        return RegisterFormat::Pdf;
    return std::nullopt;
}

// Fills both sheets first; success or failure is known only from commit(), whose result is
// returned.
bool WriteRegisterXlsx(const Register &reg, const QString &fileName, QString *error)
{
    XlsxWorkbook book(fileName);
    const int rows = book.addSheet(QStringLiteral("Реестр"), RegisterCaptions());
    const int columns = int(RegisterColumns().size());
    // One buffer serves all rows: every column is assigned anew for each document, so nothing is
    // left over from the row before.
    std::vector<XlsxCell> cells(static_cast<size_t>(columns));
    for (const RegisterDocument &d : reg.documents) {
        for (int c = 0; c < columns; ++c)
            cells[size_t(c)] = XlsxOf(RegisterCellOf(d, c));
        book.addRow(rows, cells);
    }
    const int checks = book.addSheet(QStringLiteral("Проверка"), FindingCaptions());
    for (const RegisterFinding &f : reg.findings) {
        book.addRow(checks, {XlsxCell::Text(RegisterCheckCaption(f.check)),
                             XlsxCell::Text(QFileInfo(f.file).absoluteFilePath()), XlsxCell::Text(f.document),
                             XlsxCell::Text(f.field), XlsxCell::Text(f.message)});
    }
    return book.commit(error);
}

// Writes the cells' texts, so a date appears as dd.MM.yyyy. The captions make the first line.
bool WriteRegisterCsv(const Register &reg, const QString &fileName, CsvEncoding encoding, QString *error)
{
    QString text = CsvLine(RegisterCaptions());
    const int columns = int(RegisterColumns().size());
    QStringList fields;
    for (const RegisterDocument &d : reg.documents) {
        fields.clear();
        for (int c = 0; c < columns; ++c)
            fields << RegisterCellOf(d, c).text;
        text += CsvLine(fields);
    }
    // The start of the file is joined as bytes, after the text has been encoded, so it does not
    // pass through the encoding itself.
    const QByteArray bytes = CsvFileStart(encoding) + EncodeCsvText(text, encoding);
    return WriteWholeFile(QFileInfo(fileName).absoluteFilePath(), bytes, error);
}

// The rows that fit between the header and the footer, with 6 units kept free above the footer.
// The division rounds down, so a row is never cut.
int RegisterPdfRowsPerPage()
{
    return (PageHeight - Margin - FooterHeight - 6 - TableTop - HeaderHeight) / RowHeight;
}

// Rounds up: at 20 rows a page, 41 rows give (41 + 19) / 20 = 3 pages. For 0 rows the division
// gives 0, which is raised to 1.
int RegisterPdfPageCount(int rows)
{
    const int perPage = RegisterPdfRowsPerPage();
    return std::max(1, (rows + perPage - 1) / perPage);
}

QString RegisterSheetOf(int page, int pages)
{
    return QStringLiteral("Лист %1 из %2").arg(page).arg(pages);
}

bool WriteRegisterPdf(const Register &reg, const QString &fileName, const QDate &made, QString *error)
{
    // Counted before the first page is built, because each footer names the total.
    const int pages = RegisterPdfPageCount(int(reg.documents.size()));
    // One page's report at a time: a register of thousands of rows costs one page.
    return WriteReportPdf(
        fileName,
        [&](ReportPdfStream &pdf, QString *reason) {
            Report report;
            // The first page that cannot be added ends the run, with the cause left in `reason`.
            for (int p = 0; p < pages; ++p) {
                BuildPdfPage(report, reg, p, pages, made);
                if (!pdf.addReport(report, reason))
                    return false;
            }
            return true;
        },
        error);
}
