// Any bytes as a data file, any version and grid size: the converter's line
// split and rules must end, keep every byte that is not a line end, and give
// version 5.0.2.367 files exactly one more line.
#include "converter/rules.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int version = data[0] % 9; // 0 and 8 are not versions
    const int gridLines = data[1];
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    supconv::LineViews lines;
    supconv::SplitLines(bytes, lines);
    QByteArray joined;
    for (const QByteArrayView &line : lines)
        joined.append(line);
    QByteArray stripped = bytes.toByteArray();
    stripped.replace('\r', QByteArray()).replace('\n', QByteArray());
    if (joined != stripped)
        __builtin_trap();

    QByteArray out;
    const bool converted = supconv::ConvertLines(lines, version, gridLines, out);
    if (!converted && !out.isEmpty())
        __builtin_trap();
    if (converted && !out.isEmpty() && !out.endsWith("\r\n"))
        __builtin_trap();
    if (converted && version == supconv::LastVersion &&
        out.size() != joined.size() + 2 * qsizetype(lines.size() + 1))
        __builtin_trap();
    return 0;
}
