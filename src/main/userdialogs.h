#pragma once
// The standard file dialogs and message boxes the main window uses, behind a
// small interface so that tests can answer them without a person.
#include <QString>

class QWidget;

struct FileDialogRequest {
    QString title;
    QString folder;          // initial folder
    QString fileName;        // proposed name (may be empty)
    QString filters;         // "Описание (*.ext)|*.ext|..." pairs, as the captions show them
    QString defaultSuffix;   // added when the chosen name has none
};

class UserDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserDialogs() = default;
    // The chosen file's full name, or empty when the user cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    // Asks before overwriting an existing file; empty when the user cancelled.
    virtual QString saveFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    // "Да" / "Нет" / "Отмена".
    virtual Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void showError(QWidget *parent, const QString &title, const QString &text) = 0;
};

// Qt's own dialogs and message boxes with Russian button captions.
class QtUserDialogs final : public UserDialogs {
public:
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    void showError(QWidget *parent, const QString &title, const QString &text) override;
};

// "Описание (*.a)|*.a|Все (*.*)|*.*" -> the name filters of a Qt file dialog.
QStringList NameFiltersFromPairs(const QString &filters);
