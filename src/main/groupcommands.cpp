// The main window's group commands: the next student of the same group, and the
// students' data files from the group's grade sheet.
#include "main/mainform.h"

#include "group/personalitems.h"
#include "group/widgets/groupfromsheetdialog.h"
#include "main/pages/arrangement.h"
#include "main/userdialogs.h"
#include "tables/table.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

void TMainForm::createGroupCommands()
{
    auto *newStudent = new QAction(QStringLiteral("&Новый студент группы"), m_fileMenu);
    newStudent->setObjectName(QStringLiteral("mnNewGroupStudent"));
    newStudent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newStudent, &QAction::triggered, this, &TMainForm::mnNewGroupStudentClick);
    // First in the menu, where a "new" command is looked for.
    m_fileMenu->insertAction(m_fileMenu->actions().value(0), newStudent);

    QAction *fromSheet = m_fileMenu->addAction(QStringLiteral("&Группа из ведомости..."));
    fromSheet->setObjectName(QStringLiteral("mnGroupFromSheet"));
    connect(fromSheet, &QAction::triggered, this, &TMainForm::mnGroupFromSheetClick);
}

void TMainForm::mnNewGroupStudentClick()
{
    if (!offerToSaveChanges())
        return;
    m_record = NewStudentRecord(m_record, m_settings.SuplentVersion);
    ClearPersonalSettings(m_settings);
    // Only "Дубликат" follows: the other choices on the pages stay as they are shown.
    for (const char *box : {"cbCopySign", "cbCopySignDbl"})
        if (auto *check = m_pages->findChild<QCheckBox *>(QLatin1String(box)))
            check->setChecked(false);
    m_pages->loadFromRecord();
    // No file holds this student yet: F2 proposes the student's own name.
    m_currentFileName.clear();
    m_recordFile.clear();
    m_fileStudent.reset();
    m_newGroupStudent = true;
    setModified(false);
    updateTitle();
    m_pages->focusFirstField();
}

QString TMainForm::proposedSaveFileName(QString *why) const
{
    why->clear();
    const int edition = m_settings.SuplentVersion;
    if (m_currentFileName.isEmpty() || !m_fileStudent)
        return ProposedDataFileName(m_record, edition, m_currentFileName);
    const StudentName now = StudentNameParts(m_record, edition);
    const QString own = ProposedDataFileName(m_record, edition, QString());
    if (now == *m_fileStudent || own.isEmpty())
        return m_currentFileName;
    // Another student on screen (picked from the list, or the name retyped): the
    // open file belongs to the one before.
    *why = QStringLiteral("На экране другой студент (%1), не тот, чей файл открыт:\n%2\n"
                          "Поэтому предлагается новое имя файла, чтобы не записать поверх чужого файла.")
               .arg(StudentShortName(m_record, edition), QFileInfo(m_currentFileName).fileName());
    return QFileInfo(m_currentFileName).dir().filePath(own);
}

void TMainForm::mnGroupFromSheetClick()
{
    GroupFromSheetOptions options;
    options.settings = m_settings;
    options.record = m_record;
    options.grades = m_grades;
    options.programDir = m_programDir;
    options.today = m_today.isValid() ? m_today : QDate::currentDate();
    options.startFolder = m_recordFile.isEmpty() ? m_saveFolder : QFileInfo(m_recordFile).absolutePath();
    options.caption = [](const ItemRef &item, int edition) { return pages::ItemCaption(item, edition); };
    options.readTable = [](const QString &path, std::vector<TableSheet> *sheets, QString *error) {
        return ReadTableFile(path, sheets, error);
    };
    TGroupFromSheetDialog dialog(options, this);
    dialog.exec();
    if (!dialog.writtenFolder().isEmpty()
        && m_dialogs->askYesNoCancel(this, m_applicationTitle,
                                     QStringLiteral("Открыть печать для группы с файлами папки\n%1?")
                                         .arg(dialog.writtenFolder()))
               == UserDialogs::Answer::Yes)
        printGroup({dialog.writtenFolder()});
}
