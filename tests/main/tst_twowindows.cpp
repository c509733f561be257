// Two windows, two secretaries, one folder: each window is a real process of its
// own (this executable started with "--window"), both on one "Sup.ini" and one
// folder of data files. Neither may undo the other's work without being told:
// settings are merged, a data file changed since it was read is not saved over
// silently, a lock says who holds a file, and faults of writing keep the file whole.
#include "datafile/datafile.h"
#include "datafile/filelock.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "document/record.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "text/codepage.h"

#include "windowprocess.h"
#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString Town = QStringLiteral("Москва");

DataFileOptions fileOptions()
{
    return DataFileOptionsOf(Settings());
}

// A data file whose diploma town line (edTownDiplom0) reads `town`.
void writeDataFile(const QString &path, const QString &town)
{
    Record r;
    r.createGrids(GridLineCount(Settings().mode_N_Discipl), BuiltInGrades());
    r.setText(Field::edTownDiplom0, town);
    QString error;
    QVERIFY2(WriteDataFile(path, r, fileOptions(), &error), qPrintable(error));
}

// The town line the file holds now.
QString townIn(const QString &path)
{
    Record r;
    r.createGrids(GridLineCount(Settings().mode_N_Discipl), BuiltInGrades());
    return ReadDataFile(path, r, DataFileVariant::Current, fileOptions()) ? r.text(Field::edTownDiplom0)
                                                                         : QStringLiteral("<unreadable>");
}

QString lockOf(const QString &dataFile)
{
    return QFile::decodeName(LockFilePath(QFile::encodeName(dataFile)));
}

LockOwner lockOwner(const QString &dataFile)
{
    return ParseLockFile(fileBytes(lockOf(dataFile)));
}

QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A pid of this computer that no process has now: a child that has ended.
qint64 deadPid()
{
    QProcess p;
    p.start(QStringLiteral("/bin/true"));
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

// A folder mounted as a small tmpfs (root only); unmounted when done.
class SmallDisk {
public:
    explicit SmallDisk(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }
    // Takes up every free byte.
    void fill()
    {
        QFile f(QFile::decodeName(m_folder) + QStringLiteral("/~filler"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (f.write(byte) == 1) {
        }
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class TestTwoWindows : public QObject {
    Q_OBJECT

    QTemporaryDir *m_root = nullptr;
    QString programDir() const { return m_root->filePath(QStringLiteral("program")); }
    QString settingsFile() const { return programDir() + QStringLiteral("/Sup.ini"); }
    QString dataDir() const { return m_root->filePath(QStringLiteral("students")); }
    QString dataFile() const { return dataDir() + QStringLiteral("/Иванов Иван.sup"); }

    WindowProcess *window() { return new WindowProcess(programDir(), programDir()); }

private Q_SLOTS:
    void init()
    {
        m_root = new QTemporaryDir;
        QVERIFY(m_root->isValid());
        QVERIFY(QDir().mkpath(programDir()));
        QVERIFY(QDir().mkpath(dataDir()));
        // A "Sup.ini" as a secretary's machine has it, with a key no window touches.
        IniFile ini = IniFile::fromBytes("[Settings]\r\nDeltaX1=1\r\nDeltaY2=2\r\nColsHeight=17\r\n");
        QVERIFY(ini.save(settingsFile()));
    }
    void cleanup()
    {
        delete m_root;
        m_root = nullptr;
    }

    // Both windows start (and read "Sup.ini"), then change what the table says and
    // close, first A, then B; meanwhile someone edits "Sup.ini" by hand.
    void settingsMerge_data()
    {
        QTest::addColumn<QStringList>("commandsA");
        QTest::addColumn<QStringList>("commandsB");
        QTest::addColumn<QStringList>("expected");  // "Section|Key|value" in the file at the end
        QTest::newRow("different keys: both stay")
            << QStringList{"set DeltaX1 5"} << QStringList{"set DeltaY2 7"}
            << QStringList{"Settings|DeltaX1|5", "Settings|DeltaY2|7", "Settings|ColsHeight|21"};
        QTest::newRow("the same key: the later write wins")
            << QStringList{"set DeltaX1 5"} << QStringList{"set DeltaX1 9"}
            << QStringList{"Settings|DeltaX1|9", "Settings|DeltaY2|2", "Settings|ColsHeight|21"};
        QTest::newRow("a calibration saved at once survives the other window's close")
            << QStringList{"printer Kab12 14 -6", "write-settings"} << QStringList{"set FontSizeDiplomTown 12"}
            << QStringList{"Printer Kab12|PrinterDeltaX|14", "Printer Kab12|PrinterDeltaY|-6",
                           "Settings|FontSizeDiplomTown|12", "Settings|DeltaX1|1", "Settings|ColsHeight|21"};
        QTest::newRow("nothing changed: nothing undone")
            << QStringList{} << QStringList{}
            << QStringList{"Settings|DeltaX1|1", "Settings|DeltaY2|2", "Settings|ColsHeight|21"};
    }
    void settingsMerge()
    {
        QFETCH(QStringList, commandsA);
        QFETCH(QStringList, commandsB);
        QFETCH(QStringList, expected);
        std::unique_ptr<WindowProcess> a(window());
        std::unique_ptr<WindowProcess> b(window());
        QVERIFY(a->send("state")["ok"].toBool());
        QVERIFY(b->send("state")["ok"].toBool());
        // A hand edit while both windows are open.
        IniFile hand = IniFile::load(settingsFile());
        hand.writeInteger(QStringLiteral("Settings"), QStringLiteral("ColsHeight"), 21);
        QString error;
        QVERIFY2(hand.save(settingsFile(), &error), qPrintable(error));

        for (const QString &c : commandsA)
            QVERIFY2(a->send(c)["ok"].toBool(), qPrintable(c));
        for (const QString &c : commandsB)
            QVERIFY2(b->send(c)["ok"].toBool(), qPrintable(c));
        const QJsonObject closedA = a->send("close");
        QVERIFY(closedA["ok"].toBool());
        QCOMPARE(Texts(closedA["errors"]), QStringList());
        const QJsonObject closedB = b->send("close");
        QVERIFY(closedB["ok"].toBool());
        QCOMPARE(Texts(closedB["errors"]), QStringList());

        const IniFile ini = IniFile::load(settingsFile());
        for (const QString &e : expected) {
            const QStringList p = e.split(u'|');
            QVERIFY2(ini.valueExists(p[0], p[1]), qPrintable(e));
            QCOMPARE(ini.readString(p[0], p[1]), p[2]);
        }
    }

    // A and B open one file (B "Открыть всё равно"); B saves first, then A saves and
    // is asked, and its answer decides.
    void saveAfterAnotherSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("inFile");   // the town line of the file at the end
        QTest::addColumn<QString>("inOther");  // that of "Иванов Иван (2).sup"; empty: no such file
        QTest::newRow("Заменить его") << 0 << true << QStringLiteral("Омск") << QString();
        QTest::newRow("Сохранить под другим именем")
            << 1 << true << QStringLiteral("Тверь") << QStringLiteral("Омск");
        QTest::newRow("Отмена") << 2 << false << QStringLiteral("Тверь") << QString();
    }
    void saveAfterAnotherSave()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(QString, inFile);
        QFETCH(QString, inOther);
        writeDataFile(dataFile(), Town);
        const QString other = dataDir() + QStringLiteral("/Иванов Иван (2).sup");
        std::unique_ptr<WindowProcess> a(window());
        std::unique_ptr<WindowProcess> b(window());
        QVERIFY(a->send("open " + dataFile())["ok"].toBool());
        b->send("answer 1");
        QVERIFY(b->send("open " + dataFile())["ok"].toBool());
        b->send("type Тверь");
        const QJsonObject savedB = b->send("save " + dataFile());
        QVERIFY(savedB["ok"].toBool());
        QCOMPARE(Texts(savedB["choices"]), QStringList());  // B's own read is what is on disk

        a->send("type Омск");
        a->send("answer " + QString::number(answer));
        const QJsonObject savedA = a->send("save " + dataFile() + "|" + other);
        const QStringList asked = Texts(savedA["choices"]);
        QVERIFY2(asked.size() == 1, QJsonDocument(savedA).toJson().constData());
        QVERIFY2(asked[0].startsWith(QStringLiteral("Файл «Иванов Иван.sup» изменён после открытия (в ")),
                 qPrintable(asked[0]));
        QCOMPARE(savedA["ok"].toBool(), saved);
        QCOMPARE(townIn(dataFile()), inFile);
        QCOMPARE(QFileInfo::exists(other), !inOther.isEmpty());
        if (!inOther.isEmpty()) {
            QCOMPARE(townIn(other), inOther);
            // The window now holds the other file, lock and all; the first is B's alone.
            QVERIFY(savedA["title"].toString().contains(QStringLiteral("Иванов Иван (2).sup")));
            QCOMPARE(lockOwner(other).pid, a->pid());
            QCOMPARE(lockOwner(dataFile()).pid, b->pid());
        }
        // A second save right after asks nothing: the window's own write is what it knows.
        if (saved) {
            a->send("type Омск-2");
            const QJsonObject again = a->send("save " + (inOther.isEmpty() ? dataFile() : other));
            QVERIFY(again["ok"].toBool());
            QCOMPARE(Texts(again["choices"]), QStringList());
        }
    }

    // B saves the file A shows; A, with nothing unsaved, offers to read it again.
    void reloadOffer_data()
    {
        QTest::addColumn<bool>("typedInA");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Открыть заново") << false << 0 << true << QStringLiteral("Тверь");
        QTest::newRow("Оставить как есть") << false << 1 << true << Town;
        QTest::newRow("unsaved work in A: not offered") << true << 0 << false << QStringLiteral("Омск");
    }
    void reloadOffer()
    {
        QFETCH(bool, typedInA);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, shown);
        writeDataFile(dataFile(), Town);
        std::unique_ptr<WindowProcess> a(window());
        std::unique_ptr<WindowProcess> b(window());
        QVERIFY(a->send("open " + dataFile())["ok"].toBool());
        b->send("answer 1");
        QVERIFY(b->send("open " + dataFile())["ok"].toBool());
        b->send("type Тверь");
        QVERIFY(b->send("save " + dataFile())["ok"].toBool());
        if (typedInA)
            a->send("type Омск");

        a->send("answer " + QString::number(answer));
        const QJsonObject activated = a->send("activate");
        const QStringList questions = Texts(activated["choices"]);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(questions[0].contains(QStringLiteral("Открыть его заново?")), qPrintable(questions[0]));
        QCOMPARE(activated["text"].toString(), shown);
        QCOMPARE(activated["modified"].toBool(), typedInA);
        // Once answered, the same change is not offered again.
        QCOMPARE(Texts(a->send("activate")["choices"]), QStringList());
    }

    // Opening a file beside a lock: who holds it decides whether the window asks.
    void lock_data()
    {
        QTest::addColumn<QString>("holder");  // "none", "stale", "crashed", "other computer", "window"
        QTest::addColumn<int>("answer");      // to the question, if asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("no lock") << "none" << 0 << false << false;
        QTest::newRow("stale lock of this computer: taken over") << "stale" << 0 << false << false;
        QTest::newRow("a crashed window's lock: taken over") << "crashed" << 0 << false << false;
        QTest::newRow("another computer, Только чтение") << "other computer" << 0 << true << true;
        QTest::newRow("another window, Только чтение") << "window" << 0 << true << true;
        QTest::newRow("another window, Открыть всё равно") << "window" << 1 << true << false;
    }
    void lock()
    {
        QFETCH(QString, holder);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, readOnly);
        writeDataFile(dataFile(), Town);
        const QByteArray before = fileBytes(dataFile());
        std::unique_ptr<WindowProcess> first;
        if (holder == u"stale" || holder == u"other computer") {
            LockOwner owner;
            owner.user = QStringLiteral("petrova");
            owner.host = holder == u"stale" ? QSysInfo::machineHostName() : QStringLiteral("kab12-secretary");
            owner.pid = holder == u"stale" ? deadPid() : qint64(::getpid());
            owner.since = QDateTime::currentDateTime().addSecs(-3600);
            writeBytes(lockOf(dataFile()), LockFileBytes(owner));
        } else if (holder != u"none") {
            first.reset(window());
            QVERIFY(first->send("open " + dataFile())["ok"].toBool());
            QCOMPARE(lockOwner(dataFile()).pid, first->pid());
            if (holder == u"crashed")
                first->kill();
        }

        std::unique_ptr<WindowProcess> b(window());
        b->send("answer " + QString::number(answer));
        const QJsonObject opened = b->send("open " + dataFile());
        QVERIFY(opened["ok"].toBool());
        const QStringList questions = Texts(opened["choices"]);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY2(questions[0].startsWith(QStringLiteral("Файл «Иванов Иван.sup» уже открыт в другом окне: ")),
                     qPrintable(questions[0]));
            if (holder == u"other computer")
                QVERIFY2(questions[0].contains(QStringLiteral("petrova (компьютер kab12-secretary), с ")),
                         qPrintable(questions[0]));
        }
        QCOMPARE(opened["readOnly"].toBool(), readOnly);
        QCOMPARE(opened["title"].toString().contains(QStringLiteral("(только чтение)")), readOnly);
        const LockOwner now = lockOwner(dataFile());
        if (readOnly) {
            // The holder keeps its lock; the read-only window refuses to save over the
            // file and offers another name, which it then holds.
            QVERIFY(now.pid != b->pid());
            b->send("type Тверь");
            const QString other = dataDir() + QStringLiteral("/Иванов Иван (2).sup");
            const QJsonObject saved = b->send("save " + dataFile() + "|" + other);
            QVERIFY(saved["ok"].toBool());
            QCOMPARE(Texts(saved["errors"]).size(), 1);
            QVERIFY(Texts(saved["errors"])[0].contains(QStringLiteral("открыт только для чтения")));
            QCOMPARE(fileBytes(dataFile()), before);
            QCOMPARE(townIn(other), QStringLiteral("Тверь"));
            QVERIFY(!saved["title"].toString().contains(QStringLiteral("(только чтение)")));
            QCOMPARE(lockOwner(other).pid, b->pid());
        } else {
            QCOMPARE(now.pid, b->pid());
            QCOMPARE(now.host, QSysInfo::machineHostName());
            QVERIFY(now.since.isValid());
        }
        // The first window closing leaves B's lock alone; B closing removes its own.
        if (first && holder == u"window") {
            QVERIFY(first->send("close")["ok"].toBool());
            QCOMPARE(QFileInfo::exists(lockOf(dataFile())), !readOnly);
        }
        QVERIFY(b->send("close")["ok"].toBool());
        QCOMPARE(QFileInfo::exists(lockOf(dataFile())), holder == u"other computer");
    }

    // Where the disk lets nothing (or not the whole file) be written, the window opens
    // the file without a lock, says so in its title only, and a save fails with a
    // message while the data file stays byte for byte.
    void writeFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file-size limit (full disk)") << "limit" << false << QStringLiteral("файл больше");
        QTest::newRow("full tmpfs") << "full" << true << QStringLiteral("на диске нет места");
        QTest::newRow("read-only mount") << "read-only" << true << QStringLiteral("только для чтения");
    }
    void writeFaults()
    {
        QFETCH(QString, fault);
        QFETCH(bool, unlocked);
        QFETCH(QString, reason);
        std::unique_ptr<SmallDisk> disk;
        if (fault != u"limit") {
            disk = std::make_unique<SmallDisk>(dataDir());
            if (!disk->mounted())
                QSKIP("a tmpfs can be mounted only by root with the right to mount");
        }
        writeDataFile(dataFile(), Town);
        const QByteArray before = fileBytes(dataFile());
        if (fault == u"full")
            disk->fill();
        if (fault == u"read-only")
            QVERIFY(disk->makeReadOnly());
        const QStringList filesBefore = entries(dataDir());

        std::unique_ptr<WindowProcess> a(window());
        const QJsonObject opened = a->send("open " + dataFile());
        QVERIFY(opened["ok"].toBool());
        QCOMPARE(Texts(opened["choices"]), QStringList());
        QCOMPARE(Texts(opened["errors"]), QStringList());
        QCOMPARE(opened["unlocked"].toBool(), unlocked);
        QCOMPARE(opened["title"].toString().contains(QStringLiteral("(без блокировки)")), unlocked);
        QCOMPARE(QFileInfo::exists(lockOf(dataFile())), !unlocked);
        if (fault == u"limit")
            QVERIFY(a->send("limit 300")["ok"].toBool());

        a->send("type Тверь");
        const QJsonObject saved = a->send("save " + dataFile());
        QVERIFY(!saved["ok"].toBool());
        const QStringList errors = Texts(saved["errors"]);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(reason) && errors[0].contains(QStringLiteral("Иванов Иван.sup")),
                 qPrintable(errors[0]));
        QCOMPARE(fileBytes(dataFile()), before);
        a->send("close");
        QCOMPARE(entries(dataDir()), filesBefore);
    }
};

WINDOW_PROCESS_MAIN(TestTwoWindows)
#include "tst_twowindows.moc"
