#include "main/mainform.h"

#include "batch/widgets/batchprintdialog.h"
#include "register/widgets/registerdialog.h"
#include "datafile/datafile.h"
#include "datafile/filelock.h"
#include "datafile/names.h"
#include "datafile/opendatafile.h"
#include "printing/overflow.h"
#include "printing/report.h"
#include "printing/widgets/reportpreview.h"
#include "document/dates.h"
#include "document/fieldrules.h"
#include "document/grades.h"
#include "main/aboutdialog.h"
#include "main/appinfo.h"
#include "main/copytriggers.h"
#include "main/helpwindow.h"
#include "main/icons.h"
#include "main/pages/arrangement.h"
#include "main/platform.h"
#include "main/printcommands.h"
#include "main/reportviewer.h"
#include "printing/widgets/calibrationdialog.h"
#include "main/resizerule.h"
#include "main/userdialogs.h"
#include "settings/inifile.h"
#include "settings/settingsmerge.h"
#include "settings/widgets/settingsdialog.h"
#include "lists/widgets/listdialogs.h"
#include "lists/widgets/listfileedit.h"
#include "text/fileio.h"
#include "text/nativenames.h"
#include "text/strings.h"
#include "widgets/keyboardback.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Arrangement of the window's top part, in pixels of the central widget.
constexpr int PanelHeight = 34;
constexpr int ButtonTop = 3;
constexpr int ButtonHeight = 28;
constexpr int PictureButtonWidth = 28;
constexpr int StudentBoxTop = PanelHeight;
constexpr int StudentBoxHeight = 44;
constexpr int PagesTop = StudentBoxTop + StudentBoxHeight + 2;
constexpr int PagesLeft = 4;
constexpr int AboutWidth = 26;
constexpr int ExitWidth = 72;

const QString OpenTitle = QStringLiteral("Открыть состояние из...");
const QString OpenFilters =
    QStringLiteral("Файл студента (*.sup)|*.sup|Текст CSV (*.CSV)|*.csv|Все файлы (*.*)|*.*");
const QString SaveTitle = QStringLiteral("Сохранить текущее состояние как...");
const QString SaveFilters = QStringLiteral("Файл студента (*.sup)|*.sup");
const QString DataFileSuffix = QStringLiteral("sup");
const QString ErrorTitle = QStringLiteral("Ошибка");

// Why a file could not be written, as far as the file system tells.
QString WriteProblem(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("Папка не существует.");
    if (!folder.isWritable())
        return QStringLiteral("Нет прав на запись в папку.");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("Файл защищён от записи.");
    return QString();
}

// "NAME (2).sup", "NAME (3).sup", ...: the first name beside `path` no file has.
QString FreeFileName(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate =
            info.dir().filePath(info.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix);
        if (!NativeFileExists(NativeFileName(candidate)))
            return candidate;
    }
}

QString WithReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

} // namespace

TMainForm::TMainForm(const MainFormOptions &options, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(appinfo::designCaption());
    setMinimumSize(MinimumWindowWidth, MinimumWindowHeight);
    resize(600, 500);
    FormCreate(options);
}

TMainForm::~TMainForm()
{
    // The pages outlive this part of the window while QWidget deletes its children; a
    // tab change they signal then must not reach a window that is half destroyed.
    if (m_pages)
        m_pages->disconnect(this);
    if (!m_lockedFile.isEmpty())
        ReleaseLock(m_lockedFile);
}

QString TMainForm::settingsFile() const
{
    return JoinPath(m_settingsDir, appinfo::settingsFileName());
}

// Start-up, in this order: caption, start-up guard, settings, line groups and grids,
// visible page, edition layout, start-up defaults, dialog folders, desktop
// registration, the data file named on the command line, the resize rule.
void TMainForm::FormCreate(const MainFormOptions &options)
{
    // 1. Version in the application title and the caption.
    m_applicationTitle = appinfo::applicationTitle() + appinfo::versionSuffix();
    setWindowTitle(windowTitle() + appinfo::versionSuffix());

    m_dialogs = options.dialogs;
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<QtUserDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    m_listDialogs = options.listDialogs;
    if (!m_listDialogs) {
        m_ownListDialogs = std::make_unique<QtListDialogs>();
        m_listDialogs = m_ownListDialogs.get();
    }
    m_today = options.today;
    m_viewer = options.viewer;
    if (!m_viewer) {
        m_ownViewer = std::make_unique<PreviewReportViewer>(
            [this](const ItemRef &item) { return m_pages->itemCaption(item); },
            [this](const ItemRef &item) { m_pages->goToItem(item); }, &m_settings,
            [this] { writeSettingsFile(); });
        m_viewer = m_ownViewer.get();
    }

    // 2.-3. The program folder and its settings (the start-up guard is on from the
    // creation of the pages until the diploma page is first arranged).
    m_programDir = options.programDir;
    m_settingsDir = options.settingsDir.isEmpty() ? SettingsFolder(m_programDir, UserConfigFolder())
                                                  : options.settingsDir;
    // Read once: the settings and whether a size is stored both come from this
    // reading of the user's "Sup.ini" over the system layer (an administrator's
    // settings); until she has one, the layer over the "Sup.ini" shipped with the program.
    m_systemSettings = SystemSettingsLayer();
    bool fromFile = false;
    const IniFile stored = LoadProgramSettingsDocument(m_settingsDir, m_programDir, m_systemSettings, &fromFile);
    if (fromFile)
        LoadSettings(m_settings, stored, true, m_programDir);
    else
        AssignNoFileSettings(m_settings, true);
    m_settingsBase = m_settings;
    // A first start (no size stored) gets a size that shows a whole page, once the pages exist.
    const bool sizeStored = fromFile && stored.valueExists(QStringLiteral("Settings"), QStringLiteral("MainWidth"))
                            && stored.valueExists(QStringLiteral("Settings"), QStringLiteral("MainHeigh"));

    // 4. Line groups and grids; the pages arrange pages 2 and 3 for the edition.
    m_grades = LoadGradeList(m_programDir);
    m_record.createGrids(m_settings.GridLineCount, m_grades);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClient"));
    setCentralWidget(central);
    createMenu();
    createToolbar(central);
    createStudentBox(central);
    createListCommands();
    m_pages = new DocumentPages(m_record, m_settings, central,
                                options.buildPagesWhenNeeded ? DocumentPages::Building::WhenNeeded
                                                             : DocumentPages::Building::AllAtOnce);
    if (!fromFile)
        m_pages->resetCertificateChoices();
    connect(m_pages, &DocumentPages::recordEdited, this, &TMainForm::recordChanged);
    connect(m_pages, &DocumentPages::printRequested, this, &TMainForm::onPrintRequested);
    connect(m_pages, &DocumentPages::fieldLeft, this, &TMainForm::fieldExit);
    connect(m_pages, &DocumentPages::copyRequested, this, &TMainForm::runCopyCommand);
    createWorkdayHelpers();
    m_path2Csv->setText(m_settings.Path2CSV);

    // 5. "Диплом" in front, every page at its top, cbTrial "прошел".
    m_pages->setCurrentPage(DocumentPages::DiplomPage);
    m_pages->scrollAllToTop();
    m_record.setTrial(0);

    // 6. The edition's arrangement and the radio-group reactions.
    m_pages->applyEdition(m_settings.SuplentVersion, 0, true);

    // 7. Dates of today; both birth-date patterns of the students list.
    ApplyStartupDefaults(m_record, m_settings.SuplentVersion,
                         options.today.isValid() ? options.today : QDate::currentDate());
    m_settings.DateFormatBithDay = QStringLiteral("dd.mm.yy");
    m_settings.DateFormatBithDayCopy = QStringLiteral("dd.mm.yy");

    // 8. The open and save dialogs start in the program folder; an installed
    // program's folder (/usr/bin) holds no data files, so they start at home then.
    m_openFolder = UserStartFolder(m_programDir);
    m_saveFolder = m_openFolder;

    // 9. The data-file type is known to the desktop: an installed program brings its
    // own entries, so only one run from its build folder writes the user's copies.
    if (!options.desktopDataHome.isEmpty() && !QFileInfo::exists(InstalledDesktopEntryPath(m_programDir))) {
        const QString programFile = options.programFile.isEmpty()
                                        ? JoinPath(m_programDir, QStringLiteral("Suplent"))
                                        : options.programFile;
        RegisterDataFileType(programFile, options.desktopDataHome, options.refreshDesktopCaches);
    } else if (!options.desktopDataHome.isEmpty()) {
        // The user's entries an earlier unpacked copy left would hide the package's
        // ones and open files with a program that is gone: those go.
        RemoveStaleDesktopEntries(options.desktopDataHome, options.refreshDesktopCaches);
    }

    m_pages->loadFromRecord();

    // 10. A data file named on the command line, read without its companion settings.
    if (!options.arguments.isEmpty() && !options.arguments.constFirst().isEmpty()) {
        // A relative name is the user's, from the folder the program was started in
        // (a shell in the user's folder), never from the program's own folder.
        const QString name = ResolveDataFileArgument(options.arguments.constFirst(), QDir::currentPath());
        m_currentFileName = ReadableFileName(NativeFileName(name));
        if (QFileInfo(name).isFile() || !QtReachesFileName(name))
            openDataFile(name, DataFileVariant::Current, false);
        else if (QFileInfo::exists(name))
            showError(QStringLiteral("Это не файл данных, а папка или устройство:\n%1").arg(m_currentFileName));
        else
            m_dialogs->showInformation(this, m_applicationTitle,
                                       QStringLiteral("Файл не найден:\n%1\nОкно открыто без данных; "
                                                      "«Сохранить» (F2) запишет их под этим именем.")
                                           .arg(m_currentFileName));
    }

    // Nothing typed yet: the start-up texts are no unsaved work.
    setModified(false);
    m_created = true;

    // The window's size (clamped to the screen), then 11. the resize rule once.
    applyWindowSize(sizeStored ? QSize(m_settings.MainWidth, m_settings.MainHeigh) : QSize());
    FormResize();
    updateTitle();

    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && !isMaximized()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // Typing starts in the first field of the page in front.
    m_pages->focusFirstField();
}

void TMainForm::applyWindowSize(const QSize &stored)
{
    QSize wanted = stored;
    if (wanted.isEmpty()) {
        // The page in front whole, and room for the tabs and the toolbar's full captions.
        QWidget *content = static_cast<QScrollArea *>(m_pages->page(m_pages->currentPage()))->widget();
        const QSize page = content->sizeHint();
        const int chrome = menuBar()->sizeHint().height() + PagesTop + m_pages->tabBar()->sizeHint().height() + 24;
        wanted = QSize(std::max({page.width() + 2 * PagesLeft + 24, m_pages->tabBar()->sizeHint().width() + 16,
                                 FullCaptionsWidth}),
                       page.height() + chrome);
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const StartSize start = StartWindowSize(wanted, screen ? screen->availableGeometry().size() : QSize());
    resize(start.size);
    // A window closed maximised starts maximised, over its size before.
    if (start.maximized || (!stored.isEmpty() && m_settings.MainMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::recordChanged()
{
    setModified(true);
    // The student's name may be what changed.
    updateTitle();
}

void TMainForm::setModified(bool modified)
{
    m_modified = modified;
    setWindowModified(modified);
}

void TMainForm::updateTitle()
{
    QStringList parts;
    if (const QString student = StudentShortName(m_record, m_settings.SuplentVersion); !student.isEmpty())
        parts << student;
    if (!m_recordFile.isEmpty()) {
        QString file = QFileInfo(m_recordFile).fileName();
        if (m_readOnly)
            file += QStringLiteral(" (только чтение)");
        else if (m_unlocked)
            file += QStringLiteral(" (без блокировки)");
        parts << file;
    } else if (m_newGroupStudent) {
        parts << QStringLiteral("новый студент группы, файл ещё не сохранён");
    }
    QString title = appinfo::designCaption() + appinfo::versionSuffix();
    if (!parts.isEmpty())
        title = parts.join(QStringLiteral(" — ")) + QStringLiteral("[*] — ") + title;
    else
        title += QStringLiteral("[*]");
    setWindowTitle(title);
}

// A copy command works on the record; the pages then show what it wrote. Only a
// command that changed something leaves unsaved work behind.
void TMainForm::runCopyCommand(CopyCommand command)
{
    const Record before = m_record;
    RunCopyCommand(command, m_record, m_settings);
    int changed = 0;
    for (const ItemRef &item : AllItems())
        changed += m_record.text(item) != before.text(item) ? 1 : 0;
    showStatus(CopyCommandSummary(command, changed));
    if (m_record == before)
        return;
    m_pages->loadFromRecord();
    recordChanged();
}

void TMainForm::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainSetMenu"));

    auto add = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto line = [](QMenu *menu, const char *name) { menu->addSeparator()->setObjectName(QLatin1String(name)); };

    m_fileMenu = bar->addMenu(QStringLiteral("&Файл"));
    m_fileMenu->setObjectName(QStringLiteral("mnFile"));
    add(m_fileMenu, "mnOpen", OpenCommandCaption(DataFileVariant::Current), &TMainForm::mnOpenClick)
        ->setShortcut(QKeySequence(Qt::Key_F3));
    add(m_fileMenu, "mnOpenOldInNew", OpenCommandCaption(DataFileVariant::OldLayout86),
        &TMainForm::mnOpenOldInNewClick);
    add(m_fileMenu, "mnOpenOldInNew2", OpenCommandCaption(DataFileVariant::Version412),
        &TMainForm::mnOpenOldInNew2Click);
    add(m_fileMenu, "mnOpenOldInNew3", OpenCommandCaption(DataFileVariant::Version422),
        &TMainForm::mnOpenOldInNew3Click);
    add(m_fileMenu, "mnOpenOldInNew4", OpenCommandCaption(DataFileVariant::Version4233),
        &TMainForm::mnOpenOldInNew4Click);
    line(m_fileMenu, "mnLine");
    add(m_fileMenu, "mnRunConverter",
        QStringLiteral("Конвертировать данные (преобразовать данные из других версий)..."),
        &TMainForm::mnRunConverterClick);
    line(m_fileMenu, "mnLine2");
    add(m_fileMenu, "mnSave", QStringLiteral("&Сохранить..."), [this] { mnSaveClick(); })
        ->setShortcut(QKeySequence(Qt::Key_F2));
    line(m_fileMenu, "mnLine3");
    add(m_fileMenu, "mnPrintSheetDiplom", QStringLiteral("Печать Диплома..."), &TMainForm::mnPrintSheetDiplomClick);
    add(m_fileMenu, "mnPrintSheet1", QStringLiteral("Печать 1-й стр. Приложения к диплому..."),
        &TMainForm::mnPrintSheet1Click);
    add(m_fileMenu, "mnPrintSheet2", QStringLiteral("Печать 2-й стр. Справки / Приложения..."),
        &TMainForm::mnPrintSheet2Click);
    add(m_fileMenu, "mnPrintSheet8", QStringLiteral("Печать 3-й стр. Продолжения к приложению..."),
        &TMainForm::mnPrintSheet8Click);
    add(m_fileMenu, "mnPrintSheet4", QStringLiteral("Печать 1-й стр. Академической справки..."),
        &TMainForm::mnPrintSheet4Click);
    add(m_fileMenu, "mnPrintSheet5", QStringLiteral("Печать 1-й стр. Приложения к диплому (НПО)..."),
        &TMainForm::mnPrintSheet5Click);
    add(m_fileMenu, "mnPrintSheetCertificate", QStringLiteral("Печать Свидетельства..."),
        &TMainForm::mnPrintSheetCertificateClick);
    add(m_fileMenu, "mnPrintSheet7", QStringLiteral("Печать 1-й стр. Приложения к Свидетельству..."),
        &TMainForm::mnPrintSheet7Click);
    add(m_fileMenu, "mnPrintGroup", QStringLiteral("Печать для группы..."), &TMainForm::mnPrintGroupClick);
    createGroupCommands();
    add(m_fileMenu, "mnRegister", QStringLiteral("Реестр выданных документов..."), &TMainForm::mnRegisterClick);
    line(m_fileMenu, "mnLine4");
    add(m_fileMenu, "mnExit", QStringLiteral("Вы&ход"), &TMainForm::mnExitClick);

    // The copy commands and the lists add their items here, the copy commands
    // before mnLine1.
    m_serviceMenu = bar->addMenu(QStringLiteral("&Сервис"));
    m_serviceMenu->setObjectName(QStringLiteral("mnService"));
    for (const CopyMenuItem &item : CopyMenuItems()) {
        const CopyCommand command = item.command;
        add(m_serviceMenu, item.name, QString::fromUtf8(item.caption), [this, command] { runCopyCommand(command); });
    }
    line(m_serviceMenu, "mnLine1");
    add(m_serviceMenu, "mnSettings", QStringLiteral("&Настройки"), &TMainForm::mnSettingsClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    add(m_serviceMenu, "mnCalibration", QStringLiteral("&Калибровка принтера..."), &TMainForm::mnCalibrationClick);
    m_listMenu = new QMenu(QStringLiteral("Список"), m_serviceMenu);
    m_listMenu->setObjectName(QStringLiteral("mnList"));

    m_helpMenu = bar->addMenu(QStringLiteral("&?"));
    m_helpMenu->setObjectName(QStringLiteral("mnHelp"));
    add(m_helpMenu, "mnManual", QStringLiteral("Руководство пользователя"), &TMainForm::mnManualClick)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    add(m_helpMenu, "mnAbout", QStringLiteral("О программе..."), &TMainForm::mnAboutClick);

    updateMenus();
}

// A menu without commands is not shown: nothing on screen that does nothing.
void TMainForm::updateMenus()
{
    if (!m_listMenu->isEmpty() && !m_serviceMenu->actions().contains(m_listMenu->menuAction()))
        m_serviceMenu->addMenu(m_listMenu);
    m_serviceMenu->menuAction()->setVisible(!m_serviceMenu->isEmpty());
}

QToolButton *TMainForm::toolButton(QWidget *parent, const char *name, const QString &caption,
                                   const QString &hint, QAction *command)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    if (!hint.isEmpty())
        button->setToolTip(hint);
    if (command)
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
    button->resize(caption.isEmpty() ? PictureButtonWidth : 40, ButtonHeight);
    return button;
}

void TMainForm::createToolbar(QWidget *central)
{
    m_panel = new QWidget(central);
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setGeometry(0, 0, width(), PanelHeight);

    auto command = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };

    m_sbtOpen = toolButton(m_panel, "sbtOpen", QString(), QStringLiteral("Открыть файл студента..."), command("mnOpen"));
    m_sbtOpen->setIcon(icons::open());
    m_sbtSave = toolButton(m_panel, "sbtSave", QString(), QStringLiteral("Сохранить файл студента..."), command("mnSave"));
    m_sbtSave->setIcon(icons::save());
    m_sbtSet = toolButton(m_panel, "sbtSet", QString(), QString(), nullptr);
    m_sbtSet->setIcon(icons::settings());
    connect(m_sbtSet, &QToolButton::clicked, this, &TMainForm::sbtSetClick);

    m_sbtPrint3 = toolButton(m_panel, "sbtPrint3", QStringLiteral("Диплом"), QStringLiteral("Печать страницы Диплома..."),
                             command("mnPrintSheetDiplom"));
    m_sbtPrint3->resize(62, ButtonHeight);
    m_sbtPrint1 = toolButton(m_panel, "sbtPrint1", QStringLiteral("СПО"),
                             QStringLiteral("Печать первой страницы Диплома СПО..."), command("mnPrintSheet1"));
    m_sbtPrint5 = toolButton(m_panel, "sbtPrint5", QStringLiteral("НПО"),
                             QStringLiteral("Печать первой страницы Диплома НПО..."), command("mnPrintSheet5"));
    m_sbtPrint2 = toolButton(m_panel, "sbtPrint2", QStringLiteral("Прил"), QStringLiteral("Печать второй страницы..."),
                             command("mnPrintSheet2"));
    m_sbtPrint8 = toolButton(m_panel, "sbtPrint8", QString(), QStringLiteral("Печать третьей страницы..."),
                             command("mnPrintSheet8"));
    m_sbtPrint8->setIcon(icons::print(QStringLiteral("3")));
    m_sbtPrint4 = toolButton(m_panel, "sbtPrint4", QStringLiteral("Справка"),
                             QStringLiteral("Печать первой страницы Справки..."), command("mnPrintSheet4"));
    m_sbtPrint6 = toolButton(m_panel, "sbtPrint6", QStringLiteral("C"), QStringLiteral("Печать страницы Свидетельства..."),
                             command("mnPrintSheetCertificate"));
    m_sbtPrint7 = toolButton(m_panel, "sbtPrint7", QStringLiteral("ПC"),
                             QStringLiteral("Печать первой страницы Приложения к Свидетельству..."),
                             command("mnPrintSheet7"));
    m_sbtAbout = toolButton(m_panel, "sbtAbout", QString(), QStringLiteral("О программе"), command("mnAbout"));
    m_sbtAbout->setIcon(icons::about());
    m_sbtAbout->resize(AboutWidth, ButtonHeight);

    m_bbExit = toolButton(m_panel, "bbExit", QStringLiteral("Выход"), QString(), command("mnExit"));
    m_bbExit->setIcon(icons::exit());
    m_bbExit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_bbExit->setAutoRaise(false);
    m_bbExit->resize(ExitWidth, ButtonHeight);

    arrangeToolbarStart();
}

// The buttons before sbtPrint2 stand side by side from the left; a hidden one
// takes no room.
void TMainForm::arrangeToolbarStart()
{
    int x = 4;
    for (QToolButton *b : {m_sbtOpen, m_sbtSave, m_sbtSet}) {
        if (b->isHidden())
            continue;
        b->move(x, ButtonTop);
        x += b->width();
    }
    x += 6;
    for (QToolButton *b : {m_sbtPrint3, m_sbtPrint1, m_sbtPrint5}) {
        b->move(x, ButtonTop);
        x += b->width();
    }
    m_sbtPrint2->move(x, ButtonTop);
}

void TMainForm::createStudentBox(QWidget *central)
{
    m_studentBox = new QGroupBox(central);
    m_studentBox->setObjectName(QStringLiteral("StudentGroupBox"));
    m_studentBox->setGeometry(PagesLeft, StudentBoxTop, width() - 8, StudentBoxHeight);

    m_path2Csv = new QLineEdit(m_studentBox);
    m_path2Csv->setObjectName(QStringLiteral("edPath2CSV"));
    m_path2Csv->setToolTip(QStringLiteral("Путь к файлу со списком студентов"));
    m_path2Csv->setPlaceholderText(QStringLiteral("Файл со списком студентов (*.csv)"));
    m_path2Csv->setGeometry(8, 10, width() - 320, 26);
    QAction *browse = m_path2Csv->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("edPath2CSVBrowse"));
    browse->setToolTip(QStringLiteral("Выбрать файл..."));
    connect(browse, &QAction::triggered, this, [this] {
        BrowseListFile(m_path2Csv, *m_listDialogs, m_openFolder, QStringLiteral("Файл со списком студентов"));
    });

    // The students list shows and runs these two.
    auto *get = new QPushButton(QStringLiteral("Студент из списка..."), m_studentBox);
    get->setObjectName(QStringLiteral("bbtnGetStudentData"));
    get->hide();
    auto *put = new QPushButton(QStringLiteral("Занести студента в список"), m_studentBox);
    put->setObjectName(QStringLiteral("bbtnPutStudentToList"));
    put->setToolTip(QStringLiteral("Записать студента в файл со списком студентов"));
    put->hide();
}

// --- window events --------------------------------------------------------------

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_created) {
        FormActivate();
        // Asked once the activation is over, not in the middle of it.
        QTimer::singleShot(0, this, [this] { offerReload(); });
    }
    return QMainWindow::event(event);
}

void TMainForm::FormActivate()
{
    m_pages->setSchoolMode(m_settings.rememberedSchoolMode);
    m_pages->setQualifyMode(m_settings.rememberedQualifyMode);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_created)
        FormResize();
}

void TMainForm::FormResize()
{
    ResizeLayout r = ComputeResizeLayout(width(), height(), m_sbtPrint8->width());
    if (r.windowWidth != width() || r.windowHeight != height()) {
        // Grown to the minimum size; arranged for that size at once.
        resize(r.windowWidth, r.windowHeight);
        r = ComputeResizeLayout(r.windowWidth, r.windowHeight, m_sbtPrint8->width());
    }
    const int w = r.windowWidth;
    m_panel->setGeometry(0, 0, w, PanelHeight);
    // The status line takes its room from the pages' bottom.
    m_pages->setGeometry(PagesLeft, PagesTop, r.pagesWidth, r.pagesHeight - statusBar()->sizeHint().height());
    m_sbtAbout->move(r.aboutLeft, ButtonTop);
    m_bbExit->move(r.exitLeft, ButtonTop);
    m_studentBox->setGeometry(PagesLeft, StudentBoxTop, r.pagesWidth, StudentBoxHeight);
    m_path2Csv->resize(r.pathWidth, m_path2Csv->height());
    // The students list's buttons keep to the right edge, beside the path.
    arrangeStudentButtons(m_path2Csv->x() + r.pathWidth + 4, r.pagesWidth - 8);

    // A button shown or hidden since (sbtSet) moves the print buttons along.
    arrangeToolbarStart();
    const int left = m_sbtPrint2->x();
    m_sbtPrint2->setGeometry(left, ButtonTop, r.print2Width, ButtonHeight);
    m_sbtPrint8->move(left + r.print8Left, ButtonTop);
    m_sbtPrint4->setGeometry(left + r.print4Left, ButtonTop, r.print4Width, ButtonHeight);
    m_sbtPrint6->setGeometry(left + r.print6Left, ButtonTop, r.print6Width, ButtonHeight);
    m_sbtPrint7->setGeometry(left + r.print7Left, ButtonTop, r.print7Width, ButtonHeight);
    m_sbtPrint2->setText(r.print2Caption);
    m_sbtPrint4->setText(r.print4Caption);
    m_sbtPrint6->setText(r.print6Caption);
    m_sbtPrint7->setText(r.print7Caption);
}

// Shutdown: unsaved work is offered for saving, then "Sup.ini" is written.
void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!offerToSaveChanges()) {
        event->ignore();
        return;
    }
    writeSettingsFile();
    if (!m_lockedFile.isEmpty()) {
        ReleaseLock(m_lockedFile);
        m_lockedFile.clear();
    }
    event->accept();
}

void TMainForm::writeSettingsFile()
{
    QString error;
    if (!saveSettingsFile(&error))
        showError(error);
}

bool TMainForm::saveSettingsFile(QString *error)
{
    storeWindowSettings();
    QDir().mkpath(m_settingsDir);
    // Only what changed here since "Sup.ini" was read: another window's changes stay.
    if (!MergeSettings(m_settingsBase, m_settings, settingsFile(), true, error, &m_systemSettings))
        return false;
    m_settingsBase = m_settings;
    return true;
}

bool TMainForm::offerToSaveChanges()
{
    if (!m_modified)
        return true;
    switch (m_dialogs->askYesNoCancel(this, m_applicationTitle, QStringLiteral("Сохранить изменения?"))) {
    case UserDialogs::Answer::Yes: return mnSaveClick();
    case UserDialogs::Answer::No: return true;
    case UserDialogs::Answer::Cancel: return false;
    }
    return false;
}

void TMainForm::storeWindowSettings()
{
    // A maximised window keeps its size before, to come back to.
    m_settings.MainMaximized = isMaximized();
    const QSize size = isMaximized() && normalGeometry().isValid() ? normalGeometry().size() : this->size();
    m_settings.MainWidth = size.width();
    m_settings.MainHeigh = size.height();
    m_settings.Path2CSV = m_path2Csv->text();
    m_settings.ProfEduType = m_pages->profEduType();
    m_settings.SchoolMode = m_pages->schoolMode();
    m_settings.QualifyMode = m_pages->qualifyMode();
}

// --- open and save ------------------------------------------------------------------

void TMainForm::mnOpenClick() { openCommand(DataFileVariant::Current); }
void TMainForm::mnOpenOldInNewClick() { openCommand(DataFileVariant::OldLayout86); }
void TMainForm::mnOpenOldInNew2Click() { openCommand(DataFileVariant::Version412); }
void TMainForm::mnOpenOldInNew3Click() { openCommand(DataFileVariant::Version422); }
void TMainForm::mnOpenOldInNew4Click() { openCommand(DataFileVariant::Version4233); }

void TMainForm::openCommand(DataFileVariant variant)
{
    // Opening replaces the record on screen.
    if (!offerToSaveChanges())
        return;
    FileDialogRequest request;
    request.title = OpenTitle;
    request.folder = m_openFolder;
    request.fileName = m_openFileName;
    request.filters = OpenFilters;
    request.defaultSuffix = DataFileSuffix;
    QString chosen = m_dialogs->openFileName(this, request);
    if (chosen.isEmpty())
        return;
    // A name written in Windows-1251 comes back from the dialog as Qt shows it;
    // from here on it is kept as it reads.
    chosen = ReadableFileName(NativeFileName(chosen));
    // The dialog keeps the last folder and name.
    const QFileInfo info(chosen);
    m_openFolder = info.absolutePath();
    m_openFileName = info.fileName();
    if (openDataFile(chosen, variant, true))
        m_currentFileName = chosen;
}

DataFileOptions TMainForm::dataFileOptions(const Settings &settings) const
{
    return DataFileOptionsOf(settings);
}

// The file is read into a copy of the record, with the companion settings it may
// bring: only a complete read replaces the record, the settings and the layout.
bool TMainForm::openDataFile(const QString &fileName, DataFileVariant variant, bool withCompanionSettings)
{
    // The file whose lock the window holds, or one read again after a change on
    // disk, keeps its lock (or its being read-only) as it is.
    const QByteArray native = NativeFileName(fileName);
    const bool again = (!m_lockedFile.isEmpty() && native == m_lockedFile)
                       || (m_checkingDisk && native == NativeFileName(m_recordFile));
    const LockChoice lock = again ? LockChoice::Locked : lockForOpening(fileName, native);
    if (lock == LockChoice::Cancel)
        return false;
    OpenedDataFile opened;
    QString reason;
    const OpenDataFileResult result = ReadDataFileAsOpened(fileName, variant, withCompanionSettings, m_settings,
                                                           m_record, m_programDir, opened, &reason);
    if (result != OpenDataFileResult::Read && !again && lock == LockChoice::Locked)
        ReleaseLock(native);
    switch (result) {
    case OpenDataFileResult::Read:
        break;
    case OpenDataFileResult::CannotOpen:
        showError(WithReason(QStringLiteral("Не удалось открыть файл:\n%1").arg(fileName), reason));
        return false;
    case OpenDataFileResult::ReadError:
        showError(WithReason(QStringLiteral("Ошибка чтения файла:\n%1").arg(fileName), reason)
                  + QStringLiteral("\nДанные на экране не изменены."));
        return false;    case OpenDataFileResult::NotDataFile:
        // Opened only when asked for: such a file printed onto a blank spoils it.
        if (m_dialogs->askYesNoCancel(this, m_applicationTitle,
                                      QStringLiteral("Файл\n%1\nне похож на файл данных: %2.\n"
                                                     "Если его открыть, на экране и в печати будет не то, что в нём "
                                                     "записано.\nОткрыть его всё равно?")
                                          .arg(fileName, reason))
            != UserDialogs::Answer::Yes)
            return false;
        break;
    }
    if (!again) {
        if (!m_lockedFile.isEmpty() && m_lockedFile != native)
            ReleaseLock(m_lockedFile);
        m_lockedFile = lock == LockChoice::Locked ? native : QByteArray();
        m_readOnly = lock == LockChoice::ReadOnly;
        m_unlocked = lock == LockChoice::Unlocked;
    }
    m_recordStamp = StampDataFile(native);
    m_declinedReload.clear();
    m_recordVariant = variant;
    m_recordWithCompanion = withCompanionSettings;
    if (opened.companionRead) {
        m_companionBase = opened.settings;
        m_companionFile = CompanionSettingsNativeName(fileName);
    } else {
        m_companionFile.clear();
    }
    const Settings &loaded = opened.settings;
    const Record &read = opened.record;
    const LostGridRows &lost = opened.lost;
    const CutLines &cut = opened.cut;
    const bool settingsChanged = opened.companionRead;
    const int lines = read.rows(Grid::DisciplineGrid);

    if (settingsChanged) {
        m_settings = loaded;
        if (m_settings.MainWidth > 0 && m_settings.MainHeigh > 0)
            applyWindowSize(QSize(m_settings.MainWidth, m_settings.MainHeigh));
        m_pages->loadFromSettings();
        m_path2Csv->setText(m_settings.Path2CSV);
        if (opened.gridRebuilt)
            m_pages->rebuildDisciplineGrid(lines, read.gradeList(Grid::DisciplineGrid));
        m_pages->applyEdition(m_settings.SuplentVersion, 0, true);
    }
    m_record = read;
    m_pages->loadFromRecord();
    setModified(false);
    m_recordFile = fileName;
    m_fileStudent = StudentNameParts(m_record, m_settings.SuplentVersion);
    m_newGroupStudent = false;
    updateTitle();
    if (lost.first) {
        // The old layout's 86 rows in a shorter grid: the rest of the file is
        // read; the rows that did not fit are named, with the way to get them.
        m_dialogs->showInformation(this, m_applicationTitle,
                                   UnreadGridRowsMessage(m_record.rows(Grid::DisciplineGrid), lost.first,
                                                         lost.last, fileName));
    }
    if (cut.first) {
        // A broken file's huge line is cut when read: said, so that the next
        // save, which writes the cut text, comes as no surprise.
        m_dialogs->showInformation(
            this, m_applicationTitle,
            QStringLiteral("В файле\n%1\nстрок длиннее %2 знаков: %3 (первая из них — строка %4).\n"
                           "Такие строки прочитаны только до %2-го знака.")
                .arg(fileName)
                .arg(MaxDataFileLineBytes)
                .arg(cut.count)
                .arg(cut.first));
    }
    return true;
}

bool TMainForm::mnSaveClick()
{
    FileDialogRequest request;
    request.title = SaveTitle;
    request.folder = m_saveFolder;
    QString why;
    request.fileName = proposedSaveFileName(&why);
    if (!why.isEmpty())
        m_dialogs->showInformation(this, m_applicationTitle, why);
    request.filters = SaveFilters;
    request.defaultSuffix = DataFileSuffix;
    QString chosen = m_dialogs->saveFileName(this, request);
    if (chosen.isEmpty())
        return false;
    if (!confirmSaveOver(chosen))
        return false;
    m_saveFolder = QFileInfo(chosen).absolutePath();

    QString error;
    // A file whose name is in Windows-1251 is written under that name.
    if (!WriteDataFile(NativeFileName(chosen), m_record, dataFileOptions(m_settings), &error)) {
        showError(WithReason(error, WriteProblem(chosen)));
        return false;
    }
    setModified(false);
    holdSavedFile(chosen);
    m_recordFile = chosen;
    m_newGroupStudent = false;
    if (chosen == m_currentFileName)
        m_fileStudent = StudentNameParts(m_record, m_settings.SuplentVersion);
    updateTitle();
    if (m_settings.EachSaveSet) {
        const QByteArray companion = CompanionSettingsNativeName(chosen);
        if (!companion.isEmpty()) {
            storeWindowSettings();
            // The companion read with this file gets only what changed here since;
            // another file's companion is written whole, as the data file is.
            const bool merge = companion == m_companionFile && NativeFileExists(companion);
            if (merge ? MergeSettingsByBytes(m_companionBase, m_settings, companion, false, &error)
                      : SaveSettingsByBytes(m_settings, companion, false, &error)) {
                m_companionBase = m_settings;
                m_companionFile = companion;
            } else {
                showError(error);
            }
        }
    }
    // The current file name stays: the next save proposes the same name again.
    return true;
}

// --- sharing the folder with other windows ----------------------------------------------

TMainForm::LockChoice TMainForm::lockForOpening(const QString &fileName, const QByteArray &native)
{
    // A second round only when another window took the lock between look and write.
    for (int round = 0; round < 2; ++round) {
        const LockProbe probe = ProbeLock(native);
        bool replace = probe.state != LockState::Free;
        if (probe.state == LockState::Held) {
            const QString text =
                QStringLiteral("Файл «%1» уже открыт в другом окне: %2.\n\n"
                               "«Только чтение» — открыть, но не сохранять поверх него.\n"
                               "«Открыть всё равно» — открыть как свой; тогда сохранения двух окон "
                               "могут заменить друг друга.")
                    .arg(QFileInfo(fileName).fileName(), LockOwnerText(probe.owner));
            switch (m_dialogs->choose(this, m_applicationTitle, text,
                                      {QStringLiteral("Только чтение"), QStringLiteral("Открыть всё равно"),
                                       QStringLiteral("Отмена")},
                                      0, 2)) {
            case 0: return LockChoice::ReadOnly;
            case 1: break;
            default: return LockChoice::Cancel;
            }
        }
        if (TakeLock(native, replace))
            return LockChoice::Locked;
        if (replace || ProbeLock(native).state == LockState::Free)
            break;
    }
    // A read-only folder or a full disk: worked in without a lock, as the title says.
    return LockChoice::Unlocked;
}

bool TMainForm::confirmSaveOver(QString &chosen)
{
    const QByteArray native = NativeFileName(chosen);
    if (m_recordFile.isEmpty() || native != NativeFileName(m_recordFile))
        return true;
    const QString shown = QFileInfo(chosen).fileName();
    if (m_readOnly) {
        showError(QStringLiteral("Файл «%1» открыт только для чтения: он открыт в другом окне.\n"
                                 "Сохраните данные под другим именем.")
                      .arg(shown));
        return chooseOtherName(chosen);
    }
    const DataFileStamp now = StampDataFile(native);
    if (!now.changedSince(m_recordStamp))
        return true;
    const QString text = QStringLiteral("Файл «%1» изменён после открытия (%2): его изменили в другом окне "
                                        "или другой программой.")
                             .arg(shown, ChangeTimeText(now.modified));
    switch (m_dialogs->choose(this, m_applicationTitle, text,
                              {QStringLiteral("Заменить его"), QStringLiteral("Сохранить под другим именем"),
                               QStringLiteral("Отмена")},
                              1, 2)) {
    case 0: return true;
    case 1: return chooseOtherName(chosen);
    default: return false;
    }
}

bool TMainForm::chooseOtherName(QString &chosen)
{
    FileDialogRequest request;
    request.title = SaveTitle;
    request.folder = QFileInfo(chosen).absolutePath();
    request.fileName = FreeFileName(chosen);
    request.filters = SaveFilters;
    request.defaultSuffix = DataFileSuffix;
    const QString other = m_dialogs->saveFileName(this, request);
    if (other.isEmpty())
        return false;
    chosen = other;
    // The next save proposes the file the record now lives in.
    m_currentFileName = other;
    return confirmSaveOver(chosen);
}

void TMainForm::holdSavedFile(const QString &file)
{
    const QByteArray native = NativeFileName(file);
    if (native != m_lockedFile) {
        if (!m_lockedFile.isEmpty())
            ReleaseLock(m_lockedFile);
        m_lockedFile.clear();
        const LockProbe probe = ProbeLock(native);
        // Another window's file saved over by name keeps that window's lock.
        if (probe.state != LockState::Held && TakeLock(native, probe.state != LockState::Free))
            m_lockedFile = native;
        m_unlocked = m_lockedFile.isEmpty() && probe.state != LockState::Held;
    }
    m_readOnly = false;
    m_recordStamp = StampDataFile(native);
    m_declinedReload.clear();
    m_recordVariant = DataFileVariant::Current;
    m_recordWithCompanion = m_settings.EachSaveSet;
}

bool TMainForm::offerReload()
{
    if (m_checkingDisk || m_modified || m_recordFile.isEmpty() || !m_recordStamp.exists)
        return false;
    const DataFileStamp now = StampDataFile(NativeFileName(m_recordFile));
    if (!now.changedSince(m_recordStamp) || now.hash == m_declinedReload)
        return false;
    m_checkingDisk = true;
    const QString text = QStringLiteral("Файл «%1» изменён после открытия (%2): его изменили в другом окне "
                                        "или другой программой.\nОткрыть его заново?")
                             .arg(QFileInfo(m_recordFile).fileName(), ChangeTimeText(now.modified));
    bool reloaded = false;
    if (m_dialogs->choose(this, m_applicationTitle, text,
                          {QStringLiteral("Открыть заново"), QStringLiteral("Оставить как есть")}, 0, 1)
        == 0)
        reloaded = openDataFile(m_recordFile, m_recordVariant, m_recordWithCompanion);
    else
        m_declinedReload = now.hash;
    m_checkingDisk = false;
    return reloaded;
}

// --- settings commands ------------------------------------------------------------------

void TMainForm::mnSettingsClick()
{
    runSettings(TSettings::MenuPage, false);
}

void TMainForm::sbtSetClick()
{
    runSettings(SettingsPageNumber(m_pages->currentPage()), true);
}

int TMainForm::SettingsPageNumber(DocumentPages::Page visible)
{
    switch (visible) {
    case DocumentPages::CertSupplementPage: return TSettings::CertSupplementPageNumber;
    case DocumentPages::CertificatePage: return TSettings::CertificatePageNumber;
    case DocumentPages::AcademPage: return TSettings::AcademPageNumber;
    case DocumentPages::Page2: return TSettings::GridPageNumber;
    case DocumentPages::SupplementNpoPage: return TSettings::SupplementNpoPageNumber;
    case DocumentPages::SupplementSpoPage: return TSettings::SupplementSpoPageNumber;
    default: return TSettings::DiplomPageNumber;
    }
}

// "Сохранить сдвиг" writes "Sup.ini" at once, and the window says so only once it is written.
void TMainForm::mnCalibrationClick()
{
    const widgets::KeyboardBack keyboardBack; // the keyboard goes back where it was afterwards
    TCalibrationDialog dialog(m_settings, this);
    dialog.setSettingsWriter([this](QString *error) { return saveSettingsFile(error); });
    dialog.exec();
}

// The dialog, then "Sup.ini", then what the new values change on screen: the
// page-2 grid for another layout, the pages for another edition.
void TMainForm::runSettings(int pageNumber, bool withReactions)
{
    const int oldMode = m_settings.mode_N_Discipl;
    const int oldEdition = m_settings.SuplentVersion;
    // "Отмена" leaves every setting as it was: nothing to write or apply.
    if (!TSettings::Run(m_settings, pageNumber, this, [this](QWidget *parent, const QString &text) {
            m_dialogs->showInformation(parent, m_applicationTitle, text);
        }))
        return;

    writeSettingsFile();

    if (m_settings.mode_N_Discipl != oldMode)
        rebuildDisciplineGrid();
    if (m_settings.SuplentVersion != oldEdition)
        m_pages->applyEdition(m_settings.SuplentVersion, 255, withReactions);
}

// The page-2 grid gets the row count of the new layout and a fresh grade list.
// The rows typed so far stay as far as they fit; rows cut off are named.
void TMainForm::rebuildDisciplineGrid()
{
    const int lines = GridLineCount(m_settings.mode_N_Discipl);
    m_settings.GridLineCount = lines;

    const int oldRows = m_record.rows(Grid::DisciplineGrid);
    std::vector<std::array<QString, GridColumnCount>> rows(size_t(std::max(oldRows, 0)));
    for (int r = 1; r <= oldRows; ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            rows[size_t(r - 1)][size_t(c)] = m_record.cell(Grid::DisciplineGrid, r, GridColumn(c));

    m_pages->rebuildDisciplineGrid(lines, LoadGradeList(m_programDir));

    const int kept = std::min(oldRows, m_record.rows(Grid::DisciplineGrid));
    for (int r = 1; r <= kept; ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            m_record.setCell(Grid::DisciplineGrid, r, GridColumn(c), rows[size_t(r - 1)][size_t(c)]);
    int firstLost = 0;
    int lastLost = 0;
    for (int r = kept + 1; r <= oldRows; ++r) {
        const auto &row = rows[size_t(r - 1)];
        if (std::any_of(row.begin(), row.end(), [](const QString &t) { return !t.isEmpty(); })) {
            if (!firstLost)
                firstLost = r;
            lastLost = r;
        }
    }
    m_pages->loadFromRecord();
    if (firstLost) {
        // Rows typed since the last open or save are nowhere else; otherwise that
        // file still holds them.
        const bool inFile = !m_modified && !m_recordFile.isEmpty() && QFileInfo(m_recordFile).isFile();
        setModified(true);
        m_dialogs->showInformation(this, m_applicationTitle, LostGridRowsMessage(lines, firstLost, lastLost,
                                                                                 inFile ? m_recordFile : QString()));
    }
}

QString LostGridRowsMessage(int lines, int firstLost, int lastLost, const QString &savedIn)
{
    const bool one = firstLost == lastLost;
    QString text = QStringLiteral("В таблице дисциплин второй страницы теперь %1.\n")
                       .arg(CountWithNoun(lines, QStringLiteral("строка"), QStringLiteral("строки"),
                                          QStringLiteral("строк")));
    text += one ? QStringLiteral("Заполненная строка %1 в неё не поместилась и убрана с экрана.\n").arg(firstLost)
                : QStringLiteral("Заполненные строки %1–%2 в неё не поместились и убраны с экрана.\n")
                      .arg(firstLost)
                      .arg(lastLost);
    if (!savedIn.isEmpty())
        text += (one ? QStringLiteral("Она остаётся в файле данных\n%1,\nпока он не сохранён заново.")
                     : QStringLiteral("Они остаются в файле данных\n%1,\nпока он не сохранён заново."))
                    .arg(savedIn);
    else
        text += one ? QStringLiteral("В файле данных её нет: она не была сохранена.")
                    : QStringLiteral("В файле данных их нет: они не были сохранены.");
    return text;
}

QString UnreadGridRowsMessage(int lines, int first, int last, const QString &fileName)
{
    const bool one = first == last;
    // "из N строк" takes the genitive: one "строки", the others "строк".
    const QString grid = CountWithNoun(lines, QStringLiteral("строки"), QStringLiteral("строк"), QStringLiteral("строк"));
    return (one ? QStringLiteral("Строка %1 таблицы дисциплин из файла\n%2\nне поместилась в таблицу из %3 "
                                 "и не прочитана.\nЧтобы прочитать её, выберите в настройках 2-й страницы "
                                 "«94 строки» и откройте файл снова.")
                      .arg(first)
                : QStringLiteral("Строки %1–%2 таблицы дисциплин из файла\n%3\nне поместились в таблицу из %4 "
                                 "и не прочитаны.\nЧтобы прочитать их, выберите в настройках 2-й страницы "
                                 "«94 строки» и откройте файл снова.")
                      .arg(first)
                      .arg(last))
        .arg(fileName, grid);
}

// --- other commands ---------------------------------------------------------------------

void TMainForm::mnRunConverterClick()
{
    StartConverter(m_programDir);
}

// One guide window, made on first use and brought to the front afterwards.
void TMainForm::mnManualClick()
{
    if (!m_helpWindow)
        m_helpWindow = new THelpWindow(this);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void TMainForm::mnAboutClick()
{
    const widgets::KeyboardBack keyboardBack; // the keyboard goes back where it was afterwards
    TAbout about(this);
    about.exec();
}

void TMainForm::mnExitClick()
{
    close();
}

void TMainForm::showError(const QString &text)
{
    m_dialogs->showError(this, ErrorTitle, text);
}

// --- print commands ---------------------------------------------------------------------

// "Иванова М. С. — Диплом.pdf" beside the data file (or where the data files are saved).
QString TMainForm::proposedPdfFileName(const QString &sheetName) const
{
    const QString student = StudentShortName(m_record, m_settings.SuplentVersion);
    QString name = student.isEmpty() ? sheetName : student + QStringLiteral(" — ") + sheetName;
    // No folder separator from a typed name.
    name.replace(u'/', u'_');
    QString folder = m_recordFile.isEmpty() ? m_saveFolder : QFileInfo(m_recordFile).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isWritable())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void TMainForm::printSheet(int family, int kind, int lineOption, const QString &sheetName)
{
    m_sheetKind = kind;
    SheetChoices choices;
    choices.lineOption = lineOption;
    choices.schoolMode = m_pages->schoolMode();
    choices.profEduType = m_pages->profEduType();
    choices.certificateBold = m_pages->certificateBold();
    choices.certificateItalic = m_pages->certificateItalic();
    BuildSheetReport(m_report, SheetFamily(family), kind, m_settings.SuplentVersion, choices, m_record, m_settings);
    m_viewer->showReport(this, m_report, proposedPdfFileName(sheetName));
}

void TMainForm::mnPrintSheetDiplomClick()
{
    printSheet(int(SheetFamily::Diplom), m_pages->profEduType(), 0, QStringLiteral("Диплом"));
}

void TMainForm::mnPrintSheet1Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::SupplementSpo, m_pages->qualifyMode(),
               QStringLiteral("Приложение СПО, стр. 1"));
}

void TMainForm::mnPrintSheet2Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::GridPage, m_pages->qualifyMode(),
               QStringLiteral("Приложение, стр. 2"));
}

void TMainForm::mnPrintSheet8Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::GridSequel, m_pages->qualifyMode(),
               QStringLiteral("Приложение, стр. 3"));
}

void TMainForm::mnPrintSheet4Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::Academ, m_pages->qualifyMode(),
               QStringLiteral("Академическая справка, стр. 1"));
}

void TMainForm::mnPrintSheet5Click()
{
    // rgQualifyNPO mirrors rgQualify.
    printSheet(int(SheetFamily::Supplement), SheetKind::SupplementNpo, m_pages->qualifyMode(),
               QStringLiteral("Приложение НПО, стр. 1"));
}

void TMainForm::mnPrintSheetCertificateClick()
{
    printSheet(int(SheetFamily::Certificate), m_pages->profEduTypeCert(), 0, QStringLiteral("Свидетельство"));
}

void TMainForm::mnPrintSheet7Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::CertificateSupplement, m_pages->qualifyMode(),
               QStringLiteral("Приложение к свидетельству"));
}

// The group print reads every file by the one rule of printing: on top of the program's
// settings file (as the command line does), with the file's companion settings; never on
// top of the student on screen, whose choices belong to that student only. The record in
// the window and its unsaved edits stay as they are.
void TMainForm::mnPrintGroupClick() { printGroup({}); }

void TMainForm::printGroup(const QStringList &paths)
{
    BatchReading reading;
    LoadProgramSettings(reading.settings, m_settingsDir, m_programDir);
    reading.programDir = m_programDir;
    reading.grades = m_grades;
    reading.today = m_today.isValid() ? m_today : QDate::currentDate();
    reading.certificateLandscape = m_pages->profEduTypeCert() == SheetKind::CertificateLandscape;
    reading.certificateBold = m_pages->certificateBold();
    reading.certificateItalic = m_pages->certificateItalic();
    BatchPrintDialog dialog(reading, PrintReportToPrinter, this);
    // A sheet whose text would be cut on the blank is named before the blanks are loaded.
    const int edition = reading.settings.SuplentVersion;
    dialog.sheetProblems = [edition](const Report &report, const QMarginsF &unprintable) {
        return OverflowMessages(
            report, [edition](const ItemRef &item) { return pages::ItemCaption(item, edition); }, unprintable);
    };
    if (!paths.isEmpty())
        dialog.addPaths(paths);
    dialog.exec();
}

// The register reads its files on top of the settings on screen, as the group print does.
// Its window stays open beside this one, so that one finding after another can be mended.
void TMainForm::mnRegisterClick()
{
    BatchReading reading;
    reading.settings = m_settings;
    reading.settings.ProfEduType = m_pages->profEduType();
    reading.programDir = m_programDir;
    reading.grades = m_grades;
    reading.today = m_today.isValid() ? m_today : QDate::currentDate();
    auto *dialog = findChild<RegisterDialog *>();
    if (!dialog) {
        dialog = new RegisterDialog(reading, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->openAt = [this](const QString &file, const std::optional<ItemRef> &item) {
            if (!offerToSaveChanges() || !openDataFile(file, DataFileVariant::Current, true))
                return false;
            m_currentFileName = file;
            if (item)
                m_pages->goToItem(*item);
            raise();
            activateWindow();
            return true;
        };
    } else {
        dialog->setReading(reading);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TMainForm::fieldExit(const QString &itemName)
{
    // The edition is the one in force at the moment the field is left.
    const QList<Field> filled = FillEmptyTwins(m_record, itemName, m_settings.SuplentVersion);
    for (Field f : filled)
        m_pages->loadFromRecord(ItemRef::field(f));
    if (!filled.isEmpty())
        recordChanged();
}

void TMainForm::onPrintRequested(DocumentPages::Page which)
{
    switch (which) {
    case DocumentPages::DiplomPage: mnPrintSheetDiplomClick(); break;
    case DocumentPages::SupplementSpoPage: mnPrintSheet1Click(); break;
    case DocumentPages::SupplementNpoPage: mnPrintSheet5Click(); break;
    case DocumentPages::Page2: mnPrintSheet2Click(); break;
    case DocumentPages::Page3: mnPrintSheet8Click(); break;
    case DocumentPages::AcademPage: mnPrintSheet4Click(); break;
    case DocumentPages::CertificatePage: mnPrintSheetCertificateClick(); break;
    case DocumentPages::CertSupplementPage: mnPrintSheet7Click(); break;
    case DocumentPages::PageCount: break;
    }
}
