/*
 * Imports a grade sheet in one pass: the arguments give the settings and the template, these fill
 * a GroupTemplate, and the sheet is read against its grades and date. A plan is then made from the
 * reading and reported file by file before anything is written. The plan and the write get the
 * same reading, group and folder, so the report describes the files as they stood before the
 * write. Failures up to the creation of the folder end the run early; refused cells and rows do
 * not, they only change the exit status.
 */
#include "cli/groupfromcommand.h"

#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "settings/programfiles.h"
#include "settings/settings.h"
#include "text/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>

namespace {

// An empty string means the option was not given, so an empty --sheet or --settings value acts
// like leaving it out.
struct Options {
    QString table, templateFile, out, sheet, settings;
    bool update = false;
    bool help = false;
};

QString Usage()
{
    return QStringLiteral(
        "Использование:\n"
        "  Suplent --group-from ТАБЛИЦА --template ФАЙЛ.sup --out ПАПКА [--sheet ЛИСТ] [--update]\n"
        "          [--settings Sup.ini]\n"
        "ТАБЛИЦА — сводная ведомость группы (XLSX, ODS или CSV); ФАЙЛ.sup — файл данных с общими\n"
        "данными группы; в ПАПКУ записывается по файлу на студента. Файл, который уже есть,\n"
        "изменяется только с --update.\n"
        "  --sheet     лист книги с ведомостью (по умолчанию первый, где названы студенты)\n"
        "  --update    изменять файлы студентов, которые уже есть в папке\n"
        "  --settings  файл настроек (по умолчанию Sup.ini, который читает окно программы)\n");
}

// Reads the arguments left to right and stops at the first mistake. --help lifts the checks for
// the three required options, but not a mistake met in the loop: an unknown option beside --help
// is still reported.
std::optional<QString> Parse(const QStringList &args, Options &o)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Advances the loop's own `i`, so the next pass skips the value. The following argument is
        // taken whatever it looks like: in "--out --update" the folder becomes "--update" and the
        // flag stays unset.
        auto value = [&](QString &into) -> std::optional<QString> {
            if (i + 1 >= args.size())
                return QStringLiteral("После «%1» нужно значение.").arg(a);
            into = args.at(++i);
            return std::nullopt;
        };
        std::optional<QString> mistake;
        if (a == u"--group-from")
            mistake = value(o.table);
        else if (a == u"--template")
            mistake = value(o.templateFile);
        else if (a == u"--out")
            mistake = value(o.out);
        else if (a == u"--sheet")
            mistake = value(o.sheet);
        else if (a == u"--settings")
            mistake = value(o.settings);
        else if (a == u"--update")
            o.update = true;
        else if (a == u"--help" || a == u"-h")
            o.help = true;
        else
            mistake = QStringLiteral("Неизвестный параметр «%1».").arg(a);
        if (mistake)
            return mistake;
    }
    // Has to come before the required options are checked, or a lone --help would be answered with
    // a missing table.
    if (o.help)
        return std::nullopt;
    if (o.table.isEmpty())
        return QStringLiteral("Не указана таблица (--group-from).");
    if (o.templateFile.isEmpty())
        return QStringLiteral("Не указан файл с общими данными группы (--template).");
    if (o.out.isEmpty())
        return QStringLiteral("Не указана папка для файлов (--out).");
    return std::nullopt;
}

// Names the place of a problem for the report. Rows are counted from 0 inside and from 1 in
// messages; a negative column means the problem belongs to the whole row, so row 4 with column -1
// reads "строка 5".
QString where(const SheetCellProblem &p)
{
    return p.column >= 0 ? CellAddress(p.row, p.column) : QStringLiteral("строка %1").arg(p.row + 1);
}

} // namespace

QString GroupFromCommandUsage()
{
    return Usage();
}

// Only the separate spelling counts: "--group-from=x" is not recognised, in line with Parse, which
// does not split at "=".
bool IsGroupFromCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--group-from") == 0)
            return true;
    return false;
}

int RunGroupFromCommandLine(int argc, char **argv, const TableReadFunction &read, const EditionItemCaption &caption)
{
    // The application object must exist before arguments() and applicationDirPath() are asked for
    // below.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunGroupFromCommand(args, QCoreApplication::applicationDirPath(), out, err, read, caption);
}

int RunGroupFromCommand(const QStringList &arguments, const QString &programDir, QTextStream &out, QTextStream &err,
                        const TableReadFunction &read, const EditionItemCaption &caption)
{
    Options o;
    if (const auto mistake = Parse(arguments, o)) {
        err << *mistake << "\n\n" << Usage();
        err.flush();
        return 2;
    }
    if (o.help) {
        out << Usage();
        out.flush();
        return 0;
    }
    // Ends a run that cannot go on: prints the reason, flushes and yields the exit status 1 for
    // the caller to return.
    auto fail = [&err](const QString &text) {
        err << text << '\n';
        err.flush();
        return 1;
    };
    if (!cp1251::available())
        return fail(QStringLiteral("В этой системе нет кодировки Windows-1251: файлы данных не могут быть записаны."));

    GroupTemplate group;
    const QString settingsFile = o.settings.isEmpty() ? ProgramSettingsFile(programDir) : o.settings;
    // Only a file named with --settings has to exist. When the default one is missing, loading is
    // skipped and the group keeps the settings it was constructed with.
    if (!o.settings.isEmpty() && !QFileInfo(settingsFile).isFile())
        return fail(QStringLiteral("Не удалось прочитать файл настроек «%1».").arg(settingsFile));
    if (QFileInfo(settingsFile).isFile())
        LoadSettings(group.settings, settingsFile, true, programDir);
    // Loaded before the template, because the startup record handed to the template's reader is
    // built from the settings and this grade list.
    group.grades = LoadGradeList(programDir);
    group.programDir = programDir;
    {
        OpenedDataFile opened;
        QString reason;
        if (ReadDataFileAsOpened(o.templateFile, DataFileVariant::Current, true, group.settings,
                                 StartupRecord(group.settings, group.grades, group.today), programDir, opened, &reason)
            != OpenDataFileResult::Read)
            return fail(QStringLiteral("Не удалось открыть файл с общими данными группы «%1». %2")
                            .arg(o.templateFile, reason));
        // From here on the group carries the settings as they came out of opening the template,
        // not just those loaded above.
        group.settings = opened.settings;
        group.record = std::move(opened.record);
    }

    std::vector<TableSheet> sheets;
    QString error;
    // `read` is a std::function and may be empty, which is reported like a failed reading. The
    // reader's own message is preferred, with a general one as the fallback.
    if (!read || !read(o.table, &sheets, &error))
        return fail(error.isEmpty() ? QStringLiteral("Не удалось прочитать таблицу «%1».").arg(o.table) : error);
    // Points into `sheets`, so that vector must not change while the pointer is in use.
    const TableSheet *sheet = nullptr;
    GradeSheetReading reading;
    if (!o.sheet.isEmpty()) {
        QStringList names;
        for (const TableSheet &s : sheets) {
            names << s.name;
            // The first match wins, whatever its letter case. The loop still runs to the end so
            // that `names` is complete for the message about a sheet that was not found.
            if (!sheet && s.name.compare(o.sheet, Qt::CaseInsensitive) == 0)
                sheet = &s;
        }
        if (!sheet)
            return fail(QStringLiteral("В таблице «%1» нет листа «%2». Листы: %3.")
                            .arg(o.table, o.sheet, names.join(QStringLiteral(", "))));
        reading = ReadGradeSheet(*sheet, group.grades, {}, group.today);
    } else {
        // The first sheet that names its students.
        for (const TableSheet &s : sheets) {
            // Each pass replaces the reading. If no sheet can be read, the last one's reading
            // stays and its error is the one reported: with sheets A and B both failing, the user
            // sees the reason for B.
            reading = ReadGradeSheet(s, group.grades, {}, group.today);
            sheet = &s;
            if (reading.ok())
                break;
        }
        // The pointer is null only when the loop had nothing to go through, that is, when the
        // table has no sheets.
        if (!sheet)
            return fail(QStringLiteral("В таблице «%1» нет ни одного листа.").arg(o.table));
    }
    if (!reading.ok())
        return fail(reading.error);

    err << QStringLiteral("Лист «%1»: строка заголовка %2").arg(reading.sheetName).arg(reading.headerRow + 1);
    // A negative row means the sheet has no row of hours.
    if (reading.hoursRow >= 0)
        err << QStringLiteral(", строка часов %1").arg(reading.hoursRow + 1);
    err << QStringLiteral(", студентов: %1.\n").arg(reading.students.size());
    // Row 0 is printed as 1, so chopping one character leaves the column letters: column 2 gives
    // "C1" and then "C".
    for (const SheetColumn &c : reading.columns)
        err << QStringLiteral("  столбец %1 «%2»: %3\n")
                   .arg(CellAddress(0, c.column).chopped(1), c.caption, ColumnMeaningCaption(c.meaning));
    for (const SheetCellProblem &p : reading.refused)
        err << QStringLiteral("Не прочитано: %1 «%2»: %3.\n").arg(where(p), p.text, p.reason);

    // Succeeds as well when the folder already exists. It is made before the plan, so it stays
    // behind even if every row is refused.
    if (!QDir().mkpath(o.out))
        return fail(QStringLiteral("Не удалось создать папку «%1».").arg(o.out));
    // Must precede the write: afterwards the files would already hold the new grades and the
    // differences listed below would be gone.
    const GroupPlan plan = PlanGroupFiles(reading, group, o.out, caption);
    for (const SheetCellProblem &p : plan.refused)
        err << QStringLiteral("Не помещено: %1 «%2»: %3.\n").arg(where(p), p.text, p.reason);
    for (const PlannedFile &f : plan.files) {
        // A planned file without a name is shown by its row in the sheet, counted from 1.
        err << QStringLiteral("%1: %2").arg(f.fileName.isEmpty() ? QStringLiteral("строка %1").arg(f.row + 1) : f.fileName,
                                            PlannedStatusCaption(f.status));
        if (f.status == PlannedStatus::Refused)
            err << QStringLiteral(" — ") << f.problem;
        if (f.status == PlannedStatus::Changed && !o.update)
            err << QStringLiteral(" — файл уже есть и оставлен как был (изменить: --update)");
        err << '\n';
        if (f.status == PlannedStatus::Changed)
            for (const RecordDifference &d : f.differences)
                err << QStringLiteral("    %1: «%2» → «%3»\n").arg(d.what, d.before, d.after);
    }

    // Called even when cells or rows were refused, so one bad row does not hold back the other
    // students' files.
    const GroupWriteResult w = WriteGroupFiles(reading, group, o.out, o.update);
    for (const QString &e : w.failed)
        err << e << '\n';
    err.flush();
    // The fifth number joins rows refused in the plan with files that failed in the write: 2
    // refused and 1 failed give 3. The sixth joins the cells refused by the reading and by the
    // plan.
    out << QStringLiteral("Создано файлов: %1, изменено: %2, без изменений: %3, оставлено как было: %4, "
                          "не записано: %5, непрочитанных ячеек: %6.\n")
               .arg(w.created)
               .arg(w.updated)
               .arg(w.unchanged)
               .arg(w.leftAlone.size())
               .arg(plan.count(PlannedStatus::Refused) + int(w.failed.size()))
               .arg(reading.refused.size() + plan.refused.size());
    out.flush();
    // Files left alone for want of --update are not counted as refused, so a run that only skips
    // them still ends with 0.
    const bool refused = !reading.refused.empty() || !plan.refused.empty() || plan.count(PlannedStatus::Refused) > 0
                         || !w.failed.isEmpty();
    return refused ? 1 : 0;
}
