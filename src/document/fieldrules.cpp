/*
 * Works out what else must change when a field is left or a box is clicked, from constant tables.
 * A field finds its row through TwinIndex; FillEmptyTwins then copies its text within the record
 * and returns the fields it wrote, so the caller knows which to show anew. A style box leads
 * through Styles to its fields, and through StyleSetting to the setting that stores it. The
 * functions keep no state between calls: every change lands in the Record and Settings passed in.
 */
#include "document/fieldrules.h"

#include "document/record.h"
#include "settings/settings.h"

#include <algorithm>

namespace {

using F = Field;

// Spare places in the array repeat a target instead of being left zero, which would name whatever
// field has that number. targetList() stops at targetCount, so the repeats are not visited.
constexpr TwinRule twin(F left, F a)
{
    return {left, {a, a, a}, 1, false};
}
// For example, twin(edRegNo, edRegNoNPO, edRegNoSequel) stores {edRegNoNPO, edRegNoSequel,
// edRegNoSequel} with a count of 2.
constexpr TwinRule twin(F left, F a, F b, bool edition2Only = false)
{
    return {left, {a, b, b}, 2, edition2Only};
}
constexpr TwinRule twin(F left, F a, F b, F c, bool edition2Only = false)
{
    return {left, {a, b, c}, 3, edition2Only};
}
// Names the flag where a row ends with it; rows without it act in every edition. The third name
// line needs both sorts: edStudentDiplom3 fills its three twins in any edition, but they fill it
// and each other only in edition 2.
constexpr bool Edition2Only = true;

// The same fact on several pages. edNumToDiplSequel and edRegNoSequel receive
// but have no rule of their own.
constexpr TwinRule Twins[] = {
    // surname: diploma, SPO supplement, academic certificate, NPO supplement
    twin(F::edStudentDiplom1, F::edSurName, F::edSurName4, F::edSurNameNPO),
    twin(F::edSurName, F::edStudentDiplom1, F::edSurName4, F::edSurNameNPO),
    twin(F::edSurName4, F::edStudentDiplom1, F::edSurName, F::edSurNameNPO),
    twin(F::edSurNameNPO, F::edStudentDiplom1, F::edSurName, F::edSurName4),
    // first name
    twin(F::edStudentDiplom2, F::edName, F::edName4, F::edNameNPO),
    twin(F::edName, F::edStudentDiplom2, F::edName4, F::edNameNPO),
    twin(F::edName4, F::edStudentDiplom2, F::edName, F::edNameNPO),
    twin(F::edNameNPO, F::edStudentDiplom2, F::edName, F::edName4),
    // third name line: the three other fields carry it only on the 2010 blanks
    // (edStudentDiplom3 itself is shown in that edition only)
    twin(F::edStudentDiplom3, F::edNameDiplPrj0, F::edOrder, F::edNameDiplPrjNPO0),
    twin(F::edOrder, F::edStudentDiplom3, F::edNameDiplPrj0, F::edNameDiplPrjNPO0, Edition2Only),
    twin(F::edNameDiplPrj0, F::edStudentDiplom3, F::edOrder, F::edNameDiplPrjNPO0, Edition2Only),
    twin(F::edNameDiplPrjNPO0, F::edStudentDiplom3, F::edOrder, F::edNameDiplPrj0, Edition2Only),
    // holder on the certificate and its supplement
    twin(F::edStudentCertificate1, F::edSurName7),
    twin(F::edStudentCertificate2, F::edName7),
    twin(F::edStudentCertificate3, F::edAddName7),
    twin(F::edSurName7, F::edStudentCertificate1),
    twin(F::edName7, F::edStudentCertificate2),
    twin(F::edAddName7, F::edStudentCertificate3),
    // head of the institution: diploma, certificate, pages 2 and 3
    twin(F::edRukObrazUch, F::edRukObrazUchCert, F::edRukObrazUch2, F::edRukObrazUch8),
    twin(F::edRukObrazUchCert, F::edRukObrazUch, F::edRukObrazUch2, F::edRukObrazUch8),
    twin(F::edRukObrazUch2, F::edRukObrazUch, F::edRukObrazUchCert, F::edRukObrazUch8),
    twin(F::edRukObrazUch8, F::edRukObrazUch, F::edRukObrazUchCert, F::edRukObrazUch2),
    // number of the diploma and registration number: SPO, NPO supplements, page 3
    twin(F::edNumToDipl, F::edNumToDiplNPO, F::edNumToDiplSequel),
    twin(F::edNumToDiplNPO, F::edNumToDipl, F::edNumToDiplSequel),
    twin(F::edRegNo, F::edRegNoNPO, F::edRegNoSequel),
    twin(F::edRegNoNPO, F::edRegNo, F::edRegNoSequel),
    // day, month and year of issue: diploma, pages 2 and 3
    twin(F::edDateOutDiplom1, F::edDayOut, F::edDayOut8),
    twin(F::edDayOut, F::edDateOutDiplom1, F::edDayOut8),
    twin(F::edDayOut8, F::edDateOutDiplom1, F::edDayOut),
    twin(F::edDateOutDiplom2, F::edMonthOut, F::edMonthOut8),
    twin(F::edMonthOut, F::edDateOutDiplom2, F::edMonthOut8),
    twin(F::edMonthOut8, F::edDateOutDiplom2, F::edMonthOut),
    twin(F::edDateOutDiplom, F::edYearOut, F::edYearOut8),
    twin(F::edYearOut, F::edDateOutDiplom, F::edYearOut8),
    twin(F::edYearOut8, F::edDateOutDiplom, F::edYearOut),
};

// Index of each field's row in Twins, -1 for none.
constexpr std::array<qint8, FieldCount> twinIndex()
{
    std::array<qint8, FieldCount> index{};
    // Zero is a valid row number, so without this fill every field that has no twins would get the
    // first surname rule.
    index.fill(-1);
    for (size_t i = 0; i < std::size(Twins); ++i) {
        // TwinIndex is constexpr, so this runs during compilation and reaching the throw stops the
        // build. Without the check a second row for a field would silently hide the first.
        if (index[size_t(Twins[i].left)] != -1)
            throw "a field with two twin rules";
        // edName is the left field of the sixth row, so its entry becomes 5. A qint8 limits the
        // table to row numbers up to 127.
        index[size_t(Twins[i].left)] = qint8(i);
    }
    return index;
}
constexpr auto TwinIndex = twinIndex();

// Fields whose screen font shows the style boxes.
constexpr F DiplomSchool[] = {F::edTownDiplom0,    F::edTownDiplom,     F::edSchoolDiplom1,
                              F::edSchoolDiplom2,  F::edSchoolDiplom3,  F::edSchoolDiplom4};
constexpr F DiplomDecision[] = {F::edPresentDateDiplom, F::edPresentDateDiplom1, F::edPresentDateDiplom2};
constexpr F DiplomStudent[] = {F::edStudentDiplom1, F::edStudentDiplom2, F::edStudentDiplom3};
constexpr F DiplomQualify[] = {F::edQualifyDiplom1, F::edQualifyDiplom2, F::edQualifyDiplom3,
                               F::edQualifyDiplom4, F::edQualifyDiplom5};
constexpr F DiplomSpec[] = {F::edSpecDiplom1, F::edSpecDiplom2, F::edSpecDiplom3, F::edSpecDiplom4,
                            F::edSpecDiplom5};
// The five bold groups together, plus the three issue date fields, which have no bold box. A field
// added to a bold group must be added here too if it is to follow cbItalic_Diplom.
constexpr F DiplomItalic[] = {
    F::edTownDiplom0,       F::edTownDiplom,         F::edSchoolDiplom1,      F::edSchoolDiplom2,
    F::edSchoolDiplom3,     F::edSchoolDiplom4,      F::edPresentDateDiplom,  F::edPresentDateDiplom1,
    F::edPresentDateDiplom2, F::edStudentDiplom1,    F::edStudentDiplom2,     F::edStudentDiplom3,
    F::edQualifyDiplom1,    F::edQualifyDiplom2,     F::edQualifyDiplom3,     F::edQualifyDiplom4,
    F::edQualifyDiplom5,    F::edSpecDiplom1,        F::edSpecDiplom2,        F::edSpecDiplom3,
    F::edSpecDiplom4,       F::edSpecDiplom5,        F::edDateOutDiplom1,     F::edDateOutDiplom2,
    F::edDateOutDiplom,
};
// The certificate's fields, the last five being those only the 2010 blank has.
// They follow the boxes in every edition: hidden in editions 0 and 1, they show
// in edition 2 what the sheet prints, whenever the box was clicked.
constexpr F CertificateStyled[] = {
    F::edTownCertificate0,        F::edTownCertificate,         F::edSchoolCertificate1,
    F::edSchoolCertificate2,      F::edPresentDateCertificate,  F::edStudentCertificate1,
    F::edStudentCertificate2,     F::edQualifyCertificate1,     F::edQualifyCertificate2,
    F::edQualifyCertificate3,     F::edQualifyCertificate4,     F::edQualifyCertificate5,
    F::edSchoolCertificate3,      F::edSchoolCertificate4,      F::edStudentCertificate3,
    F::edPresentDateCertificate1, F::edPresentDateCertificate2,
};

// The rows hold spans, not copies, so the field arrays must live as long as this table. Both
// certificate boxes share one list because they style the same fields.
const StyleRule Styles[] = {
    {Choice::cbBold_Diplom1, StyleBit::Bold, DiplomSchool},
    {Choice::cbBold_Diplom2, StyleBit::Bold, DiplomDecision},
    {Choice::cbBold_Diplom3, StyleBit::Bold, DiplomStudent},
    {Choice::cbBold_Diplom4, StyleBit::Bold, DiplomQualify},
    {Choice::cbBold_Diplom5, StyleBit::Bold, DiplomSpec},
    {Choice::cbItalic_Diplom, StyleBit::Italic, DiplomItalic},
    {Choice::cbBold_Certificate, StyleBit::Bold, CertificateStyled},
    {Choice::cbItalic_Certificate, StyleBit::Italic, CertificateStyled},
};

} // namespace

std::span<const TwinRule> TwinRules() { return Twins; }

const TwinRule *TwinRuleFor(Field left)
{
    const int i = TwinIndex[size_t(left)];
    // The pointer leads into the static table: it stays valid for the whole run and the caller
    // does not own it.
    return i < 0 ? nullptr : &Twins[i];
}

QList<Field> FillEmptyTwins(Record &record, Field left, int edition)
{
    QList<Field> filled;
    const TwinRule *rule = TwinRuleFor(left);
    // Leaving edOrder in edition 1 therefore fills nothing, although leaving edStudentDiplom3
    // there does fill an empty edOrder.
    if (!rule || (rule->edition2Only && edition != 2))
        return filled;
    const QString text = record.text(left);
    // Without this exit an empty field would "fill" its empty twins with nothing and report them
    // as changed.
    if (text.isEmpty())
        return filled;
    // If edStudentDiplom1 holds "A", edSurName4 holds "B" and the other two are empty, the result
    // is {edSurName, edSurNameNPO} and "B" stays. A filled target does not set off its own row, so
    // each row must list every field it is to reach.
    for (Field target : rule->targetList()) {
        if (record.text(target).isEmpty()) {
            record.setText(target, text);
            filled << target;
        }
    }
    return filled;
}

QList<Field> FillEmptyTwins(Record &record, QStringView itemName, int edition)
{
    const std::optional<ItemRef> item = FindItem(itemName);
    // The id is a field number only for some kinds; for a group line or grid cell it numbers the
    // group or grid, and the cast below would pick an unrelated field.
    if (!item || item->kind != ItemKind::Text)
        return {};
    return FillEmptyTwins(record, Field(item->id), edition);
}

std::span<const StyleRule> StyleRules() { return Styles; }

const StyleRule *StyleRuleFor(Choice box)
{
    const auto it = std::find_if(std::begin(Styles), std::end(Styles),
                                 [box](const StyleRule &r) { return r.box == box; });
    return it == std::end(Styles) ? nullptr : &*it;
}

// Gives a pointer to member, which the caller applies to its own Settings object for reading or
// writing, after testing it for nullptr.
bool Settings::*StyleSetting(Choice box)
{
    switch (box) {
    case Choice::cbBold_Diplom1: return &Settings::Bold_Diplom1;
    case Choice::cbBold_Diplom2: return &Settings::Bold_Diplom2;
    case Choice::cbBold_Diplom3: return &Settings::Bold_Diplom3;
    case Choice::cbBold_Diplom4: return &Settings::Bold_Diplom4;
    case Choice::cbBold_Diplom5: return &Settings::Bold_Diplom5;
    case Choice::cbItalic_Diplom: return &Settings::Italic_Diplom;
    default: return nullptr;
    }
}

bool SetAddLineUp(Settings &settings, Record &record, bool checked)
{
    // Stored before the early return, so the setting follows the box even when the record has
    // nothing to change.
    settings.AddLineUp_Diplom = checked;
    if (checked || record.text(Field::edTownDiplom0).isEmpty())
        return false;
    // The old text is not kept: checking the box again does not bring it back.
    record.setText(Field::edTownDiplom0, QString());
    return true;
}

void SetDuplicate(Settings &settings, bool on)
{
    settings.CopySign = on;
    settings.DuplicateFlag = on;
}

bool ClearGridColumn(Record &record, Grid grid, GridColumn column)
{
    bool changed = false;
    for (int row = 1; row <= record.rows(grid); ++row) {
        // Writing only cells that hold text makes the result tell a real change from a click on an
        // already empty column.
        if (!record.cell(grid, row, column).isEmpty()) {
            record.setCell(grid, row, column, QString());
            changed = true;
        }
    }
    return changed;
}
