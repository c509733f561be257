#pragma once
// Shared by the table fuzz targets: a zip made in memory from parts, and the promises
// every reading keeps, whatever the bytes.
#include "tables/readers.h"
#include "tables/table.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>

#include <QFile>
#include <QTemporaryFile>

#include <minizip/zip.h>

#include <cstdlib>

namespace fuzzcheck {

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Small limits keep each run quick; they are what is checked below.
inline TableLimits smallLimits()
{
    TableLimits limits;
    limits.maxUncompressedBytes = 1 << 20;
    limits.maxRows = 2000;
    limits.maxColumns = 300;
    limits.maxCells = 50000;
    return limits;
}

inline QByteArray zipOf(const QList<QPair<QString, QByteArray>> &parts)
{
    QTemporaryFile temporary;
    if (!temporary.open())
        return {};
    zipFile zip = zipOpen64(QFile::encodeName(temporary.fileName()).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    for (const auto &[name, data] : parts) {
        zip_fileinfo info{};
        // Stored, not deflated: the fuzzer's time goes to the readers.
        if (zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1)
            != ZIP_OK) {
            zipClose(zip, nullptr);
            return {};
        }
        zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    QFile written(temporary.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// Splits the fuzzer's bytes into pieces at each "\n#\n".
inline QList<QByteArray> pieces(QByteArrayView bytes)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf(QByteArrayView("\n#\n"), start);
        out.append(bytes.sliced(start, at < 0 ? bytes.size() - start : at - start).toByteArray());
        if (at < 0)
            return out;
        start = at + 3;
    }
}

// Reads `bytes` as a file named `name` and checks what the readers promise.
inline std::vector<TableSheet> readAndCheck(const QByteArray &bytes, const QString &name, const TableLimits &limits)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<TableSheet> sheets;
    QString reason;
    const bool ok = tables::ReadTableDevice(&buffer, name, &sheets, &reason, limits);
    check(ok == reason.isEmpty());
    check(ok == !sheets.empty());
    qint64 cells = 0;
    for (const TableSheet &sheet : sheets) {
        check(qint64(sheet.rows.size()) <= limits.maxRows);
        check(sheet.columnCount() <= limits.maxColumns);
        for (const std::vector<TableCell> &row : sheet.rows) {
            cells += qint64(row.size());
            for (const TableCell &cell : row) {
                switch (cell.kind) {
                case TableCell::Kind::Empty:
                    check(cell.text.isEmpty());
                    break;
                case TableCell::Kind::Date:
                    check(cell.date.isValid() && cell.text == cell.date.toString(u"dd.MM.yyyy"));
                    break;
                default:
                    check(!cell.text.isEmpty());
                    break;
                }
            }
        }
        check(sheet.at(-1, 0).kind == TableCell::Kind::Empty);
        check(sheet.at(int(sheet.rows.size()), 0).kind == TableCell::Kind::Empty);
    }
    check(cells <= limits.maxCells * qint64(sheets.size()));
    return sheets;
}

} // namespace fuzzcheck
