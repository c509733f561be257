// The main window's list commands: the menu "Список", the student box, the
// students list filling the pages, the results command.
#include "lists/listmessages.h"
#include "lists/widgets/disciplineslistform.h"
#include "lists/widgets/listparamform.h"
#include "lists/widgets/studentslistform.h"
#include "main/mainform.h"
#include "main/reportviewer.h"
#include "main/userdialogs.h"
#include "text/codepage.h"
#include "../lists/recordingdialogs.h"

#include "../testfiles.h"

#include "stubdialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QByteArray cp(const QString &text) { return cp1251::encode(text); }

// Runs `act` on the modal window of type T once it is shown, then closes it.
template <typename T>
void whenShown(std::function<void(T *)> act)
{
    // A zero timer fires once events are processed again, which here happens in the modal window's
    // own loop. The lambda holds a copy of `act`, because whenShown() has returned by the time it
    // runs.
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(window);
        act(window);
        // Closing lets the command that opened the window return to the test. `act` may have
        // closed it already, as the Enter case in putAndPickBack() does.
        window->close();
    });
}

} // namespace

class TestMainFormLists : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The form gets the addresses of these three objects. As members they outlive the form, which
    // is local to each test.
    StubDialogs dialogs;
    StubViewer viewer;
    RecordingDialogs listDialogs;

    // Needs init() to have run, since `dir` is null before it. The fixed date keeps results
    // independent of the day the tests run.
    MainFormOptions options()
    {
        MainFormOptions o;
        o.programDir = dir->path();
        o.today = QDate(2024, 6, 15);
        o.dialogs = &dialogs;
        o.viewer = &viewer;
        o.listDialogs = &listDialogs;
        return o;
    }
    // Builds a name without looking at the disk, so it serves for files that must be missing too.
    QString path(const QString &name) const { return dir->filePath(name); }
    // Finds a field by its Qt object name anywhere below the form. The result is null for an
    // unknown name, and callers use it unchecked, so the names here must follow the form's.
    static QLineEdit *edit(TMainForm &form, const char *name)
    {
        return form.findChild<QLineEdit *>(QLatin1String(name));
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes that test's
        // folder.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // Assigned in place, so answers and messages left by the previous test are gone while the
        // address given out by options() stays the same.
        listDialogs = RecordingDialogs();
        dialogs.unansweredQuestion = UserDialogs::Answer::No;
    }

    void listMenuAndStudentBox()
    {
        TMainForm form(options());
        QMenu *menu = form.listMenu();
        QCOMPARE(menu->title(), QStringLiteral("Список"));
        // A submenu is represented in its parent by its menuAction(), so this proves the list menu
        // hangs under the service menu.
        QVERIFY(form.serviceMenu()->actions().contains(menu->menuAction()));
        QStringList items;
        // Separators have no useful text; writing them as "-" lets one comparison check their
        // position as well.
        for (QAction *a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"Студенты", "Дисциплины", "Дисциплины, часы, оценки...", "-", "&Параметры"}));
        // The other tests trigger some of these actions by object name, so the names are fixed
        // here along with the texts. The separator has a name too.
        for (const char *name : {"mnStudentsList", "mnDisciplinesList", "mnResultsList", "mnLine5", "mnListParam"})
            QVERIFY2(form.findChild<QAction *>(QLatin1String(name)), name);

        auto *get = form.findChild<QPushButton *>(QStringLiteral("bbtnGetStudentData"));
        auto *put = form.findChild<QPushButton *>(QStringLiteral("bbtnPutStudentToList"));
        QCOMPARE(get->text(), QStringLiteral("Студент из списка..."));
        QCOMPARE(put->text(), QStringLiteral("Занести студента в список"));
        QCOMPARE(put->toolTip(), QStringLiteral("Записать студента в файл со Списком студентов"));
        // The form is not shown in this test, so isVisible() would be false anyway; isHidden()
        // tells whether the button itself was hidden.
        QVERIFY(!get->isHidden());
        QVERIFY(!put->isHidden());
        QCOMPARE(edit(form, "edPath2CSV")->toolTip(), QStringLiteral("Путь к файлу со списком Студентов"));
    }

    void studentButtonsFitBesideThePath()
    {
        TMainForm form(options());
        form.show();
        // The geometry is compared on a window that is really on screen, after its layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const int width : {600, 1000}) {
            form.resize(width, 500);
            // Runs the event loop briefly so that the resize reaches the layout before positions
            // are read.
            QTest::qWait(20);
            auto *path = edit(form, "edPath2CSV");
            auto *get = form.findChild<QPushButton *>(QStringLiteral("bbtnGetStudentData"));
            auto *put = form.findChild<QPushButton *>(QStringLiteral("bbtnPutStudentToList"));
            // QRect::right() is left + width - 1, the last pixel inside, so a strictly greater
            // left edge means no overlap. The comparison relies on the widgets sharing a parent,
            // as geometry() is relative to it.
            QVERIFY(get->geometry().left() > path->geometry().right());
            QVERIFY(put->geometry().left() > get->geometry().right());
            QVERIFY(put->geometry().right() < put->parentWidget()->width());
            // Compares the width with the text's length in pixels, so a caption that would be cut
            // off fails under its own text.
            for (QPushButton *b : {get, put})
                QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
        }
    }

    void browseStudentsList()
    {
        // The content does not matter; the file just has to exist for the first answer to be
        // accepted.
        writeBytes(path(QStringLiteral("группа.csv")), "x");
        TMainForm form(options());
        // The first answer comes in quotes and without a suffix, and must still end as the plain
        // name with ".csv". The second names a file that does not exist.
        listDialogs.fileAnswers = {u'"' + path(QStringLiteral("группа")) + u'"', path(QStringLiteral("нет"))};
        auto *browse = form.findChild<QAction *>(QStringLiteral("edPath2CSVBrowse"));
        browse->trigger();
        QCOMPARE(edit(form, "edPath2CSV")->text(), path(QStringLiteral("группа.csv")));
        QCOMPARE(listDialogs.fileRequests.first().filters, QStringLiteral("Текст CSV (*.csv)|*.csv|Все файлы (*.*)|*.*"));
        QCOMPARE(listDialogs.fileRequests.first().folder, dir->path()); // the program folder at first
        browse->trigger();
        // A missing file leaves the earlier path in the field.
        QCOMPARE(edit(form, "edPath2CSV")->text(), path(QStringLiteral("группа.csv")));
        // Comparing the whole list also proves that the first, successful browse showed no
        // message.
        QCOMPARE(listDialogs.shown, (QList<RecordingDialogs::Shown>{{"warning", listmsg::fileNotFound()}}));
        QCOMPARE(listDialogs.fileRequests.last().folder, dir->path());
    }

    void putStudent()
    {
        const QString list = path(QStringLiteral("группа.csv"));
        // The last line has no line end on purpose: the new student must start on a line of its
        // own.
        writeBytes(list, "a;b;c;d;e");
        TMainForm form(options());
        edit(form, "edPath2CSV")->setText(u'"' + list + u'"');
        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Петров"));
        form.record().setText(Field::edStudentDiplom2, QStringLiteral("Пётр"));
        form.record().setText(Field::edStudentDiplom3, QStringLiteral("Петрович"));
        form.record().setText(Field::edTown4, QStringLiteral("Тула"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("bbtnPutStudentToList")), Qt::LeftButton);
        // The missing "\r\n" is added before the new line. The birth date was left empty and is
        // written as a single space, so the town stays the fifth field.
        QCOMPARE(fileBytes(list), QByteArray("a;b;c;d;e\r\n") + cp(QStringLiteral("Петров;Пётр;Петрович; ;Тула\r\n")));
        // The quotes typed around the path are gone from the field after the command.
        QCOMPARE(edit(form, "edPath2CSV")->text(), list);
        // It says what it did.
        QCOMPARE(listDialogs.shown, (QList<RecordingDialogs::Shown>{
                                        {"information", listmsg::studentAdded(QStringLiteral("Петров Пётр Петрович"), list)}}));

        // With no path there is nowhere to write, and the command answers with an error.
        edit(form, "edPath2CSV")->clear();
        listDialogs.shown.clear();
        form.bbtnPutStudentToListClick();
        QCOMPARE(listDialogs.shown, (QList<RecordingDialogs::Shown>{{"error", listmsg::noListFileName()}}));
    }

    // What the secretary typed goes into the list with its birth date, is not added twice
    // without asking, and comes back whole when the student is picked again (with Enter).
    void putAndPickBack()
    {
        // The file does not exist yet; the first put creates it.
        const QString list = path(QStringLiteral("выпуск.csv"));
        TMainForm form(options());
        edit(form, "edPath2CSV")->setText(list);
        // The first element spells out std::pair so that the type of the braced ones after it can
        // be deduced. Day, month and year sit in three fields: "9", "января" and "1994" must
        // become 09.01.94 in the file, with the day padded, the month as a number and the year cut
        // to two digits.
        for (const auto &[name, text] : {std::pair{"edStudentDiplom1", "Петров"}, {"edStudentDiplom2", "Пётр"},
                                         {"edStudentDiplom3", "Петрович"}, {"edEntry2", "9"}, {"edDateOut", "января"},
                                         {"edBirthDay", "1994"}, {"edTown", "Тула"}})
            edit(form, name)->setText(QString::fromUtf8(text));
        form.bbtnPutStudentToListClick();
        QCOMPARE(fileBytes(list), cp(QStringLiteral("Петров;Пётр;Петрович;09.01.94;Тула\r\n")));

        // The same student again: nothing written, and said so.
        listDialogs.shown.clear();
        form.bbtnPutStudentToListClick();
        QCOMPARE(fileBytes(list), cp(QStringLiteral("Петров;Пётр;Петрович;09.01.94;Тула\r\n")));
        QCOMPARE(listDialogs.shown.size(), 1);
        QCOMPARE(listDialogs.shown.front().text,
                 listmsg::studentAlreadyListed(QStringLiteral("Петров Пётр Петрович"), list));

        // Another birth date: asked; "Заменить строку" replaces the line.
        edit(form, "edEntry2")->setText(QStringLiteral("10"));
        listDialogs.shown.clear();
        // Answer 0 is the choice that replaces the line.
        listDialogs.choiceAnswers = {0};
        form.bbtnPutStudentToListClick();
        QCOMPARE(listDialogs.shown.front().kind, QStringLiteral("choice"));
        // The question shows the date stored in the file, so the user can compare it with the new
        // one.
        QVERIFY2(listDialogs.shown.front().text.contains(QStringLiteral("09.01.94")), qPrintable(listDialogs.shown.front().text));
        // The file still has one line, so the old entry was replaced and not joined by a second.
        QCOMPARE(fileBytes(list), cp(QStringLiteral("Петров;Пётр;Петрович;10.01.94;Тула\r\n")));

        // Picked back with Enter, after the fields were cleared.
        for (const char *name : {"edEntry2", "edDateOut", "edBirthDay", "edBirthDay7", "edTown"})
            edit(form, name)->clear();
        // Queued before the click below, because the click does not return while the window is
        // open.
        whenShown<TStudentsListForm>([](TStudentsListForm *window) {
            auto *view = window->findChild<QTableWidget *>(QStringLiteral("StudentsListView"));
            QCOMPARE(view->rowCount(), 1);
            QTest::keyClick(view, Qt::Key_Return);
            // Enter fills the form but leaves the list open, so the window is closed explicitly.
            QVERIFY(window->isVisible());
            window->close();
        });
        // Drops the earlier messages, so the count below covers this pick alone.
        listDialogs.shown.clear();
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("bbtnGetStudentData")), Qt::LeftButton);
        QCOMPARE(listDialogs.count(QStringLiteral("information"), listmsg::studentFilled()), 1);
        QCOMPARE(edit(form, "edEntry2")->text(), QStringLiteral("10"));
        QCOMPARE(edit(form, "edDateOut")->text(), QStringLiteral("января"));
        QCOMPARE(edit(form, "edBirthDay")->text(), QStringLiteral("1994"));
        QCOMPARE(edit(form, "edBirthDay7")->text(), QStringLiteral("1994"));
        QCOMPARE(edit(form, "edTown")->text(), QStringLiteral("Тула"));
    }

    void pickStudentFillsThePages()
    {
        const QString list = path(QStringLiteral("группа.csv"));
        writeBytes(list, cp(QStringLiteral("Иванов;Иван;Иванович;12.05.95;Москва\r\n")));
        // Lies beside the list and is named after the student's full name; the pick must find it
        // and load its discipline as well.
        writeBytes(path(QStringLiteral("Иванов Иван Иванович.csv")), cp(QStringLiteral("Химия;40;3\r\n")));
        TMainForm form(options());
        edit(form, "edPath2CSV")->setText(u'"' + list + u'"');
        // Setting the list's path does not count as a change to the student's data, so the later
        // isModified() is due to the pick.
        QVERIFY(!form.isModified());
        whenShown<TStudentsListForm>([](TStudentsListForm *window) {
            auto *view = window->findChild<QTableWidget *>(QStringLiteral("StudentsListView"));
            QCOMPARE(view->rowCount(), 1);
            // The double-click handler is called directly, so a row has to be selected first.
            view->selectRow(0);
            window->StudentsListViewDblClick();
        });
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("bbtnGetStudentData")), Qt::LeftButton);
        QCOMPARE(listDialogs.shown, (QList<RecordingDialogs::Shown>{{"information", listmsg::studentFilled()}}));
        QCOMPARE(edit(form, "edPath2CSV")->text(), list); // quotes gone
        QVERIFY(form.isModified());
        QCOMPARE(edit(form, "edSurName7")->text(), QStringLiteral("Иванов"));
        // The list's 12.05.95 is taken apart: 95 becomes 1995 and month 05 becomes "мая".
        QCOMPARE(edit(form, "edBirthDay4")->text(), QStringLiteral("1995"));
        QCOMPARE(edit(form, "edDateOut")->text(), QStringLiteral("мая"));
        QCOMPARE(edit(form, "edTownNPO")->text(), QStringLiteral("Москва"));
        // This value is not in the list; it comes from the student's own file.
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Химия"));
    }

    void disciplinesThroughTheMenu()
    {
        TMainForm form(options());
        // Set after the form is built, so the command has to read the setting when it runs.
        form.settings().DisciplinesFileName = path(QStringLiteral("disciplines.csv"));
        writeBytes(form.settings().DisciplinesFileName, cp(QStringLiteral("Черчение;\r\n")));
        whenShown<TDisciplinesListForm>([](TDisciplinesListForm *window) {
            // The trailing ";" in the file is not part of the item's name.
            QCOMPARE(window->items(), QStringList{"Черчение"});
            window->btnDisciplineToBlankClick();
        });
        form.findChild<QAction *>(QStringLiteral("mnDisciplinesList"))->trigger();
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Черчение"));
        QVERIFY(form.isModified());
        // The file is written back in normal form: the line loses its ";" though no item was
        // edited.
        QCOMPARE(fileBytes(form.settings().DisciplinesFileName), cp(QStringLiteral("Черчение\r\n")));
    }

    void resultsCommand()
    {
        QStringList lines;
        // Makes "Д1;1;5" to "Д104;104;5"; arg() replaces both %1 marks with the same number. That
        // is two lines more than the pages take.
        for (int i = 1; i <= 104; ++i)
            lines << QStringLiteral("Д%1;%1;5").arg(i);
        const QString results = path(QStringLiteral("итоги.csv"));
        writeBytes(results, cp(lines.join(QStringLiteral("\r\n"))));
        TMainForm form(options());
        listDialogs.fileAnswers = {results};
        form.findChild<QAction *>(QStringLiteral("mnResultsList"))->trigger();
        const ListFileRequest request = listDialogs.fileRequests.first();
        QCOMPARE(request.title, QStringLiteral("Открыть состояние из..."));
        QCOMPARE(request.filters, QStringLiteral("Файл студента (*.sup)|*.sup|Текст CSV (*.CSV)|*.csv|Все файлы (*.*)|*.*"));
        QCOMPARE(request.selectedFilter, 1);
        // Two warnings for the two lines left over, Д103 and Д104.
        QCOMPARE(listDialogs.count(QStringLiteral("warning"), listmsg::tooManyDisciplines()), 2);
        // Row 48 of this grid holds Д102, the last discipline that fits.
        QCOMPARE(form.record().cell(Grid::DisciplineGrid8, 48, GridColumn::Discipline), QStringLiteral("Д102"));
        QVERIFY(form.isModified());
        // The open dialog remembers the folder.
        QCOMPARE(form.openDialogFolder(), dir->path());

        listDialogs.fileAnswers = {path(QStringLiteral("пропал.csv"))};
        form.mnResultsListClick();
        // A file that cannot be opened because it is missing gets this same message. The earlier
        // warnings are still recorded, but count() looks for this kind and text.
        QCOMPARE(listDialogs.count(QStringLiteral("error"), listmsg::fileLocked()), 1);
    }

    void listParameters()
    {
        TMainForm form(options());
        // The window is merely closed after the edit, with no button pressed, and the new
        // separator must still reach the settings.
        whenShown<TListParamForm>([](TListParamForm *window) {
            window->findChild<QLineEdit *>(QStringLiteral("edSplitField"))->setText(QStringLiteral("|"));
        });
        form.findChild<QAction *>(QStringLiteral("mnListParam"))->trigger();
        QCOMPARE(form.settings().SplitField, QStringLiteral("|"));
        // A parameter that was not touched keeps its value.
        QCOMPARE(form.settings().DateFormatBithDay, QStringLiteral("dd.mm.yy"));
    }
};

// Creates the QApplication the widgets need and runs the private slots as tests. The .moc file is
// included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestMainFormLists)
#include "tst_mainform_lists.moc"
