#pragma once
// "Suplent --help" and "Suplent --version": the whole program's usage (the window and
// every mode without a window, every option and every exit code) and its version.
#include <QString>

class QTextStream;

// True when the only argument is "--help", "-h" or "--version".
bool IsProgramInfoCommandLine(int argc, char **argv);

// Prints the usage or the version to `out` and returns 0.
int RunProgramInfoCommand(const QString &argument, QTextStream &out);

// The usage text of the whole program.
QString ProgramUsage();
