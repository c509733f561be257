#pragma once
// Steps every sheet filler shares.
#include "printing/report.h"

// A font size key's value for one box: 0 keeps the box's size; any other value becomes
// its size, and with `fontYcorr` a value below 10 moves the box down by d = 10 - value
// and makes it d units lower (rotated boxes too: the correction acts on y and height).
inline void ApplyFontSizeKey(TextBox &box, int value, bool fontYcorr)
{
    if (value == 0)
        return;
    box.fontSize = value;
    if (fontYcorr && value < 10) {
        const int d = 10 - value;
        box.y += d;
        box.height -= d;
    }
}

// The sheet offset (or any other signed shift) of one box.
inline void MoveBox(TextBox &box, int dx, int dy)
{
    box.x += dx;
    box.y += dy;
}

// The layout family of an edition: editions 0 and 1 share one, everything else is
// the edition-2 family (the default edition).
inline bool IsEdition2Family(int edition)
{
    return edition != 0 && edition != 1;
}
