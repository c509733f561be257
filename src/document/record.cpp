/*
 * Holds the texts of the record and gives access to them by field, by line, by grid cell or by
 * catalogue name. Named fields and group lines share one array, texts_, while each grid has its
 * own rows and grade list. Access by name resolves to an ItemRef, whose kind selects the storage.
 * Rows count from 1 outside and from 0 inside.
 */
#include "document/record.h"

#include <algorithm>

namespace {
constexpr int StartGridRows = 54;
}

Record::Record()
{
    texts_[size_t(Field::edTrial1)] = QStringLiteral("прошел");
    texts_[size_t(Field::edTimeLernNPO_0)] = QStringLiteral("невидимый объект");
    for (int g = 0; g < GridCount; ++g)
        grids_[g].resize(size_t(GridTable[g].rows));
    // Must follow the loop, which gives every grid its catalogue size, this one included.
    grids_[size_t(Grid::DisciplineGrid)].resize(StartGridRows);
}

QString Record::text(LineGroup g, int line) const
{
    return IsValidLine(g, line) ? texts_[size_t(SlotOf(g, line))] : QString();
}

void Record::setText(LineGroup g, int line, const QString &text)
{
    if (IsValidLine(g, line))
        texts_[size_t(SlotOf(g, line))] = text;
}

QString Record::cell(Grid g, int row, GridColumn c) const
{
    const auto &rows = grids_[size_t(g)];
    // A row outside the grid reads as empty, and setCell ignores it, so callers learn of a bad row
    // only by checking rows() themselves.
    if (row < 1 || row > int(rows.size()))
        return {};
    return rows[size_t(row - 1)][size_t(c)];
}

void Record::setCell(Grid g, int row, GridColumn c, const QString &text)
{
    auto &rows = grids_[size_t(g)];
    if (row >= 1 && row <= int(rows.size()))
        rows[size_t(row - 1)][size_t(c)] = text;
}

void Record::selectGrade(Grid g, int row, int k)
{
    const QStringList &list = grades_[size_t(g)];
    // An index outside the list, such as the -1 of GradeEntryFor, empties the cell. With the
    // built-in list, 3 writes "5 (отлично)".
    setCell(g, row, GridColumn::Value, k >= 0 && k < list.size() ? list.at(k) : QString());
}

void Record::rebuildDisciplineGrid(int rows, const QStringList &grades)
{
    auto &grid = grids_[size_t(Grid::DisciplineGrid)];
    // Resizing alone would keep the texts of the rows that remain; clearing first makes every row
    // start empty.
    grid.clear();
    // The clamp comes before the cast, since a negative count would turn into a huge size.
    grid.resize(size_t(std::clamp(rows, 0, DisciplineGridCapacity)));
    grades_[size_t(Grid::DisciplineGrid)] = grades;
}

void Record::createGrids(int rows, const QStringList &grades)
{
    rebuildDisciplineGrid(rows, grades);
    for (Grid g : {Grid::DisciplineGrid8, Grid::DisciplineGrid4, Grid::DisciplineGrid7}) {
        // Only page 2's grid takes its row count from the caller; these keep their catalogue
        // sizes, and their old texts are dropped too.
        grids_[size_t(g)].assign(size_t(Info(g).rows), {});
        grades_[size_t(g)] = grades;
    }
}

QString Record::trialCaption(int index)
{
    if (index == 0)
        return QStringLiteral("прошел");
    if (index == 1)
        return QStringLiteral("прошла");
    return {};
}

QString Record::text(const ItemRef &item) const
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Memo:
    case ItemKind::HiddenText: return texts_[item.id];
    case ItemKind::GroupLine: return text(LineGroup(item.id), item.index);
    case ItemKind::GridCell: return cell(Grid(item.id), item.index, item.column);
    case ItemKind::Trial: return trialCaption(trial_);
    case ItemKind::LineGroup:
    case ItemKind::Grid:
    case ItemKind::CheckBox:
    case ItemKind::RadioGroup: break;
    }
    return {};
}

bool Record::setText(const ItemRef &item, const QString &text)
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Memo:
    case ItemKind::HiddenText: texts_[item.id] = text; return true;
    case ItemKind::GroupLine:
        // The line overload ignores a bad line silently, so it is checked here to report the
        // failure.
        if (!IsValidLine(LineGroup(item.id), item.index))
            return false;
        setText(LineGroup(item.id), item.index, text);
        return true;
    case ItemKind::GridCell:
        if (item.index < 1 || item.index > rows(Grid(item.id)))
            return false;
        setCell(Grid(item.id), item.index, item.column, text);
        return true;
    case ItemKind::Trial:
        // Only the exact captions count: "прошла" gives 1, while "Прошла" or any other text gives
        // -1, and the call still returns true.
        setTrial(text.isEmpty() ? -1 : text == trialCaption(0) ? 0 : text == trialCaption(1) ? 1 : -1);
        return true;
    case ItemKind::LineGroup:
    case ItemKind::Grid:
    case ItemKind::CheckBox:
    case ItemKind::RadioGroup: break;
    }
    return false;
}

QString Record::text(QStringView name) const
{
    const std::optional<ItemRef> item = FindItem(name);
    // An unknown name and an empty item look alike here; setText by name does tell them apart,
    // returning false for the unknown one.
    return item ? text(*item) : QString();
}

bool Record::setText(QStringView name, const QString &text)
{
    const std::optional<ItemRef> item = FindItem(name);
    return item && setText(*item, text);
}
