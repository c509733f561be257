// Suplent: the desktop program.
#include "cli/programinfo.h"
#include "cli/registercommand.h"
#include "main/mainform.h"
#include "main/pages/arrangement.h"
#include "main/pages/documentpages.h"
#include "main/platform.h"
#include "cli/groupfromcommand.h"
#include "cli/sheetcommand.h"
#include "printing/widgets/reportpreview.h"
#include "text/codepage.h"
#include "text/nativenames.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <cstring>
#include <vector>

namespace {

// Quits the program once the watched window has been painted for the first time.
class QuitAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // Hidden options of the start-up benchmark: show the window, then quit at
    // once, or once every page has been built in the background.
    bool quitAfterShow = false;
    bool quitAfterBuild = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--quit-after-show") == 0)
            quitAfterShow = true;
        else if (i > 0 && std::strcmp(argv[i], "--quit-after-build") == 0)
            quitAfterBuild = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    args.push_back(nullptr);

    // "--help" and "--version" alone: what the program does, and its version.
    if (IsProgramInfoCommandLine(count, args.data())) {
        QTextStream out(stdout);
        return RunProgramInfoCommand(QString::fromLocal8Bit(args[1]), out);
    }
    // "--group-from TABLE --template FILE.sup --out FOLDER ...": a grade sheet into data files.
    if (IsGroupFromCommandLine(count, args.data()))
        return RunGroupFromCommandLine(
            count, args.data(),
            [](const QString &path, std::vector<TableSheet> *sheets, QString *error) {
                return ReadTableFile(path, sheets, error);
            },
            [](const ItemRef &item, int edition) { return pages::ItemCaption(item, edition); });
    // "--register OUT.xlsx FILE|FOLDER...": the register of issued documents, without a window.
    if (IsRegisterCommandLine(count, args.data()))
        return RunRegisterCommandLine(count, args.data());

    // "--pdf OUT.pdf --sheet NAME ..." or "--print PRINTER --sheet NAME ...": one sheet
    // into a PDF file or onto a printer queue, without a window.
    if (IsSheetPdfCommandLine(count, args.data()))
        return RunSheetPdfCommandLine(count, args.data(), PrintReportToPrinter, pages::ItemCaption,
                                      PrinterUnprintableMargins);

    QApplication app(count, args.data());
    QApplication::setApplicationName(QStringLiteral("Suplent"));
    // The desktop shows the window under the menu entry and icon the package installs.
    QGuiApplication::setDesktopFileName(QStringLiteral("suplent"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("suplent")));
    InstallRussianQtTexts();

    if (!cp1251::available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                              QStringLiteral("В этой системе нет кодировки Windows-1251, без которой "
                                             "файлы данных записались бы с искажениями.\n"
                                             "Программа будет закрыта."));
        return 1;
    }

    MainFormOptions options;
    options.programDir = QApplication::applicationDirPath();
    options.programFile = QApplication::applicationFilePath();
    options.desktopDataHome = UserDataFolder();
    // The data file's name as the desktop passed its bytes: one written in
    // Windows-1251 on an older machine reads as such (Qt would garble it).
    for (int i = 1; i < count; ++i)
        options.arguments << ReadableFileName(QByteArray(args[size_t(i)]));
    options.buildPagesWhenNeeded = true;
    // The window saves what it keeps ("Sup.ini") when it closes. At exit it is
    // left to the operating system rather than taken down widget by widget; a
    // static pointer keeps it reachable for leak checkers.
    static TMainForm *form = nullptr;
    form = new TMainForm(options);
    QuitAfterFirstPaint quitter;
    if (quitAfterShow)
        form->installEventFilter(&quitter);
    if (quitAfterBuild) {
        QObject::connect(form->findChild<DocumentPages *>(), &DocumentPages::allPagesBuilt, qApp,
                         &QCoreApplication::quit, Qt::QueuedConnection);
    }
    form->show();
    return app.exec();
}
