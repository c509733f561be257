// File names by their bytes: names written in Windows-1251 on older machines are
// shown readably, found again from what is shown, read and written in place.
#include "text/codepage.h"
#include "text/nativenames.h"

#include "../testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1251 takes one byte for a Cyrillic letter where UTF-8 takes two, so cp() and toUtf8()
// turn one readable name into two different directory entries. Slashes, dots, spaces and digits
// are the same byte in both, which is why a whole path can be encoded in one call.
QByteArray cp(QStringView text) { return cp1251::encode(text); }

// Creates a file under exactly these bytes, with this content.
void makeFile(const QByteArray &path, const QByteArray &content)
{
    // The path goes to the system as raw bytes. Passing it through a QString would replace the
    // bytes that are not valid UTF-8, and another file would be made.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed check marks the test as failed but returns from this helper only, so the caller
    // goes on to its next line.
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
}

// The names in a folder, by their bytes.
QList<QByteArray> entries(const QString &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives the same empty list as an empty folder.
    if (!dir)
        return names;
    while (const dirent *e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QByteArray(e->d_name);
    ::closedir(dir);
    // readdir returns entries in no fixed order, so they are sorted to make comparison with a
    // literal list possible.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class TestNativeNames : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder's path in its on-disk bytes, ending in a slash so that a byte name can be
    // appended directly. initTestCase fills it before the first test runs.
    QByteArray m_base;

private Q_SLOTS:
    // Builds the folder that native() and readByBytes() look names up in. Those two only read it;
    // tests that write make a temporary folder of their own, so the rows stay independent of the
    // order in which they run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_base = QFile::encodeName(m_dir.path()) + '/';
        makeFile(m_base + cp(u"Иванов.sup"), "old");
        makeFile(m_base + QStringLiteral("Сидоров.sup").toUtf8(), "utf-8");
        // The folder's own name is in Windows-1251 too, so a lookup has to resolve the folder part
        // before it can find the file inside.
        QCOMPARE(::mkdir((m_base + cp(u"Группа 1")).constData(), 0755), 0);
        makeFile(m_base + cp(u"Группа 1/Петров.sup"), "in a folder");
        // The same readable name twice: the UTF-8 one is the one Qt shows as it reads.
        makeFile(m_base + cp(u"Двойной.sup"), "old twin");
        makeFile(m_base + QStringLiteral("Двойной.sup").toUtf8(), "utf-8 twin");
    }

    void readable_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QStringLiteral("/дом/Сидоров.sup").toUtf8() << "/дом/Сидоров.sup";
        QTest::newRow("Windows-1251") << cp(u"/дом/Иванов.sup") << "/дом/Иванов.sup";
        // The folder is UTF-8 and the file Windows-1251 in a single path. Choosing one encoding
        // for the whole path would garble one of the two, so each part has to be decoded
        // separately.
        QTest::newRow("mixed parts") << QByteArray("/" + QStringLiteral("дом").toUtf8() + "/" + cp(u"Иванов.sup"))
                                     << "/дом/Иванов.sup";
        QTest::newRow("ASCII") << QByteArray("/tmp/a.sup") << "/tmp/a.sup";
    }
    void readable()
    {
        QFETCH(QByteArray, native);
        QFETCH(QString, shown);
        QCOMPARE(ReadableFileName(native), shown);
    }

    void native_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("native");
        QTest::newRow("UTF-8 name") << "Сидоров.sup" << QStringLiteral("Сидоров.sup").toUtf8();
        QTest::newRow("Windows-1251 name, readable") << "Иванов.sup" << cp(u"Иванов.sup");
        // Decoding the Windows-1251 bytes as UTF-8 turns the letters into replacement characters,
        // so the bytes cannot be computed back from this name. It can only be matched against what
        // is really in the folder.
        QTest::newRow("Windows-1251 name, as Qt shows it") << QString::fromUtf8(cp(u"Иванов.sup"))
                                                           << cp(u"Иванов.sup");
        QTest::newRow("in a Windows-1251 folder") << "Группа 1/Петров.sup" << cp(u"Группа 1/Петров.sup");
        QTest::newRow("both spellings: UTF-8 first") << "Двойной.sup" << QStringLiteral("Двойной.sup").toUtf8();
        QTest::newRow("new file") << "Новый.sup" << QStringLiteral("Новый.sup").toUtf8();
        // The part that exists keeps its Windows-1251 bytes, and only the missing last part is
        // encoded as UTF-8.
        QTest::newRow("new file in a Windows-1251 folder") << "Группа 1/Новый.sup"
                                                           << cp(u"Группа 1/") + QStringLiteral("Новый.sup").toUtf8();
    }
    void native()
    {
        QFETCH(QString, shown);
        QFETCH(QByteArray, native);
        const QString path = m_dir.filePath(shown);
        QCOMPARE(NativeFileName(path), m_base + native);
        // Qt encodes a name as UTF-8 when it opens a file, so it reaches the entry exactly when
        // the native bytes equal the UTF-8 form of the shown name.
        QCOMPARE(QtReachesFileName(path), native == shown.toUtf8());
    }

    void readByBytes_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("readable") << "Иванов.sup" << QByteArray("old");
        QTest::newRow("as Qt shows it") << QString::fromUtf8(cp(u"Иванов.sup")) << QByteArray("old");
        QTest::newRow("in a folder") << "Группа 1/Петров.sup" << QByteArray("in a folder");
        QTest::newRow("UTF-8") << "Сидоров.sup" << QByteArray("utf-8");
        // Empty content marks a name that must fail to open, so a fixture file used in this table
        // must not be empty.
        QTest::newRow("missing") << "Никто.sup" << QByteArray();
    }
    void readByBytes()
    {
        QFETCH(QString, shown);
        QFETCH(QByteArray, content);
        QFile file;
        QCOMPARE(OpenForReading(file, m_dir.filePath(shown)), !content.isEmpty());
        if (!content.isEmpty())
            QCOMPARE(file.readAll(), content);
    }

    // Written under its own bytes, whole, with nothing left beside it.
    void writeByBytes()
    {
        QTemporaryDir dir;
        const QByteArray base = QFile::encodeName(dir.path()) + '/';
        makeFile(base + cp(u"Иванов.sup"), "old");
        QString error;
        QVERIFY(WriteUnderNativeName(dir.filePath(QStringLiteral("Иванов.sup")), "new", &error));
        // A single entry proves two things: no UTF-8 twin was created next to the old name, and no
        // helper file was left behind.
        QCOMPARE(entries(dir.path()), QList<QByteArray>{cp(u"Иванов.sup")});
        QFile f;
        QVERIFY(OpenForReading(f, dir.filePath(QStringLiteral("Иванов.sup"))));
        QCOMPARE(f.readAll(), QByteArray("new"));

        // A write the disk refuses (a file smaller than any buffer) leaves the old
        // file whole and nothing beside it, and the message names the file readably.
        const bool written = withFileSizeLimit(2, [&] {
            // The five bytes of "newer" exceed the limit of 2, so the write must fail. The earlier
            // "new" was written before the limit applied.
            return WriteUnderNativeName(dir.filePath(QStringLiteral("Иванов.sup")), "newer", &error);
        });
        QVERIFY(!written);
        QVERIFY2(error.contains(QStringLiteral("Иванов.sup")), qPrintable(error));
        QCOMPARE(entries(dir.path()), QList<QByteArray>{cp(u"Иванов.sup")});
        QFile kept;
        QVERIFY(OpenForReading(kept, dir.filePath(QStringLiteral("Иванов.sup"))));
        QCOMPARE(kept.readAll(), QByteArray("new"));

        // A UTF-8 name is written under that name.
        QVERIFY(WriteUnderNativeName(dir.filePath(QStringLiteral("Новый.sup")), "new", &error));
        // QFileInfo looks the name up in UTF-8, so it finds the file only if it was stored under
        // those bytes.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Новый.sup"))));
    }

    // Only a regular file is read or replaced: a pipe would block, a folder is no data.
    void notRegularFiles()
    {
        QTemporaryDir dir;
        const QByteArray base = QFile::encodeName(dir.path()) + '/';
        // Both entries have Windows-1251 names while the loop asks for them readably. They must
        // therefore be found first and then refused for their type, not just reported as missing.
        QCOMPARE(::mkfifo((base + cp(u"Труба.sup")).constData(), 0644), 0);
        QCOMPARE(::mkdir((base + cp(u"Папка.sup")).constData(), 0755), 0);
        for (const QString &name : {QStringLiteral("Труба.sup"), QStringLiteral("Папка.sup")}) {
            QFile f;
            QVERIFY(!OpenForReading(f, dir.filePath(name)));
            QString error;
            QVERIFY(!WriteUnderNativeName(dir.filePath(name), "new", &error));
            QVERIFY2(error.contains(name), qPrintable(error));
        }
        // Neither refused write added an entry.
        QCOMPARE(entries(dir.path()).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestNativeNames)
#include "tst_nativenames.moc"
