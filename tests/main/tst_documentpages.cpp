// The page control: pages, item widgets bound to the record, form editions,
// radio-group reactions, the start-up guard, grids and input the code page
// cannot hold.
#include "document/catalogue.h"
#include "document/grades.h"
#include "document/record.h"
#include "main/pages/arrangement.h"
#include "main/pages/documentpages.h"
#include "main/pages/gradebox.h"
#include "main/pages/radiogroup.h"
#include "settings/settings.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Passes the length along, since a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A page control as the main window builds it at start-up.
struct Harness {
    // The order of these members matters. The page control works on this very record and these
    // settings, and members are destroyed in reverse order, so pages, declared last, goes before
    // the data it uses.
    Settings settings;
    Record record;
    std::unique_ptr<DocumentPages> pages;

    // By default a test gets four lines of school, one line of qualification on the SPO page and
    // kind 0, with all pages built in the constructor. Edition 2 overrides both modes at once, as
    // backToDesign shows.
    explicit Harness(int edition, int schoolMode = 0, int qualifyMode = 0, int profEduType = 0,
                     DocumentPages::Building building = DocumentPages::Building::AllAtOnce)
    {
        settings.SuplentVersion = edition;
        settings.SchoolMode = schoolMode;
        settings.QualifyMode = qualifyMode;
        settings.ProfEduType = profEduType;
        // The record gets its grid rows and the built-in grades before the page control is made,
        // so that grid widgets have rows to be bound to.
        record.createGrids(settings.GridLineCount, BuiltInGrades());
        pages = std::make_unique<DocumentPages>(record, settings, nullptr, building);
        pages->resize(900, 700);
        // With threshold 0, edition 0 keeps the designed layout and the start-up guard, while a
        // higher edition is arranged at once and its reactions run. Tests that need edition 0 to
        // react call applyEdition again with 255.
        pages->applyEdition(edition, 0, true);
    }

    // Searches the whole tree below the page control. The result is null when the name is unknown,
    // when the widget has another type than T, or when its page is not built yet.
    template <typename T = QWidget>
    T *find(const QString &objectName) const
    {
        return pages->findChild<T *>(objectName);
    }
    QLabel *label(const QString &name) const { return find<QLabel>(name); }
    RadioGroup *radio(const QString &name) const { return find<RadioGroup>(name); }
    QLineEdit *edit(const QString &name) const { return find<QLineEdit>(name); }

    // Shown on its page (the page itself need not be the current tab).
    bool shown(const QString &name) const
    {
        QWidget *w = find(name);
        // A widget that does not exist counts as not shown. A check that a name is hidden
        // therefore passes for a misspelt name too, so new names need care.
        if (!w)
            return false;
        for (int p = 0; p < DocumentPages::PageCount; ++p) {
            QWidget *page = pages->page(DocumentPages::Page(p));
            // Visibility is asked relative to the page, so neither the window nor the tab has to
            // be open. A widget inside a hidden parent on that page still counts as hidden.
            if (page->isAncestorOf(w))
                return w->isVisibleTo(page);
        }
        return false;
    }
};

// Everything a person can see of the named widgets of the pages: which exist,
// where, whether shown, their texts, states and looks. Keyed by page and name.
QMap<QString, QString> snapshot(DocumentPages &pages)
{
    // A QMap keeps its keys sorted, so two snapshots of the same pages can be walked and compared
    // without regard to the order in which the widgets were created.
    QMap<QString, QString> shot;
    for (int p = 0; p < DocumentPages::PageCount; ++p) {
        QWidget *page = pages.page(DocumentPages::Page(p));
        for (QWidget *w : page->findChildren<QWidget *>()) {
            // Widgets without a name have no key to be compared by, and names beginning with "qt_"
            // belong to the inner parts of Qt's own widgets.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // Captions are made when an arrangement first names them and kept
            // hidden after: one not shown is nothing to see.
            if (qobject_cast<QLabel *>(w) && !w->isVisibleTo(page))
                continue;
            QString text;
            // The first matching type supplies the text. A widget of a type not handled here has
            // an empty text, but its class, visibility and font are still compared.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                text = e->text();
            else if (auto *l = qobject_cast<QLabel *>(w))
                text = l->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                text = b->text() + (b->isChecked() ? QStringLiteral(" [x]") : QString());
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                text = m->toPlainText();
            else if (auto *c = qobject_cast<QComboBox *>(w))
                text = c->currentText();
            else if (auto *r = qobject_cast<RadioGroup *>(w))
                text = QString::number(r->itemIndex());
            // The page number is part of the key, so a widget on the wrong page shows up as a
            // difference. The widget's text is put in by the last arg call, so a "%1" inside it is
            // not taken for a placeholder by a later one.
            shot.insert(QStringLiteral("%1/%2").arg(p).arg(w->objectName()),
                        QStringLiteral("%1 shown=%2 bold=%3 italic=%4 size=%5 '%6'")
                            .arg(QLatin1String(w->metaObject()->className()))
                            .arg(w->isVisibleTo(page))
                            .arg(w->font().bold())
                            .arg(w->font().italic())
                            .arg(w->font().pointSizeF())
                            .arg(text));
        }
    }
    return shot;
}

// The first difference of two snapshots, or an empty text.
QString firstDifference(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    // The first pass finds entries that b lacks or that differ, and the second needs to look only
    // for extra entries in b. The messages take a to be the control built at once and b the one
    // built when needed, so the argument order matters.
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (!b.contains(it.key()))
            return it.key() + QStringLiteral(" only at once");
        if (b.value(it.key()) != it.value())
            return it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" / ") + b.value(it.key());
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            return it.key() + QStringLiteral(" only when needed");
    return {};
}

// What the window may do to the pages before the hidden ones are built.
using PagesStep = std::function<void(Harness &)>;

} // namespace

// The macro has to stand at global scope, so the unnamed namespace is closed before it and opened
// again after it. It lets the type be used as a column of test data.
Q_DECLARE_METATYPE(PagesStep)

namespace {

// Types one character at a time (keyClicks cannot send Cyrillic).
void typeText(QWidget *w, const QString &text)
{
    // Each QChar is sent as a press and release whose text is the character, with an unknown key
    // code, as the widgets take the text and not the key. A character made of two QChars would be
    // split here, so such a one needs an event of its own.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Every text item of the catalogue, each set to a text of its own.
void fillRecord(Record &record)
{
    // The text contains the item's name, for example "текст edTown", so a widget bound to the
    // wrong item shows a wrong text instead of an equal one. AllItems also lists grid rows beyond
    // those the record has, which the tests skip when they compare.
    for (const ItemRef &item : AllItems()) {
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::GroupLine:
        case ItemKind::GridCell:
        case ItemKind::Memo:
            record.setText(item, QStringLiteral("текст ") + ItemName(item));
            break;
        default: break;
        }
    }
    // Index 1 is the second choice, "прошла". It differs from both the first choice and the state
    // without a choice.
    record.setTrial(1);
}

// An empty result means either an empty widget or one of a type not listed, so it suits only items
// that are shown in one of these three types.
QString widgetText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

// Shown and hidden names and caption texts of one page in one edition. A text
// of "" only checks that the caption is shown.
struct Expect {
    // Names listed as shown must exist and lie on the page under test, while a name listed as
    // hidden may also be missing. Captions are pairs of a label's name and its text.
    QStringList shown;
    QStringList hidden;
    QList<QPair<QString, QString>> captions;
};

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestDocumentPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesInOrder()
    {
        Harness h(2);
        QCOMPARE(h.pages->objectName(), QStringLiteral("PageCtrlSet"));
        // The numbers in these names do not follow the tab order: page 0 is TabSheet3 and page 4
        // is TabSheet8. Positions must come from DocumentPages::Page, whose values equal the tab
        // indexes, as the loop below checks.
        const QStringList names = {"TabSheet3", "TabSheet1", "TabSheet5", "TabSheet2",
                                   "TabSheet8", "TabSheet4", "TabSheet6", "TabSheet7"};
        const QStringList captions = {"Диплом",
                                      "Приложение СПО (Стр.1)",
                                      "Приложение НПО (Стр.1)",
                                      "Приложение / Справка (Стр.2)",
                                      "Продолжение (Стр.3)",
                                      "Академическая справка (Стр.1)",
                                      "Свидетельство",
                                      "Приложение к Свидетельству"};
        QCOMPARE(h.pages->count(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(h.pages->widget(i)->objectName(), names.at(i));
            QCOMPARE(h.pages->tabText(i), captions.at(i));
            QCOMPARE(h.pages->page(DocumentPages::Page(i)), h.pages->widget(i));
        }
        QCOMPARE(h.pages->currentPage(), DocumentPages::DiplomPage);
    }

    // Every item of the catalogue has its widget, named as the item, on its page.
    void everyItemIsAWidget()
    {
        Harness h(2);
        for (const ItemRef &item : AllItems()) {
            // A line group stands for several lines, each of which is an item of its own, so there
            // is no single widget to look for.
            if (item.kind == ItemKind::LineGroup)
                continue;
            // The catalogue goes on beyond the rows this record was created with, and rows count
            // from 1, so the row equal to rows() is still checked.
            if (item.kind == ItemKind::GridCell && item.index > h.record.rows(Grid(item.id)))
                continue;
            QWidget *w = h.pages->itemWidget(item);
            QVERIFY2(w, qPrintable(ItemName(item)));
            QString expected = ItemName(item);
            // Only group lines have a widget name unlike the item's: the item edSchool[3] has the
            // widget edSchool3. Grid cells keep their brackets, as in DisciplineGrid[12].Value.
            if (item.kind == ItemKind::GroupLine)
                expected = qs(Info(LineGroup(item.id)).name) + QString::number(item.index);
            QCOMPARE(w->objectName(), expected);
            // Finding the same widget by its name shows that no other widget, earlier in the
            // search, took that name.
            QCOMPARE(h.find(expected), w);
            QVERIFY2(h.pages->page(DocumentPages::Page(PageOf(item)))->isAncestorOf(w), qPrintable(expected));
        }
        QCOMPARE(h.find("edSchool3"), h.pages->itemWidget(QStringLiteral("edSchool[3]")));
        // This line can also be reached as Field::edExamMoreNPO1, as loadingFillsTheWidgets does.
        // The bracketed name must lead to the same widget and not to a second one.
        QCOMPARE(h.find("edExamMoreNPO1"), h.pages->itemWidget(QStringLiteral("edExamMoreNPO[1]")));
        QCOMPARE(h.find("DisciplineGrid[12].Value"),
                 h.pages->itemWidget(ItemRef::cell(Grid::DisciplineGrid, 12, GridColumn::Value)));
    }

    // The arrangement tables name only widgets that exist, no name twice, and every
    // item of a page in at least one edition.
    void arrangementsCoverTheCatalogue()
    {
        Harness h(2);
        for (int p = 0; p < DocumentPages::PageCount; ++p) {
            const auto page = DocumentPages::Page(p);
            // Collects names over all three editions, because an item needs a place in only one of
            // them. The set called once starts afresh for each edition and catches a name placed
            // twice in the same layout.
            QSet<QString> named;
            for (int e = 0; e <= 2; ++e) {
                QSet<QString> once;
                for (const pages::Row &row : pages::ArrangementFor(page, e)) {
                    // The cells are copied into a list so that the row's label can join them
                    // without changing the arrangement table.
                    QList<pages::Cell> cells(row.cells.begin(), row.cells.end());
                    if (row.label.name)
                        cells << row.label;
                    QStringList names;
                    for (const pages::Cell &c : cells) {
                        // A cell may lack a name or a note, and both kinds of name count, as does
                        // the side name of a row. They all name widgets and so must not repeat
                        // within an edition.
                        if (c.name)
                            names << QString::fromUtf8(c.name);
                        if (c.note)
                            names << QString::fromUtf8(c.note);
                    }
                    if (row.side)
                        names << QString::fromUtf8(row.side);
                    for (const QString &n : names) {
                        QVERIFY2(!once.contains(n), qPrintable(QStringLiteral("%1 twice in edition %2").arg(n).arg(e)));
                        once.insert(n);
                        named.insert(n);
                    }
                    for (const pages::Cell &c : cells) {
                        // Only cells of kind Field have to be items of the catalogue. PageOf is
                        // compared with the loop's page number, so FormPage and
                        // DocumentPages::Page must keep the same order.
                        if (c.kind == pages::CellKind::Field) {
                            const auto item = FindItem(QString::fromUtf8(c.name));
                            QVERIFY2(item, c.name);
                            QCOMPARE(int(PageOf(*item)), p);
                        }
                    }
                }
            }
            // The opposite direction: each remaining item must have been named somewhere above.
            // Line groups are named by their lines, and grid cells and hidden texts are not looked
            // for in the tables.
            for (const ItemRef &item : ItemsOnPage(FormPage(p))) {
                if (item.kind == ItemKind::LineGroup || item.kind == ItemKind::GridCell
                    || item.kind == ItemKind::HiddenText)
                    continue;
                QVERIFY2(named.contains(ItemName(item)), qPrintable(ItemName(item)));
            }
        }
    }

    void editionLayout_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("page");
        QTest::addColumn<Expect>("expect");
        using P = DocumentPages;

        // Used twice, as names that must be hidden in editions 0 and 1 and as names that must be
        // shown in edition 2. A field added here is thereby tested in all three.
        const QStringList diplomEdition2Only = {
            "edSchoolDiplom3", "edSchoolDiplom4", "edPresentDateDiplom1", "edPresentDateDiplom2",
            "edStudentDiplom3", "edQualifyDiplom4", "edQualifyDiplom5", "edSpecDiplom5",
            "edDateOutDiplom1", "edDateOutDiplom2", "edPredGosAttCom", "edRukObrazUch"};
        // Editions 0 and 1 share one diploma layout, so a single expectation gives two rows,
        // "diplom 0" and "diplom 1".
        for (int e : {0, 1}) {
            QTest::addRow("diplom %d", e)
                << e << int(P::DiplomPage)
                << Expect{{"edTownDiplom", "edSchoolDiplom1", "edSchoolDiplom2", "edPresentDateDiplom",
                           "edStudentDiplom1", "edStudentDiplom2", "edQualifyDiplom3", "edSpecDiplom4",
                           "edRegNoDiplom", "edDateOutDiplom", "rgProfEduType", "cbBold_Diplom1", "cbBold_Diplom5",
                           "cbAddLineUp_Diplom", "cbCopySign", "bbPrintSheet3"},
                          diplomEdition2Only + QStringList{"edTownDiplom0", "lbIssuedDiplom", "lbYearOutDiplom",
                                                           "lbSchoolFullDiplom", "lbPredGosAttCom", "lbRukObrazUch"},
                          {{"lbBaseLevel", "БАЗОВЫЙ УРОВЕНЬ"},
                           {"lbDecisionDiplom", "Решением\nГосударственной аттестационной комиссии"},
                           {"lbFromDiplom", "от"},
                           {"lbYearDiplom", "года"},
                           {"lbQualifyDiplom", "присваивается квалификация"},
                           {"lbSpecDiplom", "по специальности"},
                           {"lbRegNoDiplom", "Регистрационный номер"},
                           {"lbDateOutDiplom", "Дата выдачи"}}};
        }
        // lbBaseLevel and the "Строчка сверху" check box are gone here, while edTownDiplom0, which
        // the check box governs in the other editions, is shown without it.
        QTest::addRow("diplom 2")
            << 2 << int(P::DiplomPage)
            << Expect{diplomEdition2Only + QStringList{"edTownDiplom0", "edTownDiplom", "edPresentDateDiplom",
                                                       "edDateOutDiplom", "rgProfEduType", "cbBold_Diplom2"},
                      {"lbBaseLevel", "cbAddLineUp_Diplom"},
                      {{"lbIssuedDiplom", "Выдан"},
                       {"lbSchoolFullDiplom", "(полное наименование образовательного учреждения\nи его "
                                              "местонахождение):"},
                       {"lbRegNoDiplom", "Регистрационный №"},
                       {"lbYearOutDiplom", "года"},
                       {"lbDecisionDiplom", "Решением Государственной аттестационной комиссии"},
                       {"lbPredGosAttCom", "Председатель Государственной\nаттестационной комиссии"},
                       {"lbRukObrazUch", "Руководитель образователь-\nного учреждения"}}};

        // The fullest exam list: edExamMore10 is shown here, while edition 1 stops at edExamMore6.
        // The trial is chosen in the combo box cbTrial, and the two text lines edTrial1 and
        // edTrial2 are hidden.
        QTest::addRow("spo 0")
            << 0 << int(P::SupplementSpoPage)
            << Expect{{"cbTrial", "edResult2", "edNameDiplPrj2", "edCourseWork4", "edPraktic4", "edExamMore10",
                       "edSpecRight1", "edPresentDate", "rgSchool", "rgQualify", "memoExamMore", "bbPrintSheet1"},
                      {"edTrial1", "edTrial2", "edTimeLern2", "edSpecial2", "edSpecialicy2", "lbSkobaBegin",
                       "lbSkobaEnd"},
                      {{"lbEnterTrial", "Вступительные испытания:"},
                       {"lbEntry", "Поступил(а) в"},
                       {"lbRegNo", "(регистрационный номер)"},
                       {"lbFIO", "Фамилия, имя, отчество"},
                       {"lbBirthDay", "Дата рождения"},
                       {"lbTown", "Город"},
                       {"lbEndLern", "Завершил(а) обучение в"},
                       {"lbCourseWork", "Курсовые проекты (работы):"},
                       {"lbPraktic", "Практика:"},
                       {"lbNameDiplPrj", "Выполнение дипломного проекта (работы) на тему:"},
                       {"lbSpecial", "Специальность:"},
                       {"lbTimeLern", "Нормативный срок обучения по очной форме"},
                       {"lbSpecialicy", "Специализация:"},
                       {"lbQualify", "ПРИСВОЕНА КВАЛИФИКАЦИЯ"},
                       {"lbPrevDocum", "Документ о предшествующем уровне образования и наименовании учреждения, "
                                       "его выдавшего:"},
                       {"lbDateOut", "(дата выдачи)"},
                       {"lbResult", "Результаты защиты:"},
                       {"lbExamMore", "Итоговые государственные экзамены:"},
                       {"lbSpec", "по специальности"},
                       {"lbSchool", "Учебное заведение (построчно)"},
                       {"lbPresentDate", "Решением Государственной аттестационной комиссии"},
                       {"lbExamen", "Итоговый Государственный междисциплинарный экзамен по специальности"}}};
        // Edition 1 swaps the trial's combo box for two text lines, and shortens course works and
        // practice to three lines each and exams to six. Only the captions that matter for this
        // change are listed, not all that the page has.
        QTest::addRow("spo 1")
            << 1 << int(P::SupplementSpoPage)
            << Expect{{"edTrial1", "edTrial2", "edTimeLern2", "edSpecial2", "edSpecialicy2", "edCourseWork3",
                       "edPraktic3", "edNameDiplPrj0", "edNameDiplPrj1", "edResult1", "edExamMore6", "memoExamMore"},
                      {"cbTrial", "edResult2", "edNameDiplPrj2", "edCourseWork4", "edPraktic4", "edExamMore7",
                       "edExamMore8", "edExamMore9", "edExamMore10"},
                      {{"lbCourseWork", "Курсовые работы (курсовое проектирование):"},
                       {"lbPraktic", "Производственная (профессиональная) практика:"},
                       {"lbNameDiplPrj", "Выпускная квалификационная работа на тему:"},
                       {"lbEnterTrial", "Вступительные испытания:"}}};
        // Edition 2 uses the same labels for other texts: lbEntry reads "Поступил(а) в" in edition
        // 0 and "Серия и номер" here. A label's name therefore does not tell its meaning, and
        // these pairs are the place to look it up.
        QTest::addRow("spo 2")
            << 2 << int(P::SupplementSpoPage)
            << Expect{{"edTimeLern2", "edSchool5", "edSchool6", "edQualify2", "edQualify3", "edEntry1", "edEntry3",
                       "memoExamMore", "edResult2", "edNameDiplPrj2"},
                      {"lbSchool", "lbPresentDate", "lbPresentDateFrom", "lbPresentDateYear", "edPresentDate",
                       "lbExamen", "rgQualify", "rgSchool", "cbTrial", "edTrial1", "edTrial2", "edSpecial2",
                       "edSpecialicy2", "edSpecRight1", "edSpecRight5", "edCourseWork1", "edPraktic1", "edExamMore1",
                       "edExamMore10"},
                      {{"lbEnterTrial", "о среднем профессиональном образовании"},
                       {"lbEntry", "Серия и номер"},
                       {"lbRegNo", "Регистрационный №"},
                       {"lbFIO", "Выдано"},
                       {"lbBirthDay", "(дата рождения)"},
                       {"lbTown", "(место рождения)"},
                       {"lbEndLern", "(полное наименование образовательного учреждения и его местонахождение)"},
                       {"lbCourseWork", "Решением Государственной аттестационной комиссии от"},
                       {"lbPraktic", "присвоена квалификация"},
                       {"lbNameDiplPrj", "образования"},
                       {"lbSpecial", "по специальности"},
                       {"lbTimeLern", "Нормативный срок обучения по очной форме:"},
                       {"lbSpecialicy", "Освоена основная профессиональная образовательная программа среднего "
                                        "профессионального"},
                       {"lbQualify", "подготовки"},
                       {"lbPrevDocum", "Предыдущий документ об образовании"},
                       {"lbDateOut", "(год окончания)"},
                       {"lbResult", "(серия и № документа об образовании)"},
                       {"lbExamMore", "(наименование документа об образовании)"},
                       {"lbSpec", "Приложение содержит"},
                       {"lbSkobaBegin", "("},
                       {"lbSkobaEnd", ") стр."}}};

        // Editions 0 and 1 have the same captions on this page, so the list is written once.
        // Edition 2 below gives most of the same labels new texts and hides five others.
        const QList<QPair<QString, QString>> npoDesign = {
            {"Label31", "в"},
            {"Label37", "Завершил(а) обучение"},
            {"Label35", "(регистрационный номер)"},
            {"Label27", "Фамилия, имя, отчество"},
            {"Label28", "Дата рождения"},
            {"Label25", "Город"},
            {"Label30", "Поступил(а)"},
            {"Label45", "Производственное обучение:"},
            {"Label50", "Производственная практика:"},
            {"Label44", "Профессия:"},
            {"Label41", "Нормативный срок обучения:"},
            {"Label29", "Документ о предшествующем уровне образования и наименовании учреждения, его выдавшего:"},
            {"Label36", "(дата выдачи)"},
            {"Label53", "Защита письменной экзаменационной работы:"},
            {"Label54", "Итоговые экзамены по отдельным учебным предметам:"},
            {"Label39", "от"},
            {"Label40", "года"},
            {"Label42", "в"},
            {"lbSchoolNPO", "Учебное заведение (построчно)"},
            {"lbPresentDateNPO", "Решением Государственной аттестационной комиссии"},
            {"lbNameDiplPrjNPO", "Выполнение выпускной практической квалификационной работы по профессии:"},
            {"lbQualifyNPO", "ПРИСВОЕНА КВАЛИФИКАЦИЯ"},
            {"lbProfNPO", "ПО ПРОФЕССИИ"}};
        for (int e : {0, 1}) {
            QTest::addRow("npo %d", e) << e << int(P::SupplementNpoPage)
                                       << Expect{{"rgQualifyNPO", "rgSchoolNPO", "edEndLernNPO1", "edEndLernNPO3",
                                                  "edPresentDateNPO", "edExamenNPO3", "edExamMoreNPO1",
                                                  "edExamMoreNPO7", "edProfNPO1", "edProfNPO5", "memoExamMoreNPO",
                                                  "bbPrintSheet5"},
                                                 {"edTimeLernNPO_0"},
                                                 npoDesign};
        }
        // The choice groups are hidden in this edition, yet edQualifyNPO3, edSchoolNPO5 and
        // edSchoolNPO6 are shown, since the modes that open these lines are on.
        QTest::addRow("npo 2")
            << 2 << int(P::SupplementNpoPage)
            << Expect{{"edQualifyNPO3", "edSchoolNPO5", "edSchoolNPO6", "memoExamMoreNPO", "edEntryNPO1",
                       "edPrakticNPO2"},
                      {"lbSchoolNPO", "lbPresentDateNPO", "lbNameDiplPrjNPO", "lbQualifyNPO", "lbProfNPO",
                       "rgQualifyNPO", "rgSchoolNPO", "edEndLernNPO1", "edEndLernNPO2", "edEndLernNPO3",
                       "edPresentDateNPO", "edExamenNPO3", "edExamMoreNPO1", "edExamMoreNPO7", "edProfNPO1",
                       "edProfNPO5", "edTimeLernNPO_0"},
                      {{"Label31", "о начальном профессиональном образовании"},
                       {"Label37", "Серия и номер"},
                       {"Label35", "Регистрационный №"},
                       {"Label27", "Выдано"},
                       {"Label28", "(дата рождения)"},
                       {"Label25", "(место рождения)"},
                       {"Label30", "(полное наименование образовательного учреждения и его местонахождение)"},
                       {"Label45", "Решением Государственной аттестационной комиссии от"},
                       {"Label50", "присвоена квалификация"},
                       {"Label44", "по профессии"},
                       {"Label41", "Нормативный срок обучения по очной форме:"},
                       {"Label29", "Предыдущий документ об образовании"},
                       {"Label36", "(год окончания)"},
                       {"Label53", "(серия и № документа об образовании)"},
                       {"Label54", "(наименование документа об образовании)"},
                       {"Label39", "Приложение содержит"},
                       {"Label40", "("},
                       {"Label42", ") стр."}}};

        // The names on page 3 are those of page 2 with an 8 at the end. Each list is hidden in
        // editions 0 and 1 and shown in edition 2.
        const QStringList page2Edition2 = {"edRukObrazUch2", "edSecretar", "edDayOut", "edMonthOut", "edYearOut"};
        const QStringList page3Edition2 = {"edRukObrazUch8", "edSecretar8", "edDayOut8", "edMonthOut8", "edYearOut8"};
        for (int e : {0, 1}) {
            QTest::addRow("page2 %d", e) << e << int(P::Page2)
                                         << Expect{{"DisciplineGrid", "btnClearDiscipline", "btnClearAudTime",
                                                    "btnClearValue", "bbPrintSheet2", "Label4"},
                                                   page2Edition2,
                                                   {}};
            QTest::addRow("page3 %d", e) << e << int(P::Page3)
                                         << Expect{{"DisciplineGrid8", "edNumToDiplSequel", "edRegNoSequel",
                                                    "btnClearValue8", "bbPrintSheet8", "Label87"},
                                                   page3Edition2 + QStringList{"Label94"},
                                                   {}};
        }
        // The hidden list is empty because edition 2 only adds to this page: the grid stays and
        // the signature and date fields appear.
        QTest::addRow("page2 2") << 2 << int(P::Page2)
                                 << Expect{page2Edition2 + QStringList{"DisciplineGrid", "Label4"},
                                           {},
                                           {{"lbRukObrazUch2", "Руководитель\nобразовательного\nучреждения"},
                                            {"lbSecretar", "Секретарь"},
                                            {"lbDayOut", "Дата выдачи"}}};
        QTest::addRow("page3 2") << 2 << int(P::Page3)
                                 << Expect{page3Edition2 + QStringList{"DisciplineGrid8", "edNumToDiplSequel",
                                                                       "edRegNoSequel", "Label87", "Label94"},
                                           {},
                                           {{"lbSecretar8", "Секретарь"}, {"lbDayOut8", "Дата выдачи"}}};

        // Only edition 0 has the grid and its clear buttons among the academic page's shown
        // widgets. Tests that use DisciplineGrid4 through the mouse therefore run in edition 0.
        QTest::addRow("academ 0")
            << 0 << int(P::AcademPage)
            << Expect{{"edNumToDipl4", "edPresentDate4", "edSchool45", "edSchool46", "edReason41", "edReason46",
                       "DisciplineGrid4", "btnClearDiscipline4", "edFormOfEdu1", "edFormOfEdu2", "edEduDateTo42",
                       "edSpecial43", "bbPrintSheet4"},
                      {"rgProfEduTypeAcadem", "lAcademNum", "Label15", "Label16", "Label17"},
                      {{"Label18", "в"}, {"Label19", "в"}, {"lbReason4", "Причина отчисления"}, {"lbOrder4", "ПРИКАЗ"}}};
        // The reason lines take other duties in edition 1: edReason41 to edReason43 stay while
        // lbReason4 is hidden, and captions such as "Специализация:" come in through Label15 to
        // Label17.
        QTest::addRow("academ 1")
            << 1 << int(P::AcademPage)
            << Expect{{"edEduDateFrom41", "edEduDateTo41", "edEntry44", "edEducated44", "edReason41", "edReason43",
                       "edEduDateFrom42", "edEduDateTo42", "edFormOfEdu1", "edFormOfEdu2", "edOrder"},
                      {"edNumToDipl4", "lbNumToDipl4", "lbOrder4", "lbOrderYear4", "lbReason4", "edPresentDate4",
                       "edSchool45", "edSchool46", "edReason44", "edReason46", "DisciplineGrid4",
                       "btnClearDiscipline4", "lbFrom41", "lbTo41", "lbYear41", "rgProfEduTypeAcadem"},
                      {{"lbEducated4", "Вступительные испытания:"},
                       {"Label18", "Поступил(а) в"},
                       {"Label19", "Завершил(а) обучение в"},
                       {"Label15", "Специализация:"},
                       {"Label16", "Курсовые работы (курсовое проектирование):"},
                       {"Label17", "Производственная (профессиональная) практика:"},
                       {"lbDateOrder", "Документ содержит количество листов"}}};
        // Edition 2 is the one where this page has its own level group, rgProfEduTypeAcadem. The
        // program fields listed as shown depend on the level and appear here because the harness
        // starts with kind 0, an SPO kind.
        QTest::addRow("academ 2")
            << 2 << int(P::AcademPage)
            << Expect{{"rgProfEduTypeAcadem", "lAcademNum", "edSpecial42", "edSchool41", "edSchool46", "edOrder",
                       "edNumToDipl4", "edEduDateFrom42", "lbProgram4", "lbProgramEdu4", "lbProgramLevel4"},
                      {"lbSchool4", "edEduDateTo42", "edFormOfEdu1", "edFormOfEdu2", "lbFormOfEdu41", "edSpecial43",
                       "lbOrder4", "lbReason4", "edPresentDate4", "edReason41", "edReason46", "DisciplineGrid4",
                       "btnClearValue4"},
                      {{"lbRegNo4", "Регистрационный №"},
                       {"lbBirthDay4", "(дата рождения)"},
                       {"lbTown4", "(место рождения)"},
                       {"lbPrevDocum4", "Предыдущий документ об образовании"},
                       {"lbDateOut4", "(год окончания)"},
                       {"Label12", "(серия и № документа об образовании)"},
                       {"Label11", "(наименование документа об образовании)"},
                       {"lbFIO4", "Поступил(а) в"},
                       {"Label18", "г. в"},
                       {"Label19", "г. в"},
                       {"Label10", "(Наименование образовательного учреждения)"},
                       {"Label13", "(Наименование образовательного учреждения)"},
                       {"lbEducated4", "Завершил(а) обучение в"},
                       {"Label14", "Форма получения образования"},
                       {"lbSpecial4", "Специальность"},
                       {"lbProgram4", "Освоена основная профессиональная образовательная программа среднего "
                                      "профессионального"},
                       {"lbProgramEdu4", "образования"},
                       {"lbProgramLevel4", "подготовки"}}};

        // One expectation for two editions, as on the diploma. The single lines for dates stay,
        // and the boxes that split a date into day and month belong to edition 2.
        for (int e : {0, 1}) {
            QTest::addRow("certificate %d", e)
                << e << int(P::CertificatePage)
                << Expect{{"edTownCertificate0", "edTownCertificate", "edSchoolCertificate1", "edSchoolCertificate2",
                           "edPresentDateCertificate", "edStudentCertificate1", "edStudentCertificate2",
                           "edQualifyCertificate5", "edRegNoCertificate", "edDateOutCertificate", "lbCertTitle2",
                           "rgProfEduTypeCert", "cbBold_Certificate", "cbItalic_Certificate", "cbCopySignDbl",
                           "bbPrintSheet6"},
                          {"lbIssuedCert", "lbYearOutCert", "lbSchoolFullCert", "edStudentCertificate3",
                           "edSchoolCertificate3", "edSchoolCertificate4", "edDateOutCertificate1",
                           "edDateOutCertificate2", "edPresentDateCertificate1", "edPresentDateCertificate2",
                           "edPredGosAttComCert", "edRukObrazUchCert", "lbPredGosAttComCert", "lbRukObrazUchCert"},
                          {{"lbFromCert", "от"}, {"lbYearCert", "года"}}};
        }
        // Here edDateOutCertificate1 and edDateOutCertificate2 join the date line shown in the
        // other editions, and the two signature fields appear.
        QTest::addRow("certificate 2")
            << 2 << int(P::CertificatePage)
            << Expect{{"edStudentCertificate3", "edSchoolCertificate3", "edSchoolCertificate4", "edDateOutCertificate1",
                       "edDateOutCertificate2", "edPresentDateCertificate1", "edPresentDateCertificate2",
                       "edPredGosAttComCert", "edRukObrazUchCert"},
                      {"lbCertTitle2"},
                      {{"Label66", "об уровне квалификации"},
                       {"lbIssuedCert", "Выдано"},
                       {"lbYearOutCert", "года"},
                       {"lbDecisionCert", "Решением Государственной аттестационной комиссии"}}};

        for (int e : {0, 1}) {
            QTest::addRow("certsup %d", e)
                << e << int(P::CertSupplementPage)
                << Expect{{"edSurName7", "edName7", "edTown7", "edSchool71", "edSchool74", "edQualifyRow71",
                           "edQualifyRow76", "edBirthDay7", "edPresentDate7", "edDateOut7", "edPrevDocum73",
                           "edNumToDipl7", "edRegNo7", "DisciplineGrid7", "btnClearAudTime7", "lbDecision7",
                           "bbPrintSheet7"},
                          {"edAddName7", "edDate1", "edDate2", "edDate3", "edQualify5", "edQualify6", "edNameDoc1",
                           "edNameDoc2"},
                          {{"lbTown7", "Город"},
                           {"lbSchool7", "Учебное заведение (построчно)"},
                           {"lbFIO7", "Фамилия, имя, отчество"},
                           {"lbBirthDay7", "Дата рождения"},
                           {"lbPrevDocum7", "Документ о предшествующем уровне образования:"},
                           {"lbRegNo7", "(регистрационный номер)"},
                           {"lbDateOut7", "(дата выдачи)"},
                           {"lbFrom7", "от"},
                           {"lbYear7", "года"},
                           {"lbPraktic7", "присвоена КВАЛИФИКАЦИЯ"}}};
        }
        // The grid of this page is hidden in edition 2, but its widgets still exist and are still
        // filled, as loadingFillsTheWidgets checks with DisciplineGrid7.
        QTest::addRow("certsup 2")
            << 2 << int(P::CertSupplementPage)
            << Expect{{"edAddName7", "edDate1", "edDate2", "edDate3", "edQualify5", "edQualify6", "edNameDoc1",
                       "edNameDoc2", "edQualifyRow76", "edSchool74"},
                      {"lbSchool7", "lbDecision7", "DisciplineGrid7", "btnClearAudTime7"},
                      {{"lbNumToDipl7", "Серия и номер"},
                       {"lbRegNo7", "Регистрационный №"},
                       {"lbFIO7", "Выдано"},
                       {"lbBirthDay7", "(дата рождения)"},
                       {"lbTown7", "(место рождения)"},
                       {"lbSchoolFull7", "(полное наименование образовательного учреждения и его местонахождение)"},
                       {"lbDateOut7", "Решением Государственной аттестационной комиссии от"},
                       {"lbPraktic7", "присвоена квалификация"},
                       {"lbPrevDocum7", "Предыдущий документ об образовании"},
                       {"Label81", "(год окончания)"},
                       {"Label82", "(серия и № документа об образовании)"},
                       {"Label74", "(наименование документа об образовании)"}}};
    }

    // Each page as the toolbar settings command leaves it for an edition (six lines
    // of school and three of qualification chosen, "Строчка сверху" clear).
    void editionLayout()
    {
        QFETCH(int, edition);
        QFETCH(int, page);
        QFETCH(Expect, expect);
        // Starts in edition 0 with both modes at 1, then applies the edition with 255, so that
        // edition 0 too goes through the arrangement instead of keeping the design untouched.
        Harness h(0, 1, 1);
        h.pages->applyEdition(edition, 255, true);
        const auto p = DocumentPages::Page(page);
        for (const QString &name : expect.shown) {
            // Three checks in this order tell a missing widget, a widget on the wrong page and a
            // hidden one apart when a row fails.
            QVERIFY2(h.find(name), qPrintable(name));
            QVERIFY2(h.pages->page(p)->isAncestorOf(h.find(name)), qPrintable(name));
            QVERIFY2(h.shown(name), qPrintable(name + QStringLiteral(" should be shown")));
        }
        for (const QString &name : expect.hidden)
            QVERIFY2(!h.shown(name), qPrintable(name + QStringLiteral(" should be hidden")));
        for (const auto &[name, text] : expect.captions) {
            QLabel *label = h.label(name);
            QVERIFY2(label, qPrintable(name));
            QVERIFY2(h.shown(name), qPrintable(name + QStringLiteral(" should be shown")));
            QCOMPARE(label->text(), text);
        }
    }

    // Going through the editions and back never changes a text, shown or not.
    void editionsKeepEveryText()
    {
        Harness h(2);
        fillRecord(h.record);
        h.pages->loadFromRecord();
        // A copy taken after loading, so the comparison in the loop covers only what the changes
        // of edition do.
        const Record before = h.record;
        QSignalSpy edited(h.pages.get(), &DocumentPages::recordEdited);
        // The harness starts in edition 2, so this order goes through the steps 2 to 0, 0 to 1, 1
        // to 2, 2 to 0 and 0 to 2.
        for (int e : {0, 1, 2, 0, 2}) {
            h.pages->applyEdition(e, 255, true);
            QVERIFY(h.record == before);
        }
        // Neither loading nor arranging may count as an edit. Otherwise, merely changing the
        // edition would report a change to the record.
        QCOMPARE(edited.count(), 0);
        // The record being unchanged is not enough, since a widget could have lost its text
        // without telling. Each text widget is therefore read too, including those the last
        // edition hides.
        for (const ItemRef &item : AllItems()) {
            if (item.kind == ItemKind::GridCell && item.index > h.record.rows(Grid(item.id)))
                continue;
            if (item.kind == ItemKind::Text || item.kind == ItemKind::GroupLine || item.kind == ItemKind::GridCell
                || item.kind == ItemKind::Memo)
                QCOMPARE(widgetText(h.pages->itemWidget(item)), before.text(item));
        }
        QCOMPARE(qobject_cast<QComboBox *>(h.find("cbTrial"))->currentIndex(), 1);
    }

    // Back from edition 2 to 0 the design returns; the groups keep the choices
    // edition 2 made, so their lines stay shown.
    void backToDesign()
    {
        Harness h(2, 0, 0);
        // The harness asked for mode 0 in both groups, and edition 2 set them to 1 by its
        // reactions. These two checks secure the starting point for what follows.
        QCOMPARE(h.radio("rgSchool")->itemIndex(), 1);
        QCOMPARE(h.radio("rgQualify")->itemIndex(), 1);
        h.pages->applyEdition(0, 255, true);
        for (const char *name : {"cbTrial", "rgSchool", "rgQualify", "edSchool5", "edSchool6", "edQualify2",
                                 "edQualify3", "edQualifyNPO3", "lbSchool"})
            QVERIFY2(h.shown(name), name);
        for (const char *name : {"edTownDiplom0", "edStudentDiplom3", "lbSkobaBegin", "edTimeLern2"})
            QVERIFY2(!h.shown(name), name);
        // The caption must come back as well as the visibility, since edition 2 had set the same
        // label to "Выдано".
        QCOMPARE(h.label("lbFIO")->text(), QStringLiteral("Фамилия, имя, отчество"));
        QCOMPARE(h.settings.SchoolMode, 1);
        QCOMPARE(h.settings.QualifyMode, 1);
        // In editions 0 and 1 the extra line above the school follows its check box.
        h.find<QCheckBox>("cbAddLineUp_Diplom")->setChecked(true);
        QVERIFY(h.shown("edTownDiplom0"));
        QVERIFY(h.settings.AddLineUp_Diplom);
        h.find<QCheckBox>("cbAddLineUp_Diplom")->setChecked(false);
        QVERIFY(!h.shown("edTownDiplom0"));
    }

    void schoolAndQualifyGroups()
    {
        Harness h(0, 0, 0);
        QVERIFY(!h.shown("edSchool5"));
        QVERIFY(!h.shown("edSchoolNPO6"));
        QVERIFY(!h.shown("edQualify2"));
        QVERIFY(!h.shown("edQualifyNPO3"));
        // The NPO page has two qualification lines even in mode 0, where the SPO page has one.
        // Mode 1 therefore adds edQualify2 and edQualify3 on one page but only edQualifyNPO3 on
        // the other.
        QVERIFY(h.shown("edQualifyNPO2"));

        // Each pair of groups on the SPO and NPO pages acts as one choice: setting either moves
        // its twin, shows or hides the lines on both pages and updates the setting. The test goes
        // up through one twin and down through the other to cover both directions.
        h.radio("rgSchool")->setItemIndex(1);
        QCOMPARE(h.radio("rgSchoolNPO")->itemIndex(), 1);
        QVERIFY(h.shown("edSchool5") && h.shown("edSchool6"));
        QVERIFY(h.shown("edSchoolNPO5") && h.shown("edSchoolNPO6"));
        QCOMPARE(h.settings.SchoolMode, 1);

        h.radio("rgSchoolNPO")->setItemIndex(0);
        QCOMPARE(h.radio("rgSchool")->itemIndex(), 0);
        QVERIFY(!h.shown("edSchool6") && !h.shown("edSchoolNPO6"));
        QCOMPARE(h.settings.SchoolMode, 0);

        h.radio("rgQualify")->setItemIndex(1);
        QCOMPARE(h.radio("rgQualifyNPO")->itemIndex(), 1);
        QVERIFY(h.shown("edQualify2") && h.shown("edQualify3") && h.shown("edQualifyNPO3"));
        QCOMPARE(h.settings.QualifyMode, 1);
        h.radio("rgQualifyNPO")->setItemIndex(0);
        QCOMPARE(h.radio("rgQualify")->itemIndex(), 0);
        QVERIFY(!h.shown("edQualify2") && !h.shown("edQualifyNPO3"));
        // The setting follows the NPO twin as well, so what is kept does not depend on the page
        // where the choice was made.
        QCOMPARE(h.settings.QualifyMode, 0);

        // Clicking a button is the same as choosing by the program.
        QTest::mouseClick(h.radio("rgSchool")->button(1), Qt::LeftButton);
        QCOMPARE(h.radio("rgSchoolNPO")->itemIndex(), 1);
    }

    // The threshold rule and the reactions that follow the layouts.
    void applyEditionThreshold()
    {
        // Edition 0 with threshold 0 keeps the design, and the guard stays on.
        Harness e0(0, 0, 0);
        // Nothing has been arranged yet: edition 0 is not above threshold 0. With threshold 255
        // any of the three editions is arranged.
        QVERIFY(e0.pages->startupGuard());
        QCOMPARE(e0.radio("rgQualifyNPO")->itemIndex(), 0);
        // The menu settings command arranges every page but runs no reaction.
        e0.pages->applyEdition(1, 255, false);
        QVERIFY(!e0.pages->startupGuard());
        QCOMPARE(e0.radio("rgQualifyNPO")->itemIndex(), 0);
        // edTrial1 is hidden in edition 0 and shown in edition 1, so it proves that the layout
        // changed although the group above did not.
        QVERIFY(e0.shown("edTrial1"));
        // The toolbar settings command runs them: "3 строки" for the NPO page above edition 0.
        e0.pages->applyEdition(1, 255, true);
        QCOMPARE(e0.radio("rgQualifyNPO")->itemIndex(), 1);
        QCOMPARE(e0.radio("rgQualify")->itemIndex(), 1);

        // Edition 1 at start arranges the pages and turns the guard off.
        Harness e1(1, 0, 0);
        // Edition 1 lies above threshold 0, so the constructor's own call already arranges the
        // pages, ends the guard and runs the reactions, with no further call needed.
        QVERIFY(!e1.pages->startupGuard());
        QVERIFY(e1.shown("edTrial1"));
        QCOMPARE(e1.radio("rgQualifyNPO")->itemIndex(), 1);
        QCOMPARE(e1.pages->edition(), 1);
    }

    // In edition 0 right after start the kind of diploma changes no text.
    void startupGuard()
    {
        Harness h(0);
        // The captions are read first and compared later, so the test holds whatever the design's
        // texts are.
        const QString title = h.label("Label8")->text();
        const QString header = h.label("Label4")->text();
        h.pages->setProfEduType(1);
        // The guard holds back only the captions and the academic group. The chosen kind itself
        // reaches the settings at once.
        QCOMPARE(h.settings.ProfEduType, 1);
        QCOMPARE(h.label("Label8")->text(), title);
        QCOMPARE(h.label("Label4")->text(), header);
        QCOMPARE(h.radio("rgProfEduTypeAcadem")->itemIndex(), 0);
        // Choosing the level on the academic page is ignored as well.
        h.radio("rgProfEduTypeAcadem")->setItemIndex(1);
        QCOMPARE(h.pages->profEduType(), 1);

        // Once the edition is changed through the toolbar settings command, it reacts.
        h.pages->applyEdition(0, 255, true);
        // The kind chosen under the guard was not lost: applying the edition brings the captions
        // up to kind 1 without another call of setProfEduType.
        QVERIFY(!h.pages->startupGuard());
        QVERIFY(h.label("Label8")->text().contains(QStringLiteral("О НАЧАЛЬНОМ ПРОФЕССИОНАЛЬНОМ")));
        h.pages->setProfEduType(0);
        QVERIFY(h.label("Label8")->text().contains(QStringLiteral("О СРЕДНЕМ ПРОФЕССИОНАЛЬНОМ")));
    }

    void profEduTypeTexts_data()
    {
        QTest::addColumn<int>("edition");
        // Kinds 0 and 2 are SPO, 1 and 3 are NPO, and 2 and 3 are the album forms. The level is
        // thus the kind's remainder by 2, and the orientation adds 2.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label8");
        QTest::addColumn<QString>("label4");
        QTest::addColumn<int>("academ");
        // Read only for edition 2, where the program fields depend on the level. In the rows of
        // edition 1 its value has no effect.
        QTest::addColumn<bool>("special42");

        const QString spo2 = "о среднем профессиональном образовании";
        const QString npo2 = "о начальном профессиональном образовании";
        // The line breaks belong to the expected caption, even the one that splits a word with a
        // hyphen in the NPO text, so a change in wrapping fails the test.
        const QString header2Spo =
            "За время обучения сдал(а) зачеты, экзамены по следующим дисциплинам (модулям), выполнил(а)\n"
            "курсовые проекты (курсовое проектирование), прошел(а) учебную и производственную практики,\n"
            "государственную (итоговую) аттестацию";
        const QString header2Npo =
            "За время обучения сдал(а) зачеты, экзамены по следующим дисциплинам (модулям), прошел(а) учеб-\n"
            "ную (производственное обучение) и производственную практики, государственную (итоговую) аттестацию";
        const QString header01 =
            "За время обучения сдал(а) зачеты, промежуточные и итоговые экзамены по следующим дисциплинам:";
        const QString title01Spo = "ДИПЛОМ ЯВЛЯЕТСЯ\nГОСУДАРСТВЕННЫМ ДОКУМЕНТОМ\nО СРЕДНЕМ ПРОФЕССИОНАЛЬНОМ\nОБРАЗОВАНИИ";
        const QString title01Npo =
            "ДИПЛОМ ЯВЛЯЕТСЯ\nГОСУДАРСТВЕННЫМ ДОКУМЕНТОМ\nО НАЧАЛЬНОМ ПРОФЕССИОНАЛЬНОМ\nОБРАЗОВАНИИ";
        // Within one edition an album row expects the same texts as the upright row of its level:
        // the captions follow the level and not the orientation.
        QTest::newRow("2 СПО") << 2 << 0 << spo2 << header2Spo << 0 << true;
        QTest::newRow("2 НПО") << 2 << 1 << npo2 << header2Npo << 1 << false;
        QTest::newRow("2 СПО альбом") << 2 << 2 << spo2 << header2Spo << 0 << true;
        QTest::newRow("2 НПО альбом") << 2 << 3 << npo2 << header2Npo << 1 << false;
        QTest::newRow("1 СПО") << 1 << 0 << title01Spo << header01 << 0 << true;
        QTest::newRow("1 НПО альбом") << 1 << 3 << title01Npo << header01 << 1 << true;
    }

    void profEduTypeTexts()
    {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(QString, label8);
        QFETCH(QString, label4);
        QFETCH(int, academ);
        QFETCH(bool, special42);
        // Starts from another kind than the one tested, 1 for kind 0 and 0 for the rest, so that
        // setProfEduType has a real change to carry out.
        Harness h(edition, 1, 1, kind == 0 ? 1 : 0);
        h.pages->setProfEduType(kind);
        QCOMPARE(h.label("Label8")->text(), label8);
        QCOMPARE(h.label("Label4")->text(), label4);
        QCOMPARE(h.radio("rgProfEduTypeAcadem")->itemIndex(), academ);
        const bool npo = kind == 1 || kind == 3;
        // The expected number comes from the function in the pages namespace, so this line checks
        // which level and edition are passed on, while the pattern at the end checks the form of
        // the number.
        QCOMPARE(h.label("lDiplomNum")->text(), pages::DiplomSampleNumber(edition, npo));
        if (edition == 2) {
            QCOMPARE(h.shown("edSpecial42"), special42);
            QCOMPARE(h.shown("lbProgram4"), special42);
            QCOMPARE(h.shown("lbProgramLevel4"), special42);
            QCOMPARE(h.label("lAcademNum")->text(), pages::AcademSampleNumber(npo));
            // Page 3 repeats the header of page 2 in Label87 and, in this edition, the title of
            // Label8 in Label94. The pairs must change together with the kind.
            QCOMPARE(h.label("Label87")->text(), label4);
            QCOMPARE(h.label("Label94")->text(), label8);
            QVERIFY(h.pages->edition() == 2);
        } else {
            // Page 3 keeps its design in editions 0 and 1.
            QCOMPARE(h.label("Label87")->text(), label4);
            QVERIFY(!h.shown("Label94"));
        }
        // The sample blank numbers have the form of a blank: letters and digits.
        QVERIFY(h.label("lDiplomNum")->text().contains(QRegularExpression(QStringLiteral("[А-Я]+ \\d{6,7}$"))));
    }

    void academLevelFollowsOrientation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");
        // Choosing a level changes the level and keeps the orientation: kind 2 with level 1 gives
        // 3, and kind 3 with level 0 gives 2. In the upright forms the result equals the level, 0
        // or 1.
        QTest::newRow("альбом СПО -> НПО") << 2 << 1 << 3;
        QTest::newRow("альбом НПО -> СПО") << 3 << 0 << 2;
        QTest::newRow("книжный СПО -> НПО") << 0 << 1 << 1;
        QTest::newRow("книжный НПО -> СПО") << 1 << 0 << 0;
    }

    void academLevelFollowsOrientation()
    {
        QFETCH(int, kind);
        QFETCH(int, level);
        QFETCH(int, expected);
        Harness h(2, 1, 1, kind);
        QCOMPARE(h.pages->profEduType(), kind);
        // A mouse click and not a call, so the whole path from the button through the group to the
        // settings is covered.
        QTest::mouseClick(h.radio("rgProfEduTypeAcadem")->button(level), Qt::LeftButton);
        QCOMPARE(h.pages->profEduType(), expected);
        QCOMPARE(h.settings.ProfEduType, expected);
        // The program field follows in the same step: it is shown for level 0 and hidden for level
        // 1.
        QCOMPARE(h.shown("edSpecial42"), level == 0);
    }

    void typingChangesTheRecord()
    {
        Harness h(2);
        QSignalSpy edited(h.pages.get(), &DocumentPages::recordEdited);
        typeText(h.edit("edSurName"), QStringLiteral("Иванов"));
        QCOMPARE(h.record.text(Field::edSurName), QStringLiteral("Иванов"));
        // Six letters give at least six signals, so the record follows each letter and not only
        // the moment the field is left. More signals than letters are allowed.
        QVERIFY(edited.count() >= 6);

        typeText(h.edit("edSchool3"), QStringLiteral("Колледж"));
        QCOMPARE(h.record.text(LineGroup::edSchool, 3), QStringLiteral("Колледж"));

        QWidget *discipline = h.find("DisciplineGrid[2].Discipline");
        typeText(discipline, QStringLiteral("Физика"));
        QCOMPARE(h.record.cell(Grid::DisciplineGrid, 2, GridColumn::Discipline), QStringLiteral("Физика"));

        auto *value = h.find<pages::GradeBox>("DisciplineGrid4[5].Value");
        // Choosing an entry puts its text into the box and the record. The "!" typed next is added
        // after it, which shows that the box takes free text besides its list.
        value->setCurrentIndex(3);
        QCOMPARE(h.record.cell(Grid::DisciplineGrid4, 5, GridColumn::Value), BuiltInGrades().at(3));
        typeText(value, QStringLiteral("!"));
        QCOMPARE(h.record.cell(Grid::DisciplineGrid4, 5, GridColumn::Value), BuiltInGrades().at(3) + u'!');

        auto *memo = h.find<QPlainTextEdit>("memoExamMore");
        typeText(memo, QStringLiteral("Экзамен"));
        QCOMPARE(h.record.text(Field::memoExamMore), QStringLiteral("Экзамен"));

        // Typing into a widget the edition hides still goes to its item.
        h.edit("edExamMore9")->setText(QStringLiteral("скрытый"));
        // Visibility does not cut the binding between a widget and its item, so a text set while
        // the edition hides the line is not lost.
        QCOMPARE(h.record.text(LineGroup::edExamMore, 9), QStringLiteral("скрытый"));
    }

    void trialSelector()
    {
        Harness h(0);
        auto *trial = h.find<QComboBox>("cbTrial");
        // The index in the list is the number kept in the record: 0 for "прошел", 1 for "прошла"
        // and -1 for no choice.
        QCOMPARE(trial->count(), 2);
        QCOMPARE(trial->itemText(0), QStringLiteral("прошел"));
        QCOMPARE(trial->itemText(1), QStringLiteral("прошла"));
        trial->setCurrentIndex(1);
        QCOMPARE(h.record.trial(), 1);
        // Typed text counts only when it is one of the choices.
        trial->setEditText(QStringLiteral("сдал"));
        // An unknown word clears the choice instead of keeping the last one, so the record does
        // not hold a value that differs from what the box shows.
        QCOMPARE(h.record.trial(), -1);
        trial->setEditText(QStringLiteral("прошел"));
        QCOMPARE(h.record.trial(), 0);
        h.record.setTrial(-1);
        h.pages->loadFromRecord();
        // Without a choice the text must be empty too. The box held "прошел" a moment ago, and a
        // leftover word would look like a choice.
        QCOMPARE(trial->currentIndex(), -1);
        QCOMPARE(trial->currentText(), QString());
    }

    void loadingFillsTheWidgets()
    {
        Harness h(2);
        QSignalSpy edited(h.pages.get(), &DocumentPages::recordEdited);
        fillRecord(h.record);
        // Texts read from a file pass unchanged, even a tab or a character the
        // fields would not take from the keyboard.
        h.record.setText(Field::edTown, QStringLiteral("a\tb"));
        // The two grids test both sides of a grade box: a text from the list must select its
        // entry, and a text outside it must be shown with index -1.
        h.record.setCell(Grid::DisciplineGrid7, 34, GridColumn::Value, BuiltInGrades().at(0));
        h.record.setCell(Grid::DisciplineGrid8, 48, GridColumn::Value, QStringLiteral("не из списка"));
        // Copied after the last change, so the comparison below shows that filling the widgets
        // wrote nothing back, not even for the tab in edTown.
        const Record loaded = h.record;
        h.pages->loadFromRecord();
        QCOMPARE(edited.count(), 0);
        QVERIFY(h.record == loaded);
        QCOMPARE(h.edit("edTown")->text(), QStringLiteral("a\tb"));
        QCOMPARE(h.edit("edSchoolNPO4")->text(), loaded.text(LineGroup::edSchoolNPO, 4));
        QCOMPARE(h.edit("edExamMoreNPO1")->text(), loaded.text(Field::edExamMoreNPO1));
        auto *box = h.find<pages::GradeBox>("DisciplineGrid7[34].Value");
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->text(), BuiltInGrades().at(0));
        auto *other = h.find<pages::GradeBox>("DisciplineGrid8[48].Value");
        QCOMPARE(other->text(), QStringLiteral("не из списка"));
        QCOMPARE(other->currentIndex(), -1);
        QCOMPARE(h.find<QComboBox>("cbTrial")->currentIndex(), 1);
        QCOMPARE(h.find<QPlainTextEdit>("memoExamMoreNPO")->toPlainText(), loaded.text(Field::memoExamMoreNPO));
    }

    void gridRebuild()
    {
        Harness h(2);
        QCOMPARE(h.record.rows(Grid::DisciplineGrid), h.settings.GridLineCount);
        // Both grids get a text, so the test can tell that the rebuild empties the grid it is
        // meant for and leaves the other alone.
        h.record.setCell(Grid::DisciplineGrid, 1, GridColumn::Discipline, QStringLiteral("Химия"));
        h.record.setCell(Grid::DisciplineGrid8, 1, GridColumn::Discipline, QStringLiteral("Биология"));
        h.pages->loadFromRecord();

        const QStringList grades = {"зачет", "незачет"};
        // Set before the rebuild, which lays its rows out by this mode; gridRowPitch does the same
        // with mode 2.
        h.settings.mode_N_Discipl = 4;
        h.pages->rebuildDisciplineGrid(94, grades);
        QCOMPARE(h.record.rows(Grid::DisciplineGrid), 94);
        QVERIFY(h.find("DisciplineGrid[94].Value"));
        QVERIFY(!h.find("DisciplineGrid[95].Value"));
        // The rebuild starts the grid afresh: row 1 had "Химия" and is now empty both in its
        // widget and in the record. A caller that wants to keep the texts has to save them first.
        QCOMPARE(h.edit("DisciplineGrid[1].Discipline")->text(), QString());
        QCOMPARE(h.record.cell(Grid::DisciplineGrid, 1, GridColumn::Discipline), QString());
        auto *box = h.find<pages::GradeBox>("DisciplineGrid[94].Value");
        QCOMPARE(box->entries(), grades);
        // The number of visible entries follows the list that was passed, two here, so the
        // drop-down needs no scrolling.
        QCOMPARE(box->visibleEntryCount(), 2);
        QCOMPARE(box->text(), QString());
        // The other grids keep their rows, texts and the grade list they got at start.
        QCOMPARE(h.edit("DisciplineGrid8[1].Discipline")->text(), QStringLiteral("Биология"));
        auto *other = h.find<pages::GradeBox>("DisciplineGrid7[1].Value");
        QCOMPARE(other->entries(), BuiltInGrades());
        // Rebuilding must not undo the edition's layout of the page around the grid: this field
        // belongs to edition 2 and is still shown.
        QVERIFY(h.shown("edRukObrazUch2"));

        // Typing into a new row reaches the record.
        typeText(h.find("DisciplineGrid[94].AudTime"), QStringLiteral("72"));
        QCOMPARE(h.record.cell(Grid::DisciplineGrid, 94, GridColumn::AudTime), QStringLiteral("72"));

        // And back to fewer rows.
        h.pages->rebuildDisciplineGrid(54, grades);
        QVERIFY(h.find("DisciplineGrid[54].Value"));
        // Checked without running the event loop, so the surplus rows must be gone from the page
        // control when the call returns. Merely hidden rows would still be found.
        QVERIFY(!h.find("DisciplineGrid[55].Value"));
    }

    // The doubled-row layout puts rows 24 pixels apart, odd rows 1 pixel lower and
    // even rows 1 pixel higher; the others are 22 apart.
    void gridRowPitch()
    {
        Harness h(2);
        // The rows get their final places only when the page is shown and the pending layout
        // events have run, so both come before the first measurement.
        h.pages->show();
        h.pages->setCurrentPage(DocumentPages::Page2);
        QCoreApplication::processEvents();
        // Finds the widget anew at each call, because a rebuild replaces the rows and a kept
        // pointer would be dead.
        auto y = [&](int row) { return h.find(QStringLiteral("DisciplineGrid[%1].Discipline").arg(row))->y(); };
        QCOMPARE(y(2) - y(1), 22);
        QCOMPARE(y(3) - y(2), 22);
        h.settings.mode_N_Discipl = 2;
        h.pages->rebuildDisciplineGrid(58, BuiltInGrades());
        QCoreApplication::processEvents();
        // With a pitch of 24, going from odd row 1 to even row 2 gives 24 - 1 - 1 = 22, and from
        // even row 2 to odd row 3 gives 24 + 1 + 1 = 26. Two odd rows are shifted alike, so rows 3
        // and 5 stand 48 apart.
        QCOMPARE(y(2) - y(1), 22);
        QCOMPARE(y(3) - y(2), 26);
        QCOMPARE(y(5) - y(3), 48);
    }

    // The drop-down of a grade box shows every entry at once; picking one puts
    // its text into the box and the record.
    void gradeBoxDropDown()
    {
        Harness h(2);
        h.pages->show();
        // Focus and key presses need an active window, so the test waits for it before using the
        // box.
        QVERIFY(QTest::qWaitForWindowActive(h.pages.get()));
        h.pages->setCurrentPage(DocumentPages::Page2);
        auto *box = h.find<pages::GradeBox>("DisciplineGrid[3].Value");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        // The list exists only while the drop-down is open, so the pointer is fetched after
        // Alt+Down and must not be used once the list has closed.
        QListWidget *list = box->entryList();
        QVERIFY(list);
        QCOMPARE(list->count(), BuiltInGrades().size());
        QVERIFY(list->isVisible());
        const int last = list->count() - 1;
        // The last entry ends inside the visible area and the scroll bar has no range: together
        // they show that no entry has to be scrolled to.
        QVERIFY(list->visualItemRect(list->item(last)).bottom() <= list->viewport()->height());
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        list->setCurrentRow(4);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box->text(), BuiltInGrades().at(4));
        QCOMPARE(h.record.cell(Grid::DisciplineGrid, 3, GridColumn::Value), BuiltInGrades().at(4));
        // Waits instead of checking once, because the list may need a turn of the event loop to go
        // away after Return.
        QTRY_VERIFY(!box->entryList());
        // Down goes to the next row, like the other columns.
        box->setFocus();
        // Without Alt the same key leaves the list closed and moves the focus from row 3 to row 4
        // in the same column.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), h.find("DisciplineGrid[4].Value"));
    }

    void clearButtonsEmptyOneColumn()
    {
        // Edition 0, because the other editions hide this grid and its clear buttons on the
        // academic page.
        Harness h(0);
        for (int row = 1; row <= 26; ++row)
            for (GridColumn c : {GridColumn::Discipline, GridColumn::AudTime, GridColumn::Value})
                h.record.setCell(Grid::DisciplineGrid4, row, c, QStringLiteral("x"));
        h.pages->loadFromRecord();
        QTest::mouseClick(h.find<QPushButton>("btnClearValue4"), Qt::LeftButton);
        // Each row is read in the record and not in the widgets: the button has to empty the Value
        // column there, and the two neighbouring columns must keep their "x".
        for (int row = 1; row <= 26; ++row) {
            QCOMPARE(h.record.cell(Grid::DisciplineGrid4, row, GridColumn::Value), QString());
            QCOMPARE(h.record.cell(Grid::DisciplineGrid4, row, GridColumn::Discipline), QStringLiteral("x"));
            QCOMPARE(h.record.cell(Grid::DisciplineGrid4, row, GridColumn::AudTime), QStringLiteral("x"));
        }
    }

    void unencodableInputIsRefused()
    {
        Harness h(2);
        QLineEdit *edit = h.edit("edSurName");
        // A character outside Windows-1251 is refused as it is typed.
        typeText(edit, QStringLiteral("Ив"));
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("ł"), Qt::NoModifier);
        // These four bytes form one character that a QString holds as two QChars. It is sent in a
        // single event, as typeText would split it, and must be refused as a whole.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("\xF0\x9F\x98\x80"),
                            Qt::NoModifier);
        typeText(edit, QStringLiteral("ан"));
        // "Иван" shows that each refused character left the text and the cursor as they were, so
        // the letters typed after it join up correctly.
        QCOMPARE(edit->text(), QStringLiteral("Иван"));
        QCOMPARE(h.record.text(Field::edSurName), QStringLiteral("Иван"));

        // A paste keeps the rest; line breaks become spaces, as an item is one line.
        edit->clear();
        QApplication::clipboard()->setText(QStringLiteral("№ 1 — «ä» ąb\r\nвторая"));
        edit->paste();
        // The letters ä and ą are dropped, while №, the dash and the angle quotes stay, as
        // Windows-1251 has them. The break "\r\n" is two characters and gives two spaces before
        // "вторая".
        QCOMPARE(edit->text(), QStringLiteral("№ 1 — «» b  вторая"));
        // The cursor must stand after the shortened text. A position counted from the unfiltered
        // clipboard would lie too far to the right.
        QCOMPARE(edit->cursorPosition(), edit->text().size());
        QCOMPARE(h.record.text(Field::edSurName), edit->text());

        auto *value = h.find<pages::GradeBox>("DisciplineGrid[1].Value");
        // insert does not go through a key event or the clipboard, yet the filter applies here as
        // well: "ę" is dropped and "5 (пять)" reaches the record.
        value->insert(QStringLiteral("5 (пять)ę"));
        QCOMPARE(h.record.cell(Grid::DisciplineGrid, 1, GridColumn::Value), QStringLiteral("5 (пять)"));

        auto *memo = h.find<QPlainTextEdit>("memoExamMoreNPO");
        memo->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("Строка ǅ1\nСтрока 2"));
        memo->paste();
        typeText(memo, QStringLiteral("ŋ!"));
        // A memo has several lines, so its line break survives the paste, unlike in a line edit.
        // Only "ǅ" from the paste and "ŋ" from the typing are missing.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Строка 1\nСтрока 2!"));
        QCOMPARE(h.record.text(Field::memoExamMoreNPO), memo->toPlainText());
    }

    void printButtons()
    {
        Harness h(2);
        QSignalSpy print(h.pages.get(), &DocumentPages::printRequested);
        // Listed in page order. The numbers follow the page names and not the positions:
        // bbPrintSheet3 lies on TabSheet3, which is page 0.
        const char *buttons[] = {"bbPrintSheet3", "bbPrintSheet1", "bbPrintSheet5", "bbPrintSheet2",
                                 "bbPrintSheet8", "bbPrintSheet4", "bbPrintSheet6", "bbPrintSheet7"};
        for (int p = 0; p < DocumentPages::PageCount; ++p) {
            auto *button = h.find<QPushButton>(buttons[p]);
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Печать"));
            QVERIFY(h.pages->page(DocumentPages::Page(p))->isAncestorOf(button));
            button->click();
            // One click gives exactly one signal. The count grows by one per page, so a button
            // connected twice would fail here.
            QCOMPARE(print.count(), p + 1);
            QCOMPARE(print.last().at(0).value<DocumentPages::Page>(), DocumentPages::Page(p));
        }
    }

    void fieldLeftNamesTheItem()
    {
        Harness h(2);
        h.pages->show();
        QVERIFY(QTest::qWaitForWindowActive(h.pages.get()));
        // A widget on a tab that is not current cannot take the focus, so the page is opened
        // first.
        h.pages->setCurrentPage(DocumentPages::SupplementSpoPage);
        h.edit("edSurName")->setFocus(Qt::TabFocusReason);
        // Created after the first focus change, so it starts at zero and counts only the departure
        // from edSurName.
        QSignalSpy left(h.pages.get(), &DocumentPages::fieldLeft);
        h.edit("edSchool2")->setFocus(Qt::TabFocusReason);
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.last().at(0).toString(), QStringLiteral("edSurName"));
        h.edit("edName")->setFocus(Qt::MouseFocusReason);
        // The signal carries the item's name with brackets, edSchool[2], although the widget is
        // called edSchool2. A receiver can pass it on to the record as it is.
        QCOMPARE(left.last().at(0).toString(), QStringLiteral("edSchool[2]"));
        h.pages->setCurrentPage(DocumentPages::Page2);
        h.find("DisciplineGrid[3].Value")->setFocus(Qt::TabFocusReason);
        h.find("DisciplineGrid[4].Discipline")->setFocus(Qt::TabFocusReason);
        QCOMPARE(left.last().at(0).toString(), QStringLiteral("DisciplineGrid[3].Value"));
    }

    // A date that does not exist is marked where it is typed: its boxes turn red and
    // their tip says why; mended, they look as before. A whole date typed or pasted into
    // a day box is split into the day, month and year boxes.
    void impossibleDatesMarked_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("typed");    // box=text, typed in this order
        QTest::addColumn<QStringList>("expected"); // box=text afterwards
        QTest::addColumn<QStringList>("marked");   // boxes red with a tip
        QTest::addColumn<QString>("tip");          // a part of the tip
        // In edition 2 these three boxes together make up the date of birth: edEntry2 is the day,
        // edDateOut the month and edBirthDay the year. Their names come from other uses in the
        // earlier editions.
        const QStringList birth{"edEntry2", "edDateOut", "edBirthDay"};
        QTest::newRow("31 февраля 2005 in three boxes")
            << 2 << QStringList{"edEntry2=31", "edDateOut=февраля", "edBirthDay=2005"} << QStringList{} << birth
            << "Нет такой даты: в феврале 2005 года 28 дней";
        QTest::newRow("28 февраля 2005") << 2 << QStringList{"edEntry2=28", "edDateOut=февраля", "edBirthDay=2005"}
                                         << QStringList{} << QStringList{} << "";
        // The number 02 becomes "февраля" when the date is split. The split happens even though
        // the day does not exist, and edEntryNPO2 is listed to show that the NPO page's box stays
        // empty.
        QTest::newRow("31.02.2005 typed into the day box")
            << 2 << QStringList{"edEntry2=31.02.2005"}
            << QStringList{"edEntry2=31", "edDateOut=февраля", "edBirthDay=2005", "edEntryNPO2="} << birth
            << "в феврале 2005 года 28 дней";
        // Month names are understood as well as numbers, and the closing "г." is left out of the
        // year. The date exists, so no box may be marked.
        QTest::newRow("12 мая 1995 г. typed into the day box")
            << 2 << QStringList{"edEntry2=12 мая 1995 г."} << QStringList{"edEntry2=12", "edDateOut=мая", "edBirthDay=1995"}
            << QStringList{} << "";
        QTest::newRow("diploma's issue date") << 2 << QStringList{"edDateOutDiplom1=31.04.2011"}
                                              << QStringList{"edDateOutDiplom1=31", "edDateOutDiplom2=апреля",
                                                             "edDateOutDiplom=2011"}
                                              << QStringList{"edDateOutDiplom1", "edDateOutDiplom2", "edDateOutDiplom"}
                                              << "в апреле 2011 года 30 дней";
        // In edition 0 edBirthDay holds the whole date, so nothing is split, but an impossible
        // date is still marked.
        QTest::newRow("edition 0, whole date") << 0 << QStringList{"edBirthDay=31.02.2005"}
                                               << QStringList{"edBirthDay=31.02.2005"} << QStringList{"edBirthDay"}
                                               << "в феврале 2005 года 28 дней";
        QTest::newRow("edition 0, a number in the entry line is no date")
            << 0 << QStringList{"edEntry2=31.02.2005"} << QStringList{"edEntry2=31.02.2005"} << QStringList{} << "";
    }
    void impossibleDatesMarked()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, marked);
        QFETCH(QString, tip);
        Harness h(edition);
        // The normal background is read before anything is typed and serves as the measure for
        // "red" and "as before", so no particular colour is written into the test.
        const QColor plain = h.edit("edEntry2")->palette().color(QPalette::Base);
        h.pages->show();
        QVERIFY(QTest::qWaitForWindowActive(h.pages.get()));
        for (const QString &pair : typed) {
            // Each pair is cut at the first "=": the part before it names the box and the rest is
            // the text.
            QLineEdit *edit = h.edit(pair.section(u'=', 0, 0));
            // Opens the page and gives the box the focus. The split of a typed date depends on the
            // box being left, so it has to be entered first.
            h.pages->goToItem(*FindItem(edit->objectName()));
            typeText(edit, pair.section(u'=', 1));
        }
        // Typed whole dates are split when the box is left.
        h.pages->focusFirstField();
        for (const QString &pair : expected)
            QCOMPARE(h.edit(pair.section(u'=', 0, 0))->text(), pair.section(u'=', 1));
        // All six boxes are checked in each row, not just the marked ones, so a mark that spreads
        // to another date fails too.
        for (const QString name : {"edEntry2", "edDateOut", "edBirthDay", "edDateOutDiplom1", "edDateOutDiplom2",
                                    "edDateOutDiplom"}) {
            QLineEdit *edit = h.edit(name);
            const bool red = marked.contains(name);
            QVERIFY2((edit->palette().color(QPalette::Base) != plain) == red, qPrintable(name));
            QVERIFY2(edit->toolTip().contains(QStringLiteral("Нет такой даты")) == red, qPrintable(edit->toolTip()));
            if (red)
                QVERIFY2(edit->toolTip().contains(tip), qPrintable(edit->toolTip()));
        }
        // Mended: every box as it was.
        if (!marked.isEmpty()) {
            QLineEdit *day = h.edit(marked.front());
            // In edition 2 a day of 1 is enough to make the date valid, as the month and year stay
            // in their boxes. In edition 0 the box needs a whole date.
            day->setText(edition == 2 ? QStringLiteral("1") : QStringLiteral("01.02.2005"));
            for (const QString &name : marked) {
                // Only the first box was changed, yet the mark must leave every box of the date,
                // since they are judged together.
                QCOMPARE(h.edit(name)->palette().color(QPalette::Base), plain);
                QVERIFY(!h.edit(name)->toolTip().contains(QStringLiteral("Нет такой даты")));
            }
        }
    }

    // A typed date may still grow ("12.05.19" into "12.05.1995"): it is split when the
    // day box is left, before the rules of leaving see the box. A pasted one at once.
    void wholeDateSplitWhenLeftOrPasted()
    {
        Harness h(2);
        h.pages->show();
        QVERIFY(QTest::qWaitForWindowActive(h.pages.get()));
        h.pages->setCurrentPage(DocumentPages::Page2);
        QLineEdit *day = h.edit("edDayOut");
        day->setFocus(Qt::TabFocusReason);
        QString dayWhenLeft;
        // Reads the record at the moment of the signal. If the split came after fieldLeft, this
        // would hold "12.05.95" and not "12".
        connect(h.pages.get(), &DocumentPages::fieldLeft, this, [&](const QString &name) {
            if (name == QLatin1String("edDayOut"))
                dayWhenLeft = h.record.text(Field::edDayOut);
        });
        typeText(day, QStringLiteral("12.05.95"));
        // While the box has the focus the text stays as typed, for the user might still go on
        // writing.
        QCOMPARE(day->text(), QStringLiteral("12.05.95"));
        h.edit("edMonthOut")->setFocus(Qt::TabFocusReason);
        QCOMPARE(dayWhenLeft, QStringLiteral("12"));
        QCOMPARE(day->text(), QStringLiteral("12"));
        QCOMPARE(h.edit("edMonthOut")->text(), QStringLiteral("мая"));
        // The year typed with two digits, 95, is written out as 1995, and the month number 05
        // becomes "мая".
        QCOMPARE(h.edit("edYearOut")->text(), QStringLiteral("1995"));
        QCOMPARE(h.record.text(Field::edYearOut), QStringLiteral("1995"));

        day->setFocus(Qt::TabFocusReason);
        // The box still holds "12" from the first half, so it is selected for the paste to replace
        // it. Otherwise the pasted date would be joined to the old day.
        day->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("31 февраля 2005"));
        day->paste();
        QCOMPARE(day->text(), QStringLiteral("31"));
        QCOMPARE(h.edit("edMonthOut")->text(), QStringLiteral("февраля"));
        QCOMPARE(h.edit("edYearOut")->text(), QStringLiteral("2005"));
        // The focus never left the box after the paste, so both the split and the mark of the
        // impossible date came at once.
        QVERIFY(day->toolTip().contains(QStringLiteral("в феврале 2005 года 28 дней")));
    }

    // The keyboard goes through a page in its reading order, a grid row by row.
    void keyboardOrder()
    {
        Harness h(2);
        h.pages->show();
        QVERIFY(QTest::qWaitForWindowActive(h.pages.get()));
        // Presses Tab from `first` on and names the widgets the focus goes to.
        auto chainFrom = [&](const QString &first, int count) {
            // Finds the page that holds the widget and opens it before setting the focus, so a
            // chain can start on any page.
            QWidget *w = h.find(first);
            for (int p = 0; p < DocumentPages::PageCount; ++p)
                if (h.pages->page(DocumentPages::Page(p))->isAncestorOf(w))
                    h.pages->setCurrentPage(DocumentPages::Page(p));
            w->setFocus(Qt::TabFocusReason);
            QStringList names;
            // The name is noted before Tab is pressed, so the starting widget is the first entry.
            // The loop also ends when the focus is lost, and the shorter list then fails the
            // comparison.
            while (names.size() < count && QApplication::focusWidget()) {
                names << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            return names;
        };
        // In edition 2 edNameDiplPrj0 comes between the name and the day of birth, for the order
        // follows the places on the page and not the widgets' names.
        QCOMPARE(chainFrom("edNumToDipl", 9),
                 (QStringList{"edNumToDipl", "edRegNo", "edSurName", "edName", "edNameDiplPrj0", "edEntry2",
                              "edDateOut", "edBirthDay", "edTown"}));
        QCOMPARE(chainFrom("edPrevDocum1", 5),
                 (QStringList{"edPrevDocum1", "edPrevDocum2", "edPrevDocum3", "edResult1", "edResult2"}));
        QCOMPARE(chainFrom("DisciplineGrid[1].Discipline", 7),
                 (QStringList{"DisciplineGrid[1].Discipline", "DisciplineGrid[1].AudTime", "DisciplineGrid[1].Value",
                              "DisciplineGrid[2].Discipline", "DisciplineGrid[2].AudTime", "DisciplineGrid[2].Value",
                              "DisciplineGrid[3].Discipline"}));
        // From the last cell of the grid's last row Tab goes on to the three clear buttons and
        // then to the first signature field below.
        QCOMPARE(chainFrom("DisciplineGrid[54].Value", 5),
                 (QStringList{"DisciplineGrid[54].Value", "btnClearDiscipline", "btnClearAudTime", "btnClearValue",
                              "edRukObrazUch2"}));
        // Edition 0 reads the design's order.
        h.pages->applyEdition(0, 255, true);
        // The order is worked out anew with the layout: after the change of edition the town is
        // followed by the school lines one by one.
        QCOMPARE(chainFrom("edTown", 4), (QStringList{"edTown", "edSchool1", "edSchool2", "edSchool3"}));
    }

    // A page built when first needed looks and behaves exactly like one built
    // at once, whatever the window did before.
    void pagesBuiltWhenNeeded_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<PagesStep>("step");
        QTest::addColumn<int>("how"); // 0: all at once, 1: by opening each tab, 2: by asking for items
        const PagesStep nothing = [](Harness &) {};
        // Ends with a call that arranges without running the reactions, so a page built later has
        // to reproduce the layout of edition 1 together with the choices left from edition 0.
        const PagesStep editions = [](Harness &h) {
            h.pages->applyEdition(2, 255, true);
            h.pages->applyEdition(0, 255, true);
            h.pages->applyEdition(1, 255, false);
        };
        // Changes the kind twice with both modes in between, so a late page has to come up in the
        // final state, kind 3, and not in the first one it missed.
        const PagesStep kinds = [](Harness &h) {
            h.pages->setProfEduType(1);
            h.pages->setSchoolMode(1);
            h.pages->setQualifyMode(1);
            h.pages->setProfEduType(3);
        };
        // Writes through the record, since many of the widgets do not exist yet in the control
        // built when needed. The sample covers a line, a group line, a memo, a grade outside the
        // list and the trial.
        const PagesStep texts = [](Harness &h) {
            h.record.setText(u"edTown", QStringLiteral("Тверь"));
            h.record.setText(u"edSchool[3]", QStringLiteral("училище"));
            h.record.setText(u"edSurNameNPO", QStringLiteral("Иванов"));
            h.record.setText(u"memoExamMore", QStringLiteral("строка 1\nстрока 2"));
            h.record.setCell(Grid::DisciplineGrid8, 7, GridColumn::Value, QStringLiteral("не из списка"));
            h.record.setCell(Grid::DisciplineGrid7, 2, GridColumn::Discipline, QStringLiteral("Физика"));
            h.record.setTrial(1);
            h.pages->loadFromRecord();
        };
        // Goes through find, so these check boxes must exist before the step runs. A step that
        // concerns a page not built yet has to use the record or the page control's own methods.
        const PagesStep styles = [](Harness &h) {
            for (const char *box : {"cbBold_Diplom", "cbItalic_Diplom", "cbBold_Certificate", "cbItalic_Certificate",
                                    "cbAddLineUp_Diplom", "cbCopySignDbl"})
                h.find<QCheckBox>(QLatin1String(box))->setChecked(true);
        };
        // Rebuilds a grid whose page may not exist yet. The 94 rows and the text in the last one
        // must be there once the page is built.
        const PagesStep grid = [](Harness &h) {
            h.pages->rebuildDisciplineGrid(94, BuiltInGrades());
            h.record.setCell(Grid::DisciplineGrid, 94, GridColumn::AudTime, QStringLiteral("72"));
            h.pages->loadFromRecord();
        };
        // Two editions, three ways of building and six steps give 36 rows. The name of each row
        // tells all three.
        for (int edition : {0, 2}) {
            for (int how : {0, 1, 2}) {
                const auto row = [&](const char *name, const PagesStep &step) {
                    QTest::addRow("edition %d, %s, built %s", edition, name,
                                  how == 0 ? "all at once" : how == 1 ? "by tabs" : "by items")
                        << edition << step << how;
                };
                row("start-up", nothing);
                row("editions", editions);
                row("kinds", kinds);
                row("texts", texts);
                row("styles", styles);
                row("grid", grid);
            }
        }
    }

    void pagesBuiltWhenNeeded()
    {
        QFETCH(int, edition);
        QFETCH(PagesStep, step);
        QFETCH(int, how);
        // Two separate harnesses with their own records and settings: the first is the model and
        // the second is compared with it. Both receive exactly the same step.
        Harness atOnce(edition);
        Harness whenNeeded(edition, 0, 0, 0, DocumentPages::Building::WhenNeeded);
        QVERIFY(whenNeeded.pages->isPageBuilt(DocumentPages::DiplomPage));
        QVERIFY(!whenNeeded.pages->isPageBuilt(DocumentPages::Page2));
        QVERIFY(!whenNeeded.find("DisciplineGrid[1].Value"));
        step(atOnce);
        step(whenNeeded);
        // The step itself must leave at least this page unbuilt. Otherwise the comparison would
        // say nothing about building after the step.
        QVERIFY(!whenNeeded.pages->isPageBuilt(DocumentPages::CertSupplementPage));
        switch (how) {
        case 0: whenNeeded.pages->buildAllPages(); break;
        case 1:
            // Opens the tabs from last to first, so the pages are built in another order than at
            // start-up, and a page relying on an earlier one would show up.
            for (int p = DocumentPages::PageCount - 1; p >= 0; --p)
                whenNeeded.pages->setCurrentPage(DocumentPages::Page(p));
            break;
        case 2:
            for (int p = 0; p < FormPageCount; ++p)
                QVERIFY(whenNeeded.pages->itemWidget(ItemsOnPage(FormPage(p)).front()));
            break;
        }
        for (int p = 0; p < DocumentPages::PageCount; ++p)
            QVERIFY(whenNeeded.pages->isPageBuilt(DocumentPages::Page(p)));
        // Records and settings are compared before the looks, since building a page late must not
        // write default texts back into the record.
        QVERIFY(whenNeeded.record == atOnce.record);
        QCOMPARE(whenNeeded.settings.SchoolMode, atOnce.settings.SchoolMode);
        const QString difference = firstDifference(snapshot(*atOnce.pages), snapshot(*whenNeeded.pages));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A late page works: its widgets edit the record, and an "Очистить" of a
    // grid not built yet still empties the record's column.
    void lateBuiltPageEdits()
    {
        Harness h(2, 0, 0, 0, DocumentPages::Building::WhenNeeded);
        QSignalSpy edited(h.pages.get(), &DocumentPages::recordEdited);
        // The call itself builds the NPO page, so its result is ready for typing although the page
        // was never opened.
        auto *town = qobject_cast<QLineEdit *>(h.pages->itemWidget(QStringLiteral("edTownNPO")));
        QVERIFY(town);
        typeText(town, QStringLiteral("Орёл"));
        QCOMPARE(h.record.text(u"edTownNPO"), QStringLiteral("Орёл"));
        QVERIFY(!edited.isEmpty());
        h.pages->setCurrentPage(DocumentPages::Page3);
        // Looked up by name, which finds nothing before the page exists. Opening the page in the
        // line above is what creates the cell.
        auto *cell = h.edit(QStringLiteral("DisciplineGrid8[3].AudTime"));
        QVERIFY(cell);
        typeText(cell, QStringLiteral("36"));
        QCOMPARE(h.record.cell(Grid::DisciplineGrid8, 3, GridColumn::AudTime), QStringLiteral("36"));
    }

    // Once the page control has been painted, the pages not built yet are built
    // in the background, one at a time.
    void pagesBuiltInTheBackground()
    {
        Harness h(2, 0, 0, 0, DocumentPages::Building::WhenNeeded);
        QSignalSpy done(h.pages.get(), &DocumentPages::allPagesBuilt);
        // Runs the event loop for a while, so that a background build started too early would have
        // time to show itself in the next check.
        QTest::qWait(50);
        QVERIFY(!h.pages->isPageBuilt(DocumentPages::Page2)); // nothing before it is shown
        h.pages->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.pages.get()));
        // Waits up to five seconds for the signal that the last page is done. The spy was created
        // before the window was shown and so misses nothing.
        QVERIFY(done.wait(5000));
        for (int p = 0; p < DocumentPages::PageCount; ++p)
            QVERIFY(h.pages->isPageBuilt(DocumentPages::Page(p)));
        QVERIFY(h.find("DisciplineGrid7[1].Value"));
    }

    void settingsHeldChoices()
    {
        Harness h(2);
        // The settings are changed behind the widgets' backs, and nothing moves until
        // loadFromSettings carries the values over to the pages.
        h.settings.Bold_Diplom3 = true;
        h.settings.Italic_Diplom = true;
        h.settings.CopySign = true;
        h.settings.ProfEduType = 3;
        // Edition 2 set both modes to 1 at start. Writing 0 here shows that loading follows the
        // settings and does not let the edition's choice win.
        h.settings.SchoolMode = 0;
        h.settings.QualifyMode = 0;
        h.pages->loadFromSettings();
        QVERIFY(h.find<QCheckBox>("cbBold_Diplom3")->isChecked());
        QVERIFY(!h.find<QCheckBox>("cbBold_Diplom1")->isChecked());
        QVERIFY(h.find<QCheckBox>("cbItalic_Diplom")->isChecked());
        // cbCopySign and cbCopySignDbl are two boxes for the one setting CopySign. Clearing either
        // must clear the other and the setting, which the lines below check.
        QVERIFY(h.find<QCheckBox>("cbCopySignDbl")->isChecked());
        QCOMPARE(h.pages->profEduType(), 3);
        QCOMPARE(h.pages->schoolMode(), 0);
        QCOMPARE(h.radio("rgSchoolNPO")->itemIndex(), 0);
        QCOMPARE(h.radio("rgQualifyNPO")->itemIndex(), 0);

        h.find<QCheckBox>("cbCopySignDbl")->setChecked(false);
        QVERIFY(!h.find<QCheckBox>("cbCopySign")->isChecked());
        QVERIFY(!h.settings.CopySign);
        h.find<QCheckBox>("cbBold_Diplom5")->setChecked(true);
        QVERIFY(h.settings.Bold_Diplom5);

        QCOMPARE(h.pages->profEduTypeCert(), 0);
        // The certificate's kind, bold and italic have a reset of their own, which brings the kind
        // back to 0 and clears both styles together.
        h.pages->setProfEduTypeCert(1);
        h.find<QCheckBox>("cbBold_Certificate")->setChecked(true);
        QVERIFY(h.pages->certificateBold());
        h.pages->resetCertificateChoices();
        QCOMPARE(h.pages->profEduTypeCert(), 0);
        QVERIFY(!h.pages->certificateBold());
        QVERIFY(!h.pages->certificateItalic());
    }
};

// Supplies main with the QApplication that widgets need before the first of them is created. The
// tests that wait for an active window also need a platform that grants one.
QTEST_MAIN(TestDocumentPages)
#include "tst_documentpages.moc"
