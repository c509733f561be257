// XLSX (Office Open XML workbook): the workbook lists its sheets in order, its
// relationships name their parts; shared strings and styles (which cells hold dates)
// are read once, then each sheet is streamed row by row.
#include "tables/readers.h"
#include "tables/tablebuild.h"
#include "tables/zipbook.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace tables {
namespace {

using Token = QXmlStreamReader::TokenType;

struct Relationship {
    QString type;  // the last step of its type URI: "worksheet", "sharedStrings"...
    QString target;
};

// The relationships of `source` by id, from its "_rels/NAME.rels" part (none when absent).
bool ReadRelationships(ZipBook &book, const QString &source, QHash<QString, Relationship> *out, QString *reason)
{
    const qsizetype slash = source.lastIndexOf(u'/');
    const QString relsPart = source.left(slash + 1) + "_rels/"_L1 + source.mid(slash + 1) + ".rels"_L1;
    if (!book.has(relsPart))
        return true;
    return book.readXml(relsPart, [&](QXmlStreamReader &xml, QString *) {
        while (!xml.atEnd()) {
            if (xml.readNext() != Token::StartElement || xml.name() != u"Relationship")
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (a.value("TargetMode"_L1) == u"External")
                continue;
            const QStringView type = a.value("Type"_L1);
            out->insert(a.value("Id"_L1).toString(),
                        {type.mid(type.lastIndexOf(u'/') + 1).toString(), ResolvePart(source, a.value("Target"_L1).toString())});
        }
        return !xml.hasError();
    }, reason);
}

// The text of a string item (<si>, <is>) the reader stands on: its runs joined, the
// phonetic guides left out.
QString RichText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case Token::StartElement:
            if (xml.name() == u"t")
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else
                ++depth;
            break;
        case Token::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

// Whether a number format shows a date: a d, m or y outside quoted text, escapes and
// [brackets] of its first section; an m beside an h or s counts minutes.
bool IsDateFormatCode(QStringView code)
{
    bool day = false, month = false, time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = QChar::toLower(code[i].unicode());
        if (c == u';')
            break;
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'd' || c == u'y') {
            day = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    return day || (month && !time);
}

bool IsPercentCode(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u';')
            break;
        if (code[i] == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (code[i] == u'\\') {
            ++i;
        } else if (code[i] == u'%') {
            return true;
        }
    }
    return false;
}

enum class Shown : char { Plain, Date, Percent };

// How each cell style shows a number, by the style's index (a cell's s attribute).
bool ReadStyles(ZipBook &book, const QString &part, std::vector<Shown> *styles, QString *reason)
{
    QHash<int, QString> codes;
    return book.readXml(part, [&](QXmlStreamReader &xml, QString *) {
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            const Token token = xml.readNext();
            if (token == Token::EndElement && xml.name() == u"cellXfs")
                inCellXfs = false;
            if (token != Token::StartElement)
                continue;
            const QStringView name = xml.name();
            if (name == u"numFmt") {
                const QXmlStreamAttributes a = xml.attributes();
                codes.insert(a.value("numFmtId"_L1).toInt(), a.value("formatCode"_L1).toString());
            } else if (name == u"cellXfs") {
                inCellXfs = true;
            } else if (name == u"xf" && inCellXfs) {
                const int id = xml.attributes().value("numFmtId"_L1).toInt();
                const auto code = codes.constFind(id);
                Shown shown = Shown::Plain;
                if (code != codes.constEnd())
                    shown = IsDateFormatCode(*code) ? Shown::Date : IsPercentCode(*code) ? Shown::Percent : Shown::Plain;
                else if (id >= 14 && id <= 22)
                    shown = Shown::Date;
                else if (id == 9 || id == 10)
                    shown = Shown::Percent;
                styles->push_back(shown);
                xml.skipCurrentElement();
            }
        }
        return !xml.hasError();
    }, reason);
}

bool ReadSharedStrings(ZipBook &book, const QString &part, std::vector<QString> *strings, QString *reason)
{
    return book.readXml(part, [&](QXmlStreamReader &xml, QString *) {
        while (!xml.atEnd()) {
            if (xml.readNext() == Token::StartElement && xml.name() == u"si")
                strings->push_back(RichText(xml));
        }
        return !xml.hasError();
    }, reason);
}

// "BC12" → column 54 and row 11 (zero-based); a place beyond any sheet gives a huge
// index, which the limits then refuse. False when it is not a cell reference.
bool ParseCellReference(QStringView ref, qint64 *row, qint64 *column)
{
    constexpr qint64 huge = qint64(1) << 40;
    qsizetype i = 0;
    qint64 c = 0;
    for (; i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128; ++i)
        c = std::min(huge, c * 26 + (QChar::toUpper(ref[i].unicode()) - u'A' + 1));
    qint64 r = 0;
    const qsizetype digits = i;
    for (; i < ref.size() && ref[i] >= u'0' && ref[i] <= u'9'; ++i)
        r = std::min(huge, r * 10 + (ref[i].unicode() - u'0'));
    if (i != ref.size())
        return false;
    *column = c - 1;
    if (digits < ref.size())
        *row = r - 1;
    return c > 0 && (digits == ref.size() || r > 0);
}

struct Workbook {
    bool date1904 = false;
    std::vector<QString> strings;
    std::vector<Shown> styles;
};

TableCell NumberShown(double value, Shown shown, const Workbook &book)
{
    if (shown == Shown::Date) {
        const QDate date = DateFromSerial(value, book.date1904);
        if (date.isValid())
            return DateCell(date, value);
        if (!book.date1904 && std::floor(value) == 60) {
            // The day the 1900 system counts although it never was: shown, never a date.
            TableCell cell = TextCell(QStringLiteral("29.02.1900"));
            cell.number = value;
            return cell;
        }
    }
    TableCell cell = NumberCell(value);
    if (shown == Shown::Percent)
        cell.text = NumberText(value * 100) + u'%';
    return cell;
}

class SheetReader {
public:
    SheetReader(const Workbook &book, const QString &part, SheetBuilder &builder)
        : book_(book)
        , part_(part)
        , builder_(builder)
    {
    }

    bool read(QXmlStreamReader &xml, QString *reason)
    {
        qint64 row = -1, column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != Token::StartElement)
                continue;
            const QStringView name = xml.name();
            if (name == u"row") {
                const QStringView r = xml.attributes().value("r"_L1);
                bool ok = false;
                const qint64 n = r.toLongLong(&ok);
                row = ok ? n - 1 : row + 1;
                column = -1;
            } else if (name == u"c") {
                if (!readCell(xml, &row, &column, reason))
                    return false;
            } else if (name == u"mergeCell") {
                const QStringView ref = xml.attributes().value("ref"_L1);
                const qsizetype colon = ref.indexOf(u':');
                qint64 top = 0, left = 0, bottom = 0, right = 0;
                if (colon > 0 && ParseCellReference(ref.left(colon), &top, &left)
                    && ParseCellReference(ref.mid(colon + 1), &bottom, &right))
                    builder_.merge(top, left, bottom, right);
            }
        }
        return !xml.hasError();
    }

private:
    bool readCell(QXmlStreamReader &xml, qint64 *row, qint64 *column, QString *reason)
    {
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView ref = a.value("r"_L1);
        ++*column;
        if (!ref.isEmpty() && !ParseCellReference(ref, row, column)) {
            *reason = DamagedPartReason(part_, xml.lineNumber(), xml.columnNumber());
            return false;
        }
        const QString type = a.value("t"_L1).toString();
        const int style = a.value("s"_L1).toInt();
        QString value, inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            const Token token = xml.readNext();
            if (token == Token::EndElement)
                break;
            if (token != Token::StartElement)
                continue;
            if (xml.name() == u"v") {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == u"is") {
                inlineText = RichText(xml);
                hasInline = true;
            } else {
                xml.skipCurrentElement();  // the formula: its cached value is what is shown
            }
        }
        if (xml.hasError())
            return false;
        TableCell cell;
        if (type == u"s") {
            bool ok = false;
            const qint64 index = value.toLongLong(&ok);
            if (value.isEmpty())
                return true;
            if (!ok || index < 0 || size_t(index) >= book_.strings.size()) {
                *reason = DamagedPartReason(part_, xml.lineNumber(), xml.columnNumber());
                return false;
            }
            cell = TextCell(book_.strings[size_t(index)]);
        } else if (type == u"inlineStr") {
            cell = TextCell(hasInline ? inlineText : value);
        } else if (type == u"str") {
            cell = TextCell(value);
        } else if (type == u"b") {
            if (!value.isEmpty())
                cell = BoolCell(value.trimmed() == u"1" || value.trimmed() == u"true");
        } else if (type == u"e") {
            if (!value.isEmpty())
                cell = ErrorCell(value);
        } else if (type == u"d") {
            const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
            cell = date.isValid() ? DateCell(date, SerialFromDate(date)) : TextCell(value);
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (ok && std::isfinite(number)) {
                const Shown shown = style >= 0 && size_t(style) < book_.styles.size() ? book_.styles[size_t(style)]
                                                                                       : Shown::Plain;
                cell = NumberShown(number, shown, book_);
            } else {
                cell = TextCell(value);
            }
        }
        if (!builder_.put(*row, *column, cell)) {
            *reason = builder_.reason();
            return false;
        }
        return true;
    }

    const Workbook &book_;
    QString part_;
    SheetBuilder &builder_;
};

} // namespace

bool ReadXlsx(ZipBook &book, std::vector<TableSheet> *sheets, QString *reason, const TableLimits &limits)
{
    QHash<QString, Relationship> packageRels;
    if (!ReadRelationships(book, QString(), &packageRels, reason))
        return false;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship &r : std::as_const(packageRels)) {
        if (r.type == u"officeDocument")
            workbookPart = r.target;
    }
    if (workbookPart.endsWith(u".bin", Qt::CaseInsensitive) || (!book.has(workbookPart) && book.has(QStringLiteral("xl/workbook.bin")))) {
        *reason = QStringLiteral("это двоичная книга Excel (XLSB). Сохраните её в табличном редакторе как книгу XLSX.");
        return false;
    }

    struct SheetEntry {
        QString name, id;
    };
    std::vector<SheetEntry> entries;
    Workbook workbook;
    if (!book.readXml(workbookPart, [&](QXmlStreamReader &xml, QString *why) {
            while (!xml.atEnd()) {
                if (xml.readNext() != Token::StartElement)
                    continue;
                if (xml.name() == u"workbookPr") {
                    const QStringView v = xml.attributes().value("date1904"_L1);
                    workbook.date1904 = v == u"1" || v == u"true";
                } else if (xml.name() == u"sheet") {
                    if (entries.size() >= size_t(kMaxSheets)) {
                        *why = QStringLiteral("в книге больше %1 листов.").arg(GroupedNumber(kMaxSheets));
                        return false;
                    }
                    QString id;
                    for (const QXmlStreamAttribute &a : xml.attributes()) {
                        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                            id = a.value().toString();
                    }
                    entries.push_back({xml.attributes().value("name"_L1).toString(), id});
                }
            }
            return !xml.hasError();
        }, reason))
        return false;

    QHash<QString, Relationship> rels;
    if (!ReadRelationships(book, workbookPart, &rels, reason))
        return false;
    for (const Relationship &r : std::as_const(rels)) {
        if (r.type == u"sharedStrings" && !ReadSharedStrings(book, r.target, &workbook.strings, reason))
            return false;
        if (r.type == u"styles" && !ReadStyles(book, r.target, &workbook.styles, reason))
            return false;
    }

    for (const SheetEntry &entry : entries) {
        const auto rel = rels.constFind(entry.id);
        // Chart and dialog sheets hold no cells.
        if (rel == rels.constEnd() || rel->type != u"worksheet")
            continue;
        SheetBuilder builder(entry.name, limits);
        SheetReader sheet(workbook, rel->target, builder);
        if (!book.readXml(rel->target, [&](QXmlStreamReader &xml, QString *why) { return sheet.read(xml, why); },
                          reason))
            return false;
        TableSheet out;
        if (!builder.finish(&out)) {
            *reason = builder.reason();
            return false;
        }
        sheets->push_back(std::move(out));
    }
    if (sheets->empty()) {
        *reason = QStringLiteral("в книге нет ни одного листа с ячейками.");
        return false;
    }
    return true;
}

} // namespace tables
