#pragma once
// Where a built report goes: the modal print preview, or a test's stub.
class QWidget;
class Report;

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the report and returns when the user is done with it.
    virtual void showReport(QWidget *parent, const Report &report) = 0;
};

// The modal preview "Предварительный просмотр".
class PreviewReportViewer final : public ReportViewer {
public:
    void showReport(QWidget *parent, const Report &report) override;
};
