// Printing through a real CUPS queue, end to end: the program prints, the print system
// runs its filters and a file: device writes the result as PDF, which is read back.
//
// scripts/test-printer.sh provides the queue (a private cupsd); it sets CUPS_SERVER,
// SUPLENT_TEST_PRINTER (the queue) and SUPLENT_TEST_PRINTER_OUTPUT (the PDF each job
// writes). Without them the tests that need the queue skip. All jobs go to one file,
// so every test here waits until the queue is empty before it reads the file. The queue
// is set to scale pages to its printable area by default, as many office queues are:
// only the job options the program sends keep the sheet at its size.
#include "blankfixture.h"
#include "headlessrun.h"
#include "pdftext.h"
#include "testqueue.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/widgets/reportpreview.h"
#include "settings/settings.h"
#include "../testfiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <functional>

namespace {

QString Queue()
{
    return qEnvironmentVariable("SUPLENT_TEST_PRINTER");
}

QString QueueOutput()
{
    return qEnvironmentVariable("SUPLENT_TEST_PRINTER_OUTPUT");
}

// Clicks the preview's print button and answers the print dialog with `choose`, which
// sets its controls (false when they are missing), then accepts it; message boxes that
// come up meanwhile are accepted. Returns their texts.
QString PrintFromPreview(ReportPreviewDialog &preview, bool *dialogSeen,
                         const std::function<bool(QPrintDialog *)> &choose)
{
    auto *button = preview.findChild<QPushButton *>(QStringLiteral("btnPrint"));
    if (!button || !button->isEnabled())
        return QStringLiteral("no enabled print button\n");
    *dialogSeen = false;
    QString message;
    // The timers die with `guard` when this returns: none may fire later into these locals.
    QObject guard;
    std::function<void()> answer = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message += box->text() + u'\n';
            QTimer::singleShot(10, &guard, answer);
            box->accept();
            return;
        }
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (!dialog) {
            if (!*dialogSeen)
                QTimer::singleShot(10, &guard, answer);
            return;
        }
        if (*dialogSeen) {  // it refused to close: give up
            dialog->reject();
            return;
        }
        *dialogSeen = true;
        if (!choose(dialog))
            message += QStringLiteral("print dialog without its controls\n");
        QTimer::singleShot(10, &guard, answer);
        dialog->accept();
    };
    QTimer::singleShot(0, &guard, answer);
    button->click();
    return message;
}

} // namespace

#define REQUIRE_TEST_QUEUE()                                                                                      \
    do {                                                                                                          \
        if (Queue().isEmpty() || qEnvironmentVariable("CUPS_SERVER").isEmpty())                                   \
            QSKIP("No test print queue: run the tests through scripts/test-printer.sh (CUPS_SERVER and "          \
                  "SUPLENT_TEST_PRINTER are not set)");                                                           \
    } while (false)

class TestCupsPrint : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Removes the last job's output, so that a job that prints nothing cannot pass.
    void clearOutput() { QVERIFY(ClearQueueOutput(QueueOutput())); }

    // Waits for the job and returns the PDF it produced.
    QString takeOutput() { return TakeQueueOutput(QueueOutput(), path(QStringLiteral("printed.pdf"))); }

    // "Suplent --print QUEUE OPTIONS" on the test queue; the PDF the job produced, empty
    // (and the test failed) when it did not print.
    QString printedOnTestQueue(const QStringList &options)
    {
        if (!ClearQueueOutput(QueueOutput())) {
            QTest::qFail("the queue's output could not be cleared", __FILE__, __LINE__);
            return {};
        }
        const Run r = Suplent(QStringList{QStringLiteral("--print"), Queue()} + options);
        if (r.exitCode != 0) {
            QTest::qFail(qPrintable(r.err), __FILE__, __LINE__);
            return {};
        }
        return takeOutput();
    }

    // "Печать..." of the preview with the test queue picked in the print dialog; the PDF
    // the job produced, empty (and the test failed) when it did not print.
    QString printOnTestQueue(ReportPreviewDialog &preview)
    {
        if (!ClearQueueOutput(QueueOutput())) {
            QTest::qFail("the queue's output could not be cleared", __FILE__, __LINE__);
            return {};
        }
        bool dialogSeen = false;
        const QString message = PrintFromPreview(preview, &dialogSeen, [](QPrintDialog *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            if (!printers)
                return false;
            printers->setCurrentIndex(printers->findText(Queue()));
            return true;
        });
        if (!dialogSeen || !message.isEmpty()) {
            QTest::qFail(qPrintable(dialogSeen ? message : QStringLiteral("no print dialog")), __FILE__, __LINE__);
            return {};
        }
        return takeOutput();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile data(path(QStringLiteral("lines.sup")));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write(NumberedDataFile());
        data.close();
        QFile ini(path(QStringLiteral("Sup.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\r\nSuplentVersion=2\r\nProfEduType=0\r\nCopySign=1\r\n");
    }

    void queueIsSeen()
    {
        REQUIRE_TEST_QUEUE();
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(Queue()),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(u',')));
    }

    // Left, centred, right and rotated boxes land on their boxes on the printed page.
    void boxesLandOnTheirBoxes()
    {
        REQUIRE_TEST_QUEUE();
        Report r;
        r.ResetReport();
        AddLine(r.AddTextBox(100, 100, 300, 18, ReportAdjust::Left), QStringLiteral("Слева"));
        AddLine(r.AddTextBox(100, 200, 300, 18, ReportAdjust::Center), QStringLiteral("Посередине"));
        AddLine(r.AddTextBox(100, 300, 300, 18, ReportAdjust::Right), QStringLiteral("Справа"));
        AddLine(r.AddTextBox(500, 300, 18, 200, ReportAdjust::Rotated | ReportAdjust::Center),
                QStringLiteral("Повёрнутый"));
        // Near the far corner of the sheet, in most printers' unprintable border: still
        // where it belongs, not scaled inward.
        AddLine(r.AddTextBox(700, 1000, 60, 18, ReportAdjust::Right), QStringLiteral("Угол"));

        clearOutput();
        QString error;
        QVERIFY2(PrintReportToPrinter(r, Queue(), 1, &error), qPrintable(error));
        const QString pdf = takeOutput();
        QVERIFY(!pdf.isEmpty());

        pdftext::verifyOneA4Page(pdf);
        const QStringList fonts = pdftext::fonts(pdf);
        QVERIFY(!fonts.isEmpty());
        for (const QString &f : fonts)
            QVERIFY2(f.contains(QLatin1String("LiberationSans")), qPrintable(f));

        const auto words = pdftext::words(pdf);
        const auto near = [](double value, double expected) { return std::abs(value - expected) <= 1.0; };
        const pdftext::Word *left = pdftext::find(words, QStringLiteral("Слева"));
        QVERIFY(left);
        QVERIFY2(near(left->box.left() / pdftext::PtX, 102), qPrintable(QString::number(left->box.left() / pdftext::PtX)));
        QVERIFY2(near(left->box.top() / pdftext::PtY, 101), qPrintable(QString::number(left->box.top() / pdftext::PtY)));
        const pdftext::Word *centre = pdftext::find(words, QStringLiteral("Посередине"));
        QVERIFY(centre);
        QVERIFY(near((centre->box.left() + centre->box.right()) / 2 / pdftext::PtX, 250));
        QVERIFY(near(centre->box.top() / pdftext::PtY, 201));
        const pdftext::Word *right = pdftext::find(words, QStringLiteral("Справа"));
        QVERIFY(right);
        QVERIFY2(right->box.right() / pdftext::PtX <= 400 && right->box.right() / pdftext::PtX >= 396,
                 qPrintable(QString::number(right->box.right() / pdftext::PtX)));
        QVERIFY(near(right->box.top() / pdftext::PtY, 301));
        const pdftext::Word *rotated = pdftext::find(words, QStringLiteral("Повёрнутый"));
        QVERIFY(rotated);
        QVERIFY(rotated->box.height() > rotated->box.width());
        QVERIFY2(near(rotated->box.left() / pdftext::PtX, 502),
                 qPrintable(QString::number(rotated->box.left() / pdftext::PtX)));
        QVERIFY(near((rotated->box.top() + rotated->box.bottom()) / 2 / pdftext::PtY, 400));
        const pdftext::Word *corner = pdftext::find(words, QStringLiteral("Угол"));
        QVERIFY(corner);
        QVERIFY2(corner->box.right() / pdftext::PtX <= 760 && corner->box.right() / pdftext::PtX >= 756,
                 qPrintable(QString::number(corner->box.right() / pdftext::PtX)));
        QVERIFY(near(corner->box.top() / pdftext::PtY, 1001));
    }

    // Every sheet family prints through the queue exactly as its PDF output lays it out.
    void sheetsPrintAsTheirPdf_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("sample");  // a word the sheet shows
        QTest::newRow("diplom") << QStringList{"--sheet", "diplom"} << "Строка2";
        QTest::newRow("certificate, landscape") << QStringList{"--sheet", "certificate", "--cert-landscape"}
                                                << "Строка20";
        QTest::newRow("spo") << QStringList{"--sheet", "spo"} << "Дубликат";
        QTest::newRow("npo") << QStringList{"--sheet", "npo"} << "Дубликат";
        QTest::newRow("page2") << QStringList{"--sheet", "page2"} << QString();
        QTest::newRow("page3") << QStringList{"--sheet", "page3"} << QString();
        QTest::newRow("academ") << QStringList{"--sheet", "academ"} << QString();
        QTest::newRow("certsup") << QStringList{"--sheet", "certsup"} << QString();
    }
    void sheetsPrintAsTheirPdf()
    {
        REQUIRE_TEST_QUEUE();
        QFETCH(QStringList, options);
        QFETCH(QString, sample);
        options << QStringLiteral("--settings") << path(QStringLiteral("Sup.ini")) << path(QStringLiteral("lines.sup"));

        const QString reference = path(QStringLiteral("reference.pdf"));
        Run r = Suplent(QStringList{QStringLiteral("--pdf"), reference} + options);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        const QString pdf = printedOnTestQueue(options);
        QVERIFY(!pdf.isEmpty());

        pdftext::verifyOneA4Page(pdf);
        const QStringList fonts = pdftext::fonts(pdf);
        QVERIFY(!fonts.isEmpty());
        for (const QString &f : fonts)
            QVERIFY2(f.contains(QLatin1String("LiberationSans")), qPrintable(f));

        const auto expected = pdftext::words(reference);
        const auto printed = pdftext::words(pdf);
        QVERIFY(!expected.empty());
        if (!sample.isEmpty())
            QVERIFY2(pdftext::find(printed, sample), qPrintable(sample));  // Cyrillic stays text
        const QString mismatch = CompareWords(expected, printed);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void copies()
    {
        REQUIRE_TEST_QUEUE();
        clearOutput();
        const Run r = Suplent({QStringLiteral("--print"), Queue(), QStringLiteral("--copies"), QStringLiteral("2"),
                               QStringLiteral("--sheet"), QStringLiteral("diplom"), QStringLiteral("--settings"),
                               path(QStringLiteral("Sup.ini")), path(QStringLiteral("lines.sup"))});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QString pdf = takeOutput();
        QVERIFY(!pdf.isEmpty());
        const QByteArray info = pdftext::run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains("Pages:           2"), info.constData());
        // Both pages carry the sheet.
        for (const char *page : {"1", "2"}) {
            const QByteArray text = pdftext::run(
                QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QLatin1String(page), QStringLiteral("-l"), QLatin1String(page), pdf,
                 QStringLiteral("-")});
            QVERIFY2(QString::fromUtf8(text).contains(QStringLiteral("Строка2")), page);
        }
    }

    // A page range chosen in the print dialog prints only those pages.
    void pageChoice()
    {
        REQUIRE_TEST_QUEUE();
        Report r;
        r.ResetReport();
        AddLine(r.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
        QPrinter printer(QPrinterInfo::printerInfo(Queue()), QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::NativeFormat);
        ConfigureReportPrinter(printer);
        QVERIFY2(ReportPrinterProblem(printer).isEmpty(), qPrintable(ReportPrinterProblem(printer)));
        printer.setCopyCount(3);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 4);
        QVERIFY(SelectedReportPages(printer, int(r.pages().size()), 0).isEmpty());
        printer.setFromTo(1, 1);
        clearOutput();
        QString error;
        QVERIFY2(PrintReportPages(printer, r, SelectedReportPages(printer, int(r.pages().size()), 0), &error),
                 qPrintable(error));
        const QString pdf = takeOutput();
        QVERIFY(!pdf.isEmpty());
        const QByteArray info = pdftext::run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains("Pages:           3"), info.constData());
    }

    // The preview's print command: the print dialog's printer, copies and pages reach the
    // queue, and the sheet lands where its PDF puts it.
    void previewPrintCommand()
    {
        REQUIRE_TEST_QUEUE();
        Report r;
        r.ResetReport();
        AddLine(r.AddTextBox(100, 100, 300, 18, ReportAdjust::Center), QStringLiteral("Образец"));
        AddLine(r.AddTextBox(500, 300, 18, 200, ReportAdjust::Rotated), QStringLiteral("Повёрнутый"));
        const QString reference = path(QStringLiteral("preview.pdf"));
        QString error;
        QVERIFY2(WriteReportPdf(r, reference, &error), qPrintable(error));

        ReportPreviewDialog preview(r);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        clearOutput();
        bool dialogSeen = false;
        const QString message = PrintFromPreview(preview, &dialogSeen, [](QPrintDialog *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
            auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
            if (!printers || !copies || !range || !from || !to)
                return false;
            printers->setCurrentIndex(printers->findText(Queue()));
            copies->setValue(2);
            range->setChecked(true);
            from->setValue(1);
            to->setValue(1);
            return true;
        });
        QVERIFY(dialogSeen);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const QString pdf = takeOutput();
        QVERIFY(!pdf.isEmpty());
        const QByteArray info = pdftext::run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains("Pages:           2"), info.constData());
        QVERIFY2(info.contains("(A4)"), info.constData());
        // Page 1 of the printout against the PDF of the sheet.
        const auto printed = pdftext::words(pdf);
        const std::vector<pdftext::Word> firstCopy(printed.begin(), printed.begin() + qsizetype(printed.size() / 2));
        const QString mismatch = CompareWords(pdftext::words(reference), firstCopy);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A profile for the queue moves every box of its jobs, the duplicate marker too, by
    // exactly the profile's offset; a profile of another queue moves nothing here.
    void printerOffsetOfThisQueueOnly()
    {
        REQUIRE_TEST_QUEUE();
        const QByteArray settings = "[Settings]\r\nSuplentVersion=2\r\nProfEduType=0\r\nCopySign=1\r\n";
        const QByteArray elsewhere = "[Printer Elsewhere]\r\nPrinterDeltaX=50\r\nPrinterDeltaY=50\r\n";
        writeBytes(path(QStringLiteral("profiles.ini")), settings + "[Printer " + Queue().toUtf8()
                                                             + "]\r\nPrinterDeltaX=10\r\nPrinterDeltaY=-7\r\n"
                                                             + elsewhere);
        writeBytes(path(QStringLiteral("elsewhere.ini")), settings + elsewhere);
        const auto options = [this](const char *ini) {
            return QStringList{QStringLiteral("--sheet"), QStringLiteral("diplom"), QStringLiteral("--settings"),
                               path(QLatin1String(ini)), path(QStringLiteral("lines.sup"))};
        };
        const QString reference = path(QStringLiteral("reference.pdf"));
        Run r = Suplent(QStringList{QStringLiteral("--pdf"), reference} + options("profiles.ini"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const auto expected = pdftext::words(reference);
        QVERIFY(pdftext::find(expected, QStringLiteral("Дубликат")));

        QString pdf = printedOnTestQueue(options("profiles.ini"));
        QVERIFY(!pdf.isEmpty());
        const auto moved = pdftext::words(pdf);
        QString mismatch = pdftext::compareMoved(expected, moved, 10, -7, 0.05);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The PDF the command line makes for the queue is that page.
        const QString forQueue = path(QStringLiteral("for-queue.pdf"));
        r = Suplent(QStringList{QStringLiteral("--pdf"), forQueue, QStringLiteral("--printer-offset"), Queue()}
                    + options("profiles.ini"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        mismatch = CompareWords(pdftext::words(forQueue), moved);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        pdf = printedOnTestQueue(options("elsewhere.ini"));
        QVERIFY(!pdf.isEmpty());
        mismatch = CompareWords(expected, pdftext::words(pdf));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A group job through the queue (a folder of data files) gets the queue's offset too.
    void groupPrintGetsThePrinterOffset()
    {
        REQUIRE_TEST_QUEUE();
        writeBytes(path(QStringLiteral("group-profile.ini")),
                   "[Settings]\r\nSuplentVersion=2\r\nProfEduType=0\r\nCopySign=1\r\n[Printer " + Queue().toUtf8()
                       + "]\r\nPrinterDeltaX=10\r\nPrinterDeltaY=-7\r\n");
        QVERIFY(QDir().mkpath(path(QStringLiteral("group"))));
        QFile::remove(path(QStringLiteral("group/1.sup")));
        QVERIFY(QFile::copy(path(QStringLiteral("lines.sup")), path(QStringLiteral("group/1.sup"))));
        const QStringList options{QStringLiteral("--sheet"), QStringLiteral("diplom"), QStringLiteral("--settings"),
                                  path(QStringLiteral("group-profile.ini")), path(QStringLiteral("group"))};
        const QString reference = path(QStringLiteral("group-reference.pdf"));
        Run r = Suplent(QStringList{QStringLiteral("--pdf"), reference} + options);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        const QString pdf = printedOnTestQueue(options);
        QVERIFY(!pdf.isEmpty());
        const QString mismatch = pdftext::compareMoved(pdftext::words(reference), pdftext::words(pdf), 10, -7, 0.05);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The preview says whose offset it shows, and the printer chosen in the print dialog
    // gets its own offset.
    void previewAndPrintDialogUseThePrinterOffset()
    {
        REQUIRE_TEST_QUEUE();
        Settings settings;
        SetPrinterProfile(settings, Queue(), 10, -7);
        Report r;
        r.ResetReport();
        AddLine(r.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
        const QString reference = path(QStringLiteral("preview.pdf"));
        QString error;
        QVERIFY2(WriteReportPdf(r, reference, &error), qPrintable(error));

        ReportPreviewDialog preview(r);
        preview.setPrinterSettings(&settings);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.showPrinter(Queue());
        QCOMPARE(preview.shownPrinter(), Queue());
        auto *label = preview.findChild<QLabel *>(QStringLiteral("lbPrinterOffset"));
        QVERIFY(label && label->isVisible());
        QVERIFY2(label->text().contains(QStringLiteral("вправо 2,8 мм, вверх 1,9 мм")), qPrintable(label->text()));

        const QString pdf = printOnTestQueue(preview);
        QVERIFY(!pdf.isEmpty());
        const QString mismatch = pdftext::compareMoved(pdftext::words(reference), pdftext::words(pdf), 10, -7, 0.05);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The blank's scan under the preview's text never goes to the printer.
    void blankScanIsNeverPrinted()
    {
        REQUIRE_TEST_QUEUE();
        const QString png = path(QStringLiteral("blank.png"));
        QVERIFY(blankfixture::WritePicture(png, "PNG"));
        Settings settings;
        BlankScan scan;
        scan.blank = QStringLiteral("diplom-spo");
        scan.image = png;
        SetBlankScan(settings, scan);
        SetPrinterProfile(settings, Queue(), 36, 0);
        const Report report = blankfixture::SheetOn(scan.blank);
        ReportPreviewDialog preview(report);
        preview.setPrinterSettings(&settings);
        preview.setBlankSettings(&settings);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.hasBlankImage());
        // The printer's offset moves the text on the paper, so the blank under it moves
        // with it on the screen: their relation is the one the paper will show.
        preview.showPrinter(Queue());
        auto *view = preview.findChild<QWidget *>(QStringLiteral("pageView"));
        QVERIFY(view);
        const QImage grab = view->grab().toImage();
        const auto onView = [view](double xMm, double yMm) {
            return QPointF(ReportPageView::Margin + xMm * view->logicalDpiX() / 25.4,
                           ReportPageView::Margin + yMm * view->logicalDpiY() / 25.4);
        };
        const double shiftMm = 36 * ReportUnit::MillimetresX;
        const double cy = blankfixture::SquareTop + blankfixture::SquareSize / 2;
        const QColor moved = blankfixture::MeanAround(grab, onView(blankfixture::SquareLeft + 15 + shiftMm, cy));
        QVERIFY2(blankfixture::DimmedSquare(moved), qPrintable(moved.name()));
        QVERIFY(blankfixture::White(blankfixture::MeanAround(grab, onView(blankfixture::SquareLeft + 3, cy))));

        const QString pdf = printOnTestQueue(preview);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(pdftext::find(pdftext::words(pdf), QStringLiteral("Образец")));
        QCOMPARE(pdftext::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).count('\n'), 2);
        // Paper where the square of the scan is.
        const QImage page = pdftext::raster(pdf, 50);
        QVERIFY(!page.isNull());
        const double dotsPerMm = 50 / 25.4;
        const QPointF square((blankfixture::SquareLeft + blankfixture::SquareSize / 2) * dotsPerMm,
                             (blankfixture::SquareTop + blankfixture::SquareSize / 2) * dotsPerMm);
        QVERIFY(blankfixture::White(blankfixture::MeanAround(page, square)));
    }

    void unknownQueueIsNamedAndNothingPrints()
    {
        REQUIRE_TEST_QUEUE();
        clearOutput();
        const Run r = Suplent({QStringLiteral("--print"), QStringLiteral("NoSuchQueue"), QStringLiteral("--sheet"),
                               QStringLiteral("diplom"), QStringLiteral("--settings"), path(QStringLiteral("Sup.ini"))});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("«NoSuchQueue»")), qPrintable(r.err));
        QVERIFY2(r.err.contains(Queue()), qPrintable(r.err));  // the printers there are
        QVERIFY(WaitForQueue());
        QVERIFY(!QFile::exists(QueueOutput()));

        // In-process, the same name through the function the command line uses.
        Report report;
        report.ResetReport();
        AddLine(report.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
        QString error;
        QVERIFY(!PrintReportToPrinter(report, QStringLiteral("NoSuchQueue"), 1, &error));
        QVERIFY2(error.contains(QStringLiteral("«NoSuchQueue»")), qPrintable(error));
        QVERIFY(WaitForQueue());
        QVERIFY(!QFile::exists(QueueOutput()));
    }

    // A queue that takes no job, a stopped queue and a backend that fails: no sheet is
    // called printed. The single sheet exits 1 naming the printer; the group stops at the
    // first refused job and says what is left.
    void refusedJobs_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("then");  // the command that makes the queue refuse
        QTest::newRow("queue rejects jobs") << "SuplentRejecting" << "file:///dev/null" << "cupsreject";
        QTest::newRow("queue stopped") << "SuplentStopped" << "file:///dev/null" << "cupsdisable";
        QTest::newRow("backend fails") << "SuplentBroken" << "file:///nonexistent-suplent-folder/job.pdf" << "";
    }
    void refusedJobs()
    {
        REQUIRE_TEST_QUEUE();
        QFETCH(QString, queue);
        QFETCH(QString, device);
        QFETCH(QString, then);
        const QString ppd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
        if (!QFile::exists(ppd))
            QSKIP("the generic PDF driver is missing");
        const auto admin = [](const QString &tool, const QStringList &args) {
            for (const QString &dir : {QStringLiteral("/usr/sbin/"), QStringLiteral("/usr/bin/")})
                if (QFile::exists(dir + tool)) {
                    bool ok = false;
                    pdftext::run(dir + tool, args, &ok);
                    return ok;
                }
            return false;
        };
        QVERIFY(admin(QStringLiteral("lpadmin"), {"-p", queue, "-E", "-v", device, "-P", ppd, "-o",
                                                   "printer-error-policy=abort-job"}));
        if (!then.isEmpty())
            QVERIFY(admin(then, {queue}));

        Run r = Suplent({QStringLiteral("--print"), queue, QStringLiteral("--sheet"), QStringLiteral("diplom"),
                         QStringLiteral("--settings"), path(QStringLiteral("Sup.ini")), path(QStringLiteral("lines.sup"))});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Принтер «%1» не принимает задания: ").arg(queue)), qPrintable(r.err));

        // The preview's print command goes the same way: the refusal is reported, not
        // "sent to the printer".
        {
            Report sheet;
            sheet.ResetReport();
            AddLine(sheet.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
            QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::NativeFormat);
            ConfigureReportPrinter(printer);
            QCOMPARE(printer.printerName(), queue);
            QString error;
            QVERIFY(!PrintReportPages(printer, sheet, {0}, &error));
            QVERIFY2(error.contains(QStringLiteral("Принтер «%1» не принимает задания: ").arg(queue)), qPrintable(error));
        }

        QVERIFY(QDir().mkpath(path(QStringLiteral("refused"))));
        for (const char *name : {"1.sup", "2.sup"}) {
            QFile::remove(path(QStringLiteral("refused/") + QLatin1String(name)));
            QVERIFY(QFile::copy(path(QStringLiteral("lines.sup")), path(QStringLiteral("refused/") + QLatin1String(name))));
        }
        r = Suplent({QStringLiteral("--print"), queue, QStringLiteral("--sheet"), QStringLiteral("diplom,page2"),
                     QStringLiteral("--settings"), path(QStringLiteral("Sup.ini")), path(QStringLiteral("refused"))});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains(QStringLiteral("Выведено листов: 0")), qPrintable(r.out));
        QVERIFY2(r.err.contains(QStringLiteral("не принимает задания")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Не напечатано листов: 4")), qPrintable(r.err));
        // Nothing waits in the queue to come out later.
        bool ok = false;
        const QByteArray jobs = pdftext::run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &ok);
        QVERIFY2(jobs.trimmed().isEmpty(), jobs.constData());
        admin(QStringLiteral("lpadmin"), {"-x", queue});
    }

    // Qt's fallback when a printer goes away: PDF output with neither a printer name nor
    // a file. It is refused with a message instead of printing nowhere.
    void pdfFallbackIsRefused()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString());
        ConfigureReportPrinter(printer);
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QVERIFY(!ReportPrinterProblem(printer).isEmpty());
        Report report;
        report.ResetReport();
        AddLine(report.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
        QString error;
        QVERIFY(!PrintReportPages(printer, report, {0}, &error));
        QCOMPARE(error, ReportPrinterProblem(printer));
    }

    // A system without any printer: --print says so at once.
    void noPrinterAtAll()
    {
        QTemporaryDir empty;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), empty.filePath(QStringLiteral("no-server.sock")));
        const Run r = Suplent({QStringLiteral("--print"), QStringLiteral("Office"), QStringLiteral("--sheet"),
                               QStringLiteral("diplom"), QStringLiteral("--settings"), path(QStringLiteral("Sup.ini"))},
                              env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("ни один принтер")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("«Office»")), qPrintable(r.err));

        // The preview's print button follows the printer list: disabled here.
        QProcess preview;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        preview.setProcessEnvironment(env);
        preview.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_reportpreview"),
                      {QStringLiteral("windowAndControls")});
        QVERIFY(preview.waitForFinished(60000));
        QVERIFY2(preview.exitCode() == 0, preview.readAllStandardOutput().constData());
    }

    void commandLineMistakes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("pdf and print") << QStringList{"--pdf", "x.pdf", "--print", "P", "--sheet", "diplom"}
                                       << "--print";
        QTest::newRow("copies without print") << QStringList{"--pdf", "x.pdf", "--copies", "2", "--sheet", "diplom"}
                                              << "«--copies»";
        QTest::newRow("zero copies") << QStringList{"--print", "P", "--copies", "0", "--sheet", "diplom"} << "«0»";
        QTest::newRow("copies not a number") << QStringList{"--print", "P", "--copies", "two", "--sheet", "diplom"}
                                             << "«two»";
        QTest::newRow("too many copies") << QStringList{"--print", "P", "--copies", "1000", "--sheet", "diplom"}
                                         << "«1000»";
        QTest::newRow("printer offset with print")
            << QStringList{"--print", "P", "--printer-offset", "P", "--sheet", "diplom"} << "«--printer-offset»";
        QTest::newRow("printer offset without a name")
            << QStringList{"--pdf", "x.pdf", "--sheet", "diplom", "--printer-offset"} << "«--printer-offset»";
    }
    void commandLineMistakes()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = Suplent(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
