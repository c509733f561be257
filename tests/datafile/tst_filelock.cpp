// The lock a window keeps beside its data file, and the stamp that tells whether
// the file changed on disk since the window read it.
#include "datafile/filelock.h"
#include "datafile/filestamp.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The lock and stamp functions take the path as the bytes the file system uses, while Qt's file
// classes take a QString; decodeName goes the other way.
QByteArray native(const QString &path) { return QFile::encodeName(path); }

// User and time are fixed, so the tests of a lock's state vary just the computer and the process
// number. The expected texts in lockFileRoundTrip depend on the time set here.
LockOwner owner(const QString &host, qint64 pid)
{
    LockOwner o;
    o.user = QStringLiteral("petrova");
    o.host = host;
    o.pid = pid;
    o.since = QDateTime(QDate(2026, 12, 17), QTime(10, 42));
    return o;
}

} // namespace

// The tests work on real files in temporary folders that are removed at the end of each test, so
// no lock is left for the next one. The lock tests don't create the data file itself: a lock
// depends on its path alone.
class TestFileLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockNames_data()
    {
        QTest::addColumn<QByteArray>("dataFile");
        QTest::addColumn<QByteArray>("lock");
        QTest::newRow("utf-8 name") << QByteArray("/s/Иванов Иван.sup") << QByteArray("/s/.~lock.Иванов Иван.sup#");
        // These two bytes are not valid UTF-8, so a lock path that went through a QString could
        // come back changed. Working on bytes keeps the name as it is on disk.
        QTest::newRow("windows-1251 name") << QByteArray("/s/\xC8\xE2.sup") << QByteArray("/s/.~lock.\xC8\xE2.sup#");
        QTest::newRow("no folder") << QByteArray("a.sup") << QByteArray(".~lock.a.sup#");
    }
    void lockNames()
    {
        QFETCH(QByteArray, dataFile);
        QFETCH(QByteArray, lock);
        QCOMPARE(LockFilePath(dataFile), lock);
        // Without a folder lastIndexOf gives -1, and adding 1 makes it 0, so the whole string is
        // taken as the name.
        const QByteArray name = lock.mid(lock.lastIndexOf('/') + 1);
        QVERIFY(IsLockFileName(name));
        QVERIFY(!IsLockFileName(dataFile.mid(dataFile.lastIndexOf('/') + 1)));
        // Hidden, and no pattern of data files takes it.
        QVERIFY(name.startsWith('.'));
        QVERIFY(!name.endsWith(".sup") && !name.endsWith(".SUP"));
    }

    void lockFileRoundTrip()
    {
        const LockOwner o = owner(QStringLiteral("kab12"), 4242);
        const LockOwner back = ParseLockFile(LockFileBytes(o));
        QCOMPARE(back.user, o.user);
        QCOMPARE(back.host, o.host);
        QCOMPARE(back.pid, o.pid);
        QCOMPARE(back.since, o.since);
        // Bytes that are no lock file give process number 0 instead of an error, so a caller can
        // tell that no holder was read.
        QCOMPARE(ParseLockFile("garbage\n\xFF\xFE").pid, qint64(0));
        // The second argument stands for the present moment. On the day the lock was taken the
        // time is enough; from the next day on, as in the check below, the date is added even
        // though fewer than 24 hours have passed.
        QCOMPARE(LockOwnerText(o, QDateTime(QDate(2026, 12, 17), QTime(18, 0))),
                 QStringLiteral("petrova (компьютер kab12), с 10:42"));
        QCOMPARE(LockOwnerText(o, QDateTime(QDate(2026, 12, 18), QTime(9, 0))),
                 QStringLiteral("petrova (компьютер kab12), с 17.12.2026 10:42"));
    }

    // Who holds a lock: this process, a live one (the parent of this test), a gone
    // one of this computer, or any process of another computer.
    void probe_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("state");
        QTest::newRow("none") << "none" << int(LockState::Free);
        QTest::newRow("this process") << "self" << int(LockState::Ours);
        QTest::newRow("a live process here") << "parent" << int(LockState::Held);
        QTest::newRow("a gone process here") << "gone" << int(LockState::Stale);
        // The lock carries this process's own number under another computer's name. Comparing
        // numbers without the name would report it as Ours, and a number from elsewhere can't be
        // looked up here, so it counts as held.
        QTest::newRow("another computer") << "remote" << int(LockState::Held);
        // An empty lock file names no holder, so nothing shows that its owner is gone. It counts
        // as held, not as free or stale.
        QTest::newRow("a lock that says nothing") << "empty" << int(LockState::Held);
    }
    void probe()
    {
        QFETCH(QString, holder);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QByteArray file = native(dir.filePath("Иванов.sup"));
        const QString here = QSysInfo::machineHostName();
        const QString lock = QFile::decodeName(LockFilePath(file));
        if (holder == u"self")
            QVERIFY(TakeLock(file, false));
        else if (holder == u"parent")
            writeBytes(lock, LockFileBytes(owner(here, ::getppid())));
        else if (holder == u"gone") {
            QProcess p;
            p.start(QStringLiteral("/bin/true"));
            QVERIFY(p.waitForFinished());
            writeBytes(lock, LockFileBytes(owner(here, p.processId())));
        } else if (holder == u"remote")
            writeBytes(lock, LockFileBytes(owner(QStringLiteral("kab12-other"), ::getpid())));
        else if (holder == u"empty")
            writeBytes(lock, "");
        QCOMPARE(int(ProbeLock(file).state), state);
    }

    // Taking a lock never replaces another's unless asked to; releasing removes only
    // one's own.
    void takeAndRelease()
    {
        QTemporaryDir dir;
        const QByteArray file = native(dir.filePath("a.sup"));
        const QString lock = QFile::decodeName(LockFilePath(file));
        // A lock from another computer, so neither its name nor its number matches this process.
        const QByteArray other = LockFileBytes(owner(QStringLiteral("kab12-other"), 7));
        writeBytes(lock, other);
        QString reason;
        QVERIFY(!TakeLock(file, false, &reason));
        QCOMPARE(reason, QStringLiteral("файл уже существует"));
        // The bytes are compared, not just the file's presence, because a refused attempt must not
        // rewrite the holder's details either.
        QCOMPARE(fileBytes(lock), other);
        ReleaseLock(file);
        QCOMPARE(fileBytes(lock), other);

        // With true the foreign lock is replaced, and the process number read back shows that the
        // file now belongs to this process. That is what lets the next ReleaseLock remove it, when
        // the earlier call left it in place.
        QVERIFY(TakeLock(file, true));
        QCOMPARE(ParseLockFile(fileBytes(lock)).pid, qint64(::getpid()));
        ReleaseLock(file);
        QVERIFY(!QFileInfo::exists(lock));
        // Hidden entries are listed because the lock's name starts with a dot. The data file was
        // never created, so the folder must be empty, with no temporary file left from taking the
        // lock.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void stamps()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.sup");
        writeBytes(path, "one\r\n");
        const DataFileStamp read = StampDataFile(native(path));
        QVERIFY(read.exists);
        QCOMPARE(read.size, 5);
        QVERIFY(!StampDataFile(native(path)).changedSince(read));
        // The same size and time, other bytes: still a change.
        const QDateTime time = QFileInfo(path).lastModified();
        // Also five bytes long, so the size stays the same. Setting the old time back, for which
        // the file has to be open, leaves the content as the one difference the stamp can find.
        writeBytes(path, "two\r\n");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(StampDataFile(native(path)).changedSince(read));
        // Written back as it was (only the time differs): no change.
        writeBytes(path, "one\r\n");
        QVERIFY(!StampDataFile(native(path)).changedSince(read));
        // Gone: nothing to lose.
        QVERIFY(QFile::remove(path));
        QVERIFY(!StampDataFile(native(path)).exists);
        // A missing file doesn't count as changed, so a caller that needs to know whether it is
        // there has to look at exists.
        QVERIFY(!StampDataFile(native(path)).changedSince(read));
        QCOMPARE(ChangeTimeText(QDateTime(QDate(2026, 12, 17), QTime(10, 42)), QDateTime(QDate(2026, 12, 17), QTime(11, 0))),
                 QStringLiteral("в 10:42"));
        QCOMPARE(ChangeTimeText(QDateTime(QDate(2026, 12, 16), QTime(10, 42)), QDateTime(QDate(2026, 12, 17), QTime(11, 0))),
                 QStringLiteral("16.12.2026 в 10:42"));
    }
};

QTEST_GUILESS_MAIN(TestFileLock)
#include "tst_filelock.moc"
