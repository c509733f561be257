#include "settings/widgets/spinedit.h"

#include <QLineEdit>

#include <algorithm>

SpinEdit::SpinEdit(int minimum, int maximum, int step, QWidget *parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(step);
    setAccelerated(true);
    // A value typed past the range becomes the nearest bound, not the previous value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int SpinEdit::interpret(const QString &text) const
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok)
        return minimum();
    return int(std::clamp<qlonglong>(number, minimum(), maximum()));
}

int SpinEdit::currentValue() const
{
    return interpret(lineEdit()->text());
}

void SpinEdit::commitText()
{
    const int v = currentValue();
    if (lineEdit()->text() != textFromValue(v))
        lineEdit()->setText(textFromValue(v));
    setValue(v);
}

QValidator::State SpinEdit::validate(QString &input, int &pos) const
{
    // Any run of digits may be typed (it is clamped when the field is left);
    // only characters that can never make a number are refused.
    const QString t = input.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+"))
        return QValidator::Intermediate;
    bool ok = false;
    const qlonglong number = t.toLongLong(&ok);
    if (!ok)
        return QSpinBox::validate(input, pos);
    if (number < minimum() || number > maximum())
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString &input) const
{
    input = textFromValue(interpret(input));
}
