// Any text and widths: the splitter must end and keep every non-space character in order.
#include "text/codepage.h"
#include "text/linesplit.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int A = int(int8_t(data[0]));
    const int B = int(int8_t(data[1]));
    const int C = int(int8_t(data[2]));
    const QString text = cp1251::decode(QByteArrayView(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3)));
    QStringList lines;
    SplitToLines(text, A, B, C, lines);
    QString joined = lines.join(QString());
    QString original = text;
    joined.remove(u' ');
    original.remove(u' ');
    if (joined != original)
        __builtin_trap();
    return 0;
}
