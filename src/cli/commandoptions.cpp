/*
 * Fills the targets that a mode's option table points at, then turns the outcome into an exit
 * status. Parsing stops at the first mistake, so targets named earlier in the line are already
 * written when its message comes back. The second function takes that result and the mode's help
 * flag and decides whether the mode ends or goes on.
 */
#include "cli/commandoptions.h"

#include <QTextStream>

std::optional<QString> ParseCommandOptions(const QStringList &arguments, std::initializer_list<CommandOption> options,
                                           OptionSpelling spelling, QStringList *files)
{
    const bool full = spelling == OptionSpelling::Full;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Tested before the "--" below, so a second "--" counts as a file name.
        if (full && (optionsEnded || !a.startsWith(QLatin1String("--")))) {
            if (files)
                *files << a;
            continue;
        }
        if (full && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name = a;
        std::optional<QString> inlineValue;
        // Splits at the first "=": "--pdf=a=b.pdf" gives "--pdf" and "a=b.pdf". In Plain nothing
        // is split, so "--name=x" is looked up whole.
        if (const qsizetype eq = a.indexOf(u'='); full && eq > 0) {
            name = a.left(eq);
            inlineValue = a.mid(eq + 1);
        }
        const CommandOption *option = nullptr;
        for (const CommandOption &o : options)
            if (name == QLatin1String(o.name))
                option = &o;
        if (!option)
            return QStringLiteral("Неизвестный параметр «%1».").arg(a);

        // An entry with no flag must have `value` set, since it is dereferenced below.
        if (option->flag) {
            if (inlineValue)
                return QStringLiteral("Параметр «%1» не принимает значения.").arg(name);
            *option->flag = true;
            continue;
        }
        if (inlineValue) {
            *option->value = *inlineValue;
        } else {
            if (i + 1 >= arguments.size())
                return full ? QStringLiteral("Для параметра «%1» не указано значение.").arg(name)
                            : QStringLiteral("После «%1» нужно значение.").arg(name);
            *option->value = arguments[++i];
        }
        // `i` is already on the value for "--name VALUE", and still on the whole argument for
        // "--name=VALUE".
        if (option->argument)
            *option->argument = i;
        if (full && option->value->isEmpty())
            return QStringLiteral("Для параметра «%1» указано пустое значение.").arg(name);
    }
    return std::nullopt;
}

std::optional<int> AnswerCommandOptions(const std::optional<QString> &mistake, bool help, const QString &usage,
                                        QTextStream &out, QTextStream &err)
{
    // A mistake outranks --help when both are present.
    if (mistake) {
        err << *mistake << "\n\n" << usage;
        err.flush();
        return 2;
    }
    if (help) {
        out << usage;
        out.flush();
        return 0;
    }
    return std::nullopt;
}
