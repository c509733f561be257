#pragma once
// The common ground of the list files (students list, disciplines list, results
// list, date formats): reading a file whole, cutting it into lines, cutting a
// line into fields, and writing a file so that a failure keeps the old one.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Cuts one line of a list file at every occurrence of `separator`, found without
// regard to letter case ("ё" equal to "е"), and appends the pieces to `fields`
// (nothing is cleared). Every piece keeps its position: an empty piece and a
// piece of one space are fields like any other, so "a;;c" gives "a", "", "c".
// Returns the number of fields added; when the separator does not occur (or is
// empty) the whole line is added as one field and the result is 0.
int SplitFields(const QString &line, const QString &separator, QStringList &fields);

// The lines of a Windows-1251 list text. CR LF, a lone CR and a lone LF each end
// a line; a break at the very end starts no further line; every other byte,
// NUL included, is text.
QStringList ListTextLines(QByteArrayView bytes);

enum class ListFileRead {
    Read,       // `bytes` holds the whole file
    Missing,    // there is no such file (a folder is not a file)
    Unreadable, // the file exists but could not be read whole
};
// Reads a whole list file.
ListFileRead ReadListFile(const QString &fileName, QByteArray &bytes);

// True when `fileName` names an existing file (not a folder).
bool ListFileExists(const QString &fileName);

// Writes `bytes` as the whole new content of `fileName`, atomically: on failure
// the old file stays as it was, `error` gets a Russian text naming the file and
// false is returned.
bool WriteListFile(const QString &fileName, const QByteArray &bytes, QString *error);

// Windows-1251 lines, each ended by CR LF.
QByteArray EncodeListLines(const QStringList &lines);

// A name chosen in the file dialog of a list-file field. Double quotes go from
// both ends; a name that names no file and whose extension does not contain
// "csv" (in any letter case) is tried with ".csv" appended. `accepted` is false
// when neither names a file: the user is told "Файл не найден!" and the field
// keeps its text.
struct ChosenListFile {
    QString name;
    bool accepted = true;
};
ChosenListFile ChooseListFileName(const QString &chosen);
