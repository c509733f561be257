#pragma once
// The version of both programs, taken from the project's version in the build.
#include <QString>

// "5.0.2.373".
QString ProgramVersion();

// What "--version" prints: the program's name and the version, e.g. "SupConv 5.0.2.373".
QString VersionLine(const QString &programName);
