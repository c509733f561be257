// The report model: what the engine operations do to the page.
#include "printing/report.h"

#include <QTest>

// Exercises the report as plain data, with no layout or drawing. ResetReport creates the single
// page that boxes are then appended to, and the tests check the state each operation leaves
// behind. They also fix two promises the sheet builders rely on: boxes keep the order in which
// they were added, and a reference to a box stays usable while more are added.
class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newBoxHasTheDefaults()
    {
        Report r;
        r.ResetReport();
        // Five different numbers, so two swapped arguments cannot go unnoticed.
        const TextBox &b = r.AddTextBox(1, 2, 3, 4, 6);
        QCOMPARE(b.x, 1);
        QCOMPARE(b.y, 2);
        QCOMPARE(b.width, 3);
        QCOMPARE(b.height, 4);
        QCOMPARE(b.adjust, 6);
        QCOMPARE(b.fontName, QStringLiteral("Arial"));
        QCOMPARE(b.fontSize, 10);
        QVERIFY(!b.bold);
        QVERIFY(!b.italic);
        QVERIFY(b.wordWrap);
        QVERIFY(b.lines.isEmpty());
    }

    void resetLeavesOneEmptyPage()
    {
        Report r;
        QVERIFY(r.pages().empty());
        r.ResetReport();
        r.AddTextBox(0, 0, 10, 10);
        // The marker is added so that the second reset has something to forget; duplicateMarker()
        // must return null afterwards.
        r.AddDuplicateMarker(520, 18, 220, 18, 0);
        r.ResetReport();
        QCOMPARE(r.pages().size(), size_t(1));
        QVERIFY(r.pages().front().boxes.empty());
        QVERIFY(!r.duplicateMarker());
    }

    void boxesKeepTheirOrderAndReferences()
    {
        Report r;
        r.ResetReport();
        TextBox &first = r.AddTextBox(1, 0, 0, 0);
        // Adding 199 more boxes would make a container that moves its elements leave `first`
        // dangling.
        for (int i = 2; i <= 200; ++i)
            r.AddTextBox(i, 0, 0, 0);
        first.y = 77;  // builders move earlier boxes after adding more
        const auto &boxes = r.pages().front().boxes;
        QCOMPARE(boxes.size(), size_t(200));
        QCOMPARE(boxes.front().y, 77);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(boxes[size_t(i)].x, i + 1);
    }

    void lineOperations()
    {
        TextBox b;
        // Outer blanks, brackets and the ampersand are stored as they are, and an empty string
        // still counts as a line.
        AddLine(b, QStringLiteral("  [a] & {b}  "));
        AddLine(b, QString());
        QCOMPARE(b.lines, QStringList({QStringLiteral("  [a] & {b}  "), QString()}));
        SetText(b, QStringLiteral("Дубликат"));
        QCOMPARE(b.lines, QStringList{QStringLiteral("Дубликат")});
        // Unlike AddLine, SetText replaces what was there and splits the text at its line breaks.
        SetText(b, QStringLiteral("a\r\nb"));
        QCOMPARE(b.lines, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        ClearLines(b);
        QVERIFY(b.lines.isEmpty());
    }

    void duplicateMarker()
    {
        Report r;
        r.ResetReport();
        r.AddTextBox(0, 0, 10, 10);
        r.AddDuplicateMarker(520, 18, 220, 18, 0);
        const TextBox *m = r.duplicateMarker();
        QVERIFY(m);
        QCOMPARE(m->lines, QStringList{QStringLiteral("Дубликат")});
        QCOMPARE(m->fontSize, 10);
        QVERIFY(m->bold);
        QVERIFY(m->italic);
        QCOMPARE(m->x, 520);
        // The marker is an ordinary box on the page as well, so it counts with the first one.
        QCOMPARE(r.pages().front().boxes.size(), size_t(2));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
