// Reads any bytes as each kind of list file with any separator and checks what
// the field splitting promises: every field keeps its place, so the fields and
// the separators between them give back the whole line.
#include "document/record.h"
#include "lists/disciplineslist.h"
#include "lists/listfile.h"
#include "lists/studentslist.h"
#include "text/codepage.h"
#include "text/strings.h"

#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkSplit(const QString &line, const QString &separator)
{
    QStringList fields;
    const int n = SplitFields(line, separator, fields);
    if (n == 0) {
        check(fields.size() == 1 && fields.first() == line);
        check(separator.isEmpty() || FindFolded(separator, line) == 0);
        return;
    }
    check(n >= 2 && fields.size() == n);
    qsizetype length = 0;
    for (const QString &f : fields)
        length += f.size();
    check(length + (n - 1) * separator.size() == line.size());
    // Each separator stands where the fields say, in any letter case.
    qsizetype at = 0;
    for (int i = 0; i + 1 < n; ++i) {
        check(line.mid(at, fields.at(i).size()) == fields.at(i));
        at += fields.at(i).size();
        check(FoldText(line.mid(at, separator.size())) == FoldText(separator));
        at += separator.size();
    }
    check(line.mid(at) == fields.constLast());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Byte 0: separator length (0..3) and edition; then the separator; the rest is the file.
    const uint8_t pick = size > 0 ? data[0] : 0;
    const size_t separatorLength = std::min<size_t>(pick % 4, size > 0 ? size - 1 : 0);
    const QString separator =
        cp1251::decode(QByteArrayView(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0), qsizetype(separatorLength)));
    const size_t start = (size > 0 ? 1 : 0) + separatorLength;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + start, qsizetype(size - start));
    const int edition = (pick / 4) % 3;
    const QDate today(2024, 6, 15);

    const QStringList lines = ListTextLines(bytes);
    check(lines.size() <= bytes.size());
    for (const QString &line : lines) {
        checkSplit(line, separator);
        if (const auto date = ReadBirthDate(line, separator, today))
            check(date->isValid());
    }

    Record record;
    record.createGrids(54, {});
    const QList<QStringList> rows = StudentsListRows(bytes, separator);
    int filled = 0;
    for (const QStringList &row : rows) {
        check(row.size() >= StudentsListColumns);
        if (filled++ < 4)
            FillStudentIntoRecord(record, row, edition, separator, today);
    }
    (void)StudentListLine(record, edition, separator);

    FillResults(bytes, separator, record);

    QStringList disciplines = DisciplinesFromBytes(bytes);
    TrimDisciplines(disciplines, separator);
    const int surplus = FillDisciplinesIntoRecord(disciplines, record);
    check(surplus == std::max(0, int(disciplines.size()) - 54 - 48));
    check(DisciplinesFromRecord(record).size() <= 54 + 48);
    return 0;
}
