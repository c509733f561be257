// The group print's core: which files, in which order, read how, and what a failing file,
// a rejected sheet or a cancel leaves behind.
#include "batchfixture.h"

#include "../printing/pdftext.h"
#include "datafile/names.h"
#include "printing/overflow.h"

#include <QTemporaryDir>
#include <QTest>

using namespace batchfixture;

namespace {

// Remembers every page and every kind it was given.
class RecordingOutput final : public BatchOutput {
public:
    QStringList events;  // "begin diplom", "page diplom <text>", "end diplom"
    // Empty means that no page fails. addPage tests for that before it searches, because every
    // string contains the empty string and the first page would otherwise be refused.
    QString failOnPage;  // the page whose text contains this fails

    // The sheet index is stored here because addPage and endKind are not given one. A run
    // therefore has to call beginKind before the pages of a kind, or the events would carry the
    // name of the previous kind.
    bool beginKind(int sheet, int, QString *) override
    {
        events << QStringLiteral("begin ") + BatchSheetName(sheet);
        m_sheet = sheet;
        return true;
    }
    // A refused page sets the error and returns before anything is logged, so the events hold
    // accepted pages only. The tests rely on that when they compare the whole event list after a
    // failure.
    bool addPage(const Report &report, QString *error) override
    {
        const QString text = PageText(report);
        if (!failOnPage.isEmpty() && text.contains(failOnPage)) {
            *error = QStringLiteral("устройство недоступно");
            return false;
        }
        events << QStringLiteral("page %1 %2").arg(BatchSheetName(m_sheet), Who(text));
        return true;
    }
    bool endKind(QString *) override
    {
        events << QStringLiteral("end ") + BatchSheetName(m_sheet);
        return true;
    }
    // The student of a page: the surnames of the fixture.
    static QString Who(const QString &text)
    {
        // The first surname in this list that occurs in the text wins. A page without any of them
        // is logged as "?", so an unexpected page shows up as a mismatch in the event list and is
        // not silently dropped.
        for (const char *name : {"Антонов", "Борисов", "Васильев", "Громов"})
            if (text.contains(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        return QStringLiteral("?");
    }

private:
    int m_sheet = 0;
};

// Reduces the students to bare file names in list order, so that the expected orders do not depend
// on the temporary folder.
QStringList Names(const std::vector<BatchStudent> &students)
{
    QStringList out;
    for (const BatchStudent &s : students)
        out << QFileInfo(s.file).fileName();
    return out;
}

} // namespace

class TestBatchPrint : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Filled once in initTestCase and shared by all tests. A test that needs other settings
    // changes a copy, because a change made here would carry over into the tests that run after
    // it.
    BatchReading m_reading;
    // The position in this list matters: BatchJob::file is an index into the list of files given
    // to the run, so file 1 of a group run is b.sup.
    QStringList m_group;  // a.sup, b.sup, c.sup

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Qt Test runs this once before the other slots, including their _data functions. The numbers
    // are chosen to expose the sort: as text "№ 10" comes before "№ 9", as numbers it comes after.
    // The third student has no number at all, which gives the sort a readable file that must still
    // go to the end.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_reading = Reading(m_dir.path());
        WriteStudent(path("group/a.sup"), QStringLiteral("Антонов"), QStringLiteral("№ 10"), m_reading.settings);
        WriteStudent(path("group/b.sup"), QStringLiteral("Борисов"), QStringLiteral("№ 9"), m_reading.settings);
        WriteStudent(path("group/c.sup"), QStringLiteral("Васильев"), QString(), m_reading.settings);
        m_group = QStringList{path("group/a.sup"), path("group/b.sup"), path("group/c.sup")};
    }

    // The expected order is all files of one kind, then all files of the next. For sheets {6, 1,
    // 0} and two files that is 6:0 6:1 1:0 1:1 0:0 0:1, so the kinds are not sorted by index. With
    // no files or no sheets there are no jobs and the joined text is empty.
    void jobOrder_data()
    {
        QTest::addColumn<QList<int>>("sheets");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("order");  // sheet:file ...
        QTest::newRow("one kind") << QList<int>{0} << 3 << "0:0 0:1 0:2";
        QTest::newRow("kind by kind") << QList<int>{0, 3} << 3 << "0:0 0:1 0:2 3:0 3:1 3:2";
        QTest::newRow("kinds in the order asked") << QList<int>{6, 1, 0} << 2 << "6:0 6:1 1:0 1:1 0:0 0:1";
        QTest::newRow("no files") << QList<int>{0, 3} << 0 << "";
        QTest::newRow("no sheets") << QList<int>{} << 5 << "";
    }
    void jobOrder()
    {
        QFETCH(QList<int>, sheets);
        QFETCH(int, files);
        QFETCH(QString, order);
        QStringList got;
        // The column is a QList<int>, while BatchJobOrder takes a std::vector<int>, hence the copy
        // through iterators. Each job becomes "sheet:file", so one string comparison checks both
        // the number of jobs and their order.
        for (const BatchJob &j : BatchJobOrder(std::vector<int>(sheets.begin(), sheets.end()), files))
            got << QStringLiteral("%1:%2").arg(j.sheet).arg(j.file);
        QCOMPARE(got.join(u' '), order);
    }

    void collectFolders()
    {
        const QString root = path("tree");
        // The locks windows keep beside the files they have open are no data files.
        for (const char *name : {"10.sup", "2.sup", "Б.sup", "а.SUP", "notes.txt", "sub/1.sup", "sub/deeper/x.sup",
                                 ".~lock.2.sup#", "sub/.~lock.1.sup#", ".~lock.а.SUP#"})
            writeBytes(root + QLatin1Char('/') + QString::fromUtf8(name), "");
        // Paths are made relative to the root so that files in subfolders can be told from those
        // at the top. Joining with spaces is unambiguous because no name in this tree contains
        // one.
        const auto names = [&root](const QStringList &files) {
            QStringList out;
            for (const QString &f : files)
                out << QDir(root).relativeFilePath(f);
            return out.join(u' ');
        };
        // Three ordering rules show in one list: 2 comes before 10, so digits compare as a number;
        // а comes before Б although their case differs; and .SUP counts as the same extension as
        // .sup. The text file and the lock files must be absent, as must everything under sub,
        // because the second argument is false.
        QCOMPARE(names(CollectDataFiles({root}, false)), QStringLiteral("2.sup 10.sup а.SUP Б.sup"));
        QCOMPARE(names(CollectDataFiles({root}, true)),
                 QStringLiteral("2.sup 10.sup а.SUP Б.sup sub/1.sup sub/deeper/x.sup"));
        // A file named on its own and through its folder is printed once; a name that
        // does not exist stays, to be reported when it is read.
        QCOMPARE(names(CollectDataFiles({root + "/10.sup", root + "/missing.sup", root}, false)),
                 QStringLiteral("10.sup missing.sup 2.sup а.SUP Б.sup"));
    }

    void describeAndSort_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("order");
        // Numbers compare as numbers; files without a number or name go last, in the order
        // they had.
        QTest::newRow("by name") << int(BatchSort::Name) << "a.sup b.sup c.sup missing.sup";
        // b.sup has 9 and a.sup has 10, so they lead in that order. missing.sup and c.sup have no
        // number and keep their input order, in which missing.sup came first; a sort that is not
        // stable could swap them.
        QTest::newRow("by registration number") << int(BatchSort::RegNo) << "b.sup a.sup missing.sup c.sup";
    }
    void describeAndSort()
    {
        QFETCH(int, by);
        QFETCH(QString, order);
        // The input order is missing, c, a, b, which matches neither expected result. The checks
        // on list[0] and list[2] depend on these positions and so have to stay ahead of the sort.
        std::vector<BatchStudent> list;
        for (const QString &f : QStringList{path("group/missing.sup"), path("group/c.sup"), path("group/a.sup"),
                                            path("group/b.sup")})
            list.push_back(DescribeBatchFile(f, m_reading));
        QCOMPARE(list[2].name, QStringLiteral("Антонов Иван Петрович"));
        QCOMPARE(list[2].regNo, QStringLiteral("№ 10"));
        QCOMPARE(list[0].problem, QStringLiteral("Файл не найден."));
        SortBatchStudents(list, BatchSort(by));
        QCOMPARE(Names(list).join(u' '), order);
    }

    // A file that cannot be read, in the middle, is skipped in every kind; the others print.
    void failingFileInTheMiddle()
    {
        // The unreadable file stands between two good ones, so a run that stopped at it would lose
        // the page of Васильев, and one that shifted its indexes would name the wrong file.
        const QStringList files{m_group[0], path("group/missing.sup"), m_group[2]};
        RecordingOutput out;
        const BatchSummary s = RunBatch(files, {BatchSheetIndex("diplom"), BatchSheetIndex("page2")}, m_reading, out);
        QCOMPARE(out.events, (QStringList{"begin diplom", "page diplom Антонов", "page diplom Васильев", "end diplom",
                                          "begin page2", "page page2 Антонов", "page page2 Васильев", "end page2"}));
        // The counts are in sheets, not files: two readable files in two kinds give 4 printed, and
        // the one missing file is entered once for each kind, which gives 2 skipped. The summary
        // text below counts in the same way.
        QCOMPARE(s.printed.size(), size_t(4));
        QCOMPARE(s.skipped.size(), size_t(2));
        for (const BatchEntry &e : s.skipped) {
            QCOMPARE(e.file, files[1]);
            QVERIFY(e.unreadable);
            QCOMPARE(e.problem, QStringLiteral("Файл не найден."));
        }
        QVERIFY(!s.cancelled);
        QVERIFY(BatchSummaryText(s).contains(QStringLiteral("Пропущено листов: 2.")));
    }

    // The place where a sheet whose text does not fit is turned away.
    void rejectedSheetIsSkipped()
    {
        BatchCallbacks callbacks;
        // An empty list means that the sheet may print. Any message turns it away, and the message
        // becomes the problem text of the skipped entry.
        callbacks.sheetProblems = [](const Report &report) {
            return PageText(report).contains(QStringLiteral("Борисов"))
                       ? QStringList{QStringLiteral("Текст не помещается.")}
                       : QStringList();
        };
        // Each question appends two numbers, the sheet and the page count. Comparing with a list
        // of exactly two therefore also proves that the blanks were asked for once.
        QList<int> blanks;
        callbacks.loadBlanks = [&blanks](int sheet, int pages) {
            blanks << sheet << pages;
            return true;
        };
        RecordingOutput out;
        const BatchSummary s = RunBatch(m_group, {BatchSheetIndex("diplom")}, m_reading, out, callbacks);
        QCOMPARE(out.events,
                 (QStringList{"begin diplom", "page diplom Антонов", "page diplom Васильев", "end diplom"}));
        QCOMPARE(blanks, (QList<int>{BatchSheetIndex("diplom"), 2}));  // what will print, not what was asked
        QCOMPARE(s.skipped.size(), size_t(1));
        QCOMPARE(s.skipped[0].student, QStringLiteral("Борисов Иван Петрович"));
        QCOMPARE(s.skipped[0].problem, QStringLiteral("Текст не помещается."));
        // This flag separates the two reasons for a skip: the file was read without trouble here,
        // only its sheet was turned away. In failingFileInTheMiddle it is true.
        QVERIFY(!s.skipped[0].unreadable);
    }

    // Each group has three files and two kinds, so there are six jobs. After 2 jobs the first kind
    // is cut short, yet its "end diplom" still comes. After 3 jobs the first kind is complete and
    // there must be no "begin page2". At the blanks question nothing has begun, so the events are
    // empty.
    void cancel_data()
    {
        QTest::addColumn<int>("cancelAfter");   // jobs done when cancel is pressed; -1: at the blanks question
        QTest::addColumn<QStringList>("events");
        QTest::newRow("at the first blanks question") << -1 << QStringList{};
        QTest::newRow("in the first kind")
            << 2 << QStringList{"begin diplom", "page diplom Антонов", "page diplom Борисов", "end diplom"};
        QTest::newRow("between kinds") << 3
                                       << QStringList{"begin diplom", "page diplom Антонов", "page diplom Борисов",
                                                      "page diplom Васильев", "end diplom"};
    }
    void cancel()
    {
        QFETCH(int, cancelAfter);
        QFETCH(QStringList, events);
        int done = 0;
        bool pressed = false;
        BatchCallbacks callbacks;
        // The press is simulated from the progress report: it counts as pressed once the number of
        // finished jobs equals cancelAfter. The run learns of it when it next asks the cancelled
        // callback.
        callbacks.progress = [&](int d, int, const QString &) {
            done = d;
            pressed = d == cancelAfter;
        };
        callbacks.cancelled = [&] { return pressed; };
        // Only the -1 row refuses the blanks. No skipKind callback is set here, so the refusal
        // cancels the whole run; skipOneKind shows the other outcome.
        callbacks.loadBlanks = [&](int, int) { return cancelAfter >= 0; };
        RecordingOutput out;
        const BatchSummary s = RunBatch(m_group, {BatchSheetIndex("diplom"), BatchSheetIndex("page2")}, m_reading,
                                        out, callbacks);
        QVERIFY(s.cancelled);
        QCOMPARE(out.events, events);
        // The -1 of the blanks row is raised to 0, since nothing was printed there. In the other
        // rows each finished job is one printed sheet, so the two numbers agree.
        QCOMPARE(int(s.printed.size()), std::max(cancelAfter, 0));
        QVERIFY(BatchSummaryText(s).startsWith(QStringLiteral("Печать прервана.")));
    }

    // The second of three pages fails. The first stays counted as printed, the kind is still
    // closed with endKind, and the third page is not tried. The text set by the output must arrive
    // unchanged in outputError.
    void outputFailureStops()
    {
        RecordingOutput out;
        out.failOnPage = QStringLiteral("Борисов");
        const BatchSummary s = RunBatch(m_group, {BatchSheetIndex("diplom")}, m_reading, out);
        QCOMPARE(s.outputError, QStringLiteral("устройство недоступно"));
        QCOMPARE(out.events, (QStringList{"begin diplom", "page diplom Антонов", "end diplom"}));
        QCOMPARE(s.printed.size(), size_t(1));
    }

    // The open command's reading: the companion settings count only with EachSaveSet, and
    // the page-2 line count they bring decides where every item after the grid is.
    void companionSettings_data()
    {
        // The two switches are varied separately, and the companion file is written for every row.
        // The first row needs both of them on; with either one off the file is read with the
        // group's own 54 rows and edition 2.
        QTest::addColumn<bool>("eachSaveSet");
        QTest::addColumn<bool>("withCompanion");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("secretary");
        QTest::addColumn<int>("printedAs");   // the sheet's edition shows in the layout used
        QTest::newRow("companion read") << true << true << 94 << "Секретарь" << 1;
        QTest::newRow("EachSaveSet off") << false << true << 54 << "" << 2;
        QTest::newRow("read without companions") << true << false << 54 << "" << 2;
    }
    void companionSettings()
    {
        QFETCH(bool, eachSaveSet);
        QFETCH(bool, withCompanion);
        QFETCH(int, rows);
        QFETCH(QString, secretary);
        QFETCH(int, printedAs);
        // Written with 94 rows in edition 1; the companion says so.
        Settings written = m_reading.settings;
        written.mode_N_Discipl = 4;
        written.GridLineCount = 94;
        written.SuplentVersion = 1;
        const QString file = path("companion/g.sup");
        Record r = StartupRecord(written, m_reading.grades, m_reading.today);
        // Row 90 exists with 94 rows but lies beyond a grid of 54, so this cell shows which count
        // was used. The secretary is the second witness: when the reader takes too few grid rows,
        // the items after the grid are looked for in the wrong place and the field comes out
        // empty.
        r.setCell(Grid::DisciplineGrid, 90, GridColumn::Discipline, QStringLiteral("Строка90"));
        r.setText(Field::edSecretar, QStringLiteral("Секретарь"));
        QDir().mkpath(path("companion"));
        QVERIFY(WriteDataFile(file, r, DataFileOptionsOf(written)));
        QVERIFY(SaveSettings(written, CompanionSettingsFileName(file), false));

        // The settings are changed in a copy. ReadBatchFile puts what it found for this file into
        // opened.settings, and the last check makes sure that it has not altered the reading it
        // was given.
        BatchReading reading = m_reading;
        reading.settings.EachSaveSet = eachSaveSet;
        reading.withCompanionSettings = withCompanion;
        OpenedDataFile opened;
        QString error;
        QVERIFY2(ReadBatchFile(file, reading, opened, &error), qPrintable(error));
        QCOMPARE(opened.record.rows(Grid::DisciplineGrid), rows);
        QCOMPARE(opened.record.text(Field::edSecretar), secretary);
        QCOMPARE(opened.record.cell(Grid::DisciplineGrid, 90, GridColumn::Discipline),
                 rows == 94 ? QStringLiteral("Строка90") : QString());
        QCOMPARE(opened.settings.SuplentVersion, printedAs);
        // The settings the group was started with stay as they were.
        QCOMPARE(reading.settings.SuplentVersion, 2);
    }

    // page2 is asked for before diplom, so pages 1 to 3 must be the supplement pages and 4 to 6
    // the diplomas. Three files in two kinds make the 6 pages.
    void pdfInKindOrder()
    {
        const QString pdf = path("group.pdf");
        const BatchSummary s = RunBatchToPdf(pdf, m_group, {BatchSheetIndex("page2"), BatchSheetIndex("diplom")},
                                             m_reading);
        QVERIFY(s.outputError.isEmpty());
        QCOMPARE(s.printed.size(), size_t(6));
        // The match includes the column padding that pdfinfo prints after "Pages:", so the spaces
        // in the literal are part of the test. The pdfinfo and pdftotext programs must be
        // available where it runs.
        QVERIFY(pdftext::run("pdfinfo", {pdf}).contains("Pages:           6"));
        const QStringList expected{"Предмет Антонов", "Предмет Борисов", "Предмет Васильев",
                                   "Антонов",         "Борисов",         "Васильев"};
        for (int page = 1; page <= 6; ++page) {
            // The first and last page are set to the same number to get the text of one page, and
            // "-" sends it to standard output. Pages count from 1 and the list from 0, hence
            // expected[page - 1].
            const QString text = QString::fromUtf8(pdftext::run(
                "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}));
            QVERIFY2(text.contains(expected[page - 1]), qPrintable(QString::number(page)));
        }
    }

    void pdfWithoutPagesIsNotWritten()
    {
        const QString pdf = path("nothing.pdf");
        // The only file is missing, so the run yields one skipped sheet and no page. In that case
        // no PDF may appear at the path, not even an empty one.
        const BatchSummary s = RunBatchToPdf(pdf, {path("group/missing.sup")}, {0}, m_reading);
        QVERIFY(s.printed.empty());
        QCOMPARE(s.skipped.size(), size_t(1));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // A PDF that cannot be written names the file, and the old one stays whole.
    void pdfWriteFailure()
    {
        const QString pdf = path("old.pdf");
        writeBytes(pdf, "old");
        // The PDF is written under a file size limit, which makes the write fail after the pages
        // have been drawn. None of them counts as printed, because they would have existed only in
        // the file that was not made, and the three old bytes must still be there.
        const BatchSummary s = withFileSizeLimit(2000, [&] { return RunBatchToPdf(pdf, m_group, {0, 3}, m_reading); });
        QVERIFY2(s.outputError.contains(QFileInfo(pdf).absoluteFilePath()), qPrintable(s.outputError));
        QVERIFY(s.printed.empty());
        QCOMPARE(fileBytes(pdf), QByteArray("old"));
        QVERIFY(BatchSummaryText(s).startsWith(QStringLiteral("Печать остановлена")));
    }

    // Without a reading the text has the bare name of the sheet. With one, the variant is added in
    // brackets, and each kind takes only its own: the certificate ignores the diploma's variant,
    // and page 2 gets no brackets although both are set.
    void blanksText()
    {
        QCOMPARE(LoadBlanksText(BatchSheetIndex("diplom"), 25), QStringLiteral("Вставьте бланки: Диплом — 25 шт."));
        BatchReading reading = m_reading;
        reading.diplomKind = SheetKind::DiplomSpoLandscape;
        QCOMPARE(LoadBlanksText(BatchSheetIndex("diplom"), 25, reading),
                 QStringLiteral("Вставьте бланки: Диплом (СПО, альбомный лист) — 25 шт."));
        reading.certificateLandscape = true;
        QCOMPARE(LoadBlanksText(BatchSheetIndex("certificate"), 3, reading),
                 QStringLiteral("Вставьте бланки: Свидетельство (альбомный лист) — 3 шт."));
        QCOMPARE(LoadBlanksText(BatchSheetIndex("page2"), 3, reading),
                 QStringLiteral("Вставьте бланки: Приложение, стр. 2 — 3 шт."));
    }

    // Files that are not this layout's data never reach a blank and are not counted
    // among the blanks to load; the reason names them.
    void notDataFilesAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const DataFileOptions options = DataFileOptionsOf(m_reading.settings);
        QTest::newRow("empty") << QByteArray() << "пустой файл";
        // The zero bytes are appended as single characters because a string literal converted to
        // QByteArray would end at the first of them.
        QTest::newRow("binary") << (QByteArray("DDDD") + '\0' + QByteArray(200, 'D') + '\0' + '\x01') << "не файл данных";
        // As long as a 4.2.2 file, but with text where 4.2.2 keeps its "прошел / прошла" number.
        const std::vector<LayoutLine> v422 = DataFileLayout(DataFileVariant::Version422, options);
        // One line is written for every line of the 4.2.2 layout, so the line count alone cannot
        // give the file away. Only the content of the Trial lines, a name in place of a number,
        // leads to the message about 4.1.2.
        QByteArray older;
        for (size_t i = 0; i < v422.size(); ++i)
            older += v422[i].kind == LayoutLine::Trial ? "Ivanov\r\n" : "1985\r\n";
        QTest::newRow("version 4.1.2")
            << older
            << "похоже на формат версии 4.1.2: откройте его командой «Файл → Открыть данные из версии 4.1.2...» "
               "или преобразуйте программой SupConv";
        QByteArray short235;
        for (int i = 0; i < 235; ++i)
            short235 += "x\r\n";
        QTest::newRow("235 lines") << short235 << "не подходит к формату: в файле 235 строк, а нужно 731";
    }
    void notDataFilesAreLeftOut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString bad = path("notdata/bad.sup");
        writeBytes(bad, bytes);
        // The same file must give the same reason twice: here when it is described for the list,
        // and below when the run skips it. Each data row overwrites bad.sup, so the rows do not
        // affect one another.
        QCOMPARE(DescribeBatchFile(bad, m_reading).problem, reason);
        QList<int> blanks;
        BatchCallbacks callbacks;
        callbacks.loadBlanks = [&blanks](int, int pages) {
            blanks << pages;
            return true;
        };
        RecordingOutput out;
        const BatchSummary s = RunBatch({m_group[0], bad}, {BatchSheetIndex("diplom")}, m_reading, out, callbacks);
        // Two files were given, but the blanks question asks for 1 sheet. The unreadable file must
        // already be known by then, or a blank would be loaded for a page that does not come.
        QCOMPARE(blanks, QList<int>{1});
        QCOMPARE(out.events, (QStringList{"begin diplom", "page diplom Антонов", "end diplom"}));
        QCOMPARE(s.skipped.size(), size_t(1));
        QVERIFY(s.skipped[0].unreadable);
        QCOMPARE(s.skipped[0].problem, reason);
    }

    // A refused job stops the run; what is left runs later, exactly that.
    void leftoversRunLater()
    {
        RecordingOutput out;
        out.failOnPage = QStringLiteral("Борисов");
        const BatchSummary s =
            RunBatch(m_group, {BatchSheetIndex("diplom"), BatchSheetIndex("page2")}, m_reading, out);
        QVERIFY(!s.outputError.isEmpty());
        QStringList left;
        for (const BatchJob &j : s.left)
            left << QStringLiteral("%1:%2").arg(BatchSheetName(j.sheet)).arg(j.file);
        // Of the six jobs only diplom:0 was printed. The refused job heads the rest, so it is
        // tried again and not lost, and all of page2 follows although that kind was not reached.
        QCOMPARE(left, (QStringList{"diplom:1", "diplom:2", "page2:0", "page2:1", "page2:2"}));
        // The leftover jobs hold only file indexes. The group is passed along so that the summary
        // can turn them into names such as b.sup.
        const QString text = BatchSummaryText(s, m_group);
        QVERIFY2(text.contains(QStringLiteral("Не напечатано (осталось): 5.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("    b.sup")), qPrintable(text));

        RecordingOutput again;
        // The indexes in s.left point into m_group, so the same list in the same order has to be
        // given again. The new output has no failing page, which lets Борисов through this time.
        const BatchSummary rest = RunBatchJobs(m_group, s.left, m_reading, again);
        QCOMPARE(again.events, (QStringList{"begin diplom", "page diplom Борисов", "page diplom Васильев", "end diplom",
                                            "begin page2", "page page2 Антонов", "page page2 Борисов",
                                            "page page2 Васильев", "end page2"}));
        QVERIFY(rest.left.empty());
    }

    // "Отмена" at the blanks of one kind may leave out only that kind.
    void skipOneKind()
    {
        BatchCallbacks callbacks;
        // Only the diploma's blanks are refused. With skipKind answering true the run goes on to
        // page2, and without it the same refusal cancels everything, as in cancel().
        callbacks.loadBlanks = [](int sheet, int) { return sheet != BatchSheetIndex("diplom"); };
        callbacks.skipKind = [](int) { return true; };
        RecordingOutput out;
        const BatchSummary s =
            RunBatch(m_group, {BatchSheetIndex("diplom"), BatchSheetIndex("page2")}, m_reading, out, callbacks);
        QVERIFY(!s.cancelled);
        QCOMPARE(out.events.first(), QStringLiteral("begin page2"));
        QCOMPARE(s.printed.size(), size_t(3));
        // The three diplomas of the omitted kind go to left, not to skipped, so they can still be
        // printed later with RunBatchJobs. The other three jobs are the printed pages of page2.
        QCOMPARE(s.left.size(), size_t(3));
        QCOMPARE(s.skippedKinds, std::vector<int>{BatchSheetIndex("diplom")});
    }

    // A stopped run into a PDF keeps the old file unless the part is kept.
    void stoppedPdfKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("old file kept") << false;
        QTest::newRow("part kept") << true;
    }
    void stoppedPdfKeepsTheOldFile()
    {
        QFETCH(bool, keep);
        const QString pdf = path("stopped.pdf");
        writeBytes(pdf, "old");
        BatchCallbacks callbacks;
        int done = 0;
        callbacks.progress = [&done](int d, int, const QString &) { done = d; };
        // The run stops after two of its three pages. keepPart is then asked with the number of
        // pages made and agrees only for 2, so a wrong count would make the "part kept" row fail.
        callbacks.cancelled = [&done] { return done == 2; };
        callbacks.keepPart = [keep](int pages) { return keep && pages == 2; };
        const BatchSummary s = RunBatchToPdf(pdf, m_group, {0}, m_reading, callbacks);
        QVERIFY(s.cancelled);
        if (keep) {
            QVERIFY(pdftext::run("pdfinfo", {pdf}).contains("Pages:           2"));
            QCOMPARE(s.printed.size(), size_t(2));
        } else {
            QCOMPARE(fileBytes(pdf), QByteArray("old"));
            QVERIFY(s.partDiscarded);
            // When the part is thrown away its two pages no longer count as printed. All three
            // jobs return to left, including the two that had been drawn.
            QVERIFY(s.printed.empty());
            QCOMPARE(s.left.size(), size_t(3));
        }
    }

    // The page that is checked is the page that goes to the printer, with its offset:
    // the group's check sees what the paper loses.
    void checkedWithThePrinterOffset()
    {
        BatchReading reading = m_reading;
        SetPrinterProfile(reading.settings, QStringLiteral("Бланки"), -72, 0);  // about 20 mm to the left
        // The offset is looked up by printer name, so this must equal the name given to
        // SetPrinterProfile. Further down the name is cleared while the profile stays in the
        // settings, and the same sheet then passes, which shows that the name alone switches the
        // offset on.
        reading.printer = QStringLiteral("Бланки");
        BatchCallbacks callbacks;
        callbacks.sheetProblems = [](const Report &report) { return OverflowMessages(report); };
        RecordingOutput out;
        const BatchSummary shifted = RunBatch({m_group[0]}, {BatchSheetIndex("page2")}, reading, out, callbacks);
        QCOMPARE(shifted.skipped.size(), size_t(1));
        QVERIFY2(shifted.skipped[0].problem.contains(QStringLiteral("за краем листа")),
                 qPrintable(shifted.skipped[0].problem));
        reading.printer.clear();
        const BatchSummary plain = RunBatch({m_group[0]}, {BatchSheetIndex("page2")}, reading, out, callbacks);
        QVERIFY(plain.skipped.empty());
    }
};

// The Q_OBJECT class is defined in this source file, so the generated moc code has to be included
// after it. Without that include the class would lack its meta-object and the program would not
// link.
QTEST_MAIN(TestBatchPrint)
#include "tst_batchprint.moc"
