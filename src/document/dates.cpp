#include "document/dates.h"

#include "document/record.h"

QString MonthGenitive(int month)
{
    static const char16_t *const names[12] = {
        u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
        u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря",
    };
    if (month < 1 || month > 12)
        return QStringLiteral("месяца");
    return QString::fromUtf16(names[month - 1]);
}

QString DatePattern(int edition)
{
    return edition == 0 || edition == 1 ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mmmm.yyyy");
}

QString FormatDate(const QDate &date, const QString &pattern)
{
    QString out;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run).toLower() == c)
            ++run;
        const qsizetype length = run;
        if (c == u'd') {
            for (; run >= 2; run -= 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            if (run == 1)
                out += QString::number(date.day());
        } else if (c == u'm') {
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
            if (run == 1)
                out += QString::number(date.year() % 100);
        } else {
            out += pattern.mid(i, run);
        }
        i += length;
    }
    return out;
}

QString TodayText(int edition, const QDate &today) { return FormatDate(today, DatePattern(edition)); }

void ApplyStartupDefaults(Record &record, int edition, const QDate &today)
{
    const QString t = TodayText(edition, today);
    for (Field f : {Field::edDateOut, Field::edDateOut4, Field::edPresentDate4, Field::edDateOutNPO})
        record.setText(f, t);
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
