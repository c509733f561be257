// Any bytes as a CSV file. Whatever is read, written back as CSV (every field quoted,
// UTF-8, the separator named) and read again, gives the same cells.
#include "tablecheck.h"

#include <cstddef>
#include <cstdint>

namespace {

QByteArray writeBack(const TableSheet &sheet)
{
    QString text = QStringLiteral("sep=;\n");
    for (const std::vector<TableCell> &row : sheet.rows) {
        QStringList fields;
        for (const TableCell &cell : row)
            fields << u'"' + QString(cell.text).replace(u'"', QStringLiteral("\"\"")) + u'"';
        text += fields.join(u';') + u'\n';
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TableLimits limits = fuzzcheck::smallLimits();
    fuzzcheck::readAndCheck(bytes, QStringLiteral("fuzz.csv"), limits);

    // The text reader itself, past the check that turns binary files away.
    TableSheet sheet;
    QString reason;
    if (!tables::ReadCsv(bytes, QStringLiteral("fuzz"), &sheet, &reason, limits)) {
        fuzzcheck::check(!reason.isEmpty());
        return 0;
    }
    for (const std::vector<TableCell> &row : sheet.rows) {
        for (const TableCell &cell : row)
            fuzzcheck::check(cell.kind == (cell.text.isEmpty() ? TableCell::Kind::Empty : TableCell::Kind::Text));
    }
    // UTF-16 text may hold halves of characters that no UTF-8 file can.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return 0;
    TableSheet again;
    fuzzcheck::check(tables::ReadCsv(writeBack(sheet), QStringLiteral("fuzz"), &again, &reason, limits));
    fuzzcheck::check(again.rows.size() == sheet.rows.size());
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        fuzzcheck::check(again.rows[r].size() == sheet.rows[r].size());
        for (size_t c = 0; c < sheet.rows[r].size(); ++c)
            fuzzcheck::check(again.rows[r][c].text == sheet.rows[r][c].text);
    }
    return 0;
}
