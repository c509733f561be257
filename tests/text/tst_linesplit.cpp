/*
 * Checks the splitting of text into lines at spaces, from the rounding division up to the complete
 * split. CeilDiv and CutLines are compared with exact tables, and SplitToLines with a table, a
 * 200-character text and extreme widths. Both splitting functions fill a list passed by the
 * caller, and CutLines also returns a ratio of line lengths. Words are not broken at ordinary
 * widths, so a word longer than the width makes a line that is too long.
 */
#include "text/linesplit.h"

#include <QTest>

class TestLineSplit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The quotient is rounded towards positive infinity: 7/2 = 3.5 gives 4, and -7/2 = -3.5 gives
    // -3. A zero divisor gives 0 and does not trap.
    void ceilDiv_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("q");
        QTest::newRow("7/2") << 7 << 2 << 4;
        QTest::newRow("6/3") << 6 << 3 << 2;
        QTest::newRow("-7/2") << -7 << 2 << -3;
        QTest::newRow("7/-2") << 7 << -2 << -3;
        QTest::newRow("-7/-2") << -7 << -2 << 4;
        QTest::newRow("0/5") << 0 << 5 << 0;
        QTest::newRow("by zero") << 5 << 0 << 0;
        QTest::newRow("200/85") << 200 << 85 << 3;
    }
    void ceilDiv()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, q);
        QCOMPARE(CeilDiv(a, b), q);
    }

    // The ratio in these rows is the longest line divided by the shortest in whole numbers: "aaa
    // bbb" and "ccc" give 7/3 = 2. An empty line gives 0, and a text without lines gives 1.
    void cutLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("ratio");
        QTest::newRow("fits") << "abc def" << 7 << QStringList{"abc def"} << 1;
        QTest::newRow("empty text") << "" << 7 << QStringList{} << 1;
        QTest::newRow("space after cut dropped") << "aaa bbb ccc" << 7 << QStringList{"aaa bbb", "ccc"} << 2;
        QTest::newRow("space at cut dropped") << "abc def" << 4 << QStringList{"abc", "def"} << 1;
        QTest::newRow("two spaces at cut: one kept at start") << "abc  def" << 4 << QStringList{"abc", " def"} << 1;
        QTest::newRow("two spaces after cut: one kept") << "abcd  ef" << 4 << QStringList{"abcd", " ef"} << 1;
        // The first four characters, "ab c", would break a word, so the cut moves back to the
        // space and "cdef" goes down whole.
        QTest::newRow("broken word moves down") << "ab cdef" << 4 << QStringList{"ab", "cdef"} << 2;
        // With no space to cut at, the word takes a line of 10 characters despite the width of 4.
        // The space after it stays at the start of the next line.
        QTest::newRow("long word stays whole") << "abcdefghij kl" << 4 << QStringList{"abcdefghij", " kl"} << 3;
        QTest::newRow("leading space then long word") << " abcdef gh" << 4 << QStringList{"abcdef", " gh"} << 2;
        QTest::newRow("long word at end") << "ab abcdefgh" << 4 << QStringList{"ab", "abcdefgh"} << 4;
        QTest::newRow("empty line gives ratio 0") << "a  b" << 1 << QStringList{"a", "", "b"} << 0;
    }
    void cutLines()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QFETCH(int, ratio);
        // The list starts with an old entry to show that it is cleared, even for an empty text.
        QStringList out{"stale"};
        QCOMPARE(CutLines(text, width, out), ratio);
        QCOMPARE(out, lines);
    }

    void splitToLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("A");
        QTest::addColumn<int>("B");
        QTest::addColumn<QStringList>("lines");
        const QString t34 = QStringLiteral("Техник-программист по профилю ИТ");
        QTest::newRow("short text, 0.8 rule") << t34 << 85 << 4 << QStringList{t34};
        const QString t85 = QString(40, u'а') + u' ' + QString(44, u'б');
        QTest::newRow("exactly A characters") << t85 << 85 << 1 << QStringList{t85};
        // A plain cut at 20 would give lines of 19 and 4 characters; the expected split is 14 and
        // 9.
        QTest::newRow("even spread over two lines") << "aaaa bbbb cccc dddd eeee" << 20 << 3
                                                    << QStringList{"aaaa bbbb cccc", "dddd eeee"};
        // 14 characters at width 10 need two lines although B is 1. The text is still kept whole,
        // so B does not cap the number of lines.
        QTest::newRow("more lines than B: plain cut at A") << "aaaa bbbb cccc" << 10 << 1
                                                           << QStringList{"aaaa bbbb", "cccc"};
    }
    void splitToLines()
    {
        QFETCH(QString, text);
        QFETCH(int, A);
        QFETCH(int, B);
        QFETCH(QStringList, lines);
        QStringList out{"stale"};
        SplitToLines(text, A, B, 5, out);
        QCOMPARE(out, lines);
    }

    // 200 characters, A = 85, B = 4: three lines at most, words never broken.
    void twoHundredCharacters()
    {
        QStringList words;
        for (int i = 0; i < 39; ++i)
            words << QStringLiteral("сл%1").arg(i % 10) + u'о';
        QString text = words.join(u' ');
        // 39 words of 4 letters with 38 spaces make 194 characters; one more space and 5 letters
        // bring the text to 200.
        text += u' ' + QString(200 - text.size() - 1, u'я');
        QCOMPARE(text.size(), 200);

        QStringList first;
        CutLines(text, 68, first);
        for (const QString &line : first)
            QVERIFY2(line.size() <= 68, qPrintable(line));
        // Joining with single spaces restores the text only if each cut dropped exactly one space
        // and no line kept one at its edge.
        QCOMPARE(first.join(u' '), text);

        QStringList lines;
        SplitToLines(text, 85, 4, 5, lines);
        // 200 characters at 85 per line round up to 3 lines.
        QVERIFY(lines.size() <= 3);
        for (const QString &line : lines)
            QVERIFY2(line.size() <= 85, qPrintable(line));
        QCOMPARE(lines.join(u' '), text);
    }

    // Widths below 1 are never passed by the program; they must still end.
    void degenerateWidths_data()
    {
        QTest::addColumn<int>("A");
        QTest::addColumn<int>("B");
        QTest::newRow("zero width") << 0 << 3;
        QTest::newRow("negative width") << -5 << 3;
        QTest::newRow("zero lines") << 10 << 0;
        QTest::newRow("width 1") << 1 << 1;
        QTest::newRow("width 3 (A-3 = 0)") << 3 << 2;
    }
    void degenerateWidths()
    {
        QFETCH(int, A);
        QFETCH(int, B);
        const QString text = QStringLiteral("ab cd  ef ghijkl m");
        QStringList lines;
        SplitToLines(text, A, B, 5, lines);
        QVERIFY(!lines.isEmpty());
        // Cuts may drop spaces, so both sides are compared without them: the letters must all
        // remain, once and in order, wherever the lines were cut.
        QString rejoined = lines.join(QString());
        rejoined.remove(u' ');
        QString letters = text;
        letters.remove(u' ');
        QCOMPARE(rejoined, letters);
    }
};

QTEST_GUILESS_MAIN(TestLineSplit)
#include "tst_linesplit.moc"
