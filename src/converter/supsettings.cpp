#include "converter/supsettings.h"

#include "settings/inifile.h"
#include "settings/programfiles.h"
#include "settings/settings.h"

namespace supconv {

namespace {

ConverterSettings fromDocument(const IniFile &ini)
{
    ConverterSettings settings;
    const QString section = QStringLiteral("Settings");
    // Out-of-range choices are read as the main program reads them, so both write
    // the same layout (a storage style past the last one would drop every grid).
    auto choice = [&](const QString &key) {
        const SettingKey &k = *FindSettingKey(key);
        return ValidChoice(k, k.limits.bound(ini.readInteger(section, key, 0)));
    };
    settings.suplentVersion = choice(QStringLiteral("SuplentVersion"));
    settings.saveStyle = choice(QStringLiteral("SaveStyle"));
    settings.lineMode = FindSettingKey(QStringLiteral("mode_N_Discipl"))
                            ->limits.bound(ini.readInteger(section, QStringLiteral("mode_N_Discipl"), 0));
    // The same count the main program reads and writes its files with.
    settings.gridLines = GridLineCount(settings.lineMode);
    return settings;
}

} // namespace

ConverterSettings ReadConverterSettings(const QString &iniPath)
{
    bool exists = false;
    QString error;
    const IniFile ini = IniFile::load(iniPath, &exists, &error);
    if (!exists || !error.isEmpty())
        return ConverterSettings();
    return fromDocument(ini);
}

ConverterSettings ReadProgramConverterSettings(const QString &programDir)
{
    bool fromFile = false;
    const IniFile ini =
        LoadProgramSettingsDocument(ProgramSettingsFolder(programDir), programDir, SystemSettingsLayer(), &fromFile);
    return fromFile ? fromDocument(ini) : ConverterSettings();
}

} // namespace supconv
