// "Файл → Печать для группы..." from the main window: the files are read on top of the
// program's settings file, never of the student on screen, and the record in the window
// with its unsaved edits stays as it is.
#include "batchfixture.h"

#include "../printing/pdftext.h"
#include "batch/widgets/batchprintdialog.h"
#include "main/mainform.h"
#include "main/pages/documentpages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace batchfixture;

class TestBatchMainForm : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // "Файл → Печать для группы..." of `form`: the diplomas of `folder` into `pdf`. The
    // summary the window ends with.
    BatchSummary printDiplomas(TMainForm &form, const QString &folder, const QString &pdf)
    {
        BatchSummary summary;
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<BatchPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->addPaths({folder});
            dialog->findChild<QCheckBox *>("sheet_diplom")->setChecked(true);
            dialog->findChild<QRadioButton *>("pdfRadio")->setChecked(true);
            dialog->findChild<QLineEdit *>("pdfEdit")->setText(pdf);
            // Sheets whose text does not fit are left out.
            dialog->confirmPrintAnyway = [](QWidget *, const QString &) { return false; };
            dialog->print();
            summary = dialog->summary();
            ran = true;
            dialog->findChild<QPushButton *>("closeButton")->click();
        });
        form.findChild<QAction *>("mnPrintGroup")->trigger();
        if (!ran)
            QTest::qFail("the group print window did not open", __FILE__, __LINE__);
        return summary;
    }

private Q_SLOTS:
    void windowRecordUntouched()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        WriteStudent(path("group/a.sup"), QStringLiteral("Антонов"), "1", FreshSettings(m_dir.path()));

        MainFormOptions options;
        options.programDir = m_dir.path();
        options.settingsDir = m_dir.path();
        options.today = QDate(2026, 6, 20);
        TMainForm form(options);
        // The landscape diploma chosen on screen for this student is not the group's blank.
        form.pages()->setProfEduType(2);
        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Несохранённый"));
        form.recordChanged();
        const Record before = form.record();
        const Settings settingsBefore = form.settings();

        const QString pdf = path("group.pdf");
        QCOMPARE(printDiplomas(form, path("group"), pdf).printed.size(), size_t(1));

        QVERIFY(form.record() == before);
        QVERIFY(form.isModified());
        QCOMPARE(form.settings().SuplentVersion, settingsBefore.SuplentVersion);
        const auto words = pdftext::words(pdf);  // kept: `w` points into it
        const pdftext::Word *w = pdftext::find(words, QStringLiteral("Антонов"));
        QVERIFY(w);
        QVERIFY2(w->box.width() > w->box.height(), "the portrait blank of the settings file, not the screen's");
    }

    // A sheet whose text would be cut on the blank is left out and listed with what it
    // loses, named as the window names the field; the rest of the group prints.
    void sheetThatDoesNotFitIsSkipped()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        const Settings settings = FreshSettings(m_dir.path());
        WriteStudent(path("fit/a.sup"), QStringLiteral("Антонов"), "1", settings);
        WriteStudent(path("fit/b.sup"), QStringLiteral("Борисов"), "2", settings, [](Record &r) {
            r.setText(Field::edTownDiplom, QStringLiteral("Программное обеспечение вычислительной техники и "
                                                          "автоматизированных систем программного управления"));
        });

        MainFormOptions options;
        options.programDir = m_dir.path();
        options.settingsDir = m_dir.path();
        options.today = QDate(2026, 6, 20);
        TMainForm form(options);
        const QString pdf = path("fit.pdf");
        const BatchSummary summary = printDiplomas(form, path("fit"), pdf);

        QCOMPARE(summary.printed.size(), size_t(1));
        QCOMPARE(summary.printed[0].student, QStringLiteral("Антонов Иван Петрович"));
        QCOMPARE(summary.skipped.size(), size_t(1));
        QVERIFY(!summary.skipped[0].unreadable);
        const QString problem = summary.skipped[0].problem;
        QVERIFY2(problem.startsWith(QStringLiteral("Не помещается: ")) && problem.contains(QStringLiteral("управления")),
                 qPrintable(problem));
        QVERIFY2(!problem.contains(QStringLiteral("edTownDiplom")), qPrintable(problem));
        QVERIFY(pdftext::find(pdftext::words(pdf), QStringLiteral("Антонов")));
        QVERIFY(!pdftext::find(pdftext::words(pdf), QStringLiteral("Борисов")));
    }
};

QTEST_MAIN(TestBatchMainForm)
#include "tst_batchmainform.moc"
