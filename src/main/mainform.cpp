#include "main/mainform.h"

#include "datafile/datafile.h"
#include "datafile/names.h"
#include "document/dates.h"
#include "document/fieldrules.h"
#include "document/grades.h"
#include "main/aboutdialog.h"
#include "main/appinfo.h"
#include "main/copytriggers.h"
#include "main/icons.h"
#include "main/platform.h"
#include "main/printcommands.h"
#include "main/reportviewer.h"
#include "printing/widgets/calibrationdialog.h"
#include "main/resizerule.h"
#include "main/userdialogs.h"
#include "settings/widgets/settingsdialog.h"
#include "lists/widgets/listdialogs.h"
#include "lists/widgets/listfileedit.h"
#include "text/nativenames.h"
#include "text/strings.h"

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
#include <QStyle>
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
    QStringLiteral("Файл настроек (*.sup)|*.sup|Текст CSV (*.CSV)|*.csv|Все файлы (*.*)|*.*");
const QString SaveTitle = QStringLiteral("Сохранить текущее состояние как...");
const QString SaveFilters = QStringLiteral("Файл настроек (*.sup)|*.sup");
const QString DataFileSuffix = QStringLiteral("sup");
const QString ErrorTitle = QStringLiteral("Ошибка");

// Why a file could not be opened for reading, in words for the user.
QString ReadProblem(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return QStringLiteral("Файл не найден.");
    if (info.isDir())
        return QStringLiteral("Это папка, а не файл.");
    if (!info.isReadable())
        return QStringLiteral("Нет прав на чтение файла.");
    return QString();
}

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

TMainForm::~TMainForm() = default;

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
        m_ownViewer = std::make_unique<PreviewReportViewer>(&m_settings);
        m_viewer = m_ownViewer.get();
    }

    // 2.-3. The program folder and its settings (the start-up guard is on from the
    // creation of the pages until the diploma page is first arranged).
    m_programDir = options.programDir;
    m_settingsDir = options.settingsDir.isEmpty() ? SettingsFolder(m_programDir, UserConfigFolder())
                                                  : options.settingsDir;
    QString loadFrom = settingsFile();
    // An installed program may ship a "Sup.ini" beside it: the user's first start reads that one.
    const QString shipped = JoinPath(m_programDir, appinfo::settingsFileName());
    if (!QFileInfo::exists(loadFrom) && QFileInfo::exists(shipped))
        loadFrom = shipped;
    const bool fromFile = LoadSettings(m_settings, loadFrom, true, m_programDir);
    if (m_settings.MainWidth > 0 && m_settings.MainHeigh > 0)
        resize(m_settings.MainWidth, m_settings.MainHeigh);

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

    // 8. The open and save dialogs start in the program folder.
    m_openFolder = m_programDir;
    m_saveFolder = m_programDir;

    // 9. The data-file type is known to the desktop.
    if (!options.desktopDataHome.isEmpty()) {
        const QString programFile = options.programFile.isEmpty()
                                        ? JoinPath(m_programDir, QStringLiteral("Suplent"))
                                        : options.programFile;
        RegisterDataFileType(programFile, options.desktopDataHome, options.refreshDesktopCaches);
    }

    m_pages->loadFromRecord();

    // 10. A data file named on the command line, read without its companion settings.
    if (!options.arguments.isEmpty() && !options.arguments.constFirst().isEmpty()) {
        const QString name = ResolveDataFileArgument(options.arguments.constFirst(), m_programDir);
        m_currentFileName = ReadableFileName(NativeFileName(name));
        if (QFileInfo(name).isFile() || !QtReachesFileName(name))
            openDataFile(name, DataFileVariant::Current, false);
    }

    // Nothing typed yet: the start-up texts are no unsaved work.
    m_modified = false;
    m_created = true;

    // 11. The resize rule once.
    FormResize();

    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// A copy command works on the record; the pages then show what it wrote. Only a
// command that changed something leaves unsaved work behind.
void TMainForm::runCopyCommand(CopyCommand command)
{
    const Record before = m_record;
    RunCopyCommand(command, m_record, m_settings);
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
    add(m_fileMenu, "mnOpen", QStringLiteral("&Открыть..."), &TMainForm::mnOpenClick)
        ->setShortcut(QKeySequence(Qt::Key_F3));
    add(m_fileMenu, "mnOpenOldInNew",
        QStringLiteral("Открыть старый формат в новых настройках 2-й стр. Приложения..."),
        &TMainForm::mnOpenOldInNewClick);
    add(m_fileMenu, "mnOpenOldInNew2", QStringLiteral("Открыть данные из версии 4.1.2..."),
        &TMainForm::mnOpenOldInNew2Click);
    add(m_fileMenu, "mnOpenOldInNew3", QStringLiteral("Открыть данные из версии 4.2.2..."),
        &TMainForm::mnOpenOldInNew3Click);
    add(m_fileMenu, "mnOpenOldInNew4", QStringLiteral("Открыть данные из версии 4.2.3.338..."),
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
    add(m_fileMenu, "mnPrintSheet1", QStringLiteral("Печать 1-й стр. Приложения к Диплому..."),
        &TMainForm::mnPrintSheet1Click);
    add(m_fileMenu, "mnPrintSheet2", QStringLiteral("Печать 2-й стр. Справки / Приложения..."),
        &TMainForm::mnPrintSheet2Click);
    add(m_fileMenu, "mnPrintSheet8", QStringLiteral("Печать 3-й стр. Продолжения к приложению..."),
        &TMainForm::mnPrintSheet8Click);
    add(m_fileMenu, "mnPrintSheet4", QStringLiteral("Печать 1-й стр. Академической Справки..."),
        &TMainForm::mnPrintSheet4Click);
    add(m_fileMenu, "mnPrintSheet5", QStringLiteral("Печать 1-й стр. Приложения к Диплому (НПО)..."),
        &TMainForm::mnPrintSheet5Click);
    add(m_fileMenu, "mnPrintSheetCertificate", QStringLiteral("Печать Сертификата..."),
        &TMainForm::mnPrintSheetCertificateClick);
    add(m_fileMenu, "mnPrintSheet7", QStringLiteral("Печать 1-й стр. Приложения к Сертификату..."),
        &TMainForm::mnPrintSheet7Click);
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
    add(m_serviceMenu, "mnCalibration", QStringLiteral("Калибровка принтера..."), &TMainForm::mnCalibrationClick);
    m_listMenu = new QMenu(QStringLiteral("Список"), m_serviceMenu);
    m_listMenu->setObjectName(QStringLiteral("mnList"));

    m_helpMenu = bar->addMenu(QStringLiteral("&?"));
    m_helpMenu->setObjectName(QStringLiteral("mnHelp"));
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

    m_sbtOpen = toolButton(m_panel, "sbtOpen", QString(), QStringLiteral("Открыть настройки"), command("mnOpen"));
    m_sbtOpen->setIcon(icons::open());
    m_sbtSave = toolButton(m_panel, "sbtSave", QString(), QStringLiteral("Сохранить настройки"), command("mnSave"));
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
    m_path2Csv->setToolTip(QStringLiteral("Путь к файлу со списком Студентов"));
    m_path2Csv->setPlaceholderText(QStringLiteral("Файл со списком студентов (*.csv)"));
    m_path2Csv->setGeometry(8, 10, width() - 320, 26);
    QAction *browse = m_path2Csv->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("edPath2CSVBrowse"));
    browse->setToolTip(QStringLiteral("Выбрать файл..."));
    connect(browse, &QAction::triggered, this, [this] {
        BrowseListFile(m_path2Csv, *m_listDialogs, m_programDir, QStringLiteral("Файл со списком студентов"));
    });

    // The students list shows and runs these two.
    auto *get = new QPushButton(QStringLiteral("Студент из списка..."), m_studentBox);
    get->setObjectName(QStringLiteral("bbtnGetStudentData"));
    get->hide();
    auto *put = new QPushButton(QStringLiteral("Занести студента в список"), m_studentBox);
    put->setObjectName(QStringLiteral("bbtnPutStudentToList"));
    put->setToolTip(QStringLiteral("Записать студента в файл со Списком студентов"));
    put->hide();
}

// --- window events --------------------------------------------------------------

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_created)
        FormActivate();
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
    m_pages->setGeometry(PagesLeft, PagesTop, r.pagesWidth, r.pagesHeight);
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
    event->accept();
}

void TMainForm::writeSettingsFile()
{
    storeWindowSettings();
    QDir().mkpath(m_settingsDir);
    QString error;
    if (!SaveSettings(m_settings, settingsFile(), true, &error))
        showError(error);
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
    m_settings.MainWidth = width();
    m_settings.MainHeigh = height();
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
    DataFileOptions options;
    options.edition = settings.SuplentVersion;
    options.saveStyle = settings.SaveStyle;
    options.gridLines = GridLineCount(settings.mode_N_Discipl);
    return options;
}

// The file is read into a copy of the record, with the companion settings it may
// bring: only a complete read replaces the record, the settings and the layout.
bool TMainForm::openDataFile(const QString &fileName, DataFileVariant variant, bool withCompanionSettings)
{
    Settings loaded = m_settings;
    bool settingsChanged = false;
    if (withCompanionSettings && m_settings.EachSaveSet) {
        const QString companion = CompanionSettingsFileName(fileName);
        if (!companion.isEmpty() && QFileInfo::exists(companion)) {
            LoadSettings(loaded, companion, false, m_programDir);
            settingsChanged = true;
        }
    }

    const QString openFailed = QStringLiteral("Не удалось открыть файл:\n%1").arg(fileName);
    // Opened by the file's own bytes: names from older machines are Windows-1251.
    QFile file;
    if (!OpenForReading(file, fileName)) {
        showError(WithReason(openFailed, ReadProblem(fileName)));
        return false;
    }
    Record read = m_record;
    const int lines = GridLineCount(loaded.mode_N_Discipl);
    QStringList grades = m_grades;
    if (lines != m_record.rows(Grid::DisciplineGrid)) {
        // The companion settings bring another page-2 line count: the grid is
        // rebuilt for it, as the settings commands do, so that no row of the file is lost.
        grades = LoadGradeList(m_programDir);
        read.rebuildDisciplineGrid(lines, grades);
    }
    LostGridRows lost;
    if (!ReadDataFile(file, read, variant, dataFileOptions(loaded), &lost)) {
        showError(WithReason(QStringLiteral("Ошибка чтения файла:\n%1").arg(fileName), file.errorString())
                  + QStringLiteral("\nДанные на экране не изменены."));
        return false;
    }
    file.close();

    if (settingsChanged) {
        m_settings = loaded;
        if (m_settings.MainWidth > 0 && m_settings.MainHeigh > 0)
            resize(m_settings.MainWidth, m_settings.MainHeigh);
        m_pages->loadFromSettings();
        m_path2Csv->setText(m_settings.Path2CSV);
        if (lines != m_record.rows(Grid::DisciplineGrid))
            m_pages->rebuildDisciplineGrid(lines, grades);
        m_pages->applyEdition(m_settings.SuplentVersion, 0, true);
    }
    m_record = read;
    m_pages->loadFromRecord();
    m_modified = false;
    m_recordFile = fileName;
    if (lost.first) {
        // The old layout's 86 rows in a shorter grid: the rest of the file is
        // read; the rows that did not fit are named, with the way to get them.
        m_dialogs->showInformation(
            this, m_applicationTitle,
            QStringLiteral("Строки %1–%2 таблицы дисциплин из файла\n%3\nне поместились в таблицу из %4 строк "
                           "и не прочитаны.\nЧтобы прочитать их, выберите в настройках 2-й страницы "
                           "«94 строки» и откройте файл снова.")
                .arg(lost.first)
                .arg(lost.last)
                .arg(fileName)
                .arg(m_record.rows(Grid::DisciplineGrid)));
    }
    return true;
}

bool TMainForm::mnSaveClick()
{
    FileDialogRequest request;
    request.title = SaveTitle;
    request.folder = m_saveFolder;
    request.fileName = ProposedDataFileName(m_record, m_settings.SuplentVersion, m_currentFileName);
    request.filters = SaveFilters;
    request.defaultSuffix = DataFileSuffix;
    const QString chosen = m_dialogs->saveFileName(this, request);
    if (chosen.isEmpty())
        return false;
    m_saveFolder = QFileInfo(chosen).absolutePath();

    QString error;
    const auto write = [&](const QString &name) {
        if (WriteDataFile(name, m_record, dataFileOptions(m_settings), &error))
            return true;
        error.replace(name, chosen);
        return false;
    };
    // A file whose name is in Windows-1251 is written under that name.
    if (!WriteUnderNativeName(chosen, write, &error)) {
        showError(WithReason(error, WriteProblem(chosen)));
        return false;
    }
    m_modified = false;
    m_recordFile = chosen;
    if (m_settings.EachSaveSet) {
        const QString companion = CompanionSettingsFileName(chosen);
        if (!companion.isEmpty()) {
            storeWindowSettings();
            if (!SaveSettings(m_settings, companion, false, &error))
                showError(error);
        }
    }
    // The current file name stays: the next save proposes the same name again.
    return true;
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

// The printer's offset is kept in "Sup.ini" as soon as the dialog stored one.
void TMainForm::mnCalibrationClick()
{
    TCalibrationDialog dialog(m_settings, this);
    dialog.exec();
    if (!dialog.offsetSaved())
        return;
    writeSettingsFile();
}

// The dialog, then "Sup.ini", then what the new values change on screen: the
// page-2 grid for another layout, the pages for another edition.
void TMainForm::runSettings(int pageNumber, bool withReactions)
{
    const int oldMode = m_settings.mode_N_Discipl;
    const int oldEdition = m_settings.SuplentVersion;
    TSettings::Run(m_settings, pageNumber, this, [this](QWidget *parent, const QString &text) {
        m_dialogs->showInformation(parent, m_applicationTitle, text);
    });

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
        m_modified = true;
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

// --- other commands ---------------------------------------------------------------------

void TMainForm::mnRunConverterClick()
{
    StartConverter(m_programDir);
}

void TMainForm::mnAboutClick()
{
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

void TMainForm::printSheet(int family, int kind, int lineOption)
{
    m_sheetKind = kind;
    SheetChoices choices;
    choices.lineOption = lineOption;
    choices.schoolMode = m_pages->schoolMode();
    choices.profEduType = m_pages->profEduType();
    choices.certificateBold = m_pages->certificateBold();
    choices.certificateItalic = m_pages->certificateItalic();
    BuildSheetReport(m_report, SheetFamily(family), kind, m_settings.SuplentVersion, choices, m_record, m_settings);
    m_viewer->showReport(this, m_report);
}

void TMainForm::mnPrintSheetDiplomClick()
{
    printSheet(int(SheetFamily::Diplom), m_pages->profEduType(), 0);
}

void TMainForm::mnPrintSheet1Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::SupplementSpo, m_pages->qualifyMode());
}

void TMainForm::mnPrintSheet2Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::GridPage, m_pages->qualifyMode());
}

void TMainForm::mnPrintSheet8Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::GridSequel, m_pages->qualifyMode());
}

void TMainForm::mnPrintSheet4Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::Academ, m_pages->qualifyMode());
}

void TMainForm::mnPrintSheet5Click()
{
    // rgQualifyNPO mirrors rgQualify.
    printSheet(int(SheetFamily::Supplement), SheetKind::SupplementNpo, m_pages->qualifyMode());
}

void TMainForm::mnPrintSheetCertificateClick()
{
    printSheet(int(SheetFamily::Certificate), m_pages->profEduTypeCert(), 0);
}

void TMainForm::mnPrintSheet7Click()
{
    printSheet(int(SheetFamily::Supplement), SheetKind::CertificateSupplement, m_pages->qualifyMode());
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
