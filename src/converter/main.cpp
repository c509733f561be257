// SupConv: converts folder trees of older data files.
#include "text/codepage.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!cp1251::available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                              QStringLiteral("В этой системе нет кодировки Windows-1251.\n"
                                             "Программа будет закрыта."));
        return 1;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Suplent Files Converter"));
    window.show();
    return app.exec();
}
