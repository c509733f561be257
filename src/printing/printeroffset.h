#pragma once
// The printer offset: every printer feeds paper a little differently, so a job gets the
// offset of the printer it goes to, on top of the sheet's own offsets (which describe a
// blank). The calibration sheet is never shifted: it measures the printer as it is.
#include "printing/report.h"

#include <QString>

struct Settings;

// Moves every box (and line) of every page by dx, dy report units.
void ApplyPrinterOffset(Report &report, int dx, int dy);

// The report as it goes to `printer`: shifted by that printer's profile in the settings,
// or unchanged when the printer has none or the report is the calibration sheet.
Report ReportForPrinter(const Report &report, const Settings &settings, const QString &printer);

// Russian text of an offset for the user, e.g. "вправо 1,4 мм, вверх 0,6 мм (13 и −2)".
QString DescribePrinterOffset(int dx, int dy);
