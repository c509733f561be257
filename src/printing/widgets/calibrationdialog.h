#pragma once
// "Калибровка принтера": prints the calibration sheet on plain paper, takes the four
// distances the user measured on it and stores the printer's offset in the settings.
#include "printing/calibration.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
struct Settings;

class TCalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // Edits the printer profiles of `settings` in memory; the caller writes the settings
    // file when offsetSaved() is true. The settings must outlive the dialog.
    explicit TCalibrationDialog(Settings &settings, QWidget *parent = nullptr);

    QString printer() const;
    CalibrationReadings readings() const;
    // True once an offset was stored into the settings.
    bool offsetSaved() const { return m_saved; }

private:
    void update();
    void printSheet();
    void saveOffset();

    Settings &m_settings;
    bool m_saved = false;
    QComboBox *m_printer = nullptr;
    QPushButton *m_print = nullptr;
    QDoubleSpinBox *m_leftToA = nullptr;
    QDoubleSpinBox *m_topToA = nullptr;
    QDoubleSpinBox *m_rightToB = nullptr;
    QDoubleSpinBox *m_bottomToB = nullptr;
    QLabel *m_current = nullptr;
    QLabel *m_result = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_save = nullptr;
};
