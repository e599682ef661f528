#pragma once

#include <QImage>

// What the screen shows of the application's windows. On a display it is the display's own
// pixels; offscreen the visible windows are composed on a plain desktop in their places, with a
// simple title bar above each framed window and the drag overlays at their opacity.
namespace ZDemoScreenshot {

QImage Take(bool p_bOnScreen);

} // namespace ZDemoScreenshot
