#pragma once
// Writing a workbook (XLSX) of plain cells through libxlsxwriter, row after row.
//
// The workbook is written in the library's constant-memory mode: a row goes to disk as
// soon as the next one starts, so a sheet of any length costs the memory of one row.
// Rows of a sheet are therefore written in order, top to bottom.
//
// The file is made as a temporary file beside the target and only then handed to the
// one write helper (text/fileio.h): a failed or interrupted write leaves the old file
// whole, a link is written through, a folder or device in the target's place is refused.
// This layer knows nothing of records or data files.
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct XlsxCell {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    QString text;       // Kind::Text: kept as text, leading zeros and all
    double number = 0;  // Kind::Number
    QDate date;         // Kind::Date: a date cell shown as dd.mm.yyyy

    static XlsxCell Text(const QString &t) { return t.isEmpty() ? XlsxCell{} : XlsxCell{Kind::Text, t, 0, {}}; }
    static XlsxCell Number(double n) { return {Kind::Number, {}, n, {}}; }
    static XlsxCell Date(const QDate &d) { return d.isValid() ? XlsxCell{Kind::Date, {}, 0, d} : XlsxCell{}; }
};

// The longest text a cell holds; longer texts are cut there.
inline constexpr int XlsxMaxCellText = 32767;

class XlsxWorkbook {
public:
    // Starts the workbook that commit() makes the file `target`; nothing is there
    // before. A temporary file that cannot be made is reported by commit().
    explicit XlsxWorkbook(const QString &target);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // A new sheet (its name cut to the 31 characters a sheet name may have) whose
    // first row is `header`: bold, frozen while the rest scrolls, with a filter on
    // every column over the rows written below it. Returns its index.
    int addSheet(const QString &name, const QStringList &header);
    // The next row of the sheet. Each column is made as wide as its widest text
    // (within bounds) when the workbook is committed.
    void addRow(int sheet, const std::vector<XlsxCell> &cells);

    // Closes the workbook and puts it in place of the target. False, with a Russian
    // message naming the file, when it could not be written; the old file is then kept.
    bool commit(QString *error);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
