// The window "Печать для группы", headless: the list, its order, a run into a PDF and
// onto a printer, a failing file, cancel.
#include "batchfixture.h"

#include "../printing/pdftext.h"
#include "batch/widgets/batchprintdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace batchfixture;

namespace {

// Widgets are found by object name here and in all the tests below, so renaming one in the dialog
// makes findChild return null. As the tests use them, column 0 is the student or the reading
// problem, column 1 the registration number and column 2 the file name.
QStringList Column(const BatchPrintDialog &d, int column)
{
    QStringList out;
    const auto *list = d.findChild<QTreeWidget *>("fileList");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The pages the fake printer got, by surname.
QStringList g_printed;
// Stands in for the real print function and accepts a single printer name, so a wrong choice in
// the dialog appears as an error. A page without a known surname is accepted but not logged. The
// log is global, so a test has to clear it before the run it wants to check.
bool FakePrint(const Report &report, const QString &printer, int, QString *error)
{
    if (printer != QStringLiteral("Бланки")) {
        *error = QStringLiteral("нет принтера");
        return false;
    }
    const QString text = PageText(report);
    for (const char *name : {"Антонов", "Борисов", "Васильев"})
        if (text.contains(QString::fromUtf8(name)))
            g_printed << QString::fromUtf8(name);
    return true;
}

// The pages of a run, kept whole.
class BatchCollector final : public BatchOutput {
public:
    bool beginKind(int, int, QString *) override { return true; }
    bool addPage(const Report &report, QString *) override
    {
        // The whole report is copied, not just its text, because the offset test compares the
        // position of everything on the page.
        pages.push_back(report);
        return true;
    }
    bool endKind(QString *) override { return true; }
    std::vector<Report> pages;
};

// Every page the fake printer "Бланки" got.
std::vector<Report> g_pages;
// Keeps the reports themselves where FakePrint keeps surnames. It serves the tests that look at
// the position of the content or at the chosen blank.
bool RecordingPrint(const Report &report, const QString &printer, int, QString *error)
{
    if (printer != QStringLiteral("Бланки")) {
        *error = QStringLiteral("нет принтера");
        return false;
    }
    g_pages.push_back(report);
    return true;
}

// Like RecordingPrint for "Бланки", but refuses the page of `g_refuse` as a queue that
// rejects jobs does.
QString g_refuse;
bool RefusingPrint(const Report &report, const QString &printer, int copies, QString *error)
{
    // The refusal comes before FakePrint is called, so a refused page is missing from g_printed.
    // The test for an empty g_refuse is needed because every text contains the empty string and
    // all pages would be turned away.
    if (!g_refuse.isEmpty() && PageText(report).contains(g_refuse)) {
        *error = QStringLiteral("Принтер «%1» не принимает задания: queue is rejecting jobs.").arg(printer);
        return false;
    }
    return FakePrint(report, printer, copies, error);
}

} // namespace

class TestBatchPrintDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    BatchReading m_reading;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The dialog names its boxes "sheet_" plus the name of the kind, so "page2" ticks sheet_page2.
    // A name that the dialog does not offer gives a null pointer here.
    void tick(BatchPrintDialog &d, const char *sheet)
    {
        d.findChild<QCheckBox *>(QStringLiteral("sheet_") + QLatin1String(sheet))->setChecked(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the first dialog is created, so that whatever is looked up through HOME lands
        // in the temporary folder and not in the home folder of the person running the tests.
        qputenv("HOME", m_dir.path().toUtf8());
        m_reading = Reading(m_dir.path());
        // The three orders all differ. By file it is 1, 2, 3; by surname 2, 3, 1; by number 3, 1,
        // 2, since 4 < 12 < 30. Compared as text the numbers would give 12, 30, 4, so a wrong
        // comparison is noticed. The third file lies in a subfolder to test the recursive box.
        WriteStudent(path("group/1.sup"), QStringLiteral("Васильев"), QStringLiteral("12"), m_reading.settings);
        WriteStudent(path("group/2.sup"), QStringLiteral("Антонов"), QStringLiteral("30"), m_reading.settings);
        WriteStudent(path("group/sub/3.sup"), QStringLiteral("Борисов"), QStringLiteral("4"), m_reading.settings);
    }

    void listSortAndMove()
    {
        BatchPrintDialog d(m_reading, FakePrint);
        // The recursive box is still off, so sub/3.sup is not taken. It arrives with the second
        // addPaths, after the box is ticked, and is appended behind the two files already listed.
        d.addPaths({path("group")});
        QCOMPARE(Column(d, 0), (QStringList{"Васильев Иван Петрович", "Антонов Иван Петрович"}));
        d.findChild<QCheckBox *>("recursiveBox")->setChecked(true);
        d.addPaths({path("group"), path("group/none.sup")});  // listed files stay once
        QCOMPARE(Column(d, 2), (QStringList{"1.sup", "2.sup", "3.sup", "none.sup"}));
        QCOMPARE(Column(d, 0).last(), QStringLiteral("Не читается: Файл не найден."));

        d.findChild<QPushButton *>("sortByNameButton")->click();
        QCOMPARE(Column(d, 2), (QStringList{"2.sup", "3.sup", "1.sup", "none.sup"}));
        d.findChild<QPushButton *>("sortByRegNoButton")->click();
        QCOMPARE(Column(d, 1), (QStringList{"4", "12", "30", ""}));

        auto *list = d.findChild<QTreeWidget *>("fileList");
        // Row 2 is the student with number 30. Two clicks bring it to the top and the third
        // changes nothing, which gives 30, 4, 12. One click down gives 4, 30, 12. The selection
        // must travel with the row, since the remove button then has to take out 30 and not the
        // row now in its old place.
        list->topLevelItem(2)->setSelected(true);
        d.findChild<QPushButton *>("upButton")->click();
        d.findChild<QPushButton *>("upButton")->click();
        d.findChild<QPushButton *>("upButton")->click();  // already at the top
        QCOMPARE(Column(d, 1), (QStringList{"30", "4", "12", ""}));
        d.findChild<QPushButton *>("downButton")->click();
        QCOMPARE(Column(d, 1), (QStringList{"4", "30", "12", ""}));
        d.findChild<QPushButton *>("removeButton")->click();
        QCOMPARE(Column(d, 1), (QStringList{"4", "12", ""}));
    }

    // Into a PDF: the pages kind by kind in the order of the list; the unreadable file is
    // skipped and named in the summary.
    void printToPdf()
    {
        BatchPrintDialog d(m_reading, FakePrint);
        auto *printButton = d.findChild<QPushButton *>("printButton");
        d.addPaths({path("group/2.sup"), path("group/none.sup"), path("group/1.sup")});
        tick(d, "diplom");
        tick(d, "page2");
        d.findChild<QRadioButton *>("pdfRadio")->setChecked(true);
        // The print button depends on the output chosen. The list and the kinds are complete at
        // this point, so the missing file name is the only thing that keeps it disabled.
        QVERIFY(!printButton->isEnabled());  // no PDF file named yet
        const QString pdf = path("group.pdf");
        d.findChild<QLineEdit *>("pdfEdit")->setText(pdf);
        QVERIFY(printButton->isEnabled());
        printButton->click();

        // Two readable files in two kinds give 4 pages, and the missing file is skipped once per
        // kind, which gives the 2 in the summary. Pages 1 and 2 are the diplomas, so page 3 is the
        // first page2 sheet, that of Антонов, who is first in the list.
        QVERIFY(pdftext::run("pdfinfo", {pdf}).contains("Pages:           4"));
        const QString page3 = QString::fromUtf8(pdftext::run("pdftotext", {"-f", "3", "-l", "3", pdf, "-"}));
        QVERIFY(page3.contains(QStringLiteral("Предмет Антонов")));
        const QString summary = d.findChild<QPlainTextEdit *>("summaryText")->toPlainText();
        QVERIFY2(summary.contains(QStringLiteral("Напечатано листов: 4.")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Пропущено листов: 2.")), qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("none.sup: Файл не найден.")));

        // Once more: the PDF exists, and refusing to replace it leaves it alone.
        const QByteArray before = fileBytes(pdf);
        QStringList asked;
        // The dialog's questions are replaceable functions. A test sets its own so that no modal
        // window waits for an answer, and it records the text to show that the question was asked.
        d.confirmOverwrite = [&asked](QWidget *, const QString &text) {
            asked << text;
            return false;
        };
        printButton->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(fileBytes(pdf), before);
    }

    // Onto the printer: before each kind the blanks to load, counted without the file
    // that cannot be read; cancel at the second question stops before its kind.
    void printToPrinterAndCancel()
    {
        BatchPrintDialog d(m_reading, FakePrint);
        d.setPrinters({QStringLiteral("Бланки")});
        d.addPaths({path("group/2.sup"), path("group/none.sup"), path("group/1.sup")});
        tick(d, "diplom");
        tick(d, "certificate");
        QVERIFY(d.findChild<QRadioButton *>("printerRadio")->isChecked());
        QStringList asked;
        // The first line of the question is kept, the one that names the blanks. The question is
        // logged before the answer is worked out: the size is 1 at the first kind, which gives
        // yes, and 2 at the second, which gives no.
        d.confirmBlanks = [&asked](QWidget *, const QString &text) {
            asked << text.section(u'\n', 0, 0);
            return asked.size() < 2;
        };
        // After a refusal the dialog asks whether to leave out just this kind. The answer no turns
        // the refusal into a cancel of the whole run.
        d.confirmSkipKind = [](QWidget *, const QString &) { return false; };
        g_printed.clear();
        d.findChild<QPushButton *>("printButton")->click();
        // Three files are listed, but both questions ask for 2 blanks because none.sup cannot be
        // read. The diplomas had been sent by the time of the second question, so they are the
        // only pages logged.
        QCOMPARE(asked, (QStringList{"Вставьте бланки: Диплом (СПО, книжный лист) — 2 шт.",
                                     "Вставьте бланки: Свидетельство (книжный лист) — 2 шт."}));
        QCOMPARE(g_printed, (QStringList{"Антонов", "Васильев"}));
        QVERIFY(d.summary().cancelled);
        QVERIFY(d.findChild<QPlainTextEdit *>("summaryText")->toPlainText().startsWith(QStringLiteral("Печать прервана.")));
    }

    // Pages sent to the printer get that printer's offset, and only that one's; a PDF
    // gets none. The calibration sheet, printed on plain paper, is not offered.
    void printerOffsetOfTheChosenPrinter()
    {
        BatchReading reading = m_reading;
        // The two profiles differ clearly, so applying the wrong one, or both, would not give the
        // expected position. Index 0 in the printer box is the first name passed to setPrinters.
        SetPrinterProfile(reading.settings, QStringLiteral("Бланки"), 10, -7);
        SetPrinterProfile(reading.settings, QStringLiteral("Другой"), 40, 40);
        BatchPrintDialog d(reading, RecordingPrint);
        QVERIFY(!d.findChild<QCheckBox *>(QStringLiteral("sheet_calibration")));
        d.setPrinters({QStringLiteral("Бланки"), QStringLiteral("Другой")});
        d.findChild<QComboBox *>("printerBox")->setCurrentIndex(0);
        d.addPaths({path("group/1.sup"), path("group/2.sup")});
        tick(d, "diplom");
        d.confirmBlanks = [](QWidget *, const QString &) { return true; };
        g_pages.clear();
        d.findChild<QPushButton *>("printButton")->click();
        QCOMPARE(g_pages.size(), size_t(2));

        // The reference pages come straight from RunBatch with m_reading, which has neither the
        // profiles nor a printer. They are the same sheets without an offset.
        BatchCollector plain;
        RunBatch({path("group/1.sup"), path("group/2.sup")}, {BatchSheetIndex(QStringLiteral("diplom"))}, m_reading,
                 plain);
        QCOMPARE(plain.pages.size(), size_t(2));
        for (size_t i = 0; i < 2; ++i) {
            // The reference is moved by the profile of "Бланки" and must then equal the printed
            // page completely. The check for boxes guards against a hollow result, since two empty
            // pages would match whatever the offset.
            Report expected = plain.pages[i];
            expected.MoveEverything(10, -7);
            QVERIFY(!expected.pages().front().boxes.empty());
            QCOMPARE(g_pages[i], expected);
        }
    }

    // The cancel button during the run stops after the sheet in hand. The PDF made so far
    // replaces the old file only when she keeps the part; the window never says "Готово.".
    void cancelButton_data()
    {
        QTest::addColumn<bool>("keepPart");
        QTest::newRow("old file kept") << false;
        QTest::newRow("part kept") << true;
    }
    void cancelButton()
    {
        QFETCH(bool, keepPart);
        const QString pdf = path("cancelled.pdf");
        writeBytes(pdf, "old");
        BatchPrintDialog d(m_reading, FakePrint);
        d.addPaths({path("group/2.sup"), path("group/1.sup")});
        tick(d, "diplom");
        tick(d, "page2");
        d.findChild<QRadioButton *>("pdfRadio")->setChecked(true);
        d.findChild<QLineEdit *>("pdfEdit")->setText(pdf);
        d.confirmOverwrite = [](QWidget *, const QString &) { return true; };
        QStringList askedToKeep;
        d.confirmKeepPart = [&](QWidget *, const QString &text) {
            askedToKeep << text;
            return keepPart;
        };
        auto *cancel = d.findChild<QPushButton *>("cancelButton");
        QVERIFY(!cancel->isEnabled());
        int built = 0;
        bool cancelEnabled = false;
        // Every kind's sheets are built once to be checked before its blanks, then once to
        // print: the 7th build is the first page 2 printed, the third page.
        d.sheetProblems = [&](const Report &, const QMarginsF &) {
            // With two files the builds run as follows: 1 and 2 check the diplomas, 3 and 4 print
            // them, 5 and 6 check page2, and 7 prints its first sheet. Cancel is clicked while
            // that sheet is being built; it is still finished, so the part has 3 pages.
            if (++built == 7) {
                // The state is stored and verified after the run because a failed QVERIFY executes
                // a plain return, which a lambda that returns a QStringList cannot contain.
                cancelEnabled = cancel->isEnabled();
                cancel->click();
            }
            return QStringList();
        };
        d.findChild<QPushButton *>("printButton")->click();
        QVERIFY(cancelEnabled);
        QVERIFY(d.summary().cancelled);
        QCOMPARE(askedToKeep.size(), 1);
        QVERIFY2(askedToKeep[0].contains(QStringLiteral("Готово листов: 3")), qPrintable(askedToKeep[0]));
        QVERIFY(!cancel->isEnabled());
        const QString state = d.findChild<QLabel *>("currentLabel")->text();
        QVERIFY2(state.startsWith(QStringLiteral("Печать прервана.")), qPrintable(state));
        QVERIFY(!state.contains(QStringLiteral("Готово.")));
        // A kept part leaves its three pages counted as printed. A rejected one restores the old
        // bytes, empties the printed list, and the summary says that the previous file was left in
        // place.
        if (keepPart) {
            QCOMPARE(d.summary().printed.size(), size_t(3));
            QVERIFY(pdftext::run("pdfinfo", {pdf}).contains("Pages:           3"));
        } else {
            QCOMPARE(fileBytes(pdf), QByteArray("old"));
            QVERIFY(d.summary().printed.empty());
            QVERIFY(d.findChild<QPlainTextEdit *>("summaryText")->toPlainText().contains(
                QStringLiteral("прежний файл оставлен")));
        }
    }

    // A refused job stops the run with its message; the rest is listed and
    // "Допечатать остальное" prints exactly that.
    void refusedJobAndPrintLeft()
    {
        BatchPrintDialog d(m_reading, RefusingPrint);
        d.setPrinters({QStringLiteral("Бланки")});
        // Борисов is put second, so the refusal falls after one good page and before the rest of
        // the first kind. Of the six jobs 1 is printed and 5 are left; the refused sheet counts as
        // left and not as skipped.
        d.addPaths({path("group/2.sup"), path("group/sub/3.sup"), path("group/1.sup")});
        tick(d, "diplom");
        tick(d, "page2");
        d.confirmBlanks = [](QWidget *, const QString &) { return true; };
        auto *printLeft = d.findChild<QPushButton *>("printLeftButton");
        QVERIFY(!printLeft->isEnabled());
        g_printed.clear();
        g_refuse = QStringLiteral("Борисов");
        d.findChild<QPushButton *>("printButton")->click();
        QCOMPARE(g_printed, (QStringList{"Антонов"}));
        const QString state = d.findChild<QLabel *>("currentLabel")->text();
        QVERIFY2(state.startsWith(QStringLiteral("Печать остановлена.")), qPrintable(state));
        QVERIFY2(state.contains(QStringLiteral("Напечатано листов: 1, пропущено: 0, осталось: 5.")), qPrintable(state));
        const QString summary = d.findChild<QPlainTextEdit *>("summaryText")->toPlainText();
        QVERIFY2(summary.contains(QStringLiteral("Принтер «Бланки» не принимает задания")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Не напечатано (осталось): 5.")), qPrintable(summary));
        QVERIFY(printLeft->isEnabled());

        // The queue accepts jobs again, but g_printed is not cleared. The list below therefore
        // starts with Антонов from the first run, followed by the two remaining diplomas and then
        // all three page2 sheets.
        g_refuse.clear();
        printLeft->click();
        QCOMPARE(g_printed, (QStringList{"Антонов", "Борисов", "Васильев", "Антонов", "Борисов", "Васильев"}));
        QVERIFY(d.summary().left.empty());
        QVERIFY(!printLeft->isEnabled());
        QVERIFY(d.findChild<QLabel *>("currentLabel")->text().startsWith(QStringLiteral("Готово.")));
    }

    // A sheet whose text does not fit is named before the blanks are loaded; she prints
    // it anyway or leaves it out, and the blanks are counted for that.
    void textThatDoesNotFit_data()
    {
        QTest::addColumn<bool>("anyway");
        QTest::addColumn<QString>("blanks");
        QTest::addColumn<QStringList>("printed");
        // Two students are listed and one sheet does not fit. If it is printed anyway 2 blanks are
        // needed, and if it is left out 1. The count in the blanks text thus shows that the answer
        // was taken into account before the question.
        QTest::newRow("Печатать всё равно") << true << "Вставьте бланки: Диплом (СПО, книжный лист) — 2 шт."
                                            << QStringList{"Антонов", "Васильев"};
        QTest::newRow("Пропустить") << false << "Вставьте бланки: Диплом (СПО, книжный лист) — 1 шт."
                                    << QStringList{"Васильев"};
    }
    void textThatDoesNotFit()
    {
        QFETCH(bool, anyway);
        QFETCH(QString, blanks);
        QFETCH(QStringList, printed);
        BatchPrintDialog d(m_reading, FakePrint);
        d.setPrinters({QStringLiteral("Бланки")});
        d.addPaths({path("group/2.sup"), path("group/1.sup")});
        tick(d, "diplom");
        d.sheetProblems = [](const Report &report, const QMarginsF &) {
            return PageText(report).contains(QStringLiteral("Антонов")) ? QStringList{QStringLiteral("Не помещается: x")}
                                                                        : QStringList();
        };
        // Both questions write to this one list, so its order proves their order: the sheet that
        // does not fit at index 0, the blanks at index 1. The size is checked before the entries
        // are used, since a failed QCOMPARE leaves the function.
        QStringList asked;
        d.confirmPrintAnyway = [&](QWidget *, const QString &text) {
            asked << text;
            return anyway;
        };
        d.confirmBlanks = [&](QWidget *, const QString &text) {
            asked << text.section(u'\n', 0, 0);
            return true;
        };
        g_printed.clear();
        d.findChild<QPushButton *>("printButton")->click();
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[0].contains(QStringLiteral("Антонов Иван Петрович (2.sup): Не помещается: x")), qPrintable(asked[0]));
        QCOMPARE(asked[1], blanks);
        QCOMPARE(g_printed, printed);
    }

    // "Отмена" at a blank prompt can leave out only that kind.
    void skipOnlyThisKind()
    {
        BatchPrintDialog d(m_reading, FakePrint);
        d.setPrinters({QStringLiteral("Бланки")});
        d.addPaths({path("group/2.sup"), path("group/1.sup")});
        tick(d, "diplom");
        tick(d, "page2");
        // Refuses any question that mentions the diploma and agrees to the one for page 2, so the
        // run meets one refusal and one acceptance.
        d.confirmBlanks = [](QWidget *, const QString &text) { return !text.contains(QStringLiteral("Диплом")); };
        QStringList asked;
        d.confirmSkipKind = [&](QWidget *, const QString &text) {
            asked << text;
            return true;
        };
        g_printed.clear();
        d.findChild<QPushButton *>("printButton")->click();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].contains(QStringLiteral("«Диплом (СПО, книжный лист)»")));
        QCOMPARE(g_printed.size(), 2);  // page 2 of both
        QVERIFY(!d.summary().cancelled);
        // The two diplomas are left over although the run does not count as cancelled, and that
        // alone is enough to enable the button that prints the rest.
        QCOMPARE(d.summary().left.size(), size_t(2));
        QVERIFY(d.findChild<QPushButton *>("printLeftButton")->isEnabled());
    }

    // The diploma's blank is chosen for the group and named; every file prints on it.
    void diplomVariantForTheGroup()
    {
        BatchPrintDialog d(m_reading, RecordingPrint);
        d.setPrinters({QStringLiteral("Бланки")});
        d.addPaths({path("group/2.sup"), path("group/1.sup")});
        tick(d, "diplom");
        auto *kind = d.findChild<QComboBox *>("diplomKindBox");
        QCOMPARE(kind->currentText(), QStringLiteral("СПО, книжный лист"));
        // The variant is picked by its visible text. If that label changes, findText returns -1
        // and the box is left without a selection, so the blanks question checked below would no
        // longer match.
        kind->setCurrentIndex(kind->findText(QStringLiteral("СПО, альбомный лист")));
        QStringList asked;
        d.confirmBlanks = [&](QWidget *, const QString &text) {
            asked << text.section(u'\n', 0, 0);
            return true;
        };
        g_pages.clear();
        d.findChild<QPushButton *>("printButton")->click();
        QCOMPARE(asked, QStringList{"Вставьте бланки: Диплом (СПО, альбомный лист) — 2 шт."});
        QCOMPARE(g_pages.size(), size_t(2));
        // The question could name the right blank while the pages are laid out for another. That
        // is why every recorded report is checked for the blank it was built for.
        for (const Report &r : g_pages)
            QCOMPARE(r.blank, QStringLiteral("diplom-spo-landscape"));
    }

    // The totals stay in sight however long the summary is.
    void totalsWithAnyNumberOfLines()
    {
        const QString folder = path("many");
        QStringList files;
        // The number is padded with zeros to three digits, so the names run from 000.sup to
        // 059.sup and would sort the same way as text or as numbers.
        for (int i = 0; i < 60; ++i)
            files << QStringLiteral("%1/%2.sup").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        for (const QString &f : files)
            WriteStudent(f, QStringLiteral("Антонов"), QString(), m_reading.settings);
        BatchPrintDialog d(m_reading, FakePrint);
        d.setPrinters({QStringLiteral("Бланки")});
        d.addPaths({folder});
        // Eight kinds for 60 students make the 480 sheets expected below. The totals must open the
        // summary, ahead of more than 480 further lines, and also stand in the label, which does
        // not scroll away with the text.
        for (const char *sheet : {"diplom", "spo", "npo", "page2", "page3", "academ", "certificate", "certsup"})
            tick(d, sheet);
        d.confirmBlanks = [](QWidget *, const QString &) { return true; };
        d.findChild<QPushButton *>("printButton")->click();
        const QString summary = d.findChild<QPlainTextEdit *>("summaryText")->toPlainText();
        QVERIFY(summary.startsWith(QStringLiteral("Напечатано листов: 480.")));
        QVERIFY(summary.count(u'\n') > 480);
        QVERIFY(d.findChild<QLabel *>("currentLabel")->text().contains(QStringLiteral("Напечатано листов: 480")));
    }
};

// In a build that uses Qt Widgets this macro creates a QApplication, which must exist before any
// of the dialogs is constructed.
QTEST_MAIN(TestBatchPrintDialog)
#include "tst_batchprintdialog.moc"
