// The line rules of the converter: splitting at any line end, the block steps
// per source version and the rule for version 5.0.2.367.
#include "converter/rules.h"

#include <QTest>

using namespace supconv;

namespace {

// A source of `count` lines "L1".."Lcount", each ended by `lineEnd`.
QByteArray numberedSource(int count, const QByteArray &lineEnd = "\r\n")
{
    QByteArray bytes;
    // The text of a line is its own source number, so an output shows directly which lines were
    // kept, moved or dropped.
    for (int i = 1; i <= count; ++i)
        bytes += "L" + QByteArray::number(i) + lineEnd;
    return bytes;
}

// The output described as comma-separated runs: "a-b" for source lines a..b,
// "En" for n empty lines; every line ended by CR LF.
QByteArray describedOutput(const QByteArray &runs)
{
    QByteArray bytes;
    // For example "1-2,E1,4" gives L1, L2, an empty line and L4. A single number works because
    // split() then returns one element, which is both first and last. Adjacent runs such as
    // "82-85,86-90" produce the same bytes as "82-90"; the comma only marks where one block step
    // ends.
    for (const QByteArray &run : runs.split(',')) {
        if (run.startsWith('E')) {
            for (int i = run.mid(1).toInt(); i > 0; --i)
                bytes += "\r\n";
            continue;
        }
        const QList<QByteArray> ends = run.split('-');
        for (int i = ends.first().toInt(); i <= ends.last().toInt(); ++i)
            bytes += "L" + QByteArray::number(i) + "\r\n";
    }
    return bytes;
}

// Runs the two stages as the converter does: split the source, then apply the version's rule. The
// lines are views into the source bytes, so the source must stay alive and unchanged until
// ConvertLines() has returned.
QByteArray convert(const QByteArray &source, int version, int gridLines, bool *ok = nullptr)
{
    LineViews lines;
    SplitLines(source, lines);
    QByteArray out;
    const bool converted = ConvertLines(lines, version, gridLines, out);
    if (ok)
        *ok = converted;
    return out;
}

} // namespace

class TestSupRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        // An empty source has no lines at all, not one empty line. The length checks in tooShort()
        // depend on this difference.
        QTest::newRow("empty") << QByteArray() << L{};
        QTest::newRow("no line end") << QByteArray("a") << L{"a"};
        QTest::newRow("CR LF at end adds no line") << QByteArray("a\r\n") << L{"a"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << L{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb") << L{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << L{"a", "b", "c", "d"};
        // Only CR followed by LF counts as one end. Here LF ends "a", and the CR after it ends an
        // empty line.
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
        // The first CR stands alone and ends "a". The second pairs with the LF and ends the empty
        // line between them.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << L{"", ""};
        QTest::newRow("only CR") << QByteArray("\r") << L{""};
        // Lines are looked for sixteen bytes at a time: breaks on and across that edge.
        QTest::newRow("CR LF across sixteen bytes")
            << QByteArray(15, 'a') + "\r\n" + QByteArray(20, 'b') << L{QByteArray(15, 'a'), QByteArray(20, 'b')};
        // The first CR is byte 16 and the second is byte 17, the start of the next group. Both
        // must count, unlike the CR LF pair at the same place, which is one end.
        QTest::newRow("CR CR across sixteen bytes")
            << QByteArray(15, 'a') + "\r\r" + QByteArray(20, 'b') << L{QByteArray(15, 'a'), "", QByteArray(20, 'b')};
        QTest::newRow("LF as the seventeenth byte")
            << QByteArray(16, 'a') + "\n" + QByteArray(3, 'b') + "\r\n" << L{QByteArray(16, 'a'), "bbb"};
        QTest::newRow("long line without end") << QByteArray(50, 'z') << L{QByteArray(50, 'z')};
        // Twenty CR LF pairs, then a lone LF and a lone CR, make 22 ends and therefore 22 empty
        // lines.
        QTest::newRow("breaks only")
            << QByteArray("\r\n").repeated(20) + "\n\r" << L(22, QByteArray(""));
        // The explicit length 8 is needed because the data starts with NUL. Without it QByteArray
        // would stop at once and hold nothing.
        QTest::newRow("NUL, byte 26 and 0x80-0xFF kept")
            << QByteArray("\0\x1A\x80\xC0\xFF\r\n\x98", 8) << L{QByteArray("\0\x1A\x80\xC0\xFF", 5), "\x98"};
    }
    void splitLines()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<QByteArray>, lines);
        LineViews views;
        SplitLines(data, views);
        QList<QByteArray> got;
        // Copies each view into an array of its own, so the comparison is by content and a failure
        // can print the lines.
        for (const QByteArrayView &view : views)
            got.append(view.toByteArray());
        QCOMPARE(got, lines);
    }

    // Outputs of the block rules, spelled out run by run.
    void blockRules_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("sourceLines");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<QByteArray>("runs");
        // The grid block (lines 373..534) is past the end, so it adds nothing.
        QTest::newRow("4.1.2, 400 lines") << 1 << 400 << 54
                                          << QByteArray("1-35,E2,36-81,E3,82-85,86-90,E2,91-125,E1,126-127,E2,"
                                                        "128-131,132-249,250-372");
        QTest::newRow("4.1.2, whole") << 1 << 600 << 54
                                      << QByteArray("1-35,E2,36-81,E3,82-85,86-90,E2,91-125,E1,126-127,E2,"
                                                    "128-131,132-249,250-372,373-534");
        QTest::newRow("4.2.2 as 4.1.2") << 2 << 600 << 54
                                        << QByteArray("1-35,E2,36-81,E3,82-85,86-90,E2,91-125,E1,126-127,E2,"
                                                      "128-131,132-249,250-372,373-534");
        QTest::newRow("4.2.3.338") << 3 << 600 << 54
                                   << QByteArray("1-35,E2,36-81,E2,82-86,87-91,E2,92-126,E1,127-128,E1,"
                                                 "129-133,134-251,252-374,375-536");
        // Versions differ in where empty lines go and in how far the later blocks are shifted.
        // Here the grid starts at 379, yet it still has 162 lines and ends at 540.
        QTest::newRow("4.2.3.340") << 4 << 600 << 54
                                   << QByteArray("1-35,E2,36-81,82-88,89-93,E2,94-128,E1,129-130,E1,"
                                                 "131-137,138-255,256-378,379-540");
        QTest::newRow("4.2.3.344") << 5 << 600 << 54
                                   << QByteArray("1-35,E2,36-81,82-86,E2,87-121,122-123,124-241,242-364,365-526");
        // Lines 87-88 skipped; 89-93 and 94-97 copied before 2 empty lines.
        QTest::newRow("t = 6") << 6 << 600 << 54
                               << QByteArray("1-35,36-81,82-86,89-93,94-97,E2,98-132,133-134,135-252,253-375,"
                                             "376-537");
        // The grid grows with the row count: 3 x 94 = 282 lines, from 373 to 654. The 700 source
        // lines are enough to hold it.
        QTest::newRow("grid of 94 rows") << 1 << 700 << 94
                                         << QByteArray("1-35,E2,36-81,E3,82-85,86-90,E2,91-125,E1,126-127,E2,"
                                                       "128-131,132-249,250-372,373-654");
        // Every copy from the first one past the end adds nothing; inserts still add.
        QTest::newRow("30 lines") << 1 << 30 << 54 << QByteArray("1-30,E2,E3,E2,E1,E2");
        QTest::newRow("ends inside block 4") << 1 << 60 << 54 << QByteArray("1-35,E2,E3,E2,E1,E2");
    }
    void blockRules()
    {
        QFETCH(int, version);
        QFETCH(int, sourceLines);
        QFETCH(int, gridLines);
        QFETCH(QByteArray, runs);
        bool ok = false;
        QCOMPARE(convert(numberedSource(sourceLines), version, gridLines, &ok), describedOutput(runs));
        // A source that ends early still counts as converted once it has the minimum length, even
        // if most of its blocks added nothing.
        QVERIFY(ok);
    }

    void latestVersion_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    // 731 lines become 732 with an empty line 563, whatever the line ends were.
    void latestVersion()
    {
        QFETCH(QByteArray, lineEnd);
        const QByteArray out = convert(numberedSource(731, lineEnd), LastVersion, 54);
        QCOMPARE(out, describedOutput("1-562,E1,563-731"));
        QCOMPARE(out.count("\r\n"), 732);
    }

    void latestVersionKeepsLastLineWithoutEnd()
    {
        QByteArray source = numberedSource(600);
        source += "tail\x1A\xFF";
        QCOMPARE(convert(source, LastVersion, 54), describedOutput("1-562,E1,563-600") + "tail\x1A\xFF\r\n");
    }

    void tooShort_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("sourceLines");
        QTest::addColumn<bool>("converted");
        // The limits are tested from both sides: 30 lines for the older versions and 571 for
        // version 7. Version numbers outside 1 to 7 are refused whatever the length.
        QTest::newRow("t = 1, 29 lines") << 1 << 29 << false;
        QTest::newRow("t = 1, 30 lines") << 1 << 30 << true;
        QTest::newRow("t = 6, 29 lines") << 6 << 29 << false;
        QTest::newRow("t = 7, 570 lines") << 7 << 570 << false;
        QTest::newRow("t = 7, 571 lines") << 7 << 571 << true;
        QTest::newRow("t = 7, empty") << 7 << 0 << false;
        QTest::newRow("unknown version 0") << 0 << 800 << false;
        QTest::newRow("unknown version 8") << 8 << 800 << false;
    }
    void tooShort()
    {
        QFETCH(int, version);
        QFETCH(int, sourceLines);
        QFETCH(bool, converted);
        // Starts as the wrong answer, so the comparison fails if the flag is not set.
        bool ok = !converted;
        const QByteArray out = convert(numberedSource(sourceLines), version, 54, &ok);
        QCOMPARE(ok, converted);
        // A refusal must leave the output empty, since the walk writes such files with no content.
        QCOMPARE(out.isEmpty(), !converted);
    }

    // Bytes are never decoded: every value survives, in any line end style.
    void everyByteKept()
    {
        QByteArray line;
        // CR and LF are left out because they would split the line, which leaves 254 byte values.
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                line += char(b);
        QByteArray source;
        // Line ends alternate between CR and LF. A CR cannot merge with what follows it, because
        // the next line starts with byte 0, not with LF.
        for (int i = 0; i < 731; ++i)
            source += line + (i % 2 ? "\n" : "\r");
        const QByteArray out = convert(source, LastVersion, 54);
        // 731 lines of 254 bytes, plus 732 line ends of two bytes: 185674 + 1464 = 187138. The
        // extra end belongs to the inserted empty line.
        QCOMPARE(out.size(), 732 * 2 + 731 * line.size());
        QCOMPARE(out.left(line.size() + 2), line + "\r\n");
        QCOMPARE(out.count(line), 731);
    }
};

// The rules work on plain bytes, so no application object is created.
QTEST_APPLESS_MAIN(TestSupRules)
#include "tst_suprules.moc"
