// The register of N data files into one workbook (read, checked, written), against only
// reading the same files as the open command does, in the same process. With
// "--memory N" only the register runs and the peak memory is printed, so that two runs
// with different N show how memory grows with the files.
#include "samplerecord.h"

#include "batch/batchprint.h"
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "register/register.h"
#include "register/registeroutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Files of a real size, each a diploma with its own numbers (every item is filled, so
// each file also holds an academic certificate and a qualification certificate).
QStringList WriteFiles(const QString &dir, int count, const Settings &settings)
{
    Record record = SampleRecord();
    QStringList files;
    for (int i = 0; i < count; ++i) {
        record.setText(Field::edStudentDiplom1, QStringLiteral("Студент%1").arg(i));
        record.setText(Field::edNumToDipl, QStringLiteral("116124 %1").arg(i + 1, 7, 10, QLatin1Char('0')));
        record.setText(Field::edRegNoDiplom, QString::number(1000 + i));
        record.setText(Field::edRegNo, QString::number(1000 + i));
        const QString file = QDir(dir).filePath(QStringLiteral("student%1.sup").arg(i, 5, 10, QLatin1Char('0')));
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
    QCoreApplication app(argc, argv);
    const bool memoryOnly = argc > 2 && std::strcmp(argv[1], "--memory") == 0;
    const int count = memoryOnly ? std::max(1, atoi(argv[2])) : (argc > 1 ? std::max(1, atoi(argv[1])) : 10000);
    const int rounds = memoryOnly ? 1 : 5;

    QTemporaryDir dir;
    BatchReading reading;
    LoadSettings(reading.settings, dir.filePath(QStringLiteral("absent.ini")), true, dir.path());
    reading.programDir = dir.path();
    reading.grades = LoadGradeList(dir.path());
    reading.today = QDate(2026, 6, 20);
    const QStringList files = WriteFiles(dir.path(), count, reading.settings);
    const QString xlsx = dir.filePath(QStringLiteral("register.xlsx"));

    const std::function<void()> registerRun = [&] {
        const Register reg = BuildRegister(files, reading);
        if (reg.documents.size() < size_t(files.size()))
            qFatal("register incomplete: %zu rows", reg.documents.size());
        QString error;
        if (!WriteRegisterXlsx(reg, xlsx, &error))
            qFatal("%s", qPrintable(error));
    };
    if (memoryOnly) {
        registerRun();
        std::printf("%d files: peak %ld KiB\n", count, PeakKilobytes());
        return 0;
    }
    const std::function<void()> readOnly = [&] {
        OpenedDataFile opened;
        for (const QString &file : files)
            if (!ReadBatchFile(file, reading, opened, nullptr))
                qFatal("cannot read %s", qPrintable(file));
    };

    registerRun();  // the page cache holds the files for both from here on
    readOnly();
    // Paired rounds, in turn first, so that a change in the machine's load falls on
    // both; the figure is the median of the rounds' ratios.
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        double r = 0, b = 0;
        const auto t0 = Clock::now();
        (i % 2 ? readOnly : registerRun)();
        const auto t1 = Clock::now();
        (i % 2 ? registerRun : readOnly)();
        const auto t2 = Clock::now();
        r = i % 2 ? Seconds(t1, t2) : Seconds(t0, t1);
        b = i % 2 ? Seconds(t0, t1) : Seconds(t1, t2);
        std::printf("round %d: register %.2f s, reading only %.2f s\n", i + 1, r, b);
        ratios.push_back(r / b);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("register: %.2fx reading the same %d files only\n", ratios[ratios.size() / 2], count);
    return 0;
}
