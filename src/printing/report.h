#pragma once
// The report: one A4 portrait page of positioned text boxes, in report units.
//
// Every printable sheet is built as a Report and then drawn by the renderer
// (reportrenderer.h) onto the preview, the printer or a PDF file. Positions and
// sizes are integers in report units measured from the top-left corner of the
// physical sheet; one unit is 25.4 x 1.022 / 93 mm across and 25.4 x 1.015 / 93 mm
// down. The calibration of every sheet layout and every offset rests on that unit.
#include "document/catalogue.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// Size of one report unit.
namespace ReportUnit {
inline constexpr double InchesX = 1.022 / 93.0;  // across (x, width)
inline constexpr double InchesY = 1.015 / 93.0;  // down (y, height)
inline constexpr double MillimetresX = 25.4 * InchesX;
inline constexpr double MillimetresY = 25.4 * InchesY;
// The A4 sheet, 210 x 297 mm.
inline constexpr double PageWidthMm = 210.0;
inline constexpr double PageHeightMm = 297.0;
} // namespace ReportUnit

// The alignment code of a text box: a bit field.
namespace ReportAdjust {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Center = 2;
inline constexpr int Justify = 3;
inline constexpr int HorizontalMask = 3;  // bits 0-1: one of the four above
inline constexpr int Rotated = 4;         // turned 90 degrees counter-clockwise, reads upward
inline constexpr int Middle = 8;          // the block of lines centred across the box
inline constexpr int Bottom = 16;         // the block of lines at the far edge of the box
} // namespace ReportAdjust

// Which sheet a print command is building; the meaning depends on the builder pair.
namespace SheetKind {
// Diploma builders: the item index of the diploma kind choice.
inline constexpr int DiplomSpo = 0;
inline constexpr int DiplomNpo = 1;
inline constexpr int DiplomSpoLandscape = 2;
inline constexpr int DiplomNpoLandscape = 3;
// Certificate builders: the item index of the certificate orientation choice.
inline constexpr int CertificatePortrait = 0;
inline constexpr int CertificateLandscape = 1;
// Supplement-sheet builders.
inline constexpr int SupplementSpo = 1;
inline constexpr int GridPage = 2;
inline constexpr int Academ = 4;
inline constexpr int SupplementNpo = 5;
inline constexpr int CertificateSupplement = 7;
inline constexpr int GridSequel = 8;
// The printer calibration sheet (plain paper, no blank).
inline constexpr int Calibration = 100;
} // namespace SheetKind

// The kinds of blank, by the builder pair and its sheet kind: "diplom-spo",
// "diplom-npo-landscape", "certificate", "spo", "page2", ... (empty for none).
enum class BlankFamily { Diplom, Certificate, Supplement };
QString BlankOfSheet(BlankFamily family, int sheetKind);

// The text of the duplicate marker.
inline const QString DuplicateMarkerText = QStringLiteral("Дубликат");

struct TextBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int adjust = ReportAdjust::Left;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;  // points
    bool bold = false;
    bool italic = false;
    bool wordWrap = true;
    QStringList lines;
    // The record item whose text the box prints; none for fixed texts (the marker).
    // Never printed: it names the box when its text does not fit.
    std::optional<ItemRef> item;

    bool operator==(const TextBox &) const = default;
};

// Replaces the lines of the box by `text`, one line per line break in it.
void SetText(TextBox &box, const QString &text);
// Adds `text` as one line after the last one; the text is kept character for character.
void AddLine(TextBox &box, const QString &text);
void ClearLines(TextBox &box);

// A straight black line, in millimetres from the sheet's corner. Only the calibration
// sheet draws lines: its marks must sit at exact millimetre distances from the edges.
struct ReportRule {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double penWidth = 0.2;  // millimetres

    bool operator==(const ReportRule &) const = default;
};

// One A4 portrait page. Boxes stay in the order they were added; a deque keeps the
// references that builders hold to earlier boxes valid while more are added.
struct ReportPage {
    std::deque<TextBox> boxes;
    std::vector<ReportRule> rules;

    bool operator==(const ReportPage &) const = default;
};

class Report {
public:
    // Discards every page and box, then adds one empty A4 portrait page.
    void ResetReport();
    // A new box with the defaults of TextBox and the given geometry, at the end of the
    // page's boxes. The reference stays valid until the next ResetReport.
    TextBox &AddTextBox(int x, int y, int width, int height, int adjust = ReportAdjust::Left);
    // A line on the page, in millimetres.
    void AddRule(double x1, double y1, double x2, double y2, double penWidth = 0.2);
    // AddTextBox, then the text "Дубликат" at 10 points, bold and italic.
    TextBox &AddDuplicateMarker(int x, int y, int width, int height, int adjust);

    // Moves every box by dx, dy units and every line by the same distance.
    void MoveEverything(int dx, int dy);
    // Keeps only the pages at the given 0-based indexes, in that order; indexes out of
    // range are skipped. The duplicate marker stays only with its own page.
    void KeepPages(const std::vector<int> &indexes);

    const std::vector<ReportPage> &pages() const { return m_pages; }
    // The duplicate marker of the page, or nullptr when the page has none.
    const TextBox *duplicateMarker() const;

    // The sheet being printed, as the print command set it; -1 before the first print.
    int sheetKind = -1;
    // The form edition whose layout the sheet has (SuplentVersion); -1 for a sheet of no
    // edition (the calibration sheet). It says which boxes hold the parts of a date.
    int edition = -1;
    // The kind of blank the sheet goes on, which names its remembered scan
    // (BlankOfSheet); empty for plain paper.
    QString blank;
    // Every page is A4 landscape (297 mm across, 210 mm down) instead of portrait; the
    // units and the origin at the sheet's top-left corner stay. Blanks are always
    // portrait; plain-paper lists (the register) may be landscape.
    bool landscape = false;

    bool operator==(const Report &) const = default;

private:
    std::vector<ReportPage> m_pages;
    int m_markerIndex = -1;
};
