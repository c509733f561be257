#include "main/userdialogs.h"
#include "widgets/keyboardback.h"

#include <QDir>
#include "main/openfiledialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

QStringList NameFiltersFromPairs(const QString &filters)
{
    // Pairs of description and pattern; the description already names the pattern.
    const QStringList parts = filters.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // File names on this system are case-sensitive, while data files written
        // elsewhere may well be named "*.SUP": each pattern is offered in both cases.
        QStringList patternList;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (!patternList.contains(pattern))
                patternList << pattern;
            if (pattern != QStringLiteral("*.*") && !patternList.contains(pattern.toUpper()))
                patternList << pattern.toUpper();
        }
        const QString patterns = patternList.join(QLatin1Char(' '));
        QString description = parts[i];
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren).trimmed();
        result << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

QString StartFolder(const QString &folder)
{
    return folder.isEmpty() ? QDir::homePath() : folder;
}


QString QtUserDialogs::openFileName(QWidget *parent, const FileDialogRequest &request)
{
    // The keyboard goes back where it was when the dialog closes.
    const widgets::KeyboardBack keyboardBack;
    // A listing of our own: Qt's dialog leaves out the data files named in
    // Windows-1251 on older machines.
    OpenFileDialog dialog(parent, request.title, NameFiltersFromPairs(request.filters), StartFolder(request.folder));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFile();
}

QString QtUserDialogs::saveFileName(QWidget *parent, const FileDialogRequest &request)
{
    // The keyboard goes back where it was when the dialog closes.
    const widgets::KeyboardBack keyboardBack;
    // The listing of the open dialog: a file named in Windows-1251 is shown, and
    // replacing it is asked about like any other (Qt's dialog sees neither).
    OpenFileDialog dialog(parent, request.title, NameFiltersFromPairs(request.filters), StartFolder(request.folder),
                          OpenFileDialog::Mode::Save, request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFile();
}

UserDialogs::Answer QtUserDialogs::askYesNoCancel(QWidget *parent, const QString &title,
                                                  const QString &text)
{
    // The keyboard goes back where it was when the dialog closes.
    const widgets::KeyboardBack keyboardBack;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

void QtUserDialogs::showError(QWidget *parent, const QString &title, const QString &text)
{
    // The keyboard goes back where it was when the dialog closes.
    const widgets::KeyboardBack keyboardBack;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void UserDialogs::showInformation(QWidget *parent, const QString &title, const QString &text)
{
    // The keyboard goes back where it was when the dialog closes.
    const widgets::KeyboardBack keyboardBack;
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

int UserDialogs::choose(QWidget *parent, const QString &title, const QString &text, const QStringList &answers,
                        int defaultAnswer, int escapeAnswer)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QPushButton *> buttons;
    for (const QString &answer : answers)
        buttons << box.addButton(answer, QMessageBox::ActionRole);
    if (defaultAnswer >= 0 && defaultAnswer < buttons.size())
        box.setDefaultButton(buttons[defaultAnswer]);
    if (escapeAnswer >= 0 && escapeAnswer < buttons.size())
        box.setEscapeButton(buttons[escapeAnswer]);
    box.exec();
    const int chosen = int(buttons.indexOf(static_cast<QPushButton *>(box.clickedButton())));
    return chosen >= 0 ? chosen : escapeAnswer;
}
