// Any bytes as an XLSX workbook. With the first byte even, the rest are the parts of a
// workbook (sheet, shared strings, styles, workbook; pieces split at "\n#\n") packed
// into a sound zip, so the XML readers get the fuzzer's attention; odd, the rest are
// the file itself, for the zip layer.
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
        fuzzcheck::readAndCheck(input.toByteArray(), QStringLiteral("fuzz.xlsx"), limits);
        return 0;
    }
    const QList<QByteArray> p = fuzzcheck::pieces(input);
    const auto piece = [&](int i, const char *fallback) { return i < p.size() ? p[i] : QByteArray(fallback); };
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    const QByteArray zip = fuzzcheck::zipOf({
        {QStringLiteral("[Content_Types].xml"), "<Types/>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), piece(0, "<worksheet/>")},
        {QStringLiteral("xl/sharedStrings.xml"), piece(1, "<sst/>")},
        {QStringLiteral("xl/styles.xml"), piece(2, "<styleSheet/>")},
        {QStringLiteral("xl/workbook.xml"),
         piece(3, "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                  "<workbookPr date1904=\"0\"/><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets></workbook>")},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
    });
    fuzzcheck::readAndCheck(zip, QStringLiteral("fuzz.xlsx"), limits);
    return 0;
}
