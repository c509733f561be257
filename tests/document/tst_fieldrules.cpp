/*
 * Checks how leaving a form field copies its text into empty twin fields, which style box reaches
 * which field, and what the line-up, duplicate and clear-column actions change in a record and its
 * settings. The copy tests fill a Record from "name=text" pairs, run the function and compare the
 * whole record with an expected copy, so a write to an unlisted field fails as well. The table
 * tests walk TwinRules() and StyleRules() themselves, so rows added later are checked without new
 * test data. Tests that need a Record or Settings build their own, and no order of tests matters.
 */
#include "document/fieldrules.h"
#include "document/record.h"
#include "settings/settings.h"

#include <QTest>

using Fields = QList<Field>;
Q_DECLARE_METATYPE(Fields)

namespace {

// A name that FindItem does not know, or an item of another kind than Text, ends the whole run
// through qFatal. A typo in a data row thus cannot pass for a field that merely copies nothing.
// twinsOfOtherItems uses other kinds of items and so passes its names as plain strings.
Field fieldNamed(const QString &name)
{
    const std::optional<ItemRef> item = FindItem(name);
    if (!item || item->kind != ItemKind::Text)
        qFatal("not a named field: %s", qPrintable(name));
    // Relies on the id of a Text item being the numeric value of its Field.
    return Field(item->id);
}

// "edSurName4=Петров" pairs into a record.
void fill(Record &record, const QStringList &pairs)
{
    for (const QString &pair : pairs) {
        // Only the first '=' splits, so the text may contain more of them, and "edRukObrazUchCert=
        // " gives a text of one blank. Each pair needs its '=': with -1 both left(-1) and mid(0)
        // return the whole string.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        record.setText(fieldNamed(pair.left(eq)), pair.mid(eq + 1));
    }
}

} // namespace

class TestFieldRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "before" holds the texts in the record, "left" the field being left, "filled" the fields
    // that must receive its text. "filled" is compared as a list, so its order must be the order
    // in which FillEmptyTwins reports them. A twin that already has text must be missing from it.
    void twins_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("filled");

        // edSurName4 already holds "Петров" and keeps it, so "Иванов" goes only to the two surname
        // fields that are still empty.
        QTest::newRow("surname from the diploma, one twin taken")
            << 2 << QStringList{"edStudentDiplom1=Иванов", "edSurName4=Петров"} << "edStudentDiplom1"
            << QStringList{"edSurName", "edSurNameNPO"};
        QTest::newRow("surname from the NPO page")
            << 0 << QStringList{"edSurNameNPO=Иванов"} << "edSurNameNPO"
            << QStringList{"edStudentDiplom1", "edSurName", "edSurName4"};
        QTest::newRow("first name from the academic page")
            << 1 << QStringList{"edName4=Иван Иванович"} << "edName4"
            << QStringList{"edStudentDiplom2", "edName", "edNameNPO"};
        QTest::newRow("year of issue from page 2")
            << 2 << QStringList{"edYearOut=2012"} << "edYearOut" << QStringList{"edDateOutDiplom", "edYearOut8"};
        QTest::newRow("day of issue from page 3, the diploma's taken")
            << 2 << QStringList{"edDayOut8=5", "edDateOutDiplom1=7"} << "edDayOut8" << QStringList{"edDayOut"};
        QTest::newRow("month of issue from the diploma")
            << 2 << QStringList{"edDateOutDiplom2=марта"} << "edDateOutDiplom2"
            << QStringList{"edMonthOut", "edMonthOut8"};
        // edRukObrazUchCert holds one blank. That counts as filled, so it is neither overwritten
        // nor reported, while the two empty twins take "Сидоров".
        QTest::newRow("a single blank is text")
            << 2 << QStringList{"edRukObrazUch8=Сидоров", "edRukObrazUchCert= "} << "edRukObrazUch8"
            << QStringList{"edRukObrazUch", "edRukObrazUch2"};
        // Copying goes only outward from the field that is left. An empty edSurName does not pull
        // "Петров" from its twin.
        QTest::newRow("empty field left changes nothing")
            << 2 << QStringList{"edSurName4=Петров"} << "edSurName" << QStringList{};
        QTest::newRow("all twins taken") << 0
                                         << QStringList{"edRegNo=12", "edRegNoNPO=13", "edRegNoSequel=14"}
                                         << "edRegNo" << QStringList{};
        QTest::newRow("number of the diploma")
            << 0 << QStringList{"edNumToDiplNPO=СПА 0001"} << "edNumToDiplNPO"
            << QStringList{"edNumToDipl", "edNumToDiplSequel"};
        // This field receives text from edNumToDiplNPO, as the row above shows, but leaving it
        // passes nothing on.
        QTest::newRow("page 3's number has no rule of its own")
            << 2 << QStringList{"edNumToDiplSequel=СПА 0001"} << "edNumToDiplSequel" << QStringList{};
        QTest::newRow("page 3's registration number neither")
            << 2 << QStringList{"edRegNoSequel=12"} << "edRegNoSequel" << QStringList{};
        // The edition limits which field may start a copy, not which may receive one: here edOrder
        // is filled in edition 0, though leaving edOrder in that edition copies nothing.
        QTest::newRow("third name line from the diploma, any edition")
            << 0 << QStringList{"edStudentDiplom3=Иванович"} << "edStudentDiplom3"
            << QStringList{"edNameDiplPrj0", "edOrder", "edNameDiplPrjNPO0"};
        QTest::newRow("edOrder in edition 0 copies nothing")
            << 0 << QStringList{"edOrder=15-к"} << "edOrder" << QStringList{};
        QTest::newRow("edOrder in edition 1 copies nothing")
            << 1 << QStringList{"edOrder=3"} << "edOrder" << QStringList{};
        // The same field as in the two rows above, but in edition 2 its text is a third name line
        // and goes to the other three fields of that group.
        QTest::newRow("edOrder in edition 2")
            << 2 << QStringList{"edOrder=Иванович"} << "edOrder"
            << QStringList{"edStudentDiplom3", "edNameDiplPrj0", "edNameDiplPrjNPO0"};
        QTest::newRow("thesis title in edition 0 copies nothing")
            << 0 << QStringList{"edNameDiplPrj0=Тема"} << "edNameDiplPrj0" << QStringList{};
        // edOrder is taken by "Петрович", so it drops out and the remaining two keep their
        // relative order.
        QTest::newRow("third name line from the NPO page in edition 2")
            << 2 << QStringList{"edNameDiplPrjNPO0=Иванович", "edOrder=Петрович"} << "edNameDiplPrjNPO0"
            << QStringList{"edStudentDiplom3", "edNameDiplPrj0"};
        QTest::newRow("certificate holder to its supplement")
            << 0 << QStringList{"edStudentCertificate1=Иванов"} << "edStudentCertificate1"
            << QStringList{"edSurName7"};
        QTest::newRow("certificate supplement back to the certificate")
            << 2 << QStringList{"edAddName7=Иванович"} << "edAddName7" << QStringList{"edStudentCertificate3"};
        QTest::newRow("a field without twins")
            << 2 << QStringList{"edTown=Москва"} << "edTown" << QStringList{};
    }

    // The expected record is built by writing the text of the left field into every listed field
    // of a copy. The copies must be made before FillEmptyTwins runs, because it changes the record
    // it is given.
    void twins()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, before);
        QFETCH(QString, left);
        QFETCH(QStringList, filled);

        Record record;
        fill(record, before);
        Record expected = record;
        const Field from = fieldNamed(left);
        Fields expectedFilled;
        for (const QString &name : filled) {
            expected.setText(fieldNamed(name), record.text(from));
            expectedFilled << fieldNamed(name);
        }
        // By field and by the name the pages report: the same result.
        Record byName = record;
        QCOMPARE(FillEmptyTwins(record, from, edition), expectedFilled);
        QCOMPARE(FillEmptyTwins(byName, left, edition), expectedFilled);
        // The returned lists alone would not show a field that was changed but not reported, so
        // the whole records are compared too.
        QVERIFY(record == expected);
        QVERIFY(byName == expected);
    }

    // Names that are no plain text field, or no item at all. FillEmptyTwins by name must accept
    // each of them, return an empty list and leave the record as it was.
    void twinsOfOtherItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("group line") << "edSchool[1]";
        QTest::newRow("grid cell") << "DisciplineGrid[1].Discipline";
        QTest::newRow("memo") << "memoExamMore";
        QTest::newRow("trial") << "cbTrial";
        QTest::newRow("unknown") << "edNoSuchField";
        QTest::newRow("empty") << "";
    }
    void twinsOfOtherItems()
    {
        QFETCH(QString, name);
        Record record;
        // The result is ignored on purpose: some of these names cannot take the text. The snapshot
        // is taken afterwards, so the comparison holds whether or not something was stored.
        record.setText(name, QStringLiteral("Иванов"));
        const Record before = record;
        QVERIFY(FillEmptyTwins(record, name, 2).isEmpty());
        QVERIFY(record == before);
    }

    // Every fact's fields reach each other: leaving any of them fills the others.
    void twinTableIsConsistent()
    {
        for (const TwinRule &rule : TwinRules()) {
            // Compares addresses, so the lookup must return the table's own entry. A second rule
            // for the same field would fail here, since one field can lead to only one of the two.
            QVERIFY(TwinRuleFor(rule.left) == &rule);
            for (Field target : rule.targetList()) {
                // A field must not be its own twin, and the count below it rejects a target listed
                // twice. Either would spoil the list of filled fields that the caller gets.
                QVERIFY(target != rule.left);
                QCOMPARE(std::count(rule.targetList().begin(), rule.targetList().end(), target), 1);
                // Each target leads back, except the two page-3 fields without a rule.
                if (target == Field::edNumToDiplSequel || target == Field::edRegNoSequel)
                    continue;
                // With A leading to B, B needs a rule of its own that lists A exactly once. When
                // adding a field to one rule, add it to the rules of its twins as well.
                const TwinRule *back = TwinRuleFor(target);
                QVERIFY2(back, Info(target).name.data());
                QVERIFY(std::count(back->targetList().begin(), back->targetList().end(), rule.left) == 1);
            }
        }
    }

    void styleRules()
    {
        // The master box and the other boxes style nothing themselves.
        QVERIFY(!StyleRuleFor(Choice::cbBold_Diplom));
        QVERIFY(!StyleRuleFor(Choice::cbCopySign));
        QVERIFY(!StyleRuleFor(Choice::cbAddLineUp_Diplom));
        // A field takes its bold from one box at most, its italic from one box at most.
        std::array<int, FieldCount> bold{}, italic{};
        // Counts for every field how many rules name it, separately for bold and for italic. A bit
        // other than Bold is counted as italic.
        for (const StyleRule &rule : StyleRules())
            for (Field f : rule.fields)
                ++(rule.bit == StyleBit::Bold ? bold : italic)[size_t(f)];
        // A count of 2 would mean that two boxes set the same style of one field.
        QVERIFY(std::all_of(bold.begin(), bold.end(), [](int n) { return n <= 1; }));
        QVERIFY(std::all_of(italic.begin(), italic.end(), [](int n) { return n <= 1; }));
        // Italic reaches the dates of issue, bold does not.
        QCOMPARE(italic[size_t(Field::edDateOutDiplom)], 1);
        QCOMPARE(bold[size_t(Field::edDateOutDiplom)], 0);
        // A sum of 0 means that neither style reaches the registration number.
        QCOMPARE(bold[size_t(Field::edRegNoDiplom)] + italic[size_t(Field::edRegNoDiplom)], 0);
        QCOMPARE(bold[size_t(Field::edRegNoCertificate)] + italic[size_t(Field::edRegNoCertificate)], 0);
        QCOMPARE(bold[size_t(Field::edStudentCertificate3)], 1);
    }

    // The returned bool tells whether the record changed, not whether the setting did. Switching
    // on returns false although the flag flips, and switching off returns true only if
    // edTownDiplom0 had text to lose.
    void addLineUp()
    {
        Settings settings;
        Record record;
        record.setText(Field::edTownDiplom0, QStringLiteral("Министерство образования"));
        QVERIFY(!SetAddLineUp(settings, record, true));
        QVERIFY(settings.AddLineUp_Diplom);
        QCOMPARE(record.text(Field::edTownDiplom0), QStringLiteral("Министерство образования"));
        QVERIFY(SetAddLineUp(settings, record, false));
        QVERIFY(!settings.AddLineUp_Diplom);
        QCOMPARE(record.text(Field::edTownDiplom0), QString());
        // Already empty: nothing changes.
        QVERIFY(!SetAddLineUp(settings, record, false));
    }

    // The two flags stand for one choice and must change together in both directions.
    void duplicate()
    {
        Settings settings;
        SetDuplicate(settings, true);
        QVERIFY(settings.CopySign);
        QVERIFY(settings.DuplicateFlag);
        SetDuplicate(settings, false);
        QVERIFY(!settings.CopySign);
        QVERIFY(!settings.DuplicateFlag);
    }

    // "rows" is the row count expected for the grid. It follows lineCount only for DisciplineGrid
    // (54, 58 or 94); the others have 48, 26 and 34 rows here. Grid and column travel as int and
    // are cast back in the test.
    void clearColumn_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("rows");
        QTest::newRow("page 2, 54 lines, disciplines")
            << int(Grid::DisciplineGrid) << int(GridColumn::Discipline) << 54 << 54;
        QTest::newRow("page 2, 94 lines, grades")
            << int(Grid::DisciplineGrid) << int(GridColumn::Value) << 94 << 94;
        QTest::newRow("page 2, 58 lines, hours") << int(Grid::DisciplineGrid) << int(GridColumn::AudTime) << 58 << 58;
        QTest::newRow("page 3") << int(Grid::DisciplineGrid8) << int(GridColumn::AudTime) << 54 << 48;
        QTest::newRow("academic page") << int(Grid::DisciplineGrid4) << int(GridColumn::Value) << 54 << 26;
        QTest::newRow("certificate supplement")
            << int(Grid::DisciplineGrid7) << int(GridColumn::Discipline) << 54 << 34;
    }
    void clearColumn()
    {
        QFETCH(int, grid);
        QFETCH(int, column);
        QFETCH(int, lineCount);
        QFETCH(int, rows);
        Record record;
        record.createGrids(lineCount, {QStringLiteral("5 (отлично)")});
        // Gives every cell of every grid a text of its own, such as "1/3/0" for grid 1, row 3,
        // column 0, so a cell emptied by mistake can be told from its neighbours. Rows count from
        // 1, grids and columns from 0.
        for (int g = 0; g < GridCount; ++g)
            for (int r = 1; r <= record.rows(Grid(g)); ++r)
                for (int c = 0; c < GridColumnCount; ++c)
                    record.setCell(Grid(g), r, GridColumn(c), QStringLiteral("%1/%2/%3").arg(g).arg(r).arg(c));
        QCOMPARE(record.rows(Grid(grid)), rows);

        // Returns true when at least one cell had text. The loop then expects exactly the chosen
        // column of the chosen grid to be empty, over all its rows.
        QVERIFY(ClearGridColumn(record, Grid(grid), GridColumn(column)));
        for (int g = 0; g < GridCount; ++g)
            for (int r = 1; r <= record.rows(Grid(g)); ++r)
                for (int c = 0; c < GridColumnCount; ++c) {
                    const QString cell = record.cell(Grid(g), r, GridColumn(c));
                    if (g == grid && c == column)
                        QCOMPARE(cell, QString());
                    else
                        QCOMPARE(cell, QStringLiteral("%1/%2/%3").arg(g).arg(r).arg(c));
                }
        // A second click finds nothing to empty.
        QVERIFY(!ClearGridColumn(record, Grid(grid), GridColumn(column)));
    }
};

QTEST_APPLESS_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
