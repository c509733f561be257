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
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

QByteArray cp(const QString &text) { return cp1251::encode(text); }

// The tests reach the controls by object name, so renaming one in a form breaks them. Most callers
// use the pointer at once, and the warning then tells which name was not found.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

// Five lines but four students, since the line without a separator is skipped. The table rows are
// 0 Иванов, 1 Петров (quoted fields), 2 Сидоров (two fields) and 3 Кузнецов (a single space as
// birth date).
const QString StudentsText = QStringLiteral("Иванов;Иван;Иванович;12.05.95;Москва\r\n"
                                            "\"Петров\";\"Пётр\";\"Петрович\";\"01.02.1990\";\"Тула\"\r\n"
                                            "без разделителя\r\n"
                                            "Сидоров;Сидор\r\n"
                                            "Кузнецов;Кузьма;Кузьмич; ;Орёл\r\n");

// A student's row: select it as the user would and double-click.
void selectRows(QTableWidget *view, std::initializer_list<int> rows)
{
    // Showing the window already selects a student, so the old selection has to go first.
    view->clearSelection();
    // Select without Clear adds to the selection, and Rows widens the cell in column 0 to its
    // whole row. The current item does not move.
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A folder whose files can be read but not written, as an installed program's
// share/suplent: for root (who writes through permissions) a tmpfs remounted
// read-only, for anyone else a folder and files without the right to write. The
// files are written first; everything is writable again when it goes.
class ReadOnlyFolder {
public:
    // Does the whole preparation. Any step that fails returns early with m_ready still false, and
    // the test then skips itself instead of failing.
    ReadOnlyFolder(const QString &folder, const QList<std::pair<QString, QByteArray>> &files)
        : m_folder(folder), m_native(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_root = ::geteuid() == 0;
        // Being root is not enough everywhere: in a container the mount can be refused. Returning
        // before m_mounted is set keeps the destructor from unmounting something that was never
        // mounted.
        if (m_root && ::mount("tmpfs", m_native.constData(), "tmpfs", 0, "size=256k") != 0)
            return;
        m_mounted = m_root;
        for (const auto &[name, bytes] : files) {
            // The file closes at the end of each pass, and it must: a file system with a file open
            // for writing cannot be remounted read-only.
            QFile f(QDir(folder).filePath(name));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return;
        }
        if (m_root) {
            // MS_REMOUNT changes the flags of the mount made above and keeps its files. A second
            // plain mount would cover them with an empty folder.
            m_ready = ::mount("tmpfs", m_native.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
        } else {
            for (const auto &file : files)
                QFile::setPermissions(QDir(folder).filePath(file.first), QFile::ReadOwner | QFile::ReadUser);
            // The folder needs its execute right so that its files can still be opened. Without
            // the write right no file can be created in it or renamed into it.
            m_ready = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser
                                                       | QFile::ExeUser);
        }
    }
    // Makes the folder removable again. It has to run while the enclosing temporary folder still
    // exists, which holds here because the tests keep this object local and dir lives on until the
    // next init().
    ~ReadOnlyFolder()
    {
        // MNT_DETACH takes the mount out of the tree even if something still has a file in it
        // open.
        if (m_mounted)
            ::umount2(m_native.constData(), MNT_DETACH);
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A copy would unmount the folder, or restore its rights, while the first object still counts
    // on it being read-only.
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    // False when no read-only folder could be made here (root without mounts).
    bool ready() const { return m_ready; }

private:
    QString m_folder;
    // The path in the encoding of the file system, because mount() and umount2() take bytes and
    // not a QString.
    QByteArray m_native;
    bool m_root = false;
    // Set after the mount has succeeded. It decides whether the destructor unmounts or gives back
    // the write right.
    bool m_mounted = false;
    bool m_ready = false;
};

} // namespace

// Drives the real windows against a shared record, shared settings and scripted dialogs. The list
// windows get pointers to all three through context(), so a test acts on a form and then looks at
// these members. A window's changes to them outlast the window, which several tests use by opening
// a second one.
class TestListWindows : public QObject {
    Q_OBJECT

    Record record;
    Settings settings;
    // Stands in for the message boxes and file dialogs, so no test waits for a user. A question
    // without a scripted answer gets the default of RecordingDialogs, which for the save question
    // is Yes.
    RecordingDialogs dialogs;
    // Held by pointer so that init() can put a new folder in its place, which removes the old one
    // with its files.
    std::unique_ptr<QTemporaryDir> dir;

    // Usable after init() has made dir. The date is fixed so that results do not depend on the day
    // of the run. A test that needs particular folders changes the returned copy, as
    // shippedListBecomesOwnCopy does.
    ListWindowContext context()
    {
        return {&record, &settings, &dialogs, dir->path(), QDate(2024, 6, 15), QString(), QString()};
    }
    QString path(const QString &name) const { return dir->filePath(name); }

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row, so a row never
    // sees the files, settings or messages of the one before it.
    void init()
    {
        record = Record();
        // A new Record has its grids created here, with 54 rows on page 2. The tests that fill or
        // read disciplines count on that number.
        record.createGrids(54, {});
        settings = Settings();
        settings.SplitField = QStringLiteral(";");
        settings.DateFormatBithDay = QStringLiteral("dd.mm.yy");
        // Decides which fields of the record a student fills. The tests that look at Field::edName
        // set it to 0 themselves.
        settings.SuplentVersion = 2;
        dialogs = RecordingDialogs();
        dir = std::make_unique<QTemporaryDir>();
        // If this fails, QtTest does not run the test function, so no test works with a folder
        // that could not be made.
        QVERIFY(dir->isValid());
    }

    // ---- students list ------------------------------------------------------

    void studentsWindowLooks()
    {
        // The window is not shown here, so these properties must already be set by its
        // constructor.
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
        // With this policy the menu consists of the actions added to the table itself, which is
        // why the test below also checks that the delete action is among them.
        QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
        auto *del = child<QAction>(&form, "pmDeleteStudentFromList");
        QCOMPARE(del->text(), QStringLiteral("Удалить из списка"));
        QVERIFY(view->actions().contains(del));
        QCOMPARE(child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("Закрыть"));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void studentsLoadOnShow()
    {
        writeBytes(path(QStringLiteral("группа.csv")), cp(StudentsText));
        // The path is stored in quotes. Opening the window must remove them, both to find the file
        // and in the shared settings.
        settings.Path2CSV = u'"' + path(QStringLiteral("группа.csv")) + u'"';
        TStudentsListForm form(context());
        form.show();
        QCOMPARE(settings.Path2CSV, path(QStringLiteral("группа.csv"))); // quotes gone
        QVERIFY(dialogs.shown.isEmpty());
        auto *view = child<QTableWidget>(&form, "StudentsListView");
        QCOMPARE(view->rowCount(), 4);
        // Reads each cell through its item, so the window has to create items for empty cells as
        // well.
        auto rowText = [view](int row) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << view->item(row, c)->text();
            return cells;
        };
        QCOMPARE(rowText(0), (QStringList{"Иванов", "Иван", "Иванович", "12.05.95", "Москва"}));
        QCOMPARE(rowText(1), (QStringList{"Петров", "Пётр", "Петрович", "01.02.1990", "Тула"}));
        // A line with two fields still becomes a student, and its three missing fields are empty
        // cells.
        QCOMPARE(rowText(2), (QStringList{"Сидоров", "Сидор", "", "", ""}));
        // The line the put command wrote keeps its town in its own column.
        QCOMPARE(rowText(3), (QStringList{"Кузнецов", "Кузьма", "Кузьмич", "", "Орёл"}));
    }

    // A missing file is not an error, but a file that is there and gives no student brings a
    // warning. The empty separator is reported even though the file itself is good.
    void studentsLoadMessages_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty separator") << "" << cp(StudentsText) << QStringList{"warning", listmsg::separatorEmpty()};
        QTest::newRow("no file: nothing said") << ";" << QByteArray("-") << QStringList{};
        // The comma occurs nowhere in the text, so no line splits into fields and no student is
        // read.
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
        // "-" stands for no file, because an empty byte array is needed for the row in which the
        // file exists but is empty.
        if (file != "-")
            writeBytes(settings.Path2CSV, file);
        TStudentsListForm form(context());
        form.show();
        // Kind and text go into one flat list, so a single comparison checks the number, order and
        // wording of the messages.
        QStringList got;
        for (const auto &m : dialogs.shown)
            got << m.kind << m.text;
        QCOMPARE(got, messages);
        QCOMPARE(child<QTableWidget>(&form, "StudentsListView")->rowCount(), 0);
    }

    void studentsOddBytesLoad()
    {
        QByteArray bytes(3 * 1024 * 1024, 'x'); // one long line without a break
        // These bytes continue the long line of "x" up to the CR, which makes it a student with
        // five fields. The length 10 is given because of the NULs. With the 5000 lines that
        // follow, the table has 5001 rows.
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
        // The clicks below need the real position of a cell, so the window must be on the screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *view = child<QTableWidget>(&form, "StudentsListView");

        // The window selects the first student by itself, so the case with nothing selected has to
        // be set up.
        view->clearSelection();
        form.StudentsListViewDblClick(); // nothing selected: nothing happens
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(changed.count(), 0);

        selectRows(view, {0});
        // visualRect() gives coordinates of the viewport, which is why the clicks go to the
        // viewport and not to the table. Column 1 shows that any cell of the row will do.
        const QRect cell = view->visualRect(view->model()->index(0, 1));
        // A double click is a click followed by the double-click event.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        // The student's fields and the results list are filled in one go, with one signal at the
        // end and one message.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"information", listmsg::studentFilled()}}));
        QCOMPARE(record.text(Field::edSurName4), QStringLiteral("Иванов"));
        QCOMPARE(record.text(Field::edStudentCertificate3), QStringLiteral("Иванович"));
        // The birth date "12.05.95" is spread over several fields: the year is extended to "1995",
        // and the field named edDateOutNPO receives the month in words.
        QCOMPARE(record.text(Field::edBirthDay7), QStringLiteral("1995"));
        QCOMPARE(record.text(Field::edDateOutNPO), QStringLiteral("мая"));
        QCOMPARE(record.text(Field::edTown4), QStringLiteral("Москва"));
        QCOMPARE(record.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Химия"));
        // The results line "Физика;;4" leaves the hours empty and keeps the grade in its own
        // column.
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
        // Row 3 is selected before row 1, but the topmost selected row counts, so Петров from row
        // 1 is taken.
        selectRows(child<QTableWidget>(&form, "StudentsListView"), {3, 1});
        form.StudentsListViewDblClick();
        QCOMPARE(record.text(Field::edName), QStringLiteral("Пётр Петрович"));
        // With SuplentVersion 0 the whole date goes into one field, the month in words:
        // "01.02.1990" becomes "01.февраля.1990".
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
        // Moves from the student selected on opening, row 0, to Петров in row 1.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        // Enter must pick the student without closing the window, so that the next one can be
        // picked.
        QVERIFY(form.isVisible());
        QCOMPARE(record.text(Field::edName), QStringLiteral("Пётр Петрович"));
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"information", listmsg::studentFilled()}}));
        // Key_Enter is the key on the numeric keypad, a different key from Key_Return. It picks
        // the same student again and brings a second message.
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
        // Rows 2 and 0 are both selected, but the delete command removes just the topmost, Иванов.
        selectRows(view, {2, 0});
        child<QAction>(&form, "pmDeleteStudentFromList")->trigger(); // the first selected only
        QCOMPARE(view->rowCount(), 3);
        QVERIFY(form.isModified());
        // Deleting changes the table and sets isModified(). The file stays as it was until the
        // window closes.
        QCOMPARE(fileBytes(settings.Path2CSV), cp(StudentsText)); // nothing written yet
        QTest::mouseClick(child<QPushButton>(&form, "btnClose"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // The file is written anew from the table, so it is tidier than the original: the quotes,
        // the line without a separator and the single space are gone, and "Сидоров;Сидор" is
        // filled up to five fields as "Сидоров;Сидор;;;".
        QCOMPARE(fileBytes(settings.Path2CSV), cp(QStringLiteral("Петров;Пётр;Петрович;01.02.1990;Тула\r\n"
                                                                 "Сидоров;Сидор;;;\r\n"
                                                                 "Кузнецов;Кузьма;Кузьмич;;Орёл\r\n")));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void closeWithoutDeletionWritesNothing()
    {
        settings.Path2CSV = path(QStringLiteral("группа.csv"));
        // The odd breaks and the NUL at the end would not survive a rewrite from the table, so
        // equal bytes afterwards prove that nothing was written.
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
        // Removing the folder after loading lets the list open normally and makes the rewrite on
        // closing fail.
        QVERIFY(QDir(folder).removeRecursively()); // the list's folder goes away
        form.close();
        // The students window reports the failure and closes all the same. The disciplines window
        // can stay open in such a case, as failedWriteStaysOpen shows.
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
        // Here the delete action belongs to the form, not to the list box, so the form's own
        // context menu must offer it.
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
        // Without a separator nothing can be trimmed, so the item keeps its ";". The list is still
        // loaded and the user is warned once.
        QCOMPARE(form.items(), QStringList{"Математика;"});
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"warning", listmsg::separatorEmpty()}}));
    }

    // The list follows the name field at each key: it is reloaded when the text names an existing
    // file and emptied when it does not.
    void typingTheNameFollowsTheFile()
    {
        // One name is the beginning of the other, so typing passes through the first file on the
        // way to the second, and Backspace leads back to it.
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
        // "a.cs" names no file, so the list stays empty until the next key completes "a.csv".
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
        // The answers are used in order, one for each time the browse action runs below.
        dialogs.fileAnswers = {path(QStringLiteral("курс")), path(QStringLiteral("нет.txt"))};
        child<QAction>(&form, "edFileNameBrowse")->trigger();
        // "курс" itself does not exist but "курс.csv" does, so ".csv" is added and that list is
        // loaded.
        QCOMPARE(edit->text(), path(QStringLiteral("курс.csv")));
        QCOMPARE(form.items(), QStringList{"История"});
        // Each description is followed by its pattern, and "|" separates them all.
        QCOMPARE(dialogs.fileRequests.first().filters, QStringLiteral("Текст CSV (*.csv)|*.csv|Все файлы (*.*)|*.*"));
        child<QAction>(&form, "edFileNameBrowse")->trigger();
        // A name of no file is a new list, made at once.
        QCOMPARE(edit->text(), path(QStringLiteral("нет.txt")));
        QVERIFY(QFileInfo(path(QStringLiteral("нет.txt"))).isFile());
        QVERIFY(form.items().isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void addAndDelete()
    {
        TDisciplinesListForm form(context());
        form.show();
        auto *edit = child<QLineEdit>(&form, "edDiscipline");
        auto *add = child<QPushButton>(&form, "bbtnAdd");
        // Five clicks but three items: the empty text and the repeated name in capitals are
        // refused without a message.
        for (const char *text : {"Математика", "", "МАТЕМАТИКА", "Физика", "История"}) {
            edit->setText(QString::fromUtf8(text));
            QTest::mouseClick(add, Qt::LeftButton);
        }
        QCOMPARE(form.items(), (QStringList{"Математика", "Физика", "История"}));
        auto *list = child<QListWidget>(&form, "DisciplinesListBox");
        // The command can arrive with nothing selected and must then leave the list alone.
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
        // Both fields hold text that meets Windows-1251 list files, so the same rule is checked in
        // two different windows.
        for (QLineEdit *e : {child<QLineEdit>(&form, "edDiscipline"), child<QLineEdit>(&params, "edSplitField")}) {
            e->clear();
            // "Ж", ";" and "€" exist in Windows-1251 and "漢" does not. The characters are sent as
            // the text of a key event because QTest::keyClicks handles Latin-1 characters only.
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
        // One warning for each discipline that finds no row: 110 - 54 - 48 = 8.
        QCOMPARE(dialogs.count(QStringLiteral("warning"), listmsg::tooManyDisciplines()), 8);
        QCOMPARE(dialogs.shown.size(), 8);
        QCOMPARE(record.cell(Grid::DisciplineGrid, 54, GridColumn::Discipline), QStringLiteral("Дисциплина 54"));
        QCOMPARE(record.cell(Grid::DisciplineGrid8, 48, GridColumn::Discipline), QStringLiteral("Дисциплина 102"));
    }

    void takeFromTheBlank()
    {
        for (int row = 1; row <= 10; ++row)
            record.setCell(Grid::DisciplineGrid, row, GridColumn::Discipline, QStringLiteral("Д%1").arg(row));
        // Page 2 has 10 of its 54 rows filled, so page 3 is not read and the list below has 10
        // items, without this one.
        record.setCell(Grid::DisciplineGrid8, 1, GridColumn::Discipline, QStringLiteral("стр. 3"));
        TDisciplinesListForm form(context());
        form.show();
        auto *take = child<QPushButton>(&form, "btnBlankToDiscipline");
        QTest::mouseClick(take, Qt::LeftButton); // empty list: no question
        QCOMPARE(form.items().size(), 10);
        QVERIFY(dialogs.shown.isEmpty());

        // Changing the record after the first transfer makes the old and the new list differ in
        // their first item, which shows whether a transfer took place.
        record.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("новая"));
        // The first answer refuses the replacement and the second allows it. The question comes up
        // now because the list is no longer empty.
        dialogs.yesNoAnswers = {false, true};
        QTest::mouseClick(take, Qt::LeftButton);
        QCOMPARE(form.items().first(), QStringLiteral("Д1"));
        QTest::mouseClick(take, Qt::LeftButton);
        QCOMPARE(form.items().first(), QStringLiteral("новая"));
        QCOMPARE(dialogs.count(QStringLiteral("question"), listmsg::replaceDisciplinesQuestion()), 2);
    }

    void closeWritesTheList()
    {
        // None of these folders exist. Closing the window has to create them before it can write
        // the list.
        const QString file = path(QStringLiteral("новая папка/курс/disciplines.csv"));
        settings.DisciplinesFileName = file;
        TDisciplinesListForm form(context());
        form.show();
        // Naming a file that is not there empties the list; what is added then stays.
        child<QLineEdit>(&form, "edFileName")->setText(u'"' + file + u'"');
        child<QLineEdit>(&form, "edDiscipline")->setText(QStringLiteral("Черчение"));
        form.bbtnAddClick();
        QCOMPARE(form.items(), QStringList{"Черчение"});
        // No answer is scripted, so a question about saving is answered with Yes and the list is
        // written.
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
        // Row 0 is deleted twice, because the second item moves up after the first deletion.
        for (int i = 0; i < 2; ++i) {
            list->setCurrentRow(0);
            form.mnDelClick();
        }
        form.close();
        QVERIFY(!form.isVisible());
        // An emptied list is not written over the file, even though the list was changed.
        QCOMPARE(fileBytes(settings.DisciplinesFileName), QByteArray("A\r\nB\r\n"));
    }

    // Closing never traps: a changed list is offered for saving, "Нет" always lets
    // her out, "Отмена" stays, and a list without a file of its own asks for one
    // (a new name is made) instead of an error about a folder.
    void closeAsksAndAlwaysLetsOut_data()
    {
        constexpr int Yes = int(ListDialogs::Answer::Yes), No = int(ListDialogs::Answer::No),
                      Cancel = int(ListDialogs::Answer::Cancel);
        using A = QList<int>;
        QTest::addColumn<QString>("field");        // the file field; "" none
        QTest::addColumn<bool>("change");           // a discipline added before closing
        QTest::addColumn<A>("answers");      // to "Сохранить список в файл?", in turn
        QTest::addColumn<QStringList>("chosen");    // answers of the file dialog
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("written");       // file that holds the list after it; "" none
        QTest::newRow("unchanged: closes, no question") << "курс.csv" << false << A{} << QStringList{} << true << "";
        QTest::newRow("Нет: closes, nothing written") << "" << true << A{No} << QStringList{} << true << "";
        QTest::newRow("Отмена: stays") << "" << true << A{Cancel} << QStringList{} << false << "";
        QTest::newRow("Да, no file: chooses a new one") << "" << true << A{Yes} << QStringList{"новый"} << true
                                                       << "новый.csv";
        // "курс.csv" without a folder does not say where to write, so the file dialog is asked
        // just as if no name had been given.
        QTest::newRow("Да, name without folder: chooses") << "курс.csv" << true << A{Yes}
                                                          << QStringList{"мой.csv"} << true << "мой.csv";
        // Yes leads to the file dialog, which has no scripted answer and so counts as cancelled.
        // The window stays, and the second close is answered with No. The closed column describes
        // the state after that second close.
        QTest::newRow("Да, choice cancelled: stays; then Нет") << "" << true << A{Yes, No} << QStringList{}
                                                                 << true << "";
    }
    void closeAsksAndAlwaysLetsOut()
    {
        QFETCH(QString, field);
        QFETCH(bool, change);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, chosen);
        QFETCH(bool, closed);
        QFETCH(QString, written);
        // Gives the transfer below one discipline, so a changed list is exactly "История" and the
        // expected file has one line.
        record.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("История"));
        TDisciplinesListForm form(context());
        form.show();
        // Set after show(), so that it replaces whatever name the window chose on opening. Neither
        // value names an existing list.
        child<QLineEdit>(&form, "edFileName")->setText(field);
        if (change)
            form.btnBlankToDisciplineClick(); // "Получить дисциплины из бланка"
        for (int a : answers)
            dialogs.yesNoCancelAnswers << ListDialogs::Answer(a);
        for (const QString &c : chosen)
            dialogs.fileAnswers << path(c);
        form.close();
        // Two answers mean two attempts to close, and the first of them must leave the window
        // open.
        if (answers.size() > 1) {
            QVERIFY(form.isVisible());
            form.close();
        }
        QCOMPARE(!form.isVisible(), closed);
        // As many questions as scripted answers: an unchanged list is closed without one, and none
        // is repeated.
        QCOMPARE(dialogs.count(QStringLiteral("question"), listmsg::saveListQuestion()), int(answers.size()));
        // Whatever the row, closing must not end in an error message. std::as_const keeps the loop
        // from detaching the list.
        for (const RecordingDialogs::Shown &m : std::as_const(dialogs.shown)) {
            QVERIFY2(m.kind != QLatin1String("error"), qPrintable(m.text));
            QVERIFY2(!m.text.contains(QStringLiteral("Не могу создать папку")), qPrintable(m.text));
        }
        if (!written.isEmpty()) {
            QCOMPARE(fileBytes(path(written)), cp(QStringLiteral("История\r\n")));
            QCOMPARE(settings.DisciplinesFileName, path(written));
        }
    }

    // The browse button takes a new name and makes the file (".csv" added to a name
    // without an extension); an existing one is taken as it is.
    void browseMakesANewList_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("taken");
        QTest::newRow("new, no extension") << "новый" << "новый.csv";
        QTest::newRow("new, other extension") << "список.txt" << "список.txt";
        QTest::newRow("new, in a new folder") << "папка/группа.csv" << "папка/группа.csv";
        QTest::newRow("existing without .csv typed") << "курс" << "курс.csv";
    }
    // The chosen file must exist as soon as the dialog returns, before anything is added and
    // before the window closes. A missing folder on the way is made too.
    void browseMakesANewList()
    {
        QFETCH(QString, answer);
        QFETCH(QString, taken);
        writeBytes(path(QStringLiteral("курс.csv")), cp(QStringLiteral("История\r\n")));
        TDisciplinesListForm form(context());
        form.show();
        dialogs.fileAnswers = {path(answer)};
        child<QAction>(&form, "edFileNameBrowse")->trigger();
        QCOMPARE(child<QLineEdit>(&form, "edFileName")->text(), path(taken));
        QVERIFY(QFileInfo(path(taken)).isFile());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Two failures end differently. When the folder cannot be made, the window says that the list
    // was not saved and closes. When the folder is there but the file cannot be written, it
    // reports an error and stays open.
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
        // The save question gets the default answer Yes, which leads to the attempt to make the
        // folder.
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"question", listmsg::saveListQuestion()},
                                                                 {"information", listmsg::disciplinesNotSaved()}}));

        // A folder where the list should be: the write fails, the window stays.
        QVERIFY(QDir().mkpath(path(QStringLiteral("папка/disciplines.csv"))));
        // Drops the messages of the first window, so the count below covers the second window
        // alone.
        dialogs.shown.clear();
        TDisciplinesListForm again(context());
        again.show();
        child<QLineEdit>(&again, "edFileName")->setText(path(QStringLiteral("папка/disciplines.csv")));
        child<QLineEdit>(&again, "edDiscipline")->setText(QStringLiteral("Черчение"));
        again.bbtnAddClick();
        again.close();
        QVERIFY(again.isVisible());
        // The question about saving comes first, then the error from the write that the answer
        // started.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown.last().kind, QStringLiteral("error"));
        QVERIFY(dialogs.shown.last().text.contains(path(QStringLiteral("папка/disciplines.csv"))));
        // "Нет" lets her out all the same.
        dialogs.yesNoCancelAnswers = {ListDialogs::Answer::No};
        again.close();
        QVERIFY(!again.isVisible());
    }

    // An installed program's list (read-only share/suplent): an unchanged list is
    // never written; a changed one becomes the user's own copy among her files,
    // starting from the shipped one, and that copy is her list from then on.
    void shippedListBecomesOwnCopy()
    {
        // The folders imitate an installed program: programs in usr/bin, shared files in
        // usr/share/suplent, and the user's own files under home.
        const QString programDir = path(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(programDir));
        const QString shippedFolder = path(QStringLiteral("usr/share/suplent"));
        // The ";" after "Математика" is trimmed on loading, so the list in the window differs from
        // the file from the start. That alone must not count as a change when the window closes.
        const QByteArray shippedBytes = cp(QStringLiteral("История\r\nМатематика;\r\n"));
        ReadOnlyFolder share(shippedFolder, {{QStringLiteral("eval.dat"), QByteArray("5\r\n4\r\n")},
                                             {QStringLiteral("disciplines.csv"), shippedBytes}});
        if (!share.ready())
            QSKIP("no read-only folder can be made here");
        const QString shipped = shippedFolder + QStringLiteral("/disciplines.csv");
        const QString ownFolder = path(QStringLiteral("home/.config/Suplent"));
        const QString own = ownFolder + QStringLiteral("/disciplines.csv");
        settings.DisciplinesFileName = shipped;
        // The three blocks below use the same context, settings and files, and build on each
        // other: the second writes the copy that the third expects to find.
        ListWindowContext c = context();
        c.programDir = programDir;
        c.startFolder = path(QStringLiteral("home"));
        c.ownFilesFolder = ownFolder;

        {
            // Opened and closed without a change: nothing is asked, nothing written.
            TDisciplinesListForm form(c);
            form.show();
            QCOMPARE(form.items(), (QStringList{"История", "Математика"}));
            form.close();
            QVERIFY(!form.isVisible());
            QVERIFY(dialogs.shown.isEmpty());
            // Not even the folder for the user's files may appear when there was nothing to save.
            QVERIFY(!QFileInfo::exists(ownFolder));
            QCOMPARE(settings.DisciplinesFileName, shipped);
        }
        {
            // Its file dialog starts among her files, not in the program's folder.
            TDisciplinesListForm form(c);
            form.show();
            // No file answer is scripted, so the dialog is cancelled. The request is still
            // recorded, and the name and the list stay as they were.
            child<QAction>(&form, "edFileNameBrowse")->trigger();
            QCOMPARE(dialogs.fileRequests.size(), 1);
            QCOMPARE(dialogs.fileRequests.constFirst().folder, c.startFolder);
            // Changed: saved as her own copy.
            child<QLineEdit>(&form, "edDiscipline")->setText(QStringLiteral("Черчение"));
            form.bbtnAddClick();
            form.close();
            QVERIFY(!form.isVisible());
            QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"question", listmsg::saveListQuestion()}}));
            // The copy holds the shipped items after trimming, so "Математика" has lost its ";",
            // followed by the new one.
            QCOMPARE(fileBytes(own), cp(QStringLiteral("История\r\nМатематика\r\nЧерчение\r\n")));
            QCOMPARE(fileBytes(shipped), shippedBytes);
            QCOMPARE(settings.DisciplinesFileName, own);
            QCOMPARE(child<QLineEdit>(&form, "edFileName")->text(), own);
        }
        {
            // Even where the settings still name the shipped list, her copy is the list.
            settings.DisciplinesFileName = shipped;
            // The earlier question is removed, so the check at the end of this block covers this
            // window alone.
            dialogs.shown.clear();
            TDisciplinesListForm form(c);
            form.show();
            // An existing copy is preferred over the shipped name as soon as the window opens, and
            // the settings are corrected to match.
            QCOMPARE(child<QLineEdit>(&form, "edFileName")->text(), own);
            QCOMPARE(form.items(), (QStringList{"История", "Математика", "Черчение"}));
            QCOMPARE(settings.DisciplinesFileName, own);
            form.close();
            QVERIFY(dialogs.shown.isEmpty());
        }
    }

    // A list of the user's own in a folder she cannot write to is said to be
    // read-only (not "held by another program"); the window stays, the file is whole.
    void readOnlyListSaysSo()
    {
        const QString folder = path(QStringLiteral("только чтение"));
        // The file is put in place by the constructor, before the folder becomes read-only.
        ReadOnlyFolder readOnly(folder, {{QStringLiteral("курс.csv"), cp(QStringLiteral("История\r\n"))}});
        if (!readOnly.ready())
            QSKIP("no read-only folder can be made here");
        const QString file = folder + QStringLiteral("/курс.csv");
        settings.DisciplinesFileName = file;
        // The list is not the program's shipped one, so a failed save does not turn into a copy
        // elsewhere: the user is told and decides.
        TDisciplinesListForm form(context());
        form.show();
        child<QLineEdit>(&form, "edDiscipline")->setText(QStringLiteral("Черчение"));
        form.bbtnAddClick();
        form.close();
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs.shown, (QList<RecordingDialogs::Shown>{{"question", listmsg::saveListQuestion()},
                                                                 {"error", listmsg::listFileReadOnly(file)}}));
        QVERIFY(!dialogs.shown.last().text.contains(QStringLiteral("захвачен")));
        QCOMPARE(fileBytes(file), cp(QStringLiteral("История\r\n")));
        // After the failed save the window still asks on closing, and No must let it close without
        // writing.
        dialogs.yesNoCancelAnswers = {ListDialogs::Answer::No};
        form.close();
        QVERIFY(!form.isVisible());
    }

    // ---- list parameters ---------------------------------------------------------

    void paramsWindow_data()
    {
        // "-" stands for a missing file, in which case the current format is the single choice. An
        // index of -1 means that the file does not offer the current format.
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
        // The window keeps this second setting in step with the first, as the last check of this
        // test shows.
        settings.DateFormatBithDayCopy = current;
        // A separator of two characters must appear in the field whole.
        settings.SplitField = QStringLiteral("||");
        // This window takes the settings themselves and no dialogs. The checks read the same
        // settings object once the window has closed.
        TListParamForm form(settings, dir->path());
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Параметры"));
        QCOMPARE(child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("Закрыть"));
        auto *split = child<QLineEdit>(&form, "edSplitField");
        auto *combo = child<QComboBox>(&form, "cboxlDateFormatBirthDay");
        // Formats can be picked but not typed, so a stored format comes from the list or is the
        // one that was there before.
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
        // When an item was selected its spelling is stored, so "dd.mm.yy" becomes "DD.MM.YY" in
        // the first row. With -1 the old format is kept.
        QCOMPARE(settings.DateFormatBithDay, selected < 0 ? current : items.at(selected));

        // A second window over the settings the first one left, this time with a real choice and
        // closed by its button instead of close().
        TListParamForm again(settings, dir->path());
        again.show();
        auto *combo2 = child<QComboBox>(&again, "cboxlDateFormatBirthDay");
        // The last item works for lists of any length. It also gives the row with no selection a
        // format to store.
        combo2->setCurrentIndex(combo2->count() - 1);
        child<QLineEdit>(&again, "edSplitField")->setText(QStringLiteral(","));
        QTest::mouseClick(child<QPushButton>(&again, "btnClose"), Qt::LeftButton);
        QVERIFY(!again.isVisible());
        QCOMPARE(settings.SplitField, QStringLiteral(","));
        QCOMPARE(settings.DateFormatBithDay, items.constLast());
        QCOMPARE(settings.DateFormatBithDayCopy, items.constLast());
    }
};

// These tests create widgets and need a QApplication, unlike the other list tests, which use
// QTEST_GUILESS_MAIN. The class with Q_OBJECT is defined in this source file, so its .moc has to
// be included below.
QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
