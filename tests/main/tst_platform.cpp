// Program-folder rules, the desktop registration of data files and the converter start.
#include "main/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

// Exercises the functions of platform.h that deal with paths, desktop registration and starting
// another program. Slots that write files do so inside a QTemporaryDir of their own, which stands
// in for the user's data folder or the program folder, so the real home is left alone and no slot
// needs another's files. The text side is checked in both directions: DesktopEntryText builds an
// entry, DesktopEntryProgram reads the program back, and registration and the removal of stale
// entries are then tested on files holding such texts.
class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataFileArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << "/home/sec/students/Ivanov.sup" << "/home/sec/students/Ivanov.sup";
        QTest::newRow("bare name") << "Ivanov.sup" << "/home/sec/Ivanov.sup";
        QTest::newRow("sub-folder") << "sub/Ivanov.sup" << "/home/sec/sub/Ivanov.sup";
        // The folder and the name are joined as plain text: "./" stays in the result, and no path
        // cleaning is expected.
        QTest::newRow("dot-relative") << "./Ivanov.sup" << "/home/sec/./Ivanov.sup";
        // A Windows drive name means nothing here: it is a relative name like any other.
        QTest::newRow("drive letter") << "D:/x/Ivanov.sup" << "/home/sec/D:/x/Ivanov.sup";
    }

    void dataFileArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QCOMPARE(ResolveDataFileArgument(argument, QStringLiteral("/home/sec")), expected);
        // The same folder with a closing slash must give the identical result, so the join may not
        // produce "//".
        QCOMPARE(ResolveDataFileArgument(argument, QStringLiteral("/home/sec/")), expected);
    }

    void settingsFolderFollowsWritability()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(SettingsFolder(dir.path(), QStringLiteral("/cfg")), dir.path());
        // A folder that does not exist counts as not writable, so the second argument is returned.
        QCOMPARE(SettingsFolder(dir.filePath(QStringLiteral("missing")), QStringLiteral("/cfg")),
                 QStringLiteral("/cfg"));
        if (::geteuid() != 0) { // root writes everywhere
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            QCOMPARE(SettingsFolder(dir.path(), QStringLiteral("/cfg")), QStringLiteral("/cfg"));
            // The write permission comes back before the QTemporaryDir goes out of scope and
            // removes the folder.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    void registrationWritesBothFiles()
    {
        QTemporaryDir home;
        const QString program = QStringLiteral("/opt/my apps/Suplent");
        QVERIFY(RegisterDataFileType(program, home.path(), false));
        QFile entry(DesktopEntryPath(home.path()));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        // Keys in a desktop file belong to the group header above them, so the header has to be
        // the very first line.
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        // The full program name, quoted for the space; the opened file's full name follows.
        QVERIFY2(text.contains(QStringLiteral("Exec=\"/opt/my apps/Suplent\" %f\n")), qPrintable(text));
        // The type name here and in the MIME package below must match exactly: the package ties
        // *.sup to the type, and this line ties the type to the program.
        QVERIFY(text.contains(QStringLiteral("MimeType=application/x-suplent;\n")));
        QFile mime(MimePackagePath(home.path()));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        const QByteArray xml = mime.readAll();
        QVERIFY(xml.contains("<glob pattern=\"*.sup\"/>"));
        QVERIFY(xml.contains("type=\"application/x-suplent\""));
    }

    void execLineEscapesReservedCharacters()
    {
        // One path carries all the characters that need care. Traced through both rounds of
        // escaping, the quote becomes \" and then \\", while the single backslash becomes two and
        // then four. The "%f" inside the path turns into "%%f", so that only the one after the
        // closing quote is still a placeholder for the opened file.
        const QString text = DesktopEntryText(QStringLiteral("/opt/a\"b$c`d\\e%f/Suplent"));
        // Inside quotes: \" \$ \` \\ ; then every backslash doubled as a string value; % doubled.
        QVERIFY2(text.contains(QStringLiteral("Exec=\"/opt/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f/Suplent\" %f\n")),
                 qPrintable(text));
    }

    void registrationLeavesExistingFilesAlone()
    {
        QTemporaryDir home;
        // QFile does not create missing folders, so both are made before the files are written.
        QDir().mkpath(QFileInfo(DesktopEntryPath(home.path())).absolutePath());
        QDir().mkpath(QFileInfo(MimePackagePath(home.path())).absolutePath());
        for (const QString &path : {DesktopEntryPath(home.path()), MimePackagePath(home.path())}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("mine");
        }
        // Success is reported although nothing is replaced. The text "mine" has no Exec line and
        // so names no vanished program, unlike the entry in registrationRenewsAStaleEntry, which
        // is replaced.
        QVERIFY(RegisterDataFileType(QStringLiteral("/x/Suplent"), home.path(), false));
        QFile f(DesktopEntryPath(home.path()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("mine"));
    }

    // The program a desktop entry starts, read back from its Exec line.
    void desktopEntryProgram_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("program");
        // Round trip: whatever DesktopEntryText escapes, DesktopEntryProgram has to undo, for a
        // blank, for the reserved characters and for a name outside ASCII.
        for (const char *name : {"/opt/my apps/Suplent", "/opt/a\"b$c`d\\e%f/Suplent", "/home/мой/Suplent"})
            QTest::newRow(name) << DesktopEntryText(QString::fromUtf8(name)) << QString::fromUtf8(name);
        QTest::newRow("bare name") << "[Desktop Entry]\nExec=Suplent %f\n" << "Suplent";
        QTest::newRow("unquoted path") << "[Desktop Entry]\nExec=/opt/x/SupConv\n" << "/opt/x/SupConv";
        // The entry holds a backslash and an "s", the desktop format's escape for a blank inside a
        // string value.
        QTest::newRow("escaped blank") << "[Desktop Entry]\nExec=\"/opt/my\\sapps/Suplent\" %f\n"
                                       << "/opt/my apps/Suplent";
        QTest::newRow("per cent") << "[Desktop Entry]\nExec=/opt/100%%/Suplent %f\n" << "/opt/100%/Suplent";
        // An Exec line counts only in the "[Desktop Entry]" group; one that belongs to an action
        // gives an empty name.
        QTest::newRow("other group only") << "[Desktop Action New]\nExec=/x/Suplent\n" << "";
        QTest::newRow("no Exec") << "[Desktop Entry]\nName=Suplent\n" << "";
        QTest::newRow("unclosed quote") << "[Desktop Entry]\nExec=\"/x/Suplent\n" << "";
    }
    void desktopEntryProgram()
    {
        QFETCH(QString, entry);
        QFETCH(QString, program);
        QCOMPARE(DesktopEntryProgram(entry), program);
    }

    // An earlier unpacked copy's entries hide the installed package's: ours whose
    // program is gone are removed; nothing else is touched.
    void staleDesktopEntriesGo()
    {
        QTemporaryDir home;
        const QString apps = home.filePath(QStringLiteral("applications"));
        QVERIFY(QDir().mkpath(apps));
        const QString present = home.filePath(QStringLiteral("build/bin/Suplent"));
        QVERIFY(QDir().mkpath(QFileInfo(present).path()));
        // An empty file without execute permission is enough: an entry is kept because its program
        // exists, not because it could run.
        QFile program(present);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        auto write = [&](const QString &name, const QString &text) {
            QFile f(apps + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        };
        // This path is never created, which is what makes the entries naming it stale.
        const QString gone = home.filePath(QStringLiteral("old copy/Suplent"));
        write(QStringLiteral("suplent.desktop"), DesktopEntryText(gone));
        write(QStringLiteral("supconv.desktop"),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=SupConv\nExec=%1\n")
                  .arg(home.filePath(QStringLiteral("old/SupConv"))));
        // Not ours, though it names a program that is gone.
        write(QStringLiteral("other.desktop"), DesktopEntryText(gone));
        const QStringList removed = RemoveStaleDesktopEntries(home.path(), false);
        // The result lists full paths, with suplent.desktop before supconv.desktop; the comparison
        // depends on that order.
        QCOMPARE(removed, (QStringList{apps + QStringLiteral("/suplent.desktop"), apps + QStringLiteral("/supconv.desktop")}));
        QVERIFY(!QFileInfo::exists(apps + QStringLiteral("/suplent.desktop")));
        QVERIFY(!QFileInfo::exists(apps + QStringLiteral("/supconv.desktop")));
        QVERIFY(QFileInfo::exists(apps + QStringLiteral("/other.desktop")));

        // Kept: a program that is there, a name found on the search path, another
        // program's name, and a link (the user's own arrangement).
        const QStringList kept{DesktopEntryText(present), QStringLiteral("[Desktop Entry]\nExec=Suplent %f\n"),
                               DesktopEntryText(home.filePath(QStringLiteral("gone/other")))};
        // Each text overwrites the same suplent.desktop, since WriteOnly truncates. The last one
        // shows that the file's name is not enough: the program named inside must be ours too,
        // even when it is gone.
        for (const QString &text : kept) {
            write(QStringLiteral("suplent.desktop"), text);
            QVERIFY(RemoveStaleDesktopEntries(home.path(), false).isEmpty());
            QVERIFY(QFileInfo::exists(apps + QStringLiteral("/suplent.desktop")));
        }
        // The plain file has to go first, because QFile::link does not replace an existing name.
        // The link then leads to an entry whose program is gone, so only its being a link can save
        // it.
        QVERIFY(QFile::remove(apps + QStringLiteral("/suplent.desktop")));
        write(QStringLiteral("old.desktop"), DesktopEntryText(gone));
        QVERIFY(QFile::link(apps + QStringLiteral("/old.desktop"), apps + QStringLiteral("/suplent.desktop")));
        QVERIFY(RemoveStaleDesktopEntries(home.path(), false).isEmpty());
        QVERIFY(QFileInfo(apps + QStringLiteral("/suplent.desktop")).isSymLink());
    }

    // A copy run from its build folder replaces its own entry when the program it
    // named is gone (a moved build folder), and keeps it otherwise.
    void registrationRenewsAStaleEntry()
    {
        QTemporaryDir home;
        // The first registration names a program that is never created, so the second call finds
        // an entry it may replace.
        QVERIFY(RegisterDataFileType(home.filePath(QStringLiteral("gone/Suplent")), home.path(), false));
        const QString program = home.filePath(QStringLiteral("Suplent"));
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(RegisterDataFileType(program, home.path(), false));
        QFile entry(DesktopEntryPath(home.path()));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(DesktopEntryProgram(QString::fromUtf8(entry.readAll())), program);
    }

    void registrationFailsSilently()
    {
        QTemporaryDir home;
        // A file where the folder "applications" should be.
        QFile blocker(home.filePath(QStringLiteral("applications")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!RegisterDataFileType(QStringLiteral("/x/Suplent"), home.path(), false));
        // An empty data folder is refused as well, with a plain false.
        QVERIFY(!RegisterDataFileType(QStringLiteral("/x/Suplent"), QString()));
    }

    void converterStartsDetachedWithoutArguments()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("started"));
        QFile script(dir.filePath(QStringLiteral("SupConv")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Written aside and renamed, so the marker never exists before its text does.
        script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1.part' && mv '%1.part' '%1'\n").arg(marker).toUtf8());
        // Closing flushes the script to disk before it is started, and the next line adds the
        // execute permission it needs.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(StartConverter(dir.path()));
        // A detached process does not report back, so the marker is polled: at most 100 rounds of
        // 20 ms, about two seconds.
        for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i)
            QThread::msleep(20);
        QFile out(marker);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The script writes "$#", its number of arguments, so "0" proves that none were passed.
        QCOMPARE(out.readAll().trimmed(), QByteArray("0"));
    }

    void standardDialogsSpeakRussian()
    {
        if (!InstallRussianQtTexts())
            QSKIP("Qt's Russian texts are not installed");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void missingConverterIsNoError()
    {
        QTemporaryDir dir;
        QVERIFY(!StartConverter(dir.path()));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
