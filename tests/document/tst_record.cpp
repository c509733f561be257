/*
 * Checks the record that holds a document's texts, the grade list loaded for its grids, and the
 * reading, checking and writing of dates. Record values are written through one access path and
 * read back through another (by name, Field, line group or grid cell), so the paths must agree on
 * the same storage. Grade files are created in temporary folders. Date tests pass the current day
 * as an argument instead of asking the clock, which keeps results such as two-digit years and
 * startup defaults the same on any day.
 */
#include "document/dates.h"
#include "document/grades.h"
#include "document/record.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A default Record is usable without createGrids: it already has the row counts of a 54-line
    // document. It is not blank, as two fields start with text. edTrial1 reads "прошел" although
    // no trial choice is made (-1), so the two are independent.
    void freshRecord()
    {
        const Record r;
        QCOMPARE(r.text(Field::edTrial1), QStringLiteral("прошел"));
        QCOMPARE(r.text(Field::edTimeLernNPO_0), QStringLiteral("невидимый объект"));
        QCOMPARE(r.text(Field::edTown), QString());
        QCOMPARE(r.trial(), -1);
        QCOMPARE(r.rows(Grid::DisciplineGrid), 54);
        QCOMPARE(r.rows(Grid::DisciplineGrid8), 48);
        QCOMPARE(r.rows(Grid::DisciplineGrid4), 26);
        QCOMPARE(r.rows(Grid::DisciplineGrid7), 34);
    }

    // setText by name returns false, and stores nothing, for a name that leads to no writable
    // text. Callers can use that result to detect names they do not know.
    void byName()
    {
        Record r;
        QVERIFY(r.setText(u"edSchool[3]", QStringLiteral("Колледж")));
        QCOMPARE(r.text(LineGroup::edSchool, 3), QStringLiteral("Колледж"));
        // The same text is reachable as a line of the group and as a field of its own, so a write
        // through one must show in the other.
        QVERIFY(r.setText(u"edExamMoreNPO[1]", QStringLiteral("экзамен")));
        QCOMPARE(r.text(Field::edExamMoreNPO1), QStringLiteral("экзамен"));
        QCOMPARE(r.text(LineGroup::edExamMoreNPO, 1), QStringLiteral("экзамен"));
        // Row 34 is the last one of this grid, so the upper limit is included.
        QVERIFY(r.setText(u"DisciplineGrid7[34].AudTime", QStringLiteral("72")));
        QCOMPARE(r.cell(Grid::DisciplineGrid7, 34, GridColumn::AudTime), QStringLiteral("72"));
        QCOMPARE(r.text(u"DisciplineGrid7[34].AudTime"), QStringLiteral("72"));
        // A row the grid does not have at its current line count.
        QVERIFY(!r.setText(u"DisciplineGrid[60].Value", QStringLiteral("x")));
        // Reading a row beyond the grid gives an empty text, not an error. The grid has 54 rows
        // here, though other line counts allow more.
        QCOMPARE(r.text(u"DisciplineGrid[60].Value"), QString());
        QVERIFY(!r.setText(u"noSuchItem", QStringLiteral("x")));
        QVERIFY(!r.setText(u"rgSchool", QStringLiteral("x")));
        // A group needs its index: "edSchool[3]" can be written, "edSchool" alone cannot.
        QVERIFY(!r.setText(u"edSchool", QStringLiteral("x")));
        // Out-of-range group lines read empty and are not written.
        r.setText(LineGroup::edSchool, 7, QStringLiteral("x"));
        QCOMPARE(r.text(LineGroup::edSchool, 7), QString());
        QCOMPARE(r.text(LineGroup::edSpecRight, 1), QString());
    }

    // "index" is what is passed to setTrial, "expected" what trial() must report afterwards. Only
    // 0 and 1 are choices; any other number given here ends as -1 with an empty caption.
    void trial_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("caption");
        QTest::newRow("passed, he") << 0 << 0 << "прошел";
        QTest::newRow("passed, she") << 1 << 1 << "прошла";
        QTest::newRow("none") << -1 << -1 << "";
        QTest::newRow("2 leaves no choice") << 2 << -1 << "";
        QTest::newRow("-5 leaves no choice") << -5 << -1 << "";
    }
    void trial()
    {
        QFETCH(int, index);
        QFETCH(int, expected);
        QFETCH(QString, caption);
        Record r;
        r.setTrial(index);
        QCOMPARE(r.trial(), expected);
        QCOMPARE(r.text(u"cbTrial"), caption);
        Record byCaption;
        // Starts from a real choice, so that an empty caption has something to undo. Otherwise the
        // rows expecting -1 would pass even if setText did nothing.
        byCaption.setTrial(0);
        QVERIFY(byCaption.setText(u"cbTrial", caption));
        QCOMPARE(byCaption.trial(), expected);
    }

    void gradeSelection()
    {
        Record r;
        r.createGrids(54, BuiltInGrades());
        // The row counts from 1 but the grade index from 0: index 3 is the fourth entry of the
        // list, "5 (отлично)".
        r.selectGrade(Grid::DisciplineGrid8, 2, 3);
        QCOMPARE(r.cell(Grid::DisciplineGrid8, 2, GridColumn::Value), QStringLiteral("5 (отлично)"));
        r.selectGrade(Grid::DisciplineGrid8, 2, -1);
        QCOMPARE(r.cell(Grid::DisciplineGrid8, 2, GridColumn::Value), QString());
        // Puts text into the cell first, so that the next call must visibly empty it. Index 14 is
        // the first one past the 14 built-in entries (0 to 13) and clears the cell just as -1
        // does.
        r.setCell(Grid::DisciplineGrid8, 2, GridColumn::Value, QStringLiteral("5"));
        r.selectGrade(Grid::DisciplineGrid8, 2, 14);
        QCOMPARE(r.cell(Grid::DisciplineGrid8, 2, GridColumn::Value), QString());
        // A box's text need not be an entry of the list.
        r.setCell(Grid::DisciplineGrid8, 3, GridColumn::Value, QStringLiteral("зачтено с отличием"));
        QCOMPARE(r.cell(Grid::DisciplineGrid8, 3, GridColumn::Value), QStringLiteral("зачтено с отличием"));
    }

    // Changing the line count empties the discipline grid and gives it the new grade list. Nothing
    // typed there survives, so a caller that wants to keep the texts must save them first.
    void rebuildDisciplineGrid()
    {
        Record r;
        r.createGrids(54, BuiltInGrades());
        r.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("История"));
        r.setCell(Grid::DisciplineGrid8, 1, GridColumn::Discipline, QStringLiteral("Физика"));
        // Differs from the built-in list, so the checks below can tell which grid got which list.
        const QStringList changed{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        r.rebuildDisciplineGrid(94, changed);
        QCOMPARE(r.rows(Grid::DisciplineGrid), 94);
        for (int row = 1; row <= 94; ++row)
            for (int c = 0; c < GridColumnCount; ++c)
                QVERIFY(r.cell(Grid::DisciplineGrid, row, GridColumn(c)).isEmpty());
        QCOMPARE(r.gradeList(Grid::DisciplineGrid), changed);
        // The other grids keep their rows and the list they got at start.
        QCOMPARE(r.cell(Grid::DisciplineGrid8, 1, GridColumn::Discipline), QStringLiteral("Физика"));
        QCOMPARE(r.gradeList(Grid::DisciplineGrid8), BuiltInGrades());
        QCOMPARE(r.gradeList(Grid::DisciplineGrid7), BuiltInGrades());
        // A request for 500 lines must not produce 500 rows; the grid still has 94.
        r.rebuildDisciplineGrid(500, changed);
        QCOMPARE(r.rows(Grid::DisciplineGrid), 94);
    }

    // A file with fewer than three lines does not replace the built-in list but goes in front of
    // it: "5" and "4" are followed by the 14 built-in entries. From three lines on, the file
    // stands alone.
    void gradeList_data()
    {
        QTest::addColumn<QByteArray>("evalDat"); // "<missing>" for no file
        QTest::addColumn<QStringList>("expected");
        const QStringList builtIn = BuiltInGrades();
        QTest::newRow("missing file") << QByteArray("<missing>") << builtIn;
        QTest::newRow("empty file") << QByteArray() << builtIn;
        QTest::newRow("two lines") << QByteArray("5\r\n4\r\n") << QStringList{"5", "4"} + builtIn;
        QTest::newRow("three lines") << QByteArray("5\r\n4\r\n3\r\n") << QStringList{"5", "4", "3"};
        // Three line breaks make three lines, which is enough to replace the built-in list even
        // though all the entries are empty.
        QTest::newRow("empty lines count") << QByteArray("\r\n\r\n\r\n") << QStringList{"", "", ""};
        QTest::newRow("last line without a break") << QByteArray("a\r\nb\r\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("LF and lone CR end lines too") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        // The bytes must be decoded as Windows-1251 to give the Cyrillic words. The third line "x"
        // is there to reach three lines, so the built-in list stays out of the result.
        QTest::newRow("Windows-1251") << QByteArray("\xee\xf2\xeb\xe8\xf7\xed\xee\r\n\xf5\xee\xf0\xee\xf8\xee\r\nx")
                                      << QStringList{"отлично", "хорошо", "x"};
        // The explicit length is needed, since without it the literal would end at its first NUL.
        // The 14 bytes are 13 written ones and the literal's closing NUL. Two lines stand before
        // the inner NUL, so the built-in list follows them.
        QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\r\n\0c\r\nd\r\n", 14) << QStringList{"a", "b"} + builtIn;
    }
    void gradeList()
    {
        QFETCH(QByteArray, evalDat);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The marker text is compared, not written: for that row no file is created at all, which
        // is a different case from an empty file.
        if (evalDat != "<missing>") {
            // The file object ends with this block, which flushes and closes the file before
            // LoadGradeList reads it.
            QFile f(dir.filePath(QStringLiteral("eval.dat")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(evalDat);
        }
        QCOMPARE(LoadGradeList(dir.path()), expected);
        // The folder must work with and without a trailing slash.
        QCOMPARE(LoadGradeList(dir.path() + u'/'), expected);
    }

    // Other tests depend on this size and order: gradeSelection uses index 3 as a grade and 14 as
    // the first index out of range.
    void builtInGrades()
    {
        const QStringList g = BuiltInGrades();
        QCOMPARE(g.size(), 14);
        QCOMPARE(g.first(), QStringLiteral("5 (пять)"));
        QCOMPARE(g.at(5), QStringLiteral("3 (удовлетворительно)"));
        QCOMPARE(g.last(), QString(17, u'x'));
    }

    void unreadableGradeFile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("eval.dat"))); // exists, cannot be read as a file
        QCOMPARE(LoadGradeList(dir.path()), BuiltInGrades());
        // A FIFO is not opened: the start would wait for a writer forever.
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("eval.dat")));
        // Opening a FIFO for reading blocks until someone opens it for writing, so a regression
        // here shows as a test that hangs, not as a failed comparison. mkfifo is a POSIX call and
        // takes the path in the file system's encoding, hence encodeName.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("eval.dat"))).constData(), 0644), 0);
        QCOMPARE(LoadGradeList(dir.path()), BuiltInGrades());
    }

    // Numbers outside 1 to 12 give the neutral word "месяца" instead of an error, so callers need
    // not check the range first.
    void monthGenitive_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "января";
        QTest::newRow("3") << 3 << "марта";
        QTest::newRow("5") << 5 << "мая";
        QTest::newRow("8") << 8 << "августа";
        QTest::newRow("12") << 12 << "декабря";
        QTest::newRow("0") << 0 << "месяца";
        QTest::newRow("13") << 13 << "месяца";
        QTest::newRow("-1") << -1 << "месяца";
    }
    void monthGenitive()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(MonthGenitive(month), name);
    }

    // Editions 0 and 1 write the month as two digits, edition 2 and the value 100 as a word in the
    // genitive. The day has two digits in both forms: day 5 gives "05".
    void todayText_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("edition 0") << 0 << QDate(2012, 3, 5) << "05.03.2012";
        QTest::newRow("edition 1") << 1 << QDate(2012, 11, 25) << "25.11.2012";
        QTest::newRow("edition 2") << 2 << QDate(2012, 3, 5) << "05.марта.2012";
        QTest::newRow("students list") << 100 << QDate(1995, 12, 31) << "31.декабря.1995";
    }
    void todayText()
    {
        QFETCH(int, edition);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(TodayText(edition, date), text);
    }

    // The patterns are not Qt's own: a small "m" means the month, and capital letters mean the
    // same as small ones. For 5 March 2007, "d" gives 5 and "dd" 05, "mmmm" gives the month's name
    // in the genitive, and other characters are copied.
    void formatDate_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("short forms") << "d.m.yy" << "5.3.07";
        QTest::newRow("birth date pattern") << "dd.mm.yy" << "05.03.07";
        QTest::newRow("upper case") << "DD/MM/YYYY" << "05/03/2007";
        QTest::newRow("literal text") << "dd mmmm yyyy г." << "05 марта 2007 г.";
    }
    void formatDate()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(FormatDate(QDate(2007, 3, 5), pattern), text);
    }

    // A date typed in three boxes (edition 2): the ones that do not exist, with why.
    void checkDateParts_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("state");
        // Compared with contains(), so a row may give just the telling part of the message. An
        // empty text is contained in every message and checks nothing.
        QTest::addColumn<QString>("problem"); // a part of it
        const int no = DateCheck::NotADate, ok = DateCheck::Valid, bad = DateCheck::Impossible;
        QTest::newRow("valid") << "28" << "февраля" << "2005" << ok << "";
        QTest::newRow("31 February") << "31" << "февраля" << "2005" << bad << "в феврале 2005 года 28 дней";
        QTest::newRow("29 February, common year") << "29" << "февраля" << "2005" << bad << "28 дней";
        QTest::newRow("29 February, leap year") << "29" << "февраля" << "2004" << ok << "";
        // 1900 divides by 100 but not by 400, so it is no leap year and February has 28 days.
        QTest::newRow("29 February, 1900") << "29" << "февраля" << "1900" << bad << "в феврале 1900 года 28 дней";
        // Without a year this day may still turn out right, so it is not reported as impossible.
        // The next row is: 30 February exists in no year, and the message then names the largest
        // possible count, 29.
        QTest::newRow("29 February, no year yet") << "29" << "февраля" << "" << no << "";
        QTest::newRow("30 February, no year") << "30" << "февраля" << "" << bad << "в феврале 29 дней";
        QTest::newRow("31 April") << "31" << "апреля" << "2010" << bad << "в апреле 2010 года 30 дней";
        QTest::newRow("month in capitals, nominative") << "31" << "Июнь" << "2010" << bad << "в июне 2010 года 30 дней";
        QTest::newRow("month as a number") << "31" << "09" << "2010" << bad << "в сентябре";
        // A day above 31 or below 1 is wrong by itself and is reported even while the other two
        // boxes are empty.
        QTest::newRow("day 32") << "32" << "" << "" << bad << "дня 32 не бывает";
        QTest::newRow("day 0") << "0" << "мая" << "2010" << bad << "дня 0 не бывает";
        QTest::newRow("day with blanks") << " 7 " << " мая " << " 2010 " << ok << "";
        // The three boxes are not simply joined: the day box holds a complete date, and the
        // message quotes it although month and year are fine.
        QTest::newRow("whole date in the day box") << "31.02.2005" << "мая" << "2010" << bad
                                                   << "в поле дня вся дата «31.02.2005»";
        QTest::newRow("words in the day box") << "Ру" << "Ру" << "Ру" << no << "";
        // A month that cannot be read gives NotADate, not Impossible, even with day 31. An
        // impossible date is claimed only when the parts that were understood prove it.
        QTest::newRow("unknown month") << "31" << "фервраля" << "2005" << no << "";
        QTest::newRow("all empty") << "" << "" << "" << no << "";
    }
    void checkDateParts()
    {
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(int, state);
        QFETCH(QString, problem);
        const DateCheck check = CheckDateParts(day, month, year);
        QCOMPARE(int(check.state), state);
        QVERIFY2(check.problem.contains(problem), qPrintable(check.problem));
        // Builds the expected date from the same texts. Day and year are trimmed here, but the
        // month is not, so MonthFromText has to cope with the blanks in " мая " itself.
        if (state == DateCheck::Valid)
            QCOMPARE(check.date, QDate(year.trimmed().toInt(), MonthFromText(month), day.trimmed().toInt()));
    }

    // A whole date in one text, as typed or pasted.
    void readWrittenDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // null: not read as a date
        QTest::addColumn<bool>("written"); // read at all (an impossible date still is)
        QTest::newRow("dotted") << "12.05.1995" << QDate(1995, 5, 12) << true;
        QTest::newRow("month name") << "12 мая 1995" << QDate(1995, 5, 12) << true;
        QTest::newRow("month name with г.") << "12 мая 1995 г." << QDate(1995, 5, 12) << true;
        QTest::newRow("dotted month name") << "05.марта.2012" << QDate(2012, 3, 5) << true;
        QTest::newRow("ISO") << "2012-03-05" << QDate(2012, 3, 5) << true;
        QTest::newRow("slashes") << "5/3/2012" << QDate(2012, 3, 5) << true;
        // The century depends on the day passed as today, 15 June 2024 in this test: 12 becomes
        // 2012, while 95 becomes 1995 rather than 2095.
        QTest::newRow("two-digit year, this century") << "5.3.12" << QDate(2012, 3, 5) << true;
        QTest::newRow("two-digit year, last century") << "5.3.95" << QDate(1995, 3, 5) << true;
        QTest::newRow("no such day") << "31.02.2005" << QDate() << true;
        QTest::newRow("no such day, words") << "31 февраля 2005" << QDate() << true;
        QTest::newRow("year alone") << "2005" << QDate() << false;
        QTest::newRow("two parts") << "12.05" << QDate() << false;
        QTest::newRow("unknown month") << "12 мяу 1995" << QDate() << false;
        // A year needs two or four digits. Three are not filled up or guessed, so the text is not
        // read as a date.
        QTest::newRow("three-digit year") << "12.05.995" << QDate() << false;
        QTest::newRow("free text") << "весна 1990 года" << QDate() << false;
    }
    void readWrittenDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(bool, written);
        // Fixed, because the rows with two-digit years would give other results as the real year
        // moves on.
        const QDate today(2024, 6, 15);
        QCOMPARE(ReadWrittenDate(text, today).has_value(), written);
        const DateCheck check = CheckWholeDate(text, today);
        // CheckWholeDate must agree with ReadWrittenDate: Valid for an existing day, Impossible
        // for a date that was read but does not exist, and neither of the two for any other text.
        QCOMPARE(check.state == DateCheck::Valid, date.isValid());
        QCOMPARE(check.state == DateCheck::Impossible, written && !date.isValid());
        if (date.isValid())
            QCOMPARE(check.date, date);
    }

    // Every date item of an edition is the part of one date only.
    void recordDatesTable()
    {
        for (int edition : {0, 2}) {
            // A new set for each edition, because a field may belong to different dates in
            // different editions. A date kept whole uses only its "year" field; the others take
            // three fields.
            QSet<int> seen;
            for (const RecordDate &d : RecordDates(edition))
                for (Field f : d.whole ? QList<Field>{d.year} : QList<Field>{d.day, d.month, d.year}) {
                    QVERIFY2(!seen.contains(int(f)), qPrintable(ItemName(ItemRef::field(f))));
                    seen.insert(int(f));
                }
            // Keeps the test from passing on an empty table and makes sure the birth date is in
            // it.
            QVERIFY(seen.contains(int(Field::edBirthDay)));
        }
    }

    // The field names do not show which part of a date they hold: edDateOutDiplom is the year,
    // while the same name with 1 and 2 is the day and the month. The lists below therefore sort
    // the items by the content expected in edition 2.
    void startupDefaultsEdition2()
    {
        Record r;
        ApplyStartupDefaults(r, 2, QDate(2012, 3, 5));
        // Dates of issue, of a decision and of the end of studies start as today.
        const char *days[] = {"edDateOutDiplom1", "edPresentDateDiplom1", "edEndLern1", "edEducationNPO1",
                              "edDayOut",         "edDayOut8",            "edDateOutCertificate1",
                              "edPresentDateCertificate1", "edDate1"};
        const char *months[] = {"edDateOutDiplom2", "edPresentDateDiplom2", "edEndLern2", "edEducationNPO2",
                                "edMonthOut",       "edMonthOut8",          "edDateOutCertificate2",
                                "edPresentDateCertificate2", "edDate2"};
        const char *years[] = {"edDateOutDiplom", "edPresentDateDiplom", "edEndLern3", "edEntryNPO3",
                               "edYearOut",       "edYearOut8",          "edEducated41", "edDateOutCertificate",
                               "edPresentDateCertificate", "edDate3", "edPresentDate"};
        // A birth date, the previous document's year and the entry year are no "today":
        // they start empty, so a forgotten one prints nothing rather than a wrong date.
        const char *empty[] = {"edEntry2",      "edDateOut",     "edBirthDay",     "edEntryNPO2",  "edDateOutNPO",
                               "edBirthDayNPO", "edNumToDipl4",  "edDateOut4",     "edBirthDay4",  "edPresentDate7",
                               "edDateOut7",    "edBirthDay7",   "edPrevDocum1",   "edPrevDocumNPO1",
                               "edPrevDocum41", "edPrevDocum71", "edEntry41"};
        // Passes the item's name as the failure message, since a bare failed check inside a loop
        // would not say which item it was.
        for (const char *n : empty)
            QVERIFY2(r.text(QString::fromLatin1(n)).isEmpty(), n);
        // The day is written without a leading zero here, "5" and not "05", because it stands
        // alone in its box.
        for (const char *n : days)
            QCOMPARE(r.text(QString::fromLatin1(n)), QStringLiteral("5"));
        for (const char *n : months)
            QCOMPARE(r.text(QString::fromLatin1(n)), QStringLiteral("марта"));
        for (const char *n : years)
            QCOMPARE(r.text(QString::fromLatin1(n)), QStringLiteral("2012"));
        // This item takes the whole date in one text, with the two-digit day and the month in
        // words that todayText expects for edition 2. edPresentDateNPO, checked next, stays empty
        // in this edition but is filled in editions 0 and 1.
        QCOMPARE(r.text(Field::edPresentDate4), QStringLiteral("05.марта.2012"));
        QCOMPARE(r.text(Field::edPresentDateNPO), QString());
    }

    void startupDefaultsEditions0And1_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
    }
    // Both editions keep a date in a single field, so the fields that hold just a year in edition
    // 2 get the full dotted date here. edPresentDate is the exception and takes the year alone.
    void startupDefaultsEditions0And1()
    {
        QFETCH(int, edition);
        Record r;
        ApplyStartupDefaults(r, edition, QDate(2012, 3, 5));
        QCOMPARE(r.text(Field::edPresentDate), QStringLiteral("2012"));
        for (Field f : {Field::edDateOut, Field::edDateOut4, Field::edPresentDate4, Field::edDateOutNPO,
                        Field::edDateOutDiplom, Field::edPresentDateNPO})
            QCOMPARE(r.text(f), QStringLiteral("05.03.2012"));
        // The day and month items of edition 2 stay as they were.
        QCOMPARE(r.text(Field::edDateOutDiplom1), QString());
        // The birth date starts empty in these editions as well: it must come from the user and
        // never from the current day.
        QCOMPARE(r.text(Field::edBirthDay), QString());
    }
};

// Creates a core application without a display connection, so the test also runs on a machine
// without a screen.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
