#pragma once
// The qualification certificate sheet ("Свидетельство"): a portrait or a landscape blank
// (report.sheetKind 0 or 1, the item of the certificate orientation choice) in the
// three form editions; editions 0 and 1 print the same layout.
#include "printing/report.h"

#include <array>

class Record;
struct Settings;

// The field boxes of the certificate, in the order they are added to the page. Editions
// 0 and 1 use the first 14, edition 2 all 23.
enum class CertificateBox : int {
    TownCertificate,
    TownCertificate0,
    SchoolCertificate1,
    SchoolCertificate2,
    PresentDateCertificate,
    StudentCertificate1,
    StudentCertificate2,
    QualifyCertificate1,
    QualifyCertificate2,
    QualifyCertificate3,
    QualifyCertificate4,
    QualifyCertificate5,
    RegNoCertificate,
    DateOutCertificate,
    // Edition 2 only.
    StudentCertificate3,
    SchoolCertificate3,
    SchoolCertificate4,
    DateOutCertificate1,
    DateOutCertificate2,
    PresentDateCertificate1,
    PresentDateCertificate2,
    PredGosAttComCert,
    RukObrazUchCert,
};
inline constexpr int CertificateBoxCount = int(CertificateBox::RukObrazUchCert) + 1;

struct CertificateSlots {
    TextBox *marker = nullptr;
    std::array<TextBox *, CertificateBoxCount> boxes{};
    TextBox *operator[](CertificateBox b) const { return boxes[size_t(b)]; }
};

// The style check boxes of the certificate page ("Жирный шрифт", "Курсив"); they live in
// the main window only, no settings key holds them.
struct CertificateStyle {
    bool bold = false;
    bool italic = false;
};

// Resets the report and adds the boxes of the layout that report.sheetKind and the
// edition select, with the accumulating group offsets midDeltaYCert1..4 of editions 0
// and 1; the duplicate marker first when the duplicate flag is set.
CertificateSlots BuildCertificateReport(Report &report, int edition, const Settings &settings);

// Puts the record's texts into the boxes, then the font sizes (with the FontYcorr
// correction), the style and the sheet offset CertificateDeltaX/Y.
void FillCertificateReport(const CertificateSlots &slots, int edition, const Settings &settings,
                           const CertificateStyle &style, const Record &record);

// The print command's work: sets report.sheetKind, then builds and fills.
void MakeCertificateReport(Report &report, int sheetKind, int edition, const Settings &settings,
                           const CertificateStyle &style, const Record &record);
