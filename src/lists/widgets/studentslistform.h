#pragma once
// "Список Студентов": the students list in a grid. Double-clicking a student (or
// Enter on it) puts the student (and the student's results list, when there is
// one) into the record; the context menu removes students, and closing writes
// the list back when any were removed.
//
// The list file is the settings' Path2CSV (the main window puts the text of its
// field there before opening the window and takes it back afterwards, since
// loading removes double quotes from its ends); the separator is SplitField,
// the birth-date format DateFormatBithDay.
#include "lists/widgets/listwindows.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QLabel;
class QPushButton;
class QTableWidget;

class TStudentsListForm : public QDialog {
    Q_OBJECT
public:
    explicit TStudentsListForm(const ListWindowContext &context, QWidget *parent = nullptr);

    // Loads the list into the grid (the window does it when first shown).
    void FormShow();
    // Puts the first selected student into the record.
    void StudentsListViewDblClick();
    // Removes the first selected student from the grid.
    void pmDeleteStudentFromListClick();

    // Rows as loaded and left after deletions, every field of each.
    QList<QStringList> rows() const;
    bool isModified() const { return modified_; }

    void done(int result) override;

Q_SIGNALS:
    // The record changed; the main window shows it again.
    void recordChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRow(const QStringList &fields);

    ListWindowContext context_;
    QLabel *labelLosung_;
    QTableWidget *view_;
    QAction *deleteAction_;
    QPushButton *closeButton_;
    bool shown_ = false;
    bool modified_ = false;
    // The file could not be read whole: writing the rows back would lose the rest.
    bool incomplete_ = false;
};
