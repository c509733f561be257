#include "main/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QtMath>

namespace icons {

namespace {

constexpr int Size = 16;

QPixmap canvas(int size = Size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawPrinter(QPainter &p, const QString &mark)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // Sheet coming out of the top.
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(4, 0, 8, 7);
    // Body.
    p.setBrush(QColor(120, 130, 145));
    p.drawRect(1, 6, 14, 6);
    // Paper tray.
    p.setBrush(Qt::white);
    p.drawRect(3, 11, 10, 4);
    p.setPen(QColor(60, 160, 60));
    p.drawPoint(13, 8);
    if (!mark.isEmpty()) {
        QFont f = p.font();
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(4, 0, 9, 7), Qt::AlignCenter, mark);
    }
}

} // namespace

QIcon open(const QStyle *style)
{
    return style->standardIcon(QStyle::SP_DialogOpenButton);
}

QIcon save(const QStyle *style)
{
    return style->standardIcon(QStyle::SP_DialogSaveButton);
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
        p.save();
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.restore();
    }
    p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
    return QIcon(pixmap);
}

QIcon about(const QStyle *style)
{
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

QIcon exit(const QStyle *style)
{
    return style->standardIcon(QStyle::SP_DialogCloseButton);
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
    p.drawPath(ribbon);
    p.setBrush(QColor(210, 60, 50));
    p.drawEllipse(QPointF(48, 46), 9, 9);
    p.setBrush(QColor(240, 200, 90));
    p.drawEllipse(QPointF(48, 46), 5, 5);
    return pixmap;
}

} // namespace icons
