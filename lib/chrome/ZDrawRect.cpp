#include "chrome/ZDrawRect.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct ZShownRect
{
    QRect rcScreen;
    QPointer<QWidget> hOverlay;
};

// What the screen shows now: one overlay window per filled rectangle.
std::vector<ZShownRect>& ShownOnScreen()
{
    static std::vector<ZShownRect> s_hShown;
    return s_hShown;
}

// A window that only shows: it takes no focus and no input, so a drag that draws it keeps its
// mouse grab and its window stays active.
QWidget* NewOverlay(const QRect& p_rcScreen)
{
    auto* hOverlay = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                              | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    hOverlay->setAttribute(Qt::WA_ShowWithoutActivating);
    hOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette hPalette = hOverlay->palette();
    hPalette.setColor(QPalette::Window, ZDrawRect::FillColor());
    hOverlay->setPalette(hPalette);
    hOverlay->setAutoFillBackground(true);
    hOverlay->setWindowOpacity(ZDrawRect::FillOpacity);
    hOverlay->setGeometry(p_rcScreen);
    hOverlay->show();
    return hOverlay;
}

// The area a rectangle spans when its width or height runs backwards from its corner.
QRect Spanned(const QRect& p_rc)
{
    int x = p_rc.x(), y = p_rc.y(), w = p_rc.width(), h = p_rc.height();
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return QRect(x, y, w, h);
}

} // namespace

void ZDrawRect::DrawDragRectangles(const QList<QRect>& p_hRectangles)
{
    for (const QRect& rc : p_hRectangles)
        Toggle(Spanned(rc));
}

QList<QRect> ZDrawRect::ShownRectangles()
{
    QList<QRect> hRects;
    for (const ZShownRect& st : ShownOnScreen())
        hRects.append(st.rcScreen);
    return hRects;
}

void ZDrawRect::Toggle(const QRect& p_rcScreen)
{
    if (p_rcScreen.isEmpty())
        return;
    std::vector<ZShownRect>& hShown = ShownOnScreen();
    const auto it = std::find_if(hShown.begin(), hShown.end(),
                                 [&](const ZShownRect& st) { return st.rcScreen == p_rcScreen; });
    if (it == hShown.end()) {
        hShown.push_back({p_rcScreen, NewOverlay(p_rcScreen)});
        return;
    }
    delete it->hOverlay.data();
    hShown.erase(it);
}
