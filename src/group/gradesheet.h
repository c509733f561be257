#pragma once
// A group's consolidated grade sheet (one row per student, one column per
// discipline) read into what each student's record takes: names, birth data and
// numbers by their column captions, a grade per discipline through the grade list.
// Every cell that cannot be placed is kept in the reading with the reason.
#include "tables/table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

enum class ColumnMeaning : quint8 {
    Ignore,       // read by nobody (a row number, a total)
    Surname,
    Name,
    Patronymic,
    FullName,     // "Фамилия Имя Отчество" in one cell
    BirthDate,
    BirthPlace,
    RegNo,
    SeriesNumber,
    Discipline,   // any other caption: a grid row with the student's grade
};
inline constexpr int ColumnMeaningCount = int(ColumnMeaning::Discipline) + 1;

// "Фамилия", "Дисциплина", ...: how the window and the report name a meaning.
QString ColumnMeaningCaption(ColumnMeaning meaning);

// A caption as it is compared: lower case, "ё" as "е", without spaces and full stops.
QString FoldCaption(const QString &text);
// The meaning a column's caption gives: a known caption, Discipline for any other
// non-empty one, Ignore for an empty one.
ColumnMeaning MeaningOfCaption(const QString &caption);

// The grade-list entry a grade cell stands for: the entry spelled the same
// (case, "ё", spaces and full stops aside), else the first entry of the same mark
// ("5", "отл", "пять", "Отлично" all mean 5; "зачёт", "зачтено" a pass). Empty
// when the list has no entry of that mark or the text means no mark: never guessed.
QString MatchGrade(const QString &text, const QStringList &gradeList);

struct SheetColumn {
    int column = 0;                       // 0-based in the sheet
    QString caption;                      // the header cell as written
    ColumnMeaning meaning = ColumnMeaning::Ignore;
    bool overridden = false;              // the meaning was chosen, not read
    QString hours;                        // a discipline's hours, from the row of hours
};

struct SheetGrade {
    int column = 0;
    QString discipline;
    QString hours;
    QString grade;                        // the grade list's spelling
};

struct SheetStudent {
    int row = 0;                          // 0-based in the sheet
    QString surname, name, patronymic;
    std::optional<QDate> birthDate;
    QString birthPlace, regNo, seriesNumber;
    // The sheet has the column (an empty cell then empties the item).
    bool hasName = false, hasPatronymic = false;
    bool hasBirthDate = false, hasBirthPlace = false, hasRegNo = false, hasSeriesNumber = false;
    std::vector<SheetGrade> grades;       // in column order, only non-empty cells
    QString fullName() const;             // "Фамилия Имя Отчество"
};

struct SheetCellProblem {
    int row = 0;                          // 0-based
    int column = 0;                       // 0-based; -1 for the whole row
    QString text;                         // the cell as written
    QString reason;                       // Russian, for the user
};

struct GradeSheetReading {
    QString sheetName;
    QString error;                        // Russian; set when no name column was found
    int headerRow = -1;                   // 0-based
    int hoursRow = -1;                    // -1: none
    std::vector<SheetColumn> columns;     // every column of the header row that holds a caption or data
    std::vector<SheetStudent> students;
    // Refused: unmatched grades, unreadable dates, cells in no column; each one keeps
    // its cell out of every record.
    std::vector<SheetCellProblem> refused;
    // Text above the header row (the sheet's title): named, not refused.
    std::vector<SheetCellProblem> notes;
    bool ok() const { return error.isEmpty(); }
    const SheetColumn *column(int c) const;
};

// Reads `sheet`. `overrides` gives a column (0-based) another meaning than its
// caption gives; `today` places two-digit birth years.
GradeSheetReading ReadGradeSheet(const TableSheet &sheet, const QStringList &gradeList,
                                 const std::map<int, ColumnMeaning> &overrides = {},
                                 const QDate &today = QDate::currentDate());

// "B7": a cell's address as the spreadsheet shows it (0-based row and column).
QString CellAddress(int row, int column);
