#pragma once
// Inserting and deleting rows of the discipline grids, as in a table: the rows
// below move. Page 2's grid goes on in page 3's, so there a row moves across:
// page 2's last row to page 3's first on inserting, and back on deleting.
#include "document/catalogue.h"

#include <vector>

class Record;

// The grids a row edit in `g` moves rows through, in order: DisciplineGrid then
// DisciplineGrid8 for page 2; the grid alone for every other.
std::vector<Grid> GridRowChain(Grid g);

// Puts an empty row at `row` of `g`; that row and the ones below move one down.
// False, with nothing changed, when the row is outside the grid or the chain's
// last row holds text (it would be pushed off the page).
bool InsertGridRow(Record &record, Grid g, int row);

// Removes `row` of `g`; the rows below move one up and the chain's last row
// becomes empty. False when the row is outside the grid.
bool DeleteGridRow(Record &record, Grid g, int row);
