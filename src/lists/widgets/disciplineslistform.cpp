/*
 * A dialog that edits a list of disciplines kept in a file and exchanges it with the record.
 * LoadDisciplines fills both the list widget and m_saved; later edits change the widget alone, and
 * done() compares the two to decide whether to ask about saving. A change of the file name field
 * reloads the list unless quiet_ is set, so code that changes the name without wanting a load must
 * set that flag. The dialogs, settings and record in context_ are used through pointers without a
 * check and must outlive the window.
 */
#include "lists/widgets/disciplineslistform.h"

#include "document/record.h"
#include "lists/disciplineslist.h"
#include "lists/listfile.h"
#include "lists/listmessages.h"
#include "lists/widgets/listdialogs.h"
#include "lists/widgets/listfileedit.h"
#include "settings/programfiles.h"
#include "settings/settings.h"
#include "text/strings.h"
#include "widgets/encodable.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TDisciplinesListForm::TDisciplinesListForm(const ListWindowContext &context, QWidget *parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("DisciplinesListForm"));
    setWindowTitle(QStringLiteral("Список дисциплин"));

    auto *fileLabel = new QLabel(QStringLiteral("Файл:"), this);
    fileLabel->setGeometry(8, 12, 40, 20);
    fileName_ = new ListFileEdit(*context_.dialogs, this);
    fileName_->setObjectName(QStringLiteral("edFileName"));
    fileName_->browseAction()->setObjectName(QStringLiteral("edFileNameBrowse"));
    fileName_->setStartFolder(startFolder());
    fileName_->setDialogTitle(QStringLiteral("Файл со списком дисциплин"));
    fileName_->setGeometry(48, 8, 424, 26);
    // Once the user has her own copy of the shipped list, that copy is the list.
    QString name = context_.settings->DisciplinesFileName;
    // The stored name may stand in quotes, which have to come off before it is compared as a path.
    const QString own = OwnCopyOfShippedFile(TrimChar(name, u'"'), context_.programDir, context_.ownFilesFolder);
    if (!own.isEmpty() && ListFileExists(own))
        name = own;
    // Set before the signal is connected, so building the window reads no file; the first
    // showEvent does.
    fileName_->setText(name);
    connect(fileName_, &QLineEdit::textChanged, this, [this] {
        if (!quiet_)
            LoadDisciplines();
    });

    discipline_ = new QLineEdit(this);
    discipline_->setObjectName(QStringLiteral("edDiscipline"));
    // The list file holds Windows-1251 text, one name a line.
    discipline_->setValidator(new widgets::EncodableValidator(discipline_));
    discipline_->setGeometry(8, 42, 356, 26);
    add_ = new QPushButton(QStringLiteral("Добавить"), this);
    add_->setObjectName(QStringLiteral("bbtnAdd"));
    add_->setGeometry(372, 41, 100, 28);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field would
    // press one of them.
    add_->setAutoDefault(false);
    connect(add_, &QPushButton::clicked, this, &TDisciplinesListForm::bbtnAddClick);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("DisciplinesListBox"));
    list_->setGeometry(8, 76, 464, 300);

    toBlank_ = new QPushButton(QStringLiteral("Заполнить дисциплины в бланке"), this);
    toBlank_->setObjectName(QStringLiteral("btnDisciplineToBlank"));
    toBlank_->setGeometry(8, 384, 228, 28);
    toBlank_->setAutoDefault(false);
    connect(toBlank_, &QPushButton::clicked, this, &TDisciplinesListForm::btnDisciplineToBlankClick);
    fromBlank_ = new QPushButton(QStringLiteral("Получить дисциплины из бланка"), this);
    fromBlank_->setObjectName(QStringLiteral("btnBlankToDiscipline"));
    fromBlank_->setGeometry(244, 384, 228, 28);
    fromBlank_->setAutoDefault(false);
    connect(fromBlank_, &QPushButton::clicked, this, &TDisciplinesListForm::btnBlankToDisciplineClick);

    close_ = new QPushButton(QStringLiteral("Закрыть"), this);
    close_->setObjectName(QStringLiteral("btnClose"));
    close_->setGeometry(372, 420, 100, 28);
    close_->setAutoDefault(false);
    // close() on a visible dialog ends in reject() and so in done(), which asks about unsaved
    // changes.
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    // The window's popup menu; the list passes its right clicks on to it.
    delete_ = new QAction(QStringLiteral("Удалить"), this);
    delete_->setObjectName(QStringLiteral("mnDel"));
    connect(delete_, &QAction::triggered, this, &TDisciplinesListForm::mnDelClick);
    addAction(delete_);
    // With this policy Qt builds the menu from the window's own actions, which is why addAction is
    // needed above.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    setFixedSize(480, 456);
}

QString TDisciplinesListForm::startFolder() const
{
    return context_.startFolder.isEmpty() ? context_.programDir : context_.startFolder;
}

void TDisciplinesListForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown again, for instance after being minimized; loading again then would
    // throw away unsaved edits.
    if (!shown_) {
        shown_ = true;
        LoadDisciplines();
    }
}

// quiet_ is false after a change whatever it was before, so a call inside another quiet stretch
// would end that stretch.
void TDisciplinesListForm::setFileNameQuietly(const QString &text)
{
    if (fileName_->text() == text)
        return;
    quiet_ = true;
    fileName_->setText(text);
    quiet_ = false;
}

QStringList TDisciplinesListForm::items() const
{
    QStringList result;
    result.reserve(list_->count());
    for (int i = 0; i < list_->count(); ++i)
        result.append(list_->item(i)->text());
    return result;
}

void TDisciplinesListForm::LoadDisciplines()
{
    const QString name = TrimChar(fileName_->text(), u'"');
    // Puts the name without quotes back into the field; done loudly, it would start this method
    // again from within.
    setFileNameQuietly(name);
    // Both are cleared before reading, so a missing file leaves an empty list that counts as
    // unchanged, and closing asks nothing. The name in the settings then stays the earlier one,
    // which matters while a name is being typed.
    list_->clear();
    m_saved.clear();
    QByteArray bytes;
    if (ReadListFile(name, bytes) == ListFileRead::Missing)
        return;
    // A file that cannot be read whole gives what was read, without a word.
    QStringList items = DisciplinesFromBytes(bytes);
    Settings &settings = *context_.settings;
    if (!items.isEmpty()) {
        // Without a separator the user is warned, and the names are still shown, just not trimmed.
        if (settings.SplitField.isEmpty())
            context_.dialogs->warning(this, listmsg::separatorEmpty());
        else
            TrimDisciplines(items, settings.SplitField);
    }
    list_->addItems(items);
    // Taken after trimming, so that trimming by itself does not count as an edit.
    m_saved = items;
    settings.DisciplinesFileName = name;
}

void TDisciplinesListForm::bbtnAddClick()
{
    QStringList list = items();
    // On true the new name is the last in the copied list, and that one item is added to the
    // widget; on false the widget stays as it is.
    if (AddDiscipline(list, discipline_->text()))
        list_->addItem(list.constLast());
}

void TDisciplinesListForm::mnDelClick()
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    // Deleting a QListWidgetItem also takes it out of its list widget.
    if (!selected.isEmpty())
        delete selected.constFirst();
}

void TDisciplinesListForm::btnDisciplineToBlankClick()
{
    // The result is how many disciplines found no place. The warning is repeated for each of them:
    // a surplus of 3 shows it three times, after recordChanged has gone out.
    const int surplus = FillDisciplinesIntoRecord(items(), *context_.record);
    Q_EMIT recordChanged();
    for (int i = 0; i < surplus; ++i)
        context_.dialogs->warning(this, listmsg::tooManyDisciplines());
}

void TDisciplinesListForm::btnBlankToDisciplineClick()
{
    if (list_->count() > 0 && !context_.dialogs->askYesNo(this, listmsg::replaceDisciplinesQuestion()))
        return;
    // m_saved is left alone, so closing offers to save when the names from the record differ from
    // the file's.
    list_->clear();
    list_->addItems(DisciplinesFromRecord(*context_.record));
}

// The result says whether the window may close, not whether the list was saved: an empty list and
// a folder that cannot be had both give true without writing.
bool TDisciplinesListForm::saveForClose()
{
    if (list_->count() == 0)
        return true; // the file keeps what it holds
    QString name = TrimChar(fileName_->text(), u'"');
    setFileNameQuietly(name);
    // A name without a folder says nowhere to put the list: she chooses a file.
    if (name.lastIndexOf(PathSeparator) < 0 && !ListFileExists(name)) {
        if (!chooseFileForList())
            return false;
        name = fileName_->text();
    }
    // The list shipped with an installed program is read-only: the changed list
    // becomes the user's own copy, which is her list from then on.
    if (const QString own = OwnCopyOfShippedFile(name, context_.programDir, context_.ownFilesFolder);
        !own.isEmpty()) {
        name = own;
        setFileNameQuietly(name);
    }
    // The folder part of the name, with its last separator.
    const QString folder = name.left(name.lastIndexOf(PathSeparator) + 1);
    if (!ListFileExists(name))
        QDir().mkpath(folder);
    // The result of mkpath is not looked at; whether the folder exists now is what decides.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        context_.dialogs->information(this, listmsg::disciplinesNotSaved());
        return true;
    }
    // Said as it is, rather than as a failure to guess about. The new content goes
    // into a file beside the list first, so its folder must take files too.
    const QFileInfo target(name);
    // For a link, the folder that counts is that of the file it leads to. canonicalFilePath is
    // empty for a missing file, hence the test for existence first.
    const QString targetFolder = target.exists() ? QFileInfo(target.canonicalFilePath()).absolutePath() : folder;
    if ((target.exists() && !target.isWritable()) || !QFileInfo(targetFolder).isWritable()) {
        context_.dialogs->error(this, listmsg::listFileReadOnly(name));
        return false;
    }
    context_.settings->DisciplinesFileName = name;
    QString error;
    if (!SaveDisciplines(items(), name, &error)) {
        context_.dialogs->error(this, error);
        // False keeps the window open, so the edited list is not lost with it.
        return false;
    }
    m_saved = items();
    return true;
}

bool TDisciplinesListForm::chooseFileForList()
{
    // The new file takes the list's name in the field without loading it over the list.
    quiet_ = true;
    const bool chosen = BrowseListFile(fileName_, *context_.dialogs, startFolder(),
                                       QStringLiteral("Сохранить список дисциплин в файл"));
    quiet_ = false;
    if (!chosen) {
        context_.dialogs->information(this, QStringLiteral("Список не сохранён: файл для него не выбран.\n"
                                                           "Чтобы закрыть окно без сохранения, ответьте «Нет»."));
        return false;
    }
    return true;
}

// Returning without calling QDialog::done leaves the window open, which is how Cancel and a failed
// save keep it.
void TDisciplinesListForm::done(int result)
{
    // Compares names and their order, so adding a name and deleting it again asks nothing.
    if (items() != m_saved) {
        switch (context_.dialogs->askYesNoCancel(this, listmsg::saveListQuestion())) {
        case ListDialogs::Answer::Yes:
            if (!saveForClose())
                return;
            break;
        case ListDialogs::Answer::No: break;
        case ListDialogs::Answer::Cancel: return;
        }
    }
    QDialog::done(result);
}
