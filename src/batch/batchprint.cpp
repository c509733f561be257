/*
 * Turns paths into a list of data files, describes and sorts them for display, and prints the
 * chosen sheets of those files into a BatchOutput. RunBatch is the centre: it walks the jobs of
 * BatchJobOrder, and BuildBatchSheet reads the file anew through ReadBatchFile and fills the one
 * Report that the callbacks judge and the output takes. RunBatchToPdf runs the same loop inside
 * WriteReportPdf, and BatchSummaryText words the outcome. Sheets travel as indexes into
 * SheetPdfEntries(), so a caller must rule out the -1 of BatchSheetIndex before passing its result
 * on.
 */
#include "batch/batchprint.h"

#include "datafile/names.h"
#include "datafile/opendatafile.h"
#include "printing/printeroffset.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/sheetentries.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// Ties an entry name of SheetPdfEntries() to the UTF-8 text shown to people. Having a row here is
// also what makes BatchSheetOnBlank true, so adding or removing one changes more than the wording.
struct Blank {
    const char *sheet;
    const char *blank;
};
// The blanks by the names the school buys them under.
const Blank Blanks[] = {
    {"diplom", "Диплом"},
    {"spo", "Приложение к диплому СПО, стр. 1"},
    {"npo", "Приложение к диплому НПО, стр. 1"},
    {"page2", "Приложение, стр. 2"},
    {"page3", "Приложение, стр. 3"},
    {"academ", "Академическая справка, стр. 1"},
    {"certificate", "Свидетельство"},
    {"certsup", "Приложение к свидетельству, стр. 1"},
};

// The registration numbers of the pages, the diploma's first.
constexpr Field RegNumbers[] = {Field::edRegNoDiplom, Field::edRegNo,  Field::edRegNoNPO,   Field::edRegNo4,
                                Field::edRegNoCertificate, Field::edRegNo7, Field::edRegNoSequel};

// Blank parts are dropped before joining, so a missing patronymic leaves no double or trailing
// space. With all three blank the result is empty, which sorts the file to the end and makes the
// summary show the file name alone.
QString StudentOf(const OpenedDataFile &opened)
{
    const StudentName n = StudentNameParts(opened.record, opened.settings.SuplentVersion);
    QStringList parts;
    for (const QString &p : {n.surname, n.name, n.patronymic})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

// The files of one folder in name order, then its subfolders'.
void CollectFolder(const QString &folder, bool recursive, QStringList &out)
{
    const QDir dir(folder);
    // QDir matches name filters without regard to case by default, so "A.SUP" is found too. The
    // QDir::Name order matters only for names the collator calls equal: the stable sort below
    // keeps them in it.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.sup")}, QDir::Files, QDir::Name);
    // Names compared as a person would: "2.sup" before "10.sup".
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    QStringList names;
    for (const QFileInfo &f : files)
        names << f.absoluteFilePath();
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    out << names;
    if (!recursive)
        return;
    QStringList subfolders;
    // Links to folders are left out: one that points back to a parent would make the recursion go
    // round without end.
    for (const QFileInfo &d : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        subfolders << d.absoluteFilePath();
    std::stable_sort(subfolders.begin(), subfolders.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    for (const QString &sub : subfolders)
        CollectFolder(sub, true, out);
}

// Sends the pages of all kinds into one PDF stream, where a change of kind needs no action. It
// holds only a reference, so it must not outlive the stream that WriteReportPdf hands to its
// callback.
class PdfStreamOutput final : public BatchOutput {
public:
    explicit PdfStreamOutput(ReportPdfStream &pdf) : m_pdf(pdf) {}
    bool beginKind(int, int, QString *) override { return true; }
    bool addPage(const Report &report, QString *error) override { return m_pdf.addReport(report, error); }
    bool endKind(QString *) override { return true; }

private:
    ReportPdfStream &m_pdf;
};

} // namespace

int BatchSheetCount()
{
    return int(SheetPdfEntries().size());
}

// `sheet` must lie in 0 to BatchSheetCount() - 1. A negative index would turn into a huge one in
// the cast.
QString BatchSheetName(int sheet)
{
    return QLatin1String(SheetPdfEntries()[size_t(sheet)].name);
}

// The comparison is exact, case included: "diplom" is found, "Diplom" gives -1.
int BatchSheetIndex(const QString &name)
{
    for (int i = 0; i < BatchSheetCount(); ++i)
        if (BatchSheetName(i) == name)
            return i;
    return -1;
}

// A sheet without a row in Blanks keeps its entry name, so the texts built from this have
// something to show for it.
QString BatchBlankName(int sheet)
{
    const QString name = BatchSheetName(sheet);
    for (const Blank &b : Blanks)
        if (name == QLatin1String(b.sheet))
            return QString::fromUtf8(b.blank);
    return name;
}

bool BatchSheetOnBlank(int sheet)
{
    const QString name = BatchSheetName(sheet);
    return std::any_of(std::begin(Blanks), std::end(Blanks),
                       [&name](const Blank &b) { return name == QLatin1String(b.sheet); });
}

QStringList CollectDataFiles(const QStringList &paths, bool recursive)
{
    QStringList found;
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir())
            CollectFolder(path, recursive, found);
        else
            found << path;
    }
    // One file named twice (by itself and through its folder) is printed once.
    QStringList unique;
    QSet<QString> seen;
    for (const QString &f : found) {
        const QFileInfo info(f);
        // The canonical path resolves links and relative parts, so different spellings of one file
        // share a key. It is empty for a file that does not exist; without the absolute path in
        // its place, all missing files would share that empty key and only the first would be
        // reported. The spelling met first is kept: for "g/1.sup" followed by "g", the list holds
        // "g/1.sup", not the absolute path.
        const QString key = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        if (!seen.contains(key)) {
            seen.insert(key);
            unique << f;
        }
    }
    return unique;
}

bool ReadBatchFile(const QString &file, const BatchReading &reading, OpenedDataFile &out, QString *error)
{
    // Made afresh on each call, so a field that the file does not set holds its start-up value and
    // not that of the file read before.
    const Record start = StartupRecord(reading.settings, reading.grades, reading.today);
    QString reason;
    switch (ReadDataFileAsOpened(file, reading.variant, reading.withCompanionSettings, reading.settings, start,
                                 reading.programDir, out, &reason)) {
    case OpenDataFileResult::Read:
        return true;
    // The text must not stay empty when the caller wants it: RunBatch files an entry under printed
    // or skipped by whether its problem is empty. `error` itself may be null, as in RunBatch's
    // counting pass.
    case OpenDataFileResult::CannotOpen:
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("Файл не открывается.") : reason;
        return false;
    case OpenDataFileResult::ReadError:
        if (error)
            *error = QStringLiteral("Ошибка чтения файла: %1").arg(reason);
        return false;
    }
    return false;
}

BatchStudent DescribeBatchFile(const QString &file, const BatchReading &reading)
{
    BatchStudent s;
    s.file = file;
    OpenedDataFile opened;
    // An unreadable file comes back with only its path and problem set; its empty name and number
    // then sort it to the end.
    if (!ReadBatchFile(file, reading, opened, &s.problem))
        return s;
    s.name = StudentOf(opened);
    for (Field f : RegNumbers) {
        const QString regNo = opened.record.text(f).trimmed();
        if (!regNo.isEmpty()) {
            s.regNo = regNo;
            break;
        }
    }
    return s;
}

void SortBatchStudents(std::vector<BatchStudent> &students, BatchSort by)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // The return type is spelled out to give a reference; a deduced one would copy a string for
    // each key compared.
    const auto key = [by](const BatchStudent &s) -> const QString & { return by == BatchSort::Name ? s.name : s.regNo; };
    std::stable_sort(students.begin(), students.end(), [&](const BatchStudent &a, const BatchStudent &b) {
        // A file without a name or number goes to the end.
        const QString &ka = key(a);
        const QString &kb = key(b);
        // With a = "" and b = "Иванов" this returns false, and with the two swapped true, so the
        // empty key comes last. Two empty keys go on to the collator, compare equal and keep their
        // order, as a sort predicate requires.
        if (ka.isEmpty() != kb.isEmpty())
            return kb.isEmpty();
        return collator.compare(ka, kb) < 0;
    });
}

std::vector<BatchJob> BatchJobOrder(const std::vector<int> &sheets, int fileCount)
{
    std::vector<BatchJob> jobs;
    // A negative count is raised to 0 first, since cast to size_t it would ask for an enormous
    // reservation.
    jobs.reserve(sheets.size() * size_t(std::max(fileCount, 0)));
    // Sheets {2, 5} with 3 files give (2,0) (2,1) (2,2) (5,0) (5,1) (5,2). RunBatch steps through
    // the result in blocks of the file count, so this nesting must not change.
    for (int sheet : sheets)
        for (int file = 0; file < fileCount; ++file)
            jobs.push_back({sheet, file});
    return jobs;
}

namespace {

// One sheet of one file, built as the print command builds it once the file is open.
// False with the reason when the file cannot be read.
bool BuildBatchSheet(Report &report, const QString &file, int sheet, const BatchReading &reading,
                     QString *student, QString *problem)
{
    // `student` must not be null and is set only when the file was read; `problem` may be null.
    OpenedDataFile opened;
    if (!ReadBatchFile(file, reading, opened, problem))
        return false;
    *student = StudentOf(opened);
    SheetPdfEntries()[size_t(sheet)].build(
        report, SheetPdfInput{opened.settings, opened.record, reading.certificateLandscape, reading.certificateBold,
                              reading.certificateItalic});
    return true;
}

// The sheet's own problems: none until a check is given.
QStringList SheetProblems(const BatchCallbacks &callbacks, const Report &report)
{
    // Calling an unset std::function throws, hence the test before the call.
    return callbacks.sheetProblems ? callbacks.sheetProblems(report) : QStringList();
}

} // namespace

// With loadBlanks given, each file is read and built twice per kind, once to count and once to
// print, which keeps a single report in memory at the cost of time.
BatchSummary RunBatch(const QStringList &files, const std::vector<int> &sheets, const BatchReading &reading,
                      BatchOutput &output, const BatchCallbacks &callbacks)
{
    BatchSummary summary;
    const std::vector<BatchJob> jobs = BatchJobOrder(sheets, int(files.size()));
    const int total = int(jobs.size());
    const auto isCancelled = [&callbacks] { return callbacks.cancelled && callbacks.cancelled(); };
    Report report;
    int done = 0;
    // Each step lands on the first job of the next kind: 2 sheets and 3 files give starts 0 and 3.
    // Without files there are no jobs either, so the step of 0 is never taken.
    for (size_t kindStart = 0; kindStart < jobs.size(); kindStart += size_t(files.size())) {
        const int sheet = jobs[kindStart].sheet;
        if (callbacks.loadBlanks) {
            // The blanks to load: the sheets of this kind that will be printed.
            int pages = 0;
            for (const QString &file : files) {
                QString student;
                if (BuildBatchSheet(report, file, sheet, reading, &student, nullptr)
                    && SheetProblems(callbacks, report).isEmpty())
                    ++pages;
            }
            if (pages == 0) {
                // Nothing of this kind can be printed: no blanks to load; the jobs
                // below list why.
            } else if (isCancelled() || !callbacks.loadBlanks(sheet, pages)) {
                summary.cancelled = true;
                return summary;
            }
        }
        QString error;
        // The count passed is that of the files, an upper bound: skipped jobs add no page.
        if (!output.beginKind(sheet, int(files.size()), &error)) {
            summary.outputError = error;
            return summary;
        }
        for (int file = 0; file < int(files.size()); ++file) {
            if (isCancelled()) {
                summary.cancelled = true;
                // The kind has begun, so it is closed before leaving; pages already added stay
                // listed as printed.
                output.endKind(&error);
                return summary;
            }
            BatchEntry entry{files[file], QString(), sheet, QString(), false, {}};
            entry.unreadable = !BuildBatchSheet(report, files[file], sheet, reading, &entry.student, &entry.problem);
            if (!entry.unreadable) {
                const QStringList problems = SheetProblems(callbacks, report);
                if (problems.isEmpty()) {
                    if (callbacks.sheetWarnings)
                        entry.warnings = callbacks.sheetWarnings(report);
                    // The printer's offset is looked up in the group's settings, not in those the
                    // file was opened with.
                    const bool added = reading.printer.isEmpty()
                                           ? output.addPage(report, &error)
                                           : output.addPage(ReportForPrinter(report, reading.settings, reading.printer),
                                                            &error);
                    if (!added) {
                        // Saved before endKind, which gets the same string and could overwrite the
                        // reason.
                        summary.outputError = error;
                        output.endKind(&error);
                        return summary;
                    }
                } else {
                    entry.problem = problems.join(QLatin1Char(' '));
                }
            }
            (entry.problem.isEmpty() ? summary.printed : summary.skipped).push_back(entry);
            // Skipped jobs count too, so the progress reaches the total when no output fails and
            // nobody cancels.
            ++done;
            if (callbacks.progress)
                callbacks.progress(done, total, entry.student);
        }
        if (!output.endKind(&error)) {
            summary.outputError = error;
            return summary;
        }
    }
    return summary;
}

BatchSummary RunBatchToPdf(const QString &pdfFile, const QStringList &files, const std::vector<int> &sheets,
                           const BatchReading &reading, const BatchCallbacks &callbacks)
{
    BatchSummary summary;
    QString error;
    bool ran = false;
    int pages = 0;
    const bool written = WriteReportPdf(
        pdfFile,
        [&](ReportPdfStream &pdf, QString *reason) {
            ran = true;
            PdfStreamOutput output(pdf);
            summary = RunBatch(files, sheets, reading, output, callbacks);
            // Taken here because the stream is at hand only inside the callback, while the count
            // is needed after it.
            pages = pdf.pageCount();
            if (!summary.outputError.isEmpty()) {
                *reason = summary.outputError;
                return false;
            }
            // No page, no file: an empty PDF would pass for a printed group.
            return pages > 0;
        },
        &error);
    // A false result has three cases. If the callback never ran, the file could not be started: an
    // error. If it ran and made pages, output or writing failed: an error. If it ran without a
    // page, there was nothing to print, and the summary keeps what RunBatch put in it. A cancelled
    // run with pages returns true above, so its partial PDF stays.
    if (!written && (!ran || pages > 0)) {
        summary.outputError = error;
        // Nothing reached the file.
        summary.printed.clear();
    }
    return summary;
}

QString LoadBlanksText(int sheet, int pages)
{
    return QStringLiteral("Вставьте бланки: %1 — %2 шт.").arg(BatchBlankName(sheet)).arg(pages);
}

QString BatchSummaryText(const BatchSummary &summary)
{
    QStringList lines;
    const auto who = [](const BatchEntry &e) {
        // Both values go in with one arg call, so a "%1" or "%2" inside a name or file name is not
        // taken for a placeholder.
        return e.student.isEmpty() ? QFileInfo(e.file).fileName()
                                   : QStringLiteral("%1 (%2)").arg(e.student, QFileInfo(e.file).fileName());
    };
    // A failed output outranks cancellation, so at most one of the two lines appears.
    if (!summary.outputError.isEmpty())
        lines << QStringLiteral("Печать остановлена: %1").arg(summary.outputError) << QString();
    else if (summary.cancelled)
        lines << QStringLiteral("Печать прервана.") << QString();
    lines << QStringLiteral("Напечатано листов: %1.").arg(summary.printed.size());
    // No sheet has index -1, so the first entry always gets a heading. Later headings come only on
    // a change of sheet, which relies on RunBatch listing the entries kind by kind.
    int lastSheet = -1;
    for (const BatchEntry &e : summary.printed) {
        if (e.sheet != lastSheet)
            lines << QStringLiteral("%1:").arg(BatchBlankName(e.sheet));
        lastSheet = e.sheet;
        lines << QStringLiteral("    %1").arg(who(e));
    }
    if (!summary.skipped.empty()) {
        lines << QString() << QStringLiteral("Пропущено листов: %1.").arg(summary.skipped.size());
        // Skipped entries name their blank on each line, as they have no headings.
        for (const BatchEntry &e : summary.skipped)
            lines << QStringLiteral("    %1, %2: %3").arg(BatchBlankName(e.sheet), who(e), e.problem);
    }
    return lines.join(QLatin1Char('\n'));
}
