// Suplent: the desktop program.
#include "printing/sheetpdfcommand.h"
#include "printing/widgets/reportpreview.h"
#include "text/codepage.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    // "--pdf OUT.pdf --sheet NAME ..." or "--print PRINTER --sheet NAME ...": one sheet
    // into a PDF file or onto a printer queue, without a window.
    if (IsSheetPdfCommandLine(argc, argv))
        return RunSheetPdfCommandLine(argc, argv, PrintReportToPrinter);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Suplent"));
    QApplication::setApplicationDisplayName(QStringLiteral("Приложение к Диплому"));

    if (!cp1251::available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                              QStringLiteral("В этой системе нет кодировки Windows-1251, без которой "
                                             "файлы данных записались бы с искажениями.\n"
                                             "Программа будет закрыта."));
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Приложение к Диплому"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
