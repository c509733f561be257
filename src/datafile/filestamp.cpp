#include "datafile/filestamp.h"

#include "text/fileio.h"
#include "text/nativenames.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

bool DataFileStamp::changedSince(const DataFileStamp &earlier) const
{
    if (!exists || !earlier.exists)
        return false;
    // Size and time alone miss a change within the same second on coarse file
    // systems (network shares); equal times with other bytes are a change too.
    return size != earlier.size || hash != earlier.hash;
}

DataFileStamp StampDataFile(const QByteArray &file)
{
    DataFileStamp stamp;
    if (!NativeFileExists(file) || !NotRegularFileProblem(file).isEmpty())
        return stamp;
    QFile f;
    if (!OpenNativeForReading(f, file))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return stamp;
    stamp.exists = true;
    stamp.size = f.size();
    stamp.modified = f.fileTime(QFileDevice::FileModificationTime);
    stamp.hash = hash.result();
    return stamp;
}

QString ChangeTimeText(const QDateTime &modified, const QDateTime &now)
{
    const QDateTime local = modified.toLocalTime();
    const QString time = QStringLiteral("в ") + local.toString(QStringLiteral("HH:mm"));
    return local.date() == now.toLocalTime().date() ? time
                                                    : local.toString(QStringLiteral("dd.MM.yyyy ")) + time;
}
