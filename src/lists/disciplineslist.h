#pragma once
// The disciplines list (discipline names, one per line), the results list (one
// grid row per line: discipline, hours, grade) and the date formats offered for
// the students list; how they meet the discipline grids of pages 2 and 3.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class Record;

// ---- Disciplines list -------------------------------------------------------

// The items of a disciplines file: one per line.
QStringList DisciplinesFromBytes(QByteArrayView bytes);

// Every item without the first character of the separator at its ends (a run of
// it goes). The caller warns instead when the separator is empty.
void TrimDisciplines(QStringList &items, const QString &separator);

// Appends `text` unless it is empty or already an item (letter case aside).
// Returns true when it was appended.
bool AddDiscipline(QStringList &items, const QString &text);

// Writes the items, one per line, ended by CR LF. Atomic: on failure the old
// file stays whole, `error` names the file and false is returned.
bool SaveDisciplines(const QStringList &items, const QString &fileName, QString *error);

// Pours the items into the Discipline column: DisciplineGrid rows 1..L, then
// DisciplineGrid8 rows 1..48. Rows after the last item, hours and grades keep
// their text. Returns the number of items that found no row.
int FillDisciplinesIntoRecord(const QStringList &items, Record &record);

// The Discipline texts of DisciplineGrid rows 1..L up to the first empty row;
// when all L rows hold one, DisciplineGrid8 follows in the same way.
QStringList DisciplinesFromRecord(const Record &record);

// ---- Results list -----------------------------------------------------------

// Fills the discipline grids from a results text, one row per line: with three
// or more fields the discipline, hours and grade, each without spaces and then
// double quotes at its ends; a line of one or two fields (a line without the
// separator is one) puts them as they are into discipline and hours. Rows go to
// DisciplineGrid rows 1..L, then DisciplineGrid8 rows 1..48. Rows the text does
// not reach keep their text. Returns the number of three-field lines that found
// no row (the shorter ones are dropped without a word).
int FillResults(QByteArrayView bytes, const QString &separator, Record &record);

struct ResultsLoad {
    bool unreadable = false; // the file was missing or could not be read whole
    int surplusLines = 0;    // lines that found no row; one warning each
};
// Loads a results file into the discipline grids (FillResults).
ResultsLoad LoadResults(const QString &fileName, const QString &separator, Record &record);

// ---- Date formats -------------------------------------------------------------

struct DateFormatChoices {
    QStringList items;
    int selected = -1; // the item equal to the current format, letter case aside
};
// The lines of "DateFormats.dat" in the program folder; without that file the
// current format alone.
DateFormatChoices LoadDateFormatChoices(const QString &programDir, const QString &currentFormat);
