#pragma once
// Layout tables of the six supplement-type sheets: supplement page 1 (SPO and NPO),
// the grid pages 2 and 3, the academic certificate page 1 and the certificate
// supplement page 1.
//
// Every printed field is one row of a constant table: the item it prints, its
// geometry in report units, the font size it is created with, the settings key that
// may change that size (and whether the FontYcorr correction follows), its
// alignment and the half of the blank it belongs to. One builder
// (supplementsheets.cpp) reads the tables; it holds code only for what a table
// cannot say (grid rows, doubled rows, the closing-up of the qualification lines).
#include "document/catalogue.h"
#include "settings/settings.h"

#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <span>

// A settings integer, named by its key.
using SettingValue = int Settings::*;

// "No value" in the optional columns of a row.
inline constexpr int kSameValue = INT_MIN;

// Where a box's alignment comes from: a constant or a flag of the section "Adjust".
enum class Align : std::uint8_t {
    Left,        // constant 0
    Centre,      // constant 2
    Town,        // AdjustTown
    School,      // AdjustSchool
    Student,     // AdjustStudent
    BirthDay,    // AdjustBirthDay
    AudTime,     // AdjustAudTime
    LinesSupRight, // AdjustLinesSupRight
    LinesSup1,   // AdjustLinesSup1
    LinesSup4,   // AdjustLinesSup4
    LinesSup5,   // AdjustLinesSup5
    LinesSup7,   // AdjustLinesSup7
    Same,        // optional column left empty
};
// The alignment code a source stands for with the given settings.
int AlignCode(const Settings &settings, Align align);

// Which offsets the filler adds: the sheet offset alone, or also the right-half offset.
enum class Half : std::uint8_t { Left, Right };

// How a box's y is found: from the top of the page or from the y of an earlier row
// of the same table, plus a constant and settings values (group offsets, spacings).
struct YRule {
    int fromRow = 0;          // 0: from the top of the page; k: from row k (1-based)
    int add = 0;              // the constant
    int addAlt = kSameValue;  // the constant of the alternative variant (NPO), if it differs
    std::array<SettingValue, 5> keys{}; // settings values added; a key may appear twice
};
constexpr YRule At(int y, std::initializer_list<SettingValue> keys = {})
{
    YRule r{0, y, kSameValue, {}};
    int i = 0;
    for (SettingValue k : keys)
        r.keys[i++] = k;
    return r;
}
constexpr YRule Below(int row, int add, std::initializer_list<SettingValue> keys = {})
{
    YRule r = At(add, keys);
    r.fromRow = row;
    return r;
}
// From the top of the page, with one constant for SPO and another for NPO.
constexpr YRule AtSpoNpo(int ySpo, int yNpo, std::initializer_list<SettingValue> keys = {})
{
    YRule r = At(ySpo, keys);
    r.addAlt = yNpo;
    return r;
}
// Below an earlier row, with one constant for SPO and another for NPO.
constexpr YRule BelowSpoNpo(int row, int addSpo, int addNpo, std::initializer_list<SettingValue> keys = {})
{
    YRule r = Below(row, addSpo, keys);
    r.addAlt = addNpo;
    return r;
}
constexpr YRule As(int row) { return Below(row, 0); }

// The font size key of a box; with `ycorr` the FontYcorr correction follows it.
struct SizeKey {
    SettingValue key = nullptr;
    bool ycorr = false;
};
constexpr SizeKey NoSizeKey{};
constexpr SizeKey Size(SettingValue key) { return {key, false}; }
constexpr SizeKey SizeYcorr(SettingValue key) { return {key, true}; }

// The three qualification lines that close up around the middle one.
enum class QualifyLine : std::uint8_t { None, First, Middle, Last };

// When a row is on the page at all.
enum class RowWhen : std::uint8_t { Always, ThreeLines, Spo };

struct SheetRow {
    ItemRef field;        // the item printed
    int x = 0;
    YRule y;
    int width = 0;
    int height = 0;
    int size = 10;
    SizeKey sizeKey;
    Align adjust = Align::Left;
    Half half = Half::Left;

    // Columns a few rows use.
    int ySixLines = kSameValue;        // constant of y when the school has six lines (editions 0, 1)
    int yThreeLines = kSameValue;      // constant of y with the three-line qualification
    Align adjustThreeLines = Align::Same; // alignment with the three-line qualification
    bool clearOnFourLines = false;     // prints nothing when the school has four lines
    int xStudentLeft = kSameValue;     // x when AdjustStudent is left
    int widthStudentLeft = kSameValue; // width when AdjustStudent is left
    QualifyLine qualify = QualifyLine::None;
    RowWhen when = RowWhen::Always;
    SettingValue yByFiller = nullptr;  // added to y by the filler, after the layout is placed

    constexpr SheetRow six(int y6) const { SheetRow r = *this; r.ySixLines = y6; return r; }
    constexpr SheetRow sixOrFour(int y6) const { SheetRow r = six(y6); r.clearOnFourLines = true; return r; }
    constexpr SheetRow three(int y3) const { SheetRow r = *this; r.yThreeLines = y3; return r; }
    constexpr SheetRow onlyThree() const { SheetRow r = *this; r.when = RowWhen::ThreeLines; return r; }
    constexpr SheetRow onlySpo() const { SheetRow r = *this; r.when = RowWhen::Spo; return r; }
    constexpr SheetRow adjustWithThree(Align a) const { SheetRow r = *this; r.adjustThreeLines = a; return r; }
    constexpr SheetRow fourLinesClear() const { SheetRow r = *this; r.clearOnFourLines = true; return r; }
    constexpr SheetRow studentLeft(int x, int w) const { SheetRow r = *this; r.xStudentLeft = x; r.widthStudentLeft = w; return r; }
    constexpr SheetRow line(QualifyLine q) const { SheetRow r = *this; r.qualify = q; return r; }
    constexpr SheetRow fillerY(SettingValue k) const { SheetRow r = *this; r.yByFiller = k; return r; }
};
constexpr SheetRow Row(ItemRef field, int x, YRule y, int width, int height, int size, SizeKey key,
                       Align adjust, Half half = Half::Left)
{
    SheetRow r;
    r.field = field;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.size = size;
    r.sizeKey = key;
    r.adjust = adjust;
    r.half = half;
    return r;
}

// A grid of fixed rows (academic certificate edition 0, certificate supplement editions 0, 1):
// row r at y = top + step x (r - 1) (+ yKey), all three boxes `height` high.
struct FixedGrid {
    Grid grid;
    int rows;
    int top;
    SettingValue yKey;     // group offset added to every row, or none
    int step;
    int height;
    int xD, wD, xA, wA, xV, wV;
    SettingValue dxA, dxV; // column offsets of the hours and the grades
    SettingValue valueSizeKey; // font size key of the grades (no correction)
};

// The geometry of a grid page (2 or 3) for an edition.
struct GridPage {
    int top;   // y of row 1
    int xD, xA, xV;
};
inline constexpr int kGridWidthD = 550, kGridWidthA = 80, kGridWidthV = 150;

// A box height: a settings value or a constant.
struct Height {
    SettingValue key = nullptr;
    int constant = 0;
};
// Row spacing and heights of one grid layout (`mode_N_Discipl`) on page 2 or page 3.
// The step base S is `baseKey` (when given) + `base`; plain rows are S + `extra` apart,
// doubled rows follow their own rule with step base S.
struct GridRows {
    bool doubled;
    SettingValue baseKey;
    int base;
    int extra;
    Height discipline;
    Height columnsEd01;  // hours and grades, editions 0 and 1
    Height columnsEd2;   // hours and grades, edition 2
};

// Sheet offsets of a sheet kind in an edition.
struct SheetOffsets {
    SettingValue dx, dy;            // the whole sheet
    SettingValue rightDx, rightDy;  // the right half, on top of the sheet offset; or none
    bool markerMoves;               // the duplicate marker moves with the sheet offset
};

// Tables of the sheets. An empty span: the kind has no layout in that edition.
std::span<const SheetRow> SupplementTable(int sheetKind, int edition);
// The grid printed with page 1 (academic certificate edition 0, certificate supplement
// editions 0 and 1), or nullptr.
const FixedGrid *SupplementFixedGrid(int sheetKind, int edition);
SheetOffsets SupplementOffsets(int sheetKind, int edition);

// Grid pages: kind 2 (page 2) or 8 (page 3).
GridPage GridPageGeometry(int sheetKind, int edition, bool spo);
GridRows GridRowsLayout(int sheetKind, int mode);
// Rows after the grid in edition 2 (signatures; on page 3 also the series and number).
std::span<const SheetRow> GridPageFooter(int sheetKind, int edition);
