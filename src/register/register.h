#pragma once
// The register of issued documents: one row per document a data file holds (diploma,
// academic certificate, qualification certificate), the columns of the registry's
// upload template, and the checks a register must pass before it is sent.
//
// Every file is read as the open command reads it (ReadBatchFile). Only the rows and
// the findings are kept, never the records: memory grows with the rows, not with the
// data files' size.
#include "batch/batchprint.h"
#include "document/catalogue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class Record;
struct OpenedDataFile;

enum class RegisterDocumentKind { Diplom, Academ, Certificate };

// One fact of a document and the item of the record it was taken from (for a date of
// three items, the day's item), so that a finding can show the field.
struct RegisterFact {
    QString text;
    std::optional<ItemRef> item;
};

// How a date text reads.
enum class DateReading { Empty, Valid, NoSuchDate, Unreadable };
// `text` as the record holds it (three items joined by spaces).
struct RegisterDate : RegisterFact {
    DateReading reading = DateReading::Empty;
    QDate date;
};

// What the register knows of one document.
struct RegisterDocument {
    QString file;
    RegisterDocumentKind kind = RegisterDocumentKind::Diplom;
    bool npo = false;       // of primary (not secondary) vocational education
    QString status;         // "Оригинал", "Дубликат", or empty when no companion settings say
    RegisterFact seriesNumber;
    RegisterFact regNo;
    RegisterDate issued;
    RegisterFact specialty;
    RegisterFact qualification;
    RegisterFact entryYear;
    RegisterFact endYear;
    RegisterFact studyPeriod;
    RegisterFact surname;
    RegisterFact name;
    RegisterFact patronymic;
    RegisterDate birth;
};

// "Диплом о среднем профессиональном образовании", "Академическая справка", ...
QString RegisterDocumentTitle(const RegisterDocument &document);
// "Диплом СПО", "Диплом НПО", "Академическая справка", "Свидетельство": for narrow columns.
QString RegisterDocumentShortTitle(const RegisterDocument &document);

// ---- columns ----

enum class RegisterCellType { Text, Number, Date };
struct RegisterCell {
    RegisterCellType type = RegisterCellType::Text;
    QString text;   // how the cell reads (a date as dd.MM.yyyy); empty for an empty cell
    double number = 0;
    QDate date;
};

// One column of the registry's template: its caption and the rule that fills it.
struct RegisterColumn {
    const char *caption;
    RegisterCell (*value)(const RegisterDocument &);
    // The fact the column shows, for findings and for the field a double click opens.
    const RegisterFact *(*fact)(const RegisterDocument &);
};
// The columns in the template's order.
std::span<const RegisterColumn> RegisterColumns();
QStringList RegisterCaptions();
// The index of the column with that caption; -1 for none.
int RegisterColumnIndex(const char *caption);
RegisterCell RegisterCellOf(const RegisterDocument &document, int column);

// ---- rules the columns use ----

// "11 СПА 0012345" -> series "11 СПА", number "0012345"; "№" and the words "серия" and
// "номер" are dropped; without a trailing run of digits the whole text is the number.
struct SeriesNumber {
    QString series;
    QString number;
};
SeriesNumber SplitSeriesNumber(const QString &text);

// "11.02.15 Инфокоммуникационные сети" -> code "11.02.15", name "Инфокоммуникационные
// сети"; a specialty without a leading code gives no code and keeps its whole text.
struct Specialty {
    QString code;
    QString name;
};
Specialty SplitSpecialty(const QString &text);

// "Муж" for a patronymic ending in -вич, "Жен" for -вна and -чна, empty otherwise:
// the sex is never guessed from anything less certain.
QString SexFromPatronymic(const QString &patronymic);

// A date as people type it: "05.03.2012", "5 марта 2012 г.", "05.марта.2012",
// "2012-03-05". A day and month that no year has (31 February) is NoSuchDate.
DateReading ReadDate(const QString &text, QDate *date);

// The first year (19xx or 20xx) a text names; empty when none.
QString YearIn(const QString &text);

// ---- documents of a file ----

// The documents the record holds: a document counts when its number or registration
// number is filled. `settings` are those in force once the file is open.
std::vector<RegisterDocument> RegisterDocumentsOf(const QString &file, const OpenedDataFile &opened);

// ---- checks ----

enum class RegisterCheck {
    NotDataFile,        // "Не файл данных"
    SameSeriesNumber,   // the same series and number in two files
    SameRegNo,          // a registration number used twice
    MissingRegNos,      // numbers missing inside a run of registration numbers
    SupplementMismatch, // a supplement that disagrees with its document in the same file
    RequiredEmpty,      // a field the registry needs is empty
    BadDate,            // a date that cannot be, or comes in the wrong order
};
QString RegisterCheckCaption(RegisterCheck check);

struct RegisterFinding {
    RegisterCheck check = RegisterCheck::RequiredEmpty;
    QString file;
    QString document;  // the document's title; empty for a file that is not read
    QString field;     // the column's caption or the page's field; empty for the whole file
    std::optional<ItemRef> item;  // the field a double click opens
    QString message;
};

// The checks of one file's documents that need nothing else: empty required fields,
// impossible dates, supplements that disagree with their document.
void CheckFileDocuments(const std::vector<RegisterDocument> &documents, const Record &record, int edition,
                        const QDate &today, std::vector<RegisterFinding> &findings);
// The checks across files: series and numbers and registration numbers used twice,
// registration numbers missing inside a run.
void CheckAcrossFiles(const std::vector<RegisterDocument> &documents, std::vector<RegisterFinding> &findings);

// A gap of more missing numbers than this is the border between two runs (another
// year, another book), not numbers left out.
inline constexpr int MaxRegNoGap = 50;

// ---- the whole register ----

struct Register {
    std::vector<RegisterDocument> documents;
    std::vector<RegisterFinding> findings;
    int files = 0;       // data files looked at
    bool cancelled = false;
};

struct RegisterCallbacks {
    // After each file: files done, all files.
    std::function<void(int done, int total)> progress;
    // Asked before each file; true stops the run.
    std::function<bool()> cancelled;
};

// Reads every file as the open command would and checks the rows. `reading.today` is
// the day dates in the future are measured from.
Register BuildRegister(const QStringList &files, const BatchReading &reading, const RegisterCallbacks &callbacks = {});

// "Файл «…», Диплом о …, поле «Регистрационный номер»: …" for a person.
QString RegisterFindingText(const RegisterFinding &finding);
