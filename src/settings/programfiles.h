#pragma once
// Where both programs find the files they read and keep, whether they run from
// their build folder (everything beside the program) or are installed (programs
// in <prefix>/bin, their data files in <prefix>/share/suplent, the user's
// "Sup.ini" in the user's configuration folder).
#include <QString>
#include <QStringList>

// <prefix>/share/suplent for a program in <prefix>/bin: where an installed
// program's data files ("eval.dat", "DateFormats.dat", "disciplines.csv", the
// default "Sup.ini") are.
QString InstalledDataFolder(const QString &programDir);

// True for an installed program: its grade list is not beside it but in the
// installed data folder.
bool IsInstalledProgram(const QString &programDir);

// A data file the programs read: the one beside the program when it is there,
// otherwise the installed one when that is there, otherwise (neither exists) the
// name beside the program, as a program run from its build folder knows it.
QString ProgramDataFile(const QString &programDir, const QString &name);

// Where the file dialogs of a program in `programDir` start before the user has
// chosen a folder: the program folder when it runs from its build folder (its
// data files are there), the user's home folder for an installed program
// (<prefix>/bin holds no data files and is no place to write them).
QString UserStartFolder(const QString &programDir);

// The folder that keeps "Sup.ini": the program folder when it can be written and
// the program is not installed, otherwise `userConfigDir`.
QString SettingsFolder(const QString &programDir, const QString &userConfigDir);

// The user's configuration folder for Suplent (~/.config/Suplent or under XDG_CONFIG_HOME).
QString UserConfigFolder();

// The "Sup.ini" to read at start: the one in `settingsDir` when it exists,
// otherwise the one shipped with the program (ProgramDataFile), so that the
// user's first start reads that one.
QString SettingsFileToRead(const QString &settingsDir, const QString &programDir);

// The folder that keeps the user's "Sup.ini" for a program in `programDir`:
// SettingsFolder with the user's configuration folder.
QString ProgramSettingsFolder(const QString &programDir);

// What both programs read when nothing else is named: SettingsFileToRead for the
// settings folder of `programDir` and the user's configuration folder. The
// converter thus reads the very "Sup.ini" the main program writes.
QString ProgramSettingsFile(const QString &programDir);

// True when `file` is the data file of that name the program reads from its
// folders (ProgramDataFile), such as the shipped "disciplines.csv".
bool IsShippedDataFile(const QString &file, const QString &programDir);

// The user's own copy of a shipped data file: `file` in `ownFolder`, when `file`
// is the shipped one (IsShippedDataFile) and lies outside `ownFolder` (an installed
// program's read-only share/suplent). Empty otherwise: the file is the user's own.
QString OwnCopyOfShippedFile(const QString &file, const QString &programDir, const QString &ownFolder);

// The system layer of the settings, which an administrator sets for every user of
// a computer: "Suplent/Sup.ini" in each folder of XDG_CONFIG_DIRS (by default
// /etc/xdg), the ones that exist, the most important first. The programs read
// them under the user's own "Sup.ini" and never write them.
QStringList SystemSettingsFiles();
