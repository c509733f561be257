/*
 * A line edit that offers a list of grades and settles what was typed when the focus leaves it.
 * Typed text goes through a completer, while the arrow, Alt+Down and F4 open a list window; both
 * draw on the same entries. Text taken from the list or respelled on leaving is announced with
 * textEdited, as typing is, whereas setCurrentIndex changes it without that signal. Text that
 * matches no grade stays in the box and is marked through SetCellProblem, which keeps problems of
 * different kinds side by side on one cell.
 */
#include "main/pages/gradebox.h"

#include "document/grades.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStringListModel>
#include <QStyleOption>

namespace pages {

namespace {
constexpr int ArrowWidth = 16;
// A kind missing here would be stored on the cell but would show neither tint nor tip. The order
// is also the order of the lines in the tip.
constexpr const char *ProblemKinds[] = {"overflow", "unknownGrade"};
} // namespace

void SetCellProblem(QLineEdit *cell, const char *kind, const QString &problem)
{
    if (CellProblem(cell, kind) == problem)
        return;
    // An invalid QVariant removes the dynamic property, so CellProblem reads an empty string
    // again.
    cell->setProperty(kind, problem.isEmpty() ? QVariant() : QVariant(problem));
    QStringList problems;
    for (const char *k : ProblemKinds)
        if (const QString p = CellProblem(cell, k); !p.isEmpty())
            problems << p;
    // The palette, not a style sheet: a grid has hundreds of cells.
    QPalette palette = cell->parentWidget() ? cell->parentWidget()->palette() : QPalette();
    if (!problems.isEmpty())
        palette.setColor(QPalette::Base, QColor(255, 222, 222));
    // The palette was started afresh from the parent's, so when the last problem goes, the tint
    // goes with it.
    cell->setPalette(palette);
    cell->setToolTip(problems.join(u'\n'));
}

QString CellProblem(const QLineEdit *cell, const char *kind)
{
    return cell->property(kind).toString();
}

GradeBox::GradeBox(QWidget *parent) : QLineEdit(parent)
{
    setTextMargins(0, 0, ArrowWidth, 0);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over the arrow.
    setMouseTracking(true);
    // A mark follows the text: a new text (typed, loaded or cleared) is marked
    // again only when it is left.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        // The comparison is exact: a marked box keeps its mark while the new text is still only
        // part of an entry.
        if (!CellProblem(this, "unknownGrade").isEmpty() && (now.isEmpty() || entries_.contains(now)))
            SetCellProblem(this, "unknownGrade", QString());
    });
}

void GradeBox::setEntries(const QStringList &entries)
{
    entries_ = entries;
    // The completer exists only after a first focus with entries present. The cast relies on
    // ensureCompleter having given it a QStringListModel.
    if (QCompleter *c = completer())
        static_cast<QStringListModel *>(c->model())->setStringList(entries_);
}

void GradeBox::ensureCompleter()
{
    if (completer() || entries_.isEmpty())
        return;
    auto *c = new QCompleter(this);
    c->setModel(new QStringListModel(entries_, c));
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchContains);
    c->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(c);
    c->popup()->setObjectName(objectName() + QStringLiteral("Completions"));
    // Seen before the completer's own filter: Enter or Tab without a highlighted
    // entry takes the first one offered.
    c->popup()->installEventFilter(this);
}

void GradeBox::focusInEvent(QFocusEvent *event)
{
    ensureCompleter();
    QLineEdit::focusInEvent(event);
}

void GradeBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The drop-down or the offer took the keyboard: the box is not left.
    if (event->reason() != Qt::PopupFocusReason)
        settleGrade();
}

void GradeBox::settleGrade()
{
    const QString typed = text();
    if (typed.isEmpty() || entries_.isEmpty()) {
        SetCellProblem(this, "unknownGrade", QString());
        return;
    }
    // A negative result means no entry fits. Otherwise the entry's own spelling replaces the typed
    // one.
    const int k = GradeEntryFor(entries_, typed);
    if (k >= 0 && entries_.at(k) != typed) {
        setText(entries_.at(k));
        // setText does not emit textEdited, so listeners to user edits would miss the respelling.
        Q_EMIT textEdited(text());
    }
    SetCellProblem(this, "unknownGrade",
                   k >= 0 ? QString() : QStringLiteral("Такой оценки нет в списке оценок: «%1»").arg(typed));
}

bool GradeBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (list_ && watched == list_ && key == Qt::Key_Escape) {
            closeEntries();
            return true;
        }
        QCompleter *c = completer();
        if (c && watched == c->popup() && c->popup()->isVisible()
            && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)) {
            QAbstractItemView *offer = c->popup();
            // Typing "отл" with nothing highlighted selects the first offer; typing the whole
            // entry "отлично" leaves the selection alone. The key itself is not consumed here and
            // goes on to the completer.
            const bool typedEntry = entries_.contains(text(), Qt::CaseInsensitive);
            if (!offer->currentIndex().isValid() && !typedEntry && c->completionCount() > 0)
                offer->setCurrentIndex(c->completionModel()->index(0, 0));
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

QRect GradeBox::arrowRect() const { return QRect(width() - ArrowWidth - 2, 0, ArrowWidth, height()); }

void GradeBox::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOption arrow;
    arrow.initFrom(this);
    // Centres an arrow about 8 pixels high: a box 24 high gives 24 / 2 - 4 = 8 off the top and the
    // bottom.
    arrow.rect = arrowRect().adjusted(3, height() / 2 - 4, -3, -(height() / 2 - 4));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void GradeBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && arrowRect().contains(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        showEntries();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void GradeBox::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(arrowRect().contains(event->position().toPoint()) ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

void GradeBox::setCurrentIndex(int k)
{
    setText(k >= 0 && k < entries_.size() ? entries_.at(k) : QString());
}

void GradeBox::pick(int k)
{
    if (k < 0 || k >= entries_.size())
        return;
    setText(entries_.at(k));
    Q_EMIT textEdited(text());
}

void GradeBox::closeEntries()
{
    if (!list_)
        return;
    // WA_DeleteOnClose deletes the list later, not within this call, so the item signal that led
    // here can finish. list_ is reset by the destroyed handler.
    list_->close();
    // Back to the box, to go on typing or leave it with Tab.
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void GradeBox::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    // F4 counts only without modifiers, which leaves Alt+F4 to the window system.
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showEntries();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GradeBox::showEntries()
{
    if (list_ || entries_.isEmpty())
        return;
    // Owned by the box: a grid rebuilt while the list is open takes it along.
    list_ = new QListWidget(this);
    list_->setWindowFlags(Qt::Popup);
    list_->setAttribute(Qt::WA_DeleteOnClose);
    list_->setObjectName(objectName() + QStringLiteral("List"));
    list_->setFont(font());
    list_->addItems(entries_);
    // Text that is no entry gives -1, and the list then starts at its first row.
    list_->setCurrentRow(qMax(0, currentIndex()));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->installEventFilter(this);

    // Tall enough for every entry, unless the screen is smaller.
    const int frame = 2 * list_->frameWidth();
    int height = frame;
    for (int row = 0; row < list_->count(); ++row)
        height += list_->sizeHintForRow(row);
    const int width = qMax(this->width(), list_->sizeHintForColumn(0) + frame + 8);
    QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    height = qMin(height, area.height());
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    // No room below: the list goes above the box. With the area ending at 1079, a box from 1000 to
    // 1024 and a list 200 high, 1224 is too low, so it starts at 800. It never starts above the
    // area's top.
    if (at.y() + height > area.bottom())
        at.setY(qMax(area.top(), mapToGlobal(QPoint(0, 0)).y() - height));
    list_->setGeometry(QRect(at, QSize(width, height)));

    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        pick(list_->row(item));
        closeEntries();
    });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        pick(list_->row(item));
        closeEntries();
    });
    // Covers every way of closing, also a click outside that bypasses closeEntries. Until this
    // runs, showEntries opens no second list.
    connect(list_, &QObject::destroyed, this, [this] { list_ = nullptr; });
    list_->show();
    // This reason tells focusOutEvent that the box is not being left, so a half-typed grade is not
    // settled while the list is open.
    list_->setFocus(Qt::PopupFocusReason);
}

} // namespace pages
