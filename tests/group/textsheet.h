// A table sheet of text cells for the group tests, written row by row; an empty text is
// an empty cell.
#pragma once

#include "tables/table.h"

#include <QList>
#include <QStringList>

inline TableSheet sheetOf(const QList<QStringList> &rows, const QString &name = QStringLiteral("Лист1"))
{
    TableSheet sheet;
    sheet.name = name;
    for (const QStringList &row : rows) {
        std::vector<TableCell> cells;
        for (const QString &text : row) {
            TableCell cell;
            cell.kind = text.isEmpty() ? TableCell::Kind::Empty : TableCell::Kind::Text;
            cell.text = text;
            cells.push_back(cell);
        }
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}
