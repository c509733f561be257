#pragma once
// The diploma sheet ("Диплом"): SPO or NPO, on a portrait or a landscape blank
// (report.sheetKind 0 to 3, the item of the diploma kind choice), in the three form
// editions. Landscape blanks are printed on the same portrait page with rotated boxes.
#include "printing/report.h"

#include <array>

class Record;
struct Settings;

// The field boxes of the diploma, in the order they are added to the page. Editions 0
// and 1 use the first 16, edition 2 all 28.
enum class DiplomBox : int {
    TownDiplom,
    TownDiplom0,
    SchoolDiplom1,
    SchoolDiplom2,
    PresentDateDiplom,
    StudentDiplom1,
    StudentDiplom2,
    QualifyDiplom1,
    QualifyDiplom2,
    QualifyDiplom3,
    SpecDiplom1,
    SpecDiplom2,
    SpecDiplom3,
    SpecDiplom4,
    RegNoDiplom,
    DateOutDiplom,
    // Edition 2 only.
    StudentDiplom3,
    SchoolDiplom3,
    SchoolDiplom4,
    DateOutDiplom1,
    DateOutDiplom2,
    PresentDateDiplom1,
    PresentDateDiplom2,
    QualifyDiplom4,
    QualifyDiplom5,
    SpecDiplom5,
    PredGosAttCom,
    RukObrazUch,
};
inline constexpr int DiplomBoxCount = int(DiplomBox::RukObrazUch) + 1;

// The boxes one BuildDiplomReport created; nullptr for a box the layout lacks.
struct DiplomSlots {
    TextBox *marker = nullptr;
    std::array<TextBox *, DiplomBoxCount> boxes{};
    TextBox *operator[](DiplomBox b) const { return boxes[size_t(b)]; }
};

// Resets the report and adds the boxes of the layout that report.sheetKind and the
// edition select, with the group offsets of editions 0 and 1; the duplicate marker first
// when the duplicate flag is set.
DiplomSlots BuildDiplomReport(Report &report, int edition, const Settings &settings);

// Puts the record's texts into the boxes, then the font sizes (with the FontYcorr
// correction), the bold and italic options and the sheet offset DiplomDeltaX/Y.
void FillDiplomReport(const DiplomSlots &slots, int edition, const Settings &settings, const Record &record);

// The print command's work: sets report.sheetKind, then builds and fills.
void MakeDiplomReport(Report &report, int sheetKind, int edition, const Settings &settings, const Record &record);
