// Every sheet written as PDF from one data file, as "Suplent --pdf" does it, in one
// process: the time in milliseconds on stdout. bench/longline.sh runs it on an ordinary
// data file and on files holding one enormous line, and compares.
#include "cli/sheetcommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bench_longline SETTINGS.ini DATAFILE.sup\n");
        return 2;
    }
    QTemporaryDir out;
    QString ignored;
    QTextStream sink(&ignored);
    const auto start = std::chrono::steady_clock::now();
    for (const SheetPdfEntry &entry : SheetPdfEntries()) {
        const QStringList sheetArgs{QStringLiteral("--pdf"), out.filePath(QStringLiteral("sheet.pdf")),
                                    QStringLiteral("--sheet"), QLatin1String(entry.name), QStringLiteral("--settings"),
                                    args[1], args[2]};
        ignored.clear();
        const int status = RunSheetPdfCommand(sheetArgs, QDir::currentPath(), sink, sink);
        if (status != 0) {
            std::fprintf(stderr, "%s: status %d\n%s\n", entry.name, status, qPrintable(ignored));
            return 1;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f\n", ms);
    return 0;
}
