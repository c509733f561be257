#pragma once
// Small pictures of the toolbar and the About window: the desktop style's own
// where it has one, otherwise drawn here.
#include <QIcon>
#include <QPixmap>

class QStyle;

namespace icons {

QIcon open(const QStyle *style);
QIcon save(const QStyle *style);
QIcon settings();
QIcon about(const QStyle *style);
QIcon exit(const QStyle *style);
// A printer with a sheet showing `mark` (a page number or empty).
QIcon print(const QString &mark = QString());
QPixmap aboutPicture(int size);

} // namespace icons
