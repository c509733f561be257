#pragma once
// Date texts of the record: today's date by edition, month names in the
// genitive, and the start-up defaults of the date items.
#include "document/catalogue.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Record;

// The Russian month name in the genitive, lower case ("января" … "декабря");
// "месяца" for a number outside 1..12.
QString MonthGenitive(int month);

// The date pattern of an edition: "dd.mm.yyyy" for editions 0 and 1, and
// "dd.mmmm.yyyy" for every other value (2, and 100 as the students list uses it).
// The caller keeps it as the program-wide pattern.
QString DatePattern(int edition);

// A date by a pattern: "dd" two-digit day, "d" day, "mmmm" full month name,
// "mm" two-digit month, "m" month, "yyyy" four-digit year, "yy" two-digit year;
// any other character as it stands. The full month name is the form a Russian
// date takes after its day number, the genitive ("05.марта.2012"), whatever the
// locale of the machine.
QString FormatDate(const QDate &date, const QString &pattern);

// The date by the pattern of the edition.
QString TodayText(int edition, const QDate &today);

// Puts the start-up date texts for `today` into the record, for the edition
// (every edition other than 0 and 1 counts as edition 2).
void ApplyStartupDefaults(Record &record, int edition, const QDate &today);

// ---- Dates as they are typed ------------------------------------------------

// The number of a month written as a date writes it: its name in the genitive
// ("февраля") or the nominative ("февраль"), in any letter case, or its number
// ("2", "02"). 0 for any other text.
int MonthFromText(const QString &text);

// A whole date in one text, its parts as written: "31.02.2005", "31/02/05",
// "2005-02-31", "31 февраля 2005", "31.февраля.2005 г.". The parts are not
// checked against each other; a two-digit year lies in the century of `today`,
// or in the century before when that would be after `today`'s year.
struct WrittenDate {
    int day = 0;
    int month = 0;
    int year = 0;
};
std::optional<WrittenDate> ReadWrittenDate(const QString &text, const QDate &today);

// Whether a date typed as text, or as its day, month and year, exists.
struct DateCheck {
    enum State {
        NotADate,   // empty, incomplete or free text: nothing to judge
        Valid,
        Impossible, // no such day: `problem` says why
    } state = NotADate;
    QDate date;      // Valid
    QString problem; // Impossible: "в феврале 2005 года 28 дней", "в поле дня вся дата «31.02.2005»"
};

// The day, month and year boxes of one date (edition 2). A day number outside 1
// to 31, a day past the end of its month (in the year typed; February 29 without
// a four-digit year passes) and a whole date typed into the day box are
// impossible. Words that are no day or month, and empty boxes, are not judged.
DateCheck CheckDateParts(const QString &day, const QString &month, const QString &year);

// A whole date typed in one box (editions 0 and 1): a text that reads as a date
// (ReadWrittenDate) must name an existing day; any other text is not judged.
DateCheck CheckWholeDate(const QString &text, const QDate &today);

// ---- The record's dates by edition --------------------------------------------

// One date of the record as an edition prints it: in edition 2 its day, month
// (genitive) and year in three items; in editions 0 and 1 the whole date in one
// item, which all three name.
enum class DateOf { Birth, Issue, Decision, Order };
struct RecordDate {
    Field day;
    Field month;
    Field year;
    bool whole; // editions 0 and 1: one item holds the whole date
    DateOf of;
};
// "дата рождения", "дата выдачи", "дата решения ГАК", "дата приказа".
QString DateName(DateOf of);

// Every date the edition's pages show (edition 2: the triples; 0 and 1: the whole
// dates), page by page.
std::vector<RecordDate> RecordDates(int edition);

// The check of one date of the record.
DateCheck CheckRecordDate(const Record &record, const RecordDate &date, const QDate &today);
