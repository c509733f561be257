#include "main/pages/documentpages.h"

#include "document/catalogue.h"
#include "document/dates.h"
#include "document/fieldrules.h"
#include "document/record.h"
#include "main/copytriggers.h"
#include "main/pages/arrangement.h"
#include "main/pages/disciplinegrid.h"
#include "main/pages/pagebuilder.h"
#include "main/pages/radiogroup.h"
#include "settings/settings.h"
#include "widgets/encodable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>

using namespace pages;
using namespace widgets;

namespace {

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool IsDateItem(const ItemRef &item)
{
    if (item.kind != ItemKind::Text)
        return false;
    for (int edition : {0, 2})
        for (const RecordDate &date : RecordDates(edition))
            for (Field f : {date.day, date.month, date.year})
                if (ItemRef::field(f) == item)
                    return true;
    return false;
}

const char *const DateProblemProperty = "dateProblem";
const char *const PlainToolTipProperty = "plainToolTip";

void SetDateMark(QWidget *w, const QString &problem)
{
    const bool marked = !w->property(DateProblemProperty).toString().isEmpty();
    if (problem.isEmpty()) {
        if (!marked)
            return;
        w->setPalette(QPalette());
        w->setToolTip(w->property(PlainToolTipProperty).toString());
        w->setProperty(DateProblemProperty, QVariant());
        return;
    }
    if (!marked)
        w->setProperty(PlainToolTipProperty, w->toolTip());
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, QColor(0xff, 0xd0, 0xd0));
    w->setPalette(palette);
    w->setToolTip(QStringLiteral("Нет такой даты: %1").arg(problem));
    w->setProperty(DateProblemProperty, problem);
}


// objectName of an item's widget: the catalogue name, except that a group line
// is the group's name followed by the line number ("edSchool3").
QString widgetName(const ItemRef &item)
{
    if (item.kind == ItemKind::GroupLine)
        return toQString(Info(LineGroup(item.id)).name) + QString::number(item.index);
    return ItemName(item);
}

// The tab pages follow the catalogue's pages, in the same order.
static_assert(DocumentPages::PageCount == FormPageCount);
static_assert(int(DocumentPages::DiplomPage) == int(FormPage::Diplom));
static_assert(int(DocumentPages::SupplementSpoPage) == int(FormPage::SupSpo));
static_assert(int(DocumentPages::SupplementNpoPage) == int(FormPage::SupNpo));
static_assert(int(DocumentPages::Page2) == int(FormPage::Page2));
static_assert(int(DocumentPages::Page3) == int(FormPage::Page3));
static_assert(int(DocumentPages::AcademPage) == int(FormPage::Academ));
static_assert(int(DocumentPages::CertificatePage) == int(FormPage::Certificate));
static_assert(int(DocumentPages::CertSupplementPage) == int(FormPage::CertSup));

struct PageInfo {
    const char *objectName;
    const char *caption;
    const char *printButton;
};
constexpr PageInfo PageTable[DocumentPages::PageCount] = {
    {"TabSheet3", "Диплом", "bbPrintSheet3"},
    {"TabSheet1", "Приложение СПО (Стр.1)", "bbPrintSheet1"},
    {"TabSheet5", "Приложение НПО (Стр.1)", "bbPrintSheet5"},
    {"TabSheet2", "Приложение / Справка (Стр.2)", "bbPrintSheet2"},
    {"TabSheet8", "Продолжение (Стр.3)", "bbPrintSheet8"},
    {"TabSheet4", "Академическая справка (Стр.1)", "bbPrintSheet4"},
    {"TabSheet6", "Свидетельство", "bbPrintSheet6"},
    {"TabSheet7", "Приложение к Свидетельству", "bbPrintSheet7"},
};

// Titles of the radio groups (their items come from the catalogue).
QString radioTitle(Choice c)
{
    switch (c) {
    case Choice::rgProfEduType: return QStringLiteral("Бланк диплома");
    case Choice::rgProfEduTypeAcadem: return QStringLiteral("Уровень образования");
    case Choice::rgProfEduTypeCert: return QStringLiteral("Бланк свидетельства");
    case Choice::rgSchool:
    case Choice::rgSchoolNPO: return QStringLiteral("Учебное заведение");
    case Choice::rgQualify:
    case Choice::rgQualifyNPO: return QStringLiteral("Квалификация");
    default: return {};
    }
}

// Reports a record item's widget losing focus to another control of the window.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject *parent, std::function<void(QObject *)> left) : QObject(parent), left_(std::move(left)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Switching to another window or opening a drop-down leaves no field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                left_(watched);
        }
        return false;
    }

private:
    std::function<void(QObject *)> left_;
};

std::array<int, DocumentPages::PageCount> filledArray(int value)
{
    std::array<int, DocumentPages::PageCount> a{};
    a.fill(value);
    return a;
}

constexpr int IdleBuildDelayMs = 150;
constexpr int GridPitch = 22;
constexpr int DoubledGridPitch = 24;
constexpr int DoubledGridMode = 2; // "58 строк (сдвоенные)"

} // namespace

struct DocumentPages::Impl {
    DocumentPages *q;
    Record &record;
    Settings &settings;
    EncodableValidator *validator;
    FocusWatcher *focusWatcher;
    std::array<QScrollArea *, PageCount> scrolls{};
    std::array<PageWidgets, PageCount> pages;
    QHash<QString, QWidget *> items;              // catalogue name -> widget (not grid cells)
    QHash<const QObject *, QString> itemNameOf;   // widget -> catalogue name, for fieldLeft
    std::array<DisciplineGridView *, GridCount> grids{};
    std::array<RadioGroup *, ChoiceCount> radios{};
    std::array<QCheckBox *, ChoiceCount> checks{};
    QComboBox *trial = nullptr;
    bool guard = true;
    bool loading = false; // widgets are taking the record's texts
    bool closing = false; // the page control is being destroyed
    int edition = 0;
    bool academSpo = true; // the academic page's kind as last switched
    Building building = Building::AllAtOnce;
    std::array<bool, PageCount> built{};
    // The edition each page is to be arranged for (-1: none yet); a page not
    // built yet takes it when it is built.
    std::array<int, PageCount> arrangedFor = filledArray(-1);
    QTimer *idleBuild = nullptr; // builds the pages not built yet, one per timeout

    Impl(DocumentPages *owner, Record &r, Settings &s)
        : q(owner), record(r), settings(s), validator(new EncodableValidator(owner)),
          focusWatcher(new FocusWatcher(owner, [this](QObject *w) {
              const QString name = itemNameOf.value(w);
              if (closing || name.isEmpty())
                  return;
              // The twins of the day box get the day, not the whole date typed into it.
              if (const std::optional<ItemRef> item = FindItem(name))
                  splitWholeDate(*item, true);
              Q_EMIT q->fieldLeft(name);
          }))
    {
    }

    RadioGroup *radio(Choice c) const { return radios[size_t(c)]; }
    QCheckBox *check(Choice c) const { return checks[size_t(c)]; }
    PageWidgets &page(Page p) { return pages[size_t(p)]; }

    // ---- creating the widgets -------------------------------------------------
    // The tab pages and the choices on them; the rest of a page comes with build().
    void createPages();
    // Creates the page's widgets, gives them the record's texts and the styles of
    // the style boxes, and arranges the page for arrangedFor. Does nothing when
    // the page is built already.
    void build(Page p);
    // Builds the first page not built yet; false when every page is built.
    bool buildNext();
    void createItem(Page p, const ItemRef &item);
    void createChoice(Page p, Choice c);
    void registerWidget(Page p, const QString &tableName, QWidget *w) { page(p).byName.insert(tableName, w); }
    void watch(QWidget *w, const QString &catalogueName)
    {
        itemNameOf.insert(w, catalogueName);
        w->installEventFilter(focusWatcher);
        // Cells of a rebuilt grid go away; so do their names.
        QObject::connect(w, &QObject::destroyed, q, [this, w] { itemNameOf.remove(w); });
    }
    void bindLine(QLineEdit *edit, const ItemRef &item);
    void bindGridCells(DisciplineGridView *view);
    void buildGrid(Grid g, int rows, const QStringList &grades);

    // ---- record -> widgets ------------------------------------------------------
    // Runs `show` with the widgets taking the record's texts: they pass unchanged,
    // whatever they hold, and report no edit.
    template <typename F>
    void whileLoading(F &&show)
    {
        validator->setPassThrough(true);
        loading = true;
        show();
        loading = false;
        validator->setPassThrough(false);
    }
    void showText(const ItemRef &item, QWidget *w);
    // Every cell takes its record text; `fresh` cells (just created, empty) only
    // the texts that are not empty, which leaves them exactly as setText would.
    void loadGrid(DisciplineGridView *view, bool fresh = false);
    void loadItems();
    void loadItem(const ItemRef &item);

    // ---- field entry rules -------------------------------------------------------
    // The fields of a style box show its state in their font.
    void showStyle(const StyleRule &rule, bool on);
    // An "Очистить" button: one column of a grid emptied in the record and on screen.
    void clearColumn(Grid g, GridColumn c);

    // ---- dates -------------------------------------------------------------------------
    // The boxes of every date of the edition turn red, with the reason in their tip,
    // while the date they make does not exist; the others look as usual.
    void markDates();
    // A whole date typed or pasted into a day box (edition 2) goes into the day, month
    // and year boxes: pasted at once, typed when the box is left (`now`), since
    // "31.02.20" may still grow into "31.02.2005" and "12 мая 1995" into "… г.".
    void splitWholeDate(const ItemRef &item, bool now);

    // ---- arrangements ---------------------------------------------------------------
    bool holds(Cond c) const;
    // A page not built yet is arranged when it is built.
    void arrange(Page p, int e)
    {
        arrangedFor[size_t(p)] = e;
        if (built[size_t(p)])
            BuildPage(page(p), ArrangementFor(p, e), [this](Cond c) { return holds(c); });
    }
    void refreshConditions(Page p)
    {
        if (built[size_t(p)])
            ApplyConditions(page(p), [this](Cond c) { return holds(c); });
    }

    // Page operations, each for an edition.
    void switchDiplomVersion(int e);
    void switchSuplentVersion(int e);
    void switchSuplentVersionNpo(int e);
    void switchSuplentVersionPage2(int e) { arrange(Page2, e); }
    void switchSuplentVersionPage3(int e) { arrange(Page3, e); }
    void switchAcademVersion(int e);
    void switchAcademVersionEduType();
    void switchCertificateVersion(int e) { arrange(CertificatePage, e); }
    void switchCertSupendVersion(int e) { arrange(CertSupplementPage, e); }

    // Reactions of the radio groups (they also run when a group is set by the program).
    void schoolReaction();
    void schoolNpoReaction();
    void qualifyReaction();
    void qualifyNpoReaction();
    void profEduTypeReaction();
    void profEduTypeAcademReaction();
};

// ---- creating the widgets ----------------------------------------------------------

void DocumentPages::Impl::createPages()
{
    for (int p = 0; p < PageCount; ++p) {
        auto *scroll = new QScrollArea(q);
        scroll->setObjectName(QLatin1String(PageTable[p].objectName));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        content->setObjectName(QLatin1String(PageTable[p].objectName) + QStringLiteral("Content"));
        scroll->setWidget(content);
        scrolls[size_t(p)] = scroll;
        pages[size_t(p)].content = content;
        q->addTab(scroll, QString::fromUtf8(PageTable[p].caption));
        for (const ItemRef &item : ItemsOnPage(FormPage(p))) {
            if (item.kind == ItemKind::CheckBox || item.kind == ItemKind::RadioGroup)
                createChoice(Page(p), Choice(item.id));
        }
    }
}

void DocumentPages::Impl::build(Page p)
{
    if (built[size_t(p)])
        return;
    built[size_t(p)] = true;
    QWidget *content = page(p).content;

    auto *print = new QPushButton(QStringLiteral("Печать"), content);
    print->setObjectName(QLatin1String(PageTable[p].printButton));
    print->setAutoDefault(false);
    print->setMinimumWidth(110);
    QObject::connect(print, &QPushButton::clicked, q, [this, p] { Q_EMIT q->printRequested(p); });
    registerWidget(p, print->objectName(), print);

    for (const CopyButton &b : CopyButtons()) {
        if (b.page != FormPage(p))
            continue;
        auto *button = new QPushButton(QString::fromUtf8(b.caption), content);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        if (b.hint)
            button->setToolTip(QString::fromUtf8(b.hint));
        const CopyCommand command = b.command;
        QObject::connect(button, &QPushButton::clicked, q, [this, command] { Q_EMIT q->copyRequested(command); });
        registerWidget(p, button->objectName(), button);
    }

    std::vector<ItemRef> created;
    for (const ItemRef &item : ItemsOnPage(FormPage(p))) {
        if (item.kind == ItemKind::CheckBox || item.kind == ItemKind::RadioGroup)
            continue; // there from the start
        createItem(p, item);
        if (item.kind == ItemKind::Grid)
            buildGrid(Grid(item.id), record.rows(Grid(item.id)), record.gradeList(Grid(item.id)));
        else
            created.push_back(item);
    }

    // The record's texts (grid cells included), then the looks the style boxes ask for.
    // A text line just created is empty, so an empty text leaves it as it is.
    whileLoading([&] {
        for (const ItemRef &item : created) {
            const bool line = item.kind == ItemKind::Text || item.kind == ItemKind::GroupLine
                              || item.kind == ItemKind::HiddenText;
            if (line && record.text(item).isEmpty())
                continue;
            if (QWidget *w = items.value(ItemName(item)))
                showText(item, w);
        }
        for (DisciplineGridView *view : grids) {
            if (view && view->parentWidget() == content)
                loadGrid(view, true);
        }
    });
    for (const StyleRule &rule : StyleRules()) {
        if (check(rule.box)->isChecked())
            showStyle(rule, true);
    }

    if (arrangedFor[size_t(p)] >= 0)
        BuildPage(page(p), ArrangementFor(p, arrangedFor[size_t(p)]), [this](Cond c) { return holds(c); });
    markDates();
}

bool DocumentPages::Impl::buildNext()
{
    for (int p = 0; p < PageCount; ++p) {
        if (!built[size_t(p)]) {
            build(Page(p));
            return true;
        }
    }
    return false;
}

void DocumentPages::Impl::createItem(Page p, const ItemRef &item)
{
    QWidget *content = page(p).content;
    const QString name = ItemName(item);
    QWidget *w = nullptr;
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::GroupLine:
    case ItemKind::HiddenText: {
        auto *edit = new QLineEdit(content);
        bindLine(edit, item);
        w = edit;
        break;
    }
    case ItemKind::Memo: {
        auto *memo = new ScratchEdit(content);
        memo->setTabChangesFocus(true);
        memo->setFixedWidth(200);
        // As tall as the lines it stands beside, however many they are.
        memo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        memo->setMinimumHeight(60);
        QObject::connect(memo, &QPlainTextEdit::textChanged, q, [this, memo, item] {
            const QString text = memo->toPlainText();
            if (!loading && record.text(item) != text) {
                record.setText(item, text);
                Q_EMIT q->recordEdited();
            }
        });
        watch(memo, name);
        w = memo;
        break;
    }
    case ItemKind::Trial: {
        trial = new QComboBox(content);
        trial->setEditable(true);
        trial->setInsertPolicy(QComboBox::NoInsert);
        trial->setCompleter(nullptr);
        trial->addItems({Record::trialCaption(0), Record::trialCaption(1)});
        trial->lineEdit()->setValidator(validator);
        // Only a choice is stored: typed text counts when it is one of the choices.
        QObject::connect(trial, &QComboBox::editTextChanged, q, [this](const QString &text) {
            const int index = trial->findText(text, Qt::MatchExactly);
            if (!loading && record.trial() != index) {
                record.setTrial(index);
                Q_EMIT q->recordEdited();
            }
        });
        watch(trial, name);
        w = trial;
        break;
    }
    case ItemKind::Grid: {
        const Grid g = Grid(item.id);
        auto *view = new DisciplineGridView(g, validator, content);
        grids[size_t(g)] = view;
        QObject::connect(view, &DisciplineGridView::rebuilt, q, [this, view] { bindGridCells(view); });
        QObject::connect(view, &DisciplineGridView::clearRequested, q, [this, g](GridColumn c) { clearColumn(g, c); });
        w = view;
        break;
    }
    case ItemKind::CheckBox:
    case ItemKind::RadioGroup:
        createChoice(p, Choice(item.id));
        return;
    case ItemKind::LineGroup:
    case ItemKind::GridCell:
        return; // a group is its lines; a cell belongs to its grid's widget
    }
    w->setObjectName(widgetName(item));
    if (item.kind == ItemKind::HiddenText)
        w->hide(); // a fixed text the design keeps out of sight; no arrangement shows it
    else
        registerWidget(p, name, w);
    items.insert(name, w);
}

void DocumentPages::Impl::createChoice(Page p, Choice c)
{
    const ChoiceInfo &info = Info(c);
    const QString name = toQString(info.name);
    QWidget *w = nullptr;
    if (info.kind == ItemKind::RadioGroup) {
        QStringList captions;
        for (std::string_view s : info.captions)
            captions << toQString(s);
        auto *group = new RadioGroup(radioTitle(c), captions, page(p).content);
        radios[size_t(c)] = group;
        w = group;
    } else {
        auto *box = new QCheckBox(info.captions.empty() ? QString() : toQString(info.captions.front()),
                                  page(p).content);
        checks[size_t(c)] = box;
        w = box;
    }
    w->setObjectName(name);
    registerWidget(p, name, w);
    items.insert(name, w);
}

void DocumentPages::Impl::bindLine(QLineEdit *edit, const ItemRef &item)
{
    edit->setValidator(validator);
    QObject::connect(edit, &QLineEdit::textChanged, q, [this, item](const QString &text) {
        if (!loading && record.text(item) != text) {
            // More than one character at once is a paste (or a drop), not typing.
            const bool pasted = text.size() > record.text(item).size() + 1;
            record.setText(item, text);
            Q_EMIT q->recordEdited();
            splitWholeDate(item, pasted);
            if (IsDateItem(item))
                markDates();
        }
    });
    watch(edit, ItemName(item));
}

void DocumentPages::Impl::bindGridCells(DisciplineGridView *view)
{
    const Grid g = view->grid();
    for (int row = 1; row <= view->rows(); ++row) {
        for (GridColumn c : {GridColumn::Discipline, GridColumn::AudTime, GridColumn::Value}) {
            QLineEdit *edit = view->textCell(row, c);
            QObject::connect(edit, &QLineEdit::textChanged, q, [this, g, row, c](const QString &text) {
                if (!loading && record.cell(g, row, c) != text) {
                    record.setCell(g, row, c, text);
                    Q_EMIT q->recordEdited();
                }
            });
            watch(edit, ItemName(ItemRef::cell(g, row, c)));
        }
    }
}

void DocumentPages::Impl::buildGrid(Grid g, int rows, const QStringList &grades)
{
    const bool doubled = g == Grid::DisciplineGrid && settings.mode_N_Discipl == DoubledGridMode;
    if (DisciplineGridView *view = grids[size_t(g)]) // a grid not built yet takes the record's rows later
        view->rebuild(rows, grades, doubled ? DoubledGridPitch : GridPitch, doubled);
}

// ---- record -> widgets ---------------------------------------------------------------

void DocumentPages::Impl::showText(const ItemRef &item, QWidget *w)
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::GroupLine:
    case ItemKind::HiddenText:
    case ItemKind::GridCell:
        static_cast<QLineEdit *>(w)->setText(record.text(item));
        break;
    case ItemKind::Memo: {
        auto *memo = static_cast<QPlainTextEdit *>(w);
        if (memo->toPlainText() != record.text(item))
            memo->setPlainText(record.text(item));
        break;
    }
    case ItemKind::Trial:
        trial->setCurrentIndex(record.trial());
        if (record.trial() < 0)
            trial->setEditText(QString());
        break;
    default: break;
    }
}

void DocumentPages::Impl::loadItems()
{
    whileLoading([this] {
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            if (const std::optional<ItemRef> item = FindItem(it.key()))
                showText(*item, it.value());
        }
        for (DisciplineGridView *view : grids) {
            if (view)
                loadGrid(view);
        }
    });
    markDates();
}

void DocumentPages::Impl::loadGrid(DisciplineGridView *view, bool fresh)
{
    const Grid g = view->grid();
    for (int row = 1; row <= view->rows(); ++row)
        for (GridColumn c : {GridColumn::Discipline, GridColumn::AudTime, GridColumn::Value}) {
            const QString text = record.cell(g, row, c);
            if (!fresh || !text.isEmpty())
                view->textCell(row, c)->setText(text);
        }
}

void DocumentPages::Impl::loadItem(const ItemRef &item)
{
    // A page not built yet takes the record's texts when it is built.
    if (!built[size_t(PageOf(item))])
        return;
    QWidget *w = q->itemWidget(item);
    if (!w)
        return;
    whileLoading([&] { showText(item, w); });
    if (IsDateItem(item))
        markDates();
}


// ---- dates ------------------------------------------------------------------------------

void DocumentPages::Impl::markDates()
{
    QHash<QWidget *, QString> problems;
    // Every box that is a date's part in some edition starts unmarked...
    for (int e : {0, 2})
        for (const RecordDate &date : RecordDates(e))
            for (Field f : {date.day, date.month, date.year})
                if (QWidget *w = items.value(ItemName(ItemRef::field(f))))
                    problems.insert(w, QString());
    // ...and takes the problem of its date in the edition shown.
    const QDate today = QDate::currentDate();
    for (const RecordDate &date : RecordDates(edition)) {
        const DateCheck check = CheckRecordDate(record, date, today);
        if (check.state != DateCheck::Impossible)
            continue;
        for (Field f : {date.day, date.month, date.year})
            if (QWidget *w = items.value(ItemName(ItemRef::field(f))))
                problems.insert(w, check.problem);
    }
    for (auto it = problems.cbegin(); it != problems.cend(); ++it)
        SetDateMark(it.key(), it.value());
}

void DocumentPages::Impl::splitWholeDate(const ItemRef &item, bool now)
{
    if (!now || loading || item.kind != ItemKind::Text || edition == 0 || edition == 1)
        return;
    const RecordDate *date = nullptr;
    const std::vector<RecordDate> dates = RecordDates(edition);
    for (const RecordDate &d : dates)
        if (ItemRef::field(d.day) == item)
            date = &d;
    if (!date)
        return;
    const QString text = record.text(item).trimmed();
    const std::optional<WrittenDate> written = ReadWrittenDate(text, QDate::currentDate());
    if (!written)
        return;
    const QString month = written->month >= 1 && written->month <= 12 ? MonthGenitive(written->month)
                                                                      : QString::number(written->month);
    const std::pair<Field, QString> parts[] = {
        {date->day, QString::number(written->day)},
        {date->month, month},
        {date->year, QString::number(written->year)},
    };
    // Each box as if typed: the record, the twins' rules on leaving, the marks.
    for (const auto &[field, value] : parts) {
        if (auto *edit = qobject_cast<QLineEdit *>(items.value(ItemName(ItemRef::field(field)))))
            edit->setText(value);
        else if (record.text(field) != value) {
            record.setText(field, value);
            Q_EMIT q->recordEdited();
        }
    }
}

// ---- field entry rules ----------------------------------------------------------------

void DocumentPages::Impl::showStyle(const StyleRule &rule, bool on)
{
    for (Field f : rule.fields) {
        QWidget *w = items.value(ItemName(ItemRef::field(f)));
        if (!w)
            continue;
        QFont font = w->font();
        if (rule.bit == StyleBit::Bold)
            font.setBold(on);
        else
            font.setItalic(on);
        w->setFont(font);
    }
}

void DocumentPages::Impl::clearColumn(Grid g, GridColumn c)
{
    if (!ClearGridColumn(record, g, c))
        return;
    if (DisciplineGridView *view = grids[size_t(g)]) {
        whileLoading([&] {
            for (int row = 1; row <= view->rows(); ++row)
                view->textCell(row, c)->setText(record.cell(g, row, c));
        });
    }
    Q_EMIT q->recordEdited();
}

// ---- arrangements -------------------------------------------------------------------------

bool DocumentPages::Impl::holds(Cond c) const
{
    switch (c) {
    case Cond::Always: return true;
    case Cond::SixSchoolLines: return radio(Choice::rgSchool)->itemIndex() == 1;
    case Cond::SixSchoolLinesNpo: return radio(Choice::rgSchoolNPO)->itemIndex() == 1;
    case Cond::ThreeQualifyLines: return radio(Choice::rgQualify)->itemIndex() == 1;
    case Cond::ThreeQualifyNpo: return radio(Choice::rgQualifyNPO)->itemIndex() == 1;
    case Cond::AddLineUp: return check(Choice::cbAddLineUp_Diplom)->isChecked();
    case Cond::AcademSpo: return academSpo;
    }
    return true;
}

void DocumentPages::Impl::switchDiplomVersion(int e)
{
    arrange(DiplomPage, e);
    // The diploma page is arranged: the kind of diploma may react from now on.
    guard = false;
    profEduTypeReaction();
}

void DocumentPages::Impl::switchSuplentVersion(int e)
{
    if (e == 2) {
        // The 2010 blank has six school lines and three qualification lines.
        radio(Choice::rgSchool)->setItemIndex(1);
        radio(Choice::rgQualify)->setItemIndex(1);
        schoolReaction();
        qualifyReaction();
    }
    arrange(SupplementSpoPage, e);
}

void DocumentPages::Impl::switchSuplentVersionNpo(int e)
{
    if (e == 2) {
        radio(Choice::rgSchoolNPO)->setItemIndex(1);
        radio(Choice::rgQualifyNPO)->setItemIndex(1);
        schoolNpoReaction();
        qualifyNpoReaction();
    }
    arrange(SupplementNpoPage, e);
}

void DocumentPages::Impl::switchAcademVersion(int e)
{
    arrange(AcademPage, e);
    if (e == 2)
        switchAcademVersionEduType();
}

void DocumentPages::Impl::switchAcademVersionEduType()
{
    if (edition != 2)
        return;
    const int kind = radio(Choice::rgProfEduType)->itemIndex();
    academSpo = kind != 1 && kind != 3;
    if (auto *sample = qobject_cast<QLabel *>(page(AcademPage).byName.value(QStringLiteral("lAcademNum"))))
        sample->setText(AcademSampleNumber(!academSpo));
    refreshConditions(AcademPage);
}

void DocumentPages::Impl::schoolReaction()
{
    const int index = radio(Choice::rgSchool)->itemIndex();
    settings.SchoolMode = index;
    radio(Choice::rgSchoolNPO)->setItemIndex(index);
    refreshConditions(SupplementSpoPage);
}

void DocumentPages::Impl::schoolNpoReaction()
{
    const int index = radio(Choice::rgSchoolNPO)->itemIndex();
    radio(Choice::rgSchool)->setItemIndex(index);
    refreshConditions(SupplementNpoPage);
}

void DocumentPages::Impl::qualifyReaction()
{
    const int index = radio(Choice::rgQualify)->itemIndex();
    settings.QualifyMode = index;
    radio(Choice::rgQualifyNPO)->setItemIndex(index);
    refreshConditions(SupplementSpoPage);
}

void DocumentPages::Impl::qualifyNpoReaction()
{
    radio(Choice::rgQualify)->setItemIndex(radio(Choice::rgQualifyNPO)->itemIndex());
    refreshConditions(SupplementNpoPage);
}

void DocumentPages::Impl::profEduTypeReaction()
{
    if (guard)
        return;
    switchAcademVersionEduType();
    const int kind = radio(Choice::rgProfEduType)->itemIndex();
    const bool npo = kind == 1 || kind == 3;
    radio(Choice::rgProfEduTypeAcadem)->setItemIndex(npo ? 1 : 0);
    auto setText = [this](Page p, const char *label, const QString &text) {
        if (auto *l = qobject_cast<QLabel *>(page(p).byName.value(QLatin1String(label))))
            l->setText(text);
    };
    setText(Page2, "Label4", Page2HeaderText(edition, npo));
    setText(DiplomPage, "Label8", DiplomTitleText(edition, npo));
    setText(DiplomPage, "lDiplomNum", DiplomSampleNumber(edition, npo));
    if (edition == 2) {
        setText(Page3, "Label87", Page2HeaderText(edition, npo));
        setText(Page3, "Label94", DiplomTitleText(edition, npo));
    }
}

void DocumentPages::Impl::profEduTypeAcademReaction()
{
    if (guard)
        return;
    const int level = radio(Choice::rgProfEduTypeAcadem)->itemIndex();
    if (level < 0)
        return;
    const bool landscape = radio(Choice::rgProfEduType)->itemIndex() >= 2;
    radio(Choice::rgProfEduType)->setItemIndex(level + (landscape ? 2 : 0));
}

// ---- DocumentPages ------------------------------------------------------------------------

DocumentPages::DocumentPages(Record &record, Settings &settings, QWidget *parent, Building building)
    : QTabWidget(parent), d(std::make_unique<Impl>(this, record, settings))
{
    setObjectName(QStringLiteral("PageCtrlSet"));
    d->edition = settings.SuplentVersion;
    d->building = building;
    d->createPages();
    // The tab widget lays its page stack out when it is first shown. Marked as
    // sized already, the stack is not first sized to the size hint of every
    // page, which would lay out all the pages when only the front one is seen.
    if (auto *stack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        stack->resize(stack->size());

    // Captions whose texts the diploma kind decides start with the design's texts.
    auto designCaption = [this](Page p, const char *name, const QString &text) {
        auto *label = new QLabel(text, d->page(p).content);
        label->setObjectName(QLatin1String(name));
        d->registerWidget(p, label->objectName(), label);
    };
    designCaption(Page2, "Label4", Page2HeaderText(0, false));
    designCaption(DiplomPage, "Label8", DiplomTitleText(0, false));
    designCaption(DiplomPage, "lDiplomNum", DiplomSampleNumber(0, false));
    designCaption(Page3, "Label87", Page2HeaderText(0, false));
    designCaption(Page3, "Label94", DiplomTitleText(2, false));
    designCaption(AcademPage, "lAcademNum", AcademSampleNumber(false));

    // Reactions of the choice controls.
    connect(d->radio(Choice::rgSchool), &RadioGroup::itemIndexChanged, this, [this] { d->schoolReaction(); });
    connect(d->radio(Choice::rgSchoolNPO), &RadioGroup::itemIndexChanged, this, [this] { d->schoolNpoReaction(); });
    connect(d->radio(Choice::rgQualify), &RadioGroup::itemIndexChanged, this, [this] { d->qualifyReaction(); });
    connect(d->radio(Choice::rgQualifyNPO), &RadioGroup::itemIndexChanged, this,
            [this] { d->qualifyNpoReaction(); });
    // The line counts the user picks stay picked: the window returns the two
    // groups to the remembered ones whenever it is activated again.
    for (Choice group : {Choice::rgSchool, Choice::rgSchoolNPO})
        connect(d->radio(group), &RadioGroup::itemChosen, this,
                [this] { d->settings.rememberedSchoolMode = d->radio(Choice::rgSchool)->itemIndex(); });
    for (Choice group : {Choice::rgQualify, Choice::rgQualifyNPO})
        connect(d->radio(group), &RadioGroup::itemChosen, this,
                [this] { d->settings.rememberedQualifyMode = d->radio(Choice::rgQualify)->itemIndex(); });
    connect(d->radio(Choice::rgProfEduType), &RadioGroup::itemIndexChanged, this, [this](int index) {
        d->settings.ProfEduType = index;
        d->profEduTypeReaction();
    });
    connect(d->radio(Choice::rgProfEduTypeAcadem), &RadioGroup::itemIndexChanged, this,
            [this] { d->profEduTypeAcademReaction(); });
    // Style boxes: the setting they stand for, and the fields whose font shows them.
    for (const StyleRule &rule : StyleRules()) {
        connect(d->check(rule.box), &QCheckBox::toggled, this, [this, &rule](bool on) {
            if (bool Settings::*member = StyleSetting(rule.box))
                d->settings.*member = on;
            d->showStyle(rule, on);
        });
    }
    // The master box sets the five bold boxes in order; each then reacts itself.
    connect(d->check(Choice::cbBold_Diplom), &QCheckBox::toggled, this, [this](bool on) {
        for (Choice box : DiplomBoldBoxes)
            d->check(box)->setChecked(on);
    });
    connect(d->check(Choice::cbAddLineUp_Diplom), &QCheckBox::toggled, this, [this](bool on) {
        if (SetAddLineUp(d->settings, d->record, on)) {
            d->loadItem(ItemRef::field(Field::edTownDiplom0));
            Q_EMIT recordEdited();
        }
        d->refreshConditions(DiplomPage);
    });
    // Both "Дубликат" boxes show the one duplicate flag.
    for (Choice c : {Choice::cbCopySign, Choice::cbCopySignDbl}) {
        connect(d->check(c), &QCheckBox::toggled, this, [this](bool on) {
            SetDuplicate(d->settings, on);
            d->check(Choice::cbCopySign)->setChecked(on);
            d->check(Choice::cbCopySignDbl)->setChecked(on);
        });
    }

    d->radio(Choice::rgProfEduTypeCert)->setItemIndex(0);
    loadFromSettings();

    // The designed arrangement on the edition pages; pages 2 and 3 in the
    // arrangement of the edition, as they are arranged with their grids.
    for (Page p : {DiplomPage, SupplementSpoPage, SupplementNpoPage, AcademPage, CertificatePage, CertSupplementPage})
        d->arrangedFor[size_t(p)] = 0;
    d->arrangedFor[Page2] = settings.SuplentVersion;
    d->arrangedFor[Page3] = settings.SuplentVersion;
    if (building == Building::AllAtOnce)
        buildAllPages();
    else
        d->build(DiplomPage);
    setCurrentIndex(DiplomPage);
    // A page is built before it is first seen.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // Taking the pages down moves the current tab too: nothing is built then.
        if (!d->closing && index >= 0 && index < PageCount) {
            d->build(Page(index));
            // A table page chosen again shows its heading, not the rows last worked on.
            if (index == Page2 || index == Page3)
                d->scrolls[size_t(index)]->verticalScrollBar()->setValue(0);
            // Typing goes on in the first field of the page chosen (Ctrl+Tab or a click on its tab).
            if (QWidget *focus = QApplication::focusWidget(); !focus || isAncestorOf(focus))
                focusFirstField();
        }
    });
}

DocumentPages::~DocumentPages()
{
    // Take the pages down while the state their widgets report to still exists,
    // and report nothing on the way.
    d->closing = true;
    if (d->idleBuild)
        d->idleBuild->stop();
    for (QScrollArea *scroll : d->scrolls)
        delete scroll;
}

void DocumentPages::loadFromRecord() { d->loadItems(); }
void DocumentPages::loadFromRecord(const ItemRef &item) { d->loadItem(item); }

void DocumentPages::loadFromSettings()
{
    const Settings &s = d->settings;
    // Copy the values first: each change below writes back into the settings.
    const int profEduType = s.ProfEduType;
    const int schoolMode = s.SchoolMode;
    const int qualifyMode = s.QualifyMode;
    const std::array<bool, 5> bold = {s.Bold_Diplom1, s.Bold_Diplom2, s.Bold_Diplom3, s.Bold_Diplom4,
                                      s.Bold_Diplom5};
    const bool italic = s.Italic_Diplom;
    const bool addLineUp = s.AddLineUp_Diplom;
    const bool copySign = s.CopySign;

    d->radio(Choice::rgProfEduType)->setItemIndex(profEduType);
    d->radio(Choice::rgProfEduTypeAcadem)->setItemIndex(profEduType == 1 || profEduType == 3 ? 1 : 0);
    d->radio(Choice::rgSchool)->setItemIndex(schoolMode);
    d->radio(Choice::rgQualify)->setItemIndex(qualifyMode);
    const Choice boldBoxes[] = {Choice::cbBold_Diplom1, Choice::cbBold_Diplom2, Choice::cbBold_Diplom3,
                                Choice::cbBold_Diplom4, Choice::cbBold_Diplom5};
    for (size_t i = 0; i < bold.size(); ++i)
        d->check(boldBoxes[i])->setChecked(bold[i]);
    d->check(Choice::cbItalic_Diplom)->setChecked(italic);
    d->check(Choice::cbAddLineUp_Diplom)->setChecked(addLineUp);
    d->check(Choice::cbCopySign)->setChecked(copySign);
    d->check(Choice::cbCopySignDbl)->setChecked(copySign);
    // A value that no item of a group stands for leaves the setting as it was.
    d->settings.ProfEduType = profEduType;
    d->settings.SchoolMode = schoolMode;
    d->settings.QualifyMode = qualifyMode;
}

void DocumentPages::applyEdition(int edition, int threshold, bool withReactions)
{
    d->edition = edition;
    d->markDates();
    // The threshold is a signed byte: 255 stands for -1, below every edition.
    const int h = static_cast<qint8>(static_cast<quint8>(threshold));
    if (h < edition) {
        d->switchDiplomVersion(edition);
        d->switchSuplentVersion(edition);
        d->switchSuplentVersionNpo(edition);
        d->switchAcademVersion(edition);
        d->switchCertificateVersion(edition);
        d->switchCertSupendVersion(edition);
        // Pages 2 and 3 follow the edition too, so that no page keeps the
        // arrangement of another edition.
        d->switchSuplentVersionPage2(edition);
        d->switchSuplentVersionPage3(edition);
    }
    if (!withReactions)
        return;
    d->schoolReaction();
    d->schoolNpoReaction();
    d->qualifyReaction();
    if (edition > 0)
        d->radio(Choice::rgQualifyNPO)->setItemIndex(1);
    d->qualifyNpoReaction();
}

int DocumentPages::edition() const { return d->edition; }

void DocumentPages::rebuildDisciplineGrid(int lineCount, const QStringList &grades)
{
    d->record.rebuildDisciplineGrid(lineCount, grades);
    d->buildGrid(Grid::DisciplineGrid, d->record.rows(Grid::DisciplineGrid), grades);
    d->switchSuplentVersionPage2(d->settings.SuplentVersion);
}

bool DocumentPages::startupGuard() const { return d->guard; }
void DocumentPages::setStartupGuard(bool on) { d->guard = on; }

int DocumentPages::profEduType() const { return d->radio(Choice::rgProfEduType)->itemIndex(); }
void DocumentPages::setProfEduType(int item) { d->radio(Choice::rgProfEduType)->setItemIndex(item); }
int DocumentPages::profEduTypeCert() const { return d->radio(Choice::rgProfEduTypeCert)->itemIndex(); }
void DocumentPages::setProfEduTypeCert(int item) { d->radio(Choice::rgProfEduTypeCert)->setItemIndex(item); }
int DocumentPages::schoolMode() const { return d->radio(Choice::rgSchool)->itemIndex(); }
void DocumentPages::setSchoolMode(int item) { d->radio(Choice::rgSchool)->setItemIndex(item); }
int DocumentPages::qualifyMode() const { return d->radio(Choice::rgQualify)->itemIndex(); }
void DocumentPages::setQualifyMode(int item) { d->radio(Choice::rgQualify)->setItemIndex(item); }
bool DocumentPages::certificateBold() const { return d->check(Choice::cbBold_Certificate)->isChecked(); }
bool DocumentPages::certificateItalic() const { return d->check(Choice::cbItalic_Certificate)->isChecked(); }

void DocumentPages::resetCertificateChoices()
{
    d->check(Choice::cbBold_Certificate)->setChecked(false);
    d->check(Choice::cbItalic_Certificate)->setChecked(false);
    d->radio(Choice::rgProfEduTypeCert)->setItemIndex(0);
}

QWidget *DocumentPages::itemWidget(const ItemRef &item) const
{
    d->build(Page(PageOf(item)));
    if (item.kind == ItemKind::GridCell)
        return d->grids[item.id]->cell(item.index, item.column);
    if (item.kind == ItemKind::Grid)
        return d->grids[item.id];
    return d->items.value(ItemName(item));
}

QWidget *DocumentPages::itemWidget(const QString &catalogueName) const
{
    const std::optional<ItemRef> item = FindItem(catalogueName);
    return item ? itemWidget(*item) : nullptr;
}

QString DocumentPages::itemCaption(const ItemRef &item) const
{
    const int arranged = d->arrangedFor[size_t(PageOf(item))];
    return ItemCaption(item, arranged >= 0 ? arranged : d->edition);
}

void DocumentPages::goToItem(const ItemRef &item)
{
    QWidget *widget = itemWidget(item);
    if (!widget)
        return;
    setCurrentPage(Page(PageOf(item)));
    d->scrolls[size_t(PageOf(item))]->ensureWidgetVisible(widget);
    widget->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
}

QWidget *DocumentPages::page(Page which) const
{
    d->build(which);
    return d->scrolls[size_t(which)];
}
DocumentPages::Page DocumentPages::currentPage() const { return Page(currentIndex()); }
void DocumentPages::setCurrentPage(Page which) { setCurrentIndex(which); }
void DocumentPages::setPageVisible(Page which, bool visible) { setTabVisible(which, visible); }

void DocumentPages::scrollAllToTop()
{
    for (QScrollArea *scroll : d->scrolls)
        scroll->verticalScrollBar()->setValue(0);
}

void DocumentPages::focusFirstField()
{
    const Page front = currentPage();
    d->build(front);
    QWidget *content = d->page(front).content;
    for (QWidget *w : std::as_const(d->page(front).focusOrder)) {
        // A field of the record, not a choice or a button.
        if (d->itemNameOf.contains(w) && w->isVisibleTo(content) && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool DocumentPages::isPageBuilt(Page which) const { return d->built[size_t(which)]; }

void DocumentPages::buildAllPages()
{
    for (int p = 0; p < PageCount; ++p)
        d->build(Page(p));
}

void DocumentPages::paintEvent(QPaintEvent *event)
{
    QTabWidget::paintEvent(event);
    // The window is on the screen. A moment later (its first frame shown, the
    // first input answered) the other pages follow, one at a time whenever the
    // event queue is empty (a timer of 0 ms), so typing goes on between them.
    if (d->building == Building::WhenNeeded && !d->idleBuild) {
        d->idleBuild = new QTimer(this);
        d->idleBuild->setInterval(0);
        connect(d->idleBuild, &QTimer::timeout, this, [this] {
            if (!d->buildNext()) {
                d->idleBuild->stop();
                Q_EMIT allPagesBuilt();
            }
        });
        QTimer::singleShot(IdleBuildDelayMs, d->idleBuild, qOverload<>(&QTimer::start));
    }
}
