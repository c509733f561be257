#pragma once
// The scan or photo of a blank under the text: on the screen, to see where the text lands
// on the printed form, and in a proof PDF. It never goes to a printer or into a normal PDF.
//
// The picture stands for the whole A4 sheet: at 100 % it is stretched over the page from
// the sheet's corner; the scale grows or shrinks it from that corner, and the shift moves
// it (a scan is rarely straight on the glass, and a photo is rarely the paper's size).
#include <QImage>
#include <QRectF>
#include <QString>

#include <atomic>

class QPainter;
class Report;
struct BlankScan;

// How far the picture is dimmed toward white, so the text over it stays readable.
inline constexpr double BlankScanOpacity = 0.4;

// The picture of `file`: a PNG or JPEG image, or page `page` of a PDF file (rendered
// by pdftoppm from poppler-utils), at no more than the preview and the proof need (an
// A4 sheet at 200 dpi). A null image, with the reason in Russian, when the file cannot
// be read: missing, not a file, cut short, or a PDF page larger than A3. The PDF tools
// run with bounded memory and time and end when `cancel` is set or the program ends.
// Safe to call off the window's thread.
QImage LoadBlankScan(const QString &file, int page, QString *error, const std::atomic_bool *cancel = nullptr);

// The size a picture of `full` pixels is read at (the same when it is small enough).
QSize BlankScanReadSize(const QSize &full);

// True for a file LoadBlankScan reads as a PDF.
bool IsPdfFile(const QString &file);

// Where the picture goes on a page drawn at dpiX, dpiY (origin at the sheet's corner).
QRectF BlankScanRect(const BlankScan &placing, double dpiX, double dpiY, double extraXMm = 0, double extraYMm = 0);

// Draws the picture dimmed under a page drawn at dpiX, dpiY with its origin at the
// sheet's corner, placed by `placing` and moved further by extraXMm, extraYMm.
void PaintBlankScan(QPainter &painter, const QImage &image, const BlankScan &placing, double dpiX, double dpiY,
                    double extraXMm = 0, double extraYMm = 0);

// The proof's file name for a sheet's PDF name: "Диплом.pdf" -> "Диплом-проба.pdf".
QString ProofPdfFileName(const QString &pdfFileName);

// Writes the report as a PDF with the picture under every page. The file is replaced only
// when the whole PDF was written; on failure false and a message naming the file.
bool WriteProofPdf(const Report &report, const QImage &image, const BlankScan &placing, const QString &fileName,
                   QString *errorText);
