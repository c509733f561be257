#pragma once
// Inside src/tables/: what every reader shares — building a sheet cell by cell within
// the limits, the text of numbers and dates, and the reasons a file is refused.
#include "tables/table.h"

#include <QString>

#include <vector>

namespace tables {

// A number as a spreadsheet shows it in a General cell: up to 15 significant digits,
// no trailing zeros, "." as the decimal point, an exponent only for extreme values.
QString NumberText(double value);

TableCell NumberCell(double value);
TableCell TextCell(const QString &text);
// A date cell; `serial` is the spreadsheet's day number of it.
TableCell DateCell(const QDate &date, double serial);
TableCell BoolCell(bool value);
TableCell ErrorCell(const QString &text);

// The date of a day number in a workbook's date system (1900, with its phantom
// 29 February 1900, or 1904); invalid when it is not a day a spreadsheet can show.
QDate DateFromSerial(double serial, bool system1904);
// The 1900 system's day number of a date.
double SerialFromDate(const QDate &date);

// A sheet filled cell by cell, in any order. Only filled cells are given: empty ones
// are never stored past the last filled cell of their row, so a sheet that ends in a
// million empty rows or columns costs nothing.
class SheetBuilder {
public:
    SheetBuilder(const QString &sheetName, const TableLimits &limits);

    // Puts `cell` at (row, column), zero-based, `count` times along the row. False with
    // reason() when that lies past the limits.
    bool put(qint64 row, qint64 column, const TableCell &cell, qint64 count = 1);
    // Copies the whole of row `from` into the `count` rows after it (a repeated row).
    bool repeatRow(qint64 from, qint64 count);
    // A merged range, inclusive; its top-left value reaches every covered cell when the
    // sheet is finished, within the rows and columns that hold data.
    void merge(qint64 top, qint64 left, qint64 bottom, qint64 right);
    bool finish(TableSheet *sheet);

    const QString &reason() const { return reason_; }
    qint64 rowCount() const { return qint64(rows_.size()); }

private:
    bool fail(const QString &reason);
    bool checkPlace(qint64 row, qint64 lastColumn);
    bool tooManyCells();
    bool grow(std::vector<TableCell> &row, qint64 size);

    struct Range {
        qint64 top, left, bottom, right;
    };
    QString name_;
    TableLimits limits_;
    std::vector<std::vector<TableCell>> rows_;
    std::vector<Range> merges_;
    qint64 cells_ = 0;
    QString reason_;
};

// Reasons, completing "Не удалось прочитать таблицу «…»: ".
QString TooLargeReason(const TableLimits &limits);
QString DamagedZipReason();
QString DamagedPartReason(const QString &part, qint64 line, qint64 column);
QString ForbiddenDtdReason(const QString &part);
QString MissingPartReason(const QString &part);

// "50 МБ", "100 000": figures as a Russian reader writes them.
QString GroupedNumber(qint64 n);

} // namespace tables
