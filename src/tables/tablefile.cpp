// Which reader a file needs, found by its first bytes: a zip is a workbook (XLSX or
// ODS by the parts inside), an OLE compound file is an old or encrypted Excel file,
// text is CSV.
#include "tables/readers.h"
#include "tables/tablebuild.h"
#include "tables/zipbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tables {
namespace {

QString NotATableReason()
{
    return QStringLiteral("это не таблица XLSX, ODS или CSV. Сохраните ведомость в табличном редакторе "
                          "как книгу XLSX или ODS либо как текст CSV.");
}

// Chooses the reader by the names of the parts alone; whether those parts can be read is for the
// reader to find out. The book lives only for this call, so the sheets are filled before it
// returns.
bool ReadZip(QIODevice *device, const QString &fileName, std::vector<TableSheet> *sheets, QString *reason,
             const TableLimits &limits)
{
    ZipBook book(device, limits);
    if (!book.open(reason))
        return false;
    // The content types part is found in other Office packages too, so a text document under a
    // table's name also goes to ReadXlsx.
    const bool xlsx = book.has(QStringLiteral("xl/workbook.xml")) || book.has(QStringLiteral("xl/workbook.bin"))
                      || book.has(QStringLiteral("[Content_Types].xml"));
    const bool ods = book.has(QStringLiteral("content.xml")) || book.has(QStringLiteral("mimetype"));
    // The file name matters only when parts of both kinds are present: ".ods" then selects ODS,
    // and any other name XLSX.
    if (xlsx && (!ods || !fileName.endsWith(u".ods", Qt::CaseInsensitive)))
        return ReadXlsx(book, sheets, reason, limits);
    if (ods)
        return ReadOds(book, sheets, reason, limits);
    *reason = QStringLiteral("это архив ZIP, но не книга XLSX или ODS.");
    return false;
}

// Text that no spreadsheet would write as CSV: control bytes (a binary file) or markup
// (a web page or an XML table saved under a table's name).
bool LooksBinaryOrMarkup(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;  // UTF-16 text, whose bytes hold zeros
    // Only the first 64 KB are judged, which keeps the check cheap on a large file.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 1 << 16));
    qsizetype control = 0;
    for (const char c : head) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == 0)
            return true;
        // Tab, line breaks, form feed and the old end-of-file mark 0x1A do occur in text files and
        // are not held against them.
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A)
            ++control;
    }
    // More than one control byte in a hundred means binary: a full 64 KB head passes with 655 and
    // is refused with 656.
    if (control * 100 > head.size())
        return true;
    // A byte order mark and leading blanks are passed over, as they would hide the opening tag
    // from the comparisons below.
    QByteArrayView start = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    while (!start.isEmpty() && (start.front() == ' ' || start.front() == '\t' || start.front() == '\r' || start.front() == '\n'))
        start = start.sliced(1);
    return start.startsWith("<?xml") || start.startsWith("<!") || start.startsWith("<html") || start.startsWith("<HTML")
           || start.startsWith("%PDF") || start.startsWith("{\\rtf");
}

} // namespace

bool ReadTableDevice(QIODevice *device, const QString &fileName, std::vector<TableSheet> *sheets, QString *reason,
                     const TableLimits &limits)
{
    sheets->clear();
    reason->clear();
    // Peeking leaves the position unchanged, so the chosen reader still gets the file from its
    // first byte. Eight bytes are the length of the longest signature compared below.
    const QByteArray head = device->peek(8);
    if (head.isEmpty()) {
        *reason = QStringLiteral("файл пуст.");
        return false;
    }
    bool ok = false;
    // The second signature is that of an archive with no entries. Any other start with "PK" is
    // reported further down as a damaged archive.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) {
        ok = ReadZip(device, fileName, sheets, reason, limits);
    } else if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        *reason = QStringLiteral("это книга, защищённая паролем, или файл старого формата Excel (XLS). Откройте "
                                 "её в табличном редакторе и сохраните как книгу XLSX без пароля.");
    } else if (head.startsWith("PK")) {
        *reason = DamagedZipReason();
    } else {
        // One byte past the limit is asked for: getting it proves the file too large without
        // reading the rest, while a file of exactly the limit passes.
        const QByteArray bytes = device->read(limits.maxUncompressedBytes + 1);
        if (bytes.size() > limits.maxUncompressedBytes) {
            *reason = QStringLiteral("файл больше %1 МБ. Ведомость группы так много не занимает: "
                                     "возможно, это не та таблица.")
                          .arg(GroupedNumber(std::max<qint64>(1, limits.maxUncompressedBytes / (1024 * 1024))));
        } else if (LooksBinaryOrMarkup(bytes)) {
            *reason = NotATableReason();
        } else {
            TableSheet sheet;
            ok = ReadCsv(bytes, QFileInfo(fileName).completeBaseName(), &sheet, reason, limits);
            if (ok)
                sheets->push_back(std::move(sheet));
        }
    }
    // A reader may fail after filling some sheets, so they are dropped here, and a failure without
    // a reason gets the general one.
    if (!ok) {
        sheets->clear();
        if (reason->isEmpty())
            *reason = NotATableReason();
    }
    return ok;
}

} // namespace tables

bool ReadTableFile(const QString &path, std::vector<TableSheet> *sheets, QString *error, const TableLimits &limits)
{
    sheets->clear();
    QString reason;
    const QFileInfo info(path);
    QFile file(path);
    bool ok = false;
    // The order matters: only an existing regular file reaches open(), which could wait without
    // end on a named pipe.
    if (!info.exists())
        reason = QStringLiteral("файла нет.");
    else if (info.isDir())
        reason = QStringLiteral("это папка, а не файл.");
    else if (!info.isFile())
        reason = QStringLiteral("это не обычный файл.");
    else if (!file.open(QIODevice::ReadOnly))
        reason = QStringLiteral("файл не открывается (нет доступа или он занят другой программой).");
    else
        ok = tables::ReadTableDevice(&file, path, sheets, &reason, limits);
    // *error is written only on failure and may be null. The single arg() call keeps a "%2" within
    // the path from being replaced by the reason.
    if (!ok && error)
        *error = QStringLiteral("Не удалось прочитать таблицу «%1»: %2").arg(QDir::toNativeSeparators(path), reason);
    return ok;
}
