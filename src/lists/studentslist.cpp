/*
 * Turns a delimited text list of students into rows and back, and moves one student between such a
 * list and the record. On the way out, StudentListFields gathers the fields, taking the date from
 * StudentBirthDateText, and PutStudentToList appends them to the file or swaps them in for an
 * older line. On the way back, FillStudentIntoRecord takes a row and has ReadBirthDate parse its
 * date. The writing side also tries its own date through ReadBirthDate, so both directions need
 * the same date format and a comparable `today`. No state is kept here between calls.
 */
#include "lists/studentslist.h"

#include "datafile/names.h"
#include "document/dates.h"
#include "document/record.h"
#include "lists/listfile.h"
#include "lists/listmessages.h"
#include "text/codepage.h"
#include "text/strings.h"

#include <QDir>
#include <QFileInfo>

#include <initializer_list>

namespace {

// Both editions share one layout: first name and patronymic together in edStudentDiplom2, the
// birth date as one text in edBirthDay. Other numbers are handled as the layout with three name
// items and the date split in three.
bool isOldEdition(int edition) { return edition == 0 || edition == 1; }

// The source field must be set before this call, since the copies take what the record holds now.
void copyField(Record &record, Field from, std::initializer_list<Field> to)
{
    const QString text = record.text(from);
    for (Field f : to)
        record.setText(f, text);
}

// One number of a date: blanks, then 1..4 digits. Returns false when there is none.
bool scanNumber(const QString &text, qsizetype &pos, int &value, int &digits)
{
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    value = 0;
    digits = 0;
    while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        // A fifth digit fails the whole number instead of being left for the next one, so a value
        // stays within 9999.
        if (++digits > 4)
            return false;
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++pos;
    }
    return digits > 0;
}

bool scanSeparator(const QString &text, qsizetype &pos, QChar separator)
{
    // When the separator is itself a space, skipping spaces here would swallow it and the match
    // below would fail. "12 05 1995" therefore matches one space, and scanNumber skips further
    // ones.
    while (pos < text.size() && text.at(pos) == u' ' && separator != u' ')
        ++pos;
    if (pos < text.size() && text.at(pos) == separator) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

QList<QStringList> StudentsListRows(QByteArrayView bytes, const QString &separator)
{
    QList<QStringList> rows;
    for (const QString &line : ListTextLines(bytes)) {
        QStringList fields;
        const int n = SplitFields(line, separator, fields);
        if (n >= StudentsListColumns) {
            // Spaces come off first because they may stand outside the quotes; the other way round
            // the quotes would not be at the ends yet. Blanks inside the quotes stay.
            for (QString &f : fields)
                f = TrimChar(TrimChar(f, u' '), u'"');
        } else if (n >= 2) {
            while (fields.size() < StudentsListColumns)
                fields.append(QString());
        } else {
            // A skipped line leaves no empty row, so a row's index is not its line number.
            // PutStudentToList parses one line at a time for that reason.
            continue;
        }
        rows.append(fields);
    }
    return rows;
}

bool SaveListView(const QList<QStringList> &rows, const QString &fileName, const QString &separator, int columns,
                  QString *error)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows) {
        // value() gives an empty text past the end of a row: with `columns` 5, a row a, b, c and
        // separator ";" is written as "a;b;c;;".
        QString line = row.value(0);
        for (int i = 1; i < columns; ++i)
            line += separator + row.value(i);
        lines.append(line);
    }
    return WriteListFile(fileName, EncodeListLines(lines), error);
}

QString StudentBirthDateText(const Record &record, int edition, const QString &dateFormat, const QString &separator,
                             const QDate &today)
{
    std::optional<QDate> date;
    QString text;
    const std::vector<RecordDate> dates = RecordDates(edition);
    for (const RecordDate &d : dates) {
        if (d.of != DateOf::Birth)
            continue;
        const DateCheck check = CheckRecordDate(record, d, today);
        // A valid date on a later page wins over unreadable text on an earlier one: text gathered
        // so far is overwritten once `date` is set.
        if (check.state == DateCheck::Valid) {
            date = check.date;
            break;
        }
        // The first page that holds anything at all, for a text that is no date.
        if (text.isEmpty())
            text = record.text(d.year).trimmed();
    }
    if (date) {
        const QString format = dateFormat.isEmpty() ? QStringLiteral("dd.mm.yyyy") : dateFormat;
        text = FormatDate(*date, format);
        // "12.05.20" for 1920 reads back as 2020: such a year is written whole.
        std::optional<QDate> back = ReadBirthDate(text, format, today);
        // The same step back by a century as in FillStudentIntoRecord, so the comparison sees what
        // a later reading would put into the record. With today in 2024 and a two-digit format,
        // 1995 is written "95", read as 2095, brought back to 1995 and left short.
        if (back && back->year() > today.year())
            back = back->addYears(-100);
        if (!back || *back != *date) {
            QString wide;
            // Turns each run of y, in either case, into one "yyyy" and keeps the other characters:
            // "dd.mm.yy" becomes "dd.mm.yyyy".
            for (qsizetype i = 0; i < format.size(); ++i) {
                if (format.at(i).toLower() != u'y') {
                    wide += format.at(i);
                    continue;
                }
                wide += QStringLiteral("yyyy");
                while (i + 1 < format.size() && format.at(i + 1).toLower() == u'y')
                    ++i;
            }
            text = FormatDate(*date, wide);
        }
    }
    // A separator inside the field would move the town into another column.
    if (!separator.isEmpty() && text.contains(separator, Qt::CaseInsensitive))
        return {};
    return text;
}

QStringList StudentListFields(const Record &record, int edition, const QString &dateFormat, const QString &separator,
                              const QDate &today)
{
    StudentName n = StudentNameParts(record, edition);
    // An empty list of fields is the sign for "nobody named", which PutStudentToList reports as
    // NoStudent. It is tested before the spaces below are put in, as they would hide it.
    if (n.surname.isEmpty() && n.name.isEmpty() && n.patronymic.isEmpty())
        return {};
    for (QString *part : {&n.surname, &n.name, &n.patronymic})
        if (part->isEmpty())
            *part = QStringLiteral(" ");
    QString town;
    // The first filled field in this order wins. The text is not trimmed, so a town of blanks
    // counts as filled.
    for (Field f : {Field::edTown, Field::edTownNPO, Field::edTown4, Field::edTown7}) {
        if (!record.text(f).isEmpty()) {
            town = record.text(f);
            break;
        }
    }
    // Empty here means either no date or one dropped because it held the separator; both give the
    // same single space.
    QString birth = StudentBirthDateText(record, edition, dateFormat, separator, today);
    if (birth.isEmpty())
        birth = QStringLiteral(" ");
    return {n.surname, n.name, n.patronymic, birth, town};
}

// A record that names nobody gives an empty line. PutStudentToList joins the fields itself,
// because it also needs them apart for comparing.
QString StudentListLine(const Record &record, int edition, const QString &dateFormat, const QString &separator,
                        const QDate &today)
{
    return StudentListFields(record, edition, dateFormat, separator, today).join(separator);
}

namespace {

// Where each line of a list text lies (its text without the line end): CR LF, a
// lone CR and a lone LF each end a line, as ListTextLines reads them.
struct LineSpan {
    // Byte offsets into the file's content; `end` is one past the last byte of text, which is
    // where the line end begins.
    qsizetype start;
    qsizetype end;
};
QList<LineSpan> LineSpans(const QByteArray &bytes)
{
    QList<LineSpan> spans;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\r' && bytes.at(i) != '\n')
            continue;
        spans.append({start, i});
        // CR LF is taken as one line end, or its LF would give an extra empty span. "a\r\nb" gives
        // 0..1 and 3..4.
        if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a text that ends with one gets no empty
    // span after it.
    if (start < bytes.size())
        spans.append({start, bytes.size()});
    return spans;
}

// A key for comparing, not for writing. Lower case comes first so that a capital "Ё" is also
// caught by the replacement: "Семёнов" and "СЕМЕНОВ" both give "семенов". Trimming is needed here
// too, because rows of two to four fields come untrimmed and new fields hold a single space for an
// empty part.
QString Comparable(const QString &field)
{
    return TrimChar(TrimChar(field, u' '), u'"').toLower().replace(u'ё', u'е');
}

bool SameName(const QStringList &a, const QStringList &b)
{
    for (int i = 0; i < 3; ++i)
        if (Comparable(a.value(i)) != Comparable(b.value(i)))
            return false;
    return true;
}

// Columns past the fifth are not compared, so a line with extra fields still counts as the same
// data.
bool SameData(const QStringList &a, const QStringList &b)
{
    for (int i = 0; i < StudentsListColumns; ++i)
        if (Comparable(a.value(i)) != Comparable(b.value(i)))
            return false;
    return true;
}

} // namespace

// The steps run from checking the path, through the student's fields and the old content, to the
// search for a namesake, and the file is written last, by replacing or appending. Each way out
// before a write leaves the list file untouched.
PutStudentResult PutStudentToList(const QString &path, const Record &record, int edition, const QString &dateFormat,
                                  const QString &separator, const QDate &today, const ListedStudentQuestion &ask,
                                  QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return PutStudentResult::Failed;
    };
    if (path.isEmpty())
        return fail(listmsg::noListFileName());
    const bool existed = ListFileExists(path);
    if (!existed) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return fail(listmsg::cannotCreateFolder(path));
    }
    const QStringList fields = StudentListFields(record, edition, dateFormat, separator, today);
    if (fields.isEmpty())
        return PutStudentResult::NoStudent;
    const QString line = fields.join(separator);

    QByteArray bytes;
    // An existing list that was not read in full must not be written back, or the part not read
    // would be lost. A missing list goes on with empty `bytes`.
    if (existed && ReadListFile(path, bytes) != ListFileRead::Read)
        return fail(listmsg::cannotWriteList(path));

    // The search works on byte spans, not on decoded rows, so that Replace can cut out exactly one
    // line and put the bytes around it back unchanged.
    for (const LineSpan &span : LineSpans(bytes)) {
        const QList<QStringList> rows =
            StudentsListRows(QByteArrayView(bytes).sliced(span.start, span.end - span.start), separator);
        // One span gives one row, or none when the line has no separator; such a line cannot be a
        // namesake.
        if (rows.size() != 1 || !SameName(rows.front(), fields))
            continue;
        if (SameData(rows.front(), fields))
            return PutStudentResult::AlreadyListed;
        // Takes off the single spaces that stand for empty fields before the fields are handed to
        // the question.
        QStringList shown;
        for (const QString &f : fields)
            shown << TrimChar(f, u' ');
        switch (ask ? ask(rows.front(), shown) : ListedStudentChoice::Cancel) {
        case ListedStudentChoice::Cancel: return PutStudentResult::Cancelled;
        // Leaves the switch, and the break after it ends the loop: later namesakes are not looked
        // at, and the line is appended below.
        case ListedStudentChoice::AddAnother: break;
        case ListedStudentChoice::Replace: {
            // The old line's own line end lies in the part from span.end on, so none is added
            // here.
            QByteArray replaced = bytes.left(span.start);
            replaced += cp1251::encode(line);
            replaced += bytes.mid(span.end);
            if (!WriteListFile(path, replaced, error))
                return PutStudentResult::Failed;
            return PutStudentResult::Replaced;
        }
        }
        break;
    }

    // Otherwise the last town and the new surname would run together into one field. An empty list
    // gets no blank line at its start.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += "\r\n";
    bytes += EncodeListLines({line});
    if (!WriteListFile(path, bytes, error))
        return PutStudentResult::Failed;
    return PutStudentResult::Appended;
}

std::optional<QDate> ReadBirthDate(const QString &text, const QString &format, const QDate &today)
{
    enum Order { DMY, MDY, YMD } order = DMY;
    // An empty format gives a null character, which matches neither letter and leaves day, month,
    // year.
    const QChar first = format.isEmpty() ? QChar() : format.at(0).toLower();
    if (first == u'm')
        order = MDY;
    else if (first == u'y')
        order = YMD;
    QChar separator = u'.';
    for (QChar c : format) {
        if (!c.isLetter()) {
            separator = c;
            break;
        }
    }

    qsizetype pos = 0;
    int n[3];
    int digits[3];
    // The scans must run in this order, each going on from where the one before left `pos`; the
    // first that fails ends the reading.
    if (!scanNumber(text, pos, n[0], digits[0]) || !scanSeparator(text, pos, separator)
        || !scanNumber(text, pos, n[1], digits[1]) || !scanSeparator(text, pos, separator)
        || !scanNumber(text, pos, n[2], digits[2]))
        return std::nullopt;
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    // Text left after the third number makes the whole no date: "12.05.1995 г." is refused, not
    // cut short.
    if (pos != text.size())
        return std::nullopt;

    int day = 0, month = 0, year = 0, yearDigits = 0;
    switch (order) {
    case DMY:
        day = n[0], month = n[1], year = n[2], yearDigits = digits[2];
        break;
    case MDY:
        month = n[0], day = n[1], year = n[2], yearDigits = digits[2];
        break;
    case YMD:
        year = n[0], yearDigits = digits[0], month = n[1], day = n[2];
        break;
    }
    // Decided by the digits written, not by the value: with today in 2024, "95" becomes 2095 while
    // "0095" stays 95. A year after today's is returned as it is; both callers in this file take
    // off the hundred years themselves.
    if (yearDigits <= 2)
        year += today.year() / 100 * 100;
    if (year < 1)
        return std::nullopt;
    const QDate date(year, month, day);
    // Refuses days that do not exist, such as 31.02, and months past 12.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void FillStudentIntoRecord(Record &record, const QStringList &fields, int edition, const QString &dateFormat,
                           const QDate &today)
{
    const bool old = isOldEdition(edition);

    const auto empty = [](const QString &column) { return column.trimmed().isEmpty(); };
    // The name is one fact: put whole, or not at all when the row names nobody.
    if (!empty(fields.value(0)) || !empty(fields.value(1)) || !empty(fields.value(2))) {
        // Written first, since the copies for the other pages are read back from it.
        record.setText(Field::edStudentDiplom1, fields.value(0));
        copyField(record, Field::edStudentDiplom1,
                  {Field::edSurName, Field::edSurNameNPO, Field::edSurName4, Field::edSurName7,
                   Field::edStudentCertificate1});

        if (old) {
            // Only filled parts are joined, so "Иван" with no patronymic gives "Иван" without a
            // trailing space.
            QStringList given;
            for (const QString &part : {fields.value(1), fields.value(2)})
                if (!empty(part))
                    given << part;
            record.setText(Field::edStudentDiplom2, given.join(u' '));
        } else {
            record.setText(Field::edStudentDiplom2, fields.value(1));
            record.setText(Field::edStudentDiplom3, fields.value(2));
        }
        copyField(record, Field::edStudentDiplom2,
                  {Field::edName, Field::edNameNPO, Field::edName4, Field::edName7, Field::edStudentCertificate2});
        // In editions 0 and 1 the patronymic is already in the joined text, so edStudentDiplom3
        // and the fields fed from it are left as they were.
        if (!old)
            copyField(record, Field::edStudentDiplom3,
                      {Field::edNameDiplPrj0, Field::edNameDiplPrjNPO0, Field::edOrder, Field::edAddName7,
                       Field::edStudentCertificate3});
    }

    const QString birth = fields.value(3);
    // A list written without birth dates must not empty the ones on screen.
    if (empty(birth)) {
        // The town is put in here as well because the return below skips the step at the end.
        if (!old && !empty(fields.value(4))) {
            record.setText(Field::edTown, fields.value(4));
            copyField(record, Field::edTown, {Field::edTownNPO, Field::edTown4, Field::edTown7});
        }
        return;
    }
    std::optional<QDate> date = ReadBirthDate(birth, dateFormat, today);
    // Nobody is born in the future: a two-digit year read into this century but
    // lying after this year ("95") belongs to the century before, in every edition.
    if (date && date->year() > today.year())
        date = date->addYears(-100);
    if (old) {
        record.setText(Field::edBirthDay, date ? FormatDate(*date, DatePattern(100)) : birth);
    } else if (date) {
        // The date is split over three items: for 12.05.1995 the day 12 goes to edEntry2, the
        // month as a word to edDateOut and the year 1995 to edBirthDay. FormatDate is not used in
        // this layout.
        record.setText(Field::edEntry2, QString::number(date->day()));
        record.setText(Field::edDateOut, MonthGenitive(date->month()));
        record.setText(Field::edBirthDay, QString::number(date->year()));
    } else {
        // For a text that is no date, StudentBirthDateText writes the year item alone in edition
        // 2, so such a text goes back into the year item.
        record.setText(Field::edBirthDay, birth);
    }
    if (!old) {
        copyField(record, Field::edEntry2, {Field::edEntryNPO2, Field::edNumToDipl4, Field::edPresentDate7});
        copyField(record, Field::edDateOut, {Field::edDateOutNPO, Field::edDateOut4, Field::edDateOut7});
    }
    copyField(record, Field::edBirthDay, {Field::edBirthDayNPO, Field::edBirthDay4, Field::edBirthDay7});

    // Editions 0 and 1 take no town from the list, even when the column is filled.
    if (!old && !empty(fields.value(4))) {
        record.setText(Field::edTown, fields.value(4));
        copyField(record, Field::edTown, {Field::edTownNPO, Field::edTown4, Field::edTown7});
    }
}

QString StudentResultsFileName(const QString &listPath, const Record &record)
{
    const QString folder = BeforeLast(listPath, PathSeparator);
    if (folder.isEmpty())
        return {};
    const QStringList parts{record.text(Field::edStudentDiplom1), record.text(Field::edStudentDiplom2),
                            record.text(Field::edStudentDiplom3)};
    QStringList named;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            named.append(part);
    const QString name = JoinPath(folder, named.join(u' ') + QStringLiteral(".csv"));
    const QString spaced = JoinPath(folder, parts.join(u' ') + QStringLiteral(".csv"));
    // With three filled parts both names are equal and the files are not looked for. Otherwise the
    // spaced name is used just when it exists and the shorter one does not, so a new list gets the
    // shorter name.
    if (spaced != name && !ListFileExists(name) && ListFileExists(spaced))
        return spaced;
    return name;
}
