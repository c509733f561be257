#include "settings/programfiles.h"

#include "text/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef SUPLENT_DATA_FROM_BIN
#define SUPLENT_DATA_FROM_BIN "../share/suplent"
#endif

namespace {

QString settingsFileName() { return QStringLiteral("Sup.ini"); }

} // namespace

QString InstalledDataFolder(const QString &programDir)
{
    return QDir::cleanPath(JoinPath(programDir, QStringLiteral(SUPLENT_DATA_FROM_BIN)));
}

bool IsInstalledProgram(const QString &programDir)
{
    const QString grades = QStringLiteral("eval.dat");
    return !QFileInfo::exists(JoinPath(programDir, grades))
           && QFileInfo::exists(JoinPath(InstalledDataFolder(programDir), grades));
}

QString ProgramDataFile(const QString &programDir, const QString &name)
{
    const QString beside = JoinPath(programDir, name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = JoinPath(InstalledDataFolder(programDir), name);
    return QFileInfo::exists(installed) ? installed : beside;
}

QString SettingsFolder(const QString &programDir, const QString &userConfigDir)
{
    const QFileInfo dir(programDir);
    if (dir.isDir() && dir.isWritable() && !IsInstalledProgram(programDir))
        return programDir;
    return userConfigDir;
}

QString UserConfigFolder()
{
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                    QStringLiteral("Suplent"));
}

QString SettingsFileToRead(const QString &settingsDir, const QString &programDir)
{
    const QString own = JoinPath(settingsDir, settingsFileName());
    if (QFileInfo::exists(own))
        return own;
    const QString shipped = ProgramDataFile(programDir, settingsFileName());
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString ProgramSettingsFile(const QString &programDir)
{
    return SettingsFileToRead(SettingsFolder(programDir, UserConfigFolder()), programDir);
}
