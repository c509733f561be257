/*
 * Edits the list separator and the birth-date format directly in the caller's settings, which must
 * outlive the window. The constructor fills the controls from the settings, and done() copies them
 * back. There is no cancelling: the button, Esc and the title bar all end in done(), whatever the
 * result code.
 */
#include "lists/widgets/listparamform.h"

#include "lists/disciplineslist.h"
#include "settings/settings.h"
#include "widgets/encodable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TListParamForm::TListParamForm(Settings &settings, const QString &programDir, QWidget *parent)
    : QDialog(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ListParamForm"));
    setWindowTitle(QStringLiteral("Параметры"));

    auto *splitLabel = new QLabel(QStringLiteral("Разделитель полей:"), this);
    splitLabel->setGeometry(8, 12, 240, 20);
    splitField_ = new QLineEdit(settings_.SplitField, this);
    splitField_->setObjectName(QStringLiteral("edSplitField"));
    // The separator is written into the lists and "Sup.ini" in Windows-1251.
    splitField_->setValidator(new widgets::EncodableValidator(splitField_));
    splitField_->setGeometry(252, 8, 48, 26);
    splitLabel->setBuddy(splitField_);

    auto *formatLabel = new QLabel(QStringLiteral("Формат даты Рождения в списке:"), this);
    formatLabel->setGeometry(8, 46, 240, 20);
    dateFormat_ = new QComboBox(this);
    dateFormat_->setObjectName(QStringLiteral("cboxlDateFormatBirthDay"));
    dateFormat_->setEditable(false);
    dateFormat_->setGeometry(252, 42, 140, 26);
    formatLabel->setBuddy(dateFormat_);
    const DateFormatChoices choices = LoadDateFormatChoices(programDir, settings_.DateFormatBithDay);
    dateFormat_->addItems(choices.items);
    // Adding items to an empty combo box makes the first one current. Setting the index explicitly
    // replaces that, and -1 leaves nothing chosen.
    dateFormat_->setCurrentIndex(choices.selected);

    close_ = new QPushButton(QStringLiteral("Закрыть"), this);
    close_->setObjectName(QStringLiteral("btnClose"));
    close_->setGeometry(292, 80, 100, 28);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    setFixedSize(400, 116);
}

void TListParamForm::done(int result)
{
    settings_.SplitField = splitField_->text();
    // A negative index means no format is chosen; currentText() would then be empty and wipe out
    // the stored format.
    if (dateFormat_->currentIndex() >= 0) {
        settings_.DateFormatBithDay = dateFormat_->currentText();
        // The copy is set from the value just stored, so the two are equal after each accepted
        // choice.
        settings_.DateFormatBithDayCopy = settings_.DateFormatBithDay;
    }
    QDialog::done(result);
}
