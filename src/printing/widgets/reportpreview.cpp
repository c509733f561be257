/*
 * Shows a report on the screen as it will lie on the paper, prints it or saves it as PDF, and lays
 * a scan of the pre-printed blank under the text for alignment. The dialog keeps the report as
 * given and derives from it a copy shifted for the chosen printer; the page view draws that copy
 * and the overflow check examines it. Printing derives its own shifted report for the queue
 * finally picked, while saved PDFs use the unshifted one. Settings are attached after
 * construction, and the zoom and the scan's alignment go back into them when the dialog closes.
 */
#include "printing/widgets/reportpreview.h"

#include "printing/blankscan.h"
#include "widgets/decimalbox.h"
#include "printing/printeroffset.h"
#include "printing/printjob.h"
#include "printing/reportrenderer.h"
#include "settings/settings.h"
#include "text/codepage.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QBuffer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>

namespace {

// The print engine property through which Qt's CUPS support passes job options (name,
// value, name, value...) to the print system. Qt does not publish it; the printing
// tests use a queue that scales pages unless this reaches CUPS.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The PDF file to write, asked of the user: `suggested` first, ".pdf" added to a name
// without an extension; empty when she cancels.
QString AskPdfFileName(QWidget *parent, const QString &caption, const QString &suggested)
{
    QString fileName =
        QFileDialog::getSaveFileName(parent, caption, suggested, QStringLiteral("Документы PDF (*.pdf)"));
    // Only a name with no suffix at all is completed: "Лист" becomes "Лист.pdf", while "Лист.txt"
    // stays as typed. A cancelled dialog gives an empty name, which must stay empty because the
    // callers test for it.
    if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    return fileName;
}

// The sheet's PDF name so far, or "Лист.pdf" in the home folder.
QString SheetPdfName(const QString &pdfFileName)
{
    return pdfFileName.isEmpty() ? QDir::home().filePath(QStringLiteral("Лист.pdf")) : pdfFileName;
}

// The pages go as the report's PDF (built in memory, never a file), in one job whose
// end is awaited: a queue that rejects it or a backend that fails is no printed blank.
bool SendReportToQueue(const Report &report, const QString &printerName, int copies, QString *errorText)
{
    QByteArray pdf;
    // The buffer writes into `pdf` without owning it, so the array is declared first and outlives
    // it.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WriteReportPdf(report, &buffer, &error)) {
        if (errorText)
            *errorText = QStringLiteral("Лист для принтера «%1» не подготовлен: %2").arg(printerName, error);
        return false;
    }
    return PrintPdfOnQueue(pdf, printerName, QStringLiteral("Suplent"), copies, errorText);
}

} // namespace

// Runs before the print dialog and again after it, so it has to be repeatable: each call sets the
// layout from scratch and overwrites its own job options instead of adding them a second time.
void ConfigureReportPrinter(QPrinter &printer)
{
    // Full-page mode alone still keeps the driver's minimum margins on some platforms;
    // margins of 0 in full-page mode put the origin at the sheet's corner everywhere.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    // CUPS filters scale a page that reaches into the printer's unprintable border down
    // to the printable area unless told otherwise; a pre-printed blank needs 1:1. The
    // options go next to those the print dialog chose (page ranges and the like).
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPrintEngine *engine = printer.printEngine();
        // The engine holds all job options as one list, so the list is read, changed and written
        // back whole; setting only the two options here would drop those the dialog put there.
        QStringList options = engine->property(CupsOptionsKey).toStringList();
        const auto set = [&options](const QString &name, const QString &value) {
            // Names stand at even positions and values after them. Given {"page-ranges", "2-3"},
            // the first call appends two pairs and leaves six entries; a second call finds both
            // names and only replaces their values. The test on i + 1 keeps an empty list or a
            // name without a value from being read past its end.
            for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
                if (options[i] == name) {
                    options[i + 1] = value;
                    return;
                }
            }
            options << name << value;
        };
        set(QStringLiteral("print-scaling"), QStringLiteral("none"));
        set(QStringLiteral("fit-to-page"), QStringLiteral("false"));
        engine->setProperty(CupsOptionsKey, options);
    }
}

// An empty string means the printer can be used; otherwise the text is ready to show to the user.
// Both the dialog's print() and PrintReportPages() ask, since the latter can also be called with a
// printer no dialog has checked.
QString ReportPrinterProblem(const QPrinter &printer)
{
    const QString name = printer.printerName();
    if (printer.outputFormat() != QPrinter::NativeFormat || name.isEmpty())
        return QStringLiteral("Принтер не выбран или недоступен. Лист не напечатан.");
    if (QPrinterInfo::printerInfo(name).isNull())
        return QStringLiteral("Принтер «%1» недоступен. Лист не напечатан.").arg(name);
    return QString();
}

// Sends the report exactly as given: no printer offset is looked up here, so a caller that wants
// one must pass a report already moved by it. The `fail` helper stores the text, if one is wanted,
// and returns false so that each check is a single return.
bool PrintReportToPrinter(const Report &report, const QString &printerName, int copies, QString *errorText)
{
    const auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    const QStringList available = QPrinterInfo::availablePrinterNames();
    if (available.isEmpty())
        return fail(QStringLiteral("В системе не установлен ни один принтер, печать на «%1» невозможна. "
                                   "Лист не напечатан.")
                        .arg(printerName));
    // Qt keeps the default printer when asked for a name it does not know: check first.
    if (!available.contains(printerName))
        return fail(QStringLiteral("Принтер «%1» не найден. Лист не напечатан. Принтеры в системе: %2.")
                        .arg(printerName, available.join(QStringLiteral(", "))));

    return SendReportToQueue(report, printerName, copies, errorText);
}

QMarginsF PrinterUnprintableMargins(const QString &printerName)
{
    // An unnamed or unknown printer gives zero margins, which the overflow check then takes as a
    // sheet printable to its edges.
    if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull())
        return QMarginsF();
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    // The paper is set before the layout is read because the minimum margins belong to a printer
    // and paper together. pageLayout() returns a copy, so changing its units to millimetres
    // affects only the numbers returned here.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

// Returns page indexes counted from 0, while the printer's ranges count from 1. For a report of 3
// pages and the range 2-5 the loop tests 1, 2 and 3 and returns {1, 2}. An empty result means that
// nothing chosen exists in the report, and the caller must not start a job with it.
QList<int> SelectedReportPages(const QPrinter &printer, int pageCount, int currentPage)
{
    QList<int> pages;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount)
            pages << currentPage;
        return pages;
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        if (!ranges.isEmpty()) {
            for (int i = 0; i < pageCount; ++i)
                if (ranges.contains(i + 1))
                    pages << i;
            return pages;
        }
        // A page range that names no pages is treated as "all pages": control leaves the switch
        // and reaches the loop at the end.
        break;
    }
    case QPrinter::AllPages:
    case QPrinter::Selection:
        break;
    }
    for (int i = 0; i < pageCount; ++i)
        pages << i;
    return pages;
}

// There are two routes. A PDF printer with a file name is painted page by page right here;
// anything else must be a usable queue and goes out as one PDF job. The report must already carry
// the printer's offset, since neither route adds it.
bool PrintReportPages(QPrinter &printer, const Report &report, const QList<int> &pages, QString *errorText)
{
    // A PDF printer is used on purpose only with a file to write to.
    const bool pdfFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    // The queue check is skipped for a PDF file, because ReportPrinterProblem() rejects every
    // output format but the native one.
    if (const QString problem = pdfFile ? QString() : ReportPrinterProblem(printer); !problem.isEmpty()) {
        if (errorText)
            *errorText = problem;
        return false;
    }
    if (!pdfFile) {
        // A queue gets the chosen pages as one PDF job that is followed to its end, as
        // --print sends them: a refused or failed job is never taken for a printed blank.
        Report chosen = report;
        // The pages are dropped from a copy, so the caller's report keeps all of its pages for the
        // next print. `pages` holds indexes from 0, as SelectedReportPages() returns them.
        chosen.KeepPages(std::vector<int>(pages.begin(), pages.end()));
        if (chosen.pages().empty()) {
            if (errorText)
                *errorText = QStringLiteral("В выбранном диапазоне нет ни одной страницы. Лист не напечатан.");
            return false;
        }
        // The PDF is built apart from `printer`, so the number of copies has to be handed over
        // explicitly; of the printer's other choices only its name is passed on.
        return SendReportToQueue(chosen, printer.printerName(), printer.copyCount(), errorText);
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось начать печать в файл «%1».").arg(printer.outputFileName());
        return false;
    }
    bool first = true;
    for (int index : pages) {
        // An index outside the report is skipped before newPage() is reached, so it leaves no
        // empty sheet. With two pages and the list {0, 7, 1} the file gets two sheets and
        // newPage() runs once, before the second.
        if (index < 0 || index >= int(report.pages().size()))
            continue;
        if (!first)
            printer.newPage();
        first = false;
        RenderReportPage(painter, report.pages()[size_t(index)]);
    }
    // Writing can still fail when the file is finished, for instance on a full disk, so success is
    // reported only after end() and the printer's state have both been checked.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        if (errorText)
            *errorText = QStringLiteral("Не удалось записать файл «%1».").arg(printer.outputFileName());
        return false;
    }
    return true;
}

ReportPageView::ReportPageView(const Report &report, QWidget *parent)
    : QWidget(parent), m_report(report)
{
    setObjectName(QStringLiteral("pageView"));
    setAutoFillBackground(false);
}

QSizeF ReportPageView::pageSize() const
{
    // Millimetres become inches and then pixels at the screen's logical resolution: 210 mm at 96
    // dpi is 210 / 25.4 * 96, about 794 pixels. This is the size at 100 %; the zoom is applied by
    // the callers.
    return QSizeF(ReportUnit::PageWidthMm / 25.4 * logicalDpiX(), ReportUnit::PageHeightMm / 25.4 * logicalDpiY());
}

void ReportPageView::setMarks(const std::vector<OverflowBox> &marks)
{
    // Only the page number and the box's index on that page are kept. They are valid only for the
    // report being drawn, so marks have to be set anew whenever that report changes.
    m_marks.clear();
    for (const OverflowBox &o : marks)
        m_marks.emplace_back(o.page, o.box);
    update();
}

void ReportPageView::setUnderlay(Underlay underlay)
{
    // The callback runs for each sheet during painting, with the painter's origin at the sheet's
    // corner and clipped to the sheet. It reads its data at that moment, so after a change of the
    // data a repaint is enough.
    m_underlay = std::move(underlay);
    update();
}

void ReportPageView::setZoom(double zoom, int columns)
{
    m_zoom = zoom;
    // At least one column, because paintEvent() divides by this number to place the sheets.
    m_columns = std::max(1, columns);
    const QSizeF page = pageSize() * m_zoom;
    const int count = std::max(1, int(m_report.pages().size()));
    const int cols = std::min(m_columns, count);
    // Rounds up to whole rows: 3 pages in 2 columns give (3 + 2 - 1) / 2 = 2 rows. The width uses
    // `cols` instead, so a single page shown in the two-page mode does not reserve an empty second
    // column. An empty report is sized as one sheet.
    const int rows = (count + m_columns - 1) / m_columns;
    // Each sheet brings one margin and the last term adds the closing one, which makes n sheets
    // and n + 1 gaps, matching the origins computed in paintEvent(). Rounding up keeps the last
    // sheet's edge inside the widget.
    resize(int(std::ceil(cols * (page.width() + Margin) + Margin)),
           int(std::ceil(rows * (page.height() + Margin) + Margin)));
    update();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF page = pageSize() * m_zoom;
    const double dpiX = logicalDpiX() * m_zoom;
    const double dpiY = logicalDpiY() * m_zoom;
    int i = 0;
    // Each sheet is built from the bottom up: shadow, white paper, the underlay, the report's text
    // and then the marks. Moving the underlay after the text would lay the scan over what the user
    // wants to compare with it.
    for (const ReportPage &p : m_report.pages()) {
        // Sheets fill a row from left to right before the next begins: in two columns the page
        // with index 2 gets column 2 % 2 = 0 and row 2 / 2 = 1.
        const QPointF origin(Margin + (i % m_columns) * (page.width() + Margin),
                             Margin + (i / m_columns) * (page.height() + Margin));
        const QRectF sheet(origin, page);
        painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(origin);
        if (m_underlay) {
            // This inner save undoes whatever the underlay does to the painter, such as its
            // reduced opacity; without it the text and the marks would turn pale too.
            painter.save();
            m_underlay(painter, dpiX, dpiY);
            painter.restore();
        }
        RenderReportPage(painter, p, dpiX, dpiY);
        // The marks of boxes that do not fit: on the screen only.
        const double ux = dpiX * ReportUnit::InchesX;
        const double uy = dpiY * ReportUnit::InchesY;
        for (const auto &[page, index] : m_marks) {
            // Marks of all pages are in one list, so those of other sheets are passed over. Inside
            // this loop `page` is the mark's page number and hides the page size of the same name
            // declared above.
            if (page != i || index < 0 || size_t(index) >= p.boxes.size())
                continue;
            const TextBox &box = p.boxes[size_t(index)];
            // One unit is added to both dimensions, so a box with a width or height of 0 still
            // gets a visible mark.
            const QRectF area(box.x * ux, box.y * uy, (box.width + 1) * ux, (box.height + 1) * uy);
            painter.fillRect(area, QColor(220, 0, 0, 40));
            painter.setPen(QPen(QColor(220, 0, 0), 1.5));
            painter.drawRect(area);
        }
        painter.restore();
        ++i;
    }
}

// `m_report` stays as it was given and is the source of every derived report; `m_shown` is
// replaced whenever the printer changes. The caption function is kept because applyPrinter()
// repeats the overflow check, this time with the printer's margins; the check made here knows
// neither offset nor margins.
ReportPreviewDialog::ReportPreviewDialog(const Report &report, QWidget *parent, const ItemCaptionFunction &caption)
    : QDialog(parent), m_report(report), m_shown(report), m_caption(caption), m_overflow(OverflowingBoxes(report, caption))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    setModal(true);
    setSizeGripEnabled(true);

    auto *bar = new QHBoxLayout;
    auto *zoomLabel = new QLabel(QStringLiteral("Масштаб:"), this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    // The order is a contract: the first seven entries are indexes into the table in applyZoom(),
    // the last three are the choices that follow the window's size, and the index itself is what
    // the settings remember. An entry inserted in the middle would change the meaning of stored
    // values.
    m_zoomBox->addItems({QStringLiteral("200 %"), QStringLiteral("150 %"), QStringLiteral("100 %"),
                         QStringLiteral("75 %"), QStringLiteral("50 %"), QStringLiteral("25 %"),
                         QStringLiteral("10 %"), QStringLiteral("По ширине страницы"),
                         QStringLiteral("Страница целиком"), QStringLiteral("Две страницы")});
    m_zoomBox->setCurrentIndex(Zoom100);
    zoomLabel->setBuddy(m_zoomBox);

    m_printButton = new QPushButton(QStringLiteral("Печать..."), this);
    m_printButton->setObjectName(QStringLiteral("btnPrint"));
    m_printButton->setEnabled(!QPrinterInfo::availablePrinterNames().isEmpty());
    if (!m_printButton->isEnabled())
        m_printButton->setToolTip(QStringLiteral("Печать недоступна: в системе не установлен ни один принтер. "
                                                 "Лист можно сохранить в PDF."));
    auto *pdfButton = new QPushButton(QStringLiteral("Сохранить в PDF..."), this);
    pdfButton->setObjectName(QStringLiteral("btnSavePdf"));
    auto *closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));

    // The printer whose offset the page shows; printing starts with it.
    auto *printerLabel = new QLabel(QStringLiteral("Принтер:"), this);
    m_printerBox = new QComboBox(this);
    m_printerBox->setObjectName(QStringLiteral("cbPrinter"));
    m_printerBox->addItems(QPrinterInfo::availablePrinterNames());
    // findText() gives -1 when there is no default printer or it is not listed; the first printer
    // is then chosen. With an empty list nothing is selected and shownPrinter() returns an empty
    // name.
    m_printerBox->setCurrentIndex(std::max(0, m_printerBox->findText(QPrinterInfo::defaultPrinterName())));
    m_printerBox->setToolTip(QStringLiteral("Лист показан со сдвигом этого принтера"));
    printerLabel->setBuddy(m_printerBox);
    m_printerOffset = new QLabel(this);
    m_printerOffset->setObjectName(QStringLiteral("lbPrinterOffset"));
    const bool printers = m_printerBox->count() > 0;
    printerLabel->setVisible(printers);
    m_printerBox->setVisible(printers);
    m_printerOffset->setVisible(printers);

    // The blank's scan under the text: the file, then its alignment.
    m_blankRow = new QWidget(this);
    m_blankRow->setObjectName(QStringLiteral("blankRow"));
    auto *blankLabel = new QLabel(QStringLiteral("Скан бланка:"), m_blankRow);
    m_blankName = new QLabel(m_blankRow);
    m_blankName->setObjectName(QStringLiteral("lbBlankImage"));
    // The label's own text width is ignored, so a long file name is cut off at the available room
    // instead of widening the dialog.
    m_blankName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_blankName->setMinimumWidth(120);
    m_blankName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_blankPageLabel = new QLabel(QStringLiteral("ст&р.:"), m_blankRow);
    auto *blankPageLabel = m_blankPageLabel;
    m_blankPage = new QSpinBox(m_blankRow);
    m_blankPage->setObjectName(QStringLiteral("sbBlankPage"));
    m_blankPage->setRange(SettingRange::BlankPage.minimum, SettingRange::BlankPage.maximum);
    // Each new value loads the file again, so the box reports a typed number only when it is
    // complete: typing 12 does not load page 1 on the way.
    m_blankPage->setKeyboardTracking(false);
    m_blankPage->setToolTip(QStringLiteral("Страница файла PDF со сканом бланка"));
    blankPageLabel->setBuddy(m_blankPage);
    auto *chooseBlank = new QPushButton(QStringLiteral("&Выбрать..."), m_blankRow);
    chooseBlank->setObjectName(QStringLiteral("btnBlankImage"));
    chooseBlank->setToolTip(QStringLiteral("Скан или фотография бланка (PNG, JPEG или PDF) под текстом листа. "
                                           "Бланк виден только на экране и никогда не печатается."));
    // In a dialog such a button would otherwise take the Enter key, so finishing a number in a box
    // of this row could press it.
    chooseBlank->setAutoDefault(false);
    m_blankClear = new QPushButton(QStringLiteral("&Убрать"), m_blankRow);
    m_blankClear->setObjectName(QStringLiteral("btnBlankClear"));
    m_blankClear->setAutoDefault(false);
    m_proofButton = new QPushButton(QStringLiteral("Сохранить &пробный PDF с бланком..."), m_blankRow);
    m_proofButton->setObjectName(QStringLiteral("btnSaveProofPdf"));
    m_proofButton->setToolTip(QStringLiteral("PDF для проверки: текст листа поверх скана бланка. "
                                             "Для печати на бланк он не годится."));
    m_proofButton->setAutoDefault(false);
    auto *blankLayout = new QHBoxLayout(m_blankRow);
    blankLayout->setContentsMargins(0, 0, 0, 0);
    blankLayout->addWidget(blankLabel);
    blankLayout->addWidget(m_blankName, 1);
    blankLayout->addWidget(blankPageLabel);
    blankLayout->addWidget(m_blankPage);
    blankLayout->addWidget(chooseBlank);
    blankLayout->addWidget(m_blankClear);
    blankLayout->addWidget(m_proofButton);

    m_alignRow = new QWidget(this);
    m_alignRow->setObjectName(QStringLiteral("blankAlignRow"));
    const auto millimetres = [this](const char *name, const QString &tip) {
        auto *box = new widgets::DecimalSpinBox(m_alignRow);
        box->setObjectName(QLatin1String(name));
        // The store's limits, in tenths of a millimetre.
        box->setRange(SettingRange::BlankShift.minimum / 10.0, SettingRange::BlankShift.maximum / 10.0);
        // One decimal matches the stored unit exactly: 0.1 mm on the screen is 1 in the settings,
        // so no shown digit is lost when the alignment is saved.
        box->setDecimals(1);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral(" мм"));
        box->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        box->setToolTip(tip);
        return box;
    };
    m_blankX = millimetres("sbBlankX", QStringLiteral("На сколько сдвинуть скан бланка вправо (влево — с минусом)"));
    m_blankY = millimetres("sbBlankY", QStringLiteral("На сколько сдвинуть скан бланка вниз (вверх — с минусом)"));
    m_blankScale = new widgets::DecimalSpinBox(m_alignRow);
    m_blankScale->setObjectName(QStringLiteral("sbBlankScale"));
    // The scale is kept in tenths of a percent, so a stored 1000 is shown as 100,0 %.
    m_blankScale->setRange(SettingRange::BlankScale.minimum / 10.0, SettingRange::BlankScale.maximum / 10.0);
    m_blankScale->setDecimals(1);
    m_blankScale->setSingleStep(0.5);
    m_blankScale->setSuffix(QStringLiteral(" %"));
    m_blankScale->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_blankScale->setToolTip(QStringLiteral("Размер скана: 100 % — лист A4; увеличивается и уменьшается от "
                                            "левого верхнего угла"));
    auto *xLabel = new QLabel(QStringLiteral("Сдвиг бланка: впр&аво"), m_alignRow);
    xLabel->setBuddy(m_blankX);
    auto *yLabel = new QLabel(QStringLiteral("в&низ"), m_alignRow);
    yLabel->setBuddy(m_blankY);
    auto *scaleLabel = new QLabel(QStringLiteral("ра&змер"), m_alignRow);
    scaleLabel->setBuddy(m_blankScale);
    auto *alignLayout = new QHBoxLayout(m_alignRow);
    alignLayout->setContentsMargins(0, 0, 0, 0);
    alignLayout->addWidget(xLabel);
    alignLayout->addWidget(m_blankX);
    alignLayout->addWidget(yLabel);
    alignLayout->addWidget(m_blankY);
    alignLayout->addWidget(scaleLabel);
    alignLayout->addWidget(m_blankScale);
    alignLayout->addStretch(1);
    // The calibration sheet goes on plain paper: no blank to show.
    m_blankRow->setVisible(!report.blank.isEmpty());

    bar->addWidget(zoomLabel);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(12);
    bar->addWidget(m_printButton);
    bar->addWidget(pdfButton);
    // What the last print did, until the next one.
    m_printStatus = new QLabel(this);
    m_printStatus->setObjectName(QStringLiteral("lbPrintStatus"));
    bar->addWidget(m_printStatus);
    bar->addStretch(1);
    bar->addWidget(closeButton);

    // The view is given `m_shown`, and applyPrinter() later assigns a new report to that same
    // member and only asks for a repaint. The view has no parent here because the scroll area
    // takes ownership of it in setWidget().
    m_view = new ReportPageView(m_shown);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    // What does not fit: a list under the buttons, the boxes marked on the page.
    m_overflowLabel = new QLabel(this);
    m_overflowLabel->setObjectName(QStringLiteral("lbOverflow"));
    m_overflowLabel->setWordWrap(true);
    m_overflowList = new QListWidget(this);
    m_overflowList->setObjectName(QStringLiteral("lwOverflow"));
    m_overflowList->setToolTip(QStringLiteral("Щелчок или Enter — перейти к полю в главном окне"));
    m_overflowLabel->setBuddy(m_overflowList);
    // Must come after the view, the label and the list exist, since it fills all three.
    showOverflow();
    connect(m_overflowList, &QListWidget::itemClicked, this, &ReportPreviewDialog::choose);
    connect(m_overflowList, &QListWidget::itemActivated, this, &ReportPreviewDialog::choose);

    // A row of its own, so the long offset text never widens the tool row.
    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(m_printerBox);
    printerRow->addWidget(m_printerOffset, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(printerRow);
    layout->addWidget(m_blankRow);
    layout->addWidget(m_alignRow);
    layout->addWidget(m_overflowLabel);
    layout->addWidget(m_overflowList);
    layout->addWidget(m_scroll, 1);

    // The signals are connected only now because their slots use the view, the scroll area and the
    // overflow list. The selections made above in the zoom and printer boxes therefore call
    // nothing, and the constructor runs applyPrinter() and applyZoom() itself at its end.
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &ReportPreviewDialog::applyZoom);
    connect(m_printerBox, &QComboBox::currentIndexChanged, this, &ReportPreviewDialog::applyPrinter);
    connect(m_printButton, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreviewDialog::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(chooseBlank, &QPushButton::clicked, this, &ReportPreviewDialog::chooseBlankImage);
    connect(m_blankClear, &QPushButton::clicked, this, &ReportPreviewDialog::clearBlankImage);
    connect(m_proofButton, &QPushButton::clicked, this, &ReportPreviewDialog::saveProofPdf);
    connect(m_blankPage, &QSpinBox::valueChanged, this, &ReportPreviewDialog::blankPageChanged);
    for (QDoubleSpinBox *box : {m_blankX, m_blankY, m_blankScale})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportPreviewDialog::blankAlignmentChanged);
    // The kind of blank is the key under which the scan is found in the settings and stored again,
    // so it must be set even while no scan is chosen.
    m_blank.blank = report.blank;
    // The image, its alignment and the printer's shift are all read while painting. That is why
    // the slots that change them end with a repaint of the view and never set the underlay again.
    m_view->setUnderlay([this](QPainter &painter, double dpiX, double dpiY) {
        if (m_blankImage.isNull())
            return;
        // Scaled once per size, not on every scroll step.
        const QRectF target = BlankScanRect(m_blank, dpiX, dpiY, m_printerShiftMm.x(), m_printerShiftMm.y());
        const QSize size = target.size().toSize();
        if (size.isEmpty())
            return;
        // The scaled copy is good as long as its size and its source image are the same. Moving
        // the scan reuses it; a new zoom, a new scale or another scan makes a new one.
        if (m_blankScaled.size() != size || m_blankScaledFrom != m_blankImage.cacheKey()) {
            m_blankScaled = QPixmap::fromImage(
                m_blankImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            m_blankScaledFrom = m_blankImage.cacheKey();
        }
        painter.setOpacity(BlankScanOpacity);
        painter.drawPixmap(target.topLeft(), m_blankScaled);
    });
    showBlank();

    QSize size(900, 1000);
    // Leaves some of the screen free: with 1920 by 1080 available the limit is 1728 by 972, so the
    // window opens at 900 by 972. Without a known screen the full size is used.
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    applyPrinter();
    applyZoom();
}

void ReportPreviewDialog::showOverflow()
{
    // The list is rebuilt in the order of `m_overflow`, with one row per entry. choose() depends
    // on this when it turns a row number into an entry, so the list must not be sorted or filtered
    // by itself.
    m_overflowList->clear();
    for (const OverflowBox &o : m_overflow)
        m_overflowList->addItem(OverflowMessage(o));
    const auto dates = std::count_if(m_overflow.begin(), m_overflow.end(), [](const OverflowBox &o) {
        return (o.kinds & OverflowKind::ImpossibleDate) != 0;
    });
    // The wording follows the count: no impossible dates means only text that does not fit, as
    // many as there are entries means only dates, and anything between, say 1 of 3, takes the
    // mixed text.
    const QString what =
        dates == 0 ? QStringLiteral("<b>Текст не помещается в полях листа (%1)</b> — на бланке он будет обрезан.")
        : size_t(dates) == m_overflow.size()
            ? QStringLiteral("<b>На листе дата, которой нет в календаре (%1)</b>.")
            : QStringLiteral("<b>На листе есть ошибки (%1)</b>: текст не помещается в поле или даты нет в календаре.");
    m_overflowLabel->setText(what.arg(m_overflow.size())
                             + QStringLiteral(" Выберите строку, чтобы исправить текст в главном окне:"));
    // Up to four entries without scrolling; a long entry scrolls sideways.
    const int rows = int(std::clamp<size_t>(m_overflow.size(), 1, 4));
    // An empty list has no first row and its size hint is -1; the height of the font then decides,
    // so the fixed height never becomes negative.
    const int rowHeight = std::max(m_overflowList->sizeHintForRow(0), m_overflowList->fontMetrics().height() + 4);
    // Room for the rows, the frame at top and bottom, and the horizontal scroll bar, which would
    // otherwise cover the last row when a long entry makes it appear. Seven entries get the height
    // of four.
    m_overflowList->setFixedHeight(rowHeight * rows + 2 * m_overflowList->frameWidth() +
                                   m_overflowList->horizontalScrollBar()->sizeHint().height() + 2);
    m_overflowLabel->setVisible(!m_overflow.empty());
    m_overflowList->setVisible(!m_overflow.empty());
    // The marks point at boxes by index, and the view draws `m_shown`; the entries must therefore
    // come from a check of that report, as applyPrinter() makes sure.
    m_view->setMarks(m_overflow);
}

void ReportPreviewDialog::setPrinterSettings(const Settings *settings)
{
    // Only the pointer is kept, and it is read again at each change of printer and at printing, so
    // the settings must outlive the dialog's use. Null means that no offset is applied.
    m_settings = settings;
    applyPrinter();
}

QString ReportPreviewDialog::shownPrinter() const
{
    return m_printerBox->currentText();
}

void ReportPreviewDialog::showPrinter(const QString &printer)
{
    // A name not in the list leaves the choice as it is. A real change runs applyPrinter() through
    // the box's signal, so nothing more has to be called here.
    if (const int index = m_printerBox->findText(printer); index >= 0)
        m_printerBox->setCurrentIndex(index);
}

// Brings everything that depends on the printer into line: the offset text, the shifted report,
// the overflow list with its marks, and the shift of the scan. The report has to be derived before
// the check, because the check examines the shifted one.
void ReportPreviewDialog::applyPrinter()
{
    const QString printer = shownPrinter();
    const PrinterProfile *profile = m_settings ? FindPrinterProfile(*m_settings, printer) : nullptr;
    if (m_report.sheetKind == SheetKind::Calibration)
        m_printerOffset->setText(QStringLiteral("Лист калибровки печатается без сдвига принтера"));
    else if (profile)
        m_printerOffset->setText(QStringLiteral("Сдвиг принтера: %1")
                                     .arg(DescribePrinterOffset(profile->PrinterDeltaX, profile->PrinterDeltaY)));
    else
        m_printerOffset->setText(QStringLiteral("Сдвиг принтера не задан"));
    // Always starts from `m_report`, never from the report shown before; otherwise switching
    // between printers would add one offset on top of another.
    m_shown = m_settings ? ReportForPrinter(m_report, *m_settings, printer) : m_report;
    // What the paper loses is found on the page as this printer gets it: moved by its
    // offset, within its printable area.
    m_overflow = OverflowingBoxes(m_shown, m_caption, PrinterUnprintableMargins(printer));
    showOverflow();
    // The blank is where the paper is: it moves with the text the offset moves.
    m_printerShiftMm = QPointF();
    // The profile counts in report units and the scan is placed in millimetres, so the offset is
    // converted. The calibration sheet is printed without an offset, so its shift stays zero.
    if (profile && m_report.sheetKind != SheetKind::Calibration)
        m_printerShiftMm = QPointF(profile->PrinterDeltaX * ReportUnit::MillimetresX,
                                   profile->PrinterDeltaY * ReportUnit::MillimetresY);
    m_view->update();
}

void ReportPreviewDialog::setBlankSettings(Settings *settings, std::function<void()> changed)
{
    m_blankSettings = settings;
    m_blankChanged = std::move(changed);
    // Nothing has been edited against these settings yet, so closing the dialog at once does not
    // write the scan back.
    m_blankEdited = false;
    // The zoom of the last preview, kept with the settings.
    if (settings && settings->PreviewZoom >= 0 && settings->PreviewZoom < m_zoomBox->count())
        m_zoomBox->setCurrentIndex(settings->PreviewZoom);
    // The zoom above is restored for any sheet, even one without a blank; only the scan needs a
    // kind of blank to be looked up by.
    if (!settings || m_report.blank.isEmpty())
        return;
    const BlankScan *remembered = FindBlankScan(*settings, m_report.blank);
    if (!remembered)
        return;
    m_blank = *remembered;
    // Emptied first, so that a remembered scan without a file, or one that cannot be read, leaves
    // no picture while its name and alignment stay in `m_blank`.
    m_blankImage = QImage();
    QString error;
    if (!m_blank.image.isEmpty())
        m_blankImage = loadBlankAside(m_blank.image, m_blank.page, &error);
    // showBlank() writes the file's name into the label, replacing the loading text. A load error
    // is therefore put there after it and not before.
    showBlank();
    // A scan that went missing is named calmly in the row; no message box on opening.
    if (!error.isEmpty())
        m_blankName->setText(error);
    m_view->update();
}

QImage ReportPreviewDialog::loadBlankAside(const QString &file, int page, QString *error)
{
    // A scan of many megapixels or a PDF page takes seconds: the window keeps
    // drawing meanwhile, with the row saying what it waits for.
    m_blankName->setText(QStringLiteral("Скан бланка: загрузка…"));
    m_blankRow->setEnabled(false);
    // Everything the worker touches is a local of this function captured by reference. The
    // function may not return before the thread is joined, or the thread would write into dead
    // variables.
    std::atomic_bool cancel{false};
    std::atomic_bool done{false};
    QImage image;
    QString reason;
    QEventLoop loop;
    // When the application quits, the loader is asked to stop through the flag it was given, so
    // the join below does not have to wait for a scan nobody will see.
    const QMetaObject::Connection quitting =
        connect(qApp, &QCoreApplication::aboutToQuit, &loop, [&cancel] { cancel = true; });
    std::thread worker([&] {
        image = LoadBlankScan(file, page, &reason, &cancel);
        done = true;
        // Queued, because the loop belongs to the window's thread and must be ended there. If the
        // worker finishes between the test of `done` and exec(), the waiting quit is delivered as
        // soon as the loop runs, so it cannot hang.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Only after the join are `image` and `reason` complete and free to be read in this thread.
    worker.join();
    disconnect(quitting);
    m_blankRow->setEnabled(true);
    if (error)
        *error = reason;
    return image;
}

bool ReportPreviewDialog::setBlankImage(const QString &file, int page)
{
    return loadBlankImage(file, page, false);
}

bool ReportPreviewDialog::loadBlankImage(const QString &file, int page, bool keepAlignment)
{
    // The settings keep the file name in the cp1251 character set, so a name that does not fit is
    // refused before any loading. Without settings nothing is stored and any name will do.
    if (m_blankSettings && !cp1251::canEncode(file)) {
        QMessageBox::warning(this, QStringLiteral("Скан бланка"),
                             QStringLiteral("В имени файла или папки «%1» есть буквы, которые нельзя сохранить в "
                                            "настройках. Переименуйте файл или папку и выберите его ещё раз.")
                                 .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    QString error;
    const QImage image = loadBlankAside(file, page, &error);
    // Up to this point neither `m_blank` nor `m_blankImage` has been changed, so a file that
    // cannot be read leaves the previous scan and its alignment in force.
    if (image.isNull()) {
        QMessageBox::warning(this, QStringLiteral("Скан бланка"), error);
        return false;
    }
    m_blankImage = image;
    // Another scan lies on the glass its own way: it starts unmoved at 100 %; another
    // page of the same PDF keeps the alignment.
    if (!keepAlignment) {
        m_blank.shiftX = 0;
        m_blank.shiftY = 0;
        m_blank.scale = 1000;
    }
    m_blank.image = file;
    m_blank.page = std::max(1, page);
    // Marks the scan for storing; the settings themselves are written to only in done().
    m_blankEdited = true;
    showBlank();
    m_view->update();
    return true;
}

void ReportPreviewDialog::chooseBlankImage()
{
    const QString start = m_blank.image.isEmpty() ? QDir::homePath() : QFileInfo(m_blank.image).absolutePath();
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Скан или фотография бланка"), start,
        QStringLiteral("Сканы бланков (*.png *.jpg *.jpeg *.pdf *.PNG *.JPG *.JPEG *.PDF);;Все файлы (*)"));
    if (!file.isEmpty())
        setBlankImage(file, 1);
}

void ReportPreviewDialog::clearBlankImage()
{
    // The shift and the scale stay in `m_blank`; only the picture and its file go. The edit flag
    // makes done() store the empty file name, so the scan does not return with the next preview.
    m_blankImage = QImage();
    m_blank.image.clear();
    m_blank.page = 1;
    m_blankEdited = true;
    showBlank();
    m_view->update();
}

void ReportPreviewDialog::blankPageChanged()
{
    // Three cases need no load: showBlank() is filling the box itself, there is no file to take a
    // page from, or the number is the page already shown.
    if (m_showingBlank || m_blank.image.isEmpty() || m_blankPage->value() == m_blank.page)
        return;
    // A page that cannot be loaded is not taken over into `m_blank`, so showBlank() sets the box
    // back to the page still on the screen.
    if (!loadBlankImage(m_blank.image, m_blankPage->value(), true))
        showBlank();
}

void ReportPreviewDialog::blankAlignmentChanged()
{
    if (m_showingBlank)
        return;
    // Whichever box changed, all three are read. The values are rounded and not cut off, because a
    // decimal fraction may be held slightly below its true value: -2,5 mm is stored as -25 and
    // 98,5 % as 985.
    m_blank.shiftX = int(std::lround(m_blankX->value() * 10));
    m_blank.shiftY = int(std::lround(m_blankY->value() * 10));
    m_blank.scale = int(std::lround(m_blankScale->value() * 10));
    m_blankEdited = true;
    m_view->update();
}

void ReportPreviewDialog::showBlank()
{
    // Setting a box's value emits its signal at once. Without this flag, setting the first box
    // would run blankAlignmentChanged(), which would copy the still old values of the other two
    // over `m_blank` and mark it as edited.
    m_showingBlank = true;
    // A scan can have a name and no picture, when its file is missing. It can then be removed, but
    // the proof PDF and the alignment, which need the picture, are not offered.
    const bool shown = !m_blankImage.isNull();
    // Short enough for the row at the dialog's narrowest; the whole story is in the tip.
    if (m_blank.image.isEmpty()) {
        m_blankName->setText(QStringLiteral("не выбран"));
        m_blankName->setToolTip(QStringLiteral("Скан или фотография бланка видны только на экране и не печатаются."));
    } else {
        m_blankName->setText(QFileInfo(m_blank.image).fileName());
        m_blankName->setToolTip(QDir::toNativeSeparators(m_blank.image));
    }
    m_blankPage->setValue(m_blank.page);
    m_blankPage->setVisible(IsPdfFile(m_blank.image));
    m_blankPageLabel->setVisible(IsPdfFile(m_blank.image));
    m_blankClear->setEnabled(!m_blank.image.isEmpty());
    m_proofButton->setEnabled(shown);
    m_blankX->setValue(m_blank.shiftX / 10.0);
    m_blankY->setValue(m_blank.shiftY / 10.0);
    m_blankScale->setValue(m_blank.scale / 10.0);
    m_alignRow->setVisible(shown && !m_report.blank.isEmpty());
    m_showingBlank = false;
}

// accept() and reject() both end here, so the zoom and the scan are remembered however the dialog
// is closed.
void ReportPreviewDialog::done(int result)
{
    // The next preview opens at this zoom.
    if (m_blankSettings && m_blankSettings->PreviewZoom != m_zoomBox->currentIndex()) {
        m_blankSettings->PreviewZoom = m_zoomBox->currentIndex();
        // When the scan was edited too, the callback is left to the block below, so one closing
        // does not report twice.
        if (m_blankChanged && !m_blankEdited)
            m_blankChanged();
    }
    // The scan and its alignment are remembered for this kind of blank.
    if (m_blankEdited && m_blankSettings && !m_report.blank.isEmpty()) {
        SetBlankScan(*m_blankSettings, m_blank);
        // Cleared so that a second call of done() does not store the same scan again.
        m_blankEdited = false;
        if (m_blankChanged)
            m_blankChanged();
    }
    QDialog::done(result);
}

void ReportPreviewDialog::saveProofPdf()
{
    if (m_blankImage.isNull())
        return;
    const QString fileName = AskPdfFileName(this, QStringLiteral("Сохранить пробный PDF с бланком"),
                                            ProofPdfFileName(SheetPdfName(m_pdfFileName)));
    if (fileName.isEmpty())
        return;
    QString error;
    // Takes `m_report`, so the proof shows the text without any printer's offset.
    if (!WriteProofPdf(m_report, m_blankImage, m_blank, fileName, &error))
        QMessageBox::critical(this, QStringLiteral("Ошибка"), error);
}

void ReportPreviewDialog::applyZoom()
{
    // Indexed by the position in the zoom box: entry 3, "75 %", gives 0.75. The fixed entries must
    // stay at the head of that box in this order.
    static constexpr double Fixed[] = {2.0, 1.5, 1.0, 0.75, 0.5, 0.25, 0.1};
    const int choice = m_zoomBox->currentIndex();
    const QSizeF page = m_view->pageSize();
    // The room the scroll area offers without scroll bars.
    const QSize room = m_scroll->maximumViewportSize();
    // Takes off the margins on both sides and one pixel, because setZoom() rounds the size up and
    // a fit to the last pixel could bring up a scroll bar. The lower limit keeps a tiny window
    // from giving a zero or negative zoom.
    const double width = std::max(1.0, room.width() - 2.0 * ReportPageView::Margin - 1);
    const double height = std::max(1.0, room.height() - 2.0 * ReportPageView::Margin - 1);
    double zoom = 1.0;
    int columns = 1;
    switch (choice) {
    case PageWidth:
        // A page as wide as the window is usually taller than it, so the width of the vertical
        // scroll bar is set aside in advance.
        zoom = (width - m_scroll->verticalScrollBar()->sizeHint().width()) / page.width();
        break;
    case WholePage:
        zoom = std::min(width / page.width(), height / page.height());
        break;
    case TwoPages:
        columns = 2;
        // Two sheets side by side have three margins. Two are already off `width`, the third is
        // taken off here, and each sheet gets half of the rest; the smaller of the two ratios
        // keeps the height in view as well.
        zoom = std::min((width - ReportPageView::Margin) / 2 / page.width(), height / page.height());
        break;
    default:
        // No selection gives -1, which also ends up here and keeps the zoom of 1.0 in one column.
        if (choice >= 0 && choice < int(std::size(Fixed)))
            zoom = Fixed[choice];
        break;
    }
    m_view->setZoom(std::max(0.02, zoom), columns);
}

void ReportPreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the choices that fit the page to the window depend on its size. The comparison works
    // because they stand after all the fixed percentages.
    if (m_zoomBox->currentIndex() >= PageWidth)
        applyZoom();
}

void ReportPreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Before the dialog is shown, the layout may not have given the scroll area its final size, so
    // a zoom fitted to the window is computed again here.
    applyZoom();
}

namespace {

// Qt's print dialog with the choices that work: its free-text page list ("Pages")
// refuses every entry, even "1", so it is not offered; all pages, the current page
// and the from-to range stay.
class ReportPrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

protected:
    void showEvent(QShowEvent *event) override
    {
        // Showing the dialog arranges its widgets anew: hidden after that.
        QPrintDialog::showEvent(event);
        // The two widgets are looked up by Qt's internal object names. Where the print dialog has
        // no such widgets, the lookup gives null and the dialog stays as it is.
        if (auto *pages = findChild<QRadioButton *>(QStringLiteral("pagesRadioButton")))
            pages->hide();
        if (auto *list = findChild<QLineEdit *>(QStringLiteral("pagesLineEdit")))
            list->hide();
    }
};

} // namespace

void ReportPreviewDialog::choose(QListWidgetItem *entry)
{
    const int row = m_overflowList->row(entry);
    // Not every entry leads to a field of the main window; one without an item is ignored and the
    // preview stays open. Otherwise the item is kept for ShowReport() to return, and accepting the
    // dialog takes the user there.
    if (row < 0 || size_t(row) >= m_overflow.size() || !m_overflow[size_t(row)].item)
        return;
    m_chosen = m_overflow[size_t(row)].item;
    accept();
}

// True means that printing may go on: either nothing overflows or the user insists.
bool ReportPreviewDialog::confirmPrintWithOverflow()
{
    if (m_overflow.empty())
        return true;
    QStringList shown;
    // The details name at most five entries and count the rest: with 7 there are five messages and
    // "…и ещё 2."
    for (size_t i = 0; i < m_overflow.size() && i < 5; ++i)
        shown << OverflowMessage(m_overflow[i]);
    if (m_overflow.size() > 5)
        shown << QStringLiteral("…и ещё %1.").arg(m_overflow.size() - 5);
    const bool dates = std::any_of(m_overflow.begin(), m_overflow.end(), [](const OverflowBox &o) {
        return (o.kinds & OverflowKind::ImpossibleDate) != 0;
    });
    const QString what = dates ? QStringLiteral("На листе есть ошибки (%1): текст не помещается в поле или даты нет в "
                                                "календаре; на бланке это не исправить.")
                               : QStringLiteral("Текст не помещается в полях листа (%1), на бланке он будет обрезан.");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Печать"), what.arg(m_overflow.size()), QMessageBox::NoButton,
                    this);
    box.setObjectName(QStringLiteral("mbOverflow"));
    box.setInformativeText(QStringLiteral("Вернуться и исправить текст или всё равно напечатать?"));
    box.setDetailedText(shown.join(u'\n'));
    QPushButton *back = box.addButton(QStringLiteral("Вернуться"), QMessageBox::RejectRole);
    back->setObjectName(QStringLiteral("btnBack"));
    QPushButton *anyway = box.addButton(QStringLiteral("Печатать всё равно"), QMessageBox::AcceptRole);
    anyway->setObjectName(QStringLiteral("btnPrintAnyway"));
    // Going back is both the default and the escape button, so neither Enter nor Esc can spend a
    // blank by accident. Only a click on the other button counts as consent.
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() == anyway;
}

void ReportPreviewDialog::print()
{
    // A blank costs money and a signature: text that would be cut is asked about first.
    if (!confirmPrintWithOverflow())
        return;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    // Without a selected printer the name is left alone, and QPrinter keeps the one it chose
    // itself.
    if (!shownPrinter().isEmpty())
        printer.setPrinterName(shownPrinter());
    ConfigureReportPrinter(printer);

    ReportPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Печать"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintShowPageSize);
    // The dialog counts pages from 1. The upper limit is at least 1, so a report without pages
    // does not produce a range that ends before it starts.
    dialog.setMinMax(1, std::max(1, int(m_report.pages().size())));
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The printer's properties may have changed the paper: every sheet is A4 portrait.
    ConfigureReportPrinter(printer);

    // Without a usable queue Qt silently switches to PDF output with no printer name.
    if (const QString problem = ReportPrinterProblem(printer); !problem.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), problem);
        return;
    }

    const QList<int> pages = SelectedReportPages(printer, int(m_report.pages().size()), 0);
    if (pages.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Печать"),
                                 QStringLiteral("В выбранном диапазоне нет ни одной страницы. Лист не напечатан."));
        return;
    }
    // The job gets the offset of the printer it goes to; the page shows that one now.
    showPrinter(printer.printerName());
    // Derived anew from `m_report` for the queue chosen in the print dialog, which need not be the
    // one the preview was showing. When that name is not in the preview's list, `m_shown` would
    // still carry another printer's offset.
    const Report job = m_settings ? ReportForPrinter(m_report, *m_settings, printer.printerName()) : m_report;
    QString error;
    // Cleared before the attempt, so the success text of an earlier print does not stand beside a
    // failure of this one.
    m_printStatus->clear();
    // The job is followed until the printer has taken it, which may take a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintReportPages(printer, job, pages, &error);
    // Restored before the result is examined, so the error box does not appear under a wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!printed) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), error);
        return;
    }
    m_printStatus->setText(PrintSentText(printer.printerName()));
}

QString PrintSentText(const QString &printerName)
{
    return QStringLiteral("Отправлено на принтер «%1»").arg(printerName);
}

void ReportPreviewDialog::savePdf()
{
    const QString fileName = AskPdfFileName(this, QStringLiteral("Сохранить в PDF"), SheetPdfName(m_pdfFileName));
    if (fileName.isEmpty())
        return;
    QString error;
    // Writes `m_report` and not `m_shown`: the offset corrects one particular printer and has no
    // place in a file. The name is remembered only after a successful write, and then becomes the
    // suggestion for the next save.
    if (!WriteReportPdf(m_report, fileName, &error))
        QMessageBox::critical(this, QStringLiteral("Ошибка"), error);
    else
        m_pdfFileName = fileName;
}

std::optional<ItemRef> ShowReport(QWidget *parent, const Report &report, const QString &pdfFileName,
                                  const ItemCaptionFunction &caption, Settings *settings,
                                  const std::function<void()> &settingsChanged)
{
    // A report with a layout error never reaches the preview; the user sees the message, and the
    // empty result looks to the caller like a preview closed without choosing a field.
    const QString error = ReportLayoutError(report);
    if (!error.isEmpty()) {
        QMessageBox::critical(parent, QStringLiteral("Ошибка"), error);
        return std::nullopt;
    }
    ReportPreviewDialog preview(report, parent, caption);
    preview.setPdfFileName(pdfFileName);
    preview.setPrinterSettings(settings);
    // The settings may be null for both calls. Otherwise they are changed inside exec(), when the
    // dialog closes, and `settingsChanged` is called from there, so both must stay valid until
    // this function returns.
    preview.setBlankSettings(settings, settingsChanged);
    preview.exec();
    return preview.chosenItem();
}
