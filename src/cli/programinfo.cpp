/*
 * Answers the two questions that need neither a window nor a data file. The usage is put together
 * from the texts of the three modes, so a change in a mode's own help shows up here too, while the
 * list of exit codes is kept here by hand and must follow the modes.
 */
#include "cli/programinfo.h"

#include "cli/groupfromcommand.h"
#include "cli/registercommand.h"
#include "cli/sheetcommand.h"
#include "settings/programversion.h"

#include <QTextStream>

#include <cstring>

bool IsProgramInfoCommandLine(int argc, char **argv)
{
    // The count is tested first, so argv[1] exists when compared. With a further argument, as in
    // "--register --help", the answer is false and the question is left to the modes.
    return argc == 2
           && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0
               || std::strcmp(argv[1], "--version") == 0);
}

QString ProgramUsage()
{
    // The three texts go in through one arg() call, which does not look for place markers inside
    // the inserted texts.
    return QStringLiteral(
               "Использование: Suplent [ФАЙЛ_ДАННЫХ.sup]\n"
               "       Suplent --help | --version\n"
               "Открывает окно программы, а с именем файла данных — и этот файл (имя без «/» в начале\n"
               "берётся относительно текущей папки).\n"
               "  -h, --help  показать эту справку\n"
               "  --version   показать версию программы\n"
               "\n"
               "Без окна программы:\n"
               "\n%1\n%2\n%3\n"
               "Коды выхода:\n"
               "  0  готово (предупреждения о тексте, который не помещается на листе, код не меняют)\n"
               "  1  файл не удалось прочитать или записать, принтер не принял задание, в реестре\n"
               "     есть замечания проверки, или в системе нет кодировки Windows-1251\n"
               "  2  ошибка в параметрах командной строки\n"
               "  3  с --strict: текст листа не помещается в поля\n")
        .arg(SheetCommandUsage(), RegisterCommandUsage(), GroupFromCommandUsage());
}

int RunProgramInfoCommand(const QString &argument, QTextStream &out)
{
    // Any other argument prints the usage, "-h" and "--help" alike.
    if (argument == QLatin1String("--version"))
        out << VersionLine(QStringLiteral("Suplent")) << '\n';
    else
        out << ProgramUsage();
    out.flush();
    return 0;
}
