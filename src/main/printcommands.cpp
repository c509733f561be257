#include "main/printcommands.h"

#include "document/record.h"
#include "printing/report.h"
#include "settings/settings.h"

void BuildSheetReport(Report &report, SheetFamily family, int sheetKind, int edition, int lineOption,
                      const Record &record, const Settings &settings)
{
    (void)family;
    (void)edition;
    (void)lineOption;
    (void)record;
    (void)settings;
    report.ResetReport();
    report.sheetKind = sheetKind;
}
