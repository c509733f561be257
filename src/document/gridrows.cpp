/*
 * Moves whole rows along a chain of grids treated as one list. PlacesFrom flattens the chain from
 * the edited row down, and both edits then copy neighbour to neighbour in the Record, so crossing
 * from page 2 to page 3 needs no special case.
 */
#include "document/gridrows.h"

#include "document/record.h"

#include <array>
#include <utility>

namespace {

using Row = std::array<QString, GridColumnCount>;
// A column absent from this list would stay behind when its row moves.
constexpr GridColumn Columns[] = {GridColumn::Discipline, GridColumn::AudTime, GridColumn::Value};

// One place of the chain: a grid and a row of it.
struct Place {
    Grid grid;
    int row;
};

// Every row of the chain from (g, row) to the chain's end.
std::vector<Place> PlacesFrom(const Record &record, Grid g, int row)
{
    std::vector<Place> places;
    bool started = false;
    for (Grid in : GridRowChain(g)) {
        if (in == g)
            started = true;
        if (!started)
            continue;
        // The edited grid starts at the given row, later grids at row 1.
        for (int r = in == g ? row : 1; r <= record.rows(in); ++r)
            places.push_back({in, r});
    }
    return places;
}

Row RowAt(const Record &record, const Place &p)
{
    Row row;
    for (GridColumn c : Columns)
        row[size_t(c)] = record.cell(p.grid, p.row, c);
    return row;
}

void SetRow(Record &record, const Place &p, const Row &row)
{
    for (GridColumn c : Columns)
        record.setCell(p.grid, p.row, c, row[size_t(c)]);
}

bool IsEmpty(const Row &row)
{
    for (const QString &t : row)
        if (!t.isEmpty())
            return false;
    return true;
}

} // namespace

std::vector<Grid> GridRowChain(Grid g)
{
    if (g == Grid::DisciplineGrid)
        return {Grid::DisciplineGrid, Grid::DisciplineGrid8};
    return {g};
}

bool InsertGridRow(Record &record, Grid g, int row)
{
    // Also guarantees at least one place, which back() and front() below rely on.
    if (row < 1 || row > record.rows(g))
        return false;
    const std::vector<Place> places = PlacesFrom(record, g, row);
    if (!IsEmpty(RowAt(record, places.back())))
        return false;
    // Runs from the end so that each row is read before it is overwritten. Inserting at row 54 of
    // 54 on page 2 moves that row to page 3's row 1.
    for (size_t i = places.size() - 1; i > 0; --i)
        SetRow(record, places[i], RowAt(record, places[i - 1]));
    SetRow(record, places.front(), Row());
    return true;
}

bool DeleteGridRow(Record &record, Grid g, int row)
{
    if (row < 1 || row > record.rows(g))
        return false;
    const std::vector<Place> places = PlacesFrom(record, g, row);
    // Runs forward, for the same reason; with a single place it does nothing and the row is just
    // emptied.
    for (size_t i = 0; i + 1 < places.size(); ++i)
        SetRow(record, places[i], RowAt(record, places[i + 1]));
    SetRow(record, places.back(), Row());
    return true;
}
