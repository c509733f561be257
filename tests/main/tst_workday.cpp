// A working day at the window without traps: the discipline grids edit like a table,
// grades take one spelling, the lists always let her out, dialogs answer Esc and say
// their units, Enter presses buttons and the keyboard comes back after a message, and
// the guide names only what the program has. One case per thing mended, then the day
// itself as a table of keyboard steps on the real main window.
#include "batch/widgets/batchprintdialog.h"
#include "document/catalogue.h"
#include "document/record.h"
#include "lists/listmessages.h"
#include "lists/widgets/disciplineslistform.h"
#include "lists/widgets/listparamform.h"
#include "main/aboutdialog.h"
#include "main/helpwindow.h"
#include "main/mainform.h"
#include "main/pages/disciplinegrid.h"
#include "main/pages/gradebox.h"
#include "main/resizerule.h"
#include "main/userdialogs.h"
#include "printing/report.h"
#include "printing/widgets/calibrationdialog.h"
#include "printing/widgets/reportpreview.h"
#include "settings/inifile.h"
#include "settings/widgets/settingsdialog.h"
#include "settings/widgets/spinedit.h"

#include "../lists/recordingdialogs.h"
#include "stubdialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Picks the widget a real key press would reach: an open popup first, then a modal dialog that
// does not hold the focus, then the focused widget. The result is null when none of these exists,
// so callers check it before sending a key.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    // A dialog that has just opened may have no focused child, or the focus may still be in the
    // window behind it. Sending to the dialog itself keeps the key from slipping past the modal
    // window.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(QApplication::focusWidget()))
        return modal;
    return QApplication::focusWidget();
}

// The QVERIFY here leaves this helper and not the test that called it. A caller that must stop at
// a lost focus has to ask QTest::currentTestFailed() afterwards, as the loop of keyboardFirstDay
// does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyTarget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Letter by letter (QTest::keyClicks takes Latin-1 only).
void type(const QString &text)
{
    for (const QChar ch : text) {
        // The target is looked up again for each letter, because a letter may itself open a popup
        // or move the focus.
        QWidget *target = keyTarget();
        QVERIFY(target);
        // The letter travels as the event's text with an unknown key code, and a line edit inserts
        // that text. This is how Cyrillic gets through.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The object name of the focused widget, or an empty string when nothing has the focus, so that
// comparisons fail cleanly instead of dereferencing null.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Runs `action` once the next modal dialog is up (inside its event loop).
void whenModal(std::function<void(QWidget *)> action)
{
    // Call whenModal before the call that opens the dialog: a modal dialog blocks its opener in a
    // nested event loop, and this timer ticks inside that loop. The action is copied into the
    // lambda, but what it captures by reference must live until the dialog has closed.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before the action runs, since the action may process events and another tick
            // would start it a second time. Deletion is deferred because the timer is still
            // delivering its own signal here.
            timer->stop();
            timer->deleteLater();
            // A check that fails inside leaves the dialog open: it is closed after a while.
            QTimer::singleShot(3000, modal, [modal] {
                // The dialog is the context object of this shot, so the shot is dropped if the
                // dialog is destroyed first. One already closed but still alive is left alone by
                // the visibility check.
                if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
                    dialog->reject();
            });
            action(modal);
        }
    });
    timer->start();
}

// Writes integer keys under the "Settings" section, the same section maximisedStartsMaximised
// reads back after the form has closed.
void writeIni(const QString &path, const QList<std::pair<QString, int>> &values)
{
    IniFile ini;
    for (const auto &[key, value] : values)
        ini.writeInteger(QStringLiteral("Settings"), key, value);
    QVERIFY(ini.save(path));
}

// Turns a piece of the guide's HTML into the text a reader sees: inner tags go, entities are
// decoded, and line breaks and runs of spaces become one space. A name broken over two source
// lines thus compares equal to the caption in the program.
QString plain(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// Far wider than the discipline column on paper (about 85 letters at 10 points).
const QString LongDiscipline = QStringLiteral("Основы безопасности жизнедеятельности и охрана труда на предприятиях "
                                              "отрасли, включая практические занятия по гражданской обороне и первой помощи");

// Takes its text by value, so the caller's string is untouched. Every ampersand goes: "&Файл"
// becomes "Файл", the way the guide writes it.
QString withoutAccel(QString text)
{
    return text.remove(u'&');
}

} // namespace

// QTest runs the private slots and nothing else, so the case methods above the slots section are
// reached through eachThingMended and the gradeSpellingCases pair. Each test function and each
// data row gets fresh dialogs, viewer and folder from init, and cleanup deletes them afterwards.
// Forms are locals of the cases, so they are gone before the stubs they point to.
class TestWorkday : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // A member and not a per-test folder: the environment set in initTestCase points into it for
    // the whole run.
    QTemporaryDir m_home;
    StubDialogs *m_dialogs = nullptr;
    StubViewer *m_viewer = nullptr;
    RecordingDialogs *m_listDialogs = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Wires a form to the current test's folder and stubs, so that it must be built after init and
    // destroyed before cleanup. The fixed date keeps results independent of the day the test runs.
    MainFormOptions options() const
    {
        MainFormOptions o;
        o.programDir = m_dir->path();
        o.today = QDate(2012, 3, 5);
        o.dialogs = m_dialogs;
        o.viewer = m_viewer;
        o.listDialogs = m_listDialogs;
        return o;
    }

    // Searches the whole tree below the parent by object name and type. It gives null when either
    // does not match, and most callers dereference at once, so renaming a widget in the program
    // means renaming it here too.
    template <typename T = QWidget>
    static T *child(const QObject &parent, const QString &name)
    {
        return parent.findChild<T *>(name);
    }
    // The widget on screen for one grid cell, rows counted from 1. Compare with text(), which
    // reads the record: the two together show whether screen and data agree.
    static QLineEdit *cell(TMainForm &form, Grid g, int row, GridColumn c)
    {
        return qobject_cast<QLineEdit *>(form.pages()->itemWidget(ItemRef::cell(g, row, c)));
    }
    static QString text(TMainForm &form, Grid g, int row)
    {
        return form.record().cell(g, row, GridColumn::Discipline);
    }
    // Page 2's rows 1..n named "D1".."Dn", page 3's first row "P1".
    static int fillTable(TMainForm &form)
    {
        const int lines = form.record().rows(Grid::DisciplineGrid);
        for (int r = 1; r <= lines; ++r)
            form.record().setCell(Grid::DisciplineGrid, r, GridColumn::Discipline, QStringLiteral("D%1").arg(r));
        form.record().setCell(Grid::DisciplineGrid8, 1, GridColumn::Discipline, QStringLiteral("P1"));
        // A second column in the same row lets a test see that the whole row travels, not just its
        // name.
        form.record().setCell(Grid::DisciplineGrid8, 1, GridColumn::Value, QStringLiteral("хорошо"));
        // The cells above were written straight into the record, so the widgets have to be filled
        // from it before anything is typed or compared on screen.
        form.pages()->loadFromRecord();
        return lines;
    }
    // Waits for the window to become active, because focus and key tests depend on it: before
    // activation QApplication::focusWidget() may still be null.
    void showForm(TMainForm &form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // ---- one case per thing mended ---------------------------------------------------

    // 1. Ctrl+Ins and Ctrl+Del move the rows below; page 2's last row goes to page 3
    // and back; a full table refuses an insert and says so.
    void gridRowsMove()
    {
        TMainForm form(options());
        showForm(form);
        const int lines = fillTable(form);
        form.pages()->setCurrentPage(DocumentPages::Page2);
        // Starts in a column other than the name, so the test also shows that the keys work from
        // there and that the column is kept.
        QLineEdit *second = cell(form, Grid::DisciplineGrid, 2, GridColumn::AudTime);
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(text(form, Grid::DisciplineGrid, 1), QStringLiteral("D1"));
        QCOMPARE(text(form, Grid::DisciplineGrid, 2), QString());
        QCOMPARE(text(form, Grid::DisciplineGrid, 3), QStringLiteral("D2"));
        // Inserting at row 2 turns D1, D2, D3 into D1, empty, D2. The former last row, D followed
        // by the row count, becomes row 1 of page 3 and pushes P1 down to row 2.
        QCOMPARE(text(form, Grid::DisciplineGrid8, 1), QStringLiteral("D%1").arg(lines));
        QCOMPARE(text(form, Grid::DisciplineGrid8, 2), QStringLiteral("P1"));
        QCOMPARE(form.record().cell(Grid::DisciplineGrid8, 2, GridColumn::Value), QStringLiteral("хорошо"));
        // The screen shows what the record holds, and the cursor stays in the row.
        QCOMPARE(cell(form, Grid::DisciplineGrid, 3, GridColumn::Discipline)->text(), QStringLiteral("D2"));
        QCOMPARE(focusName(), QStringLiteral("DisciplineGrid[2].AudTime"));
        QVERIFY(form.isModified());
        QVERIFY(form.statusBar()->currentMessage().contains(QStringLiteral("Вставлена пустая строка 2")));

        // The exact reverse of the insert: the empty row 2 goes, the rows below move up, and the
        // name that had crossed to page 3 returns to the last row of page 2.
        QTest::keyClick(second, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(text(form, Grid::DisciplineGrid, 2), QStringLiteral("D2"));
        QCOMPARE(text(form, Grid::DisciplineGrid, lines), QStringLiteral("D%1").arg(lines));
        QCOMPARE(text(form, Grid::DisciplineGrid8, 1), QStringLiteral("P1"));
        QCOMPARE(text(form, Grid::DisciplineGrid8, 2), QString());

        // The context menu names both with their keys.
        auto *view = child<pages::DisciplineGridView>(*form.pages(), QStringLiteral("DisciplineGrid"));
        QCOMPARE(view->insertRowAction()->text(), QStringLiteral("Вставить строку"));
        QCOMPARE(view->insertRowAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(view->deleteRowAction()->text(), QStringLiteral("Удалить строку"));
        QCOMPARE(view->deleteRowAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

        // The table's last row filled: nothing is pushed off the page.
        const int last = form.record().rows(Grid::DisciplineGrid8);
        // The last row gets hours but no discipline name, so the refusal has to look at more than
        // the name column.
        form.record().setCell(Grid::DisciplineGrid8, last, GridColumn::AudTime, QStringLiteral("36"));
        // A full copy, so the comparison after the key shows that a refused insert changed no cell
        // at all, not just that the last row survived.
        const Record before = form.record();
        QTest::keyClick(second, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(form.record() == before);
        QVERIFY(form.statusBar()->currentMessage().contains(QStringLiteral("последняя строка таблицы заполнена")));
    }

    // 1. A cell whose text will not fit its printed box is marked as it is typed, with
    // what is lost in its tip; a shortened text loses the mark.
    void gridCellOverflowMarked()
    {
        TMainForm form(options());
        showForm(form);
        form.pages()->setCurrentPage(DocumentPages::Page2);
        QLineEdit *name = cell(form, Grid::DisciplineGrid, 3, GridColumn::Discipline);
        name->setFocus();
        type(LongDiscipline);
        // Retried, because the mark may appear a moment after the last letter and not within the
        // key event.
        QTRY_VERIFY(!pages::CellProblem(name, "overflow").isEmpty());
        QVERIFY(name->toolTip().contains(QStringLiteral("не видно")));
        // The row above stays unmarked, so the mark belongs to the cell with the long text and not
        // to the grid.
        QVERIFY(pages::CellProblem(cell(form, Grid::DisciplineGrid, 2, GridColumn::Discipline), "overflow").isEmpty());
        name->setText(QStringLiteral("Основы безопасности"));
        // Asks for the check directly, so the next lines can compare at once instead of waiting
        // for it.
        form.checkGridsFit();
        QVERIFY(pages::CellProblem(name, "overflow").isEmpty());
        QVERIFY(name->toolTip().isEmpty());
    }

    // 2. Leaving a grade cell: another letter case or "ё" takes the list's spelling; a
    // grade the list lacks is marked and kept.
    void gradeSpelling_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("marked");
        QTest::newRow("upper case") << "ОТЛИЧНО" << "отлично" << false;
        QTest::newRow("capital") << "Хорошо" << "хорошо" << false;
        QTest::newRow("ё") << "Зачёт" << "зачет" << false;
        QTest::newRow("list spelling") << "4 (хорошо)" << "4 (хорошо)" << false;
        QTest::newRow("mixed form") << "5 (ОТЛИЧНО)" << "5 (отлично)" << false;
        QTest::newRow("not in the list") << "неявка" << "неявка" << true;
        QTest::newRow("empty") << "" << "" << false;
    }
    // Runs once for each row of gradeSpelling_data. Setting the text does not correct it here; the
    // focus moving to another cell does, after which the cell, the record and the mark are
    // compared.
    void gradeSpelling()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, marked);
        TMainForm form(options());
        showForm(form);
        form.pages()->setCurrentPage(DocumentPages::Page2);
        auto *grade = qobject_cast<pages::GradeBox *>(cell(form, Grid::DisciplineGrid, 1, GridColumn::Value));
        grade->setFocus();
        grade->setText(typed);
        cell(form, Grid::DisciplineGrid, 2, GridColumn::Discipline)->setFocus();
        QCOMPARE(grade->text(), kept);
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 1, GridColumn::Value), kept);
        // CellProblem gives a text that is empty when the cell is fine, so "not empty" is what has
        // to match the expected flag. "неявка" gives a text and true, "Хорошо" gives none and
        // false.
        QCOMPARE(!pages::CellProblem(grade, "unknownGrade").isEmpty(), marked);
        // A mark goes with a text the list holds.
        grade->setText(QStringLiteral("отлично"));
        // Checked without moving the focus again: a known grade clears the mark as soon as it is
        // set. The row "неявка" is where this matters, since the other rows had no mark to lose.
        QVERIFY(pages::CellProblem(grade, "unknownGrade").isEmpty());
    }

    // 3. The browse button of the students list file takes a new name and makes it.
    void studentsListBrowseMakesTheFile()
    {
        TMainForm form(options());
        // The scripted file dialog answers with a name that has no extension and no file behind
        // it. The field must then show "группа.csv", and a file of that name must exist.
        m_listDialogs->fileAnswers = {path(QStringLiteral("группа"))};
        child<QAction>(form, QStringLiteral("edPath2CSVBrowse"))->trigger();
        QCOMPARE(child<QLineEdit>(form, QStringLiteral("edPath2CSV"))->text(), path(QStringLiteral("группа.csv")));
        QVERIFY(QFileInfo(path(QStringLiteral("группа.csv"))).isFile());
        // Making the file is an ordinary step, so no message may have been shown for it.
        QVERIFY(m_listDialogs->shown.isEmpty());
    }

    // 3. "Получить дисциплины из бланка" with no file, then Esc: "Отмена" stays, "Нет"
    // lets her out, never "Не могу создать папку".
    void disciplinesListLetsHerOut()
    {
        TMainForm form(options());
        showForm(form);
        form.record().setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("История"));
        m_listDialogs->yesNoCancelAnswers = {ListDialogs::Answer::Cancel, ListDialogs::Answer::No};
        // Written by the action while mnDisciplinesListClick is still running, and read after it
        // returns. The reference stays valid because that call blocks until the dialog has closed.
        bool stayed = false;
        whenModal([&stayed](QWidget *modal) {
            // With the file name emptied and the disciplines taken from the blank, the list holds
            // something but has nowhere to be saved.
            child<QLineEdit>(*modal, QStringLiteral("edFileName"))->clear();
            child<QPushButton>(*modal, QStringLiteral("btnBlankToDiscipline"))->click();
            QTest::keyClick(modal, Qt::Key_Escape);
            stayed = modal->isVisible();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        form.mnDisciplinesListClick();
        QVERIFY(stayed);
        // Two questions for two Esc presses: the first answer must not be remembered and reused
        // for the second.
        QCOMPARE(m_listDialogs->count(QStringLiteral("question"), listmsg::saveListQuestion()), 2);
        for (const RecordingDialogs::Shown &m : std::as_const(m_listDialogs->shown))
            QVERIFY2(m.kind != QLatin1String("error"), qPrintable(m.text));
    }

    // 5. The settings dialog answers Esc without saving; its shifts say their millimetres.
    void settingsAnswerEsc()
    {
        TMainForm form(options());
        showForm(form);
        // A copy taken before the dialog opens, so that a change slipping through in spite of Esc
        // shows up in the comparison.
        const Settings before = form.settings();
        QString shown;
        whenModal([&shown](QWidget *modal) {
            auto *x = child<SpinEdit>(*modal, QStringLiteral("UpDownSetDiplomDeltaX"));
            x->setValue(7);
            // Read inside the action, as the label belongs to the dialog. For 7 units the text
            // gives 1,95 mm, about 0.28 mm a unit, with a decimal comma.
            shown = child<QLabel>(*modal, QStringLiteral("mmUpDownSetDiplomDeltaX"))->text();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        form.mnSettingsClick();
        QCOMPARE(shown, QStringLiteral("7 ед. ≈ 1,95 мм"));
        QVERIFY(form.settings() == before);
        // The test's folder starts empty, so the settings file can be there only if something
        // saved it.
        QVERIFY(!QFileInfo::exists(form.settingsFile()));
    }

    // 6. Enter on a focused button presses it; a copy says in the status line what it did.
    void enterPressesTheCopyButton()
    {
        TMainForm form(options());
        showForm(form);
        child<QLineEdit>(*form.pages(), QStringLiteral("edStudentDiplom1"))->setText(QStringLiteral("Иванов"));
        auto *copy = child<QPushButton>(*form.pages(), QStringLiteral("sbtCopyToSupLists"));
        copy->setFocus();
        // A plain push button in a main window reacts to Space but not to Return by Qt's default,
        // so this press depends on the program's own handling.
        QTest::keyClick(copy, Qt::Key_Return);
        QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Иванов"));
        QVERIFY2(form.statusBar()->currentMessage().startsWith(QStringLiteral("Скопировано из Диплома в Приложения: изменено")),
                 qPrintable(form.statusBar()->currentMessage()));
        // The keypad's Enter is a different key code from Return and is tried separately. The
        // first press has already made both sides equal, so this one must report that nothing
        // changed.
        QTest::keyClick(copy, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form.statusBar()->currentMessage(),
                 QStringLiteral("Копирование из Диплома в Приложения: ничего не изменилось, данные уже совпадают."));
    }

    // 6. After a message the window that had the keyboard has it again, in its field.
    void keyboardBackAfterAMessage()
    {
        TMainForm form(options());
        showForm(form);
        auto *name = child<QLineEdit>(*form.pages(), QStringLiteral("edStudentDiplom2"));
        name->setFocus();
        whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
        // Uses the real dialogs and not the stub, since the point is what a real message box does
        // to the active window. The closing key is armed one line earlier because this call blocks
        // until the box is closed.
        QtUserDialogs().showInformation(&form, QStringLiteral("Проверка"), QStringLiteral("Сообщение"));
        // The window system hands activation back in its own time, so this is retried; the focus
        // is looked at after that.
        QTRY_VERIFY(form.isActiveWindow());
        QCOMPARE(focusName(), QStringLiteral("edStudentDiplom2"));
        type(QStringLiteral("Иван"));
        QCOMPARE(name->text(), QStringLiteral("Иван"));
    }

    // 6. A window closed maximised starts maximised, and keeps its size from before.
    void maximisedStartsMaximised()
    {
        // The file is written before the form is built, because the form takes its starting size
        // and state from it. The key names, "MainHeigh" included, must be spelled exactly as the
        // program reads them.
        writeIni(path(QStringLiteral("Sup.ini")),
                 {{QStringLiteral("MainWidth"), 700}, {QStringLiteral("MainHeigh"), 520}, {QStringLiteral("MainMaximized"), 1}});
        {
            TMainForm form(options());
            // Looked at before the form is shown: the constructor has already applied the stored
            // state.
            QVERIFY(form.windowState() & Qt::WindowMaximized);
            form.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // Closing writes the window's state to the file. The form is also destroyed at the end
            // of this block, so the values read below are the final ones.
            QVERIFY(form.close());
        }
        const IniFile ini = IniFile::load(path(QStringLiteral("Sup.ini")));
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("MainMaximized"), 0), 1);
        // Still the 700 put in at the start: the width of the maximised window must not replace
        // the size to go back to.
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("MainWidth"), 0), 700);
    }

    // 6. The preview opens at the zoom it was left at; printing says where the sheet went.
    void previewKeepsItsZoom()
    {
        Report report;
        report.ResetReport();
        Settings settings;
        int changed = 0;
        {
            ReportPreviewDialog preview(report);
            // The preview keeps a pointer to these settings and writes its zoom into them. The
            // callback counts how often it reports a change, and one new zoom must count once.
            preview.setBlankSettings(&settings, [&changed] { ++changed; });
            auto *zoom = child<QComboBox>(preview, QStringLiteral("cbZoom"));
            // The combo's index is compared with the enum directly, so the order of the combo's
            // entries must follow the enum.
            QCOMPARE(zoom->currentIndex(), int(ReportPreviewDialog::Zoom100));
            zoom->setCurrentIndex(ReportPreviewDialog::WholePage);
            preview.reject();
        }
        QCOMPARE(settings.PreviewZoom, int(ReportPreviewDialog::WholePage));
        QCOMPARE(changed, 1);
        // A second dialog on the same settings stands for opening the preview again. It must start
        // at the whole page, without anyone touching its combo.
        ReportPreviewDialog again(report);
        again.setBlankSettings(&settings);
        QCOMPARE(child<QComboBox>(again, QStringLiteral("cbZoom"))->currentIndex(), int(ReportPreviewDialog::WholePage));
        QVERIFY(child<QLabel>(again, QStringLiteral("lbPrintStatus")));
        QCOMPARE(PrintSentText(QStringLiteral("Kyocera")), QStringLiteral("Отправлено на принтер «Kyocera»"));
    }

    // 7. Every menu item, button, tab and window caption the guide names is in the program.
    void guideNamesWhatExists()
    {
        TMainForm form(options());
        // Pages are built on demand, and findChildren further down sees just the widgets that
        // exist.
        form.pages()->buildAllPages();
        QSet<QString> menus, buttons, tabs, windows;
        // Menu paths "Файл → Сохранить...", submenus included.
        std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &at) {
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const QString here = at + QStringLiteral(" → ") + withoutAccel(a->text());
                // An item that opens a submenu is stored under its own path before its children
                // are walked, since the guide may name either. "Файл" with an item "Сохранить..."
                // gives "Файл → Сохранить...".
                menus.insert(here);
                if (a->menu())
                    walk(a->menu(), here);
            }
        };
        // Hidden top-level menus are left out, so the guide cannot name something the user does
        // not see.
        for (QAction *top : form.menuBar()->actions())
            if (top->menu() && top->isVisible())
                walk(top->menu(), withoutAccel(top->text()));

        // The dialogs below work on these copies and not on the form's own data. They are declared
        // before windowsMade, so they are destroyed after the windows that refer to them.
        Settings settings = form.settings();
        Record record = form.record();
        Report report;
        report.ResetReport();
        BatchReading reading;
        reading.settings = settings;
        reading.programDir = m_dir->path();
        std::vector<std::unique_ptr<QWidget>> windowsMade;
        windowsMade.emplace_back(new TSettings(settings, TSettings::MenuPage));
        windowsMade.emplace_back(
            new TDisciplinesListForm({&record, &settings, m_listDialogs, m_dir->path(), QDate(), QString(), QString()}));
        windowsMade.emplace_back(new TListParamForm(settings, m_dir->path()));
        windowsMade.emplace_back(new TAbout);
        windowsMade.emplace_back(new THelpWindow);
        windowsMade.emplace_back(new TCalibrationDialog(settings));
        windowsMade.emplace_back(new ReportPreviewDialog(report));
        windowsMade.emplace_back(new BatchPrintDialog(reading, {}));
        // The main form is a local and stays out of windowsMade, which owns and deletes its
        // widgets; this list merely points to both kinds.
        QList<QWidget *> all{&form};
        for (const auto &w : windowsMade)
            all << w.get();
        for (QWidget *window : std::as_const(all)) {
            windows.insert(window->windowTitle());
            for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
                buttons.insert(withoutAccel(b->text()));
                // A tool button may show an icon and no text, so the guide may know it by its tip.
                if (qobject_cast<QToolButton *>(b))
                    buttons.insert(b->toolTip());
            }
            for (QTabWidget *t : window->findChildren<QTabWidget *>())
                for (int i = 0; i < t->count(); ++i)
                    tabs.insert(withoutAccel(t->tabText(i)));
        }
        // The toolbar's captions at every width the resize rule knows.
        for (int w = MinimumWindowWidth; w <= 3000; w += 4) {
            const ResizeLayout r = ComputeResizeLayout(w, 600, 28);
            buttons << r.print2Caption << r.print4Caption << r.print6Caption << r.print7Caption;
        }

        QFile file(QStringLiteral(SUPLENT_SOURCE_DIR "/packaging/manual/manual.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Captures the tag, the kind and the content; the closing tag must match the opening one,
        // and the shortest content wins. A span of class "menu" around "Файл → Выход" gives kind
        // "menu" and that path. The dot also matches line breaks, for names that wrap in the
        // source.
        const QRegularExpression marked(QStringLiteral("<(\\w+)[^>]*class=\"(menu|button|tab|window)\"[^>]*>(.*?)</\\1>"),
                                        QRegularExpression::DotMatchesEverythingOption);
        int names = 0;
        for (auto it = marked.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString kind = m.captured(2);
            const QString name = plain(m.captured(3));
            // The pattern lets through four kinds, so what is not a menu, button or tab is a
            // window.
            const QSet<QString> &known = kind == QLatin1String("menu")     ? menus
                                         : kind == QLatin1String("button") ? buttons
                                         : kind == QLatin1String("tab")    ? tabs
                                                                           : windows;
            QVERIFY2(known.contains(name), qPrintable(kind + QStringLiteral(": ") + name));
            ++names;
        }
        // Guards the check itself: if the guide's markup changed and the pattern matched nothing,
        // the loop would pass without comparing a single name.
        QVERIFY(names > 40);
        // Names the guide once gave to what never was.
        for (const char *gone : {"Свидетельсво", "Академ Справка", "«3»", "«C»", "«ПC»"})
            QVERIFY2(!html.contains(QString::fromUtf8(gone)), gone);
    }

private Q_SLOTS:
    // Runs once before the first form is made, so settings looked up through the home folder land
    // in a temporary one and not in the user's own.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    }

    // Runs before each test function and each data row, so scripted answers, recorded messages and
    // files cannot leak from one case into the next.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_dialogs = new StubDialogs;
        m_viewer = new StubViewer;
        m_listDialogs = new RecordingDialogs;
    }

    void cleanup()
    {
        delete m_listDialogs;
        delete m_viewer;
        delete m_dialogs;
        delete m_dir;
    }

    // One case per thing mended, named by the item of the day it belongs to.
    void eachThingMended_data()
    {
        // Each row carries its name as data, and eachThingMended uses it as the key into its
        // table. A new case needs the same text in both places.
        QTest::addColumn<QString>("thing");
        for (const char *t : {"1 grid rows move", "1 overflow marked as typed", "2 grade spelling",
                              "3 students list browse makes the file", "3 disciplines list lets her out",
                              "5 settings answer Esc", "6 Enter presses the copy button",
                              "6 keyboard back after a message", "6 maximised starts maximised",
                              "6 preview keeps its zoom", "7 guide names what exists"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void eachThingMended()
    {
        QFETCH(QString, thing);
        // Built anew for each row. The lambdas do nothing until the chosen one is called.
        const QHash<QString, std::function<void()>> cases{
            {QStringLiteral("1 grid rows move"), [this] { gridRowsMove(); }},
            {QStringLiteral("1 overflow marked as typed"), [this] { gridCellOverflowMarked(); }},
            {QStringLiteral("3 students list browse makes the file"), [this] { studentsListBrowseMakesTheFile(); }},
            {QStringLiteral("3 disciplines list lets her out"), [this] { disciplinesListLetsHerOut(); }},
            {QStringLiteral("5 settings answer Esc"), [this] { settingsAnswerEsc(); }},
            {QStringLiteral("6 Enter presses the copy button"), [this] { enterPressesTheCopyButton(); }},
            {QStringLiteral("6 keyboard back after a message"), [this] { keyboardBackAfterAMessage(); }},
            {QStringLiteral("6 maximised starts maximised"), [this] { maximisedStartsMaximised(); }},
            {QStringLiteral("6 preview keeps its zoom"), [this] { previewKeepsItsZoom(); }},
            {QStringLiteral("7 guide names what exists"), [this] { guideNamesWhatExists(); }},
        };
        // Grade spelling has a data table of its own, which cannot be nested in this one, so it
        // runs through gradeSpellingCases. The skip also has to come before the lookup, as the
        // table has no entry for this name.
        if (thing.startsWith(QLatin1String("2 ")))
            QSKIP("its own table: gradeSpelling");
        // A name not in the table yields an empty function, and calling that throws
        // std::bad_function_call, so a misspelled row does not pass unnoticed.
        cases.value(thing)();
    }

    // QTest pairs a slot with the slot of the same name plus "_data". These two forward to the
    // case methods above, whose QFETCH still reads the current row.
    void gradeSpellingCases_data() { gradeSpelling_data(); }
    void gradeSpellingCases() { gradeSpelling(); }

    // The guide's picture of the main window, with the name lines as the form asks for
    // them (nominative). Made only when SUPLENT_GUIDE_SHOT names the file to write.
    void guidePicture()
    {
        const QString shot = qEnvironmentVariable("SUPLENT_GUIDE_SHOT");
        if (shot.isEmpty())
            QSKIP("SUPLENT_GUIDE_SHOT not set");
        TMainForm form(options());
        const QList<std::pair<const char *, const char *>> texts{
            {"edStudentDiplom1", "Иванов"},
            {"edStudentDiplom2", "Иван"},
            {"edStudentDiplom3", "Иванович"},
            {"edTownDiplom", "г. Самара"},
            {"edSchoolDiplom1", "Государственное бюджетное профессиональное образовательное"},
            {"edSchoolDiplom2", "учреждение «Самарский политехнический колледж»"},
            {"edQualifyDiplom1", "Техник"},
            {"edSpecDiplom1", "09.02.01 Компьютерные системы и комплексы"},
            {"edRegNoDiplom", "1234"},
            {"edPredGosAttCom", "Петрова А. С."},
            {"edRukObrazUch", "Сидоров В. Н."},
        };
        // Fields are set by their item name through the record, not through the widgets, so
        // loadFromRecord has to follow before the picture is taken.
        for (const auto &[item, value] : texts)
            form.record().setText(QStringView(QString::fromUtf8(item)), QString::fromUtf8(value));
        form.pages()->loadFromRecord();
        // Every line shown from its start, as after opening a file.
        for (QLineEdit *line : form.pages()->findChildren<QLineEdit *>())
            line->setCursorPosition(0);
        // A fixed size keeps the picture's proportions the same from one run to the next.
        form.resize(1000, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Exposed means the window is on screen, not that all pending layout and painting is done;
        // the short wait lets that settle before the grab.
        QTest::qWait(200);
        QVERIFY(form.grab().save(shot));
    }

    // The day, keyboard first: each step is what she does and what she must see then.
    void keyboardFirstDay()
    {
        TMainForm form(options());
        showForm(form);
        // The save dialog's answer for F2 near the end, scripted in advance so no real file dialog
        // opens.
        m_dialogs->saveAnswers = {path(QStringLiteral("Иванов.sup"))};
        m_dialogs->errorFailsTest = true;
        m_listDialogs->yesNoCancelAnswers = {ListDialogs::Answer::No};
        auto grid = [&form](int row, GridColumn c) { return cell(form, Grid::DisciplineGrid, row, c); };

        // A step acts first and is judged afterwards; the predicate may wait for a delayed effect.
        // The name is printed when either part fails.
        struct Step {
            const char *what;
            std::function<void()> act;
            std::function<bool()> seen;
        };
        const Step day[] = {
            {"the name in three lines, Tab between",
             [] {
                 // No focus is set beforehand: the form must open with the cursor already in the
                 // first name line.
                 type(QStringLiteral("Иванов"));
                 press(Qt::Key_Tab);
                 type(QStringLiteral("Иван"));
                 press(Qt::Key_Tab);
                 type(QStringLiteral("Иванович"));
             },
             [&form] { return form.record().text(Field::edStudentDiplom3) == QStringLiteral("Иванович"); }},
            {"Enter on the copy button copies and says so",
             [&form] {
                 child<QPushButton>(*form.pages(), QStringLiteral("sbtCopyToSupLists"))->setFocus();
                 press(Qt::Key_Return);
             },
             [&form] {
                 return form.record().text(Field::edSurName) == QStringLiteral("Иванов")
                        && form.statusBar()->currentMessage().startsWith(QStringLiteral("Скопировано"));
             }},
            {"to page 2, a row with a grade in capitals",
             [&form, grid] {
                 form.pages()->setCurrentPage(DocumentPages::Page2);
                 grid(1, GridColumn::Discipline)->setFocus();
                 type(QStringLiteral("Математика"));
                 press(Qt::Key_Tab);
                 type(QStringLiteral("120"));
                 press(Qt::Key_Tab);
                 grid(1, GridColumn::Value)->setText(QStringLiteral("ОТЛИЧНО"));
                 // Leaving the cell is what turns "ОТЛИЧНО" into "отлично". The same Tab has to
                 // land on the discipline of row 2, where the next step types without setting the
                 // focus.
                 press(Qt::Key_Tab);
             },
             [&form] {
                 return form.record().cell(Grid::DisciplineGrid, 1, GridColumn::Value) == QStringLiteral("отлично");
             }},
            {"a name too long for its box is marked as it is typed",
             [] {
                 type(LongDiscipline);
             },
             [grid] {
                 return QTest::qWaitFor(
                     [grid] { return !pages::CellProblem(grid(2, GridColumn::Discipline), "overflow").isEmpty(); }, 3000);
             }},
            {"Ctrl+Ins before it to split a discipline over two rows",
             [] { press(Qt::Key_Insert, Qt::ControlModifier); },
             [&form] {
                 // The long name was in row 2 and the cursor with it, so the insert leaves row 2
                 // empty and moves the name to row 3.
                 return form.record().cell(Grid::DisciplineGrid, 2, GridColumn::Discipline).isEmpty()
                        && form.record().cell(Grid::DisciplineGrid, 3, GridColumn::Discipline).startsWith(QStringLiteral("Основы"));
             }},
            {"Ctrl+Del takes the empty row away again",
             [] { press(Qt::Key_Delete, Qt::ControlModifier); },
             [&form] {
                 // Works because the cursor stayed in row 2 after the insert, so the row deleted
                 // is the empty one.
                 return form.record().cell(Grid::DisciplineGrid, 2, GridColumn::Discipline).startsWith(QStringLiteral("Основы"));
             }},
            {"Ctrl+S, a shift changed, Esc: nothing changed",
             [] {
                 // Armed before the key is sent, since the key press does not return until the
                 // settings dialog has closed.
                 whenModal([](QWidget *modal) {
                     child<SpinEdit>(*modal, QStringLiteral("UpDownSetDiplomDeltaX"))->setValue(9);
                     QTest::keyClick(modal, Qt::Key_Escape);
                 });
                 press(Qt::Key_S, Qt::ControlModifier);
             },
             [&form] { return form.settings().DiplomDeltaX != 9 && !QApplication::activeModalWidget(); }},
            {"the keyboard is back in the grid",
             [] {},
             [] { return QTest::qWaitFor([] { return focusName().startsWith(QStringLiteral("DisciplineGrid[")); }); }},
            {"the disciplines list from the blank, Esc, «Нет»: she is out",
             [&form] {
                 // The dialog's file name is left as it is this time, and a single "Нет" is
                 // scripted, so one Esc must be enough to get out.
                 whenModal([](QWidget *modal) {
                     child<QPushButton>(*modal, QStringLiteral("btnBlankToDiscipline"))->click();
                     QTest::keyClick(modal, Qt::Key_Escape);
                 });
                 form.mnDisciplinesListClick();
             },
             [this] {
                 return !QApplication::activeModalWidget()
                        && m_listDialogs->count(QStringLiteral("question"), listmsg::saveListQuestion()) == 1
                        // and the keyboard is back in the grid
                        && QTest::qWaitFor([] { return focusName().startsWith(QStringLiteral("DisciplineGrid[")); });
             }},
            {"F2 saves",
             [] { press(Qt::Key_F2); },
             [this, &form] { return QFileInfo::exists(path(QStringLiteral("Иванов.sup"))) && !form.isModified(); }},
            {"F1 shows the guide",
             [] { press(Qt::Key_F1); },
             [&form] {
                 // Looked up among the form's children and not as a modal dialog, because the
                 // guide opens beside the main window without blocking it.
                 auto *help = form.findChild<QWidget *>(QStringLiteral("HelpWindow"));
                 return help && help->isVisible();
             }},
        };
        for (const Step &step : day) {
            step.act();
            // A failed check inside press or type returns from that helper alone, and the step
            // would carry on. Asking here stops the day at the step that went wrong, before its
            // result is judged.
            QVERIFY2(!QTest::currentTestFailed(), step.what);
            QVERIFY2(step.seen(), step.what);
        }
    }
};

// Supplies main with a QApplication and runs the slots. The include after it brings in the moc
// output, needed because a Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWorkday)
#include "tst_workday.moc"
