#pragma once
// The modal print preview "Предварительный просмотр" and printing a report.
#include "printing/overflow.h"
#include "printing/report.h"
#include "settings/settings.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <functional>

struct Settings;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPainter;
class QSpinBox;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QPushButton;
class QScrollArea;

// A4 portrait, full page, margins 0: the painter's origin is the sheet's corner. On a
// printer queue the job also asks the print system not to scale the page to the
// printer's printable area, so every box lands where it belongs on the blank.
void ConfigureReportPrinter(QPrinter &printer);

// Why the printer cannot take a sheet, or an empty text when it can. Qt quietly turns a
// printer whose queue is unknown into a PDF file with no printer name, which must never
// pass for printing.
QString ReportPrinterProblem(const QPrinter &printer);

// The 0-based pages of a report of `pageCount` pages that the print dialog's choice
// selects: all, the current one, or page ranges such as "1,3,5-12".
QList<int> SelectedReportPages(const QPrinter &printer, int pageCount, int currentPage);

// Prints the given pages: on a printer queue as one job followed to its end (the
// printer's copy count applies), or drawn into the printer's PDF file. False, with a
// message naming the printer or file, when the job is refused, fails or cannot start.
bool PrintReportPages(QPrinter &printer, const Report &report, const QList<int> &pages, QString *errorText);

// Prints every page of the report on the named printer queue, `copies` times, without a
// dialog (the command line's --print). False, with a message naming the printer, when
// there is no printer at all, no such printer, or it cannot start.
bool PrintReportToPrinter(const Report &report, const QString &printerName, int copies, QString *errorText);

// The border of an A4 sheet, in millimetres, the printer queue cannot print on (from its
// driver); none for an unknown queue.
QMarginsF PrinterUnprintableMargins(const QString &printerName);

// Shows the report's pages at a zoom.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(const Report &report, QWidget *parent = nullptr);
    // `zoom` 1 is the paper's natural size on the screen; `columns` pages side by side.
    void setZoom(double zoom, int columns);
    double zoom() const { return m_zoom; }
    // Size of one page at zoom 1, in pixels.
    QSizeF pageSize() const;
    // Boxes marked as not fitting: an outline and a tint on the screen only, never on
    // paper or in a PDF.
    void setMarks(const std::vector<OverflowBox> &marks);
    // Drawn under the text of every page (the blank's scan), with the painter's origin at
    // the sheet's corner and the page's resolution; on the screen only.
    using Underlay = std::function<void(QPainter &painter, double dpiX, double dpiY)>;
    void setUnderlay(Underlay underlay);
    static constexpr int Margin = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Report &m_report;
    double m_zoom = 1.0;
    int m_columns = 1;
    std::vector<std::pair<int, int>> m_marks; // page, box
    Underlay m_underlay;
};

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The zoom choices, in the order of the zoom box.
    enum Zoom { Zoom200, Zoom150, Zoom100, Zoom75, Zoom50, Zoom25, Zoom10, PageWidth, WholePage, TwoPages };

    // The report must outlive the dialog. `caption` names the fields in the list of
    // boxes whose text does not fit.
    explicit ReportPreviewDialog(const Report &report, QWidget *parent = nullptr,
                                 const ItemCaptionFunction &caption = {});
    // File name offered by "Сохранить в PDF...".
    void setPdfFileName(const QString &fileName) { m_pdfFileName = fileName; }
    // The settings whose printer offsets the preview shows and printing applies (the
    // offset of the printer chosen in the preview, then of the one chosen to print on).
    // Null: no printer offset. The settings must outlive the dialog.
    void setPrinterSettings(const Settings *settings);
    // The printer whose offset the page shows.
    QString shownPrinter() const;
    void showPrinter(const QString &printer);

    // The settings that remember the scan of each kind of blank and its alignment (changed
    // in place when the preview closes), and what is called after such a change (the main
    // window writes "Sup.ini"). The remembered scan of this sheet's blank is shown at once.
    // Without settings a scan chosen here is shown but not remembered.
    // The preview also opens at the zoom the settings remember and leaves its zoom
    // there when it closes (calling `changed` then too).
    void setBlankSettings(Settings *settings, std::function<void()> changed = {});
    // Shows `file` (page `page` of a PDF) under the text as this sheet's blank, unmoved at
    // 100 %; false, with the reason in a message box, when it cannot be read.
    bool setBlankImage(const QString &file, int page = 1);
    // The blank's scan and its alignment as the preview shows them.
    const BlankScan &blankScan() const { return m_blank; }
    bool hasBlankImage() const { return !m_blankImage.isNull(); }

    // The boxes whose text does not wholly show, as the list "lwOverflow" shows them.
    const std::vector<OverflowBox> &overflow() const { return m_overflow; }
    // The field the user chose in that list to correct; the preview closes on the choice.
    std::optional<ItemRef> chosenItem() const { return m_chosen; }
    // Before printing onto a blank: when some text does not fit, one question whether to
    // go back or print anyway. True to print.
    bool confirmPrintWithOverflow();

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseBlankImage();
    bool loadBlankImage(const QString &file, int page, bool keepAlignment);
    void clearBlankImage();
    void blankPageChanged();
    void blankAlignmentChanged();
    // The blank's widgets from m_blank and the image.
    void showBlank();
    // LoadBlankScan on a thread of its own while the window stays live and says
    // "загрузка"; ended when the program quits.
    QImage loadBlankAside(const QString &file, int page, QString *error);
    void saveProofPdf();
    void applyZoom();
    void applyPrinter();
    void showOverflow();
    void print();
    void savePdf();
    void choose(QListWidgetItem *entry);

    const Report &m_report;
    Report m_shown;  // the report with the shown printer's offset
    const Settings *m_settings = nullptr;
    QComboBox *m_printerBox = nullptr;
    QLabel *m_printerOffset = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QLabel *m_printStatus = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QListWidget *m_overflowList = nullptr;
    QLabel *m_overflowLabel = nullptr;
    QString m_pdfFileName;
    ItemCaptionFunction m_caption;
    std::vector<OverflowBox> m_overflow;
    std::optional<ItemRef> m_chosen;

    Settings *m_blankSettings = nullptr;
    std::function<void()> m_blankChanged;
    BlankScan m_blank;
    QImage m_blankImage;
    QPixmap m_blankScaled;        // the image at the size last drawn
    qint64 m_blankScaledFrom = 0; // the cache key of the image it was scaled from
    bool m_blankEdited = false;   // the scan or its alignment changed since it was remembered
    bool m_showingBlank = false;  // the widgets are being set from m_blank
    QPointF m_printerShiftMm;     // the shown printer's offset, which moves the blank too
    QWidget *m_blankRow = nullptr;
    QWidget *m_alignRow = nullptr;
    QLabel *m_blankName = nullptr;
    QSpinBox *m_blankPage = nullptr;
    QLabel *m_blankPageLabel = nullptr;
    QPushButton *m_blankClear = nullptr;
    QPushButton *m_proofButton = nullptr;
    QDoubleSpinBox *m_blankX = nullptr;
    QDoubleSpinBox *m_blankY = nullptr;
    QDoubleSpinBox *m_blankScale = nullptr;
};

// What the preview says after a sheet went to the printer: "Отправлено на принтер «…»".
QString PrintSentText(const QString &printerName);

// Lays out the report and shows it in the modal preview; returns when the preview is
// closed, with the field the user chose to correct in the list of text that does not
// fit, if any. If the report cannot be laid out, shows the reason in a message box
// titled "Ошибка" and no preview. `settings` (null: none) give the printer offsets the
// preview shows and printing applies, and remember the blanks' scans; `settingsChanged`
// is called after the preview changed them.
std::optional<ItemRef> ShowReport(QWidget *parent, const Report &report, const QString &pdfFileName = QString(),
                                  const ItemCaptionFunction &caption = {}, Settings *settings = nullptr,
                                  const std::function<void()> &settingsChanged = {});
