// The group form of the command line, run as the real program:
// "Suplent --pdf OUT --sheet S[,S...] FILE|FOLDER...".
#include "../batch/batchfixture.h"

#include "../printing/headlessrun.h"
#include "../printing/pdftext.h"
#include "datafile/names.h"

#include <QTemporaryDir>
#include <QTest>

using namespace batchfixture;

namespace {

// The surname on each page of the PDF, in page order.
QStringList PageStudents(const QString &pdf)
{
    const QByteArray info = pdftext::run("pdfinfo", {pdf});
    const int pages = QString::fromUtf8(info).section(QStringLiteral("Pages:"), 1).trimmed().section(u'\n', 0, 0).toInt();
    QStringList out;
    for (int page = 1; page <= pages; ++page) {
        const QString text = QString::fromUtf8(
            pdftext::run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}));
        QString who = QStringLiteral("?");
        for (const char *name : {"Антонов", "Борисов", "Васильев", "Громов", "Дмитриев"})
            if (text.contains(QString::fromUtf8(name)))
                who = QString::fromUtf8(name);
        out << who;
    }
    return out;
}

} // namespace

class TestBatchCommand : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_env.insert("HOME", m_dir.path());
        m_env.insert("XDG_CONFIG_HOME", path("config"));
        m_env.insert("XDG_RUNTIME_DIR", m_dir.path());  // private to the user, as it must be
        const Settings settings = FreshSettings(m_dir.path());
        WriteStudent(path("group/a.sup"), QStringLiteral("Антонов"), "1", settings);
        WriteStudent(path("group/b.sup"), QStringLiteral("Борисов"), "2", settings);
        WriteStudent(path("group/sub/c.sup"), QStringLiteral("Васильев"), "3", settings);
        writeBytes(path("empty/readme.txt"), "");
        // Settings that keep a companion per data file.
        writeBytes(path("each.ini"), "[Settings]\r\nEachSaveSet=1\r\n");
        // A student whose companion puts the diploma on a landscape blank.
        WriteStudent(path("companion/d.sup"), QStringLiteral("Громов"), "4", settings);
        writeBytes(path("companion/d.ini"), "[Settings]\r\nProfEduType=2\r\n");
        // A student whose town does not fit on the diploma's line.
        WriteStudent(path("long/e.sup"), QStringLiteral("Дмитриев"), "5", settings, [](Record &r) {
            r.setText(Field::edTownDiplom, QStringLiteral("Программное обеспечение вычислительной техники и "
                                                          "автоматизированных систем программного управления"));
        });
    }

    void groups_data()
    {
        QTest::addColumn<QStringList>("args");  // after --pdf OUT; "@" stands for the test folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("err");       // a text stderr must hold; empty: stderr is empty
        QTest::newRow("files, kind by kind")
            << QStringList{"--sheet", "diplom,page2", "@/group/b.sup", "@/group/a.sup"} << 0
            << QStringList{"Борисов", "Антонов", "Борисов", "Антонов"} << "";
        QTest::newRow("a missing file in the middle")
            << QStringList{"--sheet", "diplom,page2", "@/group/a.sup", "@/group/none.sup", "@/group/b.sup"} << 1
            << QStringList{"Антонов", "Борисов", "Антонов", "Борисов"} << "none.sup» не прочитан: Файл не найден.";
        QTest::newRow("a folder") << QStringList{"--sheet", "diplom", "@/group"} << 0
                                  << QStringList{"Антонов", "Борисов"} << "";
        QTest::newRow("a folder with its subfolders") << QStringList{"--sheet", "diplom", "--recursive", "@/group"}
                                                      << 0 << QStringList{"Антонов", "Борисов", "Васильев"} << "";
        QTest::newRow("a sheet named twice") << QStringList{"--sheet", "diplom,diplom", "@/group/a.sup"} << 0
                                             << QStringList{"Антонов"} << "";
        QTest::newRow("no data file in the folder") << QStringList{"--sheet", "diplom", "@/empty"} << 1
                                                    << QStringList{} << "Не найдено ни одного файла данных";
        QTest::newRow("only missing files")
            << QStringList{"--sheet", "diplom", "@/group/x.sup", "@/group/y.sup"} << 1 << QStringList{}
            << "Ни один лист не выведен.";
        // A sheet whose text does not fit is produced with a warning naming the file, the
        // sheet and what is lost; --strict leaves it out (status 3, or 1 with a failed file).
        const QString lost = QStringLiteral("e.sup», лист diplom: Не помещается: ");
        QTest::newRow("text that does not fit")
            << QStringList{"--sheet", "diplom,page2", "@/group/a.sup", "@/long/e.sup"} << 0
            << QStringList{"Антонов", "Дмитриев", "Антонов", "Дмитриев"} << "Предупреждение: файл «@/long/" + lost;
        QTest::newRow("text that does not fit, strict")
            << QStringList{"--strict", "--sheet", "diplom,page2", "@/group/a.sup", "@/long/e.sup"} << 3
            << QStringList{"Антонов", "Антонов", "Дмитриев"} << "Файл «@/long/" + lost;
        QTest::newRow("strict, and a missing file")
            << QStringList{"--strict", "--sheet", "diplom", "@/long/e.sup", "@/group/none.sup", "@/group/b.sup"} << 1
            << QStringList{"Борисов"} << "none.sup» не прочитан: Файл не найден.";
        QTest::newRow("strict, nothing fits") << QStringList{"--strict", "--sheet", "diplom", "@/long"} << 3
                                              << QStringList{} << "Ни один лист не выведен.";
        QTest::newRow("an unknown sheet") << QStringList{"--sheet", "diplom,page9", "@/group/a.sup"} << 2
                                          << QStringList{} << "Неизвестный лист «page9»";
    }
    void groups()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, pages);
        QFETCH(QString, err);
        err.replace(QLatin1Char('@'), m_dir.path());
        const QString pdf = path(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QStringList full{"--pdf", pdf};
        for (const QString &a : args)
            full << QString(a).replace(QLatin1Char('@'), m_dir.path());
        const Run r = Suplent(full, m_env);
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        if (err.isEmpty())
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        else
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
        // A file that fails is named once, though it fails both sheets.
        QVERIFY(r.err.count(QStringLiteral("none.sup")) <= 1);
        if (pages.isEmpty()) {
            QVERIFY(!QFileInfo::exists(pdf));
        } else {
            QCOMPARE(PageStudents(pdf), pages);
            QVERIFY2(r.out.contains(QStringLiteral("Выведено листов: %1").arg(pages.size())), qPrintable(r.out));
        }
    }

    // One file and one sheet is the old single-sheet mode: read as at the program's start,
    // without the companion settings. The same file in a group is read as the open
    // command reads it, with them.
    void companionOnlyInGroups()
    {
        const QString single = path("single.pdf");
        Run r = Suplent({"--pdf", single, "--sheet", "diplom", "--settings", path("each.ini"), path("companion/d.sup")},
                        m_env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        const QString group = path("group-of-one.pdf");
        r = Suplent({"--pdf", group, "--sheet", "diplom", "--settings", path("each.ini"), path("companion")}, m_env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(PageStudents(group), QStringList{"Громов"});

        // The landscape blank turns the text: no word of the surname lies flat.
        const auto flat = [](const QString &pdf) {
            const auto words = pdftext::words(pdf);  // kept: `w` points into it
            const pdftext::Word *w = pdftext::find(words, QStringLiteral("Громов"));
            return w && w->box.width() > w->box.height();
        };
        QVERIFY(flat(single));
        QVERIFY(!flat(group));
    }
};

QTEST_GUILESS_MAIN(TestBatchCommand)
#include "tst_batchcommand.moc"
