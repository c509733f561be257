#pragma once
// The line layouts of the data file: which item every line holds, for the
// current layout and the four older ones the program still reads.
#include "document/catalogue.h"

#include <vector>

// The settings that shape a data file, taken when it is read or written.
struct DataFileOptions {
    int edition = 2;    // SuplentVersion: edition 1 stores other items in two runs of the SPO page
    int saveStyle = 0;  // SaveStyle: 0 grids column by column, 1 row by row, other: grids not stored
    int gridLines = 54; // rows of DisciplineGrid in the file: GridLineCount(mode_N_Discipl)
};

// Which layout a file is read in; only Current is ever written.
enum class DataFileVariant {
    Current,
    OldLayout86, // old section order, 86 page-2 rows ("Открыть старый формат в новых настройках 2-й стр. Приложения...")
    Version412,  // old section order ("Открыть данные из версии 4.1.2...")
    Version422,  // current order, short SPO and NPO pages ("... 4.2.2...")
    Version4233, // current order, SPO and NPO pages one line longer ("... 4.2.3.338...")
};

// One line of a layout.
struct LayoutLine {
    enum Kind : quint8 { Text, Trial, Cell };
    Kind kind = Text;
    Grid grid = Grid::DisciplineGrid; // Cell
    GridColumn column = GridColumn::Discipline;
    quint16 index = 0;                // Text: the TextSlot; Cell: the row, from 1

    static LayoutLine text(TextSlot s) { return {Text, Grid::DisciplineGrid, GridColumn::Discipline, quint16(s)}; }
    static LayoutLine trial() { return {Trial, Grid::DisciplineGrid, GridColumn::Discipline, 0}; }
    static LayoutLine cell(Grid g, int row, GridColumn c) { return {Cell, g, c, quint16(row)}; }
};

// The lines of a file of the variant, in file order. A negative line count is
// taken as 0.
std::vector<LayoutLine> DataFileLayout(DataFileVariant variant, const DataFileOptions &options);

// The number of lines of that layout: 569 + 3N for the current one in either
// storage style, 245 when grids are not stored.
int DataFileLineCount(DataFileVariant variant, const DataFileOptions &options);
