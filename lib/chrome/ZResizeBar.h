#pragma once

#include "chrome/ZEdge.h"
#include "chrome/ZLayoutDirection.h"

#include "ZMessageLibExport.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class IZResizeSrc;

// A 4-pixel bar along the edge of a host's area with which the user drags the area's size.
// A press that the source accepts begins a drag: a gray indicator of the bar's own size follows
// the mouse along the bar's axis (drawn reversibly with ZDrawRect), and the next press or the
// release ends it, erases the indicator and reports the distance to the source.
//
// The indicator stays inside the boundary the source hands back when the drag begins, or inside
// the screen when it hands back none, and the distance reported is the one the indicator shows.
// A drag that is cut short (Escape, the window losing activation or the mouse grab, the bar
// hidden or destroyed, its direction changed) erases the indicator at once and reports 0: for a
// hidden bar or a lost activation from the event loop, since both happen while a window is torn
// down, and for a destroyed bar not at all.
//
// The source is the host's and must outlive the bar, or be none.
class ZM_EXPORT ZResizeBar : public QWidget
{
    Q_OBJECT

public:
    ZResizeBar(ZLayoutDirection p_cDirection, IZResizeSrc* p_hResizeSrc, QWidget* p_hParent = nullptr);
    ~ZResizeBar() override;

    ZLayoutDirection Direction() const { return m_cDirection; }
    // A different direction gives the bar its new shape and repaints it.
    void SetDirection(ZLayoutDirection p_cDirection);

    // The bar's thickness, always 4 pixels; setting it only repaints.
    int Length() const { return m_nLength; }
    void SetLength(int p_nLength);

    // The side of its area at which the host has docked the bar, which decides its edge lines;
    // ZEdgeNone (the start) draws none.
    ZEdge DockEdge() const { return m_cDockEdge; }
    void SetDockEdge(ZEdge p_cDockEdge);

    bool IsResizing() const { return m_bResizing; }

protected:
    void paintEvent(QPaintEvent* p_hEvent) override;
    void mouseMoveEvent(QMouseEvent* p_hEvent) override;
    void mousePressEvent(QMouseEvent* p_hEvent) override;
    void mouseReleaseEvent(QMouseEvent* p_hEvent) override;
    void keyPressEvent(QKeyEvent* p_hEvent) override;
    void changeEvent(QEvent* p_hEvent) override;
    void hideEvent(QHideEvent* p_hEvent) override;

private:
    static constexpr int m_nLength = 4;

    void ApplyShape();
    void UpdateCursor();
    void BeginResize(const QPoint& p_ptScreen);
    void TrackResize(const QPoint& p_ptScreen);
    void EndResize(const QPoint& p_ptScreen);
    // How a drag that ends tells the source: at once; from the event loop, when the end may come
    // from the teardown of the window that holds the bar (and perhaps is the source); or not at
    // all, when the bar itself goes.
    enum class ZReport { Now, Queued, None };
    void CancelResize(ZReport p_eReport);
    void FinishResize(int p_nDelta, ZReport p_eReport);
    // The distance along the axis from the drag's start to p_ptScreen, kept inside the limit.
    int Delta(const QPoint& p_ptScreen) const;
    QRect IndicatorRect(int p_nDelta) const;
    QRect ScreenClientRect() const;
    QRect DragLimit() const;
    void DrawIndicator(const QRect& p_rcScreen);
    void EraseIndicator();

    ZLayoutDirection m_cDirection;
    IZResizeSrc* m_hResizeSrc;
    ZEdge m_cDockEdge = ZEdgeNone;
    bool m_bResizing = false;
    QPoint m_ptStart;
    QPoint m_ptCurrent;
    QRect m_rctLast;
    QRect m_hrctBoundary;
};
