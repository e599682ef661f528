#include "platform/ZSeeThroughWindow.h"

#include "platform/ZKeyColour.h"
#include "platform/ZX11Display.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

std::optional<bool>& CompositorOverride()
{
    static std::optional<bool> s_bOverride;
    return s_bOverride;
}

// The next step of the order in which stage windows were shown or raised.
qint64 NextRank()
{
    static qint64 s_nRank = 0;
    return ++s_nRank;
}

// More frames than a character shows; the cache starts over when it is full.
constexpr qsizetype MaxCachedShapes = 256;

// p_hRegion in the native pixels of a window at p_nRatio: every rectangle grows to cover the
// device pixels it touches.
QList<QRect> NativeRects(const QRegion& p_hRegion, qreal p_nRatio)
{
    QList<QRect> hRects;
    for (const QRect& hRect : p_hRegion) {
        const int nLeft = int(std::floor(hRect.x() * p_nRatio));
        const int nTop = int(std::floor(hRect.y() * p_nRatio));
        const int nRight = int(std::ceil((hRect.x() + hRect.width()) * p_nRatio));
        const int nBottom = int(std::ceil((hRect.y() + hRect.height()) * p_nRatio));
        hRects.append(QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop));
    }
    return hRects;
}

} // namespace

size_t qHash(const ZSeeThroughWindow::ShapeKey& p_stKey, size_t p_nSeed) noexcept
{
    return qHashMulti(p_nSeed, quintptr(p_stKey.pBits), p_stKey.nBytes, p_stKey.hSize.width(), p_stKey.hSize.height(),
                      p_stKey.hWindow.width(), p_stKey.hWindow.height(), p_stKey.bBackground);
}

ZSeeThroughWindow::ZSeeThroughWindow(Focus p_eFocus) : m_bComposited(CompositorRunning()), m_eFocus(p_eFocus)
{
    Qt::WindowFlags eFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool;
    if (m_eFocus == Focus::Never)
        eFlags |= Qt::WindowDoesNotAcceptFocus;
    setWindowFlags(eFlags);
    // A window that appears asks the window manager not to give it the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Only with a compositor: the alpha channel makes Qt pick a 32-bit visual, which without a
    // compositor the X server composes by itself, and a screen read shows its see-through
    // pixels black.
    if (m_bComposited)
        setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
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
            setWindowOpacity(p_nOpacity);
        return;
    }
    ApplyVisibility();
}

void ZSeeThroughWindow::Raise()
{
    m_nRank = NextRank();
    if (PlatformShowsWindows())
        raise();
}

void ZSeeThroughWindow::TakeFocus()
{
    if (m_eFocus != Focus::OnClick)
        return;
    if (PlatformShowsWindows())
        raise();
    activateWindow();
}

void ZSeeThroughWindow::setVisible(bool p_bVisible)
{
    if (p_bVisible && !m_bWantedVisible)
        m_nRank = NextRank();
    m_bWantedVisible = p_bVisible;
    const bool bWasShown = isVisible();
    QWidget::setVisible(p_bVisible && (m_bComposited || m_nOpacity > 0.0));
    // A window mapped now lands on top of all; the ones meant to be above it go back there.
    if (!bWasShown && isVisible() && PlatformShowsWindows())
        RestoreStacking();
}

void ZSeeThroughWindow::RestoreStacking()
{
    QList<ZSeeThroughWindow*> hAbove;
    for (QWidget* hWidget : QApplication::topLevelWidgets()) {
        auto* hWindow = qobject_cast<ZSeeThroughWindow*>(hWidget);
        if (hWindow && hWindow != this && hWindow->isVisible() && hWindow->m_nRank > m_nRank)
            hAbove.append(hWindow);
    }
    std::sort(hAbove.begin(), hAbove.end(), [](const ZSeeThroughWindow* a, const ZSeeThroughWindow* b) {
        return a->m_nRank < b->m_nRank;
    });
    for (ZSeeThroughWindow* hWindow : hAbove)
        hWindow->raise();
}

void ZSeeThroughWindow::ApplyVisibility()
{
    const bool bShown = m_bWantedVisible && m_nOpacity > 0.0;
    if (bShown != isVisible())
        setVisible(m_bWantedVisible);
}

void ZSeeThroughWindow::SetShape(const QImage& p_hImage, bool p_bBackgroundShown)
{
    const QSize hWindow = size();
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
    if (p_hRegion == m_hShape && !m_hShape.isNull())
        return;
    m_hShape = p_hRegion;
    ApplyShape();
}

void ZSeeThroughWindow::ApplyShape()
{
    if (!m_bComposited) {
        // An empty mask would mean "no mask"; one pixel off the window hides it all instead.
        const QRegion hMask = m_hShape.isEmpty() ? QRegion(-1, -1, 1, 1) : m_hShape;
        if (hMask != mask())
            setMask(hMask);
        return;
    }
    // With a compositor the alpha channel does the see-through; the input shape keeps clicks
    // on the transparent pixels for the window below.
    if (!ZX11Display::IsX11() || !testAttribute(Qt::WA_WState_Created) || !windowHandle())
        return;
    ZX11Display::SetInputShape(winId(), NativeRects(m_hShape, windowHandle()->devicePixelRatio()));
}

bool ZSeeThroughWindow::event(QEvent* p_hEvent)
{
    const bool bResult = QWidget::event(p_hEvent);
    // A native window made after the shape was set, or made anew, gets the shape now; the Show
    // event comes before the window is mapped.
    if (p_hEvent->type() == QEvent::WinIdChange || p_hEvent->type() == QEvent::Show
        || p_hEvent->type() == QEvent::ScreenChangeInternal) {
        if (!m_bComposited && ZX11Display::IsX11() && testAttribute(Qt::WA_WState_Created))
            ZX11Display::UseScreenColormap(winId());
        ApplyShape();
    }
    return bResult;
}

int ZSeeThroughWindow::PixelScale(qreal p_nDevicePixelRatio)
{
    return p_nDevicePixelRatio < 2.0 ? 1 : int(std::floor(p_nDevicePixelRatio));
}

bool ZSeeThroughWindow::CompositorRunning()
{
    if (CompositorOverride())
        return *CompositorOverride();
    if (ZX11Display::IsX11())
        return ZX11Display::CompositorRunning();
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
