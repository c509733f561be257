#pragma once
// The lock a window keeps beside the data file it has open, so that a second
// window (on this computer or another one sharing the folder) can say who holds
// the file and since when.
//
// The lock is the hidden file ".~lock.NAME#" beside NAME (the data file's own
// name bytes), a few lines of UTF-8 "key=value": user, host, pid and time. No
// folder reader takes it for a data file: it is hidden and does not end in
// ".sup". Reading and printing never need a lock; a folder where no lock can be
// written (read-only, full) is worked in without one.
#include <QByteArray>
#include <QDateTime>
#include <QString>

struct LockOwner {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since;  // invalid when the lock does not say
};

// This process as a lock names it.
LockOwner CurrentLockOwner();

// The lock's path beside a data file (both as bytes).
QByteArray LockFilePath(const QByteArray &dataFile);
// True for a file name (no folder) that is a lock, not a data file.
bool IsLockFileName(const QByteArray &name);
bool IsLockFileName(const QString &name);

QByteArray LockFileBytes(const LockOwner &owner);
// Whatever the lock holds; fields it lacks stay empty.
LockOwner ParseLockFile(const QByteArray &bytes);

enum class LockState {
    Free,     // no lock
    Ours,     // this process holds it
    Stale,    // left by a process of this computer that is gone
    Held,     // another live process, or another computer
};

struct LockProbe {
    LockState state = LockState::Free;
    LockOwner owner;  // who holds it (Ours, Stale, Held)
};

LockProbe ProbeLock(const QByteArray &dataFile);

// Writes this process's lock: only where there is none (`replace` false), or over
// whatever is there (a stale lock, or the user chose to open the file anyway).
// False with `reason` (the system's words) when it cannot be written.
bool TakeLock(const QByteArray &dataFile, bool replace, QString *reason = nullptr);

// Removes the lock if it is this process's own; another's is left alone.
void ReleaseLock(const QByteArray &dataFile);

// "Иванова (компьютер kab12), с 10:42" or "... с 17.12.2026 10:42", for messages.
QString LockOwnerText(const LockOwner &owner, const QDateTime &now = QDateTime::currentDateTime());
