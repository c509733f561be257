#pragma once
// Inside src/tables/: the readers behind ReadTableFile. Each fills its sheets or gives
// the reason it cannot, worded to follow "Не удалось прочитать таблицу «…»: ".
#include "tables/table.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

class QIODevice;

namespace tables {

class ZipBook;

// More sheets than a workbook has; a bound on what a hostile one can list.
constexpr int kMaxSheets = 1000;

bool ReadXlsx(ZipBook &book, std::vector<TableSheet> *sheets, QString *reason, const TableLimits &limits);
bool ReadOds(ZipBook &book, std::vector<TableSheet> *sheets, QString *reason, const TableLimits &limits);
// Text with separated values; `sheetName` names its one sheet.
bool ReadCsv(QByteArrayView bytes, const QString &sheetName, TableSheet *sheet, QString *reason,
             const TableLimits &limits);

// The table held by `device` (a file, or bytes in memory), its kind found by the
// content; `fileName` names a CSV file's sheet and breaks ties by its extension.
bool ReadTableDevice(QIODevice *device, const QString &fileName, std::vector<TableSheet> *sheets,
                     QString *reason, const TableLimits &limits);

} // namespace tables
