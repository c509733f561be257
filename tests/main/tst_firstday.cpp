// A first day at the keyboard: the main window driven as a new user drives it, from a
// first start without settings to a saved file, and the small things that cost such a
// user data or time (keyboard order, start-up dates, names and hints, title, sizes,
// grade completion, file dialogs).
#include "datafile/datafile.h"
#include "document/catalogue.h"
#include "document/record.h"
#include "main/mainform.h"
#include "main/openfiledialog.h"
#include "main/pages/gradebox.h"
#include "main/resizerule.h"
#include "main/userdialogs.h"
#include "printing/report.h"
#include "printing/widgets/reportpreview.h"
#include "settings/inifile.h"

#include "../lists/recordingdialogs.h"
#include "stubdialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Where the keyboard goes: an open drop-down takes the keys, as on a real screen.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyTarget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Types text letter by letter (QTest::keyClicks takes Latin-1 only).
void type(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *target = keyTarget();
        QVERIFY(target);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// With SUPLENT_SCREENSHOT_DIR set, what the user sees is kept there as a picture to look at.
void keepScreenshot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("SUPLENT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void writeIni(const QString &path, const QList<std::pair<QString, int>> &values)
{
    IniFile ini;
    for (const auto &[key, value] : values)
        ini.writeInteger(QStringLiteral("Settings"), key, value);
    QVERIFY(ini.save(path));
}

// Runs `action` once the next modal dialog is up (inside its event loop).
void whenModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // A check that fails inside leaves the dialog open: it is closed after a while.
            QTimer::singleShot(3000, modal, [modal] {
                if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
                    dialog->reject();
            });
            action(modal);
        }
    });
    timer->start();
}

} // namespace

class TestFirstDay : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QTemporaryDir m_home;
    StubDialogs *m_dialogs = nullptr;
    StubViewer *m_viewer = nullptr;
    RecordingDialogs *m_listDialogs = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    MainFormOptions options(bool stubs = true) const
    {
        MainFormOptions o;
        o.programDir = m_dir->path();
        o.today = QDate(2012, 3, 5);
        if (stubs) {
            o.dialogs = m_dialogs;
            o.viewer = m_viewer;
            o.listDialogs = m_listDialogs;
        }
        return o;
    }

    template <typename T = QWidget>
    static T *child(const QObject &parent, const char *name)
    {
        return parent.findChild<T *>(QLatin1String(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A home of its own: Qt's file dialog remembers its folder there.
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    }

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

    // First start, three name lines with Tab, one grid row with a completed grade,
    // F2, a file name typed into the real save dialog, Enter.
    void keyboardOnlyFirstDay()
    {
        TMainForm form(options(false));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        keepScreenshot(&form, QStringLiteral("first-start"));
        // Typing starts in the first line of the name, and Tab goes line to line.
        QCOMPARE(focusName(), QStringLiteral("edStudentDiplom1"));
        type(QStringLiteral("Иванова"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Мария"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Сергеевна"));
        QCOMPARE(focusName(), QStringLiteral("edStudentDiplom3"));

        // To page 2 with Ctrl+Tab: the first row of the table takes the keyboard.
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form.pages()->currentPage(), DocumentPages::Page2);
        QCOMPARE(focusName(), QStringLiteral("DisciplineGrid[1].Discipline"));
        type(QStringLiteral("Математика"));
        press(Qt::Key_Tab);
        type(QStringLiteral("120"));
        press(Qt::Key_Tab);
        type(QStringLiteral("отл"));
        press(Qt::Key_Tab);

        // F2, a name over the one proposed, Enter.
        QString proposed;
        whenModal([&proposed](QWidget *modal) {
            auto *dialog = dynamic_cast<OpenFileDialog *>(modal);
            QVERIFY(dialog);
            // The window system hands the keyboard to the dialog; the name field has it.
            dialog->activateWindow();
            QTRY_VERIFY(dialog->isActiveWindow());
            auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(name);
            QCOMPARE(name->objectName(), QStringLiteral("edFileName"));
            proposed = name->text();
            keepScreenshot(dialog, QStringLiteral("save-dialog"));
            // The name proposed is selected: typing replaces it.
            type(QStringLiteral("Иванова"));
            press(Qt::Key_Return);
        });
        press(Qt::Key_F2);
        QCOMPARE(proposed, QStringLiteral("Иванова Мария Сергеевна"));

        const QString saved = path(QStringLiteral("Иванова.sup"));
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(!form.isModified());
        QVERIFY(form.windowTitle().startsWith(QStringLiteral("Иванова М. С. — Иванова.sup")));

        Record read;
        read.createGrids(form.record().rows(Grid::DisciplineGrid), form.grades());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        DataFileOptions fileOptions;
        fileOptions.edition = 2;
        fileOptions.gridLines = form.record().rows(Grid::DisciplineGrid);
        QVERIFY(ReadDataFile(file, read, DataFileVariant::Current, fileOptions));
        QCOMPARE(read.text(Field::edStudentDiplom1), QStringLiteral("Иванова"));
        QCOMPARE(read.text(Field::edStudentDiplom2), QStringLiteral("Мария"));
        QCOMPARE(read.text(Field::edStudentDiplom3), QStringLiteral("Сергеевна"));
        QCOMPARE(read.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QStringLiteral("Математика"));
        QCOMPARE(read.cell(Grid::DisciplineGrid, 1, GridColumn::AudTime), QStringLiteral("120"));
        QCOMPARE(read.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("5 (отлично)"));
        QVERIFY(read.cell(Grid::DisciplineGrid, 2, GridColumn::Discipline).isEmpty());

        // No style box took a keystroke.
        for (QCheckBox *box : form.findChildren<QCheckBox *>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QVERIFY(!child(form, "edStudentDiplom1")->font().bold());
        QVERIFY(!form.settings().Bold_Diplom3);
    }

    // Tab goes from line to line in reading order in every edition; the style boxes
    // come after the page's fields.
    void tabOrderSkipsStyleBoxes_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("edition 0") << 0
                                   << QStringList{"edTownDiplom", "edSchoolDiplom1", "edSchoolDiplom2",
                                                  "edPresentDateDiplom", "edStudentDiplom1", "edStudentDiplom2",
                                                  "edQualifyDiplom1"};
        QTest::newRow("edition 1") << 1
                                   << QStringList{"edStudentDiplom1", "edStudentDiplom2", "edQualifyDiplom1"};
        QTest::newRow("edition 2") << 2
                                   << QStringList{"edStudentDiplom1", "edStudentDiplom2", "edStudentDiplom3",
                                                  "edTownDiplom0", "edTownDiplom"};
    }
    void tabOrderSkipsStyleBoxes()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, chain);
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SuplentVersion"), edition}});
        TMainForm form(options());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        child(form, chain.first().toLatin1().constData())->setFocus();
        for (qsizetype i = 1; i < chain.size(); ++i) {
            press(Qt::Key_Tab);
            QCOMPARE(focusName(), chain.at(i));
        }
        // The boxes are still reached by the keyboard, after the last control of the page.
        child(form, "bbPrintSheet3")->setFocus();
        QStringList after;
        for (int i = 0; i < 6; ++i) {
            press(Qt::Key_Tab);
            after << focusName();
        }
        QVERIFY2(after.contains(QStringLiteral("cbBold_Diplom3")), qPrintable(after.join(u',')));
    }

    // At start the keyboard is in the first field of the page in front, not in the
    // path of the students list.
    void focusAtStart_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("first");
        QTest::newRow("edition 0") << 0 << "edTownDiplom";
        QTest::newRow("edition 2") << 2 << "edStudentDiplom1";
    }
    void focusAtStart()
    {
        QFETCH(int, edition);
        QFETCH(QString, first);
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SuplentVersion"), edition}});
        TMainForm form(options());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(focusName(), first);
    }

    // Only dates of issue and decision start as today; a birth date, the year of the
    // previous document and the entry year start empty.
    void startupDates_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("today");  // name=text
        QTest::addColumn<QStringList>("empty");
        QTest::newRow("edition 2")
            << 2
            << QStringList{"edDateOutDiplom1=5", "edDateOutDiplom2=марта", "edDateOutDiplom=2012",
                           "edPresentDateDiplom=2012", "edEndLern3=2012", "edYearOut=2012", "edDate3=2012",
                           "edEntryNPO3=2012", "edDateOutCertificate=2012"}
            << QStringList{"edBirthDay", "edEntry2", "edDateOut", "edBirthDayNPO", "edEntryNPO2", "edDateOutNPO",
                           "edBirthDay4", "edNumToDipl4", "edDateOut4", "edBirthDay7", "edPresentDate7",
                           "edDateOut7", "edPrevDocum1", "edPrevDocumNPO1", "edPrevDocum41", "edPrevDocum71",
                           "edEntry41"};
        QTest::newRow("edition 0")
            << 0
            << QStringList{"edDateOut=05.03.2012", "edDateOut4=05.03.2012", "edPresentDate4=05.03.2012",
                           "edDateOutNPO=05.03.2012", "edDateOutDiplom=05.03.2012", "edPresentDate=2012"}
            << QStringList{"edBirthDay", "edPrevDocum1", "edBirthDay4"};
    }
    void startupDates()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, today);
        QFETCH(QStringList, empty);
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SuplentVersion"), edition}});
        TMainForm form(options());
        for (const QString &item : today)
            QCOMPARE(form.record().text(*FindItem(item.section(u'=', 0, 0))), item.section(u'=', 1));
        for (const QString &item : empty)
            QVERIFY2(form.record().text(*FindItem(item)).isEmpty(), qPrintable(item));
    }

    // The data file is called what it is, and a name with two parts is proposed too.
    void saveNamesTheStudentFile()
    {
        TMainForm form(options());
        QCOMPARE(child<QToolButton>(form, "sbtSave")->toolTip(), QStringLiteral("Сохранить файл студента..."));
        QCOMPARE(child<QToolButton>(form, "sbtOpen")->toolTip(), QStringLiteral("Открыть файл студента..."));
        child<QLineEdit>(form, "edStudentDiplom1")->setText(QStringLiteral("Иванова"));
        child<QLineEdit>(form, "edStudentDiplom2")->setText(QStringLiteral("Мария"));
        form.mnSaveClick(); // cancelled
        const FileDialogRequest &save = m_dialogs->saveRequests.constLast();
        QCOMPARE(save.fileName, QStringLiteral("Иванова Мария"));
        QCOMPARE(save.filters, QStringLiteral("Файл студента (*.sup)|*.sup"));
        QVERIFY(!save.filters.contains(QStringLiteral("настро")));

        // The open command first offers to save the names typed: not now.
        m_dialogs->questionAnswers.push_back(UserDialogs::Answer::No);
        form.mnOpenClick(); // cancelled
        QCOMPARE(m_dialogs->openRequests.size(), 1);
        QVERIFY(m_dialogs->openRequests.constLast().fileName.isEmpty());
        QVERIFY(!m_dialogs->openRequests.constLast().filters.contains(QStringLiteral("настро")));
    }

    // Placeholders follow the edition's meaning of a line; the scratch box names the
    // lines "<< Перенести" fills.
    void hintsFollowTheEdition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("placeholders"); // name=placeholder, empty: none
        QTest::addColumn<QString>("scratchNames");
        QTest::newRow("edition 2")
            << 2
            << QStringList{"edStudentDiplom1=фамилия", "edStudentDiplom2=имя", "edStudentDiplom3=отчество",
                           "edEntry2=день", "edDateOut=месяца", "edBirthDay=год", "edTimeLern2=базовой / углублённой",
                           "edNumToDipl4=день", "edPresentDate7=день", "edEntryNPO2=день"}
            << "учебного заведения";
        QTest::newRow("edition 0")
            << 0 << QStringList{"edEntry2=", "edDateOut=", "edBirthDay=", "edStudentDiplom1=", "edNumToDipl4="}
            << "экзамен";
    }
    void hintsFollowTheEdition()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, placeholders);
        QFETCH(QString, scratchNames);
        // Start in edition 2 and switch, so hints of another edition must go.
        TMainForm form(options());
        form.pages()->applyEdition(edition, 255, true);
        for (const QString &item : placeholders) {
            auto *edit = qobject_cast<QLineEdit *>(form.pages()->itemWidget(item.section(u'=', 0, 0)));
            QVERIFY2(edit, qPrintable(item));
            QCOMPARE(edit->placeholderText(), item.section(u'=', 1));
        }
        for (const char *memo : {"memoExamMore", "memoExamMoreNPO"}) {
            auto *scratch = qobject_cast<QPlainTextEdit *>(form.pages()->itemWidget(QLatin1String(memo)));
            QVERIFY(scratch);
            QVERIFY2(scratch->placeholderText().contains(scratchNames), qPrintable(scratch->placeholderText()));
        }
        QCOMPARE(child<QLabel>(form, "lbMemoExamMore")->text(), QStringLiteral("Черновик для строк слева:"));
        for (const char *button : {"btnAddExamMoreFromMemo", "btnAddExamMoreFromMemoNPO"})
            QVERIFY(form.pages()->findChild<QWidget *>(QLatin1String(button))->toolTip().contains(scratchNames));
    }

    // The window title names the student and the file, and marks unsaved changes.
    void titleNamesStudentAndFile()
    {
        TMainForm form(options());
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.windowTitle(), QStringLiteral("Приложение к диплому (v5.0.2.373)[*]"));
        child<QLineEdit>(form, "edStudentDiplom1")->setText(QStringLiteral("Иванова"));
        child<QLineEdit>(form, "edStudentDiplom2")->setText(QStringLiteral("Мария"));
        child<QLineEdit>(form, "edStudentDiplom3")->setText(QStringLiteral("Сергеевна"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Иванова М. С.[*] — Приложение к диплому (v5.0.2.373)"));
        QVERIFY(form.isWindowModified());

        const QString file = path(QStringLiteral("Иванова.sup"));
        m_dialogs->saveAnswers.push_back(file);
        QVERIFY(form.mnSaveClick());
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Иванова М. С. — Иванова.sup[*] — Приложение к диплому (v5.0.2.373)"));
        QVERIFY(!form.isWindowModified());

        // Save to PDF proposes the student and the sheet, beside the data file.
        form.mnPrintSheetDiplomClick();
        form.mnPrintSheet2Click();
        QCOMPARE(m_viewer->pdfFileNames,
                 (QStringList{path(QStringLiteral("Иванова М. С. — Диплом.pdf")),
                              path(QStringLiteral("Иванова М. С. — Приложение, стр. 2.pdf"))}));
    }

    // The size at start: a whole page on a first start; a stored size within the
    // screen, however absurd it is.
    void startSize_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("fits") << QSize(1100, 800) << QSize(1920, 1050) << QSize(1100, 800) << false;
        QTest::newRow("too wide") << QSize(1300, 700) << QSize(1024, 740) << QSize(1024, 700) << true;
        QTest::newRow("absurd") << QSize(2147483647, 2147483647) << QSize(1280, 984) << QSize(1280, 984) << true;
        QTest::newRow("below the minimum") << QSize(300, 200) << QSize(1280, 984) << QSize(600, 480) << false;
        QTest::newRow("screen unknown") << QSize(900, 700) << QSize() << QSize(900, 700) << false;
    }
    void startSize()
    {
        QFETCH(QSize, wanted);
        QFETCH(QSize, screen);
        QFETCH(QSize, size);
        QFETCH(bool, maximized);
        const StartSize start = StartWindowSize(wanted, screen);
        QCOMPARE(start.size, size);
        QCOMPARE(start.maximized, maximized);
    }

    void windowSizeAtStart_data()
    {
        QTest::addColumn<QList<int>>("stored"); // MainWidth, MainHeigh; empty: none
        QTest::newRow("first start") << QList<int>{};
        QTest::newRow("absurd size stored") << QList<int>{2147483647, 2147483647};
    }
    void windowSizeAtStart()
    {
        QFETCH(QList<int>, stored);
        if (!stored.isEmpty())
            writeIni(path(QStringLiteral("Sup.ini")),
                     {{QStringLiteral("MainWidth"), stored[0]}, {QStringLiteral("MainHeigh"), stored[1]}});
        TMainForm form(options());
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(form.width() <= screen.width() && form.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(form.width()).arg(form.height())));
        // Bigger than the old 600 x 480, so tabs and toolbar captions are whole.
        QVERIFY(form.width() > 600 && form.height() > 480);
        if (stored.isEmpty() && screen.width() >= FullCaptionsWidth + 50 && screen.height() >= 900)
            QVERIFY(!form.isMaximized());
        else
            QVERIFY(form.windowState() & Qt::WindowMaximized);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.width() <= screen.width() && form.height() <= screen.height());
    }

    // Typing in a grade box offers the entries that contain the text; Tab takes the
    // first, Escape keeps what was typed, an entry typed whole stays.
    void gradeCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("отл, Tab") << "отл" << Qt::Key_Tab << "5 (отлично)";
        QTest::newRow("хор, Enter") << "хор" << Qt::Key_Return << "4 (хорошо)";
        QTest::newRow("an entry typed whole") << "отлично" << Qt::Key_Tab << "отлично";
        QTest::newRow("Escape keeps the text") << "отл" << Qt::Key_Escape << "отл";
        QTest::newRow("no entry contains it") << "неявка" << Qt::Key_Tab << "неявка";
    }
    void gradeCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(Qt::Key, key);
        QFETCH(QString, result);
        TMainForm form(options());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.pages()->setCurrentPage(DocumentPages::Page2);
        QWidget *cell = form.pages()->itemWidget(QStringLiteral("DisciplineGrid[3].Value"));
        cell->setFocus();
        type(typed);
        press(key);
        QCOMPARE(form.record().cell(Grid::DisciplineGrid, 3, GridColumn::Value), result);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void escapeClosesTheGradeList()
    {
        TMainForm form(options());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.pages()->setCurrentPage(DocumentPages::Page2);
        auto *cell = qobject_cast<pages::GradeBox *>(form.pages()->itemWidget(QStringLiteral("DisciplineGrid[2].Value")));
        QVERIFY(cell);
        cell->setFocus();
        press(Qt::Key_F4);
        QVERIFY(cell->entryList());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!cell->entryList());
        QVERIFY(cell->text().isEmpty());
    }

    // "Студент из списка..." without a list file says what to do and asks for the file.
    void studentsListWithoutFile()
    {
        TMainForm form(options());
        child<QLineEdit>(form, "edPath2CSV")->clear();
        form.mnStudentsListClick(); // the file dialog is cancelled: no empty window
        QCOMPARE(m_listDialogs->shown.size(), 1);
        QCOMPARE(m_listDialogs->shown.first().kind, QStringLiteral("information"));
        QVERIFY(m_listDialogs->shown.first().text.contains(QStringLiteral("Выберите")));
        QCOMPARE(m_listDialogs->fileRequests.size(), 1);
        QVERIFY(child<QLineEdit>(form, "edPath2CSV")->text().isEmpty());
    }

    // One name for the certificate, and no misspelling on any page in any edition.
    void captionsReadRight_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("edition 0") << 0;
        QTest::newRow("edition 1") << 1;
        QTest::newRow("edition 2") << 2;
    }
    void captionsReadRight()
    {
        QFETCH(int, edition);
        TMainForm form(options());
        form.pages()->applyEdition(edition, 255, true);
        QStringList texts;
        for (QAction *a : form.findChildren<QAction *>())
            texts << a->text() << a->toolTip();
        for (QWidget *w : form.findChildren<QWidget *>()) {
            texts << w->toolTip();
            if (auto *label = qobject_cast<QLabel *>(w))
                texts << label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                texts << button->text();
        }
        for (const char *wrong : {"Сертификат", "шрифит", "Госудаврств", "производствуен", "колечеств",
                                     "отсутсв", "настроек (*.sup)", "Открыть настройки", "Сохранить настройки"}) {
            for (const QString &text : std::as_const(texts))
                QVERIFY2(!text.contains(QString::fromUtf8(wrong)), qPrintable(text));
        }
        QCOMPARE(child<QAction>(form, "mnPrintSheetCertificate")->text(), QStringLiteral("Печать Свидетельства..."));
        QCOMPARE(child<QAction>(form, "mnPrintSheet7")->text(),
                 QStringLiteral("Печать 1-й стр. Приложения к Свидетельству..."));
    }

    // Edition 0 (edition 1 has no order date): the order date of the academic page
    // shows its whole text.
    void orderDateFits_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("edition 0") << 0;
    }
    void orderDateFits()
    {
        QFETCH(int, edition);
        writeIni(path(QStringLiteral("Sup.ini")), {{QStringLiteral("SuplentVersion"), edition}});
        TMainForm form(options());
        form.show();
        form.pages()->setCurrentPage(DocumentPages::AcademPage);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *date = qobject_cast<QLineEdit *>(form.pages()->itemWidget(QStringLiteral("edPresentDate4")));
        QVERIFY(date && date->isVisible());
        QCOMPARE(date->text(), QStringLiteral("05.03.2012"));
        // The text area of the line: its width less frame and text margins.
        const int room = date->width() - 2 * date->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        QVERIFY2(date->fontMetrics().horizontalAdvance(date->text()) <= room,
                 qPrintable(QStringLiteral("%1 > %2").arg(date->fontMetrics().horizontalAdvance(date->text())).arg(room)));
    }

    // Coming back to a table page shows its heading.
    void tablePagesOpenAtTheirTop()
    {
        TMainForm form(options());
        form.resize(900, 600);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (DocumentPages::Page p : {DocumentPages::Page2, DocumentPages::Page3}) {
            form.pages()->setCurrentPage(p);
            auto *scroll = qobject_cast<QScrollArea *>(form.pages()->page(p));
            QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            form.pages()->setCurrentPage(DocumentPages::DiplomPage);
            form.pages()->setCurrentPage(p);
            QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        }
    }

    // Without a printer the disabled print button says why; with one, the print dialog
    // offers only the page choices that work.
    void printChoices()
    {
        Report report;
        report.ResetReport();
        ReportPreviewDialog preview(report);
        auto *print = child<QPushButton>(preview, "btnPrint");
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            QVERIFY(!print->isEnabled());
            QVERIFY(print->toolTip().contains(QStringLiteral("не установлен ни один принтер")));
            return;
        }
        QStringList shown;
        whenModal([&shown](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("ReportPrintDialog"));
            // Qt keeps the options part folded until asked: what is offered is what
            // is not hidden on purpose.
            for (QRadioButton *choice : modal->findChildren<QRadioButton *>())
                if (!choice->isHidden())
                    shown << choice->objectName();
            QVERIFY(modal->findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"))->isHidden());
            static_cast<QDialog *>(modal)->reject();
        });
        preview.show();
        print->click();
        QVERIFY2(shown.contains(QStringLiteral("printAll")), qPrintable(shown.join(u',')));
        QVERIFY2(shown.contains(QStringLiteral("printRange")), qPrintable(shown.join(u',')));
        QVERIFY2(!shown.contains(QStringLiteral("pagesRadioButton")), qPrintable(shown.join(u',')));
    }

    // The file dialogs start in the folder asked for, whatever folder Qt remembers.
    void fileDialogStartsInTheFolderAsked()
    {
        QSettings remembered(QSettings::UserScope, QStringLiteral("QtProject"));
        remembered.setValue(QStringLiteral("FileDialog/lastVisited"),
                            QUrl::fromLocalFile(m_home.filePath(QStringLiteral("elsewhere"))));
        remembered.sync();
        QDir(m_home.path()).mkpath(QStringLiteral("elsewhere"));

        QtUserDialogs dialogs;
        FileDialogRequest request;
        // The save dialog lists folders itself, as the open dialog does; what Qt's dialog
        // remembers never decides where it starts.
        request.title = QStringLiteral("Сохранить");
        request.folder = m_dir->path();
        request.filters = QStringLiteral("Файл студента (*.sup)|*.sup");
        QString shownFolder;
        whenModal([&shownFolder](QWidget *modal) {
            auto *dialog = dynamic_cast<OpenFileDialog *>(modal);
            QVERIFY(dialog);
            shownFolder = QDir(dialog->folder()).absolutePath();
            dialog->reject();
        });
        QVERIFY(dialogs.saveFileName(nullptr, request).isEmpty());
        QCOMPARE(shownFolder, QDir(m_dir->path()).absolutePath());
        QCOMPARE(StartFolder(QString()), QDir::homePath());
    }
};

QTEST_MAIN(TestFirstDay)
#include "tst_firstday.moc"
