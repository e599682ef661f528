#pragma once

#include "chrome/ZEdge.h"

#include "ZMessageLibExport.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QPainter;
class ZTabPage;
class ZTabPageCollection;
class ZWindowContent;

// A narrow vertical strip of tabs at the left or right edge of a host window, the tabs of side
// panes that slide out. Every tab shows the 16 × 16 image of its page; the selected tab is
// taller and shows the page's title written vertically.
//
// Resting the mouse on a tab for a quarter of a second selects it and raises PageOver; a left
// click selects it and raises PageClicked; leaving the tabs after such a hover raises
// PagesLeave. What the host shows or hides in answer is its own business. A handler that
// throws is ignored, so the strip goes on tracking the mouse and painting.
//
// The strip sizes itself from its pages and its font. Tabs are laid out at ZEdgeLeft and
// ZEdgeRight; at the other edges the strip shows its background and no tabs.
class ZM_EXPORT ZTabHome : public QWidget
{
    Q_OBJECT

public:
    // One tab as laid out: its page's index, its rectangle in the strip and the page.
    class ZDrawTab
    {
    public:
        ZDrawTab(int p_nIndex, const QRect& p_rcDrawRect, ZTabPage* p_hTabPage)
            : m_nIndex(p_nIndex), m_rcDrawRect(p_rcDrawRect), m_hTabPage(p_hTabPage) {}
        int Index() const { return m_nIndex; }
        QRect DrawRect() const { return m_rcDrawRect; }
        ZTabPage* TabPage() const { return m_hTabPage; }

    private:
        int m_nIndex;
        QRect m_rcDrawRect;
        ZTabPage* m_hTabPage;
    };

    static constexpr int m_nImgVec = 16;
    static constexpr int m_nImgGap = 3;
    static constexpr int m_nImgGaps = 6;
    static constexpr int m_nBgnGap = 2;
    static constexpr int m_nEndGap = 8;
    static constexpr int _nsideGap = 3;
    // The length of a tab: its image with the gaps above and below it.
    static constexpr int m_nTabLength = m_nImgVec + m_nImgGaps;
    static constexpr int m_nHoverDelay = 250;

    explicit ZTabHome(QWidget* p_hParent = nullptr);
    ~ZTabHome() override;

    // The pages; the host adds them here, and the strip follows every change.
    ZTabPageCollection& TabPages() const { return *m_hTabPages; }

    // A window content the host associates with the strip; kept, not used by the strip.
    ZWindowContent* WindowContent() const;
    void SetWindowContent(ZWindowContent* p_hWindowContent);

    // Setting lays out and repaints, raising no event; an index outside the pages is -1.
    int SelectedIndex() const { return m_nSelectedIndex; }
    void SetSelectedIndex(int p_nIndex);

    ZEdge Edging() const { return m_cEdge; }
    void SetEdging(ZEdge p_cEdge);

    // The tabs of the last layout, in page order, and the length kept for the vertical title.
    QList<ZDrawTab> DrawTabs() const { return m_hDrawTabs; }
    int TextMax() const { return m_nTextMax; }
    // The hover delay; a test may deliver its timer event instead of waiting for it.
    const QTimer& HoverTimer() const { return m_hHoverTimer; }

Q_SIGNALS:
    void PageOver(ZTabHome* sender, int index);
    void PageClicked(ZTabHome* sender, int index);
    void PagesLeave(ZTabHome* sender);

protected:
    // The width of a title in the strip's font and the font's line height; a test may give
    // figures of its own.
    virtual double TitleWidth(const QString& p_sTitle) const;
    virtual int LineHeight() const;

    void paintEvent(QPaintEvent* p_hEvent) override;
    void resizeEvent(QResizeEvent* p_hEvent) override;
    void changeEvent(QEvent* p_hEvent) override;
    void mouseMoveEvent(QMouseEvent* p_hEvent) override;
    void mousePressEvent(QMouseEvent* p_hEvent) override;
    void leaveEvent(QEvent* p_hEvent) override;

private:
    void OnInserted(int p_nIndex);
    void OnRemoved(int p_nIndex);
    void OnClearing();
    void Relayout();
    void UpdateSize();
    void Recalc();
    void Select(int p_nIndex);
    int TabAt(const QPoint& p_pt) const;
    void OnHoverTick();
    void CancelHover();

    void PaintOutline(QPainter& p_hPainter);
    void PaintTab(QPainter& p_hPainter, const ZDrawTab& p_stTab);
    void PaintTitle(QPainter& p_hPainter, const QRect& p_rcTitle, const QString& p_sTitle);

    ZTabPageCollection* m_hTabPages;
    QPointer<ZWindowContent> m_hWindowContent;
    QTimer m_hHoverTimer;
    int m_nHoverOver = -1;
    int m_nHoverItem = -1;
    QList<ZDrawTab> m_hDrawTabs;
    int m_nSelectedIndex = -1;
    int m_nTextMax = 0;
    ZEdge m_cEdge = ZEdgeLeft;
};
