/*
 * Works out a student's name from the record and turns it into a file name or a short form.
 * StudentNameParts searches the name items of the pages, and both the proposed file name and the
 * short name are built from its result. The companion settings name comes from the data file's
 * name alone, once as text and once as raw bytes.
 */
#include "datafile/names.h"

#include "document/record.h"
#include "text/nativenames.h"
#include "text/strings.h"

#include <QStringList>

#include <initializer_list>

namespace {

// The order of `fields` is the priority. Text of spaces alone counts as non-empty; the functions
// that join the parts trim them.
QString firstNonEmpty(const Record &record, std::initializer_list<Field> fields)
{
    for (Field f : fields)
        if (!record.text(f).isEmpty())
            return record.text(f);
    return {};
}

} // namespace

StudentName StudentNameParts(const Record &record, int edition)
{
    StudentName n;
    n.surname = firstNonEmpty(record, {Field::edStudentDiplom1, Field::edSurName, Field::edSurNameNPO, Field::edSurName4,
                                       Field::edSurName7, Field::edStudentCertificate1});
    n.name = firstNonEmpty(record, {Field::edStudentDiplom2, Field::edName, Field::edNameNPO, Field::edName4,
                                    Field::edName7, Field::edStudentCertificate2});
    if (edition == 2) {
        n.patronymic = firstNonEmpty(record, {Field::edStudentDiplom3, Field::edNameDiplPrj0, Field::edNameDiplPrjNPO0,
                                              Field::edAddName7, Field::edStudentCertificate3});
    } else if (n.name.contains(u' ')) {
        // Taken before the next line cuts it off the name: "Анна Петровна" gives "Петровна", then
        // "Анна".
        n.patronymic = AfterLast(n.name, u' ');
        n.name = BeforeLast(n.name, u' ');
    }
    return n;
}

QString ProposedDataFileName(const Record &record, int edition, const QString &currentFileName)
{
    if (!currentFileName.isEmpty())
        return currentFileName;
    return ProposedDataFileName(StudentNameParts(record, edition));
}

QString ProposedDataFileName(const StudentName &n)
{
    QStringList parts;
    for (const QString &part : {n.surname, n.name, n.patronymic}) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts.join(u' ');
}

QString CompanionSettingsFileName(const QString &dataFileName) { return ChangeExt(dataFileName, QStringLiteral("ini")); }

QString StudentShortName(const Record &record, int edition)
{
    const StudentName n = StudentNameParts(record, edition);
    QString text = n.surname.trimmed();
    for (const QString &part : {n.name, n.patronymic}) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Without a surname there is no leading space: "Анна" and "Петровна" give "А. П.".
        if (!text.isEmpty())
            text += u' ';
        text += trimmed.front().toUpper() + QStringLiteral(".");
    }
    return text;
}

QByteArray CompanionSettingsNativeName(const QString &dataFileName)
{
    // Only the emptiness of the text name matters here, so that both forms refuse the same short
    // names.
    if (CompanionSettingsFileName(dataFileName).isEmpty())
        return {};
    // A dot is the same byte in UTF-8 and Windows-1251 and in no other character.
    const QByteArray native = NativeFileName(dataFileName);
    const qsizetype dot = native.lastIndexOf('.');
    // "card.sup" becomes "card.ini"; a name without a dot gets the extension appended.
    return (dot < 0 ? native : native.left(dot)) + ".ini";
}
