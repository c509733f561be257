/*
 * Keeps radio buttons in a button group whose ids are the item positions, counted from 0. A click
 * and a setItemIndex call with a valid index both end in the idToggled handler, which updates
 * index_ and then emits itemIndexChanged; clearing the choice does both itself. Layout is separate
 * from the choice: relayout only moves the buttons in the grid.
 */
#include "main/pages/radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(6, 2, 6, 4);
    grid_->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        buttons_->addButton(b, i);
    }
    relayout();
    // Changing the choice toggles two buttons, one off and one on. Only the one going on is acted
    // on, so one change gives one signal.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && id != index_) {
            index_ = id;
            Q_EMIT itemIndexChanged(id);
        }
    });
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemChosen);
}

int RadioGroup::count() const { return int(buttons_->buttons().size()); }

QWidget *RadioGroup::button(int index) const { return buttons_->button(index); }

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        if (index_ == -1)
            return;
        // A button group in exclusive mode cannot uncheck its last button.
        buttons_->setExclusive(false);
        for (QAbstractButton *b : buttons_->buttons())
            b->setChecked(false);
        buttons_->setExclusive(true);
        // Set here because the idToggled handler ignores buttons that go off.
        index_ = -1;
        Q_EMIT itemIndexChanged(-1);
        return;
    }
    buttons_->button(index)->setChecked(true); // emits through idToggled when it changes
}

void RadioGroup::setColumns(int columns)
{
    if (columns < 1 || columns == columns_)
        return;
    columns_ = columns;
    relayout();
}

void RadioGroup::relayout()
{
    const QList<QAbstractButton *> all = buttons_->buttons();
    for (QAbstractButton *b : all)
        grid_->removeWidget(b);
    const int n = int(all.size());
    // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill the first column and 3
    // and 4 the second.
    const int rows = (n + columns_ - 1) / columns_;
    // Items run down the first column, then the next, as in a VCL radio group.
    for (int i = 0; i < n; ++i)
        grid_->addWidget(buttons_->button(i), rows ? i % rows : 0, rows ? i / rows : 0);
}
