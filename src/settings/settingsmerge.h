#pragma once
// Writing settings back without undoing what others wrote meanwhile.
//
// Several windows (and the hand of whoever edits "Sup.ini") share one settings
// file. A window writes back only the keys whose values it changed since it read
// the file (`base`), into the file as it is on disk at that moment: a key another
// window, the calibration window or a hand edit changed survives unless this
// window changed the same key, and then the later write wins. A missing file is
// written whole, as SaveSettings writes it.
#include <QByteArray>
#include <QString>

class IniFile;
struct Settings;

// Reads `file` as it is now, puts in it the keys whose values differ between
// `base` and `current` (the printer and blank sections included with
// `includeEachSaveSet`), and writes it through WriteWholeFile when anything
// changed. A file that exists but cannot be read is not written (it would lose
// what it holds): false with `error` naming it. On success `base` may become
// `current`.
//
// A missing file is written whole, except for the keys `systemLayer` (the system's
// settings read under the user's file) gives as they still are: left to that layer,
// an administrator's later change of them still reaches this user.
bool MergeSettings(const Settings &base, const Settings &current, const QString &file, bool includeEachSaveSet,
                   QString *error = nullptr, const IniFile *systemLayer = nullptr);
// The same for a file named by its bytes as they are (a data file's companion
// settings beside a data file named in Windows-1251).
bool MergeSettingsByBytes(const Settings &base, const Settings &current, const QByteArray &file,
                          bool includeEachSaveSet, QString *error = nullptr);
