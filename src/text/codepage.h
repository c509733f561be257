#pragma once
// Windows-1251 at the file boundary: every text in memory is a QString, every
// file the program reads or writes holds single-byte Windows-1251.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cp1251 {

// True when the platform's Qt offers the "windows-1251" codec and all 256 byte
// values round-trip through it. Without it the program must refuse to write files.
bool available();

// Bytes -> text. Every byte maps to exactly one character.
QString decode(QByteArrayView bytes);
QString decodeChar(char byte);

// Text -> bytes. A character the code page cannot hold becomes '?';
// callers that must not lose text check canEncode() first.
QByteArray encode(QStringView text);

bool canEncode(QChar ch);
bool canEncode(QStringView text);

// The text with every character the code page cannot hold removed.
QString keepEncodable(QStringView text);

} // namespace cp1251
