#pragma once
// The student's name as the data file, its default file name and the students
// list see it.
#include <QByteArray>
#include <QString>

class Record;

struct StudentName {
    QString surname;
    QString name;
    QString patronymic;
    friend bool operator==(const StudentName &, const StudentName &) = default;
};

// Surname, name and patronymic from the first non-empty of the name items of the
// pages. Edition 2 has a separate patronymic line; in the other editions the
// patronymic is the part of the name after its last space.
StudentName StudentNameParts(const Record &record, int edition);

// The name the save dialog proposes: the current file name when there is one,
// otherwise the non-empty parts of "surname name patronymic" (empty when there is
// no part). The dialog adds the extension "sup".
QString ProposedDataFileName(const Record &record, int edition, const QString &currentFileName);
// That name for a student without a file: the non-empty parts joined.
QString ProposedDataFileName(const StudentName &name);

// "Иванова М. С.": the surname with the initials of the name parts there are;
// empty when there is no surname and no name.
QString StudentShortName(const Record &record, int edition);

// The settings file kept beside a data file: its extension replaced by "ini";
// empty for a name of 4 characters or fewer.
QString CompanionSettingsFileName(const QString &dataFileName);
// The bytes of that file's name: the data file's own name bytes (Windows-1251 for
// files from older machines) with the extension "ini", so that the pair stays
// together; empty as above.
QByteArray CompanionSettingsNativeName(const QString &dataFileName);
