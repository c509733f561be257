// Any bytes as the scan of a blank (PNG or JPEG, by the first byte): reading holds up,
// says why when it cannot, and never gives a picture larger than the preview needs.
#include "printing/blankscan.h"

#include <QFile>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image plugins (JPEG) are found through the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString base = QStringLiteral("/tmp/fuzz_blankscan.%1").arg(::getpid());
    const bool jpeg = size > 0 && (data[0] & 1);
    const QString file = base + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0), qint64(size > 0 ? size - 1 : 0));
    }
    QString error;
    const QImage image = LoadBlankScan(file, 1, &error);
    check(image.isNull() != error.isEmpty());
    if (!image.isNull())
        check(std::max(image.width(), image.height()) <= 2339 && std::min(image.width(), image.height()) <= 1654);

    // The size a picture is read at keeps its shape and never grows.
    if (size >= 4) {
        const QSize full(1 + (data[0] | data[1] << 8) * 7, 1 + (data[2] | data[3] << 8) * 7);
        const QSize read = BlankScanReadSize(full);
        check(read.width() <= full.width() && read.height() <= full.height());
        check(read.width() >= 1 && read.height() >= 1);
    }
    return 0;
}
