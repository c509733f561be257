#pragma once
// What a window knows of the data file it read or wrote, to tell later whether
// another window or program has changed it on disk since.
#include <QByteArray>
#include <QDateTime>

struct DataFileStamp {
    bool exists = false;   // false: no regular file there (or none was read)
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;       // SHA-256 of the content

    // The file holds other bytes than when `earlier` was taken. A file gone since
    // (or never stamped) counts as unchanged: saving over it loses nothing.
    bool changedSince(const DataFileStamp &earlier) const;
};

// The file as it is now (named by its bytes). A FIFO or device is not read.
DataFileStamp StampDataFile(const QByteArray &file);

// "в 10:42" today, "17.12.2026 в 10:42" another day: when the file was changed.
QString ChangeTimeText(const QDateTime &modified, const QDateTime &now = QDateTime::currentDateTime());
