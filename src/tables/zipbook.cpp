#include "tables/zipbook.h"

#include "tables/tablebuild.h"

#include <QIODevice>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/unzip.h>

namespace tables {
namespace {

// More parts than any workbook has; a bound on the directory a hostile file can list.
constexpr int kMaxParts = 10000;

// One part of the archive as a sequential device: what QXmlStreamReader reads, the
// inflated bytes counted as they come.
class PartDevice final : public QIODevice {
public:
    PartDevice(QuaZipFile *file, qint64 *budget)
        : file_(file)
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
        const qint64 n = file_->read(data, max);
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
    QuaZipFile *file_;
    qint64 *budget_;
};

} // namespace

struct ZipBook::Place {
    unz64_file_pos position;
};

ZipBook::ZipBook(QIODevice *device, const TableLimits &limits)
    : zip_(std::make_unique<QuaZip>(device))
    , limits_(limits)
    , budget_(limits.maxUncompressedBytes)
{
    zip_->setAutoClose(false);
}

ZipBook::~ZipBook() = default;

bool ZipBook::open(QString *reason)
{
    if (!zip_->open(QuaZip::mdUnzip)) {
        *reason = DamagedZipReason();
        return false;
    }
    if (zip_->getEntriesCount() > kMaxParts) {
        *reason = QStringLiteral("в архиве больше %1 частей: это не похоже на книгу табличного редактора.")
                      .arg(GroupedNumber(kMaxParts));
        return false;
    }
    int count = 0;
    for (bool more = zip_->goToFirstFile(); more; more = zip_->goToNextFile()) {
        if (++count > kMaxParts)
            break;
        auto place = std::make_shared<Place>();
        if (unzGetFilePos64(zip_->getUnzFile(), &place->position) != UNZ_OK)
            break;
        const QString name = zip_->getCurrentFileName();
        // The first of twin names wins, as the archive's own readers do.
        parts_.insert(name.toLower(), place);
    }
    if (zip_->getZipError() != UNZ_OK || count > kMaxParts) {
        *reason = DamagedZipReason();
        return false;
    }
    // QuaZip opens only its "current" entry; standing on the first one lets select()
    // move the underlying reader straight to any part.
    zip_->goToFirstFile();
    return true;
}

bool ZipBook::has(const QString &part) const
{
    return parts_.contains(part.toLower());
}

bool ZipBook::select(const QString &part)
{
    const auto it = parts_.constFind(part.toLower());
    return it != parts_.constEnd() && unzGoToFilePos64(zip_->getUnzFile(), &(*it)->position) == UNZ_OK;
}

bool ZipBook::readXml(const QString &part, const Parse &parse, QString *reason)
{
    reason->clear();
    if (!has(part)) {
        *reason = MissingPartReason(part);
        return false;
    }
    QuaZipFile file(zip_.get());
    if (!select(part) || !file.open(QIODevice::ReadOnly)) {
        *reason = DamagedZipReason();
        return false;
    }
    PartDevice device(&file, &budget_);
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
    file.close();
    if (device.broken || !device.ended || file.getZipError() != UNZ_OK) {
        *reason = DamagedZipReason();
        return false;
    }
    return true;
}

bool ZipBook::readBytes(const QString &part, qint64 max, QByteArray *bytes, QString *reason)
{
    bytes->clear();
    QuaZipFile file(zip_.get());
    if (!has(part)) {
        *reason = MissingPartReason(part);
        return false;
    }
    if (!select(part) || !file.open(QIODevice::ReadOnly)) {
        *reason = DamagedZipReason();
        return false;
    }
    PartDevice device(&file, &budget_);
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
