/*
 * Lays out the diploma page from coordinate tables and fills it from a record and the settings.
 * MakeDiplomReport sets the sheet kind, BuildDiplomReport adds a box for each row of the edition's
 * table and stores its address in the slots, and FillDiplomReport then works through the slots.
 * DiplomBox, Boxes, Table1 and Table2 are joined only by row number, so their order must agree.
 * Editions 0 and 1 compute positions from Table1, with group offsets and a few edition 1
 * exceptions, while edition 2 takes them straight from Table2. Both steps need the same edition.
 */
#include "printing/diplomsheet.h"

#include "document/record.h"
#include "printing/sheetcommon.h"
#include "settings/settings.h"

namespace {

using B = DiplomBox;

enum class FontKey { None, Town, School, Qualify, Specialicy, RukPred };
// Edition2 means that Italic_Diplom counts only in the edition 2 family; edDateOutDiplom is the
// one box that uses it.
enum class Italic { Yes, Never, Edition2 };

// What every box prints and which options govern it.
struct BoxInfo {
    // Unlike the bit masks of the certificate sheet, group names a single offset: a box moves by
    // its own midDeltaYDiplom value and earlier groups do not add to it.
    Field field;
    FontKey font;
    int bold;      // k: Bold_Diplom k; 0: never bold
    Italic italic; // with Italic_Diplom
    int group;     // k: midDeltaYDiplom k (editions 0 and 1); 0: none
};

// Indexed by DiplomBox. Too few rows would still compile and leave zero-initialized entries at the
// end, so insert a new box at the same position here, in the enum and in Table2.
constexpr std::array<BoxInfo, DiplomBoxCount> Boxes{{
    {Field::edTownDiplom, FontKey::Town, 1, Italic::Yes, 0},
    {Field::edTownDiplom0, FontKey::Town, 1, Italic::Yes, 0},
    {Field::edSchoolDiplom1, FontKey::School, 1, Italic::Yes, 0},
    {Field::edSchoolDiplom2, FontKey::School, 1, Italic::Yes, 0},
    {Field::edPresentDateDiplom, FontKey::None, 2, Italic::Yes, 1},
    {Field::edStudentDiplom1, FontKey::None, 3, Italic::Yes, 1},
    {Field::edStudentDiplom2, FontKey::None, 3, Italic::Yes, 1},
    {Field::edQualifyDiplom1, FontKey::Qualify, 4, Italic::Yes, 2},
    {Field::edQualifyDiplom2, FontKey::Qualify, 4, Italic::Yes, 2},
    {Field::edQualifyDiplom3, FontKey::Qualify, 4, Italic::Yes, 2},
    {Field::edSpecDiplom1, FontKey::Specialicy, 5, Italic::Yes, 3},
    {Field::edSpecDiplom2, FontKey::Specialicy, 5, Italic::Yes, 3},
    {Field::edSpecDiplom3, FontKey::Specialicy, 5, Italic::Yes, 3},
    {Field::edSpecDiplom4, FontKey::Specialicy, 5, Italic::Yes, 3},
    {Field::edRegNoDiplom, FontKey::None, 0, Italic::Never, 4},
    {Field::edDateOutDiplom, FontKey::None, 0, Italic::Edition2, 5},
    {Field::edStudentDiplom3, FontKey::None, 3, Italic::Yes, 0},
    {Field::edSchoolDiplom3, FontKey::School, 1, Italic::Yes, 0},
    {Field::edSchoolDiplom4, FontKey::School, 1, Italic::Yes, 0},
    {Field::edDateOutDiplom1, FontKey::None, 0, Italic::Yes, 0},
    {Field::edDateOutDiplom2, FontKey::None, 0, Italic::Yes, 0},
    {Field::edPresentDateDiplom1, FontKey::None, 2, Italic::Yes, 0},
    {Field::edPresentDateDiplom2, FontKey::None, 2, Italic::Yes, 0},
    {Field::edQualifyDiplom4, FontKey::Qualify, 4, Italic::Yes, 0},
    {Field::edQualifyDiplom5, FontKey::Qualify, 4, Italic::Yes, 0},
    {Field::edSpecDiplom5, FontKey::Specialicy, 5, Italic::Yes, 0},
    {Field::edPredGosAttCom, FontKey::RukPred, 0, Italic::Yes, 0},
    {Field::edRukObrazUch, FontKey::RukPred, 0, Italic::Yes, 0},
}};

// Editions 0 and 1, portrait blanks; every box 18 units high. The rotated layouts are
// derived from it (BuildDiplomReport).
struct Row1 {
    // For a rotated box x is unused, one of the two y values turns into its x, yRotated is its y,
    // and width is its height.
    int x, width, adjust;
    int yKind0, yKind1; // before the group offset
    int yRotated;
};
// Not an index: each lookup has to rule it out first, since size_t(-1) lies far outside the
// tables.
constexpr int MarkerRow = -1;
constexpr Row1 Marker1{520, 220, 0, 18, 18, 110};
// Holds the first 16 boxes of DiplomBox; its size is the box count for editions 0 and 1.
constexpr std::array<Row1, 16> Table1{{
    {407, 310, 2, 95, 133, 63},   // edTownDiplom
    {407, 310, 2, 76, 114, 63},   // edTownDiplom0
    {380, 370, 2, 114, 154, 30},  // edSchoolDiplom1
    {380, 370, 2, 133, 175, 30},  // edSchoolDiplom2
    {422, 260, 2, 263, 220, 98},  // edPresentDateDiplom
    {402, 310, 2, 282, 240, 68},  // edStudentDiplom1
    {402, 310, 2, 301, 260, 68},  // edStudentDiplom2
    {603, 111, 0, 316, 290, 66},  // edQualifyDiplom1
    {402, 310, 2, 335, 311, 68},  // edQualifyDiplom2
    {402, 310, 2, 354, 332, 68},  // edQualifyDiplom3
    {490, 191, 2, 370, 355, 99},  // edSpecDiplom1
    {402, 310, 2, 389, 376, 68},  // edSpecDiplom2
    {402, 310, 2, 408, 397, 68},  // edSpecDiplom3
    {402, 310, 2, 427, 418, 68},  // edSpecDiplom4
    {148, 190, 2, 519, 490, 442}, // edRegNoDiplom
    {578, 150, 0, 529, 510, 52},  // edDateOutDiplom
}};

// Edition 2; portrait boxes 18 high, rotated boxes 18 wide. Kinds 0 and 1 share the
// portrait layout, kinds 2 and 3 the rotated one (except the marker's x).
struct Row2 {
    // Both sets of coordinates are complete, so the rotated box is not derived from the portrait
    // one and no group offset is added.
    int px, py, pwidth, padjust;
    int rx, ry, rheight, radjust;
};
constexpr Row2 Marker2{520, 18, 220, 0, 18, 110, 220, 6}; // rotated x: 18 on kind 2, 0 on kind 3
// rx equals py in each row but the last two, where it is one unit less (465 and 464, 490 and 489).
// When a row moves, check both columns.
constexpr std::array<Row2, DiplomBoxCount> Table2{{
    {10, 305, 370, 2, 305, 400, 370, 6},    // edTownDiplom
    {10, 280, 370, 2, 280, 400, 370, 6},    // edTownDiplom0
    {10, 330, 370, 2, 330, 400, 370, 6},    // edSchoolDiplom1
    {10, 355, 370, 2, 355, 400, 370, 6},    // edSchoolDiplom2
    {635, 128, 70, 2, 128, 75, 90, 6},      // edPresentDateDiplom
    {10, 182, 370, 2, 182, 400, 370, 6},    // edStudentDiplom1
    {10, 207, 370, 2, 207, 400, 370, 6},    // edStudentDiplom2
    {400, 180, 370, 2, 180, 10, 370, 6},    // edQualifyDiplom1
    {400, 205, 370, 2, 205, 10, 370, 6},    // edQualifyDiplom2
    {400, 231, 370, 2, 231, 10, 370, 6},    // edQualifyDiplom3
    {400, 330, 370, 2, 330, 10, 370, 6},    // edSpecDiplom1
    {400, 355, 370, 2, 355, 10, 370, 6},    // edSpecDiplom2
    {400, 381, 370, 2, 381, 10, 370, 6},    // edSpecDiplom3
    {400, 406, 370, 2, 406, 10, 370, 6},    // edSpecDiplom4
    {165, 459, 190, 0, 459, 425, 190, 4},   // edRegNoDiplom
    {285, 485, 70, 0, 485, 405, 90, 4},     // edDateOutDiplom
    {10, 232, 370, 2, 232, 400, 370, 6},    // edStudentDiplom3
    {10, 380, 370, 2, 380, 400, 370, 6},    // edSchoolDiplom3
    {10, 405, 370, 2, 405, 400, 370, 6},    // edSchoolDiplom4
    {130, 485, 40, 0, 485, 610, 40, 4},     // edDateOutDiplom1
    {180, 485, 95, 0, 485, 505, 95, 4},     // edDateOutDiplom2
    {495, 128, 30, 0, 128, 265, 30, 4},     // edPresentDateDiplom1
    {535, 128, 90, 0, 128, 175, 80, 4},     // edPresentDateDiplom2
    {400, 256, 370, 2, 256, 10, 370, 6},    // edQualifyDiplom4
    {400, 282, 370, 2, 282, 10, 370, 6},    // edQualifyDiplom5
    {400, 432, 370, 2, 432, 10, 370, 6},    // edSpecDiplom5
    {640, 465, 170, 0, 464, -10, 220, 6},   // edPredGosAttCom
    {640, 490, 170, 0, 489, -10, 220, 6},   // edRukObrazUch
}};

// Group 0, used by boxes that no option moves, falls to the default and gives 0.
int GroupOffset(const Settings &s, int group)
{
    switch (group) {
    case 1: return s.midDeltaYDiplom1;
    case 2: return s.midDeltaYDiplom2;
    case 3: return s.midDeltaYDiplom3;
    case 4: return s.midDeltaYDiplom4;
    case 5: return s.midDeltaYDiplom5;
    default: return 0;
    }
}

// Without a default label, a compiler that checks enum switches can point out a new FontKey that
// has no case here. FontKey::None ends at the 0 below.
int FontKeyValue(const Settings &s, FontKey k)
{
    switch (k) {
    case FontKey::Town: return s.FontSizeDiplomTown;
    case FontKey::School: return s.FontSizeDiplomSchool;
    case FontKey::Qualify: return s.FontSizeDiplomQualify;
    case FontKey::Specialicy: return s.FontSizeDiplomSpecialicy;
    case FontKey::RukPred: return s.FontSizeDiplomRukPred;
    case FontKey::None: break;
    }
    return 0;
}

// k is BoxInfo::bold. The value 0 reaches the default, which is how the number, date and RukPred
// boxes stay regular whatever the settings say.
bool BoldOption(const Settings &s, int k)
{
    switch (k) {
    case 1: return s.Bold_Diplom1;
    case 2: return s.Bold_Diplom2;
    case 3: return s.Bold_Diplom3;
    case 4: return s.Bold_Diplom4;
    case 5: return s.Bold_Diplom5;
    default: return false;
    }
}

bool IsRotatedKind(int kind)
{
    return kind == SheetKind::DiplomSpoLandscape || kind == SheetKind::DiplomNpoLandscape;
}

// Editions 0 and 1: the portrait y of a row for a portrait kind (0 or 1), group offset
// included, with the edition-1 positions of the SPO blank.
int Table1Y(int row, int portraitKind, int edition, const Settings &s)
{
    // Handled before the table lookup below, which the marker's row number would overrun. The
    // marker has no group and no edition 1 position.
    if (row == MarkerRow)
        return portraitKind == 0 ? Marker1.yKind0 : Marker1.yKind1;
    const Row1 &r = Table1[size_t(row)];
    // The landscape SPO blank also asks with portraitKind 0, so these positions apply there too,
    // as x: edTownDiplom stands at 122 in edition 1 and at 95 in edition 0. The NPO blanks keep
    // their table values in both editions.
    if (portraitKind == 0 && edition == 1) {
        // The cases return absolute positions and bypass the group offset. For the town and school
        // rows nothing is lost, as their group is 0. The first three lie 27 units below the table
        // values (95 to 122, 114 to 141, 133 to 160), while edTownDiplom0 keeps its 76.
        switch (B(row)) {
        case B::TownDiplom: return 122;
        case B::SchoolDiplom1: return 141;
        case B::SchoolDiplom2: return 160;
        case B::RegNoDiplom: return 484; // the group offset has no effect here
        default: break;
        }
    }
    // For edStudentDiplom1 with midDeltaYDiplom1 at 4 this gives 282 + 4 = 286 on kind 0 and 240 +
    // 4 = 244 on kind 1.
    return (portraitKind == 0 ? r.yKind0 : r.yKind1) + GroupOffset(s, Boxes[size_t(row)].group);
}

TextBox &AddTable1Box(Report &report, int row, int kind, int edition, const Settings &s)
{
    const Row1 &r = row == MarkerRow ? Marker1 : Table1[size_t(row)];
    if (!IsRotatedKind(kind)) {
        // Only DiplomNpo selects the kind 1 column; any other kind that is not rotated is laid out
        // as the SPO portrait blank.
        const int y = Table1Y(row, kind == SheetKind::DiplomNpo ? 1 : 0, edition, s);
        if (row == MarkerRow)
            return report.AddDuplicateMarker(r.x, y, r.width, 18, r.adjust);
        return report.AddTextBox(r.x, y, r.width, 18, r.adjust);
    }
    // Landscape: the portrait y of kind 0 (kind 2) or of kind 1 less 18 (kind 3) becomes x,
    // so the group offsets move the boxes across the paper.
    const bool npo = kind == SheetKind::DiplomNpoLandscape;
    // With midDeltaYDiplom1 at 4, edStudentDiplom1 gets x = 286 on kind 2 and 244 - 18 = 226 on
    // kind 3. The marker comes to 18 and 0 by the same rule, the values edition 2 uses as well.
    const int x = Table1Y(row, npo ? 1 : 0, edition, s) - (npo ? 18 : 0);
    if (row == MarkerRow)
        return report.AddDuplicateMarker(x, r.yRotated, 18, r.width, 6);
    // The text box keeps its table adjust and adds the rotation to it, whereas the marker above
    // takes a fixed 6 instead of its own adjust.
    return report.AddTextBox(x, r.yRotated, 18, r.width, r.adjust + ReportAdjust::Rotated);
}

TextBox &AddTable2Box(Report &report, int row, int kind)
{
    const Row2 &r = row == MarkerRow ? Marker2 : Table2[size_t(row)];
    if (!IsRotatedKind(kind)) {
        if (row == MarkerRow)
            return report.AddDuplicateMarker(r.px, r.py, r.pwidth, 18, r.padjust);
        return report.AddTextBox(r.px, r.py, r.pwidth, 18, r.padjust);
    }
    // Only the marker differs between the two landscape kinds in edition 2, so the exception is
    // made here and not with a second table.
    if (row == MarkerRow)
        return report.AddDuplicateMarker(kind == SheetKind::DiplomNpoLandscape ? 0 : r.rx, r.ry, 18, r.rheight,
                                         r.radjust);
    return report.AddTextBox(r.rx, r.ry, 18, r.rheight, r.radjust);
}

} // namespace

// Keeps addresses of boxes while adding more, which relies on the report leaving boxes where they
// are once added.
DiplomSlots BuildDiplomReport(Report &report, int edition, const Settings &settings)
{
    DiplomSlots slots;
    report.ResetReport();
    report.edition = edition;
    // Read after ResetReport, so the reset must leave the sheetKind set by the caller in place.
    const int kind = report.sheetKind;
    const bool edition2 = IsEdition2Family(edition);
    // Since the marker goes in before the fields, a box's position on the page need not equal its
    // DiplomBox number; reach boxes through the slots.
    if (settings.DuplicateFlag)
        slots.marker = edition2 ? &AddTable2Box(report, MarkerRow, kind)
                                : &AddTable1Box(report, MarkerRow, kind, edition, settings);
    // For editions 0 and 1 the slots from StudentDiplom3 on remain null, and FillDiplomReport
    // passes over them.
    const int count = edition2 ? DiplomBoxCount : int(Table1.size());
    for (int row = 0; row < count; ++row)
        slots.boxes[size_t(row)] = edition2 ? &AddTable2Box(report, row, kind)
                                            : &AddTable1Box(report, row, kind, edition, settings);
    return slots;
}

// Meant for freshly built boxes: the sheet offset is added to the current position, so filling the
// same slots twice would move the page twice.
void FillDiplomReport(const DiplomSlots &slots, int edition, const Settings &settings, const Record &record)
{
    const bool edition2 = IsEdition2Family(edition);
    for (int i = 0; i < DiplomBoxCount; ++i) {
        TextBox *box = slots.boxes[size_t(i)];
        if (!box)
            continue;
        const BoxInfo &info = Boxes[size_t(i)];

        // The line above the institution block prints only with "Строчка сверху" in
        // editions 0 and 1; in edition 2 it is the block's first line.
        if (B(i) != B::TownDiplom0 || edition2 || settings.AddLineUp_Diplom)
            AddLine(*box, record.text(info.field));
        // Set even when the line above was left out, so an empty edTownDiplom0 box can still be
        // identified by its field.
        box->item = ItemRef::field(info.field);

        ApplyFontSizeKey(*box, FontKeyValue(settings, info.font), settings.FontYcorr);

        box->bold = BoldOption(settings, info.bold);
        // edRegNoDiplom is Never and so stays upright in each edition, even with Italic_Diplom on.
        const bool italicAllowed =
            info.italic == Italic::Yes || (info.italic == Italic::Edition2 && edition2);
        box->italic = italicAllowed && settings.Italic_Diplom;

        MoveBox(*box, settings.DiplomDeltaX, settings.DiplomDeltaY);
    }
    // The marker is kept apart from the boxes array, so the loop does not reach it and it needs
    // its own move by the same offset.
    if (slots.marker)
        MoveBox(*slots.marker, settings.DiplomDeltaX, settings.DiplomDeltaY);
}

void MakeDiplomReport(Report &report, int sheetKind, int edition, const Settings &settings, const Record &record)
{
    // BuildDiplomReport has no kind parameter and reads this member, so it must be set before the
    // call.
    report.sheetKind = sheetKind;
    report.blank = BlankOfSheet(BlankFamily::Diplom, sheetKind);
    const DiplomSlots slots = BuildDiplomReport(report, edition, settings);
    FillDiplomReport(slots, edition, settings, record);
}
