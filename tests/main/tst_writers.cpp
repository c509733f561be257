// Every writer of both programs on a full disk: the data file, settings files,
// lists, PDF, the converter's output and the desktop registration. A write
// that cannot finish leaves the old file byte for byte, is reported naming the
// file, and leaves no temporary file behind. The disk is full by a file-size
// limit on the process (any user) and, for root, by a real small tmpfs.
#include "converter/walk.h"
#include "datafile/datafile.h"
#include "document/grades.h"
#include "document/record.h"
#include "lists/listfile.h"
#include "main/platform.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "settings/settings.h"

#include "../testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Writes the file `path` (large: well over any file buffer); false with *error on failure.
using Writer = std::function<bool(const QString &path, bool large, QString *error)>;

QString longText(int size, QChar c)
{
    return QString(size, c);
}

bool writeDataFile(const QString &path, bool large, QString *error)
{
    Record r;
    r.createGrids(54, BuiltInGrades());
    r.setText(SlotOf(Field::edTownDiplom0), longText(2000, u'Ж'));
    if (large)
        for (Field f : {Field::edSchoolDiplom1, Field::edSchoolDiplom2, Field::edSpecDiplom1, Field::edSpecDiplom2,
                        Field::edSpecDiplom3, Field::edSpecDiplom4, Field::edQualifyDiplom1, Field::edQualifyDiplom2,
                        Field::edQualifyDiplom3, Field::edPredGosAttCom})
            r.setText(SlotOf(f), longText(4000, u'Щ'));
    return WriteDataFile(path, r, {2, 1, 54}, error);
}

bool writeSettings(const QString &path, bool large, QString *error)
{
    Settings s;
    s.Path2CSV = large ? longText(40000, u'п') : QStringLiteral("/home/секретарь/students.csv");
    return SaveSettings(s, path, true, error);
}

bool writeList(const QString &path, bool large, QString *error)
{
    return WriteListFile(path, QByteArray(large ? 40000 : 3500, 'l'), error);
}

bool writePdf(const QString &path, bool large, QString *error)
{
    Report report;
    report.ResetReport();
    // Each style embeds a font of its own.
    for (int i = 0; i < (large ? 60 : 1); ++i) {
        TextBox &box = report.AddTextBox(10, 10 + i * 15, 700, 15);
        box.bold = i % 2;
        box.italic = i % 4 > 1;
        SetText(box, QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя %1").arg(i));
    }
    return WriteReportPdf(report, path, error);
}

// Converts one file into the folder of `path`, under its name. The input is
// made by the first call, which has room to write it.
bool convert(const QString &path, bool large, QString *error)
{
    static QTemporaryDir inputs;
    const QString in = inputs.filePath(large ? "large" : "small");
    const QString input = in + u'/' + QFileInfo(path).fileName();
    if (!QFileInfo::exists(input)) {
        QByteArray lines;
        for (int i = 0; i < 731; ++i)
            lines += QByteArray(large ? 60 : 3, 'c') + "\r\n";
        writeBytes(input, lines);
    }
    supconv::ConversionRequest request;
    request.inputFolder = in;
    request.outputFolder = QFileInfo(path).absolutePath();
    const supconv::ConversionResult result = supconv::RunConversion(request);
    *error = result.errorMessage;
    return result.errors == 0;
}

QStringList entries(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A tmpfs of a few hundred KB, filled up; unmounted when done.
class FullDisk {
public:
    explicit FullDisk(const QString &folder) : folder_(folder)
    {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes up every free byte.
    void fill()
    {
        QFile f(folder_ + "/~filler");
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
    QString folder_;
    bool mounted_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestWriters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullDiskKeepsOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("tmpfs");
        const struct {
            const char *label;
            Writer writer;
            const char *name;
        } writers[] = {
            {"data file", writeDataFile, "Иванов Иван.sup"},
            {"companion settings", writeSettings, "Иванов Иван.ini"},
            {"Sup.ini", writeSettings, "Sup.ini"},
            {"list", writeList, "students.csv"},
            {"pdf", writePdf, "Лист.pdf"},
            {"converter", convert, "a.sup"},
        };
        for (const auto &w : writers)
            for (const bool large : {false, true})
                for (const bool tmpfs : {false, true})
                    QTest::addRow("%s, %s, %s", w.label, large ? "large" : "small", tmpfs ? "tmpfs" : "size limit")
                        << w.writer << QString::fromUtf8(w.name) << large << tmpfs;
    }
    void fullDiskKeepsOldFile()
    {
        QFETCH(Writer, writer);
        QFETCH(QString, name);
        QFETCH(bool, large);
        QFETCH(bool, tmpfs);
        QTemporaryDir dir;
        const QString folder = dir.filePath("disk");
        const QString path = folder + u'/' + name;
        const QByteArray old = "[Old]\r\n" + QByteArray(large ? 17000 : 500, 'o') + "\r\n";

        // How big the new file is, written where there is room.
        QString error;
        QVERIFY2(writer(dir.filePath(name), large, &error), qPrintable(error));
        const qint64 newSize = QFileInfo(dir.filePath(name)).size();
        QVERIFY2(large ? newSize > 20000 : newSize < 16384, qPrintable(QString::number(newSize)));

        bool ok = true;
        if (tmpfs) {
            if (::geteuid() != 0)
                QSKIP("a tmpfs is mounted only by root");
            FullDisk disk(folder);
            if (!disk.mounted())
                QSKIP("no tmpfs can be mounted here");
            writeBytes(path, old);
            disk.fill();
            ok = writer(path, large, &error);
            QCOMPARE(fileBytes(path), old);
            QStringList expected{name, "~filler"};
            expected.sort();
            QCOMPARE(entries(folder), expected);
            QVERIFY2(error.contains(QStringLiteral("на диске нет места")), qPrintable(error));
        } else {
            writeBytes(path, old);
            ok = withFileSizeLimit(rlim_t(newSize / 2), [&] { return writer(path, large, &error); });
            QCOMPARE(fileBytes(path), old);
            QCOMPARE(entries(folder), QStringList{name});
            QVERIFY2(error.contains(QStringLiteral("файл больше, чем позволено")), qPrintable(error));
        }
        QVERIFY(!ok);
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    // The desktop registration writes only when its files are missing: a full
    // disk leaves them missing (so the next start tries again), never empty.
    void registrationOnFullDisk()
    {
        QTemporaryDir dir;
        const QString home = dir.filePath("data");
        QVERIFY(QDir().mkpath(QFileInfo(DesktopEntryPath(home)).absolutePath()));
        QVERIFY(QDir().mkpath(QFileInfo(MimePackagePath(home)).absolutePath()));
        const bool ok = withFileSizeLimit(100, [&] { return RegisterDataFileType("/opt/Suplent", home, false); });
        QVERIFY(!ok);
        QVERIFY(!QFileInfo::exists(DesktopEntryPath(home)) || !QFileInfo::exists(MimePackagePath(home)));
        QVERIFY(entries(QFileInfo(DesktopEntryPath(home)).absolutePath()).isEmpty());
        QVERIFY(RegisterDataFileType("/opt/Suplent", home, false));
        QVERIFY(fileBytes(DesktopEntryPath(home)).startsWith("[Desktop Entry]"));
    }
};

QTEST_MAIN(TestWriters)
#include "tst_writers.moc"
