/*
 * Takes a picture of the screen, either by grabbing the primary display or by composing one from
 * the application's visible windows. Compose orders the windows by Layer, so that later ones cover
 * earlier ones, and adds title bars because grabbing a widget yields no window frame.
 */
#include "ZDemoScreenshot.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int TitleBarHeight = 22;

// Framed windows first, then dialogs, then the overlays that lie above everything.
int Layer(const QWidget* p_hWindow)
{
    if (p_hWindow->windowType() == Qt::ToolTip)
        return 2;
    return p_hWindow->windowType() == Qt::Dialog || p_hWindow->windowType() == Qt::Tool ? 1 : 0;
}

void PaintTitleBar(QPainter& p, const QWidget* p_hWindow)
{
    // The bar lies above the window's own area: a window at y = 60 gets it from 38 to 60.
    const QRect rcBar(p_hWindow->x(), p_hWindow->y() - TitleBarHeight, p_hWindow->width(), TitleBarHeight);
    p.fillRect(rcBar, QColor(52, 64, 86));
    p.setPen(Qt::white);
    p.drawText(rcBar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, p_hWindow->windowTitle());
}

QImage Compose()
{
    const QRect rcScreen = QGuiApplication::primaryScreen()->geometry();
    QImage hShot(rcScreen.size(), QImage::Format_RGB32);
    hShot.fill(QColor(70, 110, 120));
    QList<QWidget*> hWindows;
    for (QWidget* p : QApplication::topLevelWidgets())
        if (p->isVisible())
            hWindows.append(p);
    // A stable sort keeps the order of windows within the same layer.
    std::stable_sort(hWindows.begin(), hWindows.end(), [](QWidget* a, QWidget* b) { return Layer(a) < Layer(b); });
    QPainter p(&hShot);
    for (QWidget* hWindow : hWindows) {
        if (Layer(hWindow) < 2)
            PaintTitleBar(p, hWindow);
        // The grabbed content does not carry the window's opacity, so the painter applies it;
        // resetting it keeps the next title bar opaque.
        p.setOpacity(hWindow->windowOpacity());
        p.drawPixmap(hWindow->geometry().topLeft() - rcScreen.topLeft(), hWindow->grab());
        p.setOpacity(1);
    }
    return hShot;
}

} // namespace

QImage ZDemoScreenshot::Take(bool p_bOnScreen)
{
    // Window 0 stands for the whole screen.
    if (p_bOnScreen)
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return Compose();
}
