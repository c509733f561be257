#pragma once
// The modal print preview "Предварительный просмотр" and printing a report.
#include "printing/report.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class QComboBox;
class QPrinter;
class QPushButton;
class QScrollArea;

// A4 portrait, full page, margins 0: the painter's origin is the sheet's corner.
void ConfigureReportPrinter(QPrinter &printer);

// The 0-based pages of a report of `pageCount` pages that the print dialog's choice
// selects: all, the current one, or page ranges such as "1,3,5-12".
QList<int> SelectedReportPages(const QPrinter &printer, int pageCount, int currentPage);

// Draws the given pages onto the printer. False, with a message naming the printer,
// when the printer cannot start.
bool PrintReportPages(QPrinter &printer, const Report &report, const QList<int> &pages, QString *errorText);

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
    static constexpr int Margin = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Report &m_report;
    double m_zoom = 1.0;
    int m_columns = 1;
};

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The zoom choices, in the order of the zoom box.
    enum Zoom { Zoom200, Zoom150, Zoom100, Zoom75, Zoom50, Zoom25, Zoom10, PageWidth, WholePage, TwoPages };

    // The report must outlive the dialog.
    explicit ReportPreviewDialog(const Report &report, QWidget *parent = nullptr);
    // File name offered by "Сохранить в PDF...".
    void setPdfFileName(const QString &fileName) { m_pdfFileName = fileName; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyZoom();
    void print();
    void savePdf();

    const Report &m_report;
    QComboBox *m_zoomBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QString m_pdfFileName;
};

// Lays out the report and shows it in the modal preview; returns when the preview is
// closed. If the report cannot be laid out, shows the reason in a message box titled
// "Ошибка" and no preview.
void ShowReport(QWidget *parent, const Report &report, const QString &pdfFileName = QString());
