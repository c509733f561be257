#include "document/grades.h"

#include "settings/programfiles.h"
#include "text/codepage.h"
#include "text/strings.h"

#include <QFile>
#include <QFileInfo>

QStringList BuiltInGrades()
{
    return {
        QStringLiteral("5 (пять)"),
        QStringLiteral("4 (четыре)"),
        QStringLiteral("3 (три)"),
        QStringLiteral("5 (отлично)"),
        QStringLiteral("4 (хорошо)"),
        QStringLiteral("3 (удовлетворительно)"),
        QStringLiteral("3 (удовл.)"),
        QStringLiteral("отлично"),
        QStringLiteral("хорошо"),
        QStringLiteral("удовлетворительно"),
        QStringLiteral("удовл."),
        QStringLiteral("зачет"),
        QStringLiteral("зачтено"),
        QStringLiteral("xxxxxxxxxxxxxxxxx"),
    };
}

QStringList GradeListFromBytes(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    QStringList entries;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        entries.append(cp1251::decode(bytes.sliced(start, end - start)));
        if (end < n && bytes[end] == '\r')
            ++end;
        if (end < n && bytes[end] == '\n')
            ++end;
        start = end;
    }
    if (entries.size() < 3)
        entries.append(BuiltInGrades());
    return entries;
}

QStringList LoadGradeList(const QString &programFolder)
{
    // A list of grades; anything longer than this is not one.
    constexpr qint64 MaxBytes = 16 * 1024 * 1024;
    QFile file(ProgramDataFile(programFolder, QStringLiteral("eval.dat")));
    QByteArray bytes;
    // Only a regular file: a FIFO or device would keep the start waiting forever.
    if (QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly)) {
        // Read as far as the file goes: a read of MaxBytes at once would take
        // that much memory first, however short the file.
        while (bytes.size() < MaxBytes) {
            const QByteArray chunk = file.read(qMin<qint64>(64 * 1024, MaxBytes - bytes.size()));
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
    }
    return GradeListFromBytes(bytes);
}

int GradeEntryFor(const QStringList &entries, const QString &text)
{
    if (const qsizetype exact = entries.indexOf(text); exact >= 0)
        return int(exact);
    const QString folded = FoldText(text);
    for (qsizetype k = 0; k < entries.size(); ++k)
        if (FoldText(entries.at(k)) == folded)
            return int(k);
    return -1;
}
