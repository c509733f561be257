#include "converter/filebytes.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <system_error>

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
    int get() const { return fd_; }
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

bool replaceWithSaveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace

ReadStatus ReadWholeFile(const QString &path, QByteArray &bytes, QString *error)
{
    bytes.resize(0);
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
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

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Not flushed to disk file by file: that would make a large tree many times
    // slower and protects nothing here, since the sources are left as they are.
    const QByteArray name = QFile::encodeName(path);
    const QByteArray part = name + ".part";
    int fd;
    do
        fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) // the temporary name is taken, or the folder refuses: let QSaveFile try and tell
        return replaceWithSaveFile(path, bytes, error);

    Descriptor file(fd);
    if (!writeAll(fd, bytes.constData(), bytes.size()) || !file.close()) {
        *error = errnoMessage(errno);
        ::unlink(part.constData());
        return false;
    }
    if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file of that name exists (or the file system cannot rename without
    // replacing): replace it the careful way.
    ::unlink(part.constData());
    return replaceWithSaveFile(path, bytes, error);
}

} // namespace supconv
