#pragma once
// The item catalogue: every piece of a student's record, declared once.
//
// Kinds of item:
//  - fields: named single-line texts (plus the two scratch memos and one hidden
//    line, which live on the pages but are never stored);
//  - line groups: numbered lines edSchool[1..6] and the like;
//  - the trial selector cbTrial (choice index -1, 0, 1);
//  - the four discipline grids, rows x (Discipline, AudTime, Value);
//  - choice controls (check boxes and radio groups): they sit on the pages but
//    their state belongs to the settings, not to the record.
//
// Every other part of the program (data file, screen pages, sheet layouts, copy
// commands, lists) names items through these enums or through the item names
// ("edTown", "edSchool[3]", "DisciplineGrid[12].Value", "cbTrial").
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <string_view>

// The tab pages of the main window, in screen order.
enum class FormPage : quint8 {
    Diplom,      // TabSheet3 "Диплом"
    SupSpo,      // TabSheet1 "Приложение СПО (Стр.1)"
    SupNpo,      // TabSheet5 "Приложение НПО (Стр.1)"
    Page2,       // TabSheet2 "Приложение / Справка (Стр.2)"
    Page3,       // TabSheet8 "Продолжение (Стр.3)"
    Academ,      // TabSheet4 "Академическая справка (Стр.1)"
    Certificate, // TabSheet6 "Свидетельство"
    CertSup,     // TabSheet7 "Приложение к Свидетельству"
};
inline constexpr int FormPageCount = 8;

enum class ItemKind : quint8 {
    Text,       // single-line text field, stored
    Memo,       // scratch text area, several lines, not stored
    HiddenText, // hidden line with a fixed text, not stored
    LineGroup,  // a numbered group as a whole
    GroupLine,  // one line of a group, stored
    Trial,      // cbTrial, stored as its choice index
    Grid,       // a discipline grid as a whole
    GridCell,   // one cell of a grid, stored
    CheckBox,   // choice control held by the settings
    RadioGroup, // choice control held by the settings
};

// True for the kinds whose value goes into the data file.
constexpr bool IsStoredKind(ItemKind k)
{
    return k == ItemKind::Text || k == ItemKind::GroupLine || k == ItemKind::Trial || k == ItemKind::GridCell;
}

// Named fields: X(name, page, kind). Order: page by page as they read on screen.
#define SUPLENT_FIELDS(X)                                                                                             \
    /* Diploma */                                                                                                     \
    X(edTownDiplom0, Diplom, Text) X(edTownDiplom, Diplom, Text) X(edSchoolDiplom1, Diplom, Text)                      \
    X(edSchoolDiplom2, Diplom, Text) X(edSchoolDiplom3, Diplom, Text) X(edSchoolDiplom4, Diplom, Text)                 \
    X(edPresentDateDiplom, Diplom, Text) X(edPresentDateDiplom1, Diplom, Text) X(edPresentDateDiplom2, Diplom, Text)   \
    X(edStudentDiplom1, Diplom, Text) X(edStudentDiplom2, Diplom, Text) X(edStudentDiplom3, Diplom, Text)              \
    X(edQualifyDiplom1, Diplom, Text) X(edQualifyDiplom2, Diplom, Text) X(edQualifyDiplom3, Diplom, Text)              \
    X(edQualifyDiplom4, Diplom, Text) X(edQualifyDiplom5, Diplom, Text)                                                \
    X(edSpecDiplom1, Diplom, Text) X(edSpecDiplom2, Diplom, Text) X(edSpecDiplom3, Diplom, Text)                       \
    X(edSpecDiplom4, Diplom, Text) X(edSpecDiplom5, Diplom, Text)                                                      \
    X(edRegNoDiplom, Diplom, Text) X(edDateOutDiplom, Diplom, Text) X(edDateOutDiplom1, Diplom, Text)                  \
    X(edDateOutDiplom2, Diplom, Text) X(edPredGosAttCom, Diplom, Text) X(edRukObrazUch, Diplom, Text)                  \
    /* SPO supplement, page 1 */                                                                                      \
    X(edSurName, SupSpo, Text) X(edName, SupSpo, Text) X(edNameDiplPrj0, SupSpo, Text)                                 \
    X(edNameDiplPrj1, SupSpo, Text) X(edNameDiplPrj2, SupSpo, Text) X(edTown, SupSpo, Text)                            \
    X(edBirthDay, SupSpo, Text) X(edEntry1, SupSpo, Text) X(edEntry2, SupSpo, Text) X(edEntry3, SupSpo, Text)          \
    X(edDateOut, SupSpo, Text) X(edPrevDocum1, SupSpo, Text) X(edPrevDocum2, SupSpo, Text)                             \
    X(edPrevDocum3, SupSpo, Text) X(edResult1, SupSpo, Text) X(edResult2, SupSpo, Text)                                \
    X(edEndLern1, SupSpo, Text) X(edEndLern2, SupSpo, Text) X(edEndLern3, SupSpo, Text)                                \
    X(edNumToDipl, SupSpo, Text) X(edRegNo, SupSpo, Text) X(edPresentDate, SupSpo, Text)                               \
    X(edTimeLern, SupSpo, Text) X(edTimeLern2, SupSpo, Text) X(edSpecial, SupSpo, Text)                                \
    X(edSpecialicy, SupSpo, Text) X(edSpecial2, SupSpo, Text) X(edSpecialicy2, SupSpo, Text)                           \
    X(edTrial1, SupSpo, Text) X(edTrial2, SupSpo, Text) X(edExamen1, SupSpo, Text) X(edExamen2, SupSpo, Text)          \
    X(edQualify, SupSpo, Text) X(edQualify2, SupSpo, Text) X(edQualify3, SupSpo, Text)                                 \
    X(memoExamMore, SupSpo, Memo)                                                                                     \
    /* NPO supplement, page 1 */                                                                                      \
    X(edSurNameNPO, SupNpo, Text) X(edNameNPO, SupNpo, Text) X(edNameDiplPrjNPO0, SupNpo, Text)                        \
    X(edNameDiplPrjNPO1, SupNpo, Text) X(edNameDiplPrjNPO2, SupNpo, Text) X(edTownNPO, SupNpo, Text)                   \
    X(edBirthDayNPO, SupNpo, Text) X(edEntryNPO1, SupNpo, Text) X(edEntryNPO2, SupNpo, Text)                           \
    X(edEntryNPO3, SupNpo, Text) X(edDateOutNPO, SupNpo, Text) X(edEducationNPO1, SupNpo, Text)                        \
    X(edEducationNPO2, SupNpo, Text) X(edPrakticNPO1, SupNpo, Text) X(edPrakticNPO2, SupNpo, Text)                     \
    X(edPrevDocumNPO1, SupNpo, Text) X(edPrevDocumNPO2, SupNpo, Text) X(edPrevDocumNPO3, SupNpo, Text)                 \
    X(edNumToDiplNPO, SupNpo, Text) X(edRegNoNPO, SupNpo, Text) X(edEndLernNPO1, SupNpo, Text)                         \
    X(edEndLernNPO2, SupNpo, Text) X(edEndLernNPO3, SupNpo, Text) X(edPresentDateNPO, SupNpo, Text)                    \
    X(edTimeLernNPO, SupNpo, Text) X(edSpecialNPO1, SupNpo, Text) X(edSpecialNPO2, SupNpo, Text)                       \
    X(edExamenNPO1, SupNpo, Text) X(edExamenNPO2, SupNpo, Text) X(edExamenNPO3, SupNpo, Text)                          \
    X(edExamMoreNPO1, SupNpo, Text) X(edQualifyNPO1, SupNpo, Text) X(edQualifyNPO2, SupNpo, Text)                      \
    X(edQualifyNPO3, SupNpo, Text) X(memoExamMoreNPO, SupNpo, Memo) X(edTimeLernNPO_0, SupNpo, HiddenText)             \
    /* Page 2 */                                                                                                      \
    X(edRukObrazUch2, Page2, Text) X(edSecretar, Page2, Text) X(edDayOut, Page2, Text) X(edMonthOut, Page2, Text)      \
    X(edYearOut, Page2, Text)                                                                                         \
    /* Page 3 */                                                                                                      \
    X(edNumToDiplSequel, Page3, Text) X(edRegNoSequel, Page3, Text) X(edRukObrazUch8, Page3, Text)                     \
    X(edSecretar8, Page3, Text) X(edDayOut8, Page3, Text) X(edMonthOut8, Page3, Text) X(edYearOut8, Page3, Text)       \
    /* Academic certificate, page 1 */                                                                                \
    X(edSurName4, Academ, Text) X(edName4, Academ, Text) X(edOrder, Academ, Text) X(edTown4, Academ, Text)             \
    X(edBirthDay4, Academ, Text) X(edNumToDipl4, Academ, Text) X(edDateOut4, Academ, Text) X(edRegNo4, Academ, Text)   \
    X(edPrevDocum41, Academ, Text) X(edPrevDocum42, Academ, Text) X(edPrevDocum43, Academ, Text)                       \
    X(edEduDateFrom41, Academ, Text) X(edEduDateTo41, Academ, Text) X(edEntry41, Academ, Text)                         \
    X(edEntry42, Academ, Text) X(edEntry43, Academ, Text) X(edEntry44, Academ, Text)                                   \
    X(edEduDateFrom42, Academ, Text) X(edEduDateTo42, Academ, Text) X(edEducated41, Academ, Text)                      \
    X(edEducated42, Academ, Text) X(edEducated43, Academ, Text) X(edEducated44, Academ, Text)                          \
    X(edFormOfEdu1, Academ, Text) X(edFormOfEdu2, Academ, Text) X(edSpecial41, Academ, Text)                           \
    X(edSpecial42, Academ, Text) X(edSpecial43, Academ, Text) X(edPresentDate4, Academ, Text)                          \
    /* Certificate */                                                                                                 \
    X(edTownCertificate0, Certificate, Text) X(edTownCertificate, Certificate, Text)                                   \
    X(edSchoolCertificate1, Certificate, Text) X(edSchoolCertificate2, Certificate, Text)                              \
    X(edSchoolCertificate3, Certificate, Text) X(edSchoolCertificate4, Certificate, Text)                              \
    X(edPresentDateCertificate, Certificate, Text) X(edPresentDateCertificate1, Certificate, Text)                     \
    X(edPresentDateCertificate2, Certificate, Text) X(edStudentCertificate1, Certificate, Text)                        \
    X(edStudentCertificate2, Certificate, Text) X(edStudentCertificate3, Certificate, Text)                            \
    X(edQualifyCertificate1, Certificate, Text) X(edQualifyCertificate2, Certificate, Text)                            \
    X(edQualifyCertificate3, Certificate, Text) X(edQualifyCertificate4, Certificate, Text)                            \
    X(edQualifyCertificate5, Certificate, Text) X(edRegNoCertificate, Certificate, Text)                               \
    X(edDateOutCertificate, Certificate, Text) X(edDateOutCertificate1, Certificate, Text)                             \
    X(edDateOutCertificate2, Certificate, Text) X(edPredGosAttComCert, Certificate, Text)                              \
    X(edRukObrazUchCert, Certificate, Text)                                                                           \
    /* Certificate supplement */                                                                                      \
    X(edSurName7, CertSup, Text) X(edName7, CertSup, Text) X(edAddName7, CertSup, Text) X(edTown7, CertSup, Text)      \
    X(edQualify5, CertSup, Text) X(edQualify6, CertSup, Text) X(edBirthDay7, CertSup, Text)                            \
    X(edPresentDate7, CertSup, Text) X(edDateOut7, CertSup, Text) X(edDate1, CertSup, Text) X(edDate2, CertSup, Text)  \
    X(edDate3, CertSup, Text) X(edPrevDocum71, CertSup, Text) X(edPrevDocum72, CertSup, Text)                          \
    X(edPrevDocum73, CertSup, Text) X(edNameDoc1, CertSup, Text) X(edNameDoc2, CertSup, Text)                          \
    X(edNumToDipl7, CertSup, Text) X(edRegNo7, CertSup, Text)

// Numbered line groups: X(name, page, lines). Lines are numbered 1..lines.
// edExamMoreNPO is special: its line 1 is the named field edExamMoreNPO1.
#define SUPLENT_LINE_GROUPS(X)                                                                                        \
    X(edSchool, SupSpo, 6) X(edSpecRight, SupSpo, 5) X(edCourseWork, SupSpo, 4) X(edPraktic, SupSpo, 4)                \
    X(edExamMore, SupSpo, 10) X(edSchoolNPO, SupNpo, 6) X(edExamMoreNPO, SupNpo, 7) X(edProfNPO, SupNpo, 5)            \
    X(edSchool4, Academ, 6) X(edReason4, Academ, 6) X(edSchool7, CertSup, 4) X(edQualifyRow7, CertSup, 6)

// Discipline grids: X(name, page, rows). For DisciplineGrid the number is its
// capacity; its actual row count is the line count of the settings.
#define SUPLENT_GRIDS(X)                                                                                              \
    X(DisciplineGrid, Page2, 94) X(DisciplineGrid8, Page3, 48) X(DisciplineGrid4, Academ, 26)                          \
    X(DisciplineGrid7, CertSup, 34)

// Choice controls held by the settings: X(name, page, kind).
#define SUPLENT_CHOICES(X)                                                                                            \
    X(rgProfEduType, Diplom, RadioGroup) X(cbBold_Diplom, Diplom, CheckBox) X(cbItalic_Diplom, Diplom, CheckBox)       \
    X(cbAddLineUp_Diplom, Diplom, CheckBox) X(cbCopySign, Diplom, CheckBox) X(cbBold_Diplom1, Diplom, CheckBox)        \
    X(cbBold_Diplom2, Diplom, CheckBox) X(cbBold_Diplom3, Diplom, CheckBox) X(cbBold_Diplom4, Diplom, CheckBox)        \
    X(cbBold_Diplom5, Diplom, CheckBox) X(rgSchool, SupSpo, RadioGroup) X(rgQualify, SupSpo, RadioGroup)               \
    X(rgSchoolNPO, SupNpo, RadioGroup) X(rgQualifyNPO, SupNpo, RadioGroup) X(rgProfEduTypeAcadem, Academ, RadioGroup)  \
    X(rgProfEduTypeCert, Certificate, RadioGroup) X(cbBold_Certificate, Certificate, CheckBox)                         \
    X(cbItalic_Certificate, Certificate, CheckBox) X(cbCopySignDbl, Certificate, CheckBox)

#define SUPLENT_ENUMERATOR(name, ...) name,
enum class Field : quint16 { SUPLENT_FIELDS(SUPLENT_ENUMERATOR) };
enum class LineGroup : quint8 { SUPLENT_LINE_GROUPS(SUPLENT_ENUMERATOR) };
enum class Grid : quint8 { SUPLENT_GRIDS(SUPLENT_ENUMERATOR) };
enum class Choice : quint8 { SUPLENT_CHOICES(SUPLENT_ENUMERATOR) };
#undef SUPLENT_ENUMERATOR

enum class GridColumn : quint8 { Discipline, AudTime, Value };
inline constexpr int GridColumnCount = 3;

struct FieldInfo {
    std::string_view name;
    FormPage page;
    ItemKind kind;
};
struct LineGroupInfo {
    std::string_view name;
    FormPage page;
    int lines;
};
struct GridInfo {
    std::string_view name;
    FormPage page;
    int rows; // fixed row count; capacity for DisciplineGrid
};
struct ChoiceInfo {
    std::string_view name;
    FormPage page;
    ItemKind kind;
    std::span<const std::string_view> captions; // check box: its one caption; radio group: its items
};

#define SUPLENT_COUNT(...) +1
inline constexpr int FieldCount = 0 SUPLENT_FIELDS(SUPLENT_COUNT);
inline constexpr int LineGroupCount = 0 SUPLENT_LINE_GROUPS(SUPLENT_COUNT);
inline constexpr int GridCount = 0 SUPLENT_GRIDS(SUPLENT_COUNT);
inline constexpr int ChoiceCount = 0 SUPLENT_CHOICES(SUPLENT_COUNT);
#undef SUPLENT_COUNT

inline constexpr std::array<FieldInfo, FieldCount> FieldTable{{
#define SUPLENT_FIELD_INFO(name, page, kind) {#name, FormPage::page, ItemKind::kind},
    SUPLENT_FIELDS(SUPLENT_FIELD_INFO)
#undef SUPLENT_FIELD_INFO
}};
inline constexpr std::array<LineGroupInfo, LineGroupCount> LineGroupTable{{
#define SUPLENT_GROUP_INFO(name, page, lines) {#name, FormPage::page, lines},
    SUPLENT_LINE_GROUPS(SUPLENT_GROUP_INFO)
#undef SUPLENT_GROUP_INFO
}};
inline constexpr std::array<GridInfo, GridCount> GridTable{{
#define SUPLENT_GRID_INFO(name, page, rows) {#name, FormPage::page, rows},
    SUPLENT_GRIDS(SUPLENT_GRID_INFO)
#undef SUPLENT_GRID_INFO
}};

constexpr const FieldInfo &Info(Field f) { return FieldTable[size_t(f)]; }
constexpr const LineGroupInfo &Info(LineGroup g) { return LineGroupTable[size_t(g)]; }
constexpr const GridInfo &Info(Grid g) { return GridTable[size_t(g)]; }
const ChoiceInfo &Info(Choice c);

// Capacity of DisciplineGrid: the most rows any line count gives.
inline constexpr int DisciplineGridCapacity = GridTable[size_t(Grid::DisciplineGrid)].rows;

// ---- Text slots ------------------------------------------------------------
// Every field and every group line owns one text slot; the record is an array of
// slots. A slot number is a cheap typed handle for the data-file layouts.
enum class TextSlot : quint16 {};

namespace catalogue_detail {
constexpr std::array<int, LineGroupCount + 1> groupSlotBases()
{
    std::array<int, LineGroupCount + 1> base{};
    int next = FieldCount;
    for (int g = 0; g < LineGroupCount; ++g) {
        base[g] = next;
        // Line 1 of edExamMoreNPO is the field edExamMoreNPO1, so it owns no slot.
        next += LineGroupTable[g].lines - (g == int(LineGroup::edExamMoreNPO) ? 1 : 0);
    }
    base[LineGroupCount] = next;
    return base;
}
inline constexpr auto GroupSlotBase = groupSlotBases();
} // namespace catalogue_detail

inline constexpr int TextSlotCount = catalogue_detail::GroupSlotBase[LineGroupCount];

constexpr TextSlot SlotOf(Field f) { return TextSlot(quint16(f)); }
// Line `line` (1-based) of a group; the caller keeps line within 1..lines.
constexpr TextSlot SlotOf(LineGroup g, int line)
{
    if (g == LineGroup::edExamMoreNPO) {
        if (line == 1)
            return SlotOf(Field::edExamMoreNPO1);
        return TextSlot(quint16(catalogue_detail::GroupSlotBase[size_t(g)] + line - 2));
    }
    return TextSlot(quint16(catalogue_detail::GroupSlotBase[size_t(g)] + line - 1));
}
constexpr bool IsValidLine(LineGroup g, int line) { return line >= 1 && line <= Info(g).lines; }

// ---- Addressing any item by one value --------------------------------------
struct ItemRef {
    ItemKind kind = ItemKind::Text;
    quint16 id = 0;   // Field, LineGroup, Grid or Choice, by kind; 0 for Trial
    quint8 index = 0; // group line or grid row (1-based); 0 for a whole group or grid
    GridColumn column = GridColumn::Discipline;

    static constexpr ItemRef field(Field f)
    {
        return {FieldTable[size_t(f)].kind, quint16(f), 0, GridColumn::Discipline};
    }
    static constexpr ItemRef groupLine(LineGroup g, int line)
    {
        return {ItemKind::GroupLine, quint16(g), quint8(line), GridColumn::Discipline};
    }
    static constexpr ItemRef cell(Grid g, int row, GridColumn c) { return {ItemKind::GridCell, quint16(g), quint8(row), c}; }
    static constexpr ItemRef trial() { return {ItemKind::Trial, 0, 0, GridColumn::Discipline}; }
    static constexpr ItemRef group(LineGroup g) { return {ItemKind::LineGroup, quint16(g), 0, GridColumn::Discipline}; }
    static constexpr ItemRef grid(Grid g) { return {ItemKind::Grid, quint16(g), 0, GridColumn::Discipline}; }

    friend constexpr bool operator==(const ItemRef &, const ItemRef &) = default;
};

namespace catalogue_detail {
consteval int parseIndex(std::string_view s)
{
    if (s.empty() || s.size() > 3)
        throw "bad index in an item name";
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            throw "bad index in an item name";
        v = v * 10 + (c - '0');
    }
    return v;
}
} // namespace catalogue_detail

// The item of a name, at compile time, for tables that name items as they are
// written ("edSchool[3]", "DisciplineGrid8[2].Value"); an unknown name does not
// compile. Choice controls are named through the Choice enum instead.
consteval ItemRef ItemNamed(std::string_view name)
{
    if (name == "cbTrial")
        return ItemRef::trial();
    const size_t open = name.find('[');
    const std::string_view base = name.substr(0, open);
    if (open == std::string_view::npos) {
        for (size_t f = 0; f < FieldTable.size(); ++f)
            if (FieldTable[f].name == base)
                return ItemRef::field(Field(f));
        for (size_t g = 0; g < LineGroupTable.size(); ++g)
            if (LineGroupTable[g].name == base)
                return ItemRef::group(LineGroup(g));
        for (size_t g = 0; g < GridTable.size(); ++g)
            if (GridTable[g].name == base)
                return ItemRef::grid(Grid(g));
        throw "unknown item name";
    }
    const size_t close = name.find(']', open);
    if (close == std::string_view::npos)
        throw "unclosed index in an item name";
    const int n = catalogue_detail::parseIndex(name.substr(open + 1, close - open - 1));
    const std::string_view rest = name.substr(close + 1);
    for (size_t g = 0; g < LineGroupTable.size(); ++g) {
        if (LineGroupTable[g].name != base)
            continue;
        if (!rest.empty() || n < 1 || n > LineGroupTable[g].lines)
            throw "line outside the group";
        if (LineGroup(g) == LineGroup::edExamMoreNPO && n == 1)
            return ItemRef::field(Field::edExamMoreNPO1);
        return ItemRef::groupLine(LineGroup(g), n);
    }
    for (size_t g = 0; g < GridTable.size(); ++g) {
        if (GridTable[g].name != base)
            continue;
        if (n < 1 || n > GridTable[g].rows)
            throw "row outside the grid";
        if (rest == ".Discipline")
            return ItemRef::cell(Grid(g), n, GridColumn::Discipline);
        if (rest == ".AudTime")
            return ItemRef::cell(Grid(g), n, GridColumn::AudTime);
        if (rest == ".Value")
            return ItemRef::cell(Grid(g), n, GridColumn::Value);
        throw "unknown grid column";
    }
    throw "unknown item name";
}

// The item's name: "edTown", "edSchool[3]", "DisciplineGrid[12].Value", "cbTrial",
// "edSchool" (whole group), "DisciplineGrid" (whole grid), "rgQualify".
// Line 1 of edExamMoreNPO is named "edExamMoreNPO1".
QString ItemName(const ItemRef &item);
// Looks a name up (case-sensitive, as the names are written). Accepts every name
// ItemName gives and also "edExamMoreNPO[1]". Group lines and grid rows must lie
// within the group's lines and the grid's capacity.
std::optional<ItemRef> FindItem(QStringView name);
FormPage PageOf(const ItemRef &item);
QString ColumnName(GridColumn c); // "Discipline", "AudTime", "Value"

// Every item once, page by page: fields, then group lines, then cbTrial, then grid
// cells of the full capacity (row by row), then choice controls. The whole
// groups and grids appear too, each right before its first line or cell.
std::span<const ItemRef> AllItems();
// The items of AllItems on one page, in the same order.
std::span<const ItemRef> ItemsOnPage(FormPage page);
