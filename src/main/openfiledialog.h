#pragma once
// The open dialog with a folder listing of its own.
//
// Qt's file dialog leaves out every name that is not UTF-8, while data files
// copied from older machines are named in Windows-1251: such files could not be
// picked. This dialog lists a folder by its entries' bytes, shows each name
// readably (ReadableFileName) and gives the picked file's name as it reads, which
// NativeFileName finds again by its bytes.
//
// Keyboard: the list has the focus; Enter opens the file or enters the folder
// under the cursor, Backspace goes up one folder, Escape cancels. A name or a
// folder may also be typed into "Имя файла:" and "Папка:".
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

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

class OpenFileDialog final : public QDialog {
public:
    // `nameFilters` as a Qt file dialog takes them: "Описание (*.a *.A)"; the
    // listing starts in `folder` (the home folder when it is empty or missing).
    OpenFileDialog(QWidget *parent, const QString &title, const QStringList &nameFilters, const QString &folder);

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
    bool eventFilter(QObject *watched, QEvent *event) override;

    QByteArray m_folder; // bytes, without a trailing '/' except for the root
    QString m_selected;
    QLineEdit *m_folderEdit = nullptr;
    QListWidget *m_list = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QComboBox *m_filter = nullptr;
};
