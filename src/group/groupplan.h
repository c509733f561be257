#pragma once
// From a read grade sheet to the students' data files: what each file will hold,
// what that changes in a file already there, and writing them one by one. Every
// existing file is read as the open command reads it; nothing here touches the
// record on screen.
#include "document/record.h"
#include "group/gradesheet.h"
#include "settings/settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What every student of the group shares: the record on screen or a data file as
// opened, with the settings in force for it.
struct GroupTemplate {
    Settings settings;
    Record record;
    QStringList grades;     // the grade list ("eval.dat")
    QString programDir;     // base of the grade list for files read
    QDate today = QDate::currentDate();
};

// How a difference names an item ("Фамилия (Приложение СПО)"); the window and the
// command line pass the screen's captions. Empty: the item's name.
using EditionItemCaption = std::function<QString(const ItemRef &item, int edition)>;

// Puts one student's cells into `record` for `edition`: names, birth data and
// numbers into every item of the personal-items table that holds them, a grade per
// discipline into the row of that discipline on page 2 or 3 (the rows after the
// last used one of page 2, then of page 3, for a discipline the grids lack).
// Only what the sheet gives changes. A cell with no place goes into *refused.
void ApplySheetStudent(Record &record, const SheetStudent &student, int edition,
                       std::vector<SheetCellProblem> *refused);

// "Иванова Мария Сергеевна.sup" as F2 proposes it for the student; characters a
// file name cannot hold ("/") become "-". Empty when the student has no name.
QString StudentDataFileName(const SheetStudent &student);

struct RecordDifference {
    QString what;
    QString before;
    QString after;
};
// The stored items whose text differs, grid cells named by page, row and discipline.
std::vector<RecordDifference> RecordDifferences(const Record &before, const Record &after, int edition,
                                                const EditionItemCaption &caption = {});

enum class PlannedStatus { New, Changed, Unchanged, Refused };
QString PlannedStatusCaption(PlannedStatus status); // "новый", "изменится", ...

struct PlannedFile {
    int row = 0;                  // the student's row in the sheet (0-based)
    QString student;              // "Иванова Мария Сергеевна"
    QString fileName;             // name only
    QString path;                 // in the chosen folder
    PlannedStatus status = PlannedStatus::New;
    std::vector<RecordDifference> differences; // for an existing file
    QString problem;              // why a row is refused
};

struct GroupPlan {
    std::vector<PlannedFile> files;               // one per student row, in sheet order
    std::vector<SheetCellProblem> refused;        // cells that found no place in a record
    int count(PlannedStatus status) const;
};

// The plan for `folder`: a student whose file is there is matched by its name.
GroupPlan PlanGroupFiles(const GradeSheetReading &reading, const GroupTemplate &group, const QString &folder,
                         const EditionItemCaption &caption = {});

// The record of one planned student: the file there read as opened (its own
// settings with it; *before, when given, gets it as read), or the template's
// new-student record; then the sheet's cells.
// False with a Russian *error when an existing file cannot be read.
bool BuildStudentRecord(const SheetStudent &student, const GroupTemplate &group, const QString &path,
                        Record *record, Settings *settings, bool *existed, QString *error,
                        std::vector<SheetCellProblem> *refused = nullptr, Record *before = nullptr);

struct GroupWriteResult {
    int created = 0;
    int updated = 0;
    int unchanged = 0;
    QStringList leftAlone;        // existing files not updated (updating not allowed)
    QStringList failed;           // Russian messages naming the file
};

// Writes the planned files, one student at a time, each through the one write
// helper. An existing file is updated only when `updateExisting` and, when
// `mayUpdate` is given, it agrees (the window lets only the files whose differences
// it showed be updated); otherwise it is left as it is and named. `progress` (may be
// empty) gets (done, total) and may return false to stop.
GroupWriteResult WriteGroupFiles(const GradeSheetReading &reading, const GroupTemplate &group, const QString &folder,
                                 bool updateExisting, const std::function<bool(int, int)> &progress = {},
                                 const std::function<bool(const QString &path)> &mayUpdate = {});
