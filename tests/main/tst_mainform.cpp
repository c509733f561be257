// The main window: start-up order and effects, resize rule, open and save through
// the commands, print commands, unsaved changes at closing, activation, converter.
#include "datafile/datafile.h"
#include "main/appinfo.h"
#include "main/mainform.h"
#include "main/pages/documentpages.h"
#include "main/pages/radiogroup.h"
#include "printing/widgets/reportpreview.h"
#include "main/platform.h"
#include "main/reportviewer.h"
#include "main/userdialogs.h"
#include "settings/inifile.h"
#include "text/codepage.h"
#include "text/nativenames.h"

#include "stubdialogs.h"
#include "../testfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <deque>
#include <filesystem>

#include <sys/stat.h>

namespace {

// Builds the file from an empty IniFile, so nothing already on disk is read first; a second call
// for the same path must name again each key it still needs. All pairs go into the "Settings"
// section. QVERIFY leaves only this helper: a failed save marks the test as failed, but the
// calling test runs on.
void writeIni(const QString &path, const QList<std::pair<QString, int>> &values)
{
    IniFile ini;
    for (const auto &[key, value] : values)
        ini.writeInteger(QStringLiteral("Settings"), key, value);
    QVERIFY(ini.save(path));
}

// Looks the line up by object name at any depth below the window. Grid cells have names as well,
// such as "DisciplineGrid7[3].AudTime". An unknown name gives null, and many callers use the
// result at once, so a renamed widget must be renamed in these tests too.
QLineEdit *edit(TMainForm &form, const char *name)
{
    return form.findChild<QLineEdit *>(QLatin1String(name));
}

// Types into an item's edit line as a user would (Latin letters only).
void typeInto(TMainForm &form, const char *name, const QString &text)
{
    // The keys go straight to the widget, so the window need not be shown or focused. The old text
    // is cleared first because the keys are inserted at the cursor. Real key events make the line
    // report a user's edit, which setText() would not do.
    QLineEdit *e = edit(form, name);
    QVERIFY(e);
    e->clear();
    QTest::keyClicks(e, text);
}

} // namespace

// Each test gets a fresh temporary program folder with fresh dialog and viewer stubs. The windows
// are locals of the test functions, so they are gone before cleanup() deletes the stubs they point
// to; a window kept as a member would break that order.
class TestMainForm : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Holds queued answers and records what the window asked, reported or requested. It lasts for
    // the whole test, so two windows made in one test share it: the lists must be cleared, or read
    // by position, when the second window is checked.
    StubDialogs *m_dialogs = nullptr;
    // Receives the reports in place of a preview window, so print commands return at once. Tests
    // of the real preview set the viewer option to null instead.
    StubViewer *m_viewer = nullptr;

    // The same temporary folder serves as program folder and, through path(), as the place for the
    // tests' own files. Whatever the window looks for beside the program can therefore be laid out
    // with path() before the window is made.
    QString programDir() const { return m_dir->path(); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Options that keep a window inside the temporary folder: the data-file type is registered
    // below "share" there and not in the account running the tests. Settings are left to their
    // default place, which is "Sup.ini" in the program folder; tests that need another place
    // change the returned copy before making the window.
    MainFormOptions options(const QStringList &arguments = {}) const
    {
        MainFormOptions o;
        o.programDir = programDir();
        o.desktopDataHome = path(QStringLiteral("share"));
        o.refreshDesktopCaches = false;
        o.arguments = arguments;
        // A fixed day makes the start-up dates predictable: edition 2 shows it as "5", "марта" and
        // "2012" in separate fields, edition 0 as "05.03.2012" in one. With the real date these
        // comparisons would hold on one day only.
        o.today = QDate(2012, 3, 5);
        o.dialogs = m_dialogs;
        o.viewer = m_viewer;
        return o;
    }

private Q_SLOTS:
    void init()
    {
        // Created first because programDir() and path() read it, and options() calls both.
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_dialogs = new StubDialogs;
        // Unsaved work is given up unless a test answers otherwise.
        m_dialogs->unansweredQuestion = UserDialogs::Answer::No;
        m_viewer = new StubViewer;
    }

    void cleanup()
    {
        delete m_viewer;
        delete m_dialogs;
        // Qt leaves the names it cannot read (Windows-1251) behind when it removes a folder.
        std::error_code ignored;
        // Has to run while m_dir still exists, since the path comes from it. The overload with an
        // error code reports trouble there and does not throw, so cleaning up cannot end the test
        // run with an exception.
        std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(m_dir->path()).toStdString()), ignored);
        delete m_dir;
    }

    // The window is never shown here, so everything checked is the work of the constructor alone:
    // settings, record defaults, pages, dialog folders and desktop registration.
    void startupEffects()
    {
        TMainForm form(options());
        // "[*]": marked while the record is unsaved.
        QCOMPARE(form.windowTitle(), QStringLiteral("Приложение к диплому (v5.0.2.373)[*]"));
        QCOMPARE(form.applicationTitle(), QStringLiteral("Приложение к диплому (v5.0.2.373)"));
        QCOMPARE(form.settingsFile(), path(QStringLiteral("Sup.ini")));
        // Without "Sup.ini": edition 2, guard off after the diploma was arranged.
        QCOMPARE(form.settings().SuplentVersion, 2);
        QCOMPARE(form.pages()->edition(), 2);
        QVERIFY(!form.pages()->startupGuard());
        QCOMPARE(form.pages()->currentPage(), DocumentPages::DiplomPage);
        QCOMPARE(form.pages()->objectName(), QStringLiteral("PageCtrlSet"));
        QCOMPARE(form.record().trial(), 0);
        // Start-up defaults of edition 2 for 5 March 2012, shown on the pages.
        QCOMPARE(form.record().text(Field::edDateOutDiplom1), QStringLiteral("5"));
        // The month is a word in the form used within a date, and the day above has no leading
        // zero. The record and the edit line are checked separately, because a default could reach
        // the record without being shown.
        QCOMPARE(form.record().text(Field::edDateOutDiplom2), QStringLiteral("марта"));
        QCOMPARE(form.record().text(Field::edPresentDate), QStringLiteral("2012"));
        QCOMPARE(edit(form, "edDateOutDiplom2")->text(), QStringLiteral("марта"));
        QCOMPARE(form.settings().DateFormatBithDay, QStringLiteral("dd.mm.yy"));
        QCOMPARE(form.settings().DateFormatBithDayCopy, QStringLiteral("dd.mm.yy"));
        QCOMPARE(form.openDialogFolder(), programDir());
        QCOMPARE(form.saveDialogFolder(), programDir());
        QVERIFY(form.currentFileName().isEmpty());
        QVERIFY(!form.isModified());
        // The grade list: 14 built-in entries without "eval.dat".
        QCOMPARE(form.grades().size(), 14);
        // 54 rows is the count without a setting for it; the tests with "mode_N_Discipl" set to 4
        // get 94 rows instead. Several later tests rely on row 55 being the first that does not
        // fit.
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 54);
        // The data-file type is registered in the given data folder.
        QVERIFY(QFileInfo::exists(DesktopEntryPath(path(QStringLiteral("share")))));
        QVERIFY(QFileInfo::exists(MimePackagePath(path(QStringLiteral("share")))));
    }

    // Counterpart of startupEffects() with both files present. They are written before the window
    // is made because the constructor reads them.
    void startupReadsSettingsFile()
    {
        // The key names are part of the file format and must match letter for letter, "MainHeigh"
        // included.
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SuplentVersion"), 0},
                                                  {QStringLiteral("MainWidth"), 800},
                                                  {QStringLiteral("MainHeigh"), 600},
                                                  {QStringLiteral("mode_N_Discipl"), 4}});
        QFile eval(path(QStringLiteral("eval.dat")));
        QVERIFY(eval.open(QIODevice::WriteOnly));
        // Three lines replace the 14 built-in grades. The line break after the last grade must not
        // add an empty fourth entry, which the exact list comparison below would show.
        eval.write("5\r\n4\r\n3\r\n");
        eval.close();
        TMainForm form(options());
        QCOMPARE(form.size(), QSize(800, 600));
        QCOMPARE(form.settings().SuplentVersion, 0);
        // Edition 0 keeps the designed arrangement and the guard stays on.
        QVERIFY(form.pages()->startupGuard());
        QCOMPARE(form.record().text(Field::edDateOutDiplom), QStringLiteral("05.03.2012"));
        QCOMPARE(form.record().text(Field::edPresentDate), QStringLiteral("2012"));
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 94);
        QCOMPARE(form.grades(), (QStringList{"5", "4", "3"}));
        // The grades must reach the record's grids too, not just the window's own list; a grid of
        // another page is used to show it.
        QCOMPARE(form.record().gradeList(Grid::DisciplineGrid7), (QStringList{"5", "4", "3"}));
    }

    void commandLineFile_data()
    {
        // The argument of the "absolute" row stays empty here because the temporary folder is not
        // known until the test runs; commandLineFile() fills it in. An empty "stored" means that
        // no file is made in the user's folder.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("stored");    // where the file is, relative to the current folder ("" none)
        QTest::addColumn<bool>("absolute");
        QTest::newRow("bare name") << "Иванов.sup" << "Иванов.sup" << false;
        QTest::newRow("sub-folder") << "sub/Ivanov.sup" << "sub/Ivanov.sup" << false;
        QTest::newRow("absolute") << "" << "elsewhere/Ivanov.sup" << true;
        QTest::newRow("missing") << "nobody.sup" << "" << false;
    }

    // A relative name is the user's: taken from the folder the program was started
    // in (a shell in the user's folder, as an installed program is started), never
    // from the program's own folder.
    void commandLineFile()
    {
        QFETCH(QString, argument);
        QFETCH(QString, stored);
        QFETCH(bool, absolute);
        // Both values differ from what start-up leaves: the surname would be empty and the day
        // "5". Finding "Иванов" and "17" therefore proves that the file was read, and read after
        // the defaults were set.
        Record record;
        record.createGrids(54, {});
        record.setText(Field::edSurName, QStringLiteral("Иванов"));
        record.setText(Field::edDateOutDiplom1, QStringLiteral("17"));
        QTemporaryDir userFolder;
        const QString userFile = stored.isEmpty() ? QString() : userFolder.filePath(stored);
        if (!stored.isEmpty()) {
            QDir().mkpath(QFileInfo(userFile).absolutePath());
            QVERIFY(WriteDataFile(userFile, record, DataFileOptions{}));
        }
        // A file of the same name beside the program is not the one meant.
        Record decoy;
        decoy.createGrids(54, {});
        decoy.setText(Field::edSurName, QStringLiteral("Петров"));
        QDir().mkpath(path(QStringLiteral("sub")));
        for (const char *name : {"Иванов.sup", "sub/Ivanov.sup", "nobody.sup"})
            QVERIFY(WriteDataFile(path(QString::fromUtf8(name)), decoy, DataFileOptions{}));
        if (absolute)
            argument = userFile;
        // The current folder is changed just for the constructor and put back at once. The name
        // therefore has to be made absolute while the window is being built; resolving it later
        // would use the wrong folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(userFolder.path());
        TMainForm form(options({argument}));
        QDir::setCurrent(previous);

        // For the "missing" row this is the argument joined to the user's folder, so "nobody.sup"
        // must still become the current file name with its full path. In the other rows it is the
        // path the file was written to.
        const QString expected = stored.isEmpty() ? userFolder.filePath(argument) : userFile;
        QCOMPARE(form.currentFileName(), expected);
        QVERIFY(m_dialogs->errors.isEmpty());
        if (stored.isEmpty()) {
            QVERIFY(form.record().text(Field::edSurName).isEmpty());
            // The start-up day is still there, so a file that is not found leaves the defaults in
            // place. The next check expects a single information message and, by the check above,
            // no error.
            QCOMPARE(form.record().text(Field::edDateOutDiplom1), QStringLiteral("5"));
            // Said, not left to be guessed from an empty window.
            QCOMPARE(m_dialogs->information.size(), 1);
            QVERIFY2(m_dialogs->information.constFirst().startsWith(QStringLiteral("Файл не найден:\n") + expected),
                     qPrintable(m_dialogs->information.constFirst()));
        } else {
            QVERIFY(m_dialogs->information.isEmpty());
            // The file comes after the start-up defaults, and is shown.
            QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Иванов"));
            QCOMPARE(form.record().text(Field::edDateOutDiplom1), QStringLiteral("17"));
            QCOMPARE(edit(form, "edSurName")->text(), QStringLiteral("Иванов"));
        }
        QVERIFY(!form.isModified());
        // The first save proposes that name in the user's folder, even when the file did not exist.
        form.mnSaveClick();
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, expected);
    }

    // A folder named as the data file is said to be one.
    void commandLineFolderIsNoDataFile()
    {
        // Here the current folder is the program folder, so the relative name "students" leads to
        // the folder made below. Unlike a name that does not exist, which gives an information
        // message, a folder gives an error with its full path.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(programDir());
        QDir().mkpath(path(QStringLiteral("students")));
        TMainForm form(options({QStringLiteral("students")}));
        QDir::setCurrent(previous);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->errors.constFirst().contains(path(QStringLiteral("students"))));
        QVERIFY(m_dialogs->information.isEmpty());
    }

    // The program builds the hidden pages after the window is shown: a file named
    // on the command line is on them when they come, the late pages leave no
    // unsaved work behind, and the window saves what they show.
    void pagesBuiltWhenNeeded()
    {
        Record record;
        record.createGrids(54, {});
        // One text for the first page and two for pages built later, so both moments at which a
        // page is filled are covered.
        record.setText(Field::edSurName, QStringLiteral("Иванов"));
        record.setText(Field::edSurNameNPO, QStringLiteral("Петров"));
        record.setCell(Grid::DisciplineGrid7, 3, GridColumn::Discipline, QStringLiteral("Химия"));
        QVERIFY(WriteDataFile(path(QStringLiteral("a.sup")), record, DataFileOptions{}));
        MainFormOptions o = options({path(QStringLiteral("a.sup"))});
        o.buildPagesWhenNeeded = true;
        TMainForm form(o);
        // Confirms that the page really is not built yet. Without this the test could pass with
        // all pages made in the constructor and show nothing about late building.
        QVERIFY(!form.pages()->isPageBuilt(DocumentPages::CertSupplementPage));
        QSignalSpy built(form.pages(), &DocumentPages::allPagesBuilt);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(built.wait(5000));
        QCOMPARE(edit(form, "edSurNameNPO")->text(), QStringLiteral("Петров"));
        QCOMPARE(edit(form, "DisciplineGrid7[3].Discipline")->text(), QStringLiteral("Химия"));
        // Filling the late pages sets their edit lines, and that must not count as the user's
        // edit. The typing that follows must count, which shows that a late page is connected to
        // the record for changes as well.
        QVERIFY(!form.isModified());
        typeInto(form, "DisciplineGrid7[3].AudTime", QStringLiteral("40"));
        QVERIFY(form.isModified());
        // Saves under another name, so the values read back can come only from this save and not
        // from the file opened at the start.
        m_dialogs->saveAnswers = {path(QStringLiteral("b.sup"))};
        form.mnSaveClick();
        Record back;
        // The rows must exist before reading: ReadDataFile() fills the record it is given, and 54
        // is the row count the window saved with.
        back.createGrids(54, {});
        QVERIFY(ReadDataFile(path(QStringLiteral("b.sup")), back, DataFileVariant::Current, DataFileOptions{}));
        QCOMPARE(back.cell(Grid::DisciplineGrid7, 3, GridColumn::AudTime), QStringLiteral("40"));
        // This text was not touched on screen. It shows that a late page gives back what it was
        // loaded with and does not overwrite the record with an empty line.
        QCOMPARE(back.text(Field::edSurNameNPO), QStringLiteral("Петров"));
    }

    // A file of the old layout has 86 page-2 rows. Opened with a shorter grid,
    // every item after the grid is still read, and the rows that did not fit are
    // named with the way to read them.
    void oldLayoutRowsBeyondTheGridAreNamed()
    {
        // Works on a copy in the temporary folder, so the shared fixture is not touched whatever
        // the window does with the opened file.
        QFile fixture(QStringLiteral(SUPLENT_FIXTURES "/datafile/old86_rows_ed2_cut.sup"));
        QVERIFY(fixture.copy(path(QStringLiteral("old.sup"))));
        // The file keeps its grids row by row.
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SaveStyle"), 1}});
        TMainForm form(options());
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 54);
        m_dialogs->openAnswers = {path(QStringLiteral("old.sup"))};
        // The fixture is cut after its diploma: opened after the warning.
        m_dialogs->unansweredQuestion = UserDialogs::Answer::Yes;
        form.mnOpenOldInNewClick();
        QVERIFY(m_dialogs->errors.isEmpty());
        // Just one question is expected, the one about the layout. Nothing was typed, so the offer
        // to save changes must not come before it.
        QCOMPARE(m_dialogs->questions.size(), 1);
        QVERIFY2(m_dialogs->questions[0].contains(QStringLiteral("не подходит к формату")), qPrintable(m_dialogs->questions[0]));
        // Each text in the fixture is the name of its own place, so a shift by even one line shows
        // up as a wrong name. Row 54 is the last that fits, and edRukObrazUch2 comes after the
        // grid: it is right only if the 32 rows that do not fit, 55 to 86, were read past and not
        // left in the stream.
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 54, GridColumn::Value),
                 QStringLiteral("DisciplineGrid[54].Value"));
        QCOMPARE(form.record().text(Field::edRukObrazUch2), QStringLiteral("edRukObrazUch2"));
        QCOMPARE(edit(form, "edRukObrazUch2")->text(), QStringLiteral("edRukObrazUch2"));
        QCOMPARE(m_dialogs->information.size(), 1);
        const QString message = m_dialogs->information.constFirst();
        // The message must name the rows, the file and the remedy, a table of 94 rows, which is
        // the smallest count in these tests that holds all 86.
        QVERIFY2(message.contains(QStringLiteral("Строки 55–86")) && message.contains(path(QStringLiteral("old.sup")))
                     && message.contains(QStringLiteral("94 строки")),
                 qPrintable(message));
        QVERIFY(!form.isModified());

        // With 94 rows the whole file fits: nothing to say.
        m_dialogs->information.clear();
        // SaveStyle is repeated because writeIni() starts from an empty file. The first window
        // still exists but is not closed, so it does not write its own settings over these.
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SaveStyle"), 1}, {QStringLiteral("mode_N_Discipl"), 4}});
        TMainForm wide(options());
        m_dialogs->openAnswers = {path(QStringLiteral("old.sup"))};
        wide.mnOpenOldInNewClick();
        QCOMPARE(wide.record().cell(Grid::DisciplineGrid, 86, GridColumn::Value),
                 QStringLiteral("DisciplineGrid[86].Value"));
        QVERIFY(m_dialogs->information.isEmpty());
    }

    // The rows that did not fit are named as the grid-shrinking message names
    // them: one row once, in the singular.
    void unreadRowsNamedOnce_data()
    {
        // With rows 60 and 70 filled, the message gives the range from the first to the last,
        // "60–70", although the rows between them are empty. The text that must not appear guards
        // the other form: "55–55" for a single row, and the singular "Строка " for several.
        QTest::addColumn<QList<int>>("filled"); // rows past 54 that keep their text
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("notNamed");
        QTest::newRow("one row") << QList<int>{55} << QStringLiteral("Строка 55 таблицы дисциплин")
                                 << QStringLiteral("55–55");
        QTest::newRow("one row further on") << QList<int>{86} << QStringLiteral("Строка 86 таблицы дисциплин")
                                            << QStringLiteral("86–86");
        QTest::newRow("two rows") << QList<int>{60, 70} << QStringLiteral("Строки 60–70 таблицы дисциплин")
                                  << QStringLiteral("Строка ");
    }

    void unreadRowsNamedOnce()
    {
        QFETCH(QList<int>, filled);
        QFETCH(QString, named);
        QFETCH(QString, notNamed);
        // The fixture is changed in memory: the bytes are read, some texts are emptied and the
        // result is written to the temporary folder.
        QByteArray bytes = fileBytes(QStringLiteral(SUPLENT_FIXTURES "/datafile/old86_rows_ed2_cut.sup"));
        // Blanks three columns in each of the rows 55 to 86 that the case does not keep. Only the
        // text goes, its line break stays, so the file keeps its line count and all later items
        // keep their places. The closing bracket in the searched name keeps one row number from
        // matching part of another.
        for (int row = 55; row <= 86; ++row)
            if (!filled.contains(row))
                for (const char *column : {"Discipline", "AudTime", "Value"})
                    bytes.replace(QStringLiteral("DisciplineGrid[%1].%2").arg(row).arg(QLatin1String(column)).toLatin1(),
                                  QByteArray());
        writeBytes(path(QStringLiteral("old.sup")), bytes);
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SaveStyle"), 1}});
        TMainForm form(options());
        m_dialogs->openAnswers = {path(QStringLiteral("old.sup"))};
        m_dialogs->unansweredQuestion = UserDialogs::Answer::Yes;  // a cut fixture
        form.mnOpenOldInNewClick();
        QCOMPARE(m_dialogs->information.size(), 1);
        const QString message = m_dialogs->information.constFirst();
        QVERIFY2(message.contains(named) && !message.contains(notNamed)
                     && message.contains(QStringLiteral("в таблицу из 54 строк ")),
                 qPrintable(message));
        // Compared with a flag rather than just verified, so the check works both ways: the
        // singular wording must be there for one row and must be absent for two.
        const bool one = filled.size() == 1;
        QCOMPARE(message.contains(QStringLiteral("не поместилась в таблицу")), one);
        QCOMPARE(message.contains(QStringLiteral("Чтобы прочитать её,")), one);
    }

    void resizeRule_data()
    {
        // A size below the minimum is raised to 600x480; a larger one is taken as asked. Extra
        // width is shared equally by the four buttons: at 1000 there are 400 more pixels than at
        // 600, so each gains 100, as in 55 to 155 and 72 to 172. The wide buttons also change from
        // short captions to full ones.
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("got");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("500x400") << QSize(500, 400) << QSize(600, 480) << QList<int>{55, 72, 43, 46}
                                 << QStringList{"Прил", "Справка", "C", "ПC"};
        QTest::newRow("600x500") << QSize(600, 500) << QSize(600, 500) << QList<int>{55, 72, 43, 46}
                                 << QStringList{"Прил", "Справка", "C", "ПC"};
        QTest::newRow("1000x700") << QSize(1000, 700) << QSize(1000, 700) << QList<int>{155, 172, 143, 146}
                                  << QStringList{"Приложение", "Академическая справка", "Свидетельство",
                                                 "Прил к Свидет-ву"};
    }

    void resizeRule()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, got);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, captions);
        TMainForm form(options());
        // The size rule is tried on a window that is really shown, since the system takes part in
        // its sizing.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(asked);
        // A shown window gets its final size through events, so the comparison is repeated until
        // it holds or time runs out. The width of the pages is awaited in the same way; the
        // positions after it are settled by then and are compared once.
        QTRY_COMPARE(form.size(), got);
        const int w = got.width();
        const int h = got.height();
        auto button = [&](const char *name) { return form.findChild<QToolButton *>(QLatin1String(name)); };
        QTRY_COMPARE(form.pages()->width(), w - 8);
        // The status line takes its room from the pages.
        QCOMPARE(form.pages()->height(), h - 116 - form.statusBar()->sizeHint().height());
        // The right-hand buttons keep their distance from the right edge: at a width of 1000 they
        // stand at 894 and 920, and at 600 they stand at 494 and 520. The path line grows with the
        // window instead, to 680 and 280.
        QCOMPARE(button("sbtAbout")->x(), w - 106);
        QCOMPARE(button("bbExit")->x(), w - 80);
        QCOMPARE(edit(form, "edPath2CSV")->width(), w - 320);
        const QStringList names{"sbtPrint2", "sbtPrint4", "sbtPrint6", "sbtPrint7"};
        for (int i = 0; i < names.size(); ++i) {
            QToolButton *b = button(qPrintable(names[i]));
            QCOMPARE(b->width(), widths[i]);
            QCOMPARE(b->text(), captions[i]);
        }
        // sbtPrint8 follows sbtPrint2, and sbtPrint4, 6, 7 follow each other.
        QCOMPARE(button("sbtPrint8")->x(), button("sbtPrint2")->geometry().right() + 1);
        QCOMPARE(button("sbtPrint4")->x(), button("sbtPrint8")->geometry().right() + 1);
        QCOMPARE(button("sbtPrint6")->x(), button("sbtPrint4")->geometry().right() + 1);
        QCOMPARE(button("sbtPrint7")->x(), button("sbtPrint6")->geometry().right() + 1);
        // The pages fit into the window.
        const QRect pages(form.pages()->mapTo(&form, QPoint(0, 0)), form.pages()->size());
        QVERIFY(form.rect().contains(pages));
    }

    void saveAndOpenRoundTrip()
    {
        TMainForm form(options());
        // Typing must reach the record at once, without leaving the line or saving, and must mark
        // the window as modified.
        typeInto(form, "edSurName", QStringLiteral("Ivanov"));
        QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Ivanov"));
        QVERIFY(form.isModified());

        const QString file = path(QStringLiteral("Ivanov.sup"));
        m_dialogs->saveAnswers.push_back(file);
        QVERIFY(form.mnSaveClick());
        // A reference into the recorded list, so it is read before the next dialog request is
        // made; adding to the list may move its elements. The same holds for the open request
        // further down.
        const FileDialogRequest &save = m_dialogs->saveRequests.constLast();
        QCOMPARE(save.title, QStringLiteral("Сохранить текущее состояние как..."));
        QCOMPARE(save.filters, QStringLiteral("Файл студента (*.sup)|*.sup"));
        QCOMPARE(save.defaultSuffix, QStringLiteral("sup"));
        QCOMPARE(save.folder, programDir());
        QCOMPARE(save.fileName, QStringLiteral("Ivanov")); // the name parts there are
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(!form.isModified());
        // Saving does not make the file the current one.
        QVERIFY(form.currentFileName().isEmpty());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Ivanov.ini")))); // EachSaveSet is off

        // Makes the screen differ from the file, so that "Ivanov" afterwards can come only from
        // reading it. The window is now modified, and opening asks about that first; the stub's
        // standing answer "no" lets it go on.
        typeInto(form, "edSurName", QStringLiteral("Petrov"));
        QVERIFY(form.isModified());
        m_dialogs->openAnswers.push_back(file);
        // Goes through the menu action and not the method, which also tests that the two are
        // connected.
        form.findChild<QAction *>(QStringLiteral("mnOpen"))->trigger();
        const FileDialogRequest &open = m_dialogs->openRequests.constLast();
        QCOMPARE(open.title, QStringLiteral("Открыть состояние из..."));
        QCOMPARE(open.filters,
                 QStringLiteral("Файл студента (*.sup)|*.sup|Текст CSV (*.CSV)|*.csv|Все файлы (*.*)|*.*"));
        QVERIFY(open.fileName.isEmpty()); // nothing to take back by mistake with Enter
        QCOMPARE(open.folder, programDir());
        QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Ivanov"));
        QCOMPARE(edit(form, "edSurName")->text(), QStringLiteral("Ivanov"));
        QCOMPARE(form.currentFileName(), file);
        QVERIFY(!form.isModified());
        QVERIFY(m_dialogs->errors.isEmpty());

        // The open dialog keeps the last name; the save dialog proposes the current file.
        m_dialogs->openAnswers.push_back(QString());
        form.mnOpenClick();
        QCOMPARE(m_dialogs->openRequests.constLast().fileName, QStringLiteral("Ivanov.sup"));
        form.mnSaveClick();
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, file);
    }

    void proposedNameFromNameParts()
    {
        // No file is open and edSurName is empty, so the name is made from the three diploma
        // lines, joined by single spaces and without a suffix.
        TMainForm form(options());
        typeInto(form, "edStudentDiplom1", QStringLiteral("Petrov"));
        typeInto(form, "edStudentDiplom2", QStringLiteral("Petr"));
        typeInto(form, "edStudentDiplom3", QStringLiteral("Petrovich"));
        form.mnSaveClick(); // cancelled
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, QStringLiteral("Petrov Petr Petrovich"));
        // A cancelled save must leave the mark on; otherwise closing the window would lose the
        // typed name without a question.
        QVERIFY(form.isModified());
    }

    void failedOpenChangesNothing_data()
    {
        // Three names that cannot be read as data, each with its own reason in the message. The
        // FIFO row also shows that the kind of file is checked before opening it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "nobody.sup" << "Файл не найден.";
        QTest::newRow("folder") << "folder.sup" << "Это папка, а не файл.";
        QTest::newRow("fifo") << "pipe.sup" << "Это именованный канал (FIFO), а не файл.";
    }

    void failedOpenChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QDir().mkpath(path(QStringLiteral("folder.sup")));
        ::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.sup"))).constData(), 0644); // opening it would wait forever
        TMainForm form(options());
        typeInto(form, "edSurName", QStringLiteral("Sidorov"));
        // A copy of the whole record, compared as a whole below, so that a change to any item by
        // the failed open is noticed and not just one to the surname.
        const Record before = form.record();
        m_dialogs->openAnswers.push_back(path(name));
        form.mnOpenClick();
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.constFirst().contains(path(name)), qPrintable(m_dialogs->errors.constFirst()));
        QVERIFY2(m_dialogs->errors.constFirst().contains(reason), qPrintable(m_dialogs->errors.constFirst()));
        // After the failure the record, the current file name and the modified mark are all as
        // before. The offer to save was answered "no", and that answer alone must neither discard
        // the work nor clear the mark.
        QVERIFY(form.record() == before);
        QVERIFY(form.currentFileName().isEmpty());
        QVERIFY(form.isModified());
    }

    // A file that is not this layout's data opens only after a warning naming why; "Нет"
    // leaves the window as it was.
    void notDataFileWarned_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("open");
        QTest::newRow("empty, no") << QByteArray() << "пустой файл" << false;
        // The two zero bytes are built by count because a plain literal would end at the first of
        // them.
        QTest::newRow("binary, no") << (QByteArray(2, '\0') + "DDDD") << "не файл данных" << false;
        // 705 bytes of "x" hold 235 groups of three, and each group becomes "x" with a line break.
        // The result is exactly 235 lines, the number the message must give beside the 731 it
        // needs.
        QTest::newRow("235 lines, yes") << QByteArray(235 * 3, 'x').replace("xxx", "x\r\n")
                                       << "не подходит к формату: в файле 235 строк, а нужно 731" << true;
    }
    void notDataFileWarned()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(bool, open);
        writeBytes(path(QStringLiteral("notdata.sup")), bytes);
        TMainForm form(options());
        typeInto(form, "edSurName", QStringLiteral("Sidorov"));
        m_dialogs->openAnswers.push_back(path(QStringLiteral("notdata.sup")));
        // The answers are used in the order the questions come: first the offer to save the typed
        // surname, then the warning about the file. The warning is therefore the question at index
        // 1.
        m_dialogs->questionAnswers = {UserDialogs::Answer::No};  // "Сохранить изменения?"
        m_dialogs->questionAnswers.push_back(open ? UserDialogs::Answer::Yes : UserDialogs::Answer::No);
        form.mnOpenClick();
        QCOMPARE(m_dialogs->questions.size(), 2);
        QVERIFY2(m_dialogs->questions[1].contains(reason), qPrintable(m_dialogs->questions[1]));
        QVERIFY(m_dialogs->questions[1].contains(path(QStringLiteral("notdata.sup"))));
        // With "нет" there is still no current file and the typed surname stays; with "да" both
        // change. Comparing with the negated flag checks the two outcomes in one line.
        QCOMPARE(form.currentFileName().isEmpty(), !open);
        QCOMPARE(form.record().text(Field::edSurName) == QStringLiteral("Sidorov"), !open);
    }

    // A broken file's huge line is cut when read, and the open says so.
    void hugeLineCutAndNamed()
    {
        // Two lines only: a short one and one of 10 MiB. The short line shows that what comes
        // before the cut is read normally.
        QByteArray bytes = "Town\r\n" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n";
        writeBytes(path(QStringLiteral("huge.sup")), bytes);
        TMainForm form(options());
        m_dialogs->openAnswers.push_back(path(QStringLiteral("huge.sup")));
        m_dialogs->unansweredQuestion = UserDialogs::Answer::Yes;  // two lines are no data file
        form.mnOpenClick();
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(form.record().text(Field::edTownDiplom0), QStringLiteral("Town"));
        // The letter x is one byte in the file and one character in the record, so the character
        // count can be compared with the byte limit directly.
        QCOMPARE(form.record().text(Field::edTownDiplom).size(), MaxDataFileLineBytes);
        QCOMPARE(m_dialogs->information.size(), 1);
        const QString text = m_dialogs->information.constFirst();
        // The message must give the file, the number of the line, counted from 1, and the limit,
        // so that the user can find what was shortened.
        QVERIFY2(text.contains(path(QStringLiteral("huge.sup"))) && text.contains(QStringLiteral("строка 2"))
                     && text.contains(QString::number(MaxDataFileLineBytes)),
                 qPrintable(text));
    }

    void failedSaveIsReported()
    {
        // The target folder does not exist. The save has to return false, report the path with the
        // reason and keep the window modified, because callers use the result to decide whether
        // the work may be given up.
        TMainForm form(options());
        typeInto(form, "edSurName", QStringLiteral("Sidorov"));
        const QString file = path(QStringLiteral("no-such-folder/x.sup"));
        m_dialogs->saveAnswers.push_back(file);
        QVERIFY(!form.mnSaveClick());
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->errors.constFirst().contains(file));
        QVERIFY(m_dialogs->errors.constFirst().contains(QStringLiteral("Папка не существует.")));
        QVERIFY(form.isModified());
    }

    // The companion settings file takes the data file's name bytes as they are,
    // so a file named in Windows-1251 keeps its settings beside it.
    void companionSettingsFile_data()
    {
        // The names are raw bytes because a Windows-1251 name is not valid UTF-8 and could not
        // pass through a QString unchanged.
        QTest::addColumn<QByteArray>("base"); // the data file's name bytes without ".sup"
        QTest::newRow("latin name") << QByteArray("Ivanov");
        QTest::newRow("UTF-8 name") << QStringLiteral("Иванов").toUtf8();
        QTest::newRow("Windows-1251 name") << cp1251::encode(u"Иванов");
    }

    void companionSettingsFile()
    {
        QFETCH(QByteArray, base);
        const QByteArray folder = QFile::encodeName(programDir()) + '/';
        // Makes `bytes` the whole file named by `native`.
        const auto writeNative = [&](const QByteArray &native, const QByteArray &bytes) {
            writeBytes(path(QStringLiteral("plain.tmp")), bytes);
            QCOMPARE(::rename(QFile::encodeName(path(QStringLiteral("plain.tmp"))).constData(), native.constData()), 0);
        };
        // Gives empty bytes when the file cannot be opened, so a companion that is not there shows
        // up as failing value checks below.
        const auto readNative = [](const QByteArray &native) {
            QFile file;
            return OpenNativeForReading(file, native) ? file.readAll() : QByteArray();
        };
        const QByteArray data = folder + base + ".sup";
        const QByteArray companion = folder + base + ".ini";
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("EachSaveSet"), 1},
                                                  {QStringLiteral("SuplentVersion"), 2},
                                                  {QStringLiteral("DiplomDeltaX"), 7}});
        // An empty data file is put there first. The dialog later answers with the readable name,
        // and the file already present under its own bytes is what that name can be matched to.
        writeNative(data, QByteArray());
        TMainForm form(options());
        QVERIFY(form.settings().EachSaveSet);
        typeInto(form, "edSurName", QStringLiteral("Ivanov"));
        // The dialog answers with the name as a person reads it. In the Windows-1251 row its
        // encoded form differs from the bytes on disk, which is the case this test is about.
        const QString file = ReadableFileName(data);
        m_dialogs->saveAnswers.push_back(file);
        QVERIFY(form.mnSaveClick());
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(u'\n')));
        QVERIFY(NativeFileExists(companion));
        // No second companion under the name as it reads.
        if (QFile::encodeName(ReadableFileName(companion)) != companion)
            QVERIFY(!QFileInfo::exists(ReadableFileName(companion)));
        // The value 7 was given only in "Sup.ini", so finding it here shows that the current
        // settings were written to the companion.
        IniFile ini = IniFile::fromBytes(readNative(companion));
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("DiplomDeltaX"), 0), 7);
        // The companion never holds EachSaveSet itself.
        QVERIFY(!ini.valueExists(QStringLiteral("Settings"), QStringLiteral("EachSaveSet")));

        // Another calibration in the companion comes with the file.
        ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("DiplomDeltaX"), -3);
        ini.writeString(QStringLiteral("Program"), QStringLiteral("Path2CSV"), QStringLiteral("/data/группа.csv"));
        writeNative(companion, ini.toBytes());
        m_dialogs->openAnswers.push_back(file);
        form.mnOpenClick();
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(form.settings().DiplomDeltaX, -3);
        QCOMPARE(edit(form, "edPath2CSV")->text(), QStringLiteral("/data/группа.csv"));
        // The companion has no such key, and loading it must not switch the option off; otherwise
        // the second save below would write no companion.
        QVERIFY(form.settings().EachSaveSet);
        QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Ivanov"));

        // Saving again writes over that companion and keeps what else it holds.
        ini.writeString(QStringLiteral("Own"), QStringLiteral("Note"), QStringLiteral("своё"));
        writeNative(companion, ini.toBytes());
        m_dialogs->saveAnswers.push_back(file);
        QVERIFY(form.mnSaveClick());
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(u'\n')));
        const IniFile again = IniFile::fromBytes(readNative(companion));
        QCOMPARE(again.readInteger(QStringLiteral("Settings"), QStringLiteral("DiplomDeltaX"), 0), -3);
        QCOMPARE(again.readString(QStringLiteral("Own"), QStringLiteral("Note"), QString()), QStringLiteral("своё"));
    }

    void companionWithOtherLineCountKeepsEveryRow()
    {
        // The window starts with 54 rows, while the data file has 94 and says so only through its
        // companion.
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("EachSaveSet"), 1}});
        // A file of 94 page-2 rows with its companion settings.
        Record record;
        record.createGrids(94, {});
        record.setCell(Grid::DisciplineGrid, 90, GridColumn::Discipline, QStringLiteral("Физика"));
        record.setText(Field::edNameDoc2, QStringLiteral("последняя строка"));
        // gridLines must agree with the rows given to createGrids(), because the count decides how
        // many lines the grid takes in the file.
        DataFileOptions wide;
        wide.gridLines = 94;
        QVERIFY(WriteDataFile(path(QStringLiteral("wide.sup")), record, wide));
        writeIni(path(QStringLiteral("wide.ini")), {{QStringLiteral("mode_N_Discipl"), 4}});

        TMainForm form(options());
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 54);
        m_dialogs->openAnswers.push_back(path(QStringLiteral("wide.sup")));
        form.mnOpenClick();
        // The companion's row count has to be applied before the data is read. With 54 rows still
        // in force, row 90 would have no place and the items after the grid would be read from the
        // wrong lines; the last two checks cover both.
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 94);
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 90, GridColumn::Discipline), QStringLiteral("Физика"));
        QCOMPARE(form.record().text(Field::edNameDoc2), QStringLiteral("последняя строка"));
    }

    void printCommands_data()
    {
        // The same eight sheets are reached in three ways: menu, toolbar and a button on the page.
        // Kind 3 for the diploma and kind 1 for the certificate are not fixed numbers but follow
        // from the choices printCommands() makes before it prints.
        QTest::addColumn<QString>("command");   // menu item, toolbar button or page button
        QTest::addColumn<int>("kind");
        QTest::newRow("mnPrintSheetDiplom") << "mnPrintSheetDiplom" << 3;
        QTest::newRow("mnPrintSheet1") << "mnPrintSheet1" << 1;
        QTest::newRow("mnPrintSheet2") << "mnPrintSheet2" << 2;
        QTest::newRow("mnPrintSheet8") << "mnPrintSheet8" << 8;
        QTest::newRow("mnPrintSheet4") << "mnPrintSheet4" << 4;
        QTest::newRow("mnPrintSheet5") << "mnPrintSheet5" << 5;
        QTest::newRow("mnPrintSheetCertificate") << "mnPrintSheetCertificate" << 1;
        QTest::newRow("mnPrintSheet7") << "mnPrintSheet7" << 7;
        QTest::newRow("sbtPrint3") << "sbtPrint3" << 3;
        QTest::newRow("sbtPrint1") << "sbtPrint1" << 1;
        QTest::newRow("sbtPrint5") << "sbtPrint5" << 5;
        QTest::newRow("sbtPrint2") << "sbtPrint2" << 2;
        QTest::newRow("sbtPrint8") << "sbtPrint8" << 8;
        QTest::newRow("sbtPrint4") << "sbtPrint4" << 4;
        QTest::newRow("sbtPrint6") << "sbtPrint6" << 1;
        QTest::newRow("sbtPrint7") << "sbtPrint7" << 7;
        QTest::newRow("bbPrintSheet3") << "bbPrintSheet3" << 3;
        QTest::newRow("bbPrintSheet1") << "bbPrintSheet1" << 1;
        QTest::newRow("bbPrintSheet5") << "bbPrintSheet5" << 5;
        QTest::newRow("bbPrintSheet2") << "bbPrintSheet2" << 2;
        QTest::newRow("bbPrintSheet8") << "bbPrintSheet8" << 8;
        QTest::newRow("bbPrintSheet4") << "bbPrintSheet4" << 4;
        QTest::newRow("bbPrintSheet6") << "bbPrintSheet6" << 1;
        QTest::newRow("bbPrintSheet7") << "bbPrintSheet7" << 7;
    }

    void printCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, kind);
        TMainForm form(options());
        // The diploma prints the kind chosen in rgProfEduType, the certificate its orientation.
        form.pages()->setProfEduType(3);
        form.pages()->setProfEduTypeCert(1);
        // Actions are looked up first, then buttons, since the table mixes both. An unknown name
        // fails the test and is not skipped over.
        if (auto *action = form.findChild<QAction *>(command))
            action->trigger();
        else if (auto *button = form.findChild<QAbstractButton *>(command))
            button->click();
        else
            QFAIL("no such command");
        // One command must give exactly one report of one page. The kind is compared in the report
        // and in the window, as both have to name the sheet just printed.
        QCOMPARE(m_viewer->shown.size(), 1);
        QCOMPARE(m_viewer->shown.constFirst().sheetKind, kind);
        QCOMPARE(form.sheetKind(), kind);
        QCOMPARE(m_viewer->shown.constFirst().pages().size(), size_t(1));
        // Printing changes nothing of the record.
        QVERIFY(!form.isModified());
    }

    void printedSheetsCarryTheTextsOnScreen()
    {
        TMainForm form(options());
        typeInto(form, "edStudentDiplom1", QStringLiteral("Ivanov"));
        typeInto(form, "edSurName", QStringLiteral("Petrov"));
        // Prints the sheet anew on each call and searches the boxes of its first page in the
        // newest report. Nothing is saved in between, so the texts must come from what is on
        // screen.
        auto printed = [&](const char *command, const QString &text) {
            form.findChild<QAction *>(QLatin1String(command))->trigger();
            const Report &r = m_viewer->shown.constLast();
            for (const TextBox &box : r.pages().front().boxes)
                if (box.lines.contains(text))
                    return true;
            return false;
        };
        QVERIFY(printed("mnPrintSheetDiplom", QStringLiteral("Ivanov")));
        QVERIFY(printed("mnPrintSheet1", QStringLiteral("Petrov")));
        // The two surnames belong to different sheets: the diploma's one must not turn up on sheet
        // 1. Without this check a report holding the texts of all sheets would pass.
        QVERIFY(!printed("mnPrintSheet1", QStringLiteral("Ivanov")));
    }

    void closingAsksAboutUnsavedWork_data()
    {
        QTest::addColumn<bool>("edited");
        // The answers travel as plain numbers in the table and are turned back into
        // UserDialogs::Answer by the test.
        QTest::addColumn<QList<int>>("answers"); // UserDialogs::Answer values
        QTest::addColumn<QString>("saveAs");     // the save dialog's answer
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing changed") << false << QList<int>{} << "" << true << false;
        QTest::newRow("cancel") << true << QList<int>{int(UserDialogs::Answer::Cancel)} << "" << false << false;
        QTest::newRow("no") << true << QList<int>{int(UserDialogs::Answer::No)} << "" << true << false;
        QTest::newRow("yes") << true << QList<int>{int(UserDialogs::Answer::Yes)} << "out.sup" << true << true;
        // Answering "yes" and then cancelling the save dialog must keep the window open, because
        // the work has not been saved.
        QTest::newRow("yes, save cancelled") << true << QList<int>{int(UserDialogs::Answer::Yes)} << "" << false
                                             << false;
    }

    void closingAsksAboutUnsavedWork()
    {
        QFETCH(bool, edited);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveAs);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        TMainForm form(options());
        form.show();
        if (edited)
            typeInto(form, "edSurName", QStringLiteral("Ivanov"));
        for (int a : answers)
            m_dialogs->questionAnswers.push_back(UserDialogs::Answer(a));
        // For an empty name nothing is queued, and the stub then acts as a cancelled save dialog.
        if (!saveAs.isEmpty())
            m_dialogs->saveAnswers.push_back(path(saveAs));
        const QString ini = path(QStringLiteral("Sup.ini"));
        // There is no settings file before closing, so finding one afterwards proves that the
        // closing wrote it.
        QVERIFY(!QFileInfo::exists(ini));

        // close() returns false when the window refuses, which is how a cancelled question shows
        // here.
        QCOMPARE(form.close(), closed);
        QCOMPARE(m_dialogs->questions, edited ? QStringList{"Сохранить изменения?"} : QStringList{});
        QCOMPARE(QFileInfo::exists(path(QStringLiteral("out.sup"))), saved);
        // "Sup.ini" is written whenever the window closes, and only then.
        QCOMPARE(QFileInfo::exists(ini), closed);
        if (closed) {
            IniFile settings = IniFile::load(ini);
            QCOMPARE(settings.readInteger(QStringLiteral("Settings"), QStringLiteral("MainWidth"), 0), form.width());
        }
    }

    void activationRestoresRememberedChoices()
    {
        // The stored choice is 0 and the setters below put the pages at 1 without a user's click.
        // Activation must bring back the remembered 0, while the next test shows that a real click
        // changes what is remembered.
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SchoolMode"), 0},
                                                  {QStringLiteral("QualifyMode"), 0},
                                                  {QStringLiteral("SuplentVersion"), 0}});
        TMainForm form(options());
        form.pages()->setSchoolMode(1);
        form.pages()->setQualifyMode(1);
        // The event is sent directly and handled before sendEvent() returns, so the window need
        // not be shown and no waiting is needed.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activate);
        QCOMPARE(form.pages()->schoolMode(), 0);
        QCOMPARE(form.pages()->qualifyMode(), 0);
    }

    // A line count the user picks on screen stays picked: after any dialog, the
    // preview or another program, the window comes back with her choice, and
    // closing stores it.
    void activationKeepsChosenLineCounts_data()
    {
        // Both modes start at 1. Each row clicks item 0 of one group, so the mode belonging to it
        // must become 0 and the other stay 1. The SPO and NPO groups lead to the same two
        // settings.
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("school");
        QTest::addColumn<int>("qualify");
        QTest::newRow("SPO school lines") << "rgSchool" << 0 << 0 << 1;
        QTest::newRow("NPO school lines") << "rgSchoolNPO" << 0 << 0 << 1;
        QTest::newRow("SPO qualification lines") << "rgQualify" << 0 << 1 << 0;
        QTest::newRow("NPO qualification lines") << "rgQualifyNPO" << 0 << 1 << 0;
    }
    void activationKeepsChosenLineCounts()
    {
        QFETCH(QString, group);
        QFETCH(int, item);
        QFETCH(int, school);
        QFETCH(int, qualify);
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SchoolMode"), 1},
                                                  {QStringLiteral("QualifyMode"), 1},
                                                  {QStringLiteral("SuplentVersion"), 2}});
        TMainForm form(options());
        // This first activation confirms the stored choices as the starting point. The second,
        // after the click, is the one that would undo the user's choice if the click had changed
        // the pages but not the remembered value.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activate);
        QCOMPARE(form.pages()->schoolMode(), 1);
        QCOMPARE(form.pages()->qualifyMode(), 1);
        auto *radio = form.findChild<RadioGroup *>(group);
        QVERIFY(radio);
        static_cast<QAbstractButton *>(radio->button(item))->click();
        QApplication::sendEvent(&form, &activate);
        QCOMPARE(form.pages()->schoolMode(), school);
        QCOMPARE(form.pages()->qualifyMode(), qualify);
        QVERIFY(form.close());
        const IniFile ini = IniFile::load(path(QStringLiteral("Sup.ini")));
        // The default of -1 is no valid choice, so a key that was not written fails the comparison
        // and cannot pass for 0.
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("SchoolMode"), -1), school);
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("QualifyMode"), -1), qualify);
    }

    // Every command that replaces the record on screen first offers to save it.
    void replacingAsksAboutUnsavedWork_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer"); // UserDialogs::Answer
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("goesOn");
        const int yes = int(UserDialogs::Answer::Yes), no = int(UserDialogs::Answer::No),
                  cancel = int(UserDialogs::Answer::Cancel);
        for (const char *command : {"mnOpen", "mnOpenOldInNew", "mnOpenOldInNew2", "mnOpenOldInNew3",
                                    "mnOpenOldInNew4", "mnStudentsList", "bbtnGetStudentData"}) {
            // The queued answer here is "cancel" although no question is expected: if one were
            // asked all the same, the command would stop and the row would fail.
            QTest::addRow("%s, nothing changed", command) << command << false << cancel << false << true;
            QTest::addRow("%s, cancel", command) << command << true << cancel << false << false;
            QTest::addRow("%s, no", command) << command << true << no << false << true;
            QTest::addRow("%s, yes", command) << command << true << yes << true << true;
        }
        // Saying "yes" and then cancelling the save must stop the command, just as "cancel" does;
        // otherwise the unsaved record would be replaced.
        QTest::newRow("mnOpen, yes, save cancelled") << "mnOpen" << true << yes << false << false;
    }
    void replacingAsksAboutUnsavedWork()
    {
        QFETCH(QString, command);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, goesOn);
        TMainForm form(options());
        // With a list file named, the list window opens at once (without one the
        // file would be asked for first).
        form.findChild<QLineEdit *>(QStringLiteral("edPath2CSV"))->setText(path(QStringLiteral("students.csv")));
        if (edited)
            typeInto(form, "edSurName", QStringLiteral("Ivanov"));
        m_dialogs->questionAnswers.push_back(UserDialogs::Answer(answer));
        if (saved)
            m_dialogs->saveAnswers.push_back(path(QStringLiteral("Ivanov.sup")));
        // The students list is a window of its own: it is closed as soon as it shows.
        bool listShown = false;
        // Set before the command runs, because a modal window does not return until it is closed.
        // The timer fires inside that window's own event loop and closes it; with no modal window
        // open it does nothing.
        QTimer::singleShot(0, [&listShown] {
            if (QWidget *list = QApplication::activeModalWidget()) {
                listShown = true;
                list->close();
            }
        });
        if (auto *action = form.findChild<QAction *>(command))
            action->trigger();
        else
            form.findChild<QPushButton *>(command)->click();
        // For commands that opened no modal window the timer may still be waiting. It runs here,
        // while the listShown it refers to still exists.
        QCoreApplication::processEvents();

        QCOMPARE(m_dialogs->questions, edited ? QStringList{"Сохранить изменения?"} : QStringList{});
        QCOMPARE(QFileInfo::exists(path(QStringLiteral("Ivanov.sup"))), saved);
        // Going on means something different for the two kinds of command: the list window was
        // shown, or the open dialog was requested.
        const bool list = command == u"mnStudentsList" || command == u"bbtnGetStudentData";
        QCOMPARE(list ? listShown : !m_dialogs->openRequests.empty(), goesOn);
        // The record is the same in all rows, even where the command went on: the open dialog has
        // no queued answer and is cancelled, and the list is closed without a choice.
        QCOMPARE(form.record().text(Field::edSurName), edited ? QStringLiteral("Ivanov") : QString());
    }

    // Data files copied from older machines keep Windows-1251 names: they open
    // (whether the dialog gives the name readably or as Qt shows it), save back
    // under the same bytes, and read as they are in the window.
    void windows1251FileNames_data()
    {
        // The readable name, "Иванов.sup", and the name as Qt decodes the raw bytes are different
        // strings for one file; both have to open it.
        QTest::addColumn<bool>("asQtShowsIt");
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("dialog, readable name") << false << false;
        QTest::newRow("dialog, name as Qt shows it") << true << false;
        QTest::newRow("command line") << false << true;
    }
    void windows1251FileNames()
    {
        QFETCH(bool, asQtShowsIt);
        QFETCH(bool, fromCommandLine);
        const QByteArray native = QFile::encodeName(programDir()) + '/' + cp1251::encode(u"Иванов.sup");
        {
            // A first window writes a real data file under a plain name, and rename() then gives
            // it the Windows-1251 bytes. The block ends that window before the one under test is
            // made.
            TMainForm form(options());
            typeInto(form, "edSurName", QStringLiteral("Ivanov"));
            m_dialogs->saveAnswers.push_back(path(QStringLiteral("plain.sup")));
            QVERIFY(form.mnSaveClick());
            QCOMPARE(::rename(QFile::encodeName(path(QStringLiteral("plain.sup"))).constData(), native.constData()), 0);
        }
        const QString readable = path(QStringLiteral("Иванов.sup"));
        // The desktop passes the name's bytes; the program reads them as it shows them.
        TMainForm form(options(fromCommandLine ? QStringList{ReadableFileName(native)} : QStringList{}));
        if (!fromCommandLine) {
            m_dialogs->openAnswers.push_back(asQtShowsIt ? QFile::decodeName(native) : readable);
            form.mnOpenClick();
        }
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(u'\n')));
        QCOMPARE(form.record().text(Field::edSurName), QStringLiteral("Ivanov"));
        QCOMPARE(form.currentFileName(), readable);

        form.mnSaveClick(); // cancelled: the dialog proposes the name as it reads
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, readable);
        // Another student's name on screen: F2 proposes that name instead, and says why;
        // the file chosen over it is still written under its own bytes.
        typeInto(form, "edSurName", QStringLiteral("Petrov"));
        form.mnSaveClick();
        // The proposal keeps the folder of the open file but takes the new surname, without a
        // suffix. The single message belongs to this request; the cancelled one before it gave
        // none.
        QCOMPARE(m_dialogs->saveRequests.constLast().fileName, path(QStringLiteral("Petrov")));
        QCOMPARE(m_dialogs->information.size(), 1);
        m_dialogs->saveAnswers.push_back(readable);
        QVERIFY(form.mnSaveClick());
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(u'\n')));
        // The same file, not a second one under a UTF-8 name.
        QVERIFY(!QFileInfo::exists(readable));
        QFile file;
        QVERIFY(OpenForReading(file, readable));
        QVERIFY(file.readAll().contains("Petrov"));
    }

    void fileMenuAndShortcuts()
    {
        TMainForm form(options());
        auto *file = form.findChild<QMenu *>(QStringLiteral("mnFile"));
        QVERIFY(file);
        // Compares the whole menu in order, with "-" for a separator, so adding, moving or
        // renaming an item has to be repeated in this list.
        QStringList names;
        for (QAction *a : file->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(names, (QStringList{"mnNewGroupStudent", "mnOpen", "mnOpenOldInNew", "mnOpenOldInNew2", "mnOpenOldInNew3",
                                     "mnOpenOldInNew4", "-", "mnRunConverter", "-", "mnSave", "-",
                                     "mnPrintSheetDiplom", "mnPrintSheet1", "mnPrintSheet2", "mnPrintSheet8",
                                     "mnPrintSheet4", "mnPrintSheet5", "mnPrintSheetCertificate", "mnPrintSheet7",
                                     "mnPrintGroup", "mnGroupFromSheet", "mnRegister", "-", "mnExit"}));
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("mnOpen"))->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("mnSave"))->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(form.findChild<QToolButton *>(QStringLiteral("sbtOpen"))->toolTip(),
                 QStringLiteral("Открыть файл студента..."));
        // The list commands bring "Сервис" and "Список" out.
        QVERIFY(form.serviceMenu()->menuAction()->isVisible());
        QVERIFY(form.serviceMenu()->actions().contains(form.listMenu()->menuAction()));
    }

    void shortcutsRunOpenAndSave()
    {
        TMainForm form(options());
        form.show();
        // Shortcuts work only in the active window, so it is activated and waited for before any
        // key is sent.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // From inside an edit line as well.
        edit(form, "edSurName")->setFocus();
        // Sent to the widget that has the focus, an edit line, which must not keep the key for
        // itself. Both dialogs are cancelled for lack of an answer and leave just their requests.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(m_dialogs->openRequests.size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(m_dialogs->saveRequests.size(), 1);
    }

    void dialogFiltersOfferBothCases()
    {
        // The input alternates descriptions and patterns, separated by "|". The pattern in the
        // description's brackets is replaced by the real one in both cases, since file names here
        // are case-sensitive: "*.csv" becomes "(*.csv *.CSV)". "*.*" has no letters and stays
        // single.
        QCOMPARE(NameFiltersFromPairs(
                     QStringLiteral("Файл студента (*.sup)|*.sup|Текст CSV (*.CSV)|*.csv|Все файлы (*.*)|*.*")),
                 (QStringList{"Файл студента (*.sup *.SUP)", "Текст CSV (*.csv *.CSV)", "Все файлы (*.*)"}));
    }

    void converterStartsFromProgramFolder()
    {
        const QString marker = path(QStringLiteral("converter-ran"));
        // A small shell script takes the converter's place in the program folder and leaves a
        // marker file when it runs. It has to be closed before the start, so that its text is on
        // disk and the system does not refuse a file still open for writing.
        QFile script(path(QStringLiteral("SupConv")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TMainForm form(options());
        form.findChild<QAction *>(QStringLiteral("mnRunConverter"))->trigger();
        // The converter is a separate process the window does not wait for, so the marker is
        // awaited.
        QTRY_VERIFY(QFileInfo::exists(marker));
        QVERIFY(m_dialogs->errors.isEmpty());
    }

    void missingConverterIsSilent()
    {
        // The program folder has no "SupConv" here. The command must then do nothing the user is
        // told of as an error.
        TMainForm form(options());
        form.findChild<QAction *>(QStringLiteral("mnRunConverter"))->trigger();
        QVERIFY(m_dialogs->errors.isEmpty());
    }

    void aboutWindow()
    {
        TMainForm form(options());
        // The texts are copied out of the window because it is modal and may be gone once the
        // command returns; they are compared after that.
        QString version;
        QString email;
        QString site;
        QString license;
        bool closedByButton = false;
        // Set before the command, which does not return while the window is open. If no modal
        // window appears, the texts stay empty and the comparisons below fail.
        QTimer::singleShot(0, this, [&] {
            QWidget *about = QApplication::activeModalWidget();
            if (!about)
                return;
            version = about->findChild<QLabel *>(QStringLiteral("lbVersion"))->text();
            email = about->findChild<QLabel *>(QStringLiteral("lbEmail"))->text();
            site = about->findChild<QLabel *>(QStringLiteral("lbSite"))->text();
            license = about->findChild<QLabel *>(QStringLiteral("lbLicense"))->text();
            QCOMPARE(about->windowTitle(), QStringLiteral("О программе..."));
            auto *close = about->findChild<QPushButton *>(QStringLiteral("btnClose"));
            closedByButton = close && close->text() == QStringLiteral("Закрыть");
            if (close)
                close->click();
        });
        form.findChild<QAction *>(QStringLiteral("mnAbout"))->trigger();
        QCOMPARE(version, QStringLiteral("Версия 5.0.2.373"));
        QVERIFY(email.contains(QStringLiteral("mailto:") + appinfo::makerEmail()));
        QVERIFY(site.contains(appinfo::makerSite()));
        // The licence lets a school pass the program on: GPL 3 or later, with a link to its text.
        QVERIFY(license.contains(QStringLiteral("GNU GPL</a> версии 3 или любой более поздней версии")));
        QVERIFY(license.contains(appinfo::licenseUrl()));
        QVERIFY(closedByButton);
    }

    // An installed program (<prefix>/bin) brings its desktop entry in
    // <prefix>/share/applications: the user gets no copies of their own.
    void installedProgramLeavesDesktopRegistrationToThePackage()
    {
        // The folders imitate a prefix "usr": the program in "bin", its entry in the neighbouring
        // "share/applications". An empty entry file is enough, as its presence and not its content
        // decides here.
        MainFormOptions o = options();
        o.programDir = path(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(o.programDir));
        QVERIFY(QDir().mkpath(path(QStringLiteral("usr/share/applications"))));
        QFile entry(InstalledDesktopEntryPath(o.programDir));
        QCOMPARE(entry.fileName(), path(QStringLiteral("usr/share/applications/suplent.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
        TMainForm form(o);
        // startupEffects() expects both of these files without an installed entry; here neither
        // may appear.
        QVERIFY(!QFileInfo::exists(DesktopEntryPath(path(QStringLiteral("share")))));
        QVERIFY(!QFileInfo::exists(MimePackagePath(path(QStringLiteral("share")))));
    }

    // At start the installed program removes the user's entry an earlier unpacked
    // copy left (it would hide the package's and open files with a program that is gone).
    void installedProgramRemovesStaleUserEntry()
    {
        MainFormOptions o = options();
        o.programDir = path(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(o.programDir));
        QVERIFY(QDir().mkpath(path(QStringLiteral("usr/share/applications"))));
        QFile entry(InstalledDesktopEntryPath(o.programDir));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
        // Leaves the user's entry as an unpacked copy would, naming a program that is not at that
        // path. The check after it makes sure there is something to remove, or the test would pass
        // for nothing.
        QVERIFY(RegisterDataFileType(path(QStringLiteral("unpacked/bin/Suplent")), o.desktopDataHome, false));
        QVERIFY(QFileInfo::exists(DesktopEntryPath(o.desktopDataHome)));
        TMainForm form(o);
        QVERIFY(!QFileInfo::exists(DesktopEntryPath(o.desktopDataHome)));
        // The MIME package names the same type as the package's: left alone.
        QVERIFY(QFileInfo::exists(MimePackagePath(o.desktopDataHome)));
    }

    // /usr/bin is no place for data files: an installed program's dialogs start at home.
    void installedProgramOpensAndSavesFromHome()
    {
        MainFormOptions o = options();
        o.programDir = path(QStringLiteral("usr/bin"));
        // Settings get a folder of their own, so the dialog folders cannot be mistaken for the
        // settings folder: the expected answer is neither of the two but the user's home.
        o.settingsDir = path(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(o.programDir));
        // No desktop entry is made in this test; the one file of the installed layout is
        // "eval.dat" below the prefix's "share".
        QFile grades(path(QStringLiteral("usr/share/suplent/eval.dat")));
        QVERIFY(QDir().mkpath(QFileInfo(grades).path()) && grades.open(QIODevice::WriteOnly));
        grades.close();
        TMainForm form(o);
        QCOMPARE(form.openDialogFolder(), QDir::homePath());
        QCOMPARE(form.saveDialogFolder(), QDir::homePath());
    }

    // F1 shows the guide beside the window; a second F1 brings back the same window.
    void userGuideOnF1()
    {
        TMainForm form(options());
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *help = form.findChild<QMenu *>(QStringLiteral("mnHelp"));
        auto *manual = form.findChild<QAction *>(QStringLiteral("mnManual"));
        QVERIFY(manual && help->actions().contains(manual));
        QCOMPARE(manual->text(), QStringLiteral("Руководство пользователя"));
        QCOMPARE(manual->shortcut(), QKeySequence(Qt::Key_F1));
        edit(form, "edSurName")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // The guide is a child of the main window and not modal, so the test goes on without a
        // timer to close it.
        auto *window = form.findChild<QDialog *>(QStringLiteral("HelpWindow"));
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Руководство пользователя"));
        auto *browser = window->findChild<QTextBrowser *>(QStringLiteral("tbManual"));
        QVERIFY(browser);
        const QString text = browser->toPlainText();
        for (const char *heading : {"Страницы главного окна", "Сохранение и открытие", "Печать",
                                    "Настройки и калибровка", "Списки", "Копирование данных",
                                    "Конвертер SupConv"})
            QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
        // The picture of the window is part of the guide.
        QVERIFY(!browser->document()->resource(QTextDocument::ImageResource,
                                               QUrl(QStringLiteral("qrc:/manual/main-window.png"))).isNull());
        // Closing must hide the window and not delete it: the pointer is used again below, and the
        // second call has to show this same window rather than make another.
        window->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        QVERIFY(!window->isVisible());
        manual->trigger();
        QCOMPARE(form.findChildren<QDialog *>(QStringLiteral("HelpWindow")).size(), 1);
        QVERIFY(window->isVisible());
    }

    void settingsKeptInUserFolderWhenProgramFolderIsReadOnly()
    {
        // The window takes the folder it is given; the program entry decides it.
        MainFormOptions o = options();
        // The folder "config/Suplent" does not exist yet, so closing the window has to create it
        // before it can store the settings there.
        o.settingsDir = path(QStringLiteral("config/Suplent"));
        TMainForm form(o);
        form.show();
        QVERIFY(form.close());
        QVERIFY(QFileInfo::exists(path(QStringLiteral("config/Suplent/Sup.ini"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Sup.ini"))));
    }

    // An administrator's settings for every user (/etc/xdg/Suplent/Sup.ini, here a
    // folder named by XDG_CONFIG_DIRS) apply under the user's own; the window never
    // writes them, and her first "Sup.ini" leaves them to the system's file.
    void systemSettingsUnderTheUsersOwn()
    {
        const QString system = path(QStringLiteral("xdg/Suplent/Sup.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(system).path()));
        // Kept as bytes so that the file can be compared exactly at the end; even a rewrite with
        // the same values in another order would be noticed.
        const QByteArray systemBytes = "[Settings]\r\nDiplomDeltaX=11\r\nDeltaY1=6\r\n"
                                       "[Printer Room-1]\r\nPrinterDeltaX=9\r\nPrinterDeltaY=-3\r\n";
        {
            QFile f(system);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(systemBytes);
        }
        const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
        // Set before the window is made, as the settings are read in its constructor, and put back
        // at the end for the tests that follow in this process.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("xdg"))));
        MainFormOptions o = options();
        o.settingsDir = path(QStringLiteral("config/Suplent"));
        const QString own = path(QStringLiteral("config/Suplent/Sup.ini"));
        {
            TMainForm form(o);
            // The user has no file yet, so both the plain value and the printer's profile can come
            // only from the system's file.
            QCOMPARE(form.settings().DiplomDeltaX, 11);
            QVERIFY(FindPrinterProfile(form.settings(), QStringLiteral("Room-1")));
            QCOMPARE(FindPrinterProfile(form.settings(), QStringLiteral("Room-1"))->PrinterDeltaY, -3);
            form.settings().DeltaY1 = 2; // hers from now on
            form.show();
            QVERIFY(form.close());
        }
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::ReadOnly));
        const QByteArray written = ownFile.readAll();
        // Only what differs from the system's file is stored: DeltaY1 went from 6 to 2 and is
        // written, while DiplomDeltaX is still 11 and stays out, as does the printer's profile. A
        // copy of them here would hide later changes the administrator makes.
        QVERIFY2(written.contains("DeltaY1=2\r\n"), written.constData());
        QVERIFY2(!written.contains("DiplomDeltaX="), written.constData());
        QVERIFY2(!written.contains("PrinterDeltaX="), written.constData());
        QFile systemFile(system);
        QVERIFY(systemFile.open(QIODevice::ReadOnly));
        QCOMPARE(systemFile.readAll(), systemBytes);
        {
            // Hers wins where she has a value; the system's still applies where she has none.
            TMainForm form(o);
            QCOMPARE(form.settings().DeltaY1, 2);
            QCOMPARE(form.settings().DiplomDeltaX, 11);
            QCOMPARE(FindPrinterProfile(form.settings(), QStringLiteral("Room-1"))->PrinterDeltaX, 9);
        }
        qputenv("XDG_CONFIG_DIRS", oldDirs);
        if (oldDirs.isEmpty())
            qunsetenv("XDG_CONFIG_DIRS");
    }

    // The preview lists a field whose text does not fit by its caption; choosing it
    // closes the preview and puts the cursor into that field with its text selected.
    void previewLeadsToTheFieldThatDoesNotFit()
    {
        MainFormOptions o = options();
        // Without a viewer given, the window shows its real preview, which is modal.
        o.viewer = nullptr;
        TMainForm form(o);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString text = QStringLiteral(
            "Программное обеспечение вычислительной техники и автоматизированных систем программного управления");
        // Written to the record directly, since typeInto() handles Latin letters only. The pages
        // do not notice such a change, so they are loaded again afterwards.
        form.record().setText(ItemNamed("edSpecDiplom2"), text);
        form.pages()->loadFromRecord();
        // Leaves the diploma's page on purpose; otherwise the check that the choice leads there
        // would hold without any jump.
        form.pages()->setCurrentPage(DocumentPages::Page2);

        QStringList entries;
        // Runs inside the preview's event loop, so it has to be set before the print button is
        // clicked.
        QTimer::singleShot(0, this, [&] {
            auto *preview = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            auto *list = preview->findChild<QListWidget *>(QStringLiteral("lwOverflow"));
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
            const auto found = list->findItems(QStringLiteral("по специальности, строка 2"), Qt::MatchContains);
            // When the caption is not found, the preview is closed so that the click below can
            // return and the test fails on the entries instead of waiting forever.
            if (found.isEmpty())
                preview->close();
            else
                Q_EMIT list->itemClicked(found.first());
        });
        form.findChild<QToolButton *>(QStringLiteral("sbtPrint3"))->click();
        // One entry exactly: the other lines are short or empty and must not be listed.
        QVERIFY2(entries.size() == 1, qPrintable(entries.join(u'\n')));
        QVERIFY2(entries[0].startsWith(QStringLiteral("Не помещается: по специальности, строка 2 — не видно «")),
                 qPrintable(entries[0]));
        QCOMPARE(form.pages()->currentPage(), DocumentPages::DiplomPage);
        QLineEdit *field = edit(form, "edSpecDiplom2");
        // The whole text must be selected, so that typing replaces it at once.
        QCOMPARE(field->selectedText(), text);
    }

    // Pictures of the window for a person to look at: SUPLENT_SCREENSHOTS=folder.
    void screenshots()
    {
        // Runs only on request, as the pictures are for a person and are compared with nothing.
        const QString folder = qEnvironmentVariable("SUPLENT_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("SUPLENT_SCREENSHOTS not set");
        QDir().mkpath(folder);
        for (const QSize size : {QSize(600, 480), QSize(1000, 700)}) {
            // As the program starts: the pages behind the first one come when opened.
            MainFormOptions o = options();
            o.buildPagesWhenNeeded = true;
            TMainForm form(o);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.resize(size);
            // A fixed pause for layout and painting: there is no single condition to wait for
            // before a picture is taken.
            QTest::qWait(50);
            QVERIFY(form.grab().save(QStringLiteral("%1/main-%2.png").arg(folder).arg(size.width())));
            // At the smaller size the window's own picture is enough; the pages, menu and dialogs
            // below are taken once, at a width of 1000.
            if (size.width() != 1000)
                continue;
            for (int p = 1; p < DocumentPages::PageCount; ++p) {
                form.pages()->setCurrentPage(DocumentPages::Page(p));
                QTest::qWait(20);
                QVERIFY(form.grab().save(QStringLiteral("%1/main-1000-page%2.png").arg(folder).arg(p)));
            }
            form.pages()->setCurrentPage(DocumentPages::DiplomPage);
            // The whole screen with the open file menu, then the About window.
            auto *file = form.findChild<QMenu *>(QStringLiteral("mnFile"));
            // popup() returns at once, unlike exec(), so the menu can be photographed from here
            // after a short wait and then hidden.
            file->popup(form.mapToGlobal(QPoint(4, form.menuBar()->height())));
            QTest::qWait(200);
            // Window 0 means the whole screen, which takes in menus and dialogs that form.grab()
            // would leave out. Not every platform allows it, and these results are not checked.
            form.screen()->grabWindow(0).save(folder + QStringLiteral("/screen-menu.png"));
            file->hide();
            // The delay gives the modal window time to paint before the picture is taken. Closing
            // it in the same step lets the call below return.
            QTimer::singleShot(300, this, [&] {
                if (QWidget *about = QApplication::activeModalWidget()) {
                    form.screen()->grabWindow(0).save(folder + QStringLiteral("/screen-about.png"));
                    about->close();
                }
            });
            form.mnAboutClick();

            // The real save dialog, with Qt's own texts in Russian.
            InstallRussianQtTexts();
            // The tests' stub shows nothing on screen, so the program's real dialogs are called
            // directly, with a request like the one the window makes. Closing the dialog cancels
            // it, and the returned name is not used.
            QtUserDialogs dialogs;
            QTimer::singleShot(500, this, [&] {
                if (QWidget *dialog = QApplication::activeModalWidget()) {
                    form.screen()->grabWindow(0).save(folder + QStringLiteral("/screen-save.png"));
                    dialog->close();
                }
            });
            FileDialogRequest request;
            request.title = QStringLiteral("Сохранить текущее состояние как...");
            request.folder = programDir();
            request.fileName = QStringLiteral("Иванов Иван Иванович");
            request.filters = QStringLiteral("Файл студента (*.sup)|*.sup");
            request.defaultSuffix = QStringLiteral("sup");
            dialogs.saveFileName(&form, request);
        }
        // The real preview of the diploma, from the toolbar.
        MainFormOptions o = options();
        o.viewer = nullptr;
        TMainForm form(o);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        typeInto(form, "edStudentDiplom1", QStringLiteral("Ivanov Ivan"));
        // A field that does not fit, for the list and the mark of the preview.
        form.record().setText(ItemNamed("edSpecDiplom2"),
                              QStringLiteral("Программное обеспечение вычислительной техники и "
                                             "автоматизированных систем программного управления"));
        // Shows the text just put into the record. The name typed before it is in the record
        // already, so reloading the pages does not lose it.
        form.pages()->loadFromRecord();
        // Waits longer than for the other windows, so that the preview is drawn, and then closes
        // it so that the click below returns.
        QTimer::singleShot(800, this, [&] {
            if (QWidget *preview = QApplication::activeModalWidget()) {
                form.screen()->grabWindow(0).save(folder + QStringLiteral("/screen-preview.png"));
                preview->close();
            }
        });
        form.findChild<QToolButton *>(QStringLiteral("sbtPrint3"))->click();
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests, with init() and
// cleanup() around each. The class is declared in a source file, so its moc output has to be
// included after it.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
