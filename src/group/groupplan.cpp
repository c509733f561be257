/*
 * Carries the students of a grade sheet into data files, one file per student in a chosen folder.
 * PlanGroupFiles works out what would happen to each file, and WriteGroupFiles goes through the
 * same students again and calls WriteDataFile. Both get their records from buildStudentRecord,
 * which starts from the student's existing file or from a prepared NewStudentBase and lets
 * applyStudent lay the sheet's values over it. WriteGroupFiles does not take the plan as input, so
 * file names and the handling of repeated students have to follow the same rules in both loops.
 */
#include "group/groupplan.h"

#include "datafile/datafile.h"
#include "datafile/names.h"
#include "datafile/opendatafile.h"
#include "document/dates.h"
#include "group/personalitems.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <map>
#include <set>

namespace {

// Writes the text into every item that carries the fact in this edition, so one surname reaches
// all the places that repeat it. The editions of an item are a bit mask. If no item fits, nothing
// is written and nothing is reported; editionHas answers that question beforehand.
void setFact(Record &record, PersonalFact fact, int edition, const QString &text)
{
    const quint8 bit = EditionBit(edition);
    for (const PersonalItem &p : PersonalItems())
        if (p.fact == fact && (p.editions & bit))
            record.setText(p.item, text);
}

bool editionHas(PersonalFact fact, int edition)
{
    const quint8 bit = EditionBit(edition);
    for (const PersonalItem &p : PersonalItems())
        if (p.fact == fact && (p.editions & bit))
            return true;
    return false;
}

// The last row of a grid that holds any text; 0 when none does.
int lastUsedRow(const Record &record, Grid grid)
{
    // Goes from the bottom up and stops at the first row with text in any column, so a row with
    // only hours or a grade counts as used. Rows count from 1, which leaves 0 free to mean an
    // empty grid and makes the result plus one the next row in either case.
    for (int row = record.rows(grid); row >= 1; --row)
        for (int c = 0; c < GridColumnCount; ++c)
            if (!record.cell(grid, row, GridColumn(c)).trimmed().isEmpty())
                return row;
    return 0;
}

// The row counts from 1, as in Record.
struct GridRow {
    Grid grid;
    int row;
};

// The order matters: it decides which page wins when both name the same discipline, and which page
// is filled first.
constexpr Grid DisciplinePages[] = {Grid::DisciplineGrid, Grid::DisciplineGrid8};

// The rows of pages 2 and 3 by their folded discipline, the first row of a name.
class DisciplineRows {
public:
    // Takes a snapshot of the record. try_emplace keeps the first row of a repeated name, and
    // disciplines added to the record later are not seen here, which is why applyStudent keeps its
    // own map of them.
    explicit DisciplineRows(const Record &record)
    {
        for (Grid g : DisciplinePages)
            for (int row = 1; row <= record.rows(g); ++row)
                if (const QString &d = record.cell(g, row, GridColumn::Discipline); !d.isEmpty())
                    m_rows.try_emplace(FoldCaption(d), GridRow{g, row});
    }
    // The cache is keyed by the spelling as given, the index by the folded one. Misses are cached
    // as well, as an empty optional.
    std::optional<GridRow> find(const QString &discipline) const
    {
        // A sheet names the same disciplines for every student: each is folded once.
        if (const auto known = m_found.constFind(discipline); known != m_found.constEnd())
            return *known;
        const auto it = m_rows.find(FoldCaption(discipline));
        const std::optional<GridRow> at = it == m_rows.end() ? std::nullopt : std::optional<GridRow>(it->second);
        m_found.insert(discipline, at);
        return at;
    }

private:
    std::map<QString, GridRow> m_rows;
    mutable QHash<QString, std::optional<GridRow>> m_found;
};

std::optional<GridRow> freeRow(const Record &record)
{
    // Page 3 continues page 2 only once page 2 is full, as the results list fills them.
    for (Grid g : DisciplinePages) {
        // Gaps above the last used row are not filled. If rows 1 to 10 are in use except row 4,
        // the result is still row 11. On a page of 54 rows with row 54 in use, next is 55 and the
        // search moves on to the following page.
        const int next = lastUsedRow(record, g) + 1;
        if (next <= record.rows(g))
            return GridRow{g, next};
    }
    // Both pages are used up to their last row; the caller has to refuse the discipline.
    return std::nullopt;
}

QString gridPageName(Grid g)
{
    switch (g) {
    case Grid::DisciplineGrid: return QStringLiteral("Стр. 2");
    case Grid::DisciplineGrid8: return QStringLiteral("Стр. 3");
    case Grid::DisciplineGrid4: return QStringLiteral("Академическая справка");
    case Grid::DisciplineGrid7: return QStringLiteral("Приложение к Свидетельству");
    }
    return {};
}

QString formPageName(FormPage page)
{
    switch (page) {
    case FormPage::Diplom: return QStringLiteral("Диплом");
    case FormPage::SupSpo: return QStringLiteral("Приложение СПО, стр. 1");
    case FormPage::SupNpo: return QStringLiteral("Приложение НПО, стр. 1");
    case FormPage::Page2: return QStringLiteral("стр. 2");
    case FormPage::Page3: return QStringLiteral("стр. 3");
    case FormPage::Academ: return QStringLiteral("Академическая справка");
    case FormPage::Certificate: return QStringLiteral("Свидетельство");
    case FormPage::CertSup: return QStringLiteral("Приложение к Свидетельству");
    }
    return {};
}

QString columnCaption(GridColumn c)
{
    switch (c) {
    case GridColumn::Discipline: return QStringLiteral("дисциплина");
    case GridColumn::AudTime: return QStringLiteral("часы");
    case GridColumn::Value: return QStringLiteral("оценка");
    }
    return {};
}

} // namespace

namespace {

// What every new student of one run starts from, made once for the whole sheet.
struct NewStudentBase {
    // The order of these members matters: rows is built from record, and members are initialized
    // in the order they are declared.
    Record record;
    Settings settings;
    DisciplineRows rows;
    explicit NewStudentBase(const GroupTemplate &group)
        : record(NewStudentRecord(group.record, group.settings.SuplentVersion)), settings(group.settings),
          rows(record)
    {
        // Clears the copy held here; the settings of the group template stay as they are.
        ClearPersonalSettings(settings);
    }
};

// rows must have been built from a record with the same discipline rows as `record`, since the
// positions it returns are written to without another check.
void applyStudent(Record &record, const SheetStudent &s, int edition, std::vector<SheetCellProblem> *refused,
                  const DisciplineRows &rows);

bool buildStudentRecord(const SheetStudent &student, const GroupTemplate &group, const QString &path, Record *record,
                        Settings *settings, bool *existed, QString *error, std::vector<SheetCellProblem> *refused,
                        Record *before, const NewStudentBase *base);

} // namespace

void ApplySheetStudent(Record &record, const SheetStudent &s, int edition, std::vector<SheetCellProblem> *refused)
{
    // Builds the index from the record being changed, which suits a file just read, whose rows may
    // differ from those of the template.
    applyStudent(record, s, edition, refused, DisciplineRows(record));
}

namespace {

void applyStudent(Record &record, const SheetStudent &s, int edition, std::vector<SheetCellProblem> *refused,
                  const DisciplineRows &rows)
{
    // Disciplines this student adds to the grids, by their folded name.
    std::map<QString, GridRow> added;
    auto refuse = [&](int column, const QString &text, const QString &reason) {
        // The pointer may be null: WriteGroupFiles passes none, while PlanGroupFiles collects
        // these refusals.
        if (refused)
            refused->push_back({s.row, column, text, reason});
    };
    const bool edition2 = EditionBit(edition) == Edition2;

    // Written without a flag, unlike the values below, because ReadGradeSheet lets no student
    // through without a surname.
    setFact(record, PersonalFact::Surname, edition, s.surname);
    if (edition2) {
        // The flag says that the sheet has the column, so an empty name is written too and clears
        // the item. Without the column the record keeps what it has.
        if (s.hasName)
            setFact(record, PersonalFact::Name, edition, s.name);
        if (s.hasPatronymic)
            setFact(record, PersonalFact::Patronymic, edition, s.patronymic);
    } else if (s.hasName || s.hasPatronymic) {
        // Editions 0 and 1 keep "name patronymic" in one line.
        QStringList parts;
        if (s.hasName && !s.name.isEmpty())
            parts << s.name;
        if (s.hasPatronymic && !s.patronymic.isEmpty())
            parts << s.patronymic;
        // "Иван" and "Петрович" become "Иван Петрович". If both are empty the list is empty too,
        // and the line is cleared.
        setFact(record, PersonalFact::Name, edition, parts.join(u' '));
    }
    if (s.hasBirthDate && s.birthDate) {
        const QDate d = *s.birthDate;
        // This edition keeps the date in three items: 05.03.2004 is stored as "5", the text
        // MonthGenitive gives for 3, and "2004". The other editions take one text in the pattern
        // of their edition.
        if (edition2) {
            setFact(record, PersonalFact::BirthDay, edition, QString::number(d.day()));
            setFact(record, PersonalFact::BirthMonth, edition, MonthGenitive(d.month()));
            setFact(record, PersonalFact::BirthYear, edition, QString::number(d.year()));
        } else {
            setFact(record, PersonalFact::BirthDate, edition, FormatDate(d, DatePattern(edition)));
        }
    }
    if (s.hasBirthPlace) {
        // setFact would drop the text silently if no item of the edition took it, so that case is
        // checked first and reported. The column is -1 because SheetStudent does not keep where
        // the birthplace stood.
        if (editionHas(PersonalFact::BirthPlace, edition))
            setFact(record, PersonalFact::BirthPlace, edition, s.birthPlace);
        else
            refuse(-1, s.birthPlace, QStringLiteral("в бланках этой редакции нет места рождения"));
    }
    if (s.hasRegNo)
        setFact(record, PersonalFact::RegNo, edition, s.regNo);
    if (s.hasSeriesNumber)
        setFact(record, PersonalFact::SeriesNumber, edition, s.seriesNumber);

    for (const SheetGrade &g : s.grades) {
        // Looks first among the rows the record had at the start, then among those added for this
        // student, and only then takes a free row.
        std::optional<GridRow> at = rows.find(g.discipline);
        if (!at && !added.empty()) {
            if (const auto it = added.find(FoldCaption(g.discipline)); it != added.end())
                at = it->second;
        }
        const bool found = at.has_value();
        if (!at)
            at = freeRow(record);
        if (!at) {
            // Only this grade is lost. Later grades are still tried, as their disciplines may
            // already have a row.
            refuse(g.column, g.grade,
                   QStringLiteral("нет места для дисциплины «%1»: строки стр. 2 и стр. 3 заняты").arg(g.discipline));
            continue;
        }
        // The name goes into the grid at once, so the next freeRow call sees the row as used.
        // Remembering it in added lets a second column with the same folded caption, such as
        // "Физика" and "физика", reuse the row; the later grade then replaces the earlier one.
        if (!found) {
            record.setCell(at->grid, at->row, GridColumn::Discipline, g.discipline);
            added.try_emplace(FoldCaption(g.discipline), *at);
        }
        // A sheet without hours for this discipline leaves the hours already in the row. The grade
        // below is replaced in any case.
        if (!g.hours.isEmpty())
            record.setCell(at->grid, at->row, GridColumn::AudTime, g.hours);
        record.setCell(at->grid, at->row, GridColumn::Value, g.grade);
    }
}

} // namespace

// Returns an empty text when no usable name is left; both callers take that as a student who gets
// no file.
QString StudentDataFileName(const SheetStudent &student)
{
    QString name = ProposedDataFileName(StudentName{student.surname, student.name, student.patronymic});
    if (name.isEmpty())
        return {};
    // A name from outside input must not lead out of the chosen folder.
    name.replace(u'/', u'-');
    // Separators and null characters go before the leading dots, so dots that only then come to
    // the front are still stripped. "../Иванов" turns into "..-Иванов" and ends as "-Иванов.sup".
    name.replace(u'\\', u'-');
    name.remove(QChar(0));
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Tested again because a name made only of dots is empty by now and would otherwise give the
    // bare extension.
    return name.isEmpty() ? QString() : name + QStringLiteral(".sup");
}

// Compares the two records item by item in the order of AllItems, so the list reads in that order.
// Equal records give an empty list, which PlanGroupFiles takes as unchanged.
std::vector<RecordDifference> RecordDifferences(const Record &before, const Record &after, int edition,
                                                const EditionItemCaption &caption)
{
    std::vector<RecordDifference> out;
    for (const ItemRef &item : AllItems()) {
        if (!IsStoredKind(item.kind))
            continue;
        const QString a = before.text(item);
        const QString b = after.text(item);
        if (a == b)
            continue;
        QString what;
        if (item.kind == ItemKind::GridCell) {
            const Grid g = Grid(item.id);
            // The new name of the row is preferred; the old one stands in when the discipline has
            // been emptied, so the user can still tell which row is meant.
            QString discipline = after.cell(g, item.index, GridColumn::Discipline);
            if (discipline.isEmpty())
                discipline = before.cell(g, item.index, GridColumn::Discipline);
            what = QStringLiteral("%1, строка %2, %3").arg(gridPageName(g)).arg(item.index).arg(columnCaption(item.column));
            // A change of the discipline itself needs no name in brackets, since the old and new
            // texts already show it.
            if (item.column != GridColumn::Discipline && !discipline.isEmpty())
                what += QStringLiteral(" («%1»)").arg(discipline);
        } else {
            // The caption function may be unset or return nothing for an item; the item's own name
            // is used then.
            what = caption ? caption(item, edition) : QString();
            if (what.isEmpty())
                what = ItemName(item);
            // The same caption stands on several documents ("Регистрационный №").
            what += QStringLiteral(" (%1)").arg(formPageName(PageOf(item)));
        }
        out.push_back({what, a, b});
    }
    return out;
}

QString PlannedStatusCaption(PlannedStatus status)
{
    switch (status) {
    case PlannedStatus::New: return QStringLiteral("новый");
    case PlannedStatus::Changed: return QStringLiteral("изменится");
    case PlannedStatus::Unchanged: return QStringLiteral("без изменений");
    case PlannedStatus::Refused: return QStringLiteral("не будет записан");
    }
    return {};
}

int GroupPlan::count(PlannedStatus status) const
{
    int n = 0;
    // The comparison yields 0 or 1, so adding it counts the matches.
    for (const PlannedFile &f : files)
        n += f.status == status;
    return n;
}

// Passes no prepared base, so a new student's record is made from the group template on each call.
// The loops over a whole group use the shared base instead.
bool BuildStudentRecord(const SheetStudent &student, const GroupTemplate &group, const QString &path, Record *record,
                        Settings *settings, bool *existed, QString *error, std::vector<SheetCellProblem> *refused,
                        Record *before)
{
    return buildStudentRecord(student, group, path, record, settings, existed, error, refused, before, nullptr);
}

namespace {

// Returns false only when an existing file cannot be read. In that case `record`, `settings` and
// `before` are left as they were, possibly with the values of the previous student, so callers
// must not use them. A student without a file leaves `before` untouched too; it means something
// only when `existed` is true.
bool buildStudentRecord(const SheetStudent &student, const GroupTemplate &group, const QString &path, Record *record,
                        Settings *settings, bool *existed, QString *error, std::vector<SheetCellProblem> *refused,
                        Record *before, const NewStudentBase *base)
{
    *existed = QFileInfo::exists(path);
    if (*existed) {
        OpenedDataFile opened;
        QString reason;
        const Record startup = StartupRecord(group.settings, group.grades, group.today);
        if (ReadDataFileAsOpened(path, DataFileVariant::Current, true, group.settings, startup, group.programDir, opened,
                                 &reason)
            != OpenDataFileResult::Read) {
            *error = QStringLiteral("Не удалось прочитать файл:\n%1").arg(path);
            if (!reason.isEmpty())
                *error += u'\n' + reason;
            return false;
        }
        // Has to come before the move below, which empties opened.record. This copy is the state
        // the sheet's changes are measured against.
        if (before)
            *before = opened.record;
        *record = std::move(opened.record);
        *settings = std::move(opened.settings);
    } else if (base) {
        *record = base->record;
        *settings = base->settings;
        // The record is a fresh copy of the base record, so the base's index of discipline rows
        // fits it and need not be built again. The return keeps the sheet from being applied a
        // second time below.
        applyStudent(*record, student, settings->SuplentVersion, refused, base->rows);
        return true;
    } else {
        *record = NewStudentRecord(group.record, group.settings.SuplentVersion);
        *settings = group.settings;
        ClearPersonalSettings(*settings);
    }
    // For an existing file the edition comes from the settings read with it, not from the group,
    // so files of different editions in one folder each get the items of their own edition.
    ApplySheetStudent(*record, student, settings->SuplentVersion, refused);
    return true;
}

} // namespace

// Adds one entry to the plan per student of the reading, in sheet order, the refused ones
// included. Refused cells of all students gather in plan.refused.
GroupPlan PlanGroupFiles(const GradeSheetReading &reading, const GroupTemplate &group, const QString &folder,
                         const EditionItemCaption &caption)
{
    GroupPlan plan;
    const NewStudentBase base(group);
    const QDir dir(folder);
    // Holds case-folded file names, because some file systems treat names that differ only in case
    // as one file. Two students with the same name would otherwise end up in one file.
    std::set<QString> seen;
    // Made once and assigned per student: a record is costly to construct.
    Record record, before;
    Settings settings;
    for (const SheetStudent &s : reading.students) {
        PlannedFile f;
        f.row = s.row;
        f.student = s.fullName();
        f.fileName = StudentDataFileName(s);
        if (f.fileName.isEmpty()) {
            f.status = PlannedStatus::Refused;
            f.problem = QStringLiteral("нет имени студента");
            plan.files.push_back(std::move(f));
            continue;
        }
        f.path = dir.filePath(f.fileName);
        // The name is entered before the file is read, so a second student of that name is refused
        // even if the first one fails.
        if (!seen.insert(f.fileName.toCaseFolded()).second) {
            f.status = PlannedStatus::Refused;
            f.problem = QStringLiteral("этот студент уже есть в листе выше: файл «%1» один на двоих").arg(f.fileName);
            plan.files.push_back(std::move(f));
            continue;
        }
        bool existed = false;
        QString error;
        // Takes the refusals straight into the plan.
        if (!buildStudentRecord(s, group, f.path, &record, &settings, &existed, &error, &plan.refused, &before,
                                &base)) {
            f.status = PlannedStatus::Refused;
            f.problem = error;
            plan.files.push_back(std::move(f));
            continue;
        }
        // Without an earlier file there is nothing to compare, and the entry keeps the status a
        // PlannedFile starts with.
        if (existed) {
            f.differences = RecordDifferences(before, record, settings.SuplentVersion, caption);
            f.status = f.differences.empty() ? PlannedStatus::Unchanged : PlannedStatus::Changed;
        }
        plan.files.push_back(std::move(f));
    }
    return plan;
}

// A failure for one student is noted in the result and the loop goes on with the next, so files
// written earlier stay written.
GroupWriteResult WriteGroupFiles(const GradeSheetReading &reading, const GroupTemplate &group, const QString &folder,
                                 bool updateExisting, const std::function<bool(int, int)> &progress,
                                 const std::function<bool(const QString &path)> &mayUpdate)
{
    GroupWriteResult result;
    const NewStudentBase base(group);
    const QDir dir(folder);
    std::set<QString> seen;
    // Made once and assigned per student: a record is costly to construct.
    Record record, before;
    Settings settings;
    const int total = int(reading.students.size());
    int done = 0;
    for (const SheetStudent &s : reading.students) {
        // Asked before each student with the number already handled; false ends the run between
        // two files, not in the middle of one.
        if (progress && !progress(done, total))
            break;
        // Counted before the checks, so skipped and failed students also move the progress on.
        ++done;
        const QString fileName = StudentDataFileName(s);
        if (fileName.isEmpty() || !seen.insert(fileName.toCaseFolded()).second)
            continue; // refused in the plan
        const QString path = dir.filePath(fileName);
        // mayUpdate is asked only for a file that exists and only when updating is allowed at all.
        // An unset function counts as consent. New files need neither.
        if (QFileInfo::exists(path) && (!updateExisting || (mayUpdate && !mayUpdate(path)))) {
            result.leftAlone << path;
            continue;
        }
        bool existed = false;
        QString error;
        // The refusals are not collected here; the plan has already gathered them from the same
        // sheet.
        if (!buildStudentRecord(s, group, path, &record, &settings, &existed, &error, nullptr, &before, &base)) {
            result.failed << error;
            continue;
        }
        // A file the sheet changes nothing in keeps its bytes and its time.
        if (existed && before == record) {
            ++result.unchanged;
            continue;
        }
        if (!WriteDataFile(path, record, DataFileOptionsOf(settings), &error)) {
            result.failed << error;
            continue;
        }
        // The conditional selects the counter itself, so the increment acts on the field of the
        // result.
        ++(existed ? result.updated : result.created);
    }
    // Reports the final count, also after an early stop, when done is below total. The answer no
    // longer matters and is dropped.
    if (progress)
        progress(done, total);
    return result;
}
