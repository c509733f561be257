#pragma once
// The one way both programs put a file on disk, and the checks before a file is
// opened for reading. Paths are native (bytes) or QString; a QString path is
// encoded with QFile::encodeName.
//
// Writing: the bytes go to a temporary file beside the target (an unnamed one
// where the file system allows it, so an interrupted write leaves nothing
// behind), are written and checked, flushed to the disk when a file is
// replaced, and only then does the new file take the target's name. A failed
// write leaves the old file whole. A link is followed to its target; a target
// that exists and is not a regular file is never renamed over.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What to do when the target exists and is not a regular file.
enum class SpecialTarget {
    Refuse,    // a folder, FIFO, device or socket: nothing is written
    WriteInto, // a FIFO or character device the user named on purpose: written into directly
};

struct FileWriteOptions {
    SpecialTarget special = SpecialTarget::Refuse;
    // Flush a new file to the disk before it gets its name. A replaced file is
    // always flushed first; a new one replaces nothing, so a walk over
    // thousands of new files may skip it.
    bool syncNewFile = true;
    // Only a new file: a target that exists (or appears meanwhile) is left as it is
    // and the write fails with "файл уже существует". What a lock file needs.
    bool onlyNew = false;
};

// Writes `bytes` as the whole file `path`. On failure returns false and sets
// *error to a Russian message naming the file with the system's reason.
bool WriteWholeFile(const QByteArray &path, QByteArrayView bytes, QString *error,
                    const FileWriteOptions &options = {});
bool WriteWholeFile(const QString &path, QByteArrayView bytes, QString *error,
                    const FileWriteOptions &options = {});

// The same, with *reason set to the system's reason alone (no file name).
bool WriteWholeFileReason(const QByteArray &path, QByteArrayView bytes, QString *reason,
                          const FileWriteOptions &options = {});

// Writes whole files into one folder through a descriptor of it kept open, so that
// a walk over thousands of new files does not resolve the folder's path for each.
// A file is written as WriteWholeFile writes it: an unnamed temporary file in the
// folder, written and checked, that gets its name only when whole. A name already
// taken (a file to replace, a link to follow, a folder) and any trouble with the
// descriptor go through WriteWholeFile itself with the whole path, so the outcome
// and the messages are the same.
class FolderWriter {
public:
    explicit FolderWriter(const QByteArray &folder);
    ~FolderWriter();
    FolderWriter(const FolderWriter &) = delete;
    FolderWriter &operator=(const FolderWriter &) = delete;

    // WriteWholeFile of folder + "/" + name.
    bool write(const QByteArray &name, QByteArrayView bytes, QString *error, const FileWriteOptions &options = {});

private:
    QByteArray m_folder;
    int m_fd = -1;  // -1: every file goes through WriteWholeFile
};

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file into `bytes` (its old content is replaced, its memory
// reused). On failure sets `reason` to the system's reason.
ReadStatus ReadWholeFile(const QByteArray &path, QByteArray &bytes, QString *reason);
// The same for `name` in the open folder `folderFd` (or AT_FDCWD).
ReadStatus ReadWholeFileAt(int folderFd, const QByteArray &name, QByteArray &bytes, QString *reason);

// The system's reason for an errno value, in Russian.
QString SystemErrorText(int code);

// Empty when `path` is a regular file (after links) or does not exist;
// otherwise what it is instead, for the user ("Это папка, а не файл." …).
// A FIFO or device is never opened for reading: it would wait forever.
QString NotRegularFileProblem(const QString &path);
QString NotRegularFileProblem(const QByteArray &path);
