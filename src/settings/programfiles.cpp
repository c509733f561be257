/*
 * Works out folders and paths by testing which files exist, and opens or writes none of them.
 * IsInstalledProgram tells the two layouts apart, and UserStartFolder and SettingsFolder follow
 * its answer; ProgramDataFile instead looks for each file by itself, beside the program first. No
 * result is cached, so a file that appears or goes between two calls can change the answer.
 * SettingsFileToRead and ProgramDataFile return a path even when nothing exists there, so their
 * callers have to handle a missing file.
 */
#include "settings/programfiles.h"

#include "text/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef SUPLENT_DATA_FROM_BIN
// Relative to the program folder, and used only when the build defines no other; cleanPath folds
// the dots, so /usr/bin gives /usr/share/suplent.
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
    // This file marks the layout: a copy beside the program means a build folder, even when an
    // installed copy exists too.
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

QString UserStartFolder(const QString &programDir)
{
    return IsInstalledProgram(programDir) ? QDir::homePath() : programDir;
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

QString ProgramSettingsFolder(const QString &programDir)
{
    return SettingsFolder(programDir, UserConfigFolder());
}

QString ProgramSettingsFile(const QString &programDir)
{
    return SettingsFileToRead(ProgramSettingsFolder(programDir), programDir);
}

bool IsShippedDataFile(const QString &file, const QString &programDir)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    // canonicalFilePath resolves links and is empty for a missing file, so the two sides match
    // only when both lead to one existing file.
    const QString shipped = QFileInfo(ProgramDataFile(programDir, info.fileName())).canonicalFilePath();
    return !shipped.isEmpty() && shipped == info.canonicalFilePath();
}

QString OwnCopyOfShippedFile(const QString &file, const QString &programDir, const QString &ownFolder)
{
    if (ownFolder.isEmpty() || !IsShippedDataFile(file, programDir))
        return QString();
    const QFileInfo info(file);
    // An own folder that does not exist yet has an empty canonical path; the file cannot lie in
    // it, so the path of the future copy is returned.
    const QString own = QFileInfo(ownFolder).canonicalFilePath();
    if (!own.isEmpty() && own == info.canonicalPath())
        return QString();
    return JoinPath(ownFolder, info.fileName());
}

QStringList SystemSettingsFiles()
{
    // XDG_CONFIG_DIRS is a colon-separated list of absolute folders, most important first;
    // /etc/xdg when the variable is empty or unset; relative entries are ignored.
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    QStringList files;
    for (const QString &dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (!dir.startsWith(PathSeparator))
            continue;
        const QString file = JoinPath(JoinPath(dir, QStringLiteral("Suplent")), settingsFileName());
        if (QFileInfo(file).isFile() && !files.contains(file))
            files << file;
    }
    return files;
}
