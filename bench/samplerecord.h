#pragma once
// A record filled as a real student's: Russian words of typical length in every text,
// group lines and grid rows as full as on a real supplement.
#include "document/catalogue.h"
#include "document/record.h"

#include <iterator>

// A record whose every text looks like a real one: Russian words of typical length.
inline Record SampleRecord()
{
    static const char *const words[] = {"Государственное", "бюджетное", "образовательное", "учреждение", "среднего",
                                        "профессионального", "образования", "колледж", "Иванов", "Пётр",
                                        "Сергеевич", "техник", "программист", "15 июня 2011", "№ 123456"};
    Record r;
    r.rebuildDisciplineGrid(DisciplineGridCapacity, {});
    int w = 0;
    for (const FieldInfo &f : FieldTable) {
        if (f.kind != ItemKind::Text)
            continue;
        QString text;
        for (int i = 0; i < 3; ++i) {
            if (i)
                text += u' ';
            text += QString::fromUtf8(words[w++ % std::size(words)]);
        }
        r.setText(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())), text);
    }
    // Group lines and grid rows as full as on a real supplement.
    const auto twoWords = [&] {
        QString text = QString::fromUtf8(words[w++ % std::size(words)]);
        text += u' ';
        text += QString::fromUtf8(words[w++ % std::size(words)]);
        return text;
    };
    for (const ItemRef &item : AllItems()) {
        if (item.kind == ItemKind::GroupLine) {
            r.setText(item, twoWords());
        } else if (item.kind == ItemKind::GridCell) {
            if (item.column == GridColumn::Discipline)
                r.setText(item, twoWords());
            else if (item.column == GridColumn::AudTime)
                r.setText(item, QString::number(36 + item.index));
            else
                r.setText(item, QStringLiteral("4 (хорошо)"));
        }
    }
    return r;
}

