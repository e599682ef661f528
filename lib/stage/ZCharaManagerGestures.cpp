// The user's gestures on a delivery's stage: double-clicks and the character's menu, the pointer
// over the stage, dragging the character or its companion, and the stacking order when a stage
// window is clicked. They run between ticks; the two move handlers also inside a tick, when it
// moves a window.
#include "stage/ZCharaManager.h"

#include "config/ZTraceScope.h"
#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"
#include "stage/ZSecret.h"

#include <QEvent>

void ZCharaManager::CharaContextSelect(qint32 nType)
{
    switch (nType) {
    case ZCharaMenu_Talk: ToTalk(); break;
    case ZCharaMenu_Stand: ToStand(); break;
    case ZCharaMenu_Back: ToDisappear(); break;
    case ZCharaMenu_Quote: ToPre(); break;
    default: break;
    }
}

void ZCharaManager::OnDblClickChara(QPoint p_ptPosition)
{
    ZTraceScope scope("ZCharaManager::OnDblClickChara");
    // The strip at the character's feet sends it back in every state.
    if (p_ptPosition.y() > m_nCharaHeight - m_nReturnHeight)
        ToDisappear();
    else if (Status() == Standing)
        ToTalk();
    else if (Status() == Talking)
        ToStand();
}

// ---------------------------------------------------------------------------------------------
// The pointer over the stage

void ZCharaManager::OnCharaMouseEnter()
{
    OnCharaMouseHover();
    m_bMouseEnter = true;
}

void ZCharaManager::OnCharaMouseLeave()
{
    m_bMouseEnter = false;
}

void ZCharaManager::OnCharaMouseHover()
{
    SetStageOpaque();
    m_nOpaCount = 200;
}

void ZCharaManager::OnCharaMouseMove(Qt::MouseButtons p_eButtons)
{
    OnCharaMouseHover();
    // The character's own drag step has run already: this is where it was dropped.
    if (p_eButtons == Qt::LeftButton) {
        m_nMovedY = m_hChara->y();
        m_nMovedX = m_hChara->x();
    }
}

bool ZCharaManager::eventFilter(QObject* p_hWatched, QEvent* p_hEvent)
{
    if (p_hEvent->type() == QEvent::Enter)
        OnCharaMouseEnter();
    else if (p_hEvent->type() == QEvent::Leave)
        OnCharaMouseLeave();
    return QObject::eventFilter(p_hWatched, p_hEvent);
}

// ---------------------------------------------------------------------------------------------
// Character and companion move together
//
// m_bMoveChara marks a companion move caused by the character, m_bMove a character move caused
// by the companion, so the two never chase each other. A flag is set only when the other window
// really moves, since only a real move reports back and clears it.

void ZCharaManager::OnCharaMove()
{
    if (!m_hChara || m_hChara->pos() == m_ptCharaSeen)
        return;
    m_ptCharaSeen = m_hChara->pos();
    BalloonPlacement();
    if (m_bMove) {
        // The companion moved the character, or this is its first move: the new home position.
        m_nMovedY = m_hChara->y();
        m_nMovedX = m_hChara->x();
        m_bMove = false;
        return;
    }
    const QPoint ptSecret = m_hChara->pos() + m_ptSecretMargin;
    if (m_hSecret && m_hSecret->pos() != ptSecret) {
        m_bMoveChara = true;
        m_hSecret->SetPosition(ptSecret);
    }
}

void ZCharaManager::OnSecretMove()
{
    if (!m_hSecret || m_hSecret->pos() == m_ptSecretSeen)
        return;
    m_ptSecretSeen = m_hSecret->pos();
    if (m_bMoveChara) {
        m_bMoveChara = false;
        return;
    }
    // The user moved the companion: the character follows at the same offset.
    const QPoint ptChara = m_hSecret->pos() - m_ptSecretMargin;
    if (m_hChara->pos() != ptChara) {
        m_bMove = true;
        m_hChara->SetPosition(ptChara);
    }
}

// ---------------------------------------------------------------------------------------------
// Stacking order when a stage window is activated

QList<ZStageWindow*> ZCharaManager::ActivationOrder(const ZStageWindow* p_hActivated) const
{
    // The windows are activated as they are first shown: that changes nothing.
    if (m_nCount == 0 || !p_hActivated)
        return {};
    // Between counters 30 and 399 the character stands in front of the door, before and after
    // behind it; the companion is always in front of the character.
    const bool bCharaInFront = m_nCount >= 30 && m_nCount <= 399;
    ZStageWindow* hChara = m_hChara.get();
    ZStageWindow* hSecret = m_hSecret.get();
    ZStageWindow* hDoor = m_hDoor.get();
    QList<ZStageWindow*> hOrder;
    if (p_hActivated == hDoor) {
        if (bCharaInFront)
            hOrder = {hChara, hSecret};
    } else if (p_hActivated == m_hDoorBack.get()) {
        hOrder = bCharaInFront ? QList<ZStageWindow*>{hDoor, hChara, hSecret} : QList<ZStageWindow*>{hChara, hSecret, hDoor};
    } else if (p_hActivated == hChara) {
        hOrder = bCharaInFront ? QList<ZStageWindow*>{hSecret} : QList<ZStageWindow*>{hSecret, hDoor};
    }
    hOrder.removeAll(nullptr);
    return hOrder;
}

namespace {

void BringToFront(const QList<ZStageWindow*>& p_hOrder)
{
    for (ZStageWindow* hWindow : p_hOrder)
        hWindow->BringToFront();
}

} // namespace

void ZCharaManager::OnDoorActivate()
{
    ZTraceScope scope("ZCharaManager::OnDoorActivate");
    BringToFront(ActivationOrder(m_hDoor.get()));
}

void ZCharaManager::OnBackDoorActivate()
{
    ZTraceScope scope("ZCharaManager::OnBackDoorActivate");
    BringToFront(ActivationOrder(m_hDoorBack.get()));
}

void ZCharaManager::OnCharaActivate()
{
    ZTraceScope scope("ZCharaManager::OnCharaActivate");
    BringToFront(ActivationOrder(m_hChara.get()));
}
