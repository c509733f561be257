// CSV and other separated text: UTF-8 (a byte-order mark or not) or Windows-1251,
// told apart by whether the bytes are valid UTF-8; the separator (";", "," or tab)
// found by which one cuts the first records into the same number of fields.
#include "tables/readers.h"
#include "tables/tablebuild.h"
#include "text/codepage.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <map>

namespace tables {
namespace {

// Records looked at to find the separator.
constexpr int kSampleRecords = 50;

QString DecodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? cp1251::decode(bytes) : text;
}

// Reads records one at a time: quoted fields may hold separators, doubled quotes and
// line breaks; a line ends at CR LF, LF or a lone CR.
class Records {
public:
    Records(QStringView text, QChar separator, qsizetype maxFields)
        : text_(text)
        , separator_(separator)
        , maxFields_(maxFields)
    {
    }

    enum Result { Read, OpenQuote, TooWide };

    bool atEnd() const { return at_ >= text_.size(); }
    qint64 line() const { return line_; }

    // The next record's fields, no more than maxFields of them.
    Result next(QStringList *fields)
    {
        fields->clear();
        QString field;
        for (;;) {
            field.clear();
            if (at_ < text_.size() && text_[at_] == u'"') {
                const qint64 openedOn = line_;
                ++at_;
                for (;;) {
                    if (at_ >= text_.size()) {
                        line_ = openedOn;
                        return OpenQuote;
                    }
                    const QChar c = text_[at_++];
                    if (c == u'"') {
                        if (at_ < text_.size() && text_[at_] == u'"') {
                            field.append(u'"');
                            ++at_;
                        } else {
                            break;
                        }
                    } else if (c == u'\r') {
                        if (at_ < text_.size() && text_[at_] == u'\n')
                            ++at_;
                        field.append(u'\n');
                        ++line_;
                    } else {
                        if (c == u'\n')
                            ++line_;
                        field.append(c);
                    }
                }
            }
            // Unquoted text, or what follows a closing quote up to the separator.
            const qsizetype start = at_;
            while (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != u'\n' && text_[at_] != u'\r')
                ++at_;
            field.append(text_.mid(start, at_ - start));
            fields->append(field);
            if (at_ >= text_.size())
                return Read;
            const QChar c = text_[at_++];
            if (c == separator_) {
                if (fields->size() >= maxFields_)
                    return TooWide;
                continue;
            }
            if (c == u'\r' && at_ < text_.size() && text_[at_] == u'\n')
                ++at_;
            ++line_;
            return Read;
        }
    }

private:
    QStringView text_;
    QChar separator_;
    qsizetype maxFields_;
    qsizetype at_ = 0;
    qint64 line_ = 1;
};

// The separator that cuts the most of the first records into the same number (more
// than one) of fields; ";" first on a tie, as a Russian spreadsheet writes it.
QChar FindSeparator(QStringView text, qsizetype maxFields)
{
    const std::array<QChar, 3> candidates{u';', u'\t', u','};
    QChar best = candidates[0];
    int bestAgreeing = 0, bestWidth = 1;
    for (const QChar separator : candidates) {
        Records records(text, separator, maxFields);
        std::map<qsizetype, int> widths;
        QStringList fields;
        for (int i = 0; i < kSampleRecords && !records.atEnd(); ++i) {
            if (records.next(&fields) != Records::Read)
                break;
            if (fields.size() > 1 || !fields.first().isEmpty())
                ++widths[fields.size()];
        }
        for (const auto &[width, agreeing] : widths) {
            if (width > 1 && (agreeing > bestAgreeing || (agreeing == bestAgreeing && width > bestWidth))) {
                best = separator;
                bestAgreeing = agreeing;
                bestWidth = int(width);
            }
        }
    }
    return best;
}

} // namespace

bool ReadCsv(QByteArrayView bytes, const QString &sheetName, TableSheet *sheet, QString *reason,
             const TableLimits &limits)
{
    const QString decoded = DecodeText(bytes);
    QStringView text = decoded;
    QChar separator;
    // A first line "sep=;" names the separator, as spreadsheets write and read it.
    if (text.size() >= 5 && text.left(4).compare(u"sep=", Qt::CaseInsensitive) == 0 && text[4] != u'"'
        && text[4] != u'\n' && text[4] != u'\r' && (text.size() == 5 || text[5] == u'\n' || text[5] == u'\r')) {
        separator = text[4];
        text = text.mid(text.size() > 6 && text[5] == u'\r' && text[6] == u'\n' ? 7 : 6);
    } else {
        separator = FindSeparator(text.left(1 << 20), limits.maxColumns);
    }

    SheetBuilder builder(sheetName, limits);
    Records records(text, separator, limits.maxColumns);
    QStringList fields;
    for (qint64 row = 0; !records.atEnd(); ++row) {
        const Records::Result result = records.next(&fields);
        if (result == Records::TooWide) {
            builder.put(row, limits.maxColumns, TextCell(QStringLiteral(" ")));
            *reason = builder.reason();
            return false;
        }
        if (result == Records::OpenQuote) {
            *reason = QStringLiteral("в строке %1 кавычка открыта, но не закрыта до конца файла: "
                                     "файл записан не полностью или повреждён.")
                          .arg(records.line());
            return false;
        }
        for (qsizetype column = 0; column < fields.size(); ++column) {
            if (!builder.put(row, column, TextCell(fields.at(column)))) {
                *reason = builder.reason();
                return false;
            }
        }
    }
    if (!builder.finish(sheet)) {
        *reason = builder.reason();
        return false;
    }
    return true;
}

} // namespace tables
