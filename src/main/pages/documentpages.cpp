// Stand-in page control: eight pages with one plain edit line per named text
// item and a "Печать" button each. The full pages replace this file.
#include "main/pages/documentpages.h"

#include "document/catalogue.h"
#include "document/record.h"
#include "settings/settings.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

struct DocumentPages::Impl {
    Impl(Record &r, Settings &s) : record(r), settings(s) {}
    Record &record;
    Settings &settings;
    int edition = 0;
    bool guard = true;
    int profEduType = 0;
    int profEduTypeCert = 0;
    int schoolMode = 1;
    int qualifyMode = 1;
    std::vector<std::pair<Field, QLineEdit *>> edits;
    std::vector<QScrollArea *> scrolls;
};

namespace {
const char *const TabNames[] = {"TabSheet3", "TabSheet1", "TabSheet5", "TabSheet2",
                                "TabSheet8", "TabSheet4", "TabSheet6", "TabSheet7"};
const char *const PrintNames[] = {"bbPrintSheet3", "bbPrintSheet1", "bbPrintSheet5", "bbPrintSheet2",
                                  "bbPrintSheet8", "bbPrintSheet4", "bbPrintSheet6", "bbPrintSheet7"};
const char *const Captions[] = {"Диплом",
                                "Приложение СПО (Стр.1)",
                                "Приложение НПО (Стр.1)",
                                "Приложение / Справка (Стр.2)",
                                "Продолжение (Стр.3)",
                                "Академическая справка (Стр.1)",
                                "Свидетельство",
                                "Приложение к Свидетельству"};
} // namespace

DocumentPages::DocumentPages(Record &record, Settings &settings, QWidget *parent)
    : QTabWidget(parent), d(new Impl(record, settings))
{
    setObjectName(QStringLiteral("PageCtrlSet"));
    std::vector<QFormLayout *> forms;
    for (int p = 0; p < PageCount; ++p) {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QLatin1String(TabNames[p]));
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget(scroll);
        auto *form = new QFormLayout(inner);
        auto *print = new QPushButton(QStringLiteral("Печать"), inner);
        print->setObjectName(QLatin1String(PrintNames[p]));
        const auto which = Page(p);
        connect(print, &QPushButton::clicked, this, [this, which] { Q_EMIT printRequested(which); });
        form->addRow(print);
        scroll->setWidget(inner);
        addTab(scroll, QString::fromUtf8(Captions[p]));
        d->scrolls.push_back(scroll);
        forms.push_back(form);
    }
    for (int i = 0; i < FieldCount; ++i) {
        const FieldInfo &info = FieldTable[size_t(i)];
        if (info.kind != ItemKind::Text)
            continue;
        auto *edit = new QLineEdit;
        const QString name = QString::fromLatin1(info.name.data(), qsizetype(info.name.size()));
        edit->setObjectName(name);
        forms[size_t(info.page)]->addRow(name, edit);
        const Field f = Field(i);
        connect(edit, &QLineEdit::textEdited, this, [this, f](const QString &text) {
            d->record.setText(f, text);
            Q_EMIT recordEdited();
        });
        d->edits.emplace_back(f, edit);
    }
    loadFromRecord();
    loadFromSettings();
}

DocumentPages::~DocumentPages() = default;

void DocumentPages::loadFromRecord()
{
    for (auto &[f, edit] : d->edits)
        edit->setText(d->record.text(f));
}

void DocumentPages::loadFromSettings()
{
    d->profEduType = d->settings.ProfEduType;
    d->schoolMode = d->settings.SchoolMode;
    d->qualifyMode = d->settings.QualifyMode;
}

void DocumentPages::applyEdition(int edition, int threshold, bool withReactions)
{
    const int h = qint8(quint8(threshold));
    if (h < edition) {
        d->edition = edition;
        d->guard = false;
    }
    if (withReactions && edition > 0)
        d->qualifyMode = 1;
}

int DocumentPages::edition() const { return d->edition; }

void DocumentPages::rebuildDisciplineGrid(int lineCount, const QStringList &grades)
{
    d->record.rebuildDisciplineGrid(lineCount, grades);
}

bool DocumentPages::startupGuard() const { return d->guard; }
void DocumentPages::setStartupGuard(bool on) { d->guard = on; }
int DocumentPages::profEduType() const { return d->profEduType; }
void DocumentPages::setProfEduType(int item) { d->profEduType = item; }
int DocumentPages::profEduTypeCert() const { return d->profEduTypeCert; }
void DocumentPages::setProfEduTypeCert(int item) { d->profEduTypeCert = item; }
int DocumentPages::schoolMode() const { return d->schoolMode; }
void DocumentPages::setSchoolMode(int item) { d->schoolMode = d->settings.SchoolMode = item; }
int DocumentPages::qualifyMode() const { return d->qualifyMode; }
void DocumentPages::setQualifyMode(int item) { d->qualifyMode = d->settings.QualifyMode = item; }
bool DocumentPages::certificateBold() const { return false; }
bool DocumentPages::certificateItalic() const { return false; }
void DocumentPages::resetCertificateChoices() { d->profEduTypeCert = 0; }

QWidget *DocumentPages::itemWidget(const ItemRef &item) const
{
    return findChild<QWidget *>(ItemName(item));
}

QWidget *DocumentPages::itemWidget(const QString &catalogueName) const
{
    return findChild<QWidget *>(catalogueName);
}

QWidget *DocumentPages::page(Page which) const { return widget(int(which)); }
DocumentPages::Page DocumentPages::currentPage() const { return Page(currentIndex()); }
void DocumentPages::setCurrentPage(Page which) { setCurrentIndex(int(which)); }
void DocumentPages::setPageVisible(Page which, bool visible) { setTabVisible(int(which), visible); }

void DocumentPages::scrollAllToTop()
{
    for (QScrollArea *s : d->scrolls)
        s->ensureVisible(0, 0);
}
