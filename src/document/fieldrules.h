#pragma once
// Rules that act while the user fills in the pages: leaving a field fills its
// empty twins (the same fact on other pages), the style check boxes of the
// diploma and certificate pages, "Строчка сверху", "Дубликат" and the
// "Очистить" buttons of the discipline grids.
//
// The rules are tables over the item catalogue applied to the record and the
// settings; the window only reports what the user did and shows the result.
#include "document/catalogue.h"

#include <QList>
#include <QStringView>

#include <array>
#include <span>

class Record;
struct Settings;

// ---- Twin fields -----------------------------------------------------------

// One row of the twin table: leaving `left` copies its text into every target
// that is empty at that moment, in order.
struct TwinRule {
    Field left;
    std::array<Field, 3> targets;
    int targetCount;
    bool edition2Only; // the rule acts only while the edition is 2
    std::span<const Field> targetList() const { return {targets.data(), size_t(targetCount)}; }
};

// Every row, one per field that has twins.
std::span<const TwinRule> TwinRules();
// The row of a field; nullptr for a field without twins.
const TwinRule *TwinRuleFor(Field left);

// Leaving `left` in `edition`: every empty target takes the left field's text.
// A target holding any text, even a blank, is left as it is. Returns the targets
// whose text changed (none when the left field is empty, has no twins, or its
// rule belongs to edition 2 and the edition is another).
QList<Field> FillEmptyTwins(Record &record, Field left, int edition);
// The same for an item named as the catalogue names it; an item that is not a
// named field (a group line, a grid cell, an unknown name) changes nothing.
QList<Field> FillEmptyTwins(Record &record, QStringView itemName, int edition);

// ---- Style check boxes -----------------------------------------------------

enum class StyleBit : quint8 { Bold, Italic };

// A style check box and the fields whose screen font shows its state. The screen
// style is only a preview; the sheets read the check boxes themselves.
struct StyleRule {
    Choice box;
    StyleBit bit;
    std::span<const Field> fields;
};

// cbBold_Diplom1..5, cbItalic_Diplom, cbBold_Certificate, cbItalic_Certificate.
std::span<const StyleRule> StyleRules();
// The rule of a box; nullptr for a box that styles nothing.
const StyleRule *StyleRuleFor(Choice box);

// The five boxes the master box cbBold_Diplom sets, in the order it sets them.
inline constexpr std::array<Choice, 5> DiplomBoldBoxes{Choice::cbBold_Diplom1, Choice::cbBold_Diplom2,
                                                       Choice::cbBold_Diplom3, Choice::cbBold_Diplom4,
                                                       Choice::cbBold_Diplom5};

// The settings value behind a diploma style box, or nullptr for a box the
// settings do not keep (the certificate's boxes, the master box).
bool Settings::*StyleSetting(Choice box);

// ---- "Строчка сверху", "Дубликат" -------------------------------------------

// cbAddLineUp_Diplom took `checked`: the setting follows; unchecking also empties
// edTownDiplom0. Returns true when the record changed.
bool SetAddLineUp(Settings &settings, Record &record, bool checked);

// One of the two "Дубликат" boxes took `on`: the stored state and the duplicate
// flag the sheets read follow it.
void SetDuplicate(Settings &settings, bool on);

// ---- "Очистить" ------------------------------------------------------------

// Empties one column of a grid, every row the grid has (the page-2 grid has the
// line count of the settings). Returns true when a cell changed.
bool ClearGridColumn(Record &record, Grid grid, GridColumn column);
