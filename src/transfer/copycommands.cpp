/*
 * Carries out the copy commands that move text between the diploma, the supplement pages and the
 * certificate, all inside one Record. RunCopyCommand picks the command, which reads items by slot
 * and writes them back into the same record, so order matters where two steps write one item.
 * Matching items go across one to one by pair tables or line lists; texts whose fields differ in
 * number or width are joined by JoinItems and split again by PlaceText. SuplentVersion decides
 * which item plays which role, and in commands 2 to 5 the edition 2 steps run last to replace what
 * the general steps wrote.
 */
#include "transfer/copycommands.h"

#include "document/record.h"
#include "settings/settings.h"
#include "text/linesplit.h"
#include "text/strings.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {

// The text slot of an item name as written ("edTown", "edSchool[3]"), checked at
// compile time.
consteval TextSlot S(std::string_view name)
{
    // An item of another kind reaches the throw below, which a consteval call turns into a build
    // error.
    const ItemRef item = ItemNamed(name);
    if (item.kind == ItemKind::GroupLine)
        return SlotOf(LineGroup(item.id), item.index);
    if (item.kind == ItemKind::Text || item.kind == ItemKind::Memo || item.kind == ItemKind::HiddenText)
        return SlotOf(Field(item.id));
    throw "not a single text item";
}

// Lines first..last of a group, in order.
template <int N>
constexpr std::array<TextSlot, N> Lines(LineGroup group, int first)
{
    std::array<TextSlot, N> slots{};
    for (int i = 0; i < N; ++i)
        slots[size_t(i)] = SlotOf(group, first + i);
    return slots;
}

// One copy step: the text of from replaces that of to, also when from is empty.
struct Pair {
    TextSlot from;
    TextSlot to;
};

bool IsEdition2(const Settings &s) { return s.SuplentVersion == 2; }

// Reads the source once before writing, so all the targets get the same text; an empty source
// empties them.
void Copy(Record &r, TextSlot from, std::initializer_list<TextSlot> to)
{
    const QString text = r.text(from);
    for (TextSlot t : to)
        r.setText(t, text);
}

void CopyPairs(Record &r, std::span<const Pair> pairs)
{
    // Pairs run in table order, so when two tables write the same target, the table applied later
    // wins. Commands 2 and 3 rely on this.
    for (const Pair &p : pairs)
        r.setText(p.to, r.text(p.from));
}

// One to one: from[i] -> to[i]; both lists have the same length.
void CopyLines(Record &r, std::span<const TextSlot> from, std::span<const TextSlot> to)
{
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        r.setText(to[i], r.text(from[i]));
}

// One space counts as blank, two do not. For the top town line, blank means that the town stands
// in the next item.
bool IsBlankLine(const QString &text) { return text.isEmpty() || text == QLatin1String(" "); }

constexpr auto SchoolSpo = Lines<6>(LineGroup::edSchool, 1);
constexpr auto SchoolNpo = Lines<6>(LineGroup::edSchoolNPO, 1);
constexpr std::array<TextSlot, 6> SchoolDiplom{S("edTownDiplom0"),   S("edTownDiplom"),
                                               S("edSchoolDiplom1"), S("edSchoolDiplom2"),
                                               S("edSchoolDiplom3"), S("edSchoolDiplom4")};
// Five lines here against four on a page, so these go through JoinItems and PlaceText rather than
// line by line.
constexpr std::array<TextSlot, 5> QualifyDiplom{S("edQualifyDiplom1"), S("edQualifyDiplom2"), S("edQualifyDiplom3"),
                                                S("edQualifyDiplom4"), S("edQualifyDiplom5")};
constexpr std::array<TextSlot, 5> SpecDiplom{S("edSpecDiplom1"), S("edSpecDiplom2"), S("edSpecDiplom3"),
                                             S("edSpecDiplom4"), S("edSpecDiplom5")};

// The items of a supplement page 1 that edition 2 shares with the diploma.
struct Edition2Page {
    TextSlot nameLine3;
    // Must have as many slots as SchoolDiplom, since the two are copied line by line and CopyLines
    // stops at the shorter list.
    std::array<TextSlot, 6> school;
    std::array<TextSlot, 3> decisionDate; // day, month, year
    std::array<TextSlot, 4> qualify;
    std::array<TextSlot, 4> special;
};
// The item names do not tell their role here: edEndLern1 to edEndLern3 take the decision date, and
// edNameDiplPrj1 and edNameDiplPrj2 are the last two speciality lines.
constexpr Edition2Page Edition2Spo{
    S("edNameDiplPrj0"),
    SchoolSpo,
    {S("edEndLern1"), S("edEndLern2"), S("edEndLern3")},
    {S("edExamen1"), S("edQualify"), S("edQualify2"), S("edQualify3")},
    {S("edSpecial"), S("edSpecialicy"), S("edNameDiplPrj1"), S("edNameDiplPrj2")},
};
// The roles come in the same order as in Edition2Spo; the month of the decision date goes to
// edEducationNPO2 and the year to edEntryNPO3.
constexpr Edition2Page Edition2Npo{
    S("edNameDiplPrjNPO0"),
    SchoolNpo,
    {S("edEducationNPO1"), S("edEducationNPO2"), S("edEntryNPO3")},
    {S("edPrakticNPO1"), S("edQualifyNPO1"), S("edQualifyNPO2"), S("edQualifyNPO3")},
    {S("edSpecialNPO1"), S("edSpecialNPO2"), S("edNameDiplPrjNPO1"), S("edNameDiplPrjNPO2")},
};
const Edition2Page &PageOf(SupPage page) { return page == SupPage::Spo ? Edition2Spo : Edition2Npo; }

// ---- command 1 ------------------------------------------------------------------

void CopyDiplomToSupPageEdition2(Record &r, const Settings &s, SupPage target)
{
    const Edition2Page &page = PageOf(target);
    // The first two name lines are written by CopyDiplomToSups; this third one is carried only
    // here.
    r.setText(page.nameLine3, r.text(S("edStudentDiplom3")));
    CopyLines(r, SchoolDiplom, page.school);
    // The academic certificate's edSchool4 lines hold the rest of its speciality
    // in this edition, so the school is not carried there.
    const std::array<TextSlot, 3> decision{S("edPresentDateDiplom1"), S("edPresentDateDiplom2"),
                                           S("edPresentDateDiplom")};
    CopyLines(r, decision, page.decisionDate);
    // Five diploma lines are joined and split anew at the page width into four fields. If all of
    // them are empty, the page keeps what it had.
    PlaceText(r, JoinItems(r, QualifyDiplom), page.qualify, SupplementWidth(s));
    PlaceText(r, JoinItems(r, SpecDiplom), page.special, SupplementWidth(s));

    // Only empty fields take the head's name, so one already on a page stays. The steps from here
    // on do not depend on target, so a second call for the other page writes the same again.
    const QString head = r.text(S("edRukObrazUch"));
    for (TextSlot t : {S("edRukObrazUchCert"), S("edRukObrazUch2"), S("edRukObrazUch8")})
        if (r.text(t).isEmpty())
            r.setText(t, head);
    // The diploma's day is in edDateOutDiplom1, its month in edDateOutDiplom2 and its year in the
    // item without a number.
    Copy(r, S("edDateOutDiplom1"), {S("edDayOut"), S("edDayOut8")});
    Copy(r, S("edDateOutDiplom2"), {S("edMonthOut"), S("edMonthOut8")});
    Copy(r, S("edDateOutDiplom"), {S("edYearOut"), S("edYearOut8")});
}

// One call fills both the SPO and the NPO page, so no target is passed.
void CopyDiplomToSupPagesEditions01(Record &r, const Settings &s)
{
    const QString top = r.text(S("edTownDiplom0"));
    QString town;
    QString school;
    // When the top line is in use it holds the town, and edTownDiplom is already the first line of
    // the school. With top "A", edTownDiplom "B" and school lines "C" and "D", the town is "A" and
    // the school "B C D". With top " " the town is "B" and the school "C D".
    if (TownDiplom0Visible(s) && !IsBlankLine(top)) {
        town = top;
        school = JoinItems(r, std::array{S("edTownDiplom"), S("edSchoolDiplom1"), S("edSchoolDiplom2")});
    } else {
        town = r.text(S("edTownDiplom"));
        school = JoinItems(r, std::array{S("edSchoolDiplom1"), S("edSchoolDiplom2")});
    }
    for (TextSlot t : {S("edTown"), S("edTown4"), S("edTownNPO")})
        r.setText(t, town);

    // Without a school text the lines already on the pages are kept, whereas the town above is
    // written even when empty.
    if (!school.isEmpty()) {
        const int width = SupplementWidth(s);
        PlaceText(r, school, SchoolSpo, width);
        // Copies the lines as they stand after placing, so the NPO page matches the SPO page,
        // including lines the split did not fill.
        CopyLines(r, SchoolSpo, SchoolNpo);
        if (s.SuplentVersion == 0)
            PlaceText(r, school, Lines<6>(LineGroup::edSchool4, 1), width);
    }

    const QString qualify =
        JoinItems(r, std::array{S("edQualifyDiplom1"), S("edQualifyDiplom2"), S("edQualifyDiplom3")});
    // edQualify takes the whole text unsplit and is emptied when the diploma has none. The two NPO
    // fields get it split and keep their old text in that case.
    r.setText(S("edQualify"), qualify);
    PlaceText(r, qualify, std::array{S("edQualifyNPO1"), S("edQualifyNPO2")}, SupplementWidth(s));

    const std::array<TextSlot, 4> speciality{S("edSpecDiplom1"), S("edSpecDiplom2"), S("edSpecDiplom3"), S("edSpecDiplom4")};
    // Copied line by line, so an empty diploma line empties its target, unlike with PlaceText.
    CopyLines(r, speciality, Lines<4>(LineGroup::edSpecRight, 1));
    CopyLines(r, speciality, Lines<4>(LineGroup::edProfNPO, 1));
}

// ---- commands 2 and 3 -------------------------------------------------------------

constexpr Pair SpoToNpoAll[] = {
    {S("edTown"), S("edTownNPO")},
    {S("edSchool[1]"), S("edSchoolNPO[1]")},
    {S("edSchool[2]"), S("edSchoolNPO[2]")},
    {S("edSchool[3]"), S("edSchoolNPO[3]")},
    {S("edSchool[4]"), S("edSchoolNPO[4]")},
    {S("edSchool[5]"), S("edSchoolNPO[5]")},
    {S("edSchool[6]"), S("edSchoolNPO[6]")},
    {S("edNumToDipl"), S("edNumToDiplNPO")},
    {S("edRegNo"), S("edRegNoNPO")},
    {S("edDateOut"), S("edDateOutNPO")},
    {S("edPresentDate"), S("edPresentDateNPO")},
    {S("edQualify"), S("edQualifyNPO1")},
    {S("edSurName"), S("edSurNameNPO")},
    {S("edName"), S("edNameNPO")},
    {S("edBirthDay"), S("edBirthDayNPO")},
    {S("edPrevDocum1"), S("edPrevDocumNPO1")},
    {S("edPrevDocum2"), S("edPrevDocumNPO2")},
    {S("edPrevDocum3"), S("edPrevDocumNPO3")},
    {S("edEntry1"), S("edEntryNPO1")},
    {S("edEntry2"), S("edEntryNPO2")},
    {S("edEntry3"), S("edEntryNPO3")},
    {S("edEndLern1"), S("edEndLernNPO1")},
    {S("edEndLern2"), S("edEndLernNPO2")},
    {S("edEndLern3"), S("edEndLernNPO3")},
    {S("edTimeLern"), S("edTimeLernNPO_0")},
    {S("edTimeLern2"), S("edTimeLernNPO")},
    {S("edSpecial"), S("edSpecialNPO1")},
    {S("edSpecial2"), S("edSpecialNPO2")},
    {S("edSpecialicy"), S("edEducationNPO1")},
    {S("edSpecialicy"), S("edProfNPO[1]")},
    {S("edPraktic[1]"), S("edPrakticNPO1")},
    {S("edPraktic[2]"), S("edPrakticNPO2")},
    {S("edNameDiplPrj0"), S("edNameDiplPrjNPO0")},
    {S("edNameDiplPrj1"), S("edNameDiplPrjNPO1")},
    {S("edNameDiplPrj2"), S("edNameDiplPrjNPO2")},
    {S("edExamen1"), S("edExamenNPO1")},
    {S("edExamen2"), S("edExamenNPO2")},
    {S("edExamMore[1]"), S("edExamMoreNPO1")},
    {S("edExamMore[2]"), S("edExamMoreNPO[2]")},
    {S("edExamMore[3]"), S("edExamMoreNPO[3]")},
    {S("edExamMore[4]"), S("edExamMoreNPO[4]")},
    {S("edExamMore[5]"), S("edExamMoreNPO[5]")},
    {S("edExamMore[6]"), S("edExamMoreNPO[6]")},
};
// Edition 2 keeps the decision date, the qualification and the previous
// document's name in other items; these pairs come after the ones above.
constexpr Pair SpoToNpoEdition2[] = {
    {S("edEndLern1"), S("edEducationNPO1")},
    {S("edEndLern2"), S("edEducationNPO2")},
    {S("edEndLern3"), S("edEntryNPO3")},
    {S("edExamen1"), S("edPrakticNPO1")},
    {S("edQualify2"), S("edQualifyNPO2")},
    {S("edQualify3"), S("edQualifyNPO3")},
    {S("edSpecialicy"), S("edSpecialNPO2")},
    {S("edTimeLern"), S("edTimeLernNPO")},
    {S("edResult1"), S("edPrakticNPO2")},
};

// The NPO-to-SPO pairs that are plain copies (the two joined ones are in code).
constexpr Pair NpoToSpoAll[] = {
    {S("edTownNPO"), S("edTown")},
    {S("edSchoolNPO[1]"), S("edSchool[1]")},
    {S("edSchoolNPO[2]"), S("edSchool[2]")},
    {S("edSchoolNPO[3]"), S("edSchool[3]")},
    {S("edSchoolNPO[4]"), S("edSchool[4]")},
    {S("edSchoolNPO[5]"), S("edSchool[5]")},
    {S("edSchoolNPO[6]"), S("edSchool[6]")},
    {S("edNumToDiplNPO"), S("edNumToDipl")},
    {S("edRegNoNPO"), S("edRegNo")},
    {S("edDateOutNPO"), S("edDateOut")},
    {S("edPresentDateNPO"), S("edPresentDate")},
    {S("edSurNameNPO"), S("edSurName")},
    {S("edNameNPO"), S("edName")},
    {S("edBirthDayNPO"), S("edBirthDay")},
    {S("edPrevDocumNPO1"), S("edPrevDocum1")},
    {S("edPrevDocumNPO2"), S("edPrevDocum2")},
    {S("edPrevDocumNPO3"), S("edPrevDocum3")},
    {S("edEntryNPO1"), S("edEntry1")},
    {S("edEntryNPO2"), S("edEntry2")},
    {S("edEntryNPO3"), S("edEntry3")},
    {S("edEndLernNPO1"), S("edEndLern1")},
    {S("edEndLernNPO2"), S("edEndLern2")},
    {S("edEndLernNPO3"), S("edEndLern3")},
    {S("edTimeLernNPO_0"), S("edTimeLern")},
    {S("edTimeLernNPO"), S("edTimeLern2")},
    {S("edSpecialNPO1"), S("edSpecial")},
    {S("edSpecialNPO2"), S("edSpecial2")},
    {S("edProfNPO[1]"), S("edSpecialicy")},
    {S("edPrakticNPO1"), S("edPraktic[1]")},
    {S("edPrakticNPO2"), S("edPraktic[2]")},
    {S("edNameDiplPrjNPO0"), S("edNameDiplPrj0")},
    {S("edNameDiplPrjNPO1"), S("edNameDiplPrj1")},
    {S("edNameDiplPrjNPO2"), S("edNameDiplPrj2")},
    {S("edExamenNPO1"), S("edExamen1")},
    {S("edExamMoreNPO1"), S("edExamMore[1]")},
    {S("edExamMoreNPO[2]"), S("edExamMore[2]")},
    {S("edExamMoreNPO[3]"), S("edExamMore[3]")},
    {S("edExamMoreNPO[4]"), S("edExamMore[4]")},
    {S("edExamMoreNPO[5]"), S("edExamMore[5]")},
    {S("edExamMoreNPO[6]"), S("edExamMore[6]")},
};
// Applied after NpoToSpoAll and the joined items, so it replaces some of their results: edExamen1
// first gets edExamenNPO1 and ends with edPrakticNPO1, and edQualify ends with edQualifyNPO1
// alone.
constexpr Pair NpoToSpoEdition2[] = {
    {S("edEducationNPO1"), S("edEndLern1")},
    {S("edEducationNPO2"), S("edEndLern2")},
    {S("edEntryNPO3"), S("edEndLern3")},
    {S("edPrakticNPO1"), S("edExamen1")},
    {S("edQualifyNPO1"), S("edQualify")},
    {S("edQualifyNPO2"), S("edQualify2")},
    {S("edQualifyNPO3"), S("edQualify3")},
    {S("edSpecialNPO2"), S("edSpecialicy")},
    {S("edTimeLernNPO"), S("edTimeLern")},
    {S("edPrakticNPO2"), S("edResult1")},
};

// ---- commands 4 and 5 -------------------------------------------------------------

constexpr Pair SpoToDiplom[] = {
    {S("edSurName"), S("edStudentDiplom1")},
    {S("edName"), S("edStudentDiplom2")},
    {S("edRegNo"), S("edRegNoDiplom")},
    {S("edDateOut"), S("edDateOutDiplom")},
    {S("edPresentDate"), S("edPresentDateDiplom")},
    {S("edQualify"), S("edQualifyDiplom2")},
    {S("edSpecRight[1]"), S("edSpecDiplom1")},
    {S("edSpecRight[2]"), S("edSpecDiplom2")},
    {S("edSpecRight[3]"), S("edSpecDiplom3")},
    {S("edSpecRight[4]"), S("edSpecDiplom4")},
};
// The qualification starts at the second diploma line here; edQualifyDiplom1 stays as it is unless
// edition 2 later places the whole text from that line on.
constexpr Pair NpoToDiplom[] = {
    {S("edSurNameNPO"), S("edStudentDiplom1")},
    {S("edNameNPO"), S("edStudentDiplom2")},
    {S("edRegNoNPO"), S("edRegNoDiplom")},
    {S("edDateOutNPO"), S("edDateOutDiplom")},
    {S("edPresentDateNPO"), S("edPresentDateDiplom")},
    {S("edQualifyNPO1"), S("edQualifyDiplom2")},
    {S("edQualifyNPO2"), S("edQualifyDiplom3")},
    {S("edProfNPO[1]"), S("edSpecDiplom1")},
    {S("edProfNPO[2]"), S("edSpecDiplom2")},
    {S("edProfNPO[3]"), S("edSpecDiplom3")},
    {S("edProfNPO[4]"), S("edSpecDiplom4")},
};

// ---- command 7 ----------------------------------------------------------------------

// Longest first line of a scratch text on the pages that have one.
constexpr int ScratchFirstLineLength = 30;

// Writes the trimmed lines into the fields; lines beyond the last field are
// appended to it, trimmed, after one space each.
void PutTrimmedLines(Record &r, const QStringList &lines, std::span<const TextSlot> fields)
{
    // fields must not be empty, as k - 1 names the last one. With 6 fields, a seventh line is
    // added to field 6; with only 4 lines, fields 5 and 6 keep their text.
    const size_t k = fields.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = TrimChar(lines[i], u' ');
        if (size_t(i) < k)
            r.setText(fields[size_t(i)], line);
        else
            r.setText(fields[k - 1], r.text(fields[k - 1]) + u' ' + line);
    }
}

} // namespace

// ---- widths ---------------------------------------------------------------------------

int SupplementWidth(const Settings &settings) { return settings.MaxSymbols + 5; }

// Integer division: MaxSymbols 61 gives 30 + 5 = 35 here, against 66 from SupplementWidth.
int DiplomWidth(const Settings &settings) { return settings.MaxSymbols / 2 + 5; }

// Tells whether edTownDiplom0 serves as the town line. If not, the commands use edTownDiplom for
// the town and leave edTownDiplom0 aside.
bool TownDiplom0Visible(const Settings &settings) { return IsEdition2(settings) || settings.AddLineUp_Diplom; }

// ---- join and place -----------------------------------------------------------------

QString JoinItems(const Record &record, std::span<const TextSlot> items)
{
    QString joined;
    for (size_t i = 0; i < items.size(); ++i) {
        // An empty item still adds its space, so "A", "" and "B" are joined with two spaces
        // between the letters. Spaces at the ends go in the trim, so a row of empty items gives an
        // empty text, which callers test for.
        if (i > 0)
            joined += u' ';
        joined += record.text(items[i]);
    }
    return TrimChar(joined, u' ');
}

void PlaceText(Record &record, const QString &text, std::span<const TextSlot> fields, int width)
{
    // An empty text does not clear the fields. A caller that needs them cleared has to write them
    // itself, as CopyCertificateToCertSup does for edQualifyRow7[1].
    if (text.isEmpty() || fields.empty())
        return;
    QStringList lines;
    SplitToLines(text, width, int(fields.size()), CopyTolerance, lines);
    const size_t k = fields.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines beyond the last field are added to it rather than dropped. Fields for which there
        // is no line are not touched.
        if (size_t(i) < k)
            record.setText(fields[size_t(i)], lines[i]);
        else
            record.setText(fields[k - 1], record.text(fields[k - 1]) + u' ' + lines[i]);
    }
}

// ---- command 1 ------------------------------------------------------------------------

void CopyDiplomToSupPage(Record &record, const Settings &settings, SupPage target)
{
    // target matters only in edition 2; otherwise both pages are filled whichever one is asked
    // for.
    if (IsEdition2(settings))
        CopyDiplomToSupPageEdition2(record, settings, target);
    else
        CopyDiplomToSupPagesEditions01(record, settings);
}

void CopyDiplomToSups(Record &r, const Settings &s)
{
    Copy(r, S("edRegNoDiplom"), {S("edRegNo"), S("edRegNoNPO")});
    // In edition 2 edDateOut and edDateOutNPO hold the month of birth; the issue
    // date reaches the supplement pages through their own day, month and year.
    if (!IsEdition2(s))
        Copy(r, S("edDateOutDiplom"), {S("edDateOut"), S("edDateOutNPO")});
    Copy(r, S("edStudentDiplom1"), {S("edSurName"), S("edSurNameNPO"), S("edSurName4"), S("edSurName7")});
    Copy(r, S("edStudentDiplom2"), {S("edName"), S("edNameNPO"), S("edName4"), S("edName7")});

    // The edition 2 routine fills one page per call and the other routine fills both, hence two
    // calls here and one below.
    if (IsEdition2(s)) {
        CopyDiplomToSupPage(r, s, SupPage::Npo);
        CopyDiplomToSupPage(r, s, SupPage::Spo);
    } else {
        CopyDiplomToSupPage(r, s, SupPage::Spo);
    }
}

// ---- commands 2 and 3 ---------------------------------------------------------------

void CopySupSpoToSupNpo(Record &r, const Settings &s)
{
    // This table must come first: it puts edTimeLern2 into edTimeLernNPO, and in edition 2 the
    // second table replaces that with edTimeLern.
    CopyPairs(r, SpoToNpoAll);
    if (IsEdition2(s))
        CopyPairs(r, SpoToNpoEdition2);
}

void CopySupNpoToSupSpo(Record &r, const Settings &s)
{
    CopyPairs(r, NpoToSpoAll);
    // Two NPO lines become one SPO item here, which a plain pair cannot express.
    r.setText(S("edQualify"), r.text(S("edQualifyNPO1")) + u' ' + r.text(S("edQualifyNPO2")));
    const QString examen2 = r.text(S("edExamenNPO2"));
    // edExamenNPO3 counts only as a continuation: with edExamenNPO2 empty the result is empty,
    // whatever the third line holds.
    r.setText(S("edExamen2"), examen2.isEmpty() ? QString() : examen2 + u' ' + r.text(S("edExamenNPO3")));
    if (IsEdition2(s))
        CopyPairs(r, NpoToSpoEdition2);
}

// ---- commands 4 and 5 ---------------------------------------------------------------

void CopySupPageToDiplom(Record &r, const Settings &s, SupPage source)
{
    // Lets commands 4 and 5 call this in every edition; for the others their own steps are the
    // whole copy.
    if (!IsEdition2(s))
        return;
    const Edition2Page &page = PageOf(source);
    r.setText(S("edStudentDiplom3"), r.text(page.nameLine3));
    // Writes all six town and school lines, so it overrides the town and school that the calling
    // command placed just before.
    CopyLines(r, page.school, SchoolDiplom);
    // Four page fields are spread over five diploma lines at the diploma's own width. If they are
    // all empty, the lines from the pair table stay.
    PlaceText(r, JoinItems(r, page.qualify), QualifyDiplom, DiplomWidth(s));
    PlaceText(r, JoinItems(r, page.special), SpecDiplom, DiplomWidth(s));

    // The head of the school, when the diploma has none: from page 2, else from
    // page 3. With neither page holding a name there is nothing to carry, and the
    // certificate keeps its own.
    if (r.text(S("edRukObrazUch")).isEmpty()) {
        const QString page2 = r.text(S("edRukObrazUch2"));
        const QString page3 = r.text(S("edRukObrazUch8"));
        // The chosen name also goes to the other page and replaces what stood there: "A" on page 2
        // and "B" on page 3 leave "A" in all four items.
        if (!page2.isEmpty())
            Copy(r, S("edRukObrazUch2"), {S("edRukObrazUch"), S("edRukObrazUchCert"), S("edRukObrazUch8")});
        else if (!page3.isEmpty())
            Copy(r, S("edRukObrazUch8"), {S("edRukObrazUch"), S("edRukObrazUchCert"), S("edRukObrazUch2")});
    }
    Copy(r, S("edDayOut"), {S("edDateOutDiplom1")});
    Copy(r, S("edMonthOut"), {S("edDateOutDiplom2")});
    // The pair table of commands 4 and 5 has just put edDateOut, in edition 2 the month of birth,
    // into edDateOutDiplom. This line replaces it with the year of issue, so it has to run after
    // CopyPairs.
    Copy(r, S("edYearOut"), {S("edDateOutDiplom")});
}

void CopySupSpoToDiplom(Record &r, const Settings &s)
{
    r.setText(S("edTownDiplom"), r.text(S("edTown")));
    // Six page lines have to fit into two diploma lines, so they are joined and split again
    // instead of copied one to one.
    PlaceText(r, JoinItems(r, SchoolSpo), std::array{S("edSchoolDiplom1"), S("edSchoolDiplom2")}, DiplomWidth(s));
    CopyPairs(r, SpoToDiplom);
    CopySupPageToDiplom(r, s, SupPage::Spo);
}

void CopySupNpoToDiplom(Record &r, const Settings &s)
{
    const QString school = JoinItems(r, SchoolNpo);
    // Mirrors the choice made in CopyDiplomToSupPagesEditions01: with the top line in use the town
    // goes there, and edTownDiplom becomes the first of three school lines.
    if (TownDiplom0Visible(s)) {
        r.setText(S("edTownDiplom0"), r.text(S("edTownNPO")));
        PlaceText(r, school, std::array{S("edTownDiplom"), S("edSchoolDiplom1"), S("edSchoolDiplom2")},
                  DiplomWidth(s));
    } else {
        r.setText(S("edTownDiplom"), r.text(S("edTownNPO")));
        PlaceText(r, school, std::array{S("edSchoolDiplom1"), S("edSchoolDiplom2")}, DiplomWidth(s));
    }
    CopyPairs(r, NpoToDiplom);
    CopySupPageToDiplom(r, s, SupPage::Npo);
}

// ---- command 6 --------------------------------------------------------------------------

void CopyCertificateToCertSup(Record &r, const Settings &s)
{
    if (IsEdition2(s)) {
        r.setText(S("edAddName7"), r.text(S("edStudentCertificate3")));
        CopyLines(r,
                  std::array{S("edPresentDateCertificate1"), S("edPresentDateCertificate2"),
                             S("edPresentDateCertificate")},
                  std::array{S("edDate1"), S("edDate2"), S("edDate3")});
        // In edition 2 the two groups swap roles: the edQualifyRow7 lines take the town and school
        // and the edSchool7 lines take the qualification, the reverse of the branch below.
        CopyLines(r,
                  std::array{S("edTownCertificate0"), S("edTownCertificate"), S("edSchoolCertificate1"),
                             S("edSchoolCertificate2"), S("edSchoolCertificate3"), S("edSchoolCertificate4")},
                  Lines<6>(LineGroup::edQualifyRow7, 1));
        CopyLines(r,
                  std::array{S("edQualifyCertificate1"), S("edQualifyCertificate2"), S("edQualifyCertificate3"),
                             S("edQualifyCertificate4")},
                  Lines<4>(LineGroup::edSchool7, 1));
        // The fifth qualification line goes to an item of its own, because only four edSchool7
        // lines are filled above.
        r.setText(S("edQualify5"), r.text(S("edQualifyCertificate5")));
        // No certificate item feeds edQualify6 in this edition, so it is emptied and no earlier
        // text remains.
        r.setText(S("edQualify6"), QString());
    } else {
        const QString top = r.text(S("edTownCertificate0"));
        QString town;
        QString school;
        // A filled top line holds the town and makes edTownCertificate part of the school, as on
        // the diploma, but here no setting is asked.
        if (!IsBlankLine(top)) {
            town = top;
            school = JoinItems(r, std::array{S("edTownCertificate"), S("edSchoolCertificate1"),
                                             S("edSchoolCertificate2")});
        } else {
            town = r.text(S("edTownCertificate"));
            school = JoinItems(r, std::array{S("edSchoolCertificate1"), S("edSchoolCertificate2")});
        }
        r.setText(S("edTown7"), town);
        PlaceText(r, school, Lines<4>(LineGroup::edSchool7, 1), SupplementWidth(s));

        const QString qualify =
            JoinItems(r, std::array{S("edQualifyCertificate1"), S("edQualifyCertificate2"), S("edQualifyCertificate3"),
                                    S("edQualifyCertificate4"), S("edQualifyCertificate5")});
        r.setText(S("edQualifyRow7[1]"), qualify);
        PlaceText(r, qualify, Lines<6>(LineGroup::edQualifyRow7, 1), SupplementWidth(s));
    }

    r.setText(S("edRegNo7"), r.text(S("edRegNoCertificate")));
    // In edition 2 edDateOut7 holds the month of birth, not the issue date.
    if (!IsEdition2(s))
        r.setText(S("edDateOut7"), r.text(S("edDateOutCertificate")));
    r.setText(S("edSurName7"), r.text(S("edStudentCertificate1")));
    r.setText(S("edName7"), r.text(S("edStudentCertificate2")));
}

// ---- command 7 --------------------------------------------------------------------------

int ScratchLineCount(const Settings &settings, SupPage target)
{
    if (target == SupPage::Npo)
        return 6;
    switch (settings.SuplentVersion) {
    case 1: return 5;
    case 2: return 6;
    default: return 10;
    }
}

void SpreadMemoText(Record &r, const Settings &s, SupPage target, const QString &memo, int lineCount)
{
    // Line breaks must become spaces before the collapse: CR LF gives two spaces, then one.
    // Afterwards a blank text can only be empty or a single space, which the test below relies on.
    QString text = CollapseSpaces(ControlsToSpaces(memo));
    // A scratch area holding only blanks or line breaks has nothing to spread; it
    // must not empty the first target line.
    if (text.isEmpty() || text == QLatin1String(" "))
        return;
    const int width = SupplementWidth(s);

    if (IsEdition2(s)) {
        QStringList lines;
        SplitToLines(text, width, lineCount, CopyTolerance, lines);
        // In edition 2 the scratch text replaces the school lines of the page, and there is no
        // shorter first line.
        PutTrimmedLines(r, lines, target == SupPage::Spo ? std::span<const TextSlot>(SchoolSpo)
                                                         : std::span<const TextSlot>(SchoolNpo));
        return;
    }

    const bool spo = target == SupPage::Spo;
    // Edition 2 has already returned, so this covers NPO in the other editions and SPO in edition
    // 1; SPO in edition 0 has lines of one width only.
    const bool hasFirstLine = !spo || s.SuplentVersion == 1;
    if (hasFirstLine && text.size() > ScratchFirstLineLength) {
        const QString head = text.left(ScratchFirstLineLength);
        const qsizetype space = head.lastIndexOf(u' ');
        const QString firstLine = space < 0 ? QString() : head.left(space);
        r.setText(spo ? S("edExamMore[1]") : S("edExamMoreNPO1"), firstLine);
        // The space at the break stays at the front of the rest; PutTrimmedLines removes it if it
        // is still there after the split.
        text = text.mid(firstLine.size());
    }
    if (text.isEmpty())
        return;

    QStringList lines;
    SplitToLines(text, width, lineCount, CopyTolerance, lines);
    if (!spo)
        PutTrimmedLines(r, lines, Lines<6>(LineGroup::edExamMoreNPO, 2));
    else if (s.SuplentVersion == 1)
        PutTrimmedLines(r, lines, Lines<5>(LineGroup::edExamMore, 2));
    else
        PutTrimmedLines(r, lines, Lines<10>(LineGroup::edExamMore, 1));
}

void SpreadScratchText(Record &record, const Settings &settings, SupPage target)
{
    // Reads the scratch text stored in the record, whereas SpreadMemoText accepts any text and
    // line count from its caller.
    const QString text = record.text(target == SupPage::Spo ? S("memoExamMore") : S("memoExamMoreNPO"));
    SpreadMemoText(record, settings, target, text, ScratchLineCount(settings, target));
}

void RunCopyCommand(CopyCommand command, Record &record, const Settings &settings)
{
    // There is no default branch, so a value outside the listed commands changes nothing, and a
    // compiler can warn when a new command is not handled here.
    switch (command) {
    case CopyCommand::DiplomToSups: CopyDiplomToSups(record, settings); break;
    case CopyCommand::SupSpoToSupNpo: CopySupSpoToSupNpo(record, settings); break;
    case CopyCommand::SupNpoToSupSpo: CopySupNpoToSupSpo(record, settings); break;
    case CopyCommand::SupSpoToDiplom: CopySupSpoToDiplom(record, settings); break;
    case CopyCommand::SupNpoToDiplom: CopySupNpoToDiplom(record, settings); break;
    case CopyCommand::CertificateToCertSup: CopyCertificateToCertSup(record, settings); break;
    case CopyCommand::SpreadSpoScratch: SpreadScratchText(record, settings, SupPage::Spo); break;
    case CopyCommand::SpreadNpoScratch: SpreadScratchText(record, settings, SupPage::Npo); break;
    }
}
