#pragma once
// A table as CSV text the way spreadsheet programs here read it: fields separated by
// ";", quoted (with doubled quotes inside) only where a field holds the separator, a
// quote, a line break or spaces at its ends; lines end with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class CsvEncoding {
    Utf8WithBom,  // what current spreadsheet programs recognise by itself
    Windows1251,  // for older programs; a character it cannot hold becomes "?"
};

// One line of the table, with its line end.
QString CsvLine(const QStringList &fields, QChar separator = u';');
// Text of whole lines in the encoding (the byte-order mark is not included).
QByteArray EncodeCsvText(const QString &lines, CsvEncoding encoding);
// The byte-order mark that starts a file in `encoding`; empty for Windows-1251.
QByteArray CsvFileStart(CsvEncoding encoding);
