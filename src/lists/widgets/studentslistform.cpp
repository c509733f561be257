/*
 * Shows a list file of students in a grid, copies a picked student into the record and writes the
 * list back after deletions. The first show loads the file; each grid row then carries its
 * complete field list, which both picking and saving use instead of the visible cells. Two flags
 * decide what closing does: one says that rows were removed, the other that the file was read only
 * in part and must not be overwritten. The window keeps a copy of the context, but the record,
 * settings and dialogs it points to must outlive it.
 */
#include "lists/widgets/studentslistform.h"

#include "document/record.h"
#include "lists/disciplineslist.h"
#include "lists/listfile.h"
#include "lists/listmessages.h"
#include "lists/studentslist.h"
#include "lists/widgets/listdialogs.h"
#include "settings/settings.h"
#include "text/strings.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {
constexpr int ColumnWidths[StudentsListColumns] = {120, 100, 100, 100, 120};
// Item data under this role holds the row's whole QStringList; it is set on the item in column 0
// only, so readers must ask that column.
constexpr int FieldsRole = Qt::UserRole + 1;
} // namespace

TStudentsListForm::TStudentsListForm(const ListWindowContext &context, QWidget *parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("StudentsListForm"));
    setWindowTitle(QStringLiteral("Список Студентов"));

    labelLosung_ = new QLabel(QStringLiteral("Дважды кликните мышкой в строчку студента для занесения данных в бланки"), this);
    labelLosung_->setObjectName(QStringLiteral("LabelLosung"));
    labelLosung_->setGeometry(8, 8, 560, 20);

    view_ = new QTableWidget(0, StudentsListColumns, this);
    view_->setObjectName(QStringLiteral("StudentsListView"));
    view_->setHorizontalHeaderLabels({QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                                      QStringLiteral("Дата Рождения"), QStringLiteral("Место Рождения")});
    for (int c = 0; c < StudentsListColumns; ++c)
        view_->setColumnWidth(c, ColumnWidths[c]);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->setShowGrid(true);
    // Cells are read-only, so the text shown cannot drift from the field list stored with the row.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setWordWrap(false);
    view_->setGeometry(8, 32, 564, 300);
    connect(view_, &QTableWidget::cellDoubleClicked, this, [this] { StudentsListViewDblClick(); });
    // Enter picks the selected student as a double click does.
    view_->installEventFilter(this);
    view_->setToolTip(QStringLiteral("Двойной щелчок или Enter — занести студента в бланки"));

    deleteAction_ = new QAction(QStringLiteral("Удалить из списка"), view_);
    deleteAction_->setObjectName(QStringLiteral("pmDeleteStudentFromList"));
    connect(deleteAction_, &QAction::triggered, this, &TStudentsListForm::pmDeleteStudentFromListClick);
    view_->addAction(deleteAction_);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);

    closeButton_ = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton_->setObjectName(QStringLiteral("btnClose"));
    closeButton_->setGeometry(472, 340, 100, 28);
    // An auto-default button could be pressed by Enter in the dialog, and here Enter is meant to
    // pick a student.
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    setFixedSize(580, 376);
}

bool TStudentsListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StudentsListViewDblClick();
            // Returning true stops the key here; otherwise the table and then the dialog would
            // handle Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TStudentsListForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loads once only, so hiding and showing the window again keeps the deletions made so far.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TStudentsListForm::addRow(const QStringList &fields)
{
    const int row = view_->rowCount();
    view_->insertRow(row);
    for (int c = 0; c < StudentsListColumns; ++c) {
        // value() gives an empty string for a missing field, so a short row shows blank cells.
        auto *item = new QTableWidgetItem(fields.value(c));
        // The complete list goes with the first cell, including fields beyond the visible columns,
        // so that saving does not lose them.
        if (c == 0)
            item->setData(FieldsRole, fields);
        view_->setItem(row, c, item);
    }
}

void TStudentsListForm::FormShow()
{
    Settings &settings = *context_.settings;
    ListDialogs &dialogs = *context_.dialogs;
    // Without a separator the lines cannot be split into fields. This return, like the one for a
    // missing file, comes before the grid and the flags are touched.
    if (settings.SplitField.isEmpty()) {
        dialogs.warning(this, listmsg::separatorEmpty());
        return;
    }
    settings.Path2CSV = TrimChar(settings.Path2CSV, u'"');
    QByteArray bytes;
    const ListFileRead read = ReadListFile(settings.Path2CSV, bytes);
    if (read == ListFileRead::Missing)
        return;
    view_->setRowCount(0);
    modified_ = false;
    // A partly read file still shows what was read.
    const QList<QStringList> rows = StudentsListRows(bytes, settings.SplitField);
    // Repainting is held back while the rows are added, so a long list is drawn once instead of
    // row by row.
    view_->setUpdatesEnabled(false);
    for (const QStringList &fields : rows)
        addRow(fields);
    view_->setUpdatesEnabled(true);
    // Ready for the keyboard: arrows choose, Enter picks.
    if (view_->rowCount() > 0) {
        view_->setCurrentCell(0, 0);
        view_->setFocus();
    }
    incomplete_ = read == ListFileRead::Unreadable;
    // Writing a partly read list back would lose the rest of it.
    deleteAction_->setEnabled(!incomplete_);
    if (incomplete_)
        dialogs.error(this, listmsg::fileLocked());
    if (view_->rowCount() == 0)
        dialogs.warning(this, listmsg::listNotLoaded());
}

QList<QStringList> TStudentsListForm::rows() const
{
    // Relies on addRow() having given each row an item in column 0; that item is used without a
    // null check.
    QList<QStringList> result;
    result.reserve(view_->rowCount());
    for (int row = 0; row < view_->rowCount(); ++row)
        result.append(view_->item(row, 0)->data(FieldsRole).toStringList());
    return result;
}

namespace {
int firstSelectedRow(const QTableWidget *view)
{
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return -1;
    // The selection model does not promise its rows in grid order, so the topmost is searched for:
    // if row 5 was selected before row 2, the answer is 2.
    return std::min_element(selected.begin(), selected.end(),
                            [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); })
        ->row();
}
} // namespace

void TStudentsListForm::StudentsListViewDblClick()
{
    const int row = firstSelectedRow(view_);
    if (row < 0)
        return;
    const QStringList fields = view_->item(row, 0)->data(FieldsRole).toStringList();
    Record &record = *context_.record;
    const Settings &settings = *context_.settings;
    // An invalid date in the context falls back to the computer's current date.
    const QDate today = context_.today.isValid() ? context_.today : QDate::currentDate();
    FillStudentIntoRecord(record, fields, settings.SuplentVersion, settings.DateFormatBithDay, today);

    // The results file name is derived from the record, so the student must be filled in first;
    // before that it would be built from the previous one.
    const QString results = StudentResultsFileName(settings.Path2CSV, record);
    ResultsLoad load;
    if (ListFileExists(results))
        load = LoadResults(results, settings.SplitField, record);
    // Sent after both the student and the results are in, and before the messages, so that
    // listeners are told before a message box waits for the user.
    Q_EMIT recordChanged();
    // One warning appears for each surplus line, so two lines too many mean two boxes in a row.
    for (int i = 0; i < load.surplusLines; ++i)
        context_.dialogs->warning(this, listmsg::tooManyDisciplines());
    if (load.unreadable)
        context_.dialogs->error(this, listmsg::fileLocked());
    context_.dialogs->information(this, listmsg::studentFilled());
}

void TStudentsListForm::pmDeleteStudentFromListClick()
{
    const int row = firstSelectedRow(view_);
    if (row < 0)
        return;
    // Takes out one row even when several are selected. The file stays untouched until the window
    // closes.
    view_->removeRow(row);
    modified_ = true;
}

void TStudentsListForm::done(int result)
{
    if (modified_ && !incomplete_) {
        QString error;
        const Settings &settings = *context_.settings;
        // Path and separator are read from the settings again at this point, so they must still be
        // the ones the list was loaded with.
        if (SaveListView(rows(), settings.Path2CSV, settings.SplitField, StudentsListColumns, &error))
            modified_ = false;
        else
            context_.dialogs->error(this, error);
    }
    QDialog::done(result);
}
