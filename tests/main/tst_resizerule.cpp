// The main window's resize rule as arithmetic: minimum size, widths and captions.
#include "main/resizerule.h"

#include <QTest>

// Checks the resize arithmetic with plain numbers, without a window or an application object.
// ComputeResizeLayout turns a window size and the width of the print8 button into positions,
// widths and captions, and the PrintNCaption functions choose a caption from a width alone. A
// window below the minimum only gets corrected sizes and is reported as not arranged.
class TestResizeRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tooSmallGrowsToMinimum()
    {
        const ResizeLayout r = ComputeResizeLayout(500, 400, 28);
        QCOMPARE(r.windowWidth, 600);
        QCOMPARE(r.windowHeight, 480);
        QVERIFY(!r.arranged);
    }

    void narrowOnlyWidthGrows()
    {
        const ResizeLayout r = ComputeResizeLayout(599, 700, 28);
        QCOMPARE(r.windowWidth, 600);
        QCOMPARE(r.windowHeight, 700);
        // The height for the pages is worked out even when nothing is arranged: 700 - 116 = 584.
        QCOMPARE(r.pagesHeight, 584);
        QVERIFY(!r.arranged);
    }

    void arrangement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("captions");
        // The four widths start at 55, 72, 43 and 46 and all grow by q, the whole quarter of the
        // width beyond 600. At 1000, q = 400 / 4 = 100, which gives 155, 172, 143 and 146. At 683,
        // 83 / 4 is cut to 20, and one pixel more makes it 21.
        QTest::newRow("600") << 600 << QList<int>{55, 72, 43, 46}
                             << QStringList{"Прил", "Справка", "C", "ПC"};
        QTest::newRow("1000") << 1000 << QList<int>{155, 172, 143, 146}
                              << QStringList{"Приложение", "Академическая справка", "Свидетельство",
                                             "Прил к Свидет-ву"};
        // q = 20 and 21: sbtPrint2 crosses from 75 to 76 wide.
        QTest::newRow("683") << 683 << QList<int>{75, 92, 63, 66}
                             << QStringList{"Прил", "Справка", "C", "ПC"};
        QTest::newRow("684") << 684 << QList<int>{76, 93, 64, 67}
                             << QStringList{"Прил-ние", "Справка", "C", "ПC"};
        // q = 38: sbtPrint4 is 110 wide, the widest that still reads "Справка".
        QTest::newRow("752") << 752 << QList<int>{93, 110, 81, 84}
                             << QStringList{"Прил-ние", "Справка", "C", "ПC"};
        QTest::newRow("756") << 756 << QList<int>{94, 111, 82, 85}
                             << QStringList{"Прил-ние", "Академ. справка", "C", "ПC"};
        QTest::newRow("1400") << 1400 << QList<int>{255, 272, 243, 246}
                              << QStringList{"Приложение", "Академическая справка", "Свидетельство",
                                             "Приложение к Свидетельству"};
    }

    void arrangement()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, captions);
        const ResizeLayout r = ComputeResizeLayout(width, 500, 28);
        QVERIFY(r.arranged);
        QCOMPARE(r.windowWidth, width);
        QCOMPARE(r.pagesWidth, width - 8);
        QCOMPARE(r.pagesHeight, 500 - 116);
        QCOMPARE(r.aboutLeft, width - 106);
        QCOMPARE(r.exitLeft, width - 80);
        QCOMPARE(r.pathWidth, width - 320);
        QCOMPARE((QList<int>{r.print2Width, r.print4Width, r.print6Width, r.print7Width}), widths);
        QCOMPARE((QStringList{r.print2Caption, r.print4Caption, r.print6Caption, r.print7Caption}), captions);
        // The buttons follow each other without gaps.
        QCOMPARE(r.print8Left, r.print2Width);
        // 28 is the button width passed in above; print8 stands between print2 and print4.
        QCOMPARE(r.print4Left, r.print8Left + 28);
        QCOMPARE(r.print6Left, r.print4Left + r.print4Width);
        QCOMPARE(r.print7Left, r.print6Left + r.print6Width);
    }

    void captionThresholds_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("w");
        QTest::addColumn<QString>("caption");
        // Rows are named button@width and mostly come in pairs around a limit. The longer caption
        // starts at 96 for button 2, 156 for 4, 106 for 6, and 116 and then 181 for 7.
        QTest::newRow("2@95") << 2 << 95 << "Прил-ние";
        QTest::newRow("2@96") << 2 << 96 << "Приложение";
        QTest::newRow("4@111") << 4 << 111 << "Академ. справка";
        QTest::newRow("4@155") << 4 << 155 << "Академ. справка";
        QTest::newRow("4@156") << 4 << 156 << "Академическая справка";
        QTest::newRow("6@105") << 6 << 105 << "C";
        QTest::newRow("6@106") << 6 << 106 << "Свидетельство";
        QTest::newRow("7@115") << 7 << 115 << "ПC";
        QTest::newRow("7@116") << 7 << 116 << "Прил к Свидет-ву";
        QTest::newRow("7@180") << 7 << 180 << "Прил к Свидет-ву";
        QTest::newRow("7@181") << 7 << 181 << "Приложение к Свидетельству";
    }

    void captionThresholds()
    {
        QFETCH(int, which);
        QFETCH(int, w);
        QFETCH(QString, caption);
        // Every number other than 2, 4 and 6 falls through to Print7Caption.
        const QString got = which == 2 ? Print2Caption(w)
                          : which == 4 ? Print4Caption(w)
                          : which == 6 ? Print6Caption(w)
                                       : Print7Caption(w);
        QCOMPARE(got, caption);
    }

    void shortCaptionsUseLatinC()
    {
        // The Latin C and the Cyrillic С look alike on screen, but comparing with the wrong one
        // fails. The tables above rely on the same letter.
        QCOMPARE(Print6Caption(43).at(0), QLatin1Char('C'));
        QCOMPARE(Print7Caption(46).at(1), QLatin1Char('C'));
    }
};

QTEST_APPLESS_MAIN(TestResizeRule)
#include "tst_resizerule.moc"
