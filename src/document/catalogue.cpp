/*
 * Ties the form's items to their names and pages and converts between them. The first call that
 * needs it builds one Index from the tables of fields, line groups, grids and choices: a list of
 * items grouped by page and a map from base names to items. FindItem looks up the base name there
 * and parses brackets itself, while ItemName writes the same spelling back. AllItems and
 * ItemsOnPage return views into the list, which stay valid because the Index is not changed once
 * built.
 */
#include "document/catalogue.h"
#include "text/strings.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using namespace std::string_view_literals;

constexpr std::string_view ProfEduTypeItems[] = {"СПО"sv, "НПО"sv, "СПО (Альбомный лист)"sv, "НПО (Альбомный лист)"sv};
constexpr std::string_view ProfEduTypeAcademItems[] = {"СПО"sv, "НПО"sv};
constexpr std::string_view ProfEduTypeCertItems[] = {"Книжный лист"sv, "Альбомный лист"sv};
constexpr std::string_view SchoolItems[] = {"4 строки"sv, "6 строк"sv};
constexpr std::string_view QualifyItems[] = {"1 строка"sv, "3 строки"sv};
constexpr std::string_view QualifyNpoItems[] = {"2 строки"sv, "3 строки"sv};
constexpr std::string_view BoldCaption[] = {"Жирный шрифт"sv};
constexpr std::string_view ItalicCaption[] = {"Курсив"sv};
constexpr std::string_view AddLineUpCaption[] = {"Строчка сверху"sv};
constexpr std::string_view CopySignCaption[] = {"Дубликат"sv};
constexpr std::string_view BoldLineCaption[] = {"B"sv};

// The spans point at the constexpr arrays above, which live as long as the program. A Choice
// without a case here gets no captions.
std::span<const std::string_view> choiceCaptions(Choice c)
{
    switch (c) {
    case Choice::rgProfEduType: return ProfEduTypeItems;
    case Choice::rgProfEduTypeAcadem: return ProfEduTypeAcademItems;
    case Choice::rgProfEduTypeCert: return ProfEduTypeCertItems;
    case Choice::rgSchool:
    case Choice::rgSchoolNPO: return SchoolItems;
    case Choice::rgQualify: return QualifyItems;
    case Choice::rgQualifyNPO: return QualifyNpoItems;
    case Choice::cbBold_Diplom:
    case Choice::cbBold_Certificate: return BoldCaption;
    case Choice::cbItalic_Diplom:
    case Choice::cbItalic_Certificate: return ItalicCaption;
    case Choice::cbAddLineUp_Diplom: return AddLineUpCaption;
    case Choice::cbCopySign:
    case Choice::cbCopySignDbl: return CopySignCaption;
    case Choice::cbBold_Diplom1:
    case Choice::cbBold_Diplom2:
    case Choice::cbBold_Diplom3:
    case Choice::cbBold_Diplom4:
    case Choice::cbBold_Diplom5: return BoldLineCaption;
    }
    return {};
}

// Filled in the order of SUPLENT_CHOICES but indexed by the value of the enum, so list and enum
// must keep the same order. As a local static it is built on first use and does not depend on the
// start-up order of other source files.
const std::array<ChoiceInfo, ChoiceCount> &choiceTable()
{
    static const std::array<ChoiceInfo, ChoiceCount> table = [] {
        std::array<ChoiceInfo, ChoiceCount> t{};
        int i = 0;
#define SUPLENT_CHOICE_INFO(name, page, kind)                                                                         \
    t[i] = {#name, FormPage::page, ItemKind::kind, choiceCaptions(Choice::name)};                                     \
    ++i;
        SUPLENT_CHOICES(SUPLENT_CHOICE_INFO)
#undef SUPLENT_CHOICE_INFO
        return t;
    }();
    return table;
}

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Indexed by GridColumn, so the order must follow the enum. These words also end the cell names,
// as in "DisciplineGrid[5].Value".
constexpr std::string_view ColumnNames[GridColumnCount] = {"Discipline"sv, "AudTime"sv, "Value"sv};

// The map's keys are views of the characters held by `names`, so those strings must neither change
// nor go away while the map is in use.
struct Index {
    std::vector<ItemRef> all;
    std::array<std::pair<size_t, size_t>, FormPageCount> pageRanges{}; // [begin, end) into `all`
    // Fields, groups, grids, choices and cbTrial; keys view into `names`.
    std::vector<QString> names;
    std::unordered_map<std::u16string_view, ItemRef> byName;

    void addName(std::string_view name, ItemRef ref)
    {
        names.push_back(toQString(name));
        const QString &n = names.back();
        // emplace keeps the first entry if a name comes twice, so the order of the addName calls
        // would decide.
        byName.emplace(std::u16string_view(reinterpret_cast<const char16_t *>(n.utf16()), size_t(n.size())), ref);
    }

    Index()
    {
        // The outer loop runs over pages, not tables, so that the items of a page lie together and
        // one pair of positions describes them, whatever the order inside the tables. Within a
        // page come fields, groups with their lines, cbTrial, grids with their cells, then
        // choices.
        for (int p = 0; p < FormPageCount; ++p) {
            const FormPage page = FormPage(p);
            const size_t begin = all.size();
            for (int f = 0; f < FieldCount; ++f)
                if (FieldTable[f].page == page)
                    all.push_back(ItemRef::field(Field(f)));
            for (int g = 0; g < LineGroupCount; ++g) {
                if (LineGroupTable[g].page != page)
                    continue;
                all.push_back({ItemKind::LineGroup, quint16(g), 0, GridColumn::Discipline});
                // edExamMoreNPO[1] is the field edExamMoreNPO1, listed with the fields.
                const int first = g == int(LineGroup::edExamMoreNPO) ? 2 : 1;
                for (int line = first; line <= LineGroupTable[g].lines; ++line)
                    all.push_back(ItemRef::groupLine(LineGroup(g), line));
            }
            // cbTrial is in none of the tables, so its page is fixed here; PageOf must name the
            // same one.
            if (page == FormPage::SupSpo)
                all.push_back(ItemRef::trial());
            for (int g = 0; g < GridCount; ++g) {
                if (GridTable[g].page != page)
                    continue;
                // A grid of R rows adds 1 + 3R items: itself, then its cells row by row. R is the
                // catalogue's height, not the line count of a data file.
                all.push_back({ItemKind::Grid, quint16(g), 0, GridColumn::Discipline});
                for (int row = 1; row <= GridTable[g].rows; ++row)
                    for (int c = 0; c < GridColumnCount; ++c)
                        all.push_back(ItemRef::cell(Grid(g), row, GridColumn(c)));
            }
            for (int c = 0; c < ChoiceCount; ++c)
                if (choiceTable()[c].page == page)
                    all.push_back({choiceTable()[c].kind, quint16(c), 0, GridColumn::Discipline});
            // The end is one past the page's last item, so a page without items gets an empty
            // range.
            pageRanges[p] = {begin, all.size()};
        }
        names.reserve(FieldCount + LineGroupCount + GridCount + ChoiceCount + 1); // keeps the views valid
        for (int f = 0; f < FieldCount; ++f)
            addName(FieldTable[f].name, ItemRef::field(Field(f)));
        for (int g = 0; g < LineGroupCount; ++g)
            addName(LineGroupTable[g].name, {ItemKind::LineGroup, quint16(g), 0, GridColumn::Discipline});
        for (int g = 0; g < GridCount; ++g)
            addName(GridTable[g].name, {ItemKind::Grid, quint16(g), 0, GridColumn::Discipline});
        for (int c = 0; c < ChoiceCount; ++c)
            addName(choiceTable()[c].name, {choiceTable()[c].kind, quint16(c), 0, GridColumn::Discipline});
        // This entry is the + 1 in the reserve above; a further name needs a larger count there.
        addName("cbTrial", ItemRef::trial());
    }
};

// An exact, case-sensitive match. The view's characters are used in place, so no QString is made
// for the search.
std::optional<ItemRef> lookUp(const Index &ix, QStringView name)
{
    const auto it = ix.byName.find(std::u16string_view(reinterpret_cast<const char16_t *>(name.utf16()), size_t(name.size())));
    if (it == ix.byName.end())
        return std::nullopt;
    return it->second;
}

const Index &index()
{
    static const Index i;
    return i;
}

} // namespace

const ChoiceInfo &Info(Choice c) { return choiceTable()[size_t(c)]; }

QString ColumnName(GridColumn c) { return toQString(ColumnNames[size_t(c)]); }

QString ItemName(const ItemRef &item)
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Memo:
    case ItemKind::HiddenText: return toQString(FieldTable[item.id].name);
    case ItemKind::LineGroup: return toQString(LineGroupTable[item.id].name);
    case ItemKind::GroupLine:
        if (item.id == quint16(LineGroup::edExamMoreNPO) && item.index == 1)
            return toQString(Info(Field::edExamMoreNPO1).name);
        return toQString(LineGroupTable[item.id].name) + u'[' + QString::number(item.index) + u']';
    case ItemKind::Trial: return QStringLiteral("cbTrial");
    case ItemKind::Grid: return toQString(GridTable[item.id].name);
    case ItemKind::GridCell:
        return toQString(GridTable[item.id].name) + u'[' + QString::number(item.index) + QStringLiteral("].") +
               ColumnName(item.column);
    case ItemKind::CheckBox:
    case ItemKind::RadioGroup: return toQString(choiceTable()[item.id].name);
    }
    return {};
}

// Takes a base name, "edSchool[3]" or "DisciplineGrid[5].Value". In the last, `open` is 14,
// `close` is 16, the number is the text between them and `rest` is ".Value". An unknown name, a
// missing closing bracket, a number out of range or text left over after a group line finds
// nothing.
std::optional<ItemRef> FindItem(QStringView name)
{
    const Index &ix = index();
    const qsizetype open = name.indexOf(u'[');
    if (open < 0) {
        return lookUp(ix, name);
    }
    const qsizetype close = name.indexOf(u']', open);
    if (close < 0)
        return std::nullopt;
    const std::optional<ItemRef> base = lookUp(ix, name.left(open));
    if (!base)
        return std::nullopt;
    // "123" fully: a plain number below 1000.
    const int n = AsciiNumber(name.mid(open + 1, close - open - 1), 1, 3);
    const QStringView rest = name.mid(close + 1);
    if (base->kind == ItemKind::LineGroup) {
        const LineGroup g = LineGroup(base->id);
        if (!rest.isEmpty() || !IsValidLine(g, n))
            return std::nullopt;
        // Both spellings, edExamMoreNPO[1] and edExamMoreNPO1, lead to the one item that AllItems
        // lists.
        if (g == LineGroup::edExamMoreNPO && n == 1)
            return ItemRef::field(Field::edExamMoreNPO1);
        return ItemRef::groupLine(g, n);
    }
    if (base->kind == ItemKind::Grid) {
        const Grid g = Grid(base->id);
        if (n < 1 || n > Info(g).rows || !rest.startsWith(u'.'))
            return std::nullopt;
        for (int c = 0; c < GridColumnCount; ++c)
            if (rest.mid(1) == QLatin1StringView(ColumnNames[c].data(), qsizetype(ColumnNames[c].size())))
                return ItemRef::cell(g, n, GridColumn(c));
    }
    // Reached by an unknown column name, and by brackets after an item that has no lines or rows,
    // such as a check box.
    return std::nullopt;
}

FormPage PageOf(const ItemRef &item)
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Memo:
    case ItemKind::HiddenText: return FieldTable[item.id].page;
    case ItemKind::LineGroup:
    case ItemKind::GroupLine: return LineGroupTable[item.id].page;
    case ItemKind::Trial: return FormPage::SupSpo;
    case ItemKind::Grid:
    case ItemKind::GridCell: return GridTable[item.id].page;
    case ItemKind::CheckBox:
    case ItemKind::RadioGroup: return choiceTable()[item.id].page;
    }
    return FormPage::Diplom;
}

std::span<const ItemRef> AllItems() { return index().all; }

// `page` indexes the ranges unchecked, so it must be one of the FormPageCount pages.
std::span<const ItemRef> ItemsOnPage(FormPage page)
{
    const Index &ix = index();
    const auto [begin, end] = ix.pageRanges[size_t(page)];
    return std::span<const ItemRef>(ix.all).subspan(begin, end - begin);
}
