#pragma once
// What the sheet tests compare of a text box, and a record whose fields name themselves.
#include "document/catalogue.h"
#include "document/record.h"
#include "printing/report.h"

#include <QTest>

struct Geometry {
    int x, y, width, height, adjust;
    bool operator==(const Geometry &) const = default;
};

// A missing box compares as an impossible geometry.
inline Geometry GeometryOf(const TextBox *b)
{
    return b ? Geometry{b->x, b->y, b->width, b->height, b->adjust} : Geometry{-9999, -9999, 0, 0, -1};
}

namespace QTest {
template <> inline char *toString(const Geometry &g)
{
    return QTest::toString(QStringLiteral("(%1, %2) %3 x %4, adjust %5")
                               .arg(g.x).arg(g.y).arg(g.width).arg(g.height).arg(g.adjust));
}
} // namespace QTest

// Every text field of a page filled with "текст " and its own name.
inline Record FilledRecord(FormPage page)
{
    Record r;
    for (const FieldInfo &f : FieldTable)
        if (f.page == page && f.kind == ItemKind::Text) {
            const QString name = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
            r.setText(name, QStringLiteral("текст ") + name);
        }
    return r;
}
