#pragma once
// Building the report of one sheet for a print command.
class Record;
class Report;
struct Settings;

// The builder pair a sheet belongs to.
enum class SheetFamily { Diplom, Certificate, Supplement };

// Replaces the report's content by the sheet `sheetKind` of the family, for the
// edition, from the record's texts and the settings. `lineOption` is the radio-group
// item the supplement-type sheets take (three qualification lines or one).
void BuildSheetReport(Report &report, SheetFamily family, int sheetKind, int edition, int lineOption,
                      const Record &record, const Settings &settings);
