#pragma once
// Inside src/tables/: the parts of a zipped workbook (XLSX, ODS), each streamed through
// QXmlStreamReader while every inflated byte is counted against the size limit — the
// sizes the archive declares are never trusted.
#include "tables/table.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <string_view>

class QIODevice;

namespace tables {

class ZipBook {
public:
    ZipBook(QIODevice *device, const TableLimits &limits);
    ~ZipBook();
    ZipBook(const ZipBook &) = delete;
    ZipBook &operator=(const ZipBook &) = delete;

    // Reads the archive's directory; false with *reason when it is not a sound zip.
    bool open(QString *reason);
    // Part names are compared without letter case, as the package formats say.
    bool has(const QString &part) const;

    // Streams `part` through `parse`, the reader standing on the part's root element.
    // `parse` returns false to stop: with *reason, or with an empty one when the reader
    // failed, whose cause (damaged XML or archive, the size limit) is then told.
    using Parse = std::function<bool(QXmlStreamReader &xml, QString *reason)>;
    bool readXml(const QString &part, const Parse &parse, QString *reason);
    // The large parts (a sheet's cells, the shared strings) go through expat's events
    // instead: QXmlStreamReader costs some 400 instructions a byte there. Names are
    // local names, attribute names as written (an unprefixed "r" is "r"); texts and
    // values are UTF-8. A handler returning false stops the reading: with reason(),
    // or with an empty one for XML that is damaged where the reader stands.
    class Events {
    public:
        virtual ~Events() = default;
        virtual bool start(std::string_view name, const char **attributes) = 0;
        virtual bool end() = 0;
        virtual void text(std::string_view text) = 0;
        QString reason;
    };
    bool readEvents(const QString &part, Events &events, QString *reason);
    // The first `max` bytes of `part` at most.
    bool readBytes(const QString &part, qint64 max, QByteArray *bytes, QString *reason);

private:
    struct Place;
    bool select(const QString &part);

    QIODevice *device_;
    void *zip_ = nullptr;  // minizip's unzFile
    QHash<QString, std::shared_ptr<Place>> parts_;
    TableLimits limits_;
    qint64 budget_;
};

// `target` of a relationship from part `source`, as a part name ("xl/worksheets/sheet1.xml").
QString ResolvePart(const QString &source, const QString &target);

} // namespace tables
