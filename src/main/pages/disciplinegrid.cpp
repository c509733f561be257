/*
 * Builds a table of record rows from plain child widgets and positions them by hand, without a Qt
 * layout. The constructor makes the parts that stay: headings, clear buttons and the two row
 * actions. rebuild() makes the rows, places them, chains the keyboard order and emits rebuilt() so
 * that the owner can bind the new cells. Clear, insert and delete leave as signals, and the view
 * changes no rows or texts itself in answer to them. Row numbers start at 1 in signals and
 * lookups, while rowTop() and rows_ count from 0.
 */
#include "main/pages/disciplinegrid.h"

#include "main/pages/gradebox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace pages {
namespace {

constexpr int NumberWidth = 30;
constexpr int AudTimeWidth = 120;
constexpr int ValueWidth = 180;
constexpr int Spacing = 2;
// Equal to the default pitch of 22, so unstaggered rows touch; a pitch below this would make the
// cells overlap.
constexpr int CellHeight = 22;
constexpr int HeaderHeight = 34;
constexpr int ButtonGap = 4;

// "DisciplineGrid4" -> "4"; the page-2 grid has no suffix.
QString suffixOf(Grid g)
{
    const QString name = QString::fromUtf8(Info(g).name.data(), qsizetype(Info(g).name.size()));
    // The prefix is cut by length without a check, so every grid name has to start with
    // "DisciplineGrid".
    return name.mid(int(qstrlen("DisciplineGrid")));
}

// Indexed by GridColumn, so the order must follow that enumeration. The line break makes the
// middle heading fit its narrow column.
const char *const HeaderTexts[] = {"Наименование дисциплины", "Количество\nаудиторных часов", "Итоговая оценка"};

QString HeaderText(GridColumn column)
{
    return QString::fromUtf8(HeaderTexts[size_t(column)]);
}

} // namespace

QString GridColumnCaption(GridColumn column)
{
    // simplified() turns the line break into a space: "Количество\nаудиторных часов" becomes
    // "Количество аудиторных часов".
    return HeaderText(column).simplified();
}

DisciplineGridView::DisciplineGridView(Grid grid, QValidator *validator, QWidget *parent)
    : QWidget(parent), grid_(grid), validator_(validator)
{
    setObjectName(QString::fromUtf8(Info(grid).name.data(), qsizetype(Info(grid).name.size())));
    const QString suffix = suffixOf(grid);
    // Both name lists are in GridColumn order; with the grid's suffix they give names such as
    // "lbValue4" and "btnClearValue4".
    static const char *const headerNames[] = {"lbDiscipline", "lbAudTime", "lbValue"};
    static const char *const clearNames[] = {"btnClearDiscipline", "btnClearAudTime", "btnClearValue"};
    for (int c = 0; c < GridColumnCount; ++c) {
        header_[c] = new QLabel(HeaderText(GridColumn(c)), this);
        header_[c]->setObjectName(QLatin1String(headerNames[c]) + suffix);
        header_[c]->setAlignment(Qt::AlignCenter);
        clear_[c] = new QPushButton(QStringLiteral("Очистить"), this);
        clear_[c]->setObjectName(QLatin1String(clearNames[c]) + suffix);
        clear_[c]->setAutoDefault(false);
        const GridColumn column = GridColumn(c);
        connect(clear_[c], &QPushButton::clicked, this, [this, column] { Q_EMIT clearRequested(column); });
    }
    // The keys are read by the cells' filter (a text line keeps Ctrl+Ins and Ctrl+Del
    // for itself otherwise); the actions name them in the context menu.
    insertRow_ = new QAction(QStringLiteral("Вставить строку"), this);
    insertRow_->setObjectName(QStringLiteral("pmInsertRow") + suffix);
    insertRow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    insertRow_->setShortcutContext(Qt::WidgetShortcut);
    deleteRow_ = new QAction(QStringLiteral("Удалить строку"), this);
    deleteRow_->setObjectName(QStringLiteral("pmDeleteRow") + suffix);
    deleteRow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    deleteRow_->setShortcutContext(Qt::WidgetShortcut);
    // While a context menu is open its row counts, even if the focus is elsewhere; otherwise the
    // focused cell's row does. Row 0 means no cell, and nothing is emitted.
    connect(insertRow_, &QAction::triggered, this, [this] {
        if (const int row = menuRow_ ? menuRow_ : focusedRow())
            Q_EMIT insertRowRequested(row);
    });
    connect(deleteRow_, &QAction::triggered, this, [this] {
        if (const int row = menuRow_ ? menuRow_ : focusedRow())
            Q_EMIT deleteRowRequested(row);
    });
}

// Compares pointers only, so a null or foreign widget gives 0, and so does a row's number label.
int DisciplineGridView::rowOf(const QWidget *w) const
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        const RowWidgets &r = rows_[i];
        if (w == r.discipline || w == r.audTime || w == r.value)
            return int(i) + 1;
    }
    return 0;
}

int DisciplineGridView::focusedRow() const
{
    return rowOf(QApplication::focusWidget());
}

void DisciplineGridView::showCellMenu(QLineEdit *cell, const QPoint &at)
{
    // The text line's own commands, then the rows'.
    QMenu *menu = cell->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("pmGridRows"));
    menu->addSeparator();
    menu->addAction(insertRow_);
    menu->addAction(deleteRow_);
    // Must be set before exec(), which returns only after the chosen action has fired; the action
    // handlers read it. Resetting it afterwards lets later triggers fall back to the focused row.
    menuRow_ = rowOf(cell);
    menu->exec(cell->mapToGlobal(at));
    menuRow_ = 0;
    // The caller owns the standard menu. The two row actions belong to the view, so they outlive
    // it and serve the next menu.
    delete menu;
}

// The old cells are deleted at once, so pointers taken from cell() earlier are invalid afterwards.
// The new cells are empty. With zero or fewer rows only the headings and buttons remain.
void DisciplineGridView::rebuild(int rows, const QStringList &grades, int pitch, bool staggered)
{
    for (RowWidgets &r : rows_) {
        delete r.number;
        delete r.discipline;
        delete r.audTime;
        delete r.value;
    }
    rows_.clear();
    pitch_ = pitch;
    staggered_ = staggered;
    const QString gridName = objectName();
    rows_.reserve(size_t(qMax(rows, 0)));
    for (int row = 1; row <= rows; ++row) {
        RowWidgets r{};
        r.number = new QLabel(QString::number(row), this);
        r.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.number->setEnabled(false);
        r.discipline = new QLineEdit(this);
        r.audTime = new QLineEdit(this);
        r.value = new GradeBox(this);
        r.value->setEntries(grades);
        r.value->setValidator(validator_);
        r.discipline->setValidator(validator_);
        r.audTime->setValidator(validator_);
        // Gives names such as "DisciplineGrid4[12].AudTime", with the row counted from 1.
        const QString prefix = gridName + QLatin1Char('[') + QString::number(row) + QStringLiteral("].");
        r.discipline->setObjectName(prefix + QStringLiteral("Discipline"));
        r.audTime->setObjectName(prefix + QStringLiteral("AudTime"));
        r.value->setObjectName(prefix + QStringLiteral("Value"));
        for (QLineEdit *edit : {r.discipline, r.audTime, static_cast<QLineEdit *>(r.value)}) {
            edit->installEventFilter(this);
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(edit, &QWidget::customContextMenuRequested, this,
                    [this, edit](const QPoint &at) { showCellMenu(edit, at); });
        }
        for (QWidget *w : {static_cast<QWidget *>(r.number), static_cast<QWidget *>(r.discipline),
                           static_cast<QWidget *>(r.audTime), static_cast<QWidget *>(r.value)})
            w->setFixedHeight(CellHeight);
        rows_.push_back(r);
    }
    // Placed before they are shown: a cell shown without a size of its own would
    // first be sized to its size hint, which costs a font measurement per cell.
    place();
    for (const RowWidgets &r : rows_) {
        r.number->show();
        r.discipline->show();
        r.audTime->show();
        r.value->show();
    }
    // Row by row: Discipline, AudTime, Value of row 1, then row 2, and so on.
    const QList<QWidget *> chain = focusChain();
    // Links each widget to the one before it; new cells would otherwise come in creation order,
    // after the buttons made in the constructor.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    // The size hint depends on the row count and pitch, so a surrounding layout has to ask for it
    // again.
    updateGeometry();
    // Emitted last, when all cells exist and can be looked up by row and column.
    Q_EMIT rebuilt();
}

QWidget *DisciplineGridView::cell(int row, GridColumn column) const
{
    // Arrow keys rely on this range check: stepping above row 1 or below the last row yields
    // nullptr.
    if (row < 1 || row > rows())
        return nullptr;
    const RowWidgets &r = rows_[size_t(row - 1)];
    switch (column) {
    case GridColumn::Discipline: return r.discipline;
    case GridColumn::AudTime: return r.audTime;
    case GridColumn::Value: return r.value;
    }
    return nullptr;
}

QLineEdit *DisciplineGridView::textCell(int row, GridColumn column) const
{
    // The cast holds for all three columns, since GradeBox derives from QLineEdit; nullptr stays
    // nullptr.
    return static_cast<QLineEdit *>(cell(row, column));
}

GradeBox *DisciplineGridView::valueCell(int row) const
{
    return static_cast<GradeBox *>(cell(row, GridColumn::Value));
}

QList<QWidget *> DisciplineGridView::focusChain() const
{
    QList<QWidget *> chain;
    chain.reserve(qsizetype(rows_.size()) * 3 + GridColumnCount);
    for (const RowWidgets &r : rows_)
        chain << r.discipline << r.audTime << r.value;
    for (QPushButton *b : clear_)
        chain << b;
    return chain;
}

int DisciplineGridView::rowTop(int index) const
{
    int y = HeaderHeight + index * pitch_;
    // With a pitch of 24 the tops are 35, 57, 83: rows 1 and 2 touch (35 + 22 = 57), then 4 pixels
    // separate them from row 3.
    if (staggered_)
        y += (index % 2 == 0) ? 1 : -1; // rows 1, 3, ... lower; rows 2, 4, ... higher
    return y;
}

QSize DisciplineGridView::sizeHint() const
{
    const int buttonHeight = clear_[0]->sizeHint().height();
    // The 2 extra pixels allow for the stagger. place() computes the top of the buttons from the
    // same sum, so change both together.
    const int rowsHeight = rows() * pitch_ + (staggered_ ? 2 : 0);
    return {NumberWidth + 360 + AudTimeWidth + ValueWidth + 3 * Spacing,
            HeaderHeight + rowsHeight + ButtonGap + buttonHeight + 2};
}

QSize DisciplineGridView::minimumSizeHint() const
{
    // Only the discipline column gives way, from 360 down to 200 pixels; the height cannot shrink.
    return {NumberWidth + 200 + AudTimeWidth + ValueWidth + 3 * Spacing, sizeHint().height()};
}

void DisciplineGridView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Works from the current width and row state, so it can be repeated at will. The two right columns
// are fixed to the right edge and the discipline column takes the rest: at the hinted width of 696
// they start at 394 and 516, leaving 696 - 302 - 34 = 360 for it.
void DisciplineGridView::place()
{
    const int w = width();
    const int xDiscipline = NumberWidth + Spacing;
    const int xValue = w - ValueWidth;
    const int xAudTime = xValue - Spacing - AudTimeWidth;
    // Below a width of 376 the 40-pixel floor applies and the discipline cells run under the next
    // column.
    const int disciplineWidth = qMax(40, xAudTime - Spacing - xDiscipline);
    const int xs[GridColumnCount] = {xDiscipline, xAudTime, xValue};
    const int ws[GridColumnCount] = {disciplineWidth, AudTimeWidth, ValueWidth};
    for (int c = 0; c < GridColumnCount; ++c)
        header_[c]->setGeometry(xs[c], 0, ws[c], HeaderHeight - 2);
    for (int i = 0; i < rows(); ++i) {
        const RowWidgets &r = rows_[size_t(i)];
        const int y = rowTop(i);
        r.number->setGeometry(0, y, NumberWidth - 4, CellHeight);
        r.discipline->setGeometry(xs[0], y, ws[0], CellHeight);
        r.audTime->setGeometry(xs[1], y, ws[1], CellHeight);
        r.value->setGeometry(xs[2], y, ws[2], CellHeight);
    }
    // Example: 58 staggered rows at pitch 24 put the buttons at 34 + 1392 + 2 + 4 = 1432.
    const int buttonsTop = HeaderHeight + rows() * pitch_ + (staggered_ ? 2 : 0) + ButtonGap;
    const int buttonHeight = clear_[0]->sizeHint().height();
    for (int c = 0; c < GridColumnCount; ++c) {
        // Never wider than the column, and centred in it.
        const int bw = qMin(ws[c], clear_[c]->sizeHint().width() + 16);
        clear_[c]->setGeometry(xs[c] + (ws[c] - bw) / 2, buttonsTop, bw, buttonHeight);
    }
}

bool DisciplineGridView::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down move between rows within a column; Ctrl+Ins and Ctrl+Del insert
    // and delete the cell's row.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+Del, for instance, still reaches the
        // text line.
        const bool rowKey = (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete)
                            && key->modifiers() == Qt::ControlModifier;
        if (rowKey) {
            if (const int row = rowOf(static_cast<QWidget *>(watched))) {
                if (event->type() == QEvent::ShortcutOverride) {
                    // Qt asks first with ShortcutOverride; accepting it brings the same key back
                    // as a KeyPress, which emits the request below. Emitting here as well would
                    // ask twice.
                    key->accept(); // delivered as a key press, not to a shortcut
                    return true;
                }
                if (key->key() == Qt::Key_Insert)
                    Q_EMIT insertRowRequested(row);
                else
                    Q_EMIT deleteRowRequested(row);
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            for (int i = 0; i < rows(); ++i) {
                const RowWidgets &r = rows_[size_t(i)];
                if (watched != r.discipline && watched != r.audTime && watched != r.value)
                    continue;
                const GridColumn column = watched == r.discipline ? GridColumn::Discipline
                                          : watched == r.audTime  ? GridColumn::AudTime
                                                                  : GridColumn::Value;
                // i counts from 0 and cell() from 1, so Down in row 3 (i = 2) gives target 4 and
                // Up gives 2.
                const int target = i + 1 + (key->key() == Qt::Key_Down ? 1 : -1);
                if (QWidget *next = cell(target, column))
                    next->setFocus(Qt::OtherFocusReason);
                // Consumed at the first and last row too, where the focus just stays put.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pages
