#pragma once
// Where a built report goes: the modal print preview, or a test's stub.
class QString;
class QWidget;
class Report;

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the report and returns when the user is done with it; `pdfFileName` is
    // the file the preview proposes for "Сохранить в PDF...".
    virtual void showReport(QWidget *parent, const Report &report, const QString &pdfFileName) = 0;
};

// The modal preview "Предварительный просмотр".
class PreviewReportViewer final : public ReportViewer {
public:
    void showReport(QWidget *parent, const Report &report, const QString &pdfFileName) override;
};
