#pragma once
// A group of students in data files for the group-print tests.
#include "../testfiles.h"
#include "batch/batchprint.h"
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "printing/report.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace batchfixture {

// The settings of a program started without "Sup.ini".
inline Settings FreshSettings(const QString &dir)
{
    Settings s;
    LoadSettings(s, QDir(dir).filePath(QStringLiteral("absent.ini")), true, dir);
    return s;
}

inline BatchReading Reading(const QString &dir)
{
    BatchReading r;
    r.settings = FreshSettings(dir);
    r.programDir = dir;
    r.grades = LoadGradeList(dir);
    r.today = QDate(2026, 6, 20);
    return r;
}

// A data file whose student is "<surname> Иван Петрович", registration number `regNo`,
// first discipline "Предмет <surname>", written for `settings`.
inline void WriteStudent(const QString &file, const QString &surname, const QString &regNo, const Settings &settings)
{
    Record r = StartupRecord(settings, LoadGradeList(QFileInfo(file).absolutePath()), QDate(2026, 6, 20));
    r.setText(Field::edStudentDiplom1, surname);
    r.setText(Field::edStudentDiplom2, QStringLiteral("Иван"));
    r.setText(Field::edStudentDiplom3, QStringLiteral("Петрович"));
    r.setText(Field::edSurName, surname);
    r.setText(Field::edRegNoDiplom, regNo);
    r.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Предмет ") + surname);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    QVERIFY2(WriteDataFile(file, r, DataFileOptionsOf(settings), &error), qPrintable(error));
}

// Every text of a report's page, one line per box line.
inline QString PageText(const Report &report)
{
    QStringList lines;
    for (const ReportPage &page : report.pages())
        for (const TextBox &box : page.boxes)
            lines << box.lines;
    return lines.join(QLatin1Char('\n'));
}

} // namespace batchfixture
