// The students list: reading rows, writing the list back, appending the student
// on screen, reading birth dates and putting a student into the record.
#include "document/record.h"
#include "lists/listfile.h"
#include "lists/listmessages.h"
#include "lists/studentslist.h"
#include "text/codepage.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// List files are held as Windows-1251 bytes, so expected contents are encoded here before they are
// compared with what was read or written.
QByteArray cp(const QString &text) { return cp1251::encode(text); }

// A fixed date stands in for the clock, so the century chosen for a year stays the same whenever
// the tests run: picking "95" gives 1995 and "24" stays 2024.
const QDate Today(2024, 6, 15);

// "name=text" pairs into the record.
void setItems(Record &record, const QStringList &items)
{
    // The split is at the first "=", so a value may itself contain "=". A failed QVERIFY2 returns
    // from this helper only; the failure is recorded, but the calling test carries on.
    for (const QString &item : items)
        QVERIFY2(record.setText(item.section(u'=', 0, 0), item.section(u'=', 1)), qPrintable(item));
}

// The put command as the window runs it: edition 2, ";", the list's default date format.
PutStudentResult put(const QString &path, const Record &record, QString *error = nullptr,
                     const ListedStudentQuestion &ask = {})
{
    // With the default empty question there is nobody to ask, and a student whose name is already
    // listed with other data gives Cancelled.
    return PutStudentToList(path, record, 2, QStringLiteral("dd.mm.yy"), QStringLiteral(";"), Today, ask, error);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Tests that touch files make their own temporary folder, so they share nothing on
// disk and can run alone or in any order.
class TestStudentsList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The number of fields decides how a line is treated: fewer than two and it is skipped, two to
    // four and it is padded to five as it stands, five and each field is also stripped of quotes
    // and outer spaces.
    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList ivanov{"Иванов", "Иван", "Иванович", "12.05.95", "Москва"};

        QTest::newRow("five fields, semicolon") << "Иванов;Иван;Иванович;12.05.95;Москва" << ";"
                                                << QList<QStringList>{ivanov};
        // Without a comma in it the whole line counts as one field, so the wrong separator gives
        // an empty list and not one odd row.
        QTest::newRow("five fields, comma separator: skipped")
            << "Иванов;Иван;Иванович;12.05.95;Москва" << "," << QList<QStringList>{};
        QTest::newRow("five fields with comma") << "Иванов,Иван,Иванович,12.05.95,Москва" << ","
                                                << QList<QStringList>{ivanov};
        QTest::newRow("quotes and spaces go with five fields")
            << " \"Иванов\" ;\"Иван\";  \"Иванович\";\"12.05.95\";\"Москва\"  " << ";" << QList<QStringList>{ivanov};
        // Three fields are too few for the clean-up, so even the blanks around "Иван" survive;
        // only the two missing columns are added.
        QTest::newRow("quotes stay with fewer fields")
            << "\"Иванов\"; \"Иван\" ;\"Иванович\"" << ";"
            << QList<QStringList>{{"\"Иванов\"", " \"Иван\" ", "\"Иванович\"", "", ""}};
        QTest::newRow("two fields padded") << "Иванов;Иван" << ";"
                                           << QList<QStringList>{{"Иванов", "Иван", "", "", ""}};
        // The separator is matched as a whole string, not as a set of characters; otherwise "::"
        // would leave an empty field between every two values.
        QTest::newRow("several-character separator") << "Иванов::Иван::Иванович::12.05.95::Москва" << "::"
                                                      << QList<QStringList>{ivanov};
        // Both "X" and "x" split the line here, so a letter used as separator is matched without
        // regard to case.
        QTest::newRow("separator in other letter case") << "ИвановXИванxИвановичX12.05.95xМосква" << "x"
                                                        << QList<QStringList>{ivanov};
        // Dropping the empty first name would move the patronymic into column 1 and the birth date
        // into column 2, where later code would take them for something else.
        QTest::newRow("empty middle field keeps the columns")
            << "Иванов;;Иванович;12.05.95;Москва" << ";"
            << QList<QStringList>{{"Иванов", "", "Иванович", "12.05.95", "Москва"}};
        // The put command writes a missing birth date as one space. As the line has five fields
        // that space is trimmed, and the date comes back empty.
        QTest::newRow("appended line reads back in place")
            << "Иванов;Иван;Иванович; ;Москва" << ";"
            << QList<QStringList>{{"Иванов", "Иван", "Иванович", "", "Москва"}};
        QTest::newRow("more than five fields held")
            << "Иванов;Иван;Иванович;12.05.95;Москва;группа 5" << ";"
            << QList<QStringList>{ivanov + QStringList{"группа 5"}};
        // The heading has no separator and so counts as a one-field line. The blank lines at both
        // ends must not turn into empty rows either.
        QTest::newRow("empty and one-field lines skipped")
            << "\r\nзаголовок\r\nИванов;Иван;Иванович;12.05.95;Москва\r\n\r\n" << ";" << QList<QStringList>{ivanov};
        QTest::newRow("empty separator: nothing") << "Иванов;Иван;Иванович;12.05.95;Москва" << ""
                                                  << QList<QStringList>{};
    }
    // StudentsListRows takes the raw bytes of a file, so the readable text of the row is encoded
    // first.
    void rows()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(StudentsListRows(cp(text), separator), rows);
    }

    // Saving joins the first StudentsListColumns fields of every row with the separator, adds no
    // quotes and ends each line, the last one too, with CR LF.
    void saveListView()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("группа.csv"));
        // The old file is far longer than the new list, so any of its bytes left behind after
        // saving would show up in the exact comparison below.
        writeBytes(path, QByteArray(10000, 'x'));
        // The sixth field of the first row is beyond the column count and must not be written. The
        // four empty fields of the second still get their separators: four times "||" gives the
        // eight bars expected after "Петров".
        const QList<QStringList> rows{
            {"Иванов", "Иван", "Иванович", "12.05.95", "Москва", "лишнее"},
            {"Петров", "", "", "", ""},
        };
        QString error;
        QVERIFY(SaveListView(rows, path, QStringLiteral("||"), StudentsListColumns, &error));
        QCOMPARE(fileBytes(path), cp(QStringLiteral("Иванов||Иван||Иванович||12.05.95||Москва\r\n"
                                                    "Петров||||||||\r\n")));
        // Read back, every row has its five fields.
        QCOMPARE(StudentsListRows(fileBytes(path), QStringLiteral("||")).size(), 2);
    }

    // Saving does not create the missing folder, unlike PutStudentToList, which does. The message
    // has to name the path so that the user can see which file was meant.
    void saveListViewFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("нет/группа.csv"));
        QString error;
        QVERIFY(!SaveListView({{"a", "b", "c", "d", "e"}}, path, QStringLiteral(";"), 5, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    // Appending leaves the bytes already in the list alone; the one thing it may add to them is a
    // line end after an unfinished last line.
    void putAppendsOneLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The record in this test has no birth date, hence the single space in the fourth column.
        const QByteArray line = cp(QStringLiteral("Петров;Пётр;Петрович; ;Тула\r\n"));
        QTest::newRow("list with CR LF at the end") << QByteArray("a;b;c;d;e\r\n") << QByteArray("a;b;c;d;e\r\n") + line;
        // Without the added CR LF the new student would run on from "f;g" and become part of that
        // line.
        QTest::newRow("last line without a line end")
            << QByteArray("a;b;c;d;e\r\nf;g") << QByteArray("a;b;c;d;e\r\nf;g\r\n") + line;
        QTest::newRow("lone LF kept") << QByteArray("a\nb\n") << QByteArray("a\nb\n") + line;
        // The lengths 7 and 9 are given because the data starts with a zero byte, where a plain C
        // string would end. Byte 0x98 has no character in Windows-1251, so decoding and encoding
        // the old contents again could not be relied on to keep it.
        QTest::newRow("odd bytes kept") << QByteArray("\x00\xFF\x1A\r\r\n\x98", 7)
                                        << QByteArray("\x00\xFF\x1A\r\r\n\x98\r\n", 9) + line;
        // An empty file has no unfinished line, so no line end goes in front of the first student.
        QTest::newRow("empty list") << QByteArray() << line;
    }
    void putAppendsOneLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("группа.csv"));
        writeBytes(path, before);
        Record r;
        setItems(r, {"edStudentDiplom1=Петров", "edStudentDiplom2=Пётр", "edStudentDiplom3=Петрович", "edTown=Тула"});
        QString error;
        QCOMPARE(put(path, r, &error), PutStudentResult::Appended);
        QCOMPARE(fileBytes(path), after);
        // Hidden files are listed as well, so a temporary or backup file left beside the list
        // would fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("группа.csv")});
    }

    // The rows show which items each edition reads for the line and what stands in for a missing
    // part.
    void putLine_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("line");
        // The surname, first name and patronymic come from edSurName, edName and edNameDiplPrj0
        // when the edStudentDiplom items are empty. With two towns filled in, edTown4 is taken
        // before edTown7.
        QTest::newRow("edition 2") << 2
                                   << QStringList{"edSurName=Петров", "edName=Пётр", "edNameDiplPrj0=Петрович",
                                                  "edTown4=Тула", "edTown7=Орёл"}
                                   << ";" << "Петров;Пётр;Петрович; ;Тула";
        // In this edition edName holds both names: "Пётр Петрович" is cut at its last space into
        // the second and third columns.
        QTest::newRow("edition 0, patronymic after the last space")
            << 0 << QStringList{"edSurName=Петров", "edName=Пётр Петрович", "edTown7=Орёл"} << "," << "Петров,Пётр,Петрович, ,Орёл";
        // A missing surname, patronymic or birth date becomes one space, but a missing town stays
        // empty, so the line ends right after the last "::".
        QTest::newRow("missing parts become spaces") << 2 << QStringList{"edName4=Пётр"} << "::" << " ::Пётр:: :: ::";
        // A town alone does not make a student. The empty line means there is nothing to put,
        // which the put command reports as NoStudent.
        QTest::newRow("no student") << 2 << QStringList{"edTown=Тула"} << ";" << "";
    }
    void putLine()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, items);
        QFETCH(QString, separator);
        QFETCH(QString, line);
        Record r;
        setItems(r, items);
        QCOMPARE(StudentListLine(r, edition, QStringLiteral("dd.mm.yy"), separator, Today), line);
    }

    // The birth date goes into the list in the list's format, from the fields the
    // edition shows; what cannot be read as a date stays as typed.
    void putBirthDate_data()
    {
        // The birth column holds what should stand in the fourth field of the line: a formatted
        // date, the text as typed, or one space.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("birth");
        // Edition 2 keeps the date in three items: edEntry2 has the day, edDateOut the month name
        // and edBirthDay the year. Two digits are enough for 1995, since "95" is after 2024 as
        // 2095 and so is picked as 1995.
        QTest::newRow("edition 2, day month year") << 2 << QStringList{"edEntry2=12", "edDateOut=мая", "edBirthDay=1995"}
                                                  << "dd.mm.yy" << "12.05.95";
        // The month name is recognised whatever its letter case, and "dd" pads the day 3 to "03".
        QTest::newRow("edition 2, four-digit format") << 2 << QStringList{"edEntry2=3", "edDateOut=Ноября", "edBirthDay=2001"}
                                                     << "dd.mm.yyyy" << "03.11.2001";
        QTest::newRow("edition 2, year first") << 2 << QStringList{"edEntry2=3", "edDateOut=ноября", "edBirthDay=2001"}
                                              << "yyyy-mm-dd" << "2001-11-03";
        // The NPO items are used when the main page's date is empty. Single "d" and "m" in the
        // format mean no padding, so the result is 7.3 and not 07.03.
        QTest::newRow("edition 2, NPO page only") << 2
                                                  << QStringList{"edEntryNPO2=7", "edDateOutNPO=марта", "edBirthDayNPO=1990"}
                                                  << "d.m.yyyy" << "7.3.1990";
        // "20" would be picked back as 2020, which is not after Today and so would not be moved to
        // 1920. The year is therefore written in full although the format asks for two digits.
        QTest::newRow("edition 2, two digits would read as 2020") << 2
                                                                  << QStringList{"edEntry2=1", "edDateOut=июня", "edBirthDay=1920"}
                                                                  << "dd.mm.yy" << "01.06.1920";
        // 31 February cannot be formatted, so the day and month are dropped and only the typed
        // year reaches the list.
        QTest::newRow("edition 2, no such day: the year alone") << 2
                                                                << QStringList{"edEntry2=31", "edDateOut=февраля", "edBirthDay=2005"}
                                                                << "dd.mm.yy" << "2005";
        QTest::newRow("edition 2, nothing") << 2 << QStringList{} << "dd.mm.yy" << " ";
        // This is the form in which FillStudentIntoRecord stores a date in the old editions, so a
        // picked student can be put back into a list.
        QTest::newRow("edition 0, whole date with month name") << 0 << QStringList{"edBirthDay=12.мая.1995"}
                                                               << "dd.mm.yy" << "12.05.95";
        // The reader of typed dates accepts spaces between the parts and a closing "г."; the
        // result then follows the list's format, slashes included.
        QTest::newRow("edition 1, academic page's date") << 1 << QStringList{"edBirthDay4=12 мая 1995 г."}
                                                         << "dd/mm/yyyy" << "12/05/1995";
        QTest::newRow("edition 0, free text kept") << 0 << QStringList{"edBirthDay=весна 1990"} << "dd.mm.yy"
                                                   << "весна 1990";
        // Text containing ";" would split into two columns when the list is read and push the town
        // out of place, so a blank is written for it.
        QTest::newRow("edition 0, separator in the text") << 0 << QStringList{"edBirthDay=12;05"} << "dd.mm.yy" << " ";
    }
    void putBirthDate()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, items);
        QFETCH(QString, format);
        QFETCH(QString, birth);
        Record r;
        // The name is given both in three items and with the first name and patronymic joined in
        // edName, so one record serves all editions. The row's own date items are added at the
        // end.
        setItems(r, QStringList{"edStudentDiplom1=Петров", "edSurName=Петров", "edStudentDiplom2=Пётр",
                                "edName=Пётр Петрович", "edStudentDiplom3=Петрович", "edTown=Тула"}
                        + items);
        // Column 3 is the birth date. value() gives an empty string if the list of fields is too
        // short, so the test then fails on the comparison instead of stopping on a bad index.
        const QStringList fields = StudentListFields(r, edition, format, QStringLiteral(";"), Today);
        QCOMPARE(fields.value(3), birth);
    }

    // What the put command wrote, picked back from the list, gives the same birth
    // date on every page, whatever the edition and the list's format.
    void putAndPickKeepTheBirthDate_data()
    {
        // Six formats are each tried with both editions, giving twelve rows. They vary the order
        // of the parts, the padding, the year's length and the separator.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("format");
        for (const char *format : {"dd.mm.yy", "dd.mm.yyyy", "d.m.yy", "mm.dd.yyyy", "yy.mm.dd", "dd/mm/yyyy"}) {
            QTest::addRow("edition 2, %s", format) << 2 << QString::fromLatin1(format);
            QTest::addRow("edition 0, %s", format) << 0 << QString::fromLatin1(format);
        }
    }
    // The year 1931 makes the two-digit formats work hard: "31" first reads as 2031, lies after
    // 2024 and must come back as 1931.
    void putAndPickKeepTheBirthDate()
    {
        QFETCH(int, edition);
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("группа.csv"));
        Record typed;
        if (edition == 2)
            setItems(typed, {"edStudentDiplom1=Петров", "edStudentDiplom2=Пётр", "edStudentDiplom3=Петрович",
                             "edEntry2=9", "edDateOut=января", "edBirthDay=1931", "edTown=Тула"});
        else
            setItems(typed, {"edSurName=Петров", "edName=Пётр Петрович", "edBirthDay=09.января.1931", "edTown=Тула"});
        QString error;
        QCOMPARE(PutStudentToList(path, typed, edition, format, QStringLiteral(";"), Today, {}, &error),
                 PutStudentResult::Appended);
        const QList<QStringList> rows = StudentsListRows(fileBytes(path), QStringLiteral(";"));
        QCOMPARE(rows.size(), 1);

        Record picked;
        // The target starts with a different date, so an item that the pick failed to write would
        // keep its old value and be noticed.
        setItems(picked, {"edEntry2=5", "edDateOut=марта", "edBirthDay=2024", "edBirthDay7=2024"});
        FillStudentIntoRecord(picked, rows.front(), edition, format, Today);
        // Edition 2 stores the day without padding, "9", in an item of its own. The old editions
        // store one text with a two-digit day, "09.января.1931".
        const QStringList expected = edition == 2 ? QStringList{"9", "января", "1931"} : QStringList{"09.января.1931"};
        // Each inner list is one page's date items in the order of expected: day, month, year for
        // edition 2, one whole date for edition 0. The index i below pairs item and text by that
        // order.
        const QList<QStringList> pages =
            edition == 2 ? QList<QStringList>{{"edEntry2", "edDateOut", "edBirthDay"},
                                              {"edEntryNPO2", "edDateOutNPO", "edBirthDayNPO"},
                                              {"edNumToDipl4", "edDateOut4", "edBirthDay4"},
                                              {"edPresentDate7", "edDateOut7", "edBirthDay7"}}
                         : QList<QStringList>{{"edBirthDay"}, {"edBirthDayNPO"}, {"edBirthDay4"}, {"edBirthDay7"}};
        for (const QStringList &names : pages)
            for (qsizetype i = 0; i < names.size(); ++i)
                QVERIFY2(picked.text(names[i]) == expected[i], qPrintable(names[i] + u'=' + picked.text(names[i])));
    }

    // A column left empty overwrites nothing: the birth date and town on screen stay.
    void pickWithEmptyColumns_data()
    {
        // The expected column names only the items that matter for the row, both those that must
        // change and those that must stay.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("expected"); // name=text after the pick
        // The empty birth column leaves all of 7 марта 1990 in place, while the surname and town
        // from the same row are still written.
        QTest::newRow("edition 2, no birth date") << 2 << QStringList{"Иванов", "Иван", "Иванович", "", "Москва"}
                                                  << QStringList{"edEntry2=7", "edDateOut=марта", "edBirthDay=1990",
                                                                 "edBirthDay7=1990", "edTown=Москва",
                                                                 "edSurName=Иванов"};
        QTest::newRow("edition 2, no town") << 2 << QStringList{"Иванов", "Иван", "Иванович", "12.05.95", ""}
                                            << QStringList{"edEntry2=12", "edBirthDay=1995", "edTown=Тула",
                                                           "edTown7=Тула"};
        // The birth column holds a space, not an empty string; a blank column counts as empty too.
        QTest::newRow("edition 0, no birth date") << 0 << QStringList{"Иванов", "Иван", "Иванович", " ", "Москва"}
                                                  << QStringList{"edBirthDay=1990", "edBirthDay4=1990",
                                                                 "edStudentDiplom2=Иван Иванович"};
        // First name and patronymic are joined for this edition, and the joining space is left out
        // when there is no patronymic.
        QTest::newRow("edition 0, no patronymic: no trailing space")
            << 0 << QStringList{"Смит", "Джон", "", "", ""} << QStringList{"edStudentDiplom2=Джон", "edName=Джон"};
        // Surname and patronymic each keep their old text, while the birth year from the same row
        // is taken.
        QTest::newRow("edition 2, no name at all: names stay")
            << 2 << QStringList{"", "", "", "12.05.95", ""}
            << QStringList{"edStudentDiplom1=Старый", "edStudentDiplom3=Старович", "edBirthDay=1995"};
    }
    void pickWithEmptyColumns()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, row);
        QFETCH(QStringList, expected);
        Record r;
        // Every item that a row expects to survive starts with a value here, so "left alone" can
        // be told apart from "cleared".
        setItems(r, {"edStudentDiplom1=Старый", "edStudentDiplom3=Старович", "edEntry2=7", "edDateOut=марта",
                     "edBirthDay=1990", "edBirthDayNPO=1990", "edBirthDay4=1990", "edBirthDay7=1990", "edTown=Тула",
                     "edTown7=Тула"});
        FillStudentIntoRecord(r, row, edition, QStringLiteral("dd.mm.yy"), Today);
        for (const QString &item : expected) {
            const QString name = item.section(u'=', 0, 0);
            QVERIFY2(r.text(name) == item.section(u'=', 1), qPrintable(name + u'=' + r.text(name)));
        }
    }

    // A student already in the list is not added twice without asking.
    void putStudentAlreadyListed_data()
    {
        // A listed line counts as the same student when the names match. If the other columns
        // match as well nothing is asked; if they differ, the answer decides between replacing,
        // adding and leaving the list alone.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("answer"); // -1: not asked
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("after");
        // A different student stands beside the match in most rows, so a change that hit the wrong
        // line would be seen.
        const QByteArray other = cp(QStringLiteral("Иванов;Иван;Иванович;01.01.96;Москва\r\n"));
        const QByteArray line = cp(QStringLiteral("Петров;Пётр;Петрович;12.05.95;Тула"));
        const QByteArray blank = cp(QStringLiteral("Петров;Пётр;Петрович; ;Тула"));
        QTest::newRow("same data: nothing written")
            << other + line + "\r\n" << -1 << int(PutStudentResult::AlreadyListed) << other + line + "\r\n";
        // The comparison ignores letter case and quotes, but the listed line is left exactly as it
        // was and not rewritten in the new spelling.
        QTest::newRow("same data in other letter case and with quotes")
            << other + cp(QStringLiteral("\"ПЕТРОВ\";пётр;ПЕТРОВИЧ;12.05.95;Тула\r\n")) << -1
            << int(PutStudentResult::AlreadyListed) << other + cp(QStringLiteral("\"ПЕТРОВ\";пётр;ПЕТРОВИЧ;12.05.95;Тула\r\n"));
        // Only the bytes of the matching line are exchanged. Its lone LF is not turned into CR LF,
        // and the unfinished "x" at the end gets no line end, as it would when appending.
        QTest::newRow("blank date: replaced in place, every other byte kept")
            << blank + "\n" + other + "x" << int(ListedStudentChoice::Replace) << int(PutStudentResult::Replaced)
            << line + "\n" + other + "x";
        // Replacing the last line keeps it without a line end, whereas appending always closes the
        // new line with CR LF.
        QTest::newRow("last line without a line end replaced")
            << other + blank << int(ListedStudentChoice::Replace) << int(PutStudentResult::Replaced) << other + line;
        QTest::newRow("namesake added")
            << blank + "\r\n" << int(ListedStudentChoice::AddAnother) << int(PutStudentResult::Appended)
            << blank + "\r\n" + line + "\r\n";
        QTest::newRow("cancelled: nothing written")
            << other + blank + "\r\n" << int(ListedStudentChoice::Cancel) << int(PutStudentResult::Cancelled)
            << other + blank + "\r\n";
    }
    void putStudentAlreadyListed()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("группа.csv"));
        writeBytes(path, before);
        Record r;
        setItems(r, {"edStudentDiplom1=Петров", "edStudentDiplom2=Пётр", "edStudentDiplom3=Петрович", "edEntry2=12",
                     "edDateOut=мая", "edBirthDay=1995", "edTown=Тула"});
        // The counter proves that the question is put exactly once, or not at all where the answer
        // is -1; the two lists keep what it was asked with.
        int asked = 0;
        QStringList listed;
        QStringList added;
        const auto ask = [&](const QStringList &l, const QStringList &a) {
            ++asked;
            listed = l;
            added = a;
            // For -1 this cast is not reached in a passing run, as the question must not be asked
            // then.
            return ListedStudentChoice(answer);
        };
        QString error;
        QCOMPARE(int(put(path, r, &error, ask)), result);
        QCOMPARE(fileBytes(path), after);
        QCOMPARE(asked, answer < 0 ? 0 : 1);
        if (asked) {
            // The listed line has five fields, so its blank date has already been trimmed and the
            // question gets an empty string, not a space.
            QCOMPARE(listed.value(3), QString());
            // The extra parentheses are needed because the commas inside the braces would
            // otherwise be taken as separating the arguments of the macro.
            QCOMPARE(added, (QStringList{"Петров", "Пётр", "Петрович", "12.05.95", "Тула"}));
        }
        // Without anyone to ask, a listed student is left as listed.
        if (answer >= 0) {
            // The first call may have replaced or added a line, so the list is restored before the
            // same student is put without a question.
            writeBytes(path, before);
            QCOMPARE(put(path, r, &error), PutStudentResult::Cancelled);
            QCOMPARE(fileBytes(path), before);
        }
    }

    // Neither of the two nested folders exists beforehand; the put command makes the whole path
    // and then the file. With only a surname the line has three fields, " " for each missing one,
    // and an empty town.
    void putCreatesListAndFolders()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2011/группа 5/выпуск.csv"));
        Record r;
        setItems(r, {"edSurName=Петров"});
        QString error;
        QCOMPARE(put(path, r, &error), PutStudentResult::Appended);
        QCOMPARE(fileBytes(path), cp(QStringLiteral("Петров; ; ; ;\r\n")));
    }

    // The check for a student comes before any writing, so an empty record does not leave an empty
    // list file behind.
    void putWithoutStudentWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("группа.csv"));
        QString error;
        QCOMPARE(put(path, Record(), &error), PutStudentResult::NoStudent);
        QVERIFY(!QFile::exists(path));
    }

    // Each failure must set a message the user can act on: no file name, a list that cannot be
    // opened, or a folder that cannot be made.
    void putFailures()
    {
        QTemporaryDir dir;
        Record r;
        setItems(r, {"edSurName=Петров"});
        QString error;
        QCOMPARE(put(QString(), r, &error), PutStudentResult::Failed);
        QCOMPARE(error, listmsg::noListFileName());

        // A folder in the way of the list.
        QCOMPARE(put(dir.path(), r, &error), PutStudentResult::Failed);
        QVERIFY2(error.contains(dir.path()), qPrintable(error));

        // A file in the way of the folder.
        const QString blocker = dir.filePath(QStringLiteral("файл"));
        // A plain file named like the parent folder makes creating that folder impossible. The
        // last check of the test makes sure that this file was not overwritten on the way.
        writeBytes(blocker, "x");
        const QString path = blocker + QStringLiteral("/группа.csv");
        QCOMPARE(put(path, r, &error), PutStudentResult::Failed);
        QCOMPARE(error, listmsg::cannotCreateFolder(path));
        QCOMPARE(fileBytes(blocker), QByteArray("x"));
    }

    // ReadBirthDate only reads: a two-digit year goes into the century of Today even when that
    // lies ahead. Moving it back by a hundred years is left to FillStudentIntoRecord, so "95" is
    // 2095 here and 1995 after a pick.
    void birthDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("date"); // null: cannot be read
        QTest::newRow("two-digit year in this century") << "12.05.95" << "dd.mm.yy" << QDate(2095, 5, 12);
        QTest::newRow("four-digit year") << "12.05.1995" << "dd.mm.yy" << QDate(1995, 5, 12);
        // One digit is enough for each part, and a one-digit year is completed like a two-digit
        // one: 3 becomes 2003.
        QTest::newRow("one-digit numbers") << "1.2.3" << "d.m.y" << QDate(2003, 2, 1);
        QTest::newRow("month first") << "05.12.1995" << "mm.dd.yyyy" << QDate(1995, 5, 12);
        QTest::newRow("year first") << "95.05.12" << "yy.mm.dd" << QDate(2095, 5, 12);
        // The letters of the format are matched without regard to case, so capitals give the same
        // order of parts.
        QTest::newRow("format in capitals") << "1995.05.12" << "YYYY.MM.DD" << QDate(1995, 5, 12);
        QTest::newRow("format's own separator") << "1995-05-12" << "yyyy-mm-dd" << QDate(1995, 5, 12);
        QTest::newRow("slashes") << "12/05/1995" << "dd/mm/yyyy" << QDate(1995, 5, 12);
        // The separator comes from the format and no other is accepted; the text then counts as
        // unreadable and is not guessed at.
        QTest::newRow("other separator than the format's") << "12/05/1995" << "dd.mm.yy" << QDate();
        QTest::newRow("blanks around numbers") << " 12 . 05 .1995 " << "dd.mm.yy" << QDate(1995, 5, 12);
        QTest::newRow("empty format: day first, full stops") << "12.05.1995" << "" << QDate(1995, 5, 12);
        // Only years of one or two digits get a century added, so 999 stays 999.
        QTest::newRow("three-digit year as it is") << "12.05.999" << "dd.mm.yy" << QDate(999, 5, 12);
        QTest::newRow("year 0") << "12.05.000" << "dd.mm.yy" << QDate();
        QTest::newRow("no such day") << "31.02.1990" << "dd.mm.yy" << QDate();
        QTest::newRow("month 13") << "12.13.1990" << "dd.mm.yy" << QDate();
        QTest::newRow("two numbers") << "12.05" << "dd.mm.yy" << QDate();
        QTest::newRow("text after") << "12.05.1995г" << "dd.mm.yy" << QDate();
        // A year has at most four digits; the fifth makes the whole text unreadable and is not cut
        // off.
        QTest::newRow("five digits") << "12.05.19950" << "dd.mm.yy" << QDate();
        QTest::newRow("words") << "весна 1990" << "dd.mm.yy" << QDate();
        QTest::newRow("empty") << "" << "dd.mm.yy" << QDate();
        // These are Arabic-Indic digits. They are digits in Unicode as well, so a general digit
        // test would let them through.
        QTest::newRow("not ASCII digits") << "١٢.05.1995" << "dd.mm.yy" << QDate();
    }
    void birthDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QDate, date);
        const std::optional<QDate> got = ReadBirthDate(text, format, Today);
        // An invalid QDate in the row stands for "no result", so having a value and having a valid
        // expected date must agree before the dates themselves are compared.
        QCOMPARE(got.has_value(), date.isValid());
        if (got)
            QCOMPARE(*got, date);
    }

    void fillEdition2_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        // The text first reads as 2095. That is after 2024, so a hundred years are taken off.
        QTest::newRow("two-digit year after this year") << "12.05.95" << "12" << "мая" << "1995";
        // The limit is the year and not the day: 2024 is not after this year, so it stays, while
        // 25 in the next row becomes 1925.
        QTest::newRow("two-digit year of this year") << "01.01.24" << "1" << "января" << "2024";
        QTest::newRow("next year") << "01.01.25" << "1" << "января" << "1925";
        QTest::newRow("four-digit year") << "31.12.1990" << "31" << "декабря" << "1990";
        // Text that is no date goes whole into the year item, and the day and month keep the
        // values set at the start of the test.
        QTest::newRow("unreadable: copied, day and month kept") << "весна 1990" << "7" << "марта" << "весна 1990";
        // An empty column overwrites nothing: pickWithEmptyColumns.
    }
    void fillEdition2()
    {
        QFETCH(QString, birth);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        Record r;
        // Day and month are preset for the unreadable row, which must leave them alone. The old
        // town must be overwritten.
        setItems(r, {"edEntry2=7", "edDateOut=марта", "edTown7=старое"});
        FillStudentIntoRecord(r, {"Иванов", "Иван", "Иванович", birth, "Москва"}, 2, QStringLiteral("dd.mm.yy"), Today);

        // Each entry pairs one column of the list with all the items it fills. The item names are
        // no guide here: edOrder receives the patronymic and edNumToDipl4 the day.
        const QList<QPair<QStringList, QString>> expected{
            {{"edStudentDiplom1", "edSurName", "edSurNameNPO", "edSurName4", "edSurName7", "edStudentCertificate1"},
             "Иванов"},
            {{"edStudentDiplom2", "edName", "edNameNPO", "edName4", "edName7", "edStudentCertificate2"}, "Иван"},
            {{"edStudentDiplom3", "edNameDiplPrj0", "edNameDiplPrjNPO0", "edOrder", "edAddName7",
              "edStudentCertificate3"},
             "Иванович"},
            {{"edEntry2", "edEntryNPO2", "edNumToDipl4", "edPresentDate7"}, day},
            {{"edDateOut", "edDateOutNPO", "edDateOut4", "edDateOut7"}, month},
            {{"edBirthDay", "edBirthDayNPO", "edBirthDay4", "edBirthDay7"}, year},
            {{"edTown", "edTownNPO", "edTown4", "edTown7"}, "Москва"},
        };
        for (const auto &[names, text] : expected)
            for (const QString &name : names)
                QVERIFY2(r.text(name) == text, qPrintable(name + u'=' + r.text(name)));
    }

    void fillOldEditions_data()
    {
        // birthText is the single text stored in the old editions: a two-digit day, the month name
        // and a four-digit year, joined by full stops.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("birthText");
        QTest::newRow("edition 0") << 0 << "12.05.1995" << "12.мая.1995";
        // A year after this one is the century before's, as in edition 2.
        QTest::newRow("edition 1, two-digit year after this year") << 1 << "03.11.95" << "03.ноября.1995";
        QTest::newRow("edition 0, two-digit year after this year") << 0 << "15.03.95" << "15.марта.1995";
        QTest::newRow("edition 0, next year") << 0 << "01.01.25" << "01.января.1925";
        QTest::newRow("edition 0, two-digit year of this year") << 0 << "01.01.24" << "01.января.2024";
        // The step back of a hundred years applies to four-digit years too, so 2030 becomes 1930.
        QTest::newRow("edition 1, four-digit year after this year") << 1 << "01.02.2030" << "01.февраля.1930";
        // The list's format does not fit this text, so it is copied as it stands, although the
        // same wording typed on screen can be read when a student is put into a list.
        QTest::newRow("edition 0, unreadable copied") << 0 << "12 мая 1995 г." << "12 мая 1995 г.";
    }
    void fillOldEditions()
    {
        QFETCH(int, edition);
        QFETCH(QString, birth);
        QFETCH(QString, birthText);
        Record r;
        // These items belong to edition 2's layout and are given values so that the checks at the
        // end can tell if an old edition writes to them.
        setItems(r, {"edStudentDiplom3=старое", "edTown=Тула", "edEntry2=7", "edOrder=приказ"});
        FillStudentIntoRecord(r, {"Иванов", "Иван", "Иванович", birth, "Москва"}, edition, QStringLiteral("dd.mm.yy"),
                              Today);
        // With no separate item for the patronymic in these editions, all six first-name items
        // receive both names joined by a space.
        for (const char *name : {"edStudentDiplom2", "edName", "edNameNPO", "edName4", "edName7", "edStudentCertificate2"})
            QCOMPARE(r.text(QString::fromLatin1(name)), QStringLiteral("Иван Иванович"));
        for (const char *name : {"edBirthDay", "edBirthDayNPO", "edBirthDay4", "edBirthDay7"})
            QCOMPARE(r.text(QString::fromLatin1(name)), birthText);
        QCOMPARE(r.text(Field::edSurName7), QStringLiteral("Иванов"));
        // Edition 2's items stay as they were.
        QCOMPARE(r.text(Field::edStudentDiplom3), QStringLiteral("старое"));
        QCOMPARE(r.text(Field::edTown), QStringLiteral("Тула"));
        QCOMPARE(r.text(Field::edEntry2), QStringLiteral("7"));
        QCOMPARE(r.text(Field::edOrder), QStringLiteral("приказ"));
    }

    // A student's results file lies in the same folder as the list and is named after the three
    // name parts. Without a folder in the list's name there is no place to look, so the result is
    // empty.
    void resultsFileName()
    {
        Record r;
        setItems(r, {"edStudentDiplom1=Иванов", "edStudentDiplom2=Иван", "edStudentDiplom3=Иванович"});
        QCOMPARE(StudentResultsFileName(QStringLiteral("/школа/2011/группа.csv"), r),
                 QStringLiteral("/школа/2011/Иванов Иван Иванович.csv"));
        QCOMPARE(StudentResultsFileName(QStringLiteral("группа.csv"), r), QString());
        QCOMPARE(StudentResultsFileName(QString(), r), QString());
    }

    // Editions 0 and 1 keep first name and patronymic in one item and leave the
    // third empty: no space before ".csv", but lists named that way still load.
    void resultsFileNameWithEmptyPart_data()
    {
        // The present column lists files made before the call, because the name chosen depends on
        // what is already in the folder.
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen");
        // This is how the old editions leave the name parts. Joining all three with spaces
        // regardless gives "Иванов Иван Иванович " with a space before ".csv".
        const QStringList old{"Иванов", "Иван Иванович", ""};
        QTest::newRow("none present") << old << QStringList{} << "Иванов Иван Иванович.csv";
        QTest::newRow("joined present") << old << QStringList{"Иванов Иван Иванович.csv"} << "Иванов Иван Иванович.csv";
        // The spaced name is chosen only because that file exists and the joined one does not;
        // otherwise its results would no longer be found.
        QTest::newRow("only the spaced one") << old << QStringList{"Иванов Иван Иванович .csv"}
                                             << "Иванов Иван Иванович .csv";
        QTest::newRow("both: the joined one") << old
                                              << QStringList{"Иванов Иван Иванович.csv", "Иванов Иван Иванович .csv"}
                                              << "Иванов Иван Иванович.csv";
        // A part made up of a space counts as empty and adds nothing to the name.
        QTest::newRow("blank third part") << QStringList{"Иванов", "Иван", " "} << QStringList{} << "Иванов Иван.csv";
        QTest::newRow("empty middle part") << QStringList{"Иванов", "", "Иванович"} << QStringList{}
                                           << "Иванов Иванович.csv";
        // With the middle part empty the older way of joining leaves two spaces in a row, and a
        // file named like that is still found.
        QTest::newRow("empty middle, spaced present") << QStringList{"Иванов", "", "Иванович"}
                                                      << QStringList{"Иванов  Иванович.csv"} << "Иванов  Иванович.csv";
    }
    void resultsFileNameWithEmptyPart()
    {
        QFETCH(QStringList, parts);
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // Real files are written because the choice rests on whether they exist.
        for (const QString &name : present)
            writeBytes(dir.filePath(name), "x;1;5\r\n");
        Record r;
        r.setText(Field::edStudentDiplom1, parts.at(0));
        r.setText(Field::edStudentDiplom2, parts.at(1));
        r.setText(Field::edStudentDiplom3, parts.at(2));
        QCOMPARE(StudentResultsFileName(dir.filePath(QStringLiteral("группа.csv")), r), dir.filePath(chosen));
    }
};

// The tests need no window, so this main runs them without a GUI application and they work where
// there is no display. The include after it brings in the moc code for the Q_OBJECT class, which
// is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestStudentsList)
#include "tst_studentslist.moc"
