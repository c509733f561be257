#pragma once
// "Параметры": the field separator of the lists and the birth-date format of the
// students list. Both go to the settings when the window closes.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
struct Settings;

class TListParamForm : public QDialog {
    Q_OBJECT
public:
    // The formats offered come from "DateFormats.dat" in `programDir`.
    TListParamForm(Settings &settings, const QString &programDir, QWidget *parent = nullptr);

    // SplitField takes the separator as typed (an empty one too); the birth-date
    // format and its copy take the chosen format. With no format chosen (the
    // current one is not among those offered) the format stays as it was.
    void done(int result) override;

private:
    Settings &settings_;
    QLineEdit *splitField_;
    QComboBox *dateFormat_;
    QPushButton *close_;
};
