/*
 * Holds the layout of each document page in three editions as tables of rows and cells, along with
 * the texts that depend on the edition or the diploma kind. The builder functions make the tables,
 * and ArrangementFor() builds them all on first use and hands out references by page and edition.
 * One field name can stand for different data in different editions, so its meaning has to be read
 * from the captions and hints around it. ItemCaption() does this too: it walks a table in order
 * and names a field after the caption before it. The order of rows and cells therefore decides
 * those names as well as the look of the page.
 */
#include "main/pages/arrangement.h"

#include "main/pages/disciplinegrid.h"

#include <QStringList>

namespace pages {
namespace {

// Field widths in digits.
constexpr int Day = 3;
constexpr int Month = 8;
constexpr int Year = 5;
// Also taken where a field just needs this width and holds no date: cbTrial in supSpo01() and
// edEntry3 between the brackets of the page count in supSpo2().
constexpr int Date = 10;
constexpr int Number = 14;
// For numbers of pages or sheets, as in "Приложение содержит" of the edition 2 supplements.
constexpr int Count = 5;

// A heading above the school lines in supSpo2(), supNpo2() and certSup2(), so a change here shows
// on three pages.
const char *const FullSchoolName = "(полное наименование образовательного учреждения и его местонахождение)";
// Ends in "от" because the day, month and year fields follow it in the same row.
const char *const DecisionFrom = "Решением Государственной аттестационной комиссии от";

// What goes into the lines of a name and the parts of a birth date (edition 2).
const char *const SurnameHint = "фамилия";
const char *const NameHint = "имя";
const char *const PatronymicHint = "отчество";
const char *const DayHint = "день";
const char *const MonthHint = "месяца";
const char *const YearHint = "год";
// The field with this hint stands between "образования" and "подготовки", so a filled row reads as
// one phrase.
const char *const LevelHint = "базовой / углублённой";
// Used in supSpo2() alone, as academ2() has no field after "подготовки".
const char *const AfterLevelHint = "продолжение строки после «подготовки»";

// The scratch areas: what "<< Перенести" spreads their text over, in each edition.
const char *const ExamScratchHint =
    "Черновик: наберите здесь итоговые экзамены одним абзацем и нажмите «<< Перенести» — "
    "текст разойдётся по строкам итоговых экзаменов слева.";
const char *const ExamSpreadHint = "Распределить текст черновика по строкам итоговых экзаменов";
// In edition 2 the same memos and buttons, such as memoExamMore and btnAddExamMoreFromMemo, belong
// to the school lines instead of the exam lines and so carry these two texts.
const char *const SchoolScratchHint =
    "Черновик: наберите здесь полное наименование учебного заведения одним абзацем и нажмите "
    "«<< Перенести» — текст разойдётся по строкам наименования слева.";
const char *const SchoolSpreadHint = "Распределить текст черновика по строкам наименования учебного заведения";
const char *const ScratchCaption = "Черновик для строк слева:";

// ---- Diploma ------------------------------------------------------------------

Arrangement diplom01()
{
    // Serves editions 0 and 1 alike. Captions with a null text have no wording in the table, and
    // ItemCaption() passes over them. edTownDiplom0 depends on Cond::AddLineUp here, while
    // diplom2() has it without a condition and has no cbAddLineUp_Diplom.
    return {
        heading(cap("lbDiplomTitle", "ДИПЛОМ", Style::Title)),
        heading(cap("Label8", nullptr, Style::Subtitle)),
        heading(cap("lDiplomNum", nullptr, Style::Sample)),
        heading(cap("lbBaseLevel", "БАЗОВЫЙ УРОВЕНЬ", Style::Bold)),
        columnBreak(),
        wide({wgt("rgProfEduType", 1)}),
        sectionBreak(),
        line({fld("edTownDiplom0").when(Cond::AddLineUp)}),
        line(cap("lbSchoolDiplom", "Учебное заведение"), {fld("edTownDiplom")}).beside("cbBold_Diplom1", 1),
        line({fld("edSchoolDiplom1")}),
        line({fld("edSchoolDiplom2")}),
        heading(cap("lbDecisionDiplom", "Решением\nГосударственной аттестационной комиссии", Style::Italic)),
        line({cap("lbFromDiplom", "от"), fld("edPresentDateDiplom", Date), cap("lbYearDiplom", "года")})
            .beside("cbBold_Diplom2", 1),
        line(cap("lbStudentDiplom", "Фамилия, имя, отчество"), {fld("edStudentDiplom1")}).beside("cbBold_Diplom3", 1),
        line({fld("edStudentDiplom2")}),
        line(cap("lbQualifyDiplom", "присваивается квалификация"), {fld("edQualifyDiplom1")})
            .beside("cbBold_Diplom4", 1),
        line({fld("edQualifyDiplom2")}),
        line({fld("edQualifyDiplom3")}),
        line(cap("lbSpecDiplom", "по специальности"), {fld("edSpecDiplom1")}).beside("cbBold_Diplom5", 1),
        line({fld("edSpecDiplom2")}),
        line({fld("edSpecDiplom3")}),
        line({fld("edSpecDiplom4")}),
        line(cap("lbRegNoDiplom", "Регистрационный номер"), {fld("edRegNoDiplom", Number)}),
        line(cap("lbDateOutDiplom", "Дата выдачи"), {fld("edDateOutDiplom", Date)}),
        sectionBreak(),
        wide({gap(), wgt("sbtCopyToSupLists")}),
        wide({wgt("cbBold_Diplom"), wgt("cbItalic_Diplom"), wgt("cbAddLineUp_Diplom"), wgt("cbCopySign"), gap(),
              wgt("bbPrintSheet3")}),
    };
}

// Names and dates that diplom01() keeps whole are split here: edStudentDiplom1 to edStudentDiplom3
// take the surname, name and patronymic, and each date has a day, a month and a year field.
// edPresentDateDiplom and edDateOutDiplom occur in both layouts but hold only the year here, with
// the width Year instead of Date, so a full date from edition 0 doesn't suit them.
Arrangement diplom2()
{
    // sectionBreak() starts a new band of rows and columnBreak() the next column within it: first
    // the titles beside rgProfEduType, then the two columns of the form, then the buttons. A row
    // moved past one of these calls lands in another column and may come under another caption for
    // ItemCaption().
    return {
        heading(cap("lbDiplomTitle", "ДИПЛОМ", Style::Title)),
        heading(cap("Label8", nullptr, Style::Subtitle)),
        heading(cap("lDiplomNum", nullptr, Style::Sample)),
        columnBreak(),
        wide({wgt("rgProfEduType", 2)}),
        sectionBreak(),
        // Left column.
        heading(cap("lbIssuedDiplom", "Выдан")),
        line({fld("edStudentDiplom1").hint(SurnameHint)}).beside("cbBold_Diplom3", 1),
        line({fld("edStudentDiplom2").hint(NameHint)}),
        line({fld("edStudentDiplom3").hint(PatronymicHint)}),
        heading(cap("lbSchoolFullDiplom",
                    "(полное наименование образовательного учреждения\nи его местонахождение):", Style::Small)),
        line({fld("edTownDiplom0")}).beside("cbBold_Diplom1", 1),
        line({fld("edTownDiplom")}),
        line({fld("edSchoolDiplom1")}),
        line({fld("edSchoolDiplom2")}),
        line({fld("edSchoolDiplom3")}),
        line({fld("edSchoolDiplom4")}),
        heading(cap("lbRegNoDiplom", "Регистрационный №")),
        wide({fld("edRegNoDiplom", Number)}),
        heading(cap("lbDateOutDiplom", "Дата выдачи")),
        wide({fld("edDateOutDiplom1", Day), fld("edDateOutDiplom2", Month), fld("edDateOutDiplom", Year),
              cap("lbYearOutDiplom", "года")}),
        // Right column.
        columnBreak(),
        heading(cap("lbDecisionDiplom", "Решением Государственной аттестационной комиссии", Style::Small)),
        line({cap("lbFromDiplom", "от"), fld("edPresentDateDiplom1", Day), fld("edPresentDateDiplom2", Month),
              fld("edPresentDateDiplom", Year), cap("lbYearDiplom", "года")})
            .beside("cbBold_Diplom2", 1),
        heading(cap("lbQualifyDiplom", "присваивается квалификация")),
        line({fld("edQualifyDiplom1")}).beside("cbBold_Diplom4", 1),
        line({fld("edQualifyDiplom2")}),
        line({fld("edQualifyDiplom3")}),
        line({fld("edQualifyDiplom4")}),
        line({fld("edQualifyDiplom5")}),
        heading(cap("lbSpecDiplom", "по специальности")),
        line({fld("edSpecDiplom1")}).beside("cbBold_Diplom5", 1),
        line({fld("edSpecDiplom2")}),
        line({fld("edSpecDiplom3")}),
        line({fld("edSpecDiplom4")}),
        line({fld("edSpecDiplom5")}),
        heading(cap("lbPredGosAttCom", "Председатель Государственной\nаттестационной комиссии")),
        line({fld("edPredGosAttCom")}),
        heading(cap("lbRukObrazUch", "Руководитель образователь-\nного учреждения")),
        line({fld("edRukObrazUch")}),
        sectionBreak(),
        wide({gap(), wgt("sbtCopyToSupLists")}),
        wide({wgt("cbBold_Diplom"), wgt("cbItalic_Diplom"), wgt("cbCopySign"), gap(), wgt("bbPrintSheet3")}),
    };
}

// ---- SPO supplement, page 1 ----------------------------------------------------

// The first `count` of `fields`, one a line, with `caption` beside the first line
// and `side` beside them all.
void lineBlock(Arrangement &a, Cell caption, std::initializer_list<Cell> fields, int count,
               const char *side = nullptr, const char *sideHint = nullptr)
{
    int i = 0;
    for (const Cell &field : fields) {
        // Callers pass the longest list of fields and shorten it with `count`, so the last ones
        // drop out: with a count of 3, edCourseWork[4] gets no row.
        if (i == count)
            break;
        // Later rows have no caption of their own, so ItemCaption() counts them as further lines
        // of the first one's caption.
        Row r = i == 0 ? line(caption, {field}) : line({field});
        // The side widget is attached to the first row and spans `count` rows. A count larger than
        // the list would make it reach into the rows of the next block.
        a.push_back(i == 0 && side ? r.besideHinted(side, count, sideHint) : r);
        ++i;
    }
}

// Editions 0 and 1 differ in a few lines only; `e1` selects edition 1.
Arrangement supSpo01(bool e1)
{
    // Rows are appended in the order they are shown, so each part for one edition has to stay
    // where it is between the common parts. The 6 given with rgSchool covers all the edSchool
    // rows, including the two that depend on Cond::SixSchoolLines.
    Arrangement a = {
        heading(cap("lbSupTitle", "ПРИЛОЖЕНИЕ К ДИПЛОМУ", Style::Title)),
        wide({cap("lbNumToDipl", "№"), fld("edNumToDipl", Number),
              fld("edRegNo", Number).under("lbRegNo", "(регистрационный номер)"),
              fld("edDateOut", Date).under("lbDateOut", "(дата выдачи)")}),
        line(cap("lbTown", "Город"), {fld("edTown")}),
        line(cap("lbSchool", "Учебное заведение (построчно)"), {fld("edSchool[1]")}).beside("rgSchool", 6),
        line({fld("edSchool[2]")}),
        line({fld("edSchool[3]")}),
        line({fld("edSchool[4]")}),
        line({fld("edSchool[5]").when(Cond::SixSchoolLines)}),
        line({fld("edSchool[6]").when(Cond::SixSchoolLines)}),
        line(cap("lbFIO", "Фамилия, имя, отчество"), {fld("edSurName")}),
        line({fld("edName")}),
        line(cap("lbBirthDay", "Дата рождения"), {fld("edBirthDay", Date)}),
        heading(cap("lbPrevDocum",
                    "Документ о предшествующем уровне образования и наименовании учреждения, его выдавшего:")),
        line({fld("edPrevDocum1")}),
        line({fld("edPrevDocum2")}),
        line({fld("edPrevDocum3")}),
    };
    // Edition 1 has two lines of text for the entrance tests, edTrial1 and edTrial2; edition 0 has
    // the single, narrower cbTrial. The label name is the same in both.
    if (e1) {
        a.push_back(line(cap("lbEnterTrial", "Вступительные испытания:"), {fld("edTrial1")}));
        a.push_back(line({fld("edTrial2")}));
    } else {
        a.push_back(line(cap("lbEnterTrial", "Вступительные испытания:"), {fld("cbTrial", Date)}));
    }
    a.insert(a.end(), {
        line(cap("lbEntry", "Поступил(а) в"), {fld("edEntry1")}),
        line({fld("edEntry2")}),
        line({fld("edEntry3")}),
        line(cap("lbEndLern", "Завершил(а) обучение в"), {fld("edEndLern1")}),
        line({fld("edEndLern2")}),
        line({fld("edEndLern3")}),
        line(cap("lbTimeLern", "Нормативный срок обучения по очной форме"), {fld("edTimeLern")}),
    });
    // Edition 1 gives a second line to the term of study, and below to the specialty and the
    // specialisation. Each is added right after its first line: having no caption, it belongs to
    // whatever caption comes before it.
    if (e1)
        a.push_back(line({fld("edTimeLern2")}));
    a.push_back(line(cap("lbSpecial", "Специальность:"), {fld("edSpecial")}));
    if (e1)
        a.push_back(line({fld("edSpecial2")}));
    a.push_back(line(cap("lbSpecialicy", "Специализация:"), {fld("edSpecialicy")}));
    if (e1)
        a.push_back(line({fld("edSpecialicy2")}));
    // Coursework and practice use fields 1 to 3 in edition 1 and 1 to 4 in edition 0; lineBlock()
    // leaves out the rest of the lists below.
    const int lines = e1 ? 3 : 4;
    lineBlock(a,
              cap("lbCourseWork", e1 ? "Курсовые работы (курсовое проектирование):" : "Курсовые проекты (работы):"),
              {fld("edCourseWork[1]"), fld("edCourseWork[2]"), fld("edCourseWork[3]"), fld("edCourseWork[4]")}, lines);
    lineBlock(a, cap("lbPraktic", e1 ? "Производственная (профессиональная) практика:" : "Практика:"),
              {fld("edPraktic[1]"), fld("edPraktic[2]"), fld("edPraktic[3]"), fld("edPraktic[4]")}, lines);
    // These fields count from 0, so the two lines of edition 1 are edNameDiplPrj0 and
    // edNameDiplPrj1, and edNameDiplPrj2 is added in edition 0.
    lineBlock(a,
              cap("lbNameDiplPrj", e1 ? "Выпускная квалификационная работа на тему:"
                                      : "Выполнение дипломного проекта (работы) на тему:"),
              {fld("edNameDiplPrj0"), fld("edNameDiplPrj1"), fld("edNameDiplPrj2")}, e1 ? 2 : 3);
    lineBlock(a, cap("lbResult", "Результаты защиты:"), {fld("edResult1"), fld("edResult2")}, e1 ? 1 : 2);
    lineBlock(a, cap("lbExamen", "Итоговый Государственный междисциплинарный экзамен по специальности"),
              {fld("edExamen1"), fld("edExamen2")}, 2);
    // The number serves twice in lineBlock(): as the count of exam lines and as the height of
    // memoExamMore beside them, so the scratch area stays level with the lines it fills.
    const int exams = e1 ? 6 : 10;
    lineBlock(a, cap("lbExamMore", "Итоговые государственные экзамены:"),
              {fld("edExamMore[1]"), fld("edExamMore[2]"), fld("edExamMore[3]"), fld("edExamMore[4]"),
               fld("edExamMore[5]"), fld("edExamMore[6]"), fld("edExamMore[7]"), fld("edExamMore[8]"),
               fld("edExamMore[9]"), fld("edExamMore[10]")},
              exams, "memoExamMore", ExamScratchHint);
    // Kept right after the exam block, because the caption and the button belong to the scratch
    // area that ends there.
    a.push_back(wide({gap(), cap("lbMemoExamMore", ScratchCaption), wgt("btnAddExamMoreFromMemo").hint(ExamSpreadHint)}));
    // rgQualify is given three rows, although edQualify2 and edQualify3 depend on
    // Cond::ThreeQualifyLines; only edQualify is there without a condition.
    a.insert(a.end(), {
        line(cap("lbPresentDate", "Решением Государственной аттестационной комиссии"),
             {cap("lbPresentDateFrom", "от"), fld("edPresentDate", Date), cap("lbPresentDateYear", "года")}),
        line(cap("lbQualify", "ПРИСВОЕНА КВАЛИФИКАЦИЯ"), {fld("edQualify")}).beside("rgQualify", 3),
        line({fld("edQualify2").when(Cond::ThreeQualifyLines)}),
        line({fld("edQualify3").when(Cond::ThreeQualifyLines)}),
        line(cap("lbSpec", "по специальности"), {fld("edSpecRight[1]")}),
        line({fld("edSpecRight[2]")}),
        line({fld("edSpecRight[3]")}),
        line({fld("edSpecRight[4]")}),
        line({fld("edSpecRight[5]")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet1")}),
    });
    return a;
}

// Edition 2 puts other data into the fields of supSpo01(), so their names mislead. edNameDiplPrj0
// takes the patronymic; edEntry2, edDateOut and edBirthDay the day, month and year of birth;
// edEndLern1 to edEndLern3 the date of the decision; edExamen1 the first line of the
// qualification, which goes on in edQualify. Go by the caption or hint before changing a field
// here.
Arrangement supSpo2()
{
    // Further down, the specialty runs over edSpecial, edSpecialicy, edNameDiplPrj1 and
    // edNameDiplPrj2. edTimeLern2 is the level of the programme and edExamen2 the rest of that
    // line. edPrevDocum1 is the year of the earlier document, edResult1 and edResult2 its title,
    // and edEntry1 and edEntry3 the page count before and inside the brackets. Labels change roles
    // as well: lbResult is the small print under edPrevDocum2.
    return {
        heading(cap("lbSupTitle", "Приложение к ДИПЛОМУ", Style::Title)),
        heading(cap("lbEnterTrial", "о среднем профессиональном образовании", Style::Subtitle)),
        line(cap("lbEntry", "Серия и номер"), {fld("edNumToDipl", Number)}),
        line(cap("lbRegNo", "Регистрационный №"), {fld("edRegNo", Number)}),
        line(cap("lbFIO", "Выдано"), {fld("edSurName").hint(SurnameHint)}),
        line({fld("edName").hint(NameHint)}),
        line({fld("edNameDiplPrj0").hint(PatronymicHint)}),
        line({fld("edEntry2", Day).hint(DayHint), fld("edDateOut", Month).hint(MonthHint),
              fld("edBirthDay", Year).hint(YearHint),
              cap("lbBirthDay", "(дата рождения)", Style::Small)}),
        line({fld("edTown"), cap("lbTown", "(место рождения)", Style::Small)}),
        heading(cap("lbEndLern", FullSchoolName, Style::Small)),
        line({fld("edSchool[1]")}).besideHinted("memoExamMore", 6, SchoolScratchHint),
        line({fld("edSchool[2]")}),
        line({fld("edSchool[3]")}),
        line({fld("edSchool[4]")}),
        line({fld("edSchool[5]").when(Cond::SixSchoolLines)}),
        line({fld("edSchool[6]").when(Cond::SixSchoolLines)}),
        wide({gap(), cap("lbMemoExamMore", ScratchCaption), wgt("btnAddExamMoreFromMemo").hint(SchoolSpreadHint)}),
        wide({cap("lbCourseWork", DecisionFrom), fld("edEndLern1", Day), fld("edEndLern2", Month),
              fld("edEndLern3", Year)}),
        line(cap("lbPraktic", "присвоена квалификация"), {fld("edExamen1")}),
        line({fld("edQualify")}),
        line({fld("edQualify2").when(Cond::ThreeQualifyLines)}),
        line({fld("edQualify3").when(Cond::ThreeQualifyLines)}),
        line(cap("lbSpecial", "по специальности"), {fld("edSpecial")}),
        line({fld("edSpecialicy")}),
        line({fld("edNameDiplPrj1")}),
        line({fld("edNameDiplPrj2")}),
        line(cap("lbTimeLern", "Нормативный срок обучения по очной форме:"), {fld("edTimeLern")}),
        heading(cap("lbSpecialicy",
                    "Освоена основная профессиональная образовательная программа среднего профессионального")),
        line(cap("lbNameDiplPrj", "образования"),
             {fld("edTimeLern2").hint(LevelHint), cap("lbQualify", "подготовки"),
              fld("edExamen2").hint(AfterLevelHint)}),
        line(cap("lbPrevDocum", "Предыдущий документ об образовании"),
             {fld("edPrevDocum1", Year).under("lbDateOut", "(год окончания)"),
              fld("edPrevDocum2").under("lbResult", "(серия и № документа об образовании)"),
              cap("lbPrevDocumNo", "№"), fld("edPrevDocum3", Number)}),
        line({fld("edResult1").under("lbExamMore", "(наименование документа об образовании)")}),
        line({fld("edResult2")}),
        line(cap("lbSpec", "Приложение содержит"),
             {fld("edEntry1", Count), cap("lbSkobaBegin", "("), fld("edEntry3", Date), cap("lbSkobaEnd", ") стр.")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet1")}),
    };
}

// ---- NPO supplement, page 1 ----------------------------------------------------

Arrangement supNpo01()
{
    // Serves editions 0 and 1 with fixed numbers of lines. The first exam field is edExamMoreNPO1
    // while the others are edExamMoreNPO[2] to edExamMoreNPO[7]; ItemCaption() compares whole
    // names, so the two spellings can't be mixed. The 7 given with memoExamMoreNPO covers exactly
    // these rows. Of the qualification lines only edQualifyNPO3 has a condition, unlike
    // supSpo01(), where the second line has one too.
    return {
        heading(cap("lbSupTitleNPO", "ПРИЛОЖЕНИЕ К ДИПЛОМУ", Style::Title)),
        wide({cap("lbNumToDiplNPO", "№"), fld("edNumToDiplNPO", Number),
              fld("edRegNoNPO", Number).under("Label35", "(регистрационный номер)"),
              fld("edDateOutNPO", Date).under("Label36", "(дата выдачи)")}),
        line(cap("Label25", "Город"), {fld("edTownNPO")}),
        line(cap("lbSchoolNPO", "Учебное заведение (построчно)"), {fld("edSchoolNPO[1]")}).beside("rgSchoolNPO", 6),
        line({fld("edSchoolNPO[2]")}),
        line({fld("edSchoolNPO[3]")}),
        line({fld("edSchoolNPO[4]")}),
        line({fld("edSchoolNPO[5]").when(Cond::SixSchoolLinesNpo)}),
        line({fld("edSchoolNPO[6]").when(Cond::SixSchoolLinesNpo)}),
        line(cap("Label27", "Фамилия, имя, отчество"), {fld("edSurNameNPO")}),
        line({fld("edNameNPO")}),
        line(cap("Label28", "Дата рождения"), {fld("edBirthDayNPO", Date)}),
        heading(cap("Label29", "Документ о предшествующем уровне образования и наименовании учреждения, его выдавшего:")),
        line({fld("edPrevDocumNPO1")}),
        line({fld("edPrevDocumNPO2")}),
        line({fld("edPrevDocumNPO3")}),
        line(cap("Label30", "Поступил(а)"), {cap("Label31", "в"), fld("edEntryNPO1")}),
        line({fld("edEntryNPO2")}),
        line({fld("edEntryNPO3")}),
        line(cap("Label37", "Завершил(а) обучение"), {cap("Label42", "в"), fld("edEndLernNPO1")}),
        line({fld("edEndLernNPO2")}),
        line({fld("edEndLernNPO3")}),
        line(cap("Label41", "Нормативный срок обучения:"), {fld("edTimeLernNPO")}),
        line(cap("Label44", "Профессия:"), {fld("edSpecialNPO1")}),
        line({fld("edSpecialNPO2")}),
        line(cap("Label45", "Производственное обучение:"), {fld("edEducationNPO1")}),
        line({fld("edEducationNPO2")}),
        line(cap("Label50", "Производственная практика:"), {fld("edPrakticNPO1")}),
        line({fld("edPrakticNPO2")}),
        heading(cap("lbNameDiplPrjNPO", "Выполнение выпускной практической квалификационной работы по профессии:")),
        line({fld("edNameDiplPrjNPO0")}),
        line({fld("edNameDiplPrjNPO1")}),
        line({fld("edNameDiplPrjNPO2")}),
        line(cap("Label53", "Защита письменной экзаменационной работы:"), {fld("edExamenNPO1")}),
        line({fld("edExamenNPO2")}),
        line({fld("edExamenNPO3")}),
        line(cap("Label54", "Итоговые экзамены по отдельным учебным предметам:"), {fld("edExamMoreNPO1")})
            .besideHinted("memoExamMoreNPO", 7, ExamScratchHint),
        line({fld("edExamMoreNPO[2]")}),
        line({fld("edExamMoreNPO[3]")}),
        line({fld("edExamMoreNPO[4]")}),
        line({fld("edExamMoreNPO[5]")}),
        line({fld("edExamMoreNPO[6]")}),
        line({fld("edExamMoreNPO[7]")}),
        wide({gap(), cap("lbMemoExamMoreNPO", ScratchCaption), wgt("btnAddExamMoreFromMemoNPO").hint(ExamSpreadHint)}),
        line(cap("lbPresentDateNPO", "Решением Государственной аттестационной комиссии"),
             {cap("Label39", "от"), fld("edPresentDateNPO", Date), cap("Label40", "года")}),
        line(cap("lbQualifyNPO", "ПРИСВОЕНА КВАЛИФИКАЦИЯ"), {fld("edQualifyNPO1")}).beside("rgQualifyNPO", 3),
        line({fld("edQualifyNPO2")}),
        line({fld("edQualifyNPO3").when(Cond::ThreeQualifyNpo)}),
        line(cap("lbProfNPO", "ПО ПРОФЕССИИ"), {fld("edProfNPO[1]")}),
        line({fld("edProfNPO[2]")}),
        line({fld("edProfNPO[3]")}),
        line({fld("edProfNPO[4]")}),
        line({fld("edProfNPO[5]")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet5")}),
    };
}

// Fields of supNpo01() take other data here. edNameDiplPrjNPO0 is the patronymic, and edEntryNPO2,
// edDateOutNPO and edBirthDayNPO are the day, month and year of birth. The date of the decision is
// spread over edEducationNPO1, edEducationNPO2 and edEntryNPO3, so its year has a name from
// another group than its day and month.
Arrangement supNpo2()
{
    // The qualification starts in edPrakticNPO1 and goes on in edQualifyNPO1 to edQualifyNPO3. The
    // profession starts in edSpecialNPO1 and edSpecialNPO2 and goes on in edNameDiplPrjNPO1 and
    // edNameDiplPrjNPO2. The title of the earlier document takes edEntryNPO1 and edPrakticNPO2,
    // and the page count edExamenNPO1 and edExamenNPO2. memoExamMoreNPO stands beside the six
    // school rows, hence 6 and not the 7 of supNpo01().
    return {
        heading(cap("lbSupTitleNPO", "Приложение к ДИПЛОМУ", Style::Title)),
        heading(cap("Label31", "о начальном профессиональном образовании", Style::Subtitle)),
        line(cap("Label37", "Серия и номер"), {fld("edNumToDiplNPO", Number)}),
        line(cap("Label35", "Регистрационный №"), {fld("edRegNoNPO", Number)}),
        line(cap("Label27", "Выдано"), {fld("edSurNameNPO").hint(SurnameHint)}),
        line({fld("edNameNPO").hint(NameHint)}),
        line({fld("edNameDiplPrjNPO0").hint(PatronymicHint)}),
        line({fld("edEntryNPO2", Day).hint(DayHint), fld("edDateOutNPO", Month).hint(MonthHint),
              fld("edBirthDayNPO", Year).hint(YearHint),
              cap("Label28", "(дата рождения)", Style::Small)}),
        line({fld("edTownNPO"), cap("Label25", "(место рождения)", Style::Small)}),
        heading(cap("Label30", FullSchoolName, Style::Small)),
        line({fld("edSchoolNPO[1]")}).besideHinted("memoExamMoreNPO", 6, SchoolScratchHint),
        line({fld("edSchoolNPO[2]")}),
        line({fld("edSchoolNPO[3]")}),
        line({fld("edSchoolNPO[4]")}),
        line({fld("edSchoolNPO[5]").when(Cond::SixSchoolLinesNpo)}),
        line({fld("edSchoolNPO[6]").when(Cond::SixSchoolLinesNpo)}),
        wide({gap(), cap("lbMemoExamMoreNPO", ScratchCaption),
              wgt("btnAddExamMoreFromMemoNPO").hint(SchoolSpreadHint)}),
        wide({cap("Label45", DecisionFrom), fld("edEducationNPO1", Day), fld("edEducationNPO2", Month),
              fld("edEntryNPO3", Year)}),
        line(cap("Label50", "присвоена квалификация"), {fld("edPrakticNPO1")}),
        line({fld("edQualifyNPO1")}),
        line({fld("edQualifyNPO2")}),
        line({fld("edQualifyNPO3").when(Cond::ThreeQualifyNpo)}),
        line(cap("Label44", "по профессии"), {fld("edSpecialNPO1")}),
        line({fld("edSpecialNPO2")}),
        line({fld("edNameDiplPrjNPO1")}),
        line({fld("edNameDiplPrjNPO2")}),
        line(cap("Label41", "Нормативный срок обучения по очной форме:"), {fld("edTimeLernNPO")}),
        line(cap("Label29", "Предыдущий документ об образовании"),
             {fld("edPrevDocumNPO1", Year).under("Label36", "(год окончания)"),
              fld("edPrevDocumNPO2").under("Label53", "(серия и № документа об образовании)"),
              cap("lbPrevDocumNoNPO", "№"), fld("edPrevDocumNPO3", Number)}),
        line({fld("edEntryNPO1").under("Label54", "(наименование документа об образовании)")}),
        line({fld("edPrakticNPO2")}),
        line(cap("Label39", "Приложение содержит"),
             {fld("edExamenNPO1", Count), cap("Label40", "("), fld("edExamenNPO2", Date), cap("Label42", ") стр.")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet5")}),
    };
}

// ---- Pages 2 and 3 -------------------------------------------------------------

Arrangement page2(bool e2)
{
    // Label4 has a null text because its wording isn't fixed for the page: Page2HeaderText()
    // chooses it by the edition and, in edition 2, by the diploma kind.
    Arrangement a = {
        heading(cap("Label4", nullptr, Style::Bold)),
        wide({wgt("DisciplineGrid")}),
    };
    // Edition 2 adds the head of the school, the secretary and the date of issue. They go in
    // before the closing section, so they stand between the grid and the print button.
    if (e2) {
        a.insert(a.end(), {
            line(cap("lbRukObrazUch2", "Руководитель\nобразовательного\nучреждения"), {fld("edRukObrazUch2")}),
            line(cap("lbSecretar", "Секретарь"), {fld("edSecretar")}),
            line(cap("lbDayOut", "Дата выдачи"),
                 {fld("edDayOut", Day), fld("edMonthOut", Month), fld("edYearOut", Year)}),
        });
    }
    a.push_back(sectionBreak());
    a.push_back(wide({gap(), wgt("bbPrintSheet2")}));
    return a;
}

Arrangement page3(bool e2)
{
    // The same plan as page2(), with a grid, fields and a button of its own whose names end in 8.
    Arrangement a = {heading(cap("lbSequelTitle", "ПРОДОЛЖЕНИЕ ПРИЛОЖЕНИЯ", Style::Title))};
    // Added before the common rows so that it comes directly under the title.
    if (e2)
        a.push_back(heading(cap("Label94", nullptr, Style::Subtitle)));
    // The two numbers are separate fields here, edNumToDiplSequel and edRegNoSequel, and not the
    // edNumToDipl and edRegNo of the supplement's first page.
    a.insert(a.end(), {
        line(cap("lbNumToDiplSequel", "Серия и номер"),
             {fld("edNumToDiplSequel", Number), cap("lbRegNoSequel", "Регистрационный №"),
              fld("edRegNoSequel", Number)}),
        // Editions 0 and 1 give the header its designed text; in edition 2 the
        // diploma kind decides it.
        heading(cap("Label87",
                    e2 ? nullptr : "За время обучения сдал(а) зачеты, промежуточные и итоговые экзамены по "
                                   "следующим дисциплинам:",
                    Style::Bold)),
        wide({wgt("DisciplineGrid8")}),
    });
    // These differ from the fields of page2() only by the 8 at the end (edDayOut8 against
    // edDayOut), which keeps the two pages apart when a field is found by its name.
    if (e2) {
        a.insert(a.end(), {
            line(cap("lbRukObrazUch8", "Руководитель\nобразовательного\nучреждения"), {fld("edRukObrazUch8")}),
            line(cap("lbSecretar8", "Секретарь"), {fld("edSecretar8")}),
            line(cap("lbDayOut8", "Дата выдачи"),
                 {fld("edDayOut8", Day), fld("edMonthOut8", Month), fld("edYearOut8", Year)}),
        });
    }
    a.push_back(sectionBreak());
    a.push_back(wide({gap(), wgt("bbPrintSheet8")}));
    return a;
}

// ---- Academic certificate, page 1 -------------------------------------------------

Arrangement academ0()
{
    // Here edEntry41 to edEntry44 and edEducated41 to edEducated44 are the places of two separate
    // study periods, each with its own dates and form of study. In academ1() and academ2() the
    // same two groups serve admission and completion instead. Of the three editions this one alone
    // has DisciplineGrid4 and an order of dismissal with its reasons.
    return {
        wide({cap("lbAcademTitle", "АКАДЕМИЧЕСКАЯ СПРАВКА", Style::Title), cap("lbNumToDipl4", "№"),
              fld("edNumToDipl4", Number)}),
        wide({fld("edRegNo4", Number).under("lbRegNo4", "(регистрационный номер)"),
              fld("edDateOut4", Date).under("lbDateOut4", "(дата выдачи)")}),
        line(cap("lbTown4", "Город"), {fld("edTown4")}),
        line(cap("lbSchool4", "Учебное заведение (построчно)"), {fld("edSchool4[1]")}),
        line({fld("edSchool4[2]")}),
        line({fld("edSchool4[3]")}),
        line({fld("edSchool4[4]")}),
        line({fld("edSchool4[5]")}),
        line({fld("edSchool4[6]")}),
        line(cap("lbFIO4", "Фамилия, имя, отчество"), {fld("edSurName4")}),
        line({fld("edName4")}),
        line(cap("lbBirthDay4", "Дата рождения"), {fld("edBirthDay4", Date)}),
        heading(cap("lbPrevDocum4", "Документ о предшествующем уровне образования:")),
        line({fld("edPrevDocum41")}),
        line({fld("edPrevDocum42")}),
        line({fld("edPrevDocum43")}),
        heading(cap("lbEducated4", "Обучался(лась):")),
        sectionBreak(),
        // The two study periods side by side.
        wide({cap("lbFrom41", "с"), fld("edEduDateFrom41", Date), cap("lbYear41", "г."), cap("lbTo41", "по"),
              fld("edEduDateTo41", Date), cap("lbYearTo41", "г.")}),
        line(cap("Label18", "в"), {fld("edEntry41")}),
        line({fld("edEntry42")}),
        line({fld("edEntry43")}),
        line({fld("edEntry44")}),
        line(cap("lbFormOfEdu41", "Форма обучения:"), {fld("edFormOfEdu1")}),
        columnBreak(),
        wide({cap("lbFrom42", "с"), fld("edEduDateFrom42", Date), cap("lbYear42", "г."), cap("lbTo42", "по"),
              fld("edEduDateTo42", Date), cap("lbYearTo42", "г.")}),
        line(cap("Label19", "в"), {fld("edEducated41")}),
        line({fld("edEducated42")}),
        line({fld("edEducated43")}),
        line({fld("edEducated44")}),
        line(cap("lbFormOfEdu42", "Форма обучения:"), {fld("edFormOfEdu2")}),
        sectionBreak(),
        line(cap("lbSpecial4", "Специальность:"), {fld("edSpecial41")}),
        line({fld("edSpecial42")}),
        line({fld("edSpecial43")}),
        line(cap("lbOrder4", "ПРИКАЗ"),
             {cap("lbOrderNo4", "№"), fld("edOrder", Number),
              fld("edPresentDate4", Date).under("lbDateOrder", "(дата приказа)"), cap("lbOrderYear4", "года")}),
        line(cap("lbReason4", "Причина отчисления"), {fld("edReason4[1]")}),
        line({fld("edReason4[2]")}),
        line({fld("edReason4[3]")}),
        line({fld("edReason4[4]")}),
        line({fld("edReason4[5]")}),
        line({fld("edReason4[6]")}),
        wide({wgt("DisciplineGrid4")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet4")}),
    };
}

// With one course of study instead of two periods, the freed fields take other data.
// edEduDateFrom41 and edEduDateTo41 are two lines about the entrance tests, edEduDateFrom42 and
// edEduDateTo42 two about practice, edEntry44 and edEducated44 the specialisation, edReason4[1] to
// edReason4[3] the coursework, and edOrder the number of sheets. The date fields hold free text
// here and so have no Date width.
Arrangement academ1()
{
    // edFormOfEdu1 and edFormOfEdu2 are two lines of one answer here, not one answer for each
    // period as in academ0(). The school has four lines instead of six, and edNumToDipl4 isn't
    // used.
    return {
        heading(cap("lbAcademTitle", "АКАДЕМИЧЕСКАЯ СПРАВКА", Style::Title)),
        wide({fld("edRegNo4", Number).under("lbRegNo4", "(регистрационный номер)"),
              fld("edDateOut4", Date).under("lbDateOut4", "(дата выдачи)")}),
        line(cap("lbTown4", "Город"), {fld("edTown4")}),
        line(cap("lbSchool4", "Учебное заведение (построчно)"), {fld("edSchool4[1]")}),
        line({fld("edSchool4[2]")}),
        line({fld("edSchool4[3]")}),
        line({fld("edSchool4[4]")}),
        line(cap("lbFIO4", "Фамилия, имя, отчество"), {fld("edSurName4")}),
        line({fld("edName4")}),
        line(cap("lbBirthDay4", "Дата рождения"), {fld("edBirthDay4", Date)}),
        heading(cap("lbPrevDocum4", "Документ о предшествующем уровне образования:")),
        line({fld("edPrevDocum41")}),
        line({fld("edPrevDocum42")}),
        line({fld("edPrevDocum43")}),
        line(cap("lbEducated4", "Вступительные испытания:"), {fld("edEduDateFrom41")}),
        line({fld("edEduDateTo41")}),
        line(cap("Label18", "Поступил(а) в"), {fld("edEntry41")}),
        line({fld("edEntry42")}),
        line({fld("edEntry43")}),
        line(cap("Label19", "Завершил(а) обучение в"), {fld("edEducated41")}),
        line({fld("edEducated42")}),
        line({fld("edEducated43")}),
        line(cap("lbFormOfEdu41", "Форма обучения:"), {fld("edFormOfEdu1")}),
        line({fld("edFormOfEdu2")}),
        line(cap("lbSpecial4", "Специальность:"), {fld("edSpecial41")}),
        line({fld("edSpecial42")}),
        line({fld("edSpecial43")}),
        line(cap("Label15", "Специализация:"), {fld("edEntry44")}),
        line({fld("edEducated44")}),
        heading(cap("Label16", "Курсовые работы (курсовое проектирование):")),
        line({fld("edReason4[1]")}),
        line({fld("edReason4[2]")}),
        line({fld("edReason4[3]")}),
        heading(cap("Label17", "Производственная (профессиональная) практика:")),
        line({fld("edEduDateFrom42")}),
        line({fld("edEduDateTo42")}),
        line(cap("lbDateOrder", "Документ содержит количество листов"), {fld("edOrder", Count)}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet4")}),
    };
}

// Edition 2 deals the fields out anew. edOrder is the patronymic; edNumToDipl4, edDateOut4 and
// edBirthDay4 are the day, month and year of birth; edEduDateFrom41 and edEduDateFrom42 the title
// of the earlier document; edEduDateTo41 the form of education; edSchool4[1] to edSchool4[6]
// further lines of the specialty; and edSpecial42 the level of the programme. The names of the
// schools go into the lines that end in edEntry44 and edEducated44.
Arrangement academ2()
{
    // edEntry41 and edEducated41 hold only a year, and the text after "г. в" starts in the next
    // field. In the programme rows the heading, the label, the field and the closing caption each
    // carry Cond::AcademSpo; a new piece of that phrase needs it too, or it won't follow the
    // others.
    return {
        heading(cap("lbAcademTitle", "АКАДЕМИЧЕСКАЯ СПРАВКА", Style::Title)),
        heading(cap("lAcademNum", nullptr, Style::Sample)),
        columnBreak(),
        wide({wgt("rgProfEduTypeAcadem", 1)}),
        sectionBreak(),
        line(cap("lbRegNo4", "Регистрационный №"), {fld("edRegNo4", Number)}),
        line(cap("lbStudent4", "Фамилия, имя, отчество"), {fld("edSurName4").hint(SurnameHint)}),
        line({fld("edName4").hint(NameHint)}),
        line({fld("edOrder").hint(PatronymicHint)}),
        line({fld("edNumToDipl4", Day).hint(DayHint), fld("edDateOut4", Month).hint(MonthHint),
              fld("edBirthDay4", Year).hint(YearHint),
              cap("lbBirthDay4", "(дата рождения)", Style::Small)}),
        line({fld("edTown4"), cap("lbTown4", "(место рождения)", Style::Small)}),
        line(cap("lbPrevDocum4", "Предыдущий документ об образовании"),
             {fld("edPrevDocum41", Year).under("lbDateOut4", "(год окончания)"),
              fld("edPrevDocum42").under("Label12", "(серия и № документа об образовании)"),
              cap("lbPrevDocumNo4", "№"), fld("edPrevDocum43", Number)}),
        line({fld("edEduDateFrom41").under("Label11", "(наименование документа об образовании)")}),
        line({fld("edEduDateFrom42")}),
        line(cap("lbFIO4", "Поступил(а) в"), {fld("edEntry41", Year), cap("Label18", "г. в"), fld("edEntry42")}),
        line({fld("edEntry43")}),
        line({fld("edEntry44").under("Label10", "(Наименование образовательного учреждения)")}),
        line(cap("lbEducated4", "Завершил(а) обучение в"),
             {fld("edEducated41", Year), cap("Label19", "г. в"), fld("edEducated42")}),
        line({fld("edEducated43")}),
        line({fld("edEducated44").under("Label13", "(Наименование образовательного учреждения)")}),
        line(cap("Label14", "Форма получения образования"), {fld("edEduDateTo41")}),
        line(cap("lbSpecial4", "Специальность"), {fld("edSpecial41")}),
        line({fld("edSchool4[1]")}),
        line({fld("edSchool4[2]")}),
        line({fld("edSchool4[3]")}),
        line({fld("edSchool4[4]")}),
        line({fld("edSchool4[5]")}),
        line({fld("edSchool4[6]")}),
        heading(cap("lbProgram4",
                    "Освоена основная профессиональная образовательная программа среднего профессионального")
                    .when(Cond::AcademSpo)),
        line(cap("lbProgramEdu4", "образования").when(Cond::AcademSpo),
             {fld("edSpecial42").when(Cond::AcademSpo).hint(LevelHint),
              cap("lbProgramLevel4", "подготовки").when(Cond::AcademSpo)}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet4")}),
    };
}

// ---- Certificate -------------------------------------------------------------------

Arrangement certificate01()
{
    // Serves editions 0 and 1. The plan is that of diplom01(), but there is no specialty, the
    // qualification has five lines, and no cbBold item stands beside a single line.
    // edTownCertificate0 is the first school line and has no condition, unlike edTownDiplom0.
    return {
        heading(cap("lbCertTitle", "СВИДЕТЕЛЬСТВО", Style::Title)),
        heading(cap("Label66", "ОБ УРОВНЕ КВАЛИФИКАЦИИ", Style::Subtitle)),
        columnBreak(),
        wide({wgt("rgProfEduTypeCert", 1)}),
        sectionBreak(),
        line(cap("lbSchoolCert", "Учебное заведение"), {fld("edTownCertificate0")}),
        line({fld("edTownCertificate")}),
        line({fld("edSchoolCertificate1")}),
        line({fld("edSchoolCertificate2")}),
        heading(cap("lbCertTitle2", "СВИДЕТЕЛЬСТВО", Style::Bold)),
        heading(cap("lbDecisionCert", "Решением\nГосударственной аттестационной комиссии", Style::Italic)),
        line({cap("lbFromCert", "от"), fld("edPresentDateCertificate", Date), cap("lbYearCert", "года")}),
        line(cap("lbStudentCert", "Фамилия, имя, отчество"), {fld("edStudentCertificate1")}),
        line({fld("edStudentCertificate2")}),
        line(cap("lbQualifyCert", "присваивается квалификация"), {fld("edQualifyCertificate1")}),
        line({fld("edQualifyCertificate2")}),
        line({fld("edQualifyCertificate3")}),
        line({fld("edQualifyCertificate4")}),
        line({fld("edQualifyCertificate5")}),
        line(cap("lbRegNoCert", "Регистрационный №"), {fld("edRegNoCertificate", Number)}),
        line(cap("lbDateOutCert", "Дата выдачи"), {fld("edDateOutCertificate", Date)}),
        sectionBreak(),
        wide({gap(), wgt("sbtCopyToCertSupList")}),
        wide({wgt("cbBold_Certificate"), wgt("cbItalic_Certificate"), wgt("cbCopySignDbl"), gap(),
              wgt("bbPrintSheet6")}),
    };
}

// The counterpart of diplom2(). edPresentDateCertificate and edDateOutCertificate hold a whole
// date in certificate01() but only the year here; the day and month go into the fields of the same
// names ending in 1 and 2.
Arrangement certificate2()
{
    // edStudentCertificate3, edSchoolCertificate3, edSchoolCertificate4 and the two signature
    // lines occur in this edition alone. The columns work as in diplom2(): the rows before the
    // second columnBreak() are the left one.
    return {
        heading(cap("lbCertTitle", "СВИДЕТЕЛЬСТВО", Style::Title)),
        heading(cap("Label66", "об уровне квалификации", Style::Subtitle)),
        columnBreak(),
        wide({wgt("rgProfEduTypeCert", 2)}),
        sectionBreak(),
        // Left column.
        heading(cap("lbIssuedCert", "Выдано")),
        line({fld("edStudentCertificate1")}),
        line({fld("edStudentCertificate2")}),
        line({fld("edStudentCertificate3")}),
        heading(cap("lbSchoolFullCert",
                    "(полное наименование образовательного учреждения\nи его местонахождение):", Style::Small)),
        line({fld("edTownCertificate0")}),
        line({fld("edTownCertificate")}),
        line({fld("edSchoolCertificate1")}),
        line({fld("edSchoolCertificate2")}),
        line({fld("edSchoolCertificate3")}),
        line({fld("edSchoolCertificate4")}),
        heading(cap("lbRegNoCert", "Регистрационный №")),
        wide({fld("edRegNoCertificate", Number)}),
        heading(cap("lbDateOutCert", "Дата выдачи")),
        wide({fld("edDateOutCertificate1", Day), fld("edDateOutCertificate2", Month), fld("edDateOutCertificate", Year),
              cap("lbYearOutCert", "года")}),
        // Right column.
        columnBreak(),
        heading(cap("lbDecisionCert", "Решением Государственной аттестационной комиссии", Style::Small)),
        line({cap("lbFromCert", "от"), fld("edPresentDateCertificate1", Day), fld("edPresentDateCertificate2", Month),
              fld("edPresentDateCertificate", Year), cap("lbYearCert", "года")}),
        heading(cap("lbQualifyCert", "присваивается квалификация")),
        line({fld("edQualifyCertificate1")}),
        line({fld("edQualifyCertificate2")}),
        line({fld("edQualifyCertificate3")}),
        line({fld("edQualifyCertificate4")}),
        line({fld("edQualifyCertificate5")}),
        heading(cap("lbPredGosAttComCert", "Председатель Государственной\nаттестационной комиссии")),
        line({fld("edPredGosAttComCert")}),
        heading(cap("lbRukObrazUchCert", "Руководитель образователь-\nного учреждения")),
        line({fld("edRukObrazUchCert")}),
        sectionBreak(),
        wide({gap(), wgt("sbtCopyToCertSupList")}),
        wide({wgt("cbBold_Certificate"), wgt("cbItalic_Certificate"), wgt("cbCopySignDbl"), gap(),
              wgt("bbPrintSheet6")}),
    };
}

// ---- Certificate supplement -----------------------------------------------------------

Arrangement certSup01()
{
    // Serves editions 0 and 1, where the fields hold what their names say: edSchool7[1] to
    // edSchool7[4] the school and edQualifyRow7[1] to edQualifyRow7[6] the qualification.
    // certSup2() uses both groups the other way round and has no DisciplineGrid7.
    return {
        wide({cap("lbCertSupTitle", "ПРИЛОЖЕНИЕ К СВИДЕТЕЛЬСТВУ", Style::Title), cap("lbNumToDipl7", "№"),
              fld("edNumToDipl7", Number)}),
        wide({fld("edRegNo7", Number).under("lbRegNo7", "(регистрационный номер)"),
              fld("edDateOut7", Date).under("lbDateOut7", "(дата выдачи)")}),
        line(cap("lbTown7", "Город"), {fld("edTown7")}),
        line(cap("lbSchool7", "Учебное заведение (построчно)"), {fld("edSchool7[1]")}),
        line({fld("edSchool7[2]")}),
        line({fld("edSchool7[3]")}),
        line({fld("edSchool7[4]")}),
        line(cap("lbFIO7", "Фамилия, имя, отчество"), {fld("edSurName7")}),
        line({fld("edName7")}),
        line(cap("lbBirthDay7", "Дата рождения"), {fld("edBirthDay7", Date)}),
        heading(cap("lbPrevDocum7", "Документ о предшествующем уровне образования:")),
        line({fld("edPrevDocum71")}),
        line({fld("edPrevDocum72")}),
        line({fld("edPrevDocum73")}),
        line(cap("lbDecision7", "Решением Государственной аттестационной комиссии"),
             {cap("lbFrom7", "от"), fld("edPresentDate7", Date), cap("lbYear7", "года")}),
        line(cap("lbPraktic7", "присвоена КВАЛИФИКАЦИЯ"), {fld("edQualifyRow7[1]")}),
        line({fld("edQualifyRow7[2]")}),
        line({fld("edQualifyRow7[3]")}),
        line({fld("edQualifyRow7[4]")}),
        line({fld("edQualifyRow7[5]")}),
        line({fld("edQualifyRow7[6]")}),
        wide({wgt("DisciplineGrid7")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet7")}),
    };
}

// Two groups trade places against certSup01(): edQualifyRow7[1] to edQualifyRow7[6] take the full
// name of the school, while edSchool7[1] to edSchool7[4] take the qualification, which goes on in
// edQualify5 and edQualify6. A value found by its field name therefore means something else once
// the edition changes.
Arrangement certSup2()
{
    // The birth date is made up of edPresentDate7 for the day, edDateOut7 for the month and
    // edBirthDay7 for the year; the date of the decision has fields of its own, edDate1 to
    // edDate3. The small print set with under() is more than decoration, since ItemCaption() names
    // the field above it by that text.
    return {
        heading(cap("lbCertSupTitle", "ПРИЛОЖЕНИЕ К СВИДЕТЕЛЬСТВУ", Style::Title)),
        line(cap("lbNumToDipl7", "Серия и номер"), {fld("edNumToDipl7", Number)}),
        line(cap("lbRegNo7", "Регистрационный №"), {fld("edRegNo7", Number)}),
        line(cap("lbFIO7", "Выдано"), {fld("edSurName7").hint(SurnameHint)}),
        line({fld("edName7").hint(NameHint)}),
        line({fld("edAddName7").hint(PatronymicHint)}),
        line({fld("edPresentDate7", Day).hint(DayHint), fld("edDateOut7", Month).hint(MonthHint),
              fld("edBirthDay7", Year).hint(YearHint),
              cap("lbBirthDay7", "(дата рождения)", Style::Small)}),
        line({fld("edTown7"), cap("lbTown7", "(место рождения)", Style::Small)}),
        heading(cap("lbSchoolFull7", FullSchoolName, Style::Small)),
        line({fld("edQualifyRow7[1]")}),
        line({fld("edQualifyRow7[2]")}),
        line({fld("edQualifyRow7[3]")}),
        line({fld("edQualifyRow7[4]")}),
        line({fld("edQualifyRow7[5]")}),
        line({fld("edQualifyRow7[6]")}),
        wide({cap("lbDateOut7", DecisionFrom), fld("edDate1", Day), fld("edDate2", Month), fld("edDate3", Year)}),
        line(cap("lbPraktic7", "присвоена квалификация"), {fld("edSchool7[1]")}),
        line({fld("edSchool7[2]")}),
        line({fld("edSchool7[3]")}),
        line({fld("edSchool7[4]")}),
        line({fld("edQualify5")}),
        line({fld("edQualify6")}),
        line(cap("lbPrevDocum7", "Предыдущий документ об образовании"),
             {fld("edPrevDocum71", Year).under("Label81", "(год окончания)"),
              fld("edPrevDocum72").under("Label82", "(серия и № документа об образовании)"),
              cap("lbPrevDocumNo7", "№"), fld("edPrevDocum73", Number)}),
        line({fld("edNameDoc1").under("Label74", "(наименование документа об образовании)")}),
        line({fld("edNameDoc2")}),
        sectionBreak(),
        wide({gap(), wgt("bbPrintSheet7")}),
    };
}

} // namespace

// The reference points into a table that lives until the program ends, so it may be kept. `page`
// is used as an index as it stands and must be below PageCount.
const Arrangement &ArrangementFor(DocumentPages::Page page, int edition)
{
    // An unknown edition is shown as edition 0: on AcademPage, edition 1 gives the table of
    // academ1(), while edition 7 gives that of academ0().
    if (edition < 0 || edition > 2)
        edition = 0;
    using P = DocumentPages;
    // The lambda runs once, on the first call, and fills the tables of all the pages; later calls
    // only index them.
    static const std::vector<std::array<Arrangement, 3>> tables = [] {
        std::vector<std::array<Arrangement, 3>> t(P::PageCount);
        // The position inside the braces is the edition. A page with one layout for editions 0 and
        // 1 names its builder twice, which gives each slot a copy. A page without a line here
        // would keep three empty arrangements.
        t[P::DiplomPage] = {diplom01(), diplom01(), diplom2()};
        t[P::SupplementSpoPage] = {supSpo01(false), supSpo01(true), supSpo2()};
        t[P::SupplementNpoPage] = {supNpo01(), supNpo01(), supNpo2()};
        t[P::Page2] = {page2(false), page2(false), page2(true)};
        t[P::Page3] = {page3(false), page3(false), page3(true)};
        // The one page with a separate builder for each edition.
        t[P::AcademPage] = {academ0(), academ1(), academ2()};
        t[P::CertificatePage] = {certificate01(), certificate01(), certificate2()};
        t[P::CertSupplementPage] = {certSup01(), certSup01(), certSup2()};
        return t;
    }();
    return tables[size_t(page)][size_t(edition)];
}

// `npo` matters in edition 2 alone; any other edition gets the same sentence for both kinds. That
// sentence is also written out in page3() as the text of Label87, so the two have to be changed
// together.
QString Page2HeaderText(int edition, bool npo)
{
    if (edition != 2)
        return QStringLiteral("За время обучения сдал(а) зачеты, промежуточные и итоговые экзамены по следующим "
                              "дисциплинам:");
    // The line break is part of the wording and falls inside a word: the first line ends in
    // "учеб-" and the second begins with "ную". An edit to either line has to keep them fitting
    // together.
    if (npo)
        return QStringList{
            QStringLiteral("За время обучения сдал(а) зачеты, экзамены по следующим дисциплинам (модулям), "
                           "прошел(а) учеб-"),
            QStringLiteral("ную (производственное обучение) и производственную практики, государственную "
                           "(итоговую) аттестацию"),
        }.join(u'\n');
    // Three lines against two for NPO, so the place that shows the heading needs room for three.
    return QStringList{
        QStringLiteral("За время обучения сдал(а) зачеты, экзамены по следующим дисциплинам (модулям), "
                       "выполнил(а)"),
        QStringLiteral("курсовые проекты (курсовое проектирование), прошел(а) учебную и производственную "
                       "практики,"),
        QStringLiteral("государственную (итоговую) аттестацию"),
    }.join(u'\n');
}

namespace {

// A caption as a name: one line, without the closing colon and the brackets of the
// small print under a field.
QString CaptionName(const char *text)
{
    // simplified() turns a line break into a single space, and the hyphen step below depends on
    // it: "образователь-\nного" must first become "образователь- ного".
    QString name = QString::fromUtf8(text).simplified();
    // The closing marks go before the brackets are looked at: in "(полное наименование …
    // местонахождение):" the bracket is the last character only once the colon is gone.
    while (name.endsWith(u':') || name.endsWith(u','))
        name.chop(1);
    // Only brackets at both ends are taken off: "(год окончания)" becomes "год окончания", while
    // "Курсовые проекты (работы)" keeps its own because it doesn't begin with one.
    if (name.startsWith(u'(') && name.endsWith(u')'))
        name = name.mid(1, name.size() - 2);
    // A hyphen at a line break joins the word again ("образователь-\nного").
    name.replace(QStringLiteral("- "), QString());
    // The step above joins at every "- ", so a caption that needs a dash between words must use a
    // long one, not a plain hyphen. Trimming again removes a space that stood just inside the
    // brackets.
    return name.trimmed();
}

} // namespace

// The tables hold no link from a field to its caption, so the link is worked out from the order.
// The first loop notes for each field which caption came last before it; the second finds the
// wanted field and counts the fields with the same caption. For edSchoolNPO[3] in supNpo01() six
// fields share the caption and this is the third, which gives "Учебное заведение (построчно),
// строка 3". Fields with a condition are counted whether or not it holds.
QString ItemCaption(const Arrangement &arrangement, const ItemRef &item)
{
    const QString wanted = ItemName(item);
    // Fields point to a caption by index and not by its text, as one wording may occur twice: "г.
    // в" stands in two rows of academ2(), and their fields must not be numbered together.
    struct Entry {
        int caption; // index into captions, -1 for none
        bool found;
    };
    QStringList captions;
    std::vector<Entry> fields;
    const auto setCaption = [&](const Cell &c) {
        // A null or empty caption is passed over, so the fields after it stay with the caption
        // before it.
        if (c.kind == CellKind::Caption && c.text && *c.text)
            captions << CaptionName(c.text);
    };
    for (const Row &row : arrangement) {
        // The label is taken before the cells because it stands in front of them; a caption cell
        // later in the row replaces it for the fields that follow.
        if (row.kind == RowKind::Line)
            setCaption(row.label);
        for (const Cell &cell : row.cells) {
            if (cell.kind == CellKind::Caption) {
                setCaption(cell);
                continue;
            }
            // Other cells, such as buttons and grids, neither name a field nor take up a line
            // number.
            if (cell.kind != CellKind::Field)
                continue;
            // Noted here and not acted on yet, because the number of lines under a caption is
            // known only after the whole table has been read.
            const bool found = QLatin1String(cell.name) == wanted;
            if (cell.note && cell.noteText) {
                // Small print right under a field names that field alone.
                captions << CaptionName(cell.noteText);
                // The note was just appended, so its index is size() - 1. With 4 captions so far
                // the note becomes index 4 and the empty one after it index 5, which the next
                // fields get unless a new caption comes first.
                fields.push_back({int(captions.size()) - 1, found});
                captions << QString(); // fields after it have no caption of their own
                continue;
            }
            // Before the first caption the list is empty, so this gives 0 - 1 = -1, the mark for
            // no caption.
            fields.push_back({int(captions.size()) - 1, found});
        }
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].found)
            continue;
        const int c = fields[i].caption;
        // Covers a field before the first caption and one that follows small print without a
        // caption of its own. The overload below then falls back to the field's plain name.
        if (c < 0 || captions[c].isEmpty())
            return {};
        int line = 0;
        int lines = 0;
        for (size_t j = 0; j < fields.size(); ++j) {
            if (fields[j].caption != c)
                continue;
            ++lines;
            if (j <= i)
                ++line;
        }
        // The number is added only when several fields share the caption; a lone field gets the
        // caption by itself.
        return lines > 1 ? QStringLiteral("%1, строка %2").arg(captions[c]).arg(line) : captions[c];
    }
    // The arrangement has no such field, for example because only another edition uses it.
    return {};
}

// Gives a text even where the table offers none: a grid cell is named by its column and index,
// another item by its caption, and an item without a caption by ItemName().
QString ItemCaption(const ItemRef &item, int edition)
{
    // Has to come before the lookup, since the tables know a grid only as one widget and hold
    // nothing about its cells.
    if (item.kind == ItemKind::GridCell)
        return QStringLiteral("%1, строка %2").arg(GridColumnCaption(item.column)).arg(item.index);
    // Only the page that PageOf() gives is searched. Its result goes into ArrangementFor() as an
    // index, so it has to be a valid page.
    const QString caption = ItemCaption(ArrangementFor(DocumentPages::Page(PageOf(item)), edition), item);
    return caption.isEmpty() ? ItemName(item) : caption;
}

// Edition 2 gives a single line in small letters, which reads on from the title "ДИПЛОМ". Any
// other edition gives four lines in capitals, and only the third depends on `npo`.
QString DiplomTitleText(int edition, bool npo)
{
    if (edition == 2)
        return npo ? QStringLiteral("о начальном профессиональном образовании")
                   : QStringLiteral("о среднем профессиональном образовании");
    return QStringList{
        QStringLiteral("ДИПЛОМ ЯВЛЯЕТСЯ"),
        QStringLiteral("ГОСУДАРСТВЕННЫМ ДОКУМЕНТОМ"),
        npo ? QStringLiteral("О НАЧАЛЬНОМ ПРОФЕССИОНАЛЬНОМ") : QStringLiteral("О СРЕДНЕМ ПРОФЕССИОНАЛЬНОМ"),
        QStringLiteral("ОБРАЗОВАНИИ"),
    }.join(u'\n');
}

// The kinds differ only in edition 2, by the letters НПА and СПА; any other edition has one sample
// for both, and `npo` has no effect.
QString DiplomSampleNumber(int edition, bool npo)
{
    if (edition == 2)
        return npo ? QStringLiteral("Образец номера бланка: 77 НПА 0001234")
                   : QStringLiteral("Образец номера бланка: 77 СПА 0001234");
    return QStringLiteral("Образец номера бланка: СТ 123456");
}

// No edition is asked for: lAcademNum, the caption in the Sample style on the academic
// certificate, occurs in academ2() alone.
QString AcademSampleNumber(bool npo)
{
    return npo ? QStringLiteral("Образец номера бланка: 77 НА 0001234")
               : QStringLiteral("Образец номера бланка: 77 СА 0001234");
}

} // namespace pages
