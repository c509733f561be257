// The open dialog lists data files named in Windows-1251 (Qt's own dialog leaves
// them out), shows them readably and gives back names found again by their bytes.
#include "main/openfiledialog.h"
#include "text/codepage.h"
#include "text/nativenames.h"

#include "../testfiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Checks the folder listing and the open and save dialogs on file names stored in two encodings,
// Windows-1251 and UTF-8. init() fills a temporary folder by raw bytes, going around Qt's own name
// encoding; the tests then work with readable names and compare the results with the bytes on
// disk. The dialogs are driven by key presses without exec(), so a test can look at a dialog that
// is still open as well as at one that was accepted. cleanup() removes the folder by its bytes.
QByteArray old(const QString &name) { return cp1251::encode(name); }

// The "/" after folders lets one list of strings check order, names and kind together.
QStringList shownNames(const QList<FolderEntry> &entries)
{
    QStringList names;
    for (const FolderEntry &e : entries)
        names << e.shown + (e.folder ? QStringLiteral("/") : QString());
    return names;
}

} // namespace

class TestOpenFileDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The folder's path as the bytes the file system uses, for the POSIX calls and for comparing
    // picked names. It is taken from m_dir in init() and must change with it.
    QByteArray m_root;

    // Makes a file under the bytes `relative` inside the folder.
    void makeFile(const QByteArray &relative, const QByteArray &bytes)
    {
        // Qt would encode a QString name by itself, so the file is first written under a plain
        // ASCII name and then renamed to the exact bytes wanted. The rename also leaves no
        // "plain.tmp" behind to show up in listings.
        writeBytes(m_dir->filePath(QStringLiteral("plain.tmp")), bytes);
        QCOMPARE(::rename(QFile::encodeName(m_dir->filePath(QStringLiteral("plain.tmp"))).constData(),
                          (m_root + '/' + relative).constData()),
                 0);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_root = QFile::encodeName(m_dir->path());
        // The folder has to exist before the last makeFile() below moves a file into it.
        QCOMPARE(::mkdir((m_root + '/' + old(QStringLiteral("Группа"))).constData(), 0700), 0);
        QCOMPARE(::mkdir((m_root + '/' + QByteArray("archive")).constData(), 0700), 0);
        makeFile(old(QStringLiteral("Иванов.sup")), "cp1251");
        makeFile(QStringLiteral("Петров.sup").toUtf8(), "utf8");
        // An upper-case suffix, for the rows that tell "*.sup" from "*.SUP".
        makeFile(old(QStringLiteral("Ъ-Ы.SUP")), "upper");
        makeFile("notes.txt", "text");
        // Matches "*.sup" but starts with a dot; no listing below includes it.
        makeFile(".hidden.sup", "hidden");
        // Locks of windows that have files open: never listed, whatever the filter.
        makeFile(".~lock.Петров.sup#", "user=petrova");
        // The same kind of lock with a name that is not valid UTF-8, so leaving it out must not
        // depend on decoding the name.
        makeFile(".~lock." + old(QStringLiteral("Иванов.sup")) + "#", "user=petrova");
        makeFile(old(QStringLiteral("Группа")) + '/' + old(QStringLiteral("Сидоров.sup")), "inside");
    }

    // Qt leaves the names it cannot read behind when it removes a folder.
    void cleanup()
    {
        // With an error_code, remove_all() reports failure there instead of throwing, so a failed
        // removal does not break the test run.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_root.toStdString()), ignored);
    }

    void listing_data()
    {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("shown");
        // Folders come first whatever the patterns, then the files; in both groups Latin names
        // precede Cyrillic ones.
        QTest::newRow("data files") << QStringList{"*.sup", "*.SUP"}
                                    << QStringList{"archive/", "Группа/", "Иванов.sup", "Петров.sup", "Ъ-Ы.SUP"};
        // An empty pattern list means no filter, yet the dot file and the locks still stay out.
        QTest::newRow("every file") << QStringList{}
                                    << QStringList{"archive/", "Группа/", "notes.txt", "Иванов.sup", "Петров.sup",
                                                   "Ъ-Ы.SUP"};
        // Matching is case-sensitive, so "Ъ-Ы.SUP" drops out here.
        QTest::newRow("lower case only") << QStringList{"*.sup"}
                                         << QStringList{"archive/", "Группа/", "Иванов.sup", "Петров.sup"};
    }
    void listing()
    {
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, shown);
        QCOMPARE(shownNames(ListFolder(m_root, patterns)), shown);
    }

    // Picked by the keyboard: Enter on the entries `walk` in turn (a folder is
    // entered, a file is picked), Backspace for "..", or a name typed into
    // "Имя файла:" and Enter.
    void pickByKeyboard_data()
    {
        QTest::addColumn<QStringList>("walk");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("picked"); // bytes inside the folder; empty: nothing yet
        QTest::newRow("Windows-1251 file") << QStringList{"Иванов.sup"} << QString() << old(QStringLiteral("Иванов.sup"));
        QTest::newRow("UTF-8 file") << QStringList{"Петров.sup"} << QString() << QStringLiteral("Петров.sup").toUtf8();
        QTest::newRow("into a Windows-1251 folder")
            << QStringList{"Группа", "Сидоров.sup"} << QString()
            << old(QStringLiteral("Группа")) + '/' + old(QStringLiteral("Сидоров.sup"));
        // Backspace inside "Группа" returns to the start folder, and the file there must be found
        // under its own path.
        QTest::newRow("in and out again") << QStringList{"Группа", "..", "Ъ-Ы.SUP"} << QString()
                                          << old(QStringLiteral("Ъ-Ы.SUP"));
        // The name is typed in Unicode, but the result must be the Windows-1251 bytes of the
        // existing file.
        QTest::newRow("typed name") << QStringList{} << QStringLiteral("Иванов.sup") << old(QStringLiteral("Иванов.sup"));
        // Both parts of the typed path have to be matched to their bytes on disk, the folder as
        // well as the file.
        QTest::newRow("typed path") << QStringList{} << QStringLiteral("Группа/Сидоров.sup")
                                    << old(QStringLiteral("Группа")) + '/' + old(QStringLiteral("Сидоров.sup"));
        // Opening needs an existing file, so the dialog stays open with nothing selected.
        QTest::newRow("typed name of no file") << QStringList{} << QStringLiteral("Нет.sup") << QByteArray();
        // Enter on a folder goes into it and does not count as a pick.
        QTest::newRow("folder only") << QStringList{"archive"} << QString() << QByteArray();
    }
    void pickByKeyboard()
    {
        QFETCH(QStringList, walk);
        QFETCH(QString, typed);
        QFETCH(QByteArray, picked);
        // The patterns are given inside the filter's text, in brackets, and the start folder in
        // its readable spelling.
        OpenFileDialog dialog(nullptr, QStringLiteral("Открыть"), {QStringLiteral("Файл данных (*.sup *.SUP)")},
                              ReadableFileName(m_root));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lvFiles"));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("edFileName"));
        QVERIFY(list && name);
        QCOMPARE(dialog.folder(), ReadableFileName(m_root));
        for (const QString &step : walk) {
            // ".." is a mark used by this test for the Backspace key, so it is not looked up in
            // the list.
            if (step == u"..") {
                QTest::keyClick(list, Qt::Key_Backspace);
                continue;
            }
            // Looked up afresh at each step, because entering a folder changes the list's
            // contents. Exactly one match also rules out a file listed twice.
            const QList<QListWidgetItem *> found = list->findItems(step, Qt::MatchExactly);
            QVERIFY2(found.size() == 1, qPrintable(step));
            list->setCurrentItem(found.constFirst());
            QTest::keyClick(list, Qt::Key_Return);
        }
        if (!typed.isEmpty()) {
            name->setFocus();
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Rows without an expected file end here: the dialog must still be open and hold no
        // selection.
        if (picked.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.selectedFile().isEmpty());
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Turns the readable name back into bytes, which shows that the right spelling is found
        // again.
        QCOMPARE(NativeFileName(dialog.selectedFile()), m_root + '/' + picked);
        QFile file;
        // The name must also work for opening, not just compare equal.
        QVERIFY(OpenForReading(file, dialog.selectedFile()));
    }

    // Saving over a file asks first, whichever spelling its name has on disk; the
    // save dialog lists the Windows-1251 names too.
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");     // empty: the list's entry "Иванов.sup" with Enter
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked");     // the file named in the question; empty: none
        QTest::addColumn<QByteArray>("saved");  // bytes inside the folder; empty: nothing given
        const QByteArray ivanov = old(QStringLiteral("Иванов.sup"));
        // Refusing to replace keeps the dialog open with no file given, so the user can choose
        // another name.
        QTest::newRow("Windows-1251 name typed, no") << QStringLiteral("Иванов.sup") << false << "Иванов.sup" << QByteArray();
        QTest::newRow("Windows-1251 name typed, yes") << QStringLiteral("Иванов.sup") << true << "Иванов.sup" << ivanov;
        // The suffix is added before the check for an existing file: "Иванов" becomes
        // "Иванов.sup", which exists, so the question is asked.
        QTest::newRow("typed without suffix") << QStringLiteral("Иванов") << true << "Иванов.sup" << ivanov;
        QTest::newRow("picked in the list") << QString() << true << "Иванов.sup" << ivanov;
        QTest::newRow("UTF-8 name") << QStringLiteral("Петров.sup") << false << "Петров.sup" << QByteArray();
        QTest::newRow("in a Windows-1251 folder") << QStringLiteral("Группа/Сидоров.sup") << true << "Группа/Сидоров.sup"
                                                  << old(QStringLiteral("Группа")) + '/' + old(QStringLiteral("Сидоров.sup"));
        // No file has this name in either spelling, so nothing is asked although an answer is
        // ready. The new name gets the suffix and is given in UTF-8.
        QTest::newRow("new name: no question") << QStringLiteral("Новый") << true << QString()
                                               << QStringLiteral("Новый.sup").toUtf8();
    }
    void saveAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QFETCH(QByteArray, saved);
        // Save mode, with "sup" as the suffix for names typed without one.
        OpenFileDialog dialog(nullptr, QStringLiteral("Сохранить"), {QStringLiteral("Файл данных (*.sup *.SUP)")},
                              ReadableFileName(m_root), OpenFileDialog::Mode::Save, QStringLiteral("sup"));
        QStringList questions;
        // Takes the place of a question to the user: it notes the file asked about and returns the
        // row's answer at once, so no second window has to be handled.
        dialog.setReplaceQuestion([&](const QString &file) {
            questions << file;
            return answer;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lvFiles"));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("edFileName"));
        QVERIFY(list && name);
        // The save dialog must list the Windows-1251 name even in the rows that type another one.
        QVERIFY(!list->findItems(QStringLiteral("Иванов.sup"), Qt::MatchExactly).isEmpty());
        if (typed.isEmpty()) {
            list->setFocus();
            list->setCurrentItem(list->findItems(QStringLiteral("Иванов.sup"), Qt::MatchExactly).constFirst());
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            name->setFocus();
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Compares the whole list, so a question asked twice fails too. The file is named by its
        // full readable path.
        QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{ReadableFileName(m_root) + u'/' + asked});
        if (saved.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.selectedFile().isEmpty());
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(NativeFileName(dialog.selectedFile()), m_root + '/' + saved);
        // A question was asked exactly when the file exists on disk. For the new name this also
        // shows that the dialog creates nothing itself.
        QCOMPARE(ExistingEntryBytes(dialog.selectedFile()).isEmpty(), asked.isEmpty());
    }

    // Going up leaves the cursor on the folder just left; a missing start folder
    // falls back to the home folder.
    void upAndStart()
    {
        // Opened with no filters, inside the folder whose name is in Windows-1251.
        OpenFileDialog dialog(nullptr, QStringLiteral("Открыть"), {}, ReadableFileName(m_root + '/' + old(QStringLiteral("Группа"))));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lvFiles"));
        // The cursor is already on the first entry before a key is pressed.
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Сидоров.sup"));
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(dialog.folder(), ReadableFileName(m_root));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Группа"));
        // Makes the home folder a known one. It has to be set before the next dialog is built,
        // since the start folder is settled in the constructor, and it stays set for the rest of
        // the process.
        qputenv("HOME", m_root);
        OpenFileDialog missing(nullptr, QStringLiteral("Открыть"), {}, ReadableFileName(m_root) + QStringLiteral("/нет"));
        QCOMPARE(missing.folder(), ReadableFileName(m_root));
    }
};

// Runs a test with a matching _data slot once for each of its rows, with init() and cleanup()
// around every row, so rows cannot affect each other's files.
QTEST_MAIN(TestOpenFileDialog)
#include "tst_openfiledialog.moc"
