#pragma once
// The standard file dialogs and message boxes the main window uses, behind a
// small interface so that tests can answer them without a person.
#include <QString>
#include <QStringList>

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
    // An information message with an OK button; Qt's message box unless replaced.
    virtual void showInformation(QWidget *parent, const QString &title, const QString &text);
    // A question with answers of its own, left to right: the index of the one
    // chosen; Enter gives `defaultAnswer`, Esc and closing give `escapeAnswer`.
    virtual int choose(QWidget *parent, const QString &title, const QString &text, const QStringList &answers,
                       int defaultAnswer, int escapeAnswer);
};

// Qt's own dialogs and message boxes with Russian button captions.
class QtUserDialogs final : public UserDialogs {
public:
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    void showError(QWidget *parent, const QString &title, const QString &text) override;
};

// The folder a file dialog is constructed with: the one asked for, or the home
// folder. A dialog made without one first loads the folder Qt remembers from the
// last dialog of any program, which may be anywhere (in /proc it hangs).
QString StartFolder(const QString &folder);

// "Описание (*.a)|*.a|Все (*.*)|*.*" -> the name filters of a Qt file dialog.
QStringList NameFiltersFromPairs(const QString &filters);
