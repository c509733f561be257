#include "main/printcommands.h"

#include "document/record.h"
#include "printing/certificatesheet.h"
#include "printing/diplomsheet.h"
#include "printing/report.h"
#include "settings/settings.h"

#if __has_include("printing/supplementsheets.h")
#include "printing/supplementsheets.h"
#define SUPLENT_HAVE_SUPPLEMENT_SHEETS 1
#endif

void BuildSheetReport(Report &report, SheetFamily family, int sheetKind, int edition, const SheetChoices &choices,
                      const Record &record, const Settings &settings)
{
    switch (family) {
    case SheetFamily::Diplom:
        MakeDiplomReport(report, sheetKind, edition, settings, record);
        return;
    case SheetFamily::Certificate:
        MakeCertificateReport(report, sheetKind, edition, settings,
                              CertificateStyle{choices.certificateBold, choices.certificateItalic}, record);
        return;
    case SheetFamily::Supplement: {
#ifdef SUPLENT_HAVE_SUPPLEMENT_SHEETS
        SupplementChoices c = SupplementChoicesFromSettings(settings, sheetKind);
        c.edition = edition;
        c.lineOption = choices.lineOption;
        c.schoolMode = choices.schoolMode;
        c.profEduType = choices.profEduType;
        MakeSupplementReport(report, c, settings, record);
#else
        // Until the supplement-type sheets are built, their commands show an empty page.
        report.ResetReport();
#endif
        report.sheetKind = sheetKind;
        return;
    }
    }
}
