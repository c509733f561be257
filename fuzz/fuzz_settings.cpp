// Any bytes as a settings file: loading must hold up, and after one write-and-read
// cycle the values and the written bytes must be stable.
#include "settings/inifile.h"
#include "settings/settings.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool sane(const Settings &s)
{
    const bool codes = AdjustFlag(s.AdjustTown) || s.AdjustTown == AlignLeft;
    const int rows = s.GridLineCount;
    return codes && (rows == 54 || rows == 58 || rows == 62 || rows == 94)
        && rows == GridLineCount(s.mode_N_Discipl) && s.DuplicateFlag == s.CopySign
        && s.DateFormatBithDayCopy == s.DateFormatBithDay && s.Path2CSV.size() <= IniFile::MaxStringLength;
}

// Loads `bytes`, writes the values back into the same document, returns its bytes.
QByteArray cycle(const QByteArray &bytes, bool includeEachSaveSet, Settings &loaded)
{
    IniFile ini = IniFile::fromBytes(bytes);
    LoadSettings(loaded, ini, includeEachSaveSet, QStringLiteral("/prog"));
    StoreSettings(loaded, ini, includeEachSaveSet);
    return ini.toBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool includeEachSaveSet = size > 0 && (data[0] & 1);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    Settings first;
    const QByteArray once = cycle(bytes, includeEachSaveSet, first);
    check(sane(first));

    // The first write may clean values up (line breaks, blanks left by the length
    // cut); from then on reading and writing change nothing.
    Settings second;
    const QByteArray twice = cycle(once, includeEachSaveSet, second);
    Settings third;
    const QByteArray thrice = cycle(twice, includeEachSaveSet, third);
    check(sane(second));
    check(third == second);
    check(thrice == twice);
    return 0;
}
