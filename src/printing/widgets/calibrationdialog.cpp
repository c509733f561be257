#include "printing/widgets/calibrationdialog.h"

#include "printing/printeroffset.h"
#include "printing/widgets/reportpreview.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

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
    m_printer->setInsertPolicy(QComboBox::NoInsert);
    m_printer->addItems(QPrinterInfo::availablePrinterNames());
    for (const PrinterProfile &p : settings.PrinterProfiles)
        if (m_printer->findText(p.printer, Qt::MatchFixedString) < 0)
            m_printer->addItem(p.printer);
    m_printer->setCurrentIndex(std::max(0, m_printer->findText(QPrinterInfo::defaultPrinterName())));
    // A queue's name may be of any length: the box and its list keep an ordinary
    // width and shorten a long name in the middle.
    m_printer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_printer->setMinimumContentsLength(30);
    m_printer->view()->setTextElideMode(Qt::ElideMiddle);
    m_print = new QPushButton(QStringLiteral("Напечатать лист калибровки"), this);
    m_print->setObjectName(QStringLiteral("btnPrintCalibration"));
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
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(0.0, 100.0);
        box->setDecimals(1);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral(" мм"));
        box->setLocale(QLocale(QLocale::Russian, QLocale::Russia));  // "30,5 мм", as the result below
        box->setValue(Calibration::MarkInset);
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
    m_result->setMinimumHeight(m_result->fontMetrics().lineSpacing() * 4);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbCalibrationStatus"));
    m_status->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(QStringLiteral("&Сохранить сдвиг"), QDialogButtonBox::ApplyRole);
    m_save->setObjectName(QStringLiteral("btnSaveOffset"));
    QPushButton *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(printerRow);
    layout->addWidget(m_current);
    layout->addWidget(measured);
    layout->addWidget(m_result);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(m_printer, &QComboBox::currentTextChanged, this, &TCalibrationDialog::update);
    connect(m_print, &QPushButton::clicked, this, &TCalibrationDialog::printSheet);
    connect(m_save, &QPushButton::clicked, this, &TCalibrationDialog::saveOffset);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, sizeHint().height());
    m_leftToA->setFocus();
    update();
}

QString TCalibrationDialog::printer() const
{
    return m_printer->currentText().trimmed();
}

CalibrationReadings TCalibrationDialog::readings() const
{
    return {m_leftToA->value(), m_topToA->value(), m_rightToB->value(), m_bottomToB->value()};
}

namespace {

// A printer's name in a sentence, shortened in the middle when it is very long.
QString ShownPrinter(const QString &name)
{
    constexpr qsizetype Longest = 60;
    if (name.size() <= Longest)
        return name;
    return name.left(Longest / 2) + QStringLiteral("…") + name.right(Longest / 2 - 1);
}

} // namespace

void TCalibrationDialog::update()
{
    const QString name = printer();
    const QString shown = ShownPrinter(name);
    const CalibrationResult result = ComputeCalibration(readings());
    m_result->setText(DescribeCalibration(result));
    const bool storable = !PrinterProfileSection(name).isEmpty();
    if (name.isEmpty())
        m_current->setText(QStringLiteral("Выберите или введите имя принтера."));
    else if (!storable)
        m_current->setText(QStringLiteral("Для принтера с именем «%1» сдвиг сохранить нельзя.").arg(shown));
    else if (const PrinterProfile *p = FindPrinterProfile(m_settings, name))
        m_current->setText(QStringLiteral("Сохранённый сдвиг принтера «%1»: %2.")
                               .arg(ShownPrinter(p->printer), DescribePrinterOffset(p->PrinterDeltaX, p->PrinterDeltaY)));
    else
        m_current->setText(QStringLiteral("Для принтера «%1» сдвиг ещё не сохранён.").arg(shown));
    m_save->setEnabled(storable && result.plausible && !result.scaled);
    m_print->setEnabled(QPrinterInfo::availablePrinterNames().contains(name));
}

void TCalibrationDialog::printSheet()
{
    Report sheet;
    MakeCalibrationReport(sheet);
    QString error;
    if (PrintReportToPrinter(sheet, printer(), 1, &error))
        m_status->setText(QStringLiteral("Лист калибровки отправлен на принтер «%1».").arg(ShownPrinter(printer())));
    else
        m_status->setText(error);
}

void TCalibrationDialog::saveOffset()
{
    const CalibrationResult result = ComputeCalibration(readings());
    if (!result.plausible || result.scaled || PrinterProfileSection(printer()).isEmpty())
        return;
    SetPrinterProfile(m_settings, printer(), result.deltaX, result.deltaY);
    m_saved = true;
    m_status->setText(QStringLiteral("Сдвиг принтера «%1» сохранён: %2.")
                          .arg(ShownPrinter(printer()), DescribePrinterOffset(result.deltaX, result.deltaY)));
    update();
}
