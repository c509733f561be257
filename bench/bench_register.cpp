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
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Files of a real size (every item of every page filled), each a graduate's diploma as a
// school keeps it: its own series, number and registration number, the same on the
// supplement's pages, real dates and one name throughout. One file in ten also holds a
// qualification certificate; the academic certificate is left empty, as for a graduate.
// Such a group passes every check: the figure is the register a school sends, not a
// list of findings.
QStringList WriteFiles(const QString &dir, int count, const Settings &settings)
{
    Record record = SampleRecord();
    auto set = [&](Field f, const QString &text) { record.setText(f, text); };
    for (Field f : {Field::edNumToDiplNPO, Field::edRegNoNPO, Field::edNumToDipl4, Field::edRegNo4})
        set(f, QString());
    set(Field::edDateOutDiplom1, QStringLiteral("30"));
    set(Field::edDateOutDiplom2, QStringLiteral("июня"));
    set(Field::edDateOutDiplom, QStringLiteral("2026"));
    set(Field::edSpecDiplom1, QStringLiteral("09.02.03 Программирование"));
    set(Field::edSpecDiplom2, QStringLiteral("в компьютерных системах"));
    for (Field f : {Field::edSpecDiplom3, Field::edSpecDiplom4, Field::edSpecDiplom5, Field::edQualifyDiplom2,
                    Field::edQualifyDiplom3, Field::edQualifyDiplom4, Field::edQualifyDiplom5,
                    Field::edQualifyCertificate2, Field::edQualifyCertificate3, Field::edQualifyCertificate4,
                    Field::edQualifyCertificate5})
        set(f, QString());
    set(Field::edQualifyDiplom1, QStringLiteral("техник-программист"));
    set(Field::edQualifyCertificate1, QStringLiteral("оператор электронно-вычислительных машин"));
    set(Field::edPresentDateDiplom, QStringLiteral("20 июня 2026 г."));
    set(Field::edPresentDateCertificate, QStringLiteral("20 июня 2026 г."));
    set(Field::edTimeLern, QStringLiteral("3 года 10 месяцев"));
    // Birth dates: day, month and year items of the supplement and the certificate.
    for (auto [day, month, year] : {std::tuple{Field::edEntry2, Field::edDateOut, Field::edBirthDay},
                                    std::tuple{Field::edPresentDate7, Field::edDateOut7, Field::edBirthDay7}}) {
        set(day, QStringLiteral("15"));
        set(month, QStringLiteral("мая"));
        set(year, QStringLiteral("2007"));
    }
    set(Field::edDateOutCertificate1, QStringLiteral("30"));
    set(Field::edDateOutCertificate2, QStringLiteral("июня"));
    set(Field::edDateOutCertificate, QStringLiteral("2026"));
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString surname = QStringLiteral("Студентов%1").arg(i);
        for (Field f : {Field::edStudentDiplom1, Field::edSurName, Field::edStudentCertificate1, Field::edSurName7})
            set(f, surname);
        for (Field f : {Field::edStudentDiplom2, Field::edName, Field::edStudentCertificate2, Field::edName7})
            set(f, QStringLiteral("Пётр"));
        for (Field f : {Field::edStudentDiplom3, Field::edNameDiplPrj0, Field::edStudentCertificate3, Field::edAddName7})
            set(f, QStringLiteral("Сергеевич"));
        const QString number = QStringLiteral("116124 %1").arg(i + 1, 7, 10, QLatin1Char('0'));
        set(Field::edNumToDipl, number);
        set(Field::edNumToDiplSequel, number);
        for (Field f : {Field::edRegNoDiplom, Field::edRegNo, Field::edRegNoSequel})
            set(f, QString::number(1000 + i));
        const bool certificate = i % 10 == 0;
        set(Field::edNumToDipl7,
            certificate ? QStringLiteral("116104 %1").arg(i / 10 + 1, 7, 10, QLatin1Char('0')) : QString());
        for (Field f : {Field::edRegNoCertificate, Field::edRegNo7})
            set(f, certificate ? QStringLiteral("С-%1").arg(i / 10 + 1) : QString());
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
    reading.today = QDate(2026, 7, 1);
    const QStringList files = WriteFiles(dir.path(), count, reading.settings);
    const QString xlsx = dir.filePath(QStringLiteral("register.xlsx"));

    const std::function<void()> registerRun = [&] {
        const Register reg = BuildRegister(files, reading);
        if (reg.documents.size() < size_t(files.size()))
            qFatal("register incomplete: %zu rows", reg.documents.size());
        if (!reg.findings.empty())
            qFatal("%zu findings, the first: %s", reg.findings.size(), qPrintable(RegisterFindingText(reg.findings[0])));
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
