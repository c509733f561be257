/*
 * Turns the build's SUPLENT_VERSION literal into the version text and line.
 */
#include "settings/programversion.h"

QString ProgramVersion()
{
    return QStringLiteral(SUPLENT_VERSION);
}

QString VersionLine(const QString &programName)
{
    return programName + QLatin1Char(' ') + ProgramVersion();
}
