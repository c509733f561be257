/*
 * Pours lines of text into the two discipline grids of a record and gathers them back, on top of
 * the byte and line helpers for list files. Both fill functions draw rows from one RowCursor per
 * call, so DisciplineGrid is used up before DisciplineGrid8 begins, and both return a count of
 * lines without a row. They write into the caller's record as they go, and nothing is rolled back
 * when rows run out.
 */
#include "lists/disciplineslist.h"

#include "document/record.h"
#include "lists/listfile.h"
#include "settings/programfiles.h"
#include "text/strings.h"

#include <algorithm>

namespace {

constexpr int Page3Rows = 48;

// Walks the rows of pages 2 and 3 in the order the lists fill them.
class RowCursor {
public:
    // Both limits are taken once here, so a cursor does not notice a grid resized later. The
    // smaller of 48 and the real row count bounds the second grid.
    explicit RowCursor(const Record &record)
        : page2Rows_(record.rows(Grid::DisciplineGrid)), page3Rows_(std::min(Page3Rows, record.rows(Grid::DisciplineGrid8)))
    {
    }
    // The next free row; false when both pages are full.
    bool next(Grid &grid, int &row)
    {
        // Rows count from 1 and the limit is inclusive: with 10 rows in DisciplineGrid, the
        // eleventh call gives row 1 of DisciplineGrid8.
        if (i_ <= page2Rows_) {
            grid = Grid::DisciplineGrid;
            row = i_++;
            return true;
        }
        if (j_ <= page3Rows_) {
            grid = Grid::DisciplineGrid8;
            row = j_++;
            return true;
        }
        // Neither output is set here, and callers pass them uninitialised, so the result must be
        // tested before they are used.
        return false;
    }

private:
    int page2Rows_;
    int page3Rows_;
    int i_ = 1;
    int j_ = 1;
};

} // namespace

QStringList DisciplinesFromBytes(QByteArrayView bytes) { return ListTextLines(bytes); }

void TrimDisciplines(QStringList &items, const QString &separator)
{
    if (separator.isEmpty())
        return;
    const QChar c = separator.at(0);
    for (QString &item : items)
        item = TrimChar(item, c);
}

bool AddDiscipline(QStringList &items, const QString &text)
{
    // The text is compared untrimmed, so "Math " is accepted beside "Math".
    if (text.isEmpty() || items.contains(text, Qt::CaseInsensitive))
        return false;
    items.append(text);
    return true;
}

bool SaveDisciplines(const QStringList &items, const QString &fileName, QString *error)
{
    return WriteListFile(fileName, EncodeListLines(items), error);
}

int FillDisciplinesIntoRecord(const QStringList &items, Record &record)
{
    RowCursor rows(record);
    int surplus = 0;
    for (const QString &item : items) {
        Grid grid;
        int row;
        if (rows.next(grid, row))
            record.setCell(grid, row, GridColumn::Discipline, item);
        else
            ++surplus;
    }
    return surplus;
}

QStringList DisciplinesFromRecord(const Record &record)
{
    QStringList items;
    const int page2Rows = record.rows(Grid::DisciplineGrid);
    for (int row = 1; row <= page2Rows; ++row) {
        const QString text = record.cell(Grid::DisciplineGrid, row, GridColumn::Discipline);
        // A gap here ends the whole list, so DisciplineGrid8 is not looked at even if it holds
        // text.
        if (text.isEmpty())
            return items;
        items.append(text);
    }
    const int page3Rows = std::min(Page3Rows, record.rows(Grid::DisciplineGrid8));
    for (int row = 1; row <= page3Rows; ++row) {
        const QString text = record.cell(Grid::DisciplineGrid8, row, GridColumn::Discipline);
        if (text.isEmpty())
            break;
        items.append(text);
    }
    return items;
}

int FillResults(QByteArrayView bytes, const QString &separator, Record &record)
{
    RowCursor rows(record);
    int surplus = 0;
    for (const QString &line : ListTextLines(bytes)) {
        QStringList fields;
        // The result is 0 when the separator does not occur, yet the line is still in fields, so
        // fields.at(0) below is valid.
        const int n = SplitFields(line, separator, fields);
        Grid grid;
        int row;
        if (n >= 3) {
            if (!rows.next(grid, row)) {
                ++surplus;
                continue;
            }
            // Spaces go before quotes, so spaces inside the quotes stay. Fields past the last
            // column are ignored.
            for (int c = 0; c < GridColumnCount; ++c)
                record.setCell(grid, row, GridColumn(c), TrimChar(TrimChar(fields.at(c), u' '), u'"'));
        } else if (rows.next(grid, row)) {
            // An empty line also takes a row: its discipline becomes empty while its hours and
            // grade stay.
            record.setCell(grid, row, GridColumn::Discipline, fields.at(0));
            if (fields.size() > 1)
                record.setCell(grid, row, GridColumn::AudTime, fields.at(1));
        }
    }
    return surplus;
}

ResultsLoad LoadResults(const QString &fileName, const QString &separator, Record &record)
{
    QByteArray bytes;
    ResultsLoad result;
    result.unreadable = ReadListFile(fileName, bytes) != ListFileRead::Read;
    // What could be read still fills its rows.
    result.surplusLines = FillResults(bytes, separator, record);
    return result;
}

DateFormatChoices LoadDateFormatChoices(const QString &programDir, const QString &currentFormat)
{
    DateFormatChoices choices;
    QByteArray bytes;
    if (ReadListFile(ProgramDataFile(programDir, QStringLiteral("DateFormats.dat")), bytes) == ListFileRead::Read)
        choices.items = ListTextLines(bytes);
    else
        choices.items = QStringList{currentFormat};
    // The first match wins; without one, selected stays -1.
    for (int i = 0; i < choices.items.size(); ++i) {
        if (choices.items.at(i).compare(currentFormat, Qt::CaseInsensitive) == 0) {
            choices.selected = i;
            break;
        }
    }
    return choices;
}
