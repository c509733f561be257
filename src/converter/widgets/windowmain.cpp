// The converter's window, built as a module of its own: SupConv loads it only when it
// shows the window, so that converting from the command line needs QtCore alone.
#include "converter/supsettings.h"
#include "converter/widgets/supconvform.h"
#include "settings/programfiles.h"

#include <QApplication>
#include <QIcon>

extern "C" Q_DECL_EXPORT int SupConvWindowMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SupConv"));
    QApplication::setApplicationDisplayName(QStringLiteral("Suplent Files Converter"));
    QGuiApplication::setDesktopFileName(QStringLiteral("supconv"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("suplent")));
    const QString programFolder = QCoreApplication::applicationDirPath();
    const supconv::ConverterSettings settings = supconv::ReadConverterSettings(ProgramSettingsFile(programFolder));
    TSupConvForm form(programFolder, settings);
    form.show();
    return QApplication::exec();
}
