#pragma once
// The settings dialog "Настройки": print calibration (page shifts, line shifts,
// font sizes, centring), the edition of the blanks, the layout of the disciplines
// grid and a few program options, on nine tabs.
//
// The dialog edits a Settings in memory and never touches a file. It fills its
// controls from the settings when it is created and takes over everything it
// shows when OK is pressed; "Отмена", Esc and the window's close button leave the
// settings as they were. Beside every shift its value shows in millimetres.
//
// Every control carries the name the program uses for it as its objectName
// (`sedFontSizeDiplomTown`, `SetRGoxSup`, `tsSecondPage`, ...); the caption beside
// a spin edit is a label named "lb" followed by the spin edit's name, the items
// of a radio group are named after the group followed by their index
// (`rgSuplentVersion2`), the page control is `PageControl`.
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class SpinEdit;
struct Settings;

namespace settingsdialog {
struct Entry;
}

class TSettings : public QDialog {
    Q_OBJECT
public:
    // Shows an information message with an OK button and returns when it is
    // closed. Empty: Qt's message box.
    using InformationBox = std::function<void(QWidget *parent, const QString &text)>;

    // Page numbers of the settings commands: the menu passes MenuPage, the toolbar
    // button the number of the main window's visible sheet.
    enum PageNumber {
        DiplomPageNumber = 0,
        SupplementSpoPageNumber = 1,
        SupplementNpoPageNumber = 2,
        GridPageNumber = 3,
        AcademPageNumber = 4,
        CertificatePageNumber = 5,
        CertSupplementPageNumber = 6,
        MenuPage = 255,
    };

    // Builds the dialog and fills it from `settings`; with `modePositionTab` on,
    // the tab of `pageNumber` is in front, otherwise "Общие".
    TSettings(Settings &settings, int pageNumber, QWidget *parent = nullptr, InformationBox information = {});
    ~TSettings() override;

    // Runs the dialog modally. True after OK: `settings` holds what it showed; false
    // after "Отмена": `settings` is as it was.
    static bool Run(Settings &settings, int pageNumber, QWidget *parent = nullptr,
                    InformationBox information = {});

    // False while the controls are being filled, true afterwards.
    bool loaded() const { return m_loaded; }

    // OK: every value goes from its control into the settings and the dialog closes.
    void BitBtnOKClick();

    // The tab page for a page number (tsMain for a number without a tab).
    static const char *TabForPage(int pageNumber);

    // "Отмена", Esc and the window's close button: every setting as it was opened.
    void reject() override;

    // "7 ед. ≈ 1,95 мм": a shift of `units` report units across (or down) the sheet.
    static QString MillimetresText(int units, bool across);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    QWidget *buildTab(const settingsdialog::Entry *entries, int count);
    QButtonGroup *radioGroup(const QString &name) const;
    SpinEdit *spin(const char *name) const;
    QLabel *label(const char *name) const;

    // Opening: every control from the settings, captions for the edition.
    void FormShow(int pageNumber);
    // The user chose another edition in rgSuplentVersion.
    void rgSuplentVersionClick(int edition);
    // A grid layout was chosen in SetRGoxSup (by the user or by the dialog).
    void SetRGoxSupClick();
    // Captions and enabling that depend on the edition: page 1 and its shifts.
    void applyPage1Edition(int edition);
    // The right-half fields from and into the keys they stand for in `edition`.
    void showRightHalf(int edition);
    void storeRightHalf(int edition);
    // Captions of the academic certificate tab; `onOpening` chooses between the
    // two edition-2 wordings.
    void applyAcademCaptions(int edition, bool onOpening);
    void applyCertSupplementCaptions(int edition);
    // The millimetres beside every shift, for the axis it moves along in the edition shown.
    void showMillimetres();
    void showMillimetres(const QString &spinName);
    // Makes two spin edits always show the same number.
    void mirror(const char *a, const char *b);

    int radioIndex(const QString &name) const;
    // Chooses an item without running the group's reaction.
    void setRadioIndex(const QString &name, int index);

    Settings &m_settings;
    std::unique_ptr<Settings> m_opened; // the settings as the dialog was opened, for "Отмена"
    QHash<QString, QLabel *> m_millimetres; // spin edit name -> its millimetres
    InformationBox m_information;
    bool m_loaded = false;
    bool m_closing = false;          // OK was pressed
    int m_edition = 0;               // the edition rgSuplentVersion shows
    QStringList m_layoutSizes;       // left-half size fields opened at 0 ("the layout's size")
    QTabWidget *m_tabs = nullptr;
    QHash<QString, SpinEdit *> m_spins;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QGroupBox *> m_groups;
    QHash<QString, QCheckBox *> m_checks;
    QHash<QString, QButtonGroup *> m_radios;
};
