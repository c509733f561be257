// SupConv: converts folder trees of data files written by older versions.
// Without arguments it shows its window; with arguments it converts from the
// command line and needs no display.
#include "converter/commandline.h"
#include "converter/supsettings.h"
#include "converter/widgets/supconvform.h"
#include "settings/programfiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return supconv::RunCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), out,
                                       err);
    }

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
