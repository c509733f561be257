// The supplement-type sheets end to end: a settings file and a data file go through
// "Suplent --pdf ... --sheet NAME", and the words of the PDF are read back with poppler.
#include "datafile/datafile.h"
#include "document/record.h"
#include "pdftext.h"
#include "settings/inifile.h"
#include "settings/settings.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using pdftext::PtX;
using pdftext::PtY;

namespace {

// Every flag of [Adjust] off: all boxes left-aligned, so a word starts at x + 2.
const char *const LeftAligned = "[Adjust]\r\nAdjustTown=0\r\nAdjustSchool=0\r\nAdjustStudent=0\r\nAdjustBirthDay=0\r\n"
                                "AdjustAudTime=0\r\nAdjustLinesSupRight=0\r\nAdjustLinesSup1=0\r\nAdjustLinesSup4=0\r\n"
                                "AdjustLinesSup5=0\r\nAdjustLinesSup7=0\r\n";

} // namespace

// print() takes a sheet through the whole program: it writes the settings and data files, runs
// Suplent on them and returns the words of the PDF. The tests then give expectAt() the corner of
// the box each word belongs in, with the shifts from the settings already added. Because
// LeftAligned switches the adjustments off, a word's left edge tells where its box is, whatever
// the length of the text. impossibleDates() runs the program itself, since it needs the exit code
// and the warnings rather than the words.
class TestSupplementPdf : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the settings and a data file holding `texts` (item name -> text), prints
    // `sheet` and returns the PDF's words.
    std::vector<pdftext::Word> print(const QString &sheet, const QByteArray &settingsLines,
                                     const QList<QPair<QString, QString>> &texts)
    {
        // The files are named after the sheet, so a second call for the same sheet overwrites
        // those of the first.
        const QString ini = m_dir.filePath(sheet + QStringLiteral(".ini"));
        const QString sup = m_dir.filePath(sheet + QStringLiteral(".sup"));
        const QString pdf = m_dir.filePath(sheet + QStringLiteral(".pdf"));
        QFile f(ini);
        // LeftAligned opens a new section, so settingsLines must end with a line break; otherwise
        // "[Adjust]" would be glued to the last setting. write() returns -1 on failure, hence the
        // test for less than zero.
        if (!f.open(QIODevice::WriteOnly) || f.write("[Settings]\r\n" + settingsLines + LeftAligned) < 0)
            qFatal("cannot write %s", qPrintable(ini));
        // Has to come before LoadSettings and the program read the file, as buffered data may not
        // be on disk until then.
        f.close();

        // The settings are read back from the file just written, so the grids and the data file's
        // options agree with what the program will load from the same file.
        Settings settings;
        LoadSettings(settings, ini, true, m_dir.path());
        Record record;
        // Comes before the texts, since names such as "DisciplineGrid[54].Value" refer to cells of
        // the grids made here.
        record.createGrids(settings.GridLineCount, {});
        // An unknown item name stops the run, so a misspelt name is reported as such and not as a
        // word missing from the PDF.
        for (const auto &[name, text] : texts)
            if (!record.setText(name, text))
                qFatal("unknown item %s", qPrintable(name));
        QString error;
        if (!WriteDataFile(sup, record, DataFileOptions{settings.SuplentVersion, settings.SaveStyle, settings.GridLineCount},
                           &error))
            qFatal("%s", qPrintable(error));

        QProcess p;
        // Lets the program's own messages through to the test's output, where they explain a
        // failure below.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // SUPLENT_BIN_DIR must be defined by the build as a string literal, because it is joined
        // to "/Suplent" at compile time.
        p.start(QStringLiteral(SUPLENT_BIN_DIR "/Suplent"),
                {QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), sheet, QStringLiteral("--settings"), ini, sup});
        // waitForFinished() is false both when the program could not start and when it takes over
        // a minute. The exit code means something only after a normal exit, so the status is
        // looked at first.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            qFatal("Suplent --pdf failed for %s", qPrintable(sheet));
        return pdftext::words(pdf);
    }

    // The word's top-left corner in report units, against the box it was printed in.
    static void expectAt(const std::vector<pdftext::Word> &words, const QString &text, int boxX, int boxY)
    {
        const pdftext::Word *w = pdftext::find(words, text);
        // A failed check leaves this helper only. The calling test goes on to its next word, so
        // one run can report several misplaced words, and the message names the word because the
        // reported line is this one. The return also keeps a null w from being used below.
        QVERIFY2(w, qPrintable(text));
        const double left = w->box.left() / PtX;
        const double top = w->box.top() / PtY;
        // Text starts 2 units right of the box's corner and its character cell 1 unit below it. A
        // box at (85, 231) must show its word at (87, 232).
        QVERIFY2(std::abs(left - (boxX + 2)) < 0.05 && std::abs(top - (boxY + 1)) < 0.05,
                 qPrintable(QStringLiteral("%1 at (%2, %3), box expected at (%4, %5)")
                                .arg(text).arg(left).arg(top).arg(boxX).arg(boxY)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    // A date that does not exist is listed like text that does not fit: a warning line,
    // and with --strict the sheet is refused with exit code 3.
    void impossibleDates_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("texts"); // item=text
        QTest::addColumn<bool>("strict");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("warning"); // empty: none
        // In edition 2 these three items make up one date: day, month in words, year. In edition 0
        // edBirthDay holds the whole date and edEntry2 has no part in it, as the last two rows
        // show.
        const QStringList feb31{"edEntry2=31", "edDateOut=февраля", "edBirthDay=2005"};
        QTest::newRow("31 февраля 2005, strict")
            << "spo" << 2 << feb31 << true << 3
            << "Предупреждение: Нет такой даты: Дата рождения — «31 февраля 2005»: в феврале 2005 года 28 дней";
        // The same date without --strict: the warning still comes, but the exit code is 0.
        QTest::newRow("31 февраля 2005, warned") << "spo" << 2 << feb31 << false << 0
                                                 << "Предупреждение: Нет такой даты: Дата рождения";
        // Run with --strict, so it also shows that a date that exists is not refused.
        QTest::newRow("28 февраля 2005") << "spo" << 2 << QStringList{"edEntry2=28", "edDateOut=февраля", "edBirthDay=2005"}
                                         << true << 0 << "";
        QTest::newRow("whole date in the diploma's day box")
            << "diplom" << 2 << QStringList{"edDateOutDiplom1=31.02.2005"} << true << 3
            << "Предупреждение: Нет такой даты: Дата выдачи — «31.02.2005";
        QTest::newRow("certificate supplement, decision")
            << "certsup" << 2 << QStringList{"edDate1=31", "edDate2=июня", "edDate3=2010"} << true << 3
            << "Предупреждение: Нет такой даты: Дата решения ГАК — «31 июня 2010»: в июне 2010 года 30 дней";
        QTest::newRow("edition 0, whole birth date") << "spo" << 0 << QStringList{"edBirthDay=31.02.2005"} << true << 3
                                                     << "Предупреждение: Нет такой даты: Дата рождения — «31.02.2005»";
        QTest::newRow("edition 0, entry line is no date") << "spo" << 0 << QStringList{"edEntry2=31"} << true << 0 << "";
    }
    void impossibleDates()
    {
        QFETCH(QString, sheet);
        QFETCH(int, edition);
        QFETCH(QStringList, texts);
        QFETCH(bool, strict);
        QFETCH(int, exitCode);
        QFETCH(QString, warning);
        // The rows share these three names, and each row writes its settings and data anew. The
        // PDF is not read here, so one left by an earlier row does no harm.
        const QString ini = m_dir.filePath(QStringLiteral("dates.ini"));
        const QString sup = m_dir.filePath(QStringLiteral("dates.sup"));
        const QString pdf = m_dir.filePath(QStringLiteral("dates.pdf"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // No [Adjust] section is needed, as no positions are checked. The edition is the one
        // setting that matters to these rows.
        QVERIFY(f.write("[Settings]\r\nSuplentVersion=" + QByteArray::number(edition) + "\r\n") > 0);
        f.close();
        Settings settings;
        LoadSettings(settings, ini, true, m_dir.path());
        Record record;
        record.createGrids(settings.GridLineCount, {});
        // Splits at the first "=" only; a later one would stay in the text.
        for (const QString &pair : texts)
            QVERIFY(record.setText(pair.section(u'=', 0, 0), pair.section(u'=', 1)));
        QString error;
        QVERIFY2(WriteDataFile(sup, record, DataFileOptions{settings.SuplentVersion, settings.SaveStyle,
                                                            settings.GridLineCount}, &error),
                 qPrintable(error));
        QStringList args{QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), sheet, QStringLiteral("--settings"), ini};
        if (strict)
            args << QStringLiteral("--strict");
        QProcess p;
        // Keeps the run apart from the user's account: settings are looked for and stored under
        // the temporary folder, and the offscreen platform needs no display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SUPLENT_BIN_DIR "/Suplent"), args << sup);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
        // Other messages on the error channel are ignored; only lines about impossible dates are
        // counted.
        const QStringList lines = err.split(u'\n').filter(QStringLiteral("Нет такой даты"));
        if (warning.isEmpty()) {
            QVERIFY2(lines.isEmpty(), qPrintable(err));
        } else {
            QCOMPARE(lines.size(), 1);
            // Compares the beginning, because some rows give the warning without its closing
            // explanation.
            QVERIFY2(lines.front().startsWith(warning), qPrintable(lines.front()));
        }
    }

    void spoEdition0()
    {
        const auto words = print(QStringLiteral("spo"),
                                 "SuplentVersion=0\r\nDeltaX1=4\r\nDeltaY1=-3\r\nDeltaXRightSup=10\r\nDeltaYRightSup=5\r\n"
                                 "FontYcorr=1\r\nFontSizeSupQualify=8\r\nQualifyMode=1\r\nSchoolMode=1\r\nCopySign=1\r\n",
                                 {{"edSurName", "Иванов"}, {"edQualify", "Первая"}, {"edQualify2", "Техник"},
                                  {"edQualify3", "Третья"}, {"edSchool[6]", "Шестая"}, {"edExamMore[10]", "[Экзамен]"}});
        // The marker takes the sheet's own shift, 500 + 4 and 10 - 3, but not the extra shift of
        // the right half.
        expectAt(words, QStringLiteral("Дубликат"), 504, 7);
        expectAt(words, QStringLiteral("Иванов"), 176, 41);
        // In the right half the shifts add up: x by 4 + 10 = 14, y by -3 + 5 = 2. The box's 559 is
        // first lowered by 2 for the 8 pt font, giving 561, and the shift then makes it 563.
        expectAt(words, QStringLiteral("Техник"), 556, 563);      // 559 + 2, right half
        expectAt(words, QStringLiteral("Первая"), 556, 551);      // closed up: 561 - 14 + 2
        expectAt(words, QStringLiteral("Третья"), 556, 577);      // 561 + 16 - 2
        expectAt(words, QStringLiteral("Шестая"), 554, 221);      // six lines: 219
        expectAt(words, QStringLiteral("[Экзамен]"), 40, 984);
    }

    void npoEdition2()
    {
        const auto words = print(QStringLiteral("npo"), "SuplentVersion=2\r\nDeltaX1=-5\r\nSchoolMode=0\r\n",
                                 {{"edSurNameNPO", "Петров"}, {"edPrakticNPO2", "Аттестат"}, {"edSchoolNPO[4]", "Четвёртая"},
                                  {"edSchoolNPO[5]", "Пятая"}});
        // DeltaX1 is -5, so 90 becomes 85, and the boxes at 15 stand at 20 without it.
        expectAt(words, QStringLiteral("Петров"), 85, 231);       // AdjustStudent off: x 90
        expectAt(words, QStringLiteral("Аттестат"), 15, 995);
        expectAt(words, QStringLiteral("Четвёртая"), 15, 468);
        // The fifth line is filled in the data on purpose: SchoolMode=0 prints four lines, so its
        // text must not reach the page. The words found above show that the sheet itself was
        // printed.
        QVERIFY(!pdftext::find(words, QStringLiteral("Пятая")));  // "4 строки"
        // The settings of this sheet have no CopySign line, and without it no marker is expected.
        QVERIFY(!pdftext::find(words, QStringLiteral("Дубликат")));
    }

    void page2Edition2()
    {
        const auto words = print(QStringLiteral("page2"),
                                 "SuplentVersion=2\r\nProfEduType=1\r\nmode_N_Discipl=3\r\nDeltaX2=3\r\nDeltaY2=2\r\n"
                                 "DeltaXColumn3=10\r\nDeltaYsign2=4\r\nCopySign=1\r\n",
                                 {{"DisciplineGrid[1].Discipline", "Математика"}, {"DisciplineGrid[1].AudTime", "120"},
                                  {"DisciplineGrid[54].Value", "отлично"}, {"edRukObrazUch2", "Директор"},
                                  {"edYearOut", "2012"}});
        expectAt(words, QStringLiteral("Математика"), 63, 159);   // NPO: row 1 at 157
        expectAt(words, QStringLiteral("120"), 493, 159);
        // Rows count from 1, so row 54 lies 53 steps of 16 below the first: 157 + 848 + 2 = 1007.
        expectAt(words, QStringLiteral("отлично"), 593, 157 + 53 * 16 + 2);
        // The signature has a shift of its own, DeltaYsign2, added to the 2 units of the whole
        // sheet.
        expectAt(words, QStringLiteral("Директор"), 303, 971);    // 965 + 4 + 2
        expectAt(words, QStringLiteral("2012"), 453, 1033);
        // CopySign is on, yet this sheet in edition 2 must not carry the marker.
        QVERIFY(!pdftext::find(words, QStringLiteral("Дубликат")));
    }

    void page3DoubledRows()
    {
        const auto words = print(QStringLiteral("page3"),
                                 "SuplentVersion=0\r\nmode_N_Discipl=2\r\nDeltaX2=5\r\nDeltaY2=6\r\nCopySign=1\r\n",
                                 {{"DisciplineGrid8[1].Discipline", "Химия"}, {"DisciplineGrid8[4].Value", "хорошо"}});
        expectAt(words, QStringLiteral("Химия"), 67, 263);        // 257 + offset
        // The steps between the rows are uneven here: 14, 16 and 12 units lead from row 1 to row
        // 4, and the sheet's shift of 6 brings the sum to 305.
        expectAt(words, QStringLiteral("хорошо"), 615, 257 + 14 + 16 + 12 + 6);
        // The shifts of 5 and 6 move the table but not the marker, which is expected at its plain
        // place.
        expectAt(words, QStringLiteral("Дубликат"), 500, 10);     // the marker stays put
    }

    void academEdition0()
    {
        const auto words = print(QStringLiteral("academ"),
                                 "SuplentVersion=0\r\nDeltaX4=2\r\nDeltaY4=1\r\nDeltaXColumn42=5\r\nDeltaXRightAcademSup=10\r\n"
                                 "midDeltaYLeft4Sup1=3\r\n",
                                 {{"DisciplineGrid4[26].Discipline", "Физика"}, {"DisciplineGrid4[26].AudTime", "72"},
                                  {"edTown4", "Москва"}});
        // Two shifts meet in this row: 3 from midDeltaYLeft4Sup1 and 1 from DeltaY4. The next cell
        // belongs to the same row and so has the same y.
        expectAt(words, QStringLiteral("Физика"), 64, 1022);      // 1018 + 3 + 1
        expectAt(words, QStringLiteral("72"), 352, 1022);
        expectAt(words, QStringLiteral("Москва"), 562, 135);
    }

    void certSupEdition2()
    {
        const auto words = print(QStringLiteral("certsup"),
                                 "SuplentVersion=2\r\nDeltaXColumn72=10\r\nFontSizeColumn3Cert=0\r\nDeltaX7=1\r\nDeltaY7=1\r\n"
                                 "FontYcorr=1\r\nFontSizeSup7Town=8\r\n",
                                 {{"edNumToDipl7", "АБ123456"}, {"edAddName7", "Сидорович"}, {"edTown7", "Тверь"},
                                  {"edNameDoc2", "аттестата"}});
        expectAt(words, QStringLiteral("АБ123456"), 111, 106);
        expectAt(words, QStringLiteral("Сидорович"), 21, 210);
        // As with the qualification on the spo sheet, FontYcorr=1 together with an 8 pt font puts
        // the text 2 units lower; that is already part of the 246.
        expectAt(words, QStringLiteral("Тверь"), 301, 246);       // 8 pt: 2 lower
        expectAt(words, QStringLiteral("аттестата"), 21, 824);
    }
};

// No GUI application is needed in this process: the drawing is done by the Suplent process, and
// the test itself only writes files and reads words back.
QTEST_GUILESS_MAIN(TestSupplementPdf)
#include "tst_supplementpdf.moc"
