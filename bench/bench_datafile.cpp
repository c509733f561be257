// Writes and reads back a full record (94 page-2 rows, every item filled with
// Cyrillic text) through the data-file writer and reader, and compares it with
// writing and reading the same bytes as they are. Both sides write through
// QSaveFile and read with QFile, so the comparison measures the layout and the
// code page work. Prints the ratio of the medians as its last line.
#include "datafile/datafile.h"
#include "document/grades.h"
#include "document/record.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The item number in each text makes all texts differ, so a value read back into the wrong item
// shows up when the first round compares the records. The grids are created before any text is
// set.
Record fullRecord(int rows)
{
    Record r;
    r.createGrids(rows, BuiltInGrades());
    int i = 0;
    for (const ItemRef &item : AllItems()) {
        // The trial item is not given text here; setTrial sets it after the loop.
        if (!IsStoredKind(item.kind) || item.kind == ItemKind::Trial)
            continue;
        ++i;
        r.setText(item, QStringLiteral("Государственное бюджетное учреждение №%1 «Ёлочка»").arg(i));
    }
    r.setTrial(1);
    return r;
}

// Takes its own copy, so sorting leaves the caller's samples in order. The list must not be empty.
// With an even count it picks the upper of the two middle values: 300 samples give index 150, the
// 151st smallest.
double medianMicroseconds(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi returns 0 for text that is not a number; the lower bound of 1 still gives the medians a
    // sample and lets the comparison in round 0 run.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString programFile = dir.filePath(QStringLiteral("program.sup"));
    const QString rawFile = dir.filePath(QStringLiteral("raw.sup"));
    // The 94 here is the same number as the rows given to fullRecord and to each createGrids call,
    // so change them together.
    const DataFileOptions options{2, 0, 94};
    const Record record = fullRecord(94);
    // Encoded once, outside the timed part, so the raw side bears no cost of layout or code page.
    const QByteArray bytes = EncodeDataFile(record, options);

    std::vector<double> program, raw;
    // Sums sizes taken from what was read and is printed at the end, so the results of the timed
    // work are really used.
    qsizetype check = 0;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        QString error;
        if (!WriteDataFile(programFile, record, options, &error))
            return 2;
        // A new record with its own grids is made in each round inside the timed span, so creating
        // the grids counts towards the program's side.
        Record read;
        read.createGrids(94, BuiltInGrades());
        if (!ReadDataFile(programFile, read, DataFileVariant::Current, options, &error))
            return 3;
        auto t1 = Clock::now();
        check += read.text(Field::edNameDoc2).size();

        // QSaveFile writes to a temporary file and replaces the target only on commit, so the
        // commit has to be inside the timed span too. A short write counts as a failure.
        QSaveFile out(rawFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return 4;
        QFile in(rawFile);
        if (!in.open(QIODevice::ReadOnly))
            return 5;
        const QByteArray back = in.readAll();
        auto t2 = Clock::now();
        check += back.size();

        program.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        raw.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        // Both times of the round are already stored, so this second read and the comparison cost
        // nothing in the figures.
        if (i == 0) {
            Record again;
            again.createGrids(94, BuiltInGrades());
            ReadDataFile(programFile, again, DataFileVariant::Current, options);
            if (!(again == read) || back != bytes)
                return 6;
        }
    }
    // The same work without the disk, for reference.
    std::vector<double> memory;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        const QByteArray encoded = EncodeDataFile(record, options);
        Record read;
        read.createGrids(94, BuiltInGrades());
        DecodeDataFile(encoded, read, DataFileVariant::Current, options);
        memory.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        check += read.text(Field::edNameDoc2).size();
    }
    // This is a ratio of two medians, not a median of ratios as in the paired benchmarks: 300 us
    // against 200 us prints 1.50x.
    const double p = medianMicroseconds(program);
    const double r = medianMicroseconds(raw);
    std::printf("file: %lld bytes, %d lines; %d rounds (check %lld)\n", static_cast<long long>(bytes.size()),
                int(bytes.count("\r\n")), rounds, static_cast<long long>(check));
    std::printf("program write+read: %.1f us (median)\n", p);
    std::printf("raw write+read:     %.1f us (median)\n", r);
    std::printf("in memory, encode+decode without the disk: %.1f us (median)\n", medianMicroseconds(memory));
    std::printf("datafile: %.2fx raw read+write of the same bytes\n", p / r);
    return 0;
}
