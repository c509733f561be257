// "Suplent --group-from TABLE --template FILE.sup --out FOLDER [--sheet NAME] [--update]",
// run in the process with sheets made in memory: the report, the exit code, the files.
#include "cli/groupfromcommand.h"
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"

#include "../printing/headlessrun.h"
#include "../printing/pdftext.h"
#include "../testfiles.h"
#include "../group/textsheet.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// What one in-process run leaves behind: the exit code and the text of both streams. The code
// stays -1 until the command has returned a value.
struct InProcess {
    int code = -1;
    QString out, err;
};

// The grade of student s in discipline d (1-based) as the sheet spells it, and as the
// grade list spells it.
const char *const SheetSpellings[] = {"5", "4", "3", "отл", "хор", "удовл.", "зачёт", "Отлично", "ХОРОШО"};
// Runs parallel to SheetSpellings: entry i is what the data file must hold when the sheet cell
// reads SheetSpellings[i], so index 6 turns "зачёт" into "зачет". A grade added to one array needs
// its partner here, and the count of nine is repeated in gradeOf and in the Python script.
const char *const ListSpellings[] = {"5 (пять)", "4 (четыре)", "3 (три)", "5 (пять)", "4 (четыре)",
                                     "удовл.", "зачет", "отлично", "хорошо"};
// Index 0 to 8 into both spelling arrays, for s from 0 and d from 1. Student 2 in discipline 5
// gives 14 + 15 = 29, 29 % 9 = 2, so the sheet has "3" and the file "3 (три)". The script in
// endToEnd computes the same formula, and the two must change together.
int gradeOf(int s, int d) { return (s * 7 + d * 3) % 9; }

} // namespace

// Two tests call the command as a function with tables from memory, and endToEnd starts the real
// program on a real workbook. They all share the template group.sup, which initTestCase writes
// into m_dir, and each writes its results to a folder of its own.
class TestGroupFromCommand : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The workbook that the table reader in run() hands out, whatever .xlsx name is asked for.
    std::vector<TableSheet> m_book;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Calls the command with a reader that takes the place of real table files, so "t.xlsx" need
    // not exist on disk.
    InProcess run(const QStringList &args)
    {
        InProcess r;
        QTextStream out(&r.out), err(&r.err);
        // Success or failure depends on the suffix alone: a name ending in .xlsx yields m_book,
        // any other fails with a message that the command has to pass on to stderr.
        TableReadFunction read = [this](const QString &p, std::vector<TableSheet> *sheets, QString *error) {
            if (!p.endsWith(QStringLiteral(".xlsx"))) {
                *error = QStringLiteral("Файл «%1» не прочитан: это не таблица.").arg(p);
                return false;
            }
            *sheets = m_book;
            return true;
        };
        r.code = RunGroupFromCommand(args, m_dir.path(), out, err, read);
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        Settings settings;
        Record r = StartupRecord(settings, BuiltInGrades(), QDate(2025, 6, 20));
        // A mark in the template that no sheet supplies. Finding it later in a student's file
        // shows that the file was built from the template.
        r.setText(LineGroup::edSchool, 1, QStringLiteral("Колледж связи"));
        QVERIFY(WriteDataFile(path("group.sup"), r, DataFileOptionsOf(settings)));
        // The two sheets differ on purpose. The first has a title above its header and a row of
        // hours, so the header is row 2 and the hours row 3. The second starts with the header,
        // has no hours and no «Химия», and holds a "2", which the grade list lacks.
        m_book = {sheetOf({{"Группа 41-Т"},
                           {"ФИО", "Физика", "Химия"},
                           {"Количество часов", "80", "60"},
                           {"Иванова Мария Сергеевна", "5", "4"},
                           {"Петров Пётр Петрович", "отл", "зачёт"}},
                          QStringLiteral("Зима")),
                  sheetOf({{"ФИО", "Физика"}, {"Иванова Мария Сергеевна", "3"}, {"Петров Пётр Петрович", "2"}},
                          QStringLiteral("Весна"))};
    }

    // Code 2 is for a command line that is wrong in itself, code 1 for a proper one that cannot be
    // carried out. A leading "@" is replaced by the test folder.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no template") << QStringList{"--group-from", "t.xlsx", "--out", "o"} << 2 << "--template";
        QTest::newRow("no folder") << QStringList{"--group-from", "t.xlsx", "--template", "group.sup"} << 2 << "--out";
        QTest::newRow("value missing") << QStringList{"--group-from", "t.xlsx", "--template"} << 2 << "нужно значение";
        QTest::newRow("unknown option") << QStringList{"--group-from", "t.xlsx", "--fast"} << 2 << "«--fast»";
        QTest::newRow("template missing")
            << QStringList{"--group-from", "t.xlsx", "--template", "nobody.sup", "--out", "o"} << 1 << "nobody.sup";
        // The template is a real one here, so the unreadable table is what stops the run.
        QTest::newRow("table unreadable")
            << QStringList{"--group-from", "t.csv", "--template", "@group.sup", "--out", "o"} << 1 << "это не таблица";
        // The message must list the sheets there are, in workbook order.
        QTest::newRow("no such sheet")
            << QStringList{"--group-from", "t.xlsx", "--template", "@group.sup", "--out", "o", "--sheet", "Лето"} << 1
            << "Листы: Зима, Весна";
    }
    void mistakes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        for (QString &a : args)
            if (a.startsWith(u'@'))
                a = path(a.mid(1));
        const InProcess r = run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No mistake may leave an output folder behind, not even one found after the template was
        // read.
        QVERIFY(!QFileInfo::exists(path("o")));
    }

    // Three runs into one folder, each starting from the files the one before left, so their order
    // matters.
    void writesThenUpdatesOnlyWhenAsked()
    {
        const QString out = path("group41");
        // Without --sheet the report must name «Зима», the first sheet of the book.
        InProcess r = run({"--group-from", "t.xlsx", "--template", path("group.sup"), "--out", out});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains(QStringLiteral("Лист «Зима»: строка заголовка 2, строка часов 3, студентов: 2.")),
                 qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("столбец B «Физика»: Дисциплина")));
        QVERIFY(r.err.contains(QStringLiteral("Иванова Мария Сергеевна.sup: новый")));
        QVERIFY2(r.out.startsWith(QStringLiteral("Создано файлов: 2, изменено: 0")), qPrintable(r.out));

        OpenedDataFile opened;
        QCOMPARE(ReadDataFileAsOpened(out + QStringLiteral("/Петров Пётр Петрович.sup"), DataFileVariant::Current,
                                      false, Settings(), StartupRecord(Settings(), BuiltInGrades(), QDate()),
                                      m_dir.path(), opened),
                 OpenDataFileResult::Read);
        QCOMPARE(opened.record.text(LineGroup::edSchool, 1), QStringLiteral("Колледж связи"));
        // The hours come from the sheet's row 3, and "отл" and "зачёт" are stored in the grade
        // list's spelling.
        QCOMPARE(opened.record.cell(Grid::DisciplineGrid, 1, GridColumn::AudTime), QStringLiteral("80"));
        QCOMPARE(opened.record.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("5 (пять)"));
        QCOMPARE(opened.record.cell(Grid::DisciplineGrid, 2, GridColumn::Value), QStringLiteral("зачет"));

        // The next sheet without --update: existing files are named and left alone; the
        // grade the list lacks is refused (exit 1).
        const QByteArray before = fileBytes(out + QStringLiteral("/Иванова Мария Сергеевна.sup"));
        // The name is given in lower case and must still find «Весна».
        r = run({"--group-from", "t.xlsx", "--template", path("group.sup"), "--out", out, "--sheet", "весна"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Не прочитано: B3 «2»")), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral(
            "Иванова Мария Сергеевна.sup: изменится — файл уже есть и оставлен как был (изменить: --update)")));
        QVERIFY(r.err.contains(QStringLiteral("Стр. 2, строка 1, оценка («Физика»): «5 (пять)» → «3 (три)»")));
        // His one grade on this sheet is the refused "2" in B3, so nothing in his file would
        // change.
        QVERIFY(r.err.contains(QStringLiteral("Петров Пётр Петрович.sup: без изменений")));
        // Both students count here: one whose change was held back and one who had none.
        QVERIFY2(r.out.contains(QStringLiteral("оставлено как было: 2")), qPrintable(r.out));
        QCOMPARE(fileBytes(out + QStringLiteral("/Иванова Мария Сергеевна.sup")), before);

        r = run({"--group-from", "t.xlsx", "--template", path("group.sup"), "--out", out, "--sheet", "Весна",
                 "--update"});
        // The update is carried out, yet the status stays 1 because B3 is still unreadable.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.startsWith(QStringLiteral("Создано файлов: 0, изменено: 1, без изменений: 1")),
                 qPrintable(r.out));
        QCOMPARE(ReadDataFileAsOpened(out + QStringLiteral("/Иванова Мария Сергеевна.sup"), DataFileVariant::Current,
                                      false, Settings(), StartupRecord(Settings(), BuiltInGrades(), QDate()),
                                      m_dir.path(), opened),
                 OpenDataFileResult::Read);
        QCOMPARE(opened.record.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("3 (три)"));
        // «Весна» has no chemistry column, so the grade written from «Зима» must survive the
        // update.
        QCOMPARE(opened.record.cell(Grid::DisciplineGrid, 2, GridColumn::Value), QStringLiteral("4 (четыре)"));
    }

    // The real program from end to end: a 25-student workbook made by openpyxl, 25 data
    // files, one group PDF of page 2 in which each student's page has that student's grades.
    void endToEnd()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        // Each spelling becomes a quoted Python string, ready to be joined into the list that
        // replaces %1.
        QStringList grades;
        for (const char *g : SheetSpellings)
            grades << QStringLiteral("\"%1\"").arg(QString::fromUtf8(g));
        // The empty sheet «Итоги» comes first and the table second. The program is run without
        // --sheet, so it has to pass over the empty one. The single arg() call fills %1 and leaves
        // Python's own % marks alone.
        const QString script = QStringLiteral(R"(
import datetime, sys, openpyxl
grades = [%1]
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Итоги"
wb.create_sheet("Ведомость")
ws = wb["Ведомость"]
ws.append(["Сводная ведомость группы 41-Т"])
ws.append(["№ п/п", "Ф. И. О.", "Дата рождения", "Рег. номер"] + ["Дисциплина %d" % d for d in range(1, 13)])
ws.append(["Количество часов", None, None, None] + [30 + d for d in range(1, 13)])
for s in range(25):
    ws.append([s + 1, "Студентова%02d Анна Ивановна" % s, datetime.date(2004, 2, s + 1), str(500 + s)]
              + [grades[(s * 7 + d * 3) % 9] for d in range(1, 13)])
wb.save(sys.argv[1])
)").arg(grades.join(u','));
        const QString book = path("e2e/group.xlsx");
        QVERIFY(QDir().mkpath(path("e2e")));
        QProcess py;
        py.start(python, {QStringLiteral("-c"), script, book});
        QVERIFY(py.waitForFinished(60000));
        // A missing openpyxl skips the test; any other failure of the script is a failure of the
        // test.
        if (py.exitCode() != 0 && py.readAllStandardError().contains("No module named"))
            QSKIP("openpyxl is not installed for /usr/bin/python3");
        QCOMPARE(py.exitCode(), 0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Home, settings and runtime folders all lie in the test folder, so the user's own
        // settings cannot affect the result.
        env.insert("HOME", path("e2e"));
        env.insert("XDG_CONFIG_HOME", path("e2e/config"));
        env.insert("XDG_RUNTIME_DIR", path("e2e"));
        const QString out = path("e2e/group");
        Run r = Suplent({"--group-from", book, "--template", path("group.sup"), "--out", out}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.startsWith(QStringLiteral("Создано файлов: 25,")), qPrintable(r.out));
        QCOMPARE(QDir(out).entryList({QStringLiteral("*.sup")}, QDir::Files).size(), 25);

        const QString pdf = path("e2e/group.pdf");
        r = Suplent({"--pdf", pdf, "--sheet", "page2", out}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Pages in the order of the files' names: student 0 first.
        for (int s = 0; s < 25; ++s) {
            // -layout keeps a table row on one text line, which the checks below rely on to find
            // hours and grade beside the discipline's name.
            const QString page = QString::fromUtf8(pdftext::run(
                "pdftotext", {"-layout", "-f", QString::number(s + 1), "-l", QString::number(s + 1), pdf, "-"}));
            for (int d = 1; d <= 12; ++d) {
                // The space after the number keeps discipline 1 from matching 10, 11 or 12. What
                // is left is the rest of that row, up to the line end.
                const QString line = page.section(QStringLiteral("Дисциплина %1 ").arg(d), 1).section(u'\n', 0, 0);
                const QString expected = QString::fromUtf8(ListSpellings[gradeOf(s, d)]);
                // Discipline 5 must show 35 hours, and the row must end with the grade. A page
                // given to the wrong neighbour fails, since the next student's index differs by 7
                // modulo 9.
                QVERIFY2(line.contains(QString::number(30 + d)) && line.trimmed().endsWith(expected),
                         qPrintable(QStringLiteral("student %1, discipline %2: «%3», expected «%4»")
                                        .arg(s)
                                        .arg(d)
                                        .arg(line, expected)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGroupFromCommand)
#include "tst_groupfromcommand.moc"
