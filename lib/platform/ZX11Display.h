#pragma once

#include <QList>
#include <QRect>
#include <QWindow>

// The few X11 requests the see-through stage windows need beyond what Qt offers, made on the
// application's own X connection. Every function does nothing (or answers false) where the
// application does not run on the xcb platform.
//
// Threads: GUI thread only, like the windows.
namespace ZX11Display {

// Whether the application runs on an X server (the xcb platform).
bool IsX11();

// Whether a compositing manager runs on the application's X screen: it owns the selection
// _NET_WM_CM_S<screen>. False where the application does not run on X.
bool CompositorRunning();

// Makes p_hRects (native pixels, relative to the window) the only part of p_nWindow that takes
// pointer input; clicks elsewhere go to the window below. The window's drawing is left alone.
void SetInputShape(WId p_nWindow, const QList<QRect>& p_hRects);

// Gives p_nWindow the screen's default colormap when it has the screen's default visual. Qt
// makes a colormap of its own for every window; programs that read the screen back (xwd, and
// others that compose the picture window by window wherever colormaps differ) then take a
// shaped window's whole rectangle, and its see-through pixels come out black.
void UseScreenColormap(WId p_nWindow);

} // namespace ZX11Display
