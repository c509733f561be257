// Any bytes as an ODS spreadsheet. With the first byte even, the rest is content.xml
// (and, after "\n#\n", the manifest) packed into a sound zip; odd, the rest is the
// file itself.
#include "tablecheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const TableLimits limits = fuzzcheck::smallLimits();
    if (data[0] & 1) {
        fuzzcheck::readAndCheck(input.toByteArray(), QStringLiteral("fuzz.ods"), limits);
        return 0;
    }
    const QList<QByteArray> p = fuzzcheck::pieces(input);
    QList<QPair<QString, QByteArray>> parts{
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("content.xml"), p.value(0)},
    };
    if (p.size() > 1)
        parts.append({QStringLiteral("META-INF/manifest.xml"), p[1]});
    fuzzcheck::readAndCheck(fuzzcheck::zipOf(parts), QStringLiteral("fuzz.ods"), limits);
    return 0;
}
