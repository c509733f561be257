// Rules that act while the user fills in the pages: twins filled on leaving a
// field, the style boxes' preview, the master bold box, "Строчка сверху",
// "Дубликат", the "Очистить" buttons, and the boxes set by loading settings.
#include "datafile/datafile.h"
#include "datafile/layout.h"
#include "document/grades.h"
#include "document/record.h"
#include "main/mainform.h"
#include "main/pages/documentpages.h"
#include "main/reportviewer.h"
#include "settings/inifile.h"
#include "settings/settings.h"

#include "stubdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The size is passed along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A page control as the main window builds it.
struct Pages {
    // The pages work on these two objects directly: the tests click a box or type in a field and
    // then read the result here. They are declared before the pages so that they are destroyed
    // after them.
    Settings settings;
    Record record;
    std::unique_ptr<DocumentPages> pages;

    // The order matters: the edition is set and the grids are created before the pages are built
    // from them, and applyEdition comes last because it needs the finished widgets.
    explicit Pages(int edition)
    {
        settings.SuplentVersion = edition;
        record.createGrids(settings.GridLineCount, BuiltInGrades());
        pages = std::make_unique<DocumentPages>(record, settings);
        pages->resize(900, 700);
        pages->applyEdition(edition, 0, true);
    }
    // Stops the whole run with the missing name, so a mistyped or renamed widget is reported here
    // and callers can use the result without a null check.
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        T *w = pages->findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    QCheckBox *box(const QString &name) const { return find<QCheckBox>(name); }
    QLineEdit *edit(const QString &name) const { return find<QLineEdit>(name); }
    // Looks for the page that holds the widget and asks whether it would be visible if that page
    // were. The pages are never shown in these tests, so isVisible() would be false for
    // everything. A widget that lies on no page counts as not shown.
    bool shown(const QString &name) const
    {
        QWidget *w = find(name);
        for (int p = 0; p < DocumentPages::PageCount; ++p)
            if (pages->page(DocumentPages::Page(p))->isAncestorOf(w))
                return w->isVisibleTo(pages->page(DocumentPages::Page(p)));
        return false;
    }
};

// Names of every named text field of the record.
QStringList allTextFields()
{
    // Taken from the field table rather than typed out, so a text field added later is covered by
    // the style tests without a change here.
    QStringList names;
    for (const FieldInfo &info : FieldTable)
        if (info.kind == ItemKind::Text)
            names << qs(info.name);
    return names;
}

// The lists below are the expected reach of the style boxes. The first one includes edTownDiplom0,
// which takes the style even while it is hidden.
const QStringList DiplomSchool{"edTownDiplom0",   "edTownDiplom",    "edSchoolDiplom1",
                               "edSchoolDiplom2", "edSchoolDiplom3", "edSchoolDiplom4"};
const QStringList DiplomDecision{"edPresentDateDiplom", "edPresentDateDiplom1", "edPresentDateDiplom2"};
const QStringList DiplomStudent{"edStudentDiplom1", "edStudentDiplom2", "edStudentDiplom3"};
const QStringList DiplomQualify{"edQualifyDiplom1", "edQualifyDiplom2", "edQualifyDiplom3", "edQualifyDiplom4",
                                "edQualifyDiplom5"};
const QStringList DiplomSpec{"edSpecDiplom1", "edSpecDiplom2", "edSpecDiplom3", "edSpecDiplom4", "edSpecDiplom5"};
// Kept apart from the other lists because the italic box covers these fields and none of the five
// bold boxes does.
const QStringList DiplomIssue{"edDateOutDiplom1", "edDateOutDiplom2", "edDateOutDiplom"};
// One list serves both the bold and the italic box, and it is expected unchanged in editions 0 and
// 2, including the fields of the 2010 blank.
const QStringList Certificate{
    "edTownCertificate0",    "edTownCertificate",     "edSchoolCertificate1",  "edSchoolCertificate2",
    "edPresentDateCertificate", "edStudentCertificate1", "edStudentCertificate2", "edQualifyCertificate1",
    "edQualifyCertificate2", "edQualifyCertificate3", "edQualifyCertificate4", "edQualifyCertificate5",
    // those of the 2010 blank
    "edSchoolCertificate3", "edSchoolCertificate4", "edStudentCertificate3", "edPresentDateCertificate1",
    "edPresentDateCertificate2"};

} // namespace

// Tests that need focus, printing, settings files or data files build a whole TMainForm on a
// temporary program folder; the others use the lighter Pages or build DocumentPages themselves.
class TestFieldEntry : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Handed to the form as a plain pointer and freed in cleanup(). It has to outlive the form,
    // which holds because the forms are local variables of the tests.
    StubViewer *m_viewer = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Call it before the form is built if the values are to act at start, since Sup.ini is read
    // then. The QVERIFY returns only from this helper: a failed save marks the test as failed, but
    // the caller runs on.
    void writeSettings(const QList<std::pair<QString, int>> &values, const QString &name = "Sup.ini")
    {
        IniFile ini;
        for (const auto &[key, value] : values)
            ini.writeInteger(QStringLiteral("Settings"), key, value);
        QVERIFY(ini.save(path(name)));
    }
    // Points the form at the temporary folder and the stub viewer, and fixes today's date so that
    // no result depends on the day of the run.
    MainFormOptions options(const QStringList &arguments = {}) const
    {
        MainFormOptions o;
        o.programDir = m_dir->path();
        o.arguments = arguments;
        o.today = QDate(2012, 3, 5);
        o.viewer = m_viewer;
        return o;
    }
    // Unlike Pages::find, this and box() give null for an unknown name, so a wrong name crashes at
    // the point of use.
    static QLineEdit *edit(TMainForm &form, const QString &name) { return form.findChild<QLineEdit *>(name); }
    static QCheckBox *box(TMainForm &form, const QString &name) { return form.findChild<QCheckBox *>(name); }
    // Focus into the field, then on to another: the field is left.
    static void leave(TMainForm &form, const QString &name)
    {
        // itemWidget also accepts the name of a group line such as "edSchool[1]", which one of the
        // data rows uses.
        QWidget *w = form.pages()->itemWidget(name);
        // The field's page is made current first, because a widget on a hidden page cannot take
        // the focus.
        for (int p = 0; p < DocumentPages::PageCount; ++p)
            if (form.pages()->page(DocumentPages::Page(p))->isAncestorOf(w))
                form.pages()->setCurrentPage(DocumentPages::Page(p));
        w->setFocus(Qt::TabFocusReason);
        // Without this check a field that never got the focus could not be left either, and the
        // rows that expect no change would pass for the wrong reason.
        QCOMPARE(QApplication::focusWidget(), w);
        // edPath2CSV only serves as a place for the focus to go; moving there is what triggers the
        // filling of the twins.
        form.findChild<QWidget *>(QStringLiteral("edPath2CSV"))->setFocus(Qt::TabFocusReason);
        QVERIFY(QApplication::focusWidget() != w);
    }

private Q_SLOTS:
    // Runs before each test and each data row, so the Sup.ini written for one row cannot reach the
    // next.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_viewer = new StubViewer;
    }
    // Runs after a failed test too, so an early return from QVERIFY or QCOMPARE leaks nothing.
    void cleanup()
    {
        delete m_viewer;
        delete m_dir;
    }

    // ---- twins ------------------------------------------------------------------

    void leavingFillsEmptyTwins_data()
    {
        QTest::addColumn<int>("edition");       // from Sup.ini at start
        QTest::addColumn<int>("editionNow");    // the edition when the field is left
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("before"); // "name=text", "name=" empties
        QTest::addColumn<QStringList>("after");  // texts expected on screen and in the record

        // Shows both sides of the rule in one row: the empty edSurName and edSurNameNPO take
        // "Иванов", while edSurName4 already holds "Петров" and keeps it.
        QTest::newRow("surname from the diploma")
            << 2 << 2 << "edStudentDiplom1"
            << QStringList{"edStudentDiplom1=Иванов", "edSurName=", "edSurName4=Петров", "edSurNameNPO="}
            << QStringList{"edSurName=Иванов", "edSurName4=Петров", "edSurNameNPO=Иванов"};
        QTest::newRow("first name from the academic page")
            << 0 << 0 << "edName4" << QStringList{"edName4=Иван Иванович"}
            << QStringList{"edStudentDiplom2=Иван Иванович", "edName=Иван Иванович", "edNameNPO=Иван Иванович"};
        QTest::newRow("year of issue from page 2")
            << 2 << 2 << "edYearOut" << QStringList{"edYearOut=2013", "edDateOutDiplom=", "edYearOut8="}
            << QStringList{"edDateOutDiplom=2013", "edYearOut8=2013"};
        // Only a field with no text at all counts as empty. The single space in edRukObrazUch is
        // content, so it stays, while the two other twins are filled.
        QTest::newRow("a blank is kept")
            << 2 << 2 << "edRukObrazUch2" << QStringList{"edRukObrazUch2=Сидоров С.С.", "edRukObrazUch= "}
            << QStringList{"edRukObrazUch= ", "edRukObrazUchCert=Сидоров С.С.", "edRukObrazUch8=Сидоров С.С."};
        // In editions 0 and 1 edOrder is not a twin of the student and thesis fields, so these
        // stay empty. The next rows show that in edition 2 it is.
        QTest::newRow("edOrder in edition 0") << 0 << 0 << "edOrder" << QStringList{"edOrder=15-к"}
                                              << QStringList{"edStudentDiplom3=", "edNameDiplPrj0=",
                                                             "edNameDiplPrjNPO0="};
        QTest::newRow("edOrder in edition 1") << 1 << 1 << "edOrder" << QStringList{"edOrder=3"}
                                              << QStringList{"edStudentDiplom3=", "edNameDiplPrj0=",
                                                             "edNameDiplPrjNPO0="};
        // The form starts in edition 0 and is switched to 2 before the field is left, so the twins
        // must be chosen by the edition at that moment and not by the one at start.
        QTest::newRow("edOrder once the edition became 2")
            << 0 << 2 << "edOrder" << QStringList{"edOrder=Иванович"}
            << QStringList{"edStudentDiplom3=Иванович", "edNameDiplPrj0=Иванович", "edNameDiplPrjNPO0=Иванович"};
        // The reverse switch: started in edition 2, the title would fill the other three, but with
        // edition 0 in the settings it must leave them empty.
        QTest::newRow("thesis title after the edition became 0")
            << 2 << 0 << "edNameDiplPrj0" << QStringList{"edNameDiplPrj0=Иванович"}
            << QStringList{"edStudentDiplom3=", "edOrder=", "edNameDiplPrjNPO0="};
        // With both lists empty, the row checks only that leaving the field neither marks the form
        // as modified nor alters the record.
        QTest::newRow("a group line has no twins")
            << 2 << 2 << "edSchool[1]" << QStringList{} << QStringList{};
    }
    void leavingFillsEmptyTwins()
    {
        QFETCH(int, edition);
        QFETCH(int, editionNow);
        QFETCH(QString, left);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        writeSettings({{"SuplentVersion", edition}});
        TMainForm form(options());
        form.show();
        // Focus changes reach widgets only in an active window, so leave() would fail without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Splits at the first "=", so "edSurName=" gives the name edSurName and an empty text, and
        // "edRukObrazUch= " gives one space.
        for (const QString &pair : before) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            QVERIFY(form.record().setText(pair.left(eq), pair.mid(eq + 1)));
        }
        // Brings the texts to the screen, since the test writes them to the record alone. Loading
        // must not count as an edit, or the isModified check further down would prove nothing.
        form.pages()->loadFromRecord();
        QVERIFY(!form.isModified());
        const Record unchanged = form.record();
        // Changes the setting alone, without applyEdition, so only code that reads the setting
        // when the field is left can notice it.
        form.settings().SuplentVersion = editionNow;

        leave(form, left);
        // Becomes true when an expected text differs from the one before. In the surname row
        // edSurName goes from "" to "Иванов", so it is true; in the edOrder rows of editions 0 and
        // 1 nothing differs, so the form must stay unmodified.
        bool changed = false;
        for (const QString &pair : after) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString name = pair.left(eq);
            QCOMPARE(form.record().text(name), pair.mid(eq + 1));
            QCOMPARE(edit(form, name)->text(), pair.mid(eq + 1));
            changed = changed || unchanged.text(name) != pair.mid(eq + 1);
        }
        QCOMPARE(form.isModified(), changed);
        // Nothing else changed.
        Record expected = unchanged;
        // Puts the expected texts on top of the copy taken before. Comparing whole records then
        // also catches a field that was filled but is not listed in the row.
        for (const QString &pair : after) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            expected.setText(pair.left(eq), pair.mid(eq + 1));
        }
        QVERIFY(form.record() == expected);
    }

    // ---- style boxes ---------------------------------------------------------------

    void styleBoxesPreviewListedFields_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QStringList>("fields");
        // Eight boxes in two editions give 16 rows; the edition is part of the row name because
        // QTest needs distinct names to tell them apart.
        for (int edition : {0, 2}) {
            // Fills the first two columns and returns the row, so that the caller streams in the
            // remaining two.
            auto row = [edition](const char *name) {
                QTestData &data = QTest::newRow(qPrintable(QStringLiteral("%1, edition %2").arg(name).arg(edition)));
                data << edition << QString::fromLatin1(name);
                return &data;
            };
            *row("cbBold_Diplom1") << true << DiplomSchool;
            *row("cbBold_Diplom2") << true << DiplomDecision;
            *row("cbBold_Diplom3") << true << DiplomStudent;
            *row("cbBold_Diplom4") << true << DiplomQualify;
            *row("cbBold_Diplom5") << true << DiplomSpec;
            *row("cbItalic_Diplom") << false
                                    << DiplomSchool + DiplomDecision + DiplomStudent + DiplomQualify + DiplomSpec +
                                           DiplomIssue;
            *row("cbBold_Certificate") << true << Certificate;
            *row("cbItalic_Certificate") << false << Certificate;
        }
    }
    void styleBoxesPreviewListedFields()
    {
        QFETCH(int, edition);
        QFETCH(QString, box);
        QFETCH(bool, bold);
        QFETCH(QStringList, fields);
        Pages p(edition);
        // All text fields are checked, not just the listed ones, so a box that styles too many
        // fields fails as well as one that misses some.
        const QStringList all = allTextFields();
        // For a bold box, a listed field must be bold when the box is on and any other field must
        // not. The second check demands that the other style, here italic, stays off throughout.
        auto check = [&](bool on) {
            for (const QString &name : all) {
                const QFont font = p.edit(name)->font();
                const bool expected = on && fields.contains(name);
                QVERIFY2((bold ? font.bold() : font.italic()) == expected, qPrintable(name));
                QVERIFY2(!(bold ? font.italic() : font.bold()), qPrintable(name));
            }
        };
        // Confirms the plain starting state first; otherwise a field that is bold from the outset
        // would look like the work of the box.
        check(false);
        p.box(box)->click();
        check(true);
        p.box(box)->click();
        check(false);
    }

    // edPresentDateDiplom and its two companions belong to both boxes, the issue fields to the
    // italic one only.
    void boldAndItalicAreIndependent()
    {
        Pages p(2);
        p.box("cbBold_Diplom2")->click();
        p.box("cbItalic_Diplom")->click();
        for (const QString &name : DiplomDecision) {
            QVERIFY(p.edit(name)->font().bold());
            QVERIFY(p.edit(name)->font().italic());
        }
        for (const QString &name : DiplomIssue) {
            QVERIFY(!p.edit(name)->font().bold());
            QVERIFY(p.edit(name)->font().italic());
        }
        // Taking bold away must change that one property of the font. Code that put back a plain
        // font here would lose the italic that is still switched on.
        p.box("cbBold_Diplom2")->click();
        for (const QString &name : DiplomDecision) {
            QVERIFY(!p.edit(name)->font().bold());
            QVERIFY(p.edit(name)->font().italic());
        }
        QVERIFY(!p.settings.Bold_Diplom2);
        QVERIFY(p.settings.Italic_Diplom);
    }

    void masterBoldBoxSetsTheFiveInOrder()
    {
        Pages p(2);
        // Checking one of the five beforehand shows how the master box treats a box that already
        // has the wanted state.
        p.box("cbBold_Diplom3")->click();
        QStringList order;
        for (const char *name : {"cbBold_Diplom1", "cbBold_Diplom2", "cbBold_Diplom3", "cbBold_Diplom4",
                                 "cbBold_Diplom5"}) {
            QCheckBox *b = p.box(name);
            // toggled is emitted only when the state really changes, so the list records the boxes
            // that reacted and their order.
            connect(b, &QCheckBox::toggled, this, [&order, b] { order << b->objectName(); });
        }
        p.box("cbBold_Diplom")->click();
        // Box 3 was checked already: it does not change, so it does not react.
        QCOMPARE(order, (QStringList{"cbBold_Diplom1", "cbBold_Diplom2", "cbBold_Diplom4", "cbBold_Diplom5"}));
        QVERIFY(p.settings.Bold_Diplom1 && p.settings.Bold_Diplom2 && p.settings.Bold_Diplom3 &&
                p.settings.Bold_Diplom4 && p.settings.Bold_Diplom5);
        for (const QString &name : DiplomSchool + DiplomDecision + DiplomStudent + DiplomQualify + DiplomSpec)
            QVERIFY2(p.edit(name)->font().bold(), qPrintable(name));
        // The master box reaches no further than its five boxes, and none of them covers the issue
        // fields.
        QVERIFY(!p.edit("edDateOutDiplom")->font().bold());

        // Now all five are checked, so all five must react, including box 3, which was checked by
        // hand and not by the master box.
        order.clear();
        p.box("cbBold_Diplom")->click();
        QCOMPARE(order.size(), 5);
        for (const QString &name : DiplomSchool + DiplomDecision + DiplomStudent + DiplomQualify + DiplomSpec)
            QVERIFY2(!p.edit(name)->font().bold(), qPrintable(name));
        QVERIFY(!p.settings.Bold_Diplom3);
    }

    // ---- printing reads the boxes, not the fonts ------------------------------------

    void printingReadsTheBoxes()
    {
        // No settings file is written, so the form starts with its defaults and the style boxes
        // are off.
        TMainForm form(options());
        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Иванов"));
        form.record().setText(Field::edStudentCertificate1, QStringLiteral("Петров"));
        form.pages()->loadFromRecord();
        // Finds a box whose only line is exactly the given text, on the first page of the latest
        // report, or gives null. It looks at the latest report only, so the checks call it again
        // after each print command.
        auto printed = [&](const QString &text) -> const TextBox * {
            for (const TextBox &b : m_viewer->shown.constLast().pages().front().boxes)
                if (b.lines == QStringList{text})
                    return &b;
            return nullptr;
        };
        // A font made bold by other means prints regular.
        QFont font = edit(form, "edStudentDiplom1")->font();
        font.setBold(true);
        // Changes the widget while cbBold_Diplom3 stays unchecked, so the screen and the box now
        // disagree and the print shows which one counts.
        edit(form, "edStudentDiplom1")->setFont(font);
        form.mnPrintSheetDiplomClick();
        QVERIFY(printed("Иванов"));
        QVERIFY(!printed("Иванов")->bold);

        box(form, "cbBold_Diplom3")->click();
        box(form, "cbItalic_Diplom")->click();
        form.mnPrintSheetDiplomClick();
        QVERIFY(printed("Иванов")->bold);
        QVERIFY(printed("Иванов")->italic);

        // The diploma's bold and italic boxes are both on at this point, yet the certificate must
        // print plain: it follows its own pair of boxes.
        form.mnPrintSheetCertificateClick();
        QVERIFY(!printed("Петров")->bold);
        box(form, "cbBold_Certificate")->click();
        form.mnPrintSheetCertificateClick();
        QVERIFY(printed("Петров")->bold);
        QVERIFY(!printed("Петров")->italic);
    }

    // ---- "Строчка сверху" -------------------------------------------------------------

    void addLineUpShowsAndEmpties()
    {
        // In edition 0 with default settings the extra line starts out hidden.
        Pages p(0);
        QSignalSpy edited(p.pages.get(), &DocumentPages::recordEdited);
        QVERIFY(!p.shown("edTownDiplom0"));
        p.box("cbAddLineUp_Diplom")->click();
        QVERIFY(p.shown("edTownDiplom0"));
        QVERIFY(p.settings.AddLineUp_Diplom);
        // Typing must reach the record at once, without the field being left, or emptying the
        // record later would prove nothing.
        p.edit("edTownDiplom0")->setText(QStringLiteral("Министерство образования"));
        QCOMPARE(p.record.text(Field::edTownDiplom0), QStringLiteral("Министерство образования"));
        // Drops the signals caused by the typing, so the count below belongs to the unchecking
        // alone.
        edited.clear();

        // Unchecking hides the line and also empties it on screen and in the record, as a single
        // edit.
        p.box("cbAddLineUp_Diplom")->click();
        QVERIFY(!p.shown("edTownDiplom0"));
        QVERIFY(!p.settings.AddLineUp_Diplom);
        QCOMPARE(p.edit("edTownDiplom0")->text(), QString());
        QCOMPARE(p.record.text(Field::edTownDiplom0), QString());
        QCOMPARE(edited.count(), 1);

        // The old text is gone for good: showing the line again does not bring it back.
        p.box("cbAddLineUp_Diplom")->click();
        QVERIFY(p.shown("edTownDiplom0"));
        QCOMPARE(p.edit("edTownDiplom0")->text(), QString());
    }

    // ---- "Дубликат" ----------------------------------------------------------------------

    void duplicateBoxesAgreeAndPrintTheMarker()
    {
        // The two boxes stand for one setting. The test switches it on with one box and off with
        // the other, so both directions of the link are covered.
        TMainForm form(options());
        QCheckBox *diplom = box(form, "cbCopySign");
        QCheckBox *certificate = box(form, "cbCopySignDbl");
        QVERIFY(!diplom->isChecked() && !certificate->isChecked());

        certificate->click();
        QVERIFY(diplom->isChecked());
        QVERIFY(form.settings().CopySign);
        QVERIFY(form.settings().DuplicateFlag);
        // Every sheet with a marker prints it; page 2 has none.
        const QList<void (TMainForm::*)()> commands{
            &TMainForm::mnPrintSheetDiplomClick, &TMainForm::mnPrintSheet1Click, &TMainForm::mnPrintSheet5Click,
            &TMainForm::mnPrintSheet8Click,      &TMainForm::mnPrintSheet4Click, &TMainForm::mnPrintSheetCertificateClick,
            &TMainForm::mnPrintSheet7Click};
        // Counts the sheets that were really checked, since the loop skips those with no boxes and
        // could otherwise pass without checking anything.
        int marked = 0;
        for (auto command : commands) {
            (form.*command)();
            const Report &r = m_viewer->shown.constLast();
            if (r.pages().front().boxes.empty())
                continue; // a sheet this build does not lay out yet
            // The sheet kind is put in the message because a failure inside the loop would not
            // tell which command it came from.
            QVERIFY2(r.duplicateMarker(), qPrintable(QString::number(r.sheetKind)));
            QCOMPARE(r.duplicateMarker()->lines, QStringList{DuplicateMarkerText});
            ++marked;
        }
        QVERIFY(marked >= 2); // the diploma and the certificate at least

        // The marker has to vanish from the next print as well, so two sheets are printed again
        // after the flag is cleared.
        diplom->click();
        QVERIFY(!certificate->isChecked());
        QVERIFY(!form.settings().CopySign);
        QVERIFY(!form.settings().DuplicateFlag);
        form.mnPrintSheetCertificateClick();
        QVERIFY(!m_viewer->shown.constLast().duplicateMarker());
        form.mnPrintSheetDiplomClick();
        QVERIFY(!m_viewer->shown.constLast().duplicateMarker());
    }

    // ---- "Очистить" ----------------------------------------------------------------------

    void clearButtonsEmptyOneColumn_data()
    {
        QTest::addColumn<int>("mode");    // mode_N_Discipl
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rows");
        // Indexed by column number, so the order must follow GridColumn: with c = 1 and suffix "4"
        // the button is btnClearAudTime4, and the test expects column 1 of DisciplineGrid4 to be
        // emptied.
        const char *names[] = {"Discipline", "AudTime", "Value"};
        // The row counts are those of mode 0. Only the first grid is also tried with other modes,
        // in the two rows added after the loop.
        const struct {
            Grid grid;
            const char *suffix;
            int rows;
        } grids[] = {{Grid::DisciplineGrid, "", 54},
                     {Grid::DisciplineGrid4, "4", 26},
                     {Grid::DisciplineGrid7, "7", 34},
                     {Grid::DisciplineGrid8, "8", 48}};
        for (const auto &g : grids)
            for (int c = 0; c < GridColumnCount; ++c) {
                const QString button = QStringLiteral("btnClear%1%2").arg(names[c], g.suffix);
                QTest::newRow(qPrintable(button)) << 0 << button << int(g.grid) << c << g.rows;
            }
        // The button must reach the last line of a longer grid too: mode 4 gives 94 lines instead
        // of 54.
        QTest::newRow("btnClearValue, 94 lines") << 4 << "btnClearValue" << int(Grid::DisciplineGrid)
                                                 << int(GridColumn::Value) << 94;
        QTest::newRow("btnClearDiscipline, 58 lines")
            << 2 << "btnClearDiscipline" << int(Grid::DisciplineGrid) << int(GridColumn::Discipline) << 58;
    }
    void clearButtonsEmptyOneColumn()
    {
        QFETCH(int, mode);
        QFETCH(QString, button);
        QFETCH(int, grid);
        QFETCH(int, column);
        QFETCH(int, rows);
        Settings settings;
        settings.mode_N_Discipl = mode;
        // Derived from the mode by the program's own function, while the expected count is written
        // out in the data row, so the comparison below tests one against the other.
        settings.GridLineCount = GridLineCount(mode);
        Record record;
        // The grids must exist before the pages are built.
        record.createGrids(settings.GridLineCount, BuiltInGrades());
        DocumentPages pages(record, settings);
        QCOMPARE(record.rows(Grid(grid)), rows);
        // Gives a different text to each cell, such as "0.3.1" for grid 0, row 3, column 1, so a
        // wrong cell emptied or overwritten shows up. Grids and columns count from 0, rows from 1.
        auto text = [](int g, int r, int c) { return QStringLiteral("%1.%2.%3").arg(g).arg(r).arg(c); };
        for (int g = 0; g < GridCount; ++g)
            for (int r = 1; r <= record.rows(Grid(g)); ++r)
                for (int c = 0; c < GridColumnCount; ++c)
                    record.setCell(Grid(g), r, GridColumn(c), text(g, r, c));
        pages.loadFromRecord();
        // Created after the loading, so only signals caused by the button are counted.
        QSignalSpy edited(&pages, &DocumentPages::recordEdited);

        pages.findChild<QPushButton *>(button)->click();
        // Emptying the column is reported once as a whole, not once per row.
        QCOMPARE(edited.count(), 1);
        for (int g = 0; g < GridCount; ++g)
            for (int r = 1; r <= record.rows(Grid(g)); ++r)
                for (int c = 0; c < GridColumnCount; ++c) {
                    // With grid 0 and column 2 cleared, the cell "0.3.2" becomes empty and "0.3.1"
                    // or "1.3.2" must keep its text. Record and screen are both compared.
                    const QString expected = g == grid && c == column ? QString() : text(g, r, c);
                    QCOMPARE(record.cell(Grid(g), r, GridColumn(c)), expected);
                    auto *cell = static_cast<QLineEdit *>(pages.itemWidget(ItemRef::cell(Grid(g), r, GridColumn(c))));
                    QCOMPARE(cell->text(), expected);
                }
        // Nothing left to empty: the record stays unchanged.
        pages.findChild<QPushButton *>(button)->click();
        QCOMPARE(edited.count(), 1);
    }

    // ---- boxes set by loading settings ---------------------------------------------------

    void loadedSettingsActAsClicks()
    {
        // Written before the form exists, because these values are to act while it starts.
        writeSettings({{"SuplentVersion", 0},
                       {"Bold_Diplom3", 1},
                       {"Italic_Diplom", 1},
                       {"AddLineUp_Diplom", 1},
                       {"CopySign", 1},
                       {"EachSaveSet", 1}});
        TMainForm form(options());
        QVERIFY(box(form, "cbBold_Diplom3")->isChecked());
        // The file holds one CopySign value, and both "Дубликат" boxes must follow it.
        QVERIFY(box(form, "cbCopySignDbl")->isChecked());
        QVERIFY(form.settings().DuplicateFlag);
        QVERIFY(edit(form, "edStudentDiplom1")->font().bold());
        QVERIFY(edit(form, "edStudentDiplom1")->font().italic());
        // edTownDiplom belongs to bold box 1, which is off, but the italic box covers it, so it is
        // italic and not bold.
        QVERIFY(!edit(form, "edTownDiplom")->font().bold());
        QVERIFY(edit(form, "edTownDiplom")->font().italic());
        // The form is never shown here, so visibility is asked relative to the page.
        QVERIFY(edit(form, "edTownDiplom0")->isVisibleTo(form.pages()->page(DocumentPages::DiplomPage)));

        // A data file whose companion settings clear those boxes: the fonts follow,
        // and the extra line keeps the text the file brings.
        Record saved = form.record();
        // Works on a copy: the form's own record stays without these texts, so finding them later
        // proves that they came from the file.
        saved.setText(Field::edTownDiplom0, QStringLiteral("Министерство образования"));
        saved.setText(Field::edStudentDiplom1, QStringLiteral("Иванов"));
        DataFileOptions fileOptions;
        fileOptions.edition = 0;
        // Matches the 54 lines that mode 0 gives the first grid.
        fileOptions.gridLines = 54;
        QVERIFY(WriteDataFile(path("student.sup"), saved, fileOptions));
        // The companion file shares the base name of the data file: student.sup goes with
        // student.ini.
        writeSettings({{"SuplentVersion", 0},
                       {"Bold_Diplom3", 0},
                       {"Italic_Diplom", 0},
                       {"AddLineUp_Diplom", 0},
                       {"CopySign", 0}},
                      "student.ini");
        QVERIFY(form.openDataFile(path("student.sup"), DataFileVariant::Current, true));
        QVERIFY(!box(form, "cbBold_Diplom3")->isChecked());
        QVERIFY(!box(form, "cbCopySign")->isChecked());
        QVERIFY(!box(form, "cbCopySignDbl")->isChecked());
        QVERIFY(!form.settings().DuplicateFlag);
        QVERIFY(!edit(form, "edStudentDiplom1")->font().bold());
        QVERIFY(!edit(form, "edStudentDiplom1")->font().italic());
        QVERIFY(!edit(form, "edTownDiplom0")->isVisibleTo(form.pages()->page(DocumentPages::DiplomPage)));
        // A click that unchecks the extra line empties it, as addLineUpShowsAndEmpties checks.
        // Here the box goes off through loading, and the text must survive although its field is
        // hidden. Keep this in mind before changing the order in which opening a file applies
        // settings and texts.
        QCOMPARE(form.record().text(Field::edTownDiplom0), QStringLiteral("Министерство образования"));
        QCOMPARE(edit(form, "edStudentDiplom1")->text(), QStringLiteral("Иванов"));
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFieldEntry)
#include "tst_fieldentry.moc"
