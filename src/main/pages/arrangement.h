#pragma once
// The screen arrangement of every page in every form edition, as data.
//
// An arrangement is a list of rows read from top to bottom; the same order is the
// keyboard order. Rows flow into a column; a column break starts a second column
// beside the first, a section break ends the columns and starts a new band below.
// Each row has an optional caption in the caption column, its cells (captions,
// fields, other widgets) side by side, and optionally a widget beside it in the
// side column that spans several rows (radio groups, the scratch areas).
//
// Names are objectNames of captions and controls, or catalogue names of record
// items ("edSurName", "edSchool[5]", "DisciplineGrid4"). Everything a page holds
// that its arrangement does not name is hidden; nothing is ever cleared.
#include "document/catalogue.h"
#include "main/pages/documentpages.h"

#include <initializer_list>
#include <vector>

namespace pages {

// How a caption looks.
enum class Style : quint8 {
    Plain,
    Title,     // the document's name at the top of a page
    Subtitle,  // the line under it
    Bold,
    Italic,
    Small,     // SmallPrintPointSize, the explanatory lines of the blanks
    Sample,    // a sample blank number, in a muted colour
};

// The small print of the pages; the main window's student buttons take it too
// when the window's font is too wide for them.
inline constexpr int SmallPrintPointSize = 7;

// Conditions that the radio groups and check boxes decide on top of the
// arrangement: an item so marked is shown only while its condition holds.
enum class Cond : quint8 {
    Always,
    SixSchoolLines,     // rgSchool is "6 строк"
    SixSchoolLinesNpo,  // rgSchoolNPO is "6 строк"
    ThreeQualifyLines,  // rgQualify is "3 строки"
    ThreeQualifyNpo,    // rgQualifyNPO is "3 строки"
    AddLineUp,          // "Строчка сверху" is checked
    AcademSpo,          // the academic page was last switched to an SPO kind
};

enum class CellKind : quint8 { Caption, Field, Widget, Gap };

struct Cell {
    CellKind kind = CellKind::Caption;
    const char *name = nullptr;
    const char *text = nullptr;   // Caption: its text here; nullptr keeps the current text
    int width = 0;                // Field: width in digits, 0 takes the free room;
                                  // Widget: radio group columns (0 keeps them)
    Style style = Style::Plain;
    Cond cond = Cond::Always;
    const char *note = nullptr;   // Field: a caption right under it (name, text)
    const char *noteText = nullptr;
    const char *hintText = nullptr; // Field: what goes in it, shown while it is empty;
                                    // Widget: its tooltip

    constexpr Cell when(Cond c) const { Cell r = *this; r.cond = c; return r; }
    constexpr Cell hint(const char *text) const
    {
        Cell r = *this;
        r.hintText = text;
        return r;
    }
    constexpr Cell under(const char *noteName, const char *noteCaption) const
    {
        Cell r = *this;
        r.note = noteName;
        r.noteText = noteCaption;
        return r;
    }
};

enum class RowKind : quint8 {
    Line,          // caption column + cells
    Wide,          // cells across the caption column too
    ColumnBreak,   // next rows go into a new column beside
    SectionBreak,  // next rows go into a new band below all columns
};

struct Row {
    RowKind kind = RowKind::Line;
    Cell label;                   // Line: the caption in the caption column (name may be null)
    std::vector<Cell> cells;
    const char *side = nullptr;   // widget in the side column from this row on
    int sideSpan = 1;
    int sideColumns = 0;          // radio group columns for the side widget (0 keeps them)
    const char *sideHint = nullptr; // a scratch area beside: what it is for, shown while empty

    Row beside(const char *widget, int span, int columns = 0) const
    {
        Row r = *this;
        r.side = widget;
        r.sideSpan = span;
        r.sideColumns = columns;
        return r;
    }
    Row besideHinted(const char *widget, int span, const char *hint) const
    {
        Row r = beside(widget, span);
        r.sideHint = hint;
        return r;
    }
};

using Arrangement = std::vector<Row>;

// ---- building blocks for the tables -----------------------------------------
constexpr Cell cap(const char *name, const char *text, Style style = Style::Plain)
{
    return Cell{CellKind::Caption, name, text, 0, style, Cond::Always, nullptr, nullptr, nullptr};
}
// A record item, named as the catalogue writes it; a name the catalogue does not
// know does not compile.
consteval Cell fld(const char *name, int width = 0)
{
    (void)ItemNamed(name);
    return Cell{CellKind::Field, name, nullptr, width, Style::Plain, Cond::Always, nullptr, nullptr, nullptr};
}
constexpr Cell wgt(const char *name, int columns = 0)
{
    return Cell{CellKind::Widget, name, nullptr, columns, Style::Plain, Cond::Always, nullptr, nullptr, nullptr};
}
// Free room that pushes the cells after it to the right.
constexpr Cell gap()
{
    return Cell{CellKind::Gap, nullptr, nullptr, 0, Style::Plain, Cond::Always, nullptr, nullptr, nullptr};
}
inline Row line(Cell label, std::initializer_list<Cell> cells) { return Row{RowKind::Line, label, cells}; }
inline Row line(std::initializer_list<Cell> cells) { return Row{RowKind::Line, Cell{}, cells}; }
inline Row wide(std::initializer_list<Cell> cells) { return Row{RowKind::Wide, Cell{}, cells}; }
inline Row heading(Cell caption) { return Row{RowKind::Wide, Cell{}, {caption}}; }
inline Row columnBreak() { return Row{RowKind::ColumnBreak, Cell{}, {}}; }
inline Row sectionBreak() { return Row{RowKind::SectionBreak, Cell{}, {}}; }

// The arrangement of `page` in `edition` (0, 1 or 2; anything else counts as 0).
const Arrangement &ArrangementFor(DocumentPages::Page page, int edition);

// The name of a record item as the arrangement shows it: the caption in front of it
// (its row's caption, a heading above it, a caption before it in its row, or the
// caption right under it), with the line number when several fields share that
// caption: "Специальность, строка 2". Empty when the arrangement does not show the
// item under any caption.
QString ItemCaption(const Arrangement &arrangement, const ItemRef &item);
// The same on the item's page arranged for `edition`; grid cells by their column's
// heading and row ("Наименование дисциплины, строка 12"); the item's name when no
// caption stands by it.
QString ItemCaption(const ItemRef &item, int edition);

// Texts that the diploma kind (rgProfEduType) and the edition decide.
QString Page2HeaderText(int edition, bool npo);    // Label4, Label87
QString DiplomTitleText(int edition, bool npo);    // Label8, Label94
QString DiplomSampleNumber(int edition, bool npo); // lDiplomNum
QString AcademSampleNumber(bool npo);              // the academic page's sample number, edition 2

} // namespace pages
