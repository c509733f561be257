/*
 * Keeps one compile-time table that says, for each edition, which items belong to a single student
 * and what fact they hold there. The membership test and the clearing of a record both turn the
 * edition number into a bit and skip the rows whose mask lacks it, so one new row changes both at
 * once. The "Дубликат" box is the one row whose value is not in the record, so starting a new
 * student takes two calls: NewStudentRecord for the record and ClearPersonalSettings for the
 * settings that go with it.
 */
#include "group/personalitems.h"

#include "document/fieldrules.h"
#include "document/record.h"
#include "settings/settings.h"

#include <array>

namespace {

using enum PersonalFact;

// Because this is consteval, the lookup by name happens while compiling and the table holds
// finished ItemRefs.
consteval PersonalItem P(std::string_view name, quint8 editions, PersonalFact fact)
{
    return {ItemNamed(name), editions, fact};
}

// Spelled out by hand instead of going through P(): for a choice control the id is the Choice
// value itself.
constexpr ItemRef DuplicateBox{ItemKind::CheckBox, quint16(Choice::cbCopySign), 0, GridColumn::Discipline};

// Read as: item, the editions in which it is personal, what it holds there. Each
// line follows the screen page by page; see main/pages/arrangement.cpp for the
// captions the fields carry in each edition.
constexpr std::array Table{
    // Diploma.
    P("edStudentDiplom1", AllEditions, Surname),
    P("edStudentDiplom2", AllEditions, Name),
    P("edStudentDiplom3", Edition2, Patronymic),
    P("edRegNoDiplom", AllEditions, RegNo),
    PersonalItem{DuplicateBox, AllEditions, Duplicate},
    // SPO supplement, page 1.
    P("edSurName", AllEditions, Surname),
    P("edName", AllEditions, Name),
    P("edNameDiplPrj0", Editions01, Work),
    P("edNameDiplPrj0", Edition2, Patronymic),
    P("edNameDiplPrj1", Editions01, Work),
    P("edNameDiplPrj2", Editions01, Work),
    P("edResult1", Editions01, Work),
    P("edResult2", Editions01, Work),
    P("edBirthDay", Editions01, BirthDate),
    P("edEntry2", Edition2, BirthDay),
    P("edDateOut", Edition2, BirthMonth),
    P("edBirthDay", Edition2, BirthYear),
    P("edTown", Edition2, BirthPlace),
    P("edPrevDocum1", AllEditions, PrevDocument),
    P("edPrevDocum2", AllEditions, PrevDocument),
    P("edPrevDocum3", AllEditions, PrevDocument),
    P("edResult1", Edition2, PrevDocument),
    P("edResult2", Edition2, PrevDocument),
    P("edNumToDipl", AllEditions, SeriesNumber),
    P("edRegNo", AllEditions, RegNo),
    // NPO supplement, page 1.
    P("edSurNameNPO", AllEditions, Surname),
    P("edNameNPO", AllEditions, Name),
    P("edNameDiplPrjNPO0", Editions01, Work),
    P("edNameDiplPrjNPO0", Edition2, Patronymic),
    P("edNameDiplPrjNPO1", Editions01, Work),
    P("edNameDiplPrjNPO2", Editions01, Work),
    P("edBirthDayNPO", Editions01, BirthDate),
    P("edEntryNPO2", Edition2, BirthDay),
    P("edDateOutNPO", Edition2, BirthMonth),
    P("edBirthDayNPO", Edition2, BirthYear),
    P("edTownNPO", Edition2, BirthPlace),
    P("edPrevDocumNPO1", AllEditions, PrevDocument),
    P("edPrevDocumNPO2", AllEditions, PrevDocument),
    P("edPrevDocumNPO3", AllEditions, PrevDocument),
    P("edEntryNPO1", Edition2, PrevDocument),
    P("edPrakticNPO2", Edition2, PrevDocument),
    P("edNumToDiplNPO", AllEditions, SeriesNumber),
    P("edRegNoNPO", AllEditions, RegNo),
    // Pages 2 and 3.
    P("DisciplineGrid", AllEditions, Grades),
    P("edNumToDiplSequel", AllEditions, SeriesNumber),
    P("edRegNoSequel", AllEditions, RegNo),
    P("DisciplineGrid8", AllEditions, Grades),
    // Academic certificate, page 1.
    P("edSurName4", AllEditions, Surname),
    P("edName4", AllEditions, Name),
    P("edOrder", Edition2, Patronymic),
    P("edBirthDay4", Editions01, BirthDate),
    P("edNumToDipl4", Edition0, OtherNumber),
    P("edNumToDipl4", Edition2, BirthDay),
    P("edDateOut4", Edition2, BirthMonth),
    P("edBirthDay4", Edition2, BirthYear),
    P("edTown4", Edition2, BirthPlace),
    P("edPrevDocum41", AllEditions, PrevDocument),
    P("edPrevDocum42", AllEditions, PrevDocument),
    P("edPrevDocum43", AllEditions, PrevDocument),
    P("edEduDateFrom41", Edition2, PrevDocument),
    P("edEduDateFrom42", Edition2, PrevDocument),
    P("edRegNo4", AllEditions, OtherNumber),
    P("DisciplineGrid4", AllEditions, Grades),
    // Certificate.
    P("edStudentCertificate1", AllEditions, Surname),
    P("edStudentCertificate2", AllEditions, Name),
    P("edStudentCertificate3", Edition2, Patronymic),
    P("edRegNoCertificate", AllEditions, OtherNumber),
    // Certificate supplement.
    P("edSurName7", AllEditions, Surname),
    P("edName7", AllEditions, Name),
    P("edAddName7", Edition2, Patronymic),
    P("edBirthDay7", Editions01, BirthDate),
    P("edPresentDate7", Edition2, BirthDay),
    P("edDateOut7", Edition2, BirthMonth),
    P("edBirthDay7", Edition2, BirthYear),
    P("edTown7", Edition2, BirthPlace),
    P("edPrevDocum71", AllEditions, PrevDocument),
    P("edPrevDocum72", AllEditions, PrevDocument),
    P("edPrevDocum73", AllEditions, PrevDocument),
    P("edNameDoc1", Edition2, PrevDocument),
    P("edNameDoc2", Edition2, PrevDocument),
    P("edNumToDipl7", AllEditions, OtherNumber),
    P("edRegNo7", AllEditions, OtherNumber),
    P("DisciplineGrid7", AllEditions, Grades),
};

} // namespace

// The span points at the static table, so it stays valid for the whole run and keeps the table's
// order.
std::span<const PersonalItem> PersonalItems() { return Table; }

// Looks for a row that both holds in the edition and covers the item. For example, edEntry2 has
// only an Edition2 row (mask 4): in edition 0 the bit is 1, 4 & 1 is 0, the row is skipped and the
// answer is false; in edition 2 it is true.
bool IsPersonalItem(const ItemRef &item, int edition)
{
    const quint8 bit = EditionBit(edition);
    for (const PersonalItem &p : Table) {
        if (!(p.editions & bit))
            continue;
        // Settles fields, group lines, choice controls and whole grids; single grid cells need the
        // test below.
        if (p.item == item)
            return true;
        // The table lists a grid as a whole, so a cell is matched by the grid's id and its column
        // decides. Returning at once is enough because each grid has one row: a Value cell gives
        // true, a discipline or hours cell false.
        if (item.kind == ItemKind::GridCell && p.item.kind == ItemKind::Grid && p.item.id == item.id)
            return item.column == GridColumn::Value;
    }
    return false;
}

// Works on a copy, so `group` is left as it was. An item listed twice for different editions is
// cleared through the row that holds now: in edition 1 the bit is 2, so edBirthDay matches its
// Editions01 row (mask 3) and not its Edition2 row (mask 4).
Record NewStudentRecord(const Record &group, int edition)
{
    Record record = group;
    const quint8 bit = EditionBit(edition);
    for (const PersonalItem &p : Table) {
        if (!(p.editions & bit))
            continue;
        switch (p.item.kind) {
        case ItemKind::Grid:
            // Only the grades go; clearing the whole grid would lose the discipline list that the
            // group shares.
            ClearGridColumn(record, Grid(p.item.id), GridColumn::Value);
            break;
        case ItemKind::CheckBox:
            break; // held by the settings: ClearPersonalSettings
        default:
            record.setText(p.item, QString());
            break;
        }
    }
    return record;
}

// Changes the caller's settings in place, unlike NewStudentRecord, which returns a new record.
void ClearPersonalSettings(Settings &settings) { SetDuplicate(settings, false); }
