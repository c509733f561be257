#include "printing/blankscan.h"

#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "settings/settings.h"
#include "text/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

// The picture is kept at what the preview and the proof need: an A4 sheet at 200 dpi
// (1654 x 2339 pixels). A 600-dpi scan is read scaled down to it, which also keeps it
// under Qt's allocation limit for images.
constexpr int NeededLongSide = 2339;
constexpr int NeededShortSide = 1654;
// The largest PDF page shown: A3 (297 x 420 mm) and a little.
constexpr double MaxPageLongPt = 1191.0 + 2;
constexpr double MaxPageShortPt = 842.0 + 2;
// pdfinfo and pdftoppm run with this much memory at most and this long at most.
constexpr rlim_t ToolMemoryBytes = rlim_t(768) << 20;
constexpr int ToolTimeoutMs = 60000;

struct ToolRun {
    bool started = false;
    bool finished = false;  // on its own, not ended by us
    int exitCode = -1;
    QByteArray output;
};

// Runs a poppler tool with bounded memory and time; it ends with this program (killed
// when the thread that started it, or the program, goes away) and when `cancel` is set.
ToolRun RunTool(const QString &program, const QStringList &args, const std::atomic_bool *cancel)
{
    ToolRun run;
    QProcess process;
    process.setChildProcessModifier([] {
        // In the child before exec: only calls that are safe there.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const rlimit memory{ToolMemoryBytes, ToolMemoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
    });
    process.setStandardInputFile(QProcess::nullDevice());
    // Its complaints about a damaged file are not kept: they could be endless.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForStarted())
        return run;
    run.started = true;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(100))
            break;
        run.output += process.readAllStandardOutput();
        if ((cancel && cancel->load()) || clock.elapsed() > ToolTimeoutMs) {
            process.kill();
            process.waitForFinished();
            return run;
        }
    }
    run.output += process.readAllStandardOutput();
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}

QString Shown(const QString &file) { return QDir::toNativeSeparators(file); }

QString PageUnreadable(const QString &file, int page)
{
    return QStringLiteral("Не удалось прочитать страницу %1 файла PDF «%2». Проверьте, что файл цел и в нём "
                          "есть такая страница.")
        .arg(page)
        .arg(Shown(file));
}

QImage RenderPdfPage(const QString &file, int page, QString *error, const std::atomic_bool *cancel)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        *error = QStringLiteral("Чтобы показать страницу PDF, нужна программа pdftoppm (пакет poppler-utils). "
                                "Установите её или выберите скан бланка в PNG или JPEG.");
        return QImage();
    }
    const QString pageText = QString::number(page);
    // The page's size first: a page larger than A3 is no blank and would cost seconds
    // and gigabytes to draw.
    if (const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo")); !pdfinfo.isEmpty()) {
        const ToolRun info = RunTool(pdfinfo, {QStringLiteral("-f"), pageText, QStringLiteral("-l"), pageText, file},
                                     cancel);
        const QRegularExpression sizeLine(QStringLiteral("Page\\s+%1\\s+size:\\s*([0-9.]+)\\s*x\\s*([0-9.]+)\\s*pts")
                                              .arg(page));
        const QRegularExpressionMatch m = sizeLine.match(QString::fromLatin1(info.output));
        if (!info.finished || info.exitCode != 0 || !m.hasMatch()) {
            *error = PageUnreadable(file, page);
            return QImage();
        }
        const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
        if (std::max(w, h) > MaxPageLongPt || std::min(w, h) > MaxPageShortPt) {
            *error = QStringLiteral("Страница %1 файла PDF «%2» размером %3 × %4 мм больше листа A3: это не скан "
                                    "бланка. Выберите скан листа A4.")
                         .arg(page)
                         .arg(Shown(file), QString::number(std::lround(w * 25.4 / 72)),
                              QString::number(std::lround(h * 25.4 / 72)));
            return QImage();
        }
    }
    // Drawn at the size needed, straight into memory: no temporary files.
    const ToolRun render = RunTool(pdftoppm,
                                   {QStringLiteral("-f"), pageText, QStringLiteral("-l"), pageText,
                                    QStringLiteral("-scale-to"), QString::number(NeededLongSide), QStringLiteral("-png"),
                                    QStringLiteral("-singlefile"), file},
                                   cancel);
    QImage image;
    if (render.finished && render.exitCode == 0)
        image.loadFromData(render.output, "PNG");
    if (image.isNull())
        *error = PageUnreadable(file, page);
    return image;
}

// A PNG ends with its IEND chunk, a JPEG with the marker FF D9: a file cut short (a
// copy or a scan that did not finish) lacks it.
bool TruncatedImage(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(8);
    const qint64 size = f.size();
    f.seek(std::max<qint64>(0, size - 1024));
    const QByteArray tail = f.readAll();
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return !tail.contains("IEND");
    if (head.startsWith("\xFF\xD8"))
        return !tail.contains("\xFF\xD9");
    return false;
}

} // namespace

bool IsPdfFile(const QString &file)
{
    return QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QSize BlankScanReadSize(const QSize &full)
{
    if (full.isEmpty())
        return full;
    const double longSide = std::max(full.width(), full.height());
    const double shortSide = std::min(full.width(), full.height());
    const double factor = std::min({1.0, NeededLongSide / longSide, NeededShortSide / shortSide});
    if (factor >= 1.0)
        return full;
    return QSize(std::max(1, int(std::lround(full.width() * factor))),
                 std::max(1, int(std::lround(full.height() * factor))));
}

QImage LoadBlankScan(const QString &file, int page, QString *error, const std::atomic_bool *cancel)
{
    QString reason;
    QImage image;
    const QFileInfo info(file);
    if (!info.exists()) {
        reason = QStringLiteral("Файл бланка «%1» не найден.").arg(Shown(file));
    } else if (const QString problem = NotRegularFileProblem(file); !problem.isEmpty()) {
        // A FIFO or /dev/zero would keep the reader waiting or reading for ever.
        reason = QStringLiteral("Файл бланка «%1» не прочитан. %2").arg(Shown(file), problem);
    } else if (IsPdfFile(file)) {
        image = RenderPdfPage(file, std::max(1, page), &reason, cancel);
    } else {
        QImageReader reader(file);
        // A photo keeps its camera's orientation.
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        if (const QSize wanted = BlankScanReadSize(full); wanted != full)
            reader.setScaledSize(wanted);
        image = reader.read();
        if (TruncatedImage(file)) {
            image = QImage();
            reason = QStringLiteral("Файл «%1» обрезан: изображение записано не полностью. Отсканируйте бланк "
                                    "заново или выберите другой файл.")
                         .arg(Shown(file));
        } else if (image.isNull()) {
            reason = QStringLiteral("Файл «%1» не прочитан как изображение PNG или JPEG.").arg(Shown(file));
        }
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
