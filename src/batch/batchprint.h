#pragma once
// Printing the documents of a whole group: many data files, several sheets, one run.
//
// Jobs go sheet kind by sheet kind, so that one kind of blank is loaded at a time; within
// a kind the files follow the order of the list. Each file is read exactly as the open
// command reads it (companion settings, page-2 line count, reading rules), on top of the
// record the program holds right after its start, so nothing of one student reaches the
// next one and nothing of the main window's record is touched. Only one file's record
// and one sheet's report exist at a time: memory does not grow with the group.
#include "datafile/layout.h"
#include "printing/sheetentries.h"
#include "settings/settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Report;
struct OpenedDataFile;

// ---- sheets ----

// The sheets of the command line ("diplom", "spo", ...), as indexes of SheetPdfEntries().
int BatchSheetCount();
QString BatchSheetName(int sheet);
// -1 for a name that is no sheet.
int BatchSheetIndex(const QString &name);
// The blank a sheet is printed on, as the person loading the printer calls it: "Диплом".
QString BatchBlankName(int sheet);
// False for a sheet printed on plain paper (the printer calibration sheet), which the
// group window does not offer.
bool BatchSheetOnBlank(int sheet);

// ---- files ----

// The data files that `paths` name: a folder stands for its "*.sup" files in the order
// of their names (with `recursive` those of its subfolders too, each folder's files
// before its subfolders'); anything else is taken as a data file as it is, so a name
// that does not exist is reported when it is read. A file named twice is kept once.
QStringList CollectDataFiles(const QStringList &paths, bool recursive);

// How every file of a group is read.
struct BatchReading {
    Settings settings;                // what a file is read on top of (before its companion)
    QString programDir;               // grade list, default disciplines list
    QStringList grades;               // the grade list of the start-up record
    DataFileVariant variant = DataFileVariant::Current;
    bool withCompanionSettings = true;
    QDate today;                      // the start-up dates
    // Choices that live only in the main window.
    bool certificateLandscape = false;
    bool certificateBold = false;
    bool certificateItalic = false;
    // The printer queue whose offset (from `settings`) every page gets, as it would be
    // printed there; empty for none.
    QString printer;
};

// Reads one file as the open command would. False, with the reason in *error, when the
// file cannot be read.
bool ReadBatchFile(const QString &file, const BatchReading &reading, OpenedDataFile &out, QString *error);

// What the list of the window shows of a file.
struct BatchStudent {
    QString file;
    QString name;     // "Фамилия Имя Отчество"
    QString regNo;    // the first registration number the record holds
    QString problem;  // why the file cannot be read; empty when it can
};
BatchStudent DescribeBatchFile(const QString &file, const BatchReading &reading);

enum class BatchSort { Name, RegNo };
// Alphabetical by name, or by registration number with the numbers in them compared as
// numbers ("№ 9" before "№ 10"); files that compare equal keep their order.
void SortBatchStudents(std::vector<BatchStudent> &students, BatchSort by);

// ---- jobs ----

struct BatchJob {
    int sheet = 0;  // index of BatchSheetName
    int file = 0;   // index into the file list
    friend bool operator==(const BatchJob &, const BatchJob &) = default;
};
// Every sheet for every file: the first sheet's files in list order, then the next sheet's.
std::vector<BatchJob> BatchJobOrder(const std::vector<int> &sheets, int fileCount);

// Where the pages go: one PDF file, or the printer with one print job per sheet kind.
class BatchOutput {
public:
    virtual ~BatchOutput() = default;
    // A sheet kind of `pages` pages starts; the printer starts its job.
    virtual bool beginKind(int sheet, int pages, QString *error) = 0;
    virtual bool addPage(const Report &report, QString *error) = 0;
    // The kind is done (or cancelled part-way); the printer sends its job.
    virtual bool endKind(QString *error) = 0;
};

// Pages onto a printer queue, each as its own print job, through the print function the
// program passes in.
class PrintFunctionOutput final : public BatchOutput {
public:
    PrintFunctionOutput(SheetPrintFunction print, const QString &printer, int copies)
        : m_print(print), m_printer(printer), m_copies(copies)
    {
    }
    bool beginKind(int, int, QString *) override { return true; }
    bool addPage(const Report &report, QString *error) override
    {
        return m_print(report, m_printer, m_copies, error);
    }
    bool endKind(QString *) override { return true; }

private:
    SheetPrintFunction m_print;
    QString m_printer;
    int m_copies;
};

struct BatchEntry {
    QString file;
    QString student;  // empty when the file could not be read
    int sheet = 0;
    QString problem;  // why it was skipped; empty for a printed sheet
    bool unreadable = false;  // the file could not be read
    QStringList warnings;     // what a printed sheet loses on paper (text that does not fit)
};

struct BatchSummary {
    std::vector<BatchEntry> printed;
    std::vector<BatchEntry> skipped;
    bool cancelled = false;
    QString outputError;  // the output failed and the run stopped
};

struct BatchCallbacks {
    // Before each kind: the blank and the number of pages. False cancels the run.
    std::function<bool(int sheet, int pages)> loadBlanks;
    // Why a built sheet cannot go on its blank (its text does not fit); empty when it can.
    std::function<QStringList(const Report &report)> sheetProblems;
    // What a built sheet loses on paper while still being printed (text that does not
    // fit, when such sheets are not refused); kept with the printed entry.
    std::function<QStringList(const Report &report)> sheetWarnings;
    // After each job: jobs done, all jobs, the student of the job just done.
    std::function<void(int done, int total, const QString &student)> progress;
    // Asked before each job; true stops the run.
    std::function<bool()> cancelled;
};

// Runs every job into `output`. A file that cannot be read or a sheet with problems is
// listed as skipped and the rest goes on; a failing output stops the run.
BatchSummary RunBatch(const QStringList &files, const std::vector<int> &sheets, const BatchReading &reading,
                      BatchOutput &output, const BatchCallbacks &callbacks = {});

// The same into one PDF file: the pages that were produced, also when the run was
// cancelled; no file at all when there is no page. *error names the file when it could
// not be written.
BatchSummary RunBatchToPdf(const QString &pdfFile, const QStringList &files, const std::vector<int> &sheets,
                           const BatchReading &reading, const BatchCallbacks &callbacks = {});

// "Вставьте бланки: Диплом — 25 шт."
QString LoadBlanksText(int sheet, int pages);
// The summary for a person: what was printed, what was skipped and why.
QString BatchSummaryText(const BatchSummary &summary);
