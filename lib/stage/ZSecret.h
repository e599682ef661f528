#pragma once

#include "stage/ZStageWindow.h"

#include <QPoint>
#include <QTimer>

class QAction;
class QMenu;

// The items of the companion's menu, as SecretContextSelect reports them.
enum ZSecretMenu : qint32 { ZSecretMenu_Password = 0, ZSecretMenu_Back = 1 };

// The companion of a sealed message: a small figure of twelve frames, 100 ms each, in a window
// of its own whose key colour is lime. The frames are the library's own, drawn by the art
// generator at build time. It can be dragged with the left button and offers the
// password prompt and the way back in its context menu.
class ZSecret : public ZStageWindow
{
    Q_OBJECT

public:
    ZSecret();
    ~ZSecret() override;

    // Shows the next frame; the animation timer calls it every 100 ms.
    void OnAnimationTick();
    qint32 Sequence() const { return m_nSequence; }
    QMenu* ContextMenu() const { return m_hSecretContextMenu; }

signals:
    // A menu item was chosen: a ZSecretMenu.
    void SecretContextSelect(qint32 nType);
    void DoubleClick(QPoint p_ptPosition);

protected:
    void mousePressEvent(QMouseEvent* p_hEvent) override;
    void mouseMoveEvent(QMouseEvent* p_hEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* p_hEvent) override;
    void contextMenuEvent(QContextMenuEvent* p_hEvent) override;

private:
    void ChooseItem(qint32 p_nType);
    static const QList<QImage>& Frames();

    qint32 m_nSequence = 0;
    QTimer m_hTimer;
    QMenu* m_hSecretContextMenu;
    QAction* m_hToolStripMenuPass;
    QAction* m_hTtoolStripMenuBack;
};
