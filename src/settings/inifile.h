#pragma once
// Windows-style INI files in Windows-1251 with CR LF line ends.
//
// Section and key names match without regard to case; blanks around names and
// values are not part of them, nor is one pair of matching quotes around a value
// (read as Windows reads it; writing never adds quotes); a line ends with LF,
// CR LF or a lone CR; a UTF-8 byte-order mark at the start is skipped when
// reading and kept in the bytes; strings read back at most 1023 characters;
// integers are decimal or "0x"/"0X" hexadecimal. The document keeps every line
// it does not change byte for byte: a write replaces a key's value in place,
// adds a new key at the end of its section and a new section at the end of the
// file. save() is atomic: a failed write leaves the old file whole.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class IniFile {
public:
    IniFile() = default;
    // Parses any bytes; never fails.
    static IniFile fromBytes(const QByteArray &bytes);
    // Reads a file. A missing file gives an empty document and `exists` false;
    // an unreadable one gives an empty document and an error text naming the file.
    static IniFile load(const QString &path, bool *exists = nullptr, QString *error = nullptr);

    QByteArray toBytes() const;
    // Writes the document through WriteWholeFile. On failure returns false and sets
    // `error` to a Russian text naming the file; the old file stays as it was.
    bool save(const QString &path, QString *error = nullptr) const;

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    // The same sections with their names as the file spells them (case kept).
    QStringList spelledSections() const;
    QStringList keys(const QString &section) const;
    // The same keys with their names as the file spells them (case kept).
    QStringList spelledKeys(const QString &section) const;

    // Reads: the caller's default when the key is absent.
    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    // An absent key or a value that is not a valid decimal/"0x" hex integer gives `def`.
    int readInteger(const QString &section, const QString &key, int def) const;
    // True when the integer read is not 0.
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void eraseKey(const QString &section, const QString &key);
    // Removes the first section of that name with its header and every line in it.
    void eraseSection(const QString &section);

    static constexpr int MaxStringLength = 1023;

private:
    struct Line {
        QByteArray raw;     // the line as stored, with its own line end
        QString section;    // for a section header: its folded name
        QString key;        // for a key line: its folded name
        QString value;      // for a key line: its value without surrounding blanks
        enum Kind { Other, Section, Key } kind = Other;
    };
    std::vector<Line> lines_;
    // The first header of each folded section name, built when first needed and
    // dropped when lines move: a file of thousands of sections is read in one pass
    // rather than one pass per section.
    mutable QHash<QString, int> sectionIndex_;
    mutable bool indexed_ = false;

    // Index of the header of the first section named so, or -1.
    int findSection(const QString &section) const;
    // Index of the first line of `key` in the section starting at header `sec`, or -1.
    int findKey(int sec, const QString &key) const;
    // One past the last line of the section starting at header `sec`.
    int sectionEnd(int sec) const;
    static Line parseLine(const QByteArray &raw);
};
