/*
 * Lays out and fills the boxes of the supplement-type sheets in two steps. The build step turns
 * layout tables and settings into text boxes inside the Report and returns a slot for each box,
 * which holds a pointer to the box and the settings keys still to be applied. The fill step goes
 * through those slots to add texts, alignment, font sizes and offsets, so it needs the slots of a
 * finished build and a Report that has not been reset since. Positions are computed in 64 bits and
 * clamped before they are stored as int.
 */
#include "printing/supplementsheets.h"

#include <QtGlobal>

#include <algorithm>
#include <span>

namespace {

// Geometry is kept within this range, so that settings values of any size (an edited
// settings file may hold anything) can neither overflow the arithmetic here nor in
// the renderer; a box that far out is off the page either way.
constexpr qint64 kFarOut = qint64(1) << 24;

// The limit of 16777216 on either side fits an int, so the cast cannot lose bits. Callers must do
// their sums in qint64 before they call this.
int Clamp(qint64 v)
{
    return int(std::clamp(v, -kFarOut, kFarOut));
}

// A layout entry without a settings key holds a null member pointer, which must not be
// dereferenced and counts as a shift of 0.
qint64 Value(const Settings &settings, SettingValue key)
{
    return key ? settings.*key : 0;
}

bool IsSpo(int profEduType)
{
    return profEduType == 0 || profEduType == 2;
}

// A row number is a multiple of a period only for a period of at least 1.
bool IsMultiple(int r, int period)
{
    return period >= 1 && r % period == 0;
}

// The box pointer goes into a copy of the slot, so the caller's slot keeps its null box. y and
// height are 64-bit because settings can enter into them; x and width come from the tables and are
// passed on as they are.
TextBox &AddBox(Report &report, SupplementSlots &slots, int x, qint64 y, int width, qint64 height, int size,
                const SupplementSlot &slot, const Settings &settings)
{
    TextBox &box = report.AddTextBox(x, Clamp(y), width, Clamp(height), AlignCode(settings, slot.adjust));
    box.fontSize = size;
    SupplementSlot s = slot;
    s.box = &box;
    slots.boxes.push_back(s);
    return box;
}

// The rows of a layout table, each placed by its rule.
void AddRows(Report &report, SupplementSlots &slots, std::span<const SheetRow> table, const SupplementChoices &choices,
             const Settings &settings)
{
    const bool twoHalves = choices.edition != 2;
    // The six-line positions count for editions other than 2; with edition 2 the school mode does
    // not move any row here.
    const bool sixLines = twoHalves && choices.schoolMode == 1;
    const bool threeLines = choices.lineOption == 1;
    const bool spo = IsSpo(choices.profEduType);
    const bool studentLeft = settings.AdjustStudent == AlignLeft;

    std::vector<qint64> ys(table.size(), 0);
    for (size_t i = 0; i < table.size(); ++i) {
        const SheetRow &row = table[i];
        // The constants override one another in the order of these tests: three lines beat six
        // lines, and six lines beat the non-SPO value. With add 100, ySixLines 120 and yThreeLines
        // 90 and both modes on, the row starts from 90.
        qint64 constant = row.y.add;
        if (!spo && row.y.addAlt != kSameValue)
            constant = row.y.addAlt;
        if (sixLines && row.ySixLines != kSameValue)
            constant = row.ySixLines;
        if (threeLines && row.yThreeLines != kSameValue)
            constant = row.yThreeLines;
        qint64 y = constant;
        // fromRow counts from 1 and must name an earlier row. For the fourth row (i = 3) the
        // values 1 to 3 are accepted, and 3 reads ys[2]; a reference to the row itself or a later
        // one adds nothing.
        if (row.y.fromRow >= 1 && size_t(row.y.fromRow) <= i)
            y += ys[size_t(row.y.fromRow) - 1];
        for (SettingValue key : row.y.keys)
            y += Value(settings, key);
        ys[i] = std::clamp(y, -kFarOut, kFarOut);

        // The test comes after ys[i] is stored, because later rows may be placed relative to a row
        // that gets no box in this mode.
        if ((row.when == RowWhen::ThreeLines && !threeLines) || (row.when == RowWhen::Spo && !spo))
            continue;

        int x = row.x;
        int width = row.width;
        // x and width change together: widthStudentLeft is used only if the row also has its own
        // xStudentLeft.
        if (studentLeft && row.xStudentLeft != kSameValue) {
            x = row.xStudentLeft;
            width = row.widthStudentLeft;
        }
        SupplementSlot slot;
        slot.item = row.field;
        slot.sizeKey = row.sizeKey;
        slot.adjust = (threeLines && row.adjustThreeLines != Align::Same) ? row.adjustThreeLines : row.adjust;
        slot.half = row.half;
        slot.qualify = row.qualify;
        slot.clearOnFourLines = row.clearOnFourLines;
        slot.yByFiller = row.yByFiller;
        AddBox(report, slots, x, ys[i], width, row.height, row.size, slot, settings);
    }
}

// The suffixes D, A and V stand for the Discipline, AudTime and Value columns. dxA and dxV are not
// added to xA and xV during the build; they travel in the slots and are added by the filler.
struct GridColumns {
    int xD, wD, xA, wA, xV, wV;
    SizeKey keyD, keyA, keyV;
    SettingValue dxA, dxV;
};

// One grid: first every Discipline box, then every hours box, then every grade box.
void AddGrid(Report &report, SupplementSlots &slots, Grid grid, const std::vector<int> &ys, qint64 heightD,
             qint64 heightAV, const GridColumns &c, const Settings &settings)
{
    const int rows = int(ys.size());
    for (int r = 1; r <= rows; ++r) {
        SupplementSlot slot;
        slot.item = ItemRef::cell(grid, r, GridColumn::Discipline);
        slot.sizeKey = c.keyD;
        AddBox(report, slots, c.xD, ys[size_t(r - 1)], c.wD, heightD, 10, slot, settings);
    }
    for (int r = 1; r <= rows; ++r) {
        SupplementSlot slot;
        slot.item = ItemRef::cell(grid, r, GridColumn::AudTime);
        slot.sizeKey = c.keyA;
        slot.adjust = Align::AudTime;
        slot.xByFiller = c.dxA;
        AddBox(report, slots, c.xA, ys[size_t(r - 1)], c.wA, heightAV, 10, slot, settings);
    }
    for (int r = 1; r <= rows; ++r) {
        SupplementSlot slot;
        slot.item = ItemRef::cell(grid, r, GridColumn::Value);
        slot.sizeKey = c.keyV;
        slot.xByFiller = c.dxV;
        AddBox(report, slots, c.xV, ys[size_t(r - 1)], c.wV, heightAV, 10, slot, settings);
    }
}

// Rows are evenly spaced from the top: with top 100, step 20 and a setting of 5 they lie at 105,
// 125 and 145. The step is widened before the multiplication so that the product is formed in 64
// bits.
void AddFixedGrid(Report &report, SupplementSlots &slots, const FixedGrid &g, const Settings &settings)
{
    std::vector<int> ys;
    ys.reserve(size_t(g.rows));
    const qint64 shift = Value(settings, g.yKey);
    for (int r = 1; r <= g.rows; ++r)
        ys.push_back(Clamp(g.top + qint64(g.step) * (r - 1) + shift));
    const GridColumns columns{g.xD, g.wD, g.xA, g.wA, g.xV, g.wV, NoSizeKey, NoSizeKey, Size(g.valueSizeKey), g.dxA, g.dxV};
    AddGrid(report, slots, g.grid, ys, g.height, g.height, columns, settings);
}

// The key decides, not its value: a height setting of 0 gives a height of 0 and does not fall back
// to the constant.
qint64 HeightOf(const Height &h, const Settings &settings)
{
    return h.key ? qint64(settings.*h.key) : qint64(h.constant);
}

// Page 2 (kind 2) or page 3 (kind 8).
void AddGridPage(Report &report, SupplementSlots &slots, const SupplementChoices &choices, const Settings &settings)
{
    const bool page2 = choices.sheetKind == SheetKind::GridPage;
    const GridPage page = GridPageGeometry(choices.sheetKind, choices.edition, IsSpo(choices.profEduType));
    const GridRows layout = GridRowsLayout(choices.sheetKind, settings.mode_N_Discipl);
    const int rows = page2 ? GridLineCount(settings.mode_N_Discipl) : Info(Grid::DisciplineGrid8).rows;
    const qint64 s = Value(settings, layout.baseKey) + layout.base;

    std::vector<int> ys;
    // Doubled rows get their spacing from DoubledRowPositions, which adds its own 1 per row, so
    // layout.extra matters in the other branch only. There, top 50, s 30 and extra 1 give 50, 81,
    // 112.
    if (layout.doubled) {
        ys = DoubledRowPositions(page.top, rows, Clamp(s), settings.DoubleStrDeltaY1, settings.DoubleStrDeltaY2,
                                 settings.DoubleStrForEach1, settings.DoubleStrForEach2);
    } else {
        ys.reserve(size_t(rows));
        for (int r = 1; r <= rows; ++r)
            ys.push_back(Clamp(page.top + (s + layout.extra) * (r - 1)));
    }
    // The edition picks the height of the hours and grade boxes; the Discipline height does not
    // depend on it.
    const Height columns = choices.edition == 2 ? layout.columnsEd2 : layout.columnsEd01;
    const SizeKey keyDA = page2 ? Size(&Settings::FontSizeColumn12) : NoSizeKey;
    const GridColumns c{page.xD, kGridWidthD, page.xA, kGridWidthA, page.xV, kGridWidthV,
                        keyDA, keyDA, Size(&Settings::FontSizeColumn3), &Settings::DeltaXColumn2, &Settings::DeltaXColumn3};
    AddGrid(report, slots, page2 ? Grid::DisciplineGrid : Grid::DisciplineGrid8, ys, HeightOf(layout.discipline, settings),
            HeightOf(columns, settings), c, settings);
    // The footer is a table of its own, so its fromRow numbers count footer rows and cannot refer
    // to grid rows.
    AddRows(report, slots, GridPageFooter(choices.sheetKind, choices.edition), choices, settings);
}

// The FontYcorr correction a font size key asks for: 0 when there is none.
qint64 YcorrShift(const Settings &settings, SettingValue key)
{
    if (!settings.FontYcorr || !key)
        return 0;
    const qint64 value = settings.*key;
    // A size of 8 gives 2, while 10 or more gives 0. A size of 0 means that the setting is not
    // used, so it asks for no correction.
    return (value != 0 && value < 10) ? 10 - value : 0;
}

void Shift(int &v, qint64 d)
{
    v = Clamp(qint64(v) + d);
}

} // namespace

// Each row starts from the corrected y of the row before. Within a pair d1 cancels out, but what
// d2 takes off stays in all later rows. With top 100, s 20, d1 3, d2 2, p1 2 and p2 4 the rows are
// 139, 155, 179, 192. p2 is looked at only for multiples of p1, and a row count below 1 gives an
// empty vector.
std::vector<int> DoubledRowPositions(int top, int rows, int s, int d1, int d2, int p1, int p2)
{
    std::vector<int> ys;
    ys.reserve(size_t(std::max(rows, 0)));
    qint64 y = 0;
    for (int r = 1; r <= rows; ++r) {
        const int e = r % 4 == 0 ? -1 : 0;
        y = r == 1 ? qint64(top) + 36 : y + s + 1 + e;
        if (r % 2 == 1)
            y += d1;
        else if (!IsMultiple(r, p1))
            y -= d1;
        else if (!IsMultiple(r, p2))
            y -= qint64(d1) + d2;
        else
            y -= qint64(d1) + 2 * qint64(d2);
        // Clamping the running value, not just the stored one, keeps the sum bounded however many
        // rows follow.
        y = std::clamp(y, -kFarOut, kFarOut);
        ys.push_back(int(y));
    }
    return ys;
}

SupplementChoices SupplementChoicesFromSettings(const Settings &settings, int sheetKind)
{
    SupplementChoices c;
    c.sheetKind = sheetKind;
    c.edition = settings.SuplentVersion;
    c.lineOption = settings.QualifyMode;
    c.schoolMode = settings.SchoolMode;
    c.profEduType = settings.ProfEduType;
    c.duplicate = settings.DuplicateFlag;
    return c;
}

SupplementSlots BuildSupplementReport(Report &report, const SupplementChoices &choices, const Settings &settings)
{
    report.ResetReport();
    SupplementSlots slots;
    report.edition = choices.edition;
    // The filler looks up its offsets by the kind and edition kept here, not by the choices passed
    // to it, so they match the boxes that were built.
    slots.sheetKind = choices.sheetKind;
    slots.edition = choices.edition;
    if (choices.duplicate && choices.sheetKind != SheetKind::GridPage)
        slots.marker = &report.AddDuplicateMarker(500, 10, 220, 18, ReportAdjust::Left);

    switch (choices.sheetKind) {
    case SheetKind::SupplementSpo:
    case SheetKind::Academ:
    case SheetKind::SupplementNpo:
    case SheetKind::CertificateSupplement:
        AddRows(report, slots, SupplementTable(choices.sheetKind, choices.edition), choices, settings);
        if (const FixedGrid *grid = SupplementFixedGrid(choices.sheetKind, choices.edition))
            AddFixedGrid(report, slots, *grid, settings);
        break;
    case SheetKind::GridPage:
    case SheetKind::GridSequel:
        AddGridPage(report, slots, choices, settings);
        break;
    default:
        break;
    }
    return slots;
}

// Positions change by adding to what the build left, so a second call on the same slots would
// shift the boxes again. Build anew before filling with another record.
void FillSupplementReport(const SupplementSlots &slots, const SupplementChoices &choices, const Settings &settings,
                          const Record &record)
{
    const bool fourLines = choices.schoolMode == 0;
    const SupplementSlot *middle = nullptr;
    for (const SupplementSlot &slot : slots.boxes) {
        TextBox &box = *slot.box;
        // Texts, character for character; a box of the school's lines 5 and 6 stays
        // empty when the school has four lines.
        AddLine(box, record.text(slot.item));
        box.item = slot.item;
        // The clearing has to follow AddLine, or the text of the record would remain in the box.
        if (fourLines && slot.clearOnFourLines)
            ClearLines(box);

        box.adjust = AlignCode(settings, slot.adjust);

        if (slot.sizeKey.key) {
            const int value = settings.*slot.sizeKey.key;
            // A size setting of 0 keeps the font size that the box got when it was built.
            if (value != 0)
                box.fontSize = value;
            if (slot.sizeKey.ycorr) {
                const qint64 d = YcorrShift(settings, slot.sizeKey.key);
                // The two shifts belong together: for size 8 the top moves by 2 and the height
                // shrinks by 2, so the bottom edge stays where it was.
                Shift(box.y, d);
                Shift(box.height, -d);
            }
        }
        if (slot.qualify == QualifyLine::Middle)
            middle = &slot;
    }

    // The qualification lines close up around the corrected middle line.
    if (middle && middle->sizeKey.ycorr) {
        // With size 8 and a middle line built at 100, d is 2 and the middle now lies at 102, so
        // the first line goes to 90 and the last to 116. These values replace any correction the
        // two lines had themselves. This must come before the offsets below, which are then added
        // to each line once.
        const qint64 d = YcorrShift(settings, middle->sizeKey.key);
        if (d != 0) {
            for (const SupplementSlot &slot : slots.boxes) {
                if (slot.qualify == QualifyLine::First)
                    slot.box->y = Clamp(qint64(middle->box->y) - 14 + d);
                else if (slot.qualify == QualifyLine::Last)
                    slot.box->y = Clamp(qint64(middle->box->y) + 16 - d);
            }
        }
    }

    const SheetOffsets offsets = SupplementOffsets(slots.sheetKind, slots.edition);
    const qint64 dx = Value(settings, offsets.dx);
    const qint64 dy = Value(settings, offsets.dy);
    const qint64 rightDx = Value(settings, offsets.rightDx);
    const qint64 rightDy = Value(settings, offsets.rightDy);
    for (const SupplementSlot &slot : slots.boxes) {
        TextBox &box = *slot.box;
        Shift(box.x, dx + Value(settings, slot.xByFiller));
        Shift(box.y, dy + Value(settings, slot.yByFiller));
        // The right-half offset comes on top of the sheet offset: dx 5, a column offset of 3 and
        // rightDx -2 move a box by 6 in all.
        if (slot.half == Half::Right) {
            Shift(box.x, rightDx);
            Shift(box.y, rightDy);
        }
    }
    // The marker has no slot, so the loop above does not reach it. It follows the sheet offset
    // where the sheet's entry says so, and is null when the build made none.
    if (slots.marker && offsets.markerMoves) {
        Shift(slots.marker->x, dx);
        Shift(slots.marker->y, dy);
    }
}

// The slots can go at the end of this call because the boxes belong to the report. Code that calls
// the two halves itself has to set the sheet kind and the blank too, as neither half does.
void MakeSupplementReport(Report &report, const SupplementChoices &choices, const Settings &settings,
                          const Record &record)
{
    report.sheetKind = choices.sheetKind;
    report.blank = BlankOfSheet(BlankFamily::Supplement, choices.sheetKind);
    const SupplementSlots slots = BuildSupplementReport(report, choices, settings);
    FillSupplementReport(slots, choices, settings, record);
}
