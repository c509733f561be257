/*
 * Turns the cells of a group's grade sheet into one SheetStudent per named row and keeps a reason
 * beside the cells it refuses. ReadGradeSheet works in passes that build on one another: it finds
 * the header row by its surname or full-name column, then the row of hours, then gives the columns
 * their meanings, and only then reads the rows below. Captions, hour labels and grades are
 * compared after FoldCaption, so the lookup tables have to hold folded spellings. Grade cells go
 * through one GradeMatcher per reading and come out in the spelling of the grade list.
 */
#include "group/gradesheet.h"

#include "lists/studentslist.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

// Rows may differ in length, so a position outside the sheet or right of a short row yields a
// shared empty cell instead of an out-of-range access. That cell is static because the function
// returns a reference; a local one would be gone by the time the caller reads it.
const TableCell &cellAt(const TableSheet &sheet, int row, int column)
{
    static const TableCell empty;
    if (row < 0 || size_t(row) >= sheet.rows.size())
        return empty;
    const auto &cells = sheet.rows[size_t(row)];
    if (column < 0 || size_t(column) >= cells.size())
        return empty;
    return cells[size_t(column)];
}

// Trimming here makes a cell of nothing but spaces count as empty in every test that goes through
// this function.
QString textAt(const TableSheet &sheet, int row, int column) { return cellAt(sheet, row, column).text.trimmed(); }

// Gives 0 for a row outside the sheet, so a loop over its columns simply does not run.
int rowWidth(const TableSheet &sheet, int row)
{
    return row >= 0 && size_t(row) < sheet.rows.size() ? int(sheet.rows[size_t(row)].size()) : 0;
}

// Captions by their folded form; commas are dropped too ("Фамилия, имя, отчество").
struct KnownCaption {
    const char *folded;
    ColumnMeaning meaning;
};
// The first field must be spelled as MeaningOfCaption compares it: lower case, "е" for "ё", no
// spaces, full stops or commas. An entry such as "Рег. номер" would never match; "регномер" does.
// Slashes and the number sign survive folding and therefore stay in the entries.
const KnownCaption KnownCaptions[] = {
    {"фамилия", ColumnMeaning::Surname},
    {"имя", ColumnMeaning::Name},
    {"отчество", ColumnMeaning::Patronymic},
    {"фио", ColumnMeaning::FullName},
    {"фамилияимяотчество", ColumnMeaning::FullName},
    {"фамилияимяотчествостудента", ColumnMeaning::FullName},
    {"фиостудента", ColumnMeaning::FullName},
    {"студент", ColumnMeaning::FullName},
    {"датарождения", ColumnMeaning::BirthDate},
    {"датарожд", ColumnMeaning::BirthDate},
    {"месторождения", ColumnMeaning::BirthPlace},
    {"регномер", ColumnMeaning::RegNo},
    {"регистрационныйномер", ColumnMeaning::RegNo},
    {"рег№", ColumnMeaning::RegNo},
    {"регистрационный№", ColumnMeaning::RegNo},
    {"серияиномер", ColumnMeaning::SeriesNumber},
    {"серияномер", ColumnMeaning::SeriesNumber},
    {"№", ColumnMeaning::Ignore},
    {"№п/п", ColumnMeaning::Ignore},
    {"п/п", ColumnMeaning::Ignore},
    {"n", ColumnMeaning::Ignore},
    {"nп/п", ColumnMeaning::Ignore},
};

// Expects text already put through FoldCaption. Folding keeps the hyphen, so "Кол-во часов"
// arrives as "кол-вочасов".
bool isHoursCaption(const QString &folded)
{
    return folded == u"часы" || folded == u"количествочасов" || folded == u"часов" || folded == u"кол-вочасов"
           || folded == u"всегочасов";
}

// Marks a grade may stand for, by the words that spell it.
enum class Mark { None, Five, Four, Three, Two, Pass, Fail };

// Compares whole words, not beginnings or parts, which keeps "удовл" (Three) apart from "неудовл"
// (Two) and "зачет" apart from "незачет". The word must be folded first: "Зачёт" is found only as
// "зачет".
Mark markOfWord(const QString &w)
{
    static const std::pair<const char16_t *, Mark> words[] = {
        {u"5", Mark::Five},      {u"пять", Mark::Five},         {u"отлично", Mark::Five},
        {u"отл", Mark::Five},    {u"4", Mark::Four},            {u"четыре", Mark::Four},
        {u"хорошо", Mark::Four}, {u"хор", Mark::Four},          {u"3", Mark::Three},
        {u"три", Mark::Three},   {u"удовлетворительно", Mark::Three}, {u"удовл", Mark::Three},
        {u"уд", Mark::Three},    {u"2", Mark::Two},             {u"два", Mark::Two},
        {u"неудовлетворительно", Mark::Two}, {u"неуд", Mark::Two}, {u"неудовл", Mark::Two},
        {u"зачет", Mark::Pass},  {u"зачтено", Mark::Pass},      {u"зач", Mark::Pass},
        {u"незачет", Mark::Fail}, {u"незачтено", Mark::Fail},   {u"незач", Mark::Fail},
    };
    for (const auto &[word, mark] : words)
        if (w == QStringView(word))
            return mark;
    return Mark::None;
}

// A folded grade: one word of a mark, or "5(отлично)" whose two parts agree.
Mark markOf(const QString &folded)
{
    // A plain word is settled here; only a text that is no known word as a whole is tried as a
    // word with a second one in brackets.
    if (const Mark m = markOfWord(folded); m != Mark::None)
        return m;
    const qsizetype open = folded.indexOf(u'(');
    // The bracket must not come first, so there is a word before it to compare. For "5(отлично)"
    // open is 1 and the size 10, so mid(2, 7) yields "отлично"; both parts give Five. "5(хор)"
    // gives Five and Four and ends as None.
    if (open > 0 && folded.endsWith(u')')) {
        const Mark a = markOfWord(folded.left(open));
        const Mark b = markOfWord(folded.mid(open + 1, folded.size() - open - 2));
        if (a != Mark::None && a == b)
            return a;
    }
    return Mark::None;
}

// Runs of whitespace count as one separator and leave no empty parts, so double spaces inside a
// name do not shift the name into the patronymic's place.
QStringList splitFullName(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.split(spaces, Qt::SkipEmptyParts);
}

} // namespace

// The switch has no default label, so a compiler that checks enum switches can point out a new
// meaning without a caption. The return after it serves values outside the enumeration.
QString ColumnMeaningCaption(ColumnMeaning meaning)
{
    switch (meaning) {
    case ColumnMeaning::Ignore: return QStringLiteral("Не читать");
    case ColumnMeaning::Surname: return QStringLiteral("Фамилия");
    case ColumnMeaning::Name: return QStringLiteral("Имя");
    case ColumnMeaning::Patronymic: return QStringLiteral("Отчество");
    case ColumnMeaning::FullName: return QStringLiteral("ФИО");
    case ColumnMeaning::BirthDate: return QStringLiteral("Дата рождения");
    case ColumnMeaning::BirthPlace: return QStringLiteral("Место рождения");
    case ColumnMeaning::RegNo: return QStringLiteral("Рег. номер");
    case ColumnMeaning::SeriesNumber: return QStringLiteral("Серия и номер");
    case ColumnMeaning::Discipline: return QStringLiteral("Дисциплина");
    }
    return {};
}

// Writes into a buffer as long as the input, which is enough because each character yields at most
// one. The buffer starts uninitialized, so the cut to n characters before returning is required.
// "Рег. №" becomes "рег№".
QString FoldCaption(const QString &text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    qsizetype n = 0;
    for (QChar c : text) {
        // Space and full stop are tested directly. The isSpace call is made only for control
        // characters and those beyond ASCII, which drops tabs, line breaks and no-break spaces as
        // well.
        if (c == u' ' || c == u'.' || (c.unicode() > 0x7f || c.unicode() < 0x20 ? c.isSpace() : false))
            continue;
        c = c.toLower();
        // Comes after toLower, so a capital "Ё" has already become "ё" and one test covers both.
        if (c == u'ё')
            c = u'е';
        out[n++] = c;
    }
    folded.truncate(n);
    return folded;
}

// Commas are removed here and not in FoldCaption, so they still count when grades and disciplines
// are compared. "Фамилия, имя, отчество" becomes "фамилияимяотчество" and gives FullName, while
// "Физика" matches no entry and gives Discipline.
ColumnMeaning MeaningOfCaption(const QString &caption)
{
    QString folded = FoldCaption(caption);
    folded.remove(u',');
    if (folded.isEmpty())
        return ColumnMeaning::Ignore;
    // Decoded once: captions are looked up for every column of every sheet read.
    static const std::vector<std::pair<QString, ColumnMeaning>> known = [] {
        std::vector<std::pair<QString, ColumnMeaning>> out;
        for (const KnownCaption &k : KnownCaptions)
            out.emplace_back(QString::fromUtf8(k.folded), k.meaning);
        return out;
    }();
    for (const auto &[caption, meaning] : known)
        if (folded == caption)
            return meaning;
    return ColumnMeaning::Discipline;
}

namespace {

// The grade list folded once, for a whole sheet of grades.
class GradeMatcher {
public:
    // m_list, m_folded and m_marks run in parallel: the same index means the same entry in all
    // three, and match relies on that to return the original spelling. An entry that spells no
    // known mark gets Mark::None and can be found only by its folded text.
    explicit GradeMatcher(const QStringList &gradeList) : m_list(gradeList)
    {
        for (const QString &entry : gradeList) {
            m_folded << FoldCaption(entry);
            m_marks.push_back(markOf(m_folded.constLast()));
        }
    }
    QString match(const QString &text) const
    {
        // A sheet spells its grades a few ways over and over: each spelling is matched once.
        if (const auto known = m_matched.constFind(text); known != m_matched.constEnd())
            return *known;
        // An empty result is stored too, so a spelling the list cannot serve is not searched for
        // again.
        const QString grade = matchNew(text);
        m_matched.insert(text, grade);
        return grade;
    }

private:
    QString matchNew(const QString &text) const
    {
        const QString folded = FoldCaption(text);
        if (folded.isEmpty())
            return {};
        // Equal spelling goes before equal mark. If the list holds both "5" and "отлично", a cell
        // "Отлично" gets the second entry although the first has the same mark.
        if (const qsizetype i = m_folded.indexOf(folded); i >= 0)
            return m_list.at(i);
        const Mark mark = markOf(folded);
        // Without this exit, an unknown word would match the first list entry that has no mark
        // either.
        if (mark == Mark::None)
            return {};
        for (size_t i = 0; i < m_marks.size(); ++i)
            if (m_marks[i] == mark)
                return m_list.at(qsizetype(i));
        return {};
    }

    QStringList m_list;
    QStringList m_folded;
    std::vector<Mark> m_marks;
    mutable QHash<QString, QString> m_matched;
};

} // namespace

// Folds the whole list for a single text. ReadGradeSheet keeps one GradeMatcher for the sheet
// instead.
QString MatchGrade(const QString &text, const QStringList &gradeList) { return GradeMatcher(gradeList).match(text); }

// Blank parts are left out, so a missing patronymic leaves no trailing space.
QString SheetStudent::fullName() const
{
    QStringList parts;
    for (const QString &p : {surname, name, patronymic})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(u' ');
}

// Searches by the sheet's column number, since columns without caption or data are left out of the
// vector and its indexes can lag behind. The pointer leads into columns and lasts only until that
// vector changes; an unlisted column gives nullptr.
const SheetColumn *GradeSheetReading::column(int c) const
{
    for (const SheetColumn &col : columns)
        if (col.column == c)
            return &col;
    return nullptr;
}

// Column letters have no zero digit, hence the minus one in each step. For column 27, c starts at
// 28: 27 % 26 gives "B", c becomes 1 and gives "A", so the result is "AB". Row 6 and column 1 give
// "B7".
QString CellAddress(int row, int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

GradeSheetReading ReadGradeSheet(const TableSheet &sheet, const QStringList &gradeList,
                                 const std::map<int, ColumnMeaning> &overrides, const QDate &today)
{
    GradeSheetReading r;
    r.sheetName = sheet.name;
    const GradeMatcher grades(gradeList);
    const int rowCount = int(sheet.rows.size());
    // A meaning chosen for a column replaces the one its caption would give.
    auto meaningAt = [&](int row, int column) {
        if (auto it = overrides.find(column); it != overrides.end())
            return it->second;
        return MeaningOfCaption(textAt(sheet, row, column));
    };
    auto isNameMeaning = [](ColumnMeaning m) { return m == ColumnMeaning::Surname || m == ColumnMeaning::FullName; };

    // The header row: the first that names the students' column. A caption merged
    // over two header rows reads in both: the lower row then holds the disciplines.
    int nameColumn = -1;
    for (int row = 0; row < rowCount && r.headerRow < 0; ++row) {
        for (int c = 0; c < rowWidth(sheet, row); ++c) {
            if (isNameMeaning(meaningAt(row, c))) {
                r.headerRow = row;
                nameColumn = c;
                break;
            }
        }
    }
    // Without a name column no row can be tied to a student, so the reading ends with only the
    // sheet name and the error filled in.
    if (r.headerRow < 0) {
        r.error = QStringLiteral("На листе «%1» нет строки заголовка со столбцом «Фамилия» или «ФИО».\n"
                                 "Добавьте такой заголовок над фамилиями студентов.")
                      .arg(sheet.name);
        return r;
    }
    // From here the header is a span. firstHeaderRow is its top, which bounds the title and the
    // search for captions; r.headerRow moves down to its last row, below which the data starts.
    const int firstHeaderRow = r.headerRow;
    // Repeated text in the name column marks a merged caption. With "ФИО" in rows 2 and 3,
    // firstHeaderRow stays 2 and headerRow becomes 3. Blank cells do not count as a repeat.
    while (r.headerRow + 1 < rowCount && !textAt(sheet, r.headerRow + 1, nameColumn).isEmpty()
           && textAt(sheet, r.headerRow + 1, nameColumn) == textAt(sheet, r.headerRow, nameColumn))
        ++r.headerRow;

    // The row of hours, wherever it stands below the title.
    for (int row = firstHeaderRow; row < rowCount && r.hoursRow < 0; ++row) {
        if (row >= firstHeaderRow && row <= r.headerRow)
            continue;
        for (int c = 0; c < rowWidth(sheet, row); ++c) {
            const QString t = textAt(sheet, row, c);
            if (t.isEmpty())
                continue;
            // Only the first non-empty cell of a row is tested, because the break below ends the
            // scan whatever it held. An hours label further right does not make the row a row of
            // hours.
            if (isHoursCaption(FoldCaption(t)))
                r.hoursRow = row;
            break;
        }
    }

    // The widest row from the header down sets the range, so data to the right of the last caption
    // still gets a column. Title rows do not widen it.
    int width = 0;
    for (int row = firstHeaderRow; row < rowCount; ++row)
        width = std::max(width, rowWidth(sheet, row));
    for (int c = 0; c < width; ++c) {
        // A caption the lower header row leaves empty comes from above (a caption
        // merged over both rows is in both anyway).
        QString caption;
        for (int row = r.headerRow; row >= firstHeaderRow && caption.isEmpty(); --row)
            caption = textAt(sheet, row, c);
        SheetColumn col;
        col.column = c;
        col.caption = caption;
        if (auto it = overrides.find(c); it != overrides.end()) {
            col.meaning = it->second;
            col.overridden = true;
        } else {
            col.meaning = MeaningOfCaption(caption);
        }
        // Hours are attached only to disciplines. Text under the other columns of that row is
        // dealt with when the rows are read.
        if (r.hoursRow >= 0 && col.meaning == ColumnMeaning::Discipline)
            col.hours = textAt(sheet, r.hoursRow, c);
        bool hasData = !caption.isEmpty();
        // The row of hours does not count as data, so a value there does not by itself keep a
        // column without a caption.
        for (int row = r.headerRow + 1; row < rowCount && !hasData; ++row)
            hasData = row != r.hoursRow && !textAt(sheet, row, c).isEmpty();
        if (hasData)
            r.columns.push_back(col);
    }

    // The title above the header: named, never read into a record.
    for (int row = 0; row < firstHeaderRow; ++row)
        for (int c = 0; c < rowWidth(sheet, row); ++c)
            if (const QString t = textAt(sheet, row, c); !t.isEmpty())
                r.notes.push_back({row, c, t, QStringLiteral("над строкой заголовка")});

    auto refuse = [&r](int row, int c, const QString &text, const QString &reason) {
        r.refused.push_back({row, c, text, reason});
    };

    for (int row = r.headerRow + 1; row < rowCount; ++row) {
        if (row == r.hoursRow) {
            for (const SheetColumn &col : r.columns) {
                const QString t = textAt(sheet, row, col.column);
                // The label of the row, such as "Часы" under the names, is expected outside the
                // discipline columns and passes. Other text under a surname or birth date is
                // refused, since no discipline could take it.
                if (!t.isEmpty() && col.meaning != ColumnMeaning::Discipline && col.meaning != ColumnMeaning::Ignore
                    && !isHoursCaption(FoldCaption(t)))
                    refuse(row, col.column, t, QStringLiteral("часы в столбце без дисциплины"));
            }
            continue;
        }
        // Blank rows between students produce neither a student nor a refusal.
        bool any = false;
        for (int c = 0; c < rowWidth(sheet, row) && !any; ++c)
            any = !textAt(sheet, row, c).isEmpty();
        if (!any)
            continue;

        SheetStudent s;
        s.row = row;
        for (const SheetColumn &col : r.columns) {
            // These two flags come from the columns, not from the cell, so an empty patronymic
            // cell still says that the sheet speaks about patronymics. A full-name column sets
            // both.
            s.hasName = s.hasName || col.meaning == ColumnMeaning::Name || col.meaning == ColumnMeaning::FullName;
            s.hasPatronymic = s.hasPatronymic || col.meaning == ColumnMeaning::Patronymic
                              || col.meaning == ColumnMeaning::FullName;
        }
        bool named = false;
        for (const SheetColumn &col : r.columns) {
            if (col.meaning == ColumnMeaning::Surname && !textAt(sheet, row, col.column).isEmpty())
                named = true;
            if (col.meaning == ColumnMeaning::FullName && !textAt(sheet, row, col.column).isEmpty())
                named = true;
        }
        // Typical of a totals line: the row has text but no surname, so its cells are refused one
        // by one, each with its address.
        if (!named) {
            for (const SheetColumn &col : r.columns)
                if (const QString t = textAt(sheet, row, col.column); !t.isEmpty())
                    refuse(row, col.column, t, QStringLiteral("в строке нет фамилии студента"));
            continue;
        }
        for (const SheetColumn &col : r.columns) {
            const TableCell &cell = cellAt(sheet, row, col.column);
            const QString t = cell.text.trimmed();
            if (t.isEmpty())
                continue;
            switch (col.meaning) {
            case ColumnMeaning::Ignore:
                // Ignore has three sources. A known caption such as "№" and a meaning chosen by
                // the user are passed over silently; a column that is ignored only because it has
                // no caption has its text reported.
                if (col.caption.isEmpty() && !col.overridden)
                    refuse(row, col.column, t, QStringLiteral("столбец без заголовка"));
                break;
            case ColumnMeaning::Surname: s.surname = t; break;
            case ColumnMeaning::Name: s.name = t; break;
            case ColumnMeaning::Patronymic: s.patronymic = t; break;
            case ColumnMeaning::FullName: {
                const QStringList parts = splitFullName(t);
                // One word cannot be told apart as surname or name, so the cell is refused and the
                // surname stays as it was; the check after this loop deals with that. Words from
                // the third on all go to the patronymic.
                if (parts.size() < 2) {
                    refuse(row, col.column, t, QStringLiteral("нужны фамилия, имя и отчество через пробел"));
                    break;
                }
                s.surname = parts.at(0);
                s.name = parts.at(1);
                s.patronymic = parts.mid(2).join(u' ');
                break;
            }
            case ColumnMeaning::BirthDate: {
                std::optional<QDate> date;
                // A cell the table already holds as a valid date is taken as it is; other cells
                // are read from their text. With today in 2025, a result in 2095 is moved to 1995.
                if (cell.kind == TableCell::Kind::Date && cell.date.isValid())
                    date = cell.date;
                else
                    date = ReadBirthDate(t, QStringLiteral("dd.mm.yyyy"), today);
                // Nobody is born in the future: "95" belongs to the century before.
                if (date && date->year() > today.year())
                    date = date->addYears(-100);
                if (!date) {
                    refuse(row, col.column, t, QStringLiteral("не дата (нужна как 05.03.2004)"));
                    break;
                }
                s.birthDate = date;
                s.hasBirthDate = true;
                break;
            }
            case ColumnMeaning::BirthPlace: s.birthPlace = t; s.hasBirthPlace = true; break;
            case ColumnMeaning::RegNo: s.regNo = t; s.hasRegNo = true; break;
            case ColumnMeaning::SeriesNumber: s.seriesNumber = t; s.hasSeriesNumber = true; break;
            case ColumnMeaning::Discipline: {
                // An empty match means the grade list offers nothing for this text. The cell is
                // refused, and the student's other grades are still read.
                const QString grade = grades.match(t);
                if (grade.isEmpty()) {
                    refuse(row, col.column, t, QStringLiteral("такой оценки нет в списке оценок (eval.dat)"));
                    break;
                }
                s.grades.push_back({col.column, col.caption, col.hours, grade});
                break;
            }
            }
        }
        // Cells right of every column read.
        for (int c = width; c < rowWidth(sheet, row); ++c)
            if (const QString t = textAt(sheet, row, c); !t.isEmpty())
                refuse(row, c, t, QStringLiteral("столбец без заголовка"));
        if (s.surname.isEmpty()) {
            // Only a full name too short to split named the row: none of its cells
            // finds a student.
            std::set<int> named;
            // Collects the columns of this row that were refused above, so a cell that already has
            // its own reason is not listed a second time. With "Иванов" alone under "ФИО", that
            // cell keeps its reason and the row's remaining texts are refused for lack of a
            // surname.
            for (const SheetCellProblem &p : r.refused)
                if (p.row == row)
                    named.insert(p.column);
            for (const SheetColumn &col : r.columns)
                if (const QString t = textAt(sheet, row, col.column); !t.isEmpty() && !named.count(col.column))
                    refuse(row, col.column, t, QStringLiteral("в строке нет фамилии студента"));
            continue;
        }
        // Reached only with a surname, so every student in the result has one.
        r.students.push_back(std::move(s));
    }
    return r;
}
