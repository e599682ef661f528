#pragma once

#include "ZMessageLibExport.h"

#include <QRect>

class ZResizeBar;

// What a resize bar resizes: the host implements it for each of its resizable areas.
class ZM_EXPORT IZResizeSrc
{
public:
    virtual ~IZResizeSrc() = default;

    // Whether the area may be resized now.
    virtual bool CanResize(ZResizeBar* p_hBar) = 0;
    // A drag wants to begin; false refuses it. The source may set p_rcScreenBoundary (screen
    // pixels, empty when handed in) to the rectangle the drag indicator has to stay inside.
    virtual bool StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary) = 0;
    // The drag ended: p_nDelta is how far, in pixels, the mouse moved along the bar's axis,
    // positive to the right or downwards; 0 when the drag was cancelled.
    virtual void EndResizeOperation(ZResizeBar* p_hBar, int p_nDelta) = 0;
};
