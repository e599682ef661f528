#include "platform/ZSeeThroughWindow.h"

#include "platform/ZKeyColour.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

std::optional<bool>& CompositorOverride()
{
    static std::optional<bool> s_bOverride;
    return s_bOverride;
}

bool X11CompositorRunning(xcb_connection_t* p_hConnection)
{
    // A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
    const QByteArray sName = QByteArrayLiteral("_NET_WM_CM_S0");
    xcb_intern_atom_reply_t* hAtom = xcb_intern_atom_reply(
        p_hConnection, xcb_intern_atom(p_hConnection, 1, quint16(sName.size()), sName.constData()), nullptr);
    if (!hAtom)
        return false;
    const xcb_atom_t nAtom = hAtom->atom;
    std::free(hAtom);
    if (nAtom == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* hOwner =
        xcb_get_selection_owner_reply(p_hConnection, xcb_get_selection_owner(p_hConnection, nAtom), nullptr);
    if (!hOwner)
        return false;
    const bool bRunning = hOwner->owner != XCB_NONE;
    std::free(hOwner);
    return bRunning;
}

// More frames than a character shows; the cache starts over when it is full.
constexpr qsizetype MaxCachedShapes = 256;

} // namespace

size_t qHash(const ZSeeThroughWindow::ShapeKey& p_stKey, size_t p_nSeed) noexcept
{
    return qHashMulti(p_nSeed, quintptr(p_stKey.pBits), p_stKey.nBytes, p_stKey.hSize.width(), p_stKey.hSize.height(),
                      p_stKey.hWindow.width(), p_stKey.hWindow.height(), p_stKey.bBackground);
}

ZSeeThroughWindow::ZSeeThroughWindow(QWidget* p_hWindow)
    : m_hWindow(p_hWindow), m_bComposited(CompositorRunning())
{
    m_hWindow->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    m_hWindow->setAttribute(Qt::WA_TranslucentBackground);
    m_hWindow->setAttribute(Qt::WA_NoSystemBackground);
}

void ZSeeThroughWindow::SetOpacity(double p_nOpacity)
{
    // The stage sets the same opacity on many ticks; each change is a request to the display.
    if (p_nOpacity == m_nOpacity && m_bOpacitySet)
        return;
    m_bOpacitySet = true;
    m_nOpacity = p_nOpacity;
    if (m_bComposited) {
        if (PlatformShowsWindows())
            m_hWindow->setWindowOpacity(p_nOpacity);
        return;
    }
    ApplyVisibility();
}

void ZSeeThroughWindow::Raise()
{
    if (PlatformShowsWindows())
        m_hWindow->raise();
}

bool ZSeeThroughWindow::FilterVisible(bool p_bVisible)
{
    m_bWantedVisible = p_bVisible;
    return p_bVisible && (m_bComposited || m_nOpacity > 0.0);
}

void ZSeeThroughWindow::ApplyVisibility()
{
    const bool bShown = m_bWantedVisible && m_nOpacity > 0.0;
    if (bShown != m_hWindow->isVisible())
        m_hWindow->setVisible(m_bWantedVisible); // goes through the widget's FilterVisible
}

void ZSeeThroughWindow::SetShape(const QImage& p_hImage, bool p_bBackgroundShown)
{
    if (m_bComposited)
        return;
    const QSize hWindow = m_hWindow->size();
    const ShapeKey stKey{p_hImage.constBits(), p_hImage.sizeInBytes(), p_hImage.size(), hWindow, p_bBackgroundShown};
    auto it = m_hShapes.constFind(stKey);
    if (it == m_hShapes.constEnd()) {
        if (m_hShapes.size() >= MaxCachedShapes)
            m_hShapes.clear();
        QRegion hRegion = p_bBackgroundShown ? QRegion(QRect(QPoint(0, 0), hWindow))
                                             : ZKeyColour::OpaqueRegion(p_hImage) & QRect(QPoint(0, 0), hWindow);
        it = m_hShapes.insert(stKey, hRegion);
    }
    SetShape(*it);
}

void ZSeeThroughWindow::SetShape(const QRegion& p_hRegion)
{
    if (m_bComposited)
        return;
    // An empty mask would mean "no mask"; one pixel off the window hides it all instead.
    const QRegion hMask = p_hRegion.isEmpty() ? QRegion(-1, -1, 1, 1) : p_hRegion;
    if (hMask != m_hWindow->mask())
        m_hWindow->setMask(hMask);
}

bool ZSeeThroughWindow::CompositorRunning()
{
    if (CompositorOverride())
        return *CompositorOverride();
    if (qApp && QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* hX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (hX11 && hX11->connection())
            return X11CompositorRunning(hX11->connection());
    }
    // Wayland composites always, and the offscreen platform keeps every pixel's alpha.
    return true;
}

bool ZSeeThroughWindow::PlatformShowsWindows()
{
    const QString sPlatform = QGuiApplication::platformName();
    return sPlatform != QLatin1String("offscreen") && sPlatform != QLatin1String("minimal");
}

void ZSeeThroughWindow::SetCompositorRunningForTesting(std::optional<bool> p_bRunning)
{
    CompositorOverride() = p_bRunning;
}
