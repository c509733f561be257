// Suplent: the desktop program.
#include "main/appinfo.h"
#include "main/mainform.h"
#include "main/platform.h"
#include "text/codepage.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Suplent"));

    if (!cp1251::available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                              QStringLiteral("В этой системе нет кодировки Windows-1251, без которой "
                                             "файлы данных записались бы с искажениями.\n"
                                             "Программа будет закрыта."));
        return 1;
    }

    QStringList arguments = QApplication::arguments().mid(1);
    // Hidden option of the start-up benchmark: show the window, then quit at once.
    const bool quitAfterShow = arguments.removeAll(QStringLiteral("--quit-after-show")) > 0;

    MainFormOptions options;
    options.programDir = QApplication::applicationDirPath();
    options.programFile = QApplication::applicationFilePath();
    options.desktopDataHome = UserDataFolder();
    options.arguments = arguments;
    TMainForm form(options);
    form.show();
    if (quitAfterShow)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
