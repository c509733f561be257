#pragma once
// "Группа из ведомости": a table file of the group's grades, one of its sheets and
// where the shared fields come from; how the sheet was read (each column's meaning,
// changeable from its header's menu; unmatched grades in red; every refused cell
// listed); the files that will be written; then writing them into a chosen folder,
// existing files only after their differences were shown and she agreed.
#include "document/record.h"
#include "group/gradesheet.h"
#include "group/groupplan.h"
#include "settings/settings.h"

#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Reads every sheet of a table file; false with a Russian *error.
using TableFileReader = std::function<bool(const QString &path, std::vector<TableSheet> *sheets, QString *error)>;

struct GroupFromSheetOptions {
    Settings settings;        // in force on screen
    Record record;            // the record on screen: the shared fields by default
    QStringList grades;
    QString programDir;
    QDate today;
    QString startFolder;      // where the file choosers start
    EditionItemCaption caption;
    TableFileReader readTable;
};

class TGroupFromSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGroupFromSheetDialog(const GroupFromSheetOptions &options, QWidget *parent = nullptr);

    // Questions and messages a person answers; tests replace them.
    std::function<QMessageBox::StandardButton(QWidget *parent, const QString &text, QMessageBox::StandardButtons)>
        ask;
    std::function<void(QWidget *parent, const QString &text)> inform;

    // What the choosers and fields do, for the keyboard and for tests.
    bool loadTable(const QString &path);          // false (said) when it cannot be read
    void chooseSheet(int index);
    bool useTemplateFile(const QString &path);    // empty: the record on screen
    void setOutputFolder(const QString &folder);
    void setColumnMeaning(int column, ColumnMeaning meaning);
    // "Создать файлы"; true when files were written.
    bool createFiles();

    const GradeSheetReading &reading() const { return m_reading; }
    const GroupPlan &plan() const { return m_plan; }
    // The folder files were written into; empty while none were.
    const QString &writtenFolder() const { return m_writtenFolder; }

protected:
    // Enter in the table or folder field reads that field; it never writes files.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reread();
    void replan();
    void showReading();
    void showPlan();
    void showPlanDetails();
    void headerMenu(const QPoint &pos);
    QMessageBox::StandardButton question(const QString &text, QMessageBox::StandardButtons buttons);
    void message(const QString &text);

    GroupFromSheetOptions m_options;
    GroupTemplate m_group;
    std::vector<TableSheet> m_sheets;
    int m_sheet = -1;
    std::map<int, ColumnMeaning> m_overrides;
    GradeSheetReading m_reading;
    GroupPlan m_plan;
    QString m_writtenFolder;

    QLineEdit *m_tableFile = nullptr;
    QComboBox *m_sheetBox = nullptr;
    QComboBox *m_templateBox = nullptr;
    QLabel *m_templateFile = nullptr;
    QLineEdit *m_folder = nullptr;
    QLabel *m_readingSummary = nullptr;
    QTableWidget *m_sheetView = nullptr;
    QPlainTextEdit *m_problems = nullptr;
    QTableWidget *m_planView = nullptr;
    QPlainTextEdit *m_planDetails = nullptr;
    QPushButton *m_create = nullptr;
};
