#pragma once
// What the open command reads, without a window: the data file's companion settings
// (when `EachSaveSet` is on and the file has one), then the file itself into a copy of
// the record, whose page-2 grid is first rebuilt when the companion settings bring
// another line count, so that no row of the file is lost.
#include "datafile/datafile.h"
#include "document/record.h"
#include "settings/settings.h"

#include <QDate>
#include <QString>

struct OpenedDataFile {
    Settings settings;            // the settings in force once the file is open
    Record record;                // the record as the file leaves it
    bool companionRead = false;   // the companion settings were read into `settings`
    bool gridRebuilt = false;     // DisciplineGrid got the companion's line count
    LostGridRows lost;            // rows of the 86-row layout that found no place
    CutLines cut;                 // lines cut to the longest a data file may hold
    QString mismatch;             // why the file is not this layout's data (DataFileMismatch)
};

enum class OpenDataFileResult {
    Read,
    CannotOpen,  // nothing read; ReadProblem tells why, as far as the file system knows
    ReadError,   // stopped part-way; *reason holds the system's words
    NotDataFile, // read, but the bytes are not a data file of this layout (empty, binary,
                 // another layout's line count): *reason and `mismatch` say why. Never
                 // printed; the window opens it only after a warning naming the reason.
};

// Reads `fileName` in `variant` on top of `settings` and `record` (neither is changed).
// Every reader of data files for a person or a blank goes through here: the window's open
// commands, the group print, the single-sheet command and the register.
// `programDir` is the base of the grade list and of the default disciplines list.
OpenDataFileResult ReadDataFileAsOpened(const QString &fileName, DataFileVariant variant, bool withCompanionSettings,
                                        const Settings &settings, const Record &record, const QString &programDir,
                                        OpenedDataFile &out, QString *reason = nullptr);

// The record of a data file as the program holds it right after its start: the grids for
// the settings' line count and grade list, the start-up defaults for `today`.
Record StartupRecord(const Settings &settings, const QStringList &grades, const QDate &today);

// Why a file cannot be opened for reading, in words for the user; empty when the file
// system gives no reason.
QString ReadProblem(const QString &fileName);

// The data-file options of the settings: edition, storage style, page-2 line count.
DataFileOptions DataFileOptionsOf(const Settings &settings);
