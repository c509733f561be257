#pragma once
// Where a built report goes: the modal print preview, or a test's stub.
#include <QString>

#include <functional>

class QWidget;
class Report;
struct ItemRef;
struct Settings;

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the report and returns when the user is done with it; `pdfFileName` is
    // the file the preview proposes for "Сохранить в PDF...".
    virtual void showReport(QWidget *parent, const Report &report, const QString &pdfFileName) = 0;
};

// The modal preview "Предварительный просмотр". The fields in its list of text that
// does not fit are named by `caption`; the field chosen there goes to `goToItem`.
// The preview shows and prints with the printer offsets of `settings` (null: none) and
// remembers the blanks' scans there, calling `settingsChanged` after it changed them;
// the settings must outlive the viewer.
class PreviewReportViewer final : public ReportViewer {
public:
    PreviewReportViewer(std::function<QString(const ItemRef &)> caption = {},
                        std::function<void(const ItemRef &)> goToItem = {}, Settings *settings = nullptr,
                        std::function<void()> settingsChanged = {})
        : m_caption(std::move(caption)), m_goToItem(std::move(goToItem)), m_settings(settings),
          m_settingsChanged(std::move(settingsChanged))
    {
    }
    void showReport(QWidget *parent, const Report &report, const QString &pdfFileName) override;

private:
    std::function<QString(const ItemRef &)> m_caption;
    std::function<void(const ItemRef &)> m_goToItem;
    Settings *m_settings = nullptr;
    std::function<void()> m_settingsChanged;
};
