// The converter's window driven headless: start-up from the settings, the
// folder fields, the questions before a walk and the walk itself.
#include "converter/widgets/controls.h"
#include "converter/widgets/supconvform.h"
#include "settings/settings.h"

#include "../testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace supconv;

namespace {

// Builds CR LF text in which the number of lines is what counts: whether a source is long enough
// for its version's rule decides between a converted file and an empty one.
QByteArray lines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "line " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Searches the group's children at any depth and keeps the order findChildren returns, because
// captions() compares the result as an ordered list.
QStringList radioTexts(const RadioGroup *group)
{
    QStringList texts;
    for (const QRadioButton *button : group->findChildren<QRadioButton *>())
        texts << button->text();
    return texts;
}

// Records every message the window would have shown and answers questions.
struct PromptLog {
    QStringList information;
    QStringList questions;
    QStringList errors;
    // One reply serves all the questions of a run, so a test that wants a refusal must set this
    // before it starts the conversion.
    bool answer = true;

    // The three handlers capture this log by pointer. It therefore has to stay alive, at the same
    // address, for as long as the form may still call them. Since nothing opens on screen, a
    // headless run does not wait for a click.
    Prompts prompts()
    {
        Prompts p;
        p.information = [this](QWidget *, const QString &text) { information << text; };
        p.question = [this](QWidget *, const QString &text) {
            questions << text;
            return answer;
        };
        p.error = [this](QWidget *, const QString &text) { errors << text; };
        return p;
    }
};

// Finds a widget by object name and type together, so a renamed widget and one whose class has
// changed both end here. qFatal aborts the run and names the widget, which lets callers use the
// result without a null check.
template <typename T> T *child(QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

} // namespace

// Each test slot builds its own form, so widget state does not carry over between tests. A slot
// ending in _data fills the rows for the slot of the same name, which then runs once per row.
class TestSupConvForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUp_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("shown"); // item indexes of the three groups
        using V = QList<int>;
        QTest::newRow("defaults") << 0 << 0 << 0 << V{0, 0, 0};
        QTest::newRow("values") << 1 << 1 << 4 << V{1, 1, 4};
        // The edition group has two buttons, indexes 0 and 1, while the setting can also be 2.
        // Edition 2 therefore selects index 1.
        QTest::newRow("edition 2 shows the last item") << 2 << 0 << 3 << V{1, 0, 3};
        // Values above the range fall back to the last button, so style 7 gives 1 and mode 9 gives
        // 4. The negative edition -5 gives -1, which means no button is selected.
        QTest::newRow("out of range") << -5 << 7 << 9 << V{-1, 1, 4};
    }
    void startUp()
    {
        QFETCH(int, edition);
        QFETCH(int, style);
        QFETCH(int, mode);
        QFETCH(QList<int>, shown);
        QTemporaryDir dir;
        ConverterSettings settings;
        settings.suplentVersion = edition;
        settings.saveStyle = style;
        settings.lineMode = mode;
        // Derived from the mode so that the row count and the selected mode agree, as they do in
        // settings read from a file.
        settings.gridLines = GridLineCount(mode);
        // The folder is passed with a trailing slash, but the checks below expect it without one.
        // Left in place, the slash would turn the proposed output into a hidden ".New" inside the
        // input folder instead of a sibling beside it.
        TSupConvForm form(dir.path() + '/', settings);
        QCOMPARE((QList<int>{child<RadioGroup>(form, "rgSuplentVersion")->itemIndex(),
                             child<RadioGroup>(form, "rgSaveStyle")->itemIndex(),
                             child<RadioGroup>(form, "SetRGoxSup")->itemIndex()}),
                 shown);
        QCOMPARE(child<FolderEdit>(form, "deSupFileDirectoryIn")->text(), dir.path());
        QCOMPARE(child<FolderEdit>(form, "deSupFileDirectoryIn")->startFolder(), dir.path());
        QCOMPARE(child<FolderEdit>(form, "deSupFileDirectoryOut")->text(), dir.path() + ".New");
        QCOMPARE(child<FolderEdit>(form, "deSupFileDirectoryOut")->startFolder(), dir.path() + ".New");
        QVERIFY(child<QCheckBox>(form, "cbRecursive")->isChecked());
        QCOMPARE(child<QComboBox>(form, "cbSupVersion")->currentIndex(), 6);
    }

    // An installed converter proposes no folder (its own, /usr/bin, holds no data
    // files and /usr/bin.New cannot be written): both pickers open at home, and
    // converting first asks for the folders.
    void noStartFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // Has to happen before the form is built, because QDir takes the home folder from HOME on
        // Unix and the pickers get their start folders from it.
        qputenv("HOME", QFile::encodeName(home.path()));
        TSupConvForm form{QString(), ConverterSettings()};
        PromptLog log;
        form.setPrompts(log.prompts());
        auto *in = child<FolderEdit>(form, "deSupFileDirectoryIn");
        auto *out = child<FolderEdit>(form, "deSupFileDirectoryOut");
        QVERIFY(in->text().isEmpty());
        QVERIFY(out->text().isEmpty());
        QCOMPARE(in->startFolder(), home.path());
        QCOMPARE(out->startFolder(), home.path());
        form.sbtCopyToSupListsClick();
        QCOMPARE(log.information, QStringList{QStringLiteral("Укажите каталог с файлами до конвертации.")});
        // An empty input name plus the suffix would give the relative path ".New" in the working
        // directory. Its absence shows that the click stopped before any folder was made.
        QVERIFY(!QFileInfo::exists(QStringLiteral(".New")));

        // A folder picked there: the output folder beside it, as always.
        const QString data = home.filePath(QStringLiteral("Архив"));
        in->setText(data);
        QCOMPARE(out->text(), data + QStringLiteral(".New"));
        // Cleared after the input was set, since setting the input fills this field again. Now the
        // input is given and only the output is missing, which leads to the second message.
        out->clear();
        form.sbtCopyToSupListsClick();
        // The message from the first click is still in the list, so only the newest entry is
        // compared.
        QCOMPARE(log.information.constLast(), QStringLiteral("Укажите каталог для файлов после конвертации."));
        qputenv("HOME", oldHome);
    }

    void captions()
    {
        TSupConvForm form(QStringLiteral("/tmp"), ConverterSettings());
        form.show();
        // isVisible() is true only for widgets whose window is shown, so the visibility checks
        // below mean nothing until the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Конвертер файлов Suplent"));
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(form.width() >= 322 && form.height() >= 259);
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        const auto *edition = child<RadioGroup>(form, "rgSuplentVersion");
        // The edition group exists and carries its captions but is hidden. Its title and buttons
        // are still checked because its index is set from the settings and changes the row choice.
        QVERIFY(!edition->isVisible());
        QCOMPARE(edition->title(), QStringLiteral(" Версия Диплома и Приложения к диплому "));
        QCOMPARE(radioTexts(edition), (QStringList{"2000 - 2007", "2008"}));
        const auto *style = child<RadioGroup>(form, "rgSaveStyle");
        QVERIFY(style->isVisible());
        QCOMPARE(style->title(), QStringLiteral(" Способ хранения строк предметов с часами и оценками "));
        QCOMPARE(radioTexts(style), (QStringList{"Колонками", "Строками"}));
        QCOMPARE(radioTexts(child<RadioGroup>(form, "SetRGoxSup")),
                 (QStringList{"54 строки", "62 строки", "58 строк (сдвоенные)", "54 строки (2010)", "94 строки"}));
        QCOMPARE(child<QLabel>(form, "lDirIn")->text(), QStringLiteral("Каталог расположения файлов до конвертации:"));
        QCOMPARE(child<QLabel>(form, "lDirOut")->text(),
                 QStringLiteral("Каталог расположения файлов после конвертации:"));
        QCOMPARE(child<QCheckBox>(form, "cbRecursive")->text(), QStringLiteral("Конвертировать рекурсивно"));
        QCOMPARE(child<QLabel>(form, "lbSupVersion")->text(), QStringLiteral("Конвертировать файлы из версии:"));
        const auto *versions = child<QComboBox>(form, "cbSupVersion");
        QVERIFY(!versions->isEditable());
        QStringList items;
        for (int i = 0; i < versions->count(); ++i)
            items << versions->itemText(i);
        // The order matters as much as the wording, since the conversion takes the version from
        // the selected index: convert() below picks index 0 and gets the 4.1.2 layout.
        QCOMPARE(items, (QStringList{"Версия 4.1.2", "Версия 4.2.2", "Версия 4.2.3.338", "Версия 4.2.3.340",
                                     "Версия 4.2.3.344", "Истина где-то рядом", "Версия 5.0.2.367"}));
        QCOMPARE(child<QPushButton>(form, "sbtCopyToSupLists")->text(), QStringLiteral("Конвертировать"));
        QVERIFY(child<FolderEdit>(form, "deSupFileDirectoryIn")->browseAction()->isVisible());
        QVERIFY(child<FolderEdit>(form, "deSupFileDirectoryOut")->browseAction()->isVisible());
    }

    void outputFollowsInput()
    {
        TSupConvForm form(QStringLiteral("/tmp"), ConverterSettings());
        auto *in = child<FolderEdit>(form, "deSupFileDirectoryIn");
        auto *out = child<FolderEdit>(form, "deSupFileDirectoryOut");
        // Set before the input to show that a new input folder replaces even an output folder
        // chosen by hand. To keep a different output, it must be entered after the input, as
        // writeFailureShown() does.
        out->setText(QStringLiteral("/elsewhere"));
        in->setText(QStringLiteral("/data/Студенты"));
        QCOMPARE(out->text(), QStringLiteral("/data/Студенты.New"));
        QCOMPARE(out->startFolder(), QStringLiteral("/data/Студенты.New"));
        QCOMPARE(in->startFolder(), QStringLiteral("/data/Студенты"));
    }

    void editionOneChoosesDoubledRows()
    {
        TSupConvForm form(QStringLiteral("/tmp"), ConverterSettings());
        // Changing the edition moves the row choice to index 2, the 58 doubled rows. Start-up does
        // not force this: the "values" row of startUp_data() has edition 1 and still shows mode 4.
        child<RadioGroup>(form, "rgSuplentVersion")->setItemIndex(1);
        QCOMPARE(child<RadioGroup>(form, "SetRGoxSup")->itemIndex(), 2);
    }

    void missingInput()
    {
        QTemporaryDir dir;
        PromptLog log;
        TSupConvForm form(dir.path(), ConverterSettings());
        form.setPrompts(log.prompts());
        child<FolderEdit>(form, "deSupFileDirectoryIn")->setText(dir.filePath("none"));
        // A real click instead of a direct call to the slot, so the connection between the button
        // and the conversion is covered too.
        QTest::mouseClick(child<QPushButton>(form, "sbtCopyToSupLists"), Qt::LeftButton);
        QCOMPARE(log.information, QStringList{"Указанный каталог с файлами отсутствует!"});
        QVERIFY(log.questions.isEmpty());
        // The input folder is checked before anything is created, so a mistyped name leaves no
        // stray output folder behind.
        QVERIFY(!QFileInfo::exists(dir.filePath("none.New")));
    }

    void existingOutput_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Нет") << false;
        QTest::newRow("Да") << true;
    }
    void existingOutput()
    {
        QFETCH(bool, answer);
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), lines(731));
        // This is the folder the form derives from the input "in". It must exist before the click,
        // or there would be no question to answer.
        QVERIFY(QDir().mkpath(dir.filePath("in.New")));
        PromptLog log;
        log.answer = answer;
        TSupConvForm form(dir.path(), ConverterSettings());
        form.setPrompts(log.prompts());
        child<FolderEdit>(form, "deSupFileDirectoryIn")->setText(dir.filePath("in"));
        form.sbtCopyToSupListsClick();
        QCOMPARE(log.questions, QStringList{"Указанный каталог для записи существует! Продолжить?"});
        // The expected result equals the answer itself: "no" leaves the folder without a.sup,
        // "yes" lets the walk write it.
        QCOMPARE(QFileInfo::exists(dir.filePath("in.New/a.sup")), answer);
    }

    // The walk runs with the busy cursor and the button off, keeps the window
    // repainting, refuses to close meanwhile, and ends without a message.
    void convert()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), lines(731));
        writeBytes(dir.filePath("in/sub/b.sup"), lines(100));
        writeBytes(dir.filePath("in/sub/c.sup"), lines(3));
        PromptLog log;
        ConverterSettings settings;
        // Only the row count is set here and the mode keeps its default, so the 94 rows found in
        // the output must come from this field.
        settings.gridLines = 94;
        TSupConvForm form(dir.path(), settings);
        form.setPrompts(log.prompts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        child<FolderEdit>(form, "deSupFileDirectoryIn")->setText(dir.filePath("in"));
        // With version 4.1.2 a source needs 30 lines. The files of 731 and 100 lines are
        // converted, and the one of 3 lines is written empty.
        child<QComboBox>(form, "cbSupVersion")->setCurrentIndex(0);
        auto *button = child<QPushButton>(form, "sbtCopyToSupLists");

        bool ranDuringWalk = false;
        bool busyCursor = false;
        bool buttonOff = false;
        // Starts as true, the opposite of what is expected, so the test also fails if the timer
        // never fires.
        bool closed = true;
        // Queued before the click, this runs as soon as events are next handled. The click returns
        // only when the walk is over, so the lambda can see isConverting() as true only if the
        // walk itself handles events. It captures locals by reference, which is fine because they
        // outlive the click.
        QTimer::singleShot(0, &form, [&] {
            ranDuringWalk = form.isConverting();
            busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            buttonOff = !button->isEnabled();
            closed = form.close();
        });
        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(ranDuringWalk);
        QVERIFY(busyCursor);
        QVERIFY(buttonOff);
        QVERIFY(!closed);
        QVERIFY(form.isVisible());
        // The override cursor belongs to the whole application, so one left behind would also
        // spoil the tests that follow.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(button->isEnabled());
        QVERIFY(log.information.isEmpty() && log.questions.isEmpty() && log.errors.isEmpty());
        QCOMPARE(form.lastResult().converted, 2);
        QCOMPARE(form.lastResult().writtenEmpty, 1);
        // The progress text counts the empty file as well: 2 converted plus 1 written empty makes
        // 3.
        QCOMPARE(child<QLabel>(form, "lbProgress")->text(), QStringLiteral("Обработано файлов: 3"));
        QFile a(dir.filePath("in.New/a.sup"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll().count("\r\n"), 382 + 3 * 94); // version 4.1.2, 94 grid rows
        QCOMPARE(QFileInfo(dir.filePath("in.New/sub/c.sup")).size(), 0);
    }

    void notRecursive()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/sub/b.sup"), lines(731));
        PromptLog log;
        TSupConvForm form(dir.path(), ConverterSettings());
        form.setPrompts(log.prompts());
        child<FolderEdit>(form, "deSupFileDirectoryIn")->setText(dir.filePath("in"));
        child<QCheckBox>(form, "cbRecursive")->setChecked(false);
        form.sbtCopyToSupListsClick();
        // The output folder is created even though the input's top level holds no file to convert.
        QVERIFY(QFileInfo(dir.filePath("in.New")).isDir());
        QVERIFY(!QFileInfo::exists(dir.filePath("in.New/sub")));
    }

    void writeFailureShown()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in/a.sup"), lines(731));
        // A folder with the name of the output file makes the write fail, even for a user whom
        // file permissions would not stop.
        QVERIFY(QDir().mkpath(dir.filePath("out/a.sup")));
        PromptLog log;
        TSupConvForm form(dir.path(), ConverterSettings());
        form.setPrompts(log.prompts());
        child<FolderEdit>(form, "deSupFileDirectoryIn")->setText(dir.filePath("in"));
        // The folder "out" already exists, so the form asks first. The log's default answer of
        // true lets the walk go on to the failure.
        child<FolderEdit>(form, "deSupFileDirectoryOut")->setText(dir.filePath("out"));
        form.sbtCopyToSupListsClick();
        QCOMPARE(log.errors.size(), 1);
        QVERIFY2(log.errors.first().contains(dir.filePath("out/a.sup")), qPrintable(log.errors.first()));
        // The cursor has to be restored on the failure path as well as after a normal end.
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestSupConvForm)
#include "tst_supconvform.moc"
