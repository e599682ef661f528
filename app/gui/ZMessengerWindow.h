#pragma once

#include <QMainWindow>

class QListWidget;
class QListWidgetItem;
class ZMessengerApp;
class ZSideDock;
class ZTabHome;

// The messenger's own window: a side tab strip whose two pages, the address book and the recent
// messages, slide out as a docked pane with a caption and a resize bar, beside the entries of
// the tray menu. A double-click on an address composes to it; one on a received message
// composes the answer to its sender. Resting on a tab slides the pane out, a click pins it, and
// leaving the strip and the pane slides an unpinned pane back (ZSideDock). GUI thread.
class ZMessengerWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int m_nMinPaneWidth = 120;

    ZMessengerWindow(ZMessengerApp& p_hApp, const QString& p_sTitle);

    // Reads the address book and the history again.
    void Reload();

    ZSideDock* SideDock() const { return m_hSideDock; }
    ZTabHome* TabHome() const;
    QListWidget* Addresses() const { return m_hAddresses; }
    QListWidget* Recent() const { return m_hRecent; }
    QWidget* Pane() const;
    void ShowPane(int p_nIndex);
    void HidePane();

private:
    QWidget* BuildMainArea(const QString& p_sTitle);
    // A compose window to the address of an item of either list.
    void ComposeTo(QListWidgetItem* p_hItem);

    ZMessengerApp& m_hApp;
    ZSideDock* m_hSideDock;
    QListWidget* m_hAddresses;
    QListWidget* m_hRecent;
};
