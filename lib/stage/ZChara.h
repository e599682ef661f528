#pragma once

#include "stage/ZQuoteHost.h"
#include "stage/ZStageWindow.h"

#include <QPoint>

// The items of the character's menu, as CharaContextSelect reports them.
enum ZCharaMenu : qint32 { ZCharaMenu_Talk = 0, ZCharaMenu_Stand = 1, ZCharaMenu_Back = 2, ZCharaMenu_Quote = 3 };

class QAction;
class QMenu;

// The character's window: paints the current frame, lets the user drag it with the left button
// and offers the character's context menu, whose items follow the stage state in Status.
class ZChara : public ZStageWindow
{
    Q_OBJECT

public:
    ZChara();
    ~ZChara() override;

    // The stage state of the delivery; the context menu reads it.
    quint32 Status() const { return m_nStatus; }
    void SetStatus(quint32 p_nStatus) { m_nStatus = p_nStatus; }
    // The message's body type (0 HTML, 1 plain text, 4 rich text).
    void SetBodyType(quint32 p_nBodyType) { m_nBodyType = p_nBodyType; }
    // The host the quote item hands the message to; it is enabled only while that host runs.
    void SetQuoteHost(const ZQuoteHost& p_stHost) { m_stQuoteHost = p_stHost; }

    // Sets the menu items from Status; runs before the menu opens.
    void OnContextMenuOpening();
    QMenu* ContextMenu() const { return m_hCharaContextMenu; }
    QAction* TalkItem() const { return m_hToolStripMenuTalk; }
    QAction* BackItem() const { return m_hTtoolStripMenuBack; }
    QAction* QuoteItem() const { return m_hToolStripMenuPre; }

signals:
    // A menu item was chosen: a ZCharaMenu.
    void CharaContextSelect(qint32 nType);
    void DoubleClick(QPoint p_ptPosition);
    void MouseDown(QPoint p_ptPosition, Qt::MouseButtons p_eButtons);
    void MouseMove(QPoint p_ptPosition, Qt::MouseButtons p_eButtons);

protected:
    void mousePressEvent(QMouseEvent* p_hEvent) override;
    void mouseMoveEvent(QMouseEvent* p_hEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* p_hEvent) override;
    void contextMenuEvent(QContextMenuEvent* p_hEvent) override;

private:
    void OnTalkChosen();
    // Whether the host application runs with a main window to take a quote.
    bool HostHasMainWindow() const;

    quint32 m_nStatus = 0;
    quint32 m_nBodyType = 0;
    ZQuoteHost m_stQuoteHost;
    QMenu* m_hCharaContextMenu;
    QAction* m_hToolStripMenuTalk;
    QAction* m_hTtoolStripMenuBack;
    QAction* m_hToolStripSeparator1;
    QAction* m_hToolStripMenuPre;
};
