/*
 * Finds what would not print properly on a report's pages and words it for the user.
 * OverflowingBoxes lays out each page, turns the reported losses into OverflowBox entries and lets
 * AddImpossibleDates append the page's nonexistent dates. OverflowMessages passes those entries
 * one by one to OverflowMessage, which picks the wording by the kinds flags.
 */
#include "printing/overflow.h"

#include "document/dates.h"
#include "printing/reportrenderer.h"

#include <QImage>

namespace {

// The resolution the PDF is written at: losses are found as the PDF and the printer
// lay the page out.
constexpr double LayoutDpi = 1200;

// The longest piece of text a message quotes.
constexpr qsizetype QuoteLength = 60;

// Falls back in steps: the caller's caption, then ItemName if there is no function or it returns
// an empty string, and for a box without an item the start of its own text.
QString CaptionOf(const TextBox &box, const ItemCaptionFunction &caption)
{
    if (box.item) {
        const QString text = caption ? caption(*box.item) : QString();
        return text.isEmpty() ? ItemName(*box.item) : text;
    }
    return QStringLiteral("надпись «%1»").arg(box.lines.join(u' ').left(QuoteLength));
}

// more says that text was already shortened by the caller, so the ellipsis appears even under 60
// characters. Trimming follows the cut, so no space is left before the ellipsis.
QString Quote(const QString &text, bool more)
{
    QString shown = text.left(QuoteLength).trimmed();
    if (more || text.size() > QuoteLength)
        shown += u'…';
    return QStringLiteral("«%1»").arg(shown);
}

// The dates of the page's boxes that do not exist, as the report's edition lays dates out.
void AddImpossibleDates(const Report &report, const ReportPage &page, int pageIndex, std::vector<OverflowBox> &out)
{
    if (report.edition < 0)
        return;
    // Returns the first box showing the field, or -1 if the page has none; textOf turns -1 into an
    // empty string.
    const auto boxOf = [&page](Field f) {
        const ItemRef item = ItemRef::field(f);
        for (size_t i = 0; i < page.boxes.size(); ++i)
            if (page.boxes[i].item == item)
                return int(i);
        return -1;
    };
    const auto textOf = [&page](int box) { return box < 0 ? QString() : page.boxes[size_t(box)].lines.join(u' '); };
    for (const RecordDate &date : RecordDates(report.edition)) {
        const int year = boxOf(date.year);
        const int day = date.whole ? year : boxOf(date.day);
        const int month = date.whole ? year : boxOf(date.month);
        // The entry is attached to the first part present, in the order day, month, year. A date
        // with no box on this page is skipped.
        const int shown = day >= 0 ? day : month >= 0 ? month : year;
        if (shown < 0)
            continue;
        const DateCheck check = date.whole ? CheckWholeDate(textOf(year), QDate::currentDate())
                                           : CheckDateParts(textOf(day), textOf(month), textOf(year));
        if (check.state != DateCheck::Impossible)
            continue;
        OverflowBox o;
        o.page = pageIndex;
        o.box = shown;
        o.item = page.boxes[size_t(shown)].item;
        const QString name = DateName(date.of);
        o.caption = name.left(1).toUpper() + name.mid(1);
        o.kinds = OverflowKind::ImpossibleDate;
        // simplified() closes the gap of an empty part: "31", "" and "2020" become "31 2020".
        o.date = date.whole ? textOf(year)
                            : QStringList{textOf(day), textOf(month), textOf(year)}.join(u' ').simplified();
        o.dateProblem = check.problem;
        out.push_back(std::move(o));
    }
}

} // namespace

std::vector<OverflowBox> OverflowingBoxes(const Report &report, const ItemCaptionFunction &caption)
{
    std::vector<OverflowBox> result;
    // One pixel is enough, as the image only carries the resolution for the layout. QImage stores
    // whole dots per metre: 1200 / 0.0254 is rounded to 47244.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
    device.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
    int pageIndex = 0;
    for (const ReportPage &page : report.pages()) {
        const ReportPageLayout layout = LayoutReportPage(page, &device, LayoutDpi, LayoutDpi, true);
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
            // A negative index means no neighbour is involved, and the neighbour members keep
            // their defaults.
            if (loss.neighbour >= 0) {
                const TextBox &neighbour = page.boxes[size_t(loss.neighbour)];
                o.neighbour = loss.neighbour;
                o.neighbourItem = neighbour.item;
                o.neighbourCaption = CaptionOf(neighbour, caption);
                o.intoNeighbour = loss.intoNeighbour;
            }
            result.push_back(std::move(o));
        }
        // Runs after the page's losses, so entries stay grouped by page; a box with both troubles
        // appears twice.
        AddImpossibleDates(report, page, pageIndex, result);
        ++pageIndex;
    }
    return result;
}

QString OverflowMessage(const OverflowBox &box)
{
    if (box.kinds & OverflowKind::ImpossibleDate)
        return QStringLiteral("Нет такой даты: %1 — %2: %3").arg(box.caption, Quote(box.date, false), box.dateProblem);
    QStringList parts;
    if (box.kinds & (OverflowKind::TooWide | OverflowKind::TooManyLines)) {
        // The quote holds the characters shown plus at most one separating space per piece.
        const qsizetype quoted = box.lost.size() - box.lost.count(u' ');
        // For a lost text "ab cd" quoted is 5 - 1 = 4: with lostCharacters at 4 the quote is
        // complete, with 9 it ends in an ellipsis.
        parts << QStringLiteral("не видно %1").arg(Quote(box.lost, box.lostCharacters > quoted));
    }
    if (box.kinds & OverflowKind::IntoNeighbour)
        parts << QStringLiteral("%1 заходит на поле «%2»").arg(Quote(box.intoNeighbour, false), box.neighbourCaption);
    // Passing both strings in one arg() call keeps a "%2" inside the caption from being replaced.
    // A box with both kinds of loss gets its parts joined by "; ".
    return QStringLiteral("Не помещается: %1 — %2").arg(box.caption, parts.join(QStringLiteral("; ")));
}

QStringList OverflowMessages(const Report &report, const ItemCaptionFunction &caption)
{
    QStringList lines;
    for (const OverflowBox &box : OverflowingBoxes(report, caption))
        lines << OverflowMessage(box);
    return lines;
}
