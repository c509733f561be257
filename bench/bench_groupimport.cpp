// A group's grade sheet (XLSX) into one data file per student, as "--group-from" and the
// window do it (read the workbook, read the sheet, plan, write), against writing the same
// records from memory, in the same process. With "--memory BOOK" only the import runs and
// the peak memory is printed, so that two books of different size show whether memory
// grows with the group.
#include "samplerecord.h"

#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "group/gradesheet.h"
#include "group/groupplan.h"
#include "tables/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The peak is a high-water mark for the whole process and does not fall when memory is freed, so
// it has to be read before other heavy work runs.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The group's shared record: a full supplement whose grids list the sheet's disciplines.
GroupTemplate Group(const QString &programDir)
{
    // The settings are loaded before the record is built because GridLineCount sizes its
    // discipline grid below.
    GroupTemplate g;
    // The folder is a fresh temporary one, so absent.ini does not exist in it.
    LoadSettings(g.settings, QDir(programDir).filePath(QStringLiteral("absent.ini")), true, programDir);
    g.grades = LoadGradeList(programDir);
    g.programDir = programDir;
    g.today = QDate(2026, 6, 20);
    g.record = SampleRecord();
    g.record.rebuildDisciplineGrid(g.settings.GridLineCount, g.grades);
    // Clears the sample's own text from the other three grids, so that it does not stay beside the
    // numbered disciplines set below. Rows count from 1, columns from 0.
    for (Grid grid : {Grid::DisciplineGrid8, Grid::DisciplineGrid4, Grid::DisciplineGrid7})
        for (int row = 1; row <= g.record.rows(grid); ++row)
            for (int c = 0; c < GridColumnCount; ++c)
                g.record.setCell(grid, row, GridColumn(c), QString());
    // Fills the main grid first and carries the rest over to DisciplineGrid8 from its row 1. If
    // the main grid had 30 rows, discipline 30 would go to its last row and discipline 31 to row 1
    // of the other grid. With 40 rows or more nothing is carried over.
    for (int d = 1; d <= 40; ++d)
        g.record.setCell(d <= g.record.rows(Grid::DisciplineGrid) ? Grid::DisciplineGrid : Grid::DisciplineGrid8,
                         d <= g.record.rows(Grid::DisciplineGrid) ? d : d - g.record.rows(Grid::DisciplineGrid),
                         GridColumn::Discipline, QStringLiteral("Дисциплина %1").arg(d));
    return g;
}

// entryList returns a finished list, so removing files while walking it skips none. Subfolders are
// left alone.
void Empty(const QString &folder)
{
    QDir dir(folder);
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool memoryOnly = argc > 2 && std::strcmp(argv[1], "--memory") == 0;
    if (argc < 2)
        qFatal("usage: bench_groupimport [--memory] BOOK.xlsx");
    const QString book = QString::fromLocal8Bit(argv[memoryOnly ? 2 : 1]);
    // An odd number, so the median is a real middle value: index 4 of 9.
    const int rounds = 9;

    QTemporaryDir dir;
    const GroupTemplate group = Group(dir.path());
    const QString out = dir.filePath(QStringLiteral("group"));
    QDir().mkpath(out);

    int students = 0;
    // One full import, from opening the workbook to the last file written. It ends the process on
    // any shortfall, so a partial run can't pass as a fast one.
    const auto import = [&] {
        std::vector<TableSheet> sheets;
        QString error;
        if (!ReadTableFile(book, &sheets, &error))
            qFatal("%s", qPrintable(error));
        const GradeSheetReading reading = ReadGradeSheet(sheets.front(), group.grades, {}, group.today);
        // One refused entry is enough to stop, since the figure stands for a sheet read whole.
        if (!reading.ok() || !reading.refused.empty())
            qFatal("the sheet was not read whole: %s", qPrintable(reading.error));
        // WriteGroupFiles does not take this plan. It is made because planning is part of the
        // measured work, and its file count is checked against the files created.
        const GroupPlan plan = PlanGroupFiles(reading, group, out);
        const GroupWriteResult w = WriteGroupFiles(reading, group, out, false);
        if (w.created != int(reading.students.size()) || int(plan.files.size()) != w.created)
            qFatal("not every file was written");
        students = w.created;
    };
    // Leaves before the records below are built; held in memory together, they would raise the
    // peak and hide the import's own use.
    if (memoryOnly) {
        import();
        std::printf("%d students: peak %ld KiB\n", students, PeakKilobytes());
        return 0;
    }

    // The same records, built once, written from memory.
    std::vector<Record> records;
    // Runs parallel to records: names[i] is the file name for records[i].
    std::vector<QString> names;
    {
        std::vector<TableSheet> sheets;
        QString error;
        if (!ReadTableFile(book, &sheets, &error))
            qFatal("%s", qPrintable(error));
        // The same arguments as in the import, so both sides start from the same students.
        const GradeSheetReading reading = ReadGradeSheet(sheets.front(), group.grades, {}, group.today);
        for (const SheetStudent &s : reading.students) {
            Record r;
            Settings settings;
            bool existed = false;
            const QString name = StudentDataFileName(s);
            // The output folder is still empty here, as no import has run yet in this mode.
            if (!BuildStudentRecord(s, group, QDir(out).filePath(name), &r, &settings, &existed, &error))
                qFatal("%s", qPrintable(error));
            records.push_back(std::move(r));
            names.push_back(name);
        }
    }
    const DataFileOptions options = DataFileOptionsOf(group.settings);
    const auto fromMemory = [&] {
        for (size_t i = 0; i < records.size(); ++i) {
            QString error;
            if (!WriteDataFile(QDir(out).filePath(names[i]), records[i], options, &error))
                qFatal("%s", qPrintable(error));
        }
    };

    // One untimed run of each side, so that first-use costs don't fall on round 0.
    Empty(out);
    import();
    Empty(out);
    fromMemory();
    // Paired rounds, in turn first, into an empty folder each time: the figure is the
    // median of the rounds' ratios.
    std::vector<double> ours, base, ratios;
    for (int i = 0; i < rounds; ++i) {
        double g = 0, m = 0;
        // Each round times both sides once. The folder is emptied before the clock starts, so
        // removing files is not counted.
        for (int k = 0; k < 2; ++k) {
            Empty(out);
            // Even rounds start with the import, odd ones with the writing from memory. In round
            // 1, k = 0 gives true == false, so memory goes first, and k = 1 gives false == false,
            // so the import follows.
            const bool importNow = (k == 0) == (i % 2 == 0);
            const auto t0 = Clock::now();
            importNow ? import() : fromMemory();
            const double s = Seconds(t0, Clock::now());
            (importNow ? g : m) = s;
        }
        ours.push_back(g);
        base.push_back(m);
        ratios.push_back(g / m);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The 40 is fixed text that matches the loop in Group; it is not counted from the workbook.
    std::printf("%d students x 40 disciplines: import %.3f s, from memory %.3f s (medians of %d paired rounds)\n",
                students, median(ours), median(base), rounds);
    // The median of the per-round ratios, which need not equal the quotient of the two medians
    // printed above.
    std::printf("groupimport: %.2fx writing the same records from memory\n", median(ratios));
    return 0;
}
