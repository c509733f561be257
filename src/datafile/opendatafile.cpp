#include "datafile/opendatafile.h"

#include "datafile/names.h"
#include "document/dates.h"
#include "document/grades.h"
#include "text/fileio.h"
#include "text/nativenames.h"

#include <QFile>
#include <QFileInfo>

DataFileOptions DataFileOptionsOf(const Settings &settings)
{
    DataFileOptions options;
    options.edition = settings.SuplentVersion;
    options.saveStyle = settings.SaveStyle;
    options.gridLines = GridLineCount(settings.mode_N_Discipl);
    return options;
}

QString ReadProblem(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return QStringLiteral("Файл не найден.");
    if (info.isDir())
        return QStringLiteral("Это папка, а не файл.");
    if (!info.isReadable())
        return QStringLiteral("Нет прав на чтение файла.");
    return QString();
}

Record StartupRecord(const Settings &settings, const QStringList &grades, const QDate &today)
{
    Record record;
    record.createGrids(settings.GridLineCount, grades);
    ApplyStartupDefaults(record, settings.SuplentVersion, today);
    return record;
}

OpenDataFileResult ReadDataFileAsOpened(const QString &fileName, DataFileVariant variant, bool withCompanionSettings,
                                        const Settings &settings, const Record &record, const QString &programDir,
                                        OpenedDataFile &out, QString *reason)
{
    out.settings = settings;
    out.companionRead = false;
    out.gridRebuilt = false;
    out.lost = {};
    out.cut = {};
    out.mismatch.clear();
    if (withCompanionSettings && settings.EachSaveSet) {
        // Beside a data file named in Windows-1251 its settings are named so too.
        const QByteArray companion = CompanionSettingsNativeName(fileName);
        if (!companion.isEmpty() && NativeFileExists(companion)) {
            LoadSettingsByBytes(out.settings, companion, false, programDir);
            out.companionRead = true;
        }
    }

    // A FIFO or device would keep the reader waiting forever.
    if (const QString problem = NotRegularFileProblem(fileName); !problem.isEmpty()) {
        if (reason)
            *reason = problem;
        return OpenDataFileResult::CannotOpen;
    }
    // Opened by the file's own bytes: names from older machines are Windows-1251.
    QFile file;
    // A folder opens for reading on some systems; it is no data file.
    if (QFileInfo(fileName).isDir() || !OpenForReading(file, fileName)) {
        if (reason)
            *reason = ReadProblem(fileName);
        return OpenDataFileResult::CannotOpen;
    }
    out.record = record;
    const int lines = GridLineCount(out.settings.mode_N_Discipl);
    if (lines != record.rows(Grid::DisciplineGrid)) {
        // The companion settings bring another page-2 line count: the grid is
        // rebuilt for it, as the settings commands do.
        out.record.rebuildDisciplineGrid(lines, LoadGradeList(programDir));
        out.gridRebuilt = true;
    }
    const DataFileOptions options = DataFileOptionsOf(out.settings);
    // The layout is not written in the file: its size and lines tell whether it is one.
    out.mismatch = DataFileMismatch(file, variant, options);
    if (!file.seek(0) || !ReadDataFile(file, out.record, variant, options, &out.lost, &out.cut)) {
        if (reason)
            *reason = file.errorString();
        return OpenDataFileResult::ReadError;
    }
    if (!out.mismatch.isEmpty()) {
        if (reason)
            *reason = out.mismatch;
        return OpenDataFileResult::NotDataFile;
    }
    return OpenDataFileResult::Read;
}
