/*
 * Turns mouse and keyboard events into a drag and reports its distance to the source. BeginResize
 * starts it, TrackResize moves the indicator, and every ending, regular or cancelled, passes
 * through FinishResize. m_bResizing tells whether a drag runs, and m_rctLast is the rectangle
 * drawn at the moment, empty when there is none. The indicator and the reported distance both come
 * from Delta, which is why they agree.
 */
#include "chrome/ZResizeBar.h"

#include "chrome/IZResizeSrc.h"
#include "chrome/ZDrawRect.h"
#include "style/ZColorMan.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

ZResizeBar::ZResizeBar(ZLayoutDirection p_cDirection, IZResizeSrc* p_hResizeSrc, QWidget* p_hParent)
    : QWidget(p_hParent), m_cDirection(p_cDirection), m_hResizeSrc(p_hResizeSrc)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // bar itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button held, both to set the cursor on hovering and to notice a
    // lost grab.
    setMouseTracking(true);
    ApplyShape();
}

ZResizeBar::~ZResizeBar()
{
    // The indicator is a window of its own, not a child of the bar, and would stay on the screen
    // if a running drag were not ended here.
    CancelResize(ZReport::None);
}

void ZResizeBar::SetDirection(ZLayoutDirection p_cDirection)
{
    if (p_cDirection == m_cDirection)
        return;
    // The indicator of a drag along the old axis has no meaning along the new one.
    CancelResize(ZReport::Now);
    m_cDirection = p_cDirection;
    ApplyShape();
    update();
}

void ZResizeBar::SetLength(int)
{
    update();
}

void ZResizeBar::SetDockEdge(ZEdge p_cDockEdge)
{
    m_cDockEdge = p_cDockEdge;
    update();
}

// The thickness is fixed; the other measure is the docking's.
void ZResizeBar::ApplyShape()
{
    // Fixing a width sets its minimum and maximum alike. A bar that changes direction has to free
    // the old measure first, or it would end up 4 by 4 pixels.
    if (m_cDirection == ZLayoutVertical) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(m_nLength);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(m_nLength);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void ZResizeBar::paintEvent(QPaintEvent*)
{
    QPainter hPainter(this);
    hPainter.fillRect(rect(), ZColorMan::BaseColor());
    const int w = width();
    const int h = height();
    const auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
        hPainter.setPen(c);
        hPainter.drawLine(x1, y1, x2, y2);
    };
    // With a height of 4, the bottom edge draws rows 2 and 3, while the top edge draws just row 1.
    switch (m_cDockEdge) {
    case ZEdgeTop:
        line(ZColorMan::OpenBorderColor(), 0, 1, w - 1, 1);
        break;
    case ZEdgeBottom:
        line(ZColorMan::BaseColor2(), 0, h - 2, w - 1, h - 2);
        line(ZColorMan::OpenBorderColor(), 0, h - 1, w - 1, h - 1);
        break;
    case ZEdgeLeft:
        line(ZColorMan::OpenBorderColor(), 1, 0, 1, h - 1);
        break;
    case ZEdgeRight:
        line(ZColorMan::BaseColor2(), w - 2, 0, w - 2, h - 1);
        line(ZColorMan::OpenBorderColor(), w - 1, 0, w - 1, h - 1);
        break;
    case ZEdgeNone:
        break;
    }
}

void ZResizeBar::mouseMoveEvent(QMouseEvent* p_hEvent)
{
    UpdateCursor();
    if (!m_bResizing)
        return;
    // A move with no button held means the release went elsewhere: the grab was lost.
    if (p_hEvent->buttons() == Qt::NoButton) {
        CancelResize(ZReport::Now);
        return;
    }
    TrackResize(p_hEvent->globalPosition().toPoint());
}

void ZResizeBar::mousePressEvent(QMouseEvent* p_hEvent)
{
    const QPoint ptScreen = p_hEvent->globalPosition().toPoint();
    if (m_bResizing)
        EndResize(ptScreen);
    else
        BeginResize(ptScreen);
}

void ZResizeBar::mouseReleaseEvent(QMouseEvent* p_hEvent)
{
    // After Escape has cancelled the drag, the button's release still arrives; it finds no drag
    // and reports nothing more.
    if (m_bResizing)
        EndResize(p_hEvent->globalPosition().toPoint());
}

void ZResizeBar::keyPressEvent(QKeyEvent* p_hEvent)
{
    if (m_bResizing && p_hEvent->key() == Qt::Key_Escape) {
        CancelResize(ZReport::Now);
        return;
    }
    QWidget::keyPressEvent(p_hEvent);
}

void ZResizeBar::changeEvent(QEvent* p_hEvent)
{
    // This event comes on gaining activation as well as on losing it; only the loss cancels.
    if (p_hEvent->type() == QEvent::ActivationChange && !isActiveWindow())
        CancelResize(ZReport::Queued);
    QWidget::changeEvent(p_hEvent);
}

void ZResizeBar::hideEvent(QHideEvent* p_hEvent)
{
    CancelResize(ZReport::Queued);
    QWidget::hideEvent(p_hEvent);
}

void ZResizeBar::UpdateCursor()
{
    const bool bCanResize = m_hResizeSrc && m_hResizeSrc->CanResize(this);
    if (!bCanResize)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(m_cDirection == ZLayoutVertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void ZResizeBar::BeginResize(const QPoint& p_ptScreen)
{
    if (!m_hResizeSrc || !m_hResizeSrc->CanResize(this))
        return;
    // Cleared for each drag, so a source that sets no boundary gets the screen and not the limit
    // of the drag before.
    m_hrctBoundary = QRect();
    if (!m_hResizeSrc->StartResizeOperation(this, m_hrctBoundary))
        return;
    m_rctLast = QRect();
    m_ptStart = p_ptScreen;
    m_ptCurrent = p_ptScreen;
    DrawIndicator(IndicatorRect(0));
    m_bResizing = true;
    // Escape reaches the bar while the drag runs, wherever the keyboard focus is.
    grabKeyboard();
}

void ZResizeBar::TrackResize(const QPoint& p_ptScreen)
{
    if (p_ptScreen == m_ptCurrent)
        return;
    m_ptCurrent = p_ptScreen;
    const QRect rcNew = IndicatorRect(Delta(p_ptScreen));
    // While the mouse moves on beyond the limit, the clamped rectangle stays the same. Drawing it
    // again would take the overlay away and put it straight back.
    if (rcNew != m_rctLast)
        DrawIndicator(rcNew);
}

void ZResizeBar::EndResize(const QPoint& p_ptScreen)
{
    FinishResize(Delta(p_ptScreen), ZReport::Now);
}

void ZResizeBar::CancelResize(ZReport p_eReport)
{
    // Does nothing without a running drag, so the event handlers and the destructor can call it
    // unconditionally.
    if (m_bResizing)
        FinishResize(0, p_eReport);
}

// The drag is over before the source hears of it, so a source that hides or re-lays out the
// bar in its answer cannot end it a second time.
void ZResizeBar::FinishResize(int p_nDelta, ZReport p_eReport)
{
    EraseIndicator();
    m_bResizing = false;
    releaseKeyboard();
    if (!m_hResizeSrc)
        return;
    switch (p_eReport) {
    case ZReport::Now:
        m_hResizeSrc->EndResizeOperation(this, p_nDelta);
        break;
    case ZReport::Queued:
        // Dropped with the bar, so a window torn down with its source never hears it.
        QMetaObject::invokeMethod(this, [this, p_nDelta] {
            if (m_hResizeSrc)
                m_hResizeSrc->EndResizeOperation(this, p_nDelta);
        }, Qt::QueuedConnection);
        break;
    case ZReport::None:
        break;
    }
}

int ZResizeBar::Delta(const QPoint& p_ptScreen) const
{
    const bool bHorizontal = m_cDirection == ZLayoutHorizontal;
    const QPoint ptMoved = p_ptScreen - m_ptStart;
    const int nDelta = bHorizontal ? ptMoved.x() : ptMoved.y();
    const QRect rcBar = ScreenClientRect();
    const QRect rcLimit = DragLimit();
    // Without a usable bar or limit there is nothing to clamp against, and the plain mouse
    // distance counts.
    if (rcBar.isEmpty() || rcLimit.isEmpty())
        return nDelta;
    // Zero is always allowed, so a bar that already lies outside the limit is never pulled.
    const int nLow = bHorizontal ? rcLimit.left() - rcBar.left() : rcLimit.top() - rcBar.top();
    // For a bar from x 300 to 303 and a limit from 100 to 899, the range is -200 to 596, so a move
    // of 700 gives 596. A bar at 50 to 53 has a low of 50, which becomes 0: it may stay or move
    // right, but not further left. Including zero also keeps the lower bound from exceeding the
    // upper one, which std::clamp requires.
    const int nHigh = bHorizontal ? rcLimit.right() - rcBar.right() : rcLimit.bottom() - rcBar.bottom();
    return std::clamp(nDelta, std::min(0, nLow), std::max(0, nHigh));
}

QRect ZResizeBar::IndicatorRect(int p_nDelta) const
{
    const QRect rcBar = ScreenClientRect();
    return m_cDirection == ZLayoutHorizontal ? rcBar.translated(p_nDelta, 0) : rcBar.translated(0, p_nDelta);
}

QRect ZResizeBar::ScreenClientRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

QRect ZResizeBar::DragLimit() const
{
    if (!m_hrctBoundary.isEmpty())
        return m_hrctBoundary;
    const QScreen* hScreen = screen();
    // The virtual geometry covers the whole desktop, so the indicator can cross from one monitor
    // to the next.
    return hScreen ? hScreen->virtualGeometry() : QRect();
}

// One fill takes the previous indicator away and shows the new one.
void ZResizeBar::DrawIndicator(const QRect& p_rcScreen)
{
    QList<QRect> hFills;
    // Filling the last rectangle a second time removes it, so m_rctLast must match exactly what
    // was drawn; any other rectangle would add an overlay and leave the old one.
    if (!m_rctLast.isEmpty())
        hFills.append(m_rctLast);
    hFills.append(p_rcScreen);
    ZDrawRect::DrawDragRectangles(hFills);
    m_rctLast = p_rcScreen;
}

void ZResizeBar::EraseIndicator()
{
    if (!m_rctLast.isEmpty())
        ZDrawRect::DrawDragRectangles({m_rctLast});
    // Forgetting the rectangle keeps a second erase from filling it again, which would bring the
    // indicator back.
    m_rctLast = QRect();
}
