#include "lists/widgets/listfileedit.h"

#include "lists/listfile.h"
#include "lists/listmessages.h"
#include "lists/widgets/listdialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QStyle>

QString ListFileFilters() { return QStringLiteral("Текст CSV (*.csv)|*.csv|Все файлы (*.*)|*.*"); }

void BrowseListFile(QLineEdit *edit, ListDialogs &dialogs, const QString &startFolder, const QString &title)
{
    ListFileRequest request;
    request.title = title;
    request.filters = ListFileFilters();
    const QString current = edit->text();
    request.folder = current.isEmpty() ? startFolder : QFileInfo(current).absolutePath();
    request.fileName = current.isEmpty() ? QString() : QFileInfo(current).fileName();
    const QString chosen = dialogs.openFileName(edit->window(), request);
    if (chosen.isEmpty())
        return;
    const ChosenListFile name = ChooseListFileName(chosen);
    if (name.accepted)
        edit->setText(name.name);
    else
        dialogs.warning(edit->window(), listmsg::fileNotFound());
}

ListFileEdit::ListFileEdit(ListDialogs &dialogs, QWidget *parent)
    : QLineEdit(parent)
    , dialogs_(dialogs)
{
    browse_ = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse_->setToolTip(QStringLiteral("Выбрать файл..."));
    connect(browse_, &QAction::triggered, this, [this] { BrowseListFile(this, dialogs_, startFolder_, title_); });
}
