#pragma once
// "Реестр выданных документов": data files and folders in, the register's rows and the
// findings of its checks shown before anything is written, then saved as a workbook,
// CSV or a printable PDF. A double click on a finding opens the file at its field in
// the main window. The window reads the files itself; the main window's record is
// touched only through `openAt`.
#include "batch/batchprint.h"
#include "register/register.h"
#include "register/registeroutput.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class RegisterTableModel;

class RegisterDialog : public QDialog {
    Q_OBJECT
public:
    RegisterDialog(const BatchReading &reading, QWidget *parent = nullptr);
    ~RegisterDialog() override;

    // Opens `file` in the main window and shows the field; false when it was not opened.
    std::function<bool(const QString &file, const std::optional<ItemRef> &item)> openAt;
    // Asks where to save and in which format; an empty name cancels. Tests replace it.
    std::function<QString(QWidget *parent, RegisterFormat *format, CsvEncoding *encoding)> chooseOutput;
    // Tells about a failed write. Tests replace it.
    std::function<void(QWidget *parent, const QString &text)> showError;

    void setReading(const BatchReading &reading) { m_reading = reading; }
    // Adds data files and folders to the list (each once).
    void addPaths(const QStringList &paths);
    QStringList paths() const;
    void setRecursive(bool recursive);
    // Reads every file and checks the rows, as "Составить реестр" does.
    void build();
    const Register &result() const { return m_register; }
    // Writes the register built last; false, with the message in *error, on failure.
    bool save(const QString &fileName, RegisterFormat format, CsvEncoding encoding, QString *error);
    // What a double click on finding `row` does.
    void openFinding(int row);

protected:
    // Esc or "Закрыть" while the files are read stops the reading first.
    void reject() override;

private:
    void saveClicked();
    void addFilesClicked();
    void addFolderClicked();
    void removeSelected();
    void updateState();
    void fillFindings();

    BatchReading m_reading;
    Register m_register;
    bool m_built = false;
    bool m_running = false;
    bool m_cancelRequested = false;

    QListWidget *m_sources = nullptr;
    QCheckBox *m_recursive = nullptr;
    QPushButton *m_build = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_summary = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTableView *m_documents = nullptr;
    RegisterTableModel *m_model = nullptr;
    QTreeWidget *m_findings = nullptr;
};
