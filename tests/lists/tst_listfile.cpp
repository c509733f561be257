// Splitting list lines into fields, cutting list files into lines, writing them
// atomically, and the file-name rule of the list fields.
#include "lists/listfile.h"
#include "lists/listmessages.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests of text and file functions without any window. Those that touch the disk work in a
// temporary folder of their own, which is removed when the test ends.
class TestListFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The result is the number of fields, except that a line in which the separator does not occur
    // gives 0 while the whole line is still appended as one field.
    void splitFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("five fields, semicolon") << "Иванов;Иван;Иванович;12.05.95;Москва" << ";" << 5
                                                << QStringList{"Иванов", "Иван", "Иванович", "12.05.95", "Москва"};
        QTest::newRow("comma never occurs: one field") << "Иванов;Иван;Иванович;12.05.95;Москва" << "," << 0
                                                       << QStringList{"Иванов;Иван;Иванович;12.05.95;Москва"};
        QTest::newRow("empty middle field keeps its place") << "Физика;;4" << ";" << 3
                                                            << QStringList{"Физика", "", "4"};
        QTest::newRow("one-space field keeps its place") << "Иванов;Иван;Иванович; ;Москва" << ";" << 5
                                                         << QStringList{"Иванов", "Иван", "Иванович", " ", "Москва"};
        QTest::newRow("empty first field") << ";b;c" << ";" << 3 << QStringList{"", "b", "c"};
        // N separators make N + 1 fields, so a separator at the very end leaves an empty last
        // field.
        QTest::newRow("separator at the end") << "a;" << ";" << 2 << QStringList{"a", ""};
        QTest::newRow("separator alone") << ";" << ";" << 2 << QStringList{"", ""};
        QTest::newRow("empty line") << "" << ";" << 0 << QStringList{""};
        QTest::newRow("empty separator: whole line") << "a;b" << "" << 0 << QStringList{"a;b"};
        QTest::newRow("several characters") << "a<->b<->c" << "<->" << 3 << QStringList{"a", "b", "c"};
        // "<-" matches the first two characters of the separator and then fails at "b". What was
        // matched so far must go back into the field.
        QTest::newRow("part of a long separator is text") << "a<-b<->c" << "<->" << 2 << QStringList{"a<-b", "c"};
        QTest::newRow("letter case aside") << "ИвановXXПетрxxСидор" << "xx" << 3
                                           << QStringList{"Иванов", "Петр", "Сидор"};
        // The separator "ё" splits at "Ё" and also at the plain "Е", so the nine letters fall into
        // three fields.
        QTest::newRow("Cyrillic case and yo") << "абвЁгдЕжз" << "ё" << 3 << QStringList{"абв", "гд", "жз"};
        // The match at position 0 uses two characters and the search goes on at position 2, where
        // a single "a" is left.
        QTest::newRow("occurrences do not overlap") << "aaa" << "aa" << 2 << QStringList{"", "a"};
        // The explicit lengths are needed because a conversion without them would stop at the NUL.
        QTest::newRow("NUL is text") << QString::fromUtf16(u"a\0b;c", 5) << ";" << 2
                                     << QStringList{QString::fromUtf16(u"a\0b", 3), "c"};
    }
    void splitFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, separator);
        QFETCH(int, result);
        QFETCH(QStringList, fields);
        // Fields are appended to what the list already holds, so a caller that reuses one list for
        // several lines has to empty it itself.
        QStringList got{QStringLiteral("before")};
        QCOMPARE(SplitFields(line, separator, got), result);
        QCOMPARE(got.takeFirst(), QStringLiteral("before")); // nothing is cleared
        QCOMPARE(got, fields);
    }

    void splitFieldsLongLine()
    {
        QString line;
        // 100000 separators must give 100001 fields, the last one empty: there is no upper limit
        // on fields in a line.
        for (int i = 0; i < 100000; ++i)
            line += QStringLiteral("поле;");
        QStringList fields;
        QCOMPARE(SplitFields(line, QStringLiteral(";"), fields), 100001);
        QCOMPARE(fields.size(), 100001);
        QCOMPARE(fields.constLast(), QString());
    }

    void textLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // No bytes mean no lines, not one empty line.
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("no line end") << QByteArray("a") << QStringList{"a"};
        QTest::newRow("CR LF, LF, CR") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("final break starts no line") << QByteArray("a\r\n") << QStringList{"a"};
        // The four breaks close four lines: two empty ones, "x" and another empty one. Nothing
        // follows the last break, so there is no fifth line.
        QTest::newRow("empty lines count") << QByteArray("\r\n\r\nx\n\n") << QStringList{"", "", "x", ""};
        // CR and LF count as a single break in that order only.
        QTest::newRow("LF then CR are two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("Windows-1251") << QByteArray("\xC8\xE2\xE0\xED\xEE\xE2;\xB8") << QStringList{"Иванов;ё"};
        // Neither byte ends the text early. The length 4 is given because the literal contains a
        // NUL.
        QTest::newRow("NUL and byte 26 are text") << QByteArray("a\0b\x1A", 4)
                                                  << QStringList{QString::fromUtf16(u"a\0b\x1A", 4)};
    }
    void textLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(ListTextLines(bytes), lines);
    }

    void readMissingFolderAndFile()
    {
        QTemporaryDir dir;
        // Old contents must be cleared when reading fails, or a caller could take the previous
        // file's bytes for the missing one's.
        QByteArray bytes("stale");
        QCOMPARE(ReadListFile(dir.filePath(QStringLiteral("нет.csv")), bytes), ListFileRead::Missing);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(ReadListFile(dir.path(), bytes), ListFileRead::Missing); // a folder is not a list
        QCOMPARE(ReadListFile(QString(), bytes), ListFileRead::Missing);
        const QString path = dir.filePath(QStringLiteral("список.csv"));
        writeBytes(path, QByteArray("a;b\r\n", 5));
        QCOMPARE(ReadListFile(path, bytes), ListFileRead::Read);
        QCOMPARE(bytes, QByteArray("a;b\r\n"));
    }

    void writeReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("список.csv"));
        // The old file is much longer than the new text, so any remainder of it would show in the
        // comparison.
        writeBytes(path, QByteArray(5000, 'x'));
        // A successful write clears the error text, so a message from an earlier attempt does not
        // linger.
        QString error = QStringLiteral("stale");
        QVERIFY(WriteListFile(path, QByteArray("new\r\n"), &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    }

    void writeFailureNamesTheFile()
    {
        QTemporaryDir dir;
        // The folder "нет папки" does not exist, and WriteListFile does not create it: the call
        // fails and reports the reason.
        const QString path = dir.filePath(QStringLiteral("нет папки/список.csv"));
        QString error;
        QVERIFY(!WriteListFile(path, QByteArray("x"), &error));
        // The system's reason, not a guess that another program holds the file.
        QCOMPARE(error, QStringLiteral("Не могу записать данные в файл!\n") + path
                            + QStringLiteral("\nПричина: нет такого файла или папки."));
        QVERIFY(!error.contains(QStringLiteral("захвачен")));
        QVERIFY(!WriteListFile(QString(), QByteArray("x"), &error));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("список.csv"));
        const QByteArray before("Иванов;Иван;Иванович;01.01.90;Москва\r\n");
        writeBytes(path, before);

        // Every write past 1 KB fails.
        QString error;
        // 64 KB against a limit of 1024 bytes makes the write itself fail, not the opening of the
        // file. This is the case in which writing straight into the list would have destroyed it.
        const bool ok = withFileSizeLimit(1024, [&] { return WriteListFile(path, QByteArray(64 * 1024, 'y'), &error); });

        QVERIFY(!ok);
        QVERIFY2(error.contains(path), qPrintable(error));
        QCOMPARE(fileBytes(path), before);
        // Hidden files are listed too, so a temporary file left by the failed write would be found
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("список.csv")});
    }

    // A name is accepted when the file exists or when its extension contains "csv" in any letter
    // case. Other names are refused but still come back, without the quotes.
    void chooseFileName_data()
    {
        QTest::addColumn<QString>("chosen");   // relative to the test folder
        QTest::addColumn<QString>("expected"); // relative to the test folder
        QTest::addColumn<bool>("accepted");
        // Files that exist: "группа.csv", "группа", "отчёт.txt".
        QTest::newRow("existing file") << "группа" << "группа" << true;
        QTest::newRow("quotes removed") << "\"группа.csv\"" << "группа.csv" << true;
        // Neither "новая" nor "новая.csv" exists, so the name comes back as it was typed and is
        // not accepted.
        QTest::newRow(".csv appended") << "новая" << "новая" << false;
        QTest::newRow("existing with .csv appended") << "группа.csv" << "группа.csv" << true;
        QTest::newRow("txt that exists") << "отчёт.txt" << "отчёт.txt" << true;
        QTest::newRow("missing txt") << "отчёт2.txt" << "отчёт2.txt" << false;
        QTest::newRow("new csv accepted") << "новая.csv" << "новая.csv" << true;
        QTest::newRow("new CSV in capitals accepted") << "новая.CSV" << "новая.CSV" << true;
        QTest::newRow("extension containing csv") << "новая.csvx" << "новая.csvx" << true;
    }
    void chooseFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        // Both "группа" and "группа.csv" exist, which lets the first row show that an exact name
        // wins over the one with ".csv" added.
        for (const char *name : {"группа.csv", "группа", "отчёт.txt"})
            writeBytes(dir.filePath(QString::fromUtf8(name)), "x");
        const QString base = dir.path() + QLatin1Char('/');
        const bool quoted = chosen.startsWith(u'"');
        // The quotes must enclose the whole path, so the opening one is moved in front of the
        // folder, while mid(1) keeps the closing one at the end.
        const QString full = quoted ? u'"' + base + chosen.mid(1) : base + chosen;
        const ChosenListFile got = ChooseListFileName(full);
        QCOMPARE(got.accepted, accepted);
        QCOMPARE(got.name, base + expected);
    }

    void chooseAppendsCsv()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("выпуск.csv")), "x");
        writeBytes(dir.filePath(QStringLiteral("abc.csv")), "x");
        QCOMPARE(ChooseListFileName(dir.filePath(QStringLiteral("выпуск"))).name, dir.filePath(QStringLiteral("выпуск.csv")));
        // The file "выпуск.csv" does not stand in for "выпуск.2011": the extension that was typed
        // is not replaced.
        QCOMPARE(ChooseListFileName(dir.filePath(QStringLiteral("выпуск.2011"))).accepted, false);
        // Short names have no extension, so ".csv" is tried.
        QDir::setCurrent(dir.path());
        // A relative name is looked up in the current folder and comes back relative. The change
        // of folder holds for the whole process, which does not disturb the other tests because
        // they build absolute paths.
        QCOMPARE(ChooseListFileName(QStringLiteral("abc")).name, QStringLiteral("abc.csv"));
    }
};

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
