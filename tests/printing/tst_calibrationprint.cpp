// Calibration end to end, as on a printer that feeds paper askew: the test queue
// "SuplentShifted" of scripts/test-printer.sh moves every page it prints 3.5 mm right and
// 2 mm down in its own filter. The calibration sheet printed there is read back from the
// queue's PDF as a person with a ruler reads it, the calibration window turns the four
// distances into the printer's offset, and a diploma printed through the same queue then
// lands within one report unit of where the layout puts it on the paper. The queue's
// filter rewrites the fonts (their text no longer reads back), so prints are compared by
// where their ink lies, as a person holding the sheet against the blank would.
#include "calibrationreading.h"
#include "headlessrun.h"
#include "pdftext.h"
#include "testqueue.h"
#include "../testfiles.h"
#include "printing/widgets/calibrationdialog.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QString Queue() { return qEnvironmentVariable("SUPLENT_SHIFTED_PRINTER"); }
QString QueueOutput() { return qEnvironmentVariable("SUPLENT_SHIFTED_PRINTER_OUTPUT"); }

} // namespace

class TestCalibrationPrint : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    double m_shiftRight = 0;
    double m_shiftDown = 0;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Prints with the given options on the shifted queue; returns the PDF it printed.
    QString print(const QStringList &options, const QString &copyName)
    {
        if (!ClearQueueOutput(QueueOutput()))
            return QString();
        const Run r = Suplent(QStringList{QStringLiteral("--print"), Queue()} + options);
        if (r.exitCode != 0) {
            qWarning("%s", qPrintable(r.err));
            return QString();
        }
        return TakeQueueOutput(QueueOutput(), path(copyName));
    }

    QStringList diplom() const
    {
        return {QStringLiteral("--sheet"), QStringLiteral("diplom"), QStringLiteral("--settings"),
                path(QStringLiteral("Sup.ini")), path(QStringLiteral("lines.sup"))};
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (Queue().isEmpty() || QueueOutput().isEmpty())
            QSKIP("No shifted test queue: run the tests through scripts/test-printer.sh with Ghostscript installed");
        QVERIFY(m_dir.isValid());
        const QStringList shift = qEnvironmentVariable("SUPLENT_SHIFTED_PRINTER_SHIFT_MM").split(u' ');
        QCOMPARE(shift.size(), 2);
        m_shiftRight = shift[0].toDouble();
        m_shiftDown = shift[1].toDouble();
        writeBytes(path(QStringLiteral("lines.sup")), NumberedDataFile());
        writeBytes(path(QStringLiteral("Sup.ini")),
                   "[Settings]\r\nSuplentVersion=2\r\nProfEduType=0\r\nCopySign=1\r\nDiplomDeltaX=4\r\n");
    }

    void fromOnePlainSheetToAPlacedDiploma()
    {
        // Where the layout puts the diploma's text on the paper.
        const QString reference = path(QStringLiteral("reference.pdf"));
        const Run r = Suplent(QStringList{QStringLiteral("--pdf"), reference} + diplom());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        constexpr int Dpi = 300;
        const auto expected = calibrationreading::ink(pdftext::raster(reference, Dpi), Dpi);
        QVERIFY(expected);

        // Before calibration the whole diploma lands the queue's shift away.
        const QString before = print(diplom(), QStringLiteral("before.pdf"));
        QVERIFY(!before.isEmpty());
        const auto shifted = calibrationreading::ink(pdftext::raster(before, Dpi), Dpi);
        QVERIFY(shifted);
        QVERIFY2(std::abs(shifted->centreX - expected->centreX - m_shiftRight) < 0.2,
                 qPrintable(QString::number(shifted->centreX - expected->centreX)));
        QVERIFY2(std::abs(shifted->centreY - expected->centreY - m_shiftDown) < 0.2,
                 qPrintable(QString::number(shifted->centreY - expected->centreY)));

        // The sheet, measured: the crosses stand where the queue moved them.
        const QString sheet = print({QStringLiteral("--sheet"), QStringLiteral("calibration"),
                                     QStringLiteral("--settings"), path(QStringLiteral("Sup.ini"))},
                                    QStringLiteral("sheet.pdf"));
        QVERIFY(!sheet.isEmpty());
        pdftext::verifyOneA4Page(sheet);
        const auto read = calibrationreading::read(pdftext::raster(sheet, 300), 300);
        QVERIFY(read);
        const double a = Calibration::MarkInset;
        const auto near = [](double value, double expected) { return std::abs(value - expected) < 0.2; };
        QVERIFY2(near(read->leftToA, a + m_shiftRight), qPrintable(QString::number(read->leftToA)));
        QVERIFY2(near(read->topToA, a + m_shiftDown), qPrintable(QString::number(read->topToA)));
        QVERIFY2(near(read->rightToB, a - m_shiftRight), qPrintable(QString::number(read->rightToB)));
        QVERIFY2(near(read->bottomToB, a - m_shiftDown), qPrintable(QString::number(read->bottomToB)));

        // A person reads to half a millimetre and types that into the window.
        Settings settings;
        QVERIFY(LoadSettings(settings, path(QStringLiteral("Sup.ini")), true));
        TCalibrationDialog dialog(settings);
        auto *printer = dialog.findChild<QComboBox *>(QStringLiteral("cbCalibrationPrinter"));
        QVERIFY(printer);
        printer->setEditText(Queue());
        const auto type = [&dialog](const char *name, double mm) {
            auto *box = dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
            QVERIFY(box);
            box->setValue(std::round(mm * 2) / 2);
        };
        type("sbLeftToA", read->leftToA);
        type("sbTopToA", read->topToA);
        type("sbRightToB", read->rightToB);
        type("sbBottomToB", read->bottomToB);
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("btnSaveOffset"));
        QVERIFY(save && save->isEnabled());
        save->click();
        QVERIFY(dialog.offsetSaved());
        QString error;
        QVERIFY2(SaveSettings(settings, path(QStringLiteral("Sup.ini")), true, &error), qPrintable(error));
        const PrinterProfile *profile = FindPrinterProfile(settings, Queue());
        QVERIFY(profile);
        QCOMPARE(profile->PrinterDeltaX, -13);
        QCOMPARE(profile->PrinterDeltaY, -7);

        // The first real blank: every word within one report unit of its place.
        const QString after = print(diplom(), QStringLiteral("after.pdf"));
        QVERIFY(!after.isEmpty());
        pdftext::verifyOneA4Page(after);
        const auto placed = calibrationreading::ink(pdftext::raster(after, Dpi), Dpi);
        QVERIFY(placed);
        const auto within = [](double printed, double laidOut, double unit) {
            return std::abs(printed - laidOut) <= unit;
        };
        const double ux = ReportUnit::MillimetresX;
        const double uy = ReportUnit::MillimetresY;
        const QString where = QStringLiteral("printed %1 %2 %3 %4, laid out %5 %6 %7 %8 (mm)")
                                  .arg(placed->left).arg(placed->top).arg(placed->right).arg(placed->bottom)
                                  .arg(expected->left).arg(expected->top).arg(expected->right).arg(expected->bottom);
        QVERIFY2(within(placed->left, expected->left, ux) && within(placed->right, expected->right, ux)
                     && within(placed->centreX, expected->centreX, ux),
                 qPrintable(where));
        QVERIFY2(within(placed->top, expected->top, uy) && within(placed->bottom, expected->bottom, uy)
                     && within(placed->centreY, expected->centreY, uy),
                 qPrintable(where));
    }
};

QTEST_MAIN(TestCalibrationPrint)
#include "tst_calibrationprint.moc"
