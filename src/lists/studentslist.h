#pragma once
// The students list: a delimited text file of graduates, one student per line
// (surname, first name, patronymic, birth date, birth place). The main window
// appends the student on screen to it; its window shows it and puts a chosen
// student into the record.
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Record;

// Columns of the list, in file order.
inline constexpr int StudentsListColumns = 5;

// The rows of a students list text. A line of five or more fields gives a row of
// all its fields, each without spaces and then double quotes at its ends; a line
// of two to four fields gives a row of its fields as they are, padded with empty
// ones to five; a line without the separator is skipped.
QList<QStringList> StudentsListRows(QByteArrayView bytes, const QString &separator);

// Writes rows as the whole new list: per row its first field and, for each of
// the next `columns` - 1 fields, the separator and the field (an absent field is
// empty); lines ended by CR LF. Atomic: on failure the old file stays whole,
// `error` names the file and false is returned.
bool SaveListView(const QList<QStringList> &rows, const QString &fileName, const QString &separator, int columns,
                  QString *error);

// The student's birth date as the list keeps it: read from the birth-date items the
// edition shows (edition 2: day, month and year of the first page where they make
// an existing date; editions 0 and 1: the first non-empty whole date) and written
// in the list's birth-date format (`DateFormatBithDay`), with a four-digit year
// where two digits would read back as another year. A text that is no date is
// kept as it stands (in edition 2 the year alone). Empty when there is none, or
// when the text holds the separator.
QString StudentBirthDateText(const Record &record, int edition, const QString &dateFormat, const QString &separator,
                             const QDate &today);

// The fields the put command writes for the student of the record: surname,
// name, patronymic (an empty one as a single space), the birth date
// (StudentBirthDateText; a single space when there is none) and the first
// non-empty of the town fields. Empty when the record names no student at all.
QStringList StudentListFields(const Record &record, int edition, const QString &dateFormat, const QString &separator,
                              const QDate &today);
// Those fields joined by the separator: the line the put command appends.
QString StudentListLine(const Record &record, int edition, const QString &dateFormat, const QString &separator,
                        const QDate &today);

enum class PutStudentResult {
    Appended,      // the list now ends with the student's line
    Replaced,      // the student's earlier line now holds the new data
    AlreadyListed, // the list holds this very line already; nothing was written
    Cancelled,     // the student was listed already and the user chose to leave it
    NoStudent,     // the record names no student; nothing was written
    Failed,        // `error` says what failed; the list is as it was
};

// What to do with a student whose name the list holds already, with other data.
enum class ListedStudentChoice { Replace, AddAnother, Cancel };
// Asked with the row found in the list and the fields that would be written.
using ListedStudentQuestion =
    std::function<ListedStudentChoice(const QStringList &listed, const QStringList &added)>;

// Appends the student of the record to the list file `path` as one line. Every
// byte of the old list is kept; a last line without a line end gets CR LF
// first. A missing list is created, with its folder and all missing parents.
// A student already in the list (same surname, name and patronymic, letter case
// and "ё" aside) is never added twice without asking: the same data again writes
// nothing; other data asks `ask` (without one: Cancel), and Replace puts the new
// line in place of the first such line, every other byte kept.
PutStudentResult PutStudentToList(const QString &path, const Record &record, int edition, const QString &dateFormat,
                                  const QString &separator, const QDate &today, const ListedStudentQuestion &ask,
                                  QString *error);

// Reads a birth date by a birth-date format. The format's first letter gives the
// order of the three numbers (d: day month year, m: month day year, y: year month
// day; any other: day month year); its first character that is not a letter
// separates them ("." when it has none). Blanks may stand around each number.
// A year of one or two digits lies in the century of `today`.
std::optional<QDate> ReadBirthDate(const QString &text, const QString &format, const QDate &today);

// Puts a student of the list (fields F1..F5) into the record for the edition:
// names, birth date and, in edition 2, birth town, each copied into every page
// that shows it. A birth date that cannot be read is copied as it stands. An
// empty column overwrites nothing: an empty birth date or town leaves those
// items as they are; the name is one fact and is put whole (a patronymic column
// left empty empties the patronymic) unless every name column is empty.
void FillStudentIntoRecord(Record &record, const QStringList &fields, int edition, const QString &dateFormat,
                           const QDate &today);

// The student's own results list: beside the students list, named after the
// non-empty parts of edStudentDiplom1..3 joined by spaces, with ".csv"; empty when
// the list path has no folder. When that file is missing but the name with every
// part and its space ("Иванов Иван Иванович .csv" in editions 0 and 1, where the
// third part is empty) exists, that one: lists made for it keep loading.
QString StudentResultsFileName(const QString &listPath, const Record &record);
