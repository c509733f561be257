// Every page in every edition is laid out tidily: no two shown controls overlap,
// no caption is cut off, nothing sticks out of its page, and no page needs
// scrolling sideways in the narrowest window. A screenshot of each is
// left in the temporary folder ("suplent-pages") to look at.
#include "document/grades.h"
#include "document/record.h"
#include "main/pages/documentpages.h"
#include "main/pages/radiogroup.h"
#include "settings/settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// The controls a user sees: fields, captions, buttons, groups and the grids' cells.
QList<QWidget *> shownControls(QWidget *content)
{
    QList<QWidget *> out;
    for (QWidget *w : content->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(content))
            continue;
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w)
                             || qobject_cast<QAbstractButton *>(w) || qobject_cast<QPlainTextEdit *>(w)
                             || qobject_cast<RadioGroup *>(w);
        // Parts of a control (a group's buttons) are checked with the control.
        const bool part = qobject_cast<RadioGroup *>(w->parentWidget()) != nullptr;
        if (control && !part)
            out << w;
    }
    return out;
}

QRect rectIn(QWidget *w, QWidget *content) { return QRect(w->mapTo(content, QPoint(0, 0)), w->size()); }

} // namespace

class TestPageLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tidyPages_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("width");
        for (int e = 0; e <= 2; ++e) {
            // The page control of the narrowest main window (600 wide, less its margins).
            QTest::addRow("edition %d, 592 wide", e) << e << 592;
            QTest::addRow("edition %d, 1000 wide", e) << e << 1000;
        }
    }

    void tidyPages()
    {
        QFETCH(int, edition);
        QFETCH(int, width);
        const QString dir = QDir::tempPath() + QStringLiteral("/suplent-pages");
        QDir().mkpath(dir);
        Settings settings;
        settings.SuplentVersion = edition;
        Record record;
        record.createGrids(settings.GridLineCount, BuiltInGrades());
        DocumentPages pages(record, settings);
        pages.resize(width, 700);
        pages.applyEdition(edition, 0, true);
        pages.show();
        for (int p = 0; p < DocumentPages::PageCount; ++p) {
            pages.setCurrentPage(DocumentPages::Page(p));
            QCoreApplication::processEvents();
            auto *scroll = qobject_cast<QScrollArea *>(pages.page(DocumentPages::Page(p)));
            QWidget *content = scroll->widget();
            const QString where = QStringLiteral("edition %1, %2").arg(edition).arg(scroll->objectName());

            // Nothing needs scrolling sideways.
            QVERIFY2(content->width() <= scroll->viewport()->width(),
                     qPrintable(where + QStringLiteral(": %1 wide in %2")
                                            .arg(content->width())
                                            .arg(scroll->viewport()->width())));

            const QList<QWidget *> controls = shownControls(content);
            QVERIFY(controls.size() > 5);
            for (QWidget *w : controls) {
                const QRect r = rectIn(w, content);
                QVERIFY2(content->rect().contains(r),
                         qPrintable(where + QStringLiteral(": %1 outside the page").arg(w->objectName())));
                if (auto *label = qobject_cast<QLabel *>(w)) {
                    const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                         : label->sizeHint().height();
                    QVERIFY2(label->height() >= needed,
                             qPrintable(where + QStringLiteral(": caption %1 cut off").arg(label->objectName())));
                }
            }
            for (qsizetype i = 0; i < controls.size(); ++i)
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                        continue;
                    QVERIFY2(!rectIn(controls[i], content).intersects(rectIn(controls[j], content)),
                             qPrintable(where + QStringLiteral(": %1 overlaps %2")
                                                    .arg(controls[i]->objectName(), controls[j]->objectName())));
                }

            const QString file = QStringLiteral("%1/e%2-w%3-%4-%5.png")
                                     .arg(dir)
                                     .arg(edition)
                                     .arg(width)
                                     .arg(p)
                                     .arg(scroll->objectName());
            QVERIFY(content->grab().save(file));
        }
    }
};

QTEST_MAIN(TestPageLooks)
#include "tst_pagelooks.moc"
