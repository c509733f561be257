// The copy commands in the main window: the items of "&Сервис" and the page
// buttons exist with their captions, run their commands on the record and show
// the result on the pages.
#include "main/mainform.h"
#include "main/reportviewer.h"
#include "main/userdialogs.h"

#include "stubdialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

namespace {

// Takes the item's name as the record spells it, such as "edSchool[1]". An item without a line
// edit gives "<no line>", so the comparison fails with a readable text instead of using a null
// pointer.
QString LineText(TMainForm &form, const char *item)
{
    auto *line = qobject_cast<QLineEdit *>(form.pages()->itemWidget(QLatin1String(item)));
    return line ? line->text() : QStringLiteral("<no line>");
}

// Goes through the record and a reload, not through typing, so the window does not count it as an
// edit; menuItemsRunTheirCommands relies on that. A failed QVERIFY leaves only this helper, and
// the calling test runs on.
void SetItem(TMainForm &form, const char *item, const QString &text)
{
    QVERIFY(form.record().setText(QString::fromLatin1(item), text));
    form.pages()->loadFromRecord();
}

} // namespace

class TestCopyWindow : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Lives as long as the test object, so the recorded lists and answers not used up pass from
    // one test function to the next; init sets only the default answer and the error flag again.
    StubDialogs m_dialogs;
    StubViewer m_viewer;

    // Needs m_dir, so it works only between init and cleanup. The fixed date keeps results
    // independent of the day of the run. The const_cast is needed because the members are const
    // inside a const method, though the objects themselves are not.
    MainFormOptions options() const
    {
        MainFormOptions o;
        o.programDir = m_dir->path();
        o.refreshDesktopCaches = false;
        o.today = QDate(2012, 3, 5);
        o.dialogs = const_cast<StubDialogs *>(&m_dialogs);
        o.viewer = const_cast<StubViewer *>(&m_viewer);
        return o;
    }

    static void useEdition(TMainForm &form, int edition)
    {
        // The edition is set in two places, the settings and the pages, so that both agree. The
        // threshold 255 has edition 0 arranged as well, and true runs the reactions that follow a
        // layout.
        form.settings().SuplentVersion = edition;
        form.pages()->applyEdition(edition, 255, true);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // A question the test did not foresee is answered with No instead of the stub's own
        // Cancel, and an unexpected error message fails the test.
        m_dialogs.unansweredQuestion = UserDialogs::Answer::No;
        m_dialogs.errorFailsTest = true;
    }
    void cleanup()
    {
        // Runs after the test function has returned, so its local form is already gone when the
        // directory is removed with its files.
        delete m_dir;
        m_dir = nullptr;
    }

    void serviceMenuItems()
    {
        TMainForm form(options());
        QMenu *service = form.findChild<QMenu *>(QStringLiteral("mnService"));
        QVERIFY(service);
        QCOMPARE(service->title(), QStringLiteral("&Сервис"));
        QVERIFY(service->menuAction()->isVisible());
        QStringList names;
        QStringList captions;
        // Separators enter names as "-" but are left out of captions. The first separator is the
        // seventh entry, so the first six entries of both lists describe the same actions.
        for (QAction *a : service->actions()) {
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (!a->isSeparator())
                captions << a->text();
        }
        QCOMPARE(names.mid(0, 7), (QStringList{"mnCopyDiplomDataToSups", "mnCopySupSPODataToSupNPO",
                                               "mnCopySupNPODataToSupSPO", "mnCopySupSPODataToDiplom",
                                               "mnCopySupNPODataToDiplom", "mnCopyCertificateDataToCertSups", "-"}));
        QCOMPARE(service->actions().at(6)->objectName(), QStringLiteral("mnLine1"));
        QCOMPARE(captions.mid(0, 6),
                 (QStringList{"Копировать данные из Диплома в Приложения",
                              "Копировать данные из Приложения (СПО) в Приложение (НПО)",
                              "Копировать данные из Приложения (НПО) в Приложение (СПО)",
                              "Копировать данные из Приложения (СПО) в Диплом",
                              "Копировать данные из Приложения (НПО) в Диплом",
                              "Копировать данные из Свидетельства в Приложение к Свидетельству"}));
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        // Edition 2: the scratch text goes to the school lines.
        const QString hint = QStringLiteral("Распределить текст черновика по строкам наименования учебного заведения");
        QTest::newRow("diploma") << "sbtCopyToSupLists" << int(DocumentPages::DiplomPage)
                                 << "Скопировать данные в приложения" << "";
        QTest::newRow("certificate") << "sbtCopyToCertSupList" << int(DocumentPages::CertificatePage)
                                     << "Скопировать данные в приложение" << "";
        QTest::newRow("SPO scratch") << "btnAddExamMoreFromMemo" << int(DocumentPages::SupplementSpoPage)
                                     << "<< Перенести" << hint;
        QTest::newRow("NPO scratch") << "btnAddExamMoreFromMemoNPO" << int(DocumentPages::SupplementNpoPage)
                                     << "<< Перенести" << hint;
    }
    void pageButtons()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        TMainForm form(options());
        auto *button = form.findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), hint);
        QWidget *pageWidget = form.pages()->page(DocumentPages::Page(page));
        QVERIFY(pageWidget->isAncestorOf(button));
        // Shown in every edition.
        for (int edition : {0, 1, 2}) {
            useEdition(form, edition);
            QVERIFY2(button->isVisibleTo(pageWidget), qPrintable(QStringLiteral("edition %1").arg(edition)));
        }
    }

    void menuItemsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("diploma to supplements") << "mnCopyDiplomDataToSups" << "edRegNoDiplom" << "edRegNoNPO";
        QTest::newRow("SPO to NPO") << "mnCopySupSPODataToSupNPO" << "edTown" << "edTownNPO";
        QTest::newRow("NPO to SPO") << "mnCopySupNPODataToSupSPO" << "edSurNameNPO" << "edSurName";
        QTest::newRow("SPO to diploma") << "mnCopySupSPODataToDiplom" << "edSurName" << "edStudentDiplom1";
        QTest::newRow("NPO to diploma") << "mnCopySupNPODataToDiplom" << "edNameNPO" << "edStudentDiplom2";
        QTest::newRow("certificate to its supplement") << "mnCopyCertificateDataToCertSups"
                                                       << "edRegNoCertificate" << "edRegNo7";
    }
    void menuItemsRunTheirCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, source);
        QFETCH(QString, target);
        TMainForm form(options());
        // The temporary byte array lives until the end of the whole statement, so the pointer is
        // valid for the call. Storing constData in a variable first would leave it dangling.
        SetItem(form, source.toLatin1().constData(), QStringLiteral("Петров-Водкин"));
        // Shows that preparing the record left the window unmodified, so the last check of this
        // test can only be met by the command itself.
        QVERIFY(!form.isModified());
        auto *item = form.findChild<QAction *>(action);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(form.record().text(target), QStringLiteral("Петров-Водкин"));
        QCOMPARE(LineText(form, target.toLatin1().constData()), QStringLiteral("Петров-Водкин"));
        QCOMPARE(form.record().text(source), QStringLiteral("Петров-Водкин"));
        QVERIFY(form.isModified());
    }

    void buttonsRunTheirCommands()
    {
        TMainForm form(options());
        SetItem(form, "edStudentDiplom1", QStringLiteral("Иванова"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("sbtCopyToSupLists")), Qt::LeftButton);
        QCOMPARE(LineText(form, "edSurName"), QStringLiteral("Иванова"));
        QCOMPARE(LineText(form, "edSurName7"), QStringLiteral("Иванова"));

        SetItem(form, "edStudentCertificate2", QStringLiteral("Мария Петровна"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("sbtCopyToCertSupList")), Qt::LeftButton);
        QCOMPARE(LineText(form, "edName7"), QStringLiteral("Мария Петровна"));

        // The scratch areas, typed into as the user does (edition 2: school lines).
        auto *memo = qobject_cast<QPlainTextEdit *>(form.pages()->itemWidget(QStringLiteral("memoExamMore")));
        QVERIFY(memo);
        memo->setPlainText(QStringLiteral("Колледж связи\nг. Москва"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnAddExamMoreFromMemo")), Qt::LeftButton);
        // The line break of the scratch text becomes one space, and both lines land together in
        // the first school line. The scratch text itself stays as it was.
        QCOMPARE(LineText(form, "edSchool[1]"), QStringLiteral("Колледж связи г. Москва"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Колледж связи\nг. Москва"));

        useEdition(form, 0);
        auto *memoNpo = qobject_cast<QPlainTextEdit *>(form.pages()->itemWidget(QStringLiteral("memoExamMoreNPO")));
        QVERIFY(memoNpo);
        memoNpo->setPlainText(QStringLiteral("Математика\nФизика\n"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnAddExamMoreFromMemoNPO")),
                          Qt::LeftButton);
        // In edition 0 the text goes to the exam lines instead. "Математика\nФизика\n" arrives as
        // "Математика Физика": the inner break turns into a space and the last one leaves nothing
        // behind.
        QCOMPARE(LineText(form, "edExamMoreNPO[2]"), QStringLiteral("Математика Физика"));
    }

    // In editions 0 and 1 the diploma's top line counts while "Строчка сверху" is checked.
    void topLineFollowsItsCheckBox()
    {
        TMainForm form(options());
        useEdition(form, 1);
        auto *addLineUp = form.findChild<QCheckBox *>(QStringLiteral("cbAddLineUp_Diplom"));
        QVERIFY(addLineUp);
        SetItem(form, "edTownNPO", QStringLiteral("г. Тверь"));
        SetItem(form, "edTownDiplom0", QStringLiteral("верхняя строка"));

        addLineUp->setChecked(false);
        form.findChild<QAction *>(QStringLiteral("mnCopySupNPODataToDiplom"))->trigger();
        // With the box clear the town goes to edTownDiplom and the top line keeps its text. With
        // the box checked, below, the same command writes to edTownDiplom0.
        QCOMPARE(LineText(form, "edTownDiplom"), QStringLiteral("г. Тверь"));
        QCOMPARE(LineText(form, "edTownDiplom0"), QStringLiteral("верхняя строка"));

        addLineUp->setChecked(true);
        // A second town, different from the first, so the result cannot be mistaken for what the
        // earlier copy left behind.
        SetItem(form, "edTownNPO", QStringLiteral("г. Клин"));
        form.findChild<QAction *>(QStringLiteral("mnCopySupNPODataToDiplom"))->trigger();
        QCOMPARE(LineText(form, "edTownDiplom0"), QStringLiteral("г. Клин"));

        // The diploma's top line is the town of the supplements while it is checked.
        form.findChild<QAction *>(QStringLiteral("mnCopyDiplomDataToSups"))->trigger();
        QCOMPARE(LineText(form, "edTown"), QStringLiteral("г. Клин"));
    }

    // A command that finds nothing to change leaves saved work saved.
    void unchangedRecordStaysSaved()
    {
        TMainForm form(options());
        QAction *spoToNpo = form.findChild<QAction *>(QStringLiteral("mnCopySupSPODataToSupNPO"));
        spoToNpo->trigger();
        QVERIFY(form.isModified());
        // Queued before the save, because an empty queue would hand the form a null file name. The
        // file lies in the temporary directory and goes away with it.
        m_dialogs.saveAnswers.push_back(m_dir->filePath(QStringLiteral("student.sup")));
        QVERIFY(form.mnSaveClick());
        QVERIFY(!form.isModified());
        // The supplement already holds the copied values from the first run, so this run changes
        // nothing and must not mark the window as modified.
        spoToNpo->trigger();
        QVERIFY(!form.isModified());
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestCopyWindow)
#include "tst_copywindow.moc"
