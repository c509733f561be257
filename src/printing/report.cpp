#include "printing/report.h"

#include <QRegularExpression>

void SetText(TextBox &box, const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    box.lines = text.split(lineBreak);
}

void AddLine(TextBox &box, const QString &text)
{
    box.lines.append(text);
}

void ClearLines(TextBox &box)
{
    box.lines.clear();
}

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

TextBox &Report::AddDuplicateMarker(int x, int y, int width, int height, int adjust)
{
    TextBox &box = AddTextBox(x, y, width, height, adjust);
    SetText(box, DuplicateMarkerText);
    box.fontSize = 10;
    box.bold = true;
    box.italic = true;
    m_markerIndex = int(m_pages.back().boxes.size()) - 1;
    return box;
}

const TextBox *Report::duplicateMarker() const
{
    if (m_markerIndex < 0 || m_pages.empty())
        return nullptr;
    return &m_pages.back().boxes[size_t(m_markerIndex)];
}
