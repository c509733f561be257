/*
 * Lets the user pick a list file and makes sure that the name put into the field names an existing
 * file. The browse action passes the field, its start folder and its title to a free function that
 * also works on any other QLineEdit. The dialog's answer is first normalised, then an empty file
 * is created if there is none, and only then does the field change. On cancel or failure the field
 * keeps its old text.
 */
#include "lists/widgets/listfileedit.h"

#include "lists/listfile.h"
#include "lists/listmessages.h"
#include "lists/widgets/listdialogs.h"
#include "text/fileio.h"
#include "text/nativenames.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

QString ListFileFilters() { return QStringLiteral("Текст CSV (*.csv)|*.csv|Все файлы (*.*)|*.*"); }

bool BrowseListFile(QLineEdit *edit, ListDialogs &dialogs, const QString &startFolder, const QString &title)
{
    ListFileRequest request;
    request.title = title;
    request.filters = ListFileFilters();
    const QString current = edit->text();
    // The current file's folder, unless the user cannot write there (the lists an
    // installed program ships): then where her own files are.
    const QString currentFolder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    request.folder = currentFolder.isEmpty() || !QFileInfo(currentFolder).isWritable() ? startFolder : currentFolder;
    request.fileName = current.isEmpty() ? QString() : QFileInfo(current).fileName();
    const QString chosen = dialogs.openFileName(edit->window(), request);
    if (chosen.isEmpty())
        return false;
    const ChosenListFile name = ChooseListFileName(chosen);
    QString target = name.name;
    // Only a name without any extension gets ".csv": "group" becomes "group.csv", while
    // "group.txt" stays as typed.
    if (!name.accepted && QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".csv");
    // A name of no file starts a new list: the file is there at once, empty.
    if (!ListFileExists(target)) {
        QString reason;
        if (!QDir().mkpath(QFileInfo(target).absolutePath())
            || !WriteWholeFileReason(NativeFileName(target), QByteArrayView(), &reason)) {
            dialogs.error(edit->window(), listmsg::cannotCreateListFile(target, reason));
            return false;
        }
    }
    // Set last, so that whatever reacts to the field's change finds the file already there.
    edit->setText(target);
    return true;
}

ListFileEdit::ListFileEdit(ListDialogs &dialogs, QWidget *parent)
    : QLineEdit(parent)
    , dialogs_(dialogs)
{
    browse_ = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse_->setToolTip(QStringLiteral("Выбрать файл..."));
    // The lambda reads the folder and title at the moment of the click, so setters called after
    // construction still take effect. `dialogs_` is a reference and must outlive the field.
    connect(browse_, &QAction::triggered, this, [this] { BrowseListFile(this, dialogs_, startFolder_, title_); });
}
