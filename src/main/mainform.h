#pragma once
// The main window of Suplent: one student's record on eight pages, the commands
// to open, save and print it, start-up and shutdown.
#include "datafile/filestamp.h"
#include "datafile/layout.h"
#include "datafile/names.h"
#include "document/record.h"
#include "main/pages/documentpages.h"
#include "printing/report.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "transfer/copycommands.h"

#include <QDate>
#include <QFont>
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;
class THelpWindow;
class ListDialogs;
struct ListWindowContext;
class ReportViewer;
class UserDialogs;

// What the program entry (or a test) hands to the window.
struct MainFormOptions {
    // Folder of the program file: base of "eval.dat" and of the converter. Required.
    // (Relative data-file names on the command line are taken from the current folder.)
    QString programDir;
    // Folder that keeps "Sup.ini"; empty: the program folder when it can be
    // written, otherwise the user's configuration folder.
    QString settingsDir;
    // Full name of the program file, for the desktop registration; empty: "Suplent"
    // in the program folder.
    QString programFile;
    // The user's data folder for the desktop registration; empty: no registration.
    QString desktopDataHome;
    // Whether the registration asks the desktop's tools to refresh their caches.
    bool refreshDesktopCaches = true;
    // Command-line arguments after the program name; a relative data-file name is
    // taken from the current folder.
    QStringList arguments;
    // Today's date for the start-up defaults; null: the current date.
    QDate today;
    // File dialogs and message boxes; null: Qt's own. Not owned.
    UserDialogs *dialogs = nullptr;
    // Where reports are shown; null: the modal preview. Not owned.
    ReportViewer *viewer = nullptr;
    // Message boxes and file dialog of the list commands and windows; null: Qt's own. Not owned.
    ListDialogs *listDialogs = nullptr;
    // Build only the page in front at start-up and the others when first needed
    // (DocumentPages::Building::WhenNeeded): the window shows sooner. The program
    // does; by default every page is built at once.
    bool buildPagesWhenNeeded = false;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const MainFormOptions &options, QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- state ---------------------------------------------------------------
    const QString &programDir() const { return m_programDir; }
    QString settingsFile() const;          // "Sup.ini" that start-up read and shutdown writes
    const QString &currentFileName() const { return m_currentFileName; }
    const QString &applicationTitle() const { return m_applicationTitle; }
    // True when the record changed since it was last opened or saved.
    bool isModified() const { return m_modified; }
    // The record's file is held by another window and was opened to read only:
    // the window does not save over it.
    bool isReadOnly() const { return m_readOnly; }
    // No lock could be put beside the record's file (a read-only folder, a full disk).
    bool isUnlocked() const { return m_unlocked; }
    // The record's file changed on disk since it was read or written here, and
    // nothing here is unsaved: offers to read it again (once for each change).
    // True when it was read again. Runs by itself whenever the window becomes active.
    bool offerReload();
    // Commands that change the record (copy and list commands) call this after
    // loadFromRecord(); typing on the pages marks the record by itself.
    void recordChanged();
    Record &record() { return m_record; }
    Settings &settings() { return m_settings; }
    DocumentPages *pages() const { return m_pages; }
    const Report &report() const { return m_report; }
    // The sheet of the last print command.
    int sheetKind() const { return m_sheetKind; }
    // Grade list built at start from "eval.dat".
    const QStringList &grades() const { return m_grades; }

    // --- commands (menu, toolbar and page buttons run these) ------------------
    void mnOpenClick();
    void mnOpenOldInNewClick();
    void mnOpenOldInNew2Click();
    void mnOpenOldInNew3Click();
    void mnOpenOldInNew4Click();
    // True when the record was written.
    bool mnSaveClick();
    void mnRunConverterClick();
    void mnPrintSheetDiplomClick();
    void mnPrintSheet1Click();
    void mnPrintSheet2Click();
    void mnPrintSheet8Click();
    void mnPrintSheet4Click();
    void mnPrintSheet5Click();
    void mnPrintSheetCertificateClick();
    void mnPrintSheet7Click();
    void mnManualClick(); // F1: the user guide beside the window
    void mnPrintGroupClick();
    // The group print window, with these data files and folders listed.
    void printGroup(const QStringList &paths);
    // "Новый студент группы" (Ctrl+N): the record keeps what the group shares and
    // loses what is personal; it has no file until saved.
    void mnNewGroupStudentClick();
    // "Группа из ведомости...": the students' data files from a grade sheet.
    void mnGroupFromSheetClick();
    // "Реестр выданных документов...": a window beside this one; a finding opens its file here.
    void mnRegisterClick();
    void mnAboutClick();
    // The copy commands of the menu "&Сервис" and of the page buttons.
    void runCopyCommand(CopyCommand command);
    void mnExitClick();
    // The settings dialog: the menu opens it on "Общие" (page 255), the toolbar
    // button on the tab of the visible sheet. Afterwards "Sup.ini" is written and
    // a new grid layout or edition is applied; only the toolbar button runs the
    // radio-group reactions of an edition change again.
    void mnSettingsClick();
    void sbtSetClick();
    // "Калибровка принтера...": the printer offset of one printer; "Sup.ini" is written
    // when one was stored.
    void mnCalibrationClick();
    // The settings dialog's page number for a visible sheet.
    static int SettingsPageNumber(DocumentPages::Page visible);
    // Lists (menu "Список" and the student box).
    void mnStudentsListClick();          // also bbtnGetStudentData
    void bbtnPutStudentToListClick();
    void mnDisciplinesListClick();
    void mnResultsListClick();
    void mnListParamClick();

    // Opens a data file in a variant (the chosen name of an open command).
    // Returns false, after telling the user, when it cannot be read; then nothing changes.
    bool openDataFile(const QString &fileName, DataFileVariant variant, bool withCompanionSettings);

    // Focus left the widget of a record item: its empty twins on the other pages
    // take its text.
    void fieldExit(const QString &itemName);

    // Returns the remembered radio-group choices to rgSchool and rgQualify.
    void FormActivate();
    // Arranges toolbar, student box and pages for the current size.
    void FormResize();

    // storeWindowSettings(), then what changed here written into "Sup.ini" (the
    // settings commands, the calibration, the preview and closing); a failure is shown.
    void writeSettingsFile();

    // Menus that other commands fill (copy commands, settings, lists); a menu
    // without commands stays hidden. Call updateMenus() after adding to them.
    QMenu *serviceMenu() const { return m_serviceMenu; }
    QMenu *listMenu() const { return m_listMenu; }
    void updateMenus();

    // The cells of the grid on the page in front whose text will not fit its printed
    // box are marked, with what is lost in their tip (the overflow check of the sheet,
    // run shortly after typing stops).
    void checkGridsFit();
    // A short report in the status line ("Скопировано из Диплома в Приложения: ...").
    void showStatus(const QString &text);

    // Folder and file name the open and save dialogs start with.
    const QString &openDialogFolder() const { return m_openFolder; }
    const QString &saveDialogFolder() const { return m_saveFolder; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Enter on a focused button presses it, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // What the list windows work on.
    ListWindowContext listWindowContext();
    void FormCreate(const MainFormOptions &options);
    // The status line, the live check of the grids and Enter on buttons (workday.cpp).
    void createWorkdayHelpers();
    void scheduleGridCheck();
    void createMenu();
    void createToolbar(QWidget *central);
    void createStudentBox(QWidget *central);
    // The list menu's commands and the student box's buttons.
    void createListCommands();
    // Puts the student box's two buttons side by side between `left` and `right`,
    // in a font small enough for their captions to fit.
    void arrangeStudentButtons(int left, int right);
    // Shows what a list command put into the record.
    void listChangedRecord();
    QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption,
                            const QString &hint, QAction *command);
    void arrangeToolbarStart();

    // The group commands of the file menu (groupcommands.cpp).
    void createGroupCommands();
    // The name the save dialog proposes; *why, when not empty, tells the user why
    // it is not the open file's name.
    QString proposedSaveFileName(QString *why) const;

    void openCommand(DataFileVariant variant);
    // Whether the data file may be opened with respect to its lock, and how.
    enum class LockChoice { Locked, Unlocked, ReadOnly, Cancel };
    LockChoice lockForOpening(const QString &fileName, const QByteArray &native);
    // Before the record is written to `chosen`: over its own file when that is
    // held read-only, or changed on disk since it was read, the user decides; he
    // may pick another name instead, which `chosen` then holds. False: no saving.
    bool confirmSaveOver(QString &chosen);
    // The save dialog again, proposing a free name beside `chosen` ("NAME (2).sup").
    bool chooseOtherName(QString &chosen);
    // After the record was written to `file`: the window holds that file now.
    void holdSavedFile(const QString &file);
    // Before the record is closed or replaced: unsaved work is offered for saving.
    // False when the user cancels, or saving fails or is cancelled.
    bool offerToSaveChanges();
    void runSettings(int pageNumber, bool withReactions);
    void rebuildDisciplineGrid();
    // `sheetName` names the sheet in the file name the preview proposes for a PDF.
    void printSheet(int family, int kind, int lineOption, const QString &sheetName);
    QString proposedPdfFileName(const QString &sheetName) const;
    void onPrintRequested(DocumentPages::Page which);
    // Values the window holds for the settings (size, students list path, radio groups).
    void storeWindowSettings();
    // Writes what changed here into "Sup.ini"; false with a message naming the file when
    // that failed.
    bool saveSettingsFile(QString *error);
    DataFileOptions dataFileOptions(const Settings &settings) const;
    void showError(const QString &text);
    void setModified(bool modified);
    // "Иванова М. С. — Иванова Мария.sup — Приложение к диплому (v…)", marked while unsaved.
    void updateTitle();
    // Applies a stored window size (`stored` empty: none stored): within the screen,
    // and maximised when the screen is smaller. Without one, a size that shows a whole page.
    void applyWindowSize(const QSize &stored);

    QString m_programDir;
    QString m_settingsDir;
    QString m_applicationTitle;
    QString m_currentFileName;
    QString m_recordFile;  // the file last read or written: it holds the record while unmodified
    QString m_openFolder;
    QString m_openFileName;
    QString m_saveFolder;
    // The student of the open file when it was read or saved: a record that names
    // another student is not proposed that file's name.
    std::optional<StudentName> m_fileStudent;
    bool m_newGroupStudent = false; // the record came from "Новый студент группы" and has no file yet
    bool m_modified = false;
    bool m_created = false;
    // Sharing the folder with other windows: the lock held, what was read.
    QByteArray m_lockedFile;        // the data file whose lock this window holds
    bool m_readOnly = false;
    bool m_unlocked = false;
    DataFileStamp m_recordStamp;    // m_recordFile as last read or written here
    QByteArray m_declinedReload;    // the content whose reload the user declined
    DataFileVariant m_recordVariant = DataFileVariant::Current;
    bool m_recordWithCompanion = false;
    bool m_checkingDisk = false;
    int m_sheetKind = -1;

    Settings m_settings;
    // The settings as "Sup.ini" and the companion file held them when read or
    // last written: only values changed since are written back.
    Settings m_settingsBase;
    // The system layer read at start: what a first write of the user's "Sup.ini" leaves to it.
    IniFile m_systemSettings;
    Settings m_companionBase;
    QByteArray m_companionFile;     // the companion file m_companionBase is of
    Record m_record;
    QStringList m_grades;
    Report m_report;

    std::unique_ptr<UserDialogs> m_ownDialogs;
    std::unique_ptr<ReportViewer> m_ownViewer;
    UserDialogs *m_dialogs = nullptr;
    ReportViewer *m_viewer = nullptr;
    std::unique_ptr<ListDialogs> m_ownListDialogs;
    ListDialogs *m_listDialogs = nullptr;
    QDate m_today; // null: the current date

    // Controls.
    DocumentPages *m_pages = nullptr;
    QWidget *m_panel = nullptr;
    QGroupBox *m_studentBox = nullptr;
    // The font of the two student buttons, fitted once to the room beside the path
    // for the box's font (each size tried loads a font).
    struct {
        int room = -1;
        QFont base;
        QFont fitted;
    } m_studentButtonsFont;
    QLineEdit *m_path2Csv = nullptr;
    QToolButton *m_path2CsvBrowse = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_serviceMenu = nullptr;
    QMenu *m_listMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    THelpWindow *m_helpWindow = nullptr;
    QTimer *m_gridCheck = nullptr;
    QToolButton *m_sbtOpen = nullptr;
    QToolButton *m_sbtSave = nullptr;
    QToolButton *m_sbtSet = nullptr;
    QToolButton *m_sbtPrint3 = nullptr;
    QToolButton *m_sbtPrint1 = nullptr;
    QToolButton *m_sbtPrint5 = nullptr;
    QToolButton *m_sbtPrint2 = nullptr;
    QToolButton *m_sbtPrint8 = nullptr;
    QToolButton *m_sbtPrint4 = nullptr;
    QToolButton *m_sbtPrint6 = nullptr;
    QToolButton *m_sbtPrint7 = nullptr;
    QToolButton *m_sbtAbout = nullptr;
    QToolButton *m_bbExit = nullptr;
};

// The message after the page-2 grid got `lines` rows and the filled rows
// firstLost..lastLost no longer fit: which rows, and whether the file `savedIn`
// still holds them (empty: no file does).
QString LostGridRowsMessage(int lines, int firstLost, int lastLost, const QString &savedIn);

// The message after opening a file whose page-2 rows first..last did not fit the
// grid of `lines` rows and were not read.
QString UnreadGridRowsMessage(int lines, int first, int last, const QString &fileName);
