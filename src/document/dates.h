#pragma once
// Date texts of the record: today's date by edition, month names in the
// genitive, and the start-up defaults of the date items.
#include <QDate>
#include <QString>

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
