#pragma once

#include "ZMessageLibExport.h"

#include <QColor>
#include <QList>
#include <QRect>

// Reversible drawing on the screen, for drag indicators. Filling a screen rectangle shows a
// gray overlay window there; filling the same rectangle again removes it, the way an inverting
// fill is undone by a second one. So a caller that draws every rectangle once more when it is
// done leaves nothing on the screen.
//
// The shown overlays belong to the screen, not to a caller: they are the one state of this
// class. Threads: GUI thread only.
class ZM_EXPORT ZDrawRect
{
public:
    ZDrawRect() = delete;

    // Fills each rectangle (screen pixels) reversibly with gray, in order. A rectangle with a
    // negative width or height is taken as the area it spans; an empty one changes nothing.
    static void DrawDragRectangles(const QList<QRect>& p_hRectangles);

    // The rectangles shown now, in the order they were filled.
    static QList<QRect> ShownRectangles();

    // The colour of a filled rectangle and the opacity its overlay is shown with.
    static QColor FillColor() { return QColor(128, 128, 128); }
    static constexpr double FillOpacity = 0.5;

private:
    static void Toggle(const QRect& p_rcScreen);
};
