/*
 * Breaks text into lines at spaces and evens out their lengths. SplitToLines derives a trial width
 * from the text length, has CutLines fill lines greedily at it, and acts on the length ratio
 * returned: from 4 up, lines may be recut or merged, and the last two are joined if they fit. A
 * result with too many lines is finally replaced by a plain cut at the full width.
 */
#include "text/linesplit.h"

#include <algorithm>
#include <cmath>

int CeilDiv(int a, int b)
{
    if (b == 0)
        return 0;
    const long long q = (long long)a / b;
    // The remainder takes the sign of a: 7 / 2 gives 3 rest 1 and becomes 4, while -7 / 2 gives -3
    // rest -1 and stays -3.
    const long long r = (long long)a % b;
    // Round up when there is a remainder and the exact quotient is positive.
    if (r != 0 && ((r > 0) == (b > 0)))
        return int(q + 1);
    return int(q);
}

int CutLines(const QString &text, int width, QStringList &lines)
{
    lines.clear();
    const qsizetype w = std::max(width, 1);
    QString rest = text;
    while (rest.size() > w) {
        QString piece = rest.left(w);
        rest = rest.mid(w);
        if (piece.back() == u' ') {
            piece.chop(1);
        } else if (rest.front() == u' ') {
            rest.remove(0, 1);
        } else {
            // The cut fell inside a word, so its first part goes back to rest: "ab cde" at width 4
            // yields "ab" and leaves "cde". A space at index 0 also leaves head empty; it is
            // dropped and the word after it is taken whole.
            const qsizetype lastSpace = piece.lastIndexOf(u' ');
            const QString tail = lastSpace < 0 ? piece : piece.mid(lastSpace + 1);
            const QString head = lastSpace < 0 ? QString() : piece.left(lastSpace);
            if (!head.isEmpty()) {
                piece = head;
                rest = tail + rest;
            } else {
                // A word longer than the width stays whole on its line; the
                // space after it opens the next line.
                const QString joined = tail + rest;
                const qsizetype firstSpace = joined.indexOf(u' ');
                piece = firstSpace < 0 ? joined : joined.left(firstSpace);
                rest = firstSpace < 0 ? QString() : joined.mid(firstSpace);
            }
        }
        lines.append(piece);
    }
    if (!rest.isEmpty())
        lines.append(rest);

    if (lines.isEmpty())
        return 1;
    qsizetype longest = 0;
    qsizetype shortest = lines.front().size();
    for (const QString &line : lines) {
        longest = std::max(longest, line.size());
        shortest = std::min(shortest, line.size());
    }
    // Whole division: 11 and 3 give 3. The 0 for an empty line keeps SplitToLines from
    // rebalancing.
    return shortest == 0 ? 0 : int(longest / shortest);
}

namespace {

int roundTimes(double factor, int a) { return int(std::lround(factor * a)); }

void lengths(const QStringList &lines, int &longest, int &shortest)
{
    longest = 0;
    shortest = lines.isEmpty() ? 0 : int(lines.front().size());
    for (const QString &line : lines) {
        longest = std::max(longest, int(line.size()));
        shortest = std::min(shortest, int(line.size()));
    }
}

// Expects lines to hold the cut at W, which is why recut skips that width. The cases are tried in
// order and the first that applies ends the work.
void rebalance(const QString &text, int A, int W, int B, int C, int L, int N, QStringList &lines)
{
    auto recut = [&](int width) {
        if (width != W)
            CutLines(text, width, lines);
    };
    if (lines.size() > B) {
        if (W < A)
            recut(A);
        return;
    }
    int longest = 0;
    int shortest = 0;
    lengths(lines, longest, shortest);
    int jumps = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (std::abs(int(lines.at(i).size()) - int(lines.at(i - 1).size())) > C)
            ++jumps;
    if (jumps > 1) {
        // CutLines raises a width below 1 to 1, so a small A needs no check here.
        recut(A - 3);
        return;
    }
    if (lines.size() > N) {
        if (longest > 0.67 * A) {
            recut(A - 3);
            return;
        }
        QStringList merged;
        merged.append(lines.front());
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const qsizetype space = line.indexOf(u' ');
            const QString word = space < 0 ? line : line.left(space);
            // Just the first word moves up, and the remainder becomes the line the next word is
            // tried against. With A = 10, "abc" and "de fghi" become "abc de" and "fghi".
            if (merged.back().size() + 1 + word.size() <= A) {
                merged.back() += u' ' + word;
                if (space >= 0) {
                    const QString remainder = line.mid(space + 1);
                    if (!remainder.isEmpty())
                        merged.append(remainder);
                }
            } else {
                merged.append(line);
            }
        }
        if (!merged.isEmpty())
            lines = merged;
        return;
    }
    if (longest - shortest > C) {
        int W2 = (longest + shortest) / 2 + 1;
        // Lengths 20 and 5 give W2 = 13; three such lines offer 39 places, so the recut needs a
        // text shorter than that.
        if (qsizetype(lines.size()) * W2 > L) {
            W2 = std::min(W2, A);
            recut(W2);
        }
    }
}

void joinLast(int A, QStringList &lines)
{
    const qsizetype n = lines.size();
    if (n >= 2 && lines.at(n - 2).size() + 1 + lines.at(n - 1).size() <= A) {
        lines[n - 2] += u' ' + lines.at(n - 1);
        lines.removeLast();
    }
}

} // namespace

void SplitToLines(const QString &text, int maxWidth, int lineCount, int tolerance, QStringList &lines)
{
    const int A = std::max(maxWidth, 1);
    const int B = std::max(lineCount, 1);
    const int C = tolerance;
    const int L = int(std::min<qsizetype>(text.size(), 1 << 30));
    const int N = CeilDiv(L, A);

    int W;
    if (B < N) {
        W = A;
    } else if (N == 0) {
        W = A; // empty text: nothing to spread
    } else {
        // Average fill plus 2: with A = 40, 100 characters give N = 3 and W = 35. Ten characters
        // would give 12, below 0.67 of A, so W becomes 32.
        W = L / N + 2;
        if (W > A) {
            W = A;
        } else if (W <= 0.67 * A) {
            W = roundTimes(0.8, A);
            if (W > A)
                W = roundTimes(0.67, A);
        }
    }

    const int ratio = CutLines(text, W, lines);
    if (ratio >= 4) {
        rebalance(text, A, W, B, C, L, N, lines);
        joinLast(A, lines);
    }
    // A narrower recut can add lines, so the evened result survives only within both limits.
    if (lines.size() > B || lines.size() > N)
        CutLines(text, A, lines);
}
