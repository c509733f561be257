/*
 * Builds the print-adjustment settings dialog from constexpr tables and moves values between its
 * controls and a Settings object held by reference. The constructor copies the settings, then
 * build() makes the widgets from the Tabs table and files them in maps by object name, and
 * FormShow() fills them. Picking an edition rewrites captions, the meaning of several fields and a
 * few settings at once. OK commits typed text and stores the controls into the settings, while
 * cancelling copies the opening snapshot back. The tables, maps and code are joined by control
 * names, so a name has to be spelled the same in each place.
 */
#include "settings/widgets/settingsdialog.h"

#include "printing/report.h"
#include "settings/settings.h"
#include "settings/widgets/spinedit.h"
#include "settings/widgets/tabrows.h"
#include "widgets/keyboardback.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

// --- the tabs as data -------------------------------------------------------------

namespace settingsdialog {

// Bounds and arrow step of a spin edit. The bounds may be replaced in buildTab by those of the key
// table, while the step given here stays.
struct Range {
    int minimum;
    int maximum;
    int step;
};

// The limits are the settings store's (SettingRange), which also bounds what a file
// holds; a spin edit of a stored value takes its key's limits from the key table.
constexpr Range rangeOf(SettingLimits limits, int step = 1) { return {limits.minimum, limits.maximum, step}; }
// The default range of an Entry, so a spin row without a range gets these bounds. The four
// right-half fields keep them, since they name no stored value whose limits could be looked up.
inline constexpr Range Wide = rangeOf(SettingRange::Wide);
inline constexpr Range Font = rangeOf(SettingRange::FontSize);
inline constexpr Range Small = rangeOf(SettingRange::Small);
// Step 2, so the arrows move this field by two. The step survives in buildTab even when the key
// table supplies other bounds.
inline constexpr Range Each = rangeOf(SettingRange::Each, 2);
inline constexpr Range Symbols = rangeOf(SettingRange::Symbols);

// The kinds of row the Tabs table can hold. Group and End must pair up inside one tab, because
// buildTab pushes a container on Group and pops it on End.
enum class Kind : unsigned char {
    Tab,    // a tab page: name, caption
    Group,  // a framed group inside the current container, up to its End
    End,
    Spin,   // a caption and a spin edit on a new row (or beside the previous one)
    Check,  // a check box on its own row
    Radio,  // a radio group on its own row: items separated by '|'
};

// One row of the Tabs table. It is a plain aggregate with defaults, so a row sets just the members
// its kind uses and the helpers below can fill it in constant expressions. The order of the first
// four members matters, since the helpers initialise them by position.
struct Entry {
    Kind kind;
    const char *name = "";
    const char *caption = "";
    // Null means the dialog handles the control by name, as with the right-half fields and
    // cbAdjustLinesRight. The loops in FormShow and BitBtnOKClick skip such rows when they copy
    // values.
    int Settings::*value = nullptr;  // spin edit, alignment check box: the value it edits
    // A check box row sets either this or value. BitBtnOKClick tests value first, so a row with
    // both would be stored as an alignment code.
    bool Settings::*flag = nullptr;  // check box of a flag
    Range range = Wide;
    // Keeps the current grid row and carries on at the next free column, so such a row has to
    // follow a spin row of the same container.
    bool beside = false;             // spin edit on the row of the previous one
    const char *after = nullptr;     // spin edit: text after it
    const char *hint = nullptr;
    // Captions separated by '|'. Their positions become the button ids and so the stored numbers:
    // the third item has id 2. Reordering them would change the meaning of values already saved.
    const char *items = nullptr;     // radio group
    int columns = 1;                 // radio group
};

// The helpers from here on let the Tabs table read like an outline of the dialog while it stays
// constexpr and costs no start-up code.
constexpr Entry tab(const char *name, const char *caption) { return {Kind::Tab, name, caption}; }
constexpr Entry group(const char *name, const char *caption) { return {Kind::Group, name, caption}; }
constexpr Entry end() { return {Kind::End}; }
constexpr Entry spin(const char *name, const char *caption, int Settings::*value, Range range = Wide)
{
    Entry e{Kind::Spin, name, caption, value};
    e.range = range;
    return e;
}
// Works on its own copy of the row and returns it, as followedBy and withHint do, so the modifiers
// can be nested around spin() inside the constexpr table.
constexpr Entry beside(Entry e)
{
    e.beside = true;
    return e;
}
constexpr Entry followedBy(Entry e, const char *text)
{
    e.after = text;
    return e;
}
constexpr Entry withHint(Entry e, const char *text)
{
    e.hint = text;
    return e;
}
// The two check() overloads are told apart by the type of the member pointer: an int member holds
// an alignment code, a bool member a plain flag. A bare nullptr would fit both, which is why the
// cbAdjustLinesRight row casts its null to the int form.
constexpr Entry check(const char *name, const char *caption, int Settings::*alignment)
{
    return {Kind::Check, name, caption, alignment};
}
constexpr Entry check(const char *name, const char *caption, bool Settings::*flag)
{
    Entry e{Kind::Check, name, caption};
    e.flag = flag;
    return e;
}
// The columns count sets how the buttons are laid out and does not affect their ids.
constexpr Entry radio(const char *name, const char *caption, const char *items, int columns)
{
    Entry e{Kind::Radio, name, caption};
    e.items = items;
    e.columns = columns;
    return e;
}

using S = Settings;

// Every tab in order with every control. Captions are those of editions 0 and 1;
// the edition tables below give the others. Spin edits without a value are
// filled and stored by the dialog's own rules (the page-1 right half).
constexpr Entry Tabs[] = {
    tab("tsMain", "Общие"),
    radio("rgSuplentVersion", " Версия Диплома и Приложения к диплому ", "1997 - 2006|2007 / 2008|2010 / 2011", 3),
    check("cbFontYcorr", "Корректировать позицию при уменьшении шрифта", &S::FontYcorr),
    check("cbEachSaveSet", "Сохранять настройки для каждого файла (Студента)", &S::EachSaveSet),
    group("gbAdjustAllPages", " Центрировать следующие строки на всех страницах "),
        check("cbTown", "Город", &S::AdjustTown),
        check("cbSchool", "Учебное заведение", &S::AdjustSchool),
        check("cbStudent", "Имя студента", &S::AdjustStudent),
        check("cbBirthDay", "День рождения", &S::AdjustBirthDay),
        check("cbAudTime", "Аудиторные часы", &S::AdjustAudTime),
        check("cbAdjustLinesRight", "Правая сторона приложений", static_cast<int S::*>(nullptr)),
    end(),
    group("gbAdjustSomePages", " Центрировать некоторые строки на страницах: "),
        check("cbAdjustLinesSup1", "Приложение к диплому (СПО)", &S::AdjustLinesSup1),
        check("cbAdjustLinesSup5", "Приложение к диплому (НПО)", &S::AdjustLinesSup5),
        check("cbAdjustLinesSup4", "Академическая справка", &S::AdjustLinesSup4),
        check("cbAdjustLinesSup7", "Приложение к Свидетельству", &S::AdjustLinesSup7),
    end(),

    tab("tsDiplom", "Диплом"),
    group("gbFontSizeDiplom", " Размер шрифта для страницы Диплома "),
        spin("sedFontSizeDiplomTown", "Размер шрифта строки 'Город':", &S::FontSizeDiplomTown),
        spin("sedFontSizeDiplomSchool", "Размер шрифта 'наименование учеб. заведения':", &S::FontSizeDiplomSchool),
        spin("sedFontSizeDiplomQualify", "'Квалификация':", &S::FontSizeDiplomQualify, Font),
        beside(spin("sedFontSizeDiplomSpecialicy", "'Специальность':", &S::FontSizeDiplomSpecialicy, Font)),
        spin("sedFontSizeDiplomRukPred", "Размер шрифта 'Председателя' и 'Руководителя':", &S::FontSizeDiplomRukPred),
    end(),
    group("gbDiplomDelta", " Сдвиг всей страницы Диплома "),
        spin("UpDownSetDiplomDeltaX", "По горизонтали:", &S::DiplomDeltaX),
        beside(spin("UpDownSetDiplomDeltaY", "По вертикали:", &S::DiplomDeltaY)),
    end(),
    group("gbMidDeltaYDiplom", " Сдвиги по вертикали для страницы Диплома "),
        spin("seMidDeltaYDiplom1", "Сдвиг по вертикали со строки с Датой:", &S::midDeltaYDiplom1),
        spin("seMidDeltaYDiplom2", "Сдвиг со строки 'Присваивается квалификация':", &S::midDeltaYDiplom2),
        spin("seMidDeltaYDiplom3", "Сдвиг со строки 'по профессии':", &S::midDeltaYDiplom3),
        spin("seMidDeltaYDiplom4", "Сдвиг со строки 'Регистрационный №':", &S::midDeltaYDiplom4),
        spin("seMidDeltaYDiplom5", "Сдвиг со строки 'Дата выдачи':", &S::midDeltaYDiplom5),
    end(),

    tab("tsSuplent1", "Приложение СПО"),
    group("gbSup1Right", " для 1 страницы (правая часть) "),
        spin("sedFontSizeSup1Town", "Размер шрифта строки 'Город':", &S::FontSizeSupTown, Font),
        spin("sedFontSizeSup1School", "Размер шрифта 'наименование учеб. заведения':", &S::FontSizeSupSchool, Font),
        spin("sedFontSizeSup1Qualify", "Размер шрифта строки 'Квалификация':", &S::FontSizeSupQualify, Font),
        spin("sedFontSizeSup1SpecRight", "Размер шрифта строки 'Специальность':", &S::FontSizeSupSpecRight, Font),
    end(),
    group("SetGBoxSup1Left", " для 1 страницы (левая часть) "),
        spin("sedFontSizeSup1CourseWork", "Размер шрифта строки 'Курсовая работа':", &S::FontSizeSupCourseWork, Font),
        spin("sedFontSizeSup1Praktic", "Размер шрифта строки 'Практика':", &S::FontSizeSupPraktic, Font),
        spin("sedFontSizeSup1NameDiplPrj", "Размер шрифта строки 'Квалиф. работа на тему':", &S::FontSizeSupNameDiplPrj, Font),
        spin("sedFontSizeSup1ExamMore", "Размер шрифта строки 'Итоговые экзамены':", &S::FontSizeSupExamMore, Font),
    end(),
    group("gbMaxSymbols", ""),
        spin("seMaxSymbols", "Максимальное количество символов в строке:", &S::MaxSymbols, Symbols),
    end(),

    tab("tsSuplent5", "Приложение НПО"),
    group("gbSupNPORight", " для 1 страницы (правая часть) "),
        spin("sedFontSizeSup5Town", "Размер шрифта строки 'Город':", &S::FontSizeSupTown, Font),
        spin("sedFontSizeSup5School", "Размер шрифта 'наименование учеб. заведения':", &S::FontSizeSupSchool, Font),
        spin("sedFontSizeSup5Qualify", "Размер шрифта строки 'Квалификация':", &S::FontSizeSup5Qualify, Font),
        spin("sedFontSizeSup5SpecRight", "Размер шрифта строки 'Специальность':", &S::FontSizeSup5SpecRight, Font),
    end(),
    group("gbSupNPOLeft", " для 1 страницы (левая часть) "),
        spin("sedFontSizeSup5Praktic", "Размер шрифта строки 'Практика':", &S::FontSizeSup5Praktic, Font),
        spin("sedFontSizeSup5NameDiplPrj", "Размер шрифта строки 'Практич.квалиф.работа':", &S::FontSizeSup5NameDiplPrj, Font),
        spin("sedFontSizeSup5Examen", "Размер шрифта строки 'Письмен. экзам. работа':", &S::FontSizeSup5Examen, Font),
        spin("sedFontSizeSup5ExamMore", "Размер шрифта строки 'Итоговые экзамены':", &S::FontSizeSup5ExamMore, Font),
    end(),
    group("gbMaxSymbolsDbl", ""),
        spin("seMaxSymbolsDbl", "Максимальное количество символов в строке:", &S::MaxSymbols, Symbols),
    end(),

    tab("tsSuplentShifts", "Сдвиги Приложения"),
    group("gbRightSup", " Сдвиг всей правой части 1-ой страницы Приложения "),
        spin("sedDeltaXRightSup", "По горизонтали:", nullptr),
        beside(spin("sedDeltaYRightSup", "По вертикали:", nullptr)),
        spin("sedDeltaLine1", "", nullptr),
        beside(spin("sedDeltaLine2", "", nullptr)),
    end(),
    group("gbMidDeltaYSup1", " Сдвиги по вертикали для 1 страницы Приложения "),
        spin("seMidDeltaYLeft1Sup1", "Сдвиг по вертикали со строки 'Поступил(а)':", &S::midDeltaYLeft1Sup1),
        spin("seMidDeltaYLeft2Sup1", "Сдвиг по вертикали со строки 'Специализация':", &S::midDeltaYLeft2Sup1),
        spin("seMidDeltaYLeft3Sup1", "Сдвиг со строки 'Производственная практика':", &S::midDeltaYLeft3Sup1),
        spin("seMidDeltaYLeft4Sup1", "Со строки 'выпускная квалификационная работа':", &S::midDeltaYLeft4Sup1),
        spin("seMidDeltaYLeft5Sup1", "Со строки 'Итоговый экзамен по отд. дисцип-ам':", &S::midDeltaYLeft5Sup1),
        spin("seMidDeltaYRight1Sup1", "Со строки 'Решение гос. аттестац. комиссии':", &S::midDeltaYRight1Sup1),
        spin("seMidDeltaYRight2Sup1", "Со строки 'Присваивается квалификация':", &S::midDeltaYRight2Sup1),
    end(),
    group("gbDelta1", " Сдвиг всей 1-ой страницы Приложения "),
        spin("UpDownSetDeltaX1", "По горизонтали:", &S::DeltaX1),
        beside(spin("UpDownSetDeltaY1", "По вертикали:", &S::DeltaY1)),
    end(),

    tab("tsSecondPage", "2 Страница"),
    group("gbSecondPage", " для 2 страницы Академической справки / Приложения "),
        group("gbDelta2", " Смещение страницы "),
            spin("UpDownSetDeltaX2", "По горизонтали", &S::DeltaX2),
            beside(spin("UpDownSetDeltaY2", "По вертикали", &S::DeltaY2)),
        end(),
        group("gbColumns2", " Смещения на странице "),
            spin("UpDownSetDeltaXCol2", "2 колонка", &S::DeltaXColumn2),
            beside(spin("UpDownSetDeltaXCol3", "3 колонка", &S::DeltaXColumn3)),
            beside(spin("seDeltaYsign2", "Сдвиг подписи:", &S::DeltaYsign2)),
            radio("SetRGoxSup", "",
                  "54 строки (весь лист)|62 строки (весь лист)|58 строк (сдвоенные)|54 строки (2010)|94 строки", 2),
            withHint(spin("seColsHeight", "Высота поля надписи", &S::ColsHeight), "Высота поля надписи"),
            withHint(beside(spin("seColsDeltaH", "Расстояние между осями полей", &S::ColsDeltaH)),
                     "Расстояние между осями полей"),
        end(),
        group("GroupBox58dblsrt", " Подстройки для 58 сдвоенных строк "),
            spin("sedDoubleStrDeltaY1", "Смещение строк 1", &S::DoubleStrDeltaY1, Small),
            followedBy(beside(spin("sedDoubleStrForEach1", "каждые", &S::DoubleStrForEach1, Each)), "строк(и)"),
            spin("sedDoubleStrDeltaY2", "Смещение строк 2", &S::DoubleStrDeltaY2, Small),
            followedBy(beside(spin("sedDoubleStrForEach2", "каждые", &S::DoubleStrForEach2, Each)), "строк(и)"),
        end(),
        group("gbFontColumns", " Шрифт "),
            spin("sedFontSizeCol12", "предметы:", &S::FontSizeColumn12),
            beside(spin("sedFontSizeCol3", "3-я колонка:", &S::FontSizeColumn3)),
        end(),
    end(),
    radio("rgSaveStyle", "Способ сохранения строк предметов с часами и оценками", "Колонками|Строками", 2),

    tab("tsAcadem", "Академическая справка"),
    group("gbAcadem", " для 1 страницы Академической справки "),
        group("gbDelta4", " Смещение страницы "),
            spin("UpDownSetDeltaX4", "По горизонтали", &S::DeltaX4),
            beside(spin("UpDownSetDeltaY4", "По вертикали", &S::DeltaY4)),
        end(),
        group("gbColumns4", " Смещения на странице "),
            spin("UpDownSetDeltaXCol42", "2 колонка", &S::DeltaXColumn42),
            beside(spin("UpDownSetDeltaXCol43", "3 колонка", &S::DeltaXColumn43)),
            spin("sedDeltaXRightAcademSup4", "Сдвиг всей правой части по горизонтали:", &S::DeltaXRightAcademSup),
            spin("sedDeltaYRightAcademSup4", "Сдвиг всей правой части по вертикали:", &S::DeltaYRightAcademSup),
            spin("sedFontSizeSup4Town", "Размер шрифта строки 'Город':", &S::FontSizeSupTown4, Font),
            spin("sedFontSizeSup4School", "Размер шрифта 'наименование учеб. заведения':", &S::FontSizeSupSchool4, Font),
            spin("sedFontSizeSup4Reason", "Размер шрифта строки 'Причина отчисления':", &S::FontSizeSup4Reason, Font),
            spin("sedFontSizeCol3Academ", "Размер шрифта 3-ей колонки (с оценками):", &S::FontSizeColumn3Academ),
        end(),
    end(),

    tab("tsCertificate", "Свидетельство"),
    group("gbCertificate", " для страницы Свидетельства "),
        spin("UpDownSetCertificateDeltaX", "Сдвиг по горизонтали:", &S::CertificateDeltaX),
        beside(spin("UpDownSetCertificateDeltaY", "Сдвиг по вертикали:", &S::CertificateDeltaY)),
        spin("sedFontSizeCertificateTown", "Размер шрифта строки 'Город':", &S::FontSizeCertificateTown),
        spin("sedFontSizeCertificateSchool", "Размер шрифта 'наименование учеб. заведения':",
             &S::FontSizeCertificateSchool),
        spin("sedFontSizeCertificateQualify", "Размер шрифта строки 'Квалификация':", &S::FontSizeCertificateQualify,
             Font),
    end(),
    group("gbMidDeltaYCert", " Сдвиги по вертикали для страницы Свидетельства "),
        spin("seMidDeltaYCert1", "Сдвиг по вертикали со строки с Датой:", &S::midDeltaYCert1),
        spin("seMidDeltaYCert2", "Сдвиг со строки 'Присваивается квалификация':", &S::midDeltaYCert2),
        spin("seMidDeltaYCert3", "Сдвиг со строки 'Регистрационный №':", &S::midDeltaYCert3),
        spin("seMidDeltaYCert4", "Сдвиг со строки 'Дата выдачи':", &S::midDeltaYCert4),
    end(),

    tab("tsCertificateSup", "Приложение к Свидетельству"),
    group("gbCertSup", " для 1 страницы Приложения к Свидетельству "),
        group("gbDelta7", " Смещение страницы "),
            spin("UpDownSetDeltaX7", "По горизонтали", &S::DeltaX7),
            beside(spin("UpDownSetDeltaY7", "По вертикали", &S::DeltaY7)),
        end(),
        group("gbColumns7", " Смещения на странице "),
            spin("UpDownSetDeltaXCol72", "2 колонка", &S::DeltaXColumn72),
            beside(spin("UpDownSetDeltaXCol73", "3 колонка", &S::DeltaXColumn73)),
            spin("sedDeltaXRightCertSup7", "Сдвиг всей правой части по горизонтали:", &S::DeltaXRightCertSup),
            spin("sedDeltaYRightCertSup7", "Сдвиг всей правой части по вертикали:", &S::DeltaYRightCertSup),
            spin("sedFontSizeSup7Town", "Размер шрифта строки 'Город':", &S::FontSizeSup7Town, Font),
            spin("sedFontSizeSup7School", "Размер шрифта 'наименование учеб. заведения':", &S::FontSizeSup7School, Font),
            spin("sedFontSizeSup7Qualify", "Размер шрифта строки 'Квалификация':", &S::FontSizeSup7Qualify, Font),
            spin("sedFontSizeCol3Cert", "Размер шрифта 3-ей колонки (с оценками):", &S::FontSizeColumn3Cert),
        end(),
    end(),
};

// Captions that depend on the edition: [0] editions 0 and 1, [1] edition 2.
// An entry naming a group box sets its title, any other its spin edit's caption.
struct EditionCaption {
    // Must equal the name of a row in Tabs. A group box is looked up first, then the label of a
    // spin edit.
    const char *control;
    const char *text[2];
};

// Page 1 and its shifts, on opening and on every pick of an edition.
constexpr EditionCaption ShiftCaptions[] = {
    {"gbRightSup", {" Сдвиг всей правой части 1-ой страницы Приложения ", " Расстояния между строками "}},
    {"sedDeltaXRightSup", {"По горизонтали:", "_deltaLine0"}},
    {"sedDeltaYRightSup", {"По вертикали:", "_deltaH1"}},
    {"sedDeltaLine1", {"", "_deltaLine"}},
    {"sedDeltaLine2", {"", "_deltaH2"}},
    {"seMidDeltaYLeft1Sup1", {"Сдвиг по вертикали со строки 'Поступил(а)':", "Сдвиг после строки 'Серия и номер':"}},
    {"seMidDeltaYLeft2Sup1", {"Сдвиг по вертикали со строки 'Специализация':", "Сдвиг строки 'Приложение содержит':"}},
    {"seMidDeltaYLeft3Sup1",
     {"Сдвиг со строки 'Производственная практика':", "Со строки 'Освоена осн. професс. образ. прогр.':"}},
    {"seMidDeltaYLeft4Sup1",
     {"Со строки 'выпускная квалификационная работа':", "Со строки 'Док-т о предш. уровне образования':"}},
    {"seMidDeltaYLeft5Sup1",
     {"Со строки 'Итоговый экзамен по отд. дисцип-ам':", "Со строки 'Итоговый экзамен по отд. дисцип-ам':"}},
    {"seMidDeltaYRight1Sup1",
     {"Со строки 'Решение гос. аттестац. комиссии':", "Со строки 'Решение гос. аттестац. комиссии':"}},
    {"seMidDeltaYRight2Sup1", {"Со строки 'Присваивается квалификация':", "Со строки 'Нормативный срок обучения':"}},
};

// The academic certificate tab: [0] editions 0 and 1, [1] edition 2 on opening,
// [2] edition 2 picked in the dialog.
struct AcademCaption {
    // Names a spin edit, whose label takes the text. applyAcademCaptions picks the column.
    const char *control;
    const char *text[3];
};

// Columns 1 and 2 differ in the first row alone; the other two rows repeat the same text, so one
// index serves the whole table.
constexpr AcademCaption AcademCaptions[] = {
    {"sedDeltaXRightAcademSup4",
     {"Сдвиг всей правой части по горизонтали:", "Сдвиг со строки 'Предыдущий документ об обр.'",
      "Сдвиг со строки 'Предыдущий документ об образ'"}},
    {"sedDeltaYRightAcademSup4",
     {"Сдвиг всей правой части по вертикали:", "Сдвиг со строки 'Поступил(а)'", "Сдвиг со строки 'Поступил(а)'"}},
    {"sedFontSizeCol3Academ",
     {"Размер шрифта 3-ей колонки (с оценками):", "Сдвиг со строки 'Завершил(а) обучение'",
      "Сдвиг со строки 'Завершил(а) обучение'"}},
};

// The certificate supplement tab, set on opening only.
constexpr EditionCaption CertSupplementCaptions[] = {
    {"UpDownSetDeltaXCol72", {"2 колонка", "Сдвиг серии и №"}},
    {"UpDownSetDeltaXCol73", {"3 колонка", ""}},
    {"sedDeltaXRightCertSup7",
     {"Сдвиг всей правой части по горизонтали:", "Сдвиг со строки 'Наименование учеб. заведения'"}},
    {"sedDeltaYRightCertSup7",
     {"Сдвиг всей правой части по вертикали:", "Сдвиг со строки 'Решение аттестац. комиссии'"}},
    {"sedFontSizeCol3Cert",
     {"Размер шрифта 3-ей колонки (с оценками):", "Сдвиг со строки 'Предыдущий документ об обр.'"}},
};

// Height of a grid text box and distance between row axes for each grid layout
// of SetRGoxSup: [0] editions 0 and 1, [1] edition 2.
struct ColumnGeometry {
    // Goes into seColsHeight, and the distance into seColsDeltaH, when SetRGoxSupClick reacts to a
    // layout.
    int height;
    int distance;
};
// The second index is the button id in SetRGoxSup, so the five columns follow the order of its
// items. The editions differ in items 1 and 4: item 1 gives 17 and 14 in editions 0 and 1 but 15
// and 12 in edition 2, and item 4 gives a distance of 8 against 7.
constexpr ColumnGeometry GridGeometry[2][5] = {
    {{17, 16}, {17, 14}, {17, 14}, {17, 14}, {10, 8}},
    {{17, 16}, {15, 12}, {17, 14}, {17, 14}, {10, 7}},
};

// Page numbers of the settings commands and the tab each opens.
constexpr const char *PageTabs[] = {"tsDiplom", "tsSuplent1", "tsSuplent5", "tsSecondPage",
                                    "tsAcadem", "tsCertificate", "tsCertificateSup"};

} // namespace settingsdialog

using namespace settingsdialog;

namespace {

// Width in pixels of the spin edits. buildTab also uses it as the minimum width of the column that
// separates two pairs on one row.
constexpr int SpinWidth = 64;

// The tables hold UTF-8 char literals because a QString cannot be a member of these constexpr
// tables. Captions and control names become QStrings here, at the time of use.
QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Object name of the caption beside a spin edit: "sedDeltaLine1" gives "lbsedDeltaLine1". The text
// after a spin edit adds "After" to the same name.
QString labelName(const QString &control) { return QStringLiteral("lb") + control; }

// Which way a spin edit moves text on the sheet in an edition; None: it is no shift
// (a font size). Several fields shift along another axis in edition 2.
enum class Axis { None, Across, Down };

// One spin edit and its direction in both edition groups. A row is needed for fields that shift in
// just one of them too.
struct ShiftAxis {
    const char *name;
    Axis axis[2]; // [0] editions 0 and 1, [1] edition 2
};

// A spin edit missing from this list counts as no shift and gets no millimetre label. The names
// must match those in Tabs. Rows with two different axes, such as sedDeltaXRightSup (Across, then
// Down), are fields whose meaning changes with the edition.
constexpr ShiftAxis ShiftAxes[] = {
    {"UpDownSetDiplomDeltaX", {Axis::Across, Axis::Across}},
    {"UpDownSetDiplomDeltaY", {Axis::Down, Axis::Down}},
    {"seMidDeltaYDiplom1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYDiplom2", {Axis::Down, Axis::Down}},
    {"seMidDeltaYDiplom3", {Axis::Down, Axis::Down}},
    {"seMidDeltaYDiplom4", {Axis::Down, Axis::Down}},
    {"seMidDeltaYDiplom5", {Axis::Down, Axis::Down}},
    {"sedDeltaXRightSup", {Axis::Across, Axis::Down}},
    {"sedDeltaYRightSup", {Axis::Down, Axis::Down}},
    {"sedDeltaLine1", {Axis::None, Axis::Down}},
    {"sedDeltaLine2", {Axis::None, Axis::Down}},
    {"seMidDeltaYLeft1Sup1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYLeft2Sup1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYLeft3Sup1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYLeft4Sup1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYLeft5Sup1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYRight1Sup1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYRight2Sup1", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaX1", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaY1", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaX2", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaY2", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaXCol2", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaXCol3", {Axis::Across, Axis::Across}},
    {"seDeltaYsign2", {Axis::Down, Axis::Down}},
    {"seColsHeight", {Axis::Down, Axis::Down}},
    {"seColsDeltaH", {Axis::Down, Axis::Down}},
    {"sedDoubleStrDeltaY1", {Axis::Down, Axis::Down}},
    {"sedDoubleStrDeltaY2", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaX4", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaY4", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaXCol42", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaXCol43", {Axis::Across, Axis::Across}},
    {"sedDeltaXRightAcademSup4", {Axis::Across, Axis::Down}},
    {"sedDeltaYRightAcademSup4", {Axis::Down, Axis::Down}},
    {"sedFontSizeCol3Academ", {Axis::None, Axis::Down}},
    {"UpDownSetCertificateDeltaX", {Axis::Across, Axis::Across}},
    {"UpDownSetCertificateDeltaY", {Axis::Down, Axis::Down}},
    {"seMidDeltaYCert1", {Axis::Down, Axis::Down}},
    {"seMidDeltaYCert2", {Axis::Down, Axis::Down}},
    {"seMidDeltaYCert3", {Axis::Down, Axis::Down}},
    {"seMidDeltaYCert4", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaX7", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaY7", {Axis::Down, Axis::Down}},
    {"UpDownSetDeltaXCol72", {Axis::Across, Axis::Across}},
    {"UpDownSetDeltaXCol73", {Axis::Across, Axis::Across}},
    {"sedDeltaXRightCertSup7", {Axis::Across, Axis::Down}},
    {"sedDeltaYRightCertSup7", {Axis::Down, Axis::Down}},
    {"sedFontSizeCol3Cert", {Axis::None, Axis::Down}},
};

// Searches the table by name. Editions other than 2 share the first column, and that includes -1,
// which stands for no edition chosen.
Axis ShiftAxisOf(const QString &name, int edition)
{
    for (const ShiftAxis &s : ShiftAxes)
        if (name == QLatin1String(s.name))
            return s.axis[edition == 2 ? 1 : 0];
    return Axis::None;
}


// The page-1 left-half sizes that start at 0, "the layout's size": the NPO ones
// held in memory only and the SPO ones a settings file may lack.
bool isLayoutSizeKey(int Settings::*value)
{
    // Compares member pointers, so the answer depends on the setting a row edits and not on the
    // name of its control.
    return value == &Settings::FontSizeSup5Praktic || value == &Settings::FontSizeSup5NameDiplPrj
           || value == &Settings::FontSizeSup5Examen || value == &Settings::FontSizeSupCourseWork
           || value == &Settings::FontSizeSupPraktic || value == &Settings::FontSizeSupNameDiplPrj;
}

// Tells the user what picking edition 1 has just set in rgSuplentVersionClick: grid item 2 and the
// column shifts -60 and -55. The text has to change together with those values.
const QString Edition1Message =
    QStringLiteral("Для второй страницы приложения\nколичество строк установлено равным 58 (сдвоенные)\n"
                   "а также скорректированы смещения колонок с оценками.");

// The message box used when the caller supplies none. exec() returns after the user has closed it,
// so the code that reacts to the pick waits here.
void DefaultInformation(QWidget *parent, const QString &message)
{
    // NoButton keeps Qt from adding a standard button, and the button added below carries the
    // fixed caption "OK" whatever translation is loaded.
    QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

// --- construction -----------------------------------------------------------------

TSettings::TSettings(Settings &settings, int pageNumber, QWidget *parent, InformationBox information)
    : QDialog(parent), m_settings(settings), m_information(std::move(information))
{
    // An empty callback is replaced once here, so rgSuplentVersionClick can call m_information
    // without a test.
    if (!m_information)
        m_information = DefaultInformation;
    // The snapshot reject() restores. It is taken before anything can write to the settings,
    // because picking an edition changes them while the dialog is still open.
    m_opened = std::make_unique<Settings>(settings);
    // The order matters: FormShow looks the widgets up in the maps that build() fills. The
    // millimetre texts come last because valueChanged stays silent when a field is set to the
    // value it already has, so a field left at its initial value would show no text.
    build();
    FormShow(pageNumber);
    showMillimetres();
}

// Defined here, where settings.h makes Settings a complete type, as deleting the snapshot in
// m_opened requires.
TSettings::~TSettings() = default;

// Runs the dialog modally on the caller's settings. On true they hold the values from the
// controls; on false reject() has put back what they were on entry. Saving them to a file is left
// to the caller.
bool TSettings::Run(Settings &settings, int pageNumber, QWidget *parent, InformationBox information)
{
    // The keyboard goes back where it was when the dialog closes.
    const widgets::KeyboardBack keyboardBack;
    // Declared after keyboardBack, so it is destroyed first and the focus is restored when the
    // dialog is already gone.
    TSettings dialog(settings, pageNumber, parent, std::move(information));
    return dialog.exec() == QDialog::Accepted;
}

// Turns a page number of the main window into the object name of a tab: 0 gives "tsDiplom", 3
// gives "tsSecondPage".
const char *TSettings::TabForPage(int pageNumber)
{
    // The bound is taken from the table, so a page added to PageTabs needs no change here. A
    // negative number or one past the end falls through to the general tab.
    if (pageNumber >= 0 && pageNumber < int(std::size(PageTabs)))
        return PageTabs[pageNumber];
    return "tsMain";
}

// Creates the widgets, fills the name maps and connects the signals, without reading a setting.
// Values come later from FormShow, so the mirrored pairs are already connected when the first
// values arrive.
void TSettings::build()
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Настройки"));
    // A fixed dialog border; its close button cancels, as "Отмена" and Esc do.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *top = new QVBoxLayout(this);
    // The dialog takes its size from the layout's size hint and cannot be resized by hand. A
    // caption that grew would therefore resize the whole window, which is why widths are reserved
    // further down.
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto *title = new QLabel(QStringLiteral("Значения подстроек"), this);
    title->setObjectName(QStringLiteral("lbTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    top->addWidget(title);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    // The tab captions go into as many lines as the pages' width needs.
    auto *rows = new TabRows(m_tabs, this);
    auto *pageControl = new QVBoxLayout;
    pageControl->setSpacing(0);
    pageControl->addWidget(rows);
    pageControl->addWidget(m_tabs);
    top->addLayout(pageControl);

    // One page per Tab entry, built from its entries.
    const int count = int(std::size(Tabs));
    // Walks the flat table tab by tab: i stands on a Tab row, and next runs to the following Tab
    // row or to the end. This relies on the first row of Tabs being a Tab.
    for (int i = 0; i < count;) {
        int next = i + 1;
        while (next < count && Tabs[next].kind != Kind::Tab)
            ++next;
        // Passes a slice of the table that starts with the Tab row itself, so buildTab can name
        // the page from entry 0.
        QWidget *page = buildTab(Tabs + i, next - i);
        m_tabs->addTab(page, text(Tabs[i].caption));
        i = next;
    }

    // Must follow the loop, since the size hint of the tab widget depends on the pages that were
    // added to it.
    rows->setRowWidth(m_tabs->sizeHint().width());

    auto *bottom = new QHBoxLayout;
    // What the box does: the toolbar's settings button opens the tab of the page in front.
    auto *posTab = new QCheckBox(QStringLiteral("Открывать вкладку страницы, открытой в главном окне"), this);
    posTab->setObjectName(QStringLiteral("cbPosTab"));
    posTab->setToolTip(QStringLiteral("Кнопка настроек на панели сразу покажет вкладку той страницы, "
                                      "что открыта в главном окне"));
    // This box stands outside the tabs and has no row in the table. Putting it in m_checks lets
    // FormShow and BitBtnOKClick reach it by name, but their loops over Tabs pass it by.
    m_checks.insert(posTab->objectName(), posTab);
    bottom->addWidget(posTab);
    bottom->addStretch(1);
    auto *ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    // Enter presses this button while no other auto-default button has the focus.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &TSettings::BitBtnOKClick);
    bottom->addWidget(ok);
    auto *cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("BitBtnCancel"));
    // Without this a focused Cancel would become the default button and Enter would discard the
    // changes.
    cancel->setAutoDefault(false);
    cancel->setMinimumWidth(90);
    connect(cancel, &QPushButton::clicked, this, &TSettings::reject);
    bottom->addWidget(cancel);
    top->addLayout(bottom);

    // Captions that change with the edition keep the room of their longest text,
    // so the dialog keeps its size.
    auto reserve = [this](const char *control, std::initializer_list<const char *> texts) {
        // m_labels holds the captions of spin edits. A group box such as gbRightSup is not among
        // them, so the lookup gives null and its title gets no reserved width.
        QLabel *l = m_labels.value(text(control));
        if (!l)
            return;
        int widest = 0;
        // Measured in the label's own font, so the reserve fits the current style. The longest
        // text sets the minimum, and a shorter caption leaves the columns where they are.
        for (const char *t : texts)
            widest = std::max(widest, l->fontMetrics().horizontalAdvance(text(t)));
        l->setMinimumWidth(widest);
    };
    for (const EditionCaption &c : ShiftCaptions)
        reserve(c.control, {c.text[0], c.text[1]});
    for (const AcademCaption &c : AcademCaptions)
        reserve(c.control, {c.text[0], c.text[1], c.text[2]});
    for (const EditionCaption &c : CertSupplementCaptions)
        reserve(c.control, {c.text[0], c.text[1]});

    // Hidden in some editions without the neighbours moving.
    for (const char *name : {"sedDeltaLine1", "sedDeltaLine2", "seDeltaYsign2"}) {
        // The casts give both pointers one type, which a braced list in a range-for needs. Keeping
        // the size of hidden widgets lets applyPage1Edition hide them while their grid cells stay
        // as wide as before.
        for (QWidget *w : {static_cast<QWidget *>(spin(name)), static_cast<QWidget *>(label(name))}) {
            QSizePolicy p = w->sizePolicy();
            p.setRetainSizeWhenHidden(true);
            w->setSizePolicy(p);
        }
    }

    // Both fields of each pair edit the same setting: the town size, the school size and the line
    // length. BitBtnOKClick stores the rows in table order, so the later one would overwrite the
    // earlier if they could differ.
    mirror("sedFontSizeSup1Town", "sedFontSizeSup5Town");
    mirror("sedFontSizeSup1School", "sedFontSizeSup5School");
    mirror("seMaxSymbols", "seMaxSymbolsDbl");

    // A pick emits idToggled twice, once for the button released and once for the one pressed. The
    // test lets the second through, ignores signals until FormShow has finished, and skips an
    // edition that is already in force.
    connect(radioGroup(QStringLiteral("rgSuplentVersion")), &QButtonGroup::idToggled, this,
            [this](int id, bool checked) {
                if (checked && m_loaded && id != m_edition)
                    rgSuplentVersionClick(id);
            });
    // Reacts to the user's own picks. setRadioIndex blocks the signals of the group, so code that
    // sets the layout itself has to call SetRGoxSupClick afterwards.
    connect(radioGroup(QStringLiteral("SetRGoxSup")), &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SetRGoxSupClick();
    });
}

// Builds one page from its slice of the table. Nesting is kept in a stack of containers: Group
// opens a level inside the current one, End closes it, and other rows go into the level on top.
// Besides returning the page, it files the widgets it makes in the maps by name.
QWidget *TSettings::buildTab(const Entry *entries, int count)
{
    // Each container (the page, a group box) lays its rows out in one grid:
    // caption, spin edit, [caption, spin edit, ...], text after; groups, check boxes
    // and radio groups take a whole row.
    struct Level {
        // The parent for new widgets of this container. The row starts at -1 so that the first
        // ++row gives 0, and column is the next free cell of the current spin row.
        QWidget *widget;
        QGridLayout *grid;
        int row = -1;
        int column = 0;
    };
    auto *page = new QWidget;
    // FormShow finds the tab to open by this object name.
    page->setObjectName(text(entries[0].name));
    std::vector<Level> levels;
    levels.push_back({page, new QGridLayout(page)});

    auto finish = [](Level &level) {
        // columnCount() is one past the last used column, so the stretch goes to an empty column
        // at the right. It takes up the spare width and the captions and fields stay together at
        // the left.
        level.grid->setColumnStretch(level.grid->columnCount(), 1);
    };

    for (int i = 1; i < count; ++i) {
        const Entry &e = entries[i];
        // A reference into the vector, which a push_back may invalidate. The Group case therefore
        // finishes its work on the parent level before it pushes the new one.
        Level &at = levels.back();
        const QString name = text(e.name);
        switch (e.kind) {
        case Kind::Tab:
            break;
        case Kind::Group: {
            auto *box = new QGroupBox(text(e.caption), at.widget);
            box->setObjectName(name);
            m_groups.insert(name, box);
            // A column span of -1 reaches to the right edge of the grid, so the box covers the
            // columns of the spin rows around it.
            at.grid->addWidget(box, ++at.row, 0, 1, -1);
            auto *grid = new QGridLayout(box);
            grid->setVerticalSpacing(4);
            levels.push_back({box, grid});
            break;
        }
        case Kind::End:
            // The container is finished when it closes, because its number of columns is known
            // just then. The page's own level is not closed here but after the loop.
            finish(levels.back());
            levels.pop_back();
            break;
        case Kind::Spin: {
            // A plain spin row starts a new grid row at column 0. A row marked beside continues
            // after the last cell: with caption, edit and millimetre label in columns 0 to 2, the
            // next caption lands in column 3 and column 2 gets the minimum width.
            if (!e.beside) {
                ++at.row;
                at.column = 0;
            } else if (at.column > 0) {
                // A little air between the pairs of one row.
                at.grid->setColumnMinimumWidth(at.column - 1, SpinWidth);
            }
            auto *caption = new QLabel(text(e.caption), at.widget);
            caption->setObjectName(labelName(name));
            Range limits = e.range;
            if (const SettingLimits *stored = e.value ? SettingLimitsOf(e.value) : nullptr)
                limits = rangeOf(*stored, e.range.step);
            auto *edit = new SpinEdit(limits.minimum, limits.maximum, limits.step, at.widget);
            edit->setObjectName(name);
            edit->setFixedWidth(SpinWidth);
            // A '&' in the caption would move the focus to the edit, and screen readers can take
            // the field's name from its label.
            caption->setBuddy(edit);
            if (e.hint) {
                edit->setToolTip(text(e.hint));
                caption->setToolTip(text(e.hint));
            }
            at.grid->addWidget(caption, at.row, at.column++);
            at.grid->addWidget(edit, at.row, at.column++);
            if (e.after) {
                auto *after = new QLabel(text(e.after), at.widget);
                after->setObjectName(labelName(name) + QStringLiteral("After"));
                at.grid->addWidget(after, at.row, at.column++);
            }
            // Both edition groups are asked because the widgets are built once and the edition can
            // change later. sedDeltaLine1, for example, has no axis in editions 0 and 1 but shifts
            // down in edition 2.
            if (ShiftAxisOf(name, 0) != Axis::None || ShiftAxisOf(name, 2) != Axis::None) {
                auto *mm = new QLabel(at.widget);
                mm->setObjectName(QStringLiteral("mm") + name);
                // Room for a long sample text, so the columns do not jump as the value gains
                // digits or a minus sign.
                mm->setMinimumWidth(mm->fontMetrics().horizontalAdvance(QStringLiteral("-500 ед. ≈ -139,57 мм")));
                at.grid->addWidget(mm, at.row, at.column++);
                m_millimetres.insert(name, mm);
                // The label is the context object, so the connection ends with it. The name is
                // captured by value because the local string is gone by the time the signal fires.
                connect(edit, &QSpinBox::valueChanged, mm, [this, name] { showMillimetres(name); });
            }
            m_spins.insert(name, edit);
            m_labels.insert(name, caption);
            break;
        }
        case Kind::Check: {
            auto *box = new QCheckBox(text(e.caption), at.widget);
            box->setObjectName(name);
            at.grid->addWidget(box, ++at.row, 0, 1, -1);
            m_checks.insert(name, box);
            break;
        }
        case Kind::Radio: {
            auto *box = new QGroupBox(text(e.caption), at.widget);
            box->setObjectName(name);
            auto *grid = new QGridLayout(box);
            auto *buttons = new QButtonGroup(box);
            buttons->setObjectName(name + QStringLiteral("Buttons"));
            const QStringList items = text(e.items).split(QLatin1Char('|'));
            // Division rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so items 0 to 2
            // fill the first column and items 3 and 4 the second. With 3 items in 3 columns there
            // is one row and the buttons stand side by side.
            const int rows = (int(items.size()) + e.columns - 1) / e.columns;
            for (int k = 0; k < items.size(); ++k) {
                auto *b = new QRadioButton(items.at(k), box);
                b->setObjectName(name + QString::number(k));
                // The explicit id is the item's position. It is what checkedId() returns and what
                // the settings store.
                buttons->addButton(b, k);
                // Items run down the first column, then the next.
                grid->addWidget(b, k % rows, k / rows);
            }
            at.grid->addWidget(box, ++at.row, 0, 1, -1);
            m_groups.insert(name, box);
            // Kept apart from m_groups, which holds the frame under the same name: the frame
            // serves enabling and titles, the button group the choice.
            m_radios.insert(name, buttons);
            break;
        }
        }
    }
    // With the groups closed by their End rows, the page itself is what remains here. It alone
    // gets a stretching row below its last one, so a short page keeps its contents at the top.
    while (!levels.empty()) {
        finish(levels.back());
        if (levels.size() == 1)
            levels.back().grid->setRowStretch(levels.back().row + 1, 1);
        levels.pop_back();
    }
    return page;
}

// These lookups give null for an unknown name. A control renamed in Tabs therefore has to be
// renamed in the caption and axis tables and in the string literals below as well.
QButtonGroup *TSettings::radioGroup(const QString &name) const { return m_radios.value(name); }
SpinEdit *TSettings::spin(const char *name) const { return m_spins.value(text(name)); }
QLabel *TSettings::label(const char *name) const { return m_labels.value(text(name)); }

// Gives -1 when no button is chosen, and that value is stored as it is on OK.
int TSettings::radioIndex(const QString &name) const { return radioGroup(name)->checkedId(); }

// Selects a button without setting off the reaction connected in build(), so the caller decides
// whether the reaction should run.
void TSettings::setRadioIndex(const QString &name, int index)
{
    QButtonGroup *group = radioGroup(name);
    // Holds back the signals of the group, including idToggled, until the function returns. The
    // buttons themselves still change state and repaint.
    const QSignalBlocker block(group);
    const int count = int(group->buttons().size());
    // A value past the last item chooses the last one; a negative one chooses none.
    if (index >= count)
        index = count - 1;
    if (index < 0) {
        // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted while
        // the buttons are cleared and then restored.
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    group->button(index)->setChecked(true);
}

// Converts report units to millimetres with a separate factor for each direction, hence the need
// to know the axis. The Russian locale gives a decimal comma and two places whatever the system
// language is.
QString TSettings::MillimetresText(int units, bool across)
{
    const double mm = units * (across ? ReportUnit::MillimetresX : ReportUnit::MillimetresY);
    return QStringLiteral("%1 ед. ≈ %2 мм").arg(units).arg(QLocale(QLocale::Russian).toString(mm, 'f', 2));
}

// Refreshes the labels in one go. It is needed after an edition pick, where a field can change its
// axis while its value, and so its signal, stays the same.
void TSettings::showMillimetres()
{
    for (auto it = m_millimetres.cbegin(); it != m_millimetres.cend(); ++it)
        showMillimetres(it.key());
}

void TSettings::showMillimetres(const QString &spinName)
{
    QLabel *mm = m_millimetres.value(spinName);
    if (!mm)
        return;
    // Uses m_edition, so that has to be up to date before the call. A field with no axis in this
    // edition gets an empty text and tip, but its label stays in the grid and keeps its width.
    const Axis axis = ShiftAxisOf(spinName, m_edition);
    mm->setText(axis == Axis::None ? QString()
                                   : MillimetresText(m_spins.value(spinName)->value(), axis == Axis::Across));
    // The direction in the tip too: not every caption names it.
    mm->setToolTip(axis == Axis::Across ? QStringLiteral("Сдвиг по горизонтали; больше — правее")
                   : axis == Axis::Down ? QStringLiteral("Сдвиг по вертикали; больше — ниже")
                                        : QString());
}

// Ties two spin edits together in both directions. It does not loop: setValue with the value
// already shown emits nothing, so the echo stops after one step.
void TSettings::mirror(const char *a, const char *b)
{
    SpinEdit *first = spin(a);
    SpinEdit *second = spin(b);
    connect(first, &QSpinBox::valueChanged, second, &QSpinBox::setValue);
    connect(second, &QSpinBox::valueChanged, first, &QSpinBox::setValue);
}

// --- opening ----------------------------------------------------------------------

void TSettings::FormShow(int pageNumber)
{
    Settings &s = m_settings;
    // Held false until the end, so that filling the controls is not taken for a user's pick of an
    // edition.
    m_loaded = false;
    // The edition as rgSuplentVersion can show it (a value past the last item as
    // the last one, a negative one as none); every edition rule of the dialog
    // follows what it shows, so that OK stores the right half under the keys it
    // was read from.
    m_edition = s.SuplentVersion > 2 ? 2 : std::max(s.SuplentVersion, -1);
    // For example, a stored 5 becomes 2, 1 stays 1 and -4 becomes -1. The stored number itself is
    // left alone until the user picks an edition or presses OK.
    const int edition = m_edition;

    // 1. The tab: the page's own one only when asked for.
    m_checks.value(QStringLiteral("cbPosTab"))->setChecked(s.modePositionTab);
    // A page number outside the known pages also ends at "tsMain", through TabForPage.
    const char *tabName = s.modePositionTab ? TabForPage(pageNumber) : "tsMain";
    m_tabs->setCurrentWidget(m_tabs->findChild<QWidget *>(text(tabName)));

    // 2. Every spin edit, limited to its range.
    for (const Entry &e : Tabs)
        if (e.kind == Kind::Spin && e.value)
            m_spins.value(text(e.name))->setValue(s.*e.value);
    // These four fields have no setting in the table, so the loop above passed them by. What they
    // show depends on the edition.
    showRightHalf(edition);
    // The left-half sizes that start at 0, "the layout's own size": the field
    // shows that size, and OK keeps the 0 unless the user picks another size
    // (its lower bound would otherwise be stored and print those lines tiny).
    m_layoutSizes.clear();
    for (const Entry &e : Tabs)
        if (e.kind == Kind::Spin && e.value && isLayoutSizeKey(e.value) && s.*e.value == 0) {
            // The loop above has already put the stored 0 into the field, raised to the lower
            // bound if that is higher; this replaces it. The name is remembered so that
            // BitBtnOKClick can tell the layout's size from one stored as a number.
            m_spins.value(text(e.name))->setValue(LeftHalfLayoutFontSize);
            m_layoutSizes.append(text(e.name));
        }

    // 3. The grid layout with its reaction; the stored sizes win over its defaults.
    setRadioIndex(QStringLiteral("SetRGoxSup"), s.mode_N_Discipl);
    // Called by hand because setRadioIndex blocks the signal. It enables or disables the group for
    // doubled rows, but also overwrites four fields that step 2 had filled, so the lines below
    // load them again.
    SetRGoxSupClick();
    spin("seColsHeight")->setValue(s.ColsHeight);
    spin("seColsDeltaH")->setValue(s.ColsDeltaH);
    spin("sedFontSizeCol12")->setValue(s.FontSizeColumn12);
    spin("sedFontSizeCol3")->setValue(s.FontSizeColumn3);

    // 4. Centring: checked for a centred code.
    for (const Entry &e : Tabs)
        if (e.kind == Kind::Check && e.value)
            m_checks.value(text(e.name))->setChecked(AdjustFlag(s.*e.value));
    // One box stands for a whole array: its first element decides what is shown, and OK writes the
    // same code to the rest.
    m_checks.value(QStringLiteral("cbAdjustLinesRight"))->setChecked(AdjustFlag(s.AdjustLinesSupRight[0]));

    // 5. Edition (without the effects of a pick), storage style, flags.
    setRadioIndex(QStringLiteral("rgSuplentVersion"), edition);
    setRadioIndex(QStringLiteral("rgSaveStyle"), s.SaveStyle);
    for (const Entry &e : Tabs)
        if (e.kind == Kind::Check && e.flag)
            m_checks.value(text(e.name))->setChecked(s.*e.flag);

    // 6. Page 1 for the edition.
    applyPage1Edition(edition);

    // 7. The academic certificate and the certificate supplement for the edition;
    // the grade-column value means a font size in editions 0 and 1, a shift in 2.
    applyAcademCaptions(edition, true);
    applyCertSupplementCaptions(edition);
    // Just the two values 0 and 10 are exchanged: a stored 0 shows as 10 in editions 0 and 1, and
    // a stored 10 shows as 0 in edition 2. A value such as 12 is shown as stored in either case.
    for (const char *name : {"sedFontSizeCol3Academ", "sedFontSizeCol3Cert"}) {
        SpinEdit *edit = spin(name);
        if (edition != 2 && edit->value() == 0)
            edit->setValue(10);
        else if (edition == 2 && edit->value() == 10)
            edit->setValue(0);
    }

    // 8.
    m_loaded = true;
}

// --- reactions --------------------------------------------------------------------

void TSettings::rgSuplentVersionClick(int edition)
{
    // The four right-half fields stand for other settings in edition 2 (line
    // spacings) than in editions 0 and 1 (shifts of the right half): what they
    // show is kept under the keys of the edition left, and they show the stored
    // values of the edition picked, so that OK never stores a shift as a spacing.
    if ((m_edition == 2) != (edition == 2)) {
        // Text still being typed becomes the field's value first; otherwise storeRightHalf would
        // keep the previous number for the edition being left.
        for (const char *name : {"sedDeltaXRightSup", "sedDeltaYRightSup", "sedDeltaLine1", "sedDeltaLine2"})
            spin(name)->commitText();
        // Must run before showRightHalf, which overwrites the same four fields, and with the old
        // edition, which still decides the settings they belong to.
        storeRightHalf(m_edition);
        showRightHalf(edition);
    }
    // Set before the steps below because showMillimetres takes the axes from it and
    // SetRGoxSupClick the row of GridGeometry.
    m_edition = edition;
    // Written at once and not on OK, like the right-half values above. These are the changes
    // reject() has to undo.
    m_settings.SuplentVersion = edition;
    showMillimetres();
    SpinEdit *col2 = spin("UpDownSetDeltaXCol2");
    SpinEdit *col3 = spin("UpDownSetDeltaXCol3");
    // The grade-column value of the academic certificate and of the certificate
    // supplement is a font size in editions 0 and 1 and a shift in edition 2.
    const auto gradeColumn = [this](bool asShift) {
        // The same exchange as on opening, applied to what the fields show now. Going from edition
        // 1 to 2 turns 10 into 0, and going back turns 0 into 10, while other numbers are carried
        // over unchanged.
        for (const char *name : {"sedFontSizeCol3Academ", "sedFontSizeCol3Cert"}) {
            SpinEdit *edit = spin(name);
            if (!asShift && edit->value() == 0)
                edit->setValue(10);
            else if (asShift && edit->value() == 10)
                edit->setValue(0);
        }
    };
    const QString grid = QStringLiteral("SetRGoxSup");
    switch (edition) {
    case 0:
        // Item 1 is the layout of 62 rows. The call below then sets font size 9, height 17 and
        // distance 14, since m_edition is already 0.
        setRadioIndex(grid, 1);
        SetRGoxSupClick();
        col2->setValue(0);
        col3->setValue(0);
        applyAcademCaptions(edition, false);
        gradeColumn(false);
        break;
    case 1:
        // Item 2 is the layout of 58 doubled rows, which also enables the group with the
        // adjustments for doubled rows. The font size becomes 10, the height 17 and the distance
        // 14.
        setRadioIndex(grid, 2);
        SetRGoxSupClick();
        col2->setValue(-60);
        col3->setValue(-55);
        // Comes after the values it speaks of have been set.
        m_information(this, Edition1Message);
        applyAcademCaptions(edition, false);
        gradeColumn(false);
        break;
    case 2:
        // Item 3 is the 2010 layout of 54 rows, with font size 10, height 17 and distance 14.
        setRadioIndex(grid, 3);
        SetRGoxSupClick();
        col2->setValue(0);
        col3->setValue(0);
        applyAcademCaptions(edition, false);
        gradeColumn(true);
        break;
    default:
        break;
    }
    applyPage1Edition(edition);
}

// Puts the defaults of the chosen grid layout into the font and geometry fields, replacing what
// they showed. FormShow therefore loads the stored values again after calling it.
void TSettings::SetRGoxSupClick()
{
    const int item = radioIndex(QStringLiteral("SetRGoxSup"));
    // 62 rows take size 9 and 94 rows size 7; the other layouts, and no choice at all, take 10.
    const int fontSize = item == 1 ? 9 : item == 4 ? 7 : 10;
    spin("sedFontSizeCol12")->setValue(fontSize);
    spin("sedFontSizeCol3")->setValue(fontSize);
    // With no layout chosen the item is -1, and height and distance stay as they are instead of
    // reading outside the table. Item 4 in edition 2, for example, gives height 10 and distance 7.
    if (item >= 0 && item < 5) {
        const ColumnGeometry g = GridGeometry[m_edition == 2 ? 1 : 0][item];
        spin("seColsHeight")->setValue(g.height);
        spin("seColsDeltaH")->setValue(g.distance);
    }
    // Item 2 is the doubled layout. Disabling the group keeps the numbers in its fields, and OK
    // still stores them.
    m_groups.value(QStringLiteral("GroupBox58dblsrt"))->setEnabled(item == 2);
}

// The four right-half fields: line spacings in edition 2, the right half's
// shifts (and two unused zeros) in editions 0 and 1.
void TSettings::showRightHalf(int edition)
{
    const Settings &s = m_settings;
    const bool e2 = edition == 2;
    // The pairing of fields and settings has to match storeRightHalf, or switching editions back
    // and forth would move values between settings.
    spin("sedDeltaXRightSup")->setValue(e2 ? s._deltaLine0 : s.DeltaXRightSup);
    spin("sedDeltaYRightSup")->setValue(e2 ? s._deltaH1 : s.DeltaYRightSup);
    spin("sedDeltaLine1")->setValue(e2 ? s._deltaLine : 0);
    spin("sedDeltaLine2")->setValue(e2 ? s._deltaH2 : 0);
}

// The reverse of showRightHalf. In editions 0 and 1 the two sedDeltaLine fields are not stored, so
// the line spacings of edition 2 keep their values while another edition is in use.
void TSettings::storeRightHalf(int edition)
{
    Settings &s = m_settings;
    if (edition == 2) {
        s._deltaLine0 = spin("sedDeltaXRightSup")->value();
        s._deltaH1 = spin("sedDeltaYRightSup")->value();
        s._deltaLine = spin("sedDeltaLine1")->value();
        s._deltaH2 = spin("sedDeltaLine2")->value();
    } else {
        s.DeltaXRightSup = spin("sedDeltaXRightSup")->value();
        s.DeltaYRightSup = spin("sedDeltaYRightSup")->value();
    }
}

// Gives the controls of page 1 the captions and state of an edition. It runs both on opening and
// on a pick, so it sets each state in both directions and does not rely on what was shown before.
void TSettings::applyPage1Edition(int edition)
{
    const bool e2 = edition == 2;
    for (const EditionCaption &c : ShiftCaptions) {
        const QString name = text(c.control);
        const QString caption = text(c.text[e2 ? 1 : 0]);
        // Being in m_groups is what marks a name as a group box; the other names in the table are
        // spin edits, whose label takes the text.
        if (QGroupBox *box = m_groups.value(name))
            box->setTitle(caption);
        else
            m_labels.value(name)->setText(caption);
    }
    for (const char *name : {"sedDeltaLine1", "sedDeltaLine2"}) {
        // The caption is hidden together with its field. Both keep their space, as build()
        // arranged, so the neighbours do not move.
        for (QWidget *w : {static_cast<QWidget *>(spin(name)), static_cast<QWidget *>(label(name))}) {
            w->setVisible(e2);
            w->setEnabled(e2);
        }
    }
    // This field stays visible in edition 2 but cannot be changed there; its caption is the same
    // in both columns of ShiftCaptions.
    spin("seMidDeltaYLeft5Sup1")->setEnabled(!e2);
    label("seMidDeltaYLeft5Sup1")->setEnabled(!e2);

    spin("seDeltaYsign2")->setVisible(e2);
    label("seDeltaYsign2")->setVisible(e2);
    m_groups.value(QStringLiteral("SetGBoxSup1Left"))->setEnabled(!e2);
    m_groups.value(QStringLiteral("gbSupNPOLeft"))->setEnabled(!e2);
    // Runs after FormShow has shown the stored size, so in edition 2 the 10 replaces it in the
    // field, both on opening and on a pick.
    if (e2)
        spin("sedFontSizeSup5NameDiplPrj")->setValue(10);
}

void TSettings::applyAcademCaptions(int edition, bool onOpening)
{
    // Editions other than 2 use column 0. Edition 2 uses column 1 when the dialog opens with it
    // and column 2 when it is picked.
    const int column = edition != 2 ? 0 : onOpening ? 1 : 2;
    for (const AcademCaption &c : AcademCaptions)
        label(c.control)->setText(text(c.text[column]));
}

void TSettings::applyCertSupplementCaptions(int edition)
{
    for (const EditionCaption &c : CertSupplementCaptions)
        label(c.control)->setText(text(c.text[edition == 2 ? 1 : 0]));
}

// --- OK ---------------------------------------------------------------------------

void TSettings::BitBtnOKClick()
{
    // The whole form is copied into the settings here, the edition last but for three simple
    // values. Nothing is checked again, since the spin edits keep their values within their
    // limits.
    Settings &s = m_settings;
    // A field still being typed counts with what it shows (an erased one as its
    // lower bound), mirrored fields included.
    for (SpinEdit *edit : std::as_const(m_spins))
        edit->commitText();

    for (const Entry &e : Tabs)
        if (e.kind == Kind::Spin && e.value) {
            // Mirrored rows write the same setting twice with equal numbers, so the order of the
            // rows makes no difference.
            const int value = m_spins.value(text(e.name))->value();
            // Both conditions are needed: the setting was 0 on opening and the field still shows
            // the layout's size. Another number is stored as it is, and a size that was stored as
            // a number equal to the layout's stays that number.
            const bool layoutSize = m_layoutSizes.contains(text(e.name)) && value == LeftHalfLayoutFontSize;
            s.*e.value = layoutSize ? 0 : value;
        }

    // With no edition chosen this is -1, which is stored like editions 0 and 1 and written back as
    // the version.
    const int edition = radioIndex(QStringLiteral("rgSuplentVersion"));
    storeRightHalf(edition);
    if (edition == 2) {
        // Edition 2 has no right half.
        s.DeltaXRightSup = 0;
        s.DeltaYRightSup = 0;
    }

    s.mode_N_Discipl = radioIndex(QStringLiteral("SetRGoxSup"));

    for (const Entry &e : Tabs) {
        if (e.kind != Kind::Check)
            continue;
        const bool checked = m_checks.value(text(e.name))->isChecked();
        // AdjustCode turns the tick back into a code, as AdjustFlag turned the code into a tick.
        // The row with neither pointer, cbAdjustLinesRight, falls through both tests and is stored
        // after the loop.
        if (e.value)
            s.*e.value = AdjustCode(checked);
        else if (e.flag)
            s.*e.flag = checked;
    }
    s.AdjustLinesSupRight.fill(AdjustCode(m_checks.value(QStringLiteral("cbAdjustLinesRight"))->isChecked()));

    s.SuplentVersion = edition;
    s.SaveStyle = radioIndex(QStringLiteral("rgSaveStyle"));
    s.modePositionTab = m_checks.value(QStringLiteral("cbPosTab"))->isChecked();
    m_closing = true;
    // Ends exec() with Accepted, so Run returns true. The settings must be complete by this line.
    accept();
}

// The common way out for Cancel, Esc and the window's close button, since QDialog sends the latter
// two through this virtual method.
void TSettings::reject()
{
    // Picking an edition changed the settings at once: they go back.
    m_settings = *m_opened;
    // Comes after the restore, so a caller that sees the dialog rejected already finds the old
    // settings.
    QDialog::reject();
}

void TSettings::closeEvent(QCloseEvent *event)
{
    // The window's close button cancels.
    QDialog::closeEvent(event);
}

// Also runs when the window system shows the window again, so the dialog returns to the centre
// then.
void TSettings::showEvent(QShowEvent *event)
{
    // The base class places the dialog over its parent, so the move below has to come afterwards
    // to win.
    QDialog::showEvent(event);
    // Centred on the screen, whatever window opened it.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // For a free area of 1920 by 1040 at the origin, center() is (959, 519); a dialog of 800
        // by 600 then goes to (559, 219). The available geometry leaves out taskbars, so the
        // dialog is centred in the usable part.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}
