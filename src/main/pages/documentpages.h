#pragma once
// The page control of the main window: the eight tab pages that show and edit
// one student's record, in the arrangement of the selected form edition.
//
// Every item of the record is a widget whose objectName is the item's name:
// named items by their name (`edTown`), lines of a numbered group by the group
// name followed by the 1-based line number (`edSchool3`, `edExamMoreNPO7`), grid
// cells by their catalogue name (`DisciplineGrid[12].Value`), the grid itself by
// the grid's name. Captions, radio groups, check boxes and buttons carry the
// names of the main window's controls (`lbEntry`, `rgSchool`, `cbBold_Diplom1`,
// `bbPrintSheet3`); the tab pages are `TabSheet3`, `TabSheet1`, ….
//
// Text items are QLineEdits; grid cells are QLineEdits too, the Value cells of
// the subclass pages::GradeBox (a text line with the grade list in a drop-down);
// cbTrial is an editable QComboBox, the scratch areas are QPlainTextEdits.
//
// Typing changes the record at once; reading a file or running a command that
// changes the record is followed by loadFromRecord().
#include "transfer/copycommands.h"

#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <memory>

class Record;
struct ItemRef;
struct Settings;

class DocumentPages : public QTabWidget {
    Q_OBJECT
public:
    // Tab pages in screen order (also their tab index).
    enum Page {
        DiplomPage = 0,      // TabSheet3 "Диплом"
        SupplementSpoPage,   // TabSheet1 "Приложение СПО (Стр.1)"
        SupplementNpoPage,   // TabSheet5 "Приложение НПО (Стр.1)"
        Page2,               // TabSheet2 "Приложение / Справка (Стр.2)"
        Page3,               // TabSheet8 "Продолжение (Стр.3)"
        AcademPage,          // TabSheet4 "Академическая справка (Стр.1)"
        CertificatePage,     // TabSheet6 "Свидетельство"
        CertSupplementPage,  // TabSheet7 "Приложение к Свидетельству"
        PageCount
    };
    Q_ENUM(Page)

    // When the widgets of a page are created.
    enum class Building {
        AllAtOnce,   // every page in the constructor
        // The page in front in the constructor; every other page when it is first
        // shown or one of its widgets is asked for (itemWidget, page), and, once the
        // page control has been painted, one page at a time while the program is
        // idle. Choices (radio groups, check boxes) and the captions whose texts the
        // diploma kind decides exist from the start, so every state the pages keep
        // is there before its page is built; a page built late looks and behaves
        // exactly like one built at once.
        WhenNeeded,
    };

    // Creates every page, item widget and grid (DisciplineGrid with the record's
    // current row count), fills them from the record, takes the radio groups and
    // check boxes from the settings, and shows the designed arrangement (edition 0)
    // on the six edition pages and the arrangement of settings.SuplentVersion on
    // pages 2 and 3. The start-up guard is on. The grade boxes of each grid offer
    // the record's grade list of that grid as it is now (Record::createGrids has
    // run before).
    DocumentPages(Record &record, Settings &settings, QWidget *parent = nullptr,
                  Building building = Building::AllAtOnce);
    ~DocumentPages() override;

    // --- record <-> widgets -------------------------------------------------
    // Every item widget takes the text of its record item (after reading a data
    // file, a copy command, a list command).
    void loadFromRecord();
    // One item's widget takes the text of its record item (after a rule of the
    // window changed that item alone).
    void loadFromRecord(const ItemRef &item);
    // The settings-held choices take the values of the settings: `rgProfEduType`
    // (ProfEduType), `rgSchool`/`rgSchoolNPO` (SchoolMode), `rgQualify`/
    // `rgQualifyNPO` (QualifyMode), the diploma check boxes (Bold_Diplom1..5,
    // Italic_Diplom, AddLineUp_Diplom, CopySign; `cbCopySignDbl` follows CopySign).
    // Changes made on screen are written to the settings as they happen.
    void loadFromSettings();

    // --- form editions -------------------------------------------------------
    // Applies the edition layout: when the threshold (a signed byte, so 255 means
    // -1) is below `edition`, every page is arranged for `edition`; then, when
    // `withReactions`, the reactions of rgSchool, rgSchoolNPO and rgQualify run,
    // rgQualifyNPO is set to "3 строки" in editions above 0, and its reaction runs.
    // Start-up and the open commands pass (edition, 0, true), the toolbar settings
    // command (edition, 255, true), the menu settings command (edition, 255, false).
    void applyEdition(int edition, int threshold, bool withReactions);
    // The edition the pages are arranged for now.
    int edition() const;

    // Rebuilds DisciplineGrid for `lineCount` rows offering `grades`: the record's
    // grid is rebuilt (every row empty), its widgets are created again, and page 2
    // is arranged for settings.SuplentVersion. The other grids are not touched.
    void rebuildDisciplineGrid(int lineCount, const QStringList &grades);

    // While the start-up guard is on, rgProfEduType and rgProfEduTypeAcadem do not
    // react. It is on from construction until the diploma page is first arranged.
    bool startupGuard() const;
    void setStartupGuard(bool on);

    // --- window-held choices ------------------------------------------------
    int profEduType() const;          // rgProfEduType item, 0..3
    void setProfEduType(int item);    // as a click: reacts unless the guard is on
    int profEduTypeCert() const;      // rgProfEduTypeCert item, 0..1
    void setProfEduTypeCert(int item);
    int schoolMode() const;           // rgSchool item
    void setSchoolMode(int item);     // as a click: rgSchoolNPO follows
    int qualifyMode() const;          // rgQualify item
    void setQualifyMode(int item);    // as a click: rgQualifyNPO follows
    bool certificateBold() const;     // cbBold_Certificate
    bool certificateItalic() const;   // cbItalic_Certificate
    // Puts the certificate's style boxes and orientation to their initial state
    // (unchecked, "Книжный лист"), for a start without a settings file.
    void resetCertificateChoices();

    // The widget of a record item (a field, group line, grid cell, memo, cbTrial,
    // whole grid or choice control), or nullptr. Builds the item's page first.
    QWidget *itemWidget(const ItemRef &item) const;
    QWidget *itemWidget(const QString &catalogueName) const;
    // The item as its page names it in its current arrangement: "Специальность,
    // строка 2", "Наименование дисциплины, строка 12"; the item's name when no
    // caption stands by it.
    QString itemCaption(const ItemRef &item) const;
    // Shows the item's page and puts the cursor into the item's widget with its text
    // selected, so that it can be shortened at once.
    void goToItem(const ItemRef &item);

    // "Вставить строку" / "Удалить строку" at a row of a grid: the rows below move
    // (page 2's last row to and from page 3). False when nothing moved: the row is
    // outside the grid, or the table's last row holds text that inserting would push
    // off the page (the status line says so).
    bool insertGridRow(Grid grid, int row);
    bool deleteGridRow(Grid grid, int row);

    // --- pages ----------------------------------------------------------------
    QWidget *page(Page which) const; // built first
    Page currentPage() const;
    void setCurrentPage(Page which);
    void setPageVisible(Page which, bool visible);
    // Scrolls every page to its top.
    void scrollAllToTop();
    // Puts the keyboard focus into the first field of the page in front.
    void focusFirstField();
    // Whether the widgets of a page exist yet (always, with Building::AllAtOnce).
    bool isPageBuilt(Page which) const;
    // Creates the widgets of every page not built yet.
    void buildAllPages();

protected:
    void paintEvent(QPaintEvent *event) override;

Q_SIGNALS:
    // The user changed an item's text (the record holds the new text already).
    void recordEdited();
    // The "Печать" button of a page was clicked; the window runs that page's
    // print command (which computes the sheet kind).
    void printRequested(DocumentPages::Page which);
    // A copy button of a page was clicked ("Скопировать данные в приложения",
    // "<< Перенести", ...); the window runs the command.
    void copyRequested(CopyCommand command);
    // With Building::WhenNeeded: the last page not built yet has been built in the
    // background.
    void allPagesBuilt();
    // Focus left the widget of a record item; `itemName` is its catalogue name
    // (ItemName: "edSurName", "edSchool[3]", "DisciplineGrid[12].Value").
    void fieldLeft(const QString &itemName);
    // A short report for the window's status line ("Строка 12 вставлена").
    void statusMessage(const QString &text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
