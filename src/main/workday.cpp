// The main window's helpers for a day of typing: the status line, the live check of
// the discipline grids against their printed boxes, and Enter on buttons.
#include "main/mainform.h"

#include "main/pages/disciplinegrid.h"
#include "main/pages/gradebox.h"
#include "main/printcommands.h"
#include "printing/overflow.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <optional>

namespace {

// Typing pauses this long before the grid is checked again.
constexpr int GridCheckDelayMs = 250;

// The grid a page shows and the sheet that prints it.
struct GridSheet {
    Grid grid;
    int sheetKind;
};

std::optional<GridSheet> GridSheetOf(DocumentPages::Page page)
{
    switch (page) {
    case DocumentPages::Page2: return GridSheet{Grid::DisciplineGrid, SheetKind::GridPage};
    case DocumentPages::Page3: return GridSheet{Grid::DisciplineGrid8, SheetKind::GridSequel};
    case DocumentPages::AcademPage: return GridSheet{Grid::DisciplineGrid4, SheetKind::Academ};
    case DocumentPages::CertSupplementPage: return GridSheet{Grid::DisciplineGrid7, SheetKind::CertificateSupplement};
    default: return std::nullopt;
    }
}

} // namespace

void TMainForm::createWorkdayHelpers()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    connect(m_pages, &DocumentPages::statusMessage, this, &TMainForm::showStatus);
    m_gridCheck = new QTimer(this);
    m_gridCheck->setSingleShot(true);
    m_gridCheck->setInterval(GridCheckDelayMs);
    connect(m_gridCheck, &QTimer::timeout, this, &TMainForm::checkGridsFit);
    connect(m_pages, &DocumentPages::recordEdited, this, &TMainForm::scheduleGridCheck);
    connect(m_pages, &QTabWidget::currentChanged, this, &TMainForm::scheduleGridCheck);
}

void TMainForm::showStatus(const QString &text)
{
    statusBar()->showMessage(text);
}

void TMainForm::scheduleGridCheck()
{
    if (GridSheetOf(m_pages->currentPage()))
        m_gridCheck->start();
}

void TMainForm::checkGridsFit()
{
    const std::optional<GridSheet> shown = GridSheetOf(m_pages->currentPage());
    if (!shown)
        return;
    // The sheet as its print command builds it, into a report of its own: the last
    // printed one stays.
    SheetChoices choices;
    choices.lineOption = m_pages->qualifyMode();
    choices.schoolMode = m_pages->schoolMode();
    choices.profEduType = m_pages->profEduType();
    Report report;
    BuildSheetReport(report, SheetFamily::Supplement, shown->sheetKind, m_settings.SuplentVersion, choices, m_record,
                     m_settings);
    const ItemCaptionFunction caption = [this](const ItemRef &item) { return m_pages->itemCaption(item); };
    QHash<QString, QString> problems; // cell name -> what it loses
    for (const OverflowBox &box : OverflowingBoxes(report, caption)) {
        if (box.item && box.item->kind == ItemKind::GridCell && Grid(box.item->id) == shown->grid)
            problems.insert(ItemName(*box.item), OverflowMessage(box));
    }
    const auto *view = qobject_cast<pages::DisciplineGridView *>(m_pages->itemWidget(ItemRef::grid(shown->grid)));
    if (!view)
        return;
    for (int row = 1; row <= view->rows(); ++row)
        for (GridColumn c : {GridColumn::Discipline, GridColumn::AudTime, GridColumn::Value})
            pages::SetCellProblem(view->textCell(row, c), "overflow",
                                  problems.value(ItemName(ItemRef::cell(shown->grid, row, c))));
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // A button ignores Enter and passes it up here; Space presses it, so Enter does too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Check boxes and radio buttons keep Space alone: Enter does not toggle them.
        if (auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
            button && button->window() == this && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}
