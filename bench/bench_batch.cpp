// The group print of N data files x 2 sheets into one PDF, against rendering the same
// pages into one PDF from records already in memory, in the same process. With
// "--memory N" only the group print runs, and the peak memory is printed, so that two
// runs with different N show whether memory grows with the group.
#include "samplerecord.h"

#include "batch/batchprint.h"
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/sheetentries.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

QStringList WriteGroup(const QString &dir, int count, const Settings &settings)
{
    Record record = SampleRecord();
    QStringList files;
    for (int i = 0; i < count; ++i) {
        record.setText(Field::edStudentDiplom1, QStringLiteral("Студент%1").arg(i));
        const QString file = QDir(dir).filePath(QStringLiteral("student%1.sup").arg(i, 4, 10, QLatin1Char('0')));
        QString error;
        if (!WriteDataFile(file, record, DataFileOptionsOf(settings), &error))
            qFatal("%s", qPrintable(error));
        files << file;
    }
    return files;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const bool memoryOnly = argc > 2 && std::strcmp(argv[1], "--memory") == 0;
    const int count = memoryOnly ? std::max(1, atoi(argv[2])) : (argc > 1 ? std::max(1, atoi(argv[1])) : 100);
    const int rounds = 15;

    QTemporaryDir dir;
    BatchReading reading;
    LoadSettings(reading.settings, dir.filePath(QStringLiteral("absent.ini")), true, dir.path());
    reading.programDir = dir.path();
    reading.grades = LoadGradeList(dir.path());
    reading.today = QDate(2026, 6, 20);
    const QStringList files = WriteGroup(dir.path(), count, reading.settings);
    const std::vector<int> sheets{BatchSheetIndex(QStringLiteral("diplom")), BatchSheetIndex(QStringLiteral("page2"))};
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));

    const auto group = [&] {
        const BatchSummary s = RunBatchToPdf(pdf, files, sheets, reading);
        if (s.printed.size() != size_t(files.size()) * sheets.size())
            qFatal("group print incomplete: %s", qPrintable(BatchSummaryText(s)));
    };
    if (memoryOnly) {
        group();
        std::printf("%d files: peak %ld KiB\n", count, PeakKilobytes());
        return 0;
    }

    // The same pages from records already read.
    std::vector<OpenedDataFile> opened(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i)
        if (!ReadBatchFile(files[i], reading, opened[size_t(i)], nullptr))
            qFatal("cannot read %s", qPrintable(files[i]));
    const auto inMemory = [&] {
        QString error;
        const bool ok = WriteReportPdf(
            pdf,
            [&](ReportPdfStream &stream, QString *reason) {
                Report report;
                for (int sheet : sheets) {
                    for (const OpenedDataFile &o : opened) {
                        SheetPdfEntries()[size_t(sheet)].build(report, SheetPdfInput{o.settings, o.record});
                        if (!stream.addReport(report, reason))
                            return false;
                    }
                }
                return true;
            },
            &error);
        if (!ok)
            qFatal("%s", qPrintable(error));
    };

    group();  // fonts, caches
    inMemory();
    // Paired rounds, in turn first, so that a change in the machine's load falls on
    // both; the figure is the median of the rounds' ratios.
    std::vector<double> ours, base, ratios;
    for (int i = 0; i < rounds; ++i) {
        double g = 0, m = 0;
        if (i % 2) {
            const auto t0 = Clock::now();
            inMemory();
            const auto t1 = Clock::now();
            group();
            const auto t2 = Clock::now();
            m = Seconds(t0, t1);
            g = Seconds(t1, t2);
        } else {
            const auto t0 = Clock::now();
            group();
            const auto t1 = Clock::now();
            inMemory();
            const auto t2 = Clock::now();
            g = Seconds(t0, t1);
            m = Seconds(t1, t2);
        }
        ours.push_back(g);
        base.push_back(m);
        ratios.push_back(g / m);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%d files x %zu sheets: group print %.3f s, from memory %.3f s (medians of %d paired rounds)\n",
                count, sheets.size(), median(ours), median(base), rounds);
    std::printf("batch: %.2fx rendering the same pages from records in memory\n", median(ratios));
    return 0;
}
