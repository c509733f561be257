/*
 * Converts between text and single bytes by array look-up. The first call that needs the arrays
 * builds them from Qt's codec and checks them by a round trip; later calls share that constant
 * object. ASCII bypasses the arrays, so after a failed build only values from 0x80 up suffer:
 * bytes decode to U+0000 and characters encode as '?'. Hence available() is to be asked first.
 */
#include "text/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace cp1251 {
namespace {

// The byte -> character table is taken once from Qt's codec, so Qt stays the
// authority on the mapping; per-call work is then a table look-up.
struct Table {
    bool ok = false;
    std::array<char16_t, 256> toUnicode{};
    // Character -> byte for characters from 0x80 up; 0 where the code page has none.
    std::array<unsigned char, 0x10000> fromUnicode{};

    Table()
    {
        QStringDecoder decoder("windows-1251");
        QStringEncoder encoder("windows-1251");
        if (!decoder.isValid() || !encoder.isValid())
            return;
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = decoder.decode(all);
        if (decoder.hasError() || text.size() != 256)
            return;
        const QByteArray back = encoder.encode(text);
        // Getting all bytes back means no two of them share a character, so the reverse array
        // filled below is unambiguous.
        if (encoder.hasError() || back != all)
            return;
        for (int i = 0; i < 256; ++i) {
            toUnicode[i] = text.at(i).unicode();
            // Leaving out ASCII keeps 0 free to mean "no entry". Byte 0xC0 decodes to U+0410, so
            // fromUnicode[0x0410] becomes 0xC0.
            if (i >= 0x80)
                fromUnicode[toUnicode[i]] = static_cast<unsigned char>(i);
        }
        ok = true;
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

bool available() { return table().ok; }

QString decode(QByteArrayView bytes)
{
    const Table &t = table();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    const char *src = bytes.data();
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(src[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : t.toUnicode[b]);
    }
    return out;
}

QString decodeChar(char byte) { return decode(QByteArrayView(&byte, 1)); }

QByteArray encode(QStringView text)
{
    const Table &t = table();
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    // Works on UTF-16 units, so a character held as a surrogate pair becomes two question marks.
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            dst[i] = char(c);
            continue;
        }
        const unsigned char b = t.fromUnicode[c];
        dst[i] = b ? char(b) : '?';
    }
    return out;
}

bool canEncode(QChar ch)
{
    // The ASCII test is needed because fromUnicode holds 0 for those characters too.
    return ch.unicode() < 0x80 || table().fromUnicode[ch.unicode()] != 0;
}

bool canEncode(QStringView text)
{
    for (QChar ch : text)
        if (!canEncode(ch))
            return false;
    return true;
}

QString keepEncodable(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (canEncode(ch))
            out.append(ch);
    return out;
}

} // namespace cp1251
