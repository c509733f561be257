#include "widgets/decimalbox.h"

#include <QLocale>

namespace widgets {

namespace {
QString WithComma(QString text)
{
    return text.replace(u'.', u',');
}
} // namespace

DecimalSpinBox::DecimalSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    setDecimals(1);
}

QValidator::State DecimalSpinBox::validate(QString &input, int &pos) const
{
    // The box's text is changed in place, so "27.5" shows as "27,5" while typed.
    input = WithComma(input);
    return QDoubleSpinBox::validate(input, pos);
}

double DecimalSpinBox::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(WithComma(text));
}

} // namespace widgets
