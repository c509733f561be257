/*
 * Builds CSV lines as QString and encodes them separately, so a caller writes CsvFileStart() once
 * and then the encoded lines, all with the same encoding.
 */
#include "tables/csvwriter.h"
#include "text/codepage.h"

namespace {

bool needsQuotes(const QString &field, QChar separator)
{
    if (field.isEmpty())
        return false;
    // Quotes keep outer spaces from being trimmed by a program that reads the file.
    if (field.front().isSpace() || field.back().isSpace())
        return true;
    for (QChar c : field)
        if (c == separator || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

QString CsvLine(const QStringList &fields, QChar separator)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        const QString &f = fields[i];
        if (needsQuotes(f, separator)) {
            line += u'"';
            // replace() works in place, hence the copy: a"b is written as "a""b".
            line += QString(f).replace(u'"', QStringLiteral("\"\""));
            line += u'"';
        } else {
            line += f;
        }
    }
    line += QStringLiteral("\r\n");
    return line;
}

QByteArray EncodeCsvText(const QString &lines, CsvEncoding encoding)
{
    return encoding == CsvEncoding::Windows1251 ? cp1251::encode(lines) : lines.toUtf8();
}

QByteArray CsvFileStart(CsvEncoding encoding)
{
    return encoding == CsvEncoding::Utf8WithBom ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
}
