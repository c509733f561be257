// Time of building a sheet and writing it as PDF, against the floor: the same strings
// drawn at the same places with plain QPainter::drawText into a QPdfWriter.
#include "samplerecord.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/sheetentries.h"
#include "settings/settings.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Building the report is part of the measured work, along with laying it out and writing it. The
// PDF goes to memory, so no disk time enters the figure.
QByteArray OurPdf(const SheetPdfEntry &entry, const SheetPdfInput &input)
{
    Report report;
    entry.build(report, input);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WriteReportPdf(report, &buffer, &error))
        qFatal("%s", qPrintable(error));
    return bytes;
}

// The floor: the strings and places the renderer chose, drawn without measuring,
// wrapping or clipping.
QByteArray FloorPdf(const ReportPageLayout &layout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Must equal the resolution the layout was made with in main, because the run origins are in
    // device units. At 1200 dpi the 210 mm width of A4 is about 9921 units; at another resolution
    // the same origins would land elsewhere on the page. The zero margins put the origin at the
    // corner of the sheet.
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    painter.setPen(Qt::black);
    for (const ReportTextRun &run : layout.runs) {
        // Runs refer to their font by index into the layout's list.
        painter.setFont(layout.fonts[size_t(run.font)]);
        // Moving to the run's origin before turning makes the text rotate about its own start and
        // read upwards. The restore keeps the turn from reaching the next run.
        if (run.rotated) {
            painter.save();
            painter.translate(run.origin);
            painter.rotate(-90);
            painter.drawText(QPointF(0, 0), run.text);
            painter.restore();
        } else {
            painter.drawText(run.origin, run.text);
        }
    }
    // Ending the painter makes the writer finish the document in the buffer; this has to happen
    // before the bytes are returned.
    painter.end();
    return bytes;
}

// Needs at least one sample and sorts its own copy.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One sheet in one form. The edition goes into SuplentVersion; landscape sets both ProfEduType and
// the flag in the sheet's input. Cases that give no mode get 3.
struct Case {
    const char *sheet;
    int edition;
    bool landscape;
    int mode = 3; // mode_N_Discipl: the grid layout of page 2
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // At least five rounds, also when the argument is not a number and atoi gives 0.
    const int rounds = argc > 1 ? std::max(5, atoi(argv[1])) : 200;

    const Record record = SampleRecord();
    const Case cases[] = {
        {"diplom", 0, false}, {"diplom", 2, false},      {"diplom", 2, true},
        {"certificate", 0, false}, {"certificate", 2, false}, {"certificate", 2, true},
        {"spo", 0, false}, {"spo", 2, false}, {"npo", 0, false}, {"npo", 2, false},
        {"page2", 0, false, 4}, {"page2", 0, false, 2}, {"page2", 2, false, 3}, {"page3", 2, false, 2},
        {"academ", 0, false}, {"academ", 2, false}, {"certsup", 0, false}, {"certsup", 2, false},
    };

    // Sums of the medians of all cases, so slower sheets weigh more in the final ratio. Cases of
    // 900 against 300 us and 100 against 100 us would give 1000 / 400 = 2.50x, not the mean of 3x
    // and 1x.
    double oursTotal = 0;
    double floorTotal = 0;
    for (const Case &c : cases) {
        // Each sheet name in the cases has to match the name of an entry, since the entry found
        // here is used directly below.
        const SheetPdfEntry *entry = nullptr;
        for (const SheetPdfEntry &e : SheetPdfEntries())
            if (qstrcmp(e.name, c.sheet) == 0)
                entry = &e;
        Settings settings;
        settings.SuplentVersion = c.edition;
        settings.ProfEduType = c.landscape ? 2 : 0;
        settings.DuplicateFlag = true;
        settings.mode_N_Discipl = c.mode;
        if (c.mode == 4) {
            // The fitted spacing of "94 строки", so that every row is on the page.
            settings.ColsHeight = 10;
            settings.ColsDeltaH = 8;
        }
        const SheetPdfInput input{settings, record, c.landscape, false, false};

        // The places the renderer chose, measured on a PDF device of the same resolution.
        Report report;
        entry->build(report, input);
        QByteArray scratch;
        QBuffer scratchBuffer(&scratch);
        scratchBuffer.open(QIODevice::WriteOnly);
        // Serves only as the device to measure on; nothing is painted on it and its buffer is not
        // used.
        QPdfWriter device(&scratchBuffer);
        device.setResolution(1200);
        // Only the first page is laid out, so the floor draws one page and a case should be a
        // sheet that builds one. The layout is made once, outside the timing, which leaves the
        // floor with drawing alone.
        const ReportPageLayout layout = LayoutReportPage(report.pages().front(), &device, 1200, 1200);

        // Warm both up (font loading), then alternate.
        OurPdf(*entry, input);
        FloorPdf(layout);
        std::vector<double> ours, floor;
        // Taking turns within each round spreads a slow change in the machine's load over both
        // sides.
        for (int i = 0; i < rounds; ++i) {
            auto t0 = Clock::now();
            const QByteArray a = OurPdf(*entry, input);
            auto t1 = Clock::now();
            const QByteArray b = FloorPdf(layout);
            auto t2 = Clock::now();
            if (a.isEmpty() || b.isEmpty())
                qFatal("empty PDF");
            ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            floor.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
        const double o = Median(ours), f = Median(floor);
        oursTotal += o;
        floorTotal += f;
        std::printf("%-12s edition %d %-9s mode %d  %8.0f us  floor %8.0f us  %.2fx  (%zu strings)\n", c.sheet,
                    c.edition, c.landscape ? "landscape" : "portrait", c.mode, o, f, o / f, layout.runs.size());
    }
    // Built from the totals, so it is not an average of the ratios printed for the cases.
    std::printf("render: %.2fx plain QPainter::drawText into QPdfWriter\n", oursTotal / floorTotal);
    return 0;
}
