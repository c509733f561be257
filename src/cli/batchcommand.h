#pragma once
// The group form of the headless command line:
//
//   Suplent --pdf OUT.pdf --sheet S[,S...] [options] FILE|FOLDER...
//   Suplent --print PRINTER --sheet S[,S...] [--copies N] [options] FILE|FOLDER...
//
// One PDF (or one print job per page on the queue) with the pages in the order of the
// group print: sheet kind by sheet kind, files in the order given (a folder's files by
// name). A file that cannot be read is reported on stderr and skipped; the rest is still
// produced, and the exit code is then 1. A sheet whose text does not wholly fit is
// produced with a warning, or with --strict reported and skipped (exit code 3 when
// nothing else went wrong).
#include "batch/batchprint.h"
#include "printing/sheetentries.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

class QTextStream;

struct BatchCommand {
    std::vector<int> sheets;  // indexes of BatchSheetName, in the order of the kinds
    QStringList paths;        // data files and folders
    bool recursive = false;
    QString pdf;              // the PDF file, or
    QString printer;          // the printer queue
    int copies = 1;
    BatchReading reading;
    // What a built sheet loses on paper, one line per box; none when not given.
    std::function<QStringList(const Report &report)> overflow;
    bool strict = false;  // a sheet that loses text is skipped instead of produced
};

// Returns the exit status: 0 everything produced, 1 a file not read or nothing produced,
// 3 with `strict`: only sheets whose text does not fit were skipped.
// A one-line summary goes to `out`, every problem to `err`.
int RunBatchCommand(const BatchCommand &command, QTextStream &out, QTextStream &err, SheetPrintFunction print);
