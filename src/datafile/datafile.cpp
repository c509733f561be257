#include "datafile/datafile.h"

#include "document/record.h"
#include "text/codepage.h"
#include "text/fileio.h"
#include "text/nativenames.h"
#include "text/strings.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char EndOfText = 26;

// ---- writing ---------------------------------------------------------------

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// True when the text without its trailing spaces is an integer line.
bool isIntegerBeforeSpaces(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    if (end == 0 || !isHexDigit(text.at(end - 1)))
        return false;
    return IsInteger(end == text.size() ? text : text.left(end));
}

// The text as one line: CR, LF and byte 26 would each break the layout.
QString oneLine(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0, n = out.size(); i < n; ++i) {
        const char16_t c = out.at(i).unicode();
        if (c == u'\r' || c == u'\n' || c == 0x1A)
            out[i] = u' ';
    }
    return out;
}

void appendLine(QString &out, const Record &record, const LayoutLine &line)
{
    switch (line.kind) {
    case LayoutLine::Text: out += oneLine(record.text(TextSlot(line.index))); break;
    case LayoutLine::Trial: out += QString::number(record.trial()); break;
    case LayoutLine::Cell: {
        const QString text = oneLine(record.cell(line.grid, line.index, line.column));
        out += text;
        if (line.column == GridColumn::Value && isIntegerBeforeSpaces(text))
            out += u' ';
        break;
    }
    }
    out += u"\r\n";
}

// ---- reading ---------------------------------------------------------------

// Splits a device's bytes into data-file lines, reading a chunk at a time.
class LineReader {
public:
    explicit LineReader(QIODevice &device) : device_(device) {}

    enum Result { Line, Failed };

    // The next line's bytes; empty lines once the text has ended.
    Result next(QByteArray &line)
    {
        line.clear();
        cut_ = false;
        if (failed_)
            return Failed;
        if (ended_)
            return Line;
        // The text up to the next CR.
        for (;;) {
            if (pos_ == buffer_.size() && !fill())
                return lineOrFailure();
            const char *begin = buffer_.constData() + pos_;
            const qsizetype limit = stopAt_ - pos_;
            const void *cr = std::memchr(begin, CR, size_t(limit));
            const qsizetype len = cr ? static_cast<const char *>(cr) - begin : limit;
            append(line, begin, len);
            pos_ += len;
            if (cr) {
                ++pos_;
                break;
            }
            if (stopAt_ < buffer_.size()) { // byte 26
                ended_ = true;
                return Line;
            }
        }
        // The rest of the line through LF.
        for (;;) {
            if (pos_ == buffer_.size() && !fill())
                return lineOrFailure();
            const char *begin = buffer_.constData() + pos_;
            const qsizetype limit = stopAt_ - pos_;
            const void *lf = std::memchr(begin, LF, size_t(limit));
            if (lf) {
                pos_ += static_cast<const char *>(lf) - begin + 1;
                return Line;
            }
            pos_ = stopAt_;
            if (stopAt_ < buffer_.size()) {
                ended_ = true;
                return Line;
            }
        }
    }

private:
    static constexpr qsizetype ChunkSize = 64 * 1024;

    void append(QByteArray &line, const char *data, qsizetype len)
    {
        const qsizetype room = MaxDataFileLineBytes - line.size();
        if (room > 0)
            line.append(data, std::min(len, room));
        if (len > room)
            cut_ = true;
    }

public:
    // Whether the last line was longer than MaxDataFileLineBytes.
    bool wasCut() const { return cut_; }

private:

    // A line cut short by the end of the data is still a line; by an error it is not.
    Result lineOrFailure() { return failed_ ? Failed : Line; }

    // Reads the next chunk; false at the end of the data or after an error.
    bool fill()
    {
        if (ended_ || failed_)
            return false;
        buffer_.resize(ChunkSize);
        const qint64 n = device_.read(buffer_.data(), ChunkSize);
        if (n <= 0) {
            buffer_.clear();
            pos_ = stopAt_ = 0;
            if (n < 0)
                failed_ = true;
            else
                ended_ = true;
            return false;
        }
        buffer_.resize(qsizetype(n));
        pos_ = 0;
        const void *eot = std::memchr(buffer_.constData(), EndOfText, size_t(n));
        stopAt_ = eot ? static_cast<const char *>(eot) - buffer_.constData() : qsizetype(n);
        return true;
    }

    QIODevice &device_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qsizetype stopAt_ = 0; // the first byte 26 in the buffer, or its end
    bool ended_ = false;
    bool failed_ = false;
    bool cut_ = false;
};

// An integer line followed by spaces was written for a typed grade: one space
// was added to it, and it comes off again.
void dropAddedSpace(QString &text)
{
    if (text.endsWith(u' ') && isIntegerBeforeSpaces(text))
        text.chop(1);
}

// Whether a grid line holds anything: a Value line of a negative integer stands
// for an empty box.
bool holdsText(const LayoutLine &line, const QString &text)
{
    if (text.isEmpty())
        return false;
    return !(line.column == GridColumn::Value && IsInteger(text) && IntegerValue(text) < 0);
}

bool readLines(QIODevice &device, Record &record, DataFileVariant variant, const DataFileOptions &options,
               LostGridRows *lost, CutLines *cut)
{
    const std::vector<LayoutLine> layout = DataFileLayout(variant, options);
    LineReader reader(device);
    QByteArray bytes;
    int number = 0;
    for (const LayoutLine &line : layout) {
        ++number;
        if (reader.next(bytes) == LineReader::Failed)
            return false;
        if (cut && reader.wasCut()) {
            if (!cut->first)
                cut->first = number;
            cut->count += 1;
        }
        QString text = cp1251::decode(bytes);
        switch (line.kind) {
        case LayoutLine::Text: record.setText(TextSlot(line.index), text); break;
        case LayoutLine::Trial: record.setTrial(IsInteger(text) ? IntegerValue(text) : -1); break;
        case LayoutLine::Cell:
            if (line.index > record.rows(line.grid)) {
                // A row the grid does not have: skipped, the items after the grid
                // are still read. One with text is named to the user.
                if (lost && holdsText(line, text)) {
                    if (!lost->first)
                        lost->first = line.index;
                    lost->last = line.index;
                }
                break;
            }
            if (line.column == GridColumn::Value) {
                if (IsInteger(text)) {
                    const int k = IntegerValue(text);
                    if (k < record.gradeList(line.grid).size()) {
                        record.selectGrade(line.grid, line.index, k);
                        break;
                    }
                } else if (variant == DataFileVariant::Current) {
                    dropAddedSpace(text);
                }
            }
            record.setCell(line.grid, line.index, line.column, text);
            break;
        }
    }
    return true;
}

QString codePageMissingMessage(const QString &fileName)
{
    return QStringLiteral("Кодовая страница Windows-1251 недоступна, файл не обработан:\n%1").arg(fileName);
}

} // namespace

QByteArray EncodeDataFile(const Record &record, const DataFileOptions &options)
{
    const std::vector<LayoutLine> layout = DataFileLayout(DataFileVariant::Current, options);
    QString text;
    text.reserve(qsizetype(layout.size()) * 48);
    for (const LayoutLine &line : layout)
        appendLine(text, record, line);
    return cp1251::encode(text);
}

void DecodeDataFile(QByteArrayView bytes, Record &record, DataFileVariant variant, const DataFileOptions &options,
                    LostGridRows *lost, CutLines *cut)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    readLines(buffer, record, variant, options, lost, cut);
}

bool ReadDataFile(QIODevice &device, Record &record, DataFileVariant variant, const DataFileOptions &options,
                  LostGridRows *lost, CutLines *cut)
{
    return readLines(device, record, variant, options, lost, cut);
}

bool WriteDataFile(const QString &fileName, const Record &record, const DataFileOptions &options, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (!cp1251::available())
        return fail(codePageMissingMessage(fileName));
    return WriteWholeFile(fileName, EncodeDataFile(record, options), error);
}

bool WriteDataFile(const QByteArray &nativeFileName, const Record &record, const DataFileOptions &options,
                   QString *error)
{
    if (!cp1251::available()) {
        if (error)
            *error = codePageMissingMessage(ReadableFileName(nativeFileName));
        return false;
    }
    return WriteUnderNativeBytes(nativeFileName, EncodeDataFile(record, options), error);
}

bool ReadDataFile(const QString &fileName, Record &record, DataFileVariant variant, const DataFileOptions &options,
                  QString *error)
{
    if (!cp1251::available()) {
        if (error)
            *error = codePageMissingMessage(fileName);
        return false;
    }
    // By the file's own bytes: a name from an older machine is in Windows-1251.
    QFile file;
    if (!OpenForReading(file, fileName)) {
        if (error)
            *error = QStringLiteral("Не удалось открыть файл:\n%1").arg(fileName);
        return false;
    }
    // A read error part-way keeps what was read, without a message.
    readLines(file, record, variant, options, nullptr, nullptr);
    return true;
}
