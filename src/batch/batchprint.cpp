#include "batch/batchprint.h"

#include "datafile/filelock.h"
#include "datafile/names.h"
#include "datafile/opendatafile.h"
#include "printing/printeroffset.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/sheetentries.h"
#include "text/nativenames.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <set>

#include <sys/stat.h>

namespace {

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

QString StudentOf(const OpenedDataFile &opened)
{
    const StudentName n = StudentNameParts(opened.record, opened.settings.SuplentVersion);
    QStringList parts;
    for (const QString &p : {n.surname, n.name, n.patronymic})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

// The files of one folder in name order, then its subfolders'. The folder is listed
// by its entries' bytes: data files named in Windows-1251 on older machines are
// taken too (Qt's listing leaves them out), by the names they read as, which the
// reader finds again by their bytes.
void CollectFolder(const QString &folder, bool recursive, QStringList &out)
{
    QByteArray native = NativeFileName(QFileInfo(folder).absoluteFilePath());
    if (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    // Names compared as a person would: "2.sup" before "10.sup".
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    QStringList names;
    QStringList subfolders;
    for (const QByteArray &name : NativeFolderEntries(native)) {
        // Hidden entries (lock files, temporary files) are no one's data.
        if (name.startsWith('.'))
            continue;
        const QByteArray path = native == "/" ? native + name : native + '/' + name;
        if (NativeIsRegularFile(path)) {
            if (name.toLower().endsWith(".sup"))
                names << ReadableFileName(path);
        } else if (recursive && NativeIsFolder(path)) {
            struct stat st;
            if (::lstat(path.constData(), &st) == 0 && !S_ISLNK(st.st_mode))
                subfolders << ReadableFileName(path);
        }
    }
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    out << names;
    if (!recursive)
        return;
    std::stable_sort(subfolders.begin(), subfolders.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    for (const QString &sub : subfolders)
        CollectFolder(sub, true, out);
}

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

QString BatchSheetName(int sheet)
{
    return QLatin1String(SheetPdfEntries()[size_t(sheet)].name);
}

int BatchSheetIndex(const QString &name)
{
    for (int i = 0; i < BatchSheetCount(); ++i)
        if (BatchSheetName(i) == name)
            return i;
    return -1;
}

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
        if (NativeIsFolder(NativeFileName(path)))
            CollectFolder(path, recursive, found);
        else
            found << path;
    }
    // One file named twice (by itself and through its folder) is printed once.
    QStringList unique;
    QSet<QString> seen;
    for (const QString &f : found) {
        // By the file's bytes: a name in Windows-1251 is no file to Qt.
        const QByteArray native = NativeFileName(f);
        char *real = ::realpath(native.constData(), nullptr);
        const QString key = real ? ReadableFileName(QByteArray(real)) : QFileInfo(f).absoluteFilePath();
        std::free(real);
        if (!seen.contains(key)) {
            seen.insert(key);
            unique << f;
        }
    }
    return unique;
}

bool ReadBatchFile(const QString &file, const BatchReading &reading, OpenedDataFile &out, QString *error)
{
    const Record start = StartupRecord(reading.settings, reading.grades, reading.today);
    QString reason;
    switch (ReadDataFileAsOpened(file, reading.variant, reading.withCompanionSettings, reading.settings, start,
                                 reading.programDir, out, &reason)) {
    case OpenDataFileResult::Read:
        return true;
    case OpenDataFileResult::CannotOpen:
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("Файл не открывается.") : reason;
        return false;
    case OpenDataFileResult::ReadError:
        if (error)
            *error = QStringLiteral("Ошибка чтения файла: %1").arg(reason);
        return false;    case OpenDataFileResult::NotDataFile:
        // Never onto a blank, and not counted among the blanks to load.
        if (error)
            *error = reason;
        return false;
    }
    return false;
}

BatchStudent DescribeBatchFile(const QString &file, const BatchReading &reading)
{
    BatchStudent s;
    s.file = file;
    OpenedDataFile opened;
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
    const auto key = [by](const BatchStudent &s) -> const QString & { return by == BatchSort::Name ? s.name : s.regNo; };
    std::stable_sort(students.begin(), students.end(), [&](const BatchStudent &a, const BatchStudent &b) {
        // A file without a name or number goes to the end.
        const QString &ka = key(a);
        const QString &kb = key(b);
        if (ka.isEmpty() != kb.isEmpty())
            return kb.isEmpty();
        return collator.compare(ka, kb) < 0;
    });
}

std::vector<BatchJob> BatchJobOrder(const std::vector<int> &sheets, int fileCount)
{
    std::vector<BatchJob> jobs;
    jobs.reserve(sheets.size() * size_t(std::max(fileCount, 0)));
    for (int sheet : sheets)
        for (int file = 0; file < fileCount; ++file)
            jobs.push_back({sheet, file});
    return jobs;
}

bool BuildBatchSheet(Report &report, const QString &file, int sheet, const BatchReading &reading,
                     QString *student, QString *problem)
{
    OpenedDataFile opened;
    if (!ReadBatchFile(file, reading, opened, problem))
        return false;
    if (student)
        *student = StudentOf(opened);
    // The blank in the printer decides the diploma's variant for the whole kind.
    if (reading.diplomKind >= 0)
        opened.settings.ProfEduType = reading.diplomKind;
    SheetPdfEntries()[size_t(sheet)].build(
        report, SheetPdfInput{opened.settings, opened.record, reading.certificateLandscape, reading.certificateBold,
                              reading.certificateItalic});
    // The page as it goes to the printer: what is checked is what lands on paper.
    if (!reading.printer.isEmpty())
        report = ReportForPrinter(report, reading.settings, reading.printer);
    return true;
}

namespace {

// The sheet's own problems: none until a check is given.
QStringList SheetProblems(const BatchCallbacks &callbacks, const Report &report)
{
    return callbacks.sheetProblems ? callbacks.sheetProblems(report) : QStringList();
}

} // namespace

BatchSummary RunBatch(const QStringList &files, const std::vector<int> &sheets, const BatchReading &reading,
                      BatchOutput &output, const BatchCallbacks &callbacks)
{
    return RunBatchJobs(files, BatchJobOrder(sheets, int(files.size())), reading, output, callbacks);
}

BatchSummary RunBatchJobs(const QStringList &files, const std::vector<BatchJob> &jobs, const BatchReading &reading,
                          BatchOutput &output, const BatchCallbacks &callbacks)
{
    BatchSummary summary;
    const int total = int(jobs.size());
    const auto isCancelled = [&callbacks] { return callbacks.cancelled && callbacks.cancelled(); };
    // What is not done when the run stops is kept, to be printed later as it is.
    const auto keepLeft = [&](size_t from, size_t to) {
        summary.left.insert(summary.left.end(), jobs.begin() + qsizetype(from), jobs.begin() + qsizetype(to));
    };
    Report report;
    int done = 0;
    size_t kindEnd = 0;
    for (size_t kindStart = 0; kindStart < jobs.size(); kindStart = kindEnd) {
        const int sheet = jobs[kindStart].sheet;
        kindEnd = kindStart;
        while (kindEnd < jobs.size() && jobs[kindEnd].sheet == sheet)
            ++kindEnd;
        // Sheets whose text does not fit: named before the blanks are loaded; printed
        // anyway only when the person says so.
        std::set<int> printAnyway;
        if (callbacks.loadBlanks || callbacks.printAnyway) {
            int pages = 0;
            std::vector<BatchEntry> withProblems;
            for (size_t j = kindStart; j < kindEnd; ++j) {
                BatchEntry entry{files[jobs[j].file], QString(), sheet, QString(), false, {}};
                if (!BuildBatchSheet(report, entry.file, sheet, reading, &entry.student, nullptr))
                    continue;
                const QStringList problems = SheetProblems(callbacks, report);
                if (problems.isEmpty()) {
                    ++pages;
                } else {
                    entry.warnings = problems;
                    withProblems.push_back(entry);
                }
            }
            if (!withProblems.empty() && callbacks.printAnyway && callbacks.printAnyway(sheet, withProblems)) {
                for (size_t j = kindStart; j < kindEnd; ++j)
                    printAnyway.insert(jobs[j].file);
                pages += int(withProblems.size());
            }
            if (pages == 0 || !callbacks.loadBlanks) {
                // Nothing of this kind can be printed: no blanks to load; the jobs
                // below list why.
            } else if (isCancelled() || !callbacks.loadBlanks(sheet, pages)) {
                // Only this kind is left out when the person says so; otherwise the run ends.
                keepLeft(kindStart, kindEnd);
                if (!isCancelled() && callbacks.skipKind && callbacks.skipKind(sheet)) {
                    summary.skippedKinds.push_back(sheet);
                    done += int(kindEnd - kindStart);
                    continue;
                }
                keepLeft(kindEnd, jobs.size());
                summary.cancelled = true;
                return summary;
            }
        }
        QString error;
        if (!output.beginKind(sheet, int(kindEnd - kindStart), &error)) {
            summary.outputError = error;
            keepLeft(kindStart, jobs.size());
            return summary;
        }
        for (size_t j = kindStart; j < kindEnd; ++j) {
            const int file = jobs[j].file;
            if (isCancelled()) {
                summary.cancelled = true;
                output.endKind(&error);
                keepLeft(j, jobs.size());
                return summary;
            }
            BatchEntry entry{files[file], QString(), sheet, QString(), false, {}};
            entry.unreadable = !BuildBatchSheet(report, files[file], sheet, reading, &entry.student, &entry.problem);
            if (!entry.unreadable) {
                const QStringList problems = SheetProblems(callbacks, report);
                if (problems.isEmpty() || printAnyway.count(file)) {
                    if (!problems.isEmpty())
                        entry.warnings = problems;
                    else if (callbacks.sheetWarnings)
                        entry.warnings = callbacks.sheetWarnings(report);
                    if (!output.addPage(report, &error)) {
                        // A refused job stops the run: this sheet and the rest are left.
                        summary.outputError = error;
                        output.endKind(&error);
                        keepLeft(j, jobs.size());
                        return summary;
                    }
                } else {
                    entry.problem = problems.join(QLatin1Char(' '));
                }
            }
            (entry.problem.isEmpty() ? summary.printed : summary.skipped).push_back(entry);
            ++done;
            if (callbacks.progress)
                callbacks.progress(done, total, entry.student);
        }
        if (!output.endKind(&error)) {
            summary.outputError = error;
            keepLeft(kindEnd, jobs.size());
            return summary;
        }
    }
    return summary;
}

BatchSummary RunBatchToPdf(const QString &pdfFile, const QStringList &files, const std::vector<int> &sheets,
                           const BatchReading &reading, const BatchCallbacks &callbacks)
{
    return RunBatchJobsToPdf(pdfFile, files, BatchJobOrder(sheets, int(files.size())), reading, callbacks);
}

BatchSummary RunBatchJobsToPdf(const QString &pdfFile, const QStringList &files, const std::vector<BatchJob> &jobs,
                               const BatchReading &reading, const BatchCallbacks &callbacks)
{
    return RunBatchJobsToPdfNative(QFile::encodeName(QFileInfo(pdfFile).absoluteFilePath()), files, jobs, reading,
                                   callbacks);
}

BatchSummary RunBatchToPdfNative(const QByteArray &pdfFile, const QStringList &files, const std::vector<int> &sheets,
                                 const BatchReading &reading, const BatchCallbacks &callbacks)
{
    return RunBatchJobsToPdfNative(pdfFile, files, BatchJobOrder(sheets, int(files.size())), reading, callbacks);
}

BatchSummary RunBatchJobsToPdfNative(const QByteArray &pdfFile, const QStringList &files,
                                     const std::vector<BatchJob> &jobs, const BatchReading &reading,
                                     const BatchCallbacks &callbacks)
{
    BatchSummary summary;
    QString error;
    bool ran = false;
    bool discarded = false;
    int pages = 0;
    const bool written = WriteReportPdfNative(
        pdfFile,
        [&](ReportPdfStream &pdf, QString *reason) {
            ran = true;
            PdfStreamOutput output(pdf);
            summary = RunBatchJobs(files, jobs, reading, output, callbacks);
            pages = pdf.pageCount();
            if (!summary.outputError.isEmpty()) {
                *reason = summary.outputError;
                return false;
            }
            // A stopped run replaces the file only when the person keeps the part made.
            if (summary.cancelled && pages > 0 && !(callbacks.keepPart && callbacks.keepPart(pages))) {
                discarded = true;
                return false;
            }
            // No page, no file: an empty PDF would pass for a printed group.
            return pages > 0;
        },
        &error);
    if (discarded) {
        summary.partDiscarded = true;
        summary.printed.clear();
        summary.left = jobs;
    } else if (!written && (!ran || pages > 0)) {
        summary.outputError = error;
        // Nothing reached the file.
        summary.printed.clear();
        summary.left = jobs;
    }
    return summary;
}

QString LoadBlanksText(int sheet, int pages)
{
    return QStringLiteral("Вставьте бланки: %1 — %2 шт.").arg(BatchBlankName(sheet)).arg(pages);
}

QString LoadBlanksText(int sheet, int pages, const BatchReading &reading)
{
    return QStringLiteral("Вставьте бланки: %1 — %2 шт.").arg(BatchBlankVariantName(sheet, reading)).arg(pages);
}

QString BatchBlankVariantName(int sheet, const BatchReading &reading)
{
    const QString name = BatchSheetName(sheet);
    if (name == QLatin1String("diplom") && reading.diplomKind >= 0)
        return QStringLiteral("%1 (%2)").arg(BatchBlankName(sheet), DiplomKindName(reading.diplomKind));
    if (name == QLatin1String("certificate"))
        return QStringLiteral("%1 (%2)").arg(BatchBlankName(sheet), reading.certificateLandscape
                                                                       ? QStringLiteral("альбомный лист")
                                                                       : QStringLiteral("книжный лист"));
    return BatchBlankName(sheet);
}

QString DiplomKindName(int kind)
{
    switch (kind) {
    case SheetKind::DiplomSpo: return QStringLiteral("СПО, книжный лист");
    case SheetKind::DiplomNpo: return QStringLiteral("НПО, книжный лист");
    case SheetKind::DiplomSpoLandscape: return QStringLiteral("СПО, альбомный лист");
    case SheetKind::DiplomNpoLandscape: return QStringLiteral("НПО, альбомный лист");
    }
    return QString();
}

QString BatchSummaryText(const BatchSummary &summary, const QStringList &files)
{
    QStringList lines;
    const auto who = [](const QString &student, const QString &file) {
        return student.isEmpty() ? QFileInfo(file).fileName()
                                 : QStringLiteral("%1 (%2)").arg(student, QFileInfo(file).fileName());
    };
    if (!summary.outputError.isEmpty())
        lines << QStringLiteral("Печать остановлена: %1").arg(summary.outputError) << QString();
    else if (summary.partDiscarded)
        lines << QStringLiteral("Печать прервана. Файл PDF не записан: прежний файл оставлен как был.") << QString();
    else if (summary.cancelled)
        lines << QStringLiteral("Печать прервана.") << QString();
    lines << QStringLiteral("Напечатано листов: %1.").arg(summary.printed.size());
    int lastSheet = -1;
    for (const BatchEntry &e : summary.printed) {
        if (e.sheet != lastSheet)
            lines << QStringLiteral("%1:").arg(BatchBlankName(e.sheet));
        lastSheet = e.sheet;
        lines << QStringLiteral("    %1").arg(who(e.student, e.file))
                     + (e.warnings.isEmpty() ? QString() : QStringLiteral(" — текст обрезан: %1").arg(e.warnings.join(u' ')));
    }
    if (!summary.skipped.empty()) {
        lines << QString() << QStringLiteral("Пропущено листов: %1.").arg(summary.skipped.size());
        for (const BatchEntry &e : summary.skipped)
            lines << QStringLiteral("    %1, %2: %3").arg(BatchBlankName(e.sheet), who(e.student, e.file), e.problem);
    }
    if (!summary.left.empty()) {
        lines << QString() << QStringLiteral("Не напечатано (осталось): %1.").arg(summary.left.size());
        int last = -1;
        for (const BatchJob &job : summary.left) {
            if (job.sheet != last)
                lines << QStringLiteral("%1:").arg(BatchBlankName(job.sheet));
            last = job.sheet;
            lines << QStringLiteral("    %1").arg(who(QString(), files.value(job.file)));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString BatchTotalsText(const BatchSummary &summary)
{
    QString text = QStringLiteral("Напечатано листов: %1, пропущено: %2").arg(summary.printed.size()).arg(summary.skipped.size());
    if (!summary.left.empty())
        text += QStringLiteral(", осталось: %1").arg(summary.left.size());
    return text + u'.';
}
