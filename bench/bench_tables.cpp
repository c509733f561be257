// Reads a workbook with ReadTableFile and compares it with the bare work under it:
// inflating every part of the same zip with QuaZip and walking its XML with
// QXmlStreamReader, building no cells. Times are the thread's processor time, so that
// other work on a shared machine does not count. Prints the ratio of the medians last.
#include "tables/table.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>

namespace {

double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every part inflated and its XML walked; the number of tokens.
long long scanParts(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return -1;
    long long tokens = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
    }
    return tokens;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 1;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    std::vector<double> ours, bare;
    long long check = 0;
    for (int i = 0; i < rounds; ++i) {
        const double t0 = cpuMilliseconds();
        std::vector<TableSheet> sheets;
        QString error;
        if (!ReadTableFile(path, &sheets, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        const double t1 = cpuMilliseconds();
        const long long tokens = scanParts(path);
        const double t2 = cpuMilliseconds();
        if (tokens < 0)
            return 3;
        check += sheets.at(0).columnCount() + tokens;
        ours.push_back(t1 - t0);
        bare.push_back(t2 - t1);
    }
    std::printf("%d rounds (check %lld)\n", rounds, check);
    std::printf("ReadTableFile:                 %.2f ms processor time (median)\n", median(ours));
    std::printf("inflate + XML walk, no cells:  %.2f ms processor time (median)\n", median(bare));
    std::printf("tables: %.2fx QuaZip inflate and QXmlStreamReader walk of the same parts\n", median(ours) / median(bare));
    return 0;
}
