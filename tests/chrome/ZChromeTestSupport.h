#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// Sends a mouse event to p_hWidget at a screen position, so a test decides exactly where the
// mouse is on the screen, also beyond it.
inline void SendMouseAtScreen(QWidget& p_hWidget, QEvent::Type p_eType, QPoint p_ptScreen,
                              Qt::MouseButton p_eButton, Qt::MouseButtons p_eHeld)
{
    QMouseEvent hEvent(p_eType, p_hWidget.mapFromGlobal(QPointF(p_ptScreen)), QPointF(p_ptScreen),
                       p_eButton, p_eHeld, Qt::NoModifier);
    QApplication::sendEvent(&p_hWidget, &hEvent);
}

// The colour of one pixel of a widget as it paints itself, without alpha.
inline QColor PixelOf(const QImage& p_hShot, int x, int y)
{
    return p_hShot.pixelColor(x, y).toRgb();
}
