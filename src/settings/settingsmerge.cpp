#include "settings/settingsmerge.h"

#include "settings/inifile.h"
#include "settings/settings.h"
#include "text/fileio.h"
#include "text/nativenames.h"

#include <QFile>

namespace {

// `disk` with the keys `current` changed since `base` put in: both are stored over
// the same file, so a key comes out different exactly where the two values would
// be written differently, whatever its type or section.
IniFile merged(const IniFile &disk, const Settings &base, const Settings &current, bool includeEachSaveSet)
{
    // Nothing changed here (the usual close of a window): no key differs, so the file
    // stays as it is without storing the settings twice to find that out.
    if (base == current)
        return disk;
    IniFile asBase = disk;
    StoreSettings(base, asBase, includeEachSaveSet);
    IniFile asCurrent = disk;
    StoreSettings(current, asCurrent, includeEachSaveSet);
    IniFile result = disk;
    for (const QString &section : asCurrent.spelledSections()) {
        for (const QString &key : asCurrent.spelledKeys(section)) {
            const QString value = asCurrent.readString(section, key);
            if (asBase.valueExists(section, key) && asBase.readString(section, key) == value)
                continue;
            result.writeString(section, key, value);
        }
    }
    return result;
}

// Takes out of a whole new file the keys the system layer gives and this window did
// not change; a section of the layer left with no key goes too.
void leaveToLayer(IniFile &whole, const Settings &base, const IniFile &layer, bool includeEachSaveSet)
{
    IniFile asBase = IniFile::fromBytes(QByteArrayLiteral("[Settings]\r\n"));
    StoreSettings(base, asBase, includeEachSaveSet);
    for (const QString &section : layer.spelledSections()) {
        if (!whole.sectionExists(section))
            continue;
        for (const QString &key : layer.spelledKeys(section)) {
            if (!whole.valueExists(section, key))
                continue;
            const QString value = whole.readString(section, key);
            if (value == layer.readString(section, key) && value == asBase.readString(section, key))
                whole.eraseKey(section, key);
        }
        if (whole.keys(section).isEmpty() && section.compare(QLatin1String("Settings"), Qt::CaseInsensitive) != 0)
            whole.eraseSection(section);
    }
}

bool merge(const Settings &base, const Settings &current, const QByteArray &file, const QString &shown,
           bool includeEachSaveSet, QString *error, const IniFile *systemLayer = nullptr)
{
    // A FIFO or device would keep the read waiting forever.
    if (const QString problem = NotRegularFileProblem(file); !problem.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл «%1».\n%2").arg(shown, problem);
        return false;
    }
    QByteArray bytes;
    QString reason;
    switch (ReadWholeFile(file, bytes, &reason)) {
    case ReadStatus::Missing: {
        IniFile whole = IniFile::fromBytes(QByteArrayLiteral("[Settings]\r\n"));
        StoreSettings(current, whole, includeEachSaveSet);
        if (systemLayer)
            leaveToLayer(whole, base, *systemLayer, includeEachSaveSet);
        return WriteUnderNativeBytes(file, whole.toBytes(), error);
    }
    case ReadStatus::Failed:
        // Writing now would drop whatever the unreadable file holds.
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(shown, reason);
        return false;
    case ReadStatus::Ok:
        break;
    }
    const QByteArray stored = merged(IniFile::fromBytes(bytes), base, current, includeEachSaveSet).toBytes();
    if (stored == bytes) {
        // Nothing changed here: the file is left as it is (and its time too).
        if (error)
            error->clear();
        return true;
    }
    return WriteUnderNativeBytes(file, stored, error);
}

} // namespace

bool MergeSettings(const Settings &base, const Settings &current, const QString &file, bool includeEachSaveSet,
                   QString *error, const IniFile *systemLayer)
{
    return merge(base, current, QFile::encodeName(file), file, includeEachSaveSet, error, systemLayer);
}

bool MergeSettingsByBytes(const Settings &base, const Settings &current, const QByteArray &file,
                          bool includeEachSaveSet, QString *error)
{
    return merge(base, current, file, ReadableFileName(file), includeEachSaveSet, error);
}
