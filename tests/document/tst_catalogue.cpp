/*
 * Checks the catalogue that links the text name of a form item to an ItemRef, along with the
 * tables of sizes, pages, text slots and captions around it. AllItems supplies the items, and over
 * that list ItemName and FindItem must undo each other, SlotOf must fill the text slots without
 * gaps, and ItemsOnPage must agree with PageOf. The static assertions resolve a few names during
 * compilation, so a wrong one stops the build before a test runs. The tests share no state and
 * depend on no order.
 */
#include "document/catalogue.h"
#include "document/record.h"

#include <QSet>
#include <QTest>

// Names resolve at compile time.
static_assert(ItemNamed("edTown") == ItemRef::field(Field::edTown));
static_assert(ItemNamed("edSchool[3]") == ItemRef::groupLine(LineGroup::edSchool, 3));
// The first line of this group is a field of its own, so the indexed name leads to the field and
// not to a group line. Code that handles group lines by kind doesn't meet it there.
static_assert(ItemNamed("edExamMoreNPO[1]") == ItemRef::field(Field::edExamMoreNPO1));
static_assert(ItemNamed("DisciplineGrid8[48].Value") == ItemRef::cell(Grid::DisciplineGrid8, 48, GridColumn::Value));
static_assert(ItemNamed("cbTrial") == ItemRef::trial());
// The final digit is part of the group's name. An index is given in square brackets, and a group's
// name without one means the whole group.
static_assert(ItemNamed("edReason4") == ItemRef::group(LineGroup::edReason4));

class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Goes through the whole list once. A repeated name is caught first, since FindItem could
    // return just one of the items that share it; comparing the item found then catches a name
    // that leads to a different one.
    void everyNameFindsItsItem()
    {
        QSet<QString> names;
        for (const ItemRef &item : AllItems()) {
            const QString name = ItemName(item);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            const std::optional<ItemRef> found = FindItem(name);
            QVERIFY2(found.has_value(), qPrintable(name));
            QVERIFY2(*found == item, qPrintable(name));
        }
    }

    void sizes()
    {
        QCOMPARE(Info(LineGroup::edSchool).lines, 6);
        QCOMPARE(Info(LineGroup::edExamMore).lines, 10);
        QCOMPARE(Info(LineGroup::edExamMoreNPO).lines, 7);
        QCOMPARE(Info(LineGroup::edSchool7).lines, 4);
        QCOMPARE(Info(Grid::DisciplineGrid).rows, 94);
        QCOMPARE(Info(Grid::DisciplineGrid8).rows, 48);
        QCOMPARE(Info(Grid::DisciplineGrid4).rows, 26);
        QCOMPARE(Info(Grid::DisciplineGrid7).rows, 34);
        // Fields and group lines own one slot each; edExamMoreNPO[1] is the field edExamMoreNPO1.
        int groupLines = 0;
        for (const LineGroupInfo &g : LineGroupTable)
            groupLines += g.lines;
        // The sum counts edExamMoreNPO[1] as a group line while FieldCount already has it as
        // edExamMoreNPO1, hence the one taken off.
        QCOMPARE(TextSlotCount, FieldCount + groupLines - 1);
        QCOMPARE(SlotOf(LineGroup::edExamMoreNPO, 1), SlotOf(Field::edExamMoreNPO1));
        QSet<int> slots;
        for (const ItemRef &item : AllItems()) {
            if (item.kind == ItemKind::GroupLine)
                slots.insert(int(SlotOf(LineGroup(item.id), item.index)));
            else if (item.kind == ItemKind::Text || item.kind == ItemKind::Memo || item.kind == ItemKind::HiddenText)
                slots.insert(int(SlotOf(Field(item.id))));
        }
        // The set drops repeats, so two items sharing a slot by mistake, or a slot that no item
        // uses, would leave it smaller than the total. Whole groups add nothing, as their lines
        // own the slots.
        QCOMPARE(slots.size(), TextSlotCount);
    }

    void lookUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::newRow("field") << "edTown" << true << int(ItemKind::Text) << int(FormPage::SupSpo);
        QTest::newRow("memo") << "memoExamMoreNPO" << true << int(ItemKind::Memo) << int(FormPage::SupNpo);
        QTest::newRow("hidden") << "edTimeLernNPO_0" << true << int(ItemKind::HiddenText) << int(FormPage::SupNpo);
        QTest::newRow("group") << "edSchool4" << true << int(ItemKind::LineGroup) << int(FormPage::Academ);
        QTest::newRow("group line") << "edSchool4[4]" << true << int(ItemKind::GroupLine) << int(FormPage::Academ);
        // The kind is Text, not GroupLine, although the name has an index: the reference is that
        // of the field.
        QTest::newRow("NPO exam line 1 by index") << "edExamMoreNPO[1]" << true << int(ItemKind::Text)
                                                  << int(FormPage::SupNpo);
        QTest::newRow("trial") << "cbTrial" << true << int(ItemKind::Trial) << int(FormPage::SupSpo);
        QTest::newRow("grid") << "DisciplineGrid8" << true << int(ItemKind::Grid) << int(FormPage::Page3);
        QTest::newRow("cell") << "DisciplineGrid[94].Value" << true << int(ItemKind::GridCell) << int(FormPage::Page2);
        QTest::newRow("check box") << "cbCopySignDbl" << true << int(ItemKind::CheckBox) << int(FormPage::Certificate);
        QTest::newRow("radio group") << "rgQualifyNPO" << true << int(ItemKind::RadioGroup) << int(FormPage::SupNpo);
        // Indexes start at 1, so for the six lines of edSchool both 0 and 7 are refused. The zeros
        // for kind and page are fillers that lookUp doesn't compare.
        QTest::newRow("line 0") << "edSchool[0]" << false << 0 << 0;
        QTest::newRow("line past the group") << "edSchool[7]" << false << 0 << 0;
        QTest::newRow("row past the grid") << "DisciplineGrid7[35].Value" << false << 0 << 0;
        QTest::newRow("unknown column") << "DisciplineGrid[1].Grade" << false << 0 << 0;
        QTest::newRow("cell without column") << "DisciplineGrid[1]" << false << 0 << 0;
        QTest::newRow("index on a field") << "edTown[1]" << false << 0 << 0;
        QTest::newRow("trailing text") << "edSchool[1]x" << false << 0 << 0;
        QTest::newRow("other case") << "edtown" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void lookUp()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(int, kind);
        QFETCH(int, page);
        const std::optional<ItemRef> item = FindItem(name);
        QCOMPARE(item.has_value(), found);
        // There is no item to dereference below when the name is unknown.
        if (!found)
            return;
        QCOMPARE(int(item->kind), kind);
        QCOMPARE(int(PageOf(*item)), page);
    }

    void pagesPartitionTheItems()
    {
        qsizetype total = 0;
        for (int p = 0; p < FormPageCount; ++p) {
            for (const ItemRef &item : ItemsOnPage(FormPage(p)))
                QCOMPARE(int(PageOf(item)), p);
            // The loop above shows that no item is listed under a wrong page; the sum then shows
            // when an item is missing from its page's list.
            total += qsizetype(ItemsOnPage(FormPage(p)).size());
        }
        QCOMPARE(total, qsizetype(AllItems().size()));
        // The whole group comes right before its lines.
        const auto spo = ItemsOnPage(FormPage::SupSpo);
        const auto it = std::find(spo.begin(), spo.end(), *FindItem(u"edSchool"));
        // Must come before the dereference of it + 1, which would be invalid if the group were not
        // found.
        QVERIFY(it != spo.end());
        QCOMPARE(ItemName(*(it + 1)), QStringLiteral("edSchool[1]"));
    }

    void choiceCaptions()
    {
        // A failed comparison leaves the test, so captions[3] below is not reached with fewer than
        // four captions.
        QCOMPARE(Info(Choice::rgProfEduType).captions.size(), size_t(4));
        const std::string_view last = Info(Choice::rgProfEduType).captions[3];
        // A string_view need not end in a zero byte, so its length is passed along with the
        // pointer.
        QCOMPARE(QString::fromUtf8(last.data(), qsizetype(last.size())), QStringLiteral("НПО (Альбомный лист)"));
        QCOMPARE(Info(Choice::cbAddLineUp_Diplom).kind, ItemKind::CheckBox);
        QVERIFY(!IsStoredKind(ItemKind::CheckBox));
        // A memo has a text slot, as sizes() counts it, yet it is not a stored kind. Having a slot
        // therefore doesn't mean that an item is stored.
        QVERIFY(!IsStoredKind(ItemKind::Memo));
        QVERIFY(IsStoredKind(ItemKind::GridCell));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
