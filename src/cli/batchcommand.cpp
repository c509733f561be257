/*
 * Runs a group print without a window: it gathers the data files, sends the sheets to a printer
 * queue or a PDF, then reports to the two streams and derives the exit status. A printer name,
 * when given, takes precedence over the PDF path.
 */
#include "cli/batchcommand.h"

#include <QFileInfo>
#include <QSet>
#include <QTextStream>

int RunBatchCommand(const BatchCommand &command, QTextStream &out, QTextStream &err, SheetPrintFunction print)
{
    const QStringList files = CollectDataFiles(command.paths, command.recursive);
    // Returns before any output is opened, so an existing PDF is left alone.
    if (files.isEmpty()) {
        err << QStringLiteral("Не найдено ни одного файла данных (*.sup).\n");
        err.flush();
        return 1;
    }

    // The same overflow check is plugged in as a refusal with strict, and as a mere warning
    // without it.
    BatchCallbacks callbacks;
    (command.strict ? callbacks.sheetProblems : callbacks.sheetWarnings) = command.overflow;
    BatchSummary summary;
    if (!command.printer.isEmpty()) {
        PrintFunctionOutput output(print, command.printer, command.copies);
        summary = RunBatch(files, command.sheets, command.reading, output, callbacks);
    } else {
        summary = RunBatchToPdf(command.pdf, files, command.sheets, command.reading, callbacks);
    }

    for (const BatchEntry &e : summary.printed) {
        for (const QString &warning : e.warnings)
            err << QStringLiteral("Предупреждение: файл «%1», лист %2: %3\n")
                       .arg(QFileInfo(e.file).absoluteFilePath(), BatchSheetName(e.sheet), warning);
    }

    // A file that cannot be read fails every sheet: it is named once.
    QSet<QString> reported;
    for (const BatchEntry &e : summary.skipped) {
        const QString where = QFileInfo(e.file).absoluteFilePath();
        const QString line = e.unreadable
                                 ? QStringLiteral("Файл «%1» не прочитан: %2").arg(where, e.problem)
                                 : QStringLiteral("Файл «%1», лист %2: %3").arg(where, BatchSheetName(e.sheet), e.problem);
        // A file that fails for three sheets yields three identical lines, as the unreadable form
        // names no sheet; one is written. Refusals name their sheet and stay separate.
        if (!reported.contains(line)) {
            reported.insert(line);
            err << line << '\n';
        }
    }
    if (!summary.outputError.isEmpty())
        err << summary.outputError << '\n';
    else if (summary.printed.empty())
        err << QStringLiteral("Ни один лист не выведен.\n");
    err.flush();

    out << QStringLiteral("Выведено листов: %1, пропущено: %2.\n").arg(summary.printed.size()).arg(summary.skipped.size());
    out.flush();
    if (!summary.outputError.isEmpty())
        return 1;
    bool unreadable = false;
    for (const BatchEntry &e : summary.skipped)
        unreadable = unreadable || e.unreadable;
    // Status 1 outranks 3: one unreadable file among refused sheets gives 1.
    if (unreadable || (summary.printed.empty() && summary.skipped.empty()))
        return 1;
    // Only sheets refused for their text are missing.
    return summary.skipped.empty() ? 0 : 3;
}
