/*
 * Collects the data files of a group, lets the user pick sheet kinds and a destination, and prints
 * them as one run that can be interrupted. The tree widget itself is the store of the file list:
 * edits read the rows back, change the copy and refill it, or move and delete rows in place. A run
 * turns the list and the ticked sheets into jobs, freezes the inputs, and drives the batch code
 * through callbacks that ask questions, show progress and poll for cancelling. The run's summary
 * and file list are kept, so the jobs left over can be printed later. After changes that affect
 * the two print buttons, updateState() decides whether they are enabled.
 */
#include "batch/widgets/batchprintdialog.h"

#include "printing/report.h"
#include "printing/widgets/reportpreview.h"
#include "settings/programfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values are the tree's column indexes, so they must keep the order of the header labels set
// in the constructor.
enum Column { NameColumn, RegNoColumn, FileColumn };
// The same role serves two columns: under FileColumn it holds the full path, under NameColumn the
// student's name as read.
constexpr int FileRole = Qt::UserRole;
constexpr int ProblemRole = Qt::UserRole + 1;

// One row of the format box. The position in the Variants table is also the combo box index, so
// the box must be filled in table order, without gaps or sorting.
struct VariantChoice {
    const char *caption;
    DataFileVariant variant;
};
// The reading rules of the five open commands.
const VariantChoice Variants[] = {
    {"Текущий формат", DataFileVariant::Current},
    {"Старый формат, 86 строк", DataFileVariant::OldLayout86},
    {"Версия 4.1.2", DataFileVariant::Version412},
    {"Версия 4.2.2", DataFileVariant::Version422},
    {"Версия 4.2.3.338", DataFileVariant::Version4233},
};

// Returns true just for the accepting button. Esc or closing the box counts as the reject button,
// so it gives false; Enter presses the accepting one, which is the default.
bool AskContinue(QWidget *parent, const QString &title, const QString &text, const QString &yes)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *go = box.addButton(yes, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(go);
    box.exec();
    return box.clickedButton() == go;
}

// Two answers; Esc gives the second. `firstDefault`: Enter gives the first.
bool AskChoice(QWidget *parent, const QString &text, const QString &first, const QString &second,
               bool firstDefault = true)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Печать для группы"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(firstDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// Auto-default is switched off because a QPushButton in a dialog otherwise takes part in choosing
// what Enter presses, and Enter in a field could then open a file chooser or remove rows.
QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the widgets first, then connects them, then loads the printers. The order matters:
// updateState() reads the radio buttons, the list and both print buttons, so it must not run
// before all of them exist.
BatchPrintDialog::BatchPrintDialog(const BatchReading &reading, SheetPrintFunction print, QWidget *parent)
    : QDialog(parent), m_reading(reading), m_print(print)
{
    setObjectName(QStringLiteral("BatchPrintDialog"));
    setWindowTitle(QStringLiteral("Печать для группы"));
    // These default questions are plain std::function members set here, so a caller can replace
    // them after construction and before a run.
    confirmBlanks = [](QWidget *p, const QString &text) {
        return AskContinue(p, QStringLiteral("Печать для группы"), text, QStringLiteral("Печатать"));
    };
    confirmOverwrite = [](QWidget *p, const QString &text) {
        return AskContinue(p, QStringLiteral("Печать для группы"), text, QStringLiteral("Заменить"));
    };
    confirmPrintAnyway = [](QWidget *p, const QString &text) {
        return AskChoice(p, text, QStringLiteral("Печатать всё равно"), QStringLiteral("Пропустить"));
    };
    confirmSkipKind = [](QWidget *p, const QString &text) {
        return AskChoice(p, text, QStringLiteral("Пропустить этот вид"), QStringLiteral("Прервать печать"));
    };
    confirmKeepPart = [](QWidget *p, const QString &text) {
        return AskChoice(p, text, QStringLiteral("Записать готовые листы"), QStringLiteral("Оставить прежний файл"),
                         false);
    };
    // Gives the unprintable margins of a queue by name; run() calls it for printer output and
    // takes zero margins when it is empty.
    m_margins = PrinterUnprintableMargins;

    auto *layout = new QVBoxLayout(this);

    // Files.
    auto *filesBox = new QGroupBox(QStringLiteral("Файлы данных"), this);
    auto *filesLayout = new QHBoxLayout(filesBox);
    m_list = new QTreeWidget(filesBox);
    m_list->setObjectName(QStringLiteral("fileList"));
    m_list->setHeaderLabels({QStringLiteral("Студент"), QStringLiteral("Рег. номер"), QStringLiteral("Файл")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_list->setMinimumWidth(420);
    filesLayout->addWidget(m_list, 1);
    auto *fileButtons = new QVBoxLayout;
    QPushButton *addFiles = Button("addFilesButton", QStringLiteral("&Добавить файлы..."), filesBox);
    QPushButton *addFolder = Button("addFolderButton", QStringLiteral("Добавить пап&ку..."), filesBox);
    m_recursive = new QCheckBox(QStringLiteral("Со &вложенными папками"), filesBox);
    m_recursive->setObjectName(QStringLiteral("recursiveBox"));
    QPushButton *remove = Button("removeButton", QStringLiteral("&Убрать"), filesBox);
    QPushButton *up = Button("upButton", QStringLiteral("Вв&ерх"), filesBox);
    QPushButton *down = Button("downButton", QStringLiteral("В&низ"), filesBox);
    QPushButton *byName = Button("sortByNameButton", QStringLiteral("По &фамилии"), filesBox);
    QPushButton *byRegNo = Button("sortByRegNoButton", QStringLiteral("По &рег. номеру"), filesBox);
    auto *variantLabel = new QLabel(QStringLiteral("Фор&мат файлов:"), filesBox);
    m_variant = new QComboBox(filesBox);
    m_variant->setObjectName(QStringLiteral("variantBox"));
    for (const VariantChoice &v : Variants)
        m_variant->addItem(QString::fromUtf8(v.caption));
    // Selects the row that matches the caller's variant; with no match the first row stays
    // current. The change signal is connected further down, so this does not start a reread.
    for (int i = 0; i < m_variant->count(); ++i)
        if (Variants[i].variant == reading.variant)
            m_variant->setCurrentIndex(i);
    variantLabel->setBuddy(m_variant);
    // The list type is spelled out because the buttons and the check box have different pointer
    // types, from which no common element type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{addFiles, addFolder, m_recursive, remove, up, down})
        fileButtons->addWidget(w);
    fileButtons->addSpacing(8);
    fileButtons->addWidget(new QLabel(QStringLiteral("Упорядочить:"), filesBox));
    fileButtons->addWidget(byName);
    fileButtons->addWidget(byRegNo);
    fileButtons->addSpacing(8);
    fileButtons->addWidget(variantLabel);
    fileButtons->addWidget(m_variant);
    fileButtons->addStretch();
    filesLayout->addLayout(fileButtons);
    layout->addWidget(filesBox, 1);

    // Sheets.
    auto *sheetsBox = new QGroupBox(QStringLiteral("Листы (печатаются по видам бланков, в этом порядке)"), this);
    auto *sheetsLayout = new QGridLayout(sheetsBox);
    // Sheets that do not go on a blank get no box, so a box's position in m_sheets can differ from
    // its sheet index. The index travels in the "sheet" property, which chosenSheets() reads back.
    for (int s = 0; s < BatchSheetCount(); ++s) {
        if (!BatchSheetOnBlank(s))
            continue;
        auto *box = new QCheckBox(BatchBlankName(s), sheetsBox);
        box->setObjectName(QStringLiteral("sheet_") + BatchSheetName(s));
        box->setProperty("sheet", s);
        const int shown = int(m_sheets.size());
        // Fills downwards, four boxes to a column: the sixth box has shown = 5 and lands in row 5
        // % 4 = 1, column 5 / 4 = 1. Row 4 therefore stays free for the blank variants.
        sheetsLayout->addWidget(box, shown % 4, shown / 4);
        m_sheets.push_back(box);
        connect(box, &QCheckBox::toggled, this, &BatchPrintDialog::updateState);
    }
    // The blank's variant of the kinds that have several: the blank in the printer decides
    // for the whole group, so it is chosen here and named when the blanks are loaded.
    auto *diplomLabel = new QLabel(QStringLiteral("Бланк ди&плома:"), sheetsBox);
    m_diplomKind = new QComboBox(sheetsBox);
    m_diplomKind->setObjectName(QStringLiteral("diplomKindBox"));
    for (int kind : {SheetKind::DiplomSpo, SheetKind::DiplomNpo, SheetKind::DiplomSpoLandscape,
                     SheetKind::DiplomNpoLandscape})
        m_diplomKind->addItem(DiplomKindName(kind), kind);
    // findData() gives -1 when the settings hold a kind that is not offered; max() turns that into
    // the first entry.
    m_diplomKind->setCurrentIndex(std::max(0, m_diplomKind->findData(reading.settings.ProfEduType)));
    diplomLabel->setBuddy(m_diplomKind);
    auto *certificateLabel = new QLabel(QStringLiteral("Бланк свидетельс&тва:"), sheetsBox);
    m_certificateKind = new QComboBox(sheetsBox);
    m_certificateKind->setObjectName(QStringLiteral("certificateKindBox"));
    m_certificateKind->addItems({QStringLiteral("книжный лист"), QStringLiteral("альбомный лист")});
    // Index 1 means landscape; currentReading() relies on the same order of the two items.
    m_certificateKind->setCurrentIndex(reading.certificateLandscape ? 1 : 0);
    certificateLabel->setBuddy(m_certificateKind);
    auto *kindsRow = new QHBoxLayout;
    kindsRow->addWidget(diplomLabel);
    kindsRow->addWidget(m_diplomKind);
    kindsRow->addSpacing(12);
    kindsRow->addWidget(certificateLabel);
    kindsRow->addWidget(m_certificateKind);
    kindsRow->addStretch();
    // Row 4 lies just below the four rows of check boxes; a column span of -1 stretches it to the
    // right edge however many columns they fill.
    sheetsLayout->addLayout(kindsRow, 4, 0, 1, -1);
    layout->addWidget(sheetsBox);

    // Output.
    auto *outputBox = new QGroupBox(QStringLiteral("Куда"), this);
    auto *outputLayout = new QGridLayout(outputBox);
    m_toPrinter = new QRadioButton(QStringLiteral("Пр&интер:"), outputBox);
    m_toPrinter->setObjectName(QStringLiteral("printerRadio"));
    m_printer = new QComboBox(outputBox);
    m_printer->setObjectName(QStringLiteral("printerBox"));
    m_toPdf = new QRadioButton(QStringLiteral("Файл P&DF:"), outputBox);
    m_toPdf->setObjectName(QStringLiteral("pdfRadio"));
    m_pdf = new QLineEdit(outputBox);
    m_pdf->setObjectName(QStringLiteral("pdfEdit"));
    QPushButton *browse = Button("pdfBrowseButton", QStringLiteral("&Обзор..."), outputBox);
    outputLayout->addWidget(m_toPrinter, 0, 0);
    outputLayout->addWidget(m_printer, 0, 1, 1, 2);
    outputLayout->addWidget(m_toPdf, 1, 0);
    outputLayout->addWidget(m_pdf, 1, 1);
    outputLayout->addWidget(browse, 1, 2);
    outputLayout->setColumnStretch(1, 1);
    layout->addWidget(outputBox);

    // Progress and summary.
    auto *progressLayout = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setValue(0);
    m_cancel = Button("cancelButton", QStringLiteral("Прерв&ать"), this);
    m_cancel->setEnabled(false);
    progressLayout->addWidget(m_progress, 1);
    progressLayout->addWidget(m_cancel);
    layout->addLayout(progressLayout);
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("currentLabel"));
    layout->addWidget(m_current);
    m_summaryText = new QPlainTextEdit(this);
    m_summaryText->setObjectName(QStringLiteral("summaryText"));
    m_summaryText->setReadOnly(true);
    m_summaryText->setPlaceholderText(QStringLiteral("Здесь появится итог: что напечатано и что пропущено."));
    layout->addWidget(m_summaryText, 1);

    // The box just lays the buttons out. Its accepted and rejected signals are not connected; each
    // button's own clicked signal is.
    auto *buttons = new QDialogButtonBox(this);
    m_printButton = buttons->addButton(QStringLiteral("&Печать"), QDialogButtonBox::AcceptRole);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_printLeftButton = buttons->addButton(QStringLiteral("Допечатать &остальное"), QDialogButtonBox::ActionRole);
    m_printLeftButton->setObjectName(QStringLiteral("printLeftButton"));
    m_printLeftButton->setAutoDefault(false);
    QPushButton *close = buttons->addButton(QStringLiteral("&Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(buttons);

    // Disabling a group box disables its children too, so three boxes and two buttons cover the
    // inputs. The button for the remaining sheets is absent because updateState() switches it off
    // during a run.
    m_inputs = {filesBox, sheetsBox, outputBox, m_printButton, close};

    connect(addFiles, &QPushButton::clicked, this, &BatchPrintDialog::addFilesClicked);
    connect(addFolder, &QPushButton::clicked, this, &BatchPrintDialog::addFolderClicked);
    connect(remove, &QPushButton::clicked, this, &BatchPrintDialog::removeSelected);
    connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    connect(byName, &QPushButton::clicked, this, [this] { sortBy(BatchSort::Name); });
    connect(byRegNo, &QPushButton::clicked, this, [this] { sortBy(BatchSort::RegNo); });
    // Connected after the initial index is set, so from here on a change of format means that the
    // listed files are described again.
    connect(m_variant, &QComboBox::currentIndexChanged, this, &BatchPrintDialog::reread);
    connect(browse, &QPushButton::clicked, this, &BatchPrintDialog::choosePdf);
    connect(m_toPrinter, &QRadioButton::toggled, this, &BatchPrintDialog::updateState);
    connect(m_pdf, &QLineEdit::textChanged, this, &BatchPrintDialog::updateState);
    connect(m_printButton, &QPushButton::clicked, this, &BatchPrintDialog::print);
    connect(m_printLeftButton, &QPushButton::clicked, this, &BatchPrintDialog::printLeft);
    connect(close, &QPushButton::clicked, this, &BatchPrintDialog::reject);
    // Raises a flag and nothing more. The run sees it the next time it calls the cancelled
    // callback.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelRequested = true; });

    // The list from the keyboard: Delete removes, Ctrl+Up / Ctrl+Down move.
    auto *del = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &BatchPrintDialog::removeSelected);
    auto *moveUp = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(moveUp, &QShortcut::activated, this, [this] { moveSelected(-1); });
    auto *moveDown = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(moveDown, &QShortcut::activated, this, [this] { moveSelected(+1); });

    setPrinters(QPrinterInfo::availablePrinterNames());
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // When the system's default name is not among the queues, the selection made by filling the
    // box stays.
    if (m_printer->findText(defaultPrinter) >= 0)
        m_printer->setCurrentText(defaultPrinter);
    resize(760, 640);
    updateState();
}

// Replaces the queues and also resets the destination: the printer is chosen if there is a queue,
// the PDF file if there is none. A PDF choice made earlier is thus lost when queues are given.
void BatchPrintDialog::setPrinters(const QStringList &printers)
{
    m_printer->clear();
    m_printer->addItems(printers);
    m_toPrinter->setEnabled(!printers.isEmpty());
    m_printer->setEnabled(!printers.isEmpty());
    (printers.isEmpty() ? m_toPdf : m_toPrinter)->setChecked(true);
    // Called directly because the radio button sends no toggled signal when it was already
    // checked, while the number of queues may have changed.
    updateState();
}

// ---- the list ----------------------------------------------------------------------

void BatchPrintDialog::fillList(const std::vector<BatchStudent> &students)
{
    // Deletes the old items along with their selection, so callers must have copied what they need
    // through students() beforehand.
    m_list->clear();
    for (const BatchStudent &s : students) {
        auto *item = new QTreeWidgetItem(m_list);
        // Rows can be dragged but do not accept drops onto themselves. Otherwise a drop could make
        // one row the child of another, and students(), which walks top-level items, would lose
        // it.
        item->setFlags((item->flags() | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
        const bool readable = s.problem.isEmpty();
        item->setText(NameColumn, readable ? (s.name.isEmpty() ? QStringLiteral("(без фамилии)") : s.name)
                                           : QStringLiteral("Не читается: %1").arg(s.problem));
        item->setText(RegNoColumn, s.regNo);
        item->setText(FileColumn, QFileInfo(s.file).fileName());
        item->setToolTip(FileColumn, s.file);
        // The raw values are kept beside the shown text because the name cell may hold a
        // placeholder or an error message and the file cell just the file name. students()
        // rebuilds the records from these roles.
        item->setData(FileColumn, FileRole, s.file);
        item->setData(NameColumn, FileRole, s.name);
        item->setData(NameColumn, ProblemRole, s.problem);
        if (!readable)
            item->setForeground(NameColumn, QColor(Qt::darkRed));
    }
    updateState();
}

// The reverse of fillList(): reads the records back in the order on screen, including rows the
// user dragged. A field added to BatchStudent must be stored there and restored here, or it is
// lost at the next sort or addition.
std::vector<BatchStudent> BatchPrintDialog::students() const
{
    std::vector<BatchStudent> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        out.push_back({item->data(FileColumn, FileRole).toString(), item->data(NameColumn, FileRole).toString(),
                       item->text(RegNoColumn), item->data(NameColumn, ProblemRole).toString()});
    }
    return out;
}

QStringList BatchPrintDialog::files() const
{
    QStringList out;
    for (const BatchStudent &s : students())
        out << s.file;
    return out;
}

void BatchPrintDialog::addPaths(const QStringList &paths)
{
    std::vector<BatchStudent> list = students();
    QStringList known = files();
    // The known files go in first, so that duplicates among the new paths can be recognised. The
    // mid() below depends on their coming back first and in full: with 3 known and 2 new files,
    // found has 5 entries and mid(3) gives the new ones.
    const QStringList found = CollectDataFiles(known + paths, m_recursive->isChecked());
    // Describing many files can take a while. Override cursors stack, so the restore below must
    // match this call on every way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString &f : found.mid(known.size()))
        list.push_back(DescribeBatchFile(f, m_reading));
    QApplication::restoreOverrideCursor();
    fillList(list);
}

// Another reading rule: every file is read again.
void BatchPrintDialog::reread()
{
    // The rule is stored in m_reading, so files added later and the next run use it as well. The
    // max() covers an index of -1, which a combo box reports when nothing is selected.
    m_reading.variant = Variants[std::max(0, m_variant->currentIndex())].variant;
    std::vector<BatchStudent> list;
    for (const QString &f : files())
        list.push_back(DescribeBatchFile(f, m_reading));
    fillList(list);
}

// Sorts a copy and refills the list. The new order becomes the print order within a sheet kind,
// and the selection is dropped.
void BatchPrintDialog::sortBy(BatchSort by)
{
    std::vector<BatchStudent> list = students();
    SortBatchStudents(list, by);
    fillList(list);
}

void BatchPrintDialog::moveSelected(int step)
{
    // Row numbers are taken because selectedItems() does not promise the order on screen; sorting
    // them makes the edge test and the moves below work.
    QList<int> rows;
    for (QTreeWidgetItem *item : m_list->selectedItems())
        rows << m_list->indexOfTopLevelItem(item);
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // If one selected row is already at the edge, the whole selection stays put, which keeps the
    // rows from closing up or changing places.
    if ((step < 0 && rows.first() == 0) || (step > 0 && rows.last() == m_list->topLevelItemCount() - 1))
        return;
    // Moving down starts with the lowest row. For rows 1 and 2, row 2 goes to 3 and then row 1 to
    // 2; in ascending order the item moved from 1 to 2 would be picked up again by the second
    // step.
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    QList<QTreeWidgetItem *> moved;
    for (int row : rows) {
        QTreeWidgetItem *item = m_list->takeTopLevelItem(row);
        m_list->insertTopLevelItem(row + step, item);
        moved << item;
    }
    // Taking an item out of the tree drops its selection, so it is set again to let the user press
    // the key repeatedly.
    m_list->clearSelection();
    for (QTreeWidgetItem *item : moved)
        item->setSelected(true);
    // NoUpdate moves the current row without touching the selection just restored.
    m_list->setCurrentItem(moved.first(), 0, QItemSelectionModel::NoUpdate);
}

void BatchPrintDialog::removeSelected()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // Deleting a QTreeWidgetItem also takes it out of its tree. The list of pointers is a copy, so
    // it does not shift during the loop.
    qDeleteAll(selected);
    updateState();
}

void BatchPrintDialog::addFilesClicked()
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Добавить файлы данных"), UserStartFolder(m_reading.programDir),
        QStringLiteral("Файлы данных (*.sup);;Все файлы (*)"));
    if (!chosen.isEmpty())
        addPaths(chosen);
}

void BatchPrintDialog::addFolderClicked()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Добавить папку с файлами данных"),
                                          UserStartFolder(m_reading.programDir));
    if (!folder.isEmpty())
        addPaths({folder});
}

void BatchPrintDialog::choosePdf()
{
    // The chooser does not ask about replacing a file because run() does, which also covers a path
    // typed by hand.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить листы группы в PDF"),
        m_pdf->text().isEmpty() ? UserStartFolder(m_reading.programDir) : m_pdf->text(), QStringLiteral("Документ PDF (*.pdf)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    // Adds the extension when there is none: "group" becomes "group.pdf", while "group.v2" already
    // has the suffix "v2" and stays as it is.
    m_pdf->setText(QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".pdf") : chosen);
    m_toPdf->setChecked(true);
}

std::vector<int> BatchPrintDialog::chosenSheets() const
{
    std::vector<int> sheets;
    for (const QCheckBox *box : m_sheets)
        if (box->isChecked())
            sheets.push_back(box->property("sheet").toInt());
    return sheets;
}

// A destination is a printer with at least one queue listed, or a PDF path that is not blank.
// Everything that changes one of the conditions must end in a call to this method.
void BatchPrintDialog::updateState()
{
    const bool output = m_toPrinter->isChecked() ? m_printer->count() > 0 : !m_pdf->text().trimmed().isEmpty();
    m_printButton->setEnabled(!m_running && m_list->topLevelItemCount() > 0 && !chosenSheets().empty() && output);
    // Needs neither listed files nor ticked sheets, since printLeft() works from the files and
    // jobs kept from the last run.
    m_printLeftButton->setEnabled(!m_running && !m_summary.left.empty() && output);
}

void BatchPrintDialog::setRunning(bool running)
{
    // Set before anything else, since updateState() below reads it. The loop enables the print
    // button regardless of its conditions, so updateState() has to come last to correct that.
    m_running = running;
    for (QWidget *w : m_inputs)
        w->setEnabled(!running);
    m_cancel->setEnabled(running);
    // The button must be enabled before it can take the focus, which the button that started the
    // run loses on being disabled.
    if (running)
        m_cancel->setFocus();
    updateState();
}

// ---- the run -------------------------------------------------------------------------

void BatchPrintDialog::print()
{
    if (m_running)
        return;
    const QStringList list = files();
    const std::vector<int> sheets = chosenSheets();
    if (list.isEmpty() || sheets.empty())
        return;
    run(list, BatchJobOrder(sheets, int(list.size())));
}

void BatchPrintDialog::printLeft()
{
    if (m_running || m_summary.left.empty())
        return;
    // A copy is needed: run() takes the jobs by reference and empties m_summary before using them.
    const std::vector<BatchJob> left = m_summary.left;
    // Uses the files of the last run, not the list on screen, which may have been sorted or
    // shortened since the jobs were made.
    run(m_runFiles, left);
}

// Starts from the reading rules and adds the choices that apply to the whole run. For PDF output
// the printer field keeps the value the dialog was created with.
BatchReading BatchPrintDialog::currentReading() const
{
    BatchReading reading = m_reading;
    reading.diplomKind = m_diplomKind->currentData().toInt();
    reading.certificateLandscape = m_certificateKind->currentIndex() == 1;
    if (m_toPrinter->isChecked())
        reading.printer = m_printer->currentText();
    return reading;
}

void BatchPrintDialog::run(const QStringList &list, const std::vector<BatchJob> &jobs)
{
    const bool toPrinter = m_toPrinter->isChecked();
    const QString pdf = m_pdf->text().trimmed();
    // Asked before any state is reset, so a refusal leaves the previous summary and its remaining
    // jobs usable.
    if (!toPrinter && QFileInfo::exists(pdf)
        && !confirmOverwrite(this, QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(pdf)))
        return;

    // Clears a cancel request left from an earlier run; without this the new one would stop at its
    // first poll.
    m_cancelRequested = false;
    // When called from printLeft(), list refers to m_runFiles itself, and the assignment then
    // changes nothing.
    m_runFiles = list;
    m_summary = {};
    m_summaryText->clear();
    m_progress->setRange(0, int(jobs.size()));
    m_progress->setValue(0);
    setRunning(true);

    // Every page is checked as it goes to the printer: with its offset, within its
    // printable area.
    const BatchReading reading = currentReading();
    // PDF output has no printable area to respect, so the check gets zero margins there.
    const QMarginsF unprintable = toPrinter && m_margins ? m_margins(reading.printer) : QMarginsF();
    BatchCallbacks callbacks;
    // The callback stays empty when no check was given, which tells the batch code apart from a
    // check that finds nothing.
    if (sheetProblems)
        callbacks.sheetProblems = [this, unprintable](const Report &report) { return sheetProblems(report, unprintable); };
    // Events are handled before the flag is read, so a click or Esc waiting in the queue counts at
    // this poll. This re-enters the event loop in mid-run, which is why print() and printLeft()
    // return when m_running is set.
    callbacks.cancelled = [this] {
        QApplication::processEvents();
        return m_cancelRequested;
    };
    // The student's name is inserted last, so a percent sign with a digit in it is not taken for a
    // placeholder.
    callbacks.progress = [this](int done, int total, const QString &student) {
        m_progress->setValue(done);
        m_current->setText(QStringLiteral("%1 из %2: %3").arg(done).arg(total).arg(student));
        QApplication::processEvents();
    };
    // One answer covers every sheet in the list. Each gets a line with student, file name and its
    // warnings; the three-argument arg() fills them in one pass, so text from a file cannot be
    // mistaken for a placeholder.
    callbacks.printAnyway = [this, reading](int sheet, const std::vector<BatchEntry> &sheets) {
        QStringList shown;
        for (const BatchEntry &e : sheets)
            shown << QStringLiteral("%1 (%2): %3")
                         .arg(e.student.isEmpty() ? QStringLiteral("без фамилии") : e.student,
                              QFileInfo(e.file).fileName(), e.warnings.join(u' '));
        return confirmPrintAnyway(
            this, QStringLiteral("%1: текст не помещается на листах (%2):\n\n%3\n\n"
                                 "Напечатать эти листы всё равно (текст будет обрезан) или пропустить их?")
                      .arg(BatchBlankVariantName(sheet, reading))
                      .arg(sheets.size())
                      .arg(shown.join(u'\n')));
    };
    if (toPrinter) {
        // Set for a printer only, as a PDF needs no blanks loaded. The text also goes to the
        // label, so it stays visible after the question is closed.
        callbacks.loadBlanks = [this, reading](int sheet, int pages) {
            m_current->setText(LoadBlanksText(sheet, pages, reading));
            return confirmBlanks(this, LoadBlanksText(sheet, pages, reading)
                                           + QStringLiteral("\nКогда бланки будут в принтере, нажмите «Печатать»."));
        };
        // True skips this kind alone; false breaks off the run.
        callbacks.skipKind = [this, reading](int sheet) {
            return confirmSkipKind(this, QStringLiteral("Пропустить только бланки «%1» и печатать остальные?\n"
                                                        "Пропущенные листы останутся в списке «Допечатать остальное».")
                                             .arg(BatchBlankVariantName(sheet, reading)));
        };
        // One copy per sheet. The output object must outlive the call below, which prints through
        // it.
        PrintFunctionOutput output(m_print, reading.printer, 1);
        m_summary = RunBatchJobs(list, jobs, reading, output, callbacks);
    } else {
        // Here Enter and Esc both keep the previous file, because confirmKeepPart makes the second
        // answer the default.
        callbacks.keepPart = [this, pdf](int pages) {
            return confirmKeepPart(this, QStringLiteral("Печать прервана. Готово листов: %1.\n"
                                                        "Записать их в «%2»? Иначе прежний файл останется как был.")
                                             .arg(pages)
                                             .arg(pdf));
        };
        m_summary = RunBatchJobsToPdf(pdf, list, jobs, reading, callbacks);
    }

    // Comes after m_summary has been assigned, so the button for the remaining sheets already
    // reflects this run.
    setRunning(false);
    QString state;
    // An output error is tested first and so decides the wording even if the run was also
    // cancelled.
    if (!m_summary.outputError.isEmpty())
        state = QStringLiteral("Печать остановлена.");
    else if (m_summary.cancelled)
        state = QStringLiteral("Печать прервана.");
    else
        state = QStringLiteral("Готово.");
    // The totals stay in sight whatever the length of the summary below.
    m_current->setText(state + u' ' + BatchTotalsText(m_summary));
    // The summary is paired with the files of this run, m_runFiles, as its jobs were made for that
    // list.
    m_summaryText->setPlainText(BatchSummaryText(m_summary, m_runFiles));
    updateState();
}

void BatchPrintDialog::reject()
{
    // Escape or closing the window while printing stops after the current sheet.
    if (m_running) {
        // The dialog stays open so that run() can return into a living object and show its
        // summary; closing takes a second request once the run is over.
        m_cancelRequested = true;
        return;
    }
    QDialog::reject();
}
