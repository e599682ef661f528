#pragma once

#include <QRect>

namespace ZScreen {

// The full bounds of the primary screen in screen pixels, task bars and docks included; an
// empty rectangle when the application has no screen. Call on the GUI thread.
QRect PrimaryBounds();

} // namespace ZScreen
