// What the package tells its readers agrees with the programs: every option and exit code
// a program's help names is in its manual pages (Russian and English), and the AppStream
// release history, the Debian changelog and the program's version name the same releases.
#include "main/appinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// A file that cannot be opened gives the same empty string as an empty one, so callers test the
// text itself to notice a missing page or changelog.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// What the program prints for these arguments, on both streams: the help of a mode that
// is given wrong arguments goes to stderr.
QString programOutput(const QString &program, const QStringList &args)
{
    // A fresh home for each run, with the XDG folders inside it, keeps the result independent of
    // the settings of whoever runs the tests. It is declared before the process so that it is
    // removed only after the process object is gone.
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), home.path());
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    e.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(SUPLENT_BIN_DIR "/") + program, args);
    // False both when the program could not start and when it is still running after 60 seconds.
    // Either way the caller gets an empty text, which fails its check for "--". The program's own
    // exit code is not looked at.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAll());
}

// The man page's text with roff's escaped hyphens made plain.
QString manSource(const QString &path)
{
    QString s = readText(path);
    // Must happen before any option is searched for: a page that writes \-\-help would otherwise
    // never match the --help taken from the program's output.
    s.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    return s;
}

// The body of one .SH section (up to the next one).
QString manSection(const QString &man, const QStringList &titles)
{
    // The titles are the same section's name in different languages; the first one present wins,
    // so one call serves both the Russian and the English page. An absent section and an empty one
    // both come back as an empty string.
    for (const QString &title : titles) {
        // The lazy body stops at the next .SH line or at \z, the very end of the text. A $ would
        // not do here: with the multiline option it matches at each line end, and the body would
        // be cut after its first line. The quotes around the title are optional.
        const QRegularExpression re(QStringLiteral("^\\.SH \"?%1\"?\\n(.*?)(?=^\\.SH |\\z)")
                                        .arg(QRegularExpression::escape(title)),
                                    QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = re.match(man);
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// Options the help names: "--name" words.
QSet<QString> optionsIn(const QString &help)
{
    QSet<QString> out;
    // The lookbehind refuses a "--" inside a longer word or a run of dashes, while "(--name" still
    // counts. Hyphens belong to the name, so "--read-as" is taken whole and not as "--read".
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    for (auto it = option.globalMatch(help); it.hasNext();)
        out.insert(it.next().captured());
    return out;
}

// Exit codes the help names: "код выхода тогда 1", "с кодом 3", "exit code 2", and the
// indented lines of a "Коды выхода:" list ("  0  готово").
QSet<int> exitCodesIn(const QString &help)
{
    QSet<int> out;
    // For codes named in running text. The lookbehind keeps out words that merely end in "код",
    // and a space or colon must come before the digits, so "Кодировка 8" gives nothing.
    static const QRegularExpression code(
        QStringLiteral("(?:(?<!\\p{L})код(?:ом)?(?: выхода| возврата| завершения)?(?: тогда)?|exit (?:code|status))[ :]+(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = code.globalMatch(help); it.hasNext();)
        out.insert(it.next().captured(1).toInt());
    // Captures the run of indented lines right under the heading; the first line that starts
    // without a space or tab ends the list.
    static const QRegularExpression list(
        QStringLiteral("^(?:коды (?:выхода|возврата|завершения)|exit codes):\\n((?:[ \\t]+[^\\n]*\\n?)*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    // The number must be the first thing on its line with a blank after it: "  4  нет папки" gives
    // 4, while the continuation line "     и 7 файлов" gives nothing.
    static const QRegularExpression item(QStringLiteral("^[ \\t]+(\\d+)[ \\t]"), QRegularExpression::MultilineOption);
    for (auto it = list.globalMatch(help); it.hasNext();) {
        const QString body = it.next().captured(1);
        for (auto jt = item.globalMatch(body); jt.hasNext();)
            out.insert(jt.next().captured(1).toInt());
    }
    return out;
}

// Both fields are compared as plain text, so the two sources must spell a date alike:
// year-month-day, as Qt::ISODate writes it.
struct Release {
    QString version;
    QString date;
    bool operator==(const Release &o) const { return version == o.version && date == o.date; }
};

QString describe(const QList<Release> &list)
{
    QStringList out;
    for (const Release &r : list)
        out << r.version + QLatin1Char(' ') + r.date;
    return out.join(QStringLiteral(", "));
}

} // namespace

class TestPackaging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the function of the same name once for each row added here. The three Suplent
    // rows of a language check different help texts against one and the same page, which must
    // therefore cover all three.
    void manPagesNameEveryOptionAndExitCode_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("page");
        const QString man = QStringLiteral(SUPLENT_SOURCE_DIR "/packaging/man/");
        for (const QString &lang : {QStringLiteral("ru/man1/"), QStringLiteral("man1/")}) {
            const QString suplent = man + lang + QStringLiteral("Suplent.1");
            const QString supconv = man + lang + QStringLiteral("SupConv.1");
            QTest::addRow("%s Suplent --help", qPrintable(lang))
                << "Suplent" << QStringList{"--help"} << suplent;
            QTest::addRow("%s Suplent --group-from --help", qPrintable(lang))
                << "Suplent" << QStringList{"--group-from", "--help"} << suplent;
            QTest::addRow("%s Suplent --register --help", qPrintable(lang))
                << "Suplent" << QStringList{"--register", "--help"} << suplent;
            QTest::addRow("%s SupConv --help", qPrintable(lang)) << "SupConv" << QStringList{"--help"} << supconv;
        }
    }

    void manPagesNameEveryOptionAndExitCode()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, page);
        const QString help = programOutput(program, args);
        QVERIFY2(help.contains(QStringLiteral("--")), qPrintable(help));
        const QString man = manSource(page);
        QVERIFY2(!man.isEmpty(), qPrintable(page));

        const QString options = manSection(man, {QStringLiteral("ПАРАМЕТРЫ"), QStringLiteral("OPTIONS")});
        QVERIFY2(!options.isEmpty(), qPrintable(page + QStringLiteral(": no options section")));
        const QSet<QString> helpOptions = optionsIn(help);
        // The loop below would pass without checking anything if no option were recognised, so a
        // help text yielding fewer than three distinct names counts as unreadable.
        QVERIFY(helpOptions.size() >= 3);
        for (const QString &o : helpOptions) {
            // Each option is an entry of its own: a tagged paragraph that starts with it.
            const QRegularExpression entry(QStringLiteral("^\\.TP\\n\\.B[IR]? [^\\n]*(?<![\\w-])%1(?![\\w-])")
                                               .arg(QRegularExpression::escape(o)),
                                           QRegularExpression::MultilineOption);
            // The name may stand anywhere on the tag line, so "-h, --help" serves for --help, but
            // it must be whole: an entry for --read-as does not cover --read. The check goes one
            // way only; an option that the page has and the help lacks is not reported.
            QVERIFY2(entry.match(options).hasMatch(), qPrintable(page + QStringLiteral(" lacks ") + o));
        }

        const QString exits = manSection(man, {QStringLiteral("КОД ВОЗВРАТА"), QStringLiteral("EXIT STATUS")});
        QVERIFY2(!exits.isEmpty(), qPrintable(page + QStringLiteral(": no exit status section")));
        for (int code : exitCodesIn(help)) {
            // The code must fill the tag line to its end, so an entry for 12 does not pass for 1.
            const QRegularExpression entry(QStringLiteral("^\\.TP\\n\\.B %1\\n").arg(code),
                                           QRegularExpression::MultilineOption);
            QVERIFY2(entry.match(exits).hasMatch(),
                     qPrintable(page + QStringLiteral(" lacks exit code ") + QString::number(code)));
        }
    }

    // The test's own readers find what they look for, so that a help text they no longer
    // understand fails here rather than passing unchecked.
    void helpReadersFindOptionsAndExitCodes()
    {
        const QString help = QStringLiteral("  --pdf  файл\n  --read-as  версия (--no-such-thing)\n"
                                            "код выхода тогда 1; с кодом 3. Exit code 2. Кодировка 8.\n"
                                            "Коды выхода:\n  0  готово,\n  4  нет папки,\n     и 7 файлов\n"
                                            "  12 — другое\nЕщё 6 строк\n");
        // The extra parentheses are needed: commas inside braces would otherwise split the macro's
        // arguments.
        QCOMPARE(optionsIn(help), (QSet<QString>{"--pdf", "--read-as", "--no-such-thing"}));
        QCOMPARE(exitCodesIn(help), (QSet<int>{0, 1, 2, 3, 4, 12}));
    }

    // Both man pages of a program in both languages carry the version being released.
    void manPagesCarryTheVersion_data()
    {
        QTest::addColumn<QString>("page");
        const QString man = QStringLiteral(SUPLENT_SOURCE_DIR "/packaging/man/");
        for (const char *p : {"ru/man1/Suplent.1", "ru/man1/SupConv.1", "man1/Suplent.1", "man1/SupConv.1"})
            QTest::newRow(p) << man + QString::fromLatin1(p);
    }

    void manPagesCarryTheVersion()
    {
        QFETCH(QString, page);
        const QString man = readText(page);
        // The quotes are part of what is searched for, so a page carrying 1.2.1 does not pass for
        // 1.2. The SupConv pages carry the name Suplent here too. A page that cannot be read is
        // empty and fails as well.
        QVERIFY2(man.contains(QStringLiteral("\"Suplent ") + appinfo::versionText() + QLatin1Char('"')),
                 qPrintable(page));
    }

    // The AppStream release history is the Debian changelog's, newest first, and its
    // newest release is the program's own version (the build's too).
    void releaseHistoryFollowsTheChangelog()
    {
        const QString changelog = readText(QStringLiteral(SUPLENT_SOURCE_DIR "/debian/changelog"));
        QVERIFY(!changelog.isEmpty());
        QList<Release> fromChangelog;
        static const QRegularExpression head(QStringLiteral("^suplent \\(([^)]+)\\) [^;]+;"),
                                             QRegularExpression::MultilineOption);
        static const QRegularExpression trailer(QStringLiteral("^ -- [^<]+<[^>]+>  (.+)$"),
                                                QRegularExpression::MultilineOption);
        for (auto it = head.globalMatch(changelog); it.hasNext();) {
            const QRegularExpressionMatch h = it.next();
            // The search starts where the header ends, which pairs each version with the first
            // signature line below it.
            const QRegularExpressionMatch t = trailer.match(changelog, h.capturedEnd());
            QVERIFY2(t.hasMatch(), qPrintable(h.captured()));
            const QDateTime when = QDateTime::fromString(t.captured(1), Qt::RFC2822Date);
            QVERIFY2(when.isValid(), qPrintable(t.captured(1)));
            // The day is taken in UTC, not in the signer's zone: an entry signed at 01:30 +0300 on
            // 5 March counts as 4 March, and the metainfo must say the same.
            fromChangelog.append({h.captured(1), when.toUTC().date().toString(Qt::ISODate)});
        }
        // Two empty lists would compare equal below, and first() needs at least one element.
        QVERIFY(!fromChangelog.isEmpty());

        QFile metainfo(QStringLiteral(SUPLENT_SOURCE_DIR "/packaging/desktop/org.example.suplent.metainfo.xml"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QList<Release> fromMetainfo;
        QXmlStreamReader xml(&metainfo);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("release"))
                fromMetainfo.append({xml.attributes().value(QStringLiteral("version")).toString(),
                                     xml.attributes().value(QStringLiteral("date")).toString()});
        }
        // The loop also ends when the XML is malformed, since atEnd() turns true on an error.
        // Without this check a broken file would show up only as a shorter list.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Lists compare position by position, so the same releases in a different order fail too.
        QVERIFY2(fromMetainfo == fromChangelog,
                 qPrintable(QStringLiteral("metainfo: ") + describe(fromMetainfo) +
                            QStringLiteral("; changelog: ") + describe(fromChangelog)));

        QCOMPARE(fromChangelog.first().version, appinfo::versionText());
        const QString cmake = readText(QStringLiteral(SUPLENT_SOURCE_DIR "/CMakeLists.txt"));
        // The space after the version keeps 1.2 from matching 1.2.1; something must therefore
        // follow the version on that line of CMakeLists.txt.
        QVERIFY(cmake.contains(QStringLiteral("project(Suplent VERSION ") + appinfo::versionText() + QLatin1Char(' ')));
    }
};

QTEST_MAIN(TestPackaging)
#include "tst_packaging.moc"
