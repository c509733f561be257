#pragma once
// Headless output of one sheet, without a window and without a display, into a PDF
// file or onto a printer queue:
//
//   Suplent --pdf OUT.pdf --sheet NAME [--settings FILE] [--read-as VARIANT]
//           [--cert-landscape] [--cert-bold] [--cert-italic] [--strict] [--printer-offset QUEUE]
//           [DATAFILE]
//   Suplent --print PRINTER --sheet NAME [--copies N] [same options] [DATAFILE]
//
// A job for a printer gets that printer's offset from the settings (--print always,
// --pdf with --printer-offset QUEUE), in the group form too; the sheet "calibration"
// never does.
//
// The sheet is built from the data file (current layout, or the older layout VARIANT:
// 86, 4.1.2, 4.2.2, 4.2.3.338) and the settings (the "Sup.ini" the main window reads,
// ProgramSettingsFile, unless --settings names another file), as the print command of the main window builds it
// right after the program started with that data file. Choices that live only in the
// main window come from options: the certificate's orientation and its bold and italic
// check boxes.
//
// Every box whose text does not wholly show on the sheet (overflow.h), as it goes to the
// printer (moved by its offset, within its printable area given by `margins`), gets one
// warning line on stderr; the sheet is still written or printed and the exit status stays 0.
// With --strict such a sheet is refused instead: the PDF is still written, so that it
// can be looked at, but nothing goes to the printer, and the exit status is 3.
#include "printing/sheetentries.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

// True when the command line asks for the headless mode: some argument starts with "--".
bool IsSheetPdfCommandLine(int argc, char **argv);

// Runs the headless mode in its own application on the "offscreen" platform and
// returns the exit status: 0 done, 1 a file could not be read or written or the sheet
// could not be printed, 2 a wrong command line, 3 with --strict: some text does not fit.
// Messages go to stderr. Without `print` the --print form is refused; without `caption`
// warnings name items by their catalogue names.
int RunSheetPdfCommandLine(int argc, char **argv, SheetPrintFunction print = nullptr,
                           SheetCaptionFunction caption = nullptr, SheetMarginsFunction margins = nullptr);

// The work of the headless mode inside a running application. `arguments` are the
// program's arguments without the program name; relative file names are taken from
// the current folder. `argumentBytes`, when given, are the same arguments as bytes:
// the PDF is written under its name's own bytes. The usage text (--help) goes to
// `out`, messages to `err`.
int RunSheetPdfCommand(const QStringList &arguments, const QString &programDir, QTextStream &out, QTextStream &err,
                       SheetPrintFunction print = nullptr, SheetCaptionFunction caption = nullptr,
                       SheetMarginsFunction margins = nullptr, const QList<QByteArray> &argumentBytes = {});

// The usage text of the sheet output (--pdf, --print) mode, as its --help prints it.
QString SheetCommandUsage();
