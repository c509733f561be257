/*
 * Checks how IniFile parses, edits and saves INI text, with emphasis on leaving untouched bytes
 * exactly as they were. The in-memory tests go from bytes through fromBytes to reads or writes,
 * then compare toBytes with an exact expected byte string. The disk tests load and save inside a
 * QTemporaryDir of their own, so no state passes from one test to another. Functions ending in
 * _data fill a table, and Qt Test runs the function of the same name once per row. The expected
 * bytes fix both line ends and line order, so a change in how IniFile writes shows up here.
 */
#include "settings/inifile.h"

#include "text/codepage.h"

#include "../testfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Taking the array by reference keeps its length N, so bytes after an embedded NUL survive; a
// plain const char pointer would stop at the first NUL. N counts the terminator, hence N - 1: for
// "k\0=1" N is 6 and the result has 5 bytes.
template <size_t N>
QByteArray bytesOf(const char (&literal)[N])
{
    return QByteArray(literal, qsizetype(N - 1));
}
QByteArray fixture() { return fileBytes(QStringLiteral(SUPLENT_FIXTURES "/ini/sample.ini")); }
} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Column names and types must match the QFETCH calls in readInteger, since Qt Test looks them
    // up by name at run time.
    void readInteger_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("blanks around value") << "Settings" << "SuplentVersion" << 2;
        QTest::newRow("names ignore case") << "SETTINGS" << "suplentversion" << 2;
        // The key stands indented in the fixture, so leading blanks are not part of its name; 0x3
        // reads as 3.
        QTest::newRow("indented key, hex") << "settings" << "mode_N_Discipl" << 3;
        QTest::newRow("hex with 0X") << "Settings" << "HexUpper" << 255;
        QTest::newRow("negative") << "Settings" << "Negative" << -7;
        // The fixture holds 12abc. The number before the letters is not taken: the value must be a
        // number as a whole, or the default is returned.
        QTest::newRow("invalid gives default") << "Settings" << "BadNumber" << 99;
        QTest::newRow("text gives default") << "Settings" << "UnknownKey" << 99;
        QTest::newRow("absent key") << "Settings" << "Nothing" << 99;
        QTest::newRow("absent section") << "Nowhere" << "x" << 99;
        QTest::newRow("other section") << "Custom" << "X" << 1;
    }
    void readInteger()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, value);
        const IniFile ini = IniFile::fromBytes(fixture());
        // No number expected from the fixture is 99, so a result of 99 can come only from the
        // default.
        QCOMPARE(ini.readInteger(section, key, 99), value);
    }

    void readBool()
    {
        // Any non-zero integer counts as true, -1 included, while a word such as yes is not a
        // number and yields the default.
        const IniFile ini = IniFile::fromBytes("[a]\r\nzero=0\r\none=1\r\nminus=-1\r\nbad=yes\r\n");
        // Each default here is the opposite of the stored value, so a read that fell back to it
        // would fail. The key "bad" is read with both defaults to show that the result follows
        // them.
        QCOMPARE(ini.readBool("a", "zero", true), false);
        QCOMPARE(ini.readBool("a", "one", false), true);
        QCOMPARE(ini.readBool("a", "minus", false), true);
        QCOMPARE(ini.readBool("a", "bad", true), true);
        QCOMPARE(ini.readBool("a", "bad", false), false);
        QCOMPARE(ini.readBool("a", "absent", true), true);
    }

    void readStringIsCut()
    {
        // The value has to be longer than MaxStringLength for the cut to show; raise 5000 if that
        // limit ever grows past it.
        const QByteArray value(5000, 'x');
        const IniFile ini = IniFile::fromBytes("[s]\r\nlong=" + value + "\r\n");
        QCOMPARE(ini.readString("s", "long").size(), IniFile::MaxStringLength);
    }

    void readCyrillic()
    {
        // The file's bytes are code page 1251, and readString must turn them back into Unicode.
        // Section and key are asked for in other letter case than they are stored.
        const IniFile ini = IniFile::fromBytes(cp1251::encode(u"[Lists]\r\nPath2CSV=/дом/Список.csv\r\n"));
        QCOMPARE(ini.readString("lists", "path2csv"), QStringLiteral("/дом/Список.csv"));
    }

    // Files edited by hand or on other machines read as Windows reads them.
    void readAsWindows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QByteArray s = "[Settings]\r\n";
        QTest::newRow("double quotes") << cp1251::encode(u"[Program]\r\nPath2CSV=\"C:\\Мои документы\\list.csv\"\r\n")
                                       << "Program" << "Path2CSV" << QStringLiteral("C:\\Мои документы\\list.csv");
        QTest::newRow("quoted separator") << QByteArray("[Program]\r\nSplitField=\";\"\r\n") << "Program"
                                          << "SplitField" << ";";
        QTest::newRow("single quotes, blanks outside") << s + "DeltaX1 =  '5' \r\n" << "Settings" << "DeltaX1" << "5";
        QTest::newRow("blanks inside quotes kept") << s + "k=\" a \"\r\n" << "Settings" << "k" << " a ";
        QTest::newRow("empty quotes") << s + "k=\"\"\r\n" << "Settings" << "k" << "";
        // The single character is both first and last here, so stripping a pair needs a length of
        // at least two.
        QTest::newRow("one quote only") << s + "k=\"\r\n" << "Settings" << "k" << "\"";
        QTest::newRow("unmatched quotes") << s + "k=\"a'\r\n" << "Settings" << "k" << "\"a'";
        QTest::newRow("quote at one end") << s + "k=\"a\r\n" << "Settings" << "k" << "\"a";
        // Stripping is done once, not repeated: ""a"" loses its outer pair and reads as "a" with
        // quotes.
        QTest::newRow("two pairs: outer one only") << s + "k=\"\"a\"\"\r\n" << "Settings" << "k" << "\"a\"";
        QTest::newRow("quotes inside") << s + "k=a \"b\" c\r\n" << "Settings" << "k" << "a \"b\" c";
        QTest::newRow("lone CR ends a line") << QByteArray("[Settings]\rSuplentVersion=1\rSaveStyle=1\r")
                                             << "Settings" << "SaveStyle" << "1";
        QTest::newRow("lone CR before a section") << QByteArray("[a]\rk=1\r[Settings]\rk=2") << "Settings" << "k" << "2";
        QTest::newRow("mixed line ends") << QByteArray("[Settings]\nk=1\r\nm=2\rn=3") << "Settings" << "n" << "3";
        // The mark sits directly before the bracket; unless it is skipped, the first line is not
        // seen as a section header and its keys are lost.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Settings]\r\nSuplentVersion=1\r\n") << "Settings"
                                         << "SuplentVersion" << "1";
        QTest::newRow("byte-order mark, comment first") << QByteArray("\xEF\xBB\xBF; mine\r\n[Settings]\r\nk=1\r\n")
                                                        << "Settings" << "k" << "1";
    }
    void readAsWindows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const IniFile ini = IniFile::fromBytes(bytes);
        // The default differs from every expected value, so a key with empty quotes, which must
        // read as an empty string, cannot be mistaken for a missing one.
        QCOMPARE(ini.readString(section, key, QStringLiteral("absent")), value);
        // Reading strips quotes, blanks and the mark only from the result; the stored bytes stay
        // as loaded.
        QCOMPARE(ini.toBytes(), bytes);
    }

    // Quotes read away are not written: a value replaced keeps the file's form.
    void quotedValueReplaced()
    {
        IniFile ini = IniFile::fromBytes("[Program]\r\nSplitField=\";\"\r\n");
        ini.writeString("Program", "SplitField", ",");
        QCOMPARE(ini.toBytes(), QByteArray("[Program]\r\nSplitField=,\r\n"));
        // Quotes in a written value go to the file as given, and the next read strips them. A
        // value wrapped in quotes therefore does not come back as it was written.
        ini.writeString("Program", "SplitField", "'x'");
        QCOMPARE(ini.readString("Program", "SplitField"), QStringLiteral("x"));
    }

    // Writing into such files keeps each line's own end and never repeats a section.
    void writeKeepsForeignLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Settings]\r\nSaveStyle=0\r\n")
                                         << QByteArray("\xEF\xBB\xBF[Settings]\r\nSaveStyle=1\r\nNew=2\r\n");
        // The replaced line keeps its CR, while the added line gets CRLF and lands before the next
        // header.
        QTest::newRow("lone CRs") << QByteArray("[Settings]\rSaveStyle=0\r[Program]\rk=v\r")
                                  << QByteArray("[Settings]\rSaveStyle=1\rNew=2\r\n[Program]\rk=v\r");
        QTest::newRow("last line ends with CR") << QByteArray("[Settings]\r\nSaveStyle=0\r")
                                                << QByteArray("[Settings]\r\nSaveStyle=1\rNew=2\r\n");
    }
    void writeKeepsForeignLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        IniFile ini = IniFile::fromBytes(bytes);
        ini.writeInteger("Settings", "SaveStyle", 1);
        ini.writeInteger("Settings", "New", 2);
        QCOMPARE(ini.toBytes(), written);
        // Compares the sections held in memory with those of a fresh parse, so a second [Settings]
        // or a header missed at a lone CR would show.
        QCOMPARE(ini.sections(), IniFile::fromBytes(written).sections());
    }

    void unchangedIsByteIdentical()
    {
        const QByteArray bytes = fixture();
        QCOMPARE(IniFile::fromBytes(bytes).toBytes(), bytes);
        // Covers text before the first section, three kinds of line, a blank line and a last line
        // without an end.
        const QByteArray odd = bytesOf("no line end\rlone CR\n\n[x]\nk=v");
        QCOMPARE(IniFile::fromBytes(odd).toBytes(), odd);
    }

    void writeKeepsEverythingElse()
    {
        IniFile ini = IniFile::fromBytes(fixture());
        ini.writeInteger("SETTINGS", "suplentversion", 1);  // replaced in place, spelling kept
        ini.writeString("Settings", "NewKey", "новое");     // appended after the section's last line
        ini.writeInteger("Fresh", "A", 5);                  // new section at the end
        // The blank before the equals sign and the indent of mode_N_Discipl survive, and NewKey
        // goes above the blank line that closes [Settings], not below it.
        const QByteArray expected = cp1251::encode(
            u"; Suplent settings kept by hand\r\n[Settings]\r\nSuplentVersion =1\r\n  mode_N_Discipl=0x3\r\n"
            u"BadNumber=12abc\r\nHexUpper=0XFF\r\nNegative=-7\r\nUnknownKey=keep me\r\nNewKey=новое\r\n\r\n"
            u"[custom]\r\nx=1\r\n[Fresh]\r\nA=5\r\n");
        QCOMPARE(ini.toBytes(), expected);
        QCOMPARE(IniFile::fromBytes(ini.toBytes()).readString("settings", "newkey"), QStringLiteral("новое"));
    }

    // A section goes whole, its header to the next section's; the rest stays byte for byte.
    void eraseSection()
    {
        // The comment and the blank line after PrinterDeltaX belong to the erased section. The
        // last section ends at the end of the data, even without a line end, and erasing an
        // unknown name changes nothing.
        IniFile ini = IniFile::fromBytes("[a]\r\nx=1\r\n[Printer P]\r\n; note\r\nPrinterDeltaX=3\r\n\r\n[b]\r\ny=2");
        ini.eraseSection("printer p");
        QCOMPARE(ini.toBytes(), QByteArray("[a]\r\nx=1\r\n[b]\r\ny=2"));
        ini.eraseSection("none");
        ini.eraseSection("B");
        QCOMPARE(ini.toBytes(), QByteArray("[a]\r\nx=1\r\n"));
        QVERIFY(!ini.sectionExists("b"));
        QCOMPARE(ini.readInteger("a", "x", 0), 1);
    }

    void writeAfterFileWithoutLineEnd()
    {
        // The last line must first be given its end; otherwise the new key would run into it as
        // k=1m=2.
        IniFile ini = IniFile::fromBytes("[a]\r\nk=1");
        ini.writeInteger("a", "m", 2);
        ini.writeInteger("b", "n", 3);
        QCOMPARE(ini.toBytes(), QByteArray("[a]\r\nk=1\r\nm=2\r\n[b]\r\nn=3\r\n"));
    }

    void valueWithLineBreakStaysOneLine()
    {
        IniFile ini;
        ini.writeString("s", "k", "a\r\n[evil]\nx=1");
        // Each CR or LF becomes one space, so CRLF leaves two spaces and a lone LF one. Left as
        // they are, the breaks would start a new section when the file is read again.
        QCOMPARE(ini.toBytes(), QByteArray("[s]\r\nk=a  [evil] x=1\r\n"));
        QVERIFY(!ini.sectionExists("evil"));
    }

    // A settings file that is a FIFO is not opened (that would wait forever) and
    // not written over: the error says what it is.
    void fifoIsNeitherReadNorReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        bool exists = false;
        QString error;
        IniFile ini = IniFile::load(path, &exists, &error);
        // The path counts as existing although nothing could be read from it, so a caller can tell
        // this from a first start without a settings file.
        QVERIFY(exists);
        QVERIFY2(error.contains(path) && error.contains(QStringLiteral("Это именованный канал (FIFO), а не файл.")),
                 qPrintable(error));
        ini.writeInteger("Settings", "SuplentVersion", 2);
        QVERIFY(!ini.save(path, &error));
        QVERIFY2(error.contains(QStringLiteral("это именованный канал (FIFO), а не файл")), qPrintable(error));
        // A save that replaced the FIFO by renaming a new file over it would make this a regular
        // file.
        QVERIFY(!QFileInfo(path).isFile());
    }

    void newFileStartsWithFirstSection()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        // Starts as true so that load has to clear it for the missing file.
        bool exists = true;
        IniFile ini = IniFile::load(path, &exists);
        QVERIFY(!exists);
        ini.writeInteger("Settings", "SuplentVersion", 2);
        ini.writeString("Lists", "Separator", ";");
        QString error;
        QVERIFY(ini.save(path, &error));
        // Sections appear in the order they were first written, with no blank line before the
        // first one.
        QCOMPARE(fileBytes(path), QByteArray("[Settings]\r\nSuplentVersion=2\r\n[Lists]\r\nSeparator=;\r\n"));
    }

    void failedSaveKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        writeBytes(path, "[old]\r\nk=1\r\n");
        // A path whose folder is a regular file cannot be written, even by root.
        const QString bad = path + "/inner.ini";
        IniFile ini = IniFile::load(path);
        ini.writeInteger("old", "k", 2);
        QString error;
        QVERIFY(!ini.save(bad, &error));
        QVERIFY2(error.contains(bad), qPrintable(error));
        QCOMPARE(fileBytes(path), QByteArray("[old]\r\nk=1\r\n"));
    }

    // Closing the program saves its settings every time; a file that would come
    // out the same is not written again (no sync to the disk, its time stays).
    void unchangedFileIsNotRewritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sup.ini");
        writeBytes(path, "[s]\r\nk=1\r\n");
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            // The time can be set only through an open file. The block closes it before load, so
            // the later check sees only what save does.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        IniFile ini = IniFile::load(path);
        // Writing the value already stored must leave the content equal to the file on disk.
        ini.writeInteger("s", "k", 1);
        // Starts non-empty to show that a successful save clears the error, even when it writes
        // nothing.
        QString error = QStringLiteral("x");
        QVERIFY(ini.save(path, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(QFileInfo(path).lastModified().toUTC(), old);

        ini.writeInteger("s", "k", 2);
        QVERIFY(ini.save(path, &error));
        QCOMPARE(fileBytes(path), QByteArray("[s]\r\nk=2\r\n"));
        QVERIFY(QFileInfo(path).lastModified().toUTC() != old);
    }

    void duplicatesUseFirst()
    {
        // Duplicates occur twice: k within [a], and the section again as [A]. Reads and writes
        // must agree on the first, or a written value would not be the one read back.
        IniFile ini = IniFile::fromBytes("[a]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\n");
        QCOMPARE(ini.readInteger("a", "k", 0), 1);
        ini.writeInteger("a", "k", 9);
        QCOMPARE(ini.toBytes(), QByteArray("[a]\r\nk=9\r\nk=2\r\n[A]\r\nk=3\r\n"));
    }

    void anyBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // Goes through bytesOf because QByteArray built from a plain literal would end at the
        // first NUL.
        QTest::newRow("NUL bytes") << bytesOf("[a\0]\r\nk\0=1\0\r\n");
        QTest::newRow("lone CR only") << QByteArray("[a]\rk=1\r");
        QTest::newRow("megabyte line") << QByteArray(1 << 20, '[');
        QTest::newRow("only equals") << QByteArray("===\n=\n[\n]\n");
        QTest::newRow("binary") << bytesOf("\xff\xfe\x00\x1a[\x80]\n\x98=\x99");
    }
    void anyBytes()
    {
        QFETCH(QByteArray, bytes);
        IniFile ini = IniFile::fromBytes(bytes);
        QCOMPARE(ini.toBytes(), bytes);
        // The result is ignored; the call only has to return for such input.
        ini.readString("a", "k");
        ini.writeString("a", "k", "v");
        // Whatever the bytes before it, a written key must be found again by a fresh parse, also
        // when the old text has no final line end.
        QCOMPARE(IniFile::fromBytes(ini.toBytes()).readString("a", "k"), QStringLiteral("v"));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
