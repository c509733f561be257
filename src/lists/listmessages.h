#pragma once
// The texts the list commands and windows show, in one place for the windows and
// their tests.
#include <QString>
#include <QStringList>

namespace listmsg {

// Warnings.
inline QString separatorEmpty()
{
    return QStringLiteral("Проверьте параметр \"Разделитель полей\".\nОн не должен быть пустым!");
}
inline QString listNotLoaded()
{
    return QStringLiteral("Список не загружен или отсутствует!\nПроверьте параметр \"Разделитель полей\".");
}
inline QString fileNotFound() { return QStringLiteral("Файл не найден!"); }
inline QString tooManyDisciplines() { return QStringLiteral("Количество дисциплин больше места на бланке!"); }
inline QString replaceDisciplinesQuestion()
{
    return QStringLiteral("Список дисциплин не пуст!\nУдалить список и заполнить из бланков?");
}

// Errors.
inline QString fileLocked() { return QStringLiteral("Файл захвачен другим приложением!"); }
// Appending to the students list failed; the file's name follows on a line of its own.
// With the system's reason known (a full disk, no rights) that reason is said instead
// of a guess that another program holds the file.
inline QString cannotWriteList(const QString &fileName, const QString &reason = QString())
{
    if (!reason.isEmpty())
        return QStringLiteral("Не могу записать данные в файл!\n") + fileName + QStringLiteral("\nПричина: %1.").arg(reason);
    return QStringLiteral("Не могу записать данные в файл!\nФайл захвачен другим приложением!\n") + fileName;
}
// The list's file may be read but not written (a file or folder without the right to
// write, a read-only disk).
inline QString listFileReadOnly(const QString &fileName)
{
    return QStringLiteral("Файл доступен только для чтения, список в него не записан:\n") + fileName
           + QStringLiteral("\nВыберите другой файл кнопкой справа от его имени.");
}
inline QString cannotCreateFolder(const QString &fileName)
{
    return QStringLiteral("Не могу создать папку для файла:\n") + fileName;
}
inline QString saveListQuestion() { return QStringLiteral("Сохранить список в файл?"); }
// A new list file named in a browse dialog could not be made.
inline QString cannotCreateListFile(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Не удалось создать файл списка:\n") + fileName
           + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason);
}
inline QString noListFileName() { return QStringLiteral("Не задан файл со списком Студентов!"); }

// Information.
inline QString studentFilled() { return QStringLiteral("Данные Студента занесены в поля программы."); }
// The put command: what it did with the student's line in the list `fileName`.
inline QString studentAdded(const QString &student, const QString &fileName)
{
    return QStringLiteral("Студент «%1» занесён в список:\n%2").arg(student, fileName);
}
inline QString studentReplaced(const QString &student, const QString &fileName)
{
    return QStringLiteral("Строка студента «%1» в списке заменена новыми данными:\n%2").arg(student, fileName);
}
inline QString studentAlreadyListed(const QString &student, const QString &fileName)
{
    return QStringLiteral("Студент «%1» уже есть в списке с теми же данными, список не изменён:\n%2")
        .arg(student, fileName);
}
inline QString noStudentToList()
{
    return QStringLiteral("В бланках не указаны фамилия, имя и отчество студента: заносить в список нечего.");
}
// A row of the students list in words: "дата рождения 12.05.95, место рождения Москва".
inline QString studentRowDetails(const QStringList &fields)
{
    const QString birth = fields.value(3).trimmed();
    const QString town = fields.value(4).trimmed();
    return QStringLiteral("дата рождения %1, место рождения %2")
        .arg(birth.isEmpty() ? QStringLiteral("не указана") : birth,
             town.isEmpty() ? QStringLiteral("не указано") : town);
}
inline QString studentListedQuestion(const QString &student, const QStringList &listed, const QStringList &added)
{
    return QStringLiteral("Студент «%1» уже есть в списке: %2.\nВ бланках сейчас: %3.\n\n"
                          "Заменить его строку в списке новыми данными или добавить ещё одну строку?")
        .arg(student, studentRowDetails(listed), studentRowDetails(added));
}
inline QStringList studentListedButtons()
{
    return {QStringLiteral("Заменить строку"), QStringLiteral("Добавить ещё одну"), QStringLiteral("Отмена")};
}

inline QString disciplinesNotSaved() { return QStringLiteral("Дисциплины не сохранены! Извините!"); }

} // namespace listmsg
