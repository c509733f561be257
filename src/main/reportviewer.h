#pragma once
// Where a built report goes: the modal print preview, or a test's stub.
class QWidget;
class Report;
struct Settings;

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the report and returns when the user is done with it.
    virtual void showReport(QWidget *parent, const Report &report) = 0;
};

// The modal preview "Предварительный просмотр", with the printer offsets of `settings`
// (null: none). The settings must outlive the viewer.
class PreviewReportViewer final : public ReportViewer {
public:
    explicit PreviewReportViewer(const Settings *settings = nullptr) : m_settings(settings) {}
    void showReport(QWidget *parent, const Report &report) override;

private:
    const Settings *m_settings = nullptr;
};
