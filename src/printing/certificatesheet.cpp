/*
 * Lays out the certificate page from coordinate tables and fills it from a record.
 * MakeCertificateReport sets the sheet kind, BuildCertificateReport adds one box per table row and
 * keeps a pointer to it in the slots, and FillCertificateReport walks the slots to set text, font,
 * style and sheet offset. Row numbers tie the steps together: CertificateBox, Boxes, Table1 and
 * Table2 share one order, so a box must stand at the same index in each table that has it. Build
 * first and pass the same edition to both steps, because filling uses the edition only for styling
 * and learns from the slots which boxes exist.
 */
#include "printing/certificatesheet.h"

#include "document/record.h"
#include "printing/sheetcommon.h"
#include "settings/settings.h"

namespace {

using B = CertificateBox;

enum class FontKey { None, Town, School, Qualify };
// Edition2 ties the style to the edition 2 family: edDateOutCertificate follows the check boxes
// there and stays plain in editions 0 and 1.
enum class Styled { Yes, Never, Edition2 };

// Group offsets add up: bit k-1 set means midDeltaYCert k moves the box.
constexpr int O1 = 1, O2 = 2, O3 = 4, O4 = 8;

// Building reads only offsets from a row; filling reads the other three members.
struct BoxInfo {
    Field field;
    FontKey font;
    Styled style;  // bold and italic with the page's style check boxes
    int offsets;   // editions 0 and 1
};

// The index is the CertificateBox value. A surplus row does not compile, but a missing one would
// silently leave the last row zero-initialized, so a new box needs its row here at the matching
// place.
constexpr std::array<BoxInfo, CertificateBoxCount> Boxes{{
    {Field::edTownCertificate, FontKey::Town, Styled::Yes, 0},
    {Field::edTownCertificate0, FontKey::Town, Styled::Yes, 0},
    {Field::edSchoolCertificate1, FontKey::School, Styled::Yes, 0},
    {Field::edSchoolCertificate2, FontKey::School, Styled::Yes, 0},
    {Field::edPresentDateCertificate, FontKey::None, Styled::Yes, O1},
    {Field::edStudentCertificate1, FontKey::None, Styled::Yes, O1},
    {Field::edStudentCertificate2, FontKey::None, Styled::Yes, O1},
    {Field::edQualifyCertificate1, FontKey::Qualify, Styled::Yes, O1 | O2},
    {Field::edQualifyCertificate2, FontKey::Qualify, Styled::Yes, O1 | O2},
    {Field::edQualifyCertificate3, FontKey::Qualify, Styled::Yes, O1 | O2},
    {Field::edQualifyCertificate4, FontKey::Qualify, Styled::Yes, O1 | O2},
    {Field::edQualifyCertificate5, FontKey::Qualify, Styled::Yes, O1 | O2},
    {Field::edRegNoCertificate, FontKey::None, Styled::Never, O1 | O2 | O3},
    {Field::edDateOutCertificate, FontKey::None, Styled::Edition2, O1 | O2 | O4},
    {Field::edStudentCertificate3, FontKey::None, Styled::Yes, 0},
    {Field::edSchoolCertificate3, FontKey::School, Styled::Yes, 0},
    {Field::edSchoolCertificate4, FontKey::School, Styled::Yes, 0},
    {Field::edDateOutCertificate1, FontKey::None, Styled::Yes, 0},
    {Field::edDateOutCertificate2, FontKey::None, Styled::Yes, 0},
    {Field::edPresentDateCertificate1, FontKey::None, Styled::Yes, 0},
    {Field::edPresentDateCertificate2, FontKey::None, Styled::Yes, 0},
    {Field::edPredGosAttComCert, FontKey::None, Styled::Yes, 0},
    {Field::edRukObrazUchCert, FontKey::None, Styled::Yes, 0},
}};

// Editions 0 and 1, portrait; every box 18 units high. The rotated layout is derived
// from it (BuildCertificateReport).
struct Row1 {
    // Rotated boxes ignore x: y supplies their x, yRotated their y, and width becomes their
    // height.
    int x, y, width, adjust; // y before the group offsets
    int yRotated;
};
// Stands outside the tables, so it has to be tested before any indexing: size_t(-1) would reach
// far past the end.
constexpr int MarkerRow = -1;
constexpr Row1 Marker1{520, 18, 220, 0, 110};
// The length of this table decides how many boxes editions 0 and 1 get.
constexpr std::array<Row1, 14> Table1{{
    {407, 133, 310, 2, 63},  // edTownCertificate
    {407, 114, 310, 2, 63},  // edTownCertificate0
    {380, 156, 370, 2, 30},  // edSchoolCertificate1
    {380, 179, 370, 2, 30},  // edSchoolCertificate2
    {422, 217, 260, 2, 98},  // edPresentDateCertificate
    {402, 242, 310, 2, 68},  // edStudentCertificate1
    {402, 265, 310, 2, 68},  // edStudentCertificate2
    {603, 288, 111, 0, 66},  // edQualifyCertificate1
    {402, 311, 310, 2, 68},  // edQualifyCertificate2
    {402, 334, 310, 2, 68},  // edQualifyCertificate3
    {402, 357, 310, 2, 68},  // edQualifyCertificate4
    {402, 380, 310, 2, 68},  // edQualifyCertificate5
    {148, 466, 190, 2, 442}, // edRegNoCertificate
    {578, 491, 150, 0, 52},  // edDateOutCertificate
}};

// Edition 2; portrait boxes 18 high, rotated boxes 18 wide.
struct Row2 {
    // The p values place the portrait box and the r values the rotated one. Unlike Row1 they are
    // used as they stand: no group offset, no 18 and no ReportAdjust::Rotated is applied to them.
    int px, py, pwidth, padjust;
    int rx, ry, rheight, radjust;
};
constexpr Row2 Marker2{520, 18, 220, 0, 0, 110, 220, 6};
// rx repeats py except for edQualifyCertificate4 and edQualifyCertificate5, where it is one unit
// less, so moving a row usually means changing both numbers.
constexpr std::array<Row2, CertificateBoxCount> Table2{{
    {10, 276, 370, 2, 276, 400, 370, 6},   // edTownCertificate
    {10, 251, 370, 2, 251, 400, 370, 6},   // edTownCertificate0
    {10, 301, 370, 2, 301, 400, 370, 6},   // edSchoolCertificate1
    {10, 326, 370, 2, 326, 400, 370, 6},   // edSchoolCertificate2
    {635, 150, 70, 2, 150, 75, 90, 6},     // edPresentDateCertificate
    {10, 165, 370, 2, 165, 400, 370, 6},   // edStudentCertificate1
    {10, 190, 370, 2, 190, 400, 370, 6},   // edStudentCertificate2
    {400, 226, 370, 2, 226, 10, 370, 6},   // edQualifyCertificate1
    {400, 251, 370, 2, 251, 10, 370, 6},   // edQualifyCertificate2
    {400, 277, 370, 2, 277, 10, 370, 6},   // edQualifyCertificate3
    {400, 303, 370, 2, 302, 10, 370, 6},   // edQualifyCertificate4
    {400, 329, 370, 2, 328, 10, 370, 6},   // edQualifyCertificate5
    {165, 406, 190, 0, 406, 425, 190, 4},  // edRegNoCertificate
    {285, 432, 70, 0, 432, 405, 90, 4},    // edDateOutCertificate
    {10, 215, 370, 2, 215, 400, 370, 6},   // edStudentCertificate3
    {10, 351, 370, 2, 351, 400, 370, 6},   // edSchoolCertificate3
    {10, 376, 370, 2, 376, 400, 370, 6},   // edSchoolCertificate4
    {130, 432, 40, 0, 432, 610, 40, 4},    // edDateOutCertificate1
    {180, 432, 95, 0, 432, 505, 95, 4},    // edDateOutCertificate2
    {495, 150, 30, 0, 150, 265, 30, 4},    // edPresentDateCertificate1
    {535, 150, 90, 0, 150, 175, 80, 4},    // edPresentDateCertificate2
    {640, 376, 170, 0, 376, -10, 220, 6},  // edPredGosAttComCert
    {640, 404, 170, 0, 404, -10, 220, 6},  // edRukObrazUchCert
}};

// Sums the settings whose bits are set. With midDeltaYCert1..4 at 2, 3, 4 and 5,
// edRegNoCertificate (O1 | O2 | O3) moves by 9 and edDateOutCertificate (O1 | O2 | O4) by 10: the
// third offset does not carry over to the date.
int GroupOffsets(const Settings &s, int mask)
{
    return ((mask & O1) ? s.midDeltaYCert1 : 0) + ((mask & O2) ? s.midDeltaYCert2 : 0) +
           ((mask & O3) ? s.midDeltaYCert3 : 0) + ((mask & O4) ? s.midDeltaYCert4 : 0);
}

// FontKey::None gives 0, which is still handed to ApplyFontSizeKey.
int FontKeyValue(const Settings &s, FontKey k)
{
    switch (k) {
    case FontKey::Town: return s.FontSizeCertificateTown;
    case FontKey::School: return s.FontSizeCertificateSchool;
    case FontKey::Qualify: return s.FontSizeCertificateQualify;
    case FontKey::None: break;
    }
    return 0;
}

TextBox &AddTable1Box(Report &report, int row, bool rotated, const Settings &s)
{
    const Row1 &r = row == MarkerRow ? Marker1 : Table1[size_t(row)];
    // The marker has no row in Boxes and takes no group offset, so it keeps its place when the
    // groups are shifted.
    const int y = r.y + (row == MarkerRow ? 0 : GroupOffsets(s, Boxes[size_t(row)].offsets));
    if (!rotated) {
        if (row == MarkerRow)
            return report.AddDuplicateMarker(r.x, y, r.width, 18, r.adjust);
        return report.AddTextBox(r.x, y, r.width, 18, r.adjust);
    }
    // Landscape: the portrait y less 18 becomes x, so the group offsets move across.
    if (row == MarkerRow)
        return report.AddDuplicateMarker(y - 18, r.yRotated, 18, r.width, 6);
    // With midDeltaYCert1 at 5, edStudentCertificate1 has y = 242 + 5 = 247, so its rotated box
    // stands at x 229, y 68, and is 18 wide and 310 high.
    return report.AddTextBox(y - 18, r.yRotated, 18, r.width, r.adjust + ReportAdjust::Rotated);
}

// Takes no settings because the group offsets do not apply to edition 2; only the sheet offset
// added during filling moves these boxes.
TextBox &AddTable2Box(Report &report, int row, bool rotated)
{
    const Row2 &r = row == MarkerRow ? Marker2 : Table2[size_t(row)];
    if (!rotated) {
        if (row == MarkerRow)
            return report.AddDuplicateMarker(r.px, r.py, r.pwidth, 18, r.padjust);
        return report.AddTextBox(r.px, r.py, r.pwidth, 18, r.padjust);
    }
    if (row == MarkerRow)
        return report.AddDuplicateMarker(r.rx, r.ry, 18, r.rheight, r.radjust);
    return report.AddTextBox(r.rx, r.ry, 18, r.rheight, r.radjust);
}

} // namespace

// The slots point at boxes inside the report while further boxes are still being added, so the
// report must not relocate the earlier ones.
CertificateSlots BuildCertificateReport(Report &report, int edition, const Settings &settings)
{
    CertificateSlots slots;
    // The edition is assigned after the reset, while sheetKind is read after it: the caller's
    // sheetKind has to survive ResetReport.
    report.ResetReport();
    report.edition = edition;
    const bool rotated = report.sheetKind == SheetKind::CertificateLandscape;
    const bool edition2 = IsEdition2Family(edition);
    if (settings.DuplicateFlag)
        slots.marker = edition2 ? &AddTable2Box(report, MarkerRow, rotated)
                                : &AddTable1Box(report, MarkerRow, rotated, settings);
    // In editions 0 and 1 the slots from index 14 on stay null.
    const int count = edition2 ? CertificateBoxCount : int(Table1.size());
    for (int row = 0; row < count; ++row)
        slots.boxes[size_t(row)] =
            edition2 ? &AddTable2Box(report, row, rotated) : &AddTable1Box(report, row, rotated, settings);
    return slots;
}

// Run this once per build. The sheet offset is applied relative to where the box stands, so a
// second pass would shift the page again.
void FillCertificateReport(const CertificateSlots &slots, int edition, const Settings &settings,
                           const CertificateStyle &style, const Record &record)
{
    const bool edition2 = IsEdition2Family(edition);
    for (int i = 0; i < CertificateBoxCount; ++i) {
        TextBox *box = slots.boxes[size_t(i)];
        // Boxes that the layout lacks are skipped here, which lets one loop serve all editions.
        if (!box)
            continue;
        const BoxInfo &info = Boxes[size_t(i)];
        AddLine(*box, record.text(info.field));
        box->item = ItemRef::field(info.field);
        ApplyFontSizeKey(*box, FontKeyValue(settings, info.font), settings.FontYcorr);
        const bool styled = info.style == Styled::Yes || (info.style == Styled::Edition2 && edition2);
        box->bold = styled && style.bold;
        box->italic = styled && style.italic;
        MoveBox(*box, settings.CertificateDeltaX, settings.CertificateDeltaY);
    }
    // The marker gets no text, font or style here, but it has to follow the sheet offset to stay
    // aligned with the other boxes.
    if (slots.marker)
        MoveBox(*slots.marker, settings.CertificateDeltaX, settings.CertificateDeltaY);
}

void MakeCertificateReport(Report &report, int sheetKind, int edition, const Settings &settings,
                           const CertificateStyle &style, const Record &record)
{
    // Must precede the build, which chooses between the portrait and the rotated coordinates by
    // report.sheetKind.
    report.sheetKind = sheetKind;
    report.blank = BlankOfSheet(BlankFamily::Certificate, sheetKind);
    const CertificateSlots slots = BuildCertificateReport(report, edition, settings);
    FillCertificateReport(slots, edition, settings, style, record);
}
