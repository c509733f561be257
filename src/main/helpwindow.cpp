#include "main/helpwindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The guide is a resource of a static library: nothing else would pull it into the program.
static void loadManualResource() { Q_INIT_RESOURCE(manual); }

THelpWindow::THelpWindow(QWidget *parent) : QDialog(parent)
{
    loadManualResource();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Руководство пользователя"));
    setModal(false);
    resize(760, 640);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tbManual"));
    // Addresses outside the guide open in the desktop's browser.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl(manualSource()));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    // Arrow and page keys scroll the guide at once.
    m_browser->setFocus();
}
