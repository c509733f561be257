#include "tables/zipbook.h"

#include "tables/tablebuild.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>

#include <expat.h>
#include <minizip/unzip.h>

namespace tables {
namespace {

// More parts than any workbook has; a bound on the directory a hostile file can list.
constexpr int kMaxParts = 10000;

// The archive is read from the QIODevice the caller opened, through minizip's file
// functions. minizip is the same library the XLSX writer uses, so one copy of its
// functions serves the whole program.
QIODevice *DeviceOf(voidpf stream)
{
    return static_cast<QIODevice *>(stream);
}
voidpf ZCALLBACK OpenDevice(voidpf opaque, const void *, int)
{
    return opaque;
}
uLong ZCALLBACK ReadDevice(voidpf, voidpf stream, void *buffer, uLong size)
{
    const qint64 n = DeviceOf(stream)->read(static_cast<char *>(buffer), qint64(size));
    return n < 0 ? 0 : uLong(n);
}
uLong ZCALLBACK WriteDevice(voidpf, voidpf, const void *, uLong)
{
    return 0;
}
ZPOS64_T ZCALLBACK TellDevice(voidpf, voidpf stream)
{
    return ZPOS64_T(DeviceOf(stream)->pos());
}
long ZCALLBACK SeekDevice(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QIODevice *device = DeviceOf(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = device->size();
    return device->seek(base + qint64(offset)) ? 0 : -1;
}
int ZCALLBACK CloseDevice(voidpf, voidpf)
{
    return 0;
}
int ZCALLBACK DeviceError(voidpf, voidpf)
{
    return 0;
}

// One part of the archive as a sequential device: what QXmlStreamReader reads, the
// inflated bytes counted as they come.
class PartDevice final : public QIODevice {
public:
    PartDevice(unzFile zip, qint64 *budget)
        : zip_(zip)
        , budget_(budget)
    {
    }
    bool isSequential() const override { return true; }
    bool overBudget = false;
    bool broken = false;
    bool ended = false;

protected:
    qint64 readData(char *data, qint64 max) override
    {
        if (overBudget || broken)
            return -1;
        const int n = unzReadCurrentFile(zip_, data, unsigned(std::min<qint64>(max, 1 << 20)));
        if (n < 0) {
            broken = true;
            return -1;
        }
        if (n > *budget_) {
            overBudget = true;
            return -1;
        }
        ended = n == 0;
        *budget_ -= n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile zip_;
    qint64 *budget_;
};

// The part opened for reading, closed on every way out.
class OpenPart {
public:
    explicit OpenPart(unzFile zip)
        : zip_(zip)
        , open_(unzOpenCurrentFile(zip) == UNZ_OK)
    {
    }
    ~OpenPart()
    {
        if (open_)
            unzCloseCurrentFile(zip_);
    }
    OpenPart(const OpenPart &) = delete;
    OpenPart &operator=(const OpenPart &) = delete;
    bool isOpen() const { return open_; }
    // Closes the part; false when its checksum does not match what was read.
    bool close()
    {
        open_ = false;
        return unzCloseCurrentFile(zip_) == UNZ_OK;
    }

private:
    unzFile zip_;
    bool open_;
};

// expat's parser with the events it reports to, and why it stopped.
struct ExpatRun {
    XML_Parser parser;
    ZipBook::Events *events;
    bool doctype = false;
    bool stopped = false;
    XML_Size line = 0, column = 0;

    void stop()
    {
        stopped = true;
        line = XML_GetCurrentLineNumber(parser);
        column = XML_GetCurrentColumnNumber(parser);
        XML_StopParser(parser, XML_FALSE);
    }
};

// Names come as "URI\1local" when they have a namespace.
constexpr char kNamespaceSeparator = '\x01';

void XMLCALL ExpatStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto *run = static_cast<ExpatRun *>(data);
    const char *local = std::strrchr(name, kNamespaceSeparator);
    if (!run->events->start(local ? local + 1 : name, attributes))
        run->stop();
}
void XMLCALL ExpatEnd(void *data, const XML_Char *)
{
    auto *run = static_cast<ExpatRun *>(data);
    if (!run->events->end())
        run->stop();
}
void XMLCALL ExpatText(void *data, const XML_Char *text, int length)
{
    static_cast<ExpatRun *>(data)->events->text(std::string_view(text, size_t(length)));
}
// Entity declarations live in a DTD, which comes before the root element: a part that
// has one is refused before any entity could be declared.
void XMLCALL ExpatDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *run = static_cast<ExpatRun *>(data);
    run->doctype = true;
    XML_StopParser(run->parser, XML_FALSE);
}

} // namespace

struct ZipBook::Place {
    unz64_file_pos position;
};

ZipBook::ZipBook(QIODevice *device, const TableLimits &limits)
    : device_(device)
    , limits_(limits)
    , budget_(limits.maxUncompressedBytes)
{
}

ZipBook::~ZipBook()
{
    if (zip_)
        unzClose(zip_);
}

bool ZipBook::open(QString *reason)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenDevice;
    functions.zread_file = ReadDevice;
    functions.zwrite_file = WriteDevice;
    functions.ztell64_file = TellDevice;
    functions.zseek64_file = SeekDevice;
    functions.zclose_file = CloseDevice;
    functions.zerror_file = DeviceError;
    functions.opaque = device_;
    zip_ = unzOpen2_64("", &functions);
    if (!zip_) {
        *reason = DamagedZipReason();
        return false;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip_, &global) != UNZ_OK) {
        *reason = DamagedZipReason();
        return false;
    }
    if (global.number_entry > ZPOS64_T(kMaxParts)) {
        *reason = QStringLiteral("в архиве больше %1 частей: это не похоже на книгу табличного редактора.")
                      .arg(GroupedNumber(kMaxParts));
        return false;
    }
    int count = 0;
    int status = unzGoToFirstFile(zip_);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip_)) {
        if (++count > kMaxParts)
            break;
        auto place = std::make_shared<Place>();
        char name[1024];
        unz_file_info64 info{};
        if (unzGetFilePos64(zip_, &place->position) != UNZ_OK
            || unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            status = UNZ_BADZIPFILE;
            break;
        }
        // Bit 11 marks a UTF-8 name; the parts of a workbook are named in ASCII anyway.
        const QString partName = (info.flag & 0x800) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        // The first of twin names wins, as the archive's own readers do.
        if (!parts_.contains(partName.toLower()))
            parts_.insert(partName.toLower(), place);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE || count > kMaxParts) {
        *reason = DamagedZipReason();
        return false;
    }
    return true;
}

bool ZipBook::has(const QString &part) const
{
    return parts_.contains(part.toLower());
}

bool ZipBook::select(const QString &part)
{
    const auto it = parts_.constFind(part.toLower());
    return it != parts_.constEnd() && unzGoToFilePos64(zip_, &(*it)->position) == UNZ_OK;
}

bool ZipBook::readXml(const QString &part, const Parse &parse, QString *reason)
{
    reason->clear();
    if (!has(part)) {
        *reason = MissingPartReason(part);
        return false;
    }
    if (!select(part)) {
        *reason = DamagedZipReason();
        return false;
    }
    OpenPart file(zip_);
    if (!file.isOpen()) {
        *reason = DamagedZipReason();
        return false;
    }
    PartDevice device(zip_, &budget_);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QXmlStreamReader xml(&device);
    // Entity declarations live in a DTD, which comes before the root element: a part
    // that has one is refused before any entity could be expanded.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            *reason = ForbiddenDtdReason(part);
            return false;
        }
        if (token == QXmlStreamReader::StartElement)
            break;
    }
    const bool parsed = xml.tokenType() == QXmlStreamReader::StartElement && parse(xml, reason);
    if (!reason->isEmpty())
        return false;
    if (!parsed || xml.hasError()) {
        if (device.overBudget)
            *reason = TooLargeReason(limits_);
        else if (device.broken)
            *reason = DamagedZipReason();
        else
            *reason = DamagedPartReason(part, xml.lineNumber(), xml.columnNumber());
        return false;
    }
    // The rest after the root element (a few bytes) is read too, so that closing the
    // part checks its checksum: damage that still inflates to sound XML is caught.
    char rest[4096];
    while (device.read(rest, sizeof rest) > 0) {
    }
    if (device.overBudget) {
        *reason = TooLargeReason(limits_);
        return false;
    }
    const bool sound = file.close();
    if (device.broken || !device.ended || !sound) {
        *reason = DamagedZipReason();
        return false;
    }
    return true;
}

bool ZipBook::readEvents(const QString &part, Events &events, QString *reason)
{
    reason->clear();
    events.reason.clear();
    if (!has(part)) {
        *reason = MissingPartReason(part);
        return false;
    }
    if (!select(part)) {
        *reason = DamagedZipReason();
        return false;
    }
    OpenPart file(zip_);
    if (!file.isOpen()) {
        *reason = DamagedZipReason();
        return false;
    }
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
        XML_ParserCreateNS(nullptr, kNamespaceSeparator), XML_ParserFree);
    if (!parser)
        qFatal("out of memory");
    ExpatRun run{parser.get(), &events};
    XML_SetUserData(parser.get(), &run);
    XML_SetElementHandler(parser.get(), ExpatStart, ExpatEnd);
    XML_SetCharacterDataHandler(parser.get(), ExpatText);
    XML_SetStartDoctypeDeclHandler(parser.get(), ExpatDoctype);

    // Inflated straight into expat's buffer, every byte counted against the limit.
    constexpr int kChunk = 64 * 1024;
    bool broken = false, overBudget = false, parsed = false;
    for (;;) {
        void *buffer = XML_GetBuffer(parser.get(), kChunk);
        if (!buffer)
            qFatal("out of memory");
        const int n = unzReadCurrentFile(zip_, buffer, unsigned(kChunk));
        if (n < 0) {
            broken = true;
            break;
        }
        if (n > budget_) {
            overBudget = true;
            break;
        }
        budget_ -= n;
        if (XML_ParseBuffer(parser.get(), n, n == 0) != XML_STATUS_OK)
            break;
        if (n == 0) {
            parsed = true;
            break;
        }
    }
    if (run.stopped) {
        *reason = events.reason.isEmpty() ? DamagedPartReason(part, qint64(run.line), qint64(run.column)) : events.reason;
        return false;
    }
    if (run.doctype) {
        *reason = ForbiddenDtdReason(part);
        return false;
    }
    if (overBudget) {
        *reason = TooLargeReason(limits_);
        return false;
    }
    if (broken) {
        *reason = DamagedZipReason();
        return false;
    }
    if (!parsed) {
        *reason = DamagedPartReason(part, qint64(XML_GetCurrentLineNumber(parser.get())),
                                    qint64(XML_GetCurrentColumnNumber(parser.get())));
        return false;
    }
    // Closing the part checks its checksum: damage that still inflates to sound XML is caught.
    if (!file.close()) {
        *reason = DamagedZipReason();
        return false;
    }
    return true;
}

bool ZipBook::readBytes(const QString &part, qint64 max, QByteArray *bytes, QString *reason)
{
    bytes->clear();
    if (!has(part)) {
        *reason = MissingPartReason(part);
        return false;
    }
    if (!select(part)) {
        *reason = DamagedZipReason();
        return false;
    }
    OpenPart file(zip_);
    if (!file.isOpen()) {
        *reason = DamagedZipReason();
        return false;
    }
    PartDevice device(zip_, &budget_);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    *bytes = device.read(max);
    if (device.broken || device.overBudget) {
        *reason = device.overBudget ? TooLargeReason(limits_) : DamagedZipReason();
        return false;
    }
    return true;
}

QString ResolvePart(const QString &source, const QString &target)
{
    QString path = target;
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/')) {
        const qsizetype slash = source.lastIndexOf(u'/');
        path = source.left(slash + 1) + path;
    }
    QStringList out;
    for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
        if (step == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (step != u".") {
            out.append(step);
        }
    }
    return out.join(u'/');
}

} // namespace tables
