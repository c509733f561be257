#pragma once
// An integer field with up and down arrows, a range and an arrow step.
//
// A number outside the range is taken as the nearest bound; a text that is not a
// number (an erased field, a lone minus sign) is taken as the lower bound. Both
// rules hold for what the user types as well as for setValue().
#include <QSpinBox>

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, int step = 1, QWidget *parent = nullptr);

    // The number the field stands for now, by the rules above, also while the
    // user is still typing. Reading it does not change the field.
    int currentValue() const;
    // Turns the text being typed into the value (as leaving the field does).
    void commitText();

protected:
    void fixup(QString &input) const override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    // The number a text stands for, by the rules above.
    int interpret(const QString &text) const;
};
