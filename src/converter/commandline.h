#pragma once
// SupConv without a window:
//   SupConv --in DIR --out DIR --from N [--no-recursive] [--yes]
//   SupConv --help | --version
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace supconv {

// Exit codes of the command-line mode.
enum ExitCode {
    ExitOk = 0,
    ExitFailed = 1,     // the input folder is missing, the output folder exists without --yes, or a file failed
    ExitBadArguments = 2,
};

// The text of "--help": every option and every exit code.
QString Usage();

// Runs one conversion described by `arguments` (the program name first), with
// the grid size read from the "Sup.ini" of the program in `programFolder`
// (ProgramSettingsFile). Prints a one-line
// summary to `out` and messages to `err`; returns an ExitCode.
int RunCommandLine(const QStringList &arguments, const QString &programFolder, QTextStream &out, QTextStream &err);

} // namespace supconv
