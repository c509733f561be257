#pragma once
// Which items of the record belong to one student rather than to the whole group:
// one table beside the item catalogue. The new-student command clears them, the
// grade-sheet import fills them, the register reads them.
#include "document/catalogue.h"

#include <span>

class Record;
struct Settings;

// What a personal item holds. The same item may hold another fact, or a shared
// one, in another edition (edEntry2 is the birth day in edition 2 and a line of
// "Поступил(а) в" in editions 0 and 1).
enum class PersonalFact : quint8 {
    Surname,
    Name,         // editions 0 and 1: "name patronymic" in one line
    Patronymic,   // edition 2 only
    BirthDate,    // editions 0 and 1: the whole date in one field
    BirthDay,     // edition 2: day, month (genitive) and year in three fields
    BirthMonth,
    BirthYear,
    BirthPlace,
    SeriesNumber, // series and number of the diploma supplement (pages 1 and 3)
    RegNo,        // registration number of the diploma and its supplement
    OtherNumber,  // number or registration number of the academic certificate, certificate
                  // and its supplement: another document, another number
    PrevDocument, // the previous education document
    Work,         // the final qualification work: its topic and result
    Grades,       // the Value column of a grid (disciplines and hours stay)
    Duplicate,    // the "Дубликат" check box
};

// Editions as bits: the editions in which a row of the table holds.
inline constexpr quint8 Edition0 = 1, Edition1 = 2, Edition2 = 4, Editions01 = Edition0 | Edition1,
                        AllEditions = Edition0 | Edition1 | Edition2;

struct PersonalItem {
    // A field, a group line, a whole grid (its grades) or a choice control
    // (kind CheckBox, id the Choice).
    ItemRef item;
    quint8 editions;
    PersonalFact fact;
};

// Every row. An item not in the table (for its edition) is shared by the group.
std::span<const PersonalItem> PersonalItems();

// The edition's bit; every edition other than 0 and 1 counts as 2.
constexpr quint8 EditionBit(int edition) { return edition == 0 ? Edition0 : edition == 1 ? Edition1 : Edition2; }

// True when `item` (a field, group line or grid cell) is personal in `edition`;
// a grid cell is personal when it is a grade.
bool IsPersonalItem(const ItemRef &item, int edition);

// The record of the next student of the same group: `group` with every personal
// item of the edition emptied (the grids keep their disciplines and hours).
Record NewStudentRecord(const Record &group, int edition);
// The settings that go with it: the "Дубликат" box unchecked.
void ClearPersonalSettings(Settings &settings);
