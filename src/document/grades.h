#pragma once
// The grade list every grade box of the discipline grids offers.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The 14 entries appended when "eval.dat" is missing or gives fewer than 3 entries.
QStringList BuiltInGrades();

// The lines of an "eval.dat" text (Windows-1251): a line ends at CR LF, CR or LF,
// empty lines count, a break at the very end starts no further line, and a NUL
// byte ends the text. Then the built-in entries are appended when fewer than 3
// lines were found.
QStringList GradeListFromBytes(QByteArrayView bytes);

// The grade list from "eval.dat" in `programFolder`. A missing or unreadable file
// counts as one without lines.
QStringList LoadGradeList(const QString &programFolder);

// The entry of `entries` that `text` spells, ignoring letter case and "ё"/"е"
// ("ОТЛИЧНО" -> "отлично", "зачёт" -> "зачет"); -1 when it spells none. An entry
// equal to the text wins over one that only folds to it.
int GradeEntryFor(const QStringList &entries, const QString &text);
