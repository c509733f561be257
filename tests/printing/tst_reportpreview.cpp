// The print preview window and printing through QPrinter.
#include "pdftext.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/widgets/reportpreview.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Two boxes that hold their text: one with the default alignment, and a tall narrow one, 18 wide
// and 200 high, that passes 4 as its adjust value. Several tests depend on the first box standing
// at (100, 100).
Report SampleReport()
{
    Report r;
    r.ResetReport();
    AddLine(r.AddTextBox(100, 100, 300, 18), QStringLiteral("Образец"));
    AddLine(r.AddTextBox(500, 300, 18, 200, 4), QStringLiteral("Повёрнутый"));
    return r;
}

using PageRangeList = QList<QPair<int, int>>;

// A report whose first box (edTown) holds more than it can show; the second fits.
Report OverflowReport()
{
    Report r;
    r.ResetReport();
    // The reference is used again after its box is filled, to attach the item. That item is what
    // the caption function receives and what the dialog later returns as the chosen field.
    TextBox &town = r.AddTextBox(100, 100, 150, 18);
    AddLine(town, QStringLiteral("Санкт-Петербург Ленинградской области Российской Федерации"));
    town.item = ItemNamed("edTown");
    TextBox &name = r.AddTextBox(100, 300, 300, 18);
    AddLine(name, QStringLiteral("Иванов"));
    name.item = ItemNamed("edSurName");
    return r;
}

// Stands in for the real captions. Whatever is not edTown is called "Фамилия", so it suits reports
// whose entries are known.
QString FieldCaption(const ItemRef &item)
{
    return item == ItemNamed("edTown") ? QStringLiteral("Город") : QStringLiteral("Фамилия");
}

// Whether the image has any pixel of colour (the marks are red; paper and text are grey).
bool HasColour(const QImage &image, const QRect &area)
{
    // QRect's bottom() and right() are the last pixels inside it, hence <=. The area has to lie
    // within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Grey has equal red and green, so its difference is 0, while pure red gives 255. The
            // threshold of 40 leaves room for slightly tinted edges. A colour with similar red and
            // green, such as blue, would not be noticed.
            if (std::abs(qRed(p) - qGreen(p)) > 40)
                return true;
        }
    return false;
}

// A PDF without its time stamp, which differs from second to second.
QByteArray WithoutDate(QByteArray pdf)
{
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF survive the
    // trip through QString. Just the date entry is removed; any other difference still counts.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// Writes the report to memory and returns the bytes. A failure ends the run, so callers do not
// compare two empty results by mistake.
QByteArray PdfBytes(const Report &r)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WriteReportPdf(r, &buffer, &error))
        qFatal("%s", qPrintable(error));
    return buffer.data();
}

} // namespace

// Drives the preview dialog, the bare page view and the printing functions with small hand-made
// reports. Widgets are looked up by object name, so renaming one breaks the tests. Where a call
// opens a modal box and blocks, the test first queues a zero-delay timer; it fires inside the
// box's own event loop, reads the text and closes the box, after which the blocked call returns.
class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAndControls()
    {
        const Report r = SampleReport();
        ReportPreviewDialog dialog(r);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Предварительный просмотр"));
        QVERIFY(dialog.isModal());
        auto *zoom = dialog.findChild<QComboBox *>(QStringLiteral("cbZoom"));
        QVERIFY(zoom);
        QStringList items;
        for (int i = 0; i < zoom->count(); ++i)
            items << zoom->itemText(i);
        // The order matters as much as the texts: zoomChoices() uses the dialog's zoom constants
        // as indexes into this list.
        QCOMPARE(items, QStringList({"200 %", "150 %", "100 %", "75 %", "50 %", "25 %", "10 %", "По ширине страницы",
                                     "Страница целиком", "Две страницы"}));
        QCOMPARE(zoom->currentText(), QStringLiteral("100 %"));
        auto *print = dialog.findChild<QPushButton *>(QStringLiteral("btnPrint"));
        QVERIFY(print);
        // The expected state follows the machine the test runs on. The tooltip that explains the
        // disabled button is checked just where no printer is installed.
        const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();
        QCOMPARE(print->isEnabled(), printers);
        if (!printers)
            QCOMPARE(print->toolTip(), QStringLiteral("Печать недоступна: в системе не установлен ни один принтер. "
                                                             "Лист можно сохранить в PDF."));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnSavePdf")));
        auto *close = dialog.findChild<QPushButton *>(QStringLiteral("btnClose"));
        QVERIFY(close);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        close->click();
        QVERIFY(!dialog.isVisible());
    }

    void zoomChoices()
    {
        const Report r = SampleReport();
        ReportPreviewDialog dialog(r);
        dialog.resize(800, 900);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *zoom = dialog.findChild<QComboBox *>(QStringLiteral("cbZoom"));
        auto *view = dialog.findChild<ReportPageView *>(QStringLiteral("pageView"));
        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(zoom && view && scroll);

        QCOMPARE(view->zoom(), 1.0);
        // The index changes as it would through the combo box, and the dialog must pass the new
        // zoom on to the view.
        zoom->setCurrentIndex(ReportPreviewDialog::Zoom50);
        QCOMPARE(view->zoom(), 0.5);
        // The view is the scaled page plus a margin on both sides. The difference of 1 allows for
        // rounding to whole pixels.
        QVERIFY(std::abs(view->width() - (view->pageSize().width() * 0.5 + 2 * ReportPageView::Margin)) <= 1);
        zoom->setCurrentIndex(ReportPreviewDialog::Zoom200);
        QCOMPARE(view->zoom(), 2.0);

        zoom->setCurrentIndex(ReportPreviewDialog::WholePage);
        const double whole = view->zoom();
        // maximumViewportSize() is the viewport as if there were no scroll bars, so the check does
        // not depend on whether one is showing.
        QVERIFY(view->height() <= scroll->maximumViewportSize().height());
        QVERIFY(view->width() <= scroll->maximumViewportSize().width());
        zoom->setCurrentIndex(ReportPreviewDialog::PageWidth);
        QVERIFY(view->width() <= scroll->maximumViewportSize().width());
        // The whole page has to fit in height as well as in width, so fitting the width alone
        // cannot give a smaller zoom. By the same reasoning two pages below cannot give a larger
        // one.
        QVERIFY(view->zoom() >= whole);
        zoom->setCurrentIndex(ReportPreviewDialog::TwoPages);
        QVERIFY(view->zoom() <= whole);

        // The fitting choices follow the window's size.
        zoom->setCurrentIndex(ReportPreviewDialog::PageWidth);
        const double before = view->zoom();
        dialog.resize(500, 900);
        // The new size reaches the layout through events, so the check is repeated until the zoom
        // has dropped or the time runs out.
        QTRY_VERIFY(view->zoom() < before);
    }

    // Boxes that do not fit: listed under the buttons and marked on the page, on the
    // screen only: the PDF and the printed page stay what they are without the marks.
    void overflowListAndMarks()
    {
        const Report r = OverflowReport();
        // Taken before the dialog exists, to be compared with the PDF written after the marks have
        // been on the screen.
        const QByteArray before = PdfBytes(r);
        ReportPreviewDialog dialog(r, nullptr, FieldCaption);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lwOverflow"));
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->count(), 1);
        QVERIFY2(list->item(0)->text().startsWith(QStringLiteral("Не помещается: Город — не видно «")),
                 qPrintable(list->item(0)->text()));
        QVERIFY(list->item(0)->text().contains(QStringLiteral("Федерации")));
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("lbOverflow"))->isVisible());

        auto *view = dialog.findChild<ReportPageView *>(QStringLiteral("pageView"));
        // The zoom is fixed at 1.0 so that `at` can turn report units into pixels without a scale
        // of its own.
        view->setZoom(1.0, 1);
        const QImage shot = view->grab().toImage();
        const double dpi = view->logicalDpiX();
        // A point in the report becomes a pixel by way of inches, after the view's margin. The
        // horizontal and vertical units have different sizes, hence the two factors.
        const auto at = [&](int x, int y) {
            return QPoint(ReportPageView::Margin + int(x * ReportUnit::InchesX * dpi),
                          ReportPageView::Margin + int(y * ReportUnit::InchesY * dpi));
        };
        // The box ends at 100 + 150 = 250 and 100 + 18 = 118. One more unit is taken each way so
        // that a mark drawn along the edge is inside the area.
        QVERIFY(HasColour(shot, QRect(at(100, 100), at(251, 119))));   // the box that does not fit
        QVERIFY(!HasColour(shot, QRect(at(100, 300), at(401, 319))));  // the one that does

        // Paper: neither the printed image nor the PDF carries a mark.
        const QImage paper = RenderReportPageImage(r.pages()[0], 100);
        // The whole sheet is searched, not just the box, so a mark drawn elsewhere would be found
        // too.
        QVERIFY(!HasColour(paper, paper.rect()));
        QCOMPARE(WithoutDate(PdfBytes(r)), WithoutDate(before));
    }

    void fitsWithoutList()
    {
        const Report r = SampleReport();
        ReportPreviewDialog dialog(r);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The dialog has to be shown first: a child of a hidden window reports itself as not
        // visible in any case.
        QVERIFY(!dialog.findChild<QListWidget *>(QStringLiteral("lwOverflow"))->isVisible());
        // No timer waits to answer here, so a question would block the test.
        QVERIFY(dialog.confirmPrintWithOverflow());  // no question at all
    }

    // A date that does not exist is listed and asked about like text that does not fit;
    // its entry leads to the day box.
    void impossibleDateListed()
    {
        Report r;
        r.ResetReport();
        r.edition = 2;
        // Day, month and year of one birth date, each in its own box. Each text is valid by
        // itself; just the three together make a date that does not exist, as 2005 is not a leap
        // year.
        const QStringList parts{"edEntry2=31", "edDateOut=февраля", "edBirthDay=2005"};
        for (int i = 0; i < parts.size(); ++i) {
            // Boxes 90 wide at x = 100, 200 and 300, so they do not touch and the short texts fit.
            // The date is then the sole reason for an entry.
            TextBox &box = r.AddTextBox(100 + 100 * i, 100, 90, 18);
            AddLine(box, parts[i].section(u'=', 1));
            box.item = *FindItem(parts[i].section(u'=', 0, 0));
        }
        ReportPreviewDialog dialog(r, nullptr, FieldCaption);
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lwOverflow"));
        // Three boxes take part in the date, but it is listed once.
        QCOMPARE(list->count(), 1);
        // The caption "Дата рождения" is not one FieldCaption can return, so the name of the date
        // has to come from the check itself.
        QCOMPARE(list->item(0)->text(),
                 QStringLiteral("Нет такой даты: Дата рождения — «31 февраля 2005»: в феврале 2005 года 28 дней"));
        QVERIFY2(dialog.findChild<QLabel *>(QStringLiteral("lbOverflow"))->text().contains(QStringLiteral("календаре")),
                 qPrintable(dialog.findChild<QLabel *>(QStringLiteral("lbOverflow"))->text()));
        QString text;
        // Queued before the call that blocks. The click on btnBack ends the question, and
        // confirmPrintWithOverflow then returns false.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text() + u'\n' + box->detailedText();
                box->findChild<QPushButton *>(QStringLiteral("btnBack"))->click();
            }
        });
        QVERIFY(!dialog.confirmPrintWithOverflow());
        QVERIFY2(text.contains(QStringLiteral("Нет такой даты")), qPrintable(text));
        Q_EMIT list->itemActivated(list->item(0));
        // Of the three boxes the entry leads to the first part, the day.
        QCOMPARE(*dialog.chosenItem(), ItemNamed("edEntry2"));
    }

    // Choosing an entry closes the preview with the field to correct.
    void chooseEntry()
    {
        const Report r = OverflowReport();
        ReportPreviewDialog dialog(r, nullptr, FieldCaption);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lwOverflow"));
        // The signal is emitted directly, in place of a double click or Enter on the entry.
        Q_EMIT list->itemActivated(list->item(0));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Checked before it is dereferenced, since a preview closed in another way need not have a
        // chosen item.
        QVERIFY(dialog.chosenItem());
        QCOMPARE(*dialog.chosenItem(), ItemNamed("edTown"));
    }

    // Printing onto a blank asks once whether to go back or print anyway.
    void printQuestion_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("print");
        QTest::newRow("back") << "btnBack" << false;
        QTest::newRow("print anyway") << "btnPrintAnyway" << true;
        // An empty button name makes the test press Escape, which must count as going back and not
        // as consent to print.
        QTest::newRow("escape") << "" << false;
    }
    void printQuestion()
    {
        QFETCH(QString, button);
        QFETCH(bool, print);
        const Report r = OverflowReport();
        ReportPreviewDialog dialog(r, nullptr, FieldCaption);
        int questions = 0;
        QString text;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The object name tells the overflow question from any other message box, which must
            // not be answered in its place.
            if (!box || box->objectName() != QLatin1String("mbOverflow"))
                return;
            // The timer fires once, so it can answer one question. Zero here means that the call
            // returned without asking.
            ++questions;
            // The three texts of the box are joined, so the checks below do not depend on which of
            // them holds the summary and which the list.
            text = box->text() + u'\n' + box->informativeText() + u'\n' + box->detailedText();
            if (button.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->findChild<QPushButton *>(button)->click();
        });
        QCOMPARE(dialog.confirmPrintWithOverflow(), print);
        QCOMPARE(questions, 1);
        QVERIFY2(text.contains(QStringLiteral("Текст не помещается в полях листа (1)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Не помещается: Город")), qPrintable(text));
    }

    void previewShowsTheText()
    {
        const Report r = SampleReport();
        ReportPageView view(r);
        view.setZoom(1.0, 1);
        const QImage shot = view.grab().toImage();
        const double dpi = view.logicalDpiX();
        // The text begins 2 units right of the box's corner and 1 below it, so the box at (100,
        // 100) has its text at (102, 101). The printed PDF is checked against the same point
        // further down.
        const int x0 = ReportPageView::Margin + int(102 * ReportUnit::InchesX * dpi);
        const int y0 = ReportPageView::Margin + int(101 * ReportUnit::InchesY * dpi);
        bool ink = false;
        for (int y = y0; y < y0 + 14; ++y)
            for (int x = x0; x < x0 + 60; ++x)
                ink = ink || qGray(shot.pixel(x, y)) < 128;
        // One dark pixel in the 60 by 14 area is enough, so the test does not depend on the exact
        // shapes of the font.
        QVERIFY(ink);
        QCOMPARE(qGray(shot.pixel(x0 + 300, y0 + 300)), 255);  // white paper elsewhere
    }

    void layoutFailureShowsErrorAndNoPreview()
    {
        QWidget parent;
        QString title, text;
        bool previewSeen = false;
        // Handles both outcomes: an error box is read and accepted, any other modal window is
        // closed and remembered. The test therefore ends even if a preview does open.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                title = box->windowTitle();
                text = box->text();
                box->accept();
            } else if (modal) {
                previewSeen = true;
                modal->close();
            }
        });
        // A report that was not reset has no page, and that is what makes the layout fail.
        ShowReport(&parent, Report());
        QCOMPARE(title, QStringLiteral("Ошибка"));
        // Compared with the function that words the error, so the text can change without a change
        // here.
        QCOMPARE(text, ReportLayoutError(Report()));
        QVERIFY(!previewSeen);
    }

    void selectedPages_data()
    {
        QTest::addColumn<int>("range");  // QPrinter::PrintRange
        QTest::addColumn<PageRangeList>("ranges");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QList<int>>("expected");
        using R = PageRangeList;
        QTest::newRow("all") << int(QPrinter::AllPages) << R{} << 1 << QList<int>{0};
        QTest::newRow("current") << int(QPrinter::CurrentPage) << R{} << 1 << QList<int>{0};
        QTest::newRow("1,3,5-12 of one page") << int(QPrinter::PageRange) << R{{1, 1}, {3, 3}, {5, 12}} << 1
                                              << QList<int>{0};
        // The ranges count from 1 and the expected pages from 0. Pages 1 and 3 become 0 and 2, and
        // 5-12 is cut to 5-6 because there are six pages, giving 4 and 5.
        QTest::newRow("1,3,5-12 of six pages") << int(QPrinter::PageRange) << R{{1, 1}, {3, 3}, {5, 12}} << 6
                                               << QList<int>{0, 2, 4, 5};
        // A range wholly beyond the last page selects nothing; it is not moved back to a page that
        // exists.
        QTest::newRow("2-4 of one page") << int(QPrinter::PageRange) << R{{2, 4}} << 1 << QList<int>{};
    }
    void selectedPages()
    {
        QFETCH(int, range);
        QFETCH(PageRangeList, ranges);
        QFETCH(int, pageCount);
        QFETCH(QList<int>, expected);
        QPrinter printer;
        // With PDF output the test needs no installed printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPageRanges pr;
        for (const auto &r : ranges)
            pr.addRange(r.first, r.second);
        printer.setPageRanges(pr);
        printer.setPrintRange(QPrinter::PrintRange(range));
        QCOMPARE(SelectedReportPages(printer, pageCount, 0), expected);
    }

    void printerOriginIsTheSheetCorner()
    {
        // Whatever margins the printer had, the sheet prints with its origin at the corner,
        // exactly where the PDF output puts it.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printer.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Letter paper, landscape and uneven margins are set on purpose before
        // ConfigureReportPrinter, which has to override them all.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(20, 15, 20, 15), QPageLayout::Millimeter);
        ConfigureReportPrinter(printer);
        QString error;
        QVERIFY(PrintReportPages(printer, SampleReport(), {0}, &error));

        const auto words = pdftext::words(file);
        const pdftext::Word *w = pdftext::find(words, QStringLiteral("Образец"));
        QVERIFY(w);
        // The word's position in points is divided by the size of a unit to get report units. The
        // expected 102 and 101 are the box's corner plus the text's inset, so a leftover printer
        // margin would shift the result far beyond 0.05.
        QVERIFY2(std::abs(w->box.left() / pdftext::PtX - 102) < 0.05, qPrintable(QString::number(w->box.left())));
        QVERIFY2(std::abs(w->box.top() / pdftext::PtY - 101) < 0.05, qPrintable(QString::number(w->box.top())));
        // Page size and orientation are read back from the finished file with the pdfinfo tool,
        // not from the printer object that was just configured.
        const QByteArray info = pdftext::run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains("(A4)"), info.constData());
        QVERIFY2(!info.contains("landscape"), info.constData());
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
