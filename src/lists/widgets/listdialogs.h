#pragma once
// The message boxes and the file dialog the list windows and commands use,
// behind a small interface so that tests can answer them without a person.
#include <QString>
#include <QStringList>

class QWidget;

struct ListFileRequest {
    QString title;
    QString folder;         // initial folder
    QString fileName;       // proposed name (may be empty)
    QString filters;        // "Описание (*.ext)|*.ext|..." pairs
    int selectedFilter = 0; // the pair shown first, from 0
    bool mustExist = false; // only an existing file can be chosen
};

class ListDialogs {
public:
    virtual ~ListDialogs() = default;
    virtual void information(QWidget *parent, const QString &text) = 0;
    virtual void warning(QWidget *parent, const QString &text) = 0;
    virtual void error(QWidget *parent, const QString &text) = 0;
    // A warning with the buttons "Да" and "Нет"; true for "Да".
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
    // A question with the buttons `buttons`, the first the default, the last the one Esc
    // presses; the index of the button chosen.
    virtual int askChoice(QWidget *parent, const QString &text, const QStringList &buttons) = 0;
    // The chosen file's full name, or empty when the user cancelled.
    virtual QString openFileName(QWidget *parent, const ListFileRequest &request) = 0;
};

// Qt's own message boxes and file dialog with Russian captions.
class QtListDialogs final : public ListDialogs {
public:
    void information(QWidget *parent, const QString &text) override;
    void warning(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    int askChoice(QWidget *parent, const QString &text, const QStringList &buttons) override;
    QString openFileName(QWidget *parent, const ListFileRequest &request) override;
};

// "Описание (*.a)|*.a|Все файлы (*.*)|*.*" -> the name filters of a Qt file dialog.
QStringList ListNameFilters(const QString &filters);
