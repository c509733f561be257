#pragma once
// Drawing a report onto any paint device: the preview, the printer, a PDF file, an image.
//
// The drawing rules are part of the calibration of every sheet:
// - the font's character (em) height is round(size x 96 / 72) report units, the line
//   step that height + 2 units;
// - each line of a box wraps at spaces to width - 4 (rotated boxes: height - 2);
// - normal boxes: the first line's character cell starts 1 unit below y; left text starts
//   at x + 2, right text ends at x + width - 3, centred text is centred between x + 2 and
//   x + width - 2 (the odd unit of the halved difference dropped), justified text fills
//   x + 2 to x + width - 2;
// - rotated boxes: the text is turned 90 degrees counter-clockwise and reads upward, the
//   first line's top edge at x + 2; code 4 starts 1 unit above the bottom edge, code 5
//   ends 1 unit below the top edge, code 6 is centred along the box;
// - everything is clipped to (x, y) - (x + width + 1, y + height + 1).
// Texts are drawn literally, character for character.
#include "printing/report.h"
#include "text/fileio.h"

#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QImage;
class QPainter;
class QPaintDevice;
class QPdfWriter;

// One piece of text placed on the page, in the painter's logical coordinates.
struct ReportTextRun {
    int font = 0;         // index into ReportPageLayout::fonts
    int box = 0;          // index of the box on the page; runs of one box are adjacent
    QPointF origin;       // start of the baseline (rotated runs: its lower end)
    bool rotated = false; // turned 90 degrees counter-clockwise
    QString text;
};

// What one box's text loses on paper (see overflow.h for the kinds).
struct ReportBoxLoss {
    int box = 0;
    int kinds = 0;                // OverflowKind bits
    QString lost;                 // the start of what does not show, in reading order
    qsizetype lostCharacters = 0; // spaces not counted
    qsizetype lostWords = 0;
    int neighbour = -1;           // the first box whose area the text runs into
    QString intoNeighbour;        // the text over that box's area
};

struct ReportPageLayout {
    std::vector<QFont> fonts;
    std::vector<QRectF> clips;        // per box of the page
    std::vector<char> clipNeeded;     // per box: some text reaches beyond its clip rectangle
    std::vector<ReportTextRun> runs;
    std::vector<ReportBoxLoss> losses; // boxes that lose text, when asked for
    struct Rule {
        QLineF line;
        double penWidth = 0;
    };
    std::vector<Rule> rules;          // lines of the page, in the painter's units
};

// The typeface that stands for `name` here: the name itself when the system has it,
// otherwise a metric-compatible face ("Arial" -> "Liberation Sans").
QString ResolveReportFontFamily(const QString &name);

// Places every line of every box of `page` that can show. The painter's (or device's)
// coordinate system has its origin at the sheet's top-left corner and dpiX / dpiY logical
// units per inch; `device` gives the font resolution and metrics. With `findLosses` the
// layout also lists the boxes whose text does not wholly show.
//
// The work for a box is bounded by what can show in it plus one pass over its text:
// wrapping stops after the last line that reaches into the box, and a line is measured
// over at most ReportLineLimit characters (a longer one is cut there; no A4 sheet shows
// that many characters in one line at any font size).
// Losses are found within the sheet too, less `unprintableMm` (the border, in millimetres,
// a printer cannot print on).
ReportPageLayout LayoutReportPage(const ReportPage &page, const QPaintDevice *device, double dpiX, double dpiY,
                                  bool findLosses = false, const QMarginsF &unprintableMm = {});
inline constexpr qsizetype ReportLineLimit = 4096;

// Draws a laid-out page: black text, each box clipped to its rectangle.
void PaintReportPage(QPainter &painter, const ReportPageLayout &layout);

// LayoutReportPage + PaintReportPage with the painter's device.
void RenderReportPage(QPainter &painter, const ReportPage &page, double dpiX, double dpiY);
// The same at the resolution of the painter's device (printer, PDF writer, image).
void RenderReportPage(QPainter &painter, const ReportPage &page);

// Empty when the report can be laid out and shown; otherwise the reason, for the user.
QString ReportLayoutError(const Report &report);

// The page at `dpi` as a white A4 image.
QImage RenderReportPageImage(const ReportPage &page, double dpi);

// An A4 PDF written page after page into an open device, each page's origin at the
// sheet's corner; a landscape report's pages are landscape. Only the page being drawn
// is held in memory.
class ReportPdfStream {
public:
    explicit ReportPdfStream(QIODevice *device);
    ~ReportPdfStream();
    ReportPdfStream(const ReportPdfStream &) = delete;
    ReportPdfStream &operator=(const ReportPdfStream &) = delete;
    // Adds the report's pages after those added before.
    bool addReport(const Report &report, QString *errorText);
    // Drawn under the text of every page added from now on (a proof's blank), with the
    // painter's origin at the sheet's corner and its resolution; none by default.
    using Underlay = std::function<void(QPainter &painter, double dpiX, double dpiY)>;
    void setUnderlay(Underlay underlay) { m_underlay = std::move(underlay); }
    // Ends the document; false when nothing was added or the end could not be written.
    bool finish(QString *errorText);
    int pageCount() const { return m_pageCount; }

private:
    QIODevice *m_device;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pageCount = 0;
    Underlay m_underlay;
};

// Writes the PDF whose pages `produce` adds into `fileName`. The file is replaced only
// when `produce` succeeded and the whole PDF was written. On failure returns false and a
// message naming the file.
bool WriteReportPdf(const QString &fileName, const std::function<bool(ReportPdfStream &, QString *)> &produce,
                    QString *errorText, SpecialTarget special = SpecialTarget::Refuse);

// Writes the report as an A4 portrait PDF, one page per report page, whose origin is the
// sheet's corner. The file is replaced only when the whole PDF was written. On failure
// returns false and a message naming the file. A FIFO or character device named as
// the file is written into only with SpecialTarget::WriteInto.
bool WriteReportPdf(const Report &report, const QString &fileName, QString *errorText,
                    SpecialTarget special = SpecialTarget::Refuse);
// The same two under a file name's own bytes (a name given in Windows-1251 keeps them).
bool WriteReportPdfNative(const QByteArray &nativeFileName,
                          const std::function<bool(ReportPdfStream &, QString *)> &produce, QString *errorText,
                          SpecialTarget special = SpecialTarget::Refuse);
bool WriteReportPdfNative(const Report &report, const QByteArray &nativeFileName, QString *errorText,
                          SpecialTarget special = SpecialTarget::Refuse);
// The same into an open device (for instance a buffer).
bool WriteReportPdf(const Report &report, QIODevice *device, QString *errorText);
