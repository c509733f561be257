#pragma once
// The texts the list commands and windows show, in one place for the windows and
// their tests.
#include <QString>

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
inline QString cannotCreateFolder(const QString &fileName)
{
    return QStringLiteral("Не могу создать папку для файла:\n") + fileName;
}
inline QString noListFileName() { return QStringLiteral("Не задан файл со списком Студентов!"); }

// Information.
inline QString studentFilled() { return QStringLiteral("Данные Студента занесены в поля программы."); }
inline QString disciplinesNotSaved() { return QStringLiteral("Дисциплины не сохранены! Извините!"); }

} // namespace listmsg
