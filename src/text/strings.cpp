/*
 * Provides stateless text helpers: folding case for searches, cutting at a character, reading
 * numbers strictly, handling extensions and choosing a noun form. FindFolded builds on FoldText,
 * which builds on LowerChar1251. IsInteger and IntegerValue share one parser and so accept exactly
 * the same texts. Failure is told through the returned value, such as 0, -1 or an empty string.
 */
#include "text/strings.h"

#include <cstdlib>
#include <limits>

QChar LowerChar1251(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(char16_t(u + 32));
    if (u >= u'А' && u <= u'Я')
        return QChar(char16_t(u + 32));
    // Ё lies outside the А..Я range and its small letter is 80 code points away, not 32, so it
    // needs its own case.
    if (u == u'Ё')
        return QChar(u'ё');
    return c;
}

QString FoldText(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = LowerChar1251(text.at(i));
        if (c == u'ё')
            c = QChar(u'е');
        out[i] = c;
    }
    return out;
}

int FindFolded(const QString &pattern, const QString &text)
{
    if (pattern.isEmpty())
        return 0;
    // Folding replaces one character by one, so a position in the folded text is also valid in the
    // given text.
    const qsizetype pos = FoldText(text).indexOf(FoldText(pattern));
    return pos < 0 ? 0 : int(pos) + 1;
}

QString BeforeFirst(const QString &text, QChar c)
{
    const qsizetype i = text.indexOf(c);
    return i < 0 ? text : text.left(i);
}

QString AfterFirst(const QString &text, QChar c)
{
    const qsizetype i = text.indexOf(c);
    return i < 0 ? QString() : text.mid(i + 1);
}

QString BeforeLast(const QString &text, QChar c)
{
    const qsizetype i = text.lastIndexOf(c);
    return i < 0 ? QString() : text.left(i);
}

QString AfterLast(const QString &text, QChar c)
{
    const qsizetype i = text.lastIndexOf(c);
    return i < 0 ? text : text.mid(i + 1);
}

QString TrimChar(const QString &text, QChar c)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == c)
        ++begin;
    // For a text made only of c the first loop has already reached end, so this one stops at once
    // and the result is empty.
    while (end > begin && text.at(end - 1) == c)
        --end;
    return text.mid(begin, end - begin);
}

QString ControlsToSpaces(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = QChar(u' ');
    return out;
}

QString CollapseSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Compares with the source, not with out, so the first space of a run is kept, even at the
        // start or end of the text.
        if (c == u' ' && i > 0 && text.at(i - 1) == u' ')
            continue;
        out.append(c);
    }
    return out;
}

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Parses the IsInteger form; false when the text is not one.
bool parseInteger(const QString &text, int &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i == n)
        return false;
    if (text.at(i) == u'$') {
        ++i;
        const qsizetype digits = n - i;
        // Eight hex digits fill a quint32 exactly. The top bit then becomes the sign: "$FFFFFFFF"
        // gives -1.
        if (digits < 1 || digits > 8)
            return false;
        quint32 v = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text.at(i));
            if (d < 0)
                return false;
            v = (v << 4) | quint32(d);
        }
        value = int(v);
        return true;
    }
    bool negative = false;
    if (text.at(i) == u'+' || text.at(i) == u'-') {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < u'0' || u > u'9')
            return false;
        v = v * 10 + (u - u'0');
        // Checked after each digit, so v cannot outgrow qint64 however long the text is. The limit
        // applies before the sign, so "-2147483648" is refused.
        if (v > std::numeric_limits<int>::max())
            return false;
    }
    value = int(negative ? -v : v);
    return true;
}

} // namespace

bool IsInteger(const QString &text)
{
    int v = 0;
    return parseInteger(text, v);
}

int IntegerValue(const QString &text)
{
    int v = 0;
    // 0 can also be the real value; IsInteger tells the two cases apart.
    return parseInteger(text, v) ? v : 0;
}

int AsciiNumber(QStringView text, int minDigits, int maxDigits)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return -1;
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        // With at most 9 digits the largest result is 999999999, which fits an int.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(PathSeparator))
        return folder + name;
    return folder + PathSeparator + name;
}

QString ExtractExt(const QString &fileName)
{
    // Tested before the length, because the rule for short names would otherwise give an empty
    // string here.
    if (fileName.isEmpty())
        return QStringLiteral("(null)");
    if (fileName.size() <= 4)
        return QString();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QStringLiteral("(null)") : fileName.mid(dot + 1);
}

QString ChangeExt(const QString &fileName, const QString &ext)
{
    if (fileName.size() <= 4)
        return QString();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot < 0 ? fileName : fileName.left(dot)) + u'.' + ext;
}

QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many)
{
    // The last two digits decide: 21 gives units 1 and takes `one`, while 111 gives tens 11 and
    // takes `many` although it also ends in 1.
    const int tens = std::abs(n) % 100;
    const int units = tens % 10;
    const QString &noun = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
    return QString::number(n) + u' ' + noun;
}
