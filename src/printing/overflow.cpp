#include "printing/overflow.h"

#include "printing/reportrenderer.h"

#include <QImage>

namespace {

// The resolution the PDF is written at: losses are found as the PDF and the printer
// lay the page out.
constexpr double LayoutDpi = 1200;

// The longest piece of text a message quotes.
constexpr qsizetype QuoteLength = 60;

QString CaptionOf(const TextBox &box, const ItemCaptionFunction &caption)
{
    if (box.item) {
        const QString text = caption ? caption(*box.item) : QString();
        return text.isEmpty() ? ItemName(*box.item) : text;
    }
    return QStringLiteral("надпись «%1»").arg(box.lines.join(u' ').left(QuoteLength));
}

QString Quote(const QString &text, bool more)
{
    QString shown = text.left(QuoteLength).trimmed();
    if (more || text.size() > QuoteLength)
        shown += u'…';
    return QStringLiteral("«%1»").arg(shown);
}

} // namespace

std::vector<OverflowBox> OverflowingBoxes(const Report &report, const ItemCaptionFunction &caption,
                                          const QMarginsF &unprintableMm)
{
    std::vector<OverflowBox> result;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
    device.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
    int pageIndex = 0;
    for (const ReportPage &page : report.pages()) {
        const ReportPageLayout layout = LayoutReportPage(page, &device, LayoutDpi, LayoutDpi, true, unprintableMm);
        for (const ReportBoxLoss &loss : layout.losses) {
            const TextBox &box = page.boxes[size_t(loss.box)];
            OverflowBox o;
            o.page = pageIndex;
            o.box = loss.box;
            o.item = box.item;
            o.caption = CaptionOf(box, caption);
            o.kinds = loss.kinds;
            o.lost = loss.lost;
            o.lostCharacters = loss.lostCharacters;
            o.lostWords = loss.lostWords;
            if (loss.neighbour >= 0) {
                const TextBox &neighbour = page.boxes[size_t(loss.neighbour)];
                o.neighbour = loss.neighbour;
                o.neighbourItem = neighbour.item;
                o.neighbourCaption = CaptionOf(neighbour, caption);
                o.intoNeighbour = loss.intoNeighbour;
            }
            result.push_back(std::move(o));
        }
        ++pageIndex;
    }
    return result;
}

QString OverflowMessage(const OverflowBox &box)
{
    QStringList parts;
    if (box.kinds & (OverflowKind::TooWide | OverflowKind::TooManyLines)) {
        // The quote holds the characters shown plus at most one separating space per piece.
        const qsizetype quoted = box.lost.size() - box.lost.count(u' ');
        parts << QStringLiteral("не видно %1").arg(Quote(box.lost, box.lostCharacters > quoted))
                     + (box.kinds & OverflowKind::OffPaper ? QStringLiteral(" (за краем листа или области печати)")
                                                           : QString());
    }
    if (box.kinds & OverflowKind::IntoNeighbour)
        parts << QStringLiteral("%1 заходит на поле «%2»").arg(Quote(box.intoNeighbour, false), box.neighbourCaption);
    return QStringLiteral("Не помещается: %1 — %2").arg(box.caption, parts.join(QStringLiteral("; ")));
}

QStringList OverflowMessages(const Report &report, const ItemCaptionFunction &caption, const QMarginsF &unprintableMm)
{
    QStringList lines;
    for (const OverflowBox &box : OverflowingBoxes(report, caption, unprintableMm))
        lines << OverflowMessage(box);
    return lines;
}
