#pragma once
// Small pictures of the toolbar and the About window, drawn here: no font and
// no icon theme is loaded for them, so they cost nothing at start-up.
#include <QIcon>
#include <QPixmap>

namespace icons {

QIcon open();
QIcon save();
QIcon settings();
QIcon about();
QIcon exit();
// A printer with a sheet showing `mark` (one digit, or nothing).
QIcon print(const QString &mark = QString());
QPixmap aboutPicture(int size);

} // namespace icons
