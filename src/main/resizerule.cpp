/*
 * Works out window and toolbar geometry from plain numbers. ComputeResizeLayout first raises a
 * size below the minimum, then spreads the spare width over the print buttons and picks each
 * caption by the width its button got. StartWindowSize applies the same minimum to the size at
 * start and fits it to the screen.
 */
#include "main/resizerule.h"

QString Print2Caption(int w)
{
    if (w < 76)
        return QStringLiteral("Прил");
    if (w < 96)
        return QStringLiteral("Прил-ние");
    return QStringLiteral("Приложение");
}

QString Print4Caption(int w)
{
    if (w <= 110)
        return QStringLiteral("Справка");
    if (w < 156)
        return QStringLiteral("Академ. справка");
    return QStringLiteral("Академическая справка");
}

// The short captions use the Latin capital C, as on the earlier toolbars.
QString Print6Caption(int w)
{
    if (w < 106)
        return QStringLiteral("C");
    return QStringLiteral("Свидетельство");
}

QString Print7Caption(int w)
{
    if (w < 116)
        return QStringLiteral("ПC");
    if (w <= 180)
        return QStringLiteral("Прил к Свидет-ву");
    return QStringLiteral("Приложение к Свидетельству");
}

ResizeLayout ComputeResizeLayout(int width, int height, int print8Width)
{
    ResizeLayout r;
    r.windowWidth = width;
    r.windowHeight = height;
    // The height is handled apart from the width: a window that is too low but wide enough still
    // gets its toolbar arranged, while pagesHeight stays 0.
    if (height >= MinimumWindowHeight)
        r.pagesHeight = height - 116;
    else
        r.windowHeight = MinimumWindowHeight;
    if (width < MinimumWindowWidth) {
        r.windowWidth = MinimumWindowWidth;
        return r;
    }
    r.arranged = true;
    r.pagesWidth = width - 8;
    r.aboutLeft = width - 106;
    r.exitLeft = width - 80;
    r.pathWidth = width - 320;

    // Each of the four captioned buttons gets a quarter of the width above the minimum. At 1000 q
    // is 100, so print2Width is 155 and print7Width 146, which selects the middle caption of
    // Print7Caption. The division drops up to 3 pixels.
    const int q = (width - MinimumWindowWidth) / 4;
    r.print2Width = q + 55;
    r.print8Left = r.print2Width;
    r.print4Left = r.print8Left + print8Width;
    r.print4Width = q + 72;
    r.print6Left = r.print4Left + r.print4Width;
    r.print6Width = q + 43;
    r.print7Left = r.print6Left + r.print6Width;
    r.print7Width = q + 46;

    r.print2Caption = Print2Caption(r.print2Width);
    r.print4Caption = Print4Caption(r.print4Width);
    r.print6Caption = Print6Caption(r.print6Width);
    r.print7Caption = Print7Caption(r.print7Width);
    return r;
}

StartSize StartWindowSize(const QSize &wanted, const QSize &screen)
{
    const QSize minimum(MinimumWindowWidth, MinimumWindowHeight);
    StartSize start;
    start.size = wanted.expandedTo(minimum);
    if (!screen.isEmpty() && (start.size.width() > screen.width() || start.size.height() > screen.height())) {
        // The minimum is applied last and so wins over a smaller screen. A wanted 3000 x 700 on a
        // 1366 x 768 screen becomes 1366 x 700, maximised.
        start.size = start.size.boundedTo(screen).expandedTo(minimum);
        start.maximized = true;
    }
    return start;
}
