// The group entry in the windows: "Новый студент группы" and the save name it leads
// to in the main window, and the window "Группа из ведомости" headless, found by
// object names, with sheets made in memory.
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "group/widgets/groupfromsheetdialog.h"
#include "main/mainform.h"
#include "main/pages/documentpages.h"

#include "../main/stubdialogs.h"
#include "../testfiles.h"
#include "textsheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate Today(2025, 6, 20);

} // namespace

class TestGroupWindow : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    StubDialogs *m_dialogs = nullptr;
    StubViewer *m_viewer = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    MainFormOptions options() const
    {
        MainFormOptions o;
        o.programDir = m_dir->path();
        o.today = Today;
        o.dialogs = m_dialogs;
        o.viewer = m_viewer;
        return o;
    }

    // A student of the group in a data file, as the main window saves one.
    QString writeStudent(const QString &name, int edition = 2)
    {
        Settings settings;
        settings.SuplentVersion = edition;
        Record r = StartupRecord(settings, BuiltInGrades(), Today);
        r.setText(Field::edStudentDiplom1, QStringLiteral("Иванова"));
        r.setText(Field::edStudentDiplom2, QStringLiteral("Мария"));
        r.setText(Field::edStudentDiplom3, QStringLiteral("Сергеевна"));
        r.setText(Field::edSurName, QStringLiteral("Иванова"));
        r.setText(Field::edRegNo, QStringLiteral("101"));
        r.setText(LineGroup::edSchool, 1, QStringLiteral("Колледж связи"));
        r.setText(Field::edSecretar, QStringLiteral("Смирнова О. В."));
        r.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Физика"));
        r.setCell(Grid::DisciplineGrid, 1, GridColumn::AudTime, QStringLiteral("80"));
        r.setCell(Grid::DisciplineGrid, 1, GridColumn::Value, QStringLiteral("отлично"));
        const QString file = path(name);
        QString error;
        [&] { QVERIFY2(WriteDataFile(file, r, DataFileOptionsOf(settings), &error), qPrintable(error)); }();
        return file;
    }

    void openInForm(TMainForm &form, const QString &file)
    {
        m_dialogs->openAnswers.push_back(file);
        form.mnOpenClick();
        QCOMPARE(form.currentFileName(), file);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_dialogs = new StubDialogs;
        m_dialogs->unansweredQuestion = UserDialogs::Answer::No;
        m_viewer = new StubViewer;
    }
    void cleanup()
    {
        delete m_viewer;
        delete m_dialogs;
        delete m_dir;
    }

    // ---- the next student of the group ----
    void newGroupStudentKeepsTheGroup()
    {
        TMainForm form(options());
        const QString file = writeStudent(QStringLiteral("Иванова Мария Сергеевна.sup"));
        openInForm(form, file);
        auto *command = form.findChild<QAction *>(QStringLiteral("mnNewGroupStudent"));
        QVERIFY(command);
        QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

        auto *duplicate = form.findChild<QCheckBox *>(QStringLiteral("cbCopySign"));
        QVERIFY(duplicate);
        duplicate->setChecked(true);
        QVERIFY(form.settings().CopySign);
        // Unsaved work is offered for saving first; "Отмена" changes nothing.
        form.record().setText(Field::edSecretar, QStringLiteral("Кузнецова"));
        form.recordChanged();
        m_dialogs->questionAnswers.push_back(UserDialogs::Answer::Cancel);
        command->trigger();
        QCOMPARE(m_dialogs->questions.size(), 1);
        QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Иванова"));
        QCOMPARE(form.currentFileName(), file);

        m_dialogs->questionAnswers.push_back(UserDialogs::Answer::No);
        command->trigger();
        QCOMPARE(m_dialogs->questions.size(), 2);
        const Record &r = form.record();
        QCOMPARE(r.text(Field::edStudentDiplom1), QString());
        QCOMPARE(r.text(Field::edSurName), QString());
        QCOMPARE(r.text(Field::edRegNo), QString());
        QCOMPARE(r.text(LineGroup::edSchool, 1), QStringLiteral("Колледж связи"));
        QCOMPARE(r.text(Field::edSecretar), QStringLiteral("Кузнецова"));
        QCOMPARE(r.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Физика"));
        QCOMPARE(r.cell(Grid::DisciplineGrid, 1, GridColumn::AudTime), QStringLiteral("80"));
        QCOMPARE(r.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QString());
        QVERIFY(!duplicate->isChecked());
        QVERIFY(!form.settings().CopySign);
        // The screen shows it, and the record has no file.
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("edSurName"))->text(), QString());
        QVERIFY(form.currentFileName().isEmpty());
        QVERIFY(!form.isModified());
        QVERIFY2(form.windowTitle().contains(QStringLiteral("новый студент группы, файл ещё не сохранён")),
                 qPrintable(form.windowTitle()));
        QVERIFY(!form.windowTitle().contains(QStringLiteral("Иванова")));

        // F2 proposes the new student's name, never the file before.
        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Петров"));
        form.record().setText(Field::edStudentDiplom2, QStringLiteral("Пётр"));
        form.mnSaveClick(); // cancelled
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, QStringLiteral("Петров Пётр"));
        QVERIFY(m_dialogs->information.isEmpty());
        // The file on disk is untouched.
        OpenedDataFile opened;
        QCOMPARE(ReadDataFileAsOpened(file, DataFileVariant::Current, false, form.settings(), form.record(),
                                      m_dir->path(), opened),
                 OpenDataFileResult::Read);
        QCOMPARE(opened.record.text(Field::edSurName), QStringLiteral("Иванова"));
    }

    // Another student on screen than the open file's: F2 says so and proposes the new name.
    void saveNameFollowsTheStudentOnScreen()
    {
        TMainForm form(options());
        const QString file = writeStudent(QStringLiteral("Иванова Мария Сергеевна.sup"));
        openInForm(form, file);
        form.mnSaveClick();
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, file);
        QVERIFY(m_dialogs->information.isEmpty());

        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Петров"));
        form.record().setText(Field::edStudentDiplom2, QStringLiteral("Пётр"));
        form.record().setText(Field::edStudentDiplom3, QStringLiteral("Петрович"));
        form.recordChanged();
        const QString proposed = path(QStringLiteral("Петров Пётр Петрович"));
        m_dialogs->saveAnswers.push_back(proposed + QStringLiteral(".sup"));
        QVERIFY(form.mnSaveClick());
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, proposed);
        QCOMPARE(m_dialogs->information.size(), 1);
        QVERIFY(m_dialogs->information[0].contains(QStringLiteral("Петров П. П.")));
        QVERIFY(m_dialogs->information[0].contains(QStringLiteral("Иванова Мария Сергеевна.sup")));
        QVERIFY(QFileInfo::exists(proposed + QStringLiteral(".sup")));
        // The name back as the file has it: its own name again, without a word.
        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Иванова"));
        form.record().setText(Field::edStudentDiplom2, QStringLiteral("Мария"));
        form.record().setText(Field::edStudentDiplom3, QStringLiteral("Сергеевна"));
        form.mnSaveClick();
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, file);
        QCOMPARE(m_dialogs->information.size(), 1);
    }

    // ---- "Группа из ведомости" ----
    void windowReadsPlansAndWrites()
    {
        QTemporaryDir out;
        std::vector<TableSheet> book{
            sheetOf({{"Итоги"}}, QStringLiteral("Титул")),
            sheetOf({{"Сводная ведомость"},
                     {"№", "ФИО", "Рег. номер", "Физика", "Химия"},
                     {"часы", "", "", "80", "60"},
                     {"1", "Иванова Мария Сергеевна", "101", "5", "хор"},
                     {"2", "Петров Пётр Петрович", "102", "4", "н/я"}},
                    QStringLiteral("Весна")),
        };
        GroupFromSheetOptions o;
        o.settings.SuplentVersion = 2;
        o.grades = BuiltInGrades();
        o.record = StartupRecord(o.settings, o.grades, Today);
        o.record.setText(LineGroup::edSchool, 1, QStringLiteral("Колледж связи"));
        o.programDir = m_dir->path();
        o.today = Today;
        QString readPath;
        o.readTable = [&](const QString &p, std::vector<TableSheet> *sheets, QString *) {
            readPath = p;
            *sheets = book;
            return true;
        };
        TGroupFromSheetDialog dialog(o);
        QStringList asked, told;
        QMessageBox::StandardButton answer = QMessageBox::Yes;
        dialog.ask = [&](QWidget *, const QString &text, QMessageBox::StandardButtons) {
            asked << text;
            return answer;
        };
        dialog.inform = [&](QWidget *, const QString &text) { told << text; };

        auto *create = dialog.findChild<QPushButton *>(QStringLiteral("btnCreate"));
        QVERIFY(!create->isEnabled());
        // The file typed in its field, Enter: read, and nothing written yet.
        auto *tableFile = dialog.findChild<QLineEdit *>(QStringLiteral("edTableFile"));
        tableFile->setText(path(QStringLiteral("ведомость.xlsx")));
        QTest::keyClick(tableFile, Qt::Key_Return);
        QCOMPARE(readPath, path(QStringLiteral("ведомость.xlsx")));
        QVERIFY(asked.isEmpty() && told.isEmpty());
        QVERIFY(dialog.writtenFolder().isEmpty());
        // The sheet that names its students is chosen.
        auto *sheetBox = dialog.findChild<QComboBox *>(QStringLiteral("cbSheet"));
        QCOMPARE(sheetBox->count(), 2);
        QCOMPARE(sheetBox->currentText(), QStringLiteral("Весна"));

        auto *view = dialog.findChild<QTableWidget *>(QStringLiteral("twSheet"));
        QCOMPARE(view->horizontalHeader()->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(view->horizontalHeaderItem(3)->text().contains(QStringLiteral("Физика")));
        QVERIFY(view->horizontalHeaderItem(3)->text().contains(QStringLiteral("80 ч.")));
        QVERIFY(view->horizontalHeaderItem(2)->text().contains(QStringLiteral("→ Рег. номер")));
        // The grade the list lacks: red, named, never guessed. Rows start below the header.
        QTableWidgetItem *bad = view->item(2, 4);
        QCOMPARE(bad->text(), QStringLiteral("н/я"));
        QCOMPARE(bad->background().color(), QColor(255, 205, 205));
        QVERIFY(dialog.findChild<QPlainTextEdit *>(QStringLiteral("teProblems"))->toPlainText().contains(QStringLiteral("E5 «н/я»")));

        // The plan, into the folder of the table until another is chosen.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edOutFolder"))->text(), m_dir->path());
        dialog.setOutputFolder(out.path());
        auto *plan = dialog.findChild<QTableWidget *>(QStringLiteral("twPlan"));
        QCOMPARE(plan->rowCount(), 2);
        QCOMPARE(plan->item(0, 1)->text(), QStringLiteral("Иванова Мария Сергеевна.sup"));
        QCOMPARE(plan->item(1, 2)->text(), QStringLiteral("новый"));
        QVERIFY(create->isEnabled());
        QVERIFY(create->isDefault());
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("edOutFolder")), Qt::Key_Return);
        QVERIFY(asked.isEmpty() && told.isEmpty());
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("Иванова Мария Сергеевна.sup"))));

        // Writing asks about the refused cell first.
        QVERIFY(dialog.createFiles());
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].contains(QStringLiteral("не попадут")));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("Создано файлов: 2")), qPrintable(told[0]));
        QCOMPARE(dialog.writtenFolder(), out.path());
        QCOMPARE(plan->item(0, 2)->text(), QStringLiteral("без изменений"));

        // A later sheet: existing files are shown as changing and written only on "Да".
        book[1].rows[3][4].text = QStringLiteral("3");
        book[1].rows[4][4].text = QStringLiteral("отл");
        QVERIFY(dialog.loadTable(path(QStringLiteral("ведомость.xlsx"))));
        QCOMPARE(plan->item(0, 2)->text(), QStringLiteral("изменится"));
        plan->selectRow(0);
        const QString details = dialog.findChild<QPlainTextEdit *>(QStringLiteral("tePlanDetails"))->toPlainText();
        QVERIFY2(details.contains(QStringLiteral("«4 (четыре)» → «3 (три)»")), qPrintable(details));
        const QByteArray before = fileBytes(out.filePath(QStringLiteral("Иванова Мария Сергеевна.sup")));
        answer = QMessageBox::No;
        QVERIFY(!dialog.createFiles());
        QCOMPARE(fileBytes(out.filePath(QStringLiteral("Иванова Мария Сергеевна.sup"))), before);
        QVERIFY(told.constLast().contains(QStringLiteral("Оставлены как были")));
        answer = QMessageBox::Yes;
        QVERIFY(dialog.createFiles());
        QVERIFY(asked.constLast().contains(QStringLiteral("Иванова Мария Сергеевна.sup (изменений: 1)")));
        QVERIFY(told.constLast().contains(QStringLiteral("Изменено файлов: 2")));
        QVERIFY(fileBytes(out.filePath(QStringLiteral("Иванова Мария Сергеевна.sup"))) != before);

        // A column's meaning changed from its header's menu: the sheet is read again.
        dialog.setColumnMeaning(4, ColumnMeaning::Ignore);
        QVERIFY(view->horizontalHeaderItem(4)->text().contains(QStringLiteral("→ Не читать")));
        QVERIFY(dialog.reading().refused.empty());
    }

    void windowClosesOnEscape()
    {
        GroupFromSheetOptions o;
        o.grades = BuiltInGrades();
        o.record = StartupRecord(o.settings, o.grades, Today);
        TGroupFromSheetDialog dialog(o);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // An unreadable table is said with the reader's words; nothing else changes.
    void unreadableTableIsSaid()
    {
        GroupFromSheetOptions o;
        o.grades = BuiltInGrades();
        o.readTable = [](const QString &, std::vector<TableSheet> *, QString *error) {
            *error = QStringLiteral("Файл «x.xlsx» повреждён.");
            return false;
        };
        TGroupFromSheetDialog dialog(o);
        QStringList told;
        dialog.inform = [&](QWidget *, const QString &text) { told << text; };
        QVERIFY(!dialog.loadTable(QStringLiteral("x.xlsx")));
        QCOMPARE(told, QStringList{QStringLiteral("Файл «x.xlsx» повреждён.")});
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cbSheet"))->count(), 0);
    }
};

QTEST_MAIN(TestGroupWindow)
#include "tst_groupwindow.moc"
