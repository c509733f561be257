// Screenshots of every page in every edition, for looking at the arrangements.
#include "document/grades.h"
#include "document/record.h"
#include "main/pages/documentpages.h"
#include "settings/settings.h"

#include <QDir>
#include <QScrollArea>
#include <QTest>

class TestPageLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grabEveryPage()
    {
        const QString dir = QDir::tempPath() + QStringLiteral("/suplent-pages");
        QDir().mkpath(dir);
        for (int edition = 0; edition <= 2; ++edition) {
            Settings settings;
            settings.SuplentVersion = edition;
            Record record;
            record.createGrids(settings.GridLineCount, BuiltInGrades());
            DocumentPages pages(record, settings);
            pages.resize(900, 700);
            pages.applyEdition(edition, 0, true);
            pages.show();
            for (int p = 0; p < DocumentPages::PageCount; ++p) {
                pages.setCurrentPage(DocumentPages::Page(p));
                QCoreApplication::processEvents();
                auto *scroll = qobject_cast<QScrollArea *>(pages.page(DocumentPages::Page(p)));
                QWidget *content = scroll->widget();
                content->resize(content->width(), content->sizeHint().height());
                const QString file = QStringLiteral("%1/e%2-%3-%4.png")
                                         .arg(dir)
                                         .arg(edition)
                                         .arg(p)
                                         .arg(scroll->objectName());
                QVERIFY(content->grab().save(file));
            }
        }
    }
};

QTEST_MAIN(TestPageLooks)
#include "tst_pagelooks.moc"
