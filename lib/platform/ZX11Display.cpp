/*
 * Talks to the X server over the connection Qt already holds, to detect a compositing manager,
 * limit a window's input region and correct its colormap. Apart from the platform test, the public
 * functions first fetch that connection and give up when it is null. Queries block until their
 * reply arrives, which Reply then owns. Changes have no reply and are flushed explicitly, since
 * xcb would otherwise keep them in its output buffer.
 */
#include "platform/ZX11Display.h"

#include <QGuiApplication>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb allocates replies with malloc, so they must go back through free and not delete.
struct FreeReply
{
    void operator()(void* p_pReply) const { std::free(p_pReply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection()
{
    if (!qApp || !ZX11Display::IsX11())
        return nullptr;
    auto* hX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return hX11 ? hX11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* p_hConnection, const QByteArray& p_sName)
{
    // The 1 asks for existing atoms only: a name nobody has interned yields XCB_ATOM_NONE instead
    // of creating an atom. A failed request yields the same.
    const Reply<xcb_intern_atom_reply_t> hAtom(xcb_intern_atom_reply(
        p_hConnection, xcb_intern_atom(p_hConnection, 1, quint16(p_sName.size()), p_sName.constData()), nullptr));
    return hAtom ? hAtom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The screen Qt puts its windows on: the one DISPLAY names ("host:0.1" is screen 1), else 0.
int DefaultScreen()
{
    const QByteArray sDisplay = qgetenv("DISPLAY");
    // Searching from the last colon skips dots in the host name: "my.host:0.1" gives 1, ":0" gives
    // 0.
    const qsizetype nDot = sDisplay.indexOf('.', sDisplay.lastIndexOf(':'));
    return nDot < 0 ? 0 : sDisplay.mid(nDot + 1).toInt();
}

} // namespace

namespace ZX11Display {

bool IsX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool CompositorRunning()
{
    xcb_connection_t* hConnection = Connection();
    if (!hConnection)
        return false;
    const xcb_atom_t nAtom = Atom(hConnection, "_NET_WM_CM_S" + QByteArray::number(DefaultScreen()));
    if (nAtom == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_selection_owner_reply_t> hOwner(
        xcb_get_selection_owner_reply(hConnection, xcb_get_selection_owner(hConnection, nAtom), nullptr));
    return hOwner && hOwner->owner != XCB_NONE;
}

void SetInputShape(WId p_nWindow, const QList<QRect>& p_hRects)
{
    xcb_connection_t* hConnection = Connection();
    if (!hConnection || !p_nWindow)
        return;
    QList<xcb_rectangle_t> hXRects;
    hXRects.reserve(p_hRects.size());
    // X rectangles are 16 bits wide, so positions must lie within -32768 to 32767 and sizes within
    // 0 to 65535.
    for (const QRect& hRect : p_hRects)
        hXRects.append({qint16(hRect.x()), qint16(hRect.y()), quint16(hRect.width()), quint16(hRect.height())});
    // XCB_SHAPE_SO_SET replaces the earlier region instead of adding to it, so an empty list
    // leaves the window with no pointer input at all.
    xcb_shape_rectangles(hConnection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         xcb_window_t(p_nWindow), 0, 0, quint32(hXRects.size()), hXRects.constData());
    xcb_flush(hConnection);
}

void UseScreenColormap(WId p_nWindow)
{
    xcb_connection_t* hConnection = Connection();
    if (!hConnection || !p_nWindow)
        return;
    const xcb_window_t nWindow = xcb_window_t(p_nWindow);
    const Reply<xcb_get_window_attributes_reply_t> hAttributes(
        xcb_get_window_attributes_reply(hConnection, xcb_get_window_attributes(hConnection, nWindow), nullptr));
    const Reply<xcb_get_geometry_reply_t> hGeometry(
        xcb_get_geometry_reply(hConnection, xcb_get_geometry(hConnection, nWindow), nullptr));
    if (!hAttributes || !hGeometry)
        return;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(hConnection)); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* hScreen = it.data;
        // A server can have several screens; the root window in the geometry reply tells which one
        // holds this window.
        if (hScreen->root != hGeometry->root)
            continue;
        // A colormap must belong to the window's visual. The server would refuse the default one
        // for a window with another visual, such as one with an alpha channel, so such windows are
        // left alone.
        if (hAttributes->visual == hScreen->root_visual && hAttributes->colormap != hScreen->default_colormap) {
            const quint32 nColormap = hScreen->default_colormap;
            xcb_change_window_attributes(hConnection, nWindow, XCB_CW_COLORMAP, &nColormap);
            xcb_flush(hConnection);
        }
        return;
    }
}

} // namespace ZX11Display
