#pragma once
// The options of a command-line mode, read by one parser for every mode.
//
// Two spellings exist, as the modes were first given:
//   Full   "--name VALUE" or "--name=VALUE"; an empty value is refused; a flag takes no
//          value; every argument that does not start with "--" is a file or folder, and so
//          is everything after "--".
//   Plain  "--name VALUE" only, any value; every argument must be an option.
// An option given twice keeps its last value. Messages are the modes' own (Russian).
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

class QTextStream;

enum class OptionSpelling { Full, Plain };

struct CommandOption {
    const char *name;                  // "--pdf"
    QString *value = nullptr;          // an option with a value, or
    bool *flag = nullptr;              // a flag, set when given
    qsizetype *argument = nullptr;     // when set: the index of the argument that held the value
};

// Reads `arguments` (without the program's name) into the options' targets and, with
// Full, the other arguments into `files`. Returns the message for the first mistake.
std::optional<QString> ParseCommandOptions(const QStringList &arguments, std::initializer_list<CommandOption> options,
                                           OptionSpelling spelling, QStringList *files = nullptr);

// What every mode does with the outcome of its parsing: a mistake is told on `err`,
// followed by the usage text (exit status 2); --help prints the usage on `out` (exit
// status 0). Returns the exit status when the mode stops here, nullopt to go on.
std::optional<int> AnswerCommandOptions(const std::optional<QString> &mistake, bool help, const QString &usage,
                                        QTextStream &out, QTextStream &err);
