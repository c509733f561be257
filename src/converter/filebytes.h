#pragma once
// Whole-file reads and writes for the converter's walk, with as few system
// calls per file as the job allows: a tree of thousands of small files is
// bound by them.
#include <QByteArray>
#include <QString>

namespace supconv {

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file into `bytes` (its old content is replaced, its memory
// reused). On failure sets `error` to the system's reason.
ReadStatus ReadWholeFile(const QString &path, QByteArray &bytes, QString *error);

// Writes `bytes` as the file `path` so that the name only ever shows a whole
// file. A new file is written under a temporary name beside it and renamed
// into place; a file that already exists is replaced through QSaveFile, which
// also flushes the new content to disk before it takes the old one's place.
// On failure sets `error` to the system's reason and leaves no partial file.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace supconv
