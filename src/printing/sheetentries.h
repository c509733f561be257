#pragma once
// Every printable sheet by its short name ("diplom", "spo", ...), with the builder that
// lays it out from the settings and a record. The command line, the group print and the
// benchmarks all take their sheets from here.
#include "printing/overflow.h"

#include <QString>

#include <span>

class Record;
class Report;
struct Settings;

// What a sheet builder gets.
struct SheetPdfInput {
    const Settings &settings;
    const Record &record;
    bool certificateLandscape = false;
    bool certificateBold = false;
    bool certificateItalic = false;
};

// One printable sheet by its short name.
struct SheetPdfEntry {
    const char *name;
    void (*build)(Report &report, const SheetPdfInput &input);
};

// Prints every page of a report on the named printer queue, `copies` times. False, with
// a message naming the printer, when there is no such printer or it cannot start.
// Printing needs the print support of the widgets layer, so the program passes it in.
using SheetPrintFunction = bool (*)(const Report &report, const QString &printerName, int copies,
                                    QString *errorText);

// The name the window shows for a record item in an edition ("Специальность, строка 2").
// The captions belong to the window's pages, so the program passes them in.
using SheetCaptionFunction = QString (*)(const ItemRef &item, int edition);

// Every sheet, in the order of the command line's usage text.
std::span<const SheetPdfEntry> SheetPdfEntries();
