/*
 * Turns four ruler readings from a printed calibration sheet into a print offset and stores it for
 * the chosen printer. Every change of a reading or of the printer runs update(), which recomputes
 * the result, shows the stored offset and decides which buttons work. Saving changes the shared
 * settings first and then calls m_writer, if one is set, undoing the change when that fails. The
 * readings and printer of the last save are remembered, so that closing can ask about unsaved
 * work.
 */
#include "printing/widgets/calibrationdialog.h"

#include "printing/printeroffset.h"
#include "printing/widgets/reportpreview.h"
#include "settings/settings.h"
#include "widgets/decimalbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TCalibrationDialog::TCalibrationDialog(Settings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TCalibration"));
    setWindowTitle(QStringLiteral("Калибровка принтера"));
    setModal(true);

    auto *intro = new QLabel(
        QStringLiteral("Напечатайте лист калибровки на обычной бумаге A4, измерьте линейкой расстояния "
                       "от краёв листа до линий крестов А и Б и введите их ниже. Сдвиг сохраняется для "
                       "выбранного принтера и добавляется к сдвигам листов при каждой печати на нём."),
        this);
    intro->setWordWrap(true);

    // Editable: a printer that is not connected now can still get its offset.
    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("cbCalibrationPrinter"));
    m_printer->setEditable(true);
    // Typed names stay in the edit field: with the default policy Enter would add them to the
    // list.
    m_printer->setInsertPolicy(QComboBox::NoInsert);
    m_printer->addItems(QPrinterInfo::availablePrinterNames());
    // Printers that have a stored offset but are not installed are added after the installed ones.
    // MatchFixedString ignores case, so a profile that differs from an installed name only in case
    // makes no second entry.
    for (const PrinterProfile &p : settings.PrinterProfiles)
        if (m_printer->findText(p.printer, Qt::MatchFixedString) < 0)
            m_printer->addItem(p.printer);
    // findText gives -1 when the default printer is not in the list; the first entry is taken
    // then.
    m_printer->setCurrentIndex(std::max(0, m_printer->findText(QPrinterInfo::defaultPrinterName())));
    m_print = new QPushButton(QStringLiteral("Напечатать лист калибровки"), this);
    m_print->setObjectName(QStringLiteral("btnPrintCalibration"));
    // A focused auto-default button takes over as the dialog's default, so Enter would print a
    // sheet instead of going to m_save.
    m_print->setAutoDefault(false);
    auto *printerRow = new QHBoxLayout;
    auto *printerLabel = new QLabel(QStringLiteral("&Принтер:"), this);
    printerLabel->setBuddy(m_printer);
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(m_printer, 1);
    printerRow->addWidget(m_print);
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("lbCurrentOffset"));
    m_current->setWordWrap(true);

    const auto distance = [this](const char *name) {
        // "30,5 мм", as the result below; "30.5" is taken as well.
        auto *box = new widgets::DecimalSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(0.0, 100.0);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral(" мм"));
        // The value is set before the signal is connected. update() uses m_result, m_save and the
        // other boxes, which do not exist yet at this point.
        box->setValue(Calibration::MarkInset);
        box->installEventFilter(this);
        connect(box, &QDoubleSpinBox::valueChanged, this, &TCalibrationDialog::update);
        return box;
    };
    m_leftToA = distance("sbLeftToA");
    m_topToA = distance("sbTopToA");
    m_rightToB = distance("sbRightToB");
    m_bottomToB = distance("sbBottomToB");
    auto *measured = new QGroupBox(QStringLiteral(" Измеренные расстояния "), this);
    auto *form = new QFormLayout(measured);
    form->addRow(QStringLiteral("От &левого края до креста А:"), m_leftToA);
    form->addRow(QStringLiteral("От &верхнего края до креста А:"), m_topToA);
    form->addRow(QStringLiteral("От п&равого края до креста Б:"), m_rightToB);
    form->addRow(QStringLiteral("От &нижнего края до креста Б:"), m_bottomToB);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lbCalibrationResult"));
    m_result->setWordWrap(true);
    // Room for four lines is reserved, so the widgets below do not jump when the description
    // changes between one and four lines.
    m_result->setMinimumHeight(m_result->fontMetrics().lineSpacing() * 4);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbCalibrationStatus"));
    m_status->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    // Saving leaves the dialog open, so the button is wired through its own clicked signal and not
    // through accept().
    m_save = buttons->addButton(QStringLiteral("&Сохранить сдвиг"), QDialogButtonBox::ApplyRole);
    m_save->setObjectName(QStringLiteral("btnSaveOffset"));
    QPushButton *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    // Enter saves what was measured (asking first about an unusual shift) and never
    // closes the window: Enter in a distance box goes on to the next one, in the last
    // one it is "Сохранить сдвиг". Esc and "Закрыть" ask when the readings are unsaved.
    close->setAutoDefault(false);
    m_save->setAutoDefault(false);
    m_save->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(printerRow);
    layout->addWidget(m_current);
    layout->addWidget(measured);
    layout->addWidget(m_result);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    // Connected only now, because filling the combo box above changes its text and update() needs
    // all the widgets to exist.
    connect(m_printer, &QComboBox::currentTextChanged, this, &TCalibrationDialog::update);
    connect(m_print, &QPushButton::clicked, this, &TCalibrationDialog::printSheet);
    connect(m_save, &QPushButton::clicked, this, &TCalibrationDialog::saveOffset);
    // reject() is virtual, so this ends in the override below and its question, just as Esc and
    // the window's close button do.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, sizeHint().height());
    m_leftToA->setFocus();
    // The starting values count as saved, so opening the window and closing it again asks nothing.
    m_savedReadings = readings();
    m_savedPrinter = printer();
    update();
}

// Another printer counts as a change only after a save in this window, since before that no
// readings have been tied to a printer. Readings that cannot be saved, where m_save is disabled,
// raise no question either. Exact comparison of the doubles works because both sides come from
// value() of the same boxes.
bool TCalibrationDialog::hasUnsavedReadings() const
{
    const CalibrationReadings now = readings();
    const bool changed = now.leftToA != m_savedReadings.leftToA || now.topToA != m_savedReadings.topToA
                         || now.rightToB != m_savedReadings.rightToB || now.bottomToB != m_savedReadings.bottomToB
                         || (m_saved && printer() != m_savedPrinter);
    return changed && m_save->isEnabled();
}

bool TCalibrationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto *box = qobject_cast<QDoubleSpinBox *>(watched);
        // The last box is left out, so its Enter goes on to the dialog and presses the default
        // button, m_save. The filter handles the first three boxes.
        if (enter && box && key->modifiers() == Qt::NoModifier && box != m_bottomToB) {
            // Takes over the typed text before the focus moves, so that value() and the result
            // shown are up to date.
            box->interpretText();
            QDoubleSpinBox *const order[] = {m_leftToA, m_topToA, m_rightToB, m_bottomToB};
            // The loop stops before the last box, so order[i + 1] stays within the array.
            for (int i = 0; i < 3; ++i)
                if (order[i] == box) {
                    order[i + 1]->setFocus(Qt::TabFocusReason);
                    order[i + 1]->selectAll();
                }
            // The key is swallowed here; passed on, it would also press the default button and
            // save after the first reading.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCalibrationDialog::reject()
{
    if (hasUnsavedReadings()) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        QStringLiteral("Измеренные расстояния не сохранены."), QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("mbUnsavedReadings"));
        box.setInformativeText(QStringLiteral("Закрыть окно без сохранения сдвига?"));
        QPushButton *back = box.addButton(QStringLiteral("Вернуться"), QMessageBox::RejectRole);
        back->setObjectName(QStringLiteral("btnBack"));
        QPushButton *drop = box.addButton(QStringLiteral("Закрыть без сохранения"), QMessageBox::DestructiveRole);
        drop->setObjectName(QStringLiteral("btnCloseUnsaved"));
        box.setDefaultButton(back);
        // Esc in the question means going back, as does Enter by default, so the readings are
        // dropped only by a click on the other button or by choosing it on purpose.
        box.setEscapeButton(back);
        box.exec();
        if (box.clickedButton() != drop)
            return;
    }
    QDialog::reject();
}

// Lookups, comparisons and saving all take the name from here, so blanks around a typed name do
// not make it another printer.
QString TCalibrationDialog::printer() const
{
    return m_printer->currentText().trimmed();
}

CalibrationReadings TCalibrationDialog::readings() const
{
    // The values are matched by position, so their order has to follow the members of
    // CalibrationReadings.
    return {m_leftToA->value(), m_topToA->value(), m_rightToB->value(), m_bottomToB->value()};
}

// Hides QWidget::update(), so within this class update() refreshes the texts and buttons and does
// not just ask for a repaint. It leaves m_status alone, so the outcome of the last print or save
// stays readable while the readings change.
void TCalibrationDialog::update()
{
    const QString name = printer();
    const CalibrationResult result = ComputeCalibration(readings());
    m_result->setText(DescribeCalibration(result));
    const bool storable = !PrinterProfileSection(name).isEmpty();
    // The empty name is tested first because it has a message of its own; the next branch is for
    // names that are typed but give no profile section.
    if (name.isEmpty())
        m_current->setText(QStringLiteral("Выберите или введите имя принтера."));
    else if (!storable)
        m_current->setText(QStringLiteral("Для принтера с именем «%1» сдвиг сохранить нельзя.").arg(name));
    else if (const PrinterProfile *p = FindPrinterProfile(m_settings, name))
        m_current->setText(QStringLiteral("Сохранённый сдвиг принтера «%1»: %2.")
                               .arg(p->printer, DescribePrinterOffset(p->PrinterDeltaX, p->PrinterDeltaY)));
    else
        m_current->setText(QStringLiteral("Для принтера «%1» сдвиг ещё не сохранён.").arg(name));
    // These are the conditions that saveOffset() checks again. They also silence the question in
    // reject(), which looks at whether this button is enabled.
    m_save->setEnabled(storable && result.plausible && !result.scaled);
    // Printing needs a printer that is installed now, while saving does not, so for a typed or
    // disconnected printer m_save may work while m_print is disabled.
    m_print->setEnabled(QPrinterInfo::availablePrinterNames().contains(name));
}

void TCalibrationDialog::printSheet()
{
    Report sheet;
    MakeCalibrationReport(sheet);
    QString error;
    if (PrintReportToPrinter(sheet, printer(), 1, &error))
        m_status->setText(QStringLiteral("Лист калибровки отправлен на принтер «%1».").arg(printer()));
    else
        m_status->setText(error);
}

void TCalibrationDialog::saveOffset()
{
    // Computed afresh from the boxes, so the saved offset belongs to the readings at the moment of
    // the click.
    const CalibrationResult result = ComputeCalibration(readings());
    if (!result.plausible || result.scaled || PrinterProfileSection(printer()).isEmpty())
        return;
    if (IsLargeShift(result)) {
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        // The number is shown without its sign, because the direction is given by the word before
        // it.
        const auto mm = [&ru](double v) { return ru.toString(std::abs(v), 'f', 1) + QStringLiteral(" мм"); };
        QStringList shift;
        // A part below 0.05 mm would be shown as 0,0 and is left out: -6.2 to the right and 0.03
        // down give just "влево на 6,2 мм".
        if (std::abs(result.shiftRightMm) >= 0.05)
            shift << (result.shiftRightMm > 0 ? QStringLiteral("вправо на ") : QStringLiteral("влево на "))
                         + mm(result.shiftRightMm);
        if (std::abs(result.shiftDownMm) >= 0.05)
            shift << (result.shiftDownMm > 0 ? QStringLiteral("вниз на ") : QStringLiteral("вверх на "))
                         + mm(result.shiftDownMm);
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        QStringLiteral("По этим расстояниям принтер сдвигает печать %1 — больше %2 мм. "
                                       "Так бывает редко.")
                            .arg(shift.join(QStringLiteral(" и ")), ru.toString(Calibration::LargeShiftMm, 'f', 0)),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("mbLargeShift"));
        box.setInformativeText(QStringLiteral("Проверьте, что расстояния измерены от края листа до линии креста. "
                                              "Сохранить такой сдвиг?"));
        QPushButton *back = box.addButton(QStringLiteral("Вернуться"), QMessageBox::RejectRole);
        back->setObjectName(QStringLiteral("btnBack"));
        QPushButton *keep = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
        keep->setObjectName(QStringLiteral("btnSaveLargeShift"));
        box.setDefaultButton(back);
        box.setEscapeButton(back);
        box.exec();
        // Anything but an explicit confirmation returns before the settings are touched.
        if (box.clickedButton() != keep)
            return;
    }
    // The whole list is copied because SetPrinterProfile may change an entry or add one; putting
    // the copy back undoes either.
    const std::vector<PrinterProfile> before = m_settings.PrinterProfiles;
    SetPrinterProfile(m_settings, printer(), result.deltaX, result.deltaY);
    QString error;
    // m_writer gets nothing but the error pointer, so the new offset has to be in m_settings
    // before the call. Without a writer the change stays in memory and counts as saved.
    if (m_writer && !m_writer(&error)) {
        // Not on disk: the settings in memory stay as the file has them.
        m_settings.PrinterProfiles = before;
        m_status->setText(QStringLiteral("Сдвиг не сохранён. %1").arg(error));
        // Shows the restored offset again and sets the buttons anew; the readings stay in the
        // boxes for another try.
        update();
        return;
    }
    // From here on these readings are the state to compare with. After a save for one printer,
    // switching to another makes hasUnsavedReadings() true even with the same distances, provided
    // they can be saved for it.
    m_saved = true;
    m_savedReadings = readings();
    m_savedPrinter = printer();
    m_status->setText(QStringLiteral("Сдвиг принтера «%1» сохранён: %2.")
                          .arg(printer(), DescribePrinterOffset(result.deltaX, result.deltaY)));
    update();
}
