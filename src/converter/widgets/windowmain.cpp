// The converter's window, built as a module of its own: SupConv loads it only when it
// shows the window, so that converting from the command line needs QtCore alone.
#include "converter/supsettings.h"
#include "converter/widgets/supconvform.h"
#include "settings/programfiles.h"
#include "widgets/qttexts.h"

#include <QApplication>
#include <QIcon>

extern "C" Q_DECL_EXPORT int SupConvWindowMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SupConv"));
    QApplication::setApplicationDisplayName(QStringLiteral("Конвертер файлов Suplent"));
    QGuiApplication::setDesktopFileName(QStringLiteral("supconv"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("suplent")));
    // The folder picker's buttons and texts in Russian, as in Suplent.
    InstallRussianQtTexts();
    const QString programFolder = QCoreApplication::applicationDirPath();
    const supconv::ConverterSettings settings = supconv::ReadProgramConverterSettings(programFolder);
    // Run from its build folder it proposes that folder; installed (in /usr/bin, no
    // place for data files) it proposes nothing and its pickers open at home.
    TSupConvForm form(IsInstalledProgram(programFolder) ? QString() : programFolder, settings);
    form.show();
    return QApplication::exec();
}
