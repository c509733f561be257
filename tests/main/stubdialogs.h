/*
 * Replaces the user in tests: each dialog call stores what it was asked and answers from a queue
 * that the test filled beforehand, and the viewer keeps each report with its PDF name. Answers
 * leave a queue from the front, one per call, so a test pushes them in the order the questions
 * will come. A used-up queue gives a null file name, the preset answer to a question, or the
 * caller's default for a choice.
 */
#pragma once
// The main window's dialogs and report viewer for tests: answers given in
// advance, and a record of what was asked and shown.
#include "main/reportviewer.h"
#include "main/userdialogs.h"
#include "printing/report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>

class StubDialogs final : public UserDialogs {
public:
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<Answer> questionAnswers;
    Answer unansweredQuestion = Answer::Cancel; // once questionAnswers is used up
    bool errorFailsTest = false;                // an error message fails the test at once
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QStringList questions;
    QStringList errors;
    QStringList information;
    // choose(): the answers given in turn, then the default answer.
    std::deque<int> choiceAnswers;
    QStringList choices;           // the texts asked
    QList<QStringList> choiceButtons;

    QString openFileName(QWidget *, const FileDialogRequest &request) override
    {
        openRequests << request;
        return take(openAnswers);
    }
    QString saveFileName(QWidget *, const FileDialogRequest &request) override
    {
        saveRequests << request;
        return take(saveAnswers);
    }
    Answer askYesNoCancel(QWidget *, const QString &, const QString &text) override
    {
        questions << text;
        if (questionAnswers.empty())
            return unansweredQuestion;
        const Answer a = questionAnswers.front();
        questionAnswers.pop_front();
        return a;
    }
    void showError(QWidget *, const QString &, const QString &text) override
    {
        // The text is stored before the check, so it stays in errors even when the test fails.
        // QFAIL returns from this function only: the caller of showError carries on after the
        // failure is recorded.
        errors << text;
        if (errorFailsTest)
            QFAIL(qPrintable(text));
    }
    void showInformation(QWidget *, const QString &, const QString &text) override { information << text; }
    int choose(QWidget *, const QString &, const QString &text, const QStringList &answers, int defaultAnswer,
               int) override
    {
        choices << text;
        choiceButtons << answers;
        if (choiceAnswers.empty())
            return defaultAnswer;
        const int a = choiceAnswers.front();
        choiceAnswers.pop_front();
        return a;
    }

private:
    static QString take(std::deque<QString> &queue)
    {
        if (queue.empty())
            return QString();
        // Copied before pop_front, which destroys the element that front refers to.
        QString s = queue.front();
        queue.pop_front();
        return s;
    }
};

class StubViewer final : public ReportViewer {
public:
    QList<Report> shown;
    QStringList pdfFileNames;
    void showReport(QWidget *, const Report &report, const QString &pdfFileName) override
    {
        shown << report;
        pdfFileNames << pdfFileName;
    }
};
