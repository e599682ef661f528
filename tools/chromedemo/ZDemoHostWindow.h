#pragma once

#include "chrome/IZResizeSrc.h"

#include <QMainWindow>

class QLabel;
class ZResizeBar;
class ZTabHome;
class ZWindowContent;

// A host window as a messenger would build it from the chrome: a tab home strip at the left
// whose pages slide out as a docked pane (a caption, a window content showing the page's list,
// and a resize bar at its right side), beside the host's own main area. Resting on a tab slides
// the pane out, leaving the strip and the pane slides it back, a click pins it open (a second
// click on the same tab unpins it). "ヘルプ" opens the about window.
class ZDemoHostWindow : public QMainWindow, public IZResizeSrc
{
    Q_OBJECT

public:
    static constexpr int m_nMinPaneWidth = 80;

    ZDemoHostWindow();

    ZTabHome* TabHome() const { return m_hTabHome; }
    ZResizeBar* ResizeBar() const { return m_hResizeBar; }
    QWidget* Pane() const { return m_hPane; }
    void ShowAbout();

    // The pane's area.
    bool CanResize(ZResizeBar* p_hBar) override;
    bool StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary) override;
    void EndResizeOperation(ZResizeBar* p_hBar, int p_nDelta) override;

protected:
    bool eventFilter(QObject* p_hWatched, QEvent* p_hEvent) override;

private:
    void BuildMenus();
    QWidget* BuildPane();
    void AddPage(const QString& p_sTitle, int p_nImage, const QStringList& p_hItems);
    void ShowPane(int p_nIndex);
    void HidePane();
    bool PointerOver(const QWidget* p_hWidget) const;

    ZTabHome* m_hTabHome;
    QWidget* m_hPane = nullptr;
    QLabel* m_hCaptionTitle = nullptr;
    ZWindowContent* m_hWindowContent = nullptr;
    ZResizeBar* m_hResizeBar;
    int m_nPaneWidth = 0;
    bool m_bPinned = false;
};
