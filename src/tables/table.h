#pragma once
// A table read from a spreadsheet or text file (XLSX, ODS, CSV) as plain cells. This
// layer knows nothing of records or data files: the group entry and the register build
// on it.
#include <QDate>
#include <QString>

#include <vector>

struct TableCell {
    enum class Kind { Empty, Text, Number, Date, Bool, Error };
    Kind kind = Kind::Empty;
    // The cell as the spreadsheet shows it: a number without trailing zeros and with
    // no exponent for ordinary values ("5", "72", "4.5"), a date as "dd.MM.yyyy",
    // a formula by its cached value.
    QString text;
    double number = 0;  // Kind::Number (and the serial number of a Kind::Date from XLSX)
    QDate date;         // Kind::Date
};

struct TableSheet {
    QString name;
    // Row-major, from the sheet's first row and column (A1); rows may be shorter than
    // the widest one. A merged range gives its value to every cell it covers.
    std::vector<std::vector<TableCell>> rows;

    // The cell at (row, column), an empty one outside the rows read.
    const TableCell &at(int row, int column) const;
    int columnCount() const;  // the widest row
};

// What a reader refuses to go past, so that a hostile file (a zip bomb, a sheet of a
// million rows) costs bounded time and memory.
struct TableLimits {
    qint64 maxUncompressedBytes = 50 * 1024 * 1024;
    int maxRows = 100000;
    int maxColumns = 16384;
    // Cells held, the gaps before a filled cell and the copies a merged range or a
    // repeated cell makes included: a few filled cells far apart, or one range
    // merged over the whole sheet, must not make millions of empty ones.
    qint64 maxCells = 2'000'000;
};

// Reads every sheet of an XLSX, ODS or CSV file (the kind found by the file's content,
// the extension only breaking ties). False, with a Russian message that names the file
// and the reason in *error, when it cannot be read; *sheets is then empty.
bool ReadTableFile(const QString &path, std::vector<TableSheet> *sheets, QString *error,
                   const TableLimits &limits = {});
