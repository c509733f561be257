// The scan of a blank under the preview's text: shown on the screen, lined up by offset
// and size, remembered per kind of blank in "Sup.ini", never in a normal PDF, and in the
// proof PDF that is named as one.
#include "blankfixture.h"
#include "pdftext.h"
#include "../testfiles.h"
#include "printing/blankscan.h"
#include "printing/reportrenderer.h"
#include "printing/widgets/reportpreview.h"
#include "settings/inifile.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace blankfixture;

namespace {

// A colour raster of a PDF page (pdftext::raster gives grey).
QImage ColourRaster(const QString &pdf, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    pdftext::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                                              QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

// Where a point of the sheet, in millimetres, is in a grab of the page view at zoom 1.
QPointF OnView(const QWidget *view, double xMm, double yMm)
{
    return QPointF(ReportPageView::Margin + xMm * view->logicalDpiX() / 25.4,
                   ReportPageView::Margin + yMm * view->logicalDpiY() / 25.4);
}

// Clicks `button`; the save dialog it opens gets `file` after `proposed` takes the name it
// offered.
void SaveThroughDialog(QPushButton *button, const QString &file, QString *proposed)
{
    // The timers die with `guard` when this returns: none may fire later into these locals.
    QObject guard;
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, &guard, answer);
            return;
        }
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            *proposed = name->text();
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    };
    QTimer::singleShot(0, &guard, answer);
    button->click();
}

} // namespace

class TestBlankScan : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A remembered scan of the diploma's blank.
    Settings settingsWith(const QString &image, int page, int shiftX, int shiftY, int scale) const
    {
        Settings s;
        BlankScan scan;
        scan.blank = QStringLiteral("diplom-spo");
        scan.image = image;
        scan.page = page;
        scan.shiftX = shiftX;
        scan.shiftY = shiftY;
        scan.scale = scale;
        SetBlankScan(s, scan);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", m_dir.path().toUtf8());
        QVERIFY(WritePicture(path(QStringLiteral("blank.png")), "PNG"));
        QVERIFY(WritePicture(path(QStringLiteral("blank.jpg")), "JPEG"));
        QVERIFY(WritePdf(path(QStringLiteral("blank.pdf"))));
    }

    // The remembered scan shows under the text, dimmed, moved by its offset; where the
    // square would stand unmoved there is paper. The PDF's page is the one remembered.
    void previewShowsTheRememberedBlank_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::newRow("png") << QStringLiteral("blank.png") << 1;
        QTest::newRow("jpeg") << QStringLiteral("blank.jpg") << 1;
        QTest::newRow("pdf page 2") << QStringLiteral("blank.pdf") << 2;
    }
    void previewShowsTheRememberedBlank()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        const bool pdf = file.endsWith(QLatin1String(".pdf"));
        if (pdf && QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        Settings settings = settingsWith(path(file), page, 300, -50, 1000);
        const Report report = SheetOn(QStringLiteral("diplom-spo"));
        ReportPreviewDialog preview(report);
        preview.setBlankSettings(&settings);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.hasBlankImage());
        auto *view = preview.findChild<QWidget *>(QStringLiteral("pageView"));
        QVERIFY(view);
        const QImage grab = view->grab().toImage();
        const double cx = SquareLeft + SquareSize / 2, cy = SquareTop + SquareSize / 2;
        const QColor moved = MeanAround(grab, OnView(view, cx + 30, cy - 5));
        QVERIFY2(DimmedSquare(moved), qPrintable(moved.name()));
        const QColor unmoved = MeanAround(grab, OnView(view, cx - 15, cy));
        QVERIFY2(White(unmoved), qPrintable(unmoved.name()));
        QCOMPARE(preview.findChild<QSpinBox *>(QStringLiteral("sbBlankPage"))->isVisible(), page > 1);
    }

    // Offset and size from the window's boxes move the picture; closing the preview
    // remembers them for this kind of blank and says so once.
    void alignmentIsTakenAndRemembered()
    {
        Settings settings = settingsWith(path(QStringLiteral("blank.png")), 1, 300, 0, 1000);
        int changed = 0;
        const Report report = SheetOn(QStringLiteral("diplom-spo"));
        ReportPreviewDialog preview(report);
        preview.setBlankSettings(&settings, [&changed] { ++changed; });
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto *x = preview.findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankX"));
        auto *y = preview.findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankY"));
        auto *scale = preview.findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankScale"));
        QVERIFY(x && y && scale && x->isVisible());
        QCOMPARE(x->value(), 30.0);
        x->setValue(0);
        y->setValue(10.5);
        scale->setValue(50);
        auto *view = preview.findChild<QWidget *>(QStringLiteral("pageView"));
        const QImage grab = view->grab().toImage();
        // Half size from the corner, then 10.5 mm down.
        const double cx = (SquareLeft + SquareSize / 2) / 2, cy = (SquareTop + SquareSize / 2) / 2 + 10.5;
        const QColor square = MeanAround(grab, OnView(view, cx, cy));
        QVERIFY2(DimmedSquare(square), qPrintable(square.name()));
        QVERIFY(White(MeanAround(grab, OnView(view, cx + 30, cy))));
        QCOMPARE(changed, 0);
        preview.findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        QCOMPARE(changed, 1);
        const BlankScan *kept = FindBlankScan(settings, QStringLiteral("diplom-spo"));
        QVERIFY(kept);
        QCOMPARE(kept->shiftX, 0);
        QCOMPARE(kept->shiftY, 105);
        QCOMPARE(kept->scale, 500);
        QCOMPARE(kept->image, path(QStringLiteral("blank.png")));
    }

    // Another scan lies on the glass its own way: a newly chosen one starts unmoved at 100 %,
    // whatever the one before it needed; the boxes show it.
    void newScanStartsUnshifted()
    {
        Settings settings = settingsWith(path(QStringLiteral("blank.png")), 1, 300, -50, 900);
        const Report report = SheetOn(QStringLiteral("diplom-spo"));
        ReportPreviewDialog preview(report);
        preview.setBlankSettings(&settings);
        QCOMPARE(preview.blankScan().shiftX, 300);
        QVERIFY(preview.setBlankImage(path(QStringLiteral("blank.jpg"))));
        QCOMPARE(preview.blankScan().shiftX, 0);
        QCOMPARE(preview.blankScan().shiftY, 0);
        QCOMPARE(preview.blankScan().scale, 1000);
        QCOMPARE(preview.findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankX"))->value(), 0.0);
        QCOMPARE(preview.findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankScale"))->value(), 100.0);
        // A distance typed with a full stop is read as typed.
        auto *y = preview.findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankY"));
        y->selectAll();
        QTest::keyClicks(y, QStringLiteral("2.5"));
        y->interpretText();
        QCOMPARE(y->value(), 2.5);
        preview.accept();
        QCOMPARE(FindBlankScan(settings, QStringLiteral("diplom-spo"))->scale, 1000);
        QCOMPARE(FindBlankScan(settings, QStringLiteral("diplom-spo"))->shiftY, 25);
    }

    // Each kind of blank has its own scan: another sheet shows none, and choosing one there
    // leaves the diploma's as it was. Removing the scan is remembered too.
    void oneScanPerKindOfBlank()
    {
        Settings settings = settingsWith(path(QStringLiteral("blank.png")), 1, 0, 0, 1000);
        const Report spo = SheetOn(QStringLiteral("spo"));
        {
            ReportPreviewDialog preview(spo);
            preview.setBlankSettings(&settings);
            QVERIFY(!preview.hasBlankImage());
            QVERIFY(!preview.findChild<QPushButton *>(QStringLiteral("btnSaveProofPdf"))->isEnabled());
            QVERIFY(preview.setBlankImage(path(QStringLiteral("blank.jpg"))));
            preview.accept();
        }
        QCOMPARE(settings.BlankScans.size(), size_t(2));
        QCOMPARE(FindBlankScan(settings, QStringLiteral("spo"))->image, path(QStringLiteral("blank.jpg")));
        QCOMPARE(FindBlankScan(settings, QStringLiteral("diplom-spo"))->image, path(QStringLiteral("blank.png")));
        {
            const Report diplom = SheetOn(QStringLiteral("diplom-spo"));
            ReportPreviewDialog preview(diplom);
            preview.setBlankSettings(&settings);
            QVERIFY(preview.hasBlankImage());
            preview.findChild<QPushButton *>(QStringLiteral("btnBlankClear"))->click();
            QVERIFY(!preview.hasBlankImage());
            preview.reject();
        }
        QVERIFY(FindBlankScan(settings, QStringLiteral("diplom-spo"))->image.isEmpty());
    }

    // A file that is no picture is refused with a reason; a remembered scan that is gone
    // is named in the window without a message box, and the sheet shows without it.
    void unreadableScans()
    {
        writeBytes(path(QStringLiteral("broken.png")), "not a picture");
        const Report report = SheetOn(QStringLiteral("diplom-spo"));
        ReportPreviewDialog preview(report);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        QVERIFY(!preview.setBlankImage(path(QStringLiteral("broken.png"))));
        QVERIFY2(shown.contains(QStringLiteral("broken.png")), qPrintable(shown));
        QVERIFY(!preview.hasBlankImage());

        Settings settings = settingsWith(path(QStringLiteral("gone.png")), 1, 0, 0, 1000);
        ReportPreviewDialog reopened(report);
        reopened.setBlankSettings(&settings);
        QVERIFY(!reopened.hasBlankImage());
        const QString note = reopened.findChild<QLabel *>(QStringLiteral("lbBlankImage"))->text();
        QVERIFY2(note.contains(QStringLiteral("не найден")), qPrintable(note));
    }

    // The calibration sheet goes on plain paper: the preview offers no blank for it.
    void noBlankForPlainPaper()
    {
        Report sheet = SheetOn(QString());
        ReportPreviewDialog preview(sheet);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(!preview.findChild<QWidget *>(QStringLiteral("blankRow"))->isVisible());
    }

    // "Сохранить в PDF..." never carries the blank; the proof is offered under a name that
    // says it is one, and has the blank where the preview shows it.
    void normalPdfWithoutProofWithBlank()
    {
        Settings settings = settingsWith(path(QStringLiteral("blank.png")), 1, 300, 0, 1000);
        const Report report = SheetOn(QStringLiteral("diplom-spo"));
        ReportPreviewDialog preview(report);
        preview.setPdfFileName(path(QStringLiteral("Иванов.pdf")));
        preview.setBlankSettings(&settings);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));

        QString proposed;
        const QString normal = path(QStringLiteral("normal.pdf"));
        SaveThroughDialog(preview.findChild<QPushButton *>(QStringLiteral("btnSavePdf")), normal, &proposed);
        QCOMPARE(proposed, QStringLiteral("Иванов.pdf"));
        const QString proof = path(QStringLiteral("proof.pdf"));
        SaveThroughDialog(preview.findChild<QPushButton *>(QStringLiteral("btnSaveProofPdf")), proof, &proposed);
        // Named after the sheet's PDF, the one just saved.
        QCOMPARE(proposed, QStringLiteral("normal-проба.pdf"));

        // The normal PDF is the sheet as it always was: its words, and no picture at all.
        QString error;
        const QString reference = path(QStringLiteral("reference.pdf"));
        QVERIFY2(WriteReportPdf(report, reference, &error), qPrintable(error));
        const QString same = pdftext::compareMoved(pdftext::words(reference), pdftext::words(normal), 0, 0, 0.001);
        QVERIFY2(same.isEmpty(), qPrintable(same));
        QCOMPARE(pdftext::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), normal}).count('\n'), 2);
        QVERIFY(pdftext::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), proof}).count('\n') > 2);

        const double cx = SquareLeft + SquareSize / 2 + 30, cy = SquareTop + SquareSize / 2;
        const double dotsPerMm = 50 / 25.4;
        const QImage plain = ColourRaster(normal, 50);
        QVERIFY(!plain.isNull());
        QVERIFY(White(MeanAround(plain, QPointF(cx * dotsPerMm, cy * dotsPerMm))));
        const QImage withBlank = ColourRaster(proof, 50);
        const QColor square = MeanAround(withBlank, QPointF(cx * dotsPerMm, cy * dotsPerMm));
        QVERIFY2(DimmedSquare(square), qPrintable(square.name()));
        // The text is the same in both.
        QCOMPARE(pdftext::words(proof).size(), pdftext::words(normal).size());
        const QString mismatch = pdftext::compareMoved(pdftext::words(normal), pdftext::words(proof), 0, 0, 0.001);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void proofFileName_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("proof");
        QTest::newRow("folder") << "/home/u/Иванов.pdf" << "/home/u/Иванов-проба.pdf";
        QTest::newRow("upper-case suffix") << "/tmp/a.PDF" << "/tmp/a-проба.pdf";
        QTest::newRow("no suffix") << "/tmp/Лист" << "/tmp/Лист-проба.pdf";
        QTest::newRow("dots in the name") << "/tmp/Иванов И.И.pdf" << "/tmp/Иванов И.И-проба.pdf";
    }
    void proofFileName()
    {
        QFETCH(QString, pdf);
        QFETCH(QString, proof);
        QCOMPARE(ProofPdfFileName(pdf), proof);
    }

    // "Sup.ini" with scans and printer profiles comes back byte for byte; the scans keep
    // sections of their own, read whatever their spelling, and only a changed value is
    // rewritten.
    void supIniRoundTrip()
    {
        const QByteArray scans = "[blank diplom-spo]\r\nImage=C:\\scans\\d.png\r\nShiftX=-15\r\nScale=0x3E8\r\n"
                                 "[Blank page2]\r\nImage=/home/u/p2.pdf\r\nPage=3\r\n";
        const QString file = path(QStringLiteral("round.ini"));
        writeBytes(file, "[Settings]\r\nSuplentVersion=2\r\n[Printer Office]\r\nPrinterDeltaX=10\r\n" + scans);
        Settings s;
        QVERIFY(LoadSettings(s, file, true, m_dir.path()));
        QCOMPARE(s.BlankScans.size(), size_t(2));
        QCOMPARE(s.BlankScans[0].blank, QStringLiteral("diplom-spo"));
        QCOMPARE(s.BlankScans[0].image, QStringLiteral("C:\\scans\\d.png"));
        QCOMPARE(s.BlankScans[0].shiftX, -15);
        QCOMPARE(s.BlankScans[0].scale, 1000);
        QCOMPARE(s.BlankScans[1].page, 3);
        QCOMPARE(s.BlankScans[1].shiftY, 0);
        QString error;
        // The first save adds the keys the program always writes; from then on the file
        // stays as it is.
        QVERIFY2(SaveSettings(s, file, true, &error), qPrintable(error));
        const QByteArray stable = fileBytes(file);
        QVERIFY(stable.contains(scans));
        Settings again;
        QVERIFY(LoadSettings(again, file, true, m_dir.path()));
        QCOMPARE(again.BlankScans, s.BlankScans);
        QVERIFY2(SaveSettings(again, file, true, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), stable);

        // One value changed: that line alone.
        BlankScan moved = *FindBlankScan(again, QStringLiteral("page2"));
        moved.shiftY = 25;
        SetBlankScan(again, moved);
        QVERIFY2(SaveSettings(again, file, true, &error), qPrintable(error));
        QByteArray expected = stable;
        expected.replace("Page=3\r\n", "Page=3\r\nShiftY=25\r\n");
        QCOMPARE(fileBytes(file), expected);

        // A student's companion settings neither read nor keep them.
        Settings companion;
        LoadSettings(companion, file, false, m_dir.path());
        QVERIFY(companion.BlankScans.empty());
    }
};

QTEST_MAIN(TestBlankScan)
#include "tst_blankscan.moc"
