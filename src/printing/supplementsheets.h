#pragma once
// The builder pair of the six supplement-type sheets (sheet kinds 1, 2, 4, 5, 7, 8):
// supplement page 1 SPO (1), the grid page 2 (2), academic certificate page 1 (4),
// supplement page 1 NPO (5), certificate supplement page 1 (7) and the grid
// continuation page 3 (8). Any other kind gives a page with at most the duplicate marker.
//
// BuildSupplementReport lays the boxes out (geometry, group offsets, sizes at
// creation); FillSupplementReport puts in the texts, the alignment codes, the font
// sizes of the settings with the FontYcorr correction, and the sheet and right-half
// offsets. The layouts themselves are the tables of supplementlayout.h.
#include "document/record.h"
#include "printing/report.h"
#include "printing/supplementlayout.h"
#include "settings/settings.h"

#include <vector>

// What the print command passes besides the settings: the sheet, the edition and the
// choices that the main window holds.
struct SupplementChoices {
    int sheetKind = SheetKind::SupplementSpo;
    int edition = 2;      // SuplentVersion
    int lineOption = 1;   // item of rgQualify (kind 5: rgQualifyNPO): 1 = "3 строки"
    int schoolMode = 1;   // item of rgSchool / rgSchoolNPO: 0 = "4 строки", 1 = "6 строк"
    int profEduType = 0;  // item of rgProfEduType; items 0 and 2 are SPO, the others NPO
    bool duplicate = false; // the "Дубликат" check box
};
// The choices as the settings store keeps them (SuplentVersion, QualifyMode,
// SchoolMode, ProfEduType, and the duplicate flag that follows CopySign): what a print
// without the window uses.
SupplementChoices SupplementChoicesFromSettings(const Settings &settings, int sheetKind);

// One box the layout builder made, with what the filler needs to know about it.
struct SupplementSlot {
    TextBox *box = nullptr;
    ItemRef item;
    SizeKey sizeKey;
    Align adjust = Align::Left;
    Half half = Half::Left;
    QualifyLine qualify = QualifyLine::None;
    bool clearOnFourLines = false;
    SettingValue xByFiller = nullptr; // column offset of a grid column
    SettingValue yByFiller = nullptr;
};

// The box slots of one build; valid until the next ResetReport of the report.
struct SupplementSlots {
    int sheetKind = 0;
    int edition = 0;
    TextBox *marker = nullptr;
    std::vector<SupplementSlot> boxes;
};

SupplementSlots BuildSupplementReport(Report &report, const SupplementChoices &choices, const Settings &settings);
void FillSupplementReport(const SupplementSlots &slots, const SupplementChoices &choices, const Settings &settings,
                          const Record &record);
// Both halves, as a print command runs them; also records the sheet kind in the report.
void MakeSupplementReport(Report &report, const SupplementChoices &choices, const Settings &settings,
                          const Record &record);

// The y of every row of a doubled-row grid (layout "58 строк (сдвоенные)"). Rows come
// in pairs: row 1 at top + 36 + d1, each further row S + 1 below the one before (S
// on every fourth row), then moved by d1 (odd rows down, even rows up) and, on even
// rows that are multiples of p1, up by d2 more, and by d2 once again on multiples of
// p2 as well. A period below 1 is one that no row number is a multiple of.
std::vector<int> DoubledRowPositions(int top, int rows, int s, int d1, int d2, int p1, int p2);
