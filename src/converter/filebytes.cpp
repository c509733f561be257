#include "converter/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace supconv {

namespace {

QString errnoMessage(int code)
{
    return QString::fromLocal8Bit(std::generic_category().message(code));
}

// Closes a descriptor however the function that opened it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    // Closes now; false (with errno set) when the system reports a failure.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int openRetrying(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool ListFolder(const QByteArray &path, std::vector<FolderEntry> &entries, QString *error)
{
    entries.clear();
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.constData()), ::closedir);
    if (!dir) {
        *error = errnoMessage(errno);
        return false;
    }
    const QByteArray prefix = path.endsWith('/') ? path : path + '/';
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                *error = errnoMessage(errno);
                return false;
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        FolderEntry item;
        item.name = QByteArray(entry->d_name);
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info;
            type = ::stat((prefix + item.name).constData(), &info) != 0 ? DT_UNKNOWN
                   : S_ISDIR(info.st_mode)                               ? DT_DIR
                   : S_ISREG(info.st_mode)                               ? DT_REG
                                                                         : DT_UNKNOWN;
        }
        item.kind = type == DT_DIR ? FolderEntry::Folder : type == DT_REG ? FolderEntry::File : FolderEntry::Other;
        entries.push_back(std::move(item));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return true;
}

QByteArray CanonicalPath(const QByteArray &path)
{
    const std::unique_ptr<char, void (*)(void *)> resolved(::realpath(path.constData(), nullptr), std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

bool MakeFolders(const QByteArray &path, QString *error)
{
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), code);
    struct stat info;
    if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    *error = errnoMessage(code ? code.value() : ENOTDIR);
    return false;
}

ReadStatus ReadWholeFile(const QByteArray &path, QByteArray &bytes, QString *error)
{
    bytes.resize(0);
    const int fd = openRetrying(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadStatus::Missing;
        *error = errnoMessage(errno);
        return ReadStatus::Failed;
    }
    Descriptor file(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        *error = errnoMessage(errno);
        return ReadStatus::Failed;
    }
    // The size is a hint: read on until the end, whatever the file does meanwhile.
    qsizetype capacity = qMax<qsizetype>(qsizetype(info.st_size) + 1, 4096);
    bytes.resize(capacity);
    qsizetype size = 0;
    for (;;) {
        if (size == capacity) {
            capacity *= 2;
            bytes.resize(capacity);
        }
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(capacity - size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errnoMessage(errno);
            bytes.resize(0);
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        size += n;
    }
    bytes.resize(size);
    return ReadStatus::Ok;
}

bool WriteWholeFile(const QByteArray &path, const QByteArray &bytes, QString *error)
{
    struct stat old;
    const bool replacing = ::stat(path.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        *error = errnoMessage(EISDIR);
        return false;
    }

    // A free temporary name beside the file; a name already there is never touched.
    QByteArray part;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        part = path + ".part";
        if (attempt > 0)
            part += QByteArray::number(attempt);
        fd = openRetrying(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = errnoMessage(errno);
        return false;
    }

    Descriptor file(fd);
    int failure = 0;
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        failure = errno;
    // A new file is not flushed file by file: that would make a large tree many
    // times slower and protects nothing, as nothing was there before. A file
    // being replaced is flushed first, so the old one is never lost.
    if (!failure && replacing) {
        ::fchmod(fd, old.st_mode & 07777); // best effort: the file may belong to someone else
        if (::fdatasync(fd) != 0)
            failure = errno;
    }
    if (!file.close() && !failure)
        failure = errno;
    if (!failure) {
        int renamed = replacing ? ::rename(part.constData(), path.constData())
                                : ::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE);
        if (renamed != 0 && !replacing && (errno == EINVAL || errno == ENOSYS)) // cannot refuse to replace
            renamed = ::rename(part.constData(), path.constData());
        if (renamed == 0)
            return true;
        failure = errno;
    }
    *error = errnoMessage(failure);
    ::unlink(part.constData());
    return false;
}

} // namespace supconv
