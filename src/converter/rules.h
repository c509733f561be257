#pragma once
// The line rules that rewrite one data file of an older program version into
// the current layout. A data file is handled as plain bytes: lines are never
// decoded, so every byte of a line (NUL, byte 26, 0x80..0xFF) survives.
#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace supconv {

// The program versions whose files can be converted; t is the number shown in
// brackets in the version list (1 = "Версия 4.1.2" ... 7 = "Версия 5.0.2.367").
inline constexpr int FirstVersion = 1;
inline constexpr int LastVersion = 7;

// Views into a file's bytes, one per line, without their line ends.
using LineViews = std::vector<QByteArrayView>;

// Splits at CR LF, LF or a lone CR. A break at the very end does not start
// another line, so "a\r\n" is one line and an empty text has none.
void SplitLines(QByteArrayView data, LineViews &lines);

enum class StepKind { Copy, Insert, Skip };
struct Step {
    StepKind kind;
    int count;
};

// The steps that rewrite a file of version t (1..6), with `gridLines` rows in
// the page-2 grid. Empty for any other t.
std::vector<Step> StepsForVersion(int version, int gridLines);

// Fewest lines a source of version t must have to be converted at all.
int MinimumLines(int version);

// Builds the converted file: every output line followed by CR LF. Returns false
// (and leaves `out` empty) when the source is too short for its rule or t is
// not a known version. A copy block that runs past the end of the source adds
// nothing, and neither does any later copy; later inserts still add their lines.
bool ConvertLines(const LineViews &source, int version, int gridLines, QByteArray &out);

} // namespace supconv
