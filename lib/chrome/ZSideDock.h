#pragma once

#include "chrome/IZResizeSrc.h"

#include "ZMessageLibExport.h"

#include <QWidget>

#include <memory>

class QIcon;
class QLabel;
class ZImageList;
class ZResizeBar;
class ZTabHome;
class ZWindowContent;

// The side dock of a host window: a tab home strip at the left whose pages slide out as a docked
// pane (a caption with the page's title above a window content showing the page's control) with
// a resize bar at the pane's right side. The host places the dock at the left of its row and
// its own main area beside it, in the same parent.
//
// Resting on a tab slides its page out; a click pins the pane open, and a second click on the
// tab of the shown page unpins it and slides the pane back. Unpinned, the pane slides back when
// the pointer leaves the strip, the pane and the bar, and stays while a drag of the bar runs.
// The bar drags the pane's width between its smallest width and the room the main area keeps.
class ZM_EXPORT ZSideDock : public QWidget, public IZResizeSrc
{
    Q_OBJECT

public:
    static constexpr int m_nDefaultPaneWidth = 200;
    static constexpr int m_nDefaultMinPaneWidth = 80;
    // What a drag of the bar leaves of the dock's parent at its right, for the host's main area.
    static constexpr int m_nMainAreaRoom = 120;

    explicit ZSideDock(QWidget* p_hParent = nullptr);
    ~ZSideDock() override;

    // A page whose tab shows image p_nImgIndex of p_hImages and whose pane shows p_hControl,
    // which becomes the dock's.
    void AddPage(const QString& p_sTitle, std::shared_ptr<ZImageList> p_hImages, int p_nImgIndex, QWidget* p_hControl);
    // The same with the 16 × 16 picture of p_hIcon as the tab's image.
    void AddPage(const QString& p_sTitle, const QIcon& p_hIcon, QWidget* p_hControl);

    ZTabHome* TabHome() const { return m_hTabHome; }
    QWidget* Pane() const { return m_hPane; }
    ZWindowContent* WindowContent() const { return m_hWindowContent; }
    ZResizeBar* ResizeBar() const { return m_hResizeBar; }

    // The width the pane shows at; a drag of the bar changes it. Setting it keeps the smallest width.
    int PaneWidth() const { return m_nPaneWidth; }
    void SetPaneWidth(int p_nWidth);
    int MinPaneWidth() const { return m_nMinPaneWidth; }
    void SetMinPaneWidth(int p_nWidth);

    bool IsPinned() const { return m_bPinned; }
    bool IsPaneShown() const;
    // Slides page p_nIndex out, or the pane back; pinning is left as it is.
    void ShowPane(int p_nIndex);
    void HidePane();

    bool CanResize(ZResizeBar* p_hBar) override;
    bool StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary) override;
    void EndResizeOperation(ZResizeBar* p_hBar, int p_nDelta) override;

Q_SIGNALS:
    void PaneShown(int index);
    void PaneHidden();

protected:
    bool eventFilter(QObject* p_hWatched, QEvent* p_hEvent) override;

private:
    QWidget* BuildPane();
    void OnPageClicked(int p_nIndex);
    void OnPagesLeave();
    // Selects page p_nIndex on the strip and writes its title on the caption.
    void FollowPage(int p_nIndex);
    // Whether the pointer is on the strip, the pane or the bar, which keeps an unpinned pane out.
    bool PointerOverDock() const;

    ZTabHome* m_hTabHome;
    QWidget* m_hPane = nullptr;
    QLabel* m_hCaptionTitle = nullptr;
    ZWindowContent* m_hWindowContent = nullptr;
    ZResizeBar* m_hResizeBar;
    int m_nPaneWidth = m_nDefaultPaneWidth;
    int m_nMinPaneWidth = m_nDefaultMinPaneWidth;
    bool m_bPinned = false;
};
