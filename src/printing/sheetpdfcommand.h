#pragma once
// Headless PDF output of one sheet, without a window and without a display:
//
//   Suplent --pdf OUT.pdf --sheet NAME [--settings FILE] [--read-as VARIANT]
//           [--cert-landscape] [--cert-bold] [--cert-italic] [DATAFILE]
//
// The sheet is built from the data file (current layout, or the older layout VARIANT:
// 86, 4.1.2, 4.2.2, 4.2.3.338) and the settings ("Sup.ini" beside the program unless
// --settings names another file), as the print command of the main window builds it
// right after the program started with that data file. Choices that live only in the
// main window come from options: the certificate's orientation and its bold and italic
// check boxes.
#include <QString>
#include <QStringList>

#include <span>

class QTextStream;
class Record;
class Report;
struct Settings;

// What a sheet builder of the command line gets.
struct SheetPdfInput {
    const Settings &settings;
    const Record &record;
    bool certificateLandscape = false;
    bool certificateBold = false;
    bool certificateItalic = false;
};

// One printable sheet by its command-line name.
struct SheetPdfEntry {
    const char *name;
    void (*build)(Report &report, const SheetPdfInput &input);
};

// Every sheet the command line knows, in the order of the usage text.
std::span<const SheetPdfEntry> SheetPdfEntries();

// True when the command line asks for the headless mode: some argument starts with "--".
bool IsSheetPdfCommandLine(int argc, char **argv);

// Runs the headless mode in its own application on the "offscreen" platform and
// returns the exit status: 0 done, 1 a file could not be read or written, 2 a wrong
// command line. Messages go to stderr.
int RunSheetPdfCommandLine(int argc, char **argv);

// The work of the headless mode inside a running application. `arguments` are the
// program's arguments without the program name; relative file names are taken from
// the current folder. The usage text (--help) goes to `out`, messages to `err`.
int RunSheetPdfCommand(const QStringList &arguments, const QString &programDir, QTextStream &out, QTextStream &err);
