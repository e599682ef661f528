#pragma once

#include <QMainWindow>

class ZResizeBar;
class ZSideDock;
class ZTabHome;

// A host window as a messenger would build it from the chrome: a tab home strip at the left
// whose pages slide out as a docked pane (a caption, a window content showing the page's list,
// and a resize bar at its right side), beside the host's own main area. Resting on a tab slides
// the pane out, leaving the strip and the pane slides it back, a click pins it open (a second
// click on the same tab unpins it). "ヘルプ" opens the about window.
class ZDemoHostWindow : public QMainWindow
{
    Q_OBJECT

public:
    ZDemoHostWindow();

    ZSideDock* SideDock() const { return m_hSideDock; }
    ZTabHome* TabHome() const;
    ZResizeBar* ResizeBar() const;
    QWidget* Pane() const;
    void ShowAbout();

private:
    void BuildMenus();
    void AddPage(const QString& p_sTitle, int p_nImage, const QStringList& p_hItems);

    ZSideDock* m_hSideDock;
};
