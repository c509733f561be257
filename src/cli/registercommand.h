#pragma once
// The register of issued documents from the command line, without a window:
//
//   Suplent --register OUT.xlsx|OUT.csv|OUT.pdf [--recursive] [--encoding cp1251|utf-8]
//           [--settings FILE] FILE.sup|FOLDER...
//
// Every data file (a folder: its "*.sup" files, with --recursive those of its subfolders
// too) is read as the open command reads it, one row per document it holds. Every
// finding of the checks goes to stderr, naming the file and the field; a one-line
// summary goes to stdout. Exit status: 0 the register is written and nothing was found,
// 1 findings (the register is still written) or the file could not be written, 2 a
// wrong command line.
#include <QDate>
#include <QString>
#include <QStringList>

class QTextStream;

// True when the arguments ask for the register: one of them is "--register".
bool IsRegisterCommandLine(int argc, char **argv);

// Runs the mode in its own application on the "offscreen" platform; returns the exit status.
int RunRegisterCommandLine(int argc, char **argv);

// The work inside a running application. `arguments` come without the program name;
// relative names are taken from the current folder. `today` is the day dates in the
// future are measured from.
int RunRegisterCommand(const QStringList &arguments, const QString &programDir, const QDate &today, QTextStream &out,
                       QTextStream &err);

// The usage text of the register of issued documents (--register) mode, as its --help prints it.
QString RegisterCommandUsage();
