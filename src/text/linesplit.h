#pragma once
// Splitting a long text into the ruled lines of a blank, evening out line lengths.
#include <QString>
#include <QStringList>

// a / b rounded up, for either sign; 0 when b is 0.
int CeilDiv(int a, int b);

// Cuts `text` into lines of at most `width` characters at word boundaries (a word
// longer than the width stays whole). Returns longest length div shortest length,
// 0 when the shortest line is empty, 1 when no line results.
// A width below 1 is taken as 1, so the cut always ends.
int CutLines(const QString &text, int width, QStringList &lines);

// Fills `lines` with `text` spread over about `lineCount` lines of at most
// `maxWidth` characters; `tolerance` is the length difference between
// neighbouring lines that still counts as even. The result may hold more lines
// than `lineCount`. A maxWidth below 1 is taken as 1; a lineCount below 1 as 1.
void SplitToLines(const QString &text, int maxWidth, int lineCount, int tolerance, QStringList &lines);
