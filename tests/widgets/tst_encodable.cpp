// The code-page input widgets the main window's pages and the list windows share,
// and the rule that keeps them shared: no other subsystem's window reaches into
// the main program for a widget.
#include "widgets/encodable.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

class TestEncodable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Windows-1251 text") << "Иванов № 1 — «ё»" << "Иванов № 1 — «ё»";
        QTest::newRow("outside the code page") << "ąbłę" << "b";
        QTest::newRow("line breaks and tabs") << "a\r\nb\tc" << "a  b c";
        QTest::newRow("other control characters") << QStringLiteral("a\x01\x7F" "b") << "ab";
        QTest::newRow("emoji") << QString::fromUtf8("x\xF0\x9F\x98\x80y") << "xy";
    }
    void fieldText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(widgets::FieldText(typed), kept);
        QLineEdit edit;
        edit.setValidator(new widgets::EncodableValidator(&edit));
        edit.insert(typed);
        QCOMPARE(edit.text(), kept);
    }

    void noWindowReachesIntoTheMainProgram()
    {
        const QString src = QStringLiteral(SUPLENT_SOURCE_DIR "/src");
        // A preprocessor line that takes a header from the main program's folder.
        const QRegularExpression include(QStringLiteral("^\\s*[#]\\s*include\\s*[\"]main/"),
                                         QRegularExpression::MultilineOption);
        QStringList offenders;
        QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(src + QStringLiteral("/main/")))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (include.match(QString::fromUtf8(file.readAll())).hasMatch())
                offenders << path.mid(src.size() + 1);
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u' ')));
    }
};

QTEST_MAIN(TestEncodable)
#include "tst_encodable.moc"
