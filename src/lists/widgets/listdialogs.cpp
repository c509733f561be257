/*
 * Wraps Qt's message boxes and file dialog so that each call blocks until the user answers and
 * returns a plain value: nothing, a yes or no, a button index or a file name. The three one-button
 * messages share one helper and differ only in icon and title. Questions are read from the button
 * clicked, not from the result of exec(), because their buttons are custom ones. File filters
 * arrive as "|"-separated pairs and are turned into Qt's form before the file dialog sees them.
 */
#include "lists/widgets/listdialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

QStringList ListNameFilters(const QString &filters)
{
    const QStringList parts = filters.split(QLatin1Char('|'));
    QStringList result;
    // Steps over description and pattern pairs; a last part without a partner is dropped. "Текст
    // CSV (*.csv)|*.csv|Все файлы (*.*)|*.*" gives four parts, so i is 0 and then 2, and the
    // result is "Текст CSV (*.csv)" and "Все файлы (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        // The description's own bracket is cut off because Qt reads the patterns from the
        // brackets, and they are added again below with ";" turned into the space Qt expects
        // between patterns.
        if (paren >= 0)
            description = description.left(paren).trimmed();
        result << description + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    }
    return result;
}

void QtListDialogs::information(QWidget *parent, const QString &text)
{
    showMessage(parent, QMessageBox::Information, QStringLiteral("Информация"), text);
}

void QtListDialogs::warning(QWidget *parent, const QString &text)
{
    showMessage(parent, QMessageBox::Warning, QStringLiteral("Предупреждение"), text);
}

void QtListDialogs::error(QWidget *parent, const QString &text)
{
    showMessage(parent, QMessageBox::Critical, QStringLiteral("Ошибка"), text);
}

bool QtListDialogs::askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Предупреждение"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc and the window's close button count as "Нет", so closing the box never confirms
    // anything.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

int QtListDialogs::askChoice(QWidget *parent, const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), text, QMessageBox::NoButton, parent);
    QList<QPushButton *> added;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons[i], i == 0                    ? QMessageBox::AcceptRole
                                           : i == buttons.size() - 1 ? QMessageBox::RejectRole
                                                                     : QMessageBox::ActionRole);
    // With a single button, it is both the default and the one Esc presses.
    if (!added.isEmpty()) {
        box.setDefaultButton(added.front());
        box.setEscapeButton(added.back());
    }
    box.exec();
    const auto chosen = added.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    // A click that matches none of the added buttons counts as the last one, the same answer as
    // Esc. With an empty `buttons` the result is -1.
    return chosen < 0 ? int(added.size()) - 1 : int(chosen);
}

QString QtListDialogs::openFileName(QWidget *parent, const ListFileRequest &request)
{
    // Made in the folder asked for, so the folder Qt remembers is never loaded first.
    QFileDialog dialog(parent, request.title, request.folder.isEmpty() ? QDir::homePath() : request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A list field may name a list that is not there yet.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = ListNameFilters(request.filters);
    dialog.setNameFilters(filters);
    // An index outside the list is ignored and the dialog keeps its own first filter.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters.at(request.selectedFilter));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
