#pragma once
// The folder walk of SupConv: every matching data file of an input folder
// (and, when asked, of its sub-folders) is converted into the same place of a
// mirrored output tree. No widgets here; the window and the command line both
// drive this.
#include "converter/rules.h"

#include <QString>

#include <functional>

namespace supconv {

// The texts the user is shown before a walk.
inline constexpr char16_t MsgInputMissing[] = u"Указанный каталог с файлами отсутствует!";
inline constexpr char16_t MsgOutputExists[] = u"Указанный каталог для записи существует! Продолжить?";

// The data files' extension pattern.
inline constexpr char16_t DataFilePattern[] = u".sup";

// The output folder proposed for an input folder: its text followed by ".New".
inline QString DefaultOutputFolder(const QString &inputFolder)
{
    return inputFolder + QStringLiteral(".New");
}

struct ConversionRequest {
    QString inputFolder;
    QString outputFolder;
    bool recursive = true;
    int version = LastVersion;
    int gridLines = 54;
    QString pattern = QString::fromUtf16(DataFilePattern);
};

struct ConversionResult {
    int converted = 0;    // written with the converted lines
    int writtenEmpty = 0; // too short for the rule: written as an empty file
    int keptShort = 0;    // too short, and the output would have replaced the source itself: left alone
    int errors = 0;       // a failure ends the walk, so this is 0 or 1
    QString errorMessage; // for the user, naming the file or folder; empty without error

    int filesDone() const { return converted + writtenEmpty + keptShort; }
};

// Called after every file taken, with the number of files done so far.
using ProgressCallback = std::function<void(int filesDone)>;

// True when a file of this name is taken for the pattern: the extensions listed
// in the pattern (each after one of " ", "*", ".", ";") are compared exactly,
// case included, with the text after the name's last "."; a name of 4
// characters or fewer, or without ".", has no extension. A pattern whose text
// after its last "." is "*" or empty takes every file.
bool FileNameMatches(const QString &name, const QString &pattern);

// Runs one complete walk. The output folder is created even when nothing is
// converted. An output folder inside the input folder is never walked into,
// and a source too short for its rule is never replaced by an empty file.
// The first failure (a folder that cannot be read or created, a file that
// cannot be read or written) ends the walk; files written before it are
// complete, and no file is ever left half written.
ConversionResult RunConversion(const ConversionRequest &request, const ProgressCallback &progress = {});

} // namespace supconv
