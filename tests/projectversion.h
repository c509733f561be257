/*
 * Reads the version from CMakeLists.txt in the source tree at run time; the result is empty when
 * the file does not open or lacks the project line.
 */
#pragma once
// The version the project's CMakeLists.txt gives, which both programs print.
#include <QByteArray>
#include <QFile>
#include <QString>

inline QString ProjectVersion()
{
    QFile file(QStringLiteral(SUPLENT_SOURCE_DIR "/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray cmake = file.readAll();
    const QByteArray head = "project(Suplent VERSION ";
    const qsizetype at = cmake.indexOf(head);
    if (at < 0)
        return QString();
    const qsizetype from = at + head.size();
    // The version runs up to the next space.
    return QString::fromLatin1(cmake.mid(from, cmake.indexOf(' ', from) - from));
}
