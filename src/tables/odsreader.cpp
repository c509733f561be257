// ODS (OpenDocument spreadsheet): every sheet lives in content.xml. Repeated rows and
// cells are counted, never spelled out while empty, so the million empty rows a
// spreadsheet writes after the data cost nothing.
#include "tables/readers.h"
#include "tables/tablebuild.h"
#include "tables/zipbook.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace tables {
namespace {

using Token = QXmlStreamReader::TokenType;

// Elements and attributes are matched by namespace URI, not by prefix, so a document that binds
// other prefixes is read the same way.
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kCalcExtNs = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

// The longest run of spaces one cell's text gets from its space marks, as a
// spreadsheet's own cell holds no more characters.
constexpr qsizetype kMaxGeneratedText = 32767;

// A missing, malformed, zero or negative count means 1, so callers need not check that the
// attribute exists. The upper cut also keeps sums such as row_ + down far from overflowing.
qint64 Count(QStringView value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    // Larger counts than any sheet are cut: only the limits matter past that.
    return ok && n > 1 ? std::min<qint64>(n, qint64(1) << 40) : 1;
}

// The text of a paragraph the reader stands on (text:p, text:h), with its space,
// tab and line-break marks; notes and comments left out.
void ReadParagraph(QXmlStreamReader &xml, QString *text)
{
    // Starts at 1 for the paragraph's own start tag, already read. skipCurrentElement() takes the
    // matching end tag with it, so only elements that are entered raise the depth. The loop leaves
    // the reader on the paragraph's end tag, as readCell() needs.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case Token::Characters:
            text->append(xml.text());
            break;
        case Token::StartElement: {
            const QStringView name = xml.name();
            if (xml.namespaceUri() == kTextNs && name == u"s") {
                // The text may already hold earlier paragraphs of the cell, and they count too:
                // with 32760 characters present, a mark for 100 spaces adds 7. Only generated
                // spaces are limited, not characters that stand in the file.
                const qint64 room = std::max<qint64>(0, kMaxGeneratedText - text->size());
                text->append(QString(std::min(Count(xml.attributes().value(kTextNs, "c"_L1)), room), u' '));
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == kTextNs && name == u"tab") {
                text->append(u'\t');
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == kTextNs && name == u"line-break") {
                text->append(u'\n');
                xml.skipCurrentElement();
            } else if ((xml.namespaceUri() == kTextNs && (name == u"note" || name == u"ruby-text"))
                       || (xml.namespaceUri() == kOfficeNs && name == u"annotation")) {
                xml.skipCurrentElement();
            } else {
                ++depth;  // spans, links: their text is the paragraph's
            }
            break;
        }
        case Token::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
}

// Walks content.xml once, front to back, and keeps just the sheet being read in builder_. A start
// tag sets up the state of its table or row, readCell() consumes whole cells, and the end tags
// close the row or sheet. Finished sheets are appended to the caller's vector.
class ContentReader {
public:
    ContentReader(std::vector<TableSheet> *sheets, const TableLimits &limits)
        : sheets_(sheets)
        , limits_(limits)
    {
    }

    bool read(QXmlStreamReader &xml, QString *reason)
    {
        while (!xml.atEnd()) {
            const Token token = xml.readNext();
            if (token != Token::StartElement && token != Token::EndElement)
                continue;
            if (xml.namespaceUri() != kTableNs)
                continue;
            const QStringView name = xml.name();
            if (token == Token::EndElement) {
                // The row is closed at its end tag because only then is it known whether a cell
                // filled it, which decides whether its repeat count matters.
                if (name == u"table-row" && builder_ && !endRow())
                    return fail(reason);
                else if (name == u"table" && builder_ && !endTable())
                    return fail(reason);
                continue;
            }
            if (name == u"table") {
                if (!startTable(xml.attributes().value(kTableNs, "name"_L1).toString()))
                    return fail(reason);
            } else if (name == u"table-row" && builder_) {
                rowRepeat_ = Count(xml.attributes().value(kTableNs, "number-rows-repeated"_L1));
                rowFilled_ = false;
                column_ = 0;
            } else if ((name == u"table-cell" || name == u"covered-table-cell") && builder_) {
                if (!readCell(xml))
                    return fail(reason);
            }
        }
        return !xml.hasError();
    }

private:
    // The builder's reason goes first. reason_ serves the sheet limit, which is checked while no
    // builder exists.
    bool fail(QString *reason)
    {
        if (builder_ && !builder_->reason().isEmpty())
            *reason = builder_->reason();
        else
            *reason = reason_;
        return false;
    }

    bool startTable(const QString &name)
    {
        if (builder_)
            return true;  // a table inside a cell is its content, skipped with it
        // Tested before the builder is made, so a book with exactly kMaxSheets sheets passes and
        // the next table start is refused.
        if (sheets_->size() >= size_t(kMaxSheets)) {
            reason_ = QStringLiteral("в книге больше %1 листов.").arg(GroupedNumber(kMaxSheets));
            return false;
        }
        builder_.emplace(name, limits_);
        row_ = 0;
        return true;
    }

    bool endTable()
    {
        TableSheet sheet;
        if (!builder_->finish(&sheet))
            return false;
        sheets_->push_back(std::move(sheet));
        // An empty builder_ means "outside a table": read() then ignores rows and cells, and
        // startTable() accepts the next sheet.
        builder_.reset();
        return true;
    }

    bool endRow()
    {
        // The cells were already put at row_, so one repeat fewer is asked for. A filled row at 4
        // repeated 3 times asks for 2 more, and row_ becomes 7. An empty row only moves row_,
        // however large its count.
        if (rowFilled_ && rowRepeat_ > 1 && !builder_->repeatRow(row_, rowRepeat_ - 1))
            return false;
        row_ += rowRepeat_;
        return true;
    }

    bool readCell(QXmlStreamReader &xml)
    {
        // Attributes are taken before reading on, since the reader's own set changes with the next
        // token. type is a view into this copy, so the copy must outlive the branches below.
        const QXmlStreamAttributes a = xml.attributes();
        const qint64 repeat = Count(a.value(kTableNs, "number-columns-repeated"_L1));
        const qint64 across = Count(a.value(kTableNs, "number-columns-spanned"_L1));
        const qint64 down = Count(a.value(kTableNs, "number-rows-spanned"_L1));
        const QStringView type = a.value(kOfficeNs, "value-type"_L1);
        const bool isError = a.value(kCalcExtNs, "value-type"_L1) == u"error";
        const QString value = a.value(kOfficeNs, "value"_L1).toString();
        const QString dateValue = a.value(kOfficeNs, "date-value"_L1).toString();
        const bool boolValue = a.value(kOfficeNs, "boolean-value"_L1) == u"true";
        const bool hasStringValue = a.hasAttribute(kOfficeNs, QStringLiteral("string-value"));
        const QString stringValue = a.value(kOfficeNs, "string-value"_L1).toString();

        QString text;
        bool firstParagraph = true;
        // Paragraphs and other children are consumed with their end tags, so the first end tag
        // seen here is the cell's own. Stopping there leaves the reader where read() can go on
        // with the next cell.
        while (!xml.atEnd()) {
            const Token token = xml.readNext();
            if (token == Token::EndElement)
                break;
            if (token != Token::StartElement)
                continue;
            if (xml.namespaceUri() == kTextNs && (xml.name() == u"p" || xml.name() == u"h")) {
                // A flag rather than a test for empty text, so that an empty first paragraph keeps
                // its line break: "" and "x" give "\nx".
                if (!firstParagraph)
                    text.append(u'\n');
                firstParagraph = false;
                ReadParagraph(xml, &text);
            } else {
                xml.skipCurrentElement();  // comments, pictures, tables inside the cell
            }
        }
        if (xml.hasError())
            return false;

        TableCell cell;
        bool ok = false;
        // Asked before the office type, so an error mark wins over whatever ordinary type the cell
        // also carries.
        if (isError) {
            cell = ErrorCell(text);
        } else if (type == u"float" || type == u"currency" || type == u"percentage") {
            const double number = value.toDouble(&ok);
            if (ok && std::isfinite(number)) {
                cell = NumberCell(number);
                // The file stores the fraction: 0.25 stays the cell's number, while its text is
                // made from 25 with a percent sign.
                if (type == u"percentage")
                    cell.text = NumberText(number * 100) + u'%';
            } else {
                cell = TextCell(text);
            }
        } else if (type == u"date") {
            // Only the date part is used, so "2024-03-05T10:30:00" becomes 5 March 2024 and the
            // time is dropped. A missing or invalid date leaves the paragraphs' text.
            const QDate date = QDate::fromString(dateValue.left(10), Qt::ISODate);
            cell = date.isValid() && dateValue.size() >= 10 ? DateCell(date, SerialFromDate(date)) : TextCell(text);
        } else if (type == u"boolean") {
            cell = BoolCell(boolValue);
        } else {
            // Presence is tested rather than content, so an empty string-value still takes
            // precedence over the paragraphs.
            cell = TextCell(hasStringValue ? stringValue : text);
        }

        // Empty cells are not put and do not mark the row as filled, which is what keeps long
        // empty runs cheap. They still advance column_ below.
        if (cell.kind != TableCell::Kind::Empty) {
            if (!builder_->put(row_, column_, cell, repeat))
                return false;
            rowFilled_ = true;
        }
        // Done for empty cells too, since a merged area may have no content. Both last indexes are
        // inclusive: a cell at row 2, column 1 spanning 2 rows and 3 columns ends at row 3, column
        // 3.
        if (across > 1 || down > 1)
            builder_->merge(row_, column_, row_ + down - 1, column_ + across - 1);
        // Moves by the repeat count, not by the span: the cells under a merge appear as
        // covered-table-cell elements and pass through here themselves.
        column_ += repeat;
        return true;
    }

    std::vector<TableSheet> *sheets_;
    TableLimits limits_;
    // Holds a value only between the start and end of a table.
    std::optional<SheetBuilder> builder_;
    // Zero-based position of the next cell. It moves by repeat counts, so it can run far past the
    // last filled cell.
    qint64 row_ = 0, column_ = 0, rowRepeat_ = 1;
    bool rowFilled_ = false;
    QString reason_;
};

} // namespace

// Checks the kind of document and its encryption before parsing, so those cases get a reason of
// their own. The vector should come in empty: a failed parse clears it whole, and the test for a
// book without sheets looks at its total size.
bool ReadOds(ZipBook &book, std::vector<TableSheet> *sheets, QString *reason, const TableLimits &limits)
{
    // The entry is optional here; a package without it goes on to content.xml.
    if (book.has(QStringLiteral("mimetype"))) {
        QByteArray mimetype;
        if (!book.readBytes(QStringLiteral("mimetype"), 200, &mimetype, reason))
            return false;
        mimetype = mimetype.trimmed();
        // A prefix match, so spreadsheet templates, whose type adds "-template", are accepted as
        // well.
        if (!mimetype.startsWith("application/vnd.oasis.opendocument.spreadsheet")) {
            *reason = QStringLiteral("это документ OpenDocument, но не таблица (%1).").arg(QString::fromLatin1(mimetype.left(80)));
            return false;
        }
    }
    // A password-protected document keeps content.xml encrypted; its manifest says so.
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    if (book.has(manifest)) {
        QByteArray bytes;
        if (!book.readBytes(manifest, 1 << 20, &bytes, reason))
            return false;
        // A plain byte search is enough, as only the presence of the element matters. Without this
        // check, encrypted content would reach the XML reader.
        if (bytes.contains("encryption-data")) {
            *reason = QStringLiteral("таблица защищена паролем. Откройте её в табличном редакторе и сохраните "
                                     "без пароля.");
            return false;
        }
    }
    ContentReader content(sheets, limits);
    if (!book.readXml(QStringLiteral("content.xml"),
                      [&](QXmlStreamReader &xml, QString *why) { return content.read(xml, why); }, reason)) {
        // Sheets finished before the failure are dropped, so a caller never gets part of a book.
        sheets->clear();
        return false;
    }
    if (sheets->empty()) {
        *reason = QStringLiteral("в книге нет ни одного листа.");
        return false;
    }
    return true;
}

} // namespace tables
