#pragma once
// The file-name field of a list: a line with a browse button. A name chosen in
// its dialog loses its double quotes, and a name that names no file gets ".csv"
// tried after it; when neither names a file, it is a new list: the file is made
// empty (with ".csv" when the name has no extension) and taken.
#include <QLineEdit>

class ListDialogs;
class QAction;

// "Текст CSV (*.csv)|*.csv|Все файлы (*.*)|*.*"
QString ListFileFilters();

// Runs the browse button of a list-file field: shows the dialog starting in the
// field's folder (or `startFolder` when the field is empty or names a folder the
// user cannot write to, as an installed program's own) and puts the chosen
// name into the field by the rule above. False when the user cancelled or the new
// file could not be made (the user is told).
bool BrowseListFile(QLineEdit *edit, ListDialogs &dialogs, const QString &startFolder, const QString &title);

class ListFileEdit : public QLineEdit {
    Q_OBJECT
public:
    ListFileEdit(ListDialogs &dialogs, QWidget *parent = nullptr);
    QAction *browseAction() const { return browse_; }
    // Where the dialog opens while the field is empty.
    void setStartFolder(const QString &folder) { startFolder_ = folder; }
    void setDialogTitle(const QString &title) { title_ = title; }

private:
    ListDialogs &dialogs_;
    QAction *browse_;
    QString startFolder_;
    QString title_;
};
