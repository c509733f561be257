#pragma once
// File names by their bytes.
//
// A file name on this system is a string of bytes, which Qt reads as UTF-8. Trees
// copied from older machines keep names written in Windows-1251 ("Иванов.sup" as
// C8 E2 E0 ...): Qt shows such a name with replacement characters and cannot open
// it. These helpers show such names readably and find the file behind a readable
// (or replacement-character) name again, so that it is opened and saved under its
// own bytes.
#include <QByteArray>
#include <QString>

#include <QByteArrayView>
#include <QList>

class QFile;

// The name shown for the bytes of a path: each part that is valid UTF-8 as UTF-8,
// any other part as Windows-1251.
QString ReadableFileName(const QByteArray &native);

// The bytes of the file or folder a shown name stands for. Each part of the path
// is looked up in its folder: its UTF-8 bytes when an entry has them, otherwise
// its Windows-1251 bytes when an entry has them, otherwise the one entry whose
// readable name, or whose name as Qt shows it, equals the part. A part that
// matches nothing (a new file) keeps its UTF-8 bytes.
QByteArray NativeFileName(const QString &path);

// True when Qt reaches the file under `path` by itself (its bytes are UTF-8).
bool QtReachesFileName(const QString &path);

// Opens a regular file for reading under the bytes NativeFileName gives.
bool OpenForReading(QFile &file, const QString &path);

// The same for a file named by its bytes as they are.
bool OpenNativeForReading(QFile &file, const QByteArray &native);

// The names (bytes) in a folder named by its bytes, without "." and "..", in the
// order the system gives them; none when it cannot be listed.
QList<QByteArray> NativeFolderEntries(const QByteArray &folder);

// True when the bytes name a folder, or a regular file (a link is followed).
bool NativeIsFolder(const QByteArray &native);
bool NativeIsRegularFile(const QByteArray &native);

// True when the bytes name a file (a link is followed).
bool NativeFileExists(const QByteArray &native);

// Writes `bytes` as the whole file under the bytes NativeFileName gives, by
// WriteWholeFile: the old file stays until the new one is whole; a link is
// followed; a folder, pipe or device is refused. On failure *error names the file
// as the user reads its name.
bool WriteUnderNativeName(const QString &path, QByteArrayView bytes, QString *error);

// The same under the bytes `native` as they are.
bool WriteUnderNativeBytes(const QByteArray &native, QByteArrayView bytes, QString *error);
