/*
 * Translates between the bytes of a path and the text shown for it, one part at a time, and opens,
 * lists, tests and writes files by those bytes. Going to text needs no disk access. Going back
 * does: NativeFileName looks each part up in the folder built from the parts already resolved, so
 * its answer depends on what exists at that moment. OpenForReading and WriteUnderNativeName
 * resolve a shown path first, while the functions with a native argument take the bytes as they
 * are.
 */
#include "text/nativenames.h"

#include "text/codepage.h"
#include "text/fileio.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString readablePart(const QByteArray &part) { return isUtf8(part) ? QString::fromUtf8(part) : cp1251::decode(part); }

bool entryExists(const QByteArray &path)
{
    // lstat looks at the entry itself, so a link whose target is gone still counts as existing.
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

QList<QByteArray> folderEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    // An empty folder means the first part of a relative path, hence the current directory.
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.isEmpty() ? "." : folder.constData()),
                                                   ::closedir);
    if (!dir)
        return names;
    while (const dirent *e = ::readdir(dir.get())) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    return names;
}

// The bytes of one part of a path inside `folder` (which ends with '/' or is empty).
QByteArray nativePart(const QByteArray &folder, const QString &part)
{
    const QByteArray utf8 = part.toUtf8();
    // The UTF-8 spelling is tried first, so it wins when a folder holds the same name in both
    // encodings.
    if (part == u"." || part == u".." || entryExists(folder + utf8))
        return utf8;
    if (cp1251::canEncode(part)) {
        const QByteArray old = cp1251::encode(part);
        if (entryExists(folder + old))
            return old;
    }
    QByteArray found;
    int matches = 0;
    for (const QByteArray &name : folderEntries(folder)) {
        if (isUtf8(name))
            continue; // such a name would have been found by its own bytes
        // fromUtf8 puts replacement characters for invalid bytes, which is how the name looks in a
        // path that came from Qt.
        if (readablePart(name) == part || QString::fromUtf8(name) == part) {
            found = name;
            ++matches;
        }
    }
    // Two names can differ in bytes and still show the same replacement characters. Then neither
    // is picked and the UTF-8 bytes are returned.
    return matches == 1 ? found : utf8;
}

} // namespace

QString ReadableFileName(const QByteArray &native)
{
    QString out;
    const QList<QByteArray> parts = native.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += u'/';
        out += readablePart(parts.at(i));
    }
    return out;
}

QByteArray NativeFileName(const QString &path)
{
    const QStringList parts = path.split(u'/');
    QByteArray out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (i > 0)
            out += '/';
        if (part.isEmpty())
            continue;
        // out ends with '/' here or is empty, as nativePart requires: for "/a/b" the folders are
        // "/" and "/a/".
        out += nativePart(out, part);
    }
    return out;
}

bool QtReachesFileName(const QString &path) { return NativeFileName(path) == QFile::encodeName(path); }

bool OpenForReading(QFile &file, const QString &path)
{
    const QByteArray native = NativeFileName(path);
    if (native == QFile::encodeName(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    return OpenNativeForReading(file, native);
}

bool OpenNativeForReading(QFile &file, const QByteArray &native)
{
    int fd;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe, since the type
    // is checked only afterwards.
    do
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Only a regular file is read as data: a pipe or a device would block or never end.
        ::close(fd);
        return false;
    }
    // Reads block again as usual for a regular file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QList<QByteArray> NativeFolderEntries(const QByteArray &folder) { return folderEntries(folder); }

bool NativeIsFolder(const QByteArray &native)
{
    struct stat st;
    return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool NativeIsRegularFile(const QByteArray &native)
{
    struct stat st;
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NativeFileExists(const QByteArray &native)
{
    struct stat st;
    return ::stat(native.constData(), &st) == 0;
}

bool WriteUnderNativeName(const QString &path, QByteArrayView bytes, QString *error)
{
    return WriteUnderNativeBytes(NativeFileName(path), bytes, error);
}

bool WriteUnderNativeBytes(const QByteArray &native, QByteArrayView bytes, QString *error)
{
    if (WriteWholeFile(native, bytes, error))
        return true;
    // The message names the file as the user reads its name.
    if (error)
        error->replace(QFile::decodeName(native), ReadableFileName(native));
    return false;
}
