#pragma once
// A scan of a blank for the tests: white A4 with one solid blue square, 50 to 70 mm from
// the left edge and 100 to 120 mm from the top, as a PNG, a JPEG or page 2 of a PDF.
#include "printing/report.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace blankfixture {

inline constexpr double SquareLeft = 50, SquareTop = 100, SquareSize = 20;  // millimetres
inline const QColor SquareColour(0, 0, 255);

// Two pixels a millimetre.
inline QImage Picture()
{
    QImage image(420, 594, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRectF(SquareLeft * 2, SquareTop * 2, SquareSize * 2, SquareSize * 2), SquareColour);
    return image;
}

inline bool WritePicture(const QString &file, const char *format)
{
    return Picture().save(file, format, 95);
}

// Page 1 is empty; page 2 holds the square.
inline bool WritePdf(const QString &file)
{
    QPdfWriter pdf(file);
    pdf.setResolution(72);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    pdf.newPage();
    const double pt = 72 / 25.4;
    p.fillRect(QRectF(SquareLeft * pt, SquareTop * pt, SquareSize * pt, SquareSize * pt), SquareColour);
    return p.end();
}

// A sheet with one line of text well away from the square, going on `blank`.
inline Report SheetOn(const QString &blank)
{
    Report r;
    r.ResetReport();
    AddLine(r.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
    r.blank = blank;
    return r;
}

// The mean of a (2r+1)-pixel square around `centre`, per channel.
inline QColor MeanAround(const QImage &image, QPointF centre, int r = 2)
{
    double red = 0, green = 0, blue = 0;
    int n = 0;
    for (int y = int(centre.y()) - r; y <= int(centre.y()) + r; ++y)
        for (int x = int(centre.x()) - r; x <= int(centre.x()) + r; ++x) {
            if (!image.valid(x, y))
                continue;
            const QRgb p = image.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
            ++n;
        }
    if (n == 0)
        return QColor();
    return QColor(int(red / n), int(green / n), int(blue / n));
}

// The square, dimmed under the text: bluish, lighter than the square itself.
inline bool DimmedSquare(const QColor &c)
{
    return c.blue() > 200 && c.blue() - c.red() > 60 && c.red() > 90;
}

// Plain paper there.
inline bool White(const QColor &c)
{
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

} // namespace blankfixture
