// The settings dialog headless: tabs and controls, opening from the settings
// values, the reactions to the edition and the grid layout, OK.
#include "settings/settings.h"
#include "settings/settingsmerge.h"
#include "settings/widgets/settingsdialog.h"
#include "settings/widgets/spinedit.h"
#include "settings/widgets/tabrows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// The settings member stored under a key of "Sup.ini".
int Settings::*integerMember(const QString &key)
{
    // Walks the key table in order and takes the first row whose text matches and whose integer
    // pointer is set. A flag or string key therefore misses even when its name exists, while an
    // alignment key can be found, since changedKeys and absentDefaults reach its code through the
    // same integer pointer.
    for (const SettingKey &k : SettingKeys())
        if (QLatin1String(k.key) == key && k.integer)
            return k.integer;
    // A null member pointer marks a key that is missing or not an integer. Applying it to a
    // Settings object would be undefined behaviour, so openingAndOk and typedText check the result
    // with QVERIFY before they use it.
    return nullptr;
}

// Keys whose values differ between two settings.
QStringList changedKeys(const Settings &a, const Settings &b)
{
    // The keys come out in the order of the table, not in the order of the change. Callers compare
    // the list with QStringList equality, which respects order, so expected lists such as the one
    // in centring must follow the table too.
    QStringList out;
    for (const SettingKey &k : SettingKeys()) {
        // Starting at true means that a setting type without a case in the switch would be
        // reported as unchanged. A new type needs its own case here, or the tests built on this
        // helper would pass without looking at it.
        bool same = true;
        switch (k.type) {
        case SettingType::Integer:
        // Both kinds are kept as an int behind the same member pointer, so an alignment code is
        // compared as a plain number: 1 and 3 differ here although centringCodes shows neither as
        // centred.
        case SettingType::Alignment: same = a.*k.integer == b.*k.integer; break;
        case SettingType::Flag: same = a.*k.flag == b.*k.flag; break;
        case SettingType::String: same = a.*k.string == b.*k.string; break;
        // Compares the whole array of codes, so a change in any one of its four places counts as a
        // change of the key.
        case SettingType::AlignmentSet: same = a.*k.alignments == b.*k.alignments; break;
        }
        if (!same)
            out << QLatin1String(k.key);
    }
    return out;
}

// The values of an existing but empty "Sup.ini": every key at its "absent" default.
Settings absentDefaults(int edition)
{
    // Begins with a default Settings and overwrites it from the table, so a member that has no row
    // in the table keeps its built-in value.
    Settings s;
    for (const SettingKey &k : SettingKeys()) {
        switch (k.type) {
        case SettingType::Integer: s.*k.integer = k.absent.number; break;
        // The table keeps the default of a flag as a number, so it is turned into a bool
        // explicitly: 0 is off and any other number is on.
        case SettingType::Flag: s.*k.flag = k.absent.number != 0; break;
        // String members are left as the default Settings made them; the numeric default of the
        // row has no meaning for them.
        case SettingType::String: break;
        // For alignments the table number is a yes or no for centring, not the code itself.
        // AdjustCode turns it into the code that is stored, so copying the number directly would
        // put a 1 where a code belongs.
        case SettingType::Alignment: s.*k.integer = AdjustCode(k.absent.number != 0); break;
        // One default covers the entire set, so all four places receive the same code, as they
        // also do when the dialog stores cbAdjustLinesRight.
        case SettingType::AlignmentSet: (s.*k.alignments).fill(AdjustCode(k.absent.number != 0)); break;
        }
    }
    // Set after the loop so that no default from the table can replace the edition the caller
    // asked for.
    s.SuplentVersion = edition;
    return s;
}

// A dialog with its messages collected instead of shown.
struct Dialog {
    // The dialog works on the caller's Settings object, which must outlive this one: picking an
    // edition writes to it before OK. The message callback captures this, so a copied or moved
    // Dialog would still report to the old address; keep it where it was built. Without a page
    // argument the dialog opens as if called from the menu.
    explicit Dialog(Settings &settings, int page = TSettings::MenuPage)
        : dialog(settings, page, nullptr, [this](QWidget *, const QString &text) { messages << text; })
    {
    }

    SpinEdit *spin(const QString &name) const
    {
        // The lookup goes by object name through the whole tree of the dialog, so it works for a
        // control on a tab that is not current. A miss ends the run with qFatal, because QVERIFY
        // contains a bare return and cannot be used in a function that returns a value.
        auto *w = dialog.findChild<SpinEdit *>(name);
        if (!w)
            qFatal("no spin edit %s", qPrintable(name));
        return w;
    }
    QLabel *caption(const QString &spinName) const
    {
        // A caption is named after its spin edit with "lb" in front: "sedDeltaLine1" has the label
        // "lbsedDeltaLine1". Renaming a spin edit without its label breaks this lookup.
        auto *w = dialog.findChild<QLabel *>(QStringLiteral("lb") + spinName);
        if (!w)
            qFatal("no caption of %s", qPrintable(spinName));
        return w;
    }
    QCheckBox *check(const QString &name) const
    {
        auto *w = dialog.findChild<QCheckBox *>(name);
        if (!w)
            qFatal("no check box %s", qPrintable(name));
        return w;
    }
    QGroupBox *group(const QString &name) const
    {
        auto *w = dialog.findChild<QGroupBox *>(name);
        if (!w)
            qFatal("no group %s", qPrintable(name));
        return w;
    }
    QRadioButton *item(const QString &radio, int index) const
    {
        // Radio buttons are named by the group followed by the index, so item 2 of
        // "rgSuplentVersion" is "rgSuplentVersion2". In the edition and layout groups that index
        // is also the number stored in the settings.
        auto *w = dialog.findChild<QRadioButton *>(radio + QString::number(index));
        if (!w)
            qFatal("no item %d of %s", index, qPrintable(radio));
        return w;
    }
    int itemIndex(const QString &radio) const
    {
        // The loop has no upper bound and relies on the names being numbered from 0 without a gap:
        // the first missing name ends it. The result -1 means that no item is checked, but a
        // misspelt group name gives -1 as well, since then item 0 is already missing.
        for (int i = 0;; ++i) {
            auto *b = dialog.findChild<QRadioButton *>(radio + QString::number(i));
            if (!b)
                return -1;
            if (b->isChecked())
                return i;
        }
    }
    QString currentTab() const
    {
        // Tabs are identified by the object name of their page, so a test does not depend on the
        // caption or on the position of the tab.
        return dialog.findChild<QTabWidget *>(QStringLiteral("PageControl"))->currentWidget()->objectName();
    }
    // Presses the real button instead of calling accept(), so the test also covers the connection
    // of the button. QAbstractButton::click() does nothing on a disabled button.
    void ok() { dialog.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click(); }

    // Declared before the dialog on purpose: members are built in this order and destroyed in
    // reverse, so the list exists for a message sent while the dialog is being constructed or torn
    // down.
    QStringList messages;
    TSettings dialog;
};

// The text pickEdition expects, letter for letter and with its line breaks, when edition 1 is
// picked. Its 58 doubled rows match item 2 of SetRGoxSup, and the corrected column shifts are the
// -60 and -55 of those rows.
const QString Edition1Message = QStringLiteral(
    "Для второй страницы приложения\nколичество строк установлено равным 58 (сдвоенные)\n"
    "а также скорректированы смещения колонок с оценками.");

} // namespace

// Qt Test calls the private slots one after another and runs a slot once for each row that the
// slot of the same name with "_data" supplies. The class has no members: the tests build their own
// Settings and Dialog, so none depends on what an earlier one left behind.
class TestSettingsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAndTabs()
    {
        Settings s;
        Dialog d(s);
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Настройки"));
        QCOMPARE(d.dialog.findChild<QLabel *>(QStringLiteral("lbTitle"))->text(), QStringLiteral("Значения подстроек"));
        QVERIFY(d.dialog.isModal());
        // Its close button cancels, as "Отмена" does.
        QVERIFY(d.dialog.windowFlags() & Qt::WindowCloseButtonHint);
        auto *tabs = d.dialog.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        // The two lists run in parallel, and their order is the order of the tabs on screen. A tab
        // that is added or moved needs the same change in both.
        const QStringList names{"tsMain",        "tsDiplom",     "tsSuplent1", "tsSuplent5",      "tsSuplentShifts",
                                "tsSecondPage",  "tsAcadem",     "tsCertificate", "tsCertificateSup"};
        const QStringList captions{"Общие",          "Диплом",         "Приложение СПО",
                                   "Приложение НПО", "Сдвиги Приложения", "2 Страница",
                                   "Академическая справка", "Свидетельство",   "Приложение к Свидетельству"};
        // Checked before the loop because names and captions are indexed by the tab number; an
        // additional tab would otherwise read past their ends.
        QCOMPARE(tabs->count(), names.size());
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), names[i]);
            QCOMPARE(tabs->tabText(i), captions[i]);
        }
        QCOMPARE(d.check(QStringLiteral("cbPosTab"))->text(),
                 QStringLiteral("Открывать вкладку страницы, открытой в главном окне"));
        auto *ok = d.dialog.findChild<QPushButton *>(QStringLiteral("BitBtnOK"));
        // The default button is the one Enter presses in a dialog when no other button claims the
        // key, which runUntilOk relies on in spirit and the user in practice.
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // OK and "Отмена", which leaves the settings as they were.
        QCOMPARE(d.dialog.findChildren<QPushButton *>().size(), 2);
        auto *cancel = d.dialog.findChild<QPushButton *>(QStringLiteral("BitBtnCancel"));
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        // A push button in a QDialog is auto-default unless told otherwise, and would then answer
        // Enter while it has the focus. With that switched off, Enter cannot discard the user's
        // changes by way of this button.
        QVERIFY(!cancel->autoDefault());
    }

    // Every spin edit is there under its name, on its tab, in the order of the tab.
    void spinEditsPerTab()
    {
        // Pairs of a tab's object name and its spin edits. The empty list for "tsMain" is a check
        // too: a spin edit placed on the general tab makes the comparison fail.
        const QList<std::pair<const char *, QStringList>> tabs{
            {"tsMain", {}},
            {"tsDiplom",
             {"sedFontSizeDiplomTown", "sedFontSizeDiplomSchool", "sedFontSizeDiplomQualify",
              "sedFontSizeDiplomSpecialicy", "sedFontSizeDiplomRukPred", "UpDownSetDiplomDeltaX",
              "UpDownSetDiplomDeltaY", "seMidDeltaYDiplom1", "seMidDeltaYDiplom2", "seMidDeltaYDiplom3",
              "seMidDeltaYDiplom4", "seMidDeltaYDiplom5"}},
            {"tsSuplent1",
             {"sedFontSizeSup1Town", "sedFontSizeSup1School", "sedFontSizeSup1Qualify", "sedFontSizeSup1SpecRight",
              "sedFontSizeSup1CourseWork", "sedFontSizeSup1Praktic", "sedFontSizeSup1NameDiplPrj",
              "sedFontSizeSup1ExamMore", "seMaxSymbols"}},
            {"tsSuplent5",
             {"sedFontSizeSup5Town", "sedFontSizeSup5School", "sedFontSizeSup5Qualify", "sedFontSizeSup5SpecRight",
              "sedFontSizeSup5Praktic", "sedFontSizeSup5NameDiplPrj", "sedFontSizeSup5Examen",
              "sedFontSizeSup5ExamMore", "seMaxSymbolsDbl"}},
            {"tsSuplentShifts",
             {"sedDeltaXRightSup", "sedDeltaYRightSup", "sedDeltaLine1", "sedDeltaLine2", "seMidDeltaYLeft1Sup1",
              "seMidDeltaYLeft2Sup1", "seMidDeltaYLeft3Sup1", "seMidDeltaYLeft4Sup1", "seMidDeltaYLeft5Sup1",
              "seMidDeltaYRight1Sup1", "seMidDeltaYRight2Sup1", "UpDownSetDeltaX1", "UpDownSetDeltaY1"}},
            {"tsSecondPage",
             {"UpDownSetDeltaX2", "UpDownSetDeltaY2", "UpDownSetDeltaXCol2", "UpDownSetDeltaXCol3", "seDeltaYsign2",
              "seColsHeight", "seColsDeltaH", "sedDoubleStrDeltaY1", "sedDoubleStrForEach1", "sedDoubleStrDeltaY2",
              "sedDoubleStrForEach2", "sedFontSizeCol12", "sedFontSizeCol3"}},
            {"tsAcadem",
             {"UpDownSetDeltaX4", "UpDownSetDeltaY4", "UpDownSetDeltaXCol42", "UpDownSetDeltaXCol43",
              "sedDeltaXRightAcademSup4", "sedDeltaYRightAcademSup4", "sedFontSizeSup4Town", "sedFontSizeSup4School",
              "sedFontSizeSup4Reason", "sedFontSizeCol3Academ"}},
            {"tsCertificate",
             {"UpDownSetCertificateDeltaX", "UpDownSetCertificateDeltaY", "sedFontSizeCertificateTown",
              "sedFontSizeCertificateSchool", "sedFontSizeCertificateQualify", "seMidDeltaYCert1", "seMidDeltaYCert2",
              "seMidDeltaYCert3", "seMidDeltaYCert4"}},
            {"tsCertificateSup",
             {"UpDownSetDeltaX7", "UpDownSetDeltaY7", "UpDownSetDeltaXCol72", "UpDownSetDeltaXCol73",
              "sedDeltaXRightCertSup7", "sedDeltaYRightCertSup7", "sedFontSizeSup7Town", "sedFontSizeSup7School",
              "sedFontSizeSup7Qualify", "sedFontSizeCol3Cert"}},
        };
        Settings s;
        Dialog d(s);
        for (const auto &[tab, names] : tabs) {
            QStringList found;
            // The search descends into the group boxes and returns the controls in the order of
            // the object tree, not by their place on screen. The comparison below is ordered, so
            // creating two fields the other way round fails even if the tab looks the same.
            for (SpinEdit *e : d.dialog.findChild<QWidget *>(QLatin1String(tab))->findChildren<SpinEdit *>())
                found << e->objectName();
            QCOMPARE(found, names);
        }
        // The helper already aborts on a missing group, so reaching the next line proves that the
        // box exists under this name.
        QVERIFY(d.group(QStringLiteral("SetGBoxSup1Left")));
        QVERIFY(d.group(QStringLiteral("gbSupNPOLeft")));
        QVERIFY(d.group(QStringLiteral("GroupBox58dblsrt")));
        QCOMPARE(d.caption(QStringLiteral("sedDoubleStrForEach1"))->text(), QStringLiteral("каждые"));
        // This field has a label on both sides: "каждые" before it and "строк(и)" after it. The
        // second one carries the suffix "After", which keeps it apart from the caption found by
        // the plain name.
        QCOMPARE(d.dialog.findChild<QLabel *>(QStringLiteral("lbsedDoubleStrForEach1After"))->text(),
                 QStringLiteral("строк(и)"));
    }

    // Captions, groups and ranges of controls with their tab.
    void controls_data()
    {
        // The order of these columns must match the order in which the row helper streams its
        // values, since Qt Test assigns them by position and checks their types at run time.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        // The control's name doubles as the tag of the row, so a failure names the control, and
        // tags must stay distinct. The step is 1 unless a row gives another; the texts are decoded
        // as UTF-8 because the captions are Cyrillic.
        auto row = [](const char *name, const char *tab, const char *caption, const char *group, int min, int max,
                      int step = 1) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(tab) << QString::fromUtf8(caption)
                                << QString::fromUtf8(group) << min << max << step;
        };
        row("sedFontSizeDiplomTown", "tsDiplom", "Размер шрифта строки 'Город':",
            " Размер шрифта для страницы Диплома ", -500, 500);
        // Fields that look alike have different ranges: this font size runs from 3 to 20, while
        // the size of the 'Город' line above accepts -500 to 500. The range cannot be told from
        // the name, which is why it is spelled out row by row.
        row("sedFontSizeDiplomQualify", "tsDiplom", "'Квалификация':", " Размер шрифта для страницы Диплома ", 3, 20);
        row("sedFontSizeDiplomSpecialicy", "tsDiplom", "'Специальность':", " Размер шрифта для страницы Диплома ", 3,
            20);
        row("sedFontSizeDiplomRukPred", "tsDiplom", "Размер шрифта 'Председателя' и 'Руководителя':",
            " Размер шрифта для страницы Диплома ", -500, 500);
        row("UpDownSetDiplomDeltaY", "tsDiplom", "По вертикали:", " Сдвиг всей страницы Диплома ", -500, 500);
        row("seMidDeltaYDiplom3", "tsDiplom", "Сдвиг со строки 'по профессии':",
            " Сдвиги по вертикали для страницы Диплома ", -500, 500);
        row("sedFontSizeSup1Praktic", "tsSuplent1", "Размер шрифта строки 'Практика':",
            " для 1 страницы (левая часть) ", 3, 20);
        row("sedFontSizeSup1Town", "tsSuplent1", "Размер шрифта строки 'Город':", " для 1 страницы (правая часть) ",
            3, 20);
        // The empty group text does not mean that there is no group. controls still requires a
        // QGroupBox as the direct parent and compares its title, so this field sits in a box
        // without a title.
        row("seMaxSymbols", "tsSuplent1", "Максимальное количество символов в строке:", "", 1, 500);
        row("sedFontSizeSup5Examen", "tsSuplent5", "Размер шрифта строки 'Письмен. экзам. работа':",
            " для 1 страницы (левая часть) ", 3, 20);
        row("seMaxSymbolsDbl", "tsSuplent5", "Максимальное количество символов в строке:", "", 1, 500);
        row("seMidDeltaYLeft4Sup1", "tsSuplentShifts", "Со строки 'выпускная квалификационная работа':",
            " Сдвиги по вертикали для 1 страницы Приложения ", -500, 500);
        row("UpDownSetDeltaX1", "tsSuplentShifts", "По горизонтали:", " Сдвиг всей 1-ой страницы Приложения ", -500,
            500);
        row("UpDownSetDeltaX2", "tsSecondPage", "По горизонтали", " Смещение страницы ", -500, 500);
        row("UpDownSetDeltaXCol3", "tsSecondPage", "3 колонка", " Смещения на странице ", -500, 500);
        row("sedDoubleStrDeltaY1", "tsSecondPage", "Смещение строк 1", " Подстройки для 58 сдвоенных строк ", -10,
            10);
        // The one row here with a step other than 1. With a minimum of 2 and a step of 2 the
        // arrows pass through even numbers, yet an odd value that was stored or typed remains
        // possible, as the period of 7 in openingAndOk_data shows.
        row("sedDoubleStrForEach2", "tsSecondPage", "каждые", " Подстройки для 58 сдвоенных строк ", 2, 100, 2);
        row("sedFontSizeCol3", "tsSecondPage", "3-я колонка:", " Шрифт ", -500, 500);
        row("sedFontSizeSup4Reason", "tsAcadem", "Размер шрифта строки 'Причина отчисления':",
            " Смещения на странице ", 3, 20);
        row("sedFontSizeCol3Academ", "tsAcadem", "Размер шрифта 3-ей колонки (с оценками):",
            " Смещения на странице ", -500, 500);
        row("UpDownSetDeltaY4", "tsAcadem", "По вертикали", " Смещение страницы ", -500, 500);
        row("UpDownSetCertificateDeltaX", "tsCertificate", "Сдвиг по горизонтали:", " для страницы Свидетельства ",
            -500, 500);
        row("sedFontSizeCertificateSchool", "tsCertificate", "Размер шрифта 'наименование учеб. заведения':",
            " для страницы Свидетельства ", -500, 500);
        row("sedFontSizeCertificateQualify", "tsCertificate", "Размер шрифта строки 'Квалификация':",
            " для страницы Свидетельства ", 3, 20);
        row("seMidDeltaYCert4", "tsCertificate", "Сдвиг со строки 'Дата выдачи':",
            " Сдвиги по вертикали для страницы Свидетельства ", -500, 500);
        row("sedFontSizeSup7Town", "tsCertificateSup", "Размер шрифта строки 'Город':", " Смещения на странице ", 3,
            20);
        row("sedFontSizeCol3Cert", "tsCertificateSup", "Размер шрифта 3-ей колонки (с оценками):",
            " Смещения на странице ", -500, 500);
        row("UpDownSetDeltaX7", "tsCertificateSup", "По горизонтали", " Смещение страницы ", -500, 500);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, tab);
        QFETCH(QString, caption);
        QFETCH(QString, group);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        Settings s;
        // Several captions depend on the edition. The rows are written for edition 0; in edition 2
        // the caption of "sedFontSizeCol3Academ", for instance, speaks of a shift and not of a
        // font size.
        s.SuplentVersion = 0;
        Dialog d(s);
        SpinEdit *e = d.spin(name);
        QCOMPARE(e->minimum(), minimum);
        QCOMPARE(e->maximum(), maximum);
        QCOMPARE(e->singleStep(), step);
        QCOMPARE(d.caption(name)->text(), caption);
        auto *page = d.dialog.findChild<QWidget *>(tab);
        // Asks for an ancestor at any depth, because the group box stands between the page and the
        // field. The next check is the strict one and looks at the direct parent.
        QVERIFY(page->isAncestorOf(e));
        auto *box = qobject_cast<QGroupBox *>(e->parentWidget());
        // The cast gives null when the parent is some other widget. Checking it here turns that
        // into a failed test rather than a crash on the title.
        QVERIFY(box);
        QCOMPARE(box->title(), group);
    }

    void generalTab()
    {
        Settings s;
        Dialog d(s);
        const QStringList versions{"1997 - 2006", "2007 / 2008", "2010 / 2011"};
        QCOMPARE(d.group(QStringLiteral("rgSuplentVersion"))->title(),
                 QStringLiteral(" Версия Диплома и Приложения к диплому "));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d.item(QStringLiteral("rgSuplentVersion"), i)->text(), versions[i]);
        // Three columns: all items on one row.
        auto *versionGrid = qobject_cast<QGridLayout *>(d.group(QStringLiteral("rgSuplentVersion"))->layout());
        for (int i = 0; i < 3; ++i) {
            // The starting values are invalid on purpose. For an item that is not in the layout,
            // indexOf returns -1 and getItemPosition leaves these variables alone, so row stays -1
            // and the comparison with 0 fails.
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            versionGrid->getItemPosition(versionGrid->indexOf(d.item(QStringLiteral("rgSuplentVersion"), i)), &row,
                                         &column, &rowSpan, &columnSpan);
            QCOMPARE(row, 0);
            // Together with row 0 this demands a horizontal arrangement: items 0, 1 and 2 in
            // columns 0, 1 and 2. A vertical one would put them in rows 0, 1 and 2.
            QCOMPARE(column, i);
        }
        QCOMPARE(d.check(QStringLiteral("cbFontYcorr"))->text(),
                 QStringLiteral("Корректировать позицию при уменьшении шрифта"));
        QCOMPARE(d.check(QStringLiteral("cbEachSaveSet"))->text(),
                 QStringLiteral("Сохранять настройки для каждого файла (Студента)"));
        const QList<std::pair<const char *, const char *>> all{
            {"cbTown", "Город"}, {"cbSchool", "Учебное заведение"}, {"cbStudent", "Имя студента"},
            {"cbBirthDay", "День рождения"}, {"cbAudTime", "Аудиторные часы"},
            {"cbAdjustLinesRight", "Правая сторона приложений"}};
        for (const auto &[name, caption] : all) {
            QCheckBox *b = d.check(QLatin1String(name));
            QCOMPARE(b->text(), QString::fromUtf8(caption));
            // The title is taken from the direct parent, so a check box that ended up in the
            // neighbouring centring group fails here although its own text is right.
            QCOMPARE(qobject_cast<QGroupBox *>(b->parentWidget())->title(),
                     QStringLiteral(" Центрировать следующие строки на всех страницах "));
        }
        const QList<std::pair<const char *, const char *>> some{
            {"cbAdjustLinesSup1", "Приложение к диплому (СПО)"}, {"cbAdjustLinesSup5", "Приложение к диплому (НПО)"},
            {"cbAdjustLinesSup4", "Академическая справка"}, {"cbAdjustLinesSup7", "Приложение к Свидетельству"}};
        for (const auto &[name, caption] : some) {
            QCheckBox *b = d.check(QLatin1String(name));
            QCOMPARE(b->text(), QString::fromUtf8(caption));
            QCOMPARE(qobject_cast<QGroupBox *>(b->parentWidget())->title(),
                     QStringLiteral(" Центрировать некоторые строки на страницах: "));
        }
        // The position in this list is the number kept in mode_N_Discipl, so 2 stands for the 58
        // doubled rows and 4 for 94 rows. Reordering the items would give stored settings another
        // meaning.
        const QStringList layouts{"54 строки (весь лист)", "62 строки (весь лист)", "58 строк (сдвоенные)",
                                  "54 строки (2010)", "94 строки"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d.item(QStringLiteral("SetRGoxSup"), i)->text(), layouts[i]);
        QCOMPARE(d.group(QStringLiteral("rgSaveStyle"))->title(),
                 QStringLiteral("Способ сохранения строк предметов с часами и оценками"));
        // Item 0 saves by columns and item 1 by rows; the index is what SaveStyle holds, as
        // generalChoices checks in both directions.
        QCOMPARE(d.item(QStringLiteral("rgSaveStyle"), 0)->text(), QStringLiteral("Колонками"));
        QCOMPARE(d.item(QStringLiteral("rgSaveStyle"), 1)->text(), QStringLiteral("Строками"));
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->toolTip(), QStringLiteral("Высота поля надписи"));
        QCOMPARE(d.spin(QStringLiteral("seColsDeltaH"))->toolTip(), QStringLiteral("Расстояние между осями полей"));
    }

    void tabPerPage_data()
    {
        QTest::addColumn<bool>("positionTab");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("tab");
        // Indexed by the page number of the main window, 0 to 6. Seven of the nine tabs appear
        // here: the general tab is the fallback, and "tsSuplentShifts" is not the target of any
        // page.
        const char *tabs[] = {"tsDiplom", "tsSuplent1", "tsSuplent5", "tsSecondPage",
                              "tsAcadem", "tsCertificate", "tsCertificateSup"};
        // Each page gets two rows, one with the option on and one with it off. Off must lead to
        // the general tab whatever the page is, so those rows differ in the page alone.
        for (int p = 0; p <= 6; ++p) {
            QTest::addRow("on, page %d", p) << true << p << QString::fromLatin1(tabs[p]);
            QTest::addRow("off, page %d", p) << false << p << QStringLiteral("tsMain");
        }
        QTest::newRow("on, menu 255") << true << 255 << QStringLiteral("tsMain");
        QTest::newRow("off, menu 255") << false << 255 << QStringLiteral("tsMain");
        // 7 and -1 lie just outside the pages 0 to 6 on either side. Both must fall back to the
        // general tab even with the option on.
        QTest::newRow("on, 7") << true << 7 << QStringLiteral("tsMain");
        QTest::newRow("on, -1") << true << -1 << QStringLiteral("tsMain");
    }

    void tabPerPage()
    {
        QFETCH(bool, positionTab);
        QFETCH(int, page);
        QFETCH(QString, tab);
        Settings s;
        // Has to be set before the dialog is built, because the tab is chosen on opening.
        s.modePositionTab = positionTab;
        Dialog d(s, page);
        QCOMPARE(d.currentTab(), tab);
        QCOMPARE(d.check(QStringLiteral("cbPosTab"))->isChecked(), positionTab);
        // Flips the option after the tab was checked, so both directions of storing it are covered
        // by the "on" and "off" rows.
        d.check(QStringLiteral("cbPosTab"))->setChecked(!positionTab);
        d.ok();
        QCOMPARE(s.modePositionTab, !positionTab);
    }

    // A stored value is shown within the spin edit's range and stored back so by OK.
    void openingAndOk_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("afterOk");
        // Leaving out the last argument means that OK stores what was shown. The two rows that
        // pass it are the sizes where these differ: 10 is shown for a stored 0, and the 0
        // survives.
        auto row = [](const char *tag, const char *control, const char *key, int edition, int stored, int shown,
                      std::optional<int> afterOk = std::nullopt) {
            QTest::newRow(tag) << QString::fromLatin1(control) << QString::fromLatin1(key) << edition << stored
                               << shown << afterOk.value_or(shown);
        };
        // "Sup.ini" was missing at start: the SPO left-half sizes are 0.
        // 0 is the layout's size: shown as 10, kept as 0.
        row("practice 0 stays", "sedFontSizeSup1Praktic", "FontSizeSupPraktic", 2, 0, 10, 0);
        row("course work 0 stays", "sedFontSizeSup1CourseWork", "FontSizeSupCourseWork", 0, 0, 10, 0);
        // The same stored 25 is treated differently here and in the next row. This field ends at
        // 20 and cuts the value down, while the 'Город' size accepts up to 500 and leaves it.
        row("diploma qualification 25 -> 20", "sedFontSizeDiplomQualify", "FontSizeDiplomQualify", 2, 25, 20);
        row("diploma town 25 stays", "sedFontSizeDiplomTown", "FontSizeDiplomTown", 2, 25, 25);
        row("diploma town 0 stays", "sedFontSizeDiplomTown", "FontSizeDiplomTown", 2, 0, 0);
        // The row gives one stored value, so the cut is visible in the result: 900 is shown as
        // 500, the upper bound of a shift, and OK then writes the 500 back over the 900.
        row("shift 900 -> 500", "UpDownSetDiplomDeltaX", "DiplomDeltaX", 2, 900, 500);
        row("shift -900 -> -500", "UpDownSetDeltaY7", "DeltaY7", 1, -900, -500);
        row("doubled rows -15 -> -10", "sedDoubleStrDeltaY1", "DoubleStrDeltaY1", 1, -15, -10);
        row("doubled rows 11 -> 10", "sedDoubleStrDeltaY2", "DoubleStrDeltaY2", 1, 11, 10);
        row("period 1 -> 2", "sedDoubleStrForEach1", "DoubleStrForEach1", 1, 1, 2);
        row("period 200 -> 100", "sedDoubleStrForEach2", "DoubleStrForEach2", 1, 200, 100);
        // An odd period is within 2 to 100, and the step of 2 does not round it: 7 is shown and
        // stored as 7.
        row("period 7 stays", "sedDoubleStrForEach2", "DoubleStrForEach2", 1, 7, 7);
        row("certificate qualification 2 -> 3", "sedFontSizeCertificateQualify", "FontSizeCertificateQualify", 0, 2,
            3);
        row("certificate supplement town 21 -> 20", "sedFontSizeSup7Town", "FontSizeSup7Town", 2, 21, 20);
        row("academic reason 1 -> 3", "sedFontSizeSup4Reason", "FontSizeSup4Reason", 2, 1, 3);
        // The grade-column value: a font size in editions 0 and 1, a shift in edition 2.
        row("academic col 3, edition 2, 10 -> 0", "sedFontSizeCol3Academ", "FontSizeColumn3Academ", 2, 10, 0);
        // The values 0 and 10 trade places with the meaning of the field. Editions 0 and 1 turn a
        // stored 0 into the size 10, and edition 2 turns a stored 10 into the shift 0. Other
        // values in range pass through, as the 7 does two rows further on.
        row("academic col 3, edition 0, 0 -> 10", "sedFontSizeCol3Academ", "FontSizeColumn3Academ", 0, 0, 10);
        row("academic col 3, edition 1, 0 -> 10", "sedFontSizeCol3Academ", "FontSizeColumn3Academ", 1, 0, 10);
        row("academic col 3, edition 2, 7 stays", "sedFontSizeCol3Academ", "FontSizeColumn3Academ", 2, 7, 7);
        row("academic col 3, edition 0, 10 stays", "sedFontSizeCol3Academ", "FontSizeColumn3Academ", 0, 10, 10);
        row("certificate col 3, edition 2, 10 -> 0", "sedFontSizeCol3Cert", "FontSizeColumn3Cert", 2, 10, 0);
        row("certificate col 3, edition 0, 0 -> 10", "sedFontSizeCol3Cert", "FontSizeColumn3Cert", 0, 0, 10);
        // The stored grid geometry wins over the defaults of the layout's reaction.
        row("rows height 25 stays", "seColsHeight", "ColsHeight", 2, 25, 25);
        row("rows distance 3 stays", "seColsDeltaH", "ColsDeltaH", 0, 3, 3);
        row("column font 12 stays", "sedFontSizeCol12", "FontSizeColumn12", 2, 12, 12);
        row("grade font 8 stays", "sedFontSizeCol3", "FontSizeColumn3", 1, 8, 8);
        // Both spin edits of the longest line edit MaxSymbols.
        row("max symbols 120", "seMaxSymbols", "MaxSymbols", 2, 120, 120);
        // The second field shows and stores the same key as "seMaxSymbols", so one number has to
        // appear in both. mirroredSpinEdits covers how they follow each other while the dialog is
        // open.
        row("max symbols mirrored", "seMaxSymbolsDbl", "MaxSymbols", 2, 64, 64);
        // Unlike the left-half sizes, this key has no special meaning for 0: it is raised to the
        // lower bound 1 and stored that way.
        row("max symbols 0 -> 1", "seMaxSymbols", "MaxSymbols", 2, 0, 1);
        // The shared town size of SPO and NPO page 1.
        row("NPO town", "sedFontSizeSup5Town", "FontSizeSupTown", 0, 14, 14);
        row("NPO school 30 -> 20", "sedFontSizeSup5School", "FontSizeSupSchool", 0, 30, 20);
        row("edition 2 shift", "seDeltaYsign2", "DeltaYsign2", 2, -7, -7);
    }

    void openingAndOk()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(int, edition);
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, afterOk);
        int Settings::*member = integerMember(key);
        // Catches a misspelt key in the table of rows before the null member pointer is applied to
        // the settings below.
        QVERIFY(member);
        Settings s;
        s.SuplentVersion = edition;
        s.*member = stored;
        Dialog d(s);
        QVERIFY(d.dialog.loaded());
        QCOMPARE(d.spin(control)->value(), shown);
        // The text is compared as well as the number, so a prefix, a suffix or a special text in
        // the field would be noticed although value() was right.
        QCOMPARE(d.spin(control)->text(), QString::number(shown));
        d.ok();
        QCOMPARE(s.*member, afterOk);
        // The stored value alone would not show that the dialog was closed as accepted, which is
        // what a caller of a modal dialog looks at.
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    }

    // Open and OK without touching anything: exactly these keys change.
    void untouchedOk_data()
    {
        // Besides the edition, the rows vary where the values come from: the members as a new
        // Settings has them, or the defaults for keys missing from an existing file. The last
        // column lists the keys that OK may change.
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("fromEmptyFile");
        QTest::addColumn<QStringList>("changed");
        // Without a settings file the SPO left-half sizes are 0, the layout's
        // size, and stay so.
        QTest::newRow("no file, edition 0") << 0 << false << QStringList{};
        QTest::newRow("no file, edition 1") << 1 << false << QStringList{};
        QTest::newRow("no file, edition 2")
            << 2 << false << QStringList{"FontSizeColumn3Academ", "FontSizeColumn3Cert"};
        QTest::newRow("empty file, edition 0") << 0 << true << QStringList{};
        QTest::newRow("empty file, edition 1") << 1 << true << QStringList{};
        // Edition 2 keeps the grade-column values as shifts.
        QTest::newRow("empty file, edition 2")
            << 2 << true << QStringList{"FontSizeColumn3Academ", "FontSizeColumn3Cert"};
    }

    void untouchedOk()
    {
        QFETCH(int, edition);
        QFETCH(bool, fromEmptyFile);
        QFETCH(QStringList, changed);
        Settings s;
        if (fromEmptyFile)
            s = absentDefaults(edition);
        // Needed for the rows without a file, where the edition would otherwise be the built-in
        // one. For the others absentDefaults has already set it, and the repetition changes
        // nothing.
        s.SuplentVersion = edition;
        // Copied after the edition is set and before the dialog exists. Any earlier, the edition
        // itself would count as a change; any later, changes made on opening would go unnoticed.
        const Settings before = s;
        Dialog d(s);
        d.ok();
        QCOMPARE(changedKeys(before, s), changed);
        // Opening and accepting must not announce anything; pickEdition shows that a message
        // belongs to the pick of edition 1.
        QVERIFY(d.messages.isEmpty());
    }

    // The "Sup.ini" shipped with the program is in the state the dialog keeps: OK
    // without a change changes no value, and the window's write-back leaves the file
    // as shipped (a default the dialog turned into another value moved lines on the
    // first OK).
    void shippedDefaultSurvivesOk()
    {
        // The macro must expand to a string literal, because it is joined with the path next to it
        // at compile time.
        const QString shipped = QStringLiteral(SUPLENT_SOURCE_DIR "/packaging/defaults/Sup.ini");
        QFile file(shipped);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Opened without the text flag, so the bytes arrive without any translation of line ends.
        // That is what makes the comparison at the end exact.
        const QByteArray bytes = file.readAll();
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("Sup.ini"));
        // The test works on a copy in a temporary folder that is removed at the end of the
        // function, so the write-back below cannot touch the file in the source tree.
        QVERIFY(QFile::copy(shipped, copy));

        Settings s;
        QVERIFY(LoadSettings(s, copy, true, dir.path()));
        // The state as loaded serves twice: as the reference for what the dialog changed, and as
        // the old side of the merge.
        const Settings before = s;
        {
            Dialog d(s);
            d.ok();
            QVERIFY(d.messages.isEmpty());
        }
        QCOMPARE(changedKeys(before, s), QStringList());
        QString error;
        // Receives the state before and after the dialog. QVERIFY2 prints the error text if the
        // call reports failure, which says more than a bare false.
        QVERIFY2(MergeSettings(before, s, copy, true, &error), qPrintable(error));
        QFile back(copy);
        QVERIFY(back.open(QIODevice::ReadOnly));
        // Compares bytes and not parsed values, so a reordered key, a dropped comment or another
        // line end counts as a change of the file.
        QCOMPARE(back.readAll(), bytes);
    }

    // The page-1 left-half sizes start at 0, "the layout's own size": the NPO
    // ones held in memory only, the SPO ones without a settings file. The dialog
    // shows that size and OK keeps the 0 unless the user picks a size (storing
    // the lower bound 3 printed those lines tiny).
    void leftHalfLayoutSizes_data()
    {
        using L = QList<int>;
        QTest::addColumn<QString>("page"); // "npo": practice, thesis, exam; "spo": course work, practice, thesis
        QTest::addColumn<int>("edition");
        QTest::addColumn<L>("before");
        QTest::addColumn<L>("typed"); // -1: left alone
        QTest::addColumn<L>("shown");
        QTest::addColumn<L>("after");
        // The same six cases run for both pages, which gives twelve rows; the thirteenth below
        // concerns one page alone. The three numbers in a list follow the order of fields given
        // beside the page column, and that order differs between the pages.
        for (const QString &page : {QStringLiteral("npo"), QStringLiteral("spo")}) {
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, %s", qPrintable(page), name) << page; };
            row("edition 0, untouched") << 0 << L{0, 0, 0} << L{-1, -1, -1} << L{10, 10, 10} << L{0, 0, 0};
            row("edition 1, untouched") << 1 << L{0, 0, 0} << L{-1, -1, -1} << L{10, 10, 10} << L{0, 0, 0};
            row("edition 2, untouched") << 2 << L{0, 0, 0} << L{-1, -1, -1} << L{10, 10, 10} << L{0, 0, 0};
            // The case that separates a picked value from a displayed one. All three fields open
            // at 10; the first is set to 12 and the third to 3, so OK stores 12 and 3, while the
            // untouched middle one keeps its 0. Here 3 is a real choice and not a bound.
            row("edition 0, one picked") << 0 << L{0, 0, 0} << L{12, -1, 3} << L{10, 10, 10} << L{12, 0, 3};
            row("stored sizes stay") << 0 << L{8, 9, 11} << L{-1, -1, -1} << L{8, 9, 11} << L{8, 9, 11};
            // Choosing 10 by hand on a stored 8 stores 10, not 0, although 10 is also what a 0 is
            // shown as. The two fields left alone show 10 as well and remain 0.
            row("layout's size picked on a stored one")
                << 1 << L{8, 0, 0} << L{10, -1, -1} << L{8, 10, 10} << L{10, 0, 0};
        }
        // Edition 2 prints the NPO thesis line at 10 whatever is stored.
        QTest::newRow("npo, edition 2, stored thesis size") << QStringLiteral("npo") << 2 << L{0, 12, 0}
                                                            << L{-1, -1, -1} << L{10, 10, 10} << L{0, 10, 0};
    }

    void leftHalfLayoutSizes()
    {
        QFETCH(QString, page);
        QFETCH(int, edition);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, typed);
        QFETCH(QList<int>, shown);
        QFETCH(QList<int>, after);
        const bool npo = page == u"npo";
        // Names and member pointers are matched by index, so the two lists must keep the same
        // order within a page, and that order must be the one used in the rows.
        const QStringList names =
            npo ? QStringList{"sedFontSizeSup5Praktic", "sedFontSizeSup5NameDiplPrj", "sedFontSizeSup5Examen"}
                : QStringList{"sedFontSizeSup1CourseWork", "sedFontSizeSup1Praktic", "sedFontSizeSup1NameDiplPrj"};
        const QList<int Settings::*> members =
            npo ? QList<int Settings::*>{&Settings::FontSizeSup5Praktic, &Settings::FontSizeSup5NameDiplPrj,
                                         &Settings::FontSizeSup5Examen}
                : QList<int Settings::*>{&Settings::FontSizeSupCourseWork, &Settings::FontSizeSupPraktic,
                                         &Settings::FontSizeSupNameDiplPrj};
        Settings s;
        s.SuplentVersion = edition;
        for (int i = 0; i < 3; ++i) {
            // Guards the assumption behind the rows: these members are 0 in a Settings that no
            // file has filled. If a default changed, the failure would show up here instead of as
            // a puzzling result later.
            QCOMPARE(s.*members[i], 0);
            s.*members[i] = before[i];
        }
        Dialog d(s);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(d.spin(names[i])->value(), shown[i]);
            // -1 can serve as the mark for "left alone" because these fields start at 3. The shown
            // value is compared first, so the column describes the state on opening and not after
            // typing.
            if (typed[i] >= 0)
                d.spin(names[i])->setValue(typed[i]);
        }
        d.ok();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.*members[i], after[i]);
    }

    void rightHalfByEdition()
    {
        // One Settings object passes through both blocks, so the second one starts from what the
        // first one stored. The six values differ from each other, which makes a mix-up of two
        // fields visible.
        Settings s;
        s.DeltaXRightSup = 5;
        s.DeltaYRightSup = -6;
        s._deltaLine0 = 31;
        s._deltaLine = 30;
        s._deltaH1 = 12;
        s._deltaH2 = 9;
        {
            s.SuplentVersion = 2;
            Dialog d(s);
            // In edition 2 the four fields take _deltaLine0, _deltaH1, _deltaLine and _deltaH2 in
            // the order X, Y, Line1, Line2. The order is not that of the assignments above, so
            // compare with care when changing either.
            QCOMPARE(d.spin(QStringLiteral("sedDeltaXRightSup"))->value(), 31);
            QCOMPARE(d.spin(QStringLiteral("sedDeltaYRightSup"))->value(), 12);
            QCOMPARE(d.spin(QStringLiteral("sedDeltaLine1"))->value(), 30);
            QCOMPARE(d.spin(QStringLiteral("sedDeltaLine2"))->value(), 9);
            // isHidden() tells whether the control itself was hidden. isVisible() would be of no
            // use here, since the dialog is not shown and it is false for all its children.
            QVERIFY(!d.spin(QStringLiteral("sedDeltaLine1"))->isHidden());
            d.spin(QStringLiteral("sedDeltaLine2"))->setValue(11);
            d.ok();
            QCOMPARE(s._deltaH2, 11);
            QCOMPARE(s._deltaLine0, 31);
            // Edition 2 has no right half.
            QCOMPARE(s.DeltaXRightSup, 0);
            QCOMPARE(s.DeltaYRightSup, 0);
        }
        {
            s.SuplentVersion = 0;
            // Set again because OK in edition 2 has just cleared both shifts to 0.
            s.DeltaXRightSup = 5;
            s.DeltaYRightSup = -6;
            Dialog d(s);
            QCOMPARE(d.spin(QStringLiteral("sedDeltaXRightSup"))->value(), 5);
            QCOMPARE(d.spin(QStringLiteral("sedDeltaYRightSup"))->value(), -6);
            // The two hidden fields show 0 in editions 0 and 1 and not the stored 30 and 11. The
            // checks after OK make sure that these zeros are not written over the spacings.
            QCOMPARE(d.spin(QStringLiteral("sedDeltaLine1"))->value(), 0);
            QCOMPARE(d.spin(QStringLiteral("sedDeltaLine2"))->value(), 0);
            QVERIFY(d.spin(QStringLiteral("sedDeltaLine1"))->isHidden());
            QVERIFY(!d.spin(QStringLiteral("sedDeltaLine1"))->isEnabled());
            d.spin(QStringLiteral("sedDeltaXRightSup"))->setValue(8);
            d.ok();
            QCOMPARE(s.DeltaXRightSup, 8);
            // The vertical shift was not touched and must come back as it was, negative sign
            // included.
            QCOMPARE(s.DeltaYRightSup, -6);
            // The edition-2 spacings keep their values.
            QCOMPARE(s._deltaLine0, 31);
            QCOMPARE(s._deltaLine, 30);
            QCOMPARE(s._deltaH1, 12);
            // 11 and not the 9 from the top: the first block typed it in edition 2, and this block
            // in edition 0 leaves it alone.
            QCOMPARE(s._deltaH2, 11);
        }
    }

    // An edition the radio group cannot show is taken as the one it shows,
    // for every rule: the right half is read and stored under the same keys.
    void editionOutOfRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        // Above the range the last edition is taken, below it none is checked, and the index
        // becomes -1. The rows of gridLayoutOutOfRange_data follow the same pattern for the
        // layout.
        QTest::newRow("7 -> 2010 / 2011") << 7 << 2;
        QTest::newRow("-3 -> none") << -3 << -1;
    }

    void editionOutOfRange()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        Settings s;
        s.SuplentVersion = stored;
        s.DeltaXRightSup = 4;
        s._deltaLine0 = 30;
        s.mode_N_Discipl = 1;
        s.ColsHeight = 17;
        Dialog d(s);
        QCOMPARE(d.itemIndex(QStringLiteral("rgSuplentVersion")), shown);
        // The field reveals which keys are in use: 30 comes from _deltaLine0 and 4 from
        // DeltaXRightSup. With no edition checked the dialog follows the rules of editions 0 and
        // 1.
        QCOMPARE(d.spin(QStringLiteral("sedDeltaXRightSup"))->value(), shown == 2 ? 30 : 4);
        QCOMPARE(d.caption(QStringLiteral("sedDeltaXRightSup"))->text(),
                 shown == 2 ? QStringLiteral("_deltaLine0") : QStringLiteral("По горизонтали:"));
        // Layout 1 is already chosen on opening, and clicking a chosen item has no effect. Going
        // to item 0 first makes the second click a real change, so the reaction runs.
        d.item(QStringLiteral("SetRGoxSup"), 0)->click();
        d.item(QStringLiteral("SetRGoxSup"), 1)->click();
        // 62 rows: 15 high in edition 2, 17 otherwise.
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->value(), shown == 2 ? 15 : 17);
        d.ok();
        // The corrected number is stored, not the one that was read: 7 becomes 2, and -3 becomes
        // -1.
        QCOMPARE(s.SuplentVersion, shown);
        QCOMPARE(s._deltaLine0, 30);
        // With 7 taken as edition 2 the shift is cleared like in a genuine edition 2, while -3
        // keeps the 4.
        QCOMPARE(s.DeltaXRightSup, shown == 2 ? 0 : 4);
    }

    // The right-half fields mean shifts in editions 0 and 1 and line spacings in
    // edition 2: picking the other edition shows that edition's stored values,
    // and what was shown is kept, so no shift is ever stored as a spacing.
    void editionPickShowsItsOwnRightHalf()
    {
        // Starts in edition 0 with both sets of values filled and distinct, so that each number on
        // screen can be traced to its key.
        Settings s;
        s.SuplentVersion = 0;
        s.DeltaXRightSup = 4;
        s.DeltaYRightSup = 7;
        s._deltaLine0 = 31;
        s._deltaLine = 30;
        s._deltaH1 = 12;
        s._deltaH2 = 9;
        Dialog d(s);
        // Reads the four fields in a fixed order: X, Y, Line1, Line2. For edition 2 the result
        // lists _deltaLine0, _deltaH1, _deltaLine and _deltaH2.
        auto shown = [&d] {
            QList<int> values;
            for (const char *name : {"sedDeltaXRightSup", "sedDeltaYRightSup", "sedDeltaLine1", "sedDeltaLine2"})
                values << d.spin(QLatin1String(name))->value();
            return values;
        };
        QCOMPARE(shown(), (QList<int>{4, 7, 0, 0}));
        // Typed but not yet confirmed. The 5 must survive the trip to edition 2 and be there when
        // edition 1 is picked, since editions 0 and 1 share this pair of shifts.
        d.spin(QStringLiteral("sedDeltaXRightSup"))->setValue(5);
        d.item(QStringLiteral("rgSuplentVersion"), 2)->click();
        QVERIFY(!d.spin(QStringLiteral("sedDeltaLine1"))->isHidden());
        QCOMPARE(d.caption(QStringLiteral("sedDeltaXRightSup"))->text(), QStringLiteral("_deltaLine0"));
        QCOMPARE(shown(), (QList<int>{31, 12, 30, 9}));
        d.spin(QStringLiteral("sedDeltaLine1"))->setValue(28);
        // Back and forth: each edition finds what was typed for it.
        d.item(QStringLiteral("rgSuplentVersion"), 1)->click();
        QCOMPARE(shown(), (QList<int>{5, 7, 0, 0}));
        d.item(QStringLiteral("rgSuplentVersion"), 2)->click();
        QCOMPARE(shown(), (QList<int>{31, 12, 28, 9}));
        // Accepted while edition 2 is shown, so the typed 28 is stored as _deltaLine and the other
        // three spacings return unchanged. The typed 5 is not kept, because this edition stores 0
        // for the shifts.
        d.ok();
        QCOMPARE(s.SuplentVersion, 2);
        QCOMPARE(s._deltaLine0, 31);
        QCOMPARE(s._deltaH1, 12);
        QCOMPARE(s._deltaLine, 28);
        QCOMPARE(s._deltaH2, 9);
        // Edition 2 has no right half.
        QCOMPARE(s.DeltaXRightSup, 0);
        QCOMPARE(s.DeltaYRightSup, 0);
    }

    // The reaction of SetRGoxSup to a layout picked by the user.
    void gridLayoutReaction_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("distance");
        // One font size per layout, the same in all editions and used for both column fonts.
        // Height and distance depend on the edition and have two rows below.
        const int sizes[] = {10, 9, 10, 10, 7};
        // The first index is the result of e == 2, so row 0 serves editions 0 and 1 and row 1
        // edition 2. Item 1 in edition 2 gives a height of 15 and a distance of 12; in edition 0
        // it gives 17 and 14.
        const int heights[2][5] = {{17, 17, 17, 17, 10}, {17, 15, 17, 17, 10}};
        const int distances[2][5] = {{16, 14, 14, 14, 8}, {16, 12, 14, 14, 7}};
        // Three editions by five layouts make fifteen rows, each tagged with both numbers.
        for (int e = 0; e <= 2; ++e)
            for (int i = 0; i < 5; ++i)
                QTest::addRow("edition %d, item %d", e, i)
                    << e << i << sizes[i] << heights[e == 2][i] << distances[e == 2][i];
    }

    void gridLayoutReaction()
    {
        QFETCH(int, edition);
        QFETCH(int, item);
        QFETCH(int, fontSize);
        QFETCH(int, height);
        QFETCH(int, distance);
        Settings s;
        s.SuplentVersion = edition;
        // Opens with the layout after the tested one, wrapping from 4 to 0. It must differ,
        // because clicking an item that is already chosen does not trigger the reaction.
        s.mode_N_Discipl = (item + 1) % 5;
        // These four values do not occur in the tables for their fields, so a field that the
        // reaction skipped is recognised by its old number.
        s.ColsHeight = 40;
        s.ColsDeltaH = 41;
        s.FontSizeColumn12 = 15;
        s.FontSizeColumn3 = 16;
        Dialog d(s);
        // Opening selects a layout as well, and this must not run the reaction: the stored 40 has
        // to be shown, not the 17, 15 or 10 of the tables.
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->value(), 40);
        // The group for the 58 doubled rows is usable with layout 2 alone, already on opening and
        // again after the click.
        QCOMPARE(d.group(QStringLiteral("GroupBox58dblsrt"))->isEnabled(), s.mode_N_Discipl == 2);
        d.item(QStringLiteral("SetRGoxSup"), item)->click();
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol12"))->value(), fontSize);
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol3"))->value(), fontSize);
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->value(), height);
        QCOMPARE(d.spin(QStringLiteral("seColsDeltaH"))->value(), distance);
        QCOMPARE(d.group(QStringLiteral("GroupBox58dblsrt"))->isEnabled(), item == 2);
        // Clicking the chosen item again changes nothing.
        d.spin(QStringLiteral("seColsHeight"))->setValue(33);
        // The 33 was typed just before. If this second click ran the reaction, the height would
        // jump back to the value of the layout and the typed number would be lost.
        d.item(QStringLiteral("SetRGoxSup"), item)->click();
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->value(), 33);
        d.ok();
        QCOMPARE(s.mode_N_Discipl, item);
        // What the user typed after the pick is stored, not the height proposed by the layout,
        // while the untouched distance keeps the proposal.
        QCOMPARE(s.ColsHeight, 33);
        QCOMPARE(s.ColsDeltaH, distance);
        QCOMPARE(s.FontSizeColumn12, fontSize);
        QCOMPARE(s.SuplentVersion, edition);
    }

    void gridLayoutOutOfRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        // The layouts are numbered 0 to 4, so 5 is the first number past the end. Anything above
        // ends at the last item, and anything below 0 leaves the group without a checked item.
        QTest::newRow("5 -> last") << 5 << 4;
        QTest::newRow("9 -> last") << 9 << 4;
        QTest::newRow("-1 -> none") << -1 << -1;
        QTest::newRow("-7 -> none") << -7 << -1;
    }

    void gridLayoutOutOfRange()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        Settings s;
        s.mode_N_Discipl = stored;
        Dialog d(s);
        QCOMPARE(d.itemIndex(QStringLiteral("SetRGoxSup")), shown);
        // Correcting the number on opening is not a pick by the user, so the stored height is
        // kept.
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->value(), s.ColsHeight);
        d.ok();
        // OK writes the index that is shown, so the out-of-range number is replaced by 4 or -1.
        QCOMPARE(s.mode_N_Discipl, shown);
    }

    // Picking an edition in the dialog.
    void pickEdition_data()
    {
        // Each row names the edition before and after, followed by what the pick sets: layout,
        // column shifts, height, distance and font size. Last come the grade-column value before
        // and after and the messages.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("col2");
        QTest::addColumn<int>("col3");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("academCol3Before");
        QTest::addColumn<int>("academCol3After");
        QTest::addColumn<QStringList>("messages");
        // Picking edition 0 chooses layout 1, and the numbers 17, 14 and 9 are those that
        // gridLayoutReaction_data lists for that layout. The grade column goes from the shift 0 to
        // the size 10.
        QTest::newRow("2 -> 0") << 2 << 0 << 1 << 0 << 0 << 17 << 14 << 9 << 0 << 10 << QStringList{};
        QTest::newRow("2 -> 1") << 2 << 1 << 2 << -60 << -55 << 17 << 14 << 10 << 0 << 10
                                << QStringList{Edition1Message};
        QTest::newRow("0 -> 1") << 0 << 1 << 2 << -60 << -55 << 17 << 14 << 10 << 10 << 10
                                << QStringList{Edition1Message};
        // Picking edition 2 chooses layout 3 and sets both column shifts to 0. The height 17, the
        // distance 14 and the font size 10 again follow from the layout.
        QTest::newRow("0 -> 2") << 0 << 2 << 3 << 0 << 0 << 17 << 14 << 10 << 10 << 0 << QStringList{};
        // 7 is neither of the two values that are swapped, so it is carried over from a font size
        // to a shift without change.
        QTest::newRow("1 -> 2, 7 stays") << 1 << 2 << 3 << 0 << 0 << 17 << 14 << 10 << 7 << 7 << QStringList{};
        QTest::newRow("1 -> 0") << 1 << 0 << 1 << 0 << 0 << 17 << 14 << 9 << 10 << 10 << QStringList{};
    }

    void pickEdition()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, layout);
        QFETCH(int, col2);
        QFETCH(int, col3);
        QFETCH(int, height);
        QFETCH(int, distance);
        QFETCH(int, fontSize);
        QFETCH(int, academCol3Before);
        QFETCH(int, academCol3After);
        QFETCH(QStringList, messages);
        // The same rule for the certificate supplement, from the same value.
        const int certCol3After = academCol3After;
        Settings s;
        s.SuplentVersion = from;
        // No edition chooses layout 0, so the layout has to move in all rows. The shifts 5 and 6
        // are likewise values that no pick produces.
        s.mode_N_Discipl = 0;
        s.DeltaXColumn2 = 5;
        s.DeltaXColumn3 = 6;
        s.FontSizeColumn3Academ = academCol3Before;
        s.FontSizeColumn3Cert = academCol3Before;
        Dialog d(s);
        const QString certCaption = d.caption(QStringLiteral("sedFontSizeCol3Cert"))->text();
        // The starting value suits the edition the dialog opens in, 0 for edition 2 and 10 or 7
        // otherwise, so opening does not swap it. The change seen later is then the work of the
        // pick alone.
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol3Academ"))->value(), academCol3Before);
        d.item(QStringLiteral("rgSuplentVersion"), to)->click();
        // The edition changes at once.
        QCOMPARE(s.SuplentVersion, to);
        // Compares the whole list, so the rows with an empty one also prove that the pick was
        // silent, and the others that the text came exactly once.
        QCOMPARE(d.messages, messages);
        QCOMPARE(d.itemIndex(QStringLiteral("SetRGoxSup")), layout);
        QCOMPARE(d.spin(QStringLiteral("UpDownSetDeltaXCol2"))->value(), col2);
        QCOMPARE(d.spin(QStringLiteral("UpDownSetDeltaXCol3"))->value(), col3);
        QCOMPARE(d.spin(QStringLiteral("seColsHeight"))->value(), height);
        QCOMPARE(d.spin(QStringLiteral("seColsDeltaH"))->value(), distance);
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol12"))->value(), fontSize);
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol3"))->value(), fontSize);
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol3Academ"))->value(), academCol3After);
        // Only edition 1 leads to layout 2, so the group for the doubled rows is enabled by that
        // pick and disabled by the other two.
        QCOMPARE(d.group(QStringLiteral("GroupBox58dblsrt"))->isEnabled(), layout == 2);
        // The certificate supplement's grade column swaps as the academic one does;
        // its captions stay as they were opened.
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeCol3Cert"))->value(), certCol3After);
        QCOMPARE(d.caption(QStringLiteral("sedFontSizeCol3Cert"))->text(), certCaption);
        // Picking the chosen item again does nothing.
        d.spin(QStringLiteral("UpDownSetDeltaXCol2"))->setValue(1);
        d.item(QStringLiteral("rgSuplentVersion"), to)->click();
        // The 1 was typed after the pick. Had the second click run the reaction again, it would
        // have been replaced by 0 or -60.
        QCOMPARE(d.spin(QStringLiteral("UpDownSetDeltaXCol2"))->value(), 1);
        // The message must not be repeated either, so the number stays at that of the first pick.
        QCOMPARE(d.messages.size(), messages.size());
        d.ok();
        QCOMPARE(s.SuplentVersion, to);
        QCOMPARE(s.mode_N_Discipl, layout);
        // The shift typed by hand wins over the one set by the pick, while the third column, left
        // alone, stores the value of the pick.
        QCOMPARE(s.DeltaXColumn2, 1);
        QCOMPARE(s.DeltaXColumn3, col3);
        QCOMPARE(s.ColsHeight, height);
        QCOMPARE(s.ColsDeltaH, distance);
        QCOMPARE(s.FontSizeColumn12, fontSize);
        QCOMPARE(s.FontSizeColumn3Academ, academCol3After);
        QCOMPARE(s.FontSizeColumn3Cert, certCol3After);
    }

    // Captions and enabling of page 1 and its shifts, on opening and after a pick.
    void page1Captions_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("picked"); // -1: none
        QTest::addColumn<int>("edition");
        // The third column is the edition in force when the captions are compared: the picked one,
        // or the opened one if nothing is picked. The rows check that both ways of reaching an
        // edition give the same result.
        QTest::newRow("opened 0") << 0 << -1 << 0;
        QTest::newRow("opened 1") << 1 << -1 << 1;
        QTest::newRow("opened 2") << 2 << -1 << 2;
        QTest::newRow("0 picked 2") << 0 << 2 << 2;
        QTest::newRow("2 picked 0") << 2 << 0 << 0;
        QTest::newRow("2 picked 1") << 2 << 1 << 1;
    }

    void page1Captions()
    {
        QFETCH(int, opened);
        QFETCH(int, picked);
        QFETCH(int, edition);
        Settings s;
        s.SuplentVersion = opened;
        // 14 differs from the 10 that edition 2 sets, so the last check can tell them apart. The
        // value is not restored on leaving: opened in edition 2 and switched to 0, the field still
        // shows 10.
        s.FontSizeSup5NameDiplPrj = 14;
        Dialog d(s);
        if (picked >= 0)
            d.item(QStringLiteral("rgSuplentVersion"), picked)->click();
        const bool e2 = edition == 2;
        QCOMPARE(d.group(QStringLiteral("gbRightSup"))->title(),
                 e2 ? QStringLiteral(" Расстояния между строками ")
                    : QStringLiteral(" Сдвиг всей правой части 1-ой страницы Приложения "));
        QCOMPARE(d.caption(QStringLiteral("sedDeltaXRightSup"))->text(),
                 e2 ? QStringLiteral("_deltaLine0") : QStringLiteral("По горизонтали:"));
        QCOMPARE(d.caption(QStringLiteral("sedDeltaYRightSup"))->text(),
                 e2 ? QStringLiteral("_deltaH1") : QStringLiteral("По вертикали:"));
        // Field and caption are checked together, since hiding one of them alone would leave a
        // stray label or a field without a name. The field is also disabled, not merely hidden.
        for (const QString &line : {QStringLiteral("sedDeltaLine1"), QStringLiteral("sedDeltaLine2")}) {
            QCOMPARE(d.spin(line)->isHidden(), !e2);
            QCOMPARE(d.spin(line)->isEnabled(), e2);
            QCOMPARE(d.caption(line)->isHidden(), !e2);
        }
        if (e2) {
            QCOMPARE(d.caption(QStringLiteral("sedDeltaLine1"))->text(), QStringLiteral("_deltaLine"));
            QCOMPARE(d.caption(QStringLiteral("sedDeltaLine2"))->text(), QStringLiteral("_deltaH2"));
        }
        // These lists are indexed with the bool e2: place 0 holds the caption for editions 0 and
        // 1, place 1 the one for edition 2.
        const QStringList left1{"Сдвиг по вертикали со строки 'Поступил(а)':", "Сдвиг после строки 'Серия и номер':"};
        const QStringList left2{"Сдвиг по вертикали со строки 'Специализация':", "Сдвиг строки 'Приложение содержит':"};
        const QStringList left3{"Сдвиг со строки 'Производственная практика':",
                                "Со строки 'Освоена осн. професс. образ. прогр.':"};
        const QStringList left4{"Со строки 'выпускная квалификационная работа':",
                                "Со строки 'Док-т о предш. уровне образования':"};
        const QStringList right2{"Со строки 'Присваивается квалификация':", "Со строки 'Нормативный срок обучения':"};
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYLeft1Sup1"))->text(), left1[e2]);
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYLeft2Sup1"))->text(), left2[e2]);
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYLeft3Sup1"))->text(), left3[e2]);
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYLeft4Sup1"))->text(), left4[e2]);
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYLeft5Sup1"))->text(),
                 QStringLiteral("Со строки 'Итоговый экзамен по отд. дисцип-ам':"));
        // This line does not apply in edition 2: the caption keeps its text, but it is greyed out
        // together with the field rather than hidden.
        QCOMPARE(d.spin(QStringLiteral("seMidDeltaYLeft5Sup1"))->isEnabled(), !e2);
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYLeft5Sup1"))->isEnabled(), !e2);
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYRight1Sup1"))->text(),
                 QStringLiteral("Со строки 'Решение гос. аттестац. комиссии':"));
        QCOMPARE(d.caption(QStringLiteral("seMidDeltaYRight2Sup1"))->text(), right2[e2]);
        // The shift of the signature behaves the other way round and appears in edition 2 alone.
        QCOMPARE(d.spin(QStringLiteral("seDeltaYsign2"))->isHidden(), !e2);
        QCOMPARE(d.caption(QStringLiteral("seDeltaYsign2"))->isHidden(), !e2);
        QCOMPARE(d.caption(QStringLiteral("seDeltaYsign2"))->text(), QStringLiteral("Сдвиг подписи:"));
        // Edition 2 switches off the left-half sizes as whole groups, so the fields in them are
        // disabled along with their box.
        QCOMPARE(d.group(QStringLiteral("SetGBoxSup1Left"))->isEnabled(), !e2);
        QCOMPARE(d.group(QStringLiteral("gbSupNPOLeft"))->isEnabled(), !e2);
        // Edition 2 sets the qualification-work size to 10, on opening or when picked.
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeSup5NameDiplPrj"))->value(), opened == 2 || e2 ? 10 : 14);
    }

    void academCaptions_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QStringList>("captions");
        const QStringList e01{"Сдвиг всей правой части по горизонтали:", "Сдвиг всей правой части по вертикали:",
                              "Размер шрифта 3-ей колонки (с оценками):"};
        // Opening in edition 2 and picking it later give slightly different texts: the first
        // caption ends in "обр." here and in "образ" in the next list. The difference is part of
        // what is expected, so the lists cannot be merged.
        const QStringList e2Opening{"Сдвиг со строки 'Предыдущий документ об обр.'", "Сдвиг со строки 'Поступил(а)'",
                                    "Сдвиг со строки 'Завершил(а) обучение'"};
        const QStringList e2Picked{"Сдвиг со строки 'Предыдущий документ об образ'", "Сдвиг со строки 'Поступил(а)'",
                                   "Сдвиг со строки 'Завершил(а) обучение'"};
        QTest::newRow("opened 0") << 0 << -1 << e01;
        QTest::newRow("opened 1") << 1 << -1 << e01;
        QTest::newRow("opened 2") << 2 << -1 << e2Opening;
        QTest::newRow("0 picked 2") << 0 << 2 << e2Picked;
        QTest::newRow("1 picked 2") << 1 << 2 << e2Picked;
        // Going back from edition 2 must restore all three captions of editions 0 and 1, including
        // the one that calls the value a font size.
        QTest::newRow("2 picked 0") << 2 << 0 << e01;
        QTest::newRow("2 picked 1") << 2 << 1 << e01;
    }

    void academCaptions()
    {
        QFETCH(int, opened);
        QFETCH(int, picked);
        QFETCH(QStringList, captions);
        Settings s;
        s.SuplentVersion = opened;
        Dialog d(s);
        if (picked >= 0)
            d.item(QStringLiteral("rgSuplentVersion"), picked)->click();
        QCOMPARE(d.caption(QStringLiteral("sedDeltaXRightAcademSup4"))->text(), captions[0]);
        QCOMPARE(d.caption(QStringLiteral("sedDeltaYRightAcademSup4"))->text(), captions[1]);
        QCOMPARE(d.caption(QStringLiteral("sedFontSizeCol3Academ"))->text(), captions[2]);
    }

    // The certificate supplement's captions follow the edition it was opened in.
    void certSupplementCaptions_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QStringList>("captions");
        const QStringList e01{"2 колонка", "3 колонка", "Сдвиг всей правой части по горизонтали:",
                              "Сдвиг всей правой части по вертикали:", "Размер шрифта 3-ей колонки (с оценками):"};
        // The second text is empty: in edition 2 the field "UpDownSetDeltaXCol73" has a label, but
        // one without any text.
        const QStringList e2{"Сдвиг серии и №", "", "Сдвиг со строки 'Наименование учеб. заведения'",
                             "Сдвиг со строки 'Решение аттестац. комиссии'",
                             "Сдвиг со строки 'Предыдущий документ об обр.'"};
        QTest::newRow("opened 0") << 0 << -1 << e01;
        QTest::newRow("opened 2") << 2 << -1 << e2;
        // The rows with a pick expect the captions of the edition the dialog was opened in. This
        // is where the certificate supplement differs from the academic tab, whose captions change
        // with the pick.
        QTest::newRow("0 picked 2") << 0 << 2 << e01;
        QTest::newRow("2 picked 1") << 2 << 1 << e2;
    }

    void certSupplementCaptions()
    {
        QFETCH(int, opened);
        QFETCH(int, picked);
        QFETCH(QStringList, captions);
        Settings s;
        s.SuplentVersion = opened;
        Dialog d(s);
        if (picked >= 0)
            d.item(QStringLiteral("rgSuplentVersion"), picked)->click();
        const QStringList names{"UpDownSetDeltaXCol72", "UpDownSetDeltaXCol73", "sedDeltaXRightCertSup7",
                                "sedDeltaYRightCertSup7", "sedFontSizeCol3Cert"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(d.caption(names[i])->text(), captions[i]);
    }

    // Each centring box stands for its own alignment code.
    void centring_data()
    {
        QTest::addColumn<QString>("box");
        // All ten centring boxes get a row. The test unticks one at a time, which shows that no
        // two of them share a setting.
        for (const char *name : {"cbTown", "cbSchool", "cbStudent", "cbBirthDay", "cbAudTime", "cbAdjustLinesRight",
                                 "cbAdjustLinesSup1", "cbAdjustLinesSup5", "cbAdjustLinesSup4", "cbAdjustLinesSup7"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void centring()
    {
        QFETCH(QString, box);
        // cbTown -> AdjustTown, cbAdjustLinesSup4 -> AdjustLinesSup4.
        const QString key = box == QLatin1String("cbAdjustLinesRight") ? QStringLiteral("AdjustLinesSupRight")
                            : box.startsWith(QLatin1String("cbAdjust")) ? box.mid(2)
                                                                         : QStringLiteral("Adjust") + box.mid(2);
        Settings s; // every line centred
        const Settings before = s;
        {
            Dialog d(s);
            d.check(box)->setChecked(false);
            d.ok();
        }
        // The two grade-column keys change as well, as they do for edition 2 in untouchedOk_data.
        // The key of the box comes last because the list follows the table.
        QCOMPARE(changedKeys(before, s),
                 QStringList({"FontSizeColumn3Academ", "FontSizeColumn3Cert", key}));
        // This box stands for four codes at once, so the entire array must have been cleared and
        // not just its first place.
        if (key == QLatin1String("AdjustLinesSupRight"))
            QCOMPARE(s.AdjustLinesSupRight, (std::array<int, 4>{0, 0, 0, 0}));
        // Opens a second dialog on the stored settings, which checks the way back: what was
        // written must be read as the same state of the boxes.
        Dialog again(s);
        for (QCheckBox *b : again.dialog.findChildren<QCheckBox *>()) {
            // These three boxes are ordinary options without an alignment code, so the rule below
            // does not hold for them.
            if (b->objectName() == QLatin1String("cbPosTab") || b->objectName() == QLatin1String("cbFontYcorr")
                || b->objectName() == QLatin1String("cbEachSaveSet"))
                continue;
            // True for all centring boxes except the one that was cleared, so a neighbour that
            // lost its tick is found too.
            QCOMPARE(b->isChecked(), b->objectName() != box);
        }
    }

    // Only the code 2 counts as centred; the right half follows its first code.
    void centringCodes()
    {
        Settings s;
        // 1 and 3 lie on either side of the code 2, so a test for "not zero" or "at least 2" would
        // be caught by one of them.
        s.AdjustTown = 1;
        s.AdjustSchool = 3;
        s.AdjustLinesSupRight = {2, 0, 0, 0};
        Dialog d(s);
        QVERIFY(!d.check(QStringLiteral("cbTown"))->isChecked());
        QVERIFY(!d.check(QStringLiteral("cbSchool"))->isChecked());
        QVERIFY(d.check(QStringLiteral("cbAdjustLinesRight"))->isChecked());
        d.ok();
        // OK reduces the codes to two values: an unticked box is stored as 0 even if another code
        // such as 1 or 3 was there before.
        QCOMPARE(s.AdjustTown, 0);
        QCOMPARE(s.AdjustSchool, 0);
        // The box was ticked because the first code is 2, and OK then writes 2 to all four places.
        // Mixed codes do not survive.
        QCOMPARE(s.AdjustLinesSupRight, (std::array<int, 4>{2, 2, 2, 2}));
    }

    void generalChoices()
    {
        Settings s;
        // Each option starts at the opposite of what it is changed to, so an option that was not
        // read or not stored shows up in either half of the test.
        s.SaveStyle = 1;
        s.FontYcorr = true;
        s.EachSaveSet = false;
        Dialog d(s);
        QCOMPARE(d.itemIndex(QStringLiteral("rgSaveStyle")), 1);
        QVERIFY(d.check(QStringLiteral("cbFontYcorr"))->isChecked());
        QVERIFY(!d.check(QStringLiteral("cbEachSaveSet"))->isChecked());
        d.item(QStringLiteral("rgSaveStyle"), 0)->click();
        d.check(QStringLiteral("cbFontYcorr"))->setChecked(false);
        d.check(QStringLiteral("cbEachSaveSet"))->setChecked(true);
        d.ok();
        QCOMPARE(s.SaveStyle, 0);
        QVERIFY(!s.FontYcorr);
        QVERIFY(s.EachSaveSet);
    }

    void mirroredSpinEdits_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("town") << QStringLiteral("sedFontSizeSup1Town") << QStringLiteral("sedFontSizeSup5Town");
        QTest::newRow("school") << QStringLiteral("sedFontSizeSup1School") << QStringLiteral("sedFontSizeSup5School");
        QTest::newRow("symbols") << QStringLiteral("seMaxSymbols") << QStringLiteral("seMaxSymbolsDbl");
    }

    void mirroredSpinEdits()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        Settings s;
        Dialog d(s);
        // 13 and 17 are within 3 to 20 as well as 1 to 500, so the same numbers work for all three
        // pairs without being cut off at a bound.
        d.spin(first)->setValue(13);
        QCOMPARE(d.spin(second)->value(), 13);
        // Changing the second field after the first checks the link in the other direction. The
        // number is a new one, because setting 13 again would change nothing.
        d.spin(second)->setValue(17);
        QCOMPARE(d.spin(first)->value(), 17);
        // Typing counts as well.
        d.spin(second)->findChild<QLineEdit *>()->selectAll();
        // The selected text is replaced by the keys; without the selection the digits would be
        // added to the 17. The first field must already follow here, before the focus moves or OK
        // is pressed.
        QTest::keyClicks(d.spin(second)->findChild<QLineEdit *>(), QStringLiteral("11"));
        QCOMPARE(d.spin(first)->value(), 11);
    }

    // What the user leaves in a field: an erased or non-numeric text is the lower
    // bound, a number past a bound the bound.
    void typedText_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("erased font size") << "sedFontSizeDiplomQualify" << "FontSizeDiplomQualify" << "" << 3;
        // An erased shift becomes -500 and not 0, because the rule takes the lower bound of the
        // range whatever the field means.
        QTest::newRow("erased shift") << "UpDownSetDeltaX2" << "DeltaX2" << "" << -500;
        // A minus alone is what remains when a user stops in the middle of a negative number. It
        // counts as no number.
        QTest::newRow("lone minus") << "seMidDeltaYCert2" << "midDeltaYCert2" << "-" << -500;
        QTest::newRow("letters") << "sedDoubleStrDeltaY2" << "DoubleStrDeltaY2" << "abc" << -10;
        QTest::newRow("too big") << "sedFontSizeSup7Qualify" << "FontSizeSup7Qualify" << "45" << 20;
        QTest::newRow("too small") << "sedDoubleStrForEach1" << "DoubleStrForEach1" << "1" << 2;
        // Shows that a valid entry is not touched by the rules for the others.
        QTest::newRow("plain number") << "UpDownSetDeltaX4" << "DeltaX4" << "-37" << -37;
    }

    void typedText()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        int Settings::*member = integerMember(key);
        QVERIFY(member);
        Settings s;
        // 5 is not the expected result of any row, so an entry that was ignored cannot pass by
        // accident.
        s.*member = 5;
        Dialog d(s);
        SpinEdit *e = d.spin(control);
        // Puts the text in directly, because setText() is not held back by the validator of the
        // field. Simulated key presses would be: the letters would not arrive at all.
        e->findChild<QLineEdit *>()->setText(typed);
        // Asks for the value the current text stands for while the dialog is still open, so the
        // rule is checked apart from the storing.
        QCOMPARE(e->currentValue(), stored);
        d.ok();
        QCOMPARE(s.*member, stored);
        // After OK the field itself shows the corrected number and no longer the text that was
        // typed.
        QCOMPARE(e->text(), QString::number(stored));
    }

    // A mirrored field erased: both show, and store, the lower bound.
    void erasedMirroredField()
    {
        Settings s;
        s.FontSizeSupTown = 12;
        Dialog d(s);
        // Cleared in the second field of the pair, so that the first one has to learn about it.
        // Both store the same key, and a first field still holding 12 would contradict the 3.
        d.spin(QStringLiteral("sedFontSizeSup5Town"))->findChild<QLineEdit *>()->clear();
        d.ok();
        QCOMPARE(s.FontSizeSupTown, 3);
        QCOMPARE(d.spin(QStringLiteral("sedFontSizeSup1Town"))->value(), 3);
    }

    void arrowsKeepToTheRange()
    {
        Settings s;
        // 98 is one step of 2 below the upper bound, so the first press lands exactly on 100 and
        // the second one would go beyond it.
        s.DoubleStrForEach1 = 98;
        Dialog d(s);
        SpinEdit *e = d.spin(QStringLiteral("sedDoubleStrForEach1"));
        e->stepUp();
        QCOMPARE(e->value(), 100);
        e->stepUp();
        // The value stops at the bound and does not wrap round to 2; the same is checked at the
        // lower end.
        QCOMPARE(e->value(), 100);
        e->setValue(2);
        e->stepDown();
        QCOMPARE(e->value(), 2);
        e->stepUp();
        QCOMPARE(e->value(), 4);
    }

    // OK keeps what the dialog shows; "Отмена", Esc and the window's close button leave
    // every setting as it was, even after an edition was picked (which the dialog
    // applies at once).
    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("kept");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Отмена") << "cancel" << false;
        QTest::newRow("Esc") << "escape" << false;
        QTest::newRow("window's close button") << "close" << false;
    }
    void waysOut()
    {
        QFETCH(QString, way);
        QFETCH(bool, kept);
        Settings s;
        s.SuplentVersion = 0;
        s.DiplomDeltaX = 3;
        // A full copy, because the ways that cancel must restore the whole object and not just the
        // two members changed here.
        const Settings before = s;
        Dialog d(s);
        d.dialog.show();
        // Esc and the close button act on a real window, so the test waits until it is exposed on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        QVERIFY(d.dialog.windowFlags() & Qt::WindowCloseButtonHint);
        // Two kinds of change are made: this one waits in the field until OK, while the pick in
        // the next line is written to the settings at once. Cancelling has to drop the first and
        // undo the second.
        d.spin(QStringLiteral("UpDownSetDiplomDeltaX"))->setValue(7);
        d.dialog.findChild<QRadioButton *>(QStringLiteral("rgSuplentVersion2"))->click();
        // Confirms that there is something to undo. Without it the final comparison could pass
        // simply because the pick had not reached the settings.
        QCOMPARE(s.SuplentVersion, 2);
        if (way == QLatin1String("ok"))
            d.ok();
        else if (way == QLatin1String("cancel"))
            d.dialog.findChild<QPushButton *>(QStringLiteral("BitBtnCancel"))->click();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(&d.dialog, Qt::Key_Escape);
        else
            QVERIFY(d.dialog.close());
        QVERIFY(!d.dialog.isVisible());
        // Distinguishes the ways out for the caller: OK is the one that reports Accepted, the
        // other three report Rejected.
        QCOMPARE(d.dialog.result(), int(kept ? QDialog::Accepted : QDialog::Rejected));
        if (kept) {
            QCOMPARE(s.DiplomDeltaX, 7);
            QCOMPARE(s.SuplentVersion, 2);
        } else {
            // Compares the complete settings, so a side effect of the edition pick, such as
            // another layout or other column shifts, would be noticed as well.
            QVERIFY(s == before);
        }
    }

    // Beside every shift its length on paper, along the axis it moves in the edition
    // shown; a font size has none.
    void shiftsInMillimetres_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("shown");
        QTest::newRow("across") << 0 << "UpDownSetDiplomDeltaX" << 7 << "7 ед. ≈ 1,95 мм";
        // The same 7 units are shorter down the page than across it. From the rows, a unit is
        // about 0.279 mm across (60 units are 16.75) and about 0.277 mm down (100 units are
        // 27.72), so 7 give 1.95 and 1.94.
        QTest::newRow("down") << 0 << "UpDownSetDiplomDeltaY" << 7 << "7 ед. ≈ 1,94 мм";
        // The sign appears on both sides of the text, and the length is rounded to two places with
        // a decimal comma.
        QTest::newRow("negative") << 0 << "UpDownSetDeltaXCol2" << -60 << "-60 ед. ≈ -16,75 мм";
        QTest::newRow("line shift") << 2 << "seMidDeltaYCert2" << 100 << "100 ед. ≈ 27,72 мм";
        QTest::newRow("right half across, editions 0-1") << 0 << "sedDeltaXRightSup" << 10 << "10 ед. ≈ 2,79 мм";
        // The same field as in the row above with another result: in edition 2 it holds a line
        // spacing and is measured down the page, hence 2.77 and not 2.79.
        QTest::newRow("a spacing down in edition 2") << 2 << "sedDeltaXRightSup" << 10 << "10 ед. ≈ 2,77 мм";
        QTest::newRow("font size, editions 0-1") << 0 << "sedFontSizeCol3Academ" << 10 << "";
        QTest::newRow("a shift in edition 2") << 2 << "sedFontSizeCol3Academ" << 10 << "10 ед. ≈ 2,77 мм";
    }
    void shiftsInMillimetres()
    {
        QFETCH(int, edition);
        QFETCH(QString, spin);
        QFETCH(int, units);
        QFETCH(QString, shown);
        Settings s;
        s.SuplentVersion = edition;
        Dialog d(s);
        d.spin(spin)->setValue(units);
        auto *mm = d.dialog.findChild<QLabel *>(QStringLiteral("mm") + spin);
        // The label is expected to exist even where no length applies. For a font size it is there
        // with an empty text.
        QVERIFY(mm);
        QCOMPARE(mm->text(), shown);
    }

    // Every tab in every edition is tidy: no two shown controls overlap, no caption
    // is cut off, nothing sticks out of its tab. A screenshot of each is left in
    // the temporary folder ("suplent-settings") to look at.
    void tidyTabs_data()
    {
        QTest::addColumn<int>("edition");
        for (int e = 0; e <= 2; ++e)
            QTest::addRow("edition %d", e) << e;
    }

    void tidyTabs()
    {
        QFETCH(int, edition);
        // A fixed folder under the system's temporary path, not a QTemporaryDir, so the pictures
        // are still there after the run. A later run writes to the same names.
        const QString dir = QDir::tempPath() + QStringLiteral("/suplent-settings");
        QDir().mkpath(dir);
        Settings s;
        s.SuplentVersion = edition;
        // Layout 2 is the one that enables the group for the doubled rows, so the pictures show
        // its fields in their active state.
        s.mode_N_Discipl = 2;
        Dialog d(s);
        d.dialog.show();
        // Sizes and positions are final only after the window has been laid out, so nothing is
        // measured before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        auto *tabs = d.dialog.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        // Every tab caption is shown whole, on two lines of tabs as wide as the pages.
        auto *rows = d.dialog.findChild<TabRows *>();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->width(), tabs->width());
        for (int t = 0; t < tabs->count(); ++t) {
            QVERIFY(rows->rect().contains(rows->tabRect(t)));
            // The width of a tab is compared with the width of its text in the font of the tab
            // row, so a shortened caption is found on any system font.
            QVERIFY(rows->tabRect(t).width() >= rows->fontMetrics().horizontalAdvance(tabs->tabText(t)));
        }
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            // Switching the tab leaves layout and paint events in the queue. They have to be
            // handled before the geometry is read, or it may still be that of the previous state.
            QCoreApplication::processEvents();
            QWidget *page = tabs->widget(t);
            const QString where = QStringLiteral("edition %1, %2").arg(edition).arg(page->objectName());
            QList<QWidget *> controls;
            for (QWidget *w : page->findChildren<QWidget *>()) {
                // isVisibleTo() leaves out the controls this edition hides. The line edits are
                // skipped because they lie inside their spin boxes and would be reported as
                // overlapping them.
                if (!w->isVisibleTo(page) || qobject_cast<QLineEdit *>(w))
                    continue;
                // Group boxes and plain containers are not collected, since they enclose other
                // controls by design and would overlap all of them.
                if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QSpinBox *>(w))
                    controls << w;
            }
            // Keeps the test from passing on nothing: with an empty list the loops below would
            // have no work and report no fault.
            QVERIFY(controls.size() >= 3);
            // Controls sit in different group boxes and have positions relative to these. Mapping
            // them all to the page makes the rectangles comparable.
            auto rectIn = [page](QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
            for (QWidget *w : controls) {
                QVERIFY2(page->rect().contains(rectIn(w)),
                         qPrintable(where + QStringLiteral(": %1 outside the tab").arg(w->objectName())));
                if (auto *label = qobject_cast<QLabel *>(w))
                    QVERIFY2(label->width() >= label->sizeHint().width(),
                             qPrintable(where + QStringLiteral(": caption %1 cut off").arg(label->objectName())));
                if (auto *button = qobject_cast<QAbstractButton *>(w))
                    QVERIFY2(button->width() >= button->sizeHint().width(),
                             qPrintable(where + QStringLiteral(": %1 cut off").arg(button->objectName())));
            }
            for (qsizetype i = 0; i < controls.size(); ++i)
                for (qsizetype j = i + 1; j < controls.size(); ++j)
                    QVERIFY2(!rectIn(controls[i]).intersects(rectIn(controls[j])),
                             qPrintable(where + QStringLiteral(": %1 overlaps %2")
                                                    .arg(controls[i]->objectName(), controls[j]->objectName())));
            // Edition, tab number and page name make the file name unique, for example
            // "e2-0-tsMain.png".
            const QString file =
                QStringLiteral("%1/e%2-%3-%4.png").arg(dir).arg(edition).arg(t).arg(page->objectName());
            // Takes the whole dialog with the current tab, and a picture that cannot be written
            // fails the test.
            QVERIFY(d.dialog.grab().save(file));
        }
        d.ok();
    }

    // Run(): modal until OK; Enter presses the default button.
    void runUntilOk()
    {
        Settings s;
        s.DiplomDeltaX = 12;
        // Queued before Run() is called, because that call does not return until the dialog is
        // closed. The zero timer fires inside the event loop of the dialog, where the lambda can
        // operate it.
        QTimer::singleShot(0, [] {
            // Run() creates the dialog itself, so the test has no pointer to it and asks the
            // application for the active modal window. The cast gives null if that is something
            // else.
            auto *dialog = qobject_cast<TSettings *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<SpinEdit *>(QStringLiteral("UpDownSetDiplomDeltaX"))->setValue(-3);
            // Return goes to the OK button directly and ends the modal loop, which lets Run() come
            // back to the test.
            QTest::keyClick(dialog->findChild<QPushButton *>(QStringLiteral("BitBtnOK")), Qt::Key_Return);
        });
        TSettings::Run(s, TSettings::MenuPage, nullptr, [](QWidget *, const QString &) {});
        // Shows that Run() works on the caller's object: the value set inside the modal dialog has
        // replaced the 12.
        QCOMPARE(s.DiplomDeltaX, -3);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after
// the class because Q_OBJECT is used in a source file, where the generated code must see the full
// class definition.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
