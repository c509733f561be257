#pragma once
// The three values SupConv takes from the main program's settings file. The
// converter only reads that file, never writes it.
#include <QString>

namespace supconv {

struct ConverterSettings {
    int suplentVersion = 0; // edition of the blanks
    int saveStyle = 0;      // storage style of the grids
    int lineMode = 0;       // mode_N_Discipl: the page-2 grid size
    int gridLines = 54;     // rows of the page-2 grid for lineMode, as the main program counts them
};

// Reads section "Settings" of the file; a missing or unreadable file gives the
// defaults (0, 0, 0, 54 rows).
ConverterSettings ReadConverterSettings(const QString &iniPath);

// The same from the settings the main program starts from (LoadProgramSettingsDocument:
// the user's "Sup.ini", or the shipped one, with the system layer).
ConverterSettings ReadProgramConverterSettings(const QString &programDir);

} // namespace supconv
