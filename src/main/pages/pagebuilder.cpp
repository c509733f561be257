#include "main/pages/pagebuilder.h"

#include "main/pages/disciplinegrid.h"
#include "main/pages/radiogroup.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSet>

#include <climits>

namespace pages {
namespace {

constexpr int CaptionColumnWidth = 180;
constexpr int CaptionMaxWidth = 240;
constexpr int FieldMinWidth = 60;
constexpr int ColumnGap = 8;
constexpr int RowGap = 3;

// Grid columns of a block.
constexpr int CaptionColumn = 0;
constexpr int CellsColumn = 1;
constexpr int SideColumn = 2;

enum class Place { Inline, Heading, CaptionColumn, Note };

class Builder {
public:
    Builder(PageWidgets &page) : page_(page) {}

    void build(const Arrangement &arrangement)
    {
        for (QWidget *w : std::as_const(page_.byName))
            w->hide();
        delete page_.content->layout();
        page_.conditional.clear();
        page_.focusOrder.clear();

        outer_ = new QVBoxLayout(page_.content);
        outer_->setContentsMargins(6, 6, 6, 6);
        outer_->setSpacing(6);
        for (size_t i = 0; i < arrangement.size(); ++i) {
            const Row &row = arrangement[i];
            switch (row.kind) {
            case RowKind::SectionBreak:
                endSection();
                continue;
            case RowKind::ColumnBreak:
                endBlock();
                continue;
            case RowKind::Line:
            case RowKind::Wide: {
                // A caption stands beside its line and the uncaptioned lines after it.
                size_t end = i + 1;
                while (end < arrangement.size() && arrangement[end].kind == RowKind::Line
                       && !arrangement[end].label.name)
                    ++end;
                addRow(row, int(end - i));
                break;
            }
            }
        }
        endSection();
        outer_->addStretch(1);
        // The style boxes beside single lines come after everything else: Tab
        // from a line goes to the next line, and a word typed after it never
        // lands on a check box that takes the space.
        for (QWidget *w : styleBoxes_)
            addToFocusOrder(w);
        // Bands of one column share one caption column, so their fields line up.
        int shared = 0;
        for (const BlockInfo &b : blocks_)
            if (b.alone)
                shared = qMax(shared, b.need);
        for (const BlockInfo &b : blocks_)
            b.layout->setColumnMinimumWidth(CaptionColumn, qMin(b.alone ? shared : b.need, CaptionColumnWidth));
    }

private:
    void addRow(const Row &row, int captionSpan)
    {
        if (!block_)
            startBlock();
        const int r = blockRow_++;
        if (row.kind == RowKind::Line && row.label.name) {
            QLabel *label = caption(row.label, Place::CaptionColumn);
            // No horizontal alignment: the caption takes the column's whole width
            // and wraps only when it must, down beside the lines it names.
            block_->addWidget(label, r, CaptionColumn, captionSpan, 1, Qt::AlignTop);
            // The column is as wide as its longest caption needs, up to a limit
            // beyond which captions wrap.
            int need = 0;
            for (const QString &part : label->text().split(u'\n'))
                need = qMax(need, label->fontMetrics().horizontalAdvance(part) + ColumnGap + 4);
            captionColumnNeed_ = qMax(captionColumnNeed_, need);
        }
        const bool headingRow = row.kind == RowKind::Wide && row.cells.size() == 1
                                && row.cells.front().kind == CellKind::Caption;
        QWidget *side = row.side ? widget(row.side) : nullptr;
        if (side) {
            if (auto *group = qobject_cast<RadioGroup *>(side); group && row.sideColumns > 0)
                group->setColumns(row.sideColumns);
            if (auto *scratch = qobject_cast<QPlainTextEdit *>(side)) {
                const QString hint = row.sideHint ? QString::fromUtf8(row.sideHint) : QString();
                scratch->setPlaceholderText(hint);
                scratch->setToolTip(hint);
            }
            // The keyboard reaches it after the lines it stands beside.
            place(side, Cond::Always, false);
            pendingSides_.push_back({r + qMax(1, row.sideSpan) - 1, side});
        }
        if (headingRow) {
            QLabel *label = caption(row.cells.front(), Place::Heading);
            block_->addWidget(label, r, CaptionColumn, 1, 2);
            blockExpands_ = true;
            sideLinesLeft_ = 0;
        } else {
            auto *cells = new QHBoxLayout;
            cells->setSpacing(4);
            bool expands = false;
            for (const Cell &cell : row.cells)
                expands |= addCell(cells, cell);
            blockExpands_ |= expands;
            if (!expands)
                cells->setAlignment(Qt::AlignLeft);
            const int column = row.kind == RowKind::Wide ? CaptionColumn : CellsColumn;
            const int span = row.kind == RowKind::Wide ? 2 : 1;
            if (sideLinesLeft_ > 0 && row.kind == RowKind::Line) {
                // A line beside a side widget that stands beside several lines.
                sideLines_->addLayout(cells);
                --sideLinesLeft_;
            } else if (side && row.sideSpan > 1 && row.kind == RowKind::Line) {
                // The lines and the widget beside them share the cells column, so
                // the widget narrows only those lines, not the whole page.
                auto *group = new QHBoxLayout;
                group->setSpacing(ColumnGap);
                sideLines_ = new QVBoxLayout;
                sideLines_->setSpacing(RowGap);
                sideLines_->addLayout(cells);
                group->addLayout(sideLines_, 1);
                // A scratch area takes the lines' whole height; a group keeps its own.
                if (qobject_cast<QPlainTextEdit *>(side))
                    group->addWidget(side);
                else
                    group->addWidget(side, 0, Qt::AlignTop);
                block_->addLayout(group, r, CellsColumn, row.sideSpan, 1);
                sideLinesLeft_ = row.sideSpan - 1;
                side = nullptr;
            } else {
                sideLinesLeft_ = 0;
                // QGridLayout::addLayout sets the item's alignment itself.
                block_->addLayout(cells, r, column, 1, span, expands ? Qt::Alignment() : Qt::AlignLeft);
            }
        }
        if (side) {
            // A widget beside one line (the "B" boxes) has a column of its own, so
            // the lines keep one right edge. The block has no column spacing (a
            // block without captions starts its fields at its left edge); the side
            // column keeps its distance itself.
            auto *holder = new QVBoxLayout;
            holder->setContentsMargins(ColumnGap, 0, 0, 0);
            holder->addWidget(side, 0, Qt::AlignTop | Qt::AlignLeft);
            block_->addLayout(holder, r, SideColumn, 1, 1);
        }
        flushSides(r);
    }

    // Returns true when the cell takes free room.
    bool addCell(QHBoxLayout *cells, const Cell &cell)
    {
        switch (cell.kind) {
        case CellKind::Gap:
            cells->addStretch(1);
            return true;
        case CellKind::Caption: {
            QLabel *label = caption(cell, Place::Inline);
            cells->addWidget(label, 0, Qt::AlignVCenter);
            return false;
        }
        case CellKind::Widget: {
            QWidget *w = widget(cell.name);
            if (!w)
                return false;
            if (auto *group = qobject_cast<RadioGroup *>(w); group && cell.width > 0)
                group->setColumns(cell.width);
            if (cell.hintText)
                w->setToolTip(QString::fromUtf8(cell.hintText));
            cells->addWidget(w);
            place(w, cell.cond);
            return qobject_cast<DisciplineGridView *>(w) != nullptr;
        }
        case CellKind::Field: {
            QWidget *w = widget(cell.name);
            if (!w)
                return false;
            QSizePolicy policy = w->sizePolicy();
            if (cell.width > 0) {
                w->setFixedWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * cell.width + 16);
                policy.setHorizontalPolicy(QSizePolicy::Fixed);
            } else {
                w->setMinimumWidth(FieldMinWidth);
                w->setMaximumWidth(QWIDGETSIZE_MAX);
                policy.setHorizontalPolicy(QSizePolicy::Expanding);
            }
            w->setSizePolicy(policy);
            // An arrangement without a hint takes back the hint of another edition.
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setPlaceholderText(cell.hintText ? QString::fromUtf8(cell.hintText) : QString());
            place(w, cell.cond);
            if (cell.note) {
                auto *stack = new QVBoxLayout;
                stack->setSpacing(0);
                if (cell.width > 0)
                    stack->addWidget(w, 0, Qt::AlignHCenter);
                else
                    stack->addWidget(w);
                Cell note = cap(cell.note, cell.noteText, Style::Small);
                note.cond = cell.cond;
                stack->addWidget(caption(note, Place::Note));
                cells->addLayout(stack, cell.width > 0 ? 0 : 1);
            } else {
                cells->addWidget(w, cell.width > 0 ? 0 : 1);
            }
            return cell.width == 0;
        }
        }
        return false;
    }

    QWidget *widget(const char *name)
    {
        const QString key = QString::fromUtf8(name);
        QWidget *w = page_.byName.value(key);
        Q_ASSERT_X(w, "BuildPage", name);
        return w;
    }

    void place(QWidget *w, Cond cond, bool focusNow = true)
    {
        if (cond == Cond::Always)
            w->show();
        else
            page_.conditional.emplace_back(w, cond);
        if (focusNow)
            addToFocusOrder(w);
    }

    // Side widgets whose last line has been placed (all of them at the block's end).
    void flushSides(int lastRow)
    {
        for (auto it = pendingSides_.begin(); it != pendingSides_.end();) {
            if (it->first <= lastRow) {
                if (qobject_cast<QAbstractButton *>(it->second))
                    styleBoxes_.push_back(it->second);
                else
                    addToFocusOrder(it->second);
                it = pendingSides_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void addToFocusOrder(QWidget *w)
    {
        if (auto *grid = qobject_cast<DisciplineGridView *>(w)) {
            page_.focusOrder << grid->focusChain();
        } else if (auto *group = qobject_cast<RadioGroup *>(w)) {
            for (int i = 0; i < group->count(); ++i)
                page_.focusOrder << group->button(i);
        } else if (w->focusPolicy() != Qt::NoFocus) {
            page_.focusOrder << w;
        }
    }

    QLabel *caption(const Cell &cell, Place where)
    {
        const QString key = QString::fromUtf8(cell.name);
        auto *label = qobject_cast<QLabel *>(page_.byName.value(key));
        if (!label) {
            label = new QLabel(page_.content);
            label->setObjectName(key);
            page_.byName.insert(key, label);
        }
        if (cell.text)
            label->setText(QString::fromUtf8(cell.text));
        QFont font = page_.content->font();
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        switch (cell.style) {
        case Style::Plain: break;
        case Style::Title:
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() + 4);
            align = Qt::AlignCenter;
            break;
        case Style::Subtitle:
            font.setBold(true);
            align = Qt::AlignCenter;
            break;
        case Style::Bold: font.setBold(true); break;
        case Style::Italic: font.setItalic(true); break;
        case Style::Small: font.setPointSize(SmallPrintPointSize); break;
        case Style::Sample:
            // Set off by its colour, in the page's own font: no other face to load.
            align = Qt::AlignCenter;
            break;
        }
        if (cell.style == Style::Sample) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::PlaceholderText));
            label->setPalette(palette);
        } else {
            label->setPalette(QPalette());
        }
        if (where == Place::Note)
            align = Qt::AlignHCenter | Qt::AlignTop;
        label->setFont(font);
        label->setAlignment(align);
        label->setWordWrap(where != Place::Inline);
        label->setMaximumWidth(where == Place::CaptionColumn ? CaptionMaxWidth : QWIDGETSIZE_MAX);
        label->setMinimumWidth(0);
        // Level with the text of the field beside it.
        label->setContentsMargins(0, where == Place::CaptionColumn ? 4 : 0,
                                  where == Place::CaptionColumn ? ColumnGap : 0, 0);
        if (cell.cond == Cond::Always)
            label->show();
        else
            page_.conditional.emplace_back(label, cell.cond);
        return label;
    }

    void startBlock()
    {
        if (!section_) {
            section_ = new QHBoxLayout;
            section_->setSpacing(16);
            outer_->addLayout(section_);
        }
        block_ = new QGridLayout;
        block_->setHorizontalSpacing(0);
        block_->setVerticalSpacing(RowGap);
        block_->setColumnStretch(CellsColumn, 1);
        blockRow_ = 0;
        blockExpands_ = false;
        sideLinesLeft_ = 0;
        captionColumnNeed_ = 0;
        section_->addLayout(block_);
    }

    void endBlock()
    {
        if (!block_)
            return;
        flushSides(INT_MAX);
        blocks_.push_back({block_, captionColumnNeed_, false});
        ++blocksInSection_;
        // A column shorter than the one beside it keeps its rows together at the top.
        block_->setRowStretch(blockRow_, 1);
        section_->setStretchFactor(block_, blockExpands_ ? 1 : 0);
        block_ = nullptr;
    }

    void endSection()
    {
        endBlock();
        if (blocksInSection_ == 1)
            blocks_.back().alone = true;
        blocksInSection_ = 0;
        section_ = nullptr;
    }

    PageWidgets &page_;
    QVBoxLayout *outer_ = nullptr;
    QHBoxLayout *section_ = nullptr;
    QGridLayout *block_ = nullptr;
    int blockRow_ = 0;
    bool blockExpands_ = false;
    int captionColumnNeed_ = 0;
    struct BlockInfo {
        QGridLayout *layout;
        int need;
        bool alone;
    };
    std::vector<BlockInfo> blocks_;
    int blocksInSection_ = 0;
    std::vector<std::pair<int, QWidget *>> pendingSides_; // last row beside, widget
    std::vector<QWidget *> styleBoxes_; // check boxes beside lines, last in the keyboard order
    QVBoxLayout *sideLines_ = nullptr; // the lines beside a side widget
    int sideLinesLeft_ = 0;            // how many more rows go there
};

} // namespace

void BuildPage(PageWidgets &page, const Arrangement &arrangement, const std::function<bool(Cond)> &holds)
{
    Builder(page).build(arrangement);
    ApplyConditions(page, holds);
    for (qsizetype i = 1; i < page.focusOrder.size(); ++i)
        QWidget::setTabOrder(page.focusOrder.at(i - 1), page.focusOrder.at(i));
}

void ApplyConditions(const PageWidgets &page, const std::function<bool(Cond)> &holds)
{
    for (const auto &[widget, cond] : page.conditional)
        widget->setVisible(holds(cond));
}

} // namespace pages
