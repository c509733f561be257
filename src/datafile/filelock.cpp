/*
 * Keeps a small text file beside a data file to show who has it open. TakeLock writes the current
 * process's user, host, pid and time. ProbeLock reads them back and compares host and pid with
 * this process, and ReleaseLock removes the file only if that probe says Ours. Nothing is
 * remembered between calls: each answer comes from the disk, so a caller probes first to decide
 * what to pass as `replace`.
 */
#include "datafile/filelock.h"

#include "text/fileio.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr char LockPrefix[] = ".~lock.";
// sizeof counts the closing NUL as well: 8 - 1 = 7 bytes.
constexpr qsizetype LockPrefixSize = sizeof(LockPrefix) - 1;
constexpr char LockSuffix = '#';

QString userName()
{
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    // May be empty too; LockOwnerText then words the owner as unknown.
    return qEnvironmentVariable("USER");
}

// A process of this computer that still runs (one of another user counts too).
bool processAlive(qint64 pid)
{
    // kill() takes 0 and negative numbers as process groups, so a lock without a pid must stop
    // here. The round trip through pid_t rejects a number too large for it, which would otherwise
    // be cut down to some other process's pid.
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // Signal 0 delivers nothing and only checks that the process exists.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

LockOwner CurrentLockOwner()
{
    LockOwner owner;
    owner.user = userName();
    owner.host = QSysInfo::machineHostName();
    owner.pid = qint64(::getpid());
    owner.since = QDateTime::currentDateTime();
    return owner;
}

QByteArray LockFilePath(const QByteArray &dataFile)
{
    // Without a slash the index is -1, so the folder part is empty and the name is whole.
    // "d/a.sup" gives "d/.~lock.a.sup#".
    const qsizetype slash = dataFile.lastIndexOf('/');
    return dataFile.left(slash + 1) + LockPrefix + dataFile.mid(slash + 1) + LockSuffix;
}

bool IsLockFileName(const QByteArray &name)
{
    // The size test refuses ".~lock.#", 8 bytes with no name between prefix and suffix.
    return name.startsWith(LockPrefix) && name.endsWith(LockSuffix) && name.size() > LockPrefixSize + 1;
}

bool IsLockFileName(const QString &name)
{
    return IsLockFileName(QFile::encodeName(name));
}

QByteArray LockFileBytes(const LockOwner &owner)
{
    // One line each; a name with a line break in it could not be read back.
    auto line = [](const char *key, const QString &value) {
        QString v = value;
        v.replace(u'\n', u' ').replace(u'\r', u' ');
        return QByteArray(key) + '=' + v.toUtf8() + '\n';
    };
    // The UTC offset goes with the time, so a computer in another time zone reads the same moment.
    return line("user", owner.user) + line("host", owner.host) + line("pid", QString::number(owner.pid))
           + line("time", owner.since.toOffsetFromUtc(owner.since.offsetFromUtc()).toString(Qt::ISODate));
}

LockOwner ParseLockFile(const QByteArray &bytes)
{
    LockOwner owner;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        // Only the first '=' divides, so a value may hold more of them.
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1).trimmed());
        if (key == "user")
            owner.user = value;
        else if (key == "host")
            owner.host = value;
        else if (key == "pid")
            owner.pid = value.toLongLong();
        else if (key == "time")
            owner.since = QDateTime::fromString(value, Qt::ISODate);
    }
    return owner;
}

LockProbe ProbeLock(const QByteArray &dataFile)
{
    LockProbe probe;
    QByteArray bytes;
    QString reason;
    const QByteArray lock = LockFilePath(dataFile);
    // Only a regular file is read: a FIFO there would keep the read waiting.
    if (!NotRegularFileProblem(lock).isEmpty())
        return probe;
    switch (ReadWholeFile(lock, bytes, &reason)) {
    case ReadStatus::Missing: return probe;
    case ReadStatus::Failed: probe.state = LockState::Held; return probe;  // someone's, unreadable
    case ReadStatus::Ok: break;
    }
    probe.owner = ParseLockFile(bytes);
    const LockOwner self = CurrentLockOwner();
    // A pid means something only on the computer that gave it, so a lock naming another host, or
    // none, counts as Held and never as Stale.
    const bool here = !probe.owner.host.isEmpty() && probe.owner.host == self.host;
    if (here && probe.owner.pid == self.pid)
        probe.state = LockState::Ours;
    else if (here && !processAlive(probe.owner.pid))
        probe.state = LockState::Stale;
    else
        probe.state = LockState::Held;
    return probe;
}

bool TakeLock(const QByteArray &dataFile, bool replace, QString *reason)
{
    FileWriteOptions options;
    options.onlyNew = !replace;
    // A lock protects nothing after a crash of the computer: no need to wait for the disk.
    options.syncNewFile = false;
    QString why;
    const bool ok = WriteWholeFileReason(LockFilePath(dataFile), LockFileBytes(CurrentLockOwner()), &why, options);
    if (reason)
        *reason = why;
    return ok;
}

void ReleaseLock(const QByteArray &dataFile)
{
    // Probed afresh, since another process may have replaced the lock after it was taken.
    if (ProbeLock(dataFile).state == LockState::Ours)
        ::unlink(LockFilePath(dataFile).constData());
}

QString LockOwnerText(const LockOwner &owner, const QDateTime &now)
{
    QString who = owner.user.isEmpty() ? QStringLiteral("неизвестный пользователь") : owner.user;
    if (!owner.host.isEmpty())
        who += QStringLiteral(" (компьютер %1)").arg(owner.host);
    if (!owner.since.isValid())
        return who;
    const QDateTime local = owner.since.toLocalTime();
    // Days are compared in local time: a lock from 23:50 seen at 00:10 shows its date.
    const QString when = local.date() == now.toLocalTime().date()
                             ? local.toString(QStringLiteral("HH:mm"))
                             : local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return who + QStringLiteral(", с ") + when;
}
