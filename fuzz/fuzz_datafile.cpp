// Reads any bytes as a data file in every layout, then checks that what the
// reader produced is stable: written and read again, it gives the same bytes.
#include "datafile/datafile.h"
#include "document/grades.h"
#include "document/record.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int LineCounts[] = {54, 62, 58, 94, 0};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks the settings; the rest is the file.
    const uint8_t pick = size > 0 ? data[0] : 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                               qsizetype(size > 0 ? size - 1 : 0));
    DataFileOptions options;
    options.edition = pick % 3;
    options.saveStyle = (pick / 3) % 3; // 2: grids not stored
    const int rows = LineCounts[(pick / 9) % 5];
    options.gridLines = (pick / 45) % 2 ? rows : 54; // sometimes a file longer than the grid

    static const QStringList grades = BuiltInGrades();
    for (DataFileVariant variant : {DataFileVariant::Current, DataFileVariant::OldLayout86, DataFileVariant::Version412,
                                    DataFileVariant::Version422, DataFileVariant::Version4233}) {
        Record record;
        record.createGrids(rows, grades);
        DecodeDataFile(bytes, record, variant, options);
        // Whether the bytes are this layout's data is told for any bytes.
        QByteArray copy = bytes.toByteArray();
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        (void)DataFileMismatch(buffer, variant, options);
        if (variant != DataFileVariant::Current)
            continue;
        // Once through the writer, the file is a fixed point of read + write.
        const DataFileOptions same{options.edition, options.saveStyle, rows};
        const QByteArray first = EncodeDataFile(record, same);
        Record again;
        again.createGrids(rows, grades);
        DecodeDataFile(first, again, DataFileVariant::Current, same);
        check(EncodeDataFile(again, same) == first);
    }
    return 0;
}
