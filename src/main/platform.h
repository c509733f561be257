#pragma once
// What the main program needs from the desktop it runs on: where its files are,
// the registration of the data-file type, and starting the converter.
#include "settings/programfiles.h"
#include "widgets/qttexts.h"

#include <QString>
#include <QStringList>

// The data file named on the command line: a name starting with "/" is used as
// it is; any other name is taken relative to `currentFolder`, the folder the
// program was started in.
QString ResolveDataFileArgument(const QString &argument, const QString &currentFolder);

// The user's data folder (XDG_DATA_HOME or ~/.local/share).
QString UserDataFolder();

// Files of the freedesktop registration under a data folder.
QString DesktopEntryPath(const QString &dataHome);
QString MimePackagePath(const QString &dataHome);
// The MIME type given to data files.
inline QString DataFileMimeType() { return QStringLiteral("application/x-suplent"); }

// The text of the desktop entry that opens data files with `programFile`.
QString DesktopEntryText(const QString &programFile);
// The shared-mime-info package that names "*.sup" files.
QString MimePackageText();

// The desktop entry installed with a program in `programDir` (<prefix>/bin):
// <prefix>/share/applications/suplent.desktop.
QString InstalledDesktopEntryPath(const QString &programDir);

// Registers the data-file type for the user: writes the desktop entry and the MIME
// package under `dataHome` unless both exist already (and the entry names a program
// that is there), then asks the desktop's
// tools (when installed and `refreshCaches`) to refresh their caches, without
// waiting. Any failure ends the registration silently. Returns true when both
// files exist afterwards.
bool RegisterDataFileType(const QString &programFile, const QString &dataHome, bool refreshCaches = true);

// The program an Exec line of a desktop entry starts (its first argument, with the
// format's escapes undone); empty when the entry has none.
QString DesktopEntryProgram(const QString &entryText);

// The user's desktop entries of our own ids ("suplent.desktop", "supconv.desktop")
// under `dataHome`/applications that an earlier copy of the program left and that
// name that program by a full path where it is no longer: they hide the entries an
// installed package brings, so they are removed (and the desktop's cache refreshed
// when `refreshCaches`). Any other entry, one naming a program that is there, or one
// naming it without a path, is left alone. Returns the removed files.
QStringList RemoveStaleDesktopEntries(const QString &dataHome, bool refreshCaches = true);

// Starts the converter program from the program folder, detached and without
// arguments. Nothing is reported when it cannot be started; returns false then.
bool StartConverter(const QString &programDir);

