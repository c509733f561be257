// The three list windows driven headless: the students list, the disciplines
// list and the list parameters.
#include "document/record.h"
#include "lists/listmessages.h"
#include "lists/widgets/disciplineslistform.h"
#include "lists/widgets/listparamform.h"
#include "lists/widgets/studentslistform.h"
#include "recordingdialogs.h"
#include "settings/settings.h"
#include "text/codepage.h"

#include "../testfiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray cp(const QString &text) { return cp1251::encode(text); }

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

const QString StudentsText = QStringLiteral("Иванов;Иван;Иванович;12.05.95;Москва\r\n"
                                            "\"Петров\";\"Пётр\";\"Петрович\";\"01.02.1990\";\"Тула\"\r\n"
                                            "без разделителя\r\n"
                                            "Сидоров;Сидор\r\n"
                                            "Кузнецов;Кузьма;Кузьмич; ;Орёл\r\n");

// A student's row: select it as the user would and double-click.
void selectRows(QTableWidget *view, std::initializer_list<int> rows)
{
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TestListWindows : public QObject {
    Q_OBJECT

    Record record;
    Settings settings;
    RecordingDialogs dialogs;
    std::unique_ptr<QTemporaryDir> dir;

    ListWindowContext context()
    {
        return {&record, &settings, &dialogs, dir->path(), QDate(2024, 6, 15)};
    }
    QString path(const QString &name) const { return dir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        record = Record();
        record.createGrids(54, {});
        settings = Settings();
        settings.SplitField = QStringLiteral(";");
        settings.DateFormatBithDay = QStringLiteral("dd.mm.yy");
        settings.SuplentVersion = 2;
        dialogs = RecordingDialogs();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    // ---- students list ------------------------------------------------------

    void studentsWindowLooks()
    {
        TStudentsListForm form(context());
        QCOMPARE(form.windowTitle(), QStringLiteral("Список Студентов"));
        QCOMPARE(child<QLabel>(&form, "LabelLosung")->text(),
                 QStringLiteral("Дважды кликните мышкой в строчку студента для занесения данных в бланки"));
        auto *view = child<QTableWidget>(&form, "StudentsListView");
        QCOMPARE(view->columnCount(), 5);
        const QStringList captions{"Фамилия", "Имя", "Отчество", "Дата Рождения", "Место Рождения"};
        const int widths[] = {120, 100, 100, 100, 120};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(view->horizontalHeaderItem(c)->text(), captions.at(c));
            QCOMPARE(view->columnWidth(c), widths[c]);
        }
        QVERIFY(view->showGrid());
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
        auto *del = child<QAction>(&form, "pmDeleteStudentFromList");
        QCOMPARE(del->text(), QStringLiteral("Удалить из списка"));
        QVERIFY(view->actions().contains(del));
        QCOMPARE(child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("Закрыть"));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void studentsLoadOnShow()
    {
        writeBytes(path(QStringLiteral("группа.csv")), cp(StudentsText));
        settings.Path2CSV = u'"' + path(QStringLiteral("группа.csv")) + u'"';
        TStudentsListForm form(context());
        form.show();
        QCOMPARE(settings.Path2CSV, path(QStringLiteral("группа.csv"))); // quotes gone
        QVERIFY(dialogs.shown.isEmpty());
        auto *view = child<QTableWidget>(&form, "StudentsListView");
        QCOMPARE(view->rowCount(), 4);
        auto rowText = [view](int row) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << view->item(row, c)->text();
            return cells;
        };
        QCOMPARE(rowText(0), (QStringList{"Иванов", "Иван", "Иванович", "12.05.95", "Москва"}));
        QCOMPARE(rowText(1), (QStringList{"Петров", "Пётр", "Петрович", "01.02.1990", "Тула"}));
        QCOMPARE(rowText(2), (QStringList{"Сидоров", "Сидор", "", "", ""}));
        // The line the put command wrote keeps its town in its own column.
        QCOMPARE(rowText(3), (QStringList{"Кузнецов", "Кузьма", "Кузьмич", "", "Орёл"}));
    }

    void studentsLoadMessages_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty separator") << "" << cp(StudentsText) << QStringList{"warning", listmsg::separatorEmpty()};
        QTest::newRow("no file: nothing said") << ";" << QByteArray("-") << QStringList{};
        QTest::newRow("no student read") << "," << cp(StudentsText) << QStringList{"warning", listmsg::listNotLoaded()};
        QTest::newRow("empty file") << ";" << QByteArray() << QStringList{"warning", listmsg::listNotLoaded()};
    }
    void studentsLoadMessages()
    {
        QFETCH(QString, separator);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, messages);
        settings.SplitField = separator;
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        if (file != "-")
            writeBytes(settings.Path2CSV, file);
        TStudentsListForm form(context());
        form.show();
        QStringList got;
        for (const auto &m : dialogs.shown)
            got << m.kind << m.text;
        QCOMPARE(got, messages);
        QCOMPARE(child<QTableWidget>(&form, "StudentsListView")->rowCount(), 0);
    }

    void studentsOddBytesLoad()
    {
        QByteArray bytes(3 * 1024 * 1024, 'x'); // one long line without a break
        bytes += QByteArray("\0;\0;\0;\0;\0\r", 10);
        for (int i = 0; i < 5000; ++i)
            bytes += "a;b;c;d;e\n";
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        writeBytes(settings.Path2CSV, bytes);
        TStudentsListForm form(context());
        form.show();
        QCOMPARE(child<QTableWidget>(&form, "StudentsListView")->rowCount(), 5001);
    }

    void doubleClickFillsTheRecord()
    {
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        writeBytes(settings.Path2CSV, cp(StudentsText));
        // The student's results list beside the students list.
        writeBytes(path(QStringLiteral("Иванов Иван Иванович.csv")), cp(QStringLiteral("Химия;40;3\r\nФизика;;4\r\n")));
        TStudentsListForm form(context());
        QSignalSpy changed(&form, &TStudentsListForm::recordChanged);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *view = child<QTableWidget>(&form, "StudentsListView");

        view->clearSelection();
        form.StudentsListViewDblClick(); // nothing selected: nothing happens
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(changed.count(), 0);

        selectRows(view, {0});
        const QRect cell = view->visualRect(view->model()->index(0, 1));
        // A double click is a click followed by the double-click event.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"information", listmsg::studentFilled()}}));
        QCOMPARE(record.text(Field::edSurName4), QStringLiteral("Иванов"));
        QCOMPARE(record.text(Field::edStudentCertificate3), QStringLiteral("Иванович"));
        QCOMPARE(record.text(Field::edBirthDay7), QStringLiteral("1995"));
        QCOMPARE(record.text(Field::edDateOutNPO), QStringLiteral("мая"));
        QCOMPARE(record.text(Field::edTown4), QStringLiteral("Москва"));
        QCOMPARE(record.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Химия"));
        QCOMPARE(record.cell(Grid::DisciplineGrid, 2, GridColumn::AudTime), QString());
        QCOMPARE(record.cell(Grid::DisciplineGrid, 2, GridColumn::Value), QStringLiteral("4"));
    }

    void doubleClickTakesTheFirstSelected()
    {
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        settings.SuplentVersion = 0;
        writeBytes(settings.Path2CSV, cp(StudentsText));
        TStudentsListForm form(context());
        form.show();
        selectRows(child<QTableWidget>(&form, "StudentsListView"), {3, 1});
        form.StudentsListViewDblClick();
        QCOMPARE(record.text(Field::edName), QStringLiteral("Пётр Петрович"));
        QCOMPARE(record.text(Field::edBirthDay), QStringLiteral("01.февраля.1990"));
    }

    // The list is ready for the keyboard: the first student is selected, arrows move,
    // Enter picks the selected student as a double click does.
    void enterPicksTheSelectedStudent()
    {
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        settings.SuplentVersion = 0;
        writeBytes(settings.Path2CSV, cp(StudentsText));
        TStudentsListForm form(context());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *view = child<QTableWidget>(&form, "StudentsListView");
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QCOMPARE(record.text(Field::edName), QStringLiteral("Пётр Петрович"));
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"information", listmsg::studentFilled()}}));
        QTest::keyClick(view, Qt::Key_Enter);
        QCOMPARE(dialogs.shown.size(), 2);
    }

    void deleteAndCloseRewrites()
    {
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        writeBytes(settings.Path2CSV, cp(StudentsText));
        TStudentsListForm form(context());
        form.show();
        auto *view = child<QTableWidget>(&form, "StudentsListView");
        selectRows(view, {2, 0});
        child<QAction>(&form, "pmDeleteStudentFromList")->trigger(); // the first selected only
        QCOMPARE(view->rowCount(), 3);
        QVERIFY(form.isModified());
        QCOMPARE(fileBytes(settings.Path2CSV), cp(StudentsText)); // nothing written yet
        QTest::mouseClick(child<QPushButton>(&form, "btnClose"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(fileBytes(settings.Path2CSV), cp(QStringLiteral("Петров;Пётр;Петрович;01.02.1990;Тула\r\n"
                                                                 "Сидоров;Сидор;;;\r\n"
                                                                 "Кузнецов;Кузьма;Кузьмич;;Орёл\r\n")));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void closeWithoutDeletionWritesNothing()
    {
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        const QByteArray odd = cp(StudentsText) + QByteArray("\r\r\n\0", 4);
        writeBytes(settings.Path2CSV, odd);
        TStudentsListForm form(context());
        form.show();
        form.close();
        QCOMPARE(fileBytes(settings.Path2CSV), odd);
    }

    void failedRewriteIsReported()
    {
        const QString folder = path(QStringLiteral("выпуск"));
        QVERIFY(QDir().mkpath(folder));
        settings.Path2CSV = folder + QStringLiteral("/группа.csv");
        writeBytes(settings.Path2CSV, cp(StudentsText));
        TStudentsListForm form(context());
        form.show();
        selectRows(child<QTableWidget>(&form, "StudentsListView"), {0});
        form.pmDeleteStudentFromListClick();
        QVERIFY(QDir(folder).removeRecursively()); // the list's folder goes away
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, QStringLiteral("error"));
        QVERIFY(dialogs.shown.first().text.contains(settings.Path2CSV));
    }

    // ---- disciplines list -----------------------------------------------------

    void disciplinesWindowLooks()
    {
        TDisciplinesListForm form(context());
        QCOMPARE(form.windowTitle(), QStringLiteral("Список дисциплин"));
        QCOMPARE(child<QPushButton>(&form, "bbtnAdd")->text(), QStringLiteral("Добавить"));
        QCOMPARE(child<QPushButton>(&form, "btnDisciplineToBlank")->text(), QStringLiteral("Заполнить дисциплины в бланке"));
        QCOMPARE(child<QPushButton>(&form, "btnBlankToDiscipline")->text(), QStringLiteral("Получить дисциплины из бланка"));
        QCOMPARE(child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("Закрыть"));
        QCOMPARE(child<QAction>(&form, "mnDel")->text(), QStringLiteral("Удалить"));
        QVERIFY(form.actions().contains(child<QAction>(&form, "mnDel")));
        QCOMPARE(form.contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(child<QLineEdit>(&form, "edDiscipline"));
        QVERIFY(child<QListWidget>(&form, "DisciplinesListBox"));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void disciplinesOpenLoadsAndTrims()
    {
        settings.DisciplinesFileName = path(QStringLiteral("disciplines.csv"));
        writeBytes(settings.DisciplinesFileName, cp(QStringLiteral("Математика;;\r\nФизика;\r\n")));
        TDisciplinesListForm form(context());
        form.show();
        QCOMPARE(form.items(), (QStringList{"Математика", "Физика"}));
        QCOMPARE(child<QLineEdit>(&form, "edFileName")->text(), settings.DisciplinesFileName);
    }

    void disciplinesEmptySeparatorWarns()
    {
        settings.SplitField.clear();
        settings.DisciplinesFileName = path(QStringLiteral("disciplines.csv"));
        writeBytes(settings.DisciplinesFileName, cp(QStringLiteral("Математика;\r\n")));
        TDisciplinesListForm form(context());
        form.show();
        QCOMPARE(form.items(), QStringList{"Математика;"});
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"warning", listmsg::separatorEmpty()}}));
    }

    void typingTheNameFollowsTheFile()
    {
        const QString first = path(QStringLiteral("a.csv"));
        const QString second = path(QStringLiteral("a.csv2"));
        writeBytes(first, "A\r\n");
        writeBytes(second, "B\r\n");
        settings.DisciplinesFileName = first;
        TDisciplinesListForm form(context());
        form.show();
        QCOMPARE(form.items(), QStringList{"A"});
        auto *edit = child<QLineEdit>(&form, "edFileName");
        edit->clear();
        QVERIFY(form.items().isEmpty());
        QCOMPARE(settings.DisciplinesFileName, first); // unchanged while no file is named
        QTest::keyClicks(edit, dir->path() + QStringLiteral("/a.cs"));
        QVERIFY(form.items().isEmpty());
        QTest::keyClicks(edit, QStringLiteral("v"));
        QCOMPARE(form.items(), QStringList{"A"});
        QTest::keyClicks(edit, QStringLiteral("2"));
        QCOMPARE(form.items(), QStringList{"B"});
        QCOMPARE(settings.DisciplinesFileName, second);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(form.items(), QStringList{"A"});
    }

    void browseAppliesTheCsvRule()
    {
        writeBytes(path(QStringLiteral("курс.csv")), cp(QStringLiteral("История\r\n")));
        TDisciplinesListForm form(context());
        form.show();
        auto *edit = child<QLineEdit>(&form, "edFileName");
        dialogs.fileAnswers = {path(QStringLiteral("курс")), path(QStringLiteral("нет.txt"))};
        child<QAction>(&form, "edFileNameBrowse")->trigger();
        QCOMPARE(edit->text(), path(QStringLiteral("курс.csv")));
        QCOMPARE(form.items(), QStringList{"История"});
        QCOMPARE(dialogs.fileRequests.first().filters, QStringLiteral("Текст CSV (*.csv)|*.csv|Все файлы (*.*)|*.*"));
        child<QAction>(&form, "edFileNameBrowse")->trigger();
        QCOMPARE(edit->text(), path(QStringLiteral("курс.csv")));
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"warning", listmsg::fileNotFound()}}));
    }

    void addAndDelete()
    {
        TDisciplinesListForm form(context());
        form.show();
        auto *edit = child<QLineEdit>(&form, "edDiscipline");
        auto *add = child<QPushButton>(&form, "bbtnAdd");
        for (const char *text : {"Математика", "", "МАТЕМАТИКА", "Физика", "История"}) {
            edit->setText(QString::fromUtf8(text));
            QTest::mouseClick(add, Qt::LeftButton);
        }
        QCOMPARE(form.items(), (QStringList{"Математика", "Физика", "История"}));
        auto *list = child<QListWidget>(&form, "DisciplinesListBox");
        form.mnDelClick(); // nothing selected
        QCOMPARE(form.items().size(), 3);
        list->setCurrentRow(1);
        child<QAction>(&form, "mnDel")->trigger();
        QCOMPARE(form.items(), (QStringList{"Математика", "История"}));
    }

    void refusedCharacters()
    {
        TDisciplinesListForm form(context());
        form.show();
        TListParamForm params(settings, dir->path());
        params.show();
        for (QLineEdit *e : {child<QLineEdit>(&form, "edDiscipline"), child<QLineEdit>(&params, "edSplitField")}) {
            e->clear();
            for (QChar ch : QStringLiteral("Ж漢;€"))
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QCOMPARE(e->text(), QStringLiteral("Ж;€"));
        }
    }

    void fillTheBlank()
    {
        QStringList text;
        for (int i = 1; i <= 110; ++i)
            text << QStringLiteral("Дисциплина %1").arg(i);
        settings.DisciplinesFileName = path(QStringLiteral("disciplines.csv"));
        writeBytes(settings.DisciplinesFileName, cp(text.join(QStringLiteral("\r\n"))));
        TDisciplinesListForm form(context());
        QSignalSpy changed(&form, &TDisciplinesListForm::recordChanged);
        form.show();
        QTest::mouseClick(child<QPushButton>(&form, "btnDisciplineToBlank"), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dialogs.count(QStringLiteral("warning"), listmsg::tooManyDisciplines()), 8);
        QCOMPARE(dialogs.shown.size(), 8);
        QCOMPARE(record.cell(Grid::DisciplineGrid, 54, GridColumn::Discipline), QStringLiteral("Дисциплина 54"));
        QCOMPARE(record.cell(Grid::DisciplineGrid8, 48, GridColumn::Discipline), QStringLiteral("Дисциплина 102"));
    }

    void takeFromTheBlank()
    {
        for (int row = 1; row <= 10; ++row)
            record.setCell(Grid::DisciplineGrid, row, GridColumn::Discipline, QStringLiteral("Д%1").arg(row));
        record.setCell(Grid::DisciplineGrid8, 1, GridColumn::Discipline, QStringLiteral("стр. 3"));
        TDisciplinesListForm form(context());
        form.show();
        auto *take = child<QPushButton>(&form, "btnBlankToDiscipline");
        QTest::mouseClick(take, Qt::LeftButton); // empty list: no question
        QCOMPARE(form.items().size(), 10);
        QVERIFY(dialogs.shown.isEmpty());

        record.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("новая"));
        dialogs.yesNoAnswers = {false, true};
        QTest::mouseClick(take, Qt::LeftButton);
        QCOMPARE(form.items().first(), QStringLiteral("Д1"));
        QTest::mouseClick(take, Qt::LeftButton);
        QCOMPARE(form.items().first(), QStringLiteral("новая"));
        QCOMPARE(dialogs.count(QStringLiteral("question"), listmsg::replaceDisciplinesQuestion()), 2);
    }

    void closeWritesTheList()
    {
        const QString file = path(QStringLiteral("новая папка/курс/disciplines.csv"));
        settings.DisciplinesFileName = file;
        TDisciplinesListForm form(context());
        form.show();
        // Naming a file that is not there empties the list; what is added then stays.
        child<QLineEdit>(&form, "edFileName")->setText(u'"' + file + u'"');
        child<QLineEdit>(&form, "edDiscipline")->setText(QStringLiteral("Черчение"));
        form.bbtnAddClick();
        QCOMPARE(form.items(), QStringList{"Черчение"});
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(fileBytes(file), cp(QStringLiteral("Черчение\r\n")));
        QCOMPARE(settings.DisciplinesFileName, file);
    }

    void closeWithEmptyListKeepsTheFile()
    {
        settings.DisciplinesFileName = path(QStringLiteral("disciplines.csv"));
        writeBytes(settings.DisciplinesFileName, "A\r\nB\r\n");
        TDisciplinesListForm form(context());
        form.show();
        auto *list = child<QListWidget>(&form, "DisciplinesListBox");
        for (int i = 0; i < 2; ++i) {
            list->setCurrentRow(0);
            form.mnDelClick();
        }
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(fileBytes(settings.DisciplinesFileName), QByteArray("A\r\nB\r\n"));
    }

    void closeWithoutFolderStaysOpen()
    {
        TDisciplinesListForm form(context());
        form.show();
        child<QLineEdit>(&form, "edFileName")->setText(QStringLiteral("курс.csv"));
        child<QLineEdit>(&form, "edDiscipline")->setText(QStringLiteral("Черчение"));
        form.bbtnAddClick();
        form.close();
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"error", listmsg::cannotCreateFolder("курс.csv")}}));
    }

    void failedWriteStaysOpen()
    {
        // A file in the way of the list's folder: the folder cannot be made.
        writeBytes(path(QStringLiteral("файл")), "x");
        const QString file = path(QStringLiteral("файл/disciplines.csv"));
        TDisciplinesListForm form(context());
        form.show();
        child<QLineEdit>(&form, "edFileName")->setText(file);
        child<QLineEdit>(&form, "edDiscipline")->setText(QStringLiteral("Черчение"));
        form.bbtnAddClick();
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"information", listmsg::disciplinesNotSaved()}}));

        // A folder where the list should be: the write fails, the window stays.
        QVERIFY(QDir().mkpath(path(QStringLiteral("папка/disciplines.csv"))));
        dialogs.shown.clear();
        TDisciplinesListForm again(context());
        again.show();
        child<QLineEdit>(&again, "edFileName")->setText(path(QStringLiteral("папка/disciplines.csv")));
        child<QLineEdit>(&again, "edDiscipline")->setText(QStringLiteral("Черчение"));
        again.bbtnAddClick();
        again.close();
        QVERIFY(again.isVisible());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, QStringLiteral("error"));
        QVERIFY(dialogs.shown.first().text.contains(path(QStringLiteral("папка/disciplines.csv"))));
    }

    // ---- list parameters ---------------------------------------------------------

    void paramsWindow_data()
    {
        QTest::addColumn<QByteArray>("formats"); // "-": no DateFormats.dat
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::newRow("formats file") << QByteArray("dd.mm.yyyy\r\nDD.MM.YY\r\nyyyy.mm.dd\r\n") << "dd.mm.yy"
                                      << QStringList{"dd.mm.yyyy", "DD.MM.YY", "yyyy.mm.dd"} << 1;
        QTest::newRow("no formats file") << QByteArray("-") << "mm.dd.yy" << QStringList{"mm.dd.yy"} << 0;
        QTest::newRow("current not offered") << QByteArray("yyyy.mm.dd\r\n") << "dd.mm.yy"
                                             << QStringList{"yyyy.mm.dd"} << -1;
    }
    void paramsWindow()
    {
        QFETCH(QByteArray, formats);
        QFETCH(QString, current);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        if (formats != "-")
            writeBytes(path(QStringLiteral("DateFormats.dat")), formats);
        settings.DateFormatBithDay = current;
        settings.DateFormatBithDayCopy = current;
        settings.SplitField = QStringLiteral("||");
        TListParamForm form(settings, dir->path());
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Параметры"));
        QCOMPARE(child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("Закрыть"));
        auto *split = child<QLineEdit>(&form, "edSplitField");
        auto *combo = child<QComboBox>(&form, "cboxlDateFormatBirthDay");
        QVERIFY(!combo->isEditable());
        QCOMPARE(split->text(), QStringLiteral("||"));
        QStringList got;
        for (int i = 0; i < combo->count(); ++i)
            got << combo->itemText(i);
        QCOMPARE(got, items);
        QCOMPARE(combo->currentIndex(), selected);

        // Closing without a choice keeps the format; an empty separator is taken.
        split->clear();
        form.close();
        QCOMPARE(settings.SplitField, QString());
        QCOMPARE(settings.DateFormatBithDay, selected < 0 ? current : items.at(selected));

        TListParamForm again(settings, dir->path());
        again.show();
        auto *combo2 = child<QComboBox>(&again, "cboxlDateFormatBirthDay");
        combo2->setCurrentIndex(combo2->count() - 1);
        child<QLineEdit>(&again, "edSplitField")->setText(QStringLiteral(","));
        QTest::mouseClick(child<QPushButton>(&again, "btnClose"), Qt::LeftButton);
        QVERIFY(!again.isVisible());
        QCOMPARE(settings.SplitField, QStringLiteral(","));
        QCOMPARE(settings.DateFormatBithDay, items.constLast());
        QCOMPARE(settings.DateFormatBithDayCopy, items.constLast());
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
