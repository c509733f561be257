/*
 * Turns list files into lines and fields, and lines back into file bytes, with Windows-1251 as the
 * encoding on disk. Reading runs from ReadListFile through ListTextLines to SplitFields; writing
 * runs from EncodeListLines to WriteListFile. The functions share no state, and failures come back
 * as return values.
 */
#include "lists/listfile.h"

#include "lists/listmessages.h"
#include "text/codepage.h"
#include "text/fileio.h"
#include "text/strings.h"

#include <QFile>
#include <QFileInfo>

int SplitFields(const QString &line, const QString &separator, QStringList &fields)
{
    if (separator.isEmpty()) {
        fields.append(line);
        return 0;
    }
    // FoldText maps character to character, so positions in the folded texts
    // are positions in the line.
    const QString foldedLine = FoldText(line);
    const QString foldedSeparator = FoldText(separator);
    qsizetype at = foldedLine.indexOf(foldedSeparator);
    if (at < 0) {
        fields.append(line);
        return 0;
    }
    // For "a;;c" cut at ";" the matches are at 1 and 2, giving "a" and an empty piece; the tail
    // "c" follows the loop, and the result is 2 + 1 = 3.
    int added = 0;
    qsizetype start = 0;
    while (at >= 0) {
        fields.append(line.mid(start, at - start));
        ++added;
        start = at + foldedSeparator.size();
        at = foldedLine.indexOf(foldedSeparator, start);
    }
    // The tail is added even when empty, so "a;" gives two fields.
    fields.append(line.mid(start));
    return added + 1;
}

QStringList ListTextLines(QByteArrayView bytes)
{
    QStringList lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(cp1251::decode(bytes.sliced(start, end - start)));
        // CR LF must be taken as one break, or each such line would be followed by an empty one.
        if (end < n && bytes[end] == '\r') {
            ++end;
            if (end < n && bytes[end] == '\n')
                ++end;
        } else if (end < n) {
            ++end; // a lone LF
        }
        start = end;
    }
    return lines;
}

bool ListFileExists(const QString &fileName) { return !fileName.isEmpty() && QFileInfo(fileName).isFile(); }

ListFileRead ReadListFile(const QString &fileName, QByteArray &bytes)
{
    bytes.clear();
    if (!ListFileExists(fileName))
        return ListFileRead::Missing;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ListFileRead::Unreadable;
    bytes = file.readAll();
    // readAll does not report failure itself, so the file's error state is checked afterwards.
    // Bytes that did arrive stay in the output, and LoadResults uses them.
    if (file.error() != QFileDevice::NoError)
        return ListFileRead::Unreadable;
    return ListFileRead::Read;
}

bool WriteListFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = listmsg::cannotWriteList(fileName, reason);
        return false;
    };
    // Refuses before the old file is touched; the reason is then empty.
    if (fileName.isEmpty() || !cp1251::available())
        return fail(QString());
    QString reason;
    if (!WriteWholeFileReason(QFile::encodeName(fileName), bytes, &reason))
        return fail(reason);
    if (error)
        error->clear();
    return true;
}

QByteArray EncodeListLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += cp1251::encode(line);
        out += "\r\n";
    }
    return out;
}

ChosenListFile ChooseListFileName(const QString &chosen)
{
    // The order of the checks matters: an existing file is taken under its own name whatever its
    // extension, before ".csv" is tried.
    const QString name = TrimChar(chosen, u'"');
    if (ListFileExists(name))
        return {name, true};
    // Such a name is accepted without existing, so the caller still has to handle a missing file.
    if (ExtractExt(name).contains(QLatin1String("csv"), Qt::CaseInsensitive))
        return {name, true};
    // The suffix is appended, not substituted: "names.txt" is tried as "names.txt.csv".
    const QString withCsv = name + QStringLiteral(".csv");
    if (ListFileExists(withCsv))
        return {withCsv, true};
    return {name, false};
}
