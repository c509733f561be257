// The main window's list commands: the menu "Список" and the student box.
#include "main/mainform.h"

#include "datafile/names.h"
#include "lists/disciplineslist.h"
#include "lists/listmessages.h"
#include "lists/studentslist.h"
#include "lists/widgets/disciplineslistform.h"
#include "lists/widgets/listdialogs.h"
#include "lists/widgets/listfileedit.h"
#include "lists/widgets/listparamform.h"
#include "lists/widgets/studentslistform.h"
#include "main/pages/arrangement.h"
#include "text/strings.h"
#include "widgets/keyboardback.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>


namespace {
const QString ResultsTitle = QStringLiteral("Открыть состояние из...");
const QString ResultsFilters =
    QStringLiteral("Файл студента (*.sup)|*.sup|Текст CSV (*.CSV)|*.csv|Все файлы (*.*)|*.*");
} // namespace

void TMainForm::createListCommands()
{
    auto add = [this](const char *name, const QString &caption, void (TMainForm::*handler)()) {
        QAction *action = m_listMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("mnStudentsList", QStringLiteral("Студенты"), &TMainForm::mnStudentsListClick);
    add("mnDisciplinesList", QStringLiteral("Дисциплины"), &TMainForm::mnDisciplinesListClick);
    add("mnResultsList", QStringLiteral("Дисциплины, часы, оценки..."), &TMainForm::mnResultsListClick);
    m_listMenu->addSeparator()->setObjectName(QStringLiteral("mnLine5"));
    add("mnListParam", QStringLiteral("&Параметры"), &TMainForm::mnListParamClick);
    updateMenus();

    auto *get = m_studentBox->findChild<QPushButton *>(QStringLiteral("bbtnGetStudentData"));
    auto *put = m_studentBox->findChild<QPushButton *>(QStringLiteral("bbtnPutStudentToList"));
    connect(get, &QPushButton::clicked, this, &TMainForm::mnStudentsListClick);
    connect(put, &QPushButton::clicked, this, &TMainForm::bbtnPutStudentToListClick);
    get->show();
    put->show();
}

void TMainForm::arrangeStudentButtons(int left, int right)
{
    auto *get = m_studentBox->findChild<QPushButton *>(QStringLiteral("bbtnGetStudentData"));
    auto *put = m_studentBox->findChild<QPushButton *>(QStringLiteral("bbtnPutStudentToList"));
    constexpr int Gap = 4;
    constexpr qreal SmallestPointSize = 6.5;
    // The room beside the path is the same at every window width. The captions
    // take the font of the window, or when that is too wide for them the small
    // print of the pages (one font less to load), smaller only if even that is.
    const QFont base = m_studentBox->font();
    const int room = right - left;
    if (room != m_studentButtonsFont.room || base != m_studentButtonsFont.base) {
        QFont font = base;
        auto fits = [&] {
            get->setFont(font);
            put->setFont(font);
            return get->sizeHint().width() + Gap + put->sizeHint().width() <= room;
        };
        if (!fits() && font.pointSizeF() > pages::SmallPrintPointSize) {
            font.setPointSizeF(pages::SmallPrintPointSize);
            while (!fits() && font.pointSizeF() > SmallestPointSize)
                font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        m_studentButtonsFont = {room, base, font};
    }
    get->setFont(m_studentButtonsFont.fitted);
    put->setFont(m_studentButtonsFont.fitted);
    const int putWidth = put->sizeHint().width();
    put->setGeometry(right - putWidth, 10, putWidth, 26);
    get->setGeometry(left, 10, put->x() - Gap - left, 26);
}

void TMainForm::listChangedRecord()
{
    m_pages->loadFromRecord();
    recordChanged();
}

void TMainForm::mnStudentsListClick()
{
    // A student picked from the list replaces the one on screen.
    if (!offerToSaveChanges())
        return;
    // Without a list file the window would open empty: the file is chosen first.
    if (TrimChar(m_path2Csv->text(), u'"').trimmed().isEmpty()) {
        m_listDialogs->information(this, QStringLiteral("Файл со списком студентов ещё не выбран.\n"
                                                        "Выберите его в следующем окне (файл CSV)."));
        BrowseListFile(m_path2Csv, *m_listDialogs, m_openFolder, QStringLiteral("Файл со списком студентов"));
        if (m_path2Csv->text().trimmed().isEmpty())
            return;
    }
    // The window works on the settings' path and gives it back without quotes.
    m_settings.Path2CSV = m_path2Csv->text();
    TStudentsListForm form(listWindowContext(), this);
    connect(&form, &TStudentsListForm::recordChanged, this, &TMainForm::listChangedRecord);
    form.exec();
    m_path2Csv->setText(m_settings.Path2CSV);
}

void TMainForm::bbtnPutStudentToListClick()
{
    // A path pasted with its double quotes names the same file as without them.
    const QString path = TrimChar(m_path2Csv->text(), u'"');
    if (path != m_path2Csv->text())
        m_path2Csv->setText(path);
    const StudentName n = StudentNameParts(m_record, m_settings.SuplentVersion);
    QStringList parts;
    for (const QString &part : {n.surname, n.name, n.patronymic})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    const QString student = parts.join(u' ');
    const auto ask = [this, &student](const QStringList &listed, const QStringList &added) {
        switch (m_listDialogs->askChoice(this, listmsg::studentListedQuestion(student, listed, added),
                                         listmsg::studentListedButtons())) {
        case 0: return ListedStudentChoice::Replace;
        case 1: return ListedStudentChoice::AddAnother;
        default: return ListedStudentChoice::Cancel;
        }
    };
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    QString error;
    switch (PutStudentToList(path, m_record, m_settings.SuplentVersion, m_settings.DateFormatBithDay,
                             m_settings.SplitField, today, ask, &error)) {
    case PutStudentResult::Appended: m_listDialogs->information(this, listmsg::studentAdded(student, path)); break;
    case PutStudentResult::Replaced: m_listDialogs->information(this, listmsg::studentReplaced(student, path)); break;
    case PutStudentResult::AlreadyListed:
        m_listDialogs->information(this, listmsg::studentAlreadyListed(student, path));
        break;
    case PutStudentResult::NoStudent: m_listDialogs->information(this, listmsg::noStudentToList()); break;
    case PutStudentResult::Cancelled: break;
    case PutStudentResult::Failed: m_listDialogs->error(this, error); break;
    }
}

ListWindowContext TMainForm::listWindowContext()
{
    // The list windows' dialogs start where the user's files are, never in an
    // installed program's folder; a shipped list she changes becomes her own copy.
    return {&m_record, &m_settings, m_listDialogs, m_programDir, m_today, m_openFolder, m_settingsDir};
}

void TMainForm::mnDisciplinesListClick()
{
    const widgets::KeyboardBack keyboardBack; // the keyboard goes back where it was afterwards
    TDisciplinesListForm form(listWindowContext(), this);
    connect(&form, &TDisciplinesListForm::recordChanged, this, &TMainForm::listChangedRecord);
    form.exec();
}

void TMainForm::mnResultsListClick()
{
    // The open dialog of the data files, with the CSV filter in front.
    ListFileRequest request;
    request.title = ResultsTitle;
    request.folder = m_openFolder;
    request.fileName = m_openFileName;
    request.filters = ResultsFilters;
    request.selectedFilter = 1;
    request.mustExist = true;
    const QString chosen = m_listDialogs->openFileName(this, request);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    m_openFolder = info.absolutePath();
    m_openFileName = info.fileName();
    const ResultsLoad load = LoadResults(chosen, m_settings.SplitField, m_record);
    listChangedRecord();
    for (int i = 0; i < load.surplusLines; ++i)
        m_listDialogs->warning(this, listmsg::tooManyDisciplines());
    if (load.unreadable)
        m_listDialogs->error(this, listmsg::fileLocked());
}

void TMainForm::mnListParamClick()
{
    const widgets::KeyboardBack keyboardBack; // the keyboard goes back where it was afterwards
    TListParamForm form(m_settings, m_programDir, this);
    form.exec();
}
