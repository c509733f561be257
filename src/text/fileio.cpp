#include "text/fileio.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openRetrying(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Below this a kept buffer is not worth reading into without the file's size.
constexpr qsizetype ReusedCapacity = 4096;

int openAtRetrying(int folder, const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::openat(folder, path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// 0, or the errno of the failed write.
int writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
    }
    return 0;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The path a chain of symbolic links ends at; the path itself when it is no
// link. A dangling link gives the name it points to, which is then created.
QByteArray followLinks(QByteArray path, int *failure)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            *failure = errno;
            return path;
        }
        target.truncate(qsizetype(n));
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    *failure = ELOOP;
    return path;
}

// Closes a descriptor however the function that opened it ends.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // Closes now: 0, or the errno of the failure.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes straight into a FIFO or character device.
int writeInto(const QByteArray &target, QByteArrayView bytes)
{
    Descriptor file(openRetrying(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return errno;
    if (const int failure = writeAll(file.get(), bytes.data(), bytes.size()))
        return failure;
    return file.close();
}

// Writes through a temporary file, then gives it the target's name.
// `unnamed`: an O_TMPFILE file, which disappears by itself when the program is
// killed before it is linked in; otherwise, or where the file system has no
// such files, the fixed hidden name ".NAME.part", removed first if an earlier
// run left it.
int writeReplacing(const QByteArray &target, QByteArrayView bytes, const struct stat *old, bool syncNew,
                   bool unnamed, bool onlyNew = false)
{
    const QByteArray folder = folderOf(target);
    const QByteArray hidden = folder + "/." + nameOf(target) + ".part";
    int fd;
    if (unnamed) {
        fd = openRetrying(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
            return writeReplacing(target, bytes, old, syncNew, false, onlyNew);
    } else {
        ::unlink(hidden.constData());
        fd = openRetrying(hidden.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return errno;
    Descriptor file(fd);
    auto failWith = [&](int failure) {
        if (!unnamed)
            ::unlink(hidden.constData());
        return failure;
    };

    if (const int failure = writeAll(file.get(), bytes.data(), bytes.size()))
        return failWith(failure);
    if (old)
        ::fchmod(file.get(), old->st_mode & 07777); // best effort: the file may belong to someone else
    if ((old || syncNew) && ::fdatasync(file.get()) != 0)
        return failWith(errno);

    if (unnamed) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.get());
        // A new name is linked straight in; a file being replaced needs a name
        // of its own first, as a link never replaces.
        const QByteArray linkName = old ? hidden : target;
        if (old)
            ::unlink(hidden.constData());
        if (::linkat(AT_FDCWD, self, AT_FDCWD, linkName.constData(), AT_SYMLINK_FOLLOW) != 0) {
            const int failure = errno;
            if (failure == ENOENT || failure == EXDEV || failure == EPERM) { // no /proc, or not allowed
                file.close();
                return writeReplacing(target, bytes, old, syncNew, false, onlyNew);
            }
            return failure;
        }
        if (const int failure = file.close()) {
            ::unlink(linkName.constData());
            return failure;
        }
        if (old && ::rename(hidden.constData(), target.constData()) != 0) {
            const int failure = errno;
            ::unlink(hidden.constData());
            return failure;
        }
        return 0;
    }
    if (const int failure = file.close())
        return failWith(failure);
    if (onlyNew) {
        // A link never replaces: a file that appeared meanwhile stays.
        if (::link(hidden.constData(), target.constData()) != 0)
            return failWith(errno);
        ::unlink(hidden.constData());
        return 0;
    }
    if (::rename(hidden.constData(), target.constData()) != 0)
        return failWith(errno);
    return 0;
}

QString fileMessage(const QString &shown, const QString &reason, bool oldKept)
{
    QString message = QStringLiteral("Не удалось записать файл «%1»: %2.").arg(shown, reason);
    if (oldKept)
        message += QStringLiteral("\nПрежнее содержимое файла сохранено.");
    return message;
}

// What a path that is no regular file is, in words for the user; empty for a regular file.
QString kindText(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(mode))
        return QStringLiteral("это именованный канал (FIFO), а не файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не файл");
    return QStringLiteral("это не обычный файл");
}

// Writes, and tells whether a regular file was there before (and so is kept on failure).
bool writeWhole(const QByteArray &path, QByteArrayView bytes, QString *reason, const FileWriteOptions &options,
                bool *oldKept)
{
    *oldKept = false;
    auto fail = [&](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };
    if (path.isEmpty())
        return fail(SystemErrorText(ENOENT));
    int failure = 0;
    const QByteArray target = followLinks(path, &failure);
    if (failure)
        return fail(SystemErrorText(failure));

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        const bool writable = S_ISFIFO(old.st_mode) || S_ISCHR(old.st_mode);
        if (!writable || options.special != SpecialTarget::WriteInto)
            return fail(kindText(old.st_mode));
        failure = writeInto(target, bytes);
        return failure ? fail(SystemErrorText(failure)) : true;
    }
    if (exists && options.onlyNew)
        return fail(SystemErrorText(EEXIST));
    *oldKept = exists;
    failure = writeReplacing(target, bytes, exists ? &old : nullptr, options.syncNewFile, true, options.onlyNew);
    return failure ? fail(SystemErrorText(failure)) : true;
}

} // namespace

QString SystemErrorText(int code)
{
    switch (code) {
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EDQUOT: return QStringLiteral("исчерпана дисковая квота");
    case EFBIG: return QStringLiteral("файл больше, чем позволено");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав доступа");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOENT: return QStringLiteral("нет такого файла или папки");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case EISDIR: return QStringLiteral("это папка");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP: return QStringLiteral("слишком много символических ссылок");
    case ENXIO: return QStringLiteral("нет устройства или читающей стороны канала");
    case EPIPE: return QStringLiteral("читающая сторона канала закрыта");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят");
    case EEXIST: return QStringLiteral("файл уже существует");
    case EXDEV: return QStringLiteral("файлы на разных дисках");
    case EINVAL: return QStringLiteral("недопустимая операция для этого файла");
    case ENODEV: return QStringLiteral("нет такого устройства");
    case ENOTEMPTY: return QStringLiteral("папка не пуста");
    case EAGAIN: return QStringLiteral("ресурс временно недоступен");
    default: return QStringLiteral("системная ошибка %1").arg(code);
    }
}

bool WriteWholeFileReason(const QByteArray &path, QByteArrayView bytes, QString *reason,
                          const FileWriteOptions &options)
{
    bool oldKept = false;
    return writeWhole(path, bytes, reason, options, &oldKept);
}

bool WriteWholeFile(const QByteArray &path, QByteArrayView bytes, QString *error, const FileWriteOptions &options)
{
    QString reason;
    bool oldKept = false;
    if (writeWhole(path, bytes, &reason, options, &oldKept)) {
        if (error)
            error->clear();
        return true;
    }
    if (error)
        *error = fileMessage(QFile::decodeName(path), reason, oldKept);
    return false;
}

bool WriteWholeFile(const QString &path, QByteArrayView bytes, QString *error, const FileWriteOptions &options)
{
    return WriteWholeFile(QFile::encodeName(path), bytes, error, options);
}

FolderWriter::FolderWriter(const QByteArray &folder) : m_folder(folder)
{
    m_fd = openRetrying(folder.isEmpty() ? "." : folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

FolderWriter::~FolderWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderWriter::write(const QByteArray &name, QByteArrayView bytes, QString *error, const FileWriteOptions &options)
{
    const QByteArray path = m_folder.isEmpty() ? name
                            : m_folder.endsWith('/') ? m_folder + name
                                                     : m_folder + '/' + name;
    // Only a plain name is looked up in the folder; anything else, and a folder that
    // could not be opened, takes the general way.
    if (m_fd < 0 || name.isEmpty() || name.contains('/') || name == "." || name == "..")
        return WriteWholeFile(path, bytes, error, options);

    // A new file: linked in under its name, which fails when the name is taken; a
    // taken name is then written by the general way (replacing, following a link,
    // refusing a folder). Nothing is looked up before: most names are new.
    Descriptor file(openAtRetrying(m_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return WriteWholeFile(path, bytes, error, options);
    const bool written = writeAll(file.get(), bytes.data(), bytes.size()) == 0 &&
                         (!options.syncNewFile || ::fdatasync(file.get()) == 0);
    if (!written) {
        // The general way meets the trouble again and tells whether an old file was kept.
        file.close();
        return WriteWholeFile(path, bytes, error, options);
    }
    // Linked by its descriptor where the kernel lets anyone do so (Linux 6.10 on),
    // otherwise through /proc.
    static std::atomic<bool> emptyPathRefused{false};
    const bool tryEmptyPath = !emptyPathRefused.load(std::memory_order_relaxed);
    bool linked = tryEmptyPath && ::linkat(file.get(), "", m_fd, name.constData(), AT_EMPTY_PATH) == 0;
    if (!linked && (!tryEmptyPath || errno != EEXIST)) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.get());
        linked = ::linkat(AT_FDCWD, self, m_fd, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        if (linked && tryEmptyPath)
            emptyPathRefused.store(true, std::memory_order_relaxed);
    }
    if (!linked) {
        // A taken name, or a failure the general way meets again and reports.
        file.close();
        return WriteWholeFile(path, bytes, error, options);
    }
    if (const int closed = file.close()) {
        ::unlinkat(m_fd, name.constData(), 0);
        if (error)
            *error = fileMessage(QFile::decodeName(path), SystemErrorText(closed), false);
        return false;
    }
    if (error)
        error->clear();
    return true;
}

QString NotRegularFileProblem(const QByteArray &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return QString();
    QString text = kindText(info.st_mode);
    if (!text.isEmpty())
        text = text.at(0).toUpper() + text.mid(1) + u'.';
    return text;
}

QString NotRegularFileProblem(const QString &path)
{
    return NotRegularFileProblem(QFile::encodeName(path));
}

ReadStatus ReadWholeFile(const QByteArray &path, QByteArray &bytes, QString *error)
{
    return ReadWholeFileAt(AT_FDCWD, path, bytes, error);
}

ReadStatus ReadWholeFileAt(int folderFd, const QByteArray &name, QByteArray &bytes, QString *error)
{
    bytes.resize(0);
    const int fd = openAtRetrying(folderFd, name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadStatus::Missing;
        *error = SystemErrorText(errno);
        return ReadStatus::Failed;
    }
    Descriptor file(fd);
    // The size is a hint: read on until the end, whatever the file does meanwhile.
    // A buffer that held an earlier file is room enough to start with (a walk reads
    // thousands of files of about one size); otherwise the file's size is asked.
    qsizetype capacity = bytes.capacity();
    if (capacity < ReusedCapacity) {
        struct stat info;
        if (::fstat(fd, &info) != 0) {
            *error = SystemErrorText(errno);
            return ReadStatus::Failed;
        }
        capacity = qMax<qsizetype>(qsizetype(info.st_size) + 1, 4096);
    }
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
            *error = SystemErrorText(errno);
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
