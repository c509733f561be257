#pragma once
// What of a built report does not show on paper: the boxes whose text is clipped.
//
// A blank costs money and a signature, so a word cut at a box's edge must never go
// unnoticed. The list is found by the same layout that prints the sheet (at the PDF's
// resolution), so it names exactly what the paper loses:
//  - a line wider than its box is cut at the box's edge;
//  - wrapped lines below the box's height do not show (or show only a sliver);
//  - text runs into the area of another box of the page (a long discipline name
//    under the hours column), where the layout lets boxes overlap.
//  - a date that does not exist, from its day, month and year boxes (edition 2) or
//    its one box (editions 0 and 1): "31 февраля 2005" is as spoilt a blank as cut text.
// Nothing here changes what is printed.
#include "printing/report.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// How a box loses text; a box may lose text in several ways at once.
namespace OverflowKind {
inline constexpr int TooWide = 1;       // a line is cut at the box's edge
inline constexpr int TooManyLines = 2;  // wrapped lines below the box's height
inline constexpr int IntoNeighbour = 4; // text runs into another box's area
inline constexpr int ImpossibleDate = 8; // a date that does not exist ("31 февраля 2005")
} // namespace OverflowKind

// The name the window shows for a record item ("Специальность, строка 2"). The main
// window knows the captions of its pages; without one, the item's name stands.
using ItemCaptionFunction = std::function<QString(const ItemRef &item)>;

// One box of a report whose text does not wholly show.
struct OverflowBox {
    int page = 0;                 // 0-based page of the report
    int box = 0;                  // index of the box on its page
    std::optional<ItemRef> item;  // the record item it prints; none for a fixed text
    QString caption;              // the item as the window names it
    int kinds = 0;                // OverflowKind bits
    QString lost;                 // the start of what does not show, in reading order
    qsizetype lostCharacters = 0; // characters cut off or hidden (spaces not counted)
    qsizetype lostWords = 0;      // words wholly or partly not shown
    // IntoNeighbour: the first box the text runs into, and the text over its area.
    int neighbour = -1;
    std::optional<ItemRef> neighbourItem;
    QString neighbourCaption;
    QString intoNeighbour;
    // ImpossibleDate: the date as the boxes print it and why it does not exist; `box` and
    // `item` are its day box (the whole date's box in editions 0 and 1), `caption` the
    // date's name ("Дата рождения").
    QString date;
    QString dateProblem;
};

// Every box of the report whose text does not wholly show, page by page in the order
// of the boxes. Lays the report out once; the work is bounded by what can show, plus
// one pass over each text.
std::vector<OverflowBox> OverflowingBoxes(const Report &report, const ItemCaptionFunction &caption = {});

// One line for the user: "Не помещается: Специальность, строка 2 — не видно «программного»".
QString OverflowMessage(const OverflowBox &box);

// One line per box of the report whose text does not wholly show; empty when all of it
// shows.
QStringList OverflowMessages(const Report &report, const ItemCaptionFunction &caption = {});
