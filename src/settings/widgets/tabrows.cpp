/*
 * Packs the captions of a QTabWidget into lines and paints them with the style's own tab drawing.
 * The tab widget stays the owner of the captions and the current index, and clicks and arrow keys
 * only set that index. Its currentChanged signal then brings the new layout and repaint.
 * relayout() rebuilds m_rows, m_rects and m_tabHeight together, and painting, hit testing and size
 * hints read what it left.
 */
#include "settings/widgets/tabrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

TabRows::TabRows(QTabWidget *tabs, QWidget *parent) : QWidget(parent), m_tabs(tabs)
{
    setObjectName(QStringLiteral("TabRows"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_tabs->tabBar()->hide();
    // A new current tab can move a whole line, so the rectangles are rebuilt before the repaint.
    // Lines are packed without regard to the current tab, so this leaves the height alone.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        relayout();
        update();
    });
}

QSize TabRows::tabSize(int index) const
{
    // The size QTabBar gives a tab of this text.
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = m_tabs->tabText(index);
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    // TextShowMnemonic leaves the shortcut mark out of the width: "&File" is measured as "File".
    const QSize contents(fontMetrics().size(Qt::TextShowMnemonic, opt.text).width() + hframe,
                         fontMetrics().height() + vframe);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, contents, this);
}

// relayout() must come first, because the height is made from the row count and tab height it
// computes. With no tabs, one row is still counted, but its height is 0.
void TabRows::setRowWidth(int width)
{
    m_width = width;
    relayout();
    setFixedHeight(std::max(1, rowCount()) * m_tabHeight);
    update();
}

void TabRows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Setting the fixed height in setRowWidth() can itself cause a resize. Comparing widths stops
    // that one from starting another layout.
    if (width() != m_width)
        setRowWidth(width());
}

void TabRows::relayout()
{
    const int count = m_tabs->count();
    // Indexed by tab, not by position on screen, so moving a line never changes which entry
    // belongs to a tab.
    m_rects = QList<QRect>(count);
    m_rows.clear();
    m_tabHeight = 0;
    QList<int> widths;
    for (int i = 0; i < count; ++i) {
        const QSize s = tabSize(i);
        widths << s.width();
        m_tabHeight = std::max(m_tabHeight, s.height());
    }
    const int available = std::max(1, m_width);
    // Lines in tab order, each as full as it can be.
    QList<int> line;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        // With 100 available and widths 40, 50 and 30, the first two fill 90 and the third opens a
        // new line. The isEmpty() test lets a tab wider than the whole width take a line of its
        // own instead of leaving an empty one before it.
        if (!line.isEmpty() && used + widths[i] > available) {
            m_rows << line;
            line.clear();
            used = 0;
        }
        line << i;
        used += widths[i];
    }
    if (!line.isEmpty())
        m_rows << line;

    // The line of the current tab moves next to the page.
    const int current = m_tabs->currentIndex();
    QList<QList<int>> ordered;
    QList<int> currentLine;
    for (const QList<int> &l : std::as_const(m_rows)) {
        if (l.contains(current))
            currentLine = l;
        else
            ordered << l;
    }
    // Without a current tab (index -1) no line matches, and the order stays as packed.
    if (!currentLine.isEmpty())
        ordered << currentLine;
    m_rows = ordered;

    // Every line but a single one spreads its tabs over the whole width.
    const bool justify = m_rows.size() > 1;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QList<int> &l = m_rows[r];
        int natural = 0;
        for (int i : l)
            natural += widths[i];
        // Clamped at 0 because a line holding one overwide tab has a natural width above the
        // available one. Otherwise 8 spare pixels over three tabs are shared as 3, 3 and 2, so the
        // line ends exactly at the right edge.
        const int extra = justify ? std::max(0, available - natural) : 0;
        int x = 0;
        for (int k = 0; k < l.size(); ++k) {
            // The spare room is shared out evenly, the remainder to the first tabs.
            const int share = l.isEmpty() ? 0 : extra / int(l.size()) + (k < extra % int(l.size()) ? 1 : 0);
            const int w = widths[l[k]] + share;
            m_rects[l[k]] = QRect(x, r * m_tabHeight, w, m_tabHeight);
            x += w;
        }
    }
}

QRect TabRows::tabRect(int index) const
{
    return index >= 0 && index < m_rects.size() ? m_rects[index] : QRect();
}

int TabRows::tabAt(const QPoint &point) const
{
    for (int i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(point))
            return i;
    return -1;
}

QSize TabRows::sizeHint() const
{
    return QSize(std::max(m_width, 1), std::max(1, rowCount()) * m_tabHeight);
}

// A minimum width of 1 lets a parent layout narrow the widget freely; the tabs then wrap into more
// lines.
QSize TabRows::minimumSizeHint() const { return QSize(1, sizeHint().height()); }

void TabRows::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    const int current = m_tabs->currentIndex();
    auto option = [&](int index) {
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.shape = QTabBar::RoundedNorth;
        opt.rect = m_rects[index];
        opt.text = m_tabs->tabText(index);
        opt.row = 0;
        for (const QList<int> &l : std::as_const(m_rows)) {
            const qsizetype k = l.indexOf(index);
            if (k < 0)
                continue;
            opt.position = l.size() == 1 ? QStyleOptionTab::OnlyOneTab
                           : k == 0      ? QStyleOptionTab::Beginning
                           : k == l.size() - 1 ? QStyleOptionTab::End
                                               : QStyleOptionTab::Middle;
            const qsizetype c = l.indexOf(current);
            // Neighbours are judged within one line: the last tab of a line is not adjacent to the
            // first of the next.
            opt.selectedPosition = c < 0                ? QStyleOptionTab::NotAdjacent
                                   : c == k - 1         ? QStyleOptionTab::PreviousIsSelected
                                   : c == k + 1         ? QStyleOptionTab::NextIsSelected
                                                        : QStyleOptionTab::NotAdjacent;
        }
        // initFrom() copies the widget's focus state, which would mark every tab as focused, so it
        // is cleared here and given back to the current tab alone.
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        if (index == current) {
            opt.state |= QStyle::State_Selected;
            if (hasFocus())
                opt.state |= QStyle::State_HasFocus;
        }
        return opt;
    };
    // The current tab last, so that it lies over its neighbours.
    for (int i = 0; i < m_rects.size(); ++i)
        if (i != current)
            p.drawControl(QStyle::CE_TabBarTab, option(i));
    if (current >= 0 && current < m_rects.size())
        p.drawControl(QStyle::CE_TabBarTab, option(current));
}

void TabRows::mousePressEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        m_tabs->setCurrentIndex(index);
    else
        QWidget::mousePressEvent(event);
}

void TabRows::keyPressEvent(QKeyEvent *event)
{
    const int count = m_tabs->count();
    const int current = m_tabs->currentIndex();
    if (count > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        // Adding count keeps the left operand from going negative, so the keys wrap round: with 5
        // tabs, Left on tab 0 gives (0 - 1 + 5) % 5 = 4.
        m_tabs->setCurrentIndex((current + step + count) % count);
        return;
    }
    QWidget::keyPressEvent(event);
}
