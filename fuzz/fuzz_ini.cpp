// Any bytes as an INI file: parsing, reading, writing and re-parsing must hold up.
#include "settings/inifile.h"

#include <cstddef>
#include <cstdint>

// Checks that an untouched document gives back its exact input bytes, that every listed key can be
// read as text and as a number, and that an edited document survives being written and parsed
// again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini = IniFile::fromBytes(bytes);
    if (ini.toBytes() != bytes)
        __builtin_trap();
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section)) {
            ini.readString(section, key);
            ini.readInteger(section, key, 0);
        }
    ini.writeString(QStringLiteral("Settings"), QStringLiteral("SuplentVersion"), QStringLiteral("2"));
    ini.eraseKey(QStringLiteral("Settings"), QStringLiteral("mode_N_Discipl"));
    const IniFile again = IniFile::fromBytes(ini.toBytes());
    // Asks in lower case for what was written in mixed case, so lookup must ignore case.
    if (again.readString(QStringLiteral("settings"), QStringLiteral("suplentversion")) != QStringLiteral("2"))
        __builtin_trap();
    return 0;
}
