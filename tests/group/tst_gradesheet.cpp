// The group entry without a window: which items are personal per edition (the
// new-student record), a grade sheet read into students (header captions, grade
// spellings, hours, cells that find no place), and the plan and writing of the
// students' data files, new and updated.
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "document/record.h"
#include "group/gradesheet.h"
#include "group/groupplan.h"
#include "group/personalitems.h"
#include "settings/settings.h"

#include "../testfiles.h"
#include "textsheet.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed day in place of the clock, used for the startup dates of the template and for reading
// the sheets, so that results do not change with the calendar.
const QDate Today(2025, 6, 20);

// Default settings apart from the edition and EachSaveSet. The same settings go into the reading
// of data files and the options they are written with in planAndWriteNewThenUpdate.
Settings settingsFor(int edition)
{
    Settings s;
    s.SuplentVersion = edition;
    s.EachSaveSet = false;
    return s;
}

// Settings and grade list are set first because StartupRecord needs both. Each call returns a
// fresh template, so a test may edit its own without affecting another.
GroupTemplate groupFor(int edition)
{
    GroupTemplate g;
    g.settings = settingsFor(edition);
    g.grades = BuiltInGrades();
    g.record = StartupRecord(g.settings, g.grades, Today);
    g.today = Today;
    return g;
}

// A sheet as a grade sheet often is: a title, the header, the row of hours, students.
const QList<QStringList> GroupSheet{
    {"Сводная ведомость группы 41-Т"},
    {"№", "ФИО", "Дата рождения", "Рег. номер", "Математика", "Физика", "Черчение"},
    {"Количество часов", "", "", "", "120", "96", "64"},
    {"1", "Иванова Мария Сергеевна", "05.03.2004", "101", "5", "отл", "Хорошо"},
    {"2", "Петров Пётр Петрович", "17.11.2003", "102", "4", "ХОРОШО", "удовл."},
};

} // namespace

// The tests follow a sheet on its way: which items a new student starts without, how the sheet is
// read into students, how a student goes into a record, and how the files are planned and written.
// Files go into a QTemporaryDir, which is removed when the test ends.
class TestGradeSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- the new student of the group ----
    void newStudentClearsPersonalItems_data()
    {
        // "cleared" tells whether the item must be empty for the next student of the group.
        // Listing the kept items matters as much as the cleared ones: clearing a shared item would
        // make the user type it again for every student.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("cleared");
        // Names and their copies on every document, in every edition.
        for (int e : {0, 1, 2}) {
            const QByteArray ed = QByteArray::number(e);
            // In the grids only the Value column is personal. Disciplines and hours stay, as the
            // list of kept items below shows, because the whole group has the same ones.
            for (const char *item : {"edStudentDiplom1", "edStudentDiplom2", "edSurName", "edName", "edSurNameNPO",
                                     "edNameNPO", "edSurName4", "edName4", "edSurName7", "edName7",
                                     "edStudentCertificate1", "edStudentCertificate2", "edRegNoDiplom", "edRegNo",
                                     "edNumToDipl", "edPrevDocum1", "edPrevDocum73", "edBirthDay",
                                     "DisciplineGrid[3].Value", "DisciplineGrid8[1].Value", "DisciplineGrid4[2].Value",
                                     "DisciplineGrid7[5].Value"})
                QTest::addRow("%s edition %d", item, e) << e << QString::fromLatin1(item) << true;
            // What the group shares.
            for (const char *item : {"edSchool[1]", "edSpecRight[2]", "edQualify", "edSpecial", "edTownDiplom",
                                     "edRukObrazUch2", "edSecretar", "edPresentDate", "edTimeLern",
                                     "DisciplineGrid[3].Discipline", "DisciplineGrid[3].AudTime",
                                     "DisciplineGrid8[1].Discipline", "edQualifyRow7[1]", "edEntry1"})
                QTest::addRow("%s edition %d kept", item, e) << e << QString::fromLatin1(item) << false;
            Q_UNUSED(ed);
        }
        // One item, another fact in another edition.
        QTest::newRow("edEntry2: birth day in edition 2") << 2 << "edEntry2" << true;
        // The same item as in the row above, but kept: in edition 0 it holds no birth day. This is
        // why the edition must be passed along with the item.
        QTest::newRow("edEntry2: \"Поступил(а) в\" in edition 0") << 0 << "edEntry2" << false;
        QTest::newRow("edDateOut: birth month in edition 2") << 2 << "edDateOut" << true;
        QTest::newRow("edDateOut: date of issue in edition 1") << 1 << "edDateOut" << false;
        QTest::newRow("edTown: birth place in edition 2") << 2 << "edTown" << true;
        QTest::newRow("edTown: the town in edition 0") << 0 << "edTown" << false;
        QTest::newRow("edNameDiplPrj0: patronymic in edition 2") << 2 << "edNameDiplPrj0" << true;
        // Cleared in edition 1 as well as in 2, though for another reason: here it is the topic of
        // the student's own work, there the patronymic.
        QTest::newRow("edNameDiplPrj0: the work's topic in edition 1") << 1 << "edNameDiplPrj0" << true;
        QTest::newRow("edNameDiplPrj1: specialty line in edition 2") << 2 << "edNameDiplPrj1" << false;
        QTest::newRow("edOrder: patronymic in edition 2") << 2 << "edOrder" << true;
        QTest::newRow("edOrder: the order number in edition 0") << 0 << "edOrder" << false;
        QTest::newRow("edStudentDiplom3 in edition 2") << 2 << "edStudentDiplom3" << true;
        QTest::newRow("edAddName7 in edition 2") << 2 << "edAddName7" << true;
        QTest::newRow("edPresentDate7: birth day in edition 2") << 2 << "edPresentDate7" << true;
        QTest::newRow("edPresentDate7: decision date in edition 0") << 0 << "edPresentDate7" << false;
    }
    void newStudentClearsPersonalItems()
    {
        QFETCH(int, edition);
        QFETCH(QString, item);
        QFETCH(bool, cleared);
        Record group;
        group.createGrids(54, BuiltInGrades());
        // Writes a text first, so that an item which should be cleared has something to lose. The
        // check also fails for a name the record cannot write, which guards the FindItem result
        // used below.
        QVERIFY(group.setText(item, QStringLiteral("текст")));
        const Record next = NewStudentRecord(group, edition);
        QCOMPARE(next.text(item), cleared ? QString() : QStringLiteral("текст"));
        // The question about a single item and the clearing of the whole record must give the same
        // answer.
        QCOMPARE(IsPersonalItem(*FindItem(item), edition), cleared);
    }

    void newStudentUnchecksDuplicate()
    {
        // Both flags are set beforehand, so a call that did nothing would fail.
        Settings s;
        s.CopySign = true;
        s.DuplicateFlag = true;
        ClearPersonalSettings(s);
        QVERIFY(!s.CopySign);
        QVERIFY(!s.DuplicateFlag);
    }

    // Every item of the table exists in the editions it names: a row naming an item
    // twice for one edition would give it two meanings.
    void personalTableHasOneFactPerItemAndEdition()
    {
        // Compares every pair of rows. "editions" is a bit mask, so an item may have several rows
        // as long as their masks share no bit.
        const auto items = PersonalItems();
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                if (items[i].item == items[j].item)
                    QVERIFY2(!(items[i].editions & items[j].editions), qPrintable(ItemName(items[i].item)));
    }

    // ---- reading the sheet ----
    void headerCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("meaning");
        // The caption serves as the name of the row as well. The meaning travels as int and is
        // compared as int.
        auto add = [](const char *caption, ColumnMeaning m) { QTest::newRow(caption) << QString::fromUtf8(caption) << int(m); };
        add("Фамилия", ColumnMeaning::Surname);
        add("ФАМИЛИЯ", ColumnMeaning::Surname);
        // Letter case, surrounding blanks and a closing dot do not matter. Further down, the same
        // holds for doubled blanks and for the dots and blanks in "Ф. И. О.".
        add(" фамилия. ", ColumnMeaning::Surname);
        add("Имя", ColumnMeaning::Name);
        add("Отчество", ColumnMeaning::Patronymic);
        add("ФИО", ColumnMeaning::FullName);
        add("Ф.И.О.", ColumnMeaning::FullName);
        add("Ф. И. О.", ColumnMeaning::FullName);
        add("Фамилия, имя, отчество", ColumnMeaning::FullName);
        add("Дата рождения", ColumnMeaning::BirthDate);
        add("дата  рождения", ColumnMeaning::BirthDate);
        add("Место рождения", ColumnMeaning::BirthPlace);
        add("Рег. номер", ColumnMeaning::RegNo);
        add("Рег.номер", ColumnMeaning::RegNo);
        add("Регистрационный номер", ColumnMeaning::RegNo);
        add("Серия и номер", ColumnMeaning::SeriesNumber);
        add("№ п/п", ColumnMeaning::Ignore);
        add("", ColumnMeaning::Ignore);
        // A caption that is not known is taken for a discipline, so any subject works without a
        // list of subjects. A column that is something else has to be overridden, as
        // overrideColumnMeaning shows.
        add("Математика", ColumnMeaning::Discipline);
        add("Русский язык и культура речи", ColumnMeaning::Discipline);
        // Begins with the word for a name but is no name column: the whole caption must match, not
        // its beginning.
        add("Имя файла", ColumnMeaning::Discipline);
    }
    void headerCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(int, meaning);
        QCOMPARE(int(MeaningOfCaption(caption)), meaning);
    }

    void gradeSpellings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grade");
        // The list ("eval.dat" as shipped): "5 (пять)" is its first entry of a 5.
        QTest::newRow("5") << "5" << "5 (пять)";
        QTest::newRow("отл") << "отл" << "5 (пять)";
        QTest::newRow("отл.") << "отл." << "5 (пять)";
        // A word that stands in the list itself wins over the first entry of the same grade:
        // "Отлично" gives "отлично", while the short "отл" is not in the list and gives "5
        // (пять)".
        QTest::newRow("Отлично: the list's own spelling") << "Отлично" << "отлично";
        QTest::newRow("ОТЛИЧНО") << "ОТЛИЧНО" << "отлично";
        QTest::newRow("5 (отлично)") << "5 (отлично)" << "5 (отлично)";
        QTest::newRow("5(пять)") << "5(пять)" << "5 (пять)";
        QTest::newRow("4") << "4" << "4 (четыре)";
        QTest::newRow("хор") << "хор" << "4 (четыре)";
        QTest::newRow("Хорошо") << "Хорошо" << "хорошо";
        QTest::newRow("3") << "3" << "3 (три)";
        // Found in the list as it stands, dot included, so it is not turned into "3 (три)".
        QTest::newRow("удовл.") << "удовл." << "удовл.";
        QTest::newRow("Удовлетворительно") << "Удовлетворительно" << "удовлетворительно";
        // "ё" and "е" count as the same letter, so the list's own spelling "зачет" comes out.
        QTest::newRow("зачёт") << "зачёт" << "зачет";
        QTest::newRow("Зачтено") << "Зачтено" << "зачтено";
        QTest::newRow("зач") << "зач" << "зачет";
        // Never guessed.
        QTest::newRow("2: no such entry") << "2" << "";
        QTest::newRow("неуд") << "неуд" << "";
        QTest::newRow("5 (хорошо): the parts disagree") << "5 (хорошо)" << "";
        // Repeated or broken numbers are not reduced to a grade: neither "55" nor "4.5" matches.
        // An empty result means that the cell has to be refused.
        QTest::newRow("55") << "55" << "";
        QTest::newRow("н/я") << "н/я" << "";
        QTest::newRow("4.5") << "4.5" << "";
    }
    void gradeSpellings()
    {
        QFETCH(QString, text);
        QFETCH(QString, grade);
        QCOMPARE(MatchGrade(text, BuiltInGrades()), grade);
    }

    // Walks through the sample sheet. Row numbers count from 0, so the title is row 0, the header
    // row 1, the hours row 2, and the students follow. The "№" column leaves no trace in the
    // students.
    void readsGroupSheet()
    {
        const GradeSheetReading r = ReadGradeSheet(sheetOf(GroupSheet), BuiltInGrades(), {}, Today);
        QVERIFY(r.ok());
        QCOMPARE(r.headerRow, 1);
        QCOMPARE(r.hoursRow, 2);
        QCOMPARE(r.notes.size(), size_t(1)); // the title
        QVERIFY(r.refused.empty());
        QCOMPARE(r.students.size(), size_t(2));
        const SheetStudent &m = r.students[0];
        QCOMPARE(m.surname, QStringLiteral("Иванова"));
        QCOMPARE(m.name, QStringLiteral("Мария"));
        QCOMPARE(m.patronymic, QStringLiteral("Сергеевна"));
        // Dereferenced without a check, as the sample row has a readable date, "05.03.2004".
        QCOMPARE(*m.birthDate, QDate(2004, 3, 5));
        QCOMPARE(m.regNo, QStringLiteral("101"));
        QCOMPARE(m.grades.size(), size_t(3));
        QCOMPARE(m.grades[0].discipline, QStringLiteral("Математика"));
        // The hours come from the separate hours row and are copied into the student's grade
        // entry, so applying one student needs nothing else from the sheet.
        QCOMPARE(m.grades[0].hours, QStringLiteral("120"));
        QCOMPARE(m.grades[0].grade, QStringLiteral("5 (пять)"));
        // The cell says "отл", which is not in the list, so the first entry for a 5 is used.
        // "Хорошо" and "ХОРОШО" below are in the list and come out in its own spelling.
        QCOMPARE(m.grades[1].grade, QStringLiteral("5 (пять)"));
        QCOMPARE(m.grades[2].grade, QStringLiteral("хорошо"));
        QCOMPARE(r.students[1].grades[1].grade, QStringLiteral("хорошо"));
    }

    // Separate name columns, a date cell, a header merged over two rows.
    void readsSeparateNamesAndTwoHeaderRows()
    {
        // A merged header arrives with its caption repeated in each row and column it covered.
        // Only the lower row tells the disciplines apart, so that row must be taken as the header
        // (row 1), and the upper one must not become a student.
        TableSheet sheet = sheetOf({
            {"Фамилия", "Имя", "Отчество", "Дата рождения", "Дисциплины", "Дисциплины"},
            {"Фамилия", "Имя", "Отчество", "Дата рождения", "История", "Химия"},
            {"Сидоров", "Семён", "", "", "зачтено", "3"},
        });
        TableCell date;
        date.kind = TableCell::Kind::Date;
        date.date = QDate(2002, 1, 31);
        date.text = QStringLiteral("31.01.2002");
        // Replaces the empty birth date of the student in row 2 with a real date cell. Its date
        // must be used as well as dates written as text.
        sheet.rows[2][3] = date;
        const GradeSheetReading r = ReadGradeSheet(sheet, BuiltInGrades(), {}, Today);
        QVERIFY(r.ok());
        QCOMPARE(r.headerRow, 1);
        QCOMPARE(r.students.size(), size_t(1));
        QCOMPARE(r.students[0].name, QStringLiteral("Семён"));
        // True although the patronymic cell is empty. It tells that the sheet has such a column,
        // so "no patronymic" is a statement of the sheet and not a gap.
        QVERIFY(r.students[0].hasPatronymic);
        QCOMPARE(*r.students[0].birthDate, QDate(2002, 1, 31));
        QCOMPARE(r.students[0].grades[0].discipline, QStringLiteral("История"));
        QCOMPARE(r.students[0].grades[1].grade, QStringLiteral("3 (три)"));
    }

    // Every cell that finds no place is named with its reason, never dropped.
    void refusedCellsAreNamed()
    {
        const GradeSheetReading r = ReadGradeSheet(
            sheetOf({
                {"ФИО", "Дата рождения", "Математика", ""},
                {"Иванова Мария Сергеевна", "31.02.2004", "5+", "лишнее"},
                {"", "", "4", ""},
                {"Иванов", "", "4", ""},
                {"Петров Пётр", "", "2", "", "за краем"},
            }),
            BuiltInGrades(), {}, Today);
        QVERIFY(r.ok());
        QStringList seen;
        // CellAddress turns indexes counted from 0 into the address the user sees: row 1, column 1
        // becomes "B2".
        for (const SheetCellProblem &p : r.refused)
            seen << CellAddress(p.row, p.column) + u'=' + p.text;
        // In reading order: a day that does not exist, an unknown grade, text under an empty
        // caption, a grade without a name, a surname alone together with the grade beside it, a
        // grade missing from the list, and a cell to the right of the header. "Иванов" alone makes
        // no student, so C4 has nobody to belong to.
        QCOMPARE(seen, (QStringList{"B2=31.02.2004", "C2=5+", "D2=лишнее", "C3=4", "A4=Иванов", "C4=4", "C5=2", "E5=за краем"}));
        // The students are still read, without the refused cells.
        QCOMPARE(r.students.size(), size_t(2));
        // The only grade of this student was "5+", which was refused. The student stays in the
        // result with no grades.
        QVERIFY(r.students[0].grades.empty());
        QCOMPARE(r.students[1].fullName(), QStringLiteral("Петров Пётр"));
    }

    void overrideColumnMeaning()
    {
        const TableSheet sheet = sheetOf({{"ФИО", "Группа", "Физика"}, {"Иванова Мария Сергеевна", "41-Т", "4"}});
        GradeSheetReading r = ReadGradeSheet(sheet, BuiltInGrades(), {}, Today);
        QCOMPARE(r.refused.size(), size_t(1)); // "41-Т" is no grade of "Группа"
        // The key is the column's index counted from 0, so 1 is "Группа". Ignoring the column also
        // removes the refusal, because its cells are no longer read as grades.
        r = ReadGradeSheet(sheet, BuiltInGrades(), {{1, ColumnMeaning::Ignore}}, Today);
        QVERIFY(r.refused.empty());
        QVERIFY(r.column(1)->overridden);
        QCOMPARE(r.students[0].grades.size(), size_t(1));
        // As a registration number the same cell is taken as plain text, without being matched to
        // the grade list.
        r = ReadGradeSheet(sheet, BuiltInGrades(), {{1, ColumnMeaning::RegNo}}, Today);
        QCOMPARE(r.students[0].regNo, QStringLiteral("41-Т"));
    }

    // Without a name column no row can be tied to a student, so the whole sheet is rejected. The
    // message must name the sheet and the missing column, so that the user knows what to correct
    // and where.
    void sheetWithoutNameColumn()
    {
        const GradeSheetReading r =
            ReadGradeSheet(sheetOf({{"Дисциплина", "Оценка"}, {"Математика", "5"}}, "Итоги"), BuiltInGrades());
        QVERIFY(!r.ok());
        QVERIFY(r.error.contains(QStringLiteral("«Итоги»")));
        QVERIFY(r.error.contains(QStringLiteral("Фамилия")));
    }

    // ---- into records ----
    void studentIntoRecordPerEdition_data()
    {
        // Each entry is "item=text" to be found in the record afterwards. An entry that ends with
        // '=' demands that the item stays empty, as edRegNo4 in edition 0.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("expected");
        // Edition 0 has no patronymic field of its own, so name and patronymic share edName, and
        // the birth date stands whole in edBirthDay. edNameDiplPrj0 must stay empty.
        QTest::newRow("edition 0") << 0
                                   << QStringList{"edSurName=Иванова", "edName=Мария Сергеевна",
                                                  "edStudentDiplom2=Мария Сергеевна", "edBirthDay=05.03.2004",
                                                  "edBirthDay7=05.03.2004", "edRegNoDiplom=101", "edRegNo=101",
                                                  "edRegNo4=", "edNameDiplPrj0="};
        // Edition 2 splits what edition 0 joins. The patronymic gets fields of its own, and
        // 05.03.2004 becomes "5" in edEntry2, "марта" in edDateOut and "2004" in edBirthDay, the
        // field that held the whole date before.
        QTest::newRow("edition 2") << 2
                                   << QStringList{"edSurName=Иванова", "edName=Мария", "edNameDiplPrj0=Сергеевна",
                                                  "edOrder=Сергеевна", "edStudentCertificate3=Сергеевна",
                                                  "edEntry2=5", "edDateOut=марта", "edBirthDay=2004",
                                                  "edNumToDipl4=5", "edRegNoSequel=101", "edRegNoNPO=101",
                                                  "edRegNoCertificate="};
    }
    void studentIntoRecordPerEdition()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, expected);
        const GradeSheetReading r = ReadGradeSheet(sheetOf(GroupSheet), BuiltInGrades(), {}, Today);
        Record record = groupFor(edition).record;
        std::vector<SheetCellProblem> refused;
        // Problems found while writing into the record go into this list. They are separate from
        // those of the reading, which stay in r.refused.
        ApplySheetStudent(record, r.students[0], edition, &refused);
        QVERIFY(refused.empty());
        // Splits at the first '=': section 0 is the item's name and everything from section 1 on
        // is the text.
        for (const QString &e : expected)
            QCOMPARE(record.text(e.section(u'=', 0, 0)), e.section(u'=', 1));
        // The template has no disciplines here, so the three of the sheet take rows 1 to 3 in the
        // order of their columns, with their hours and grades.
        QCOMPARE(record.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Математика"));
        QCOMPARE(record.cell(Grid::DisciplineGrid, 1, GridColumn::AudTime), QStringLiteral("120"));
        QCOMPARE(record.cell(Grid::DisciplineGrid, 3, GridColumn::Value), QStringLiteral("хорошо"));
    }

    // The template's disciplines take the grades by name; new ones follow the last
    // used row, and page 3 continues page 2 once it is full; past page 3, refused.
    void disciplinesFillPage2ThenPage3()
    {
        GroupTemplate g = groupFor(2);
        // Asked from the record instead of written as a number, so the sums below follow the line
        // count of the settings.
        const int lines = g.record.rows(Grid::DisciplineGrid);
        g.record.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Физика"));
        g.record.setCell(Grid::DisciplineGrid, 1, GridColumn::AudTime, QStringLiteral("80"));
        g.record.setCell(Grid::DisciplineGrid, 2, GridColumn::Discipline, QStringLiteral("Философия"));
        QStringList header{"ФИО"}, row{"Иванова Мария Сергеевна"};
        // Written in capitals to show that letter case is ignored: the grade must go to "Физика"
        // in row 1 and not open a new row.
        header << "ФИЗИКА";
        row << "5";
        // Two rows of page 2 are in use, which leaves lines - 2 there and 48 on page 3. With 54
        // lines that is 52 + 48 = 100 free rows, and 101 new disciplines are one too many.
        const int extra = lines - 2 + 48 + 1; // one more than pages 2 and 3 hold
        for (int i = 1; i <= extra; ++i) {
            header << QStringLiteral("Дисциплина %1").arg(i);
            row << "4";
        }
        const GradeSheetReading r = ReadGradeSheet(sheetOf({header, row}), BuiltInGrades(), {}, Today);
        // Reading sets no limit on the number of disciplines. The one that does not fit shows up
        // only when the student is applied to a record.
        QVERIFY(r.refused.empty());
        Record record = NewStudentRecord(g.record, 2);
        std::vector<SheetCellProblem> refused;
        ApplySheetStudent(record, r.students[0], 2, &refused);
        QCOMPARE(record.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("5 (пять)"));
        // The sheet has no row of hours, and a missing value must not erase the template's 80.
        QCOMPARE(record.cell(Grid::DisciplineGrid, 1, GridColumn::AudTime), QStringLiteral("80"));
        QCOMPARE(record.cell(Grid::DisciplineGrid, 2, GridColumn::Discipline), QStringLiteral("Философия"));
        // A discipline of the template that the sheet does not mention stays in its row with an
        // empty grade, and new disciplines go below it.
        QCOMPARE(record.cell(Grid::DisciplineGrid, 2, GridColumn::Value), QString());
        QCOMPARE(record.cell(Grid::DisciplineGrid, 3, GridColumn::Discipline), QStringLiteral("Дисциплина 1"));
        // With 54 lines, "Дисциплина 1" stands in row 3 and so "Дисциплина 52" in row 54. The next
        // one, 53, opens page 3.
        QCOMPARE(record.cell(Grid::DisciplineGrid, lines, GridColumn::Discipline),
                 QStringLiteral("Дисциплина %1").arg(lines - 2));
        QCOMPARE(record.cell(Grid::DisciplineGrid8, 1, GridColumn::Discipline),
                 QStringLiteral("Дисциплина %1").arg(lines - 1));
        QCOMPARE(record.cell(Grid::DisciplineGrid8, 48, GridColumn::Value), QStringLiteral("4 (четыре)"));
        QCOMPARE(refused.size(), size_t(1));
        // The reason must name the discipline that was left out, here the last one of the sheet.
        QVERIFY(refused[0].reason.contains(QStringLiteral("Дисциплина %1").arg(extra)));
    }

    void fileNameFromStudent_data()
    {
        QTest::addColumn<QStringList>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("three parts") << QStringList{"Иванова", "Мария", "Сергеевна"} << "Иванова Мария Сергеевна.sup";
        // The empty part leaves no extra blank before the extension.
        QTest::newRow("no patronymic") << QStringList{"Ким", "Анна", ""} << "Ким Анна.sup";
        // Each slash becomes '-', which gives "..-..-etc x", and the dots at the start are
        // dropped. The name can then neither leave the folder nor begin with a dot.
        QTest::newRow("a slash stays in the folder") << QStringList{"../../etc", "x", ""} << "-..-etc x.sup";
    }
    void fileNameFromStudent()
    {
        QFETCH(QStringList, name);
        QFETCH(QString, file);
        SheetStudent s;
        s.surname = name[0];
        s.name = name[1];
        s.patronymic = name[2];
        QCOMPARE(StudentDataFileName(s), file);
    }

    // ---- the plan and the files ----
    void planAndWriteNewThenUpdate()
    {
        // One folder goes through the whole life of a group: new files, an unchanged second run,
        // an edit by hand, and a later sheet. Each step relies on the files left by the one
        // before, so the order of the blocks cannot be changed.
        QTemporaryDir dir;
        GroupTemplate g = groupFor(2);
        g.record.setText(LineGroup::edSchool, 1, QStringLiteral("Колледж связи"));
        // The template still holds the surname and a grade of an earlier student. Neither may turn
        // up in the new files, while the school and the discipline must.
        g.record.setText(Field::edSurName, QStringLiteral("Прежняя"));
        g.record.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Черчение"));
        g.record.setCell(Grid::DisciplineGrid, 1, GridColumn::Value, QStringLiteral("отлично"));
        const GradeSheetReading r = ReadGradeSheet(sheetOf(GroupSheet), BuiltInGrades(), {}, Today);

        GroupPlan plan = PlanGroupFiles(r, g, dir.path());
        QCOMPARE(plan.files.size(), size_t(2));
        QCOMPARE(plan.files[0].fileName, QStringLiteral("Иванова Мария Сергеевна.sup"));
        QCOMPARE(plan.files[1].fileName, QStringLiteral("Петров Пётр Петрович.sup"));
        QCOMPARE(plan.count(PlannedStatus::New), 2);

        // The last argument forbids updating existing files. New ones are still created, as both
        // are here.
        GroupWriteResult w = WriteGroupFiles(r, g, dir.path(), false);
        QCOMPARE(w.created, 2);
        QVERIFY(w.failed.isEmpty());

        // Reads a written file back, starting from a fresh startup record. If reading fails it
        // returns a default Record, and the comparisons that follow then fail.
        auto read = [&](const QString &name) {
            OpenedDataFile opened;
            const OpenDataFileResult res =
                ReadDataFileAsOpened(dir.filePath(name), DataFileVariant::Current, true, g.settings,
                                     StartupRecord(g.settings, g.grades, Today), QString(), opened);
            return res == OpenDataFileResult::Read ? opened.record : Record();
        };
        Record m = read(QStringLiteral("Иванова Мария Сергеевна.sup"));
        QCOMPARE(m.text(Field::edSurName), QStringLiteral("Иванова"));
        QCOMPARE(m.text(LineGroup::edSchool, 1), QStringLiteral("Колледж связи"));
        QCOMPARE(m.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Черчение"));
        // "Черчение" is already in row 1 of the template, so it takes the grade of the sheet's
        // third discipline, "хорошо", in place of the old "отлично". The other two follow in rows
        // 2 and 3.
        QCOMPARE(m.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("хорошо"));
        QCOMPARE(m.cell(Grid::DisciplineGrid, 2, GridColumn::Discipline), QStringLiteral("Математика"));

        // The same sheet again: nothing to change.
        plan = PlanGroupFiles(r, g, dir.path());
        // Applying the same sheet to files that already hold its data must make no difference.
        // Otherwise each run would offer the user changes that are none.
        QCOMPARE(plan.count(PlannedStatus::Unchanged), 2);

        // The secretary typed into one file meanwhile; a later sheet brings one grade.
        m.setText(Field::edTown, QStringLiteral("Тверь"));
        // Saves the edited record over the student's file. The town is not in any sheet, so it
        // shows later whether an update keeps text from elsewhere.
        QVERIFY(WriteDataFile(dir.filePath(QStringLiteral("Иванова Мария Сергеевна.sup")), m,
                              DataFileOptionsOf(g.settings)));
        const GradeSheetReading later = ReadGradeSheet(
            sheetOf({{"ФИО", "Физика", "Экономика"}, {"Иванова Мария Сергеевна", "3", "зачет"}}), BuiltInGrades(), {},
            Today);
        plan = PlanGroupFiles(later, g, dir.path());
        // The student is matched to the existing file by the name in the sheet, so the plan
        // compares with that file and not with the template.
        QCOMPARE(plan.files[0].status, PlannedStatus::Changed);
        QStringList diffs;
        for (const RecordDifference &d : plan.files[0].differences)
            diffs << d.what + u':' + d.before + u'>' + d.after;
        // "Физика" is in row 3 and changes its grade; "Экономика" is new and takes row 4, which
        // gives one difference for the discipline and one for its grade. Items the later sheet
        // does not mention, such as the birth date, cause none.
        QCOMPARE(diffs, (QStringList{"Стр. 2, строка 3, оценка («Физика»):5 (пять)>3 (три)",
                                     "Стр. 2, строка 4, дисциплина:>Экономика",
                                     "Стр. 2, строка 4, оценка («Экономика»):>зачет"}));

        // Not allowed to update: the file is left alone and named.
        const QByteArray before = fileBytes(dir.filePath(QStringLiteral("Иванова Мария Сергеевна.sup")));
        w = WriteGroupFiles(later, g, dir.path(), false);
        QCOMPARE(w.leftAlone.size(), 1);
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("Иванова Мария Сергеевна.sup"))), before);

        // Updating allowed, but not for a file whose differences were not shown.
        w = WriteGroupFiles(later, g, dir.path(), true, {}, [](const QString &) { return false; });
        // The callback decides for each existing file. Answering false counts the file as left
        // alone, just as a general ban on updates does.
        QCOMPARE(w.leftAlone.size(), 1);
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("Иванова Мария Сергеевна.sup"))), before);

        w = WriteGroupFiles(later, g, dir.path(), true);
        QCOMPARE(w.updated, 1);
        m = read(QStringLiteral("Иванова Мария Сергеевна.sup"));
        QCOMPARE(m.text(Field::edTown), QStringLiteral("Тверь"));            // kept: not in the sheet
        QCOMPARE(m.text(Field::edEntry2), QStringLiteral("5"));             // birth day kept
        // "Математика" is missing from the later sheet and keeps its grade: a sheet adds and
        // replaces but does not remove.
        QCOMPARE(m.cell(Grid::DisciplineGrid, 2, GridColumn::Value), QStringLiteral("5 (пять)"));
        QCOMPARE(m.cell(Grid::DisciplineGrid, 3, GridColumn::Value), QStringLiteral("3 (три)"));
        QCOMPARE(m.cell(Grid::DisciplineGrid, 4, GridColumn::Value), QStringLiteral("зачет"));
    }

    // One caption stands on several documents: a difference names the page too.
    void differencesNameTheDocument()
    {
        // Both records start equal, so only the two numbers set below can appear as differences.
        Record before;
        before.createGrids(54, BuiltInGrades());
        Record after = before;
        after.setText(Field::edRegNo, QStringLiteral("777"));
        after.setText(Field::edRegNoDiplom, QStringLiteral("777"));
        // Formats each difference as "what:before>after". The caption function is optional: with
        // an empty one, {}, the item's own name stands in the text.
        auto what = [&](const EditionItemCaption &caption) {
            QStringList out;
            for (const RecordDifference &d : RecordDifferences(before, after, 2, caption))
                out << d.what + u':' + d.before + u'>' + d.after;
            return out;
        };
        // edRegNoDiplom comes first although edRegNo was set first, so the order does not depend
        // on the order of changes. Both values were empty before, hence nothing between ':' and
        // '>'.
        QCOMPARE(what({}), (QStringList{"edRegNoDiplom (Диплом):>777", "edRegNo (Приложение СПО, стр. 1):>777"}));
        // With the same caption for both items, only the document in brackets tells the two lines
        // apart.
        QCOMPARE(what([](const ItemRef &, int) { return QStringLiteral("Регистрационный №"); }),
                 (QStringList{"Регистрационный № (Диплом):>777", "Регистрационный № (Приложение СПО, стр. 1):>777"}));
    }

    // The two names differ only in their first capitals and count as one student. The first row is
    // planned and the second refused, since both would go to one file and the program cannot know
    // which grade is right.
    void sameStudentTwiceIsRefused()
    {
        QTemporaryDir dir;
        const GradeSheetReading r =
            ReadGradeSheet(sheetOf({{"ФИО", "Физика"}, {"Иванова Мария", "5"}, {"иванова мария", "4"}}),
                           BuiltInGrades(), {}, Today);
        const GroupPlan plan = PlanGroupFiles(r, groupFor(2), dir.path());
        QCOMPARE(plan.files[0].status, PlannedStatus::New);
        QCOMPARE(plan.files[1].status, PlannedStatus::Refused);
        // Updating is allowed here, yet only one file is created: the second row must not slip
        // through as an update of the file just written.
        const GroupWriteResult w = WriteGroupFiles(r, groupFor(2), dir.path(), true);
        QCOMPARE(w.created, 1);
    }

    // A file that cannot be written is named, the rest is still written.
    void writeFailureIsNamed()
    {
        QTemporaryDir dir;
        // A folder with the file's name stands in the way, so this student's file can be neither
        // read nor created.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Иванова Мария Сергеевна.sup")));
        const GradeSheetReading r = ReadGradeSheet(sheetOf(GroupSheet), BuiltInGrades(), {}, Today);
        const GroupPlan plan = PlanGroupFiles(r, groupFor(2), dir.path());
        QCOMPARE(plan.files[0].status, PlannedStatus::Refused);
        const GroupWriteResult w = WriteGroupFiles(r, groupFor(2), dir.path(), true);
        // The failure of the first student must not stop the loop, so the second file is still
        // created.
        QCOMPARE(w.created, 1);
        QCOMPARE(w.failed.size(), 1);
        // The user needs the file's name to know which student is missing.
        QVERIFY(w.failed[0].contains(QStringLiteral("Иванова Мария Сергеевна.sup")));
    }
};

// The group code under test works on records, sheets and files, so an application without a
// display is enough.
QTEST_GUILESS_MAIN(TestGradeSheet)
#include "tst_gradesheet.moc"
