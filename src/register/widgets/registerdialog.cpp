/*
 * Lets the user gather files and folders, builds the register from them, shows its documents and
 * findings, and saves it. The build runs in the window's own thread: the progress callback handles
 * waiting events after each file, which keeps the window alive and lets a cancel request through.
 * m_running guards that time; m_built says whether the register may be saved, and is cleared when
 * the sources change. The table reads m_register directly, and a row of the findings list is an
 * index into m_register.findings. The caller is asked to open a field through openAt, which may be
 * unset.
 */
#include "register/widgets/registerdialog.h"

#include "settings/programfiles.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

// The rows of the register as the table shows them, without copying them.
class RegisterTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The model keeps only the pointer, so the vector must live as long as it is set here and must
    // not change without another call. Null gives a table with no rows.
    void setDocuments(const std::vector<RegisterDocument> *documents)
    {
        // The pointer changes inside a reset, so that views drop the indexes and row counts they
        // hold for the old rows.
        beginResetModel();
        m_documents = documents;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent is a cell of the table, and cells have no children; answering with the
        // row count there would make it look like a tree.
        return parent.isValid() || !m_documents ? 0 : int(m_documents->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // One column more than the template has: the file name comes first.
        return parent.isValid() ? 0 : int(RegisterColumns().size()) + 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!m_documents || role != Qt::DisplayRole)
            return {};
        const RegisterDocument &d = (*m_documents)[size_t(index.row())];
        // Column 0 is the file name, so the template's column is always one less than the view's:
        // view column 1 shows template column 0. The header and the activation handler use the
        // same shift.
        if (index.column() == 0)
            return QFileInfo(d.file).fileName();
        return RegisterCellOf(d, index.column() - 1).text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        return section == 0 ? QStringLiteral("Файл") : QString::fromUtf8(RegisterColumns()[size_t(section - 1)].caption);
    }

private:
    const std::vector<RegisterDocument> *m_documents = nullptr;
};

namespace {

// Buttons in a dialog are auto-default unless told otherwise, and Enter would then press whichever
// has the focus. Turning that off leaves the default button to updateState.
QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The output chooser compares the filter the file dialog returns with these texts, so the same
// constants must be used for offering and for comparing.
const QString XlsxFilter = QStringLiteral("Книга Excel (*.xlsx)");
const QString CsvUtf8Filter = QStringLiteral("Текст CSV, UTF-8 (*.csv)");
const QString Csv1251Filter = QStringLiteral("Текст CSV, Windows-1251 (*.csv)");
const QString PdfFilter = QStringLiteral("PDF для печати (*.pdf)");

} // namespace

// Builds the widgets, connects them and sets the default output chooser and error box. The final
// updateState() gives the buttons their first state, when no source is listed and nothing is
// built.
RegisterDialog::RegisterDialog(const BatchReading &reading, QWidget *parent) : QDialog(parent), m_reading(reading)
{
    setObjectName(QStringLiteral("RegisterDialog"));
    setWindowTitle(QStringLiteral("Реестр выданных документов"));
    resize(980, 640);
    auto *layout = new QVBoxLayout(this);

    auto *intro = new QLabel(QStringLiteral(
                                 "По строке на каждый документ (диплом, академическая справка, свидетельство), "
                                 "у которого заполнен номер или регистрационный номер. Файлы читаются, как при "
                                 "открытии, и не изменяются."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *sourcesBox = new QGroupBox(QStringLiteral("Файлы данных и папки"), this);
    auto *sourcesLayout = new QHBoxLayout(sourcesBox);
    m_sources = new QListWidget(sourcesBox);
    m_sources->setObjectName(QStringLiteral("sourceList"));
    m_sources->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sources->setMaximumHeight(110);
    sourcesLayout->addWidget(m_sources, 1);
    auto *sourceButtons = new QVBoxLayout;
    QPushButton *addFiles = Button("addFilesButton", QStringLiteral("&Добавить файлы..."), sourcesBox);
    QPushButton *addFolder = Button("addFolderButton", QStringLiteral("Добавить пап&ку..."), sourcesBox);
    QPushButton *remove = Button("removeButton", QStringLiteral("&Убрать"), sourcesBox);
    m_recursive = new QCheckBox(QStringLiteral("Со &вложенными папками"), sourcesBox);
    m_recursive->setObjectName(QStringLiteral("recursiveBox"));
    for (QWidget *w : std::initializer_list<QWidget *>{addFiles, addFolder, remove, m_recursive})
        sourceButtons->addWidget(w);
    sourceButtons->addStretch();
    sourcesLayout->addLayout(sourceButtons);
    layout->addWidget(sourcesBox);

    auto *runLayout = new QHBoxLayout;
    m_build = Button("buildButton", QStringLiteral("&Составить реестр"), this);
    m_build->setDefault(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setValue(0);
    m_cancel = Button("cancelButton", QStringLiteral("Прерв&ать"), this);
    m_cancel->setEnabled(false);
    runLayout->addWidget(m_build);
    runLayout->addWidget(m_progress, 1);
    runLayout->addWidget(m_cancel);
    layout->addLayout(runLayout);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_documents = new QTableView(m_tabs);
    m_documents->setObjectName(QStringLiteral("documentsView"));
    // Owned by the view, and empty until the first build hands it the documents.
    m_model = new RegisterTableModel(m_documents);
    m_documents->setModel(m_model);
    m_documents->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_documents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_documents->setWordWrap(false);
    m_findings = new QTreeWidget(m_tabs);
    m_findings->setObjectName(QStringLiteral("findingsList"));
    m_findings->setRootIsDecorated(false);
    m_findings->setHeaderLabels({QStringLiteral("Проверка"), QStringLiteral("Файл"), QStringLiteral("Документ"),
                                 QStringLiteral("Поле"), QStringLiteral("Замечание")});
    m_findings->setToolTip(QStringLiteral("Двойной щелчок или Enter открывает файл на этом поле в главном окне"));
    // The order matters: build() addresses the findings as tab 0 and the documents as tab 1 when
    // it sets captions and picks the tab to show.
    m_tabs->addTab(m_findings, QStringLiteral("&Замечания"));
    m_tabs->addTab(m_documents, QStringLiteral("Д&окументы"));
    layout->addWidget(m_tabs, 1);

    auto *buttons = new QDialogButtonBox(this);
    // The box's accepted signal is not connected, only the button's click, so the dialog stays
    // open after saving.
    m_save = buttons->addButton(QStringLiteral("Со&хранить..."), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setAutoDefault(false);
    QPushButton *close = buttons->addButton(QStringLiteral("&Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    layout->addWidget(buttons);

    connect(addFiles, &QPushButton::clicked, this, &RegisterDialog::addFilesClicked);
    connect(addFolder, &QPushButton::clicked, this, &RegisterDialog::addFolderClicked);
    connect(remove, &QPushButton::clicked, this, &RegisterDialog::removeSelected);
    // With or without subfolders the list of files can differ, so the register already built no
    // longer answers to the settings and has to be built again before saving.
    connect(m_recursive, &QCheckBox::toggled, this, [this] {
        m_built = false;
        updateState();
    });
    connect(m_build, &QPushButton::clicked, this, &RegisterDialog::build);
    // Only leaves a request: BuildRegister asks for it before each file, so the file being read is
    // finished first.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelRequested = true; });
    connect(m_save, &QPushButton::clicked, this, &RegisterDialog::saveClicked);
    // reject() is virtual, so the click reaches the version below, which does not close the dialog
    // during a build.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The item's position serves as the finding's index, so the list must stay in the order
    // fillFindings gave it; sorting it would open the wrong finding.
    connect(m_findings, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { openFinding(m_findings->indexOfTopLevelItem(item)); });
    connect(m_documents, &QTableView::activated, this, [this](const QModelIndex &index) {
        if (!openAt || !index.isValid())
            return;
        const RegisterDocument &d = m_register.documents[size_t(index.row())];
        // The file name column has no template column and a template column may have no fact; in
        // both cases the registration number's field is opened instead. A fact without an item is
        // passed on as it is, with no field.
        const RegisterColumn *column = index.column() > 0 ? &RegisterColumns()[size_t(index.column() - 1)] : nullptr;
        const RegisterFact *fact = column ? column->fact(d) : nullptr;
        openAt(d.file, fact ? fact->item : d.regNo.item);
    });
    // The widget context limits Delete to the moments when the source list itself has the focus.
    auto *del = new QShortcut(QKeySequence::Delete, m_sources, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &RegisterDialog::removeSelected);

    // Returns an empty name when the user cancels, and then leaves `format` and `encoding`
    // untouched.
    chooseOutput = [](QWidget *parent, RegisterFormat *format, CsvEncoding *encoding) {
        QString filter = XlsxFilter;
        QString chosen = QFileDialog::getSaveFileName(
            parent, QStringLiteral("Сохранить реестр"), QDir::homePath() + QStringLiteral("/Реестр.xlsx"),
            QStringList{XlsxFilter, CsvUtf8Filter, Csv1251Filter, PdfFilter}.join(QStringLiteral(";;")), &filter);
        if (chosen.isEmpty())
            return QString();
        const QString suffix = filter == PdfFilter ? QStringLiteral("pdf")
                               : filter == XlsxFilter ? QStringLiteral("xlsx")
                                                      : QStringLiteral("csv");
        // A name typed without an extension gets the one of the chosen filter: "реестр" with a CSV
        // filter becomes "реестр.csv". One typed with an extension is kept.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".") + suffix;
        // The name's own extension wins over the filter, so "реестр.pdf" is a PDF.
        *format = RegisterFormatOf(chosen).value_or(filter == PdfFilter    ? RegisterFormat::Pdf
                                                    : filter == XlsxFilter ? RegisterFormat::Xlsx
                                                                           : RegisterFormat::Csv);
        *encoding = filter == Csv1251Filter ? CsvEncoding::Windows1251 : CsvEncoding::Utf8WithBom;
        return chosen;
    };
    showError = [](QWidget *parent, const QString &text) {
        QMessageBox::critical(parent, QStringLiteral("Реестр выданных документов"), text);
    };
    updateState();
}

RegisterDialog::~RegisterDialog() = default;

// Paths are made absolute before they are compared, so the same file given once relative and once
// in full is listed once. Files and folders share the list; build() sorts them out through
// CollectDataFiles.
void RegisterDialog::addPaths(const QStringList &paths)
{
    for (const QString &p : paths) {
        const QString path = QFileInfo(p).absoluteFilePath();
        if (m_sources->findItems(path, Qt::MatchExactly).isEmpty()) {
            // Created with the list as its parent, the item adds itself at the end.
            auto *item = new QListWidgetItem(path, m_sources);
            item->setToolTip(QFileInfo(path).isDir() ? QStringLiteral("Папка") : QStringLiteral("Файл"));
        }
    }
    m_built = false;
    updateState();
}

QStringList RegisterDialog::paths() const
{
    QStringList list;
    for (int i = 0; i < m_sources->count(); ++i)
        list << m_sources->item(i)->text();
    return list;
}

// Goes through the check box, whose toggled signal clears m_built, but only if the state really
// changes.
void RegisterDialog::setRecursive(bool recursive)
{
    m_recursive->setChecked(recursive);
}

void RegisterDialog::removeSelected()
{
    // Deleting a list item also takes it out of the list, and selectedItems() returns a separate
    // list, so it can be walked while the items go.
    qDeleteAll(m_sources->selectedItems());
    m_built = false;
    updateState();
}

void RegisterDialog::addFilesClicked()
{
    const QStringList chosen =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Добавить файлы данных"), UserStartFolder(m_reading.programDir),
                                      QStringLiteral("Файлы данных (*.sup);;Все файлы (*)"));
    // A cancelled choice gives an empty list; skipping addPaths then keeps a finished register
    // ready for saving.
    if (!chosen.isEmpty())
        addPaths(chosen);
}

void RegisterDialog::addFolderClicked()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Добавить папку с файлами данных"),
                                          UserStartFolder(m_reading.programDir));
    if (!folder.isEmpty())
        addPaths({folder});
}

// Collects the files, runs BuildRegister and shows the result. It returns only when the run is
// over, but other slots of the dialog can be called in between, from the progress callback.
void RegisterDialog::build()
{
    // Events are handled during the run, so a second call could come before the first has ended
    // and would replace the register under it.
    if (m_running)
        return;
    const QStringList files = CollectDataFiles(paths(), m_recursive->isChecked());
    // Set before updateState(), which disables building and saving and enables the cancel button.
    // An old cancel request must be cleared too, or the new run would stop at once.
    m_running = true;
    m_cancelRequested = false;
    updateState();
    // Empties the table for the length of the run and detaches it from m_register.documents before
    // the rows there are replaced.
    m_model->setDocuments(nullptr);
    // At least 1, since a progress bar whose range is 0 to 0 shows a busy animation instead of a
    // value.
    m_progress->setMaximum(std::max<int>(1, int(files.size())));
    m_progress->setValue(0);
    RegisterCallbacks callbacks;
    callbacks.progress = [this](int done, int) {
        m_progress->setValue(done);
        // Repaints the window and delivers clicks; without it a cancel request could not arrive
        // before the run had ended.
        QApplication::processEvents();
    };
    callbacks.cancelled = [this] { return m_cancelRequested; };
    m_register = BuildRegister(files, m_reading, callbacks);
    m_running = false;
    // A cancelled run is still shown in both tabs, but it is incomplete and must not be saved.
    m_built = !m_register.cancelled;
    // The vector belongs to the dialog's own member, so the pointer stays good until the next
    // build detaches it.
    m_model->setDocuments(&m_register.documents);
    m_documents->resizeColumnsToContents();
    fillFindings();
    QString text;
    if (files.isEmpty())
        text = QStringLiteral("Не найдено ни одного файла данных (*.sup).");
    else
        text = QStringLiteral("Файлов: %1, документов: %2, замечаний: %3.")
                   .arg(m_register.files)
                   .arg(m_register.documents.size())
                   .arg(m_register.findings.size());
    if (m_register.cancelled)
        text += QStringLiteral(" Составление прервано: реестр неполон и не может быть сохранён.");
    else if (!m_register.findings.empty())
        text += QStringLiteral(" Двойной щелчок по замечанию открывает файл на этом поле.");
    m_summary->setText(text);
    m_tabs->setTabText(0, QStringLiteral("&Замечания (%1)").arg(m_register.findings.size()));
    m_tabs->setTabText(1, QStringLiteral("Д&окументы (%1)").arg(m_register.documents.size()));
    // Findings come first when there are any; otherwise the documents are shown.
    m_tabs->setCurrentIndex(m_register.findings.empty() ? 1 : 0);
    updateState();
}

// Adds the items in the order of m_register.findings, one for each, which is what lets openFinding
// use the row as an index.
void RegisterDialog::fillFindings()
{
    m_findings->clear();
    QList<QTreeWidgetItem *> items;
    for (const RegisterFinding &f : m_register.findings) {
        auto *item = new QTreeWidgetItem(
            {RegisterCheckCaption(f.check), QFileInfo(f.file).fileName(), f.document, f.field, f.message});
        // The column shows the bare file name, which can be the same in two folders; the tooltip
        // tells them apart.
        item->setToolTip(1, QFileInfo(f.file).absoluteFilePath());
        item->setToolTip(4, f.message);
        items << item;
    }
    m_findings->addTopLevelItems(items);
    // The message in column 4 is left out, since a long one would push the list far beyond the
    // window; its tooltip shows it in full.
    for (int c = 0; c < 4; ++c)
        m_findings->resizeColumnToContents(c);
}

// Does nothing for a row outside the findings, including the -1 that stands for an item not found.
// A finding about a whole file has no item, and openAt then gets the file alone.
void RegisterDialog::openFinding(int row)
{
    if (!openAt || row < 0 || size_t(row) >= m_register.findings.size())
        return;
    const RegisterFinding &f = m_register.findings[size_t(row)];
    openAt(f.file, f.item);
}

// Writes m_register as it stands and does not look at m_built: that test is the caller's, as in
// saveClicked. `encoding` is used for CSV only.
bool RegisterDialog::save(const QString &fileName, RegisterFormat format, CsvEncoding encoding, QString *error)
{
    switch (format) {
    case RegisterFormat::Xlsx: return WriteRegisterXlsx(m_register, fileName, error);
    case RegisterFormat::Csv: return WriteRegisterCsv(m_register, fileName, encoding, error);
    case RegisterFormat::Pdf:
        // The date under the title is the day the checks were measured from, if one was given, so
        // that the sheet and its findings agree.
        return WriteRegisterPdf(m_register, fileName,
                                m_reading.today.isValid() ? m_reading.today : QDate::currentDate(), error);
    }
    return false;
}

void RegisterDialog::saveClicked()
{
    if (!m_built)
        return;
    RegisterFormat format = RegisterFormat::Xlsx;
    CsvEncoding encoding = CsvEncoding::Utf8WithBom;
    // Both values are filled by the chooser; the ones set above hold if it leaves them alone.
    const QString file = chooseOutput(this, &format, &encoding);
    if (file.isEmpty())
        return;
    QString error;
    // On failure the summary stays as it was, so it does not name a file that was not written.
    if (!save(file, format, encoding, &error)) {
        showError(this, error);
        return;
    }
    // Keeps the text before an earlier " Записан" and adds the new note, so saving twice names
    // only the last file instead of adding a note each time.
    m_summary->setText(m_summary->text().section(QStringLiteral(" Записан"), 0, 0)
                       + QStringLiteral(" Записан файл «%1».").arg(QFileInfo(file).absoluteFilePath()));
}

// The close button, Esc and closing the window all come here. During a run it only asks for
// cancelling: build() is still working with the dialog's members further up the call stack. The
// dialog stays open and has to be closed again once the run has stopped.
void RegisterDialog::reject()
{
    if (m_running) {
        m_cancelRequested = true;
        return;
    }
    QDialog::reject();
}

// Derives the buttons' state from the source list, m_running and m_built, so it must be called
// after a change to any of them.
void RegisterDialog::updateState()
{
    const bool any = m_sources->count() > 0;
    m_build->setEnabled(any && !m_running);
    m_cancel->setEnabled(m_running);
    m_save->setEnabled(m_built && !m_running);
    // Enter follows the work: it builds until a register is ready, then saves it.
    m_save->setDefault(m_built);
    m_build->setDefault(!m_built);
}
