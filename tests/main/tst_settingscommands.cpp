// The two settings commands of the main window: the page the dialog opens on,
// "Sup.ini" written afterwards, the grid rebuilt for a new layout and the pages
// arranged for a new edition, with or without the radio-group reactions.
#include "document/record.h"
#include "main/mainform.h"
#include "main/pages/radiogroup.h"
#include "main/reportviewer.h"
#include "main/userdialogs.h"
#include "settings/inifile.h"
#include "printing/widgets/calibrationdialog.h"
#include "printing/widgets/reportpreview.h"
#include "settings/widgets/settingsdialog.h"
#include "settings/widgets/spinedit.h"

#include "stubdialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QImage>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// What the dialog showed when it came up.
struct Seen {
    // Stays false when no settings dialog was on top as the timer fired. Tests check it, so that a
    // command which opened nothing cannot pass unnoticed.
    bool shown = false;
    // Object name of the tab page that was current on opening, noted before any edit could switch
    // it.
    QString tab;
};

// Answers the next settings dialog: notes its tab, lets `edit` change it, presses OK.
void answerDialog(Seen &seen, std::function<void(TSettings &)> edit = {})
{
    // The commands block inside the dialog's own event loop, so the answer is queued first and
    // runs from that loop. Call this before the command, never after it. `seen` is held by
    // reference and must live until the dialog has closed; `edit` is copied.
    QTimer::singleShot(0, [&seen, edit] {
        auto *dialog = qobject_cast<TSettings *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        seen.tab = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl"))->currentWidget()->objectName();
        if (edit)
            edit(*dialog);
        // Pressing OK ends the modal loop, and the command then carries on with the changed
        // settings.
        dialog->findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click();
    });
}

void pick(TSettings &dialog, const char *radio, int item)
{
    // Buttons are named by group and item, for example "SetRGoxSup4". A click is used instead of
    // setting the state, so the dialog's own reactions run too, such as an edition choosing its
    // grid layout.
    dialog.findChild<QRadioButton *>(QLatin1String(radio) + QString::number(item))->click();
}

} // namespace

// Drives a real TMainForm through its settings, calibration and print preview commands. Dialogs
// are answered by timers queued beforehand, because each command returns only after its modal
// dialog has closed. A test optionally writes "Sup.ini", builds the form on it, queues the answer
// and runs the command, then compares the settings in memory, the record, the pages and the file.
// The folder and the stub dialogs and viewer are renewed around every test, so no settings file
// carries over.
class TestSettingsCommands : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Handed to the form as a bare pointer through options(). The forms are locals of the tests,
    // so they are gone before cleanup() deletes the stubs.
    StubDialogs *m_dialogs = nullptr;
    StubViewer *m_viewer = nullptr;

    MainFormOptions options() const
    {
        MainFormOptions o;
        // Program and settings folders are both the temporary one, so the form finds the "Sup.ini"
        // that writeIni() left there and writes its own to the same place.
        o.programDir = m_dir->path();
        o.settingsDir = m_dir->path();
        o.refreshDesktopCaches = false;
        // A fixed day keeps the tests independent of the real date.
        o.today = QDate(2012, 3, 5);
        o.dialogs = m_dialogs;
        o.viewer = m_viewer;
        return o;
    }

    QString iniPath() const { return m_dir->filePath(QStringLiteral("Sup.ini")); }

    // A "Sup.ini" with these values in "Settings".
    void writeIni(const QList<std::pair<QString, int>> &values)
    {
        // Call this before the form is built: the grid already has the row count of the stored
        // layout when the constructor returns.
        IniFile ini;
        for (const auto &[key, value] : values)
            ini.writeInteger(QStringLiteral("Settings"), key, value);
        QVERIFY(ini.save(iniPath()));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_dialogs = new StubDialogs;
        // A question that a test did not prepare for is answered with No.
        m_dialogs->unansweredQuestion = UserDialogs::Answer::No;
        m_viewer = new StubViewer;
    }

    void cleanup()
    {
        delete m_viewer;
        delete m_dialogs;
        // Deleting the QTemporaryDir also removes the folder with its "Sup.ini", so the next test
        // starts without one.
        delete m_dir;
    }

    void menuItemAndButton()
    {
        TMainForm form(options());
        auto *service = form.findChild<QMenu *>(QStringLiteral("mnService"));
        QVERIFY(service->menuAction()->isVisible());
        auto *settings = form.findChild<QAction *>(QStringLiteral("mnSettings"));
        QVERIFY(settings);
        QCOMPARE(settings->text(), QStringLiteral("&Настройки"));
        QCOMPARE(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QStringList names;
        for (QAction *a : service->actions())
            names << a->objectName();
        // The settings item follows the copy commands' separator; the list menu comes after it.
        QCOMPARE(names.mid(names.indexOf("mnLine1"), 2), (QStringList{"mnLine1", "mnSettings"}));
        QVERIFY(form.findChild<QAction *>(QStringLiteral("mnLine1"))->isSeparator());
        auto *button = form.findChild<QToolButton *>(QStringLiteral("sbtSet"));
        // isHidden() is asked because the form is never shown here: isVisible() would be false for
        // every child widget, hidden on purpose or not.
        QVERIFY(!button->isHidden());
        QVERIFY(button->toolTip().isEmpty());
    }

    // With modePositionTab on the toolbar button opens the tab of the visible
    // sheet; the menu always "Общие"; with it off both open "Общие".
    void pageOfTheCommands_data()
    {
        QTest::addColumn<int>("visible");
        QTest::addColumn<bool>("positionTab");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QString>("tab");
        // Indexed by page number, so it needs an entry for each page. "tsDiplom" appears twice
        // because DiplomPage and Page3 share a tab, just as both give 0 in pageNumbers().
        const char *tabs[] = {"tsDiplom", "tsSuplent1", "tsSuplent5", "tsSecondPage", "tsDiplom",
                              "tsAcadem", "tsCertificate", "tsCertificateSup"};
        for (int p = 0; p < DocumentPages::PageCount; ++p) {
            QTest::addRow("toolbar, page %d", p) << p << true << true << QString::fromLatin1(tabs[p]);
            QTest::addRow("toolbar off, page %d", p) << p << false << true << QStringLiteral("tsMain");
        }
        // The menu rows use pages that have a tab of their own, so opening that tab instead of
        // "tsMain" would be noticed.
        QTest::newRow("menu, page 2") << int(DocumentPages::Page2) << true << false << QStringLiteral("tsMain");
        QTest::newRow("menu off") << int(DocumentPages::AcademPage) << false << false << QStringLiteral("tsMain");
    }

    void pageOfTheCommands()
    {
        QFETCH(int, visible);
        QFETCH(bool, positionTab);
        QFETCH(bool, toolbar);
        QFETCH(QString, tab);
        TMainForm form(options());
        // Set in memory after the form has been built; the command reads the value when it runs.
        form.settings().modePositionTab = positionTab;
        form.pages()->setCurrentPage(DocumentPages::Page(visible));
        Seen seen;
        answerDialog(seen);
        if (toolbar)
            form.findChild<QToolButton *>(QStringLiteral("sbtSet"))->click();
        else
            form.findChild<QAction *>(QStringLiteral("mnSettings"))->trigger();
        QVERIFY(seen.shown);
        QCOMPARE(seen.tab, tab);
    }

    void pageNumbers()
    {
        // These numbers do not count the "tsMain" tab: 0 belongs to "tsDiplom", which is also what
        // a page without its own tab falls back to.
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::CertSupplementPage), 6);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::CertificatePage), 5);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::AcademPage), 4);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::Page2), 3);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::SupplementNpoPage), 2);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::SupplementSpoPage), 1);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::DiplomPage), 0);
        QCOMPARE(TMainForm::SettingsPageNumber(DocumentPages::Page3), 0);
    }

    // Both commands write "Sup.ini" with what the dialog set.
    void settingsFileWritten_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("menu") << false;
        QTest::newRow("toolbar") << true;
    }

    void settingsFileWritten()
    {
        QFETCH(bool, toolbar);
        TMainForm form(options());
        // Building the form writes no file, so the one found later comes from the command.
        QVERIFY(!QFile::exists(iniPath()));
        Seen seen;
        answerDialog(seen, [](TSettings &d) {
            d.findChild<SpinEdit *>(QStringLiteral("UpDownSetDiplomDeltaX"))->setValue(-17);
            d.findChild<QCheckBox *>(QStringLiteral("cbAdjustLinesSup4"))->setChecked(false);
        });
        if (toolbar)
            form.sbtSetClick();
        else
            form.mnSettingsClick();
        QVERIFY(seen.shown);
        QCOMPARE(form.settings().DiplomDeltaX, -17);
        bool exists = false;
        // `exists` tells a file that was really read from a missing one, which would only hand
        // back the defaults given below.
        const IniFile ini = IniFile::load(iniPath(), &exists);
        QVERIFY(exists);
        // Each default passed here and below differs from the expected value, so a missing key
        // fails the test instead of passing by accident.
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("DiplomDeltaX"), 0), -17);
        QCOMPARE(ini.readBool(QStringLiteral("Adjust"), QStringLiteral("AdjustLinesSup4"), true), false);
        QCOMPARE(ini.readBool(QStringLiteral("Adjust"), QStringLiteral("AdjustLinesSup1"), false), true);
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("MainWidth"), 0), form.width());
        QVERIFY(m_dialogs->errors.isEmpty());
    }

    // A "Sup.ini" that cannot be written: an error names it, the values in memory
    // stay as the dialog set them.
    void settingsFileNotWritten()
    {
        // The settings folder would lie inside a plain file: nothing can be written there.
        QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MainFormOptions o = options();
        o.settingsDir = blocker.fileName() + QStringLiteral("/conf");
        TMainForm form(o);
        Seen seen;
        answerDialog(seen, [](TSettings &d) {
            d.findChild<SpinEdit *>(QStringLiteral("UpDownSetDeltaY7"))->setValue(44);
        });
        form.mnSettingsClick();
        QVERIFY(seen.shown);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors[0].contains(form.settingsFile()), qPrintable(m_dialogs->errors[0]));
        // The failed write does not roll the settings back: the new value stays in use.
        QCOMPARE(form.settings().DeltaY7, 44);
    }

    // A new grid layout rebuilds page 2's grid for its row count; the rows typed
    // so far stay where they fit.
    void gridLayoutChanged_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("rows");
        // Layouts 0 and 3 both have 54 rows, layout 1 has 62 and layout 4 has 94. The last row
        // therefore changes the layout number without changing the row count.
        QTest::newRow("menu 54 -> 62") << false << 0 << 1 << 62;
        QTest::newRow("toolbar 54 -> 94") << true << 3 << 4 << 94;
        QTest::newRow("menu 54 -> 54 (2010)") << false << 0 << 3 << 54;
    }

    void gridLayoutChanged()
    {
        QFETCH(bool, toolbar);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, rows);
        writeIni({{QStringLiteral("mode_N_Discipl"), from}, {QStringLiteral("SuplentVersion"), 2}});
        TMainForm form(options());
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 54);
        form.record().setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Физика"));
        // The first and the last row of the old grid are filled. No target layout is shorter than
        // 54 rows, so both must survive.
        form.record().setCell(Grid::DisciplineGrid, 54, GridColumn::AudTime, QStringLiteral("72"));
        form.pages()->loadFromRecord();
        // Remembered because changing only the layout must leave the pages' edition alone.
        const int edition = form.pages()->edition();
        Seen seen;
        answerDialog(seen, [to](TSettings &d) { pick(d, "SetRGoxSup", to); });
        if (toolbar)
            form.sbtSetClick();
        else
            form.mnSettingsClick();
        QVERIFY(seen.shown);
        QCOMPARE(form.settings().mode_N_Discipl, to);
        QCOMPARE(form.settings().GridLineCount, rows);
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), rows);
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Физика"));
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 54, GridColumn::AudTime), QStringLiteral("72"));
        // The grid on screen has the new rows.
        QVERIFY(form.pages()->itemWidget(QStringLiteral("DisciplineGrid[%1].Value").arg(rows)));
        // Looking up the row after the last must give null; together with the line above, this
        // fixes the exact number of rows on screen.
        QVERIFY(!form.pages()->itemWidget(QStringLiteral("DisciplineGrid[%1].Value").arg(rows + 1)));
        QCOMPARE(form.pages()->edition(), edition);
        // No row was lost, so the user is told nothing.
        QVERIFY(m_dialogs->information.isEmpty());
    }

    // A shorter grid cannot keep the rows past its end: the user is told which,
    // and whether a data file still holds them.
    void shorterGridNamesLostRows_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<QString>("savedAs"); // empty: never saved
        QTest::addColumn<bool>("editedAfter");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("where");
        const QString none = QStringLiteral("В файле данных её нет: она не была сохранена.");
        const QString noneMany = QStringLiteral("В файле данных их нет: они не были сохранены.");
        // Layout 1 ends at row 62: row 60 still fits and only 70 is lost, so the message uses the
        // singular.
        QTest::newRow("one row, no file") << QList<int>{60, 70} << "" << false
                                          << "Заполненная строка 70 в неё не поместилась и убрана с экрана." << none;
        // 63 is the first row past the new end and 94 the last of the old grid. The message names
        // the span from the first to the last lost row, even though only these two are filled.
        QTest::newRow("rows, no file") << QList<int>{63, 94} << "" << false
                                       << "Заполненные строки 63–94 в неё не поместились и убраны с экрана."
                                       << noneMany;
        // "%1" stands for the full file name. It is filled in by the test itself, because Qt Test
        // runs the data function before init() has created the folder.
        QTest::newRow("rows, saved") << QList<int>{63, 94} << "saved.sup" << false
                                     << "Заполненные строки 63–94 в неё не поместились и убраны с экрана."
                                     << "Они остаются в файле данных\n%1,\nпока он не сохранён заново.";
        QTest::newRow("one row, saved") << QList<int>{70} << "saved.sup" << false
                                        << "Заполненная строка 70 в неё не поместилась и убрана с экрана."
                                        << "Она остаётся в файле данных\n%1,\nпока он не сохранён заново.";
        QTest::newRow("typed after saving") << QList<int>{70} << "saved.sup" << true
                                            << "Заполненная строка 70 в неё не поместилась и убрана с экрана." << none;
    }
    void shorterGridNamesLostRows()
    {
        QFETCH(QList<int>, filled);
        QFETCH(QString, savedAs);
        QFETCH(bool, editedAfter);
        QFETCH(QString, rows);
        QFETCH(QString, where);
        writeIni({{QStringLiteral("mode_N_Discipl"), 4}, {QStringLiteral("SuplentVersion"), 2}});
        TMainForm form(options());
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 94);
        for (int row : filled)
            form.record().setCell(Grid::DisciplineGrid, row, GridColumn::Discipline, QStringLiteral("Химия"));
        form.pages()->loadFromRecord();
        // Tells the form about cells that were set behind its back, so that it counts the record
        // as modified.
        form.recordChanged();
        const QString saved = savedAs.isEmpty() ? QString() : m_dir->filePath(savedAs);
        if (!saved.isEmpty()) {
            // The stub gives this name when the save command asks for one.
            m_dialogs->saveAnswers.push_back(saved);
            QVERIFY(form.mnSaveClick());
        }
        // Nothing differs in content, but the record counts as changed since the save, so the
        // message may no longer point to the file.
        if (editedAfter)
            form.recordChanged();
        Seen seen;
        answerDialog(seen, [](TSettings &d) { pick(d, "SetRGoxSup", 1); });
        form.mnSettingsClick();
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), 62);
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 60, GridColumn::Discipline),
                 filled.contains(60) ? QStringLiteral("Химия") : QString());
        // Comparing the whole list also proves that exactly one message appeared: the new row
        // count, then the lost rows, then where they can still be found.
        QCOMPARE(m_dialogs->information,
                 QStringList{QStringLiteral("В таблице дисциплин второй страницы теперь 62 строки.\n") + rows + u'\n'
                             + (where.contains(QStringLiteral("%1")) ? where.arg(saved) : where)});
        // Also true for a record saved just before, because dropping rows is itself a change
        // against the file.
        QVERIFY(form.isModified());
    }

    // A new edition arranges the pages for it: the toolbar also runs the radio-group
    // reactions (rgQualifyNPO to "3 строки" above edition 0), the menu does not.
    void editionChanged_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("qualifyNpo");
        QTest::newRow("menu 0 -> 1") << false << 0 << 1 << 0;
        QTest::newRow("toolbar 0 -> 1") << true << 0 << 1 << 1;
        QTest::newRow("menu 2 -> 0") << false << 2 << 0 << 0;
        // The reactions run here as well, but edition 0 leaves the group at its first item.
        QTest::newRow("toolbar 2 -> 0") << true << 2 << 0 << 0;
        QTest::newRow("toolbar 1 -> 2") << true << 1 << 2 << 1;
    }

    void editionChanged()
    {
        QFETCH(bool, toolbar);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, qualifyNpo);
        writeIni({{QStringLiteral("SuplentVersion"), from}, {QStringLiteral("mode_N_Discipl"), 0}});
        TMainForm form(options());
        auto *npo = form.findChild<RadioGroup *>(QStringLiteral("rgQualifyNPO"));
        QVERIFY(npo);
        // Starts at the first item, so a 1 afterwards can only come from the reactions.
        npo->setItemIndex(0);
        Seen seen;
        answerDialog(seen, [to](TSettings &d) { pick(d, "rgSuplentVersion", to); });
        if (toolbar)
            form.sbtSetClick();
        else
            form.mnSettingsClick();
        QVERIFY(seen.shown);
        QCOMPARE(form.settings().SuplentVersion, to);
        QCOMPARE(form.pages()->edition(), to);
        QCOMPARE(npo->itemIndex(), qualifyNpo);
        // Picking an edition also picks its grid layout: the grid follows.
        const int expectedRows = to == 0 ? 62 : to == 1 ? 58 : 54;
        QCOMPARE(form.record().rows(Grid::DisciplineGrid), expectedRows);
        // Only "2007 / 2008" explains itself, through the window's message box.
        QCOMPARE(m_dialogs->information.size(), to == 1 ? 1 : 0);
        bool exists = false;
        const IniFile ini = IniFile::load(iniPath(), &exists);
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("SuplentVersion"), -1), to);
    }

    // Nothing changed: no rebuild, the rows stay, the pages stay.
    void nothingChanged()
    {
        TMainForm form(options());
        form.record().setCell(Grid::DisciplineGrid, 3, GridColumn::Discipline, QStringLiteral("Право"));
        form.pages()->loadFromRecord();
        auto *npo = form.findChild<RadioGroup *>(QStringLiteral("rgQualifyNPO"));
        npo->setItemIndex(0);
        // The widget's address is kept: a rebuilt grid would have new cells, so finding the same
        // pointer afterwards shows that the grid was left alone.
        QWidget *cell = form.pages()->itemWidget(QStringLiteral("DisciplineGrid[3].Discipline"));
        Seen seen;
        answerDialog(seen);
        form.sbtSetClick();
        QVERIFY(seen.shown);
        QCOMPARE(form.pages()->itemWidget(QStringLiteral("DisciplineGrid[3].Discipline")), cell);
        // An unchanged edition must not trigger the toolbar's radio-group reactions, which would
        // have moved this to 1.
        QCOMPARE(npo->itemIndex(), 0);
        QVERIFY(!form.isModified());
    }

    // "Калибровка принтера...": an offset stored in the window goes into "Sup.ini" at once,
    // beside the older keys; closing without storing writes nothing.
    void calibrationCommand()
    {
        TMainForm form(options());
        auto *item = form.findChild<QAction *>(QStringLiteral("mnCalibration"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&Калибровка принтера..."));
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("mnService"))->actions().contains(item));

        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            auto *dialog = qobject_cast<TCalibrationDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            dialog->reject();
        });
        item->trigger();
        QVERIFY(shown);
        // Opening and closing the window has not created the file, so its presence after the
        // second round is due to the stored offset.
        QVERIFY(!QFile::exists(iniPath()));

        shown = false;
        QTimer::singleShot(0, [&shown] {
            auto *dialog = qobject_cast<TCalibrationDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            // The name is typed into the combo box instead of being picked, so the test does not
            // depend on the printers installed.
            dialog->findChild<QComboBox *>(QStringLiteral("cbCalibrationPrinter"))->setEditText(QStringLiteral("Office"));
            dialog->findChild<QDoubleSpinBox *>(QStringLiteral("sbLeftToA"))->setValue(31.0);
            dialog->findChild<QDoubleSpinBox *>(QStringLiteral("sbRightToB"))->setValue(29.0);
            dialog->findChild<QPushButton *>(QStringLiteral("btnSaveOffset"))->click();
            // Closed by rejecting on purpose: the offset was stored by the button and must outlast
            // this.
            dialog->reject();
        });
        item->trigger();
        QVERIFY(shown);
        const PrinterProfile *office = FindPrinterProfile(form.settings(), QStringLiteral("Office"));
        QVERIFY(office);
        // Distances of 31.0 and 29.0 give -4 across. The vertical fields were not touched, so that
        // offset stays 0.
        QCOMPARE(office->PrinterDeltaX, -4);
        QCOMPARE(office->PrinterDeltaY, 0);
        const IniFile ini = IniFile::load(iniPath());
        QCOMPARE(ini.readInteger(QStringLiteral("Printer Office"), QStringLiteral("PrinterDeltaX"), 0), -4);
        // The file did not exist before, so this key shows that the general settings were written
        // along with the printer's section.
        QVERIFY(ini.valueExists(QStringLiteral("Settings"), QStringLiteral("DiplomDeltaX")));
    }

    // The blank's scan chosen in the preview of a sheet goes into "Sup.ini" when the
    // preview closes, and the next preview of that sheet shows it again.
    void blankScanRememberedFromThePreview()
    {
        const QString png = m_dir->filePath(QStringLiteral("diplom.png"));
        QImage picture(210, 297, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The preview loads the scan from disk, so a real picture file is needed.
        QVERIFY(picture.save(png));
        MainFormOptions o = options();
        o.viewer = nullptr;  // the real preview
        TMainForm form(o);

        QString blank;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            // The result says whether the picture was accepted; it becomes `shown`, so a missing
            // preview and a refused picture both fail below.
            shown = preview->setBlankImage(png);
            preview->findChild<QDoubleSpinBox *>(QStringLiteral("sbBlankY"))->setValue(-2.5);
            // Read while the preview is still open, because this name forms the section title
            // "Blank ..." looked up in the file.
            blank = preview->blankScan().blank;
            preview->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        });
        form.mnPrintSheetDiplomClick();
        QVERIFY(shown);
        QVERIFY(blank.startsWith(QStringLiteral("diplom")));
        const IniFile ini = IniFile::load(iniPath());
        QCOMPARE(ini.readString(QStringLiteral("Blank ") + blank, QStringLiteral("Image")), png);
        // The shift is stored as a whole number in tenths: -2.5 in the spin box becomes -25.
        QCOMPARE(ini.readInteger(QStringLiteral("Blank ") + blank, QStringLiteral("ShiftY"), 0), -25);

        bool again = false;
        // The remembered scan is read beside the window before the preview shows: the
        // answer waits for the preview.
        QObject guard;
        std::function<void()> answer = [&] {
            auto *preview = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview) {
                // Tries again every 10 ms until the preview is the active modal window. The lambda
                // refers to itself through `answer`, which therefore has to be a named
                // std::function.
                QTimer::singleShot(10, &guard, answer);
                return;
            }
            // Both halves must return: the picture itself and the shift stored with it.
            again = preview->hasBlankImage() && preview->blankScan().shiftY == -25;
            preview->reject();
        };
        QTimer::singleShot(0, &guard, answer);
        form.mnPrintSheetDiplomClick();
        QVERIFY(again);
    }
};

QTEST_MAIN(TestSettingsCommands)
#include "tst_settingscommands.moc"
