/*
 * Turns the program's arguments into one conversion request, runs it and reports the outcome
 * through the exit status. RunCommandLine has Parse fill an Options, answers help and version
 * requests, then gathers the complaints about the values so that they appear together, followed by
 * the usage text. Next it builds the request, with the grid size taken from the settings, and
 * checks both folders before it calls RunConversion. The result comes back as counters that become
 * one summary line on `out`, while mistakes and failures go to `err`.
 */
#include "converter/commandline.h"

#include "converter/supsettings.h"
#include "converter/walk.h"
#include "settings/programfiles.h"
#include "settings/programversion.h"
#include "text/strings.h"

#include <QFileInfo>

#include <optional>

namespace supconv {

namespace {

// Each arg() call fills the lowest-numbered marker still left, so the order of the calls must
// match the order of the labels.
QString summaryLine(const ConversionResult &result)
{
    return QStringLiteral("Преобразовано файлов: %1; записано пустыми (слишком короткие): %2; "
                          "оставлено без изменений (слишком короткие): %3; ошибок: %4")
        .arg(result.converted)
        .arg(result.writtenEmpty)
        .arg(result.keptShort)
        .arg(result.errors);
}

} // namespace

// Printed for --help and after a mistake in the arguments. The version list, the default output
// folder and the exit codes are plain text here, so a change to the version range,
// DefaultOutputFolder or ExitCode has to be repeated by hand.
QString Usage()
{
    return QStringLiteral(
        "Использование: SupConv --in КАТАЛОГ --from N [--out КАТАЛОГ] [--no-recursive] [--yes]\n"
        "       SupConv --help | --version\n"
        "       SupConv (без параметров: окно программы)\n"
        "Преобразует файлы данных (*.sup), записанные прежними версиями программы Suplent,\n"
        "в нынешний формат без окна программы. Каждый файл каталога записывается\n"
        "преобразованным в каталог для записи, повторяя дерево вложенных каталогов;\n"
        "исходные файлы не изменяются. Число строк второй страницы берётся из Sup.ini,\n"
        "который читает программа Suplent.\n"
        "  --in КАТАЛОГ    каталог файлов до конвертации\n"
        "  --out КАТАЛОГ   каталог файлов после конвертации (по умолчанию КАТАЛОГ.New)\n"
        "  --from N        версия исходных файлов: 1 — 4.1.2, 2 — 4.2.2, 3 — 4.2.3.338,\n"
        "                  4 — 4.2.3.340, 5 — 4.2.3.344, 6 — «Истина где-то рядом», 7 — 5.0.2.367\n"
        "  --no-recursive  не заходить во вложенные каталоги\n"
        "  --yes           продолжать, если каталог для записи уже существует\n"
        "  -h, --help      показать эту справку\n"
        "  --version       показать версию программы\n"
        "Коды выхода:\n"
        "  0  файлы преобразованы (или показана справка либо версия)\n"
        "  1  каталога с файлами нет, каталог для записи уже существует (без --yes),\n"
        "     файл или каталог не удалось записать, или не удалось открыть окно программы\n"
        "  2  ошибка в параметрах командной строки\n");
}

namespace {

// What Parse found, before the values are checked. outSet tells a missing --out, which gets the
// default folder, from an empty one such as "--out=", which is refused.
struct Options {
    QString in;
    QString out;
    QString from;
    bool inSet = false;
    bool outSet = false;
    bool fromSet = false;
    bool noRecursive = false;
    bool yes = false;
    bool help = false;
    bool version = false;
    QStringList positional;
};

// "--name VALUE" and "--name=VALUE"; everything after "--" is a positional argument.
std::optional<QString> Parse(const QStringList &args, Options &o)
{
    bool optionsEnd = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // A lone "-" is positional. This test stands before the one for "--", so a second "--" is
        // positional too.
        if (optionsEnd || !a.startsWith(u'-') || a == u"-") {
            o.positional << a;
            continue;
        }
        if (a == u"--") {
            optionsEnd = true;
            continue;
        }
        // The split is at the first '=': "--in=a=b" gives the name "--in" and the value "a=b", and
        // "--in=" gives an empty value that still counts as given.
        const qsizetype eq = a.indexOf(u'=');
        const QString name = eq > 0 ? a.left(eq) : a;
        std::optional<QString> inlineValue;
        if (eq > 0)
            inlineValue = a.mid(eq + 1);
        // An option with a value sets the first two pointers, a switch only the third. A new
        // option with a value needs both, since both are written through at the end of the loop.
        QString *valueTarget = nullptr;
        bool *setTarget = nullptr;
        bool *flagTarget = nullptr;
        if (name == u"--in") {
            valueTarget = &o.in;
            setTarget = &o.inSet;
        } else if (name == u"--out") {
            valueTarget = &o.out;
            setTarget = &o.outSet;
        } else if (name == u"--from") {
            valueTarget = &o.from;
            setTarget = &o.fromSet;
        } else if (name == u"--no-recursive") {
            flagTarget = &o.noRecursive;
        } else if (name == u"--yes") {
            flagTarget = &o.yes;
        } else if (name == u"--help" || name == u"-h") {
            flagTarget = &o.help;
        } else if (name == u"--version") {
            flagTarget = &o.version;
        } else {
            return QStringLiteral("Неизвестный параметр «%1».").arg(a);
        }
        if (flagTarget) {
            if (inlineValue)
                return QStringLiteral("Параметр «%1» не принимает значения.").arg(name);
            *flagTarget = true;
            continue;
        }
        if (inlineValue) {
            *valueTarget = *inlineValue;
        } else {
            // The next argument is taken whatever it looks like, so "--in --yes" makes "--yes" the
            // folder name. ++i keeps the loop from reading it again as an option.
            if (i + 1 >= args.size())
                return QStringLiteral("Для параметра «%1» не указано значение.").arg(name);
            *valueTarget = args.at(++i);
        }
        *setTarget = true;
    }
    // No value means success; a returned string is the message for the user.
    return std::nullopt;
}

} // namespace

int RunCommandLine(const QStringList &arguments, const QString &programFolder, QTextStream &out, QTextStream &err)
{
    Options o;
    // A mistake in parsing wins over --help: an unknown option beside it still ends with
    // ExitBadArguments.
    if (const auto mistake = Parse(arguments, o)) {
        err << *mistake << "\n\n" << Usage();
        err.flush();
        return ExitBadArguments;
    }
    if (o.help) {
        out << Usage();
        out.flush();
        return ExitOk;
    }
    if (o.version) {
        out << VersionLine(QStringLiteral("SupConv")) << '\n';
        out.flush();
        return ExitOk;
    }
    QStringList problems;
    if (!o.positional.isEmpty())
        problems << QStringLiteral("Лишние аргументы: %1").arg(o.positional.join(u' '));
    if (!o.inSet || o.in.isEmpty())
        problems << QStringLiteral("Не указан каталог файлов до конвертации (--in).");
    if (o.outSet && o.out.isEmpty())
        problems << QStringLiteral("Не указан каталог файлов после конвертации (--out).");
    bool versionOk = false;
    // toInt fails on an empty text as well as on "3x", so a missing --from gets the same message
    // as a wrong number.
    const int version = o.from.toInt(&versionOk);
    if (!versionOk || version < FirstVersion || version > LastVersion)
        problems << QStringLiteral("Версия исходных файлов (--from) должна быть числом от %1 до %2.")
                        .arg(FirstVersion)
                        .arg(LastVersion);
    if (!problems.isEmpty()) {
        err << problems.join(u'\n') << "\n\n" << Usage();
        err.flush();
        return ExitBadArguments;
    }

    ConversionRequest request;
    request.inputFolder = o.in;
    request.outputFolder = o.outSet ? o.out : DefaultOutputFolder(request.inputFolder);
    request.recursive = !o.noRecursive;
    request.version = version;
    // For versions 1 to 6 this number sets the last copy step of StepsForVersion, 3 * gridLines
    // lines: 20 grid lines make it 60.
    request.gridLines = ReadConverterSettings(ProgramSettingsFile(programFolder)).gridLines;

    if (!QFileInfo(request.inputFolder).isDir()) {
        err << QString::fromUtf16(MsgInputMissing) << " (" << request.inputFolder << ")\n";
        err.flush();
        return ExitFailed;
    }
    // There is nobody to ask here, so an existing output folder counts as the answer "no" unless
    // --yes was given.
    if (QFileInfo(request.outputFolder).isDir() && !o.yes) {
        err << QString::fromUtf16(MsgOutputExists) << ' ' << QStringLiteral("Нет (ответ «Да»: --yes).") << " ("
            << request.outputFolder << ")\n";
        err.flush();
        return ExitFailed;
    }

    // One failed file is enough for ExitFailed, yet the summary is still printed, since other
    // files may have been converted.
    const ConversionResult result = RunConversion(request);
    if (result.errors > 0)
        err << result.errorMessage << '\n';
    err.flush();
    out << summaryLine(result) << '\n';
    out.flush();
    return result.errors > 0 ? ExitFailed : ExitOk;
}

} // namespace supconv
