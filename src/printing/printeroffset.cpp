/*
 * Shifts a copy of a built report by the offset kept for its printer, so the caller's report stays
 * as built, and words such an offset in Russian.
 */
#include "printing/printeroffset.h"

#include "settings/settings.h"

#include <QLocale>

#include <cstdlib>

void ApplyPrinterOffset(Report &report, int dx, int dy)
{
    report.MoveEverything(dx, dy);
}

Report ReportForPrinter(const Report &report, const Settings &settings, const QString &printer)
{
    Report out = report;
    if (report.sheetKind == SheetKind::Calibration)
        return out;
    if (const PrinterProfile *profile = FindPrinterProfile(settings, printer))
        ApplyPrinterOffset(out, profile->PrinterDeltaX, profile->PrinterDeltaY);
    return out;
}

QString DescribePrinterOffset(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return QStringLiteral("без сдвига");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const auto mm = [&ru](double v) { return ru.toString(v, 'f', 1) + QStringLiteral(" мм"); };
    QStringList parts;
    // A zero axis is left out. With dx = 5 and dy = -2 the parts are 5 x 0.279 = "вправо 1,4 мм"
    // and 2 x 0.277 = "вверх 0,6 мм"; the sign shows only as the direction.
    if (dx != 0)
        parts << (dx > 0 ? QStringLiteral("вправо ") : QStringLiteral("влево "))
                     + mm(std::abs(dx) * ReportUnit::MillimetresX);
    if (dy != 0)
        parts << (dy > 0 ? QStringLiteral("вниз ") : QStringLiteral("вверх "))
                     + mm(std::abs(dy) * ReportUnit::MillimetresY);
    return parts.join(QStringLiteral(", "))
        + QStringLiteral(" (%1 и %2 ед.)").arg(ru.toString(dx), ru.toString(dy));
}
