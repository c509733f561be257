#include "converter/supsettings.h"

#include "settings/inifile.h"
#include "settings/settings.h"

namespace supconv {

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
    // The same count the main program reads and writes its files with.
    settings.gridLines = GridLineCount(settings.lineMode);
    return settings;
}

} // namespace supconv
