/*
 * Builds a register of documents from data files and writes it in the format that the output
 * name's extension selects. Parse settles everything that can be judged from the arguments alone,
 * including that extension, and the run relies on it later. The settings, grade list and date are
 * gathered into one BatchReading, with which the collected files are read into the register.
 * Findings are printed before the output is written, and they decide between the exit statuses 0
 * and 1 once the writing has succeeded.
 */
#include "cli/registercommand.h"
#include "batch/batchprint.h"
#include "document/grades.h"
#include "register/register.h"
#include "register/registeroutput.h"
#include "settings/programfiles.h"
#include "settings/settings.h"
#include "text/codepage.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstring>
#include <optional>

namespace {

QString Usage()
{
    return QStringLiteral(
        "Использование: Suplent --register РЕЕСТР.xlsx|РЕЕСТР.csv|РЕЕСТР.pdf [--recursive]\n"
        "               [--encoding cp1251|utf-8] [--settings ФАЙЛ.ini] ФАЙЛ_ДАННЫХ.sup|ПАПКА...\n"
        "Составляет реестр выданных документов (диплом, академическая справка, свидетельство):\n"
        "по строке на каждый документ, у которого заполнен номер или регистрационный номер.\n"
        "Каждый файл читается, как при открытии, вместе со своим файлом настроек.\n"
        "Вид реестра задаёт расширение: книга Excel (.xlsx, с листом «Проверка»), текст CSV\n"
        "(.csv, поля через «;») или PDF для печати (.pdf, лист A4 альбомной ориентации).\n"
        "  --recursive  брать файлы данных и из вложенных папок\n"
        "  --encoding   кодировка CSV: utf-8 (по умолчанию, с меткой BOM) или cp1251\n"
        "  --settings   файл настроек (по умолчанию Sup.ini, который читает окно программы)\n"
        "Замечания проверки (повторы и пропуски номеров, расхождения с приложением, пустые\n"
        "обязательные поля, невозможные даты, файлы, которые не являются файлами данных)\n"
        "выводятся в поток ошибок; код выхода тогда 1, но реестр всё равно записывается.\n");
}

// Parse refuses an empty value, so an empty string here means that the option was not given.
struct Options {
    QString out;
    QString encoding;
    QString settings;
    QStringList paths;
    bool recursive = false;
    bool help = false;
};

// Reads the arguments into `o` and returns the first mistake. The checks after the loop need the
// complete set, because options may come in any order, for instance --encoding before --register.
std::optional<QString> Parse(const QStringList &args, Options &o)
{
    bool positionalOnly = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Tested before the "--" below: after the first "--" even "--recursive", or another "--",
        // is a path.
        if (positionalOnly || !a.startsWith(QLatin1String("--"))) {
            o.paths << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            positionalOnly = true;
            continue;
        }
        QString name = a;
        std::optional<QString> inlineValue;
        // Splits at the first "=" only, so "--register=a=b.csv" names the file "a=b.csv".
        if (const qsizetype eq = a.indexOf(u'='); eq > 0) {
            name = a.left(eq);
            inlineValue = a.mid(eq + 1);
        }
        // Past the chain below this is never null: each branch sets it, goes on to the next
        // argument or returns.
        QString *value = nullptr;
        if (name == QLatin1String("--register"))
            value = &o.out;
        else if (name == QLatin1String("--encoding"))
            value = &o.encoding;
        else if (name == QLatin1String("--settings"))
            value = &o.settings;
        else if (name == QLatin1String("--recursive") || name == QLatin1String("--help")) {
            if (inlineValue)
                return QStringLiteral("Параметр «%1» не принимает значения.").arg(name);
            (name == QLatin1String("--help") ? o.help : o.recursive) = true;
            continue;
        } else {
            return QStringLiteral("Неизвестный параметр «%1».").arg(a);
        }
        if (inlineValue) {
            *value = *inlineValue;
        } else {
            // The next argument is taken as the value even if it starts with "--".
            if (i + 1 >= args.size())
                return QStringLiteral("Для параметра «%1» не указано значение.").arg(name);
            *value = args[++i];
        }
        if (value->isEmpty())
            return QStringLiteral("Для параметра «%1» указано пустое значение.").arg(name);
    }
    // Comes before the checks for missing options, so that --help works alone.
    if (o.help)
        return std::nullopt;
    if (o.out.isEmpty())
        return QStringLiteral("Не указан файл реестра (--register).");
    // Refusing an unknown extension now lets the run dereference the format later, and stops it
    // before any data file is read.
    const std::optional<RegisterFormat> format = RegisterFormatOf(o.out);
    if (!format)
        return QStringLiteral("Файл реестра «%1» должен иметь расширение .xlsx, .csv или .pdf.").arg(o.out);
    if (!o.encoding.isEmpty()) {
        if (*format != RegisterFormat::Csv)
            return QStringLiteral("Параметр «--encoding» служит только для CSV.");
        // Compared in lower case, so "CP1251" passes. The option itself keeps its spelling for the
        // message, and the run lowers it again before choosing.
        const QString e = o.encoding.toLower();
        if (e != QLatin1String("cp1251") && e != QLatin1String("windows-1251") && e != QLatin1String("utf-8")
            && e != QLatin1String("utf8"))
            return QStringLiteral("Неизвестная кодировка «%1». Кодировки: utf-8, cp1251.").arg(o.encoding);
    }
    if (o.paths.isEmpty())
        return QStringLiteral("Не указаны файлы данных или папки.");
    return std::nullopt;
}

} // namespace

QString RegisterCommandUsage()
{
    return Usage();
}

// Stops at "--", since what follows are paths, and a file may itself be called "--register". The
// 11 characters compared are "--register=" with its equals sign, so a longer option name that
// merely begins with "--register" does not match.
bool IsRegisterCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--register") == 0 || std::strncmp(argv[i], "--register=", 11) == 0)
            return true;
    }
    return false;
}

int RunRegisterCommandLine(int argc, char **argv)
{
    // No window is shown, so no display is needed (the PDF still needs fonts).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform while this object is constructed, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunRegisterCommand(args, QCoreApplication::applicationDirPath(), QDate::currentDate(), out, err);
}

// Takes the date and the streams from the caller, so the work depends on neither the clock nor the
// process's own output.
int RunRegisterCommand(const QStringList &arguments, const QString &programDir, const QDate &today, QTextStream &out,
                       QTextStream &err)
{
    Options o;
    if (const auto mistake = Parse(arguments, o)) {
        err << *mistake << "\n\n" << Usage();
        err.flush();
        return 2;
    }
    if (o.help) {
        out << Usage();
        out.flush();
        return 0;
    }
    if (!cp1251::available()) {
        err << QStringLiteral("В этой системе нет кодировки Windows-1251: файлы данных не могут быть прочитаны.\n");
        err.flush();
        return 1;
    }
    BatchReading reading;
    const QString settingsFile = o.settings.isEmpty() ? ProgramSettingsFile(programDir) : o.settings;
    const QFileInfo settingsInfo(settingsFile);
    // Only a file named with --settings stops the run when it cannot be read; the default name
    // goes to LoadSettings unchecked.
    if (!o.settings.isEmpty() && (!settingsInfo.isFile() || !settingsInfo.isReadable())) {
        err << QStringLiteral("Не удалось прочитать файл настроек «%1».\n").arg(settingsInfo.absoluteFilePath());
        err.flush();
        return 1;
    }
    LoadSettings(reading.settings, settingsFile, true, programDir);
    reading.programDir = programDir;
    reading.grades = LoadGradeList(programDir);
    reading.today = today;

    const QStringList files = CollectDataFiles(o.paths, o.recursive);
    // Ends before the output is touched, so a wrong folder does not replace an earlier register
    // with an empty one.
    if (files.isEmpty()) {
        err << QStringLiteral("Не найдено ни одного файла данных (*.sup).\n");
        err.flush();
        return 1;
    }
    const Register reg = BuildRegister(files, reading);
    for (const RegisterFinding &f : reg.findings)
        err << RegisterFindingText(f) << '\n';
    // Flushed before the output is written, so the findings are out even if the writing fails.
    err.flush();

    QString error;
    bool written = false;
    // Parse has refused names without a known format, so the optional holds a value.
    switch (*RegisterFormatOf(o.out)) {
    case RegisterFormat::Xlsx: written = WriteRegisterXlsx(reg, o.out, &error); break;
    case RegisterFormat::Pdf: written = WriteRegisterPdf(reg, o.out, today, &error); break;
    case RegisterFormat::Csv: {
        const QString e = o.encoding.toLower();
        // Anything but the two Windows-1251 names, including no --encoding at all, gives UTF-8
        // with a byte order mark.
        const CsvEncoding encoding = e == QLatin1String("cp1251") || e == QLatin1String("windows-1251")
                                         ? CsvEncoding::Windows1251
                                         : CsvEncoding::Utf8WithBom;
        written = WriteRegisterCsv(reg, o.out, encoding, &error);
        break;
    }
    }
    if (!written) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    out << QStringLiteral("Реестр «%1»: файлов %2, документов %3, замечаний %4.\n")
               .arg(QFileInfo(o.out).absoluteFilePath())
               .arg(reg.files)
               .arg(reg.documents.size())
               .arg(reg.findings.size());
    out.flush();
    // Findings give 1 although the register was written, so a script cannot take 1 alone to mean
    // that there is no output file.
    return reg.findings.empty() ? 0 : 1;
}
