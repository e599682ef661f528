#pragma once

#include <QMainWindow>

struct ZReceivedMessage;
class ZSendRecvIndex;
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
    // Puts a message just stored at the top of the recent list, from the texts it arrived with,
    // and drops what the history no longer keeps: a store reads no stored message back.
    void AddRecent(const ZReceivedMessage& p_stMessage);

    ZSideDock* SideDock() const { return m_hSideDock; }
    ZTabHome* TabHome() const;
    QListWidget* Addresses() const { return m_hAddresses; }
    QListWidget* Recent() const { return m_hRecent; }
    QWidget* Pane() const;
    void ShowPane(int p_nIndex);
    void HidePane();

private:
    QWidget* BuildMainArea(const QString& p_sTitle);
    // A recent-list item for the message of p_hIndex with its header and body.
    static QListWidgetItem* RecentItem(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader, const QString& p_sBody);
    // A compose window to the address of an item of either list.
    void ComposeTo(QListWidgetItem* p_hItem);

    ZMessengerApp& m_hApp;
    ZSideDock* m_hSideDock;
    QListWidget* m_hAddresses;
    QListWidget* m_hRecent;
};
