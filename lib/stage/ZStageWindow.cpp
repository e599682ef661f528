/*
 * Shows one image over an optional background and keeps the window's shape in step with it.
 * Invalidate compares the current values with the record paintEvent made of the last paint, and
 * only on a difference cuts the shape anew and requests a repaint. Window events are passed on as
 * signals after the base class has handled them.
 */
#include "stage/ZStageWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ZStageWindow::ZStageWindow(QSize p_hDesigned, QSize p_hMinimum, Focus p_eFocus) : ZSeeThroughWindow(p_eFocus)
{
    setMinimumSize(p_hMinimum);
    resize(p_hDesigned);
}

void ZStageWindow::Invalidate()
{
    // The cheap tests stand first, so pixels are compared only when all else matches.
    if (m_hPaintedSize == size() && m_hPaintedBackColor == m_hBackColor && m_hPainted.size() == m_hImage.size()
        && m_hPainted.format() == m_hImage.format() && m_hPainted == m_hImage)
        return;
    UpdateShape();
    update();
}

bool ZStageWindow::BackgroundShown() const
{
    return m_hBackColor.isValid() && m_hBackColor.alpha() != 0 && m_hBackColor.rgb() != m_hTransparencyKey.rgb();
}

void ZStageWindow::PaintContent(QPainter& p_hPainter)
{
    if (!m_hImage.isNull())
        p_hPainter.drawImage(QPoint(0, 0), m_hImage);
}

void ZStageWindow::UpdateShape()
{
    SetShape(m_hImage, BackgroundShown());
}

void ZStageWindow::DragPress(const QMouseEvent* p_hEvent)
{
    // Stored negated, so DragMove only adds: grabbed at (10, 5) and now at (14, 9), the pointer
    // moves the window by (4, 4).
    if (p_hEvent->buttons() & Qt::LeftButton)
        m_hPointMouse = -p_hEvent->position().toPoint();
}

void ZStageWindow::DragMove(const QMouseEvent* p_hEvent)
{
    const QPoint ptPosition = p_hEvent->position().toPoint();
    if ((p_hEvent->buttons() & Qt::LeftButton) && m_hPointMouse)
        move(x() + ptPosition.x() + m_hPointMouse->x(), y() + ptPosition.y() + m_hPointMouse->y());
}

void ZStageWindow::paintEvent(QPaintEvent*)
{
    // A deep copy: if the image's pixels are changed in place later, the record must not change
    // with them, or Invalidate would see no difference.
    m_hPainted = m_hImage.copy();
    m_hPaintedSize = size();
    m_hPaintedBackColor = m_hBackColor;
    QPainter hPainter(this);
    const int nScale = PixelScale(devicePixelRatio());
    if (nScale == 1) {
        PaintWindow(hPainter);
        return;
    }
    // Drawn once at one device pixel per pixel, then every pixel becomes an nScale square:
    // edges stay as hard as the shape cut from the same pixels.
    QImage hFrame(size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter hFramePainter(&hFrame);
        PaintWindow(hFramePainter);
    }
    // A 36 x 32 window at scale 2 gives 72 x 64 pixels here, which the ratio of 2 lays over 36 x
    // 32 again.
    QImage hScaled = hFrame.scaled(size() * nScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    hScaled.setDevicePixelRatio(nScale);
    hPainter.setCompositionMode(QPainter::CompositionMode_Source);
    hPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    hPainter.drawImage(QPoint(0, 0), hScaled);
}

void ZStageWindow::PaintWindow(QPainter& p_hPainter)
{
    p_hPainter.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode replaces what was there, so a transparent fill really clears; the content is
    // then blended over it.
    p_hPainter.fillRect(rect(), BackgroundShown() ? m_hBackColor : QColor(Qt::transparent));
    p_hPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintContent(p_hPainter);
}

void ZStageWindow::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    UpdateShape();
}

void ZStageWindow::moveEvent(QMoveEvent* p_hEvent)
{
    QWidget::moveEvent(p_hEvent);
    emit Moved();
}

void ZStageWindow::enterEvent(QEnterEvent* p_hEvent)
{
    QWidget::enterEvent(p_hEvent);
    emit MouseEnter();
}

void ZStageWindow::leaveEvent(QEvent* p_hEvent)
{
    QWidget::leaveEvent(p_hEvent);
    emit MouseLeave();
}

bool ZStageWindow::event(QEvent* p_hEvent)
{
    const bool bResult = ZSeeThroughWindow::event(p_hEvent);
    if (p_hEvent->type() == QEvent::WindowActivate)
        emit Activated();
    return bResult;
}
