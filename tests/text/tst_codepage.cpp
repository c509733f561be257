/*
 * Checks the Windows-1251 conversion in both directions, with text held as UTF-16 in QString. One
 * test pushes the full byte range through decode and encode, another compares fixed byte and text
 * pairs, and the last covers characters that have no byte in the code page. The two table-driven
 * tests take their rows from the slot of the same name ending in _data, which Qt Test runs first.
 */
#include "text/codepage.h"

#include <QTest>

class TestCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void available() { QVERIFY(cp1251::available()); }

    void allBytesRoundTrip()
    {
        // The size check pins one UTF-16 unit per byte, including 0x98, which Windows-1251 leaves
        // unassigned but which must still survive the round trip.
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = cp1251::decode(all);
        QCOMPARE(text.size(), 256);
        QVERIFY(cp1251::canEncode(text));
        QCOMPARE(cp1251::encode(text), all);
    }

    void knownLetters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper A..YA") << QByteArray("\xC0\xDF") << QStringLiteral("АЯ");
        QTest::newRow("lower a..ya") << QByteArray("\xE0\xFF") << QStringLiteral("ая");
        QTest::newRow("yo") << QByteArray("\xA8\xB8") << QStringLiteral("Ёё");
        QTest::newRow("numero, guillemets") << QByteArray("\xB9\xAB\xBB") << QStringLiteral("№«»");
        QTest::newRow("ascii") << QByteArray("Sup.ini") << QStringLiteral("Sup.ini");
        // Both sides pass the length 3, because a zero-terminated reading would stop after "a".
        QTest::newRow("NUL and EOF bytes") << QByteArray("a\0\x1A", 3) << QString::fromUtf16(u"a\u0000\u001A", 3);
    }
    void knownLetters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(cp1251::decode(bytes), text);
        QCOMPARE(cp1251::encode(text), bytes);
    }

    void unencodable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encodable");
        QTest::addColumn<QString>("kept");
        QTest::newRow("russian") << QStringLiteral("Иванов Пётр") << true << QStringLiteral("Иванов Пётр");
        QTest::newRow("cjk") << QStringLiteral("a中b") << false << QStringLiteral("ab");
        QTest::newRow("greek alpha") << QStringLiteral("α") << false << QString();
        QTest::newRow("euro sign") << QStringLiteral("€") << true << QStringLiteral("€");
        // The emoji is two UTF-16 units, and both halves must go, so only "x" is kept.
        QTest::newRow("emoji pair") << QStringLiteral("x😀") << false << QStringLiteral("x");
    }
    void unencodable()
    {
        QFETCH(QString, text);
        QFETCH(bool, encodable);
        QFETCH(QString, kept);
        QCOMPARE(cp1251::canEncode(text), encodable);
        QCOMPARE(cp1251::keepEncodable(text), kept);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
