#include "stage/ZStageWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ZStageWindow::ZStageWindow(QSize p_hDesigned, QSize p_hMinimum) : m_hSeeThrough(this)
{
    setMinimumSize(p_hMinimum);
    resize(p_hDesigned);
}

void ZStageWindow::Invalidate()
{
    if (m_hPaintedSize == size() && m_hPaintedBackColor == m_hBackColor && m_hPainted.size() == m_hImage.size()
        && m_hPainted.format() == m_hImage.format() && m_hPainted == m_hImage)
        return;
    UpdateShape();
    update();
}

void ZStageWindow::setVisible(bool p_bVisible)
{
    QWidget::setVisible(m_hSeeThrough.FilterVisible(p_bVisible));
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
    m_hSeeThrough.SetShape(m_hImage, BackgroundShown());
}

void ZStageWindow::DragPress(const QMouseEvent* p_hEvent)
{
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
    m_hPainted = m_hImage.copy();
    m_hPaintedSize = size();
    m_hPaintedBackColor = m_hBackColor;
    QPainter hPainter(this);
    hPainter.setCompositionMode(QPainter::CompositionMode_Source);
    hPainter.fillRect(rect(), BackgroundShown() ? m_hBackColor : QColor(Qt::transparent));
    hPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintContent(hPainter);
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
    const bool bResult = QWidget::event(p_hEvent);
    if (p_hEvent->type() == QEvent::WindowActivate)
        emit Activated();
    return bResult;
}
