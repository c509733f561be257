#pragma once
// Building the report of one sheet for a print command.
class Record;
class Report;
struct Settings;

// The builder pair a sheet belongs to.
enum class SheetFamily { Diplom, Certificate, Supplement };

// Choices of the pages that only the print commands read.
struct SheetChoices {
    int lineOption = 0;          // supplement-type sheets: rgQualify's item
    int schoolMode = 1;          // rgSchool's item
    int profEduType = 0;         // rgProfEduType's item
    bool certificateBold = false;
    bool certificateItalic = false;
};

// Replaces the report's content by the sheet `sheetKind` of the family, for the
// edition, from the record's texts and the settings.
void BuildSheetReport(Report &report, SheetFamily family, int sheetKind, int edition, const SheetChoices &choices,
                      const Record &record, const Settings &settings);
