/*
 * Turns opened data files into rows of a register of issued documents and checks them.
 * BuildRegister reads the files one by one. RegisterDocumentsOf makes up to three documents from
 * each record, CheckFileDocuments judges them while the record is still open, and CheckAcrossFiles
 * compares the documents of all files once the loop ends. Each fact carries the record item it
 * came from, so a finding can lead back to a field. The Columns table turns a document into cells
 * and also feeds the check for empty fields, so captions used in the checks must match the table.
 */
#include "register/register.h"
#include "datafile/opendatafile.h"
#include "document/record.h"
#include "text/strings.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// ---- reading the record ----

bool IsEdition2(int edition)
{
    // Any value besides 0 and 1 counts as edition 2, so a higher number also takes the three-part
    // dates and the separate patronymic line.
    return edition != 0 && edition != 1;
}

// The form that the comparisons and splits below build on: no tabs or line breaks, single spaces,
// nothing blank at either end.
QString Clean(const QString &text)
{
    // Most texts are clean already: they are returned shared, without a copy.
    bool clean = text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace());
    // text[i - 1] is not reached at i = 0: a text that begins with a space has already made
    // `clean` false, and the loop does not start.
    for (qsizetype i = 0; clean && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        clean = c != u'\t' && c != u'\n' && c != u'\r' && !(c == u' ' && text[i - 1] == u' ');
    }
    return clean ? text : CollapseSpaces(ControlsToSpaces(text)).trimmed();
}

// The item goes along even when the text is empty, so that a finding about an empty field still
// knows where to lead the user.
RegisterFact FactOf(const Record &r, Field f)
{
    return {Clean(r.text(f)), ItemRef::field(f)};
}

// The first filled of the items.
RegisterFact FirstOf(const Record &r, std::initializer_list<Field> fields)
{
    for (Field f : fields) {
        RegisterFact fact = FactOf(r, f);
        if (!fact.text.isEmpty())
            return fact;
    }
    // When nothing is filled the fact points to the first field listed, so the order of the list
    // decides both which value wins and where an empty one is reported.
    return {QString(), fields.size() ? std::optional<ItemRef>(ItemRef::field(*fields.begin())) : std::nullopt};
}

// Lines of one text joined by single spaces; the item of the first line.
RegisterFact Joined(const Record &r, std::initializer_list<ItemRef> items)
{
    QStringList parts;
    for (const ItemRef &i : items) {
        const QString t = Clean(r.text(i));
        if (!t.isEmpty())
            parts << t;
    }
    return {parts.join(u' '), items.size() ? std::optional<ItemRef>(*items.begin()) : std::nullopt};
}

// Reads only the first `count` of the fields, because the editions use different numbers of lines:
// with five fields and a count of 4 the fifth is not looked at. The list must not be empty, since
// its first field becomes the item.
RegisterFact JoinedFields(const Record &r, std::initializer_list<Field> fields, int count)
{
    QStringList parts;
    int n = 0;
    for (Field f : fields) {
        if (n++ >= count)
            break;
        const QString t = Clean(r.text(f));
        if (!t.isEmpty())
            parts << t;
    }
    return {parts.join(u' '), ItemRef::field(*fields.begin())};
}

// Keeps the typed text beside the reading: DateCell shows it when the date cannot be read, and
// CheckDate quotes it.
RegisterDate DateOf(const QString &text, const ItemRef &item)
{
    RegisterDate d;
    d.text = text;
    d.item = item;
    d.reading = ReadDate(text, &d.date);
    return d;
}

// A whole date in one item (editions 0 and 1).
RegisterDate WholeDate(const Record &r, Field f)
{
    return DateOf(Clean(r.text(f)), ItemRef::field(f));
}

// A date of three items: day, month (a name in the genitive or a number), year (edition 2).
RegisterDate SplitDate(const Record &r, Field day, Field month, Field year)
{
    const QString d = Clean(r.text(day)), m = Clean(r.text(month)), y = Clean(r.text(year));
    if (d.isEmpty() && m.isEmpty() && y.isEmpty())
        return {{QString(), ItemRef::field(day)}, DateReading::Empty, {}};
    // The parts are joined in the form ReadDate knows best: "5", "марта" and "2004" become "5
    // марта 2004". When a part is empty, the item returned is that of the first empty part, so day
    // and year without a month lead to the month field.
    QString text = d;
    for (const QString *p : {&m, &y})
        if (!p->isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + *p;
    // A part left empty makes no date, however the rest reads.
    if (d.isEmpty() || m.isEmpty() || y.isEmpty())
        return {{text, ItemRef::field(d.isEmpty() ? day : m.isEmpty() ? month : year)}, DateReading::Unreadable, {}};
    return DateOf(text, ItemRef::field(day));
}

// Only the year is kept from the text, while the item stays that of the source; a text without a
// year gives an empty fact that still has its field.
RegisterFact YearFact(const RegisterFact &from)
{
    return {YearIn(from.text), from.item};
}

// Surname, name and patronymic from the name lines of one page: edition 2 keeps them
// on three lines; the older editions keep the name and the patronymic on line 2.
void NameFrom(const Record &r, int edition, Field line1, Field line2, std::optional<Field> line3,
              RegisterDocument &doc)
{
    // All three name facts are set anew on each call, so Diplom and Certificate can try one page
    // after another without mixing parts of two pages.
    doc.surname = FactOf(r, line1);
    doc.name = FactOf(r, line2);
    if (line3 && IsEdition2(edition)) {
        doc.patronymic = FactOf(r, *line3);
        return;
    }
    doc.patronymic = {QString(), ItemRef::field(line2)};
    const qsizetype space = doc.name.text.lastIndexOf(u' ');
    if (space > 0) {
        doc.patronymic.text = doc.name.text.mid(space + 1);
        doc.name.text = doc.name.text.left(space);
    }
}

// A document is in the register when its number or registration number is filled; the
// rest of one that is not is never read.
bool Counts(const RegisterDocument &doc)
{
    return !doc.seriesNumber.text.isEmpty() || !doc.regNo.text.isEmpty();
}

// One filled part is enough to keep a page's name; another page is tried only when all three parts
// are empty.
bool NameEmpty(const RegisterDocument &doc)
{
    return doc.surname.text.isEmpty() && doc.name.text.isEmpty() && doc.patronymic.text.isEmpty();
}

// Unless the companion was read, CopySign is not consulted and the status stays empty, instead of
// calling the document an original.
QString StatusOf(const OpenedDataFile &opened)
{
    if (!opened.companionRead)
        return QString();
    return opened.settings.CopySign ? QStringLiteral("Дубликат") : QStringLiteral("Оригинал");
}

// The level of the diploma: the supplement page whose number is filled tells; when both
// or neither are, the diploma kind of the settings does.
bool DiplomIsNpo(const Record &r, const Settings &settings)
{
    const bool spo = !Clean(r.text(Field::edNumToDipl)).isEmpty();
    const bool npo = !Clean(r.text(Field::edNumToDiplNPO)).isEmpty();
    if (spo != npo)
        return npo;
    return settings.ProfEduType == 1 || settings.ProfEduType == 3;
}

// The level has to be settled first: it picks the number, registration, entry, study period, name
// and birth fields read below. For a document that does not count, the early return leaves
// everything after the numbers unset, and RegisterDocumentsOf drops it.
RegisterDocument Diplom(const QString &file, const OpenedDataFile &opened)
{
    const Record &r = opened.record;
    const int ed = opened.settings.SuplentVersion;
    const bool ed2 = IsEdition2(ed);
    RegisterDocument doc;
    doc.file = file;
    doc.kind = RegisterDocumentKind::Diplom;
    doc.npo = DiplomIsNpo(r, opened.settings);
    doc.status = StatusOf(opened);
    const Field numToDipl = doc.npo ? Field::edNumToDiplNPO : Field::edNumToDipl;
    const Field regNo = doc.npo ? Field::edRegNoNPO : Field::edRegNo;
    doc.seriesNumber = FirstOf(r, {numToDipl, Field::edNumToDiplSequel});
    // The diploma's own registration number wins over the one on its level's supplement page, and
    // that over the sequel page. CheckFileDocuments compares the same fields with each other, so a
    // difference hidden by this choice is still reported.
    doc.regNo = FirstOf(r, {Field::edRegNoDiplom, regNo, Field::edRegNoSequel});
    if (!Counts(doc))
        return doc;
    doc.issued = ed2 ? SplitDate(r, Field::edDateOutDiplom1, Field::edDateOutDiplom2, Field::edDateOutDiplom)
                     : WholeDate(r, Field::edDateOutDiplom);
    doc.specialty = JoinedFields(r,
                                 {Field::edSpecDiplom1, Field::edSpecDiplom2, Field::edSpecDiplom3,
                                  Field::edSpecDiplom4, Field::edSpecDiplom5},
                                 ed2 ? 5 : 4);
    doc.qualification = JoinedFields(r,
                                     {Field::edQualifyDiplom1, Field::edQualifyDiplom2, Field::edQualifyDiplom3,
                                      Field::edQualifyDiplom4, Field::edQualifyDiplom5},
                                     ed2 ? 5 : 3);
    // Edition 2 gets no year of entry: there edEntry2 and edEntryNPO2 hold the day of birth, as
    // birthOn below reads them, and would be mistaken for part of the entry text.
    if (!ed2) {
        // "Поступил(а) в" holds the year of entry in the older editions.
        doc.entryYear = doc.npo ? YearFact(JoinedFields(r, {Field::edEntryNPO1, Field::edEntryNPO2, Field::edEntryNPO3}, 3))
                                : YearFact(JoinedFields(r, {Field::edEntry1, Field::edEntry2, Field::edEntry3}, 3));
    }
    // The year of the commission's decision is the year the studies ended.
    doc.endYear = YearFact(FactOf(r, Field::edPresentDateDiplom));
    // The SPO period continues in edTimeLern2 in edition 1 alone; the NPO period is one field in
    // all editions.
    if (doc.npo)
        doc.studyPeriod = FactOf(r, Field::edTimeLernNPO);
    else
        doc.studyPeriod = ed == 1 ? JoinedFields(r, {Field::edTimeLern, Field::edTimeLern2}, 2) : FactOf(r, Field::edTimeLern);
    // The supplement's "Фамилия, имя, отчество" first (its own level's page, then the
    // other one); the diploma's lines otherwise.
    for (int page = 0; page < 3 && (page == 0 || NameEmpty(doc)); ++page) {
        // Page 0 is the document's own level, page 1 the other level, page 2 the diploma's lines.
        // If all three are empty, the facts keep the items of page 2, so the missing surname is
        // reported at edStudentDiplom1.
        const bool npoPage = page == 0 ? doc.npo : !doc.npo;
        if (page == 2)
            NameFrom(r, ed, Field::edStudentDiplom1, Field::edStudentDiplom2, Field::edStudentDiplom3, doc);
        else if (npoPage)
            NameFrom(r, ed, Field::edSurNameNPO, Field::edNameNPO, Field::edNameDiplPrjNPO0, doc);
        else
            NameFrom(r, ed, Field::edSurName, Field::edName, Field::edNameDiplPrj0, doc);
    }
    // The birth date the same way: the level's supplement page, then the other one.
    const auto birthOn = [&](bool npoPage) {
        // In edition 2 the fields hold other things than their names say: the day is in the entry
        // field, the month in the issue date field and the year in the birth date field.
        if (npoPage)
            return ed2 ? SplitDate(r, Field::edEntryNPO2, Field::edDateOutNPO, Field::edBirthDayNPO)
                       : WholeDate(r, Field::edBirthDayNPO);
        return ed2 ? SplitDate(r, Field::edEntry2, Field::edDateOut, Field::edBirthDay) : WholeDate(r, Field::edBirthDay);
    };
    doc.birth = birthOn(doc.npo);
    // Only an empty date sends the search to the other page. An unreadable one is kept, so that
    // CheckDate reports it, and when both are empty the item stays on the document's own page.
    if (doc.birth.reading == DateReading::Empty) {
        const RegisterDate other = birthOn(!doc.npo);
        if (other.reading != DateReading::Empty)
            doc.birth = other;
    }
    return doc;
}

// The level comes from the settings alone here, without the look at filled number fields that
// Diplom makes. Qualification and study period are not set, so their cells stay empty.
RegisterDocument Academ(const QString &file, const OpenedDataFile &opened)
{
    const Record &r = opened.record;
    const int ed = opened.settings.SuplentVersion;
    const bool ed2 = IsEdition2(ed);
    RegisterDocument doc;
    doc.file = file;
    doc.kind = RegisterDocumentKind::Academ;
    doc.npo = opened.settings.ProfEduType == 1 || opened.settings.ProfEduType == 3;
    doc.status = StatusOf(opened);
    // Only the first edition's blank has a number line; later ones use the item otherwise.
    if (ed == 0)
        doc.seriesNumber = FactOf(r, Field::edNumToDipl4);
    // In editions other than 0 this is the only number that can make the document count, as the
    // series and number are left empty above.
    doc.regNo = FactOf(r, Field::edRegNo4);
    if (!Counts(doc))
        return doc;
    doc.issued = ed2 ? SplitDate(r, Field::edDayOut, Field::edMonthOut, Field::edYearOut)
                     : WholeDate(r, Field::edDateOut4);
    if (ed2) {
        doc.specialty = Joined(r, {ItemRef::field(Field::edSpecial41), ItemRef::groupLine(LineGroup::edSchool4, 1),
                                   ItemRef::groupLine(LineGroup::edSchool4, 2), ItemRef::groupLine(LineGroup::edSchool4, 3),
                                   ItemRef::groupLine(LineGroup::edSchool4, 4), ItemRef::groupLine(LineGroup::edSchool4, 5),
                                   ItemRef::groupLine(LineGroup::edSchool4, 6)});
        doc.entryYear = YearFact(FactOf(r, Field::edEntry41));
        doc.endYear = YearFact(FactOf(r, Field::edEducated41));
    } else {
        doc.specialty = JoinedFields(r, {Field::edSpecial41, Field::edSpecial42, Field::edSpecial43}, 3);
        if (ed == 1) {
            doc.entryYear = YearFact(JoinedFields(r, {Field::edEntry41, Field::edEntry42, Field::edEntry43}, 3));
            doc.endYear = YearFact(JoinedFields(r, {Field::edEducated41, Field::edEducated42, Field::edEducated43}, 3));
        } else {
            // "Обучался(лась): с … по …", in one or two periods.
            doc.entryYear = YearFact(FactOf(r, Field::edEduDateFrom41));
            // The second period is looked at first because the studies end with it; the first
            // period counts when the second is empty. The choice is made on the filled text,
            // before a year is looked for in it.
            doc.endYear = YearFact(FirstOf(r, {Field::edEduDateTo42, Field::edEduDateTo41}));
        }
    }
    NameFrom(r, ed, Field::edSurName4, Field::edName4, std::nullopt, doc);
    // The day of birth of edition 2 sits in edNumToDipl4, the field that edition 0 uses for the
    // document's number. Reading the number in later editions would therefore put a day of the
    // month into the register.
    doc.birth = ed2 ? SplitDate(r, Field::edNumToDipl4, Field::edDateOut4, Field::edBirthDay4)
                    : WholeDate(r, Field::edBirthDay4);
    return doc;
}

// Does not set `npo`: neither the title, the level cell nor the blank kind of a certificate looks
// at it. Specialty, year of entry and study period are not filled either.
RegisterDocument Certificate(const QString &file, const OpenedDataFile &opened)
{
    const Record &r = opened.record;
    const int ed = opened.settings.SuplentVersion;
    const bool ed2 = IsEdition2(ed);
    RegisterDocument doc;
    doc.file = file;
    doc.kind = RegisterDocumentKind::Certificate;
    doc.status = StatusOf(opened);
    doc.seriesNumber = FactOf(r, Field::edNumToDipl7);
    doc.regNo = FirstOf(r, {Field::edRegNoCertificate, Field::edRegNo7});
    if (!Counts(doc))
        return doc;
    doc.issued = ed2 ? SplitDate(r, Field::edDateOutCertificate1, Field::edDateOutCertificate2,
                                 Field::edDateOutCertificate)
                     : WholeDate(r, Field::edDateOutCertificate);
    // All five lines are read whatever the edition, unlike the diploma's qualification, which has
    // three lines in the older ones.
    doc.qualification = JoinedFields(r,
                                     {Field::edQualifyCertificate1, Field::edQualifyCertificate2,
                                      Field::edQualifyCertificate3, Field::edQualifyCertificate4,
                                      Field::edQualifyCertificate5},
                                     5);
    doc.endYear = YearFact(FactOf(r, Field::edPresentDateCertificate));
    // The supplement's name comes first and the certificate's own lines are the fallback, the same
    // preference Diplom has. If both are empty, the finding leads to the certificate's lines.
    NameFrom(r, ed, Field::edSurName7, Field::edName7, Field::edAddName7, doc);
    if (NameEmpty(doc))
        NameFrom(r, ed, Field::edStudentCertificate1, Field::edStudentCertificate2, Field::edStudentCertificate3, doc);
    doc.birth = ed2 ? SplitDate(r, Field::edPresentDate7, Field::edDateOut7, Field::edBirthDay7)
                    : WholeDate(r, Field::edBirthDay7);
    return doc;
}

// ---- columns ----

// "05.03.2012" for a valid date of the years 1000 to 9999 (a register reads no other).
QString DateText(const QDate &date)
{
    // The digits below are worked out for a year of exactly four digits, so anything else goes to
    // QDate's own formatter, which gives an empty text for an invalid date.
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    const int day = date.day(), month = date.month(), year = date.year();
    // Each digit is taken by division and remainder: for 2012 the last four are 2012 / 1000 = 2,
    // 2012 / 100 % 10 = 0, 2012 / 10 % 10 = 1 and 2012 % 10 = 2. There is no closing zero, so the
    // length must be passed below.
    const char16_t text[] = {char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),         u'.',
                             char16_t(u'0' + month / 10),  char16_t(u'0' + month % 10),       u'.',
                             char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                             char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    // A QChar is one UTF-16 unit, the same as char16_t, and this constructor copies the
    // characters, so the local array may go out of scope.
    return QString(reinterpret_cast<const QChar *>(text), qsizetype(std::size(text)));
}

RegisterCell TextCell(const QString &t)
{
    return {RegisterCellType::Text, t, 0, {}};
}

// The years come from YearIn, so a text that is not empty is four digits and the conversion cannot
// fail. An empty year gives a cell without a value rather than the number 0.
RegisterCell YearCell(const RegisterFact &f)
{
    if (f.text.isEmpty())
        return {};
    return {RegisterCellType::Number, f.text, double(f.text.toInt()), {}};
}

// Only a valid reading makes a cell of the date type.
RegisterCell DateCell(const RegisterDate &d)
{
    if (d.reading == DateReading::Valid)
        return {RegisterCellType::Date, DateText(d.date), 0, d.date};
    // A date that cannot be read stays as typed, so that nothing is lost.
    return TextCell(d.text);
}

QString LevelOf(const RegisterDocument &d)
{
    if (d.kind == RegisterDocumentKind::Certificate)
        return QString();
    return d.npo ? QStringLiteral("Начальное профессиональное образование")
                 : QStringLiteral("Среднее профессиональное образование");
}

// For columns with no single record item behind them. The null result is what CheckFileDocuments
// tests before it takes an item from the fact.
const RegisterFact *NoFact(const RegisterDocument &)
{
    return nullptr;
}

// The pointer leads into the document passed in and is good only as long as that document lives.
// The date members fit too, because a RegisterDate converts to the RegisterFact it is built on.
#define FACT(member) [](const RegisterDocument &d) -> const RegisterFact * { return &d.member; }

// The registry's upload template for documents of vocational education, as far as a
// record holds its columns; a new version of the template is a change of this table.
const RegisterColumn Columns[] = {
    {"Название документа", [](const RegisterDocument &d) { return TextCell(RegisterDocumentTitle(d)); }, NoFact},
    {"Вид документа", [](const RegisterDocument &d) { return TextCell(RegisterDocumentTitle(d)); }, NoFact},
    {"Статус документа", [](const RegisterDocument &d) { return TextCell(d.status); }, NoFact},
    {"Подтверждение утраты", [](const RegisterDocument &) { return RegisterCell{}; }, NoFact},
    {"Подтверждение обмена", [](const RegisterDocument &) { return RegisterCell{}; }, NoFact},
    {"Подтверждение уничтожения", [](const RegisterDocument &) { return RegisterCell{}; }, NoFact},
    {"Уровень образования", [](const RegisterDocument &d) { return TextCell(LevelOf(d)); }, NoFact},
    {"Серия документа", [](const RegisterDocument &d) { return TextCell(SplitSeriesNumber(d.seriesNumber.text).series); },
     FACT(seriesNumber)},
    {"Номер документа", [](const RegisterDocument &d) { return TextCell(SplitSeriesNumber(d.seriesNumber.text).number); },
     FACT(seriesNumber)},
    {"Дата выдачи", [](const RegisterDocument &d) { return DateCell(d.issued); }, FACT(issued)},
    {"Регистрационный номер", [](const RegisterDocument &d) { return TextCell(d.regNo.text); }, FACT(regNo)},
    {"Код специальности", [](const RegisterDocument &d) { return TextCell(SplitSpecialty(d.specialty.text).code); },
     FACT(specialty)},
    {"Наименование специальности",
     [](const RegisterDocument &d) { return TextCell(SplitSpecialty(d.specialty.text).name); }, FACT(specialty)},
    {"Наименование квалификации", [](const RegisterDocument &d) { return TextCell(d.qualification.text); },
     FACT(qualification)},
    {"Образовательная программа", [](const RegisterDocument &) { return RegisterCell{}; }, NoFact},
    {"Год поступления", [](const RegisterDocument &d) { return YearCell(d.entryYear); }, FACT(entryYear)},
    {"Год окончания", [](const RegisterDocument &d) { return YearCell(d.endYear); }, FACT(endYear)},
    {"Срок обучения", [](const RegisterDocument &d) { return TextCell(d.studyPeriod.text); }, FACT(studyPeriod)},
    {"Фамилия получателя", [](const RegisterDocument &d) { return TextCell(d.surname.text); }, FACT(surname)},
    {"Имя получателя", [](const RegisterDocument &d) { return TextCell(d.name.text); }, FACT(name)},
    {"Отчество получателя", [](const RegisterDocument &d) { return TextCell(d.patronymic.text); }, FACT(patronymic)},
    {"Дата рождения получателя", [](const RegisterDocument &d) { return DateCell(d.birth); }, FACT(birth)},
    {"Пол получателя", [](const RegisterDocument &d) { return TextCell(SexFromPatronymic(d.patronymic.text)); },
     FACT(patronymic)},
};
#undef FACT

// ---- checks ----

QString FileShown(const QString &file)
{
    return QFileInfo(file).fileName();
}

void Add(std::vector<RegisterFinding> &findings, RegisterCheck check, const RegisterDocument &d, const QString &field,
         const std::optional<ItemRef> &item, const QString &message)
{
    findings.push_back({check, d.file, RegisterDocumentTitle(d), field, item, message});
}

// Documents of one kind of blank, counted and numbered on their own: what tells their
// titles apart.
int BlankKind(const RegisterDocument &d)
{
    // The values serve only to keep kinds apart as the first part of the map keys in
    // CheckAcrossFiles: the same registration number on a diploma and on a certificate is no
    // repeat. They must stay distinct; their size means nothing.
    switch (d.kind) {
    case RegisterDocumentKind::Diplom: return d.npo ? 1 : 0;
    case RegisterDocumentKind::Academ: return 2;
    case RegisterDocumentKind::Certificate: return 3;
    }
    return 0;
}

// Registration numbers and series compare without spaces, case or a "№".
QString Key(const QString &text)
{
    // Only the "№" and the spaces are taken out. Dashes and slashes stay, so "12-3" and "123" are
    // different numbers, while "№ 12-3" and "12 -3" are the same.
    QString t = FoldText(text);
    t.remove(u'№');
    t.remove(u' ');
    return t;
}

// Unlike Key, the single spaces between words are kept, since they are what separates the parts of
// a name.
QString NameKey(const QString &text)
{
    return FoldText(Clean(text));
}

// Skipping empty lines and joining the rest makes the result independent of how the words are
// spread: "Иван" and "Иванович" on two lines equal "Иван Иванович" on one.
QString FullName(const Record &r, std::initializer_list<Field> lines)
{
    QString name;
    for (Field f : lines) {
        const QString t = Clean(r.text(f));
        if (t.isEmpty())
            continue;
        if (!name.isEmpty())
            name += u' ';
        name += t;
    }
    return name;
}

// "в файле «b.sup»", "в файлах «b.sup», «c.sup», «d.sup» и ещё 2": at most three
// of the `count` other files are named.
QString OtherFiles(const QStringList &shown, qsizetype count)
{
    // `count` is the number of all the other files and `shown` need hold no more than three of
    // them. With five others, three are named and the rest become "и ещё 2", so `shown` must have
    // at least three names whenever `count` is above 3.
    QStringList names;
    for (qsizetype i = 0; i < shown.size() && i < 3; ++i)
        names << QStringLiteral("«%1»").arg(FileShown(shown[i]));
    QString text = names.join(QStringLiteral(", "));
    if (count > 3)
        text += QStringLiteral(" и ещё %1").arg(count - 3);
    return (count == 1 ? QStringLiteral("в файле ") : QStringLiteral("в файлах ")) + text;
}

// A valid date and an empty one add nothing: emptiness is reported by the check of required
// fields, which covers both dates passed here.
void CheckDate(const RegisterDocument &d, const RegisterDate &date, const char *caption,
               std::vector<RegisterFinding> &findings)
{
    const QString field = QString::fromUtf8(caption);
    if (date.reading == DateReading::NoSuchDate)
        Add(findings, RegisterCheck::BadDate, d, field, date.item, QStringLiteral("Такой даты нет: «%1».").arg(date.text));
    else if (date.reading == DateReading::Unreadable)
        Add(findings, RegisterCheck::BadDate, d, field, date.item,
            QStringLiteral("Дата не распознана: «%1».").arg(date.text));
}

} // namespace

// ---- rules ----

SeriesNumber SplitSeriesNumber(const QString &text)
{
    // The words are removed only as whole words, and the Latin N only when a digit follows,
    // perhaps after spaces, so that an N inside a series stays. The Unicode option is needed for
    // \b to see Cyrillic letters as parts of words.
    static const QRegularExpression words(QStringLiteral("(?i)\\b(серия|номер|ser\\.?)\\b|№|N(?=\\s*\\d)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // Most texts are bare digits and letters of a series: the pattern runs only where
    // one of its words or signs can be.
    const bool hasWords = text.contains(u'№') || text.contains(u'n', Qt::CaseInsensitive) ||
                          text.contains(u"серия", Qt::CaseInsensitive) || text.contains(u"номер", Qt::CaseInsensitive) ||
                          text.contains(u"ser", Qt::CaseInsensitive);
    // Clean leaves single spaces and nothing at either end.
    const QString t = Clean(hasWords ? QString(text).replace(words, QStringLiteral(" ")) : text);
    if (t.isEmpty())
        return {};
    // The digits at the end are the number and what stands before them is the series. In "90 СПА
    // 0012345" the walk back stops at index 7, which gives the series "90 СПА" and the number
    // "0012345", a text with its leading zeros.
    qsizetype start = t.size();
    while (start > 0 && t[start - 1].isDigit())
        --start;
    // With no digits at the end, or nothing but digits, there is no border to split at: the whole
    // text becomes the number and the series is empty.
    if (start == t.size() || start == 0)
        return {QString(), t};
    // Separators between the series and the number go with neither.
    qsizetype end = start;
    // The walk may reach 0: "- 12" has only separators before its digits and gives an empty
    // series.
    while (end > 0 && QStringView(u" \t\n\v\f\r,;:-–—").contains(t[end - 1]))
        --end;
    return {t.left(end).trimmed(), t.mid(start)};
}

Specialty SplitSpecialty(const QString &text)
{
    // A code is three dotted pairs, six digits with an optional dotted pair, or four digits. The
    // lookahead forbids a further digit or dot, so a longer number is not cut: "2301051" has no
    // code, although its first six digits would match. Dashes, colons, commas and spaces after the
    // code are swallowed and do not start the name.
    static const QRegularExpression code(
        QStringLiteral("^\\s*(\\d{2}\\.\\d{2}\\.\\d{2}|\\d{6}(?:\\.\\d{2})?|\\d{4})(?![\\d.])[\\s\\-–—:,]*"));
    const QString t = Clean(text);
    // A cleaned text that does not begin with a digit cannot match, so the pattern is not run and
    // the whole text is the name.
    if (t.isEmpty() || !t.front().isDigit())
        return {QString(), t};
    const QRegularExpressionMatch m = code.match(t);
    if (!m.hasMatch())
        return {QString(), t};
    // A code with nothing after it leaves an empty name, which the check of required fields
    // reports for a diploma even though the field itself is filled.
    QString name = t.mid(m.capturedEnd()).trimmed();
    // «Name» in quotes is the name itself.
    if (name.size() >= 2 && ((name.front() == u'«' && name.back() == u'»') || (name.front() == u'"' && name.back() == u'"')))
        name = name.mid(1, name.size() - 2).trimmed();
    return {m.captured(1), name};
}

QString SexFromPatronymic(const QString &patronymic)
{
    // Anything after the last letter, such as a full stop, would hide the ending, so it is cut off
    // first.
    QString t = FoldText(Clean(patronymic));
    while (!t.isEmpty() && !t.back().isLetter())
        t.chop(1);
    // Only the last word: "Гусейн оглы" ends in no ending of these.
    t = t.mid(t.lastIndexOf(u' ') + 1);
    // With fewer than four characters the word could be no more than one of the endings
    // themselves.
    if (t.size() < 4)
        return QString();
    if (t.endsWith(QStringLiteral("вич")))
        return QStringLiteral("Муж");
    if (t.endsWith(QStringLiteral("вна")) || t.endsWith(QStringLiteral("чна")))
        return QStringLiteral("Жен");
    // No answer is given for other endings; the cell then stays empty and the sex is not guessed.
    return QString();
}

namespace {

// The month a folded name stands for ("марта", "мая"), 0 for none.
int MonthOfName(QStringView word)
{
    // A stem fits both the nominative and the genitive: "январ" begins "январь" and "января". An
    // abbreviation shorter than its stem, such as "янв", is not a month.
    static constexpr QStringView stems[] = {u"январ", u"феврал", u"март", u"апрел", u"ма", u"июн",
                                            u"июл",   u"август", u"сентябр", u"октябр", u"ноябр", u"декабр"};
    for (int i = 0; i < 12; ++i) {
        // May is compared as a whole word, because its stem "ма" would accept any word beginning
        // with those two letters. The index is 0-based, the month returned 1-based.
        if (i == 4 ? (word == u"мая" || word == u"май") : word.startsWith(stems[i]))
            return i + 1;
    }
    return 0;
}

// Separates two failures: parts out of range make the text unreadable, while parts in range that
// the calendar does not have make NoSuchDate. "32.04.2012" is the first case, "31.04.2012" the
// second. `date` may be null and is written only on success.
DateReading DateOfParts(int day, int month, int year, QDate *date)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return DateReading::Unreadable;
    const QDate d(year, month, day);
    if (!d.isValid())
        return DateReading::NoSuchDate;
    if (date)
        *date = d;
    return DateReading::Valid;
}

// The two usual forms of a folded date, "05.03.2004" and "5 марта 2004", read the way
// the general reading below reads them, only without its patterns (a register reads
// several dates of every file). Nothing for any other text.
std::optional<DateReading> ReadUsualDate(const QString &t, QDate *date)
{
    // A single dot anywhere decides for dots, so "5 марта 2004 г." splits into two parts, not
    // three, and is left to the general reading.
    const QChar separator = t.contains(u'.') ? u'.' : u' ';
    const QList<QStringView> parts = QStringView(t).split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    // Other orders are not refused here: "2012 03 05" has no day of one or two digits in front, so
    // the general reading gets it and finds the year there.
    const int day = AsciiNumber(parts[0], 1, 2), year = AsciiNumber(parts[2], 4, 4);
    if (day < 0 || year < 0)
        return std::nullopt;
    int month = 0;
    if (separator == u'.') {
        month = AsciiNumber(parts[1], 1, 2);
        if (month < 0)
            return std::nullopt;
    } else {
        const QStringView word = parts[1];
        // The general reading strips these words before it counts the parts, so judging one as a
        // month name here would give a different answer from the one it gives.
        if (word.isEmpty() || word == u"г" || word == u"год" || word == u"года")
            return std::nullopt;
        // A number or a word with other letters in the month's place goes to the general reading;
        // "05 03 2004" takes this way out at its "0".
        for (QChar c : word)
            if (c < u'а' || c > u'я')
                return std::nullopt;
        month = MonthOfName(word);
        if (month == 0)
            return DateReading::Unreadable;
    }
    return DateOfParts(day, month, year, date);
}

} // namespace

// Tries the cheap usual forms first, then strips noise words, cuts the text into runs of digits
// and letters, and takes exactly three of them as a date. `date` may be null; otherwise it is
// reset at once, so after any result but Valid the caller holds an invalid date and not an old
// one.
DateReading ReadDate(const QString &text, QDate *date)
{
    if (date)
        *date = QDate();
    QString t = FoldText(Clean(text));
    if (t.isEmpty())
        return DateReading::Empty;
    if (const std::optional<DateReading> usual = ReadUsualDate(t, date))
        return *usual;
    // Without a digit there is neither a day nor a year (a word in a date's place).
    if (std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
        return DateReading::Unreadable;
    // Words around a date that say nothing of it.
    static const QRegularExpression noise(QStringLiteral("[«»\"]|(?<![^\\W\\d_])(года|год|г\\.?)(?![^\\W\\d_])"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // The conditions around "г" and "год" demand that no letter touches them, while a digit may:
    // "2004г." loses its ending and "август" keeps its letter. After this "«05» марта 2004 г." has
    // just the parts "05", "марта" and "2004".
    t.replace(noise, QStringLiteral(" "));
    static const QRegularExpression token(QStringLiteral("\\d+|[^\\W\\d_]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // Digits and letters part even without a space between them, so "5марта2004" also gives three
    // parts.
    QStringList parts;
    for (auto it = token.globalMatch(t); it.hasNext();) {
        parts << it.next().captured();
        if (parts.size() > 3)  // a date has three parts, whatever the rest
            return DateReading::Unreadable;
    }
    static const QRegularExpression rest(QStringLiteral("[^\\s./\\-,]"));
    // What remains once the parts are taken out must be only spaces, dots, slashes, dashes and
    // commas. "5:3:2004" has three parts too, but its colons make it unreadable.
    QString leftover = t;
    for (const QString &p : parts)
        if (const qsizetype at = leftover.indexOf(p); at >= 0)
            leftover.remove(at, p.size());
    if (parts.size() != 3 || leftover.contains(rest))
        return DateReading::Unreadable;
    auto isNumber = [](const QString &s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    };
    // The month is the middle part in both orders accepted; only the day and the year change
    // places.
    QString dayText = parts[0], monthText = parts[1], yearText = parts[2];
    if (isNumber(parts[0]) && parts[0].size() == 4) {  // 2012-03-05
        yearText = parts[0];
        dayText = parts[2];
    }
    // The year must have four digits, so "05.03.12" is unreadable and no century is assumed.
    if (!isNumber(dayText) || dayText.size() > 2 || !isNumber(yearText) || yearText.size() != 4)
        return DateReading::Unreadable;
    int month = 0;
    // Only the length is judged here; a month such as 0 or 13 is turned down by DateOfParts.
    if (isNumber(monthText)) {
        if (monthText.size() > 2)
            return DateReading::Unreadable;
        month = monthText.toInt();
    } else {
        month = MonthOfName(monthText);
        if (month == 0)
            return DateReading::Unreadable;
    }
    return DateOfParts(dayText.toInt(), month, yearText.toInt(), date);
}

// Gives the first run of exactly four digits that begins with 19 or 20: "01.09.2008" gives "2008",
// while "120081" gives nothing, since digits touch the candidate on both sides. Without a match
// the text is empty.
QString YearIn(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("(?<!\\d)(19|20)\\d\\d(?!\\d)"));
    return year.match(text).captured();
}

QString RegisterDocumentTitle(const RegisterDocument &d)
{
    switch (d.kind) {
    case RegisterDocumentKind::Diplom:
        return d.npo ? QStringLiteral("Диплом о начальном профессиональном образовании")
                     : QStringLiteral("Диплом о среднем профессиональном образовании");
    case RegisterDocumentKind::Academ: return QStringLiteral("Академическая справка");
    case RegisterDocumentKind::Certificate: return QStringLiteral("Свидетельство о квалификации");
    }
    return QString();
}

QString RegisterDocumentShortTitle(const RegisterDocument &d)
{
    switch (d.kind) {
    case RegisterDocumentKind::Diplom: return d.npo ? QStringLiteral("Диплом НПО") : QStringLiteral("Диплом СПО");
    case RegisterDocumentKind::Academ: return QStringLiteral("Академическая справка");
    case RegisterDocumentKind::Certificate: return QStringLiteral("Свидетельство");
    }
    return QString();
}

// The span looks straight into the constant table, so it stays valid while the program runs, and
// its positions are the indexes the functions below use.
std::span<const RegisterColumn> RegisterColumns()
{
    return Columns;
}

// The match is exact, byte for byte, and an unknown caption gives -1.
int RegisterColumnIndex(const char *caption)
{
    for (size_t i = 0; i < std::size(Columns); ++i)
        if (qstrcmp(Columns[i].caption, caption) == 0)
            return int(i);
    return -1;
}

QStringList RegisterCaptions()
{
    QStringList captions;
    for (const RegisterColumn &c : Columns)
        captions << QString::fromUtf8(c.caption);
    return captions;
}

// `column` must be an index into the table, from 0 to its size less one; it is not checked here.
RegisterCell RegisterCellOf(const RegisterDocument &document, int column)
{
    return Columns[size_t(column)].value(document);
}

// Each record is tried as all three kinds, and those without a number are left out, so a file may
// give from none to three rows, in the order diploma, academic certificate, qualification
// certificate.
std::vector<RegisterDocument> RegisterDocumentsOf(const QString &file, const OpenedDataFile &opened)
{
    std::vector<RegisterDocument> documents;
    for (RegisterDocument d : {Diplom(file, opened), Academ(file, opened), Certificate(file, opened)})
        if (Counts(d))
            documents.push_back(std::move(d));
    return documents;
}

QString RegisterCheckCaption(RegisterCheck check)
{
    switch (check) {
    case RegisterCheck::NotDataFile: return QStringLiteral("Не файл данных");
    case RegisterCheck::SameSeriesNumber: return QStringLiteral("Повтор серии и номера");
    case RegisterCheck::SameRegNo: return QStringLiteral("Повтор регистрационного номера");
    case RegisterCheck::MissingRegNos: return QStringLiteral("Пропуск регистрационных номеров");
    case RegisterCheck::SupplementMismatch: return QStringLiteral("Расхождение с приложением");
    case RegisterCheck::RequiredEmpty: return QStringLiteral("Не заполнено");
    case RegisterCheck::BadDate: return QStringLiteral("Неверная дата");
    }
    return QString();
}

// Adds to `findings` and clears nothing. `record` and `edition` must be those the documents were
// made from, because the comparisons with the supplement read the record's fields again.
void CheckFileDocuments(const std::vector<RegisterDocument> &documents, const Record &record, int edition,
                        const QDate &today, std::vector<RegisterFinding> &findings)
{
    const bool ed2 = IsEdition2(edition);
    for (const RegisterDocument &d : documents) {
        // Required fields: what the registry cannot take a row without.
        static const int number = RegisterColumnIndex("Номер документа");
        // These indexes are looked up once, on first use. A caption renamed in Columns must be
        // renamed here as well: otherwise the lookup gives -1, and the loop below uses the index
        // without a test.
        static const int specialty = RegisterColumnIndex("Наименование специальности");
        static const int qualification = RegisterColumnIndex("Наименование квалификации");
        static const int always[] = {RegisterColumnIndex("Дата выдачи"), RegisterColumnIndex("Регистрационный номер"),
                                     RegisterColumnIndex("Фамилия получателя"), RegisterColumnIndex("Имя получателя"),
                                     RegisterColumnIndex("Дата рождения получателя")};
        std::vector<int> required;
        required.reserve(std::size(always) + 3);
        // Has to agree with Academ, which fills the number in edition 0 alone; asked for in later
        // editions, it would be reported as empty on every such document.
        if (d.kind != RegisterDocumentKind::Academ || edition == 0)
            required.push_back(number);
        required.insert(required.end(), std::begin(always), std::end(always));
        if (d.kind == RegisterDocumentKind::Diplom)
            required.push_back(specialty);
        // The qualification is not asked of an academic certificate, since Academ does not read
        // one.
        if (d.kind != RegisterDocumentKind::Academ)
            required.push_back(qualification);
        for (const int c : required) {
            const RegisterColumn &column = Columns[size_t(c)];
            const char *caption = column.caption;
            const RegisterCell cell = column.value(d);
            const RegisterFact *fact = column.fact(d);
            // The cell is judged, not the field behind it. A number field holding just "№" is not
            // blank, but SplitSeriesNumber leaves nothing of it, so it counts as not filled.
            if (cell.text.isEmpty())
                Add(findings, RegisterCheck::RequiredEmpty, d, QString::fromUtf8(caption),
                    fact ? fact->item : std::nullopt, QStringLiteral("Поле не заполнено."));
        }

        // Dates.
        CheckDate(d, d.issued, "Дата выдачи", findings);
        CheckDate(d, d.birth, "Дата рождения получателя", findings);
        if (d.issued.reading == DateReading::Valid) {
            // An invalid `today` turns this check off. A document issued on that very day passes.
            if (today.isValid() && d.issued.date > today)
                Add(findings, RegisterCheck::BadDate, d, QStringLiteral("Дата выдачи"), d.issued.item,
                    QStringLiteral("Дата выдачи %1 ещё не наступила.").arg(DateText(d.issued.date)));
            if (d.birth.reading == DateReading::Valid) {
                // The two tests exclude each other, so a date of issue before the birth gives one
                // finding, not two. For a birth on 05.03.2000 the fourteenth birthday is
                // 05.03.2014: issue on 04.03.2014 is reported, issue on 05.03.2014 is not.
                if (d.issued.date < d.birth.date)
                    Add(findings, RegisterCheck::BadDate, d, QStringLiteral("Дата выдачи"), d.issued.item,
                        QStringLiteral("Дата выдачи %1 раньше даты рождения %2.")
                            .arg(DateText(d.issued.date), DateText(d.birth.date)));
                else if (d.birth.date.addYears(14) > d.issued.date)
                    Add(findings, RegisterCheck::BadDate, d, QStringLiteral("Дата рождения получателя"), d.birth.item,
                        QStringLiteral("На дату выдачи %1 получателю не было 14 лет (дата рождения %2).")
                            .arg(DateText(d.issued.date), DateText(d.birth.date)));
            }
        }

        // A supplement against its document in the same file.
        auto compare = [&](const QString &field, Field supplementItem, const QString &documentValue,
                           const QString &supplementValue, const QString &where, bool names) {
            // An empty side is no contradiction: the supplement may be unfilled, and a missing
            // required value has its own finding.
            if (documentValue.isEmpty() || supplementValue.isEmpty())
                return;
            // Plain equality comes first and spares equal texts the folding. Otherwise names
            // compare by NameKey, which keeps the spaces, and numbers by Key, which drops them.
            const bool same = documentValue == supplementValue ||
                              (names ? NameKey(documentValue) == NameKey(supplementValue)
                                     : Key(documentValue) == Key(supplementValue));
            if (!same)
                Add(findings, RegisterCheck::SupplementMismatch, d, field, ItemRef::field(supplementItem),
                    QStringLiteral("%1: «%2», в документе: «%3».").arg(where, supplementValue, documentValue));
        };
        if (d.kind == RegisterDocumentKind::Diplom) {
            const Field num = d.npo ? Field::edNumToDiplNPO : Field::edNumToDipl;
            const Field reg = d.npo ? Field::edRegNoNPO : Field::edRegNo;
            const QString page1 = d.npo ? QStringLiteral("В приложении (НПО)") : QStringLiteral("В приложении (СПО)");
            const QString sequel = QStringLiteral("На 3-й странице приложения");
            const QString seriesField = QStringLiteral("Серия и номер");
            const QString regField = QStringLiteral("Регистрационный номер");
            // No number is read from the diploma's own lines, so the number on its level's
            // supplement page stands for the document here.
            compare(seriesField, Field::edNumToDiplSequel, Clean(record.text(num)),
                    Clean(record.text(Field::edNumToDiplSequel)), sequel, false);
            const QString diplomReg = Clean(record.text(Field::edRegNoDiplom));
            compare(regField, reg, diplomReg, Clean(record.text(reg)), page1, false);
            // When the diploma's own registration number is empty, the first supplement page takes
            // its place, so the two supplement pages are still compared with each other.
            compare(regField, Field::edRegNoSequel, diplomReg.isEmpty() ? Clean(record.text(reg)) : diplomReg,
                    Clean(record.text(Field::edRegNoSequel)), sequel, false);
            const QString diplomName =
                FullName(record, ed2 ? std::initializer_list<Field>{Field::edStudentDiplom1, Field::edStudentDiplom2,
                                                                    Field::edStudentDiplom3}
                                     : std::initializer_list<Field>{Field::edStudentDiplom1, Field::edStudentDiplom2});
            const QString supplementName =
                d.npo ? FullName(record, ed2 ? std::initializer_list<Field>{Field::edSurNameNPO, Field::edNameNPO,
                                                                            Field::edNameDiplPrjNPO0}
                                             : std::initializer_list<Field>{Field::edSurNameNPO, Field::edNameNPO})
                      : FullName(record, ed2 ? std::initializer_list<Field>{Field::edSurName, Field::edName,
                                                                            Field::edNameDiplPrj0}
                                             : std::initializer_list<Field>{Field::edSurName, Field::edName});
            // Whichever part of the name differs, the finding leads to the surname line, because
            // the names are compared as one text.
            compare(QStringLiteral("Фамилия, имя, отчество"), d.npo ? Field::edSurNameNPO : Field::edSurName,
                    diplomName, supplementName, page1, true);
        } else if (d.kind == RegisterDocumentKind::Certificate) {
            const QString page = QStringLiteral("В приложении к свидетельству");
            compare(QStringLiteral("Регистрационный номер"), Field::edRegNo7,
                    Clean(record.text(Field::edRegNoCertificate)), Clean(record.text(Field::edRegNo7)), page, false);
            const QString certificateName = FullName(
                record, ed2 ? std::initializer_list<Field>{Field::edStudentCertificate1, Field::edStudentCertificate2,
                                                           Field::edStudentCertificate3}
                            : std::initializer_list<Field>{Field::edStudentCertificate1, Field::edStudentCertificate2});
            const QString supplementName =
                FullName(record, ed2 ? std::initializer_list<Field>{Field::edSurName7, Field::edName7, Field::edAddName7}
                                     : std::initializer_list<Field>{Field::edSurName7, Field::edName7});
            compare(QStringLiteral("Фамилия, имя, отчество"), Field::edSurName7, certificateName, supplementName, page,
                    true);
        }
    }
}

// Needs the documents of all files together, in row order; it adds the repeats of series and
// number, then the repeats of registration numbers, then the gaps.
void CheckAcrossFiles(const std::vector<RegisterDocument> &documents, std::vector<RegisterFinding> &findings)
{
    // Each kind of blank and each registration book counts on its own.
    auto sameIn = [&](RegisterCheck check, const QString &field, auto keyOf, auto factOf, const QString &what) {
        // Collects the row indexes under the kind of blank and the compared key; documents with an
        // empty key take no part.
        std::map<std::pair<int, QString>, std::vector<size_t>> byKey;
        for (size_t i = 0; i < documents.size(); ++i) {
            const QString key = keyOf(documents[i]);
            if (!key.isEmpty())
                byKey[{BlankKind(documents[i]), key}].push_back(i);
        }
        // In the order of the rows, each document with (the first few of) the others that
        // share its key: a key shared by thousands of files costs no list per file.
        std::vector<std::pair<size_t, QString>> found;
        for (const auto &[key, rows] : byKey) {
            QStringList files;
            QSet<QString> seen;
            for (size_t i : rows)
                if (!seen.contains(documents[i].file)) {
                    seen.insert(documents[i].file);
                    files << documents[i].file;
                }
            // The count is of files, not rows: a key repeated within a single file gives no
            // finding here.
            if (files.size() < 2)
                continue;
            // A row's own file is skipped, so at most four entries are looked at to find three
            // others. With five files sharing a key, each row gets three names and "и ещё 1".
            for (size_t i : rows) {
                QStringList shown;
                for (qsizetype k = 0; k < files.size() && shown.size() < 3; ++k)
                    if (files[k] != documents[i].file)
                        shown << files[k];
                found.push_back({i, OtherFiles(shown, files.size() - 1)});
            }
        }
        // The map has gone through the keys in their own order; sorting by row restores the order
        // of the documents. A row has one key and appears at most once, so there are no ties to
        // keep stable.
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[i, others] : found) {
            const RegisterDocument &d = documents[i];
            const RegisterFact &fact = factOf(d);
            Add(findings, check, d, field, fact.item, QStringLiteral("%1 «%2» есть и %3.").arg(what, fact.text, others));
        }
    };
    sameIn(
        RegisterCheck::SameSeriesNumber, QStringLiteral("Серия и номер"),
        [](const RegisterDocument &d) {
            // The bar keeps the border between the two parts in the key: "12 3" gives "12|3" and
            // "1 23" gives "1|23", which would both be "123" without it.
            const SeriesNumber sn = SplitSeriesNumber(d.seriesNumber.text);
            return sn.number.isEmpty() ? QString() : Key(sn.series) + u'|' + Key(sn.number);
        },
        [](const RegisterDocument &d) -> const RegisterFact & { return d.seriesNumber; },
        QStringLiteral("Серия и номер"));
    sameIn(
        RegisterCheck::SameRegNo, QStringLiteral("Регистрационный номер"),
        [](const RegisterDocument &d) { return Key(d.regNo.text); },
        [](const RegisterDocument &d) -> const RegisterFact & { return d.regNo; },
        QStringLiteral("Регистрационный номер"));

    // Gaps: registration numbers of one kind that differ only in their last number.
    struct Numbered {
        qint64 number;
        size_t row;
    };
    // A run is one numbering: the kind of blank, the text before the number and the text after it.
    // "Д-15/а" and "Д-17/а" fall into one run, "Д-16/б" into another, so it does not close the gap
    // between them.
    std::map<std::tuple<int, QString, QString>, std::vector<Numbered>> runs;
    for (size_t i = 0; i < documents.size(); ++i) {
        // The last run of digits (its last 15 when longer) is the number; what stands
        // before and after it names the run.
        const QString key = Key(documents[i].regNo.text);
        // Only the ASCII digits count, the ones toLongLong below is certain to read.
        const auto isDigit = [&](qsizetype at) { return key[at] >= u'0' && key[at] <= u'9'; };
        qsizetype end = key.size();
        while (end > 0 && !isDigit(end - 1))
            --end;
        if (end == 0)
            continue;
        qsizetype start = end;
        // Fifteen digits always fit a qint64, so the conversion cannot overflow; any digits
        // further left become part of the text that names the run.
        while (start > 0 && end - start < 15 && isDigit(start - 1))
            --start;
        runs[{BlankKind(documents[i]), key.left(start), key.mid(end)}].push_back(
            {QStringView(key).mid(start, end - start).toLongLong(), i});
    }
    std::vector<std::pair<size_t, RegisterFinding>> gaps;
    for (auto &[key, numbers] : runs) {
        // Within a run the numbers are put in ascending order, so that each needs comparing with
        // its neighbour only; equal numbers stay in row order.
        std::stable_sort(numbers.begin(), numbers.end(),
                         [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
        for (size_t k = 1; k < numbers.size(); ++k) {
            const qint64 before = numbers[k - 1].number, after = numbers[k].number;
            // For the numbers 5 and 8 two are missing, shown as "6–7". Neighbours give 0 and equal
            // numbers -1, so neither is a gap, and a distance above MaxRegNoGap is passed over.
            const qint64 missing = after - before - 1;
            if (missing < 1 || missing > MaxRegNoGap)
                continue;
            const RegisterDocument &a = documents[numbers[k - 1].row];
            const RegisterDocument &b = documents[numbers[k].row];
            const QString range = missing == 1 ? QString::number(before + 1)
                                               : QStringLiteral("%1–%2").arg(before + 1).arg(after - 1);
            // The finding belongs to the document after the gap, and the one before it is named in
            // the message. The missing numbers are printed as plain values, without leading zeros.
            RegisterFinding f{RegisterCheck::MissingRegNos, b.file, RegisterDocumentTitle(b),
                              QStringLiteral("Регистрационный номер"), b.regNo.item,
                              QStringLiteral("%1 %2: между «%3» (файл «%4») и «%5».")
                                  .arg(missing == 1 ? QStringLiteral("Пропущен номер") : QStringLiteral("Пропущены номера"),
                                       range, a.regNo.text, FileShown(a.file), b.regNo.text)};
            gaps.push_back({numbers[k].row, f});
        }
    }
    // The gaps were found run by run; this puts them in the order of the rows they are attached
    // to.
    std::stable_sort(gaps.begin(), gaps.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    for (auto &g : gaps)
        findings.push_back(std::move(g.second));
}

// Reads the files in the order given, and a file that cannot be read becomes a finding and does
// not stop the rest. Either callback may be left unset.
Register BuildRegister(const QStringList &files, const BatchReading &reading, const RegisterCallbacks &callbacks)
{
    Register result;
    // Taken once, so all files are judged against the same day even when the reading runs past
    // midnight.
    const QDate today = reading.today.isValid() ? reading.today : QDate::currentDate();
    std::vector<RegisterFinding> fileFindings;
    // Reused: each read sets it anew, and a record's grids are not made again per file.
    OpenedDataFile opened;
    // Most files hold one document: the rows are not moved again and again as they come.
    result.documents.reserve(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Asked before each file. After a cancel the rows read so far are kept and are still
        // checked against each other below, and `files` counts only those begun.
        if (callbacks.cancelled && callbacks.cancelled()) {
            result.cancelled = true;
            break;
        }
        const QString &file = files[i];
        ++result.files;
        QString error;
        if (!ReadBatchFile(file, reading, opened, &error)) {
            fileFindings.push_back({RegisterCheck::NotDataFile, file, QString(), QString(), std::nullopt,
                                    error.isEmpty() ? QStringLiteral("Файл не прочитан.") : error});
        } else {
            std::vector<RegisterDocument> documents = RegisterDocumentsOf(file, opened);
            // Must come before the documents are moved into the result, and while `opened` still
            // holds this file's record: the next read overwrites it.
            CheckFileDocuments(documents, opened.record, opened.settings.SuplentVersion, today, fileFindings);
            for (RegisterDocument &d : documents)
                result.documents.push_back(std::move(d));
        }
        // Called after unreadable files too, so the count reaches the total unless the run is
        // cancelled.
        if (callbacks.progress)
            callbacks.progress(int(i + 1), int(files.size()));
    }
    // Findings about single files come first, in file order, followed by those that need all the
    // files.
    result.findings = std::move(fileFindings);
    CheckAcrossFiles(result.documents, result.findings);
    return result;
}

// Gives the full path, whereas the messages themselves name other files without their folders. A
// file that could not be read has neither document nor field, and those parts are left out.
QString RegisterFindingText(const RegisterFinding &f)
{
    QString where = QStringLiteral("Файл «%1»").arg(QFileInfo(f.file).absoluteFilePath());
    if (!f.document.isEmpty())
        where += QStringLiteral(", ") + f.document;
    if (!f.field.isEmpty())
        where += QStringLiteral(", поле «%1»").arg(f.field);
    return QStringLiteral("%1: %2: %3").arg(where, RegisterCheckCaption(f.check), f.message);
}
