#include "converter/commandline.h"

#include "converter/supsettings.h"
#include "converter/walk.h"
#include "settings/programfiles.h"
#include "text/strings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace supconv {

namespace {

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

int RunCommandLine(const QStringList &arguments, const QString &programFolder, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Конвертирует файлы данных (*.sup) прежних версий программы."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    const QCommandLineOption inOption(QStringLiteral("in"), QStringLiteral("Каталог файлов до конвертации."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Каталог файлов после конвертации (по умолчанию DIR.New)."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption fromOption(
        QStringLiteral("from"),
        QStringLiteral("Версия исходных файлов: 1 - 4.1.2, 2 - 4.2.2, 3 - 4.2.3.338, 4 - 4.2.3.340, "
                       "5 - 4.2.3.344, 6 - \"Истина где-то рядом\", 7 - 5.0.2.367."),
        QStringLiteral("N"));
    const QCommandLineOption noRecursive(QStringLiteral("no-recursive"), QStringLiteral("Не заходить в подкаталоги."));
    const QCommandLineOption yes(QStringLiteral("yes"),
                                 QStringLiteral("Продолжать, если каталог для записи уже существует."));
    parser.addOptions({help, inOption, outOption, fromOption, noRecursive, yes});

    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n' << parser.helpText();
        err.flush();
        return ExitBadArguments;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        out.flush();
        return ExitOk;
    }
    QStringList problems;
    if (!parser.positionalArguments().isEmpty())
        problems << QStringLiteral("Лишние аргументы: %1").arg(parser.positionalArguments().join(u' '));
    if (!parser.isSet(inOption) || parser.value(inOption).isEmpty())
        problems << QStringLiteral("Не указан каталог файлов до конвертации (--in).");
    if (parser.isSet(outOption) && parser.value(outOption).isEmpty())
        problems << QStringLiteral("Не указан каталог файлов после конвертации (--out).");
    bool versionOk = false;
    const int version = parser.value(fromOption).toInt(&versionOk);
    if (!versionOk || version < FirstVersion || version > LastVersion)
        problems << QStringLiteral("Версия исходных файлов (--from) должна быть числом от %1 до %2.")
                        .arg(FirstVersion)
                        .arg(LastVersion);
    if (!problems.isEmpty()) {
        err << problems.join(u'\n') << '\n' << parser.helpText();
        err.flush();
        return ExitBadArguments;
    }

    ConversionRequest request;
    request.inputFolder = parser.value(inOption);
    request.outputFolder = parser.isSet(outOption) ? parser.value(outOption) : DefaultOutputFolder(request.inputFolder);
    request.recursive = !parser.isSet(noRecursive);
    request.version = version;
    request.gridLines = ReadConverterSettings(ProgramSettingsFile(programFolder)).gridLines;

    if (!QFileInfo(request.inputFolder).isDir()) {
        err << QString::fromUtf16(MsgInputMissing) << " (" << request.inputFolder << ")\n";
        err.flush();
        return ExitFailed;
    }
    if (QFileInfo(request.outputFolder).isDir() && !parser.isSet(yes)) {
        err << QString::fromUtf16(MsgOutputExists) << ' ' << QStringLiteral("Нет (ответ «Да»: --yes).") << " ("
            << request.outputFolder << ")\n";
        err.flush();
        return ExitFailed;
    }

    const ConversionResult result = RunConversion(request);
    if (result.errors > 0)
        err << result.errorMessage << '\n';
    err.flush();
    out << summaryLine(result) << '\n';
    out.flush();
    return result.errors > 0 ? ExitFailed : ExitOk;
}

} // namespace supconv
