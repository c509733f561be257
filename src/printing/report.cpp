/*
 * Builds and edits a report's pages of boxes and lines, and names the blank a sheet goes on. New
 * boxes and lines go to the last page, which is made first if there is none. The duplicate marker
 * is remembered as a box index on the last page, so code that changes which page is last must
 * update that index too.
 */
#include "printing/report.h"

#include <QRegularExpression>

void SetText(TextBox &box, const QString &text)
{
    // "\r\n" stands first so that a Windows break splits once: "a\r\nb" gives two lines, not
    // three. Empty text gives one empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    box.lines = text.split(lineBreak);
}

void AddLine(TextBox &box, const QString &text)
{
    // A line break inside `text` stays in the entry; the layout splits it later.
    box.lines.append(text);
}

void ClearLines(TextBox &box)
{
    box.lines.clear();
}

// Only the pages and the marker are reset; sheetKind, edition, blank and landscape keep their
// values.
void Report::ResetReport()
{
    m_pages.clear();
    m_pages.emplace_back();
    m_markerIndex = -1;
}

TextBox &Report::AddTextBox(int x, int y, int width, int height, int adjust)
{
    if (m_pages.empty())
        m_pages.emplace_back();
    TextBox &box = m_pages.back().boxes.emplace_back();
    box.x = x;
    box.y = y;
    box.width = width;
    box.height = height;
    box.adjust = adjust;
    return box;
}

void Report::AddRule(double x1, double y1, double x2, double y2, double penWidth)
{
    if (m_pages.empty())
        m_pages.emplace_back();
    m_pages.back().rules.push_back({x1, y1, x2, y2, penWidth});
}

TextBox &Report::AddDuplicateMarker(int x, int y, int width, int height, int adjust)
{
    TextBox &box = AddTextBox(x, y, width, height, adjust);
    SetText(box, DuplicateMarkerText);
    box.fontSize = 10;
    box.bold = true;
    box.italic = true;
    // Boxes are only appended, so the index stays right as more follow. A second marker takes it
    // over.
    m_markerIndex = int(m_pages.back().boxes.size()) - 1;
    return box;
}

const TextBox *Report::duplicateMarker() const
{
    if (m_markerIndex < 0 || m_pages.empty())
        return nullptr;
    return &m_pages.back().boxes[size_t(m_markerIndex)];
}

// Of three pages, {0, 2} keeps the marker index and {2, 0} drops it, though the marker's box still
// prints. A repeated index copies its page again; no valid index leaves no pages.
void Report::KeepPages(const std::vector<int> &indexes)
{
    const int last = int(m_pages.size()) - 1;
    std::vector<ReportPage> kept;
    int marker = -1;
    for (int index : indexes) {
        if (index < 0 || index > last)
            continue;
        kept.push_back(m_pages[size_t(index)]);
        // The marker lives on the last page: it stays only if that page ends the list.
        marker = index == last ? m_markerIndex : -1;
    }
    m_pages = std::move(kept);
    m_markerIndex = marker;
}

void Report::MoveEverything(int dx, int dy)
{
    // Boxes are placed in units but rules in millimetres, so the shift is converted to keep them
    // together: dx = 10 moves rules by about 2.79 mm.
    const double mmX = dx * ReportUnit::MillimetresX;
    const double mmY = dy * ReportUnit::MillimetresY;
    for (ReportPage &page : m_pages) {
        for (TextBox &box : page.boxes) {
            box.x += dx;
            box.y += dy;
        }
        for (ReportRule &rule : page.rules) {
            rule.x1 += mmX;
            rule.x2 += mmX;
            rule.y1 += mmY;
            rule.y2 += mmY;
        }
    }
}

// The same number means different sheets by family: 1 is "diplom-npo", "certificate-landscape" or
// "spo". An unlisted kind gives an empty string, except for certificates, where it counts as
// portrait.
QString BlankOfSheet(BlankFamily family, int sheetKind)
{
    switch (family) {
    case BlankFamily::Diplom:
        switch (sheetKind) {
        case SheetKind::DiplomSpo: return QStringLiteral("diplom-spo");
        case SheetKind::DiplomNpo: return QStringLiteral("diplom-npo");
        case SheetKind::DiplomSpoLandscape: return QStringLiteral("diplom-spo-landscape");
        case SheetKind::DiplomNpoLandscape: return QStringLiteral("diplom-npo-landscape");
        }
        break;
    case BlankFamily::Certificate:
        return sheetKind == SheetKind::CertificateLandscape ? QStringLiteral("certificate-landscape")
                                                            : QStringLiteral("certificate");
    case BlankFamily::Supplement:
        switch (sheetKind) {
        case SheetKind::SupplementSpo: return QStringLiteral("spo");
        case SheetKind::GridPage: return QStringLiteral("page2");
        case SheetKind::Academ: return QStringLiteral("academ");
        case SheetKind::SupplementNpo: return QStringLiteral("npo");
        case SheetKind::CertificateSupplement: return QStringLiteral("certsup");
        case SheetKind::GridSequel: return QStringLiteral("page3");
        }
        break;
    }
    return QString();
}
