#pragma once
// How the main window arranges its toolbar, student box and pages for a window
// size. Pure arithmetic, so the rule can be checked without a window.
#include <QSize>
#include <QString>

struct ResizeLayout {
    // Size the window must be given instead; equal to the size asked when it fits.
    int windowWidth = 0;
    int windowHeight = 0;
    // False when the window must first grow to its minimum width: nothing else
    // is arranged this time (the resize that follows does it).
    bool arranged = false;

    int pagesWidth = 0;     // W - 8
    int pagesHeight = 0;    // H - 116
    int aboutLeft = 0;      // W - 106
    int exitLeft = 0;       // W - 80
    int pathWidth = 0;      // W - 320

    // Toolbar print buttons after sbtPrint2 (which keeps its left edge).
    int print2Width = 0;
    int print8Left = 0;     // relative to sbtPrint2's left edge
    int print4Left = 0;
    int print4Width = 0;
    int print6Left = 0;
    int print6Width = 0;
    int print7Left = 0;
    int print7Width = 0;

    QString print2Caption;
    QString print4Caption;
    QString print6Caption;
    QString print7Caption;
};

inline constexpr int MinimumWindowWidth = 600;
inline constexpr int MinimumWindowHeight = 480;

// The arrangement for a window of `width` x `height`; `print8Width` is the fixed
// width of the picture-only button sbtPrint8 that stands between sbtPrint2 and sbtPrint4.
ResizeLayout ComputeResizeLayout(int width, int height, int print8Width);

// Captions that depend on a button's width.
QString Print2Caption(int w);
QString Print4Caption(int w);
QString Print6Caption(int w);
QString Print7Caption(int w);

// From this width on the toolbar's print buttons show words, not letters.
inline constexpr int FullCaptionsWidth = 1000;

struct StartSize {
    QSize size;
    bool maximized = false;
};

// The window's size at start for the size it wants (stored, or one that shows a
// whole page) on a screen whose free area is `screen` (empty: unknown). A size the
// screen cannot hold, however absurd, is cut to the screen and the window maximised;
// it is never smaller than the minimum.
StartSize StartWindowSize(const QSize &wanted, const QSize &screen);
