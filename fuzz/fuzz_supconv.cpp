// Any bytes as a data file, any version and grid size: the converter's line
// split must find the same lines as a byte-by-byte reading (CR, LF and CR LF
// each end a line), and the rules must end, keep every byte that is not a line
// end, and give version 5.0.2.367 files exactly one more line.
#include "converter/rules.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The lines of `bytes` read one byte at a time.
std::vector<QByteArrayView> ReferenceLines(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.sliced(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int version = data[0] % 9; // 0 and 8 are not versions
    const int gridLines = data[1];
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    supconv::LineViews lines;
    supconv::SplitLines(bytes, lines);
    const std::vector<QByteArrayView> reference = ReferenceLines(bytes);
    if (lines.size() != reference.size())
        __builtin_trap();
    for (size_t i = 0; i < reference.size(); ++i) {
        // The same bytes at the same place, not only equal text.
        if (lines[i].data() != reference[i].data() || lines[i].size() != reference[i].size())
            __builtin_trap();
    }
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
