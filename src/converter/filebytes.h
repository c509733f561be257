#pragma once
// File-system access for the converter's walk, by native (byte) path, with as
// few system calls per file as the job allows: a tree of thousands of small
// files is bound by them. Names are never decoded on the way, so a folder
// tree copied from an old system, with file names in its own code page, is
// read and mirrored exactly.
#include <QByteArray>
#include <QString>

#include <vector>

namespace supconv {

struct FolderEntry {
    enum Kind { File, Folder, Other };
    QByteArray name;
    Kind kind = Other; // symbolic links count as what they point to
};

// The entries of a folder, "." and ".." left out, sorted by their bytes.
// False (with `error` set to the system's reason) when it cannot be read.
bool ListFolder(const QByteArray &path, std::vector<FolderEntry> &entries, QString *error);

// The path with every link and "." or ".." resolved; empty when it does not exist.
QByteArray CanonicalPath(const QByteArray &path);

// Creates the folder and any missing parents.
bool MakeFolders(const QByteArray &path, QString *error);

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file into `bytes` (its old content is replaced, its memory
// reused). On failure sets `error` to the system's reason.
ReadStatus ReadWholeFile(const QByteArray &path, QByteArray &bytes, QString *error);

// Writes `bytes` as the file `path` so that the name only ever shows either
// the old file or the whole new one: the bytes go to a temporary file beside
// it, which is then renamed into place. When a file is replaced, the new
// content is flushed to disk before it takes the old one's place, and the old
// file's permissions are kept. On failure sets `error` to the system's reason
// and leaves no temporary file.
bool WriteWholeFile(const QByteArray &path, const QByteArray &bytes, QString *error);

} // namespace supconv
