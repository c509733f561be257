#pragma once
// "Список дисциплин": a list of discipline names kept in a file, poured into the
// Discipline column of pages 2 and 3 and taken back from them. The file is the
// settings' DisciplinesFileName; it follows the file-name field as the field
// comes to name a file, and the list is written back on closing.
#include "lists/widgets/listwindows.h"

#include <QDialog>
#include <QStringList>

class ListFileEdit;
class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

class TDisciplinesListForm : public QDialog {
    Q_OBJECT
public:
    explicit TDisciplinesListForm(const ListWindowContext &context, QWidget *parent = nullptr);

    // (Re)loads the list from the file the field names.
    void LoadDisciplines();
    void bbtnAddClick();
    void mnDelClick();
    void btnDisciplineToBlankClick();
    void btnBlankToDisciplineClick();

    QStringList items() const;
    // Closes the window. A list changed since it was loaded or saved is offered for
    // saving: "Сохранить список в файл?" Да / Нет / Отмена. "Нет" always closes;
    // "Отмена" stays. "Да" writes it (without a file of its own the user first
    // chooses one); when that fails or she cancels the choice, she is told and the
    // window stays open, to answer "Нет" next time.
    void done(int result) override;

Q_SIGNALS:
    // The record changed; the main window shows it again.
    void recordChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Where the file dialogs start.
    QString startFolder() const;
    // Puts `text` into the file field without loading the list again.
    void setFileNameQuietly(const QString &text);
    // Writes the list for closing; false keeps the window open.
    bool saveForClose();
    // No file to write to: the user chooses one (a new name is made). False when cancelled.
    bool chooseFileForList();
    QStringList m_saved; // the list as last loaded or written

    ListWindowContext context_;
    ListFileEdit *fileName_;
    QLineEdit *discipline_;
    QPushButton *add_;
    QListWidget *list_;
    QPushButton *toBlank_;
    QPushButton *fromBlank_;
    QPushButton *close_;
    QAction *delete_;
    bool shown_ = false;
    bool quiet_ = false;
};
