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

public:
    // True once every byte before the end of the data (or byte 26) has been read.
    bool atEnd()
    {
        if (ended_ || failed_)
            return true;
        if (pos_ == buffer_.size() && !fill())
            return true;
        if (pos_ >= stopAt_ && stopAt_ < buffer_.size()) {
            ended_ = true;
            return true;
        }
        return false;
    }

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

// What a file holds, as the reader splits it.
struct FileShape {
    bool empty = true;       // not one byte
    bool binary = false;     // NUL bytes, or not one line break
    int lines = 0;           // lines the reader finds (up to a bound)
    int lastWithText = 0;    // 1-based; 0: every line is empty
    std::vector<std::pair<int, QByteArray>> picked; // the lines asked for by number
};

// More lines than any layout has (851 for 94 page-2 rows, 86 rows in the old one).
constexpr int MaxShapeLines = 4000;

FileShape shapeOf(QIODevice &device, const std::vector<int> &pick)
{
    FileShape shape;
    LineReader reader(device);
    QByteArray bytes;
    while (!reader.atEnd() && shape.lines <= MaxShapeLines) {
        if (reader.next(bytes) == LineReader::Failed)
            break;
        ++shape.lines;
        shape.empty = false;
        if (bytes.contains('\0'))
            shape.binary = true;
        if (!bytes.isEmpty())
            shape.lastWithText = shape.lines;
        if (std::find(pick.begin(), pick.end(), shape.lines) != pick.end())
            shape.picked.emplace_back(shape.lines, bytes);
    }
    // The reader ends a line at CR: text without one is a single line, which no layout is.
    if (shape.lines == 1 && shape.lastWithText == 1)
        shape.binary = true;
    return shape;
}

// The file's lines fit a layout of `expected` lines: exactly, or with empty lines after it.
bool fits(const FileShape &shape, int expected)
{
    return shape.lines == expected || (shape.lines > expected && shape.lastWithText <= expected);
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

QString OpenCommandCaption(DataFileVariant variant)
{
    switch (variant) {
    case DataFileVariant::Current: return QStringLiteral("&Открыть...");
    case DataFileVariant::OldLayout86:
        return QStringLiteral("Открыть старый формат в новых настройках 2-й стр. Приложения...");
    case DataFileVariant::Version412: return QStringLiteral("Открыть данные из версии 4.1.2...");
    case DataFileVariant::Version422: return QStringLiteral("Открыть данные из версии 4.2.2...");
    case DataFileVariant::Version4233: return QStringLiteral("Открыть данные из версии 4.2.3.338...");
    }
    return QString();
}

QString DataFileMismatch(QIODevice &device, DataFileVariant variant, const DataFileOptions &options)
{
    static constexpr DataFileVariant All[] = {DataFileVariant::Current, DataFileVariant::Version4233,
                                              DataFileVariant::Version422, DataFileVariant::Version412,
                                              DataFileVariant::OldLayout86};
    // The line of "прошел / прошла" is a number in every layout, at its own place: it
    // tells layouts of one length apart.
    const auto trialLines = [](const std::vector<LayoutLine> &layout) {
        std::vector<int> lines;
        for (size_t i = 0; i < layout.size(); ++i)
            if (layout[i].kind == LayoutLine::Trial)
                lines.push_back(int(i) + 1);
        return lines;
    };
    std::vector<int> pick;
    for (DataFileVariant v : All)
        for (int line : trialLines(DataFileLayout(v, options)))
            pick.push_back(line);
    const FileShape shape = shapeOf(device, pick);
    if (shape.empty)
        return QStringLiteral("пустой файл");
    if (shape.binary)
        return QStringLiteral("не файл данных");
    // The first trial line of a layout that holds text rather than a number; 0: none.
    const auto textInTrialLine = [&](const std::vector<LayoutLine> &layout, QString *text) {
        for (int line : trialLines(layout))
            for (const auto &[number, bytes] : shape.picked)
                if (number == line) {
                    const QString t = cp1251::decode(bytes);
                    if (!t.isEmpty() && !IsInteger(t)) {
                        *text = t;
                        return line;
                    }
                }
        return 0;
    };
    const std::vector<LayoutLine> layout = DataFileLayout(variant, options);
    const int expected = int(layout.size());
    if (fits(shape, expected)) {
        QString text;
        if (const int line = textInTrialLine(layout, &text)) {
            // Another layout of the same length may hold text there; say which.
            QStringList others;
            for (DataFileVariant v : All) {
                const std::vector<LayoutLine> other = DataFileLayout(v, options);
                QString unused;
                if (v != variant && fits(shape, int(other.size())) && !textInTrialLine(other, &unused))
                    others << QString();
            }
            if (others.isEmpty())
                return QStringLiteral("не файл данных этого формата: в строке %1 стоит «%2», а не число")
                    .arg(line)
                    .arg(text.left(40));
        } else {
            return QString();
        }
    }
    // Another layout the program reads, or another page-2 line count.
    QStringList names;
    QStringList commands;
    for (DataFileVariant v : All) {
        const std::vector<LayoutLine> other = DataFileLayout(v, options);
        QString unused;
        if (v == variant || !fits(shape, int(other.size())) || textInTrialLine(other, &unused))
            continue;
        switch (v) {
        case DataFileVariant::Current: names << QStringLiteral("текущий формат"); break;
        case DataFileVariant::OldLayout86: names << QStringLiteral("старый формат с 86 строками 2-й страницы"); break;
        case DataFileVariant::Version412: names << QStringLiteral("формат версии 4.1.2"); break;
        case DataFileVariant::Version422: names << QStringLiteral("формат версии 4.2.2"); break;
        case DataFileVariant::Version4233: names << QStringLiteral("формат версии 4.2.3.338"); break;
        }
        commands << QStringLiteral("«Файл → %1»").arg(OpenCommandCaption(v).remove(u'&'));
    }
    if (!names.isEmpty())
        return QStringLiteral("похоже на %1: откройте его командой %2 или преобразуйте программой SupConv")
            .arg(names.join(QStringLiteral(" или ")), commands.join(QStringLiteral(" или ")));
    for (int rows : {54, 58, 62, 94}) {
        DataFileOptions other = options;
        other.gridLines = rows;
        if (rows != options.gridLines && fits(shape, DataFileLineCount(variant, other)))
            return QStringLiteral("файл записан для %1 строк 2-й страницы Приложения, а в настройках выбрано %2")
                .arg(rows)
                .arg(options.gridLines);
    }
    return QStringLiteral("не подходит к формату: в файле %1 строк, а нужно %2")
        .arg(shape.lines > MaxShapeLines ? QStringLiteral("больше %1").arg(MaxShapeLines) : QString::number(shape.lines))
        .arg(expected);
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
