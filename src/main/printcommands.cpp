/*
 * Hands a print command to the report maker of the sheet's family. Only some of the page choices
 * reach each maker: none for diplomas, the bold and italic flags for certificates, the other three
 * for supplements.
 */
#include "main/printcommands.h"

#include "document/record.h"
#include "printing/certificatesheet.h"
#include "printing/diplomsheet.h"
#include "printing/report.h"
#include "printing/supplementsheets.h"
#include "settings/settings.h"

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
        // The settings supply the starting values for this sheet kind; the assignments below must
        // come after, so that the page's current choices replace them.
        SupplementChoices c = SupplementChoicesFromSettings(settings, sheetKind);
        c.edition = edition;
        c.lineOption = choices.lineOption;
        c.schoolMode = choices.schoolMode;
        c.profEduType = choices.profEduType;
        MakeSupplementReport(report, c, settings, record);
        return;
    }
    }
}
