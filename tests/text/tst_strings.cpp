/*
 * Checks the text helpers one by one, from case folding, searching and splitting to number
 * parsing, path joining and Russian plural forms. Each table function fills named, typed columns,
 * and the test function of the same name runs once for every row, fetching the columns by those
 * names and types. The rows share no state, so a new case is just a new row. Many of them pin
 * return values for bad or empty input that callers can confuse with real results, such as 0, -1
 * or an empty string.
 */
#include "text/strings.h"

#include <QTest>

class TestStrings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lowerChar_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("latin") << "Z" << "z";
        QTest::newRow("cyrillic A") << "А" << "а";
        QTest::newRow("cyrillic YA") << "Я" << "я";
        // Ё lies outside the unbroken А to Я range, both in Unicode and in Windows-1251, so a
        // fixed offset from upper to lower case does not cover it.
        QTest::newRow("yo") << "Ё" << "ё";
        QTest::newRow("digit") << "7" << "7";
        QTest::newRow("already lower") << "ж" << "ж";
        // Stays as it is, although QChar::toLower would change it: the folding is limited to Latin
        // and Russian letters in these rows.
        QTest::newRow("other letter (Ukrainian I)") << "І" << "І";
    }
    void lowerChar()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // front() needs a non-empty string, so every row must hold a character here.
        QCOMPARE(QString(LowerChar1251(in.front())), out);
    }

    void findFolded_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        // Positions count from 1: the separator has index 1 in "a;b" and the result is 2. That
        // leaves 0 free to mean not found.
        QTest::newRow("separator") << ";" << "a;b" << 2;
        QTest::newRow("YO upper in pattern") << "ЁЛКА" << "x ёлка" << 3;
        // Е and Ё count as the same letter as well as both cases of each, so this text is found at
        // the third character.
        QTest::newRow("ye matches YO") << "елка" << "x Ёлка" << 3;
        QTest::newRow("absent") << "," << "a;b" << 0;
        // An empty pattern counts as not found, whereas QString::indexOf would report a match at
        // the start.
        QTest::newRow("empty pattern") << "" << "abc" << 0;
        QTest::newRow("latin case") << "SUP" << "x.sup" << 3;
    }
    void findFolded()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(int, pos);
        QCOMPARE(FindFolded(pattern, text), pos);
    }

    void splitAtChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("beforeFirst");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("beforeLast");
        QTest::addColumn<QString>("afterLast");
        QTest::newRow("two spaces") << "a b c" << " " << "a" << "b c" << "a b" << "c";
        // Without the separator, BeforeFirst and AfterLast return the whole text, while AfterFirst
        // and BeforeLast return an empty one.
        QTest::newRow("no space") << "abc" << " " << "abc" << "" << "" << "abc";
        QTest::newRow("no dot") << "abc" << "." << "abc" << "" << "" << "abc";
        // The first dot is at index 0 and the last at index 2. The dot that splits is dropped and
        // the other one is kept.
        QTest::newRow("at ends") << ".a." << "." << "" << "a." << ".a" << "";
        QTest::newRow("empty") << "" << "." << "" << "" << "" << "";
    }
    void splitAtChar()
    {
        QFETCH(QString, text);
        QFETCH(QString, c);
        QFETCH(QString, beforeFirst);
        QFETCH(QString, afterFirst);
        QFETCH(QString, beforeLast);
        QFETCH(QString, afterLast);
        QCOMPARE(BeforeFirst(text, c.front()), beforeFirst);
        QCOMPARE(AfterFirst(text, c.front()), afterFirst);
        QCOMPARE(BeforeLast(text, c.front()), beforeLast);
        QCOMPARE(AfterLast(text, c.front()), afterLast);
    }

    void trimChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("out");
        QTest::newRow("spaces both ends") << "  a b  " << " " << "a b";
        QTest::newRow("single space") << " " << " " << "";
        QTest::newRow("empty") << "" << " " << "";
        // Each end is stripped of however many quotes it has, two in front and one behind here;
        // they need not pair up.
        QTest::newRow("quotes") << "\"\"Иванов\"" << "\"" << "Иванов";
        QTest::newRow("inner kept") << "x;;y" << ";" << "x;;y";
    }
    void trimChar()
    {
        QFETCH(QString, text);
        QFETCH(QString, c);
        QFETCH(QString, out);
        QCOMPARE(TrimChar(text, c.front()), out);
    }

    void spaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("controls");
        QTest::addColumn<QString>("collapsed");
        // A run shrinks to one space but is not trimmed away at the ends, so " x " keeps a space
        // on both sides.
        QTest::newRow("runs") << "   x  " << "   x  " << " x ";
        // ControlsToSpaces replaces character by character, so CR LF becomes two spaces.
        // CollapseSpaces leaves control characters alone.
        QTest::newRow("CR LF") << "a\r\nb" << "a  b" << "a\r\nb";
        QTest::newRow("tab") << "a\tb" << "a b" << "a\tb";
        QTest::newRow("none") << "ab" << "ab" << "ab";
    }
    void spaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, controls);
        QFETCH(QString, collapsed);
        QCOMPARE(ControlsToSpaces(text), controls);
        QCOMPARE(CollapseSpaces(text), collapsed);
    }
    // The order matters: "a\r\nb" becomes "a  b" and then "a b". Collapsing first would find no
    // spaces to shrink and leave two.
    void controlsThenCollapse() { QCOMPARE(CollapseSpaces(ControlsToSpaces("a\r\nb")), QString("a b")); }

    void isInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("12") << "12" << true << 12;
        QTest::newRow("-3") << "-3" << true << -3;
        QTest::newRow(" +7") << " +7" << true << 7;
        // A dollar sign starts a hexadecimal number: 1 * 16 + 10 = 26.
        QTest::newRow("$1a") << "$1a" << true << 26;
        // Eight hex digits fill all 32 bits and are read as a signed value, hence -1 and not an
        // overflow.
        QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << true << -1;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("spaces only") << "   " << false << 0;
        QTest::newRow("1 2") << "1 2" << false << 0;
        // Spaces are accepted in front of a number, as in " +7", but not after it.
        QTest::newRow("trailing space") << "7 " << false << 0;
        QTest::newRow("-$1") << "-$1" << false << 0;
        QTest::newRow("overflow") << "2147483648" << false << 0;
        QTest::newRow("nine hex digits") << "$123456789" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("dollar only") << "$" << false << 0;
        QTest::newRow("cyrillic") << "5 (отлично)" << false << 0;
        // Forty digits overflow a 64-bit accumulator too, so the range has to be checked while
        // reading, not at the end.
        QTest::newRow("long digits") << QString(40, u'9') << false << 0;
    }
    void isInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        QCOMPARE(IsInteger(text), valid);
        // Invalid text has the value 0, so a caller has to ask IsInteger to tell it from a real
        // zero.
        QCOMPARE(IntegerValue(text), value);
    }

    void asciiNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minDigits");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<int>("value");
        QTest::newRow("day") << "05" << 1 << 2 << 5;
        QTest::newRow("year") << "2012" << 4 << 4 << 2012;
        QTest::newRow("too short") << "12" << 4 << 4 << -1;
        QTest::newRow("too long") << "123" << 1 << 2 << -1;
        QTest::newRow("empty") << "" << 1 << 3 << -1;
        QTest::newRow("sign") << "+5" << 1 << 3 << -1;
        QTest::newRow("space") << " 5" << 1 << 3 << -1;
        // QChar::isDigit accepts this character, so the digits must be compared with '0' to '9'
        // directly.
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0665)) << 1 << 3 << -1;
        // Any nine digits fit in an int, the largest being 999999999. With ten digits some values
        // would not.
        QTest::newRow("nine digits") << "999999999" << 1 << 9 << 999999999;
    }
    void asciiNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, minDigits);
        QFETCH(int, maxDigits);
        QFETCH(int, value);
        QCOMPARE(AsciiNumber(text, minDigits, maxDigits), value);
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("out");
        QTest::newRow("trailing separator") << "/opt/prog/" << "Sup.ini" << "/opt/prog/Sup.ini";
        QTest::newRow("no trailing separator") << "/opt/prog" << "Sup.ini" << "/opt/prog/Sup.ini";
        // No separator is added to an empty folder; "/Sup.ini" would point to the root.
        QTest::newRow("empty folder") << "" << "Sup.ini" << "Sup.ini";
        QTest::newRow("root") << "/" << "x" << "/x";
    }
    void joinPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, out);
        QCOMPARE(JoinPath(folder, name), out);
    }

    void extensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("changed"); // to "ini"
        QTest::newRow("list.csv") << "list.csv" << "csv" << "list.ini";
        QTest::newRow("a.cs (4 chars)") << "a.cs" << "" << "";
        // A name without a dot gives the literal text "(null)" as its extension, which differs
        // from the empty string expected for "a.cs" and "x.up".
        QTest::newRow("students") << "students" << "(null)" << "students.ini";
        QTest::newRow("empty") << "" << "(null)" << "";
        QTest::newRow("full path") << "/data/Ivanov.sup" << "sup" << "/data/Ivanov.ini";
        QTest::newRow("no ext in path") << "/data/Ivanov" << "(null)" << "/data/Ivanov.ini";
        QTest::newRow("a.sup") << "a.sup" << "sup" << "a.ini";
        QTest::newRow("x.up") << "x.up" << "" << "";
        QTest::newRow("dot in folder") << "/Data.old/Ivanov" << "old/Ivanov" << "/Data.ini";
    }
    void extensions()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QString, changed);
        QCOMPARE(ExtractExt(name), ext);
        QCOMPARE(ChangeExt(name, "ini"), changed);
    }

    void countWithNoun_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // The text serves as both the row's tag and its expected result. newRow takes a const char
        // *, so that is how it is stored.
        const QList<std::pair<int, const char *>> cases{
            {0, "0 строк"},      {1, "1 строка"},     {2, "2 строки"},     {4, "4 строки"},     {5, "5 строк"},
            {11, "11 строк"},    {12, "12 строк"},    {14, "14 строк"},    {21, "21 строка"},   {22, "22 строки"},
            {54, "54 строки"},   {58, "58 строк"},    {62, "62 строки"},   {94, "94 строки"},   {101, "101 строка"},
            {111, "111 строк"},  {112, "112 строк"},  {1001, "1001 строка"}, {-1, "-1 строка"}, {-12, "-12 строк"}};
        for (const auto &[n, text] : cases)
            QTest::newRow(text) << n << QString::fromUtf8(text);
    }
    void countWithNoun()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        // The noun forms go in the order for 1, for 2 to 4, and for the rest. The last digit
        // decides, except that 11 to 14 at the end take the third form: 21 has the first, 111 the
        // third, 1001 the first. The sign is ignored, so -1 goes like 1; the C++ remainder of a
        // negative number is negative, so the sign has to go before digits are compared.
        QCOMPARE(CountWithNoun(n, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк")), text);
    }
};

QTEST_GUILESS_MAIN(TestStrings)
#include "tst_strings.moc"
