#pragma once
// Whole files in tests: their bytes, and writing them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes `bytes` the whole file, creating its folder first; a failure fails the test.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Runs `write` while every write past `bytes` of a file fails, as on a full
// disk, for any user; returns what `write` returned.
template <typename F>
auto withFileSizeLimit(rlim_t bytes, F &&write)
{
    rlimit saved{};
    QTest::qVerify(getrlimit(RLIMIT_FSIZE, &saved) == 0, "getrlimit", "", __FILE__, __LINE__);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    QTest::qVerify(setrlimit(RLIMIT_FSIZE, &small) == 0, "setrlimit", "", __FILE__, __LINE__);
    auto result = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

// A character device to write into, such as "/dev/null" (1, 3) or "/dev/full"
// (1, 7). As root, a twin made in `folder`, so that a writer gone wrong could
// never replace the system's own; otherwise the system's one. Empty when there is none.
inline QString characterDevice(const QString &folder, const QString &systemPath, unsigned major, unsigned minor)
{
    if (::geteuid() != 0)
        return QFileInfo::exists(systemPath) ? systemPath : QString();
    const QString twin = QDir(folder).filePath(QFileInfo(systemPath).fileName());
    return ::mknod(QFile::encodeName(twin).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0 ? twin
                                                                                                     : QString();
}
