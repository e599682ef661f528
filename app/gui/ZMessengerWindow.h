#pragma once

#include "chrome/IZResizeSrc.h"

#include <QMainWindow>

class QLabel;
class QListWidget;
class QListWidgetItem;
class ZMessengerApp;
class ZResizeBar;
class ZTabHome;
class ZWindowContent;

// The messenger's own window: a side tab strip whose two pages, the address book and the recent
// messages, slide out as a docked pane with a caption and a resize bar, beside the entries of
// the tray menu. A double-click on an address composes to it; one on a received message
// composes the answer to its sender. Resting on a tab slides the pane out, a click pins it.
// GUI thread.
class ZMessengerWindow : public QMainWindow, public IZResizeSrc
{
    Q_OBJECT

public:
    static constexpr int m_nMinPaneWidth = 120;

    ZMessengerWindow(ZMessengerApp& p_hApp, const QString& p_sTitle);

    // Reads the address book and the history again.
    void Reload();

    ZTabHome* TabHome() const { return m_hTabHome; }
    QListWidget* Addresses() const { return m_hAddresses; }
    QListWidget* Recent() const { return m_hRecent; }
    QWidget* Pane() const { return m_hPane; }
    void ShowPane(int p_nIndex);
    void HidePane();

    bool CanResize(ZResizeBar* p_hBar) override;
    bool StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary) override;
    void EndResizeOperation(ZResizeBar* p_hBar, int p_nDelta) override;

private:
    QWidget* BuildPane();
    QWidget* BuildMainArea(const QString& p_sTitle);
    void AddPage(const QString& p_sTitle, const QIcon& p_hIcon, QListWidget* p_hList);
    // A compose window to the address of an item of either list.
    void ComposeTo(QListWidgetItem* p_hItem);

    ZMessengerApp& m_hApp;
    ZTabHome* m_hTabHome;
    ZResizeBar* m_hResizeBar;
    QWidget* m_hPane = nullptr;
    QLabel* m_hCaptionTitle = nullptr;
    ZWindowContent* m_hWindowContent = nullptr;
    QListWidget* m_hAddresses;
    QListWidget* m_hRecent;
    int m_nPaneWidth = 200;
    bool m_bPinned = false;
};
