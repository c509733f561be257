/*
 * Turns decoded values into cells with the text shown for them, and gathers those cells into one
 * sheet under limits on rows, columns and cells. A reader places cells with put(), copies rows
 * with repeatRow() and notes ranges with merge(); finish() then spreads the merged values and
 * moves the rows out, so it comes last and once. A row must be filled before repeatRow() copies
 * it, since the copy is taken at the call. Stored cells are counted in cells_, gaps included, and
 * the first limit crossed leaves its wording in reason_.
 */
#include "tables/tablebuild.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

const TableCell &TableSheet::at(int row, int column) const
{
    // One shared empty cell lets at() return a reference even for a place outside the rows read.
    static const TableCell empty;
    if (row < 0 || column < 0 || size_t(row) >= rows.size())
        return empty;
    const std::vector<TableCell> &cells = rows[size_t(row)];
    return size_t(column) < cells.size() ? cells[size_t(column)] : empty;
}

int TableSheet::columnCount() const
{
    size_t widest = 0;
    for (const std::vector<TableCell> &row : rows)
        widest = std::max(widest, row.size());
    return int(widest);
}

namespace tables {

QString NumberText(double value)
{
    // Zero of either sign is "0". Infinity and NaN leave here too, because the digit count below
    // needs a finite logarithm.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-9)
        return QString::number(value, 'g', 15);
    // Digits before the point, so that 15 significant ones are kept in all: 4.5 gives 1 and is
    // printed with 14 decimals; 0.05 gives -1 and gets 16, the first of them a leading zero.
    const int before = int(std::floor(std::log10(magnitude))) + 1;
    QString text = QString::number(value, 'f', std::max(0, 15 - before));
    // Zeros are trimmed only after a point, or a whole number could lose its own.
    // "4.50000000000000" becomes "4.5"; "5.00000000000000" becomes "5." and then loses the point
    // as well.
    if (text.contains(u'.')) {
        qsizetype end = text.size();
        while (text.at(end - 1) == u'0')
            --end;
        if (text.at(end - 1) == u'.')
            --end;
        text.truncate(end);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

TableCell NumberCell(double value)
{
    TableCell cell;
    cell.kind = TableCell::Kind::Number;
    cell.number = value;
    cell.text = NumberText(value);
    return cell;
}

TableCell TextCell(const QString &text)
{
    TableCell cell;
    // An empty text stays Kind::Empty, which put() skips, so it takes no place in the sheet.
    if (text.isEmpty())
        return cell;
    cell.kind = TableCell::Kind::Text;
    cell.text = text;
    return cell;
}

TableCell DateCell(const QDate &date, double serial)
{
    TableCell cell;
    cell.kind = TableCell::Kind::Date;
    cell.date = date;
    cell.number = serial;
    cell.text = date.toString(u"dd.MM.yyyy");
    return cell;
}

TableCell BoolCell(bool value)
{
    TableCell cell;
    cell.kind = TableCell::Kind::Bool;
    cell.number = value ? 1 : 0;
    // As a Russian spreadsheet shows a logical value.
    cell.text = value ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    return cell;
}

TableCell ErrorCell(const QString &text)
{
    TableCell cell;
    cell.kind = TableCell::Kind::Error;
    // An error without a text still gets one, so the cell does not look empty.
    cell.text = text.isEmpty() ? QStringLiteral("#ERROR") : text;
    return cell;
}

QDate DateFromSerial(double serial, bool system1904)
{
    // The last day a spreadsheet shows is 31.12.9999.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    // A time of day a millisecond short of midnight belongs to the next day, as shown.
    const qint64 day = qint64(std::floor(serial + 0.5 / 86400000.0));
    // The 1904 system counts from zero: serial 0 is 01.01.1904, and there is no phantom day to
    // step over.
    if (system1904)
        return QDate(1904, 1, 1).addDays(day);
    // Day 1 is 01.01.1900; day 60 is the 29 February 1900 that the 1900 system counts
    // although it never was, so later days are one further from the start.
    if (day < 1 || day == 60)
        return {};
    // Serial 59 is 31.12.1899 plus 59 days, 28.02.1900; serial 61 is 30.12.1899 plus 61 days,
    // 01.03.1900. The two bases meet around the missing day 60.
    return QDate(1899, 12, day < 60 ? 31 : 30).addDays(day);
}

double SerialFromDate(const QDate &date)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    // The reverse of the shift in DateFromSerial: 28.02.1900 lies 60 days from the base and
    // becomes 59, while 01.03.1900 lies 61 days away and stays 61. No date yields 60.
    return double(days < 61 ? days - 1 : days);
}

SheetBuilder::SheetBuilder(const QString &sheetName, const TableLimits &limits)
    : name_(sheetName)
    , limits_(limits)
{
}

// Keeps the first reason, so a later failure cannot hide the cause. The constant false lets
// callers return the call directly.
bool SheetBuilder::fail(const QString &reason)
{
    if (reason_.isEmpty())
        reason_ = reason;
    return false;
}

bool SheetBuilder::checkPlace(qint64 row, qint64 lastColumn)
{
    // Rows and columns are zero-based, so an index equal to the limit is already one too many.
    if (row < 0 || row >= limits_.maxRows)
        return fail(QStringLiteral("на листе «%1» больше %2 строк, а программа читает таблицы не длиннее.")
                        .arg(name_, GroupedNumber(limits_.maxRows)));
    if (lastColumn < 0 || lastColumn >= limits_.maxColumns)
        return fail(QStringLiteral("на листе «%1» больше %2 столбцов, а программа читает таблицы не шире.")
                        .arg(name_, GroupedNumber(limits_.maxColumns)));
    return true;
}

bool SheetBuilder::tooManyCells()
{
    // Both values go into one arg() call: a sheet name that itself contains "%2" is then not
    // filled in by the second.
    return fail(QStringLiteral("на листе «%1» больше %2 ячеек, а программа читает таблицы не больше.")
                    .arg(name_, GroupedNumber(limits_.maxCells)));
}

// Lengthens a row to `size` cells and never shortens it. The new cells are empty ones and count
// towards the limit, which is checked before any memory is taken.
bool SheetBuilder::grow(std::vector<TableCell> &row, qint64 size)
{
    const qint64 added = size - qint64(row.size());
    if (added <= 0)
        return true;
    if (cells_ + added > limits_.maxCells)
        return tooManyCells();
    cells_ += added;
    row.resize(size_t(size));
    return true;
}

bool SheetBuilder::put(qint64 row, qint64 column, const TableCell &cell, qint64 count)
{
    if (cell.kind == TableCell::Kind::Empty || count <= 0)
        return true;
    // A huge repeat count is refused before it enters the sum below, which it could overflow. The
    // column passed here is itself past the limit, so checkPlace() fails and words the reason.
    if (count > limits_.maxColumns)
        return checkPlace(row, limits_.maxColumns);
    if (!checkPlace(row, column + count - 1))
        return false;
    if (size_t(row) >= rows_.size())
        rows_.resize(size_t(row) + 1);
    std::vector<TableCell> &cells = rows_[size_t(row)];
    // The gap before the cell is stored too: one cell put twice at column 3 of an empty row makes
    // the row 5 long and adds 5 to cells_. Rows skipped above it stay without cells and add
    // nothing.
    if (!grow(cells, column + count))
        return false;
    std::fill(cells.begin() + column, cells.begin() + column + count, cell);
    return true;
}

bool SheetBuilder::repeatRow(qint64 from, qint64 count)
{
    // An empty or absent row has nothing to copy, so the call succeeds without adding rows.
    if (count <= 0 || from < 0 || size_t(from) >= rows_.size() || rows_[size_t(from)].empty())
        return true;
    if (count >= limits_.maxRows)
        return checkPlace(limits_.maxRows, 0);
    if (!checkPlace(from + count, 0))
        return false;
    const qint64 width = qint64(rows_[size_t(from)].size());
    // Takes all the target rows as new, so cells about to be replaced count here as well; the loop
    // below then corrects cells_ by the real difference.
    if (cells_ + width * count > limits_.maxCells)
        return tooManyCells();
    // All rows are made before the loop, so its references into rows_ stay valid.
    if (rows_.size() < size_t(from + count + 1))
        rows_.resize(size_t(from + count + 1));
    for (qint64 i = 1; i <= count; ++i) {
        std::vector<TableCell> &target = rows_[size_t(from + i)];
        // Must come before the assignment, while target still has its old size.
        cells_ += width - qint64(target.size());
        target = rows_[size_t(from)];
    }
    return true;
}

void SheetBuilder::merge(qint64 top, qint64 left, qint64 bottom, qint64 right)
{
    // Negative, reversed and single-cell ranges are dropped silently. Large ones are kept as
    // given, since finish() clips them to the data.
    if (top < 0 || left < 0 || bottom < top || right < left || (bottom == top && right == left))
        return;
    merges_.push_back({top, left, bottom, right});
}

bool SheetBuilder::finish(TableSheet *sheet)
{
    // A range reaches only as far as the data: a title merged across the whole sheet
    // must not fill a million empty cells.
    qint64 width = 0;
    // Measured before any range is spread, so one merge cannot widen the area that the next may
    // fill.
    for (const std::vector<TableCell> &row : rows_)
        width = std::max(width, qint64(row.size()));
    const qint64 height = qint64(rows_.size());
    qint64 copies = 0;
    for (const Range &range : merges_) {
        if (range.top >= height || range.left >= width)
            continue;
        const std::vector<TableCell> &topRow = rows_[size_t(range.top)];
        if (size_t(range.left) >= topRow.size() || topRow[size_t(range.left)].kind == TableCell::Kind::Empty)
            continue;
        // A copy, not a reference: growing the top row below may move its cells in memory.
        const TableCell value = topRow[size_t(range.left)];
        const qint64 bottom = std::min(range.bottom, height - 1);
        const qint64 right = std::min(range.right, width - 1);
        // Counts the cells covered, apart from cells_: many ranges over the same cells add work
        // without adding cells, and this bounds that work.
        copies += (bottom - range.top + 1) * (right - range.left + 1);
        if (copies > limits_.maxCells)
            return tooManyCells();
        for (qint64 r = range.top; r <= bottom; ++r) {
            std::vector<TableCell> &cells = rows_[size_t(r)];
            if (!grow(cells, right + 1))
                return false;
            // The first row starts one column later, as its top-left cell already holds the value.
            for (qint64 c = r == range.top ? range.left + 1 : range.left; c <= right; ++c)
                cells[size_t(c)] = value;
        }
    }
    sheet->name = name_;
    sheet->rows = std::move(rows_);
    rows_.clear();
    return true;
}

QString GroupedNumber(qint64 n)
{
    QString digits = QString::number(n);
    // Works from the right, so an insertion does not shift the places still to come: "1000000"
    // becomes "1000 000", then "1 000 000". The bound keeps a separator from following a minus
    // sign directly.
    for (qsizetype at = digits.size() - 3; at > (digits.startsWith(u'-') ? 1 : 0); at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

QString TooLargeReason(const TableLimits &limits)
{
    // Whole megabytes, rounded down but shown as at least 1, so a small limit does not read as
    // zero.
    return QStringLiteral("в распакованном виде файл больше %1 МБ. Ведомость группы так много не занимает: "
                          "возможно, файл повреждён или это не та таблица.")
        .arg(GroupedNumber(std::max<qint64>(1, limits.maxUncompressedBytes / (1024 * 1024))));
}

QString DamagedZipReason()
{
    return QStringLiteral("архив книги повреждён или записан не до конца. "
                          "Сохраните таблицу заново в табличном редакторе.");
}

QString DamagedPartReason(const QString &part, qint64 line, qint64 column)
{
    return QStringLiteral("часть книги «%1» повреждена (ошибка XML в строке %2, позиция %3). "
                          "Сохраните таблицу заново в табличном редакторе.")
        .arg(part)
        .arg(line)
        .arg(column);
}

QString ForbiddenDtdReason(const QString &part)
{
    return QStringLiteral("часть книги «%1» содержит объявления DTD или сущностей XML. Табличные редакторы "
                          "их не пишут, а прочесть их безопасно нельзя, поэтому такой файл не читается. "
                          "Сохраните таблицу заново в табличном редакторе.")
        .arg(part);
}

QString MissingPartReason(const QString &part)
{
    return QStringLiteral("в книге нет части «%1»: файл повреждён. Сохраните таблицу заново в табличном редакторе.")
        .arg(part);
}

} // namespace tables
