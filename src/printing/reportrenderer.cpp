#include "printing/reportrenderer.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Faces with the same advance widths as the Windows faces the layouts were calibrated with.
struct MetricTwin {
    const char *name;
    const char *twin;
};
constexpr MetricTwin MetricTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

int FloorDiv(int a, int b)
{
    int q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Whole report units a width of `px` occupies, at `unitPx` pixels per unit.
int CeilUnits(double px, double unitPx)
{
    return int(std::ceil(px / unitPx - 1e-6));
}

// Character (em) height of a font size, in report units.
int EmUnits(int fontSize)
{
    return std::max(1, int(std::lround(fontSize * 96.0 / 72.0)));
}

QStringList Paragraphs(const QString &entry)
{
    if (!entry.contains(u'\n') && !entry.contains(u'\r'))
        return {entry};
    QString text = entry;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

struct WrappedLine {
    QString text;
    double width = 0;        // pixels
    bool lastOfParagraph = true;
};

// Breaks one paragraph into lines no wider than maxWidth, at runs of spaces. A word wider
// than the line stays whole on a line of its own (the clipping cuts it).
void WrapParagraph(const QString &text, double maxWidth, bool wrap, const QFontMetricsF &fm,
                   std::vector<WrappedLine> &out)
{
    const double whole = fm.horizontalAdvance(text);
    if (!wrap || whole <= maxWidth + 1e-6) {
        out.push_back({text, whole, true});
        return;
    }
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        const QString rest = text.mid(start);
        const double restWidth = start == 0 ? whole : fm.horizontalAdvance(rest);
        if (restWidth <= maxWidth + 1e-6) {
            out.push_back({rest, restWidth, true});
            return;
        }
        // Candidate breaks: the start of every run of spaces after some text.
        qsizetype best = -1;
        double bestWidth = 0;
        for (qsizetype p = start + 1; p < n; ++p) {
            if (text[p] != u' ' || text[p - 1] == u' ')
                continue;
            const double w = fm.horizontalAdvance(text.mid(start, p - start));
            if (w <= maxWidth + 1e-6 || best < 0) {
                best = p;
                bestWidth = w;
            }
            if (w > maxWidth + 1e-6)
                break;
        }
        if (best < 0) {
            out.push_back({rest, restWidth, true});
            return;
        }
        qsizetype next = best;
        while (next < n && text[next] == u' ')
            ++next;
        out.push_back({text.mid(start, best - start), bestWidth, next >= n});
        start = next;
    }
}

struct FontKey {
    QString family;
    double pointSize;
    bool bold;
    bool italic;
    bool operator==(const FontKey &o) const
    {
        return std::tie(family, pointSize, bold, italic) == std::tie(o.family, o.pointSize, o.bold, o.italic);
    }
};

} // namespace

QString ResolveReportFontFamily(const QString &name)
{
    if (QFontDatabase::hasFamily(name))
        return name;
    for (const MetricTwin &t : MetricTwins) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
            const QString twin = QLatin1String(t.twin);
            if (QFontDatabase::hasFamily(twin))
                return twin;
        }
    }
    return name;
}

ReportPageLayout LayoutReportPage(const ReportPage &page, const QPaintDevice *device, double dpiX, double dpiY)
{
    ReportPageLayout layout;
    const double ux = dpiX * ReportUnit::InchesX;  // pixels per unit across
    const double uy = dpiY * ReportUnit::InchesY;  // pixels per unit down
    const double fontDpi = device->logicalDpiY();

    std::vector<FontKey> fontKeys;
    std::vector<QFontMetricsF> metrics;
    std::vector<std::pair<QString, QString>> families;  // requested -> resolved

    const double mmX = dpiX / 25.4;
    const double mmY = dpiY / 25.4;
    for (const ReportRule &r : page.rules)
        layout.rules.push_back({QLineF(r.x1 * mmX, r.y1 * mmY, r.x2 * mmX, r.y2 * mmY), r.penWidth * mmX});

    layout.clips.reserve(page.boxes.size());
    layout.clipNeeded.reserve(page.boxes.size());
    int boxIndex = -1;
    for (const TextBox &box : page.boxes) {
        ++boxIndex;
        const QRectF clip(box.x * ux, box.y * uy, (box.width + 1) * ux, (box.height + 1) * uy);
        layout.clips.push_back(clip);
        layout.clipNeeded.push_back(false);
        if (box.lines.isEmpty() || box.width + 1 <= 0 || box.height + 1 <= 0)
            continue;

        const bool rotated = box.adjust & ReportAdjust::Rotated;
        const double along = rotated ? uy : ux;   // pixels per unit along the line
        const double across = rotated ? ux : uy;  // pixels per unit from line to line
        const int em = EmUnits(box.fontSize);
        const int step = em + 2;

        // The font, shared by boxes of the same face, size and style.
        QString family;
        for (const auto &f : families)
            if (f.first == box.fontName)
                family = f.second;
        if (family.isEmpty()) {
            family = ResolveReportFontFamily(box.fontName);
            families.emplace_back(box.fontName, family);
        }
        const FontKey key{family, em * across * 72.0 / fontDpi, box.bold, box.italic};
        int fontIndex = int(std::find(fontKeys.begin(), fontKeys.end(), key) - fontKeys.begin());
        if (fontIndex == int(fontKeys.size())) {
            QFont font(family);
            font.setPointSizeF(key.pointSize);
            font.setBold(box.bold);
            font.setItalic(box.italic);
            font.setKerning(false);
            font.setHintingPreference(QFont::PreferNoHinting);
            fontKeys.push_back(key);
            layout.fonts.push_back(font);
            metrics.emplace_back(font, device);
        }
        const QFontMetricsF &fm = metrics[size_t(fontIndex)];

        const int wrapUnits = rotated ? box.height - 2 : box.width - 4;
        std::vector<WrappedLine> lines;
        for (const QString &entry : box.lines)
            for (const QString &paragraph : Paragraphs(entry))
                WrapParagraph(paragraph, wrapUnits * along, box.wordWrap, fm, lines);

        // Across the box: the first line's cell, moved for middle and bottom.
        const int boxAcross = rotated ? box.width : box.height;
        const int lead = rotated ? 2 : 1;
        int first = (rotated ? box.x : box.y) + lead;
        const int free = boxAcross - lead - int(lines.size()) * step;
        if (box.adjust & ReportAdjust::Bottom)
            first += free;
        else if (box.adjust & ReportAdjust::Middle)
            first += FloorDiv(free, 2);

        // Along the box, in units: where lines start, where right lines end, the span
        // that centred and justified lines use. Rotated boxes run upward, so "start" is
        // the lower end there.
        const int align = box.adjust & ReportAdjust::HorizontalMask;
        const int spanUnits = wrapUnits;
        for (size_t i = 0; i < lines.size(); ++i) {
            const WrappedLine &line = lines[i];
            const double baseline = (first + int(i) * step) * across + fm.ascent();
            const int textUnits = CeilUnits(line.width, along);
            // Offset of the line's start from the span's start, in pixels along the line.
            double offset = 0;
            std::vector<std::pair<double, QString>> pieces;  // justified words
            switch (align) {
            case ReportAdjust::Left:
                offset = 0;
                break;
            case ReportAdjust::Right:
                // Normal boxes end right text 1 unit inside the span (x + width - 3);
                // rotated boxes end it at the span's end (1 unit below the top edge).
                offset = (rotated ? spanUnits : spanUnits - 1) * along - line.width;
                break;
            case ReportAdjust::Center:
                offset = FloorDiv(spanUnits - textUnits, 2) * along;
                break;
            case ReportAdjust::Justify: {
                const int spaces = int(line.text.count(u' '));
                if (line.lastOfParagraph || spaces == 0)
                    break;
                const double extra = (spanUnits * along - line.width) / spaces;
                double pos = 0;
                qsizetype wordStart = 0;
                for (qsizetype p = 0; p <= line.text.size(); ++p) {
                    if (p < line.text.size() && line.text[p] != u' ')
                        continue;
                    if (p > wordStart) {
                        const QString word = line.text.mid(wordStart, p - wordStart);
                        pieces.emplace_back(pos, word);
                        pos += fm.horizontalAdvance(word);
                    }
                    if (p < line.text.size())
                        pos += fm.horizontalAdvance(QStringLiteral(" ")) + extra;
                    wordStart = p + 1;
                }
                break;
            }
            }
            if (pieces.empty())
                pieces.emplace_back(offset, line.text);
            // Text wholly inside the clip rectangle needs no clipping; the ends get a
            // margin for glyphs that overhang their advance (italics).
            const double overhang = 0.25 * em * along;
            const bool spread = pieces.size() > 1;  // justified: the line fills the span
            const double alongStart = (spread ? 0 : offset) - overhang;
            const double alongEnd = (spread ? spanUnits * along : offset + line.width) + overhang;
            const QRectF extent = rotated
                ? QRectF(QPointF(baseline - fm.ascent(), (box.y + box.height - 1) * uy - alongEnd),
                         QPointF(baseline + fm.descent(), (box.y + box.height - 1) * uy - alongStart))
                : QRectF(QPointF((box.x + 2) * ux + alongStart, baseline - fm.ascent()),
                         QPointF((box.x + 2) * ux + alongEnd, baseline + fm.descent()));
            if (!clip.contains(extent))
                layout.clipNeeded.back() = true;
            for (auto &[pos, text] : pieces) {
                ReportTextRun run;
                run.font = fontIndex;
                run.box = boxIndex;
                run.rotated = rotated;
                run.text = std::move(text);
                if (rotated)
                    run.origin = QPointF(baseline, (box.y + box.height - 1) * uy - pos);
                else
                    run.origin = QPointF((box.x + 2) * ux + pos, baseline);
                layout.runs.push_back(std::move(run));
            }
        }
    }
    return layout;
}

void PaintReportPage(QPainter &painter, const ReportPageLayout &layout)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const ReportPageLayout::Rule &r : layout.rules) {
        QPen pen(Qt::black, r.penWidth, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(r.line);
    }
    painter.setPen(Qt::black);
    int currentFont = -1;
    size_t i = 0;
    while (i < layout.runs.size()) {
        const int box = layout.runs[i].box;
        const bool clip = layout.clipNeeded[size_t(box)];
        if (clip) {
            painter.save();
            painter.setClipRect(layout.clips[size_t(box)], Qt::IntersectClip);
        }
        for (; i < layout.runs.size() && layout.runs[i].box == box; ++i) {
            const ReportTextRun &run = layout.runs[i];
            if (run.font != currentFont) {
                painter.setFont(layout.fonts[size_t(run.font)]);
                currentFont = run.font;
            }
            if (run.rotated) {
                painter.save();
                painter.translate(run.origin);
                painter.rotate(-90);
                painter.drawText(QPointF(0, 0), run.text);
                painter.restore();
            } else {
                painter.drawText(run.origin, run.text);
            }
        }
        if (clip) {
            painter.restore();
            currentFont = -1;  // restore() brings back the font of the outer state
        }
    }
    painter.restore();
}

void RenderReportPage(QPainter &painter, const ReportPage &page, double dpiX, double dpiY)
{
    PaintReportPage(painter, LayoutReportPage(page, painter.device(), dpiX, dpiY));
}

void RenderReportPage(QPainter &painter, const ReportPage &page)
{
    const QPaintDevice *device = painter.device();
    RenderReportPage(painter, page, device->logicalDpiX(), device->logicalDpiY());
}

QString ReportLayoutError(const Report &report)
{
    if (report.pages().empty())
        return QStringLiteral("Отчёт не содержит ни одной страницы.");
    return {};
}

QImage RenderReportPageImage(const ReportPage &page, double dpi)
{
    const int w = int(std::lround(ReportUnit::PageWidthMm / 25.4 * dpi));
    const int h = int(std::lround(ReportUnit::PageHeightMm / 25.4 * dpi));
    QImage image(w, h, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderReportPage(painter, page, dpi, dpi);
    return image;
}

bool WriteReportPdf(const Report &report, QIODevice *device, QString *errorText)
{
    const QString layoutError = ReportLayoutError(report);
    if (!layoutError.isEmpty()) {
        if (errorText)
            *errorText = layoutError;
        return false;
    }
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Suplent"));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось начать вывод в PDF.");
        return false;
    }
    bool first = true;
    for (const ReportPage &page : report.pages()) {
        if (!first)
            writer.newPage();
        first = false;
        RenderReportPage(painter, page, writer.resolution(), writer.resolution());
    }
    if (!painter.end()) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось завершить вывод в PDF.");
        return false;
    }
    return true;
}

bool WriteReportPdf(const Report &report, const QString &fileName, QString *errorText)
{
    QSaveFile file(fileName);
    const QString shown = QFileInfo(fileName).absoluteFilePath();
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось создать файл «%1».").arg(shown);
        return false;
    }
    QString reason;
    if (!WriteReportPdf(report, &file, &reason)) {
        file.cancelWriting();
        if (errorText)
            *errorText = QStringLiteral("Не удалось записать файл «%1»: %2").arg(shown, reason);
        return false;
    }
    if (!file.commit()) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось записать файл «%1».").arg(shown);
        return false;
    }
    return true;
}
