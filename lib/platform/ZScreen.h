#pragma once

#include "ZMessageLibExport.h"

#include <QRect>
#include <QString>

namespace ZScreen {

// The full bounds of the primary screen in screen pixels, task bars and docks included; an
// empty rectangle when the application has no screen. Call on the GUI thread.
QRect PrimaryBounds();

// A Wayland session does not let a program place its own windows, so the stage runs on X
// (XWayland) wherever an X display is there: call before the QApplication is made. Sets
// QT_QPA_PLATFORM to xcb when DISPLAY is set and no platform was chosen; true when it did.
ZM_EXPORT bool UseX11WhereAvailable();

// Whether windows on p_sPlatform (a Qt platform name) go where the program puts them: not on
// Wayland.
bool PlacesWindows(const QString& p_sPlatform);
// The same for the application's platform.
bool PlacesWindows();

} // namespace ZScreen
