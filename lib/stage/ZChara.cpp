/*
 * Turns mouse input on the character into signals and builds its context menu. A press or move
 * goes to the base window's drag handling first and is then reported in widget coordinates. The
 * menu is set from the stage state each time it opens, and each choice leaves as one
 * CharaContextSelect value, so this class never changes the state itself.
 */
#include "stage/ZChara.h"

#include "platform/ZKeyColour.h"
#include "stage/ZStageState.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

ZChara::ZChara()
    : ZStageWindow(QSize(32, 32), QSize(32, 32)),
      m_hCharaContextMenu(new QMenu(this)),
      m_hToolStripMenuTalk(m_hCharaContextMenu->addAction(QStringLiteral("話せ(&T)"))),
      m_hTtoolStripMenuBack(m_hCharaContextMenu->addAction(QStringLiteral("帰れ(&B)"))),
      m_hToolStripSeparator1(m_hCharaContextMenu->addSeparator()),
      m_hToolStripMenuPre(m_hCharaContextMenu->addAction(QStringLiteral("引用(&P)")))
{
    SetBackColor(QColor::fromRgb(ZKeyColour::Yellow));
    SetTransparencyKey(QColor::fromRgb(ZKeyColour::Yellow));
    // Without tracking, Qt sends move events only while a button is held, and MouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    connect(m_hToolStripMenuTalk, &QAction::triggered, this, &ZChara::OnTalkChosen);
    connect(m_hTtoolStripMenuBack, &QAction::triggered, this, [this] { emit CharaContextSelect(ZCharaMenu_Back); });
    connect(m_hToolStripMenuPre, &QAction::triggered, this, [this] { emit CharaContextSelect(ZCharaMenu_Quote); });
}

ZChara::~ZChara() = default;

void ZChara::OnContextMenuOpening()
{
    bool bTalk = false, bBack = false, bQuote = false;
    switch (m_nStatus) {
    case ZStage::Standing:
        bTalk = bBack = true;
        m_hToolStripMenuTalk->setText(QStringLiteral("話せ(&T)"));
        break;
    case ZStage::Talking:
        bTalk = bBack = true;
        m_hToolStripMenuTalk->setText(QStringLiteral("黙れ(&T)"));
        // Quoting needs the message open, a body type other than 0 and a running host, which is
        // asked anew at each opening.
        bQuote = m_nBodyType != 0 && HostHasMainWindow();
        break;
    case ZStage::CompanionStanding:
    case ZStage::PasswordBalloon:
        bBack = true;
        break;
    default:
        break;
    }
    m_hToolStripMenuTalk->setEnabled(bTalk);
    m_hTtoolStripMenuBack->setEnabled(bBack);
    m_hToolStripMenuPre->setEnabled(bQuote);
}

void ZChara::OnTalkChosen()
{
    // One item serves both ways, so the state at the click decides: Standing asks for talk,
    // Talking asks for standing.
    if (m_nStatus == ZStage::Standing)
        emit CharaContextSelect(ZCharaMenu_Talk);
    else if (m_nStatus == ZStage::Talking)
        emit CharaContextSelect(ZCharaMenu_Stand);
}

bool ZChara::HostHasMainWindow() const
{
    return m_stQuoteHost.IsAvailable();
}

void ZChara::mousePressEvent(QMouseEvent* p_hEvent)
{
    DragPress(p_hEvent);
    emit MouseDown(p_hEvent->position().toPoint(), p_hEvent->buttons());
}

void ZChara::mouseMoveEvent(QMouseEvent* p_hEvent)
{
    DragMove(p_hEvent);
    emit MouseMove(p_hEvent->position().toPoint(), p_hEvent->buttons());
}

void ZChara::mouseDoubleClickEvent(QMouseEvent* p_hEvent)
{
    emit DoubleClick(p_hEvent->position().toPoint());
}

void ZChara::contextMenuEvent(QContextMenuEvent* p_hEvent)
{
    // popup returns at once, so the items have to be set before it.
    OnContextMenuOpening();
    m_hCharaContextMenu->popup(p_hEvent->globalPos());
}
