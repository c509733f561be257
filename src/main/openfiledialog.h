#pragma once
// The open dialog with a folder listing of its own.
//
// Qt's file dialog leaves out every name that is not UTF-8, while data files
// copied from older machines are named in Windows-1251: such files could not be
// picked. This dialog lists a folder by its entries' bytes, shows each name
// readably (ReadableFileName) and gives the picked file's name as it reads, which
// NativeFileName finds again by its bytes.
//
// As a save dialog it shows the same listing and asks "уже существует. Заменить?"
// before it gives a name whose file exists under either spelling (its UTF-8 or its
// Windows-1251 bytes): Qt's save dialog does not see the latter and would let it be
// replaced without a word.
//
// Keyboard: the list has the focus; Enter opens the file or enters the folder
// under the cursor, Backspace goes up one folder, Escape cancels. A name or a
// folder may also be typed into "Имя файла:" and "Папка:".
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

struct FolderEntry {
    QByteArray name; // the entry's bytes
    QString shown;   // as it reads
    bool folder = false;
};

// The entries of `folder` (its bytes): its subfolders, then its files whose
// shown names match one of the wildcard `patterns` (all files when there are
// none), each group in the order of the shown names, case ignored. Hidden
// entries (a leading dot) are left out.
QList<FolderEntry> ListFolder(const QByteArray &folder, const QStringList &patterns);

// The bytes of an existing file or other entry that the full name `path` stands
// for, under its UTF-8 or its Windows-1251 spelling; empty when there is none.
QByteArray ExistingEntryBytes(const QString &path);

class OpenFileDialog final : public QDialog {
public:
    enum class Mode { Open, Save };
    // `nameFilters` as a Qt file dialog takes them: "Описание (*.a *.A)"; the
    // listing starts in `folder` (the home folder when it is empty or missing).
    // A save dialog adds `defaultSuffix` to a typed name without one.
    OpenFileDialog(QWidget *parent, const QString &title, const QStringList &nameFilters, const QString &folder,
                   Mode mode = Mode::Open, const QString &defaultSuffix = QString());

    // Asked before an existing file is given as the name to save under (the file
    // as it reads); true replaces it. A message box unless replaced.
    void setReplaceQuestion(std::function<bool(const QString &file)> ask) { m_askReplace = std::move(ask); }

    void setFolder(const QString &folder);
    QString folder() const;
    void selectFile(const QString &name);
    // The picked file's full name as it reads; empty when none was picked.
    QString selectedFile() const { return m_selected; }

    void accept() override;

private:
    void showFolder(const QByteArray &folder);
    void fill();
    void activate(QListWidgetItem *item);
    void goUp();
    // Save mode: the file to save under, after the question when it exists.
    void takeSaveName(const QByteArray &native);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Mode m_mode = Mode::Open;
    QString m_defaultSuffix;
    std::function<bool(const QString &)> m_askReplace;
    QByteArray m_folder; // bytes, without a trailing '/' except for the root
    QString m_selected;
    QLineEdit *m_folderEdit = nullptr;
    QListWidget *m_list = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QComboBox *m_filter = nullptr;
};
