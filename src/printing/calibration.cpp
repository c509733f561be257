/*
 * Builds a printable sheet with two crosses in opposite corners and turns four ruler readings of
 * it into a printer offset and a Russian explanation. MakeCalibrationReport draws the sheet;
 * ComputeCalibration takes the distances measured on paper and yields scale, shift and offset.
 * DescribeCalibration, IsLargeShift and ScalingEffectMm read only that result, so it has to be
 * computed first. The crosses' distance from the edges is shared by drawing and computing: the
 * readings mean something only for a sheet printed with the same MarkInset.
 */
#include "printing/calibration.h"

#include "printing/printeroffset.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Across and down have units of different length, so each axis needs its own conversion. Halves
// round away from zero, which makes a shift to the left come out as large as the same shift to the
// right.
int UnitsX(double mm) { return int(std::lround(mm / ReportUnit::MillimetresX)); }
int UnitsY(double mm) { return int(std::lround(mm / ReportUnit::MillimetresY)); }

// The rules are given in millimetres as they stand; only text boxes are converted to units.
void Cross(Report &report, double x, double y)
{
    using namespace Calibration;
    report.AddRule(x - MarkArm, y, x + MarkArm, y);
    report.AddRule(x, y - MarkArm, x, y + MarkArm);
}

// A text box given in millimetres.
TextBox &Text(Report &report, double x, double y, double width, double height, int adjust, const QString &text)
{
    TextBox &box = report.AddTextBox(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height), adjust);
    SetText(box, text);
    return box;
}

// One decimal, with the Russian decimal comma: 2.04 becomes "2,0 мм".
QString Mm(double value)
{
    return QLocale(QLocale::Russian, QLocale::Russia).toString(value, 'f', 1) + QStringLiteral(" мм");
}

} // namespace

void MakeCalibrationReport(Report &report)
{
    using namespace Calibration;
    report.ResetReport();
    report.sheetKind = SheetKind::Calibration;
    report.blank.clear();

    // Cross Б mirrors cross А: as far from the right and bottom edges as А is from the left and
    // top. Two crosses are needed to tell a shift, which moves both the same way, from scaling,
    // which moves them apart or together.
    const double bx = ReportUnit::PageWidthMm - MarkInset;
    const double by = ReportUnit::PageHeightMm - MarkInset;
    Cross(report, MarkInset, MarkInset);
    Cross(report, bx, by);
    TextBox &a = Text(report, MarkInset + 2, MarkInset + 2, 10, 8, ReportAdjust::Left, QStringLiteral("А"));
    a.fontSize = 14;
    a.bold = true;
    // The box ends 2 mm left of and 2 mm above the centre of cross Б, as the box of А starts 2 mm
    // past its own.
    TextBox &b = Text(report, bx - 12, by - 10, 10, 8, ReportAdjust::Right, QStringLiteral("Б"));
    b.fontSize = 14;
    b.bold = true;

    TextBox &title = Text(report, 20, 70, 170, 10, ReportAdjust::Center, QStringLiteral("Лист калибровки принтера"));
    title.fontSize = 16;
    title.bold = true;

    // The text names 30 мм as the exact distance, so it must change together with MarkInset.
    TextBox &steps = Text(
        report, 25, 90, 160, 120, ReportAdjust::Left,
        QStringLiteral(
            "1. Напечатайте этот лист на обычной бумаге A4 на том принтере, для которого нужен сдвиг, "
            "и вставьте бумагу так же, как вставляете бланки.\n"
            "2. Измерьте линейкой четыре расстояния с точностью до половины миллиметра:\n"
            "    — от левого края листа до вертикальной линии креста А;\n"
            "    — от верхнего края листа до горизонтальной линии креста А;\n"
            "    — от правого края листа до вертикальной линии креста Б;\n"
            "    — от нижнего края листа до горизонтальной линии креста Б.\n"
            "3. Введите эти числа в окне «Калибровка принтера» (меню «Сервис»). Программа покажет, "
            "насколько принтер сдвигает печать, и сохранит сдвиг для этого принтера.\n"
            "\n"
            "Если принтер печатает точно, все четыре расстояния равны 30 мм. Если крест А дальше от края, "
            "чем 30 мм, а крест Б ближе, принтер сдвигает печать. Если оба креста дальше от своих краёв "
            "(или оба ближе), принтер уменьшает или увеличивает страницу: тогда в свойствах очереди печати "
            "нужно отключить масштабирование («По размеру страницы», «Вписать в страницу»)."));
    steps.fontSize = 11;
}

// Example across: readings of 32 mm to А and 28 mm to Б leave 210 - 32 - 28 = 150 mm between the
// crosses, so the scale is 1; the shift is (2 + 2) / 2 = 2 mm to the right, and deltaX is
// negative.
CalibrationResult ComputeCalibration(const CalibrationReadings &r)
{
    using namespace Calibration;
    CalibrationResult out;
    // A shift adds to one reading what it takes from the other, so this distance between the
    // crosses shows scaling alone.
    const double spanX = ReportUnit::PageWidthMm - r.leftToA - r.rightToB;
    const double spanY = ReportUnit::PageHeightMm - r.topToA - r.bottomToB;
    const auto inside = [](double v) { return v > 0 && v < 100; };
    // The limits are exclusive. With both readings under 100 mm the spans stay above zero on an A4
    // sheet. Otherwise the result keeps its defaults apart from this flag.
    out.plausible = inside(r.leftToA) && inside(r.topToA) && inside(r.rightToB) && inside(r.bottomToB);
    if (!out.plausible)
        return out;
    out.scaleX = spanX / SpanX;
    out.scaleY = spanY / SpanY;
    out.scaled = std::abs(out.scaleX - 1) > ScaleTolerance || std::abs(out.scaleY - 1) > ScaleTolerance;
    // Each cross gives the shift once; their mean halves the error of one reading.
    out.shiftRightMm = ((r.leftToA - MarkInset) + (MarkInset - r.rightToB)) / 2;
    // Scaling about the sheet's middle cancels out here: 28 mm at both ends gives (-2 + 2) / 2 =
    // 0.
    out.shiftDownMm = ((r.topToA - MarkInset) + (MarkInset - r.bottomToB)) / 2;
    // A scaled page gets no offset, though its shift is still filled in.
    if (!out.scaled) {
        // The offset moves the text back by the shift.
        out.deltaX = -UnitsX(out.shiftRightMm);
        out.deltaY = -UnitsY(out.shiftDownMm);
    }
    return out;
}

// Either axis is enough, in either direction; a shift of exactly the limit is not large.
bool IsLargeShift(const CalibrationResult &r)
{
    return r.plausible
        && (std::abs(r.shiftRightMm) > Calibration::LargeShiftMm || std::abs(r.shiftDownMm) > Calibration::LargeShiftMm);
}

// A width scale of 0.99 with an exact height gives 0.01 * 210 / 2 = 1.05 mm at the left and right
// edges.
double ScalingEffectMm(const CalibrationResult &r)
{
    // The offset is the mean of both crosses: the page is put right at its middle, and
    // the scaling's error grows toward the edges.
    return std::max(std::abs(r.scaleX - 1) * ReportUnit::PageWidthMm / 2,
                    std::abs(r.scaleY - 1) * ReportUnit::PageHeightMm / 2);
}

// The cases run from unusable readings through strong scaling to a usable offset; the first two
// return early, so the closing offset line appears only when an offset was computed.
QString DescribeCalibration(const CalibrationResult &r)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    if (!r.plausible)
        return QStringLiteral("Каждое расстояние должно быть больше 0 и меньше 100 мм. Проверьте введённые числа.");
    if (r.scaled) {
        // The axis further from 1 speaks for the page: 0.97 across and 1.01 down are reported as
        // 97 %.
        const double percent = (std::abs(r.scaleX - 1) > std::abs(r.scaleY - 1) ? r.scaleX : r.scaleY) * 100;
        return QStringLiteral("Принтер %1 страницу: она напечатана в масштабе около %2 %. Сдвиг этого не исправит.\n"
                              "Отключите масштабирование в свойствах очереди печати («По размеру страницы», "
                              "«Вписать в страницу») и напечатайте лист калибровки ещё раз.")
            .arg(percent < 100 ? QStringLiteral("уменьшает") : QStringLiteral("увеличивает"),
                 ru.toString(percent, 'f', 1));
    }
    QStringList shift;
    // Anything smaller would be shown as "0,0 мм".
    if (std::abs(r.shiftRightMm) >= 0.05)
        shift << (r.shiftRightMm > 0 ? QStringLiteral("вправо на ") : QStringLiteral("влево на "))
                     + Mm(std::abs(r.shiftRightMm));
    if (std::abs(r.shiftDownMm) >= 0.05)
        shift << (r.shiftDownMm > 0 ? QStringLiteral("вниз на ") : QStringLiteral("вверх на "))
                     + Mm(std::abs(r.shiftDownMm));
    // Scaling that reaches this point is within ScaleTolerance: the offset still holds, and from
    // SlightScale up a paragraph on the remaining error is added.
    const double scaling = std::max(std::abs(r.scaleX - 1), std::abs(r.scaleY - 1));
    const bool slight = scaling >= Calibration::SlightScale;
    QString what;
    if (shift.isEmpty())
        what = slight ? QStringLiteral("Принтер печатает без сдвига.") : QStringLiteral("Принтер печатает без сдвига и без масштабирования.");
    else
        what = slight ? QStringLiteral("Принтер сдвигает печать %1.").arg(shift.join(QStringLiteral(" и ")))
                      : QStringLiteral("Принтер сдвигает печать %1, масштаб не меняет.").arg(shift.join(QStringLiteral(" и ")));
    // The axes are compared in millimetres, as in ScalingEffectMm, so that the axis named is the
    // one whose error is quoted: 0.99 across (2.1 mm) yields to 0.992 down (about 2.4 mm).
    if (slight) {
        // Name the axis that is off more, with what it does on paper.
        const bool across = std::abs(r.scaleX - 1) * ReportUnit::PageWidthMm > std::abs(r.scaleY - 1) * ReportUnit::PageHeightMm;
        const double scale = across ? r.scaleX : r.scaleY;
        // Scale times span gives back the measured distance: 0.99 across reads as 148,5 мм instead
        // of 150,0 мм.
        const double span = across ? Calibration::SpanX : Calibration::SpanY;
        what += u'\n'
            + QStringLiteral("Он также немного %1 страницу (%2 % %3): между крестами %4 вместо %5, и у %6 "
                             "листа текст ляжет до %7 в сторону от своего места. Сдвиг этого не исправит; "
                             "для точной печати отключите масштабирование в свойствах очереди печати.")
                  .arg(scale < 1 ? QStringLiteral("уменьшает") : QStringLiteral("увеличивает"),
                       ru.toString(scale * 100, 'f', 1), across ? QStringLiteral("по ширине") : QStringLiteral("по высоте"),
                       Mm(scale * span), Mm(span), across ? QStringLiteral("левого и правого краёв")
                                                          : QStringLiteral("верхнего и нижнего краёв"),
                       Mm(ScalingEffectMm(r)));
    }
    // A large shift only adds a warning; the offset is still reported below.
    if (IsLargeShift(r))
        what += u'\n'
            + QStringLiteral("Сдвиг больше %1 — так бывает редко: проверьте, что расстояния измерены от края листа "
                             "до линии креста.")
                  .arg(Mm(Calibration::LargeShiftMm));
    return what + u'\n'
        + QStringLiteral("Сдвиг принтера для всех листов: %1.").arg(DescribePrinterOffset(r.deltaX, r.deltaY));
}
