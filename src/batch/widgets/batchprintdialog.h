#pragma once
// "Печать для группы": the data files of a group, the sheets to print and where to, then
// one run sheet kind by sheet kind with a progress bar, a cancel button and a summary.
// The window reads the files itself; the main window's record is never touched.
#include "batch/batchprint.h"
#include "printing/sheetentries.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class BatchPrintDialog : public QDialog {
    Q_OBJECT
public:
    // `reading` holds the main window's settings and choices the files are read on top
    // of; `print` puts one sheet on a printer queue.
    BatchPrintDialog(const BatchReading &reading, SheetPrintFunction print, QWidget *parent = nullptr);

    // Questions a person answers; tests replace them.
    // "Вставьте бланки: ..." before each sheet kind on the printer: true goes on.
    std::function<bool(QWidget *parent, const QString &text)> confirmBlanks;
    // Replace an existing PDF file? true replaces it.
    std::function<bool(QWidget *parent, const QString &text)> confirmOverwrite;
    // Why a built sheet cannot go on its blank; empty when it can. None until a check is given.
    std::function<QStringList(const Report &report)> sheetProblems;

    // The printer queues offered (the system's at the start).
    void setPrinters(const QStringList &printers);
    // Adds data files and folders (a folder with its subfolders when that box is ticked)
    // at the end of the list; a file already listed is not added again.
    void addPaths(const QStringList &paths);
    // The files in the order of the list.
    QStringList files() const;
    void sortBy(BatchSort by);
    // Moves the selected file one place up (-1) or down (+1).
    void moveSelected(int step);
    void removeSelected();
    // The run as the "Печать" button starts it; returns when it is over.
    void print();
    const BatchSummary &summary() const { return m_summary; }

protected:
    void reject() override;

private:
    void reread();
    void fillList(const std::vector<BatchStudent> &students);
    std::vector<BatchStudent> students() const;
    std::vector<int> chosenSheets() const;
    void choosePdf();
    void updateState();
    void setRunning(bool running);
    void addFilesClicked();
    void addFolderClicked();

    BatchReading m_reading;
    SheetPrintFunction m_print;
    BatchSummary m_summary;
    bool m_running = false;
    bool m_cancelRequested = false;

    QTreeWidget *m_list = nullptr;
    QCheckBox *m_recursive = nullptr;
    QComboBox *m_variant = nullptr;
    std::vector<QCheckBox *> m_sheets;
    QRadioButton *m_toPrinter = nullptr;
    QComboBox *m_printer = nullptr;
    QRadioButton *m_toPdf = nullptr;
    QLineEdit *m_pdf = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_current = nullptr;
    QPushButton *m_cancel = nullptr;
    QPlainTextEdit *m_summaryText = nullptr;
    QPushButton *m_printButton = nullptr;
    QList<QWidget *> m_inputs;  // disabled while printing
};
