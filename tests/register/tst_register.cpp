// The register of issued documents: its rules, the checks (a table of cases, each with a
// fixture in tests/fixtures/register/), the workbook and CSV read back by Python, the
// command line and the window.
#include "../testfiles.h"
#include "batch/batchprint.h"
#include "cli/registercommand.h"
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "main/mainform.h"
#include "main/pages/documentpages.h"
#include "document/grades.h"
#include "register/register.h"
#include "register/registeroutput.h"
#include "register/widgets/registerdialog.h"
#include "settings/programfiles.h"
#include "text/codepage.h"

#include <QAction>
#include <QJsonArray>
#include <QLineEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>


namespace {

// A fixed current date keeps the date checks independent of the day the tests run. The base
// student's issue date, 30.06.2025, lies before it, so that date is not in the future.
const QDate Today(2026, 6, 20);

// Settings that owe nothing to the machine: no test creates "absent.ini", so the values are those
// LoadSettings supplies without such a file, with `dir` standing as the program's folder.
Settings FreshSettings(const QString &dir)
{
    Settings s;
    LoadSettings(s, QDir(dir).filePath(QStringLiteral("absent.ini")), true, dir);
    return s;
}

// What BuildRegister and the window need to read data files in-process. It takes its settings and
// grade list from the same folder that WriteCase writes to by default, so files are read with what
// they were written with.
BatchReading Reading(const QString &dir)
{
    BatchReading r;
    r.settings = FreshSettings(dir);
    r.programDir = dir;
    r.grades = LoadGradeList(dir);
    r.today = Today;
    return r;
}

// The student every fixture starts from (edition 2): a diploma of secondary vocational
// education with every field the register needs.
const char *const BaseStudent[] = {
    "edStudentDiplom1=Иванова",     "edStudentDiplom2=Мария",       "edStudentDiplom3=Сергеевна",
    "edSurName=Иванова",            "edName=Мария",                 "edNameDiplPrj0=Сергеевна",
    "edNumToDipl=116124 0012345",   "edRegNoDiplom=125",            "edRegNo=125",
    "edDateOutDiplom1=30",          "edDateOutDiplom2=июня",        "edDateOutDiplom=2025",
    "edEntry2=5",                   "edDateOut=марта",              "edBirthDay=2005",
    "edSpecDiplom1=11.02.15 Инфокоммуникационные сети и системы связи",
    "edQualifyDiplom1=Техник",      "edPresentDateDiplom=2025",     "edTimeLern=3 года 10 месяцев",
};

// Sets one item from an "item=value" line. A failed QVERIFY2 marks the running test as failed but
// returns from this helper alone, so the callers carry on with their next line.
void Apply(Record &r, const QString &line)
{
    // The split is at the first "=", so a value may hold further ones. For "edRegNo=125" `eq` is
    // 7: the item is "edRegNo", the value "125". A line with no "=" gives -1 and one with no item
    // name gives 0; both fail the check below.
    const qsizetype eq = line.indexOf(u'=');
    QVERIFY2(eq > 0, qPrintable(line));
    QVERIFY2(r.setText(line.left(eq), line.mid(eq + 1)), qPrintable(line));
}

// A fixture "name.txt" (item=value lines over the base student) as the data file "name.sup".
void WriteFixture(const QString &txt, const QString &sup, const Settings &settings)
{
    // The grade list comes from the folder the data file goes to, the same one Reading() loads it
    // from when the test passes its own folder to both.
    Record r = StartupRecord(settings, LoadGradeList(QFileInfo(sup).absolutePath()), Today);
    // The base student goes in first and the fixture's lines after it, so a fixture needs to name
    // just the items that differ; a repeated item takes the fixture's value.
    for (const char *line : BaseStudent)
        Apply(r, QString::fromUtf8(line));
    // Fixtures are read as UTF-8. Empty lines, such as the one after the final line break, and
    // lines that begin with "#" are skipped before Apply, which would fail on them for want of an
    // item.
    const QStringList lines = QString::fromUtf8(fileBytes(txt)).split(u'\n');
    for (const QString &line : lines)
        if (!line.isEmpty() && !line.startsWith(u'#'))
            Apply(r, line);
    QString error;
    // The failure is recorded for the running test, but WriteCase still adds the file's name to
    // its list, so a later check in the same test may fail too.
    QVERIFY2(WriteDataFile(sup, r, DataFileOptionsOf(settings), &error), qPrintable(error));
}

// The data files of a fixture case in `dir`, named as the fixture's files.
QStringList WriteCase(const QString &name, const QString &dir, std::optional<Settings> with = std::nullopt)
{
    // A misspelt case name gives a folder with no entries and so an empty list, not an error;
    // checks() guards against that itself.
    const QDir fixture(QStringLiteral(SUPLENT_FIXTURES "/register/") + name);
    // The settings decide how the record is laid out in the file, so whoever reads the files has
    // to use matching ones. program() passes its own because the program it starts loads its
    // settings itself.
    const Settings settings = with ? *with : FreshSettings(dir);
    QStringList files;
    // Sorting by name makes the order of the returned files certain: a.sup comes before b.sup. The
    // expected findings in checks_data() are lists in that order.
    for (const QString &txt : fixture.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QString sup = QDir(dir).filePath(QFileInfo(txt).completeBaseName() + QStringLiteral(".sup"));
        WriteFixture(fixture.filePath(txt), sup, settings);
        files << sup;
    }
    return files;
}

// Turns a check into the name that the expected strings of checks_data() begin with. A new check
// needs a case here, or its findings are described with an empty name.
QString CheckName(RegisterCheck c)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // at this switch when a check is added. The empty string after it serves values outside the
    // enumeration.
    switch (c) {
    case RegisterCheck::NotDataFile: return QStringLiteral("NotDataFile");
    case RegisterCheck::SameSeriesNumber: return QStringLiteral("SameSeriesNumber");
    case RegisterCheck::SameRegNo: return QStringLiteral("SameRegNo");
    case RegisterCheck::MissingRegNos: return QStringLiteral("MissingRegNos");
    case RegisterCheck::SupplementMismatch: return QStringLiteral("SupplementMismatch");
    case RegisterCheck::RequiredEmpty: return QStringLiteral("RequiredEmpty");
    case RegisterCheck::BadDate: return QStringLiteral("BadDate");
    }
    return QString();
}

// "Check|file|field|item" of each finding.
QStringList Described(const Register &reg)
{
    // The order of reg.findings is kept, so comparing this list with an expected one also checks
    // the order in which findings are reported. An example is "SameRegNo|b.sup|Регистрационный
    // номер|edRegNoDiplom".
    QStringList list;
    // The file is cut to its bare name, since the temporary folder differs on each run. The four
    // values go into one arg() call, so a "%1" inside one of them would not be replaced again. A
    // finding without an item ends with a bare "|".
    for (const RegisterFinding &f : reg.findings)
        list << QStringLiteral("%1|%2|%3|%4")
                    .arg(CheckName(f.check), QFileInfo(f.file).fileName(), f.field,
                         f.item ? ItemName(*f.item) : QString());
    return list;
}

// Runs /usr/bin/python3 with `script` and the arguments; its stdout as JSON.
QJsonDocument Python(const QString &script, const QStringList &arguments)
{
    // The script is passed with "-c", so sys.argv[1] in it is the first of `arguments`.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    // A process that does not start or runs past 60 seconds gives a null document. Its object() is
    // empty, so the callers' comparisons fail on missing values and no separate check is needed
    // there.
    if (!p.waitForFinished(60000))
        return {};
    // The script's own error text is shown when it exits with an error, which explains the empty
    // JSON that the caller then trips over, for instance when openpyxl is not installed.
    const QByteArray err = p.readAllStandardError();
    if (p.exitCode() != 0)
        qWarning("python: %s", err.constData());
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

// Prints one object: "sheets" lists the sheet names in order, and each sheet's title is a further
// key holding its rows, frozen pane, filter range and column widths. A cell keeps its value "v",
// its type "t" ("s" is text, "n" a number) and whether it is a date. Date values become ISO text,
// because JSON has no date type.
const char *const ReadXlsx = R"(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames}
for ws in wb.worksheets:
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if isinstance(v, datetime.datetime):
                v = v.date().isoformat()
            cells.append({"v": v, "t": c.data_type, "date": bool(c.is_date), "bold": bool(c.font.b)})
        rows.append(cells)
    widths = {k: d.width for k, d in ws.column_dimensions.items()}
    out[ws.title] = {"rows": rows, "freeze": ws.freeze_panes, "filter": ws.auto_filter.ref, "widths": widths}
print(json.dumps(out, ensure_ascii=False))
)";

// Takes the file and a Python codec name. The file is opened with newline='' so that Python leaves
// the line ends alone; otherwise "\r\n" would arrive as "\n" and "crlf" would be false for every
// file. The second opening gives the csv module a fresh stream to parse, with ";" as the
// separator.
const char *const ReadCsv = R"(
import csv, json, sys
with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:
    raw = f.read()
with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:
    rows = list(csv.reader(f, delimiter=';'))
print(json.dumps({"rows": rows, "bom": raw.startswith('\ufeff'), "crlf": '\r\n' in raw}, ensure_ascii=False))
)";

} // namespace

// Each private slot is a test, and a slot with the suffix "_data" fills the table whose rows run
// the slot of the same name one by one. The tests build their files in temporary folders of their
// own, so they can run singly or in another order; what they share is the home folder set up
// first.
class TestRegister : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots; if it fails, they are not run.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Home and configuration point into a temporary folder, so the tests neither depend on the
        // files of whoever runs them nor write among them. Processes started later inherit both
        // variables.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.config")));
    }

    // The rows treat the digits at the end as the number and what stands before them as the
    // series. The words "серия" and "номер", number signs and separators belong to neither. Both
    // parts are text, so the leading zeros of "0012345" stay.
    void seriesAndNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::newRow("digits and digits") << "116124 0012345" << "116124" << "0012345";
        QTest::newRow("letters inside") << "11 СПА 0012345" << "11 СПА" << "0012345";
        QTest::newRow("number sign") << "СБ № 1234567" << "СБ" << "1234567";
        QTest::newRow("words") << "серия АК номер 000123" << "АК" << "000123";
        // With nothing between the parts, the split falls where the letters turn into digits.
        QTest::newRow("joined") << "АК1234567" << "АК" << "1234567";
        QTest::newRow("number only") << "0012345" << "" << "0012345";
        // When the text does not end in digits there is nothing to split at: the whole text is the
        // number and the series stays empty, so what was typed is not lost.
        QTest::newRow("no digits at the end") << "без номера" << "" << "без номера";
        QTest::newRow("empty") << "  " << "" << "";
        QTest::newRow("separators go with neither") << "11 СПА – 0012345" << "11 СПА" << "0012345";
        QTest::newRow("comma and colon") << "АК, : 0012345" << "АК" << "0012345";
        QTest::newRow("words in capitals") << "СЕРИЯ АК НОМЕР 000123" << "АК" << "000123";
        // A Latin "N" standing alone counts as a number sign; the "B" before it stays in the
        // series.
        QTest::newRow("Latin N") << "AB N 123456" << "AB" << "123456";
        // Outer blanks are dropped and inner runs of them shrink to one space, so two ways of
        // typing the same series compare equal.
        QTest::newRow("tabs and double spaces") << "\t11  СПА\t0012345 " << "11 СПА" << "0012345";
    }
    void seriesAndNumber()
    {
        QFETCH(QString, text);
        const SeriesNumber sn = SplitSeriesNumber(text);
        QFETCH(QString, series);
        QFETCH(QString, number);
        QCOMPARE(sn.series, series);
        QCOMPARE(sn.number, number);
    }

    // A code is expected at the start of the text, and the name is what follows without the dash,
    // quotes or spaces around it. Without a code the whole text is the name.
    void specialty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("current code") << "11.02.15 Инфокоммуникационные сети" << "11.02.15" << "Инфокоммуникационные сети";
        QTest::newRow("quoted name") << "11.02.15 «Сети связи»" << "11.02.15" << "Сети связи";
        QTest::newRow("dash") << "230115 - Программирование" << "230115" << "Программирование";
        // The part after the dot has two digits here and belongs to the code, as the further parts
        // of "11.02.15" do.
        QTest::newRow("old code with level") << "080110.51 Экономика" << "080110.51" << "Экономика";
        QTest::newRow("no code") << "Экономика и бухгалтерский учёт" << "" << "Экономика и бухгалтерский учёт";
        // Leading digits alone do not make a code: the "1" here runs straight into a letter, so it
        // stays in the name. The last row shows that four digits followed by a space do count.
        QTest::newRow("a number is no code") << "1С программирование" << "" << "1С программирование";
        QTest::newRow("spaces before the code") << "  11.02.15   Сети" << "11.02.15" << "Сети";
        QTest::newRow("four-digit code") << "0201 Экономика" << "0201" << "Экономика";
    }
    void specialty()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, name);
        const Specialty s = SplitSpecialty(text);
        QCOMPARE(s.code, code);
        QCOMPARE(s.name, name);
    }

    // The sex is read from the ending of the patronymic alone. Where the ending does not settle
    // it, the expected answer is an empty string and not a guess.
    void sex_data()
    {
        QTest::addColumn<QString>("patronymic");
        QTest::addColumn<QString>("sex");
        QTest::newRow("-вич") << "Сергеевич" << "Муж";
        QTest::newRow("-вна") << "Сергеевна" << "Жен";
        QTest::newRow("-чна") << "Ильинична" << "Жен";
        // Case and a closing dot do not matter.
        QTest::newRow("upper case, dot") << "ПЕТРОВНА." << "Жен";
        // The ending "-вич" is needed in full; "Ильич" ends in "-ич" after another letter, so the
        // sex stays open.
        QTest::newRow("-ич without в") << "Ильич" << "";
        QTest::newRow("оглы") << "Гусейн оглы" << "";
        // Just the nominative ending is recognised: "-вне" is not "-вна".
        QTest::newRow("dative") << "Сергеевне" << "";
        QTest::newRow("empty") << "" << "";
    }
    void sex()
    {
        QFETCH(QString, patronymic);
        QFETCH(QString, sex);
        QCOMPARE(SexFromPatronymic(patronymic), sex);
    }

    // Four outcomes are told apart: a valid date, a day the calendar lacks, text that is no date,
    // and an empty field. The reading travels through the table as an int, which Qt Test can store
    // and print as it is. Rows without a valid date expect a null QDate.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QDate>("date");
        QTest::newRow("numbers") << "05.03.2012" << int(DateReading::Valid) << QDate(2012, 3, 5);
        QTest::newRow("words") << "5 марта 2012 г." << int(DateReading::Valid) << QDate(2012, 3, 5);
        QTest::newRow("edition 2 pattern") << "05.марта.2012" << int(DateReading::Valid) << QDate(2012, 3, 5);
        QTest::newRow("may") << "1 мая 2020 года" << int(DateReading::Valid) << QDate(2020, 5, 1);
        QTest::newRow("quoted day") << "«30» июня 2025 г." << int(DateReading::Valid) << QDate(2025, 6, 30);
        QTest::newRow("iso") << "2012-03-05" << int(DateReading::Valid) << QDate(2012, 3, 5);
        // Day 31 and February are each possible, but not together, so this is NoSuchDate. A part
        // that is impossible by itself, such as month 13, day 0 or day 32 in the rows below, makes
        // the text Unreadable instead.
        QTest::newRow("31 February") << "31 февраля 2020" << int(DateReading::NoSuchDate) << QDate();
        QTest::newRow("29 February of a common year") << "29.02.2019" << int(DateReading::NoSuchDate) << QDate();
        QTest::newRow("29 February of a leap year") << "29.02.2020" << int(DateReading::Valid) << QDate(2020, 2, 29);
        QTest::newRow("month 13") << "01.13.2020" << int(DateReading::Unreadable) << QDate();
        // The century is not guessed: a year needs four digits.
        QTest::newRow("two-digit year") << "05.03.12" << int(DateReading::Unreadable) << QDate();
        QTest::newRow("text") << "в этом году" << int(DateReading::Unreadable) << QDate();
        // The usual forms are read on a quick way: its edges read as the general way does.
        QTest::newRow("one-digit day and month") << "5.3.2012" << int(DateReading::Valid) << QDate(2012, 3, 5);
        QTest::newRow("capital month") << "5 МАРТА 2012" << int(DateReading::Valid) << QDate(2012, 3, 5);
        // The month may stand in the nominative "май" as well as the genitive "мая", but a mere
        // beginning such as "ма" in the next row is not enough.
        QTest::newRow("may as a nominative") << "1 май 2020" << int(DateReading::Valid) << QDate(2020, 5, 1);
        QTest::newRow("no such month word") << "5 ма 2012" << int(DateReading::Unreadable) << QDate();
        // The word "года" is accepted after the year, as in "1 мая 2020 года", but it must not
        // pass for a month.
        QTest::newRow("a year word in the month's place") << "5 года 2012" << int(DateReading::Unreadable) << QDate();
        QTest::newRow("day 0") << "00.03.2012" << int(DateReading::Unreadable) << QDate();
        QTest::newRow("day 32") << "32 марта 2012" << int(DateReading::Unreadable) << QDate();
        QTest::newRow("three-digit day") << "105.03.2012" << int(DateReading::Unreadable) << QDate();
        QTest::newRow("spaced numbers") << "05 03 2012" << int(DateReading::Valid) << QDate(2012, 3, 5);
        // Text after a complete date is not ignored: a second date makes the whole field
        // unreadable, so neither of the two is picked silently.
        QTest::newRow("more than three parts") << "5 марта 2012 15 июня" << int(DateReading::Unreadable) << QDate();
        // Blanks alone count as an empty field, which is a different result from text that cannot
        // be read.
        QTest::newRow("empty") << " " << int(DateReading::Empty) << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(int, reading);
        QFETCH(QDate, date);
        // Starts as a null date, so the comparison below also shows that a failed reading leaves
        // no half-read date behind.
        QDate got;
        QCOMPARE(int(ReadDate(text, &got)), reading);
        QCOMPARE(got, date);
    }

    // The columns in the template's order, and a row of the base student.
    void columns()
    {
        QTemporaryDir dir;
        const QStringList files = WriteCase(QStringLiteral("clean"), dir.path());
        const Register reg = BuildRegister(files, Reading(dir.path()));
        // QCOMPARE leaves the test on a mismatch, which keeps documents[0] below from being
        // reached in an empty vector.
        QCOMPARE(reg.documents.size(), size_t(1));
        QCOMPARE(RegisterCaptions(),
                 QStringList({"Название документа", "Вид документа", "Статус документа", "Подтверждение утраты",
                              "Подтверждение обмена", "Подтверждение уничтожения", "Уровень образования",
                              "Серия документа", "Номер документа", "Дата выдачи", "Регистрационный номер",
                              "Код специальности", "Наименование специальности", "Наименование квалификации",
                              "Образовательная программа", "Год поступления", "Год окончания", "Срок обучения",
                              "Фамилия получателя", "Имя получателя", "Отчество получателя",
                              "Дата рождения получателя", "Пол получателя"}));
        QStringList texts;
        // The cells are taken through the register's own column list, so a column added without a
        // change to this test shows up as a longer list.
        for (int c = 0; c < int(RegisterColumns().size()); ++c)
            texts << RegisterCellOf(reg.documents[0], c).text;
        // Several cells come from more than one item or from part of one: "30", "июня" and "2025"
        // give 30.06.2025, "5", "марта" and "2005" give 05.03.2005, the item "116124 0012345"
        // fills both series and number, and the sex follows from the patronymic.
        QCOMPARE(texts, QStringList({"Диплом о среднем профессиональном образовании",
                                     "Диплом о среднем профессиональном образовании", "", "", "", "",
                                     "Среднее профессиональное образование", "116124", "0012345", "30.06.2025", "125",
                                     "11.02.15", "Инфокоммуникационные сети и системы связи", "Техник", "", "",
                                     "2025", "3 года 10 месяцев", "Иванова", "Мария", "Сергеевна", "05.03.2005",
                                     "Жен"}));
        // The clean case has to stay free of findings, since commandLine() and program() expect
        // exit status 0 for it.
        QVERIFY(reg.findings.empty());
    }

    // Edition 0 keeps a whole date in one item and the patronymic on the name line.
    void olderEdition()
    {
        QTemporaryDir dir;
        Settings settings = FreshSettings(dir.path());
        // The edition is set before the record is made, and the same settings go on to the writing
        // and the reading, so all three steps agree on what each item holds.
        settings.SuplentVersion = 0;
        Record r = StartupRecord(settings, LoadGradeList(dir.path()), Today);
        r.setText(Field::edSurName, QStringLiteral("Петров"));
        // Both words stand in one item; the test expects them back as separate name and
        // patronymic.
        r.setText(Field::edName, QStringLiteral("Олег Ильич"));
        r.setText(Field::edBirthDay, QStringLiteral("01.04.2001"));
        // An impossible day held in a single item has to be noticed just like one spread over
        // three.
        r.setText(Field::edDateOutDiplom, QStringLiteral("31.02.2020"));
        r.setText(Field::edRegNoDiplom, QStringLiteral("7"));
        r.setText(Field::edNumToDiplNPO, QStringLiteral("АК 123"));
        const QString file = dir.filePath(QStringLiteral("old.sup"));
        QString error;
        QVERIFY2(WriteDataFile(file, r, DataFileOptionsOf(settings), &error), qPrintable(error));
        BatchReading reading = Reading(dir.path());
        // Reading() fills in fresh settings; without this line the file would be read with
        // settings other than those it was written with.
        reading.settings = settings;
        const Register reg = BuildRegister({file}, reading);
        QCOMPARE(reg.documents.size(), size_t(1));
        const RegisterDocument &d = reg.documents[0];
        QVERIFY(d.npo);  // the number stands on the NPO supplement page
        QCOMPARE(d.name.text, QStringLiteral("Олег"));
        QCOMPARE(d.patronymic.text, QStringLiteral("Ильич"));
        QCOMPARE(d.birth.date, QDate(2001, 4, 1));
        QCOMPARE(d.issued.reading, DateReading::NoSuchDate);
        // The list is searched and not compared as a whole, because a record with so few items
        // filled may well give other findings too.
        QVERIFY(Described(reg).contains(QStringLiteral("BadDate|old.sup|Дата выдачи|edDateOutDiplom")));
    }

    // Every check by a case of data files.
    void checks_data()
    {
        // Each row names a fixture folder and the full list of findings expected from it, written
        // as Described() gives them. Since checks() compares whole lists, a finding too many fails
        // a row just as a missing one does.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("clean") << "clean" << QStringList();
        // A repeated value is reported once for each file that has it, so either file can be
        // opened from its own finding.
        QTest::newRow("same series and number")
            << "same-series-number"
            << QStringList{"SameSeriesNumber|a.sup|Серия и номер|edNumToDipl",
                           "SameSeriesNumber|b.sup|Серия и номер|edNumToDipl"};
        QTest::newRow("same registration number")
            << "same-regno"
            << QStringList{"SameRegNo|a.sup|Регистрационный номер|edRegNoDiplom",
                           "SameRegNo|b.sup|Регистрационный номер|edRegNoDiplom"};
        // A gap lies between two files but is reported once, at the file whose number follows it:
        // a.sup has 125 and b.sup 128.
        QTest::newRow("missing registration numbers")
            << "missing-regnos" << QStringList{"MissingRegNos|b.sup|Регистрационный номер|edRegNoDiplom"};
        // One file can give several findings of one check. Their order matters beyond this row:
        // window() and fromMainWindow() use index 1 and expect the registration number there.
        QTest::newRow("supplement disagrees")
            << "supplement-mismatch"
            << QStringList{"SupplementMismatch|a.sup|Серия и номер|edNumToDiplSequel",
                           "SupplementMismatch|a.sup|Регистрационный номер|edRegNo",
                           "SupplementMismatch|a.sup|Фамилия, имя, отчество|edSurName"};
        // A certificate has its supplement's registration number in another item, edRegNo7, so the
        // finding must point there and not at edRegNo.
        QTest::newRow("certificate supplement disagrees")
            << "certificate-mismatch" << QStringList{"SupplementMismatch|a.sup|Регистрационный номер|edRegNo7"};
        QTest::newRow("required field empty")
            << "required-empty" << QStringList{"RequiredEmpty|a.sup|Наименование квалификации|edQualifyDiplom1"};
        QTest::newRow("31 February") << "no-such-date" << QStringList{"BadDate|a.sup|Дата выдачи|edDateOutDiplom1"};
        // The date exists, unlike the one in the row above, and is wrong just in relation to the
        // date of birth. The finding points at the issue date.
        QTest::newRow("issued before birth")
            << "issued-before-birth" << QStringList{"BadDate|a.sup|Дата выдачи|edDateOutDiplom1"};
        QTest::newRow("issued in the future")
            << "issued-in-future" << QStringList{"BadDate|a.sup|Дата выдачи|edDateOutDiplom1"};
        // Here the date of birth is the one reported, at edEntry2, the item with its day.
        QTest::newRow("younger than 14")
            << "younger-than-14" << QStringList{"BadDate|a.sup|Дата рождения получателя|edEntry2"};
    }
    void checks()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, findings);
        QTemporaryDir dir;
        const QStringList files = WriteCase(fixture, dir.path());
        // Without this check the "clean" row would pass on a missing fixture folder: no files give
        // no findings, which is what it expects.
        QVERIFY(!files.isEmpty());
        const Register reg = BuildRegister(files, Reading(dir.path()));
        QCOMPARE(Described(reg), findings);
        // Every finding names its file and says what is wrong.
        for (const RegisterFinding &f : reg.findings) {
            // Described() leaves the message out, so its presence is checked separately here.
            QVERIFY(!f.message.isEmpty());
            QVERIFY(RegisterFindingText(f).contains(QFileInfo(f.file).absoluteFilePath()));
        }
    }

    void gapMessageNamesTheNumbers()
    {
        QTemporaryDir dir;
        const Register reg = BuildRegister(WriteCase(QStringLiteral("missing-regnos"), dir.path()), Reading(dir.path()));
        QCOMPARE(reg.findings.size(), size_t(1));
        // Pins down the plural wording, the dash between the first and last missing number, and
        // the file named for the number before the gap. gaps() relies on this layout when it cuts
        // the numbers out of the message.
        QCOMPARE(reg.findings[0].message, QStringLiteral("Пропущены номера 126–127: между «125» (файл «a.sup») и «128»."));
    }

    // Runs of registration numbers: the last run of digits counts, what stands around it
    // and the kind of blank name the run.
    void gaps_data()
    {
        // A row gives the registration numbers in file order. The kind before the colon matters
        // because diplomas and certificates are numbered in separate runs.
        QTest::addColumn<QStringList>("regNos");  // "kind:number", kind d (diploma) or c (certificate)
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("two missing") << QStringList{"d:125", "d:128"} << QStringList{"126–127"};
        // The number compared is 125 against 127; "ПР-" before it and "-д" after it must be equal
        // for the two to belong to one run.
        QTest::newRow("prefix and suffix") << QStringList{"d:ПР-125-д", "d:ПР-127-д"} << QStringList{"126"};
        QTest::newRow("another suffix is another run") << QStringList{"d:ПР-125-д", "d:ПР-127-с"} << QStringList{};
        QTest::newRow("another prefix is another run") << QStringList{"d:А-125", "d:Б-127"} << QStringList{};
        QTest::newRow("another kind is another run") << QStringList{"d:125", "c:127"} << QStringList{};
        // The number sign does not count as a prefix, and a space inside the digits is ignored: "1
        // 27" is 127, so 126 is missing.
        QTest::newRow("number sign and spaces") << QStringList{"d:№ 125", "d:1 27"} << QStringList{"126"};
        // The limit from both sides: from 100 to 151 there are 151 - 100 - 1 = 50 numbers missing,
        // which is still a gap. From 100 to 152 there are 51, and the next row expects nothing.
        QTest::newRow("fifty missing") << QStringList{"d:100", "d:151"} << QStringList{"101–150"};
        QTest::newRow("fifty-one missing is another run") << QStringList{"d:100", "d:152"} << QStringList{};
        // Both numbers have 19 digits. Their last 15 are 567890123456789 and 567890123456791, so
        // the one number missing is reported in its shortened form, 567890123456790.
        QTest::newRow("long run: its last 15 digits")
            << QStringList{"d:1234567890123456789", "d:1234567890123456791"} << QStringList{"567890123456790"};
        QTest::newRow("no digits") << QStringList{"d:АБ", "d:ВГ"} << QStringList{};
        // The order of the files does not matter: sorted, the numbers are 125, 127 and 130, which
        // leaves 126 and then 128–129.
        QTest::newRow("out of order") << QStringList{"d:130", "d:125", "d:127"} << QStringList{"126", "128–129"};
    }
    void gaps()
    {
        QFETCH(QStringList, regNos);
        QFETCH(QStringList, missing);
        // The documents are made by hand, without data files, and hold no more than a file name, a
        // kind and a registration number, which is enough for the gaps.
        std::vector<RegisterDocument> documents;
        for (const QString &r : regNos) {
            RegisterDocument d;
            // The count so far gives each document a name of its own: 0.sup, 1.sup and so on.
            d.file = QStringLiteral("%1.sup").arg(documents.size());
            d.kind = r.startsWith(u'c') ? RegisterDocumentKind::Certificate : RegisterDocumentKind::Diplom;
            // Skips the two characters "d:" or "c:"; what remains may itself hold letters, dashes
            // and spaces.
            d.regNo.text = r.mid(2);
            documents.push_back(d);
        }
        std::vector<RegisterFinding> findings;
        CheckAcrossFiles(documents, findings);
        QStringList found;
        for (const RegisterFinding &f : findings) {
            // The other checks across files must stay silent here, in particular over series and
            // numbers that are empty in all the documents.
            QCOMPARE(f.check, RegisterCheck::MissingRegNos);
            const QString message = f.message;
            // The third word of the message is the number with a colon: "126:" loses its last
            // character and becomes "126". The plural "Пропущены номера 126–127: …" has as many
            // words before it, so the same cut serves both.
            found << message.section(u' ', 2, 2).chopped(1);  // "Пропущен номер 126: …"
        }
        // Sorted as text, so the order of the findings is not part of this test; a row with
        // several gaps has to list them in text order.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, missing);
    }

    // A file that the common reading refuses is a finding "не файл данных" with the
    // reading's reason, whatever the reason; a file it reads is none; the rest of the
    // folder still makes the register.
    void folderWithOldAndBrokenFiles()
    {
        QTemporaryDir dir;
        const Settings settings = FreshSettings(dir.path());
        const QString folder = dir.filePath(QStringLiteral("group"));
        QVERIFY(QDir().mkpath(folder));
        WriteFixture(QStringLiteral(SUPLENT_FIXTURES "/register/clean/a.txt"), folder + QStringLiteral("/good.sup"),
                     settings);
        // Whether this old file can be read is not stated here. The loop below asks ReadBatchFile
        // and expects the register to agree with the answer.
        QVERIFY(QFile::copy(QStringLiteral(SUPLENT_FIXTURES "/datafile/v412_nogrids_ed0.sup"),
                            folder + QStringLiteral("/old.sup")));
        // The length is given because the data begins with a zero byte, at which a plain C string
        // would end. Ten takes in the nine bytes written out and the literal's closing zero.
        writeBytes(folder + QStringLiteral("/broken.sup"), QByteArray("\x00\x01\x02PK\x03\x04\xff\xfe", 10));
        writeBytes(folder + QStringLiteral("/empty.sup"), QByteArray());
        // A name that leads nowhere, given beside the folder.
        const QString gone = dir.filePath(QStringLiteral("gone.sup"));
        // The link's target does not exist, so the name can be listed but not opened.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere.sup")), gone));
        const BatchReading reading = Reading(dir.path());
        const QStringList files = CollectDataFiles({folder, gone}, false);
        // Four files from the folder and the link. Files that cannot be read must still be in this
        // list, or the register could not report them.
        QCOMPARE(files.size(), 5);
        const Register reg = BuildRegister(files, reading);

        QStringList refused;
        for (const QString &file : files) {
            OpenedDataFile opened;
            QString reason;
            // The expected result comes from the same reading that the batch code uses, with the
            // same settings, so the test holds for whatever reason a file is refused.
            const bool read = ReadBatchFile(file, reading, opened, &reason);
            int reported = 0;
            for (const RegisterFinding &f : reg.findings) {
                // The full path is compared, so a finding given to the wrong file is not counted.
                if (f.check == RegisterCheck::NotDataFile && f.file == file) {
                    ++reported;
                    QCOMPARE(f.message, reason);
                    QVERIFY(f.field.isEmpty());
                }
            }
            // A refused file gives exactly one such finding, and a file that was read gives none.
            QCOMPARE(reported, read ? 0 : 1);
            if (!read)
                refused << QFileInfo(file).fileName();
        }
        // These two checks keep the loop from passing emptily, as it could if the reading refused
        // every file or accepted every file.
        QVERIFY(refused.contains(QStringLiteral("gone.sup")));
        QVERIFY(!refused.contains(QStringLiteral("good.sup")));
        // The good file has to be in the register with its values and not merely be free of
        // findings.
        bool good = false;
        for (const RegisterDocument &d : reg.documents)
            good = good || (QFileInfo(d.file).fileName() == QLatin1String("good.sup") && d.regNo.text == u"125");
        QVERIFY(good);
        QCOMPARE(RegisterCheckCaption(RegisterCheck::NotDataFile), QStringLiteral("Не файл данных"));
    }

    // The workbook as a reader no one here wrote sees it: values and cell types.
    void xlsxReadBack()
    {
        QTemporaryDir dir;
        const Register reg = BuildRegister(WriteCase(QStringLiteral("same-regno"), dir.path()), Reading(dir.path()));
        // The Cyrillic name also checks that the path gets through to the file system and to
        // Python unharmed.
        const QString out = dir.filePath(QStringLiteral("реестр.xlsx"));
        QString error;
        QVERIFY2(WriteRegisterXlsx(reg, out, &error), qPrintable(error));
        const QJsonObject book = Python(QString::fromUtf8(ReadXlsx), {out}).object();
        QCOMPARE(book.value("sheets").toArray().toVariantList(), QVariantList({"Реестр", "Проверка"}));

        const QJsonObject rows = book.value("Реестр").toObject();
        QCOMPARE(rows.value("freeze").toString(), QStringLiteral("A2"));
        // W is the 23rd column, the last one, and row 3 the last document: one header row and two
        // documents. The filter has to grow with the register.
        QCOMPARE(rows.value("filter").toString(), QStringLiteral("A1:W3"));
        const QJsonArray table = rows.value("rows").toArray();
        QCOMPARE(table.size(), 3);
        const QJsonArray header = table[0].toArray();
        QCOMPARE(header[10].toObject().value("v").toString(), QStringLiteral("Регистрационный номер"));
        QVERIFY(header[0].toObject().value("bold").toBool());
        const QJsonArray row = table[1].toArray();
        // Takes the column counted from zero, in the order columns() lists the captions: 7 is the
        // series, 8 the number and 10 the registration number, all of the first document.
        auto cell = [&](int c) { return row[c].toObject(); };
        // Leading zeros stay: numbers that are not amounts are text.
        QCOMPARE(cell(8).value("v").toString(), QStringLiteral("0012345"));
        QCOMPARE(cell(8).value("t").toString(), QStringLiteral("s"));
        QCOMPARE(cell(7).value("v").toString(), QStringLiteral("116124"));
        QCOMPARE(cell(7).value("t").toString(), QStringLiteral("s"));
        QCOMPARE(cell(10).value("v").toString(), QStringLiteral("125"));
        QCOMPARE(cell(10).value("t").toString(), QStringLiteral("s"));
        QVERIFY(!cell(8).value("bold").toBool());
        // Dates are date cells.
        QCOMPARE(cell(9).value("v").toString(), QStringLiteral("2025-06-30"));
        // The value alone would not tell a date from text that looks like one, so the cell's own
        // date format is checked as well.
        QVERIFY(cell(9).value("date").toBool());
        QCOMPARE(cell(21).value("v").toString(), QStringLiteral("2005-03-05"));
        QVERIFY(cell(21).value("date").toBool());
        // A year is a number.
        QCOMPARE(cell(16).value("v").toInt(), 2025);
        QCOMPARE(cell(16).value("t").toString(), QStringLiteral("n"));
        QCOMPARE(cell(22).value("v").toString(), QStringLiteral("Жен"));
        QVERIFY(cell(2).value("v").isNull());  // no companion settings: the status is not known
        // Widths fit the texts: the long title is wider than the sex.
        const QJsonObject widths = rows.value("widths").toObject();
        // Widths are compared with each other and not with fixed figures, so a change of font or
        // padding does not break the test.
        QVERIFY(widths.value("A").toDouble() > widths.value("W").toDouble());

        const QJsonArray checks = book.value("Проверка").toObject().value("rows").toArray();
        // A header and one row for each of the two files with the same registration number.
        QCOMPARE(checks.size(), 3);
        QCOMPARE(checks[0].toArray()[0].toObject().value("v").toString(), QStringLiteral("Проверка"));
        const QJsonArray finding = checks[1].toArray();
        QCOMPARE(finding[0].toObject().value("v").toString(), QStringLiteral("Повтор регистрационного номера"));
        // The sheet gives the full path, where the window's list shows the bare file name.
        QCOMPARE(finding[1].toObject().value("v").toString(), dir.filePath(QStringLiteral("a.sup")));
        QCOMPARE(finding[3].toObject().value("v").toString(), QStringLiteral("Регистрационный номер"));
        // The finding at a.sup has to name the other file, since the row is otherwise about a.sup
        // alone.
        QVERIFY(finding[4].toObject().value("v").toString().contains(QStringLiteral("«b.sup»")));
    }

    // A failed write keeps the old workbook and leaves no temporary file beside it.
    void xlsxFailedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const Register reg = BuildRegister(WriteCase(QStringLiteral("clean"), dir.path()), Reading(dir.path()));
        const QString out = dir.filePath(QStringLiteral("r.xlsx"));
        // Known contents make it visible whether the failed write has touched the file.
        writeBytes(out, "old workbook");
        QString error;
        // With files limited to 2048 bytes the write breaks off part-way. The register's workbook
        // has to be larger than that for the test to work; if it ever fitted, the write would
        // succeed and the next check would fail.
        const bool written = withFileSizeLimit(2048, [&] { return WriteRegisterXlsx(reg, out, &error); });
        QVERIFY(!written);
        QVERIFY2(error.contains(out), qPrintable(error));
        QCOMPARE(fileBytes(out), QByteArray("old workbook"));
        // A name that begins with a dot is hidden on Unix, so without QDir::Hidden the list would
        // be empty even with a temporary file left behind.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".r.xlsx*")}, QDir::Files | QDir::Hidden), QStringList());
        // A folder in the target's place is never replaced.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.xlsx"))));
        QVERIFY(!WriteRegisterXlsx(reg, dir.filePath(QStringLiteral("folder.xlsx")), &error));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.xlsx"))).isDir());
    }

    void csvReadBack_data()
    {
        // "python" is the codec name handed to the script and "bom" says whether the file itself
        // has to begin with the mark.
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("python");
        QTest::addColumn<bool>("bom");
        QTest::newRow("UTF-8 with BOM") << int(CsvEncoding::Utf8WithBom) << "utf-8-sig" << true;
        QTest::newRow("Windows-1251") << int(CsvEncoding::Windows1251) << "cp1251" << false;
    }
    void csvReadBack()
    {
        QFETCH(int, encoding);
        QFETCH(QString, python);
        QFETCH(bool, bom);
        QTemporaryDir dir;
        const Register reg = BuildRegister(WriteCase(QStringLiteral("quoting"), dir.path()), Reading(dir.path()));
        const QString out = dir.filePath(QStringLiteral("r.csv"));
        QString error;
        // The table holds the encoding as an int, so it is turned back into the enumeration here.
        QVERIFY2(WriteRegisterCsv(reg, out, CsvEncoding(encoding), &error), qPrintable(error));
        // The mark is looked for in the raw bytes, because the "utf-8-sig" codec removes it before
        // the script sees the text.
        QCOMPARE(fileBytes(out).startsWith("\xEF\xBB\xBF"), bom);
        const QJsonObject read = Python(QString::fromUtf8(ReadCsv), {out, python}).object();
        QVERIFY(read.value("crlf").toBool());
        QVERIFY(!read.value("bom").toBool());  // "utf-8-sig" takes the mark away; cp1251 has none
        const QJsonArray rows = read.value("rows").toArray();
        // The fixture has one document, so there are two rows; a wrongly quoted field could add
        // columns or rows.
        QCOMPARE(rows.size(), 2);
        QStringList header;
        for (const QJsonValue &v : rows[0].toArray())
            header << v.toString();
        QCOMPARE(header, RegisterCaptions());
        const QJsonArray row = rows[1].toArray();
        QCOMPARE(row.size(), 23);
        QCOMPARE(row[8].toString(), QStringLiteral("0012345"));
        QCOMPARE(row[9].toString(), QStringLiteral("30.06.2025"));
        QCOMPARE(row[11].toString(), QStringLiteral("11.02.15"));
        // The name holds both the quote and the separator, so in the file it has to be quoted with
        // its inner quotes doubled. The csv module undoes that, and the value comes back whole.
        QCOMPARE(row[12].toString(), QStringLiteral("Сети \"связи\"; монтаж"));
        QCOMPARE(row[22].toString(), QStringLiteral("Жен"));
    }

    // The printed register: landscape A4 pages, the main columns, "Лист N из M".
    void pdf()
    {
        QTemporaryDir dir;
        // Not const, because copies of its one document are added below to fill a second page.
        Register reg = BuildRegister(WriteCase(QStringLiteral("clean"), dir.path()), Reading(dir.path()));
        const RegisterDocument one = reg.documents.at(0);
        // Three rows more than fit on a page. The count starts at 1 as the register already has
        // one document: with 30 rows to a page, 32 copies would make 33.
        const int rows = RegisterPdfRowsPerPage() + 3;
        for (int i = 1; i < rows; ++i)
            reg.documents.push_back(one);
        QCOMPARE(RegisterPdfPageCount(rows), 2);
        // An empty register still prints one page.
        QCOMPARE(RegisterPdfPageCount(0), 1);
        const QString out = dir.filePath(QStringLiteral("r.pdf"));
        QString error;
        QVERIFY2(WriteRegisterPdf(reg, out, Today, &error), qPrintable(error));
        QProcess info;
        // pdfinfo and pdftotext have to be on the PATH; if one is missing, the wait returns false
        // and the test fails there.
        info.start(QStringLiteral("pdfinfo"), {out});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))), qPrintable(text));
        // A4 is about 595 by 842 points, so the larger figure coming first means landscape. The
        // pattern accepts 841 and 842, as the exact width lies between them.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12].* x 595"))), qPrintable(text));
        QProcess toText;
        // "-layout" keeps the text of a row together as it stands on the page, and the last "-"
        // sends the result to standard output.
        toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
        QVERIFY(toText.waitForFinished(30000));
        const QString pages = QString::fromUtf8(toText.readAllStandardOutput());
        QVERIFY(pages.contains(QStringLiteral("Реестр выданных документов")));
        QVERIFY(pages.contains(QStringLiteral("Лист 1 из 2")));
        QVERIFY(pages.contains(QStringLiteral("Лист 2 из 2")));
        QVERIFY(pages.contains(QStringLiteral("Иванова Мария Сергеевна")));
        QVERIFY(pages.contains(QStringLiteral("0012345")));
    }

    // The command line: the register written, each finding on stderr, exit 1 on findings.
    void commandLine()
    {
        QTemporaryDir dir;
        WriteCase(QStringLiteral("same-regno"), dir.path());
        const QString out = dir.filePath(QStringLiteral("out/реестр.csv"));
        // The folder for the output is made beforehand, so the test does not depend on the command
        // creating it.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("out"))));
        QString outText, errText;
        {
            QTextStream o(&outText), e(&errText);
            const int status = RunRegisterCommand({QStringLiteral("--register"), out, QStringLiteral("--encoding"),
                                                   QStringLiteral("cp1251"), dir.path()},
                                                  dir.path(), Today, o, e);
            // Status 1 does not mean that nothing was written: the checks below find the complete
            // register in the file.
            QCOMPARE(status, 1);
        }
        const QStringList lines = errText.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Файл «%1»").arg(dir.filePath(QStringLiteral("a.sup")))),
                 qPrintable(lines[0]));
        QVERIFY(lines[0].contains(QStringLiteral("поле «Регистрационный номер»")));
        // The first caption in cp1251 bytes at the very start shows that the encoding option took
        // effect and that no byte order mark was added.
        QVERIFY(fileBytes(out).startsWith(cp1251::encode(u"Название документа;")));
        QVERIFY(outText.contains(QStringLiteral("документов 2")));

        // Nothing found: exit 0.
        QTemporaryDir clean;
        WriteCase(QStringLiteral("clean"), clean.path());
        QString o2, e2;
        QTextStream o(&o2), e(&e2);
        // This run also uses the other spelling, "--register=file" in one argument, and lets the
        // suffix .xlsx choose the format.
        QCOMPARE(RunRegisterCommand({QStringLiteral("--register=") + clean.filePath(QStringLiteral("r.xlsx")),
                                     clean.path()},
                                    clean.path(), Today, o, e),
                 0);
        QVERIFY(QFileInfo(clean.filePath(QStringLiteral("r.xlsx"))).isFile());
    }

    void commandLineMistakes_data()
    {
        // Each row has one mistake. The file names do not refer to real files, since the arguments
        // alone have to be enough for the refusal.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no output") << QStringList{"x.sup"};
        QTest::newRow("unknown format") << QStringList{"--register", "r.ods", "x.sup"};
        // An encoding makes sense for CSV alone, so with a workbook it is refused and not quietly
        // ignored.
        QTest::newRow("encoding of a workbook") << QStringList{"--register", "r.xlsx", "--encoding", "cp1251", "x.sup"};
        QTest::newRow("unknown encoding") << QStringList{"--register", "r.csv", "--encoding", "koi8-r", "x.sup"};
        QTest::newRow("no files") << QStringList{"--register", "r.csv"};
        QTest::newRow("unknown option") << QStringList{"--register", "r.csv", "--sheet", "x", "x.sup"};
    }
    void commandLineMistakes()
    {
        QFETCH(QStringList, arguments);
        QString o, e;
        QTextStream out(&o), err(&e);
        // Status 2 marks a wrong command line and stays distinct from 1, which means that the
        // register has findings.
        QCOMPARE(RunRegisterCommand(arguments, QDir::tempPath(), Today, out, err), 2);
        QVERIFY(e.contains(QStringLiteral("Использование")));
    }

    // The program dispatches "--register" without a display.
    void program()
    {
        QTemporaryDir dir;
        // Written for the settings the program reads beside itself.
        Settings settings;
        // The started program loads its settings from its own folder and not from the test's, so
        // the fixture has to be written with those.
        LoadSettings(settings, ProgramSettingsFile(QStringLiteral(SUPLENT_BIN_DIR)), true,
                     QStringLiteral(SUPLENT_BIN_DIR));
        WriteCase(QStringLiteral("clean"), dir.path(), settings);
        QProcess p;
        // The environment is copied and then changed, so the program still finds its libraries and
        // the test process keeps its own variables.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral(".config")));
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        const QString out = dir.filePath(QStringLiteral("r.pdf"));
        p.start(QStringLiteral(SUPLENT_BIN_DIR "/Suplent"), {QStringLiteral("--register"), out, dir.path()});
        QVERIFY(p.waitForFinished(60000));
        // The program takes the date from the clock and not from Today, so the fixture's dates
        // have to be in the past on the day of the run.
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(fileBytes(out).startsWith("%PDF"));
    }

    // The window: the findings before saving, a double click opens the file at the field.
    void window()
    {
        QTemporaryDir dir;
        WriteCase(QStringLiteral("supplement-mismatch"), dir.path());
        RegisterDialog dialog(Reading(dir.path()));
        dialog.addPaths({dir.path()});
        QCOMPARE(dialog.paths(), QStringList{dir.path()});
        // The widgets are found by their object names, so renaming one in the dialog breaks the
        // test at the null check below.
        auto *build = dialog.findChild<QPushButton *>(QStringLiteral("buildButton"));
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("saveButton"));
        QVERIFY(build && save);
        // There is nothing to save until a register has been built; the button has to follow that
        // state.
        QVERIFY(!save->isEnabled());
        build->click();
        QVERIFY(save->isEnabled());
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("findingsList"));
        QVERIFY(list);
        QCOMPARE(list->topLevelItemCount(), 3);
        // Column 1 of the list is the file name and column 3 the field. Row 1 is the second
        // finding of the "supplement-mismatch" case.
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("Регистрационный номер"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("a.sup"));

        QString openedFile;
        std::optional<ItemRef> openedItem;
        // Stands in for the main window: it records what it was asked to open and reports success,
        // so the dialog can be tested alone.
        dialog.openAt = [&](const QString &file, const std::optional<ItemRef> &item) {
            openedFile = file;
            openedItem = item;
            return true;
        };
        // The signal is sent directly, so the test does not need a shown window or a mouse
        // position.
        Q_EMIT list->itemActivated(list->topLevelItem(1), 0);
        QCOMPARE(openedFile, dir.filePath(QStringLiteral("a.sup")));
        QVERIFY(openedItem && *openedItem == ItemRef::field(Field::edRegNo));

        const QString out = dir.filePath(QStringLiteral("r.xlsx"));
        // Replaces the file dialog, which would wait for a user. The encoding is left as it was,
        // because a workbook does not use it.
        dialog.chooseOutput = [&](QWidget *, RegisterFormat *format, CsvEncoding *) {
            *format = RegisterFormat::Xlsx;
            return out;
        };
        QString shownError;
        // Failures are caught as text, so they appear in the test's output instead of in a message
        // box that nobody closes.
        dialog.showError = [&](QWidget *, const QString &text) { shownError = text; };
        save->click();
        QVERIFY2(shownError.isEmpty(), qPrintable(shownError));
        // A workbook is a ZIP archive, and those begin with "PK".
        QVERIFY(fileBytes(out).startsWith("PK"));
    }

    // From the main window: the menu item opens the register's window beside it, and a
    // finding opens its file there at its field.
    void fromMainWindow()
    {
        QTemporaryDir dir;
        WriteCase(QStringLiteral("supplement-mismatch"), dir.path());
        MainFormOptions options;
        // Both folders are the temporary one, so the window does not pick up the settings of the
        // program's own folder.
        options.programDir = dir.path();
        options.settingsDir = dir.path();
        options.today = Today;
        TMainForm form(options);
        form.findChild<QAction *>(QStringLiteral("mnRegister"))->trigger();
        auto *dialog = form.findChild<RegisterDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The window must not block the main one, where the user corrects the file that a finding
        // has opened.
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Реестр выданных документов"));
        dialog->addPaths({dir.path()});
        dialog->build();
        QCOMPARE(dialog->result().findings.size(), size_t(3));
        // Opens the file through the real main window this time, where window() put a function of
        // its own in that place.
        dialog->openFinding(1);  // the supplement's registration number
        QCOMPARE(form.currentFileName(), dir.filePath(QStringLiteral("a.sup")));
        // The supplement has 126 where the diploma has 125, so this text shows that the
        // supplement's item was meant.
        QCOMPARE(form.record().text(Field::edRegNo), QStringLiteral("126"));
        QCOMPARE(form.pages()->currentPage(), DocumentPages::SupplementSpoPage);
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edRegNo"));
        QVERIFY(edit);
        // The field's text has to be selected, so that typing replaces the wrong value at once.
        QCOMPARE(edit->selectedText(), QStringLiteral("126"));
        // The same menu item brings the same window back.
        form.findChild<QAction *>(QStringLiteral("mnRegister"))->trigger();
        // A second window would have its own list of files and findings, so the count has to stay
        // at one.
        QCOMPARE(form.findChildren<RegisterDialog *>().size(), 1);
    }

private:
    // Lives as long as the test object, since HOME points into it for the whole run; the folder is
    // removed when the object is destroyed.
    QTemporaryDir m_home;
};

// Creates the application object that the widgets need and runs the slots. The include below it
// brings in the moc code for the class, which is needed here because the class is defined in a
// .cpp file.
QTEST_MAIN(TestRegister)
#include "tst_register.moc"
