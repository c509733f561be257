#include "settings/inifile.h"

#include "text/codepage.h"
#include "text/fileio.h"
#include "text/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

QString trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b).toString();
}

// A value in one pair of matching quotes reads without them, as Windows reads it:
// hand-edited files and paths copied from a file manager carry them.
QString unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2).toString();
    return value.toString();
}

// A line ends with LF, CR LF or a lone CR.
bool hasLineEnd(const QByteArray &raw) { return raw.endsWith('\n') || raw.endsWith('\r'); }

// The UTF-8 byte-order mark some editors put at the start of a file.
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// Names are stored and looked up in this folded form.
QString fold(const QString &name) { return trimmed(name).toLower(); }

// A value written on one line: line breaks inside it would break the file apart.
QString oneLine(const QString &value)
{
    QString out = value;
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n')
            c = QChar(u' ');
    return out;
}

} // namespace

IniFile::Line IniFile::parseLine(const QByteArray &raw)
{
    Line line;
    line.raw = raw;
    const QString text = trimmed(cp1251::decode(raw));
    if (text.isEmpty() || text.front() == u';')
        return line;
    if (text.front() == u'[') {
        const qsizetype close = text.indexOf(u']');
        line.kind = Line::Section;
        line.section = fold(close < 0 ? text.mid(1) : text.mid(1, close - 1));
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return line;
    line.kind = Line::Key;
    line.key = fold(text.left(eq));
    line.value = unquoted(trimmed(QStringView(text).mid(eq + 1)));
    return line;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        qsizetype next = end;
        if (next < n)
            next += bytes.at(next) == '\r' && next + 1 < n && bytes.at(next + 1) == '\n' ? 2 : 1;
        QByteArray content = bytes.mid(start, end - start);
        // A byte-order mark is not part of the first line's text: it would hide the
        // first section. It stays in the raw bytes, so the file comes back as it was.
        const bool bom = start == 0 && content.startsWith(Utf8Bom);
        Line line = parseLine(bom ? content.mid(3) : content);
        // The raw text keeps its own line end so untouched lines come back byte for byte.
        line.raw = bytes.mid(start, next - start);
        ini.lines_.push_back(std::move(line));
        start = next;
    }
    return ini;
}

IniFile IniFile::load(const QString &path, bool *exists, QString *error)
{
    QFile file(path);
    if (exists)
        *exists = file.exists();
    if (error)
        error->clear();
    if (!file.exists())
        return IniFile();
    // A FIFO or device would keep the open waiting forever.
    if (const QString problem = NotRegularFileProblem(path); !problem.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл «%1».\n%2").arg(path, problem);
        return IniFile();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString());
        return IniFile();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        // Half a file read as the whole would silently drop the keys after the fault.
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString());
        return IniFile();
    }
    return fromBytes(bytes);
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Line &line : lines_)
        out.append(line.raw);
    return out;
}

bool IniFile::save(const QString &path, QString *error) const
{
    const QByteArray bytes = toBytes();
    // A file that holds these bytes already is left as it is: nothing is written,
    // nothing is synced to the disk, its time stays.
    if (QFile existing(path); QFileInfo(path).isFile() && existing.size() == bytes.size()
                              && existing.open(QIODevice::ReadOnly)
                              && existing.readAll() == bytes) {
        if (error)
            error->clear();
        return true;
    }
    return WriteWholeFile(path, bytes, error);
}

int IniFile::findSection(const QString &section) const
{
    if (!indexed_) {
        sectionIndex_.clear();
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == Line::Section && !sectionIndex_.contains(lines_[i].section))
                sectionIndex_.insert(lines_[i].section, int(i));
        indexed_ = true;
    }
    return sectionIndex_.value(fold(section), -1);
}

int IniFile::sectionEnd(int sec) const
{
    size_t i = size_t(sec) + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return int(i);
}

int IniFile::findKey(int sec, const QString &key) const
{
    const QString name = fold(key);
    const int end = sectionEnd(sec);
    for (int i = sec + 1; i < end; ++i)
        if (lines_[size_t(i)].kind == Line::Key && lines_[size_t(i)].key == name)
            return i;
    return -1;
}

bool IniFile::sectionExists(const QString &section) const { return findSection(section) >= 0; }

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const int sec = findSection(section);
    return sec >= 0 && findKey(sec, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QSet<QString> seen;
    for (const Line &line : lines_) {
        if (line.kind == Line::Section && !seen.contains(line.section)) {
            seen.insert(line.section);
            out.append(line.section);
        }
    }
    return out;
}

QStringList IniFile::spelledSections() const
{
    QStringList out;
    QSet<QString> folded;
    for (const Line &line : lines_) {
        if (line.kind != Line::Section || folded.contains(line.section))
            continue;
        folded.insert(line.section);
        const QString text = trimmed(cp1251::decode(line.raw));
        const qsizetype close = text.indexOf(u']');
        out.append(trimmed(close < 0 ? QStringView(text).mid(1) : QStringView(text).mid(1, close - 1)));
    }
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int sec = findSection(section);
    if (sec < 0)
        return out;
    const int end = sectionEnd(sec);
    for (int i = sec + 1; i < end; ++i)
        if (lines_[size_t(i)].kind == Line::Key && !out.contains(lines_[size_t(i)].key))
            out.append(lines_[size_t(i)].key);
    return out;
}

QStringList IniFile::spelledKeys(const QString &section) const
{
    QStringList out;
    QStringList folded;
    const int sec = findSection(section);
    if (sec < 0)
        return out;
    const int end = sectionEnd(sec);
    for (int i = sec + 1; i < end; ++i) {
        const Line &line = lines_[size_t(i)];
        if (line.kind != Line::Key || folded.contains(line.key))
            continue;
        folded.append(line.key);
        const QString text = trimmed(cp1251::decode(line.raw));
        out.append(trimmed(QStringView(text).left(text.indexOf(u'='))));
    }
    return out;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int sec = findSection(section);
    const int at = sec < 0 ? -1 : findKey(sec, key);
    if (at < 0)
        return def;
    return lines_[size_t(at)].value.left(MaxStringLength);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    if (!valueExists(section, key))
        return def;
    QString text = readString(section, key);
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = u'$' + text.mid(2);
    return IsInteger(text) ? IntegerValue(text) : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString clean = oneLine(value);
    const QByteArray lineEnd = QByteArrayLiteral("\r\n");
    int sec = findSection(section);
    if (sec < 0) {
        // A new section goes to the end of the file.
        if (!lines_.empty() && !hasLineEnd(lines_.back().raw))
            lines_.back().raw.append(lineEnd);
        lines_.push_back(parseLine(cp1251::encode(u'[' + trimmed(section) + u']')));
        lines_.back().raw.append(lineEnd);
        sec = int(lines_.size()) - 1;
        // Nothing moved: the index only gains the new section, if it is the first of its name.
        if (indexed_ && !sectionIndex_.contains(lines_.back().section))
            sectionIndex_.insert(lines_.back().section, sec);
    }
    const int at = findKey(sec, key);
    if (at >= 0) {
        // Replace the value in place; the key keeps its spelling and line end.
        Line &line = lines_[size_t(at)];
        QByteArray end;
        if (line.raw.endsWith("\r\n"))
            end = lineEnd;
        else if (hasLineEnd(line.raw))
            end = line.raw.right(1);
        const QByteArray content = line.raw.left(line.raw.size() - end.size());
        const QString text = cp1251::decode(content);
        const qsizetype eq = text.indexOf(u'=');
        line.raw = cp1251::encode(text.left(eq + 1) + clean) + end;
        line.value = unquoted(trimmed(clean));
        return;
    }
    // A new key goes after the last non-blank line of its section.
    int insertAt = sectionEnd(sec);
    while (insertAt - 1 > sec && trimmed(cp1251::decode(lines_[size_t(insertAt - 1)].raw)).isEmpty())
        --insertAt;
    Line &prev = lines_[size_t(insertAt - 1)];
    if (!hasLineEnd(prev.raw))
        prev.raw.append(lineEnd);
    Line line = parseLine(cp1251::encode(trimmed(key) + u'=' + clean));
    line.raw.append(lineEnd);
    lines_.insert(lines_.begin() + insertAt, std::move(line));
    indexed_ = false;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString &section)
{
    const int sec = findSection(section);
    if (sec < 0)
        return;
    lines_.erase(lines_.begin() + sec, lines_.begin() + sectionEnd(sec));
    indexed_ = false;
}

void IniFile::eraseKey(const QString &section, const QString &key)
{
    const int sec = findSection(section);
    const int at = sec < 0 ? -1 : findKey(sec, key);
    if (at >= 0) {
        lines_.erase(lines_.begin() + at);
        indexed_ = false;
    }
}
