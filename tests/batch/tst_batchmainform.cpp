// "Файл → Печать для группы..." from the main window: the files are read on top of the
// choices on screen, and the record in the window with its unsaved edits stays as it is.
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
        // The landscape diploma chosen on screen turns the printed text.
        form.pages()->setProfEduType(2);
        form.record().setText(Field::edStudentDiplom1, QStringLiteral("Несохранённый"));
        form.recordChanged();
        const Record before = form.record();
        const Settings settingsBefore = form.settings();

        const QString pdf = path("group.pdf");
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<BatchPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->addPaths({path("group")});
            dialog->findChild<QCheckBox *>("sheet_diplom")->setChecked(true);
            dialog->findChild<QRadioButton *>("pdfRadio")->setChecked(true);
            dialog->findChild<QLineEdit *>("pdfEdit")->setText(pdf);
            dialog->print();
            ran = dialog->summary().printed.size() == 1;
            dialog->findChild<QPushButton *>("closeButton")->click();
        });
        form.findChild<QAction *>("mnPrintGroup")->trigger();
        QVERIFY(ran);

        QVERIFY(form.record() == before);
        QVERIFY(form.isModified());
        QCOMPARE(form.settings().SuplentVersion, settingsBefore.SuplentVersion);
        const auto words = pdftext::words(pdf);  // kept: `w` points into it
        const pdftext::Word *w = pdftext::find(words, QStringLiteral("Антонов"));
        QVERIFY(w);
        QVERIFY2(w->box.height() > w->box.width(), "the landscape blank's text runs upward");
    }
};

QTEST_MAIN(TestBatchMainForm)
#include "tst_batchmainform.moc"
