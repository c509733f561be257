/*
 * Lists a folder in a dialog and returns the path the user picks or types, as readable text. The
 * current folder (m_folder) and the list entries are kept as bytes; ReadableFileName turns them
 * into text, and typed text goes through NativeFileName before the file system is asked. Folder
 * changes run through showFolder(), which stores the path and calls fill() to rebuild the list
 * from ListFolder(). A pick ends in activate() for a list entry or accept() for the name field,
 * and in save mode both go on to takeSaveName(). m_selected is set just before QDialog::accept(),
 * so a first run that is cancelled leaves it empty.
 */
#include "main/openfiledialog.h"

#include "text/nativenames.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr int EntryRole = Qt::UserRole;       // the entry's bytes
constexpr int FolderRole = Qt::UserRole + 1;  // true for a folder

// stat() follows symbolic links, so a link to a folder counts as a folder; a missing path, a
// broken link or an empty path gives false.
bool isFolder(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// "Описание (*.a *.A)" -> {"*.a", "*.A"}; "*.*" stands for every file.
QStringList patternsOf(const QString &nameFilter)
{
    // The last pair of brackets is read, so a description may have brackets of its own: "Data
    // (old) (*.a)" gives {"*.a"}.
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    // An empty list means no restriction to ListFolder(), so a filter without brackets lists every
    // file, as "*.*" does.
    if (open < 0 || close < open)
        return {};
    QStringList patterns = nameFilter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
    if (patterns.contains(QStringLiteral("*.*")) || patterns.contains(QStringLiteral("*")))
        return {};
    return patterns;
}

} // namespace

// Folders are not matched against the patterns, so they can be entered whatever filter is set. A
// folder that can't be opened gives an empty list, just like one with no entries.
QList<FolderEntry> ListFolder(const QByteArray &folder, const QStringList &patterns)
{
    QList<QRegularExpression> matchers;
    for (const QString &p : patterns)
        matchers.append(QRegularExpression::fromWildcard(p, Qt::CaseSensitive));
    QList<FolderEntry> folders;
    QList<FolderEntry> files;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.isEmpty() ? "/" : folder.constData()),
                                                   ::closedir);
    if (!dir)
        return {};
    while (const dirent *e = ::readdir(dir.get())) {
        // Copied at once, because the next readdir() may overwrite the entry it returned.
        const QByteArray name(e->d_name);
        // This drops "." and ".." too, which readdir() returns like other entries.
        if (name.startsWith('.'))
            continue;
        FolderEntry entry{name, ReadableFileName(name), isFolder(joined(folder, name))};
        if (entry.folder)
            folders.append(entry);
        else if (matchers.isEmpty()
                 || std::any_of(matchers.begin(), matchers.end(),
                                [&](const QRegularExpression &m) { return m.match(entry.shown).hasMatch(); }))
            files.append(entry);
    }
    const auto byShown = [](const FolderEntry &a, const FolderEntry &b) {
        // With case ignored "A.txt" and "a.txt" compare equal; the bytes then decide, so the order
        // doesn't depend on how the system returned the entries.
        const int c = QString::compare(a.shown, b.shown, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byShown);
    std::sort(files.begin(), files.end(), byShown);
    return folders + files;
}

// lstat() looks at a link itself, so a broken link counts as an existing entry.
QByteArray ExistingEntryBytes(const QString &path)
{
    // NativeFileName looks for the UTF-8 bytes first, then the Windows-1251 ones.
    const QByteArray native = NativeFileName(path);
    struct stat st;
    return ::lstat(native.constData(), &st) == 0 ? native : QByteArray();
}

OpenFileDialog::OpenFileDialog(QWidget *parent, const QString &title, const QStringList &nameFilters,
                               const QString &folder, Mode mode, const QString &defaultSuffix)
    : QDialog(parent), m_mode(mode), m_defaultSuffix(defaultSuffix)
{
    // The question used until setReplaceQuestion() sets another. The default button and Escape
    // both answer no, so only an explicit choice of the other button returns true.
    m_askReplace = [this](const QString &file) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        QStringLiteral("%1 уже существует.\nЗаменить?").arg(file), QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("ReplaceQuestion"));
        QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    };
    setObjectName(mode == Mode::Save ? QStringLiteral("SaveFileDialog") : QStringLiteral("OpenFileDialog"));
    setWindowTitle(title);
    resize(560, 420);

    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("edFolder"));
    auto *up = new QPushButton(QStringLiteral("Вверх"), this);
    up->setObjectName(QStringLiteral("btnUp"));
    up->setToolTip(QStringLiteral("На папку выше (Backspace)"));
    up->setAutoDefault(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvFiles"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("edFileName"));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cbFilter"));
    for (const QString &f : nameFilters)
        m_filter->addItem(f, patternsOf(f));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(up);
    auto *folderLabel = new QLabel(QStringLiteral("&Папка:"), this);
    folderLabel->setBuddy(m_folderEdit);
    auto *listLabel = new QLabel(QStringLiteral("&Файлы:"), this);
    listLabel->setBuddy(m_list);

    auto *form = new QFormLayout;
    auto *nameLabel = new QLabel(QStringLiteral("&Имя файла:"), this);
    nameLabel->setBuddy(m_nameEdit);
    auto *filterLabel = new QLabel(QStringLiteral("&Тип файлов:"), this);
    filterLabel->setBuddy(m_filter);
    form->addRow(nameLabel, m_nameEdit);
    form->addRow(filterLabel, m_filter);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *open = buttons->addButton(mode == Mode::Save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"),
                                           QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("btnOpen"));
    open->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &OpenFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OpenFileDialog::reject);
    connect(up, &QPushButton::clicked, this, &OpenFileDialog::goUp);
    // Connected after the filters were added: the first addItem() changes the index and would
    // otherwise call fill() before m_folder is set.
    connect(m_filter, &QComboBox::currentIndexChanged, this, &OpenFileDialog::fill);
    connect(m_list, &QListWidget::itemActivated, this, &OpenFileDialog::activate);
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // A save dialog keeps the name proposed or typed until a file is picked in the list.
        if (item && !item->data(FolderRole).toBool() && (m_mode == Mode::Open || m_list->hasFocus()))
            m_nameEdit->setText(item->text());
    });
    m_folderEdit->installEventFilter(this);
    m_list->installEventFilter(this);
    // This first fill() needs the widgets, filters and handlers made above, so it comes after
    // them.
    setFolder(folder);
    // Saving starts with the name; opening with the list.
    if (mode == Mode::Save)
        m_nameEdit->setFocus();
    else
        m_list->setFocus();
}

void OpenFileDialog::setFolder(const QString &folder)
{
    QByteArray native = NativeFileName(folder.isEmpty() ? QDir::homePath() : folder);
    // A path to a plain file fails this test too and leads to the home folder.
    if (!isFolder(native))
        native = QFile::encodeName(QDir::homePath());
    showFolder(native);
}

QString OpenFileDialog::folder() const { return ReadableFileName(m_folder); }

// "/a/b.txt" shows the folder "/a" and puts "b.txt" into the name field; a name without '/' is
// looked up in the folder already shown. If no entry reads exactly the same, the field still keeps
// the name.
void OpenFileDialog::selectFile(const QString &name)
{
    if (name.contains(u'/')) {
        const qsizetype slash = name.lastIndexOf(u'/');
        // For "/b.txt" the slash is at 0, and left(0) would be empty, which setFolder() takes as
        // the home folder.
        setFolder(slash == 0 ? QStringLiteral("/") : name.left(slash));
    }
    const QString shown = name.mid(name.lastIndexOf(u'/') + 1);
    m_nameEdit->setText(shown);
    const QList<QListWidgetItem *> found = m_list->findItems(shown, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.constFirst());
}

void OpenFileDialog::showFolder(const QByteArray &folder)
{
    // Keeps the form of m_folder that goUp() relies on: "/home/" becomes "/home", while "/" stays
    // because its size is 1.
    m_folder = folder.size() > 1 && folder.endsWith('/') ? folder.chopped(1) : folder;
    if (m_folder.isEmpty())
        m_folder = "/";
    m_folderEdit->setText(ReadableFileName(m_folder));
    fill();
}

void OpenFileDialog::fill()
{
    m_list->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const FolderEntry &e : ListFolder(m_folder, m_filter->currentData().toStringList())) {
        auto *item = new QListWidgetItem(e.folder ? folderIcon : fileIcon, e.shown, m_list);
        item->setData(EntryRole, e.name);
        item->setData(FolderRole, e.folder);
    }
    // Selecting a row fires currentItemChanged, whose handler reads FolderRole, so the roles must
    // be set by now. In open mode a file in the first row thereby puts its name into the name
    // field.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

// Called by the list's activation signal, by Enter in the list and by accept(), which passes null
// when there is no current entry.
void OpenFileDialog::activate(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->data(FolderRole).toBool()) {
        showFolder(joined(m_folder, item->data(EntryRole).toByteArray()));
        // In save mode the name survives a walk through the folders.
        if (m_mode == Mode::Open)
            m_nameEdit->clear();
        return;
    }
    if (m_mode == Mode::Save) {
        takeSaveName(joined(m_folder, item->data(EntryRole).toByteArray()));
        return;
    }
    m_selected = ReadableFileName(joined(m_folder, item->data(EntryRole).toByteArray()));
    // The base method is named outright: a plain accept() would run this class's override and read
    // the name field again.
    QDialog::accept();
}

// A broken link also brings up the question, as lstat() doesn't follow it. After a no the dialog
// stays open with the name selected, and m_selected is unchanged.
void OpenFileDialog::takeSaveName(const QByteArray &native)
{
    struct stat st;
    if (::lstat(native.constData(), &st) == 0 && !m_askReplace(ReadableFileName(native))) {
        m_nameEdit->selectAll();
        m_nameEdit->setFocus();
        return;
    }
    m_selected = ReadableFileName(native);
    QDialog::accept();
}

void OpenFileDialog::goUp()
{
    if (m_folder == "/")
        return;
    // Taken before showFolder() overwrites m_folder. From "/home/user" this is "user" and the
    // slash is at 5, so "/home" is shown; from "/home" the slash is at 0, which gives "/".
    const QByteArray from = m_folder.mid(m_folder.lastIndexOf('/') + 1);
    const qsizetype slash = m_folder.lastIndexOf('/');
    showFolder(slash <= 0 ? QByteArray("/") : m_folder.left(slash));
    // The cursor stays on the folder just left.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(EntryRole).toByteArray() == from)
            m_list->setCurrentRow(i);
}

// The current entry wins when the name field is empty or repeats its text; other text is resolved
// as a path. Only the paths that reach QDialog::accept() close the dialog.
void OpenFileDialog::accept()
{
    const QString typed = m_nameEdit->text().trimmed();
    QListWidgetItem *current = m_list->currentItem();
    // The entry under the cursor is taken by its own bytes.
    if (typed.isEmpty() || (current && current->text() == typed)) {
        activate(current);
        return;
    }
    // A typed name: relative to the folder shown, or a full one.
    QString full = typed.startsWith(u'/') ? typed : ReadableFileName(m_folder) + u'/' + typed;
    QByteArray native = NativeFileName(full);
    // A typed folder is entered, not picked. In save mode this has to come before the suffix is
    // added, or the name of a folder would turn into a file name.
    if (isFolder(native)) {
        showFolder(native);
        m_nameEdit->clear();
        return;
    }
    if (m_mode == Mode::Save) {
        // A name without a suffix gets the default one, as the save command adds it.
        const QString shown = full.mid(full.lastIndexOf(u'/') + 1);
        // Only the last part is searched for a dot: "/a.b/list" with the suffix "txt" becomes
        // "/a.b/list.txt". The bytes are then looked up again, since the longer name may exist
        // under either spelling.
        if (!m_defaultSuffix.isEmpty() && !shown.contains(u'.')) {
            full += u'.' + m_defaultSuffix;
            native = NativeFileName(full);
        }
        // The name with its suffix can itself be a folder; the dialog then stays open.
        if (!isFolder(native))
            takeSaveName(native);
        return;
    }
    QFile probe;
    // Opening the file tests that it can be read, not just that it exists; the probe closes when
    // it goes out of scope.
    if (!OpenNativeForReading(probe, native)) {
        // No such file: the name stays to be corrected.
        m_nameEdit->selectAll();
        m_nameEdit->setFocus();
        return;
    }
    m_selected = ReadableFileName(native);
    QDialog::accept();
}

// Returning true ends the key press here. Enter would otherwise go on to the dialog, whose default
// button runs accept() on the name field.
bool OpenFileDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_list && key->key() == Qt::Key_Backspace) {
            goUp();
            return true;
        }
        if (watched == m_list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            activate(m_list->currentItem());
            return true;
        }
        if (watched == m_folderEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            const QByteArray native = NativeFileName(m_folderEdit->text().trimmed());
            if (isFolder(native)) {
                showFolder(native);
                m_list->setFocus();
            } else {
                // The listing stays as it was, and the text is selected so that it can be retyped.
                m_folderEdit->selectAll();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
