/*
 * Shows the converter window and runs one folder conversion at a time from it. The constructor
 * builds the controls, connects them and only then loads the start values, so the handlers react
 * to those values too. A click on the convert button turns the fields into a ConversionRequest,
 * checks it and calls RunConversion on the GUI thread; its callback comes back here to refresh the
 * progress label. The converting_ flag spans that call and holds off a second start and the
 * closing of the window. Messages go through the replaceable functions in prompts_.
 */
#include "converter/widgets/supconvform.h"

#include "converter/widgets/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace supconv {

namespace {

QString windowTitleText()
{
    return QStringLiteral("Конвертер файлов Suplent");
}

// Blocks until the user closes the box. The button text is set by hand, so it does not depend on a
// loaded Qt translation.
void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, windowTitleText(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

} // namespace

// The default set of prompts, each a modal box. The question returns true only for Yes; Enter
// picks Yes as the default button, while Escape counts as No.
Prompts Prompts::messageBoxes()
{
    Prompts prompts;
    prompts.information = [](QWidget *parent, const QString &text) {
        showBox(parent, QMessageBox::Information, text);
    };
    prompts.error = [](QWidget *parent, const QString &text) { showBox(parent, QMessageBox::Critical, text); };
    prompts.question = [](QWidget *parent, const QString &text) {
        QMessageBox box(QMessageBox::Question, windowTitleText(), text, QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    };
    return prompts;
}

} // namespace supconv

using namespace supconv;

namespace {

// Restores the normal cursor however the walk ends.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; that is why
    // copying is deleted.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A long walk repaints the window this often.
constexpr int kRepaintMs = 100;

} // namespace

TSupConvForm::TSupConvForm(const QString &startFolder, const ConverterSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings), prompts_(Prompts::messageBoxes())
{
    setObjectName(QStringLiteral("SupConvForm"));
    setWindowTitle(windowTitleText());

    rgSuplentVersion_ = new RadioGroup(QStringLiteral(" Версия Диплома и Приложения к диплому "),
                                       {QStringLiteral("2000 - 2007"), QStringLiteral("2008")}, 1, this);
    rgSuplentVersion_->setObjectName(QStringLiteral("rgSuplentVersion"));
    // Hidden but still live: its index is set at start-up and its signal still reaches the grid
    // choice.
    rgSuplentVersion_->hide();

    rgSaveStyle_ = new RadioGroup(QStringLiteral(" Способ хранения строк предметов с часами и оценками "),
                                  {QStringLiteral("Колонками"), QStringLiteral("Строками")}, 1, this);
    rgSaveStyle_->setObjectName(QStringLiteral("rgSaveStyle"));

    SetRGoxSup_ = new RadioGroup(QString(),
                                 {QStringLiteral("54 строки"), QStringLiteral("62 строки"),
                                  QStringLiteral("58 строк (сдвоенные)"), QStringLiteral("54 строки (2010)"),
                                  QStringLiteral("94 строки")},
                                 2, this);
    SetRGoxSup_->setObjectName(QStringLiteral("SetRGoxSup"));

    auto *lDirIn = new QLabel(QStringLiteral("Каталог расположения файлов до конвертации:"), this);
    lDirIn->setObjectName(QStringLiteral("lDirIn"));
    deSupFileDirectoryIn_ = new FolderEdit(this);
    deSupFileDirectoryIn_->setObjectName(QStringLiteral("deSupFileDirectoryIn"));
    lDirIn->setBuddy(deSupFileDirectoryIn_);

    auto *lDirOut = new QLabel(QStringLiteral("Каталог расположения файлов после конвертации:"), this);
    lDirOut->setObjectName(QStringLiteral("lDirOut"));
    deSupFileDirectoryOut_ = new FolderEdit(this);
    deSupFileDirectoryOut_->setObjectName(QStringLiteral("deSupFileDirectoryOut"));
    lDirOut->setBuddy(deSupFileDirectoryOut_);

    cbRecursive_ = new QCheckBox(QStringLiteral("Конвертировать рекурсивно"), this);
    cbRecursive_->setObjectName(QStringLiteral("cbRecursive"));
    cbRecursive_->setChecked(true);

    auto *lbSupVersion = new QLabel(QStringLiteral("Конвертировать файлы из версии:"), this);
    lbSupVersion->setObjectName(QStringLiteral("lbSupVersion"));
    cbSupVersion_ = new QComboBox(this);
    cbSupVersion_->setObjectName(QStringLiteral("cbSupVersion"));
    // The order is the version number minus one: index 0 is version 1 and index 6 is version 7.
    // Adding or moving an entry must keep step with the numbers in rules.h.
    cbSupVersion_->addItems({QStringLiteral("Версия 4.1.2"), QStringLiteral("Версия 4.2.2"),
                             QStringLiteral("Версия 4.2.3.338"), QStringLiteral("Версия 4.2.3.340"),
                             QStringLiteral("Версия 4.2.3.344"), QStringLiteral("Истина где-то рядом"),
                             QStringLiteral("Версия 5.0.2.367")});
    lbSupVersion->setBuddy(cbSupVersion_);

    sbtCopyToSupLists_ = new QPushButton(QStringLiteral("Конвертировать"), this);
    sbtCopyToSupLists_->setObjectName(QStringLiteral("sbtCopyToSupLists"));

    lbProgress_ = new QLabel(this);
    lbProgress_->setObjectName(QStringLiteral("lbProgress"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgSuplentVersion_);
    layout->addWidget(rgSaveStyle_);
    layout->addWidget(SetRGoxSup_);
    layout->addWidget(lDirIn);
    layout->addWidget(deSupFileDirectoryIn_);
    layout->addWidget(lDirOut);
    layout->addWidget(deSupFileDirectoryOut_);
    layout->addWidget(cbRecursive_);
    layout->addWidget(lbSupVersion);
    layout->addWidget(cbSupVersion_);
    auto *bottom = new QHBoxLayout;
    // The stretch gives the label all spare width and keeps the button at the right edge.
    bottom->addWidget(lbProgress_, 1);
    bottom->addWidget(sbtCopyToSupLists_);
    layout->addLayout(bottom);

    // The second edition brings its own grid, item 2 (58 rows, doubled); the first leaves the grid
    // choice alone.
    connect(rgSuplentVersion_, &RadioGroup::itemChosen, this, [this](int index) {
        if (index == 1)
            SetRGoxSup_->setItemIndex(2);
    });
    connect(deSupFileDirectoryIn_, &QLineEdit::textChanged, this, &TSupConvForm::deSupFileDirectoryInChange);
    connect(sbtCopyToSupLists_, &QPushButton::clicked, this, &TSupConvForm::sbtCopyToSupListsClick);

    // Start-up: the values read from the settings file, the start folder as the
    // input folder (which sets the output folder), the newest version. Without one
    // nothing is proposed and both pickers open in the user's home folder.
    rgSuplentVersion_->setItemIndex(settings_.suplentVersion);
    // The edition must be set before the grid: edition 1 switches the grid to item 2 through the
    // signal, and the stored lineMode then has the last word.
    rgSaveStyle_->setItemIndex(settings_.saveStyle);
    SetRGoxSup_->setItemIndex(settings_.lineMode);
    deSupFileDirectoryIn_->setPlaceholderText(QStringLiteral("выберите каталог кнопкой справа"));
    QString folder = QDir::toNativeSeparators(startFolder);
    // Without this "/data/" would propose "/data/.New", a folder inside the input, instead of
    // "/data.New". A lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    deSupFileDirectoryIn_->setText(folder);
    // setText emits textChanged only when the text differs, so an empty start folder would not
    // reach the handler by itself.
    deSupFileDirectoryInChange(folder); // also when the text was already the same
    cbSupVersion_->setCurrentIndex(cbSupVersion_->count() - 1);

    // A fixed window, at least as large as the converter has always been.
    setFixedSize(sizeHint().expandedTo(QSize(322, 259)));
    // Must follow setFixedSize, as rect() has to hold the final size. On a free area of 1920 x
    // 1080, a 322 x 259 window moves to (959 - 160, 539 - 129) = (799, 410).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Runs on every edit of the input folder and replaces the output folder, including one entered by
// hand, so a custom output has to be chosen after the input. Both pickers follow along: "/data"
// makes them open at "/data" and "/data.New".
void TSupConvForm::deSupFileDirectoryInChange(const QString &text)
{
    deSupFileDirectoryIn_->setStartFolder(text);
    // No input folder yet: no output folder either (".New" beside nothing).
    const QString out = text.isEmpty() ? QString() : DefaultOutputFolder(text);
    deSupFileDirectoryOut_->setText(out);
    deSupFileDirectoryOut_->setStartFolder(out);
}

// Checks the fields from cheapest to most intrusive and returns at the first failure, before any
// state changes. Once past the checks it stays in this call until the walk has ended.
void TSupConvForm::sbtCopyToSupListsClick()
{
    // Progress updates process events in the middle of the walk, so this handler guards itself
    // against being entered again.
    if (converting_)
        return;
    ConversionRequest request;
    request.inputFolder = deSupFileDirectoryIn_->text();
    request.outputFolder = deSupFileDirectoryOut_->text();
    request.recursive = cbRecursive_->isChecked();
    // Combo indexes start at 0, versions at FirstVersion = 1.
    request.version = cbSupVersion_->currentIndex() + 1;
    request.gridLines = settings_.gridLines;

    if (request.inputFolder.isEmpty()) {
        prompts_.information(this, QStringLiteral("Укажите каталог с файлами до конвертации."));
        return;
    }
    if (request.outputFolder.isEmpty()) {
        prompts_.information(this, QStringLiteral("Укажите каталог для файлов после конвертации."));
        return;
    }
    // Also false when the path names a plain file.
    if (!QFileInfo(request.inputFolder).isDir()) {
        prompts_.information(this, QString::fromUtf16(MsgInputMissing));
        return;
    }
    // Only an existing folder needs consent; a missing one is created by the walk.
    if (QFileInfo(request.outputFolder).isDir() && !prompts_.question(this, QString::fromUtf16(MsgOutputExists)))
        return;

    // Set before the first processEvents call, since closeEvent relies on it.
    converting_ = true;
    sbtCopyToSupLists_->setEnabled(false);
    {
        // The inner scope ends the wait cursor before an error box can open.
        BusyCursor busy;
        // Painted now because RunConversion holds the thread and the event loop gets no turn of
        // its own.
        showProgress(0, true);
        QElapsedTimer sinceRepaint;
        sinceRepaint.start();
        lastResult_ = RunConversion(request, [&](int filesDone) {
            // Repainting for each small file would slow the walk. With files done at 40, 80 and
            // 120 ms only the third updates the label, and the clock restarts there.
            if (sinceRepaint.elapsed() < kRepaintMs)
                return;
            showProgress(filesDone, true);
            sinceRepaint.restart();
        });
        // The callback may have skipped the last files, so the final count is set here; the normal
        // event loop paints it.
        showProgress(lastResult_.filesDone(), false);
    }
    sbtCopyToSupLists_->setEnabled(true);
    converting_ = false;
    // Shown after the button and flag are restored, so the window is ready for another try. The
    // label still counts the files finished before the failure.
    if (lastResult_.errors > 0)
        prompts_.error(this, lastResult_.errorMessage);
}

// With repaintNow, pending events are handled at once so the label is drawn during the walk; mouse
// and keyboard input stays queued until later.
void TSupConvForm::showProgress(int filesDone, bool repaintNow)
{
    lbProgress_->setText(QStringLiteral("Обработано файлов: %1").arg(filesDone));
    if (repaintNow)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A refused close is not remembered: the user has to close the window again after the walk.
void TSupConvForm::closeEvent(QCloseEvent *event)
{
    // The walk runs inside this window's handler; it ends before the window does.
    if (converting_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
