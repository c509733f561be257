/*
 * Lets the user turn a group's grade sheet into student data files, showing first how the sheet
 * was read and what would be written. The work is a chain in which each step calls the next:
 * loadTable gets the sheets, chooseSheet picks one, reread interprets it into m_reading, and
 * replan compares that with the chosen folder into m_plan. A new column meaning enters the chain
 * at reread; a new template or folder enters at replan. createFiles writes from m_reading and
 * m_group, and uses m_plan to decide what to ask and which existing files may change.
 */
#include "group/widgets/groupfromsheetdialog.h"

#include "datafile/opendatafile.h"
#include "group/personalitems.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Marks refused cells in the sheet view; the text colour below also marks refused rows of the
// plan.
const QColor RefusedBackground(255, 205, 205);
const QColor RefusedText(170, 0, 0);

// A negative column means the problem concerns the whole row, so the row is named instead of a
// cell. Rows count from 0 and are shown from 1: row 4 gives "строка 5".
QString problemLine(const SheetCellProblem &p)
{
    const QString where = p.column >= 0 ? CellAddress(p.row, p.column) : QStringLiteral("строка %1").arg(p.row + 1);
    // All three texts go in with one arg() call, so a "%1" inside a cell's text is not taken for a
    // placeholder.
    return QStringLiteral("%1 «%2»: %3").arg(where, p.text, p.reason);
}

} // namespace

// Copies the options, builds the widgets and connects them, then sets the starting state through
// useTemplateFile.
TGroupFromSheetDialog::TGroupFromSheetDialog(const GroupFromSheetOptions &options, QWidget *parent)
    : QDialog(parent), m_options(options)
{
    setObjectName(QStringLiteral("GroupFromSheetDialog"));
    setWindowTitle(QStringLiteral("Группа из ведомости"));
    // m_group is the working copy that a template file may replace; m_options keeps the originals
    // so that useTemplateFile can return to them.
    m_group.settings = options.settings;
    m_group.record = options.record;
    m_group.grades = options.grades;
    m_group.programDir = options.programDir;
    // An invalid date in the options means today. The date is fixed here once, so reading and
    // planning use the same day.
    m_group.today = options.today.isValid() ? options.today : QDate::currentDate();

    auto *top = new QGridLayout;
    int row = 0;
    // Takes `row` by reference and advances it, so rows appear in call order and the one just
    // added is row - 1. The buddy makes the caption's & shortcut focus the field.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *button) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        top->addWidget(label, row, 0);
        top->addWidget(field, row, 1);
        if (button)
            top->addWidget(button, row, 2);
        ++row;
    };

    m_tableFile = new QLineEdit(this);
    m_tableFile->setObjectName(QStringLiteral("edTableFile"));
    m_tableFile->setPlaceholderText(QStringLiteral("файл XLSX, ODS или CSV со сводной ведомостью группы"));
    auto *chooseTable = new QPushButton(QStringLiteral("&Выбрать..."), this);
    chooseTable->setObjectName(QStringLiteral("btnChooseTable"));
    chooseTable->setAutoDefault(false);
    addRow(QStringLiteral("&Таблица:"), m_tableFile, chooseTable);
    // editingFinished also comes when the field merely loses focus. The modified flag is set by
    // typing and not by setText, so leaving an untouched field does not load the table again.
    connect(m_tableFile, &QLineEdit::editingFinished, this, [this] {
        if (!m_tableFile->text().isEmpty() && m_tableFile->isModified()) {
            m_tableFile->setModified(false);
            loadTable(m_tableFile->text());
        }
    });
    connect(chooseTable, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Сводная ведомость группы"), m_options.startFolder,
            QStringLiteral("Таблицы (*.xlsx *.ods *.csv);;Все файлы (*)"));
        if (!path.isEmpty())
            loadTable(path);
    });

    m_sheetBox = new QComboBox(this);
    m_sheetBox->setObjectName(QStringLiteral("cbSheet"));
    addRow(QStringLiteral("&Лист:"), m_sheetBox, nullptr);
    // activated comes only from the user's choice, not from setCurrentIndex, so chooseSheet can
    // set the box itself without being called again.
    connect(m_sheetBox, &QComboBox::activated, this, &TGroupFromSheetDialog::chooseSheet);

    m_templateBox = new QComboBox(this);
    m_templateBox->setObjectName(QStringLiteral("cbTemplate"));
    m_templateBox->addItems({QStringLiteral("запись на экране"), QStringLiteral("файл данных...")});
    m_templateFile = new QLabel(this);
    m_templateFile->setObjectName(QStringLiteral("lbTemplateFile"));
    auto *templateRow = new QWidget(this);
    auto *templateLayout = new QHBoxLayout(templateRow);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    templateLayout->addWidget(m_templateBox);
    templateLayout->addWidget(m_templateFile, 1);
    addRow(QStringLiteral("&Общие данные группы:"), templateRow, nullptr);
    // addRow made the container widget the buddy, but the shortcut has to reach the box inside it.
    // `row` has already moved on, hence row - 1.
    static_cast<QLabel *>(top->itemAtPosition(row - 1, 0)->widget())->setBuddy(m_templateBox);
    connect(m_templateBox, &QComboBox::activated, this, [this](int index) {
        if (index == 0) {
            useTemplateFile(QString());
            return;
        }
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Файл данных с общими данными группы"),
                                                          m_options.startFolder,
                                                          QStringLiteral("Файл студента (*.sup);;Все файлы (*)"));
        // By now the box already shows the file entry. Cancelling, or a file that cannot be read,
        // goes back to the record on screen, even when another template file was in use before.
        if (path.isEmpty() || !useTemplateFile(path))
            useTemplateFile(QString());
    });

    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("edOutFolder"));
    m_folder->setPlaceholderText(QStringLiteral("папка, куда записать файлы студентов"));
    auto *chooseFolder = new QPushButton(QStringLiteral("В&ыбрать..."), this);
    chooseFolder->setObjectName(QStringLiteral("btnChooseFolder"));
    chooseFolder->setAutoDefault(false);
    addRow(QStringLiteral("&Папка для файлов:"), m_folder, chooseFolder);
    // Unlike the table field, an emptied folder is acted on too: replan then drops the plan.
    connect(m_folder, &QLineEdit::editingFinished, this, [this] {
        if (m_folder->isModified()) {
            m_folder->setModified(false);
            replan();
        }
    });
    connect(chooseFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для файлов студентов"),
                                                                 m_folder->text().isEmpty() ? m_options.startFolder
                                                                                            : m_folder->text());
        if (!folder.isEmpty())
            setOutputFolder(folder);
    });

    m_readingSummary = new QLabel(this);
    m_readingSummary->setObjectName(QStringLiteral("lbReading"));
    m_readingSummary->setWordWrap(true);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto *readingPage = new QWidget(tabs);
    auto *readingLayout = new QVBoxLayout(readingPage);
    m_sheetView = new QTableWidget(readingPage);
    m_sheetView->setObjectName(QStringLiteral("twSheet"));
    m_sheetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetView->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_sheetView->horizontalHeader()->setToolTip(
        QStringLiteral("Правая кнопка мыши на заголовке столбца — изменить, что в нём"));
    connect(m_sheetView->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            &TGroupFromSheetDialog::headerMenu);
    auto *problemsLabel = new QLabel(QStringLiteral("Не&прочитанные ячейки (в файлы не попадут):"), readingPage);
    m_problems = new QPlainTextEdit(readingPage);
    m_problems->setObjectName(QStringLiteral("teProblems"));
    m_problems->setReadOnly(true);
    m_problems->setMaximumHeight(110);
    problemsLabel->setBuddy(m_problems);
    readingLayout->addWidget(m_sheetView, 1);
    readingLayout->addWidget(problemsLabel);
    readingLayout->addWidget(m_problems);
    tabs->addTab(readingPage, QStringLiteral("Как прочитана &таблица"));

    auto *planPage = new QWidget(tabs);
    auto *planLayout = new QVBoxLayout(planPage);
    m_planView = new QTableWidget(planPage);
    m_planView->setObjectName(QStringLiteral("twPlan"));
    m_planView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_planView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_planView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_planView->setColumnCount(4);
    m_planView->setHorizontalHeaderLabels(
        {QStringLiteral("Студент"), QStringLiteral("Файл"), QStringLiteral("Что будет"), QStringLiteral("Изменений")});
    m_planView->horizontalHeader()->setStretchLastSection(true);
    connect(m_planView, &QTableWidget::itemSelectionChanged, this, &TGroupFromSheetDialog::showPlanDetails);
    m_planDetails = new QPlainTextEdit(planPage);
    m_planDetails->setObjectName(QStringLiteral("tePlanDetails"));
    m_planDetails->setReadOnly(true);
    m_planDetails->setMaximumHeight(140);
    planLayout->addWidget(m_planView, 1);
    planLayout->addWidget(m_planDetails);
    tabs->addTab(planPage, QStringLiteral("Что будет &записано"));

    auto *buttons = new QDialogButtonBox(this);
    m_create = buttons->addButton(QStringLiteral("&Создать файлы"), QDialogButtonBox::AcceptRole);
    m_create->setObjectName(QStringLiteral("btnCreate"));
    m_create->setDefault(true);
    // Disabled until showPlan finds at least one file to create or change.
    m_create->setEnabled(false);
    QPushButton *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    // The dialog closes only when createFiles reports that something was written; after a refusal,
    // a cancel or a failed check it stays open with its state.
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (createFiles())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_readingSummary);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    resize(900, 640);
    m_tableFile->installEventFilter(this);
    m_folder->installEventFilter(this);
    // Comes last because it ends in replan, which fills the plan view and sets the create button,
    // so these widgets must exist by then.
    useTemplateFile(QString());
}

// Return or Enter in the table or folder field applies that field. Left to the dialog, the key
// would also press the default button and start creating files, so the event is consumed here.
bool TGroupFromSheetDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_tableFile || watched == m_folder) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto *edit = static_cast<QLineEdit *>(watched);
            // Clears the flag so that the later loss of focus does not repeat the load or the
            // planning.
            edit->setModified(false);
            if (edit == m_tableFile)
                loadTable(edit->text());
            else
                replan();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// When `ask` is set it takes the place of the message box, and its answer is used as if the user
// had clicked that button.
QMessageBox::StandardButton TGroupFromSheetDialog::question(const QString &text, QMessageBox::StandardButtons buttons)
{
    if (ask)
        return ask(this, text, buttons);
    return QMessageBox::question(this, windowTitle(), text, buttons);
}

// Same arrangement as question(): `inform`, when set, replaces the message box.
void TGroupFromSheetDialog::message(const QString &text)
{
    if (inform)
        inform(this, text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

// Reads into a local vector first, so a failed read leaves the earlier sheets, reading and plan in
// place.
bool TGroupFromSheetDialog::loadTable(const QString &path)
{
    m_tableFile->setText(path);
    m_tableFile->setModified(false);
    std::vector<TableSheet> sheets;
    QString error;
    // With no reader supplied the load counts as failed. The general message is used when the
    // reader gives no text of its own.
    if (!m_options.readTable || !m_options.readTable(path, &sheets, &error)) {
        message(error.isEmpty() ? QStringLiteral("Не удалось прочитать таблицу:\n%1").arg(path) : error);
        return false;
    }
    m_sheets = std::move(sheets);
    m_sheetBox->clear();
    for (const TableSheet &s : m_sheets)
        m_sheetBox->addItem(s.name);
    // The first sheet that names its students.
    int first = 0;
    // Each sheet is read on trial with no column overrides, and the first that succeeds is chosen.
    // With three sheets of which only the second reads well, `first` becomes 1; if none does, it
    // stays 0 and that sheet's error is shown.
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (ReadGradeSheet(m_sheets[i], m_group.grades, {}, m_group.today).ok()) {
            first = int(i);
            break;
        }
    }
    // Fills in the table's own folder only when none is chosen, so an earlier choice is kept. This
    // must precede chooseSheet, whose replan needs the folder.
    if (m_folder->text().isEmpty())
        m_folder->setText(QFileInfo(path).absolutePath());
    // A table without sheets gives -1, which reread turns into an empty reading.
    chooseSheet(m_sheets.empty() ? -1 : first);
    return true;
}

// Overrides are keyed by column number and make sense for one sheet only, so they are dropped
// before the new sheet is read.
void TGroupFromSheetDialog::chooseSheet(int index)
{
    m_sheet = index;
    m_sheetBox->setCurrentIndex(index);
    m_overrides.clear();
    reread();
}

// An empty path means the record on screen. Only settings and record are exchanged; the grade list
// and the date stay, so the sheet's reading still holds and replan is enough. When the file cannot
// be read, m_group is not touched.
bool TGroupFromSheetDialog::useTemplateFile(const QString &path)
{
    if (path.isEmpty()) {
        m_group.settings = m_options.settings;
        m_group.record = m_options.record;
        m_templateBox->setCurrentIndex(0);
        m_templateFile->clear();
        replan();
        return true;
    }
    OpenedDataFile opened;
    QString reason;
    // Built from the original options and not from m_group, so a template chosen earlier does not
    // affect how this file is opened.
    const Record startup = StartupRecord(m_options.settings, m_options.grades, m_group.today);
    if (ReadDataFileAsOpened(path, DataFileVariant::Current, true, m_options.settings, startup, m_options.programDir,
                             opened, &reason)
        != OpenDataFileResult::Read) {
        message(QStringLiteral("Не удалось открыть файл:\n%1\n%2").arg(path, reason));
        return false;
    }
    m_group.settings = opened.settings;
    m_group.record = opened.record;
    m_templateBox->setCurrentIndex(1);
    m_templateFile->setText(QFileInfo(path).fileName());
    m_templateFile->setToolTip(path);
    replan();
    return true;
}

// setText does not emit editingFinished, so the plan has to be rebuilt explicitly.
void TGroupFromSheetDialog::setOutputFolder(const QString &folder)
{
    m_folder->setText(folder);
    m_folder->setModified(false);
    replan();
}

// A later choice for the same column replaces the earlier one. Overrides last through rereads
// until another sheet is chosen.
void TGroupFromSheetDialog::setColumnMeaning(int column, ColumnMeaning meaning)
{
    m_overrides[column] = meaning;
    reread();
}

void TGroupFromSheetDialog::headerMenu(const QPoint &pos)
{
    // The view shows the sheet's columns from 0 without gaps, so the header's logical index is the
    // sheet column. It is negative when the click falls beyond the last column.
    const int column = m_sheetView->horizontalHeader()->logicalIndexAt(pos);
    if (column < 0)
        return;
    // Null when the reading has no entry for this column; then no meaning is ticked in the menu.
    const SheetColumn *current = m_reading.column(column);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmColumnMeaning"));
    for (int m = 0; m < ColumnMeaningCount; ++m) {
        QAction *a = menu.addAction(ColumnMeaningCaption(ColumnMeaning(m)));
        a->setCheckable(true);
        a->setChecked(current && int(current->meaning) == m);
        connect(a, &QAction::triggered, this, [this, column, m] { setColumnMeaning(column, ColumnMeaning(m)); });
    }
    menu.exec(m_sheetView->horizontalHeader()->mapToGlobal(pos));
}

// The sign is tested before the cast, since -1 as size_t would become a huge number. replan comes
// after the reading is replaced because it plans from m_reading.
void TGroupFromSheetDialog::reread()
{
    if (m_sheet < 0 || size_t(m_sheet) >= m_sheets.size())
        m_reading = GradeSheetReading();
    else
        m_reading = ReadGradeSheet(m_sheets[size_t(m_sheet)], m_group.grades, m_overrides, m_group.today);
    showReading();
    replan();
}

// Without a good reading, students and a folder the plan becomes empty, not merely stale. showPlan
// then empties the view and disables the button, so an outdated plan cannot be written.
void TGroupFromSheetDialog::replan()
{
    if (m_reading.ok() && !m_reading.students.empty() && !m_folder->text().isEmpty())
        m_plan = PlanGroupFiles(m_reading, m_group, m_folder->text(), m_options.caption);
    else
        m_plan = GroupPlan();
    showPlan();
}

void TGroupFromSheetDialog::showReading()
{
    // clear() removes the items but keeps the table's size; the two counts are set to 0 so that
    // the early returns below leave an empty view.
    m_sheetView->clear();
    m_sheetView->setRowCount(0);
    m_sheetView->setColumnCount(0);
    if (m_sheet < 0) {
        m_readingSummary->setText(QStringLiteral("Выберите таблицу со сводной ведомостью группы."));
        m_problems->clear();
        return;
    }
    if (!m_reading.ok()) {
        m_readingSummary->setText(m_reading.error);
        m_problems->clear();
        return;
    }
    const TableSheet &sheet = m_sheets[size_t(m_sheet)];
    int width = 0;
    for (const SheetColumn &c : m_reading.columns)
        width = std::max(width, c.column + 1);
    // A refused cell may lie to the right of the last recognised column. With columns 0 to 4 the
    // width is 5; a refused cell in column 6 makes it 7. A problem of a whole row (column -1) adds
    // nothing.
    for (const SheetCellProblem &p : m_reading.refused)
        width = std::max(width, p.column + 1);
    // The view starts below the heading: with headerRow 2 and 40 sheet rows, `first` is 3 and 37
    // rows are shown. The max() below covers a sheet that ends at its heading.
    const int first = m_reading.headerRow + 1;
    const int rows = std::max(0, int(sheet.rows.size()) - first);
    m_sheetView->setColumnCount(width);
    m_sheetView->setRowCount(rows);
    for (int c = 0; c < width; ++c) {
        const SheetColumn *col = m_reading.column(c);
        // The address in row 0 ends in the single digit 1, so cutting one character leaves the
        // column letters: "AB1" gives "AB".
        QString label = CellAddress(0, c).chopped(1);
        if (col) {
            label += QStringLiteral(": ") + (col->caption.isEmpty() ? QStringLiteral("(без заголовка)") : col->caption);
            // A discipline found by the reader itself is shown with its hours, if any; a meaning
            // set by the user, or any other meaning, is shown by its caption.
            if (col->meaning != ColumnMeaning::Discipline || col->overridden)
                label += QStringLiteral("\n→ ") + ColumnMeaningCaption(col->meaning);
            else
                label += QStringLiteral("\n→ дисциплина") + (col->hours.isEmpty() ? QString() : QStringLiteral(", %1 ч.").arg(col->hours));
        }
        auto *header = new QTableWidgetItem(label);
        m_sheetView->setHorizontalHeaderItem(c, header);
    }
    QStringList rowLabels;
    for (int r = 0; r < rows; ++r) {
        // Numbers rows as the spreadsheet does: with `first` 3, view row 0 is labelled 4.
        rowLabels << QString::number(first + r + 1);
        const auto &cells = sheet.rows[size_t(first + r)];
        // A sheet row may be shorter than the view, and empty cells get no item, so item() can be
        // null later on.
        for (int c = 0; c < width && size_t(c) < cells.size(); ++c)
            if (!cells[size_t(c)].text.isEmpty())
                m_sheetView->setItem(r, c, new QTableWidgetItem(cells[size_t(c)].text));
    }
    m_sheetView->setVerticalHeaderLabels(rowLabels);
    QStringList lines;
    for (const SheetCellProblem &p : m_reading.refused) {
        lines << problemLine(p);
        // Converts a sheet row to a view row: row 7 with `first` 3 is view row 4. Problems at or
        // above the heading, or without a column, appear only in the text list.
        const int r = p.row - first;
        if (r < 0 || r >= rows || p.column < 0)
            continue;
        // A refused cell that is empty in the sheet has no item yet; one is made to carry the
        // colours and the reason.
        QTableWidgetItem *item = m_sheetView->item(r, p.column);
        if (!item) {
            item = new QTableWidgetItem(p.text);
            m_sheetView->setItem(r, p.column, item);
        }
        item->setBackground(RefusedBackground);
        item->setForeground(RefusedText);
        item->setToolTip(p.reason);
    }
    m_problems->setPlainText(lines.join(u'\n'));
    m_sheetView->resizeColumnsToContents();
    // Row numbers are shown from 1, and a negative hoursRow means the sheet has no hours row, so
    // that part is left out.
    m_readingSummary->setText(
        QStringLiteral("Строка заголовка: %1%2. Студентов: %3. Непрочитанных ячеек: %4.")
            .arg(m_reading.headerRow + 1)
            .arg(m_reading.hoursRow >= 0 ? QStringLiteral(", строка часов: %1").arg(m_reading.hoursRow + 1) : QString())
            .arg(m_reading.students.size())
            .arg(m_reading.refused.size()));
}

// Fills one view row per planned file in the plan's order, so a view row number is also an index
// into m_plan.files; showPlanDetails relies on this.
void TGroupFromSheetDialog::showPlan()
{
    m_planView->setRowCount(int(m_plan.files.size()));
    for (size_t i = 0; i < m_plan.files.size(); ++i) {
        const PlannedFile &f = m_plan.files[i];
        const int r = int(i);
        m_planView->setItem(r, 0, new QTableWidgetItem(f.student));
        m_planView->setItem(r, 1, new QTableWidgetItem(f.fileName));
        auto *status = new QTableWidgetItem(PlannedStatusCaption(f.status));
        if (f.status == PlannedStatus::Refused) {
            status->setForeground(RefusedText);
            status->setToolTip(f.problem);
        }
        m_planView->setItem(r, 2, status);
        m_planView->setItem(r, 3, new QTableWidgetItem(f.status == PlannedStatus::Changed
                                                           ? QString::number(f.differences.size())
                                                           : QString()));
    }
    m_planView->resizeColumnsToContents();
    // The old details describe a row of the previous plan.
    m_planDetails->clear();
    // What remains is new and changed files: of 25 rows with 3 refused and 10 unchanged, 12 are
    // writable.
    const int writable = int(m_plan.files.size()) - m_plan.count(PlannedStatus::Refused)
                         - m_plan.count(PlannedStatus::Unchanged);
    m_create->setEnabled(writable > 0);
}

void TGroupFromSheetDialog::showPlanDetails()
{
    const int r = m_planView->currentRow();
    // replan replaces m_plan before the view is refilled, so a selection signal may arrive with a
    // row the new plan no longer has. With no current row the number is -1.
    if (r < 0 || size_t(r) >= m_plan.files.size()) {
        m_planDetails->clear();
        return;
    }
    const PlannedFile &f = m_plan.files[size_t(r)];
    QStringList lines;
    switch (f.status) {
    case PlannedStatus::New: lines << QStringLiteral("Новый файл: %1").arg(f.path); break;
    case PlannedStatus::Unchanged: lines << QStringLiteral("Файл уже есть, таблица в нём ничего не меняет."); break;
    case PlannedStatus::Refused: lines << f.problem; break;
    case PlannedStatus::Changed:
        lines << QStringLiteral("Файл уже есть; изменится только это:");
        for (const RecordDifference &d : f.differences)
            lines << QStringLiteral("%1: «%2» → «%3»").arg(d.what, d.before, d.after);
        break;
    }
    m_planDetails->setPlainText(lines.join(u'\n'));
}

// Every check and question comes before the first write, so each early return leaves the folder as
// it was. Returns true only when at least one file was created or updated.
bool TGroupFromSheetDialog::createFiles()
{
    if (m_folder->text().isEmpty()) {
        message(QStringLiteral("Выберите папку, куда записать файлы студентов."));
        return false;
    }
    if (m_plan.files.empty())
        return false;
    const QString folder = m_folder->text();
    // Planning does not require the folder to exist, and it may have gone since, so it is checked
    // just before writing.
    if (!QFileInfo(folder).isDir()) {
        message(QStringLiteral("Папки нет:\n%1\nВыберите существующую папку.").arg(folder));
        return false;
    }
    // Asked only when the sheet has refused cells. Any answer but Yes stops here, before anything
    // is written.
    if (!m_reading.refused.empty()
        && question(QStringLiteral("Ячеек, которые не удалось прочитать: %1 (они на вкладке «Как прочитана "
                                   "таблица»).\nЭти ячейки не попадут в файлы. Продолжить?")
                        .arg(m_reading.refused.size()),
                    QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    // Stays false when no existing file would change, and then the second question is not asked.
    // Yes updates those files, No writes only the new ones, Cancel stops everything.
    bool update = false;
    if (const int changed = m_plan.count(PlannedStatus::Changed); changed > 0) {
        QStringList names;
        for (const PlannedFile &f : m_plan.files)
            if (f.status == PlannedStatus::Changed)
                names << QStringLiteral("%1 (изменений: %2)").arg(f.fileName).arg(f.differences.size());
        const auto answer = question(
            QStringLiteral("Файлы, которые уже есть в папке и изменятся (%1):\n%2\n\nЧто именно изменится, видно на "
                           "вкладке «Что будет записано». Всё остальное в этих файлах останется как есть.\n\n"
                           "Изменить эти файлы? «Нет» — записать только новые файлы.")
                .arg(changed)
                .arg(names.join(u'\n')),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        update = answer == QMessageBox::Yes;
    }
    // Override cursors form a stack, so this call needs its matching restore; there is no return
    // between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the files whose differences were shown; one that appeared since is left alone.
    QSet<QString> shown;
    for (const PlannedFile &f : m_plan.files)
        if (f.status == PlannedStatus::Changed)
            shown.insert(f.path);
    // No progress callback is given, so the call runs through all students before it returns;
    // `shown` outlives it and can be captured by reference.
    const GroupWriteResult w = WriteGroupFiles(m_reading, m_group, folder, update, {},
                                               [&shown](const QString &path) { return shown.contains(path); });
    QApplication::restoreOverrideCursor();
    QStringList summary;
    summary << QStringLiteral("Папка: %1").arg(folder);
    summary << QStringLiteral("Создано файлов: %1").arg(w.created);
    summary << QStringLiteral("Изменено файлов: %1").arg(w.updated);
    if (w.unchanged)
        summary << QStringLiteral("Без изменений: %1").arg(w.unchanged);
    if (!w.leftAlone.isEmpty()) {
        summary << QStringLiteral("Оставлены как были (уже есть в папке):");
        for (const QString &p : w.leftAlone)
            summary << QStringLiteral("  ") + QFileInfo(p).fileName();
    }
    // Refused rows are taken from the plan, not from the write result, so this must run before
    // replan replaces m_plan. A student without a name is listed by the sheet row, counted from 1.
    if (const int refused = m_plan.count(PlannedStatus::Refused); refused > 0) {
        summary << QStringLiteral("Не записаны:");
        for (const PlannedFile &f : m_plan.files)
            if (f.status == PlannedStatus::Refused)
                summary << QStringLiteral("  %1: %2").arg(f.student.isEmpty() ? QStringLiteral("строка %1").arg(f.row + 1) : f.student, f.problem);
    }
    for (const QString &e : w.failed)
        summary << e;
    message(summary.join(u'\n'));
    // A run that wrote nothing keeps the previous value.
    if (w.created + w.updated > 0)
        m_writtenFolder = folder;
    // The folder's contents may have changed, so the plan is rebuilt in case the dialog stays
    // open.
    replan();
    return w.created + w.updated > 0;
}
