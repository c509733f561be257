#pragma once
// Runs the real Suplent program the way a script would: no display and no platform
// chosen, so its command-line modes must manage without a window.
#include "datafile/layout.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A data file whose line k reads "Строка<k>" (Windows-1251), `count` lines long.
inline QByteArray NumberedLines(int count)
{
    QByteArray bytes;
    for (int k = 1; k <= count; ++k)
        bytes += "\xD1\xF2\xF0\xEE\xEA\xE0" + QByteArray::number(k) + "\r\n";  // "Строка"
    return bytes;
}

// The same as a data file of the layout `variant` (current order: edition 2, 54 page-2
// rows unless told), whose "прошел / прошла" line holds its number "0": the lines the
// reader takes for that layout, exactly, so that it is taken for a data file.
inline QByteArray NumberedDataFile(DataFileVariant variant = DataFileVariant::Current, int gridLines = 54)
{
    const std::vector<LayoutLine> layout = DataFileLayout(variant, DataFileOptions{2, 0, gridLines});
    QByteArray bytes;
    for (size_t i = 0; i < layout.size(); ++i)
        bytes += layout[i].kind == LayoutLine::Trial
                     ? QByteArray("0\r\n")
                     : "\xD1\xF2\xF0\xEE\xEA\xE0" + QByteArray::number(qsizetype(i) + 1) + "\r\n";
    return bytes;
}

struct Run {
    int exitCode = -1;  // -1 when it crashed or did not finish within a minute
    QString out;
    QString err;
};

inline Run Suplent(const QStringList &args,
                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    QProcessEnvironment e = env;
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(SUPLENT_BIN_DIR "/Suplent"), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
