#pragma once
// Reads a printed calibration sheet the way a person with a ruler does: the distance
// from each paper edge to the line of a cross, on a raster of the page.
#include "printing/calibration.h"

#include <QImage>

#include <cmath>
#include <optional>

namespace calibrationreading {

// Centre of the dark run met along a row (horizontal) or a column, in pixels, searched
// between `from` and `to`; nothing when no dark pixel lies there.
inline std::optional<double> darkCentre(const QImage &image, bool alongRow, int fixed, int from, int to)
{
    double sum = 0;
    int count = 0;
    for (int i = std::max(0, from); i < to; ++i) {
        const int x = alongRow ? i : fixed;
        const int y = alongRow ? fixed : i;
        if (x >= image.width() || y >= image.height())
            break;
        if (qGray(image.pixel(x, y)) < 128) {
            sum += i + 0.5;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// The four distances in millimetres from a page raster at `dpi`; nothing when a line
// is missing. Each line is met 10 mm from its cross's centre, away from the other line
// and the letter, which holds for shifts of up to 10 mm.
inline std::optional<CalibrationReadings> read(const QImage &image, double dpi)
{
    using namespace Calibration;
    const double px = dpi / 25.4;
    const auto at = [px](double mm) { return int(std::lround(mm * px)); };
    // The paper's edges are the raster's edges.
    const double w = image.width() / px;
    const double h = image.height() / px;
    const double a = MarkInset;
    const double near = 10.0;
    const auto aVertical = darkCentre(image, true, at(a - near), 0, at(2 * a));
    const auto aHorizontal = darkCentre(image, false, at(a - near), 0, at(2 * a));
    const auto bVertical = darkCentre(image, true, at(h - a + near), at(w - 2 * a), at(w));
    const auto bHorizontal = darkCentre(image, false, at(w - a + near), at(h - 2 * a), at(h));
    if (!aVertical || !aHorizontal || !bVertical || !bHorizontal)
        return std::nullopt;
    CalibrationReadings r;
    r.leftToA = *aVertical / px;
    r.topToA = *aHorizontal / px;
    r.rightToB = w - *bVertical / px;
    r.bottomToB = h - *bHorizontal / px;
    return r;
}

// Where the ink of a page lies, in millimetres from the paper's top-left corner: the
// edges of all ink and its centre of mass. Two prints of one sheet agree in all six when
// they land at the same place, whatever fonts a print system put into its PDF.
struct Ink {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double centreX = 0;
    double centreY = 0;
};

inline std::optional<Ink> ink(const QImage &image, double dpi)
{
    const double px = dpi / 25.4;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    double sumX = 0, sumY = 0;
    long long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
            sumX += x + 0.5;
            sumY += y + 0.5;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return Ink{left / px, top / px, right / px, bottom / px, sumX / count / px, sumY / count / px};
}

} // namespace calibrationreading
