/*
 * Maps short sheet names to functions that fill a Report. A caller walks the span from
 * SheetPdfEntries, picks an entry by name and calls its build pointer with a SheetPdfInput; the
 * wrapper behind it unpacks that input into the arguments its sheet's maker takes. The table is
 * constant and the wrappers keep no state between calls.
 */
#include "printing/sheetentries.h"

#include "document/record.h"
#include "printing/calibration.h"
#include "printing/certificatesheet.h"
#include "printing/diplomsheet.h"
#include "printing/report.h"
#include "printing/supplementsheets.h"
#include "settings/settings.h"

namespace {

void BuildDiplom(Report &report, const SheetPdfInput &in)
{
    MakeDiplomReport(report, in.settings.ProfEduType, in.settings.SuplentVersion, in.settings, in.record);
}

void BuildCertificate(Report &report, const SheetPdfInput &in)
{
    const int kind = in.certificateLandscape ? SheetKind::CertificateLandscape : SheetKind::CertificatePortrait;
    MakeCertificateReport(report, kind, in.settings.SuplentVersion, in.settings,
                          CertificateStyle{in.certificateBold, in.certificateItalic}, in.record);
}

// The supplement-type sheets take the window's choices (school and qualification lines,
// the diploma kind, the duplicate flag) from the settings file, which keeps them.
template <int Kind>
void BuildSupplement(Report &report, const SheetPdfInput &in)
{
    // Kind is a template argument because build is a plain function pointer: each instantiation
    // carries its own sheet kind without needing a field for it in SheetPdfInput.
    MakeSupplementReport(report, SupplementChoicesFromSettings(in.settings, Kind), in.settings, in.record);
}

void BuildCalibration(Report &report, const SheetPdfInput &)
{
    MakeCalibrationReport(report);
}

constexpr SheetPdfEntry Entries[] = {
    {"diplom", BuildDiplom},
    {"spo", BuildSupplement<SheetKind::SupplementSpo>},
    {"npo", BuildSupplement<SheetKind::SupplementNpo>},
    {"page2", BuildSupplement<SheetKind::GridPage>},
    {"page3", BuildSupplement<SheetKind::GridSequel>},
    {"academ", BuildSupplement<SheetKind::Academ>},
    {"certificate", BuildCertificate},
    {"certsup", BuildSupplement<SheetKind::CertificateSupplement>},
    {"calibration", BuildCalibration},
};

} // namespace

// The span points into a table with static storage, so it and the entries stay valid for the whole
// run.
std::span<const SheetPdfEntry> SheetPdfEntries()
{
    return Entries;
}
