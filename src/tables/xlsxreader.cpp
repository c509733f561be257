// XLSX (Office Open XML workbook): the workbook lists its sheets in order, its
// relationships name their parts; shared strings and styles (which cells hold dates)
// are read once, then each sheet is streamed row by row.
#include "tables/readers.h"
#include "tables/tablebuild.h"
#include "tables/zipbook.h"

#include <QDateTime>
#include <QHash>

#include <cmath>
#include <string>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace tables {
namespace {

using Token = QXmlStreamReader::TokenType;

// What one Relationship element says, kept under its Id in the hash that ReadRelationships fills.
struct Relationship {
    QString type;  // the last step of its type URI: "worksheet", "sharedStrings"...
    // Already resolved against the source part by ResolvePart, so it can be passed to ZipBook as a
    // part name as it stands.
    QString target;
};

// The relationships of `source` by id, from its "_rels/NAME.rels" part (none when absent).
bool ReadRelationships(ZipBook &book, const QString &source, QHash<QString, Relationship> *out, QString *reason)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". With an empty source lastIndexOf
    // returns -1, both halves are empty and the result is "_rels/.rels", the relationships of the
    // package itself.
    const qsizetype slash = source.lastIndexOf(u'/');
    const QString relsPart = source.left(slash + 1) + "_rels/"_L1 + source.mid(slash + 1) + ".rels"_L1;
    if (!book.has(relsPart))
        return true;
    return book.readXml(relsPart, [&](QXmlStreamReader &xml, QString *) {
        while (!xml.atEnd()) {
            if (xml.readNext() != Token::StartElement || xml.name() != u"Relationship")
                continue;
            // An external target lies outside the archive, so it must not be resolved into a part
            // name.
            const QXmlStreamAttributes a = xml.attributes();
            if (a.value("TargetMode"_L1) == u"External")
                continue;
            const QStringView type = a.value("Type"_L1);
            // Without a slash in the type, lastIndexOf gives -1 and mid(0) keeps the whole string.
            // An Id that comes twice keeps its last relationship.
            out->insert(a.value("Id"_L1).toString(),
                        {type.mid(type.lastIndexOf(u'/') + 1).toString(), ResolvePart(source, a.value("Target"_L1).toString())});
        }
        // A false return leaves the reason empty, which tells readXml to work out the cause
        // itself.
        return !xml.hasError();
    }, reason);
}

// Whether a number format shows a date: a d, m or y outside quoted text, escapes and
// [brackets] of its first section; an m beside an h or s counts minutes.
bool IsDateFormatCode(QStringView code)
{
    // `day` stands for a d or a y, either of which settles the answer; `month` stays open until
    // the whole section has been seen.
    bool day = false, month = false, time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = QChar::toLower(code[i].unicode());
        if (c == u';')
            break;
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote moves i to the end of the code, which ends the loop; an unclosed
            // bracket does the same.
            i = close < 0 ? code.size() : close;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after a backslash is literal, after an underscore it lends its width,
            // after an asterisk it is the fill: none of them is a date letter, so it is stepped
            // over.
            ++i;
        } else if (c == u'd' || c == u'y') {
            day = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    // "d.m.yy h:mm" is a date through d, "mmm" through month alone, while "mm:ss" sets both month
    // and time and is not one.
    return day || (month && !time);
}

// Looks for a percent sign outside quotes and escapes in the first section: "0.0%" qualifies, a
// sign inside quotes does not.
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

// Plain is also the fallback for a style that is missing or not recognised.
enum class Shown : char { Plain, Date, Percent };

// How each cell style shows a number, by the style's index (a cell's s attribute).
bool ReadStyles(ZipBook &book, const QString &part, std::vector<Shown> *styles, QString *reason)
{
    // Format codes declared by the part, by id. They are looked up as soon as an xf is met, which
    // works because the format puts numFmts ahead of cellXfs.
    QHash<int, QString> codes;
    return book.readXml(part, [&](QXmlStreamReader &xml, QString *) {
        // cellStyleXfs holds xf elements too; counting those would shift every index that cells
        // use.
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
                // An id declared in the part is judged by its code. Other ids are built-in formats
                // known by number alone, and one that matches neither range stays Plain.
                if (code != codes.constEnd())
                    shown = IsDateFormatCode(*code) ? Shown::Date : IsPercentCode(*code) ? Shown::Percent : Shown::Plain;
                else if (id >= 14 && id <= 22)
                    shown = Shown::Date;
                else if (id == 9 || id == 10)
                    shown = Shown::Percent;
                // Pushed for each xf, Plain ones included, because the position in the vector is
                // the style index.
                styles->push_back(shown);
                xml.skipCurrentElement();
            }
        }
        return !xml.hasError();
    }, reason);
}

// The text of string items (<si> of the shared strings, <is> of a cell) as expat reports
// them: the texts of the item's <t> elements (with whatever they hold) joined, the
// phonetic guides (<rPh>) left out, everything else skipped.
class RichTextEvents {
public:
    // Call on the item's start; then give it every event until done().
    void begin()
    {
        // One object serves many items, so the text and all three counters start afresh.
        text_.clear();
        // The item's own element counts as the first level, so its end brings the depth to 0 and
        // makes done() true.
        depth_ = 1;
        inText_ = 0;
        skip_ = 0;
    }
    void start(std::string_view name)
    {
        // One counter moves per element. For an si holding r/t "ab" and then rPh/t "x": r makes
        // depth_ 2, t makes inText_ 1, "ab" is kept; rPh makes skip_ 1 and its t makes it 2, so
        // "x" is dropped. The ends undo this until depth_ is 0.
        if (inText_ > 0)
            ++inText_;
        else if (skip_ > 0)
            ++skip_;
        else if (name == "t")
            inText_ = 1;
        else if (name == "rPh")
            skip_ = 1;
        else
            ++depth_;
    }
    void end()
    {
        // The tests come in the same order as in start(), so each end lowers the counter that its
        // start raised.
        if (inText_ > 0)
            --inText_;
        else if (skip_ > 0)
            --skip_;
        else
            --depth_;
    }
    void text(std::string_view text)
    {
        // Appended, since expat may report one run of text in several pieces.
        if (inText_ > 0)
            text_.append(text);
    }
    // Also true before the first begin(), so it tells something only when asked after an end().
    bool done() const { return depth_ == 0; }
    QString result() const { return QString::fromUtf8(text_.data(), qsizetype(text_.size())); }

private:
    std::string text_;
    int depth_ = 0, inText_ = 0, skip_ = 0;
};

// Collects the shared strings in document order; cells refer to them by position, so no item may
// be dropped or reordered.
class SharedStringsEvents final : public ZipBook::Events {
public:
    explicit SharedStringsEvents(std::vector<QString> *strings) : strings_(strings) {}
    bool start(std::string_view name, const char **) override
    {
        if (inItem_)
            item_.start(name);
        else if (name == "si") {
            // The si element itself is not passed to item_.start(): begin() has already counted
            // it.
            inItem_ = true;
            item_.begin();
        }
        return true;
    }
    bool end() override
    {
        if (inItem_) {
            item_.end();
            if (item_.done()) {
                // An item without text is stored as an empty string, which keeps the later indexes
                // right.
                strings_->push_back(item_.result());
                inItem_ = false;
            }
        }
        return true;
    }
    void text(std::string_view text) override
    {
        // Text between items, such as indentation, is ignored.
        if (inItem_)
            item_.text(text);
    }

private:
    std::vector<QString> *strings_;
    RichTextEvents item_;
    bool inItem_ = false;
};

bool ReadSharedStrings(ZipBook &book, const QString &part, std::vector<QString> *strings, QString *reason)
{
    SharedStringsEvents events(strings);
    return book.readEvents(part, events, reason);
}

// "BC12" → column 54 and row 11 (zero-based); a place beyond any sheet gives a huge
// index, which the limits then refuse. False when it is not a cell reference.
bool ParseCellReference(std::string_view ref, qint64 *row, qint64 *column)
{
    // Both numbers are capped here at each step; 2^40 * 26 + 26 still fits in a qint64, so a
    // reference of any length cannot overflow.
    constexpr qint64 huge = qint64(1) << 40;
    size_t i = 0;
    qint64 c = 0;
    for (; i < ref.size(); ++i) {
        const char letter = ref[i];
        // Letters are base-26 digits from A = 1: "BC" gives 2, then 2 * 26 + 3 = 55, stored as
        // column 54.
        if (letter >= 'a' && letter <= 'z')
            c = std::min(huge, c * 26 + (letter - 'a' + 1));
        else if (letter >= 'A' && letter <= 'Z')
            c = std::min(huge, c * 26 + (letter - 'A' + 1));
        else
            break;
    }
    qint64 r = 0;
    const size_t digits = i;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i)
        r = std::min(huge, r * 10 + (ref[i] - '0'));
    // Anything left after the letters and digits, such as the signs in "$A$1", makes it no
    // reference, and neither output has been written yet.
    if (i != ref.size())
        return false;
    *column = c - 1;
    // Letters alone leave *row as it was, so a cell keeps the row it is in.
    if (digits < ref.size())
        *row = r - 1;
    // Row 0 or missing letters are refused, but the outputs may already be overwritten by then, so
    // a caller must not use them after false.
    return c > 0 && (digits == ref.size() || r > 0);
}

// The value of the attribute named `name` (as written, so "r" is the unprefixed one),
// null when absent.
const char *Attribute(const char **attributes, std::string_view name)
{
    // expat passes names and values in turn, with a null after the last pair.
    for (; attributes[0]; attributes += 2)
        if (name == attributes[0])
            return attributes[1];
    return nullptr;
}

// What the sheets have in common. ReadXlsx fills it completely before the first sheet, as cells
// are resolved while they stream past.
struct Workbook {
    // Which of the two date systems the serial numbers count in.
    bool date1904 = false;
    std::vector<QString> strings;
    std::vector<Shown> styles;
};

// A serial that yields no valid date falls through and is shown as an ordinary number.
TableCell NumberShown(double value, Shown shown, const Workbook &book)
{
    if (shown == Shown::Date) {
        const QDate date = DateFromSerial(value, book.date1904);
        if (date.isValid())
            return DateCell(date, value);
        // Rounded down, so that a time on that day, such as 60.5, is caught as well.
        if (!book.date1904 && std::floor(value) == 60) {
            // The day the 1900 system counts although it never was: shown, never a date.
            TableCell cell = TextCell(QStringLiteral("29.02.1900"));
            cell.number = value;
            return cell;
        }
    }
    TableCell cell = NumberCell(value);
    // Replaces just the text, so 0.25 reads as 25%; the cell is still built from the unscaled
    // value.
    if (shown == Shown::Percent)
        cell.text = NumberText(value * 100) + u'%';
    return cell;
}

// Turns a sheet's events into cells. Outside waits for a row, c or mergeCell; a c enters Cell, its
// child enters Value, Inline or Skip, and the child's end returns to Cell. The end of c runs
// finishCell(), which hands the finished cell to the builder.
class SheetReader final : public ZipBook::Events {
public:
    // Both are held by reference and must outlive the reader.
    SheetReader(const Workbook &book, SheetBuilder &builder)
        : book_(book)
        , builder_(builder)
    {
    }

    bool start(std::string_view name, const char **attributes) override
    {
        switch (mode_) {
        case Mode::Outside:
            return outside(name, attributes);
        case Mode::Cell:
            // A cell's value, its inline string; anything else (the formula: its cached
            // value is what is shown) is skipped whole.
            if (name == "v") {
                mode_ = Mode::Value;
                value_.clear();
            } else if (name == "is") {
                mode_ = Mode::Inline;
                inline_.begin();
                hasInline_ = true;
            } else {
                mode_ = Mode::Skip;
            }
            // Counts the child just entered, so its own end returns to Cell. Inline does not use
            // it: inline_ keeps a depth of its own.
            depth_ = 1;
            return true;
        case Mode::Inline:
            inline_.start(name);
            return true;
        case Mode::Value:
        case Mode::Skip:
            // An element nested in the child must be counted, or its end would be taken for the
            // child's.
            ++depth_;
            return true;
        }
        return true;
    }

    bool end() override
    {
        switch (mode_) {
        case Mode::Outside:
            return true;
        case Mode::Cell:
            // Set before finishing, so the next element is read as a row or cell again.
            mode_ = Mode::Outside;
            return finishCell();
        case Mode::Inline:
            inline_.end();
            if (inline_.done()) {
                inlineText_ = inline_.result();
                mode_ = Mode::Cell;
            }
            return true;
        case Mode::Value:
        case Mode::Skip:
            if (--depth_ == 0)
                mode_ = Mode::Cell;
            return true;
        }
        return true;
    }

    void text(std::string_view text) override
    {
        // Text met in the other modes, a formula's included, is dropped.
        if (mode_ == Mode::Value)
            value_.append(text);
        else if (mode_ == Mode::Inline)
            inline_.text(text);
    }

private:
    enum class Mode { Outside, Cell, Value, Inline, Skip };

    bool outside(std::string_view name, const char **attributes)
    {
        if (name == "row") {
            const char *r = Attribute(attributes, "r");
            bool ok = false;
            // Row numbers are one-based in the file. A row with no usable number follows the one
            // before it; as row_ starts at -1, a first such row becomes 0.
            const qint64 n = r ? QString::fromUtf8(r).toLongLong(&ok) : 0;
            row_ = ok ? n - 1 : row_ + 1;
            // The first cell without a reference then lands in column 0.
            column_ = -1;
        } else if (name == "c") {
            const char *ref = Attribute(attributes, "r");
            // Moves on before the reference is looked at: after C5 (column 2) a cell without one
            // gets column 3, while a given reference overwrites the count.
            ++column_;
            // No reason is set, so readEvents reports the part as damaged at this place.
            if (ref && *ref && !ParseCellReference(ref, &row_, &column_))
                return false;
            const char *type = Attribute(attributes, "t");
            // Copied, because expat's attribute strings last only for the callback while the type
            // is needed at the cell's end. An empty type is treated as a number.
            type_ = type ? type : "";
            style_ = Style(Attribute(attributes, "s"));
            // Cleared for each cell, or one without a value would show its predecessor's.
            value_.clear();
            inlineText_.clear();
            hasInline_ = false;
            mode_ = Mode::Cell;
        } else if (name == "mergeCell") {
            const char *ref = Attribute(attributes, "ref");
            const std::string_view range = ref ? ref : "";
            const size_t colon = range.find(':');
            qint64 top = 0, left = 0, bottom = 0, right = 0;
            // "A1:C3" becomes 0, 0, 2, 2. A range that does not parse is passed over without
            // failing the sheet.
            if (colon != std::string_view::npos && colon > 0 && ParseCellReference(range.substr(0, colon), &top, &left)
                && ParseCellReference(range.substr(colon + 1), &bottom, &right))
                builder_.merge(top, left, bottom, right);
        }
        return true;
    }

    // A style index as a number, 0 when it is not one.
    static int Style(const char *s)
    {
        if (!s)
            return 0;
        int n = 0, digits = 0;
        for (const char *p = s; *p; ++p, ++digits) {
            // Nine digits always fit in an int. A tenth digit or any other character goes to
            // toInt(), which gives 0 on failure but accepts a minus sign, hence the check for
            // negatives in finishCell().
            if (*p < '0' || *p > '9' || digits >= 9)
                return QString::fromUtf8(s).toInt();
            n = n * 10 + (*p - '0');
        }
        return n;
    }

    bool finishCell()
    {
        const QString value = QString::fromUtf8(value_.data(), qsizetype(value_.size()));
        TableCell cell;
        if (type_ == "s") {
            bool ok = false;
            const qint64 index = value.toLongLong(&ok);
            // Must come before the test of ok, as an empty text fails to convert too: such a cell
            // is skipped, not taken as damage.
            if (value.isEmpty())
                return true;
            // An index outside the table stops the sheet with an empty reason, which is told as a
            // damaged part.
            if (!ok || index < 0 || size_t(index) >= book_.strings.size())
                return false;
            cell = TextCell(book_.strings[size_t(index)]);
        } else if (type_ == "inlineStr") {
            // The flag tells an empty inline string from an absent one; the value is used just in
            // the second case.
            cell = TextCell(hasInline_ ? inlineText_ : value);
        } else if (type_ == "str") {
            cell = TextCell(value);
        } else if (type_ == "b") {
            if (!value.isEmpty())
                cell = BoolCell(value.trimmed() == u"1" || value.trimmed() == u"true");
        } else if (type_ == "e") {
            if (!value.isEmpty())
                cell = ErrorCell(value);
        } else if (type_ == "d") {
            // The first ten characters hold the day: "2024-03-05T10:00:00" is read as
            // "2024-03-05". What is not a date stays text.
            const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
            cell = date.isValid() ? DateCell(date, SerialFromDate(date)) : TextCell(value);
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (ok && std::isfinite(number)) {
                // A workbook without styles, or an index past their end, gives Plain.
                const Shown shown = style_ >= 0 && size_t(style_) < book_.styles.size() ? book_.styles[size_t(style_)]
                                                                                         : Shown::Plain;
                cell = NumberShown(number, shown, book_);
            } else {
                cell = TextCell(value);
            }
        }
        // Cells left empty are handed over too. A refusal by the builder carries its own reason,
        // which readEvents passes on in place of a damage message.
        if (!builder_.put(row_, column_, cell)) {
            reason = builder_.reason();
            return false;
        }
        return true;
    }

    const Workbook &book_;
    SheetBuilder &builder_;
    Mode mode_ = Mode::Outside;
    int depth_ = 0;
    // Zero-based place of the last row and cell met, -1 before the first.
    qint64 row_ = -1, column_ = -1;
    // The cell being read.
    std::string type_, value_;
    int style_ = 0;
    RichTextEvents inline_;
    QString inlineText_;
    bool hasInline_ = false;
};

} // namespace

// Goes from the package relationships to the workbook part, then to its strings and styles, then
// to each worksheet. Sheets are appended as they are finished, so after a failure *sheets may hold
// the earlier ones; it should come in empty, since the last check looks at the whole vector.
bool ReadXlsx(ZipBook &book, std::vector<TableSheet> *sheets, QString *reason, const TableLimits &limits)
{
    QHash<QString, Relationship> packageRels;
    if (!ReadRelationships(book, QString(), &packageRels, reason))
        return false;
    // Used when the package names no officeDocument part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship &r : std::as_const(packageRels)) {
        if (r.type == u"officeDocument")
            workbookPart = r.target;
    }
    // Refused when the main part is itself a .bin, or when it is absent and xl/workbook.bin
    // exists. If neither is there, readXml below reports the missing part.
    if (workbookPart.endsWith(u".bin", Qt::CaseInsensitive) || (!book.has(workbookPart) && book.has(QStringLiteral("xl/workbook.bin")))) {
        *reason = QStringLiteral("это двоичная книга Excel (XLSB). Сохраните её в табличном редакторе как книгу XLSX.");
        return false;
    }

    struct SheetEntry {
        QString name, id;
    };
    // Keeps the workbook's sheet order, which the hash of relationships could not give.
    std::vector<SheetEntry> entries;
    Workbook workbook;
    if (!book.readXml(workbookPart, [&](QXmlStreamReader &xml, QString *why) {
            while (!xml.atEnd()) {
                if (xml.readNext() != Token::StartElement)
                    continue;
                if (xml.name() == u"workbookPr") {
                    const QStringView v = xml.attributes().value("date1904"_L1);
                    // A missing attribute compares as empty, which leaves the 1900 system.
                    workbook.date1904 = v == u"1" || v == u"true";
                } else if (xml.name() == u"sheet") {
                    if (entries.size() >= size_t(kMaxSheets)) {
                        *why = QStringLiteral("в книге больше %1 листов.").arg(GroupedNumber(kMaxSheets));
                        return false;
                    }
                    QString id;
                    // The relationship id is the id attribute that has a namespace. It is found by
                    // local name, so neither the prefix nor the exact namespace URI matters, and
                    // sheetId is not mistaken for it.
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
    // The hash has no fixed order, which does no harm: strings and styles go to separate vectors,
    // and both are complete before the sheet loop.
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
        // New for each sheet, so row position and merges do not carry over; the workbook data is
        // shared.
        SheetBuilder builder(entry.name, limits);
        SheetReader sheet(workbook, builder);
        if (!book.readEvents(rel->target, sheet, reason))
            return false;
        TableSheet out;
        if (!builder.finish(&out)) {
            *reason = builder.reason();
            return false;
        }
        sheets->push_back(std::move(out));
    }
    // Reached, for instance, when a workbook has nothing but chart sheets.
    if (sheets->empty()) {
        *reason = QStringLiteral("в книге нет ни одного листа с ячейками.");
        return false;
    }
    return true;
}

} // namespace tables
