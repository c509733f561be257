/*
 * Builds two input widgets: a radio button set addressed by item index, and a path field whose
 * trailing icon opens a folder dialog. Button ids equal item indexes, so clicks, reads and
 * setItemIndex share one numbering. A picked folder goes in through setText, so textChanged
 * listeners see it like typed text.
 */
#include "converter/widgets/controls.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QRadioButton>
#include <QStyle>

namespace supconv {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    // Rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so items 0 to 2 fill the first
    // column and 3 and 4 the second.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        buttons_->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows); // filled column by column
    }
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemChosen);
}

int RadioGroup::count() const
{
    return int(buttons_->buttons().size());
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    index = qBound(-1, index, count() - 1);
    if (index == itemIndex())
        return;
    if (index < 0) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that call; no itemChosen follows a clearing.
        buttons_->setExclusive(false);
        buttons_->checkedButton()->setChecked(false);
        buttons_->setExclusive(true);
        return;
    }
    buttons_->button(index)->setChecked(true);
    // idClicked does not fire for setChecked, so the signal is sent by hand.
    Q_EMIT itemChosen(index);
}

FolderEdit::FolderEdit(QWidget *parent) : QLineEdit(parent)
{
    browse_ = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse_->setToolTip(QStringLiteral("Выбрать каталог"));
    connect(browse_, &QAction::triggered, this, &FolderEdit::pickFolder);
}

QString FolderEdit::startFolder() const
{
    return startFolder_.isEmpty() ? QDir::homePath() : startFolder_;
}

void FolderEdit::pickFolder()
{
    // Always a folder to start in: without one Qt loads the folder it remembers first.
    const QString folder = QFileDialog::getExistingDirectory(window(), QStringLiteral("Выбор каталога"), startFolder());
    if (!folder.isEmpty())
        setText(QDir::toNativeSeparators(folder));
}

} // namespace supconv
