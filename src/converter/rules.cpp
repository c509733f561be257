#include "converter/rules.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace supconv {

void SplitLines(QByteArrayView data, LineViews &lines)
{
    lines.clear();
    const char *const begin = data.data();
    const char *const end = begin + data.size();
    const char *start = begin;  // of the line being read
    const char *p = begin;      // where the search for breaks goes on
    // A break ends the line from `start`; a CR LF is one break.
    const auto lineBreak = [&](const char *at) {
        lines.emplace_back(start, at - start);
        start = at + 1;
        if (*at == '\r' && start < end && *start == '\n')
            ++start;
    };
#if defined(__SSE2__)
    // Lines are short: the breaks of sixteen bytes are found at once.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        while (mask != 0) {
            const char *at = p + __builtin_ctz(mask);
            mask &= mask - 1;
            if (at >= start)  // not the LF of a CR LF already taken
                lineBreak(at);
        }
    }
    p = std::max(p, start);
#endif
    for (; p < end; ++p) {
        if (*p == '\n' || *p == '\r') {
            lineBreak(p);
            p = start - 1;
        }
    }
    if (start < end)
        lines.emplace_back(start, end - start);
}

namespace {

// One row per step of the rewrite; the counts are for t = 1..6, 0 meaning the
// step does nothing for that version. The last step copies the page-2 grid
// (three lines per row) and is added separately.
struct Row {
    StepKind kind;
    std::array<int, 6> count;
};

constexpr Row kRows[] = {
    {StepKind::Copy, {30, 30, 30, 30, 30, 30}},
    {StepKind::Copy, {5, 5, 5, 5, 5, 5}},
    {StepKind::Insert, {2, 2, 2, 2, 2, 0}},
    {StepKind::Copy, {46, 46, 46, 46, 46, 46}},
    {StepKind::Insert, {3, 3, 2, 0, 0, 0}},
    {StepKind::Copy, {4, 4, 5, 7, 0, 5}},
    {StepKind::Skip, {0, 0, 0, 0, 0, 2}},
    {StepKind::Copy, {5, 5, 5, 5, 5, 5}},
    {StepKind::Copy, {0, 0, 0, 0, 0, 4}},
    {StepKind::Insert, {2, 2, 2, 2, 2, 2}},
    {StepKind::Copy, {35, 35, 35, 35, 35, 35}},
    {StepKind::Insert, {1, 1, 1, 1, 0, 0}},
    {StepKind::Copy, {2, 2, 2, 2, 2, 2}},
    {StepKind::Insert, {2, 2, 1, 1, 0, 0}},
    {StepKind::Copy, {4, 4, 5, 7, 0, 0}},
    {StepKind::Copy, {118, 118, 118, 118, 118, 118}},
    {StepKind::Copy, {123, 123, 123, 123, 123, 123}},
};

// Version 5.0.2.367 files lack one line at the end of the diploma's second part.
constexpr int kLatestMinimum = 571;
constexpr int kLatestInsertAfter = 562;

// Appends lines from..to-1 of the source, each followed by CR LF. Lines that
// already lie in the source one after another, separated by CR LF, are copied
// as one block, so a file that already ends its lines with CR LF costs a few
// copies instead of one per line.
void appendRange(QByteArray &out, const LineViews &source, size_t from, size_t to)
{
    size_t i = from;
    while (i < to) {
        const char *start = source[i].data();
        size_t last = i;
        while (last + 1 < to && source[last + 1].data() == source[last].data() + source[last].size() + 2)
            ++last;
        const char *end = source[last].data() + source[last].size();
        out.append(start, end - start);
        out.append("\r\n", 2);
        i = last + 1;
    }
}

qsizetype bytesOf(const LineViews &source)
{
    qsizetype total = 0;
    for (const QByteArrayView &line : source)
        total += line.size() + 2;
    return total;
}

} // namespace

std::vector<Step> StepsForVersion(int version, int gridLines)
{
    std::vector<Step> steps;
    if (version < FirstVersion || version > 6)
        return steps;
    for (const Row &row : kRows) {
        const int count = row.count[size_t(version - 1)];
        if (count > 0)
            steps.push_back({row.kind, count});
    }
    steps.push_back({StepKind::Copy, 3 * gridLines});
    return steps;
}

int MinimumLines(int version)
{
    return version == LastVersion ? kLatestMinimum : 30;
}

bool ConvertLines(const LineViews &source, int version, int gridLines, QByteArray &out)
{
    out.clear();
    if (version < FirstVersion || version > LastVersion)
        return false;
    const size_t n = source.size();
    if (n < size_t(MinimumLines(version)))
        return false;

    if (version == LastVersion) {
        out.reserve(bytesOf(source) + 2);
        appendRange(out, source, 0, kLatestInsertAfter);
        out.append("\r\n", 2);
        appendRange(out, source, kLatestInsertAfter, n);
        return true;
    }

    out.reserve(bytesOf(source) + 64);
    size_t pos = 0;
    for (const Step &step : StepsForVersion(version, gridLines)) {
        const size_t count = size_t(step.count > 0 ? step.count : 0);
        switch (step.kind) {
        case StepKind::Copy:
            if (pos + count <= n)
                appendRange(out, source, pos, pos + count);
            pos += count;
            break;
        case StepKind::Skip:
            pos += count;
            break;
        case StepKind::Insert:
            for (size_t i = 0; i < count; ++i)
                out.append("\r\n", 2);
            break;
        }
    }
    return true;
}

} // namespace supconv
