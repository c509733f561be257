#pragma once
// A number box with one decimal place that takes both a comma and a full stop as the
// decimal sign. The boxes show numbers the Russian way ("27,5 мм"), but a ruler's
// reading is as often typed "27.5": the Russian locale alone reads that as 27.
#include <QDoubleSpinBox>

namespace widgets {

class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
};

} // namespace widgets
