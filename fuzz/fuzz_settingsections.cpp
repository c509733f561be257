// Any bytes as the printer and blank sections of "Sup.ini": each name is taken once
// (the first of a name wins), every value lands inside the limits the windows offer,
// and a write-and-read cycle gives the same sections back.
#include "settings/inifile.h"
#include "settings/settings.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool inside(int value, const SettingLimits &limits)
{
    return value >= limits.minimum && value <= limits.maximum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is laid out as sections: a byte picks the kind, the rest up to a NUL is
    // the section's text, so short inputs already make many sections.
    QByteArray text = "[Settings]\r\n";
    const char *kinds[] = {"[Printer ", "[Blank ", "[printer ", "\r\n"};
    size_t i = 0;
    while (i < size) {
        text += kinds[data[i] % 4];
        ++i;
        while (i < size && data[i] != 0)
            text += char(data[i++]);
        ++i;
        text += "\r\n";
    }
    Settings loaded;
    IniFile ini = IniFile::fromBytes(text);
    LoadSettings(loaded, ini, true, QStringLiteral("/prog"));

    QSet<QString> printers;
    for (const PrinterProfile &p : loaded.PrinterProfiles) {
        check(!PrinterProfileSection(p.printer).isEmpty());
        check(!printers.contains(p.printer.toCaseFolded()));
        printers.insert(p.printer.toCaseFolded());
        check(inside(p.PrinterDeltaX, SettingRange::PrinterOffset) && inside(p.PrinterDeltaY, SettingRange::PrinterOffset));
        check(FindPrinterProfile(loaded, p.printer) == &p);
    }
    QSet<QString> blanks;
    for (const BlankScan &b : loaded.BlankScans) {
        check(!BlankScanSection(b.blank).isEmpty());
        check(!blanks.contains(b.blank.toCaseFolded()));
        blanks.insert(b.blank.toCaseFolded());
        check(inside(b.page, SettingRange::BlankPage) && inside(b.shiftX, SettingRange::BlankShift)
              && inside(b.shiftY, SettingRange::BlankShift) && inside(b.scale, SettingRange::BlankScale));
    }
    for (const SettingKey &k : SettingKeys())
        if (k.type == SettingType::Integer)
            check(inside(loaded.*k.integer, k.limits) || (k.limits.zeroKept && loaded.*k.integer == 0));

    StoreSettings(loaded, ini, true);
    Settings again;
    LoadSettings(again, IniFile::fromBytes(ini.toBytes()), true, QStringLiteral("/prog"));
    check(again.PrinterProfiles == loaded.PrinterProfiles);
    check(again.BlankScans == loaded.BlankScans);
    return 0;
}
