// The printer calibration: the sheet, the arithmetic from measured distances to the
// printer offset, the offset on the jobs of one printer, and the calibration window.
#include "calibrationreading.h"
#include "headlessrun.h"
#include "pdftext.h"
#include "../testfiles.h"
#include "document/record.h"
#include "printing/calibration.h"
#include "printing/diplomsheet.h"
#include "printing/printeroffset.h"
#include "printing/reportrenderer.h"
#include "printing/widgets/calibrationdialog.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDoubleSpinBox>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <tuple>

// Checks the calibration in four steps: measured distances become a shift and an offset, the
// offset moves a report, the command line puts it into a PDF, and the window stores it. The
// arithmetic and window tests run in this process, each on its own Settings. The PDF tests run the
// program through Suplent() and compare the words or crosses found in its output. They depend on
// lines.sup and Sup.ini, which initTestCase writes once into a shared temporary directory, so the
// output file names must differ between tests. The metatype declaration lets CalibrationReadings
// serve as a column of test data.
Q_DECLARE_METATYPE(CalibrationReadings)

namespace {

// Joins the words of a PDF into one line, so that a failed search can show what the page did
// contain.
QString Words(const std::vector<pdftext::Word> &words)
{
    QStringList out;
    for (const pdftext::Word &w : words)
        out << w.text;
    return out.join(u' ');
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs each NAME_data with NAME, once
// per row. The helpers above the slots section are plain methods, so they are not run as tests.
// The temporary directory is deleted together with this object.
class TestCalibration : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // `--pdf NAME` of `args`, with the offset of `queue` when one is named; the file, or
    // nothing (and the test failed) when the command did not succeed. `err` gets stderr.
    QString pdf(const QString &name, const QStringList &args, const QString &queue = {}, QString *err = nullptr)
    {
        const QString out = path(name);
        QStringList command{QStringLiteral("--pdf"), out};
        // Without a queue the option is left out altogether, which gives the unmoved page that the
        // offset tests compare against.
        if (!queue.isEmpty())
            command << QStringLiteral("--printer-offset") << queue;
        const Run r = Suplent(command + args);
        // Copied before the exit code is looked at, so the caller has stderr after a failure as
        // well as after a success, where notes may appear.
        if (err)
            *err = r.err;
        if (r.exitCode != 0) {
            // qFail only records the failure and does not leave the calling test. That is why
            // callers check the returned name for emptiness before they read the file.
            QTest::qFail(qPrintable(r.err), __FILE__, __LINE__);
            return {};
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeBytes(path(QStringLiteral("lines.sup")), NumberedLines(1000));
        // The Office offset of 10 and -7 is what the PDF tests expect to find. DiplomDeltaX
        // applies to the plain and the offset PDF alike, so it drops out when the two are
        // compared.
        writeBytes(path(QStringLiteral("Sup.ini")),
                   "[Settings]\r\nSuplentVersion=2\r\nProfEduType=0\r\nCopySign=1\r\nDiplomDeltaX=5\r\n"
                   "[Printer Office]\r\nPrinterDeltaX=10\r\nPrinterDeltaY=-7\r\n");
    }

    // Read distances -> the shift, whether the printer scales, the offset that cancels it.
    void arithmetic_data()
    {
        // The column names and types must match the QFETCH lines of arithmetic(), and each row
        // lists its values in this same order.
        QTest::addColumn<double>("leftToA");
        QTest::addColumn<double>("topToA");
        QTest::addColumn<double>("rightToB");
        QTest::addColumn<double>("bottomToB");
        QTest::addColumn<bool>("plausible");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<double>("shiftRight");
        QTest::addColumn<double>("shiftDown");
        QTest::addColumn<int>("deltaX");
        QTest::addColumn<int>("deltaY");
        // 3.5 mm = 12.54 units across, 2 mm = 7.21 units down.
        QTest::newRow("exact printer") << 30.0 << 30.0 << 30.0 << 30.0 << true << false << 0.0 << 0.0 << 0 << 0;
        // The shift is half the difference of opposite distances: (33.5 - 26.5) / 2 = 3.5 mm right
        // and (32 - 28) / 2 = 2 mm down. The offset has the opposite sign and is rounded to whole
        // units, so 12.54 becomes -13 and 7.21 becomes -7.
        QTest::newRow("right and down") << 33.5 << 32.0 << 26.5 << 28.0 << true << false << 3.5 << 2.0 << -13 << -7;
        QTest::newRow("left and up") << 28.0 << 27.0 << 32.0 << 33.0 << true << false << -2.0 << -3.0 << 7 << 11;
        // The two sides disagree, 3.5 mm on the left against 3 mm on the right, and the result
        // takes their mean, (33.5 - 27) / 2 = 3.25 mm.
        QTest::newRow("readings half a mm apart") << 33.5 << 30.0 << 27.0 << 30.0 << true << false << 3.25 << 0.0
                                                  << -12 << 0;
        QTest::newRow("only across") << 31.0 << 30.0 << 29.0 << 30.0 << true << false << 1.0 << 0.0 << -4 << 0;
        // Fit to page at 97 %, about the sheet's centre: both crosses move inward.
        QTest::newRow("shrunk to 97 %") << 32.25 << 33.555 << 32.25 << 33.555 << true << true << 0.0 << 0.0 << 0 << 0;
        // The crosses are 210 - 57 = 153 mm apart instead of 150 mm, which is 102 %. The height is
        // exact, so one axis alone is enough to count as scaled.
        QTest::newRow("enlarged to 102 %") << 28.5 << 30.0 << 28.5 << 30.0 << true << true << 0.0 << 0.0 << 0 << 0;
        // Down the page 297 - 64 = 233 mm remain of 237 mm, about 1.7 % short, while the width is
        // exact.
        QTest::newRow("shrunk down only") << 30.0 << 32.0 << 30.0 << 32.0 << true << true << 0.0 << 0.0 << 0 << 0;
        // 1.3 mm short over 150 mm is under 1 %: a reading error, not scaling.
        QTest::newRow("within the tolerance") << 30.5 << 30.0 << 30.8 << 30.0 << true << false << -0.15 << 0.0 << 1
                                              << 0;
        // A zero distance makes the whole set implausible even though the other three are good.
        // The expected values after the first flag are placeholders here, as the test returns
        // before it compares them.
        QTest::newRow("nothing read") << 0.0 << 30.0 << 30.0 << 30.0 << false << false << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("beyond the sheet") << 30.0 << 30.0 << 30.0 << 100.0 << false << false << 0.0 << 0.0 << 0 << 0;
    }
    void arithmetic()
    {
        QFETCH(double, leftToA);
        QFETCH(double, topToA);
        QFETCH(double, rightToB);
        QFETCH(double, bottomToB);
        QFETCH(bool, plausible);
        QFETCH(bool, scaled);
        QFETCH(double, shiftRight);
        QFETCH(double, shiftDown);
        QFETCH(int, deltaX);
        QFETCH(int, deltaY);
        // The braces fill the readings by position: left and top to cross A, then right and bottom
        // to cross B. Swapping two of them would still compile.
        const CalibrationResult r = ComputeCalibration({leftToA, topToA, rightToB, bottomToB});
        QCOMPARE(r.plausible, plausible);
        // For implausible readings only the request to check them is tested; the remaining fields
        // of the result are not looked at.
        if (!plausible) {
            QVERIFY(DescribeCalibration(r).contains(QStringLiteral("Проверьте")));
            return;
        }
        QCOMPARE(r.scaled, scaled);
        // A scaled page ends here, so the shift columns of the scaled rows are not compared.
        if (scaled) {
            const QString text = DescribeCalibration(r);
            QVERIFY2(text.contains(QStringLiteral("масштабирование")), qPrintable(text));
            QCOMPARE(r.deltaX, 0);  // no offset is offered for a scaled page
            QCOMPARE(r.deltaY, 0);
            return;
        }
        // The shift comes from floating-point division and subtraction, so it is compared with a
        // tiny tolerance; the offsets below are whole units and must match exactly.
        QVERIFY2(std::abs(r.shiftRightMm - shiftRight) < 1e-9, qPrintable(QString::number(r.shiftRightMm)));
        QVERIFY2(std::abs(r.shiftDownMm - shiftDown) < 1e-9, qPrintable(QString::number(r.shiftDownMm)));
        QCOMPARE(r.deltaX, deltaX);
        QCOMPARE(r.deltaY, deltaY);
        // The offset cancels the shift to within half a unit.
        QVERIFY(std::abs(r.deltaX * ReportUnit::MillimetresX + r.shiftRightMm) <= ReportUnit::MillimetresX / 2);
        // Half a unit is the most that rounding to whole units can leave over. For 2 mm down, -7
        // units take back about 1.94 mm and leave about 0.06 mm, below the limit of about 0.14 mm.
        QVERIFY(std::abs(r.deltaY * ReportUnit::MillimetresY + r.shiftDownMm) <= ReportUnit::MillimetresY / 2);
    }

    void describedInWords()
    {
        const QString shifted = DescribeCalibration(ComputeCalibration({33.5, 32.0, 26.5, 28.0}));
        QVERIFY2(shifted.contains(QStringLiteral("вправо на 3,5 мм")), qPrintable(shifted));
        QVERIFY2(shifted.contains(QStringLiteral("вниз на 2,0 мм")), qPrintable(shifted));
        // The correction is given as what the whole units really move, not as the measured shift:
        // 13 units are about 3.63 mm, so the text says 3.6 although the page is off by 3.5. It
        // also names the opposite direction.
        QVERIFY2(shifted.contains(QStringLiteral("влево 3,6 мм")), qPrintable(shifted));  // 13 units back
        QVERIFY2(shifted.contains(QStringLiteral("вверх 1,9 мм")), qPrintable(shifted));
        const QString exact = DescribeCalibration(ComputeCalibration({30, 30, 30, 30}));
        QVERIFY2(exact.contains(QStringLiteral("без сдвига")), qPrintable(exact));
        const QString shrunk = DescribeCalibration(ComputeCalibration({32.25, 33.555, 32.25, 33.555}));
        QVERIFY2(shrunk.contains(QStringLiteral("уменьшает")), qPrintable(shrunk));
        QVERIFY2(shrunk.contains(QStringLiteral("97,0 %")), qPrintable(shrunk));
    }

    // Readings near 1:1 but not at it, and shifts seldom seen, are named for what they do.
    void describedTraps_data()
    {
        // Every row here stays below the scaling limit, so an offset is still worked out; the rows
        // test only what the text says. "says" lists parts that must all appear, "never" parts
        // that must not.
        QTest::addColumn<CalibrationReadings>("readings");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QStringList>("never");
        // The crosses are 297 - 61.44 = 235.56 mm apart instead of 237 mm, or 99.4 %. About the
        // centre, the missing 0.6 % of 297 mm is split between two edges, which gives 0.9 mm at
        // each.
        QTest::newRow("0.6 % smaller down: 0.9 mm at the edges")
            << CalibrationReadings{30, 30.72, 30, 30.72}
            << QStringList{"уменьшает страницу", "99,4 %", "по высоте", "235,6 мм вместо 237,0 мм", "до 0,9 мм"}
            << QStringList{"не меняет"};
        // Across, 210 - 58.95 = 151.05 mm against 150 mm is 100.7 %, and (30.5 - 28.45) / 2 =
        // 1.025 mm is shown as 1.0. Shift and scaling must both be mentioned.
        QTest::newRow("0.7 % larger across, and shifted")
            << CalibrationReadings{30.5, 30, 28.45, 30}
            << QStringList{"вправо на 1,0 мм", "увеличивает", "100,7 %", "по ширине", "левого и правого"}
            << QStringList{"не меняет"};
        // The height comes out 0.6 mm short of 237 mm, about 0.25 %, and the text must still call
        // the page unscaled.
        QTest::newRow("0.3 %: within the ruler's reach") << CalibrationReadings{30, 30.3, 30, 30.3}
                                                         << QStringList{"без сдвига и без масштабирования"}
                                                         << QStringList{"уменьшает"};
        QTest::newRow("15 mm: rare, said so") << CalibrationReadings{45, 30, 15, 30}
                                              << QStringList{"вправо на 15,0 мм", "больше 5,0 мм"} << QStringList{};
        // Exactly 5 mm, from (35 - 25) / 2, must not bring up the remark about more than 5 mm: the
        // limit itself still counts as usual.
        QTest::newRow("5 mm: usual") << CalibrationReadings{35, 30, 25, 30} << QStringList{"вправо на 5,0 мм"}
                                     << QStringList{"больше 5,0 мм"};
    }
    void describedTraps()
    {
        QFETCH(CalibrationReadings, readings);
        QFETCH(QStringList, says);
        QFETCH(QStringList, never);
        const CalibrationResult result = ComputeCalibration(readings);
        // Guards the rows themselves: a reading far enough off to be scaled would get the other
        // kind of text and no longer test these cases.
        QVERIFY(!result.scaled);
        const QString text = DescribeCalibration(result);
        for (const QString &part : says)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
        for (const QString &part : never)
            QVERIFY2(!text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
    }

    // The sheet as PDF, read with a "ruler": every distance is 30 mm, so no offset.
    void sheetReadsAsExact()
    {
        // The settings file carries a diploma offset and a printer profile, yet the crosses must
        // still stand at 30 mm.
        const QString sheet = pdf(QStringLiteral("calibration.pdf"),
                                  {QStringLiteral("--sheet"), QStringLiteral("calibration"),
                                   QStringLiteral("--settings"), path(QStringLiteral("Sup.ini"))});
        QVERIFY(!sheet.isEmpty());
        pdftext::verifyOneA4Page(sheet);
        const auto words = pdftext::words(sheet);
        QVERIFY2(pdftext::find(words, QStringLiteral("калибровки")), qPrintable(Words(words)));
        QVERIFY(pdftext::find(words, QStringLiteral("А")));
        QVERIFY(pdftext::find(words, QStringLiteral("Б")));

        // At 300 dots per inch a pixel is about 0.085 mm, so the tolerance of 0.15 mm below allows
        // less than two pixels of error in each distance.
        const auto read = calibrationreading::read(pdftext::raster(sheet, 300), 300);
        QVERIFY(read);
        for (double d : {read->leftToA, read->topToA, read->rightToB, read->bottomToB})
            QVERIFY2(std::abs(d - 30.0) < 0.15, qPrintable(QString::number(d)));
        // The measured values go through the same arithmetic as typed ones. Their small errors
        // must round to no offset at all.
        const CalibrationResult result = ComputeCalibration(*read);
        QVERIFY(!result.scaled);
        QCOMPARE(result.deltaX, 0);
        QCOMPARE(result.deltaY, 0);
    }

    // A printer's offset moves every box of its jobs, the duplicate marker too, by exactly
    // the offset; other printers' jobs and the calibration sheet stay as laid out.
    void offsetOfOnePrinter()
    {
        Settings settings;
        settings.SuplentVersion = 2;
        SetPrinterProfile(settings, QStringLiteral("Office"), 10, -7);
        SetPrinterProfile(settings, QStringLiteral("Hall"), -3, 4);
        // Queue names are compared without regard to case, so this call overwrites the first
        // profile. Two profiles remain, and the offset expected below is 11 and -8, not 10 and -7.
        SetPrinterProfile(settings, QStringLiteral("office"), 11, -8);  // the same queue: replaced
        QCOMPARE(settings.PrinterProfiles.size(), size_t(2));
        // Set before the report is made, so that the duplicate marker is among the boxes compared
        // below.
        settings.DuplicateFlag = true;
        Record record;
        record.createGrids(settings.GridLineCount, {});
        Report report;
        MakeDiplomReport(report, 0, 2, settings, record);
        QVERIFY(report.duplicateMarker());

        // A third spelling of the name shows that the lookup ignores case as well, not only the
        // storing.
        const Report office = ReportForPrinter(report, settings, QStringLiteral("OFFICE"));
        const auto &before = report.pages().front().boxes;
        const auto &after = office.pages().front().boxes;
        // The sizes must agree first, because the loop indexes both lists with the same counter.
        QCOMPARE(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].x, before[i].x + 11);
            QCOMPARE(after[i].y, before[i].y - 8);
            // Only the position may change; the text lines of each box stay the same.
            QCOMPARE(after[i].lines, before[i].lines);
        }
        QCOMPARE(ReportForPrinter(report, settings, QStringLiteral("Other")), report);

        Report sheet;
        MakeCalibrationReport(sheet);
        // Office has a profile here, so it is the kind of report that keeps the sheet in place. A
        // sheet moved by the stored offset would measure the printer and its correction together.
        QCOMPARE(ReportForPrinter(sheet, settings, QStringLiteral("Office")), sheet);
    }

    // --pdf ... --printer-offset QUEUE: the page that queue would print.
    void pdfWithPrinterOffset()
    {
        const QStringList sheet{QStringLiteral("--sheet"), QStringLiteral("diplom"), QStringLiteral("--settings"),
                                path(QStringLiteral("Sup.ini")), path(QStringLiteral("lines.sup"))};
        const QString plain = pdf(QStringLiteral("plain.pdf"), sheet);
        QVERIFY(!plain.isEmpty());
        QString err;
        const QString office = pdf(QStringLiteral("office.pdf"), sheet, QStringLiteral("Office"), &err);
        QVERIFY(!office.isEmpty());
        // With a stored offset there must be no note about it on stderr; the note belongs to the
        // unknown queue below.
        QVERIFY2(!err.contains(QStringLiteral("сдвиг")), qPrintable(err));

        const auto expected = pdftext::words(plain);
        // The move is given in report units, as in the settings file: 10 to the right and 7 up.
        const QString mismatch = pdftext::compareMoved(expected, pdftext::words(office), 10, -7, 0.01);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // A queue without a stored offset gives the plain page, and a note says so.
        const QString unknown = pdf(QStringLiteral("unknown.pdf"), sheet, QStringLiteral("Hall"), &err);
        // A queue without a profile is not an error: the command still succeeds, and only the note
        // on stderr tells the difference.
        QVERIFY(!unknown.isEmpty());
        QVERIFY2(err.contains(QStringLiteral("«Hall»")), qPrintable(err));
        const QString moved = pdftext::compareMoved(expected, pdftext::words(unknown), 0, 0, 0.001);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // The group form: every page of a group PDF gets the offset of the queue named, and
    // the calibration sheet in the group still never moves.
    void groupPdfWithPrinterOffset()
    {
        QVERIFY(QDir().mkpath(path(QStringLiteral("group"))));
        QVERIFY(QFile::copy(path(QStringLiteral("lines.sup")), path(QStringLiteral("group/1.sup"))));
        QVERIFY(QFile::copy(path(QStringLiteral("lines.sup")), path(QStringLiteral("group/2.sup"))));
        // The order of the sheets matters: with two data files the diplomas take pages 1 and 2 and
        // the calibration comes after them. The split by page number below relies on it.
        const QStringList group{QStringLiteral("--sheet"), QStringLiteral("diplom,calibration"),
                                QStringLiteral("--settings"), path(QStringLiteral("Sup.ini")),
                                path(QStringLiteral("group"))};
        const QString plain = pdf(QStringLiteral("group-plain.pdf"), group);
        QVERIFY(!plain.isEmpty());
        const QString office = pdf(QStringLiteral("group-office.pdf"), group, QStringLiteral("Office"));
        QVERIFY(!office.isEmpty());

        std::vector<pdftext::Word> diplomas, moved, sheets, sheetsMoved;
        // Both PDFs go through the same split, and the pointers in each tuple say which lists
        // receive the words, so the lists can be compared pairwise afterwards.
        for (const auto &[from, diplomaOut, sheetOut] :
             {std::tuple{plain, &diplomas, &sheets}, std::tuple{office, &moved, &sheetsMoved}}) {
            for (const pdftext::Word &w : pdftext::words(from))
                (w.page <= 2 ? diplomaOut : sheetOut)->push_back(w);
        }
        // Makes sure that both halves hold words, since comparing two empty lists would prove
        // nothing.
        QVERIFY(!diplomas.empty());
        QVERIFY(!sheets.empty());
        QString mismatch = pdftext::compareMoved(diplomas, moved, 10, -7, 0.01);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        mismatch = pdftext::compareMoved(sheets, sheetsMoved, 0, 0, 0.001);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The window: what was read becomes the offset shown and, on "Сохранить сдвиг", the
    // printer's profile; a scaling printer gets the advice and no offset.
    void dialogStoresTheOffset()
    {
        Settings settings;
        SetPrinterProfile(settings, QStringLiteral("Hall"), -3, 4);
        // The window works on this Settings object itself, so the profiles it stores can be looked
        // up here afterwards.
        TCalibrationDialog dialog(settings);
        dialog.show();
        auto *printer = dialog.findChild<QComboBox *>(QStringLiteral("cbCalibrationPrinter"));
        auto *result = dialog.findChild<QLabel *>(QStringLiteral("lbCalibrationResult"));
        auto *current = dialog.findChild<QLabel *>(QStringLiteral("lbCurrentOffset"));
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("btnSaveOffset"));
        QVERIFY(printer && result && current && save);
        // QVERIFY inside the lambda leaves only the lambda. A missing box is recorded as a
        // failure, but the test goes on to its next line.
        const auto set = [&dialog](const char *name, double value) {
            auto *box = dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
            QVERIFY(box);
            box->setValue(value);
        };

        // Office is typed as free text and has no profile yet, so the label must say that nothing
        // is stored.
        printer->setEditText(QStringLiteral("Office"));
        QVERIFY2(current->text().contains(QStringLiteral("не сохранён")), qPrintable(current->text()));
        set("sbLeftToA", 33.5);
        // Millimetres are written the Russian way in the boxes as in the result.
        QCOMPARE(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("sbLeftToA"))->text(), QStringLiteral("33,5 мм"));
        set("sbTopToA", 32.0);
        set("sbRightToB", 26.5);
        set("sbBottomToB", 28.0);
        // The result follows the boxes as they change, with no button to press: (33.5 - 26.5) / 2
        // = 3.5 mm.
        QVERIFY2(result->text().contains(QStringLiteral("вправо на 3,5 мм")), qPrintable(result->text()));
        QVERIFY(settings.PrinterProfiles.size() == 1);  // nothing stored before the button
        QVERIFY(save->isEnabled());
        save->click();
        QVERIFY(dialog.offsetSaved());
        const PrinterProfile *office = FindPrinterProfile(settings, QStringLiteral("Office"));
        QVERIFY(office);
        QCOMPARE(office->PrinterDeltaX, -13);
        QCOMPARE(office->PrinterDeltaY, -7);
        QVERIFY2(current->text().contains(QStringLiteral("Сохранённый сдвиг")), qPrintable(current->text()));
        const PrinterProfile *hall = FindPrinterProfile(settings, QStringLiteral("Hall"));
        QVERIFY(hall);
        QCOMPARE(hall->PrinterDeltaX, -3);  // the other printer keeps its own

        // Scaled: advice, and no way to store an offset.
        set("sbLeftToA", 32.25);
        set("sbRightToB", 32.25);
        // Only the two distances across were changed, to 97 % of the width. The 32 and 28 mm down
        // the page still fit 1:1, so one scaled axis is enough to block saving.
        QVERIFY2(result->text().contains(QStringLiteral("масштабирование")), qPrintable(result->text()));
        QVERIFY(!save->isEnabled());

        // A name no section can hold.
        set("sbLeftToA", 30);
        set("sbRightToB", 30);
        // The readings are exact again, so only the name can disable the button now. The name
        // becomes part of a section header in the settings file, and a closing bracket would end
        // that header early.
        printer->setEditText(QStringLiteral("Bad]Name"));
        QVERIFY(!save->isEnabled());
        QVERIFY2(current->text().contains(QStringLiteral("нельзя")), qPrintable(current->text()));
    }

    // A ruler's reading typed with a full stop or a comma is read as typed.
    void dialogReadsPointAndComma_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("full stop") << "27.5" << 27.5;
        QTest::newRow("comma") << "27,5" << 27.5;
        QTest::newRow("whole") << "27" << 27.0;
    }
    void dialogReadsPointAndComma()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        Settings settings;
        TCalibrationDialog dialog(settings);
        auto *box = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("sbTopToA"));
        // Selecting everything first makes the typed keys replace the initial value instead of
        // adding to it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        // Turns the typed text into the value without Enter or a change of focus, so the test does
        // not depend on when the box would do so by itself.
        box->interpretText();
        QCOMPARE(box->value(), value);
    }

    // Enter goes from one distance to the next and in the last one saves; it never
    // closes the window and never drops what was typed. Saving writes the settings at
    // once and says "сохранён" only when they were written.
    void dialogEnterSavesAndWritesAtOnce_data()
    {
        QTest::addColumn<bool>("writes");
        QTest::newRow("written") << true;
        QTest::newRow("write fails") << false;
    }
    void dialogEnterSavesAndWritesAtOnce()
    {
        QFETCH(bool, writes);
        Settings settings;
        TCalibrationDialog dialog(settings);
        int written = 0;
        // The writer stands in for the settings file: it returns whether writing worked and fills
        // the error text when it did not. It counts attempts, so the count reaches 1 in both rows.
        dialog.setSettingsWriter([&](QString *error) {
            ++written;
            if (!writes)
                *error = QStringLiteral("Не удалось записать файл «/нет/Sup.ini»: нет места на диске.");
            return writes;
        });
        dialog.show();
        // The steps below check which box has the keyboard focus, which needs a window that is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QComboBox *>(QStringLiteral("cbCalibrationPrinter"))->setEditText(QStringLiteral("Office"));
        const char *const names[] = {"sbLeftToA", "sbTopToA", "sbRightToB", "sbBottomToB"};
        // Full stop, comma and whole numbers are mixed on purpose; the four values give the offset
        // of -13 and -7 checked below.
        const char *const typed[] = {"33.5", "32", "26,5", "28"};
        for (int i = 0; i < 4; ++i) {
            auto *box = dialog.findChild<QDoubleSpinBox *>(QLatin1String(names[i]));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(typed[i]));
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            // Enter in the first three boxes must not write anything; in the fourth it saves
            // exactly once.
            QCOMPARE(written, i < 3 ? 0 : 1);
            if (i < 3)
                QVERIFY(dialog.findChild<QDoubleSpinBox *>(QLatin1String(names[i + 1]))->hasFocus());
        }
        QCOMPARE(dialog.readings().leftToA, 33.5);
        QCOMPARE(dialog.readings().rightToB, 26.5);
        const QString status = dialog.findChild<QLabel *>(QStringLiteral("lbCalibrationStatus"))->text();
        const PrinterProfile *office = FindPrinterProfile(settings, QStringLiteral("Office"));
        if (writes) {
            QVERIFY2(status.contains(QStringLiteral("сохранён")), qPrintable(status));
            QVERIFY(office && office->PrinterDeltaX == -13 && office->PrinterDeltaY == -7);
            QVERIFY(!dialog.hasUnsavedReadings());
        } else {
            // The error text from the writer must reach the user, which its file name in the
            // status line shows.
            QVERIFY2(status.contains(QStringLiteral("не сохранён")) && status.contains(QStringLiteral("/нет/Sup.ini")),
                     qPrintable(status));
            // After a failed write the profile must not stay in memory either, or the program
            // would use an offset that is gone at the next start.
            QVERIFY(!office);  // memory keeps what the file has
            QVERIFY(dialog.hasUnsavedReadings());
        }
    }

    // A shift over 5 mm is asked about before it is stored; closing with unsaved
    // readings is asked about too.
    void dialogAsksBeforeTraps_data()
    {
        QTest::addColumn<double>("leftToA");
        // A dash stands for "no question expected" and is not a button name.
        QTest::addColumn<QString>("answer"); // button of the question; empty: Esc
        QTest::addColumn<bool>("saved");
        QTest::newRow("15 mm, back") << 45.0 << "btnBack" << false;
        QTest::newRow("15 mm, escape") << 45.0 << "" << false;
        QTest::newRow("15 mm, save") << 45.0 << "btnSaveLargeShift" << true;
        QTest::newRow("4 mm: no question") << 34.0 << "-" << true;
    }
    void dialogAsksBeforeTraps()
    {
        QFETCH(double, leftToA);
        QFETCH(QString, answer);
        QFETCH(bool, saved);
        Settings settings;
        TCalibrationDialog dialog(settings);
        int written = 0;
        // The count is raised before the comparison, so this writer reports success each time.
        dialog.setSettingsWriter([&](QString *) { return ++written > 0; });
        dialog.findChild<QComboBox *>(QStringLiteral("cbCalibrationPrinter"))->setEditText(QStringLiteral("Office"));
        dialog.findChild<QDoubleSpinBox *>(QStringLiteral("sbLeftToA"))->setValue(leftToA);
        // The two distances always add up to 60 mm, which keeps the width at 1:1 and leaves a pure
        // shift: 45 and 15 give 15 mm, 34 and 26 give 4 mm.
        dialog.findChild<QDoubleSpinBox *>(QStringLiteral("sbRightToB"))->setValue(60 - leftToA);
        QStringList asked;
        const auto answerWith = [&asked](const QString &button) {
            // The question blocks inside click() or keyClick() until it is answered, so the answer
            // has to be scheduled beforehand; the timer fires in the event loop of the question.
            // The button name is copied because the lambda outlives this call.
            QTimer::singleShot(0, [&asked, button] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                // If no question is open, nothing is noted in the list, and the comparison after
                // the action fails instead of the test crashing.
                if (!box)
                    return;
                asked << box->objectName();
                if (button.isEmpty())
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->findChild<QPushButton *>(button)->click();
            });
        };
        if (answer != QLatin1String("-"))
            answerWith(answer);
        dialog.findChild<QPushButton *>(QStringLiteral("btnSaveOffset"))->click();
        // Compares the whole list, so a question that is missing or of another kind fails the
        // test.
        QCOMPARE(asked, answer == QLatin1String("-") ? QStringList{} : QStringList{QStringLiteral("mbLargeShift")});
        QCOMPARE(written, saved ? 1 : 0);
        QCOMPARE(dialog.offsetSaved(), saved);

        // Closing: asked only while there is something unsaved; "Вернуться" keeps the window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Drops the entry of the large-shift question, so that only the questions about closing
        // are counted from here on.
        asked.clear();
        if (!saved) {
            // The first Escape is answered with "back" and must leave the window open. The second
            // answer is then scheduled for the Escape below, which does close it.
            answerWith(QStringLiteral("btnBack"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(asked, QStringList{QStringLiteral("mbUnsavedReadings")});
            QVERIFY(dialog.isVisible());
            asked.clear();
            answerWith(QStringLiteral("btnCloseUnsaved"));
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // With the offset saved, Escape closes at once; otherwise exactly one question came before
        // the window closed.
        QCOMPARE(asked.size(), saved ? 0 : 1);
        QVERIFY(!dialog.isVisible());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
