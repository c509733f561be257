/*
 * Turns dates into the wording the record prints, and judges dates typed by hand. Writing goes
 * from an edition to a pattern, then to text, and the startup defaults spread today's date over
 * the fields. Checking goes the other way: a RecordDate says which fields hold a date, their text
 * becomes day, month and year numbers, and one shared range check gives the verdict. The edition
 * decides the layout on both sides, so the startup defaults and the list of record dates must
 * agree on which field holds which part. Zero stands for "not given" in the number checks.
 */
#include "document/dates.h"

#include "document/record.h"

QString MonthGenitive(int month)
{
    static const char16_t *const names[12] = {
        u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
        u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря",
    };
    // Months count from 1. A number outside 1..12 gives the bare word for "month" instead of
    // reading past the table.
    if (month < 1 || month > 12)
        return QStringLiteral("месяца");
    return QString::fromUtf16(names[month - 1]);
}

QString DatePattern(int edition)
{
    // Editions 0 and 1 write 05.02.2005; any other edition spells the month, as in
    // 05.февраля.2005.
    return edition == 0 || edition == 1 ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mmmm.yyyy");
}

// Walks the pattern in runs of one repeated letter, ignoring case, and spends each run in chunks,
// longest form first. For 5 February 2005, "ddd" gives "05" and then "5", and "mmmm" gives
// "февраля". Here m is always the month; there are no minutes.
QString FormatDate(const QDate &date, const QString &pattern)
{
    QString out;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run).toLower() == c)
            ++run;
        // The loops below count run down, so the full length is kept for stepping past the whole
        // run.
        const qsizetype length = run;
        if (c == u'd') {
            for (; run >= 2; run -= 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            if (run == 1)
                out += QString::number(date.day());
        } else if (c == u'm') {
            // Four letters must be taken before two, otherwise "mmmm" would come out as the month
            // number twice.
            for (; run >= 4; run -= 4)
                out += MonthGenitive(date.month());
            for (; run >= 2; run -= 2)
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            if (run == 1)
                out += QString::number(date.month());
        } else if (c == u'y') {
            for (; run >= 4; run -= 4)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            for (; run >= 2; run -= 2)
                out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            // A single y is the year within its century without padding: 2005 gives "5", where
            // "yy" gives "05".
            if (run == 1)
                out += QString::number(date.year() % 100);
        } else {
            // Other characters are copied from the pattern itself, so they keep their case and
            // their repeats.
            out += pattern.mid(i, run);
        }
        i += length;
    }
    return out;
}

QString TodayText(int edition, const QDate &today) { return FormatDate(today, DatePattern(edition)); }

void ApplyStartupDefaults(Record &record, int edition, const QDate &today)
{
    // Written for every edition first; in the split layout further down, some of these same fields
    // are overwritten with an empty text, so that clearing has to stay last.
    const QString t = TodayText(edition, today);
    for (Field f : {Field::edDateOut, Field::edDateOut4, Field::edPresentDate4, Field::edDateOutNPO})
        record.setText(f, t);
    // This field gets the year alone in every edition, and the split layout reads it back below as
    // its year text.
    record.setText(Field::edPresentDate, QString::number(today.year()));
    if (edition == 0 || edition == 1) {
        record.setText(Field::edDateOutDiplom, t);
        record.setText(Field::edPresentDateNPO, t);
        return;
    }
    // Only dates of issue, of a decision or of the end of studies start as today.
    // The edition-2 fields of the birth date, of the previous document and of the
    // entry stay empty: today's date there would print as a plausible wrong date.
    const QString d = QString::number(today.day());
    const QString m = MonthGenitive(today.month());
    // From here a date is spread over three fields, and a field's name does not tell its part:
    // edDateOutDiplom took the whole date above but takes just the year below. RecordDates lists
    // the matching triples.
    const QString y = record.text(Field::edPresentDate);
    for (Field f : {Field::edDateOutDiplom1, Field::edPresentDateDiplom1, Field::edEndLern1, Field::edEducationNPO1,
                    Field::edDayOut, Field::edDayOut8, Field::edDateOutCertificate1, Field::edPresentDateCertificate1,
                    Field::edDate1})
        record.setText(f, d);
    for (Field f : {Field::edDateOutDiplom2, Field::edPresentDateDiplom2, Field::edEndLern2, Field::edEducationNPO2,
                    Field::edMonthOut, Field::edMonthOut8, Field::edDateOutCertificate2,
                    Field::edPresentDateCertificate2, Field::edDate2})
        record.setText(f, m);
    for (Field f : {Field::edDateOutDiplom, Field::edPresentDateDiplom, Field::edEndLern3, Field::edEntryNPO3,
                    Field::edYearOut, Field::edYearOut8, Field::edEducated41, Field::edDateOutCertificate,
                    Field::edPresentDateCertificate, Field::edDate3})
        record.setText(f, y);
    for (Field f : {Field::edEntry2, Field::edDateOut, Field::edBirthDay, Field::edEntryNPO2, Field::edDateOutNPO,
                    Field::edBirthDayNPO, Field::edNumToDipl4, Field::edDateOut4, Field::edBirthDay4,
                    Field::edPresentDate7, Field::edDateOut7, Field::edBirthDay7, Field::edPrevDocum1,
                    Field::edPrevDocumNPO1, Field::edPrevDocum41, Field::edPrevDocum71, Field::edEntry41})
        record.setText(f, QString());
}

// ---- Dates as they are typed ------------------------------------------------

namespace {

const char16_t *const MonthNominative[12] = {
    u"январь", u"февраль", u"март",     u"апрель",  u"май",    u"июнь",
    u"июль",   u"август",  u"сентябрь", u"октябрь", u"ноябрь", u"декабрь",
};

// "в феврале", as a message says where a day is missing.
const char16_t *const MonthPrepositional[12] = {
    u"январе", u"феврале", u"марте",    u"апреле",  u"мае",    u"июне",
    u"июле",   u"августе", u"сентябре", u"октябре", u"ноябре", u"декабре",
};

// Accepts ASCII digits only. Empty text is refused, so an empty part never passes for a number.
bool AllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The year a date is written with; 0 for none. A two-digit year lies in the
// century of `today`, unless that puts it after `today`'s year.
int WrittenYear(const QString &text, const QDate &today)
{
    if (!AllDigits(text) || (text.size() != 2 && text.size() != 4))
        return 0;
    int year = text.toInt();
    if (text.size() == 2) {
        // With today in 2024, "05" becomes 2005, while "31" first becomes 2031, lies ahead of
        // today's year and drops to 1931.
        year += today.year() / 100 * 100;
        if (year > today.year())
            year -= 100;
    }
    return year;
}

// Builds the message with the month's real length, such as "в феврале 2005 года 28 дней"; without
// a year the year words are left out. The month must be 1..12, since it indexes the name table.
QString DaysInMonthProblem(int month, int year)
{
    const int days = QDate(year > 0 ? year : 2000, month, 1).daysInMonth();
    const QString in = QString::fromUtf16(MonthPrepositional[month - 1]);
    const QString where = year > 0 ? QStringLiteral("в %1 %2 года").arg(in).arg(year) : QStringLiteral("в %1").arg(in);
    return QStringLiteral("%1 %2 %3").arg(where).arg(days).arg(days == 31 ? QStringLiteral("день")
                                                                          : QStringLiteral("дней"));
}

DateCheck Impossible(const QString &problem)
{
    DateCheck check;
    check.state = DateCheck::Impossible;
    check.problem = problem;
    return check;
}

// Day, month and year as numbers (0: not given) to a check.
DateCheck CheckNumbers(int day, int month, int year)
{
    if (month < 0 || month > 12)
        return Impossible(QStringLiteral("месяца %1 не бывает").arg(month));
    if (day < 0 || day > 31)
        return Impossible(QStringLiteral("дня %1 не бывает").arg(day));
    if (day > 0 && month > 0) {
        // Without a year the leap year 2000 is used, so 29 February passes and 30 February does
        // not. With 2005 given, February has 28 days and the 29th is refused.
        const int days = QDate(year > 0 ? year : 2000, month, 1).daysInMonth();
        if (day > days)
            return Impossible(DaysInMonthProblem(month, year));
    }
    DateCheck check;
    // Only a complete day, month and year gives Valid and a date; a partial one that breaks no
    // rule returns the default check.
    if (day > 0 && month > 0 && year > 0) {
        check.state = DateCheck::Valid;
        check.date = QDate(year, month, day);
    }
    return check;
}

} // namespace

int MonthFromText(const QString &text)
{
    const QString t = text.trimmed().toLower().replace(u'ё', u'е');
    // A number of one or two digits is settled here, so "02" gives 2 and "13" gives 0. Anything
    // else is compared with the genitive and nominative names.
    if (AllDigits(t) && t.size() <= 2) {
        const int n = t.toInt();
        return n >= 1 && n <= 12 ? n : 0;
    }
    for (int m = 1; m <= 12; ++m)
        if (t == MonthGenitive(m) || t == QString::fromUtf16(MonthNominative[m - 1]))
            return m;
    return 0;
}

std::optional<WrittenDate> ReadWrittenDate(const QString &text, const QDate &today)
{
    QString t = text.trimmed().toLower();
    // "31 февраля 2005 г.", "… года"
    for (const QString &tail : {QStringLiteral("года"), QStringLiteral("г."), QStringLiteral("г")}) {
        if (t.endsWith(tail)) {
            t.chop(tail.size());
            t = t.trimmed();
            break;
        }
    }
    QStringList parts;
    QString part;
    for (QChar c : t) {
        // Empty pieces are dropped, so neighbouring separators count as one: "5 мая, 2005" and
        // "5.мая.2005" both give three parts.
        if (c == u' ' || c == u'.' || c == u',' || c == u'/' || c == u'-' || c == u'\t') {
            if (!part.isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts << part;
    if (parts.size() != 3)
        return std::nullopt;

    WrittenDate date;
    // Keeps a written zero apart from an unreadable month: "00" gives 0 and "13" gives 13, both
    // left for the caller to refuse, while an unknown word gives -1 and ends the reading.
    const auto monthOf = [](const QString &p) {
        if (AllDigits(p))
            return p.size() <= 2 ? p.toInt() : -1;
        const int m = MonthFromText(p);
        return m > 0 ? m : -1;
    };
    // Four digits in front mean year first; the other order takes at most two digits for the day.
    if (AllDigits(parts[0]) && parts[0].size() == 4) {
        // 2005-02-31
        if (!AllDigits(parts[2]) || parts[2].size() > 2)
            return std::nullopt;
        date.year = parts[0].toInt();
        date.month = monthOf(parts[1]);
        date.day = parts[2].toInt();
    } else {
        if (!AllDigits(parts[0]) || parts[0].size() > 2)
            return std::nullopt;
        date.day = parts[0].toInt();
        date.month = monthOf(parts[1]);
        date.year = WrittenYear(parts[2], today);
    }
    // A year of 0 means none could be read. A day or month of 0 passes on purpose, as
    // CheckWholeDate reports it.
    if (date.month < 0 || date.year <= 0)
        return std::nullopt;
    return date;
}

DateCheck CheckDateParts(const QString &dayText, const QString &monthText, const QString &yearText)
{
    const QString day = dayText.trimmed();
    const QString month = monthText.trimmed();
    const QString year = yearText.trimmed();
    if (day.isEmpty() && month.isEmpty() && year.isEmpty())
        return {};
    int d = 0;
    if (!day.isEmpty()) {
        // A whole date in the day box prints as the day; other words are no date to judge.
        if (!AllDigits(day)) {
            // Only whether the text reads as a date matters here; the current date merely settles
            // the century of a two-digit year.
            if (ReadWrittenDate(day, QDate::currentDate()))
                return Impossible(QStringLiteral("в поле дня вся дата «%1»").arg(day));
            return {};
        }
        // A longer number becomes 99 without being converted, so the range test refuses it and the
        // message still quotes the typed text.
        d = day.size() <= 2 ? day.toInt() : 99;
        if (d < 1 || d > 31)
            return Impossible(QStringLiteral("дня %1 не бывает").arg(day));
    }
    int m = 0;
    // A month that cannot be read stays 0, and the day is then held to 1..31 alone.
    if (!month.isEmpty())
        m = MonthFromText(month);
    // Only a four-digit year counts; with any other text the day and month are still checked, but
    // as a date without a year.
    const int y = AllDigits(year) && year.size() == 4 ? year.toInt() : 0;
    return CheckNumbers(d, m, y);
}

DateCheck CheckWholeDate(const QString &text, const QDate &today)
{
    const std::optional<WrittenDate> date = ReadWrittenDate(text, today);
    if (!date)
        return {};
    // Zeros must be caught before CheckNumbers, which would take them as parts not given and let
    // them through.
    if (date->day == 0)
        return Impossible(QStringLiteral("дня 0 не бывает"));
    if (date->month == 0)
        return Impossible(QStringLiteral("месяца 0 не бывает"));
    return CheckNumbers(date->day, date->month, date->year);
}

QString DateName(DateOf of)
{
    switch (of) {
    case DateOf::Birth: return QStringLiteral("дата рождения");
    case DateOf::Issue: return QStringLiteral("дата выдачи");
    case DateOf::Decision: return QStringLiteral("дата решения ГАК");
    case DateOf::Order: return QStringLiteral("дата приказа");
    }
    return {};
}

// Tells the checks where the dates of an edition lie. Each split entry gives the day, month and
// year fields in that order, then the whole flag and the date's meaning. Any edition other than 0
// and 1 gets the split list.
std::vector<RecordDate> RecordDates(int edition)
{
    using F = Field;
    using D = DateOf;
    if (edition == 0 || edition == 1) {
        // A whole date sits in one field, which is repeated for all three parts.
        const auto whole = [](F f, D of) { return RecordDate{f, f, f, true, of}; };
        return {
            whole(F::edPresentDateDiplom, D::Decision), whole(F::edDateOutDiplom, D::Issue),
            whole(F::edBirthDay, D::Birth),             whole(F::edPresentDate, D::Decision),
            whole(F::edDateOut, D::Issue),              whole(F::edBirthDayNPO, D::Birth),
            whole(F::edPresentDateNPO, D::Decision),    whole(F::edDateOutNPO, D::Issue),
            whole(F::edBirthDay4, D::Birth),            whole(F::edPresentDate4, D::Order),
            whole(F::edDateOut4, D::Issue),             whole(F::edPresentDateCertificate, D::Decision),
            whole(F::edDateOutCertificate, D::Issue),   whole(F::edBirthDay7, D::Birth),
            whole(F::edPresentDate7, D::Decision),      whole(F::edDateOut7, D::Issue),
        };
    }
    return {
        {F::edPresentDateDiplom1, F::edPresentDateDiplom2, F::edPresentDateDiplom, false, D::Decision},
        {F::edDateOutDiplom1, F::edDateOutDiplom2, F::edDateOutDiplom, false, D::Issue},
        {F::edEntry2, F::edDateOut, F::edBirthDay, false, D::Birth},
        {F::edEndLern1, F::edEndLern2, F::edEndLern3, false, D::Decision},
        {F::edEntryNPO2, F::edDateOutNPO, F::edBirthDayNPO, false, D::Birth},
        {F::edEducationNPO1, F::edEducationNPO2, F::edEntryNPO3, false, D::Decision},
        {F::edDayOut, F::edMonthOut, F::edYearOut, false, D::Issue},
        {F::edDayOut8, F::edMonthOut8, F::edYearOut8, false, D::Issue},
        {F::edNumToDipl4, F::edDateOut4, F::edBirthDay4, false, D::Birth},
        {F::edPresentDateCertificate1, F::edPresentDateCertificate2, F::edPresentDateCertificate, false, D::Decision},
        {F::edDateOutCertificate1, F::edDateOutCertificate2, F::edDateOutCertificate, false, D::Issue},
        {F::edPresentDate7, F::edDateOut7, F::edBirthDay7, false, D::Birth},
        {F::edDate1, F::edDate2, F::edDate3, false, D::Decision},
    };
}

DateCheck CheckRecordDate(const Record &record, const RecordDate &date, const QDate &today)
{
    // All three members name the same field for a whole date, so reading the year field gets the
    // full text.
    if (date.whole)
        return CheckWholeDate(record.text(date.year), today);
    return CheckDateParts(record.text(date.day), record.text(date.month), record.text(date.year));
}
