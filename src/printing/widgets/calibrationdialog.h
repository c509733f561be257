#pragma once
// "Калибровка принтера": prints the calibration sheet on plain paper, takes the four
// distances the user measured on it and stores the printer's offset in the settings.
#include "printing/calibration.h"

#include <QDialog>

#include <functional>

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

    // Writes the settings file (the main window's "Sup.ini"): true when it was written,
    // else false with a message naming the file. "Сохранить сдвиг" calls it at once and
    // says the offset is kept only once it returned true; without one the offset stays
    // in `settings` for the caller to write.
    using SettingsWriter = std::function<bool(QString *error)>;
    void setSettingsWriter(SettingsWriter writer) { m_writer = std::move(writer); }

    QString printer() const;
    CalibrationReadings readings() const;
    // True once an offset was stored into the settings.
    bool offsetSaved() const { return m_saved; }
    // True while readings that could be saved differ from what was last saved.
    bool hasUnsavedReadings() const;

    // Closing with readings not saved asks first.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void printSheet();
    void saveOffset();

    Settings &m_settings;
    SettingsWriter m_writer;
    bool m_saved = false;
    // The readings and printer as last saved (or as the window opened).
    CalibrationReadings m_savedReadings;
    QString m_savedPrinter;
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
