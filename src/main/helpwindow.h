#pragma once
// The user guide ("Руководство пользователя"): a window of its own beside the main
// window, so that the guide can stay open while the user works.
#include <QDialog>

class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // The guide as the window shows it (built into the program).
    static QString manualSource() { return QStringLiteral("qrc:/manual/manual.html"); }
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};
