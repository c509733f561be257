#pragma once
// The grade-sheet import without a window:
//
//   Suplent --group-from TABLE --template FILE.sup --out FOLDER [--sheet NAME] [--update]
//           [--settings Sup.ini]
//
// The sheet is read as the window "Группа из ведомости" reads it; one data file per
// student goes into FOLDER. An existing file is updated (only what the sheet gives
// changes) with --update and otherwise left alone and named. The report goes to
// stderr, a one-line summary to stdout. Exit code 0; 1 when a row or cell was refused,
// the table or the template could not be read, or a file could not be written; 2 for
// wrong arguments.
#include "group/gradesheet.h"
#include "group/groupplan.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTextStream;

using TableReadFunction = std::function<bool(const QString &path, std::vector<TableSheet> *sheets, QString *error)>;

// True when the arguments ask for this mode.
bool IsGroupFromCommandLine(int argc, char **argv);
int RunGroupFromCommandLine(int argc, char **argv, const TableReadFunction &read, const EditionItemCaption &caption);
int RunGroupFromCommand(const QStringList &arguments, const QString &programDir, QTextStream &out, QTextStream &err,
                        const TableReadFunction &read, const EditionItemCaption &caption = {});

// The usage text of the grade sheet into data files (--group-from) mode, as its --help prints it.
QString GroupFromCommandUsage();
