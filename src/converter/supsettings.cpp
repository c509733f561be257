#include "converter/supsettings.h"

#include "settings/inifile.h"

namespace supconv {

int GridLinesForMode(int lineMode)
{
    switch (lineMode) {
    case 1:
        return 62;
    case 2:
        return 58;
    case 4:
        return 94;
    default:
        return 54;
    }
}

ConverterSettings ReadConverterSettings(const QString &iniPath)
{
    ConverterSettings settings;
    bool exists = false;
    QString error;
    const IniFile ini = IniFile::load(iniPath, &exists, &error);
    if (!exists || !error.isEmpty())
        return settings;
    const QString section = QStringLiteral("Settings");
    settings.suplentVersion = ini.readInteger(section, QStringLiteral("SuplentVersion"), 0);
    settings.saveStyle = ini.readInteger(section, QStringLiteral("SaveStyle"), 0);
    settings.lineMode = ini.readInteger(section, QStringLiteral("mode_N_Discipl"), 0);
    settings.gridLines = GridLinesForMode(settings.lineMode);
    return settings;
}

} // namespace supconv
