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

// Files are read with ReadWholeFileAt and written with FolderWriter (text/fileio.h).

} // namespace supconv
