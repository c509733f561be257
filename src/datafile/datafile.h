#pragma once
// Reading and writing the student's data file: one item per line, Windows-1251,
// CR LF, in the layout given by the variant and the options (see layout.h).
#include "datafile/layout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;
class Record;

// The file's bytes for the record, in the current layout.
//  - cbTrial as its choice index "0", "1" or "-1";
//  - a Value box as its text, with one space appended when the text without its
//    trailing spaces reads as an integer: an integer line means an entry of the
//    grade list, so a grade typed as "3" must not come back as entry 3;
//  - CR, LF and byte 26 inside a text become spaces: each would break the line
//    layout of everything after it;
//  - DisciplineGrid takes options.gridLines rows; rows the record's grid does not
//    have are written as empty lines.
QByteArray EncodeDataFile(const Record &record, const DataFileOptions &options);

// Reads a file's bytes into the record. Lines are taken in the variant's order:
// a line ends at CR and the rest of it through LF is skipped, byte 26 ends the
// text, lines past the end read as empty. Items a variant lacks keep their text.
//  - cbTrial: an integer line selects that choice (none outside 0..1); any other
//    line leaves no choice;
//  - a Value line that is an integer k selects entry k of the grid's grade list
//    when k is below its size (nothing, an empty box, for k < 0) and is taken as
//    text otherwise; in the current layout a line that is an integer followed by
//    spaces loses exactly one space (see EncodeDataFile);
//  - a grid row the record does not have (the 86 rows of the old layout read
//    into a shorter grid) is skipped and the reading goes on, so every item
//    after the grid is read; the rows skipped that hold text go into *lost.
// Never fails: any bytes give a defined record.
struct LostGridRows {
    int first = 0; // 1-based rows of DisciplineGrid; 0: none
    int last = 0;
};
// Lines longer than MaxDataFileLineBytes, which keep only their first bytes.
struct CutLines {
    int first = 0; // 1-based line of the file; 0: none
    int count = 0;
};
void DecodeDataFile(QByteArrayView bytes, Record &record, DataFileVariant variant, const DataFileOptions &options,
                    LostGridRows *lost = nullptr, CutLines *cut = nullptr);
// The same from a device opened for reading. A read error stops reading at that
// line; items read before it keep their new text. Returns false after such an error.
bool ReadDataFile(QIODevice &device, Record &record, DataFileVariant variant, const DataFileOptions &options,
                  LostGridRows *lost = nullptr, CutLines *cut = nullptr);

// Why the bytes of a device (from its current position; it is read to the end and left
// there) are not a data file of `variant` with `options`, in words for the user: "пустой
// файл", "не файл данных" (NUL bytes, or no line break at all), "похоже на формат версии
// 4.1.2: откройте его командой … или преобразуйте программой SupConv" (the line count of
// another layout), or the line count that does not fit. Empty when they are. The lines
// are counted as the reader splits them; empty lines after the layout's last are allowed.
QString DataFileMismatch(QIODevice &device, DataFileVariant variant, const DataFileOptions &options);

// The caption of the open command that reads `variant` ("Открыть данные из версии 4.1.2...").
QString OpenCommandCaption(DataFileVariant variant);

// Writes the record to `fileName` at once: either the whole new file is in place
// or the old one is left as it was. On failure returns false and puts a Russian
// message naming the file into *error.
bool WriteDataFile(const QString &fileName, const Record &record, const DataFileOptions &options,
                   QString *error = nullptr);
// The same under the file name's bytes as they are (a name in Windows-1251); the
// message names the file as the user reads its name.
bool WriteDataFile(const QByteArray &nativeFileName, const Record &record, const DataFileOptions &options,
                   QString *error = nullptr);
// Reads `fileName` into the record. When the file cannot be opened nothing in the
// record changes, the result is false and *error holds a Russian message naming
// the file.
bool ReadDataFile(const QString &fileName, Record &record, DataFileVariant variant, const DataFileOptions &options,
                  QString *error = nullptr);

// A line longer than this many bytes keeps only its first bytes; the rest of it
// is skipped. No item of a real file comes near it (the longest line of any
// blank holds a few hundred characters), and a broken file's huge line would
// otherwise swell the window, every print and the next save.
inline constexpr qsizetype MaxDataFileLineBytes = 4096;
