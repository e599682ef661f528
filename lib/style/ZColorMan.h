#pragma once

#include "ZMessageLibExport.h"

#include <QColor>

// The colours every control of the library paints with, so that all its surfaces share one
// light, slightly warm grey look. A table of constants: no instances, no state; every colour is
// fully opaque and every read gives the same value, on any thread.
class ZM_EXPORT ZColorMan
{
public:
    ZColorMan() = delete;

    // Header band and attachment list of the message view, tab strip and buttons of the tab
    // control, background of the tab home strip and of the resize bar.
    static QColor BaseColor();
    // Lines of the tab home strip.
    static QColor MenuSeparatorColor();
    // Edge line of the resize bar.
    static QColor BaseColor2();
    // Top colour of the border gradient of a tab control without strip.
    static QColor CaptionColor2();
    // Edge line of the resize bar.
    static QColor OpenBorderColor();
    // Separators between unselected tabs.
    static QColor SepDarkColor();
    // Offered to the host; the library itself does not use them.
    static QColor TrackLightLightColor();
    static QColor TrackLightLightColor2();
    // Hovered and pressed tab buttons and their outline.
    static QColor BtnOver();
    static QColor BtnDown();
    static QColor BtnBorder();
};
