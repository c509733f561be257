#include "printing/reportrenderer.h"

#include "printing/overflow.h"
#include "text/nativenames.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>

#include <algorithm>
#include <memory>
#include <cmath>
#include <tuple>
#include <unordered_map>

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
    // A line longer than ReportLineLimit keeps a window of that many characters (its
    // start, its end or its middle, as the alignment shows it); the rest is hidden.
    qsizetype hidden = 0;
    QString hiddenSample;
};

constexpr qsizetype SampleLength = 80;

bool IsBreak(const QString &text, qsizetype p)
{
    return text[p] == u' ' && text[p - 1] != u' ';
}

// The line text[from, to), longer than ReportLineLimit: the window of it that can show.
WrappedLine CutLine(const QString &text, qsizetype from, qsizetype to, int align, const QFontMetricsF &fm,
                    bool lastOfParagraph)
{
    qsizetype at = from;
    if (align == ReportAdjust::Right)
        at = to - ReportLineLimit;
    else if (align == ReportAdjust::Center)
        at = from + (to - from - ReportLineLimit) / 2;
    WrappedLine line;
    line.text = text.mid(at, ReportLineLimit);
    line.width = fm.horizontalAdvance(line.text);
    line.lastOfParagraph = lastOfParagraph;
    line.hidden = to - from - ReportLineLimit;
    line.hiddenSample = at > from ? text.mid(from, std::min(at - from, SampleLength))
                                  : text.mid(at + ReportLineLimit, std::min(to - at - ReportLineLimit, SampleLength));
    return line;
}

// Breaks one paragraph into lines no wider than maxWidth, at runs of spaces. A word wider
// than the line stays whole on a line of its own (the clipping cuts it). Stops once `out`
// holds maxLines lines; *stoppedAt is then where the text not laid out starts.
void WrapParagraph(const QString &text, double maxWidth, bool wrap, int align, const QFontMetricsF &fm,
                   std::vector<WrappedLine> &out, size_t maxLines, qsizetype *stoppedAt)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (;;) {
        if (out.size() >= maxLines) {
            *stoppedAt = start;
            return;
        }
        double restWidth = -1;
        if (n - start <= ReportLineLimit) {
            const QString rest = start == 0 ? text : text.mid(start);
            restWidth = fm.horizontalAdvance(rest);
            if (!wrap || restWidth <= maxWidth + 1e-6) {
                out.push_back({rest, restWidth, true, 0, {}});
                return;
            }
        } else if (!wrap) {
            out.push_back(CutLine(text, start, n, align, fm, true));
            return;
        }
        // Candidate breaks: the start of every run of spaces after some text.
        qsizetype best = -1;
        double bestWidth = 0;
        const qsizetype scanEnd = std::min(n, start + ReportLineLimit + 1);
        for (qsizetype p = start + 1; p < scanEnd; ++p) {
            if (!IsBreak(text, p))
                continue;
            const double w = fm.horizontalAdvance(text.mid(start, p - start));
            if (w <= maxWidth + 1e-6 || best < 0) {
                best = p;
                bestWidth = w;
            }
            if (w > maxWidth + 1e-6)
                break;
        }
        qsizetype next = 0;
        if (best < 0) {
            if (restWidth >= 0) {
                out.push_back({text.mid(start), restWidth, true, 0, {}});
                return;
            }
            // A word longer than any line can be: it shows only in part.
            qsizetype end = scanEnd;
            while (end < n && !IsBreak(text, end))
                ++end;
            next = end;
            while (next < n && text[next] == u' ')
                ++next;
            out.push_back(CutLine(text, start, end, align, fm, next >= n));
        } else {
            next = best;
            while (next < n && text[next] == u' ')
                ++next;
            out.push_back({text.mid(start, best - start), bestWidth, next >= n, 0, {}});
        }
        if (next >= n)
            return;
        start = next;
    }
}

// Collects what a box loses, in reading order.
class LossCollector {
public:
    void addKind(int kind) { m_loss.kinds |= kind; }
    // Adds the characters of `text` whose `lost` flag is set; words touched count once.
    void addMasked(const QString &text, const std::vector<char> &lost)
    {
        bool inWord = false;
        bool wordCounted = false;
        bool pieceOpen = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool space = text[i].isSpace();
            if (space) {
                inWord = false;
                wordCounted = false;
            } else if (!inWord) {
                inWord = true;
            }
            if (!lost[size_t(i)]) {
                pieceOpen = false;
                continue;
            }
            if (!pieceOpen)
                separate();
            pieceOpen = true;
            sample(text[i]);
            if (!space) {
                ++m_loss.lostCharacters;
                if (!wordCounted) {
                    ++m_loss.lostWords;
                    wordCounted = true;
                }
            }
        }
    }
    // Adds all of `text` from `from` on; false when it holds nothing but spaces.
    bool addRest(const QString &text, qsizetype from = 0)
    {
        const qsizetype before = m_loss.lostCharacters;
        separate();
        bool inWord = false;
        for (qsizetype i = from; i < text.size(); ++i) {
            const bool space = text[i].isSpace();
            if (!space) {
                ++m_loss.lostCharacters;
                if (!inWord)
                    ++m_loss.lostWords;
            }
            inWord = !space;
            if (m_loss.lost.size() < SampleLength)
                sample(text[i]);
        }
        return m_loss.lostCharacters > before;
    }
    // A whole line that does not show (or shows only as a sliver).
    void addLine(const WrappedLine &line)
    {
        bool any = addRest(line.text);
        if (line.hidden > 0) {
            addHidden(line.hidden, line.hiddenSample);
            any = true;
        }
        if (any)
            addKind(OverflowKind::TooManyLines);
    }
    // `count` characters of a cut line that were never laid out, with their start.
    void addHidden(qsizetype count, const QString &start)
    {
        separate();
        m_loss.lostCharacters += count;
        for (QChar c : start)
            sample(c);
    }
    void addNeighbour(int box, const QString &text)
    {
        m_loss.kinds |= OverflowKind::IntoNeighbour;
        if (m_loss.neighbour < 0) {
            m_loss.neighbour = box;
            m_loss.intoNeighbour = text;
        }
    }
    // Puts what `later` holds after what this one holds, in reading order.
    void append(LossCollector &&later)
    {
        if (!later.any())
            return;
        m_loss.kinds |= later.m_loss.kinds;
        m_loss.lostCharacters += later.m_loss.lostCharacters;
        m_loss.lostWords += later.m_loss.lostWords;
        separate();
        for (QChar c : later.m_loss.lost)
            sample(c);
        if (m_loss.neighbour < 0) {
            m_loss.neighbour = later.m_loss.neighbour;
            m_loss.intoNeighbour = later.m_loss.intoNeighbour;
        }
    }
    bool any() const { return m_loss.kinds != 0; }
    qsizetype lostCharacters() const { return m_loss.lostCharacters; }
    ReportBoxLoss take(int box)
    {
        m_loss.box = box;
        m_loss.lost = m_loss.lost.simplified();
        return std::move(m_loss);
    }

private:
    void separate()
    {
        if (!m_loss.lost.isEmpty() && !m_loss.lost.endsWith(u' '))
            sample(u' ');
    }
    void sample(QChar c)
    {
        if (m_loss.lost.size() < SampleLength)
            m_loss.lost.append(c);
    }
    ReportBoxLoss m_loss;
};

// One character of a placed line: its offset along the line, in pixels from the line's start.
struct PlacedChar {
    QChar ch;
    double from;
    double to;
};

// The characters of a placed line (pieces of justified lines with a space between them),
// spread over their advances.
std::vector<PlacedChar> PlaceChars(const std::vector<std::pair<double, QString>> &pieces, const QFontMetricsF &fm)
{
    std::vector<PlacedChar> chars;
    for (const auto &[pos, text] : pieces) {
        if (!chars.empty())
            chars.push_back({u' ', chars.back().to, pos});
        double sum = 0;
        std::vector<double> advances;
        advances.reserve(size_t(text.size()));
        for (QChar c : text) {
            advances.push_back(fm.horizontalAdvance(c));
            sum += advances.back();
        }
        // Scaled so that the characters fill the text's advance as drawn.
        const double scale = sum > 0 ? fm.horizontalAdvance(text) / sum : 1.0;
        double at = pos;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const double next = at + advances[size_t(i)] * scale;
            chars.push_back({text[i], at, next});
            at = next;
        }
    }
    return chars;
}

QString TextOf(const std::vector<PlacedChar> &chars)
{
    QString text;
    text.reserve(qsizetype(chars.size()));
    for (const PlacedChar &c : chars)
        text.append(c.ch);
    return text;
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

// The ink of single characters of one font on one device, around the glyph's origin on
// the baseline (y down), as the font engine gives it (whole pixels, rounded outward).
struct CharInk {
    bool known = false;  // false: a character whose ink is not told by its glyph alone
    bool empty = true;   // no ink (a space)
    double left = 0;     // from the origin
    double top = 0;
    double bottom = 0;
    double pastAdvance = 0;  // how far the ink reaches beyond the advance
};

// Where the ink of a piece of text lies, at most, relative to its origin; the
// pieces are those the line is drawn as.
struct InkBounds {
    double from = 0;  // along the line
    double to = 0;
    double top = 0;   // across, from the baseline, y down
    double bottom = 0;
};

// The characters' ink of every font used, kept for the program's run (per thread):
// a glyph's box costs a look into the font engine, a page asks for hundreds of them,
// and the same few fonts serve every sheet.
class FontInk {
public:
    // False when some character's ink cannot be told from its glyph alone. `fm` is
    // that of the font and resolution this ink is kept for.
    bool bounds(const QFontMetricsF &fm, const QString &text, double advance, InkBounds *out)
    {
        bool any = false;
        InkBounds b;
        for (const QChar ch : text) {
            const CharInk &c = ink(fm, ch);
            if (!c.known)
                return false;
            if (c.empty)
                continue;
            if (!any) {
                b = {c.left, advance + c.pastAdvance, c.top, c.bottom};
                any = true;
                continue;
            }
            // A glyph starts at or after the origin and ends its advance at or before
            // the text's: its ink lies within these.
            b.from = std::min(b.from, c.left);
            b.to = std::max(b.to, advance + c.pastAdvance);
            b.top = std::min(b.top, c.top);
            b.bottom = std::max(b.bottom, c.bottom);
        }
        b.from = std::min(b.from, 0.0);
        b.to = std::max(b.to, advance);
        *out = b;
        return true;
    }

private:
    const CharInk &ink(const QFontMetricsF &fm, QChar ch)
    {
        const auto found = m_chars.constFind(ch.unicode());
        if (found != m_chars.constEnd())
            return *found;
        CharInk c;
        // Marks, controls and halves of pairs take part in shaping: their ink is not
        // that of a glyph of their own.
        const QChar::Category category = ch.category();
        c.known = !ch.isSurrogate() && category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
                  category != QChar::Mark_Enclosing && category != QChar::Other_Control &&
                  category != QChar::Other_Format && category != QChar::Other_NotAssigned &&
                  category != QChar::Separator_Line && category != QChar::Separator_Paragraph;
        if (c.known) {
            const QRectF box = fm.boundingRect(ch);
            c.empty = box.width() <= 0 || box.height() <= 0;
            c.left = box.left();
            c.top = box.top();
            c.bottom = box.bottom();
            c.pastAdvance = box.right() - fm.horizontalAdvance(ch);
        }
        return *m_chars.insert(ch.unicode(), c);
    }

    QHash<char16_t, CharInk> m_chars;
};

// The FontInk of a font at a font resolution.
FontInk &FontInkOf(const QFont &font, double fontDpi);

} // namespace

namespace {

QString LookUpFamily(const QString &name)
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

// QFontDatabase::hasFamily asks fontconfig and lists every family each time, at about
// half the cost of laying out a whole page; the answers are kept until the font
// database changes (an application font added or removed).
class FamilyCache {
public:
    QString resolve(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        if (m_watched != qGuiApp) {
            // Another application object (or none): what was kept may no longer hold.
            m_resolved.clear();
            m_watched = qGuiApp;
            if (m_watched)
                QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                    const QMutexLocker lock(&m_mutex);
                    m_resolved.clear();
                    ++m_generation;
                });
            ++m_generation;
        }
        const auto found = m_resolved.constFind(name);
        if (found != m_resolved.constEnd())
            return *found;
        const bool keep = m_watched != nullptr;  // only while changes are told
        lock.unlock();
        const QString family = LookUpFamily(name);
        if (keep) {
            lock.relock();
            m_resolved.insert(name, family);
        }
        return family;
    }

    // Counts the changes of the font database seen, for what else is kept per font.
    int generation()
    {
        const QMutexLocker lock(&m_mutex);
        return m_generation;
    }

private:
    QMutex m_mutex;
    int m_generation = 0;
    const QGuiApplication *m_watched = nullptr;
    QHash<QString, QString> m_resolved;
};

FamilyCache &TheFamilyCache()
{
    static FamilyCache cache;
    return cache;
}

int FontDatabaseGeneration()
{
    return TheFamilyCache().generation();
}

} // namespace

QString ResolveReportFontFamily(const QString &name)
{
    return TheFamilyCache().resolve(name);
}

namespace {

FontInk &FontInkOf(const QFont &font, double fontDpi)
{
    thread_local std::unordered_map<QString, std::unique_ptr<FontInk>> fonts;
    thread_local int generation = -1;
    if (generation != FontDatabaseGeneration()) {
        fonts.clear();
        generation = FontDatabaseGeneration();
    }
    std::unique_ptr<FontInk> &ink = fonts[font.key() + u'@' + QString::number(fontDpi)];
    if (!ink)
        ink = std::make_unique<FontInk>();
    return *ink;
}

} // namespace

// The part of a readable line that shows, in page coordinates: its x-height band, and
// its characters with their spans along the page's axis the line runs on.
struct LineInk {
    int box = 0;
    QRectF rect;
    bool rotated = false;
    std::vector<PlacedChar> chars;
};

// A readable line: the characters cut at the ends of the clip rectangle, and the part
// of an over-long line that was never laid out.
template <typename PageSpan>
void LossesAlongLine(LossCollector &loss, const WrappedLine &line,
                     const std::vector<std::pair<double, QString>> &pieces, const QFontMetricsF &fm,
                     const PageSpan &pageSpan, double clipFrom, double clipTo, double tolerance)
{
    if (line.hidden > 0) {
        loss.addKind(OverflowKind::TooWide);
        loss.addHidden(line.hidden, line.hiddenSample);
    }
    bool inside = true;
    for (const auto &[pos, text] : pieces) {
        const auto [from, to] = pageSpan(pos, pos + fm.horizontalAdvance(text));
        inside = inside && from >= clipFrom - tolerance && to <= clipTo + tolerance;
    }
    if (inside)
        return;
    const std::vector<PlacedChar> placed = PlaceChars(pieces, fm);
    std::vector<char> lost(placed.size(), 0);
    bool any = false;
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto [from, to] = pageSpan(placed[i].from, placed[i].to);
        lost[i] = !placed[i].ch.isSpace() && (from < clipFrom - tolerance || to > clipTo + tolerance);
        any = any || lost[i];
    }
    if (!any)
        return;
    loss.addKind(OverflowKind::TooWide);
    loss.addMasked(TextOf(placed), lost);
}

// True when every glyph of the line, drawn as its pieces from the line's origin on the
// baseline, stays inside the clip rectangle with room for antialiasing.
bool InkInside(FontInk &fontInk, const QFontMetricsF &fm, const std::vector<std::pair<double, QString>> &pieces,
               double lineWidth, double baseline, bool rotated, double lineOrigin, const QRectF &clip)
{
    constexpr double Room = 2;  // pixels
    const QRectF inner = clip.adjusted(Room, Room, -Room, -Room);
    for (const auto &[pos, text] : pieces) {
        InkBounds b;
        const double advance = pieces.size() == 1 ? lineWidth : fm.horizontalAdvance(text);
        if (!fontInk.bounds(fm, text, advance, &b))
            return false;
        const QRectF ink = rotated ? QRectF(QPointF(baseline + b.top, lineOrigin - pos - b.to),
                                            QPointF(baseline + b.bottom, lineOrigin - pos - b.from))
                                   : QRectF(QPointF(lineOrigin + pos + b.from, baseline + b.top),
                                            QPointF(lineOrigin + pos + b.to, baseline + b.bottom));
        if (!inner.contains(ink))
            return false;
    }
    return true;
}

// `rect` cut to `bound`; a rectangle wholly outside keeps its place on the nearest edge,
// with no area, so that everything in it counts as lost.
QRectF BoundedRect(const QRectF &rect, const QRectF &bound)
{
    const double left = std::clamp(rect.left(), bound.left(), bound.right());
    const double top = std::clamp(rect.top(), bound.top(), bound.bottom());
    const double right = std::clamp(rect.right(), left, std::max(left, bound.right()));
    const double bottom = std::clamp(rect.bottom(), top, std::max(top, bound.bottom()));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

ReportPageLayout LayoutReportPage(const ReportPage &page, const QPaintDevice *device, double dpiX, double dpiY,
                                  bool findLosses, const QMarginsF &unprintableMm)
{
    ReportPageLayout layout;
    const double ux = dpiX * ReportUnit::InchesX;  // pixels per unit across
    const double uy = dpiY * ReportUnit::InchesY;  // pixels per unit down
    const double fontDpi = device->logicalDpiY();

    std::vector<FontKey> fontKeys;
    std::vector<QFontMetricsF> metrics;
    std::vector<FontInk *> fontInks;
    std::vector<std::pair<QString, QString>> families;  // requested -> resolved

    const double mmX = dpiX / 25.4;
    const double mmY = dpiY / 25.4;
    for (const ReportRule &r : page.rules)
        layout.rules.push_back({QLineF(r.x1 * mmX, r.y1 * mmY, r.x2 * mmX, r.y2 * mmY), r.penWidth * mmX});

    // What each box loses, and every readable line, for text running over another's.
    std::vector<LossCollector> losses(findLosses ? page.boxes.size() : 0);
    std::vector<LineInk> inks;

    // What the paper shows: the sheet, less the border the printer cannot print on.
    const QRectF printable(QPointF(std::max(0.0, unprintableMm.left()) * mmX, std::max(0.0, unprintableMm.top()) * mmY),
                           QPointF((ReportUnit::PageWidthMm - std::max(0.0, unprintableMm.right())) * mmX,
                                   (ReportUnit::PageHeightMm - std::max(0.0, unprintableMm.bottom())) * mmY));

    layout.clips.reserve(page.boxes.size());
    layout.clipNeeded.reserve(page.boxes.size());
    int boxIndex = -1;
    for (const TextBox &box : page.boxes) {
        ++boxIndex;
        const QRectF boxClip(box.x * ux, box.y * uy, (box.width + 1) * ux, (box.height + 1) * uy);
        layout.clips.push_back(boxClip);
        // Losses are found as the paper shows the box: text past the sheet's edge (or in
        // the printer's unprintable border) is lost like text past the box's own edge.
        const QRectF clip = findLosses ? BoundedRect(boxClip, printable) : boxClip;
        const bool pastPaper = clip != boxClip;
        layout.clipNeeded.push_back(false);
        if (box.lines.isEmpty())
            continue;
        LossCollector unused;
        LossCollector &loss = findLosses ? losses[size_t(boxIndex)] : unused;
        if (box.width + 1 <= 0 || box.height + 1 <= 0) {
            if (findLosses) {
                for (const QString &entry : box.lines)
                    loss.addRest(entry);
                if (loss.lostCharacters() > 0)
                    loss.addKind(OverflowKind::TooManyLines);
            }
            continue;
        }

        const bool rotated = box.adjust & ReportAdjust::Rotated;
        const double along = rotated ? uy : ux;   // pixels per unit along the line
        const double across = rotated ? ux : uy;  // pixels per unit from line to line
        const int em = EmUnits(box.fontSize);
        const int step = em + 2;
        const int align = box.adjust & ReportAdjust::HorizontalMask;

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
            fontInks.push_back(&FontInkOf(font, fontDpi));
        }
        const QFontMetricsF &fm = metrics[size_t(fontIndex)];

        // Across the box: lines of a block at the top stop at the last one whose cell
        // starts inside the clip rectangle; a middle or bottom block needs every line
        // to be placed.
        const int boxAcross = rotated ? box.width : box.height;
        const int lead = rotated ? 2 : 1;
        const bool fromTop = !(box.adjust & (ReportAdjust::Middle | ReportAdjust::Bottom));
        size_t maxLines = SIZE_MAX;
        if (fromTop) {
            const int room = boxAcross + 1 - lead;
            maxLines = room > 0 ? size_t((room + step - 1) / step) : 0;
        }

        const int wrapUnits = rotated ? box.height - 2 : box.width - 4;
        std::vector<WrappedLine> lines;
        LossCollector notLaidOut;  // the text after the last line that can show
        for (const QString &entry : box.lines) {
            if (lines.size() >= maxLines && !findLosses)
                break;
            for (const QString &paragraph : Paragraphs(entry)) {
                if (lines.size() >= maxLines) {
                    if (findLosses)
                        notLaidOut.addRest(paragraph);
                    continue;
                }
                qsizetype stoppedAt = -1;
                WrapParagraph(paragraph, wrapUnits * along, box.wordWrap, align, fm, lines, maxLines, &stoppedAt);
                if (stoppedAt >= 0 && findLosses)
                    notLaidOut.addRest(paragraph, stoppedAt);
            }
        }
        if (notLaidOut.lostCharacters() > 0)
            notLaidOut.addKind(OverflowKind::TooManyLines);

        // Across the box: the first line's cell, moved for middle and bottom.
        int first = (rotated ? box.x : box.y) + lead;
        const int free = boxAcross - lead - int(lines.size()) * step;
        if (box.adjust & ReportAdjust::Bottom)
            first += free;
        else if (box.adjust & ReportAdjust::Middle)
            first += FloorDiv(free, 2);

        const double clipAcrossFrom = rotated ? clip.left() : clip.top();
        const double clipAcrossTo = rotated ? clip.right() : clip.bottom();
        const double clipAlongFrom = rotated ? clip.top() : clip.left();
        const double clipAlongTo = rotated ? clip.bottom() : clip.right();
        // Where offsets along the line start on the page: lines run rightward from x + 2,
        // rotated lines upward from 1 unit above the bottom edge.
        const double lineOrigin = rotated ? (box.y + box.height - 1) * uy : (box.x + 2) * ux;
        const auto pageSpan = [&](double from, double to) {
            return rotated ? std::pair(lineOrigin - to, lineOrigin - from) : std::pair(lineOrigin + from, lineOrigin + to);
        };
        constexpr double Tolerance = 0.05;  // report units a glyph may touch the edge by

        // What the box would lose within its own edges alone: more lost on the paper
        // means the paper's edge (or the printer's border) cuts it.
        LossCollector own;
        const auto ownLoss = [&](const WrappedLine &line, const std::vector<std::pair<double, QString>> &pieces,
                                 double baseline, double bandFrom, double bandTo) {
            if (!pastPaper)
                return;
            const double from = rotated ? boxClip.left() : boxClip.top();
            const double to = rotated ? boxClip.right() : boxClip.bottom();
            const double tolerance = Tolerance * across;
            if (bandTo <= from || bandFrom >= to || bandFrom < from - tolerance || baseline > to + tolerance)
                own.addLine(line);
            else
                LossesAlongLine(own, line, pieces, fm, pageSpan, rotated ? boxClip.top() : boxClip.left(),
                                rotated ? boxClip.bottom() : boxClip.right(), Tolerance * along);
        };

        // Along the box, in units: where lines start, where right lines end, the span
        // that centred and justified lines use. Rotated boxes run upward, so "start" is
        // the lower end there.
        const int spanUnits = wrapUnits;
        for (size_t i = 0; i < lines.size(); ++i) {
            WrappedLine &line = lines[i];
            const double baseline = (first + int(i) * step) * across + fm.ascent();
            const double bandFrom = baseline - fm.ascent();
            const double bandTo = baseline + fm.descent();
            // A line wholly outside the clip rectangle would draw nothing.
            if (bandTo <= clipAcrossFrom || bandFrom >= clipAcrossTo) {
                if (findLosses) {
                    loss.addLine(line);
                    ownLoss(line, {}, baseline, bandFrom, bandTo);
                }
                continue;
            }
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
            // The margin for glyphs that overhang their advance is wide; what stands out
            // of it is looked at more closely: the ink of the glyphs drawn, with a margin
            // for antialiasing.
            if (!layout.clipNeeded.back() && !clip.contains(extent) &&
                !InkInside(*fontInks[size_t(fontIndex)], fm, pieces, line.width, baseline, rotated, lineOrigin, clip))
                layout.clipNeeded.back() = true;

            if (findLosses) {
                const double tolerance = Tolerance * across;
                // A line reads while its letters stand whole down to the baseline; the
                // grid rows of the blanks are low enough to cut descenders, by design.
                const bool readable = bandFrom >= clipAcrossFrom - tolerance && baseline <= clipAcrossTo + tolerance;
                ownLoss(line, pieces, baseline, bandFrom, bandTo);
                if (!readable) {
                    // Only a sliver of the line shows, if anything.
                    loss.addLine(line);
                } else {
                    LossesAlongLine(loss, line, pieces, fm, pageSpan, clipAlongFrom, clipAlongTo, Tolerance * along);
                    // The part of the line that shows, for text over another box's text;
                    // the x-height band stands for the line.
                    const auto [from, to] = pageSpan(alongStart + overhang, alongEnd - overhang);
                    const double shownFrom = std::max(from, clipAlongFrom);
                    const double shownTo = std::min(to, clipAlongTo);
                    if (shownTo > shownFrom) {
                        LineInk ink;
                        ink.box = boxIndex;
                        ink.rect = rotated ? QRectF(QPointF(baseline - fm.xHeight(), shownFrom), QPointF(baseline, shownTo))
                                           : QRectF(QPointF(shownFrom, baseline - fm.xHeight()), QPointF(shownTo, baseline));
                        ink.rotated = rotated;
                        ink.chars = PlaceChars(pieces, fm);
                        for (PlacedChar &c : ink.chars) {
                            const auto [a, b] = pageSpan(c.from, c.to);
                            c.from = a;
                            c.to = b;
                        }
                        inks.push_back(std::move(ink));
                    }
                }
            }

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
        if (pastPaper && loss.lostCharacters() > own.lostCharacters())
            loss.addKind(OverflowKind::OffPaper);
        loss.append(std::move(notLaidOut));
    }
    if (!findLosses)
        return layout;

    // Text over the text of another box: the characters of a line whose middle lies in
    // the other line's shown extent.
    for (const LineInk &line : inks) {
        for (const LineInk &other : inks) {
            if (other.box == line.box || !line.rect.intersects(other.rect))
                continue;
            // The line that starts first runs into the other (a long name into the hours
            // column, not the hours into the name).
            const double lineStart = line.rotated ? -line.rect.bottom() : line.rect.left();
            const double otherStart = other.rotated ? -other.rect.bottom() : other.rect.left();
            if (line.rotated == other.rotated && lineStart > otherStart)
                continue;
            const double otherFrom = other.rotated ? other.rect.top() : other.rect.left();
            const double otherTo = other.rotated ? other.rect.bottom() : other.rect.right();
            const double lineFrom = line.rotated ? line.rect.top() : line.rect.left();
            const double lineTo = line.rotated ? line.rect.bottom() : line.rect.right();
            QString over;
            for (const PlacedChar &c : line.chars) {
                const double middle = (c.from + c.to) / 2;
                if (middle <= lineFrom || middle >= lineTo)
                    continue;  // cut off: not shown
                const bool inOther = line.rotated == other.rotated
                    ? middle > otherFrom && middle < otherTo
                    : (line.rotated ? QRectF(QPointF(line.rect.left(), c.from), QPointF(line.rect.right(), c.to))
                                    : QRectF(QPointF(c.from, line.rect.top()), QPointF(c.to, line.rect.bottom())))
                          .intersects(other.rect);
                if (inOther)
                    over.append(c.ch);
            }
            if (!over.trimmed().isEmpty())
                losses[size_t(line.box)].addNeighbour(other.box, over.trimmed());
        }
    }
    for (size_t i = 0; i < losses.size(); ++i)
        if (losses[i].any())
            layout.losses.push_back(losses[i].take(int(i)));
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

ReportPdfStream::ReportPdfStream(QIODevice *device) : m_device(device) {}

ReportPdfStream::~ReportPdfStream()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool ReportPdfStream::addReport(const Report &report, QString *errorText)
{
    const QString layoutError = ReportLayoutError(report);
    if (!layoutError.isEmpty()) {
        if (errorText)
            *errorText = layoutError;
        return false;
    }
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    if (!m_writer) {
        m_writer = std::make_unique<QPdfWriter>(m_device);
        m_writer->setCreator(QStringLiteral("Suplent"));
        m_writer->setResolution(1200);
        m_writer->setPageLayout(layout);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            if (errorText)
                *errorText = QStringLiteral("Не удалось начать вывод в PDF.");
            return false;
        }
    }
    for (const ReportPage &page : report.pages()) {
        if (m_pageCount > 0) {
            // A new orientation takes effect with the next page.
            if (m_writer->pageLayout().orientation() != layout.orientation())
                m_writer->setPageLayout(layout);
            m_writer->newPage();
        }
        ++m_pageCount;
        if (m_underlay) {
            m_painter->save();
            m_underlay(*m_painter, m_writer->resolution(), m_writer->resolution());
            m_painter->restore();
        }
        RenderReportPage(*m_painter, page, m_writer->resolution(), m_writer->resolution());
    }
    return true;
}

bool ReportPdfStream::finish(QString *errorText)
{
    if (!m_painter || !m_painter->end()) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось завершить вывод в PDF.");
        return false;
    }
    return true;
}

bool WriteReportPdf(const Report &report, QIODevice *device, QString *errorText)
{
    ReportPdfStream pdf(device);
    return pdf.addReport(report, errorText) && pdf.finish(errorText);
}

bool WriteReportPdf(const QString &fileName, const std::function<bool(ReportPdfStream &, QString *)> &produce,
                    QString *errorText, SpecialTarget special)
{
    return WriteReportPdfNative(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), produce, errorText, special);
}

bool WriteReportPdfNative(const QByteArray &nativeFileName,
                          const std::function<bool(ReportPdfStream &, QString *)> &produce, QString *errorText,
                          SpecialTarget special)
{
    // The whole PDF is made in memory first: the file is then written, checked
    // and put in place in one step, and a PDF that could not be made touches nothing.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString shown = ReadableFileName(nativeFileName);
    QString reason;
    {
        ReportPdfStream pdf(&buffer);
        if (!produce(pdf, &reason) || !pdf.finish(&reason)) {
            if (errorText)
                *errorText = QStringLiteral("Не удалось записать файл «%1»: %2").arg(shown, reason);
            return false;
        }
    }
    FileWriteOptions options;
    options.special = special;
    if (WriteWholeFile(nativeFileName, bytes, errorText, options))
        return true;
    // The message names the file as the user reads its name.
    if (errorText)
        errorText->replace(QFile::decodeName(nativeFileName), shown);
    return false;
}

bool WriteReportPdfNative(const Report &report, const QByteArray &nativeFileName, QString *errorText,
                          SpecialTarget special)
{
    return WriteReportPdfNative(
        nativeFileName, [&report](ReportPdfStream &pdf, QString *reason) { return pdf.addReport(report, reason); },
        errorText, special);
}

bool WriteReportPdf(const Report &report, const QString &fileName, QString *errorText, SpecialTarget special)
{
    return WriteReportPdf(
        fileName, [&report](ReportPdfStream &pdf, QString *reason) { return pdf.addReport(report, reason); },
        errorText, special);
}
