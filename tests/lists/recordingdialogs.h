#pragma once
// List dialogs that answer from a script and remember what they were asked.
#include "lists/widgets/listdialogs.h"

#include <QStringList>

class RecordingDialogs final : public ListDialogs {
public:
    struct Shown {
        QString kind; // "information", "warning", "error", "question"
        QString text;
        bool operator==(const Shown &) const = default;
    };
    QList<Shown> shown;
    QList<ListFileRequest> fileRequests;
    QStringList fileAnswers; // taken from the front; empty list: cancel
    QList<bool> yesNoAnswers; // taken from the front; empty list: "Нет"
    QList<Answer> yesNoCancelAnswers; // taken from the front; empty list: "Да"
    QList<int> choiceAnswers; // taken from the front; empty list: the last button (Esc)

    void information(QWidget *, const QString &text) override { shown.append({QStringLiteral("information"), text}); }
    void warning(QWidget *, const QString &text) override { shown.append({QStringLiteral("warning"), text}); }
    void error(QWidget *, const QString &text) override { shown.append({QStringLiteral("error"), text}); }
    bool askYesNo(QWidget *, const QString &text) override
    {
        shown.append({QStringLiteral("question"), text});
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
    }
    Answer askYesNoCancel(QWidget *, const QString &text) override
    {
        shown.append({QStringLiteral("question"), text});
        return yesNoCancelAnswers.isEmpty() ? Answer::Yes : yesNoCancelAnswers.takeFirst();
    }
    int askChoice(QWidget *, const QString &text, const QStringList &buttons) override
    {
        shown.append({QStringLiteral("choice"), text});
        return choiceAnswers.isEmpty() ? int(buttons.size()) - 1 : choiceAnswers.takeFirst();
    }
    QString openFileName(QWidget *, const ListFileRequest &request) override
    {
        fileRequests.append(request);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    int count(const QString &kind, const QString &text) const
    {
        return int(std::count(shown.begin(), shown.end(), Shown{kind, text}));
    }
};
