#include "printing/blankscan.h"

#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A PDF page is drawn at this resolution: enough to read a blank's printed lines on the
// screen and in a proof, small enough to keep in memory (about 1240 x 1750 pixels).
constexpr int PdfPageDpi = 150;

QImage RenderPdfPage(const QString &file, int page, QString *error)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        *error = QStringLiteral("Чтобы показать страницу PDF, нужна программа pdftoppm (пакет poppler-utils). "
                                "Установите её или выберите скан бланка в PNG или JPEG.");
        return QImage();
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("Не удалось создать временную папку для страницы PDF.");
        return QImage();
    }
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                             QStringLiteral("-r"), QString::number(PdfPageDpi), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), file, prefix});
    const bool finished = process.waitForFinished(60000);
    QImage image(prefix + QStringLiteral(".png"));
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || image.isNull()) {
        if (!finished)
            process.kill();
        *error = QStringLiteral("Не удалось прочитать страницу %1 файла PDF «%2». Проверьте, что файл цел и в нём "
                                "есть такая страница.")
                     .arg(page)
                     .arg(QDir::toNativeSeparators(file));
        return QImage();
    }
    return image;
}

} // namespace

bool IsPdfFile(const QString &file)
{
    return QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QImage LoadBlankScan(const QString &file, int page, QString *error)
{
    QString reason;
    QImage image;
    if (!QFileInfo(file).isFile()) {
        reason = QStringLiteral("Файл бланка «%1» не найден.").arg(QDir::toNativeSeparators(file));
    } else if (IsPdfFile(file)) {
        image = RenderPdfPage(file, std::max(1, page), &reason);
    } else {
        QImageReader reader(file);
        // A photo keeps its camera's orientation.
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull())
            reason = QStringLiteral("Файл «%1» не прочитан как изображение PNG или JPEG.")
                         .arg(QDir::toNativeSeparators(file));
    }
    if (error)
        *error = reason;
    return image;
}

QRectF BlankScanRect(const BlankScan &placing, double dpiX, double dpiY, double extraXMm, double extraYMm)
{
    const double pxPerMmX = dpiX / 25.4;
    const double pxPerMmY = dpiY / 25.4;
    const double scale = placing.scale / 1000.0;
    return QRectF((placing.shiftX / 10.0 + extraXMm) * pxPerMmX, (placing.shiftY / 10.0 + extraYMm) * pxPerMmY,
                  ReportUnit::PageWidthMm * scale * pxPerMmX, ReportUnit::PageHeightMm * scale * pxPerMmY);
}

void PaintBlankScan(QPainter &painter, const QImage &image, const BlankScan &placing, double dpiX, double dpiY,
                    double extraXMm, double extraYMm)
{
    if (image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(BlankScanOpacity);
    painter.drawImage(BlankScanRect(placing, dpiX, dpiY, extraXMm, extraYMm), image);
    painter.restore();
}

QString ProofPdfFileName(const QString &pdfFileName)
{
    const QFileInfo info(pdfFileName);
    const QString base = info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
                             ? info.completeBaseName()
                             : info.fileName();
    const QString name = base + QStringLiteral("-проба.pdf");
    return info.path() == QLatin1String(".") && !pdfFileName.startsWith(QLatin1String("./"))
               ? name
               : QDir(info.path()).filePath(name);
}

bool WriteProofPdf(const Report &report, const QImage &image, const BlankScan &placing, const QString &fileName,
                   QString *errorText)
{
    return WriteReportPdf(
        fileName,
        [&](ReportPdfStream &pdf, QString *reason) {
            pdf.setUnderlay([&](QPainter &painter, double dpiX, double dpiY) {
                PaintBlankScan(painter, image, placing, dpiX, dpiY);
            });
            return pdf.addReport(report, reason);
        },
        errorText);
}
