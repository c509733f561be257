// The window "Печать для группы", headless: the list, its order, a run into a PDF and
// onto a printer, a failing file, cancel.
#include "batchfixture.h"

#include "../printing/pdftext.h"
#include "batch/widgets/batchprintdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace batchfixture;

namespace {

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
        pages.push_back(report);
        return true;
    }
    bool endKind(QString *) override { return true; }
    std::vector<Report> pages;
};

// Every page the fake printer "Бланки" got.
std::vector<Report> g_pages;
bool RecordingPrint(const Report &report, const QString &printer, int, QString *error)
{
    if (printer != QStringLiteral("Бланки")) {
        *error = QStringLiteral("нет принтера");
        return false;
    }
    g_pages.push_back(report);
    return true;
}

} // namespace

class TestBatchPrintDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    BatchReading m_reading;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void tick(BatchPrintDialog &d, const char *sheet)
    {
        d.findChild<QCheckBox *>(QStringLiteral("sheet_") + QLatin1String(sheet))->setChecked(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", m_dir.path().toUtf8());
        m_reading = Reading(m_dir.path());
        WriteStudent(path("group/1.sup"), QStringLiteral("Васильев"), QStringLiteral("12"), m_reading.settings);
        WriteStudent(path("group/2.sup"), QStringLiteral("Антонов"), QStringLiteral("30"), m_reading.settings);
        WriteStudent(path("group/sub/3.sup"), QStringLiteral("Борисов"), QStringLiteral("4"), m_reading.settings);
    }

    void listSortAndMove()
    {
        BatchPrintDialog d(m_reading, FakePrint);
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
        QVERIFY(!printButton->isEnabled());  // no PDF file named yet
        const QString pdf = path("group.pdf");
        d.findChild<QLineEdit *>("pdfEdit")->setText(pdf);
        QVERIFY(printButton->isEnabled());
        printButton->click();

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
        d.confirmBlanks = [&asked](QWidget *, const QString &text) {
            asked << text.section(u'\n', 0, 0);
            return asked.size() < 2;
        };
        g_printed.clear();
        d.findChild<QPushButton *>("printButton")->click();
        QCOMPARE(asked, (QStringList{"Вставьте бланки: Диплом — 2 шт.", "Вставьте бланки: Свидетельство — 2 шт."}));
        QCOMPARE(g_printed, (QStringList{"Антонов", "Васильев"}));
        QVERIFY(d.summary().cancelled);
        QVERIFY(d.findChild<QPlainTextEdit *>("summaryText")->toPlainText().startsWith(QStringLiteral("Печать прервана.")));
    }

    // Pages sent to the printer get that printer's offset, and only that one's; a PDF
    // gets none. The calibration sheet, printed on plain paper, is not offered.
    void printerOffsetOfTheChosenPrinter()
    {
        BatchReading reading = m_reading;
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

        BatchCollector plain;
        RunBatch({path("group/1.sup"), path("group/2.sup")}, {BatchSheetIndex(QStringLiteral("diplom"))}, m_reading,
                 plain);
        QCOMPARE(plain.pages.size(), size_t(2));
        for (size_t i = 0; i < 2; ++i) {
            Report expected = plain.pages[i];
            expected.MoveEverything(10, -7);
            QVERIFY(!expected.pages().front().boxes.empty());
            QCOMPARE(g_pages[i], expected);
        }
    }

    // The cancel button during the run stops after the sheet in hand.
    void cancelButton()
    {
        BatchPrintDialog d(m_reading, FakePrint);
        d.addPaths({path("group/2.sup"), path("group/1.sup")});
        tick(d, "diplom");
        tick(d, "page2");
        d.findChild<QRadioButton *>("pdfRadio")->setChecked(true);
        d.findChild<QLineEdit *>("pdfEdit")->setText(path("cancelled.pdf"));
        auto *cancel = d.findChild<QPushButton *>("cancelButton");
        QVERIFY(!cancel->isEnabled());
        int built = 0;
        bool cancelEnabled = false;
        d.sheetProblems = [&](const Report &) {
            if (++built == 3) {
                cancelEnabled = cancel->isEnabled();
                cancel->click();
            }
            return QStringList();
        };
        d.findChild<QPushButton *>("printButton")->click();
        QVERIFY(cancelEnabled);
        QVERIFY(d.summary().cancelled);
        QCOMPARE(d.summary().printed.size(), size_t(3));
        QVERIFY(!cancel->isEnabled());
        QVERIFY(pdftext::run("pdfinfo", {path("cancelled.pdf")}).contains("Pages:           3"));
    }
};

QTEST_MAIN(TestBatchPrintDialog)
#include "tst_batchprintdialog.moc"
