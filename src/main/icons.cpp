/*
 * Paints the program's small pictures in code. Each function makes a transparent pixmap, lays
 * shapes on it from back to front and returns the result; nothing is cached, so every call paints
 * anew. The toolbar icons use a 16 x 16 grid, while the About picture is designed on 64 x 64 units
 * and scaled. Because QPixmap is used, the application object must exist before any of these is
 * called.
 */
#include "main/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace icons {

namespace {

constexpr int Size = 16;

QPixmap canvas(int size = Size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content; without the fill, leftovers could show around the
    // shapes.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Digits as 3 x 5 dots, for marks too small for any font.
constexpr const char *DigitDots[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
};

void drawPrinter(QPainter &p, const QString &mark)
{
    // Whole-pixel shapes stay sharp this way; smoothing would blur the tiny digit.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Sheet coming out of the top.
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(4, 0, 8, 7);
    // Body.
    p.setBrush(QColor(120, 130, 145));
    // Painted over the foot of the sheet from row 6 down, which leaves rows 1 to 5 white: just the
    // height of a digit.
    p.drawRect(1, 6, 14, 6);
    // Paper tray.
    p.setBrush(Qt::white);
    p.drawRect(3, 11, 10, 4);
    p.setPen(QColor(60, 160, 60));
    p.drawPoint(13, 8);
    // The mark on the sheet: one digit, centred in its inside (5..11, 1..6).
    if (mark.size() == 1 && mark.at(0).isDigit() && mark.at(0).digitValue() >= 0) {
        // The string runs row by row, so dot i stands in column i % 3 and row i / 3. For "3", i =
        // 5 is set and lands at x = 7 + 2 = 9, y = 1 + 1 = 2. Any mark other than a single digit
        // leaves the sheet blank.
        const char *dots = DigitDots[mark.at(0).digitValue()];
        // With a pen, each 1 x 1 dot would gain an outline and run into its neighbours.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int i = 0; i < 15; ++i)
            if (dots[i] == '1')
                p.drawRect(QRect(7 + i % 3, 1 + i / 3, 1, 1));
    }
}

void begin(QPixmap &pixmap, QPainter &p)
{
    p.begin(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
}

// A round badge filling the picture, for a sign drawn on it.
void beginDisc(QPixmap &pixmap, QPainter &p, const QColor &outline, const QColor &fill)
{
    begin(pixmap, p);
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    // Radius 6.8 plus half the pen reaches 7.3 from the centre, so the rim stays inside the 16
    // pixels.
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
}

} // namespace

QIcon open()
{
    // An open folder.
    QPixmap pixmap = canvas();
    // Declared after the pixmap, so it is destroyed first; a painter must not outlive what it
    // paints on.
    QPainter p;
    begin(pixmap, p);
    p.setPen(QPen(QColor(150, 110, 30), 1));
    p.setBrush(QColor(230, 190, 90));
    // Half-pixel corners centre the 1-wide outline on whole pixels, which keeps straight edges
    // crisp despite smoothing.
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(QColor(250, 215, 120));
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
    return QIcon(pixmap);
}

QIcon save()
{
    // A diskette: body, label and shutter.
    QPixmap pixmap = canvas();
    QPainter p;
    begin(pixmap, p);
    p.setPen(QPen(QColor(30, 50, 90), 1));
    p.setBrush(QColor(60, 100, 170));
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 7, 5));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(4, 9, 8, 5));
    // The body colour again, so the shutter looks like a slot cut through the white.
    p.setBrush(QColor(60, 100, 170));
    p.drawRect(QRectF(9, 3, 1.5, 3));
    return QIcon(pixmap);
}

QIcon settings()
{
    // A gear: a ring with eight teeth.
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(95, 105, 120));
    for (int i = 0; i < 8; ++i) {
        // Saving and restoring keeps the turns from adding up: without it the third tooth would
        // stand at 45 + 90 = 135 degrees instead of 90.
        p.save();
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.restore();
    }
    // Covers the inner ends of the teeth, leaving 7.5 - 5.2 = 2.3 of each outside.
    p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
    return QIcon(pixmap);
}

QIcon about()
{
    // A blue disc with a white "i".
    QPixmap pixmap = canvas();
    QPainter p;
    beginDisc(pixmap, p, QColor(20, 70, 150), QColor(50, 110, 200));
    // The badge's outline pen is still set and would edge the white sign.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRect(QRectF(6.9, 6.6, 2.2, 6));
    return QIcon(pixmap);
}

QIcon exit()
{
    // A red disc with a white cross.
    QPixmap pixmap = canvas();
    QPainter p;
    beginDisc(pixmap, p, QColor(150, 30, 30), QColor(210, 55, 50));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
    p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
    return QIcon(pixmap);
}

QIcon print(const QString &mark)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    drawPrinter(p, mark);
    return QIcon(pixmap);
}

QPixmap aboutPicture(int size)
{
    // A diploma with a seal: a sheet, a few lines of text and a red ribbon.
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with the shapes: at size 128 the factor is 2 and the 1.5 outline
    // becomes 3 wide.
    const qreal s = size / 64.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(90, 70, 40), 1.5));
    p.setBrush(QColor(250, 244, 225));
    p.drawRoundedRect(QRectF(6, 4, 44, 56), 3, 3);
    p.setPen(QPen(QColor(120, 110, 95), 2));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(13, 16 + i * 7), QPointF(i == 0 ? 43 : 40 - (i % 2) * 6, 16 + i * 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 40));
    QPainterPath ribbon;
    ribbon.moveTo(44, 48);
    ribbon.lineTo(40, 62);
    ribbon.lineTo(46, 58);
    ribbon.lineTo(50, 63);
    ribbon.lineTo(52, 48);
    // Filling closes the open path by itself. The ribbon comes before the seal, whose disc then
    // hides its top edge.
    p.drawPath(ribbon);
    p.setBrush(QColor(210, 60, 50));
    p.drawEllipse(QPointF(48, 46), 9, 9);
    p.setBrush(QColor(240, 200, 90));
    p.drawEllipse(QPointF(48, 46), 5, 5);
    return pixmap;
}

} // namespace icons
