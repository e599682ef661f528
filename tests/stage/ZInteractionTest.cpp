/*
 * Drives a delivery with the fake character through what a user can do on the stage: double
 * clicks, menu choices, hovering, dragging and activating windows. Tests bring the delivery to a
 * chosen counter value by ticks or SetCount, perform one action, and then read the counter, state,
 * position or opacity. Many actions work by moving the counter, so an expected counter often
 * stands for the phase that the next tick will play. Sealed messages add a companion window that
 * has to stay 40 pixels to the right of the character.
 */
#include "ZStageFixture.h"

#include "stage/ZSecret.h"

#include <QMouseEvent>
#include <QTest>

namespace {

using State = ZCharaManager::State;

// Crypt mode 2 is what gives the delivery a companion, and it makes Standing wait until 552
// instead of 160.
ZSendRecvIndex Sealed()
{
    ZSendRecvIndex stMessage = ZStageSampleMessage(QStringLiteral("ZMPTest.zpl"));
    stMessage.m_nCryptMode = 2;
    return stMessage;
}

// A left-button drag of p_hWindow from p_ptFrom by p_ptBy, in window coordinates, as the window
// system reports it: press, one move with the button held, release.
void Drag(QWidget* p_hWindow, QPoint p_ptFrom, QPoint p_ptBy)
{
    QMouseEvent hPress(QEvent::MouseButtonPress, p_ptFrom, p_hWindow->mapToGlobal(p_ptFrom), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(p_hWindow, &hPress);
    const QPoint ptTo = p_ptFrom + p_ptBy;
    // A move event names no button as its cause; the held button is reported in the buttons
    // argument instead.
    QMouseEvent hMove(QEvent::MouseMove, ptTo, p_hWindow->mapToGlobal(ptTo), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p_hWindow, &hMove);
    const QPoint ptDropped = p_ptFrom; // the window moved under the pointer
    // mapToGlobal runs after the move was handled, so the press point now maps to the drop point.
    // For a window at (100, 100) pressed at (10, 10) and dragged by (30, -20), the release falls
    // on (140, 90).
    QMouseEvent hRelease(QEvent::MouseButtonRelease, ptDropped, p_hWindow->mapToGlobal(ptDropped), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p_hWindow, &hRelease);
}

// Sent straight to the widget, so hovering does not depend on where the real pointer is.
void Enter(QWidget* p_hWindow)
{
    QEnterEvent hEnter(QPointF(5, 5), QPointF(5, 5), p_hWindow->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(p_hWindow, &hEnter);
}

void Leave(QWidget* p_hWindow)
{
    QEvent hLeave(QEvent::Leave);
    QCoreApplication::sendEvent(p_hWindow, &hLeave);
}

} // namespace

class Interaction : public StageFixture
{
protected:
    // Built and ticked until it stands beside its companion, or alone with its small balloon.
    std::unique_ptr<ZCharaManager> Standing(const ZSendRecvIndex& p_stMessage = Message())
    {
        auto d = Delivery(p_stMessage);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(d->BuildStage());
        TickTo(*d, p_stMessage.m_nCryptMode == 2 ? 552 : 160);
        // One tick past the target, so an unsealed delivery is handed over at counter 161, the
        // value the menu test relies on.
        d->OnTimerTick();
        return d;
    }
};

TEST_F(Interaction, TheReturnStripAtTheFeetSendsTheCharacterBack)
{
    // The row at height minus strip still belongs to the upper part: 48 - 14 = 34 talks and 35
    // leaves, 64 - 14 = 50 talks and 51 leaves. Row 31 of the 16 high case lies below the picture
    // but inside the window, and counts as feet.
    struct Case { int nHeight; int nY; bool bLeaves; };
    // 48 high: a strip of 14 from Y 35; 16 high (in a window of 32): a strip of 8 from Y 9.
    const Case hCases[] = {{48, 34, false}, {48, 35, true}, {16, 8, false}, {16, 9, true}, {16, 31, true}, {64, 50, false}, {64, 51, true}};
    for (const Case& c : hCases) {
        m_hFake = nullptr;
        auto d = Delivery();
        // Set before BuildStage, so that the stage is built with this height.
        m_hFake->m_hCharaSize = QSize(48, c.nHeight);
        ASSERT_TRUE(d->BuildStage());
        TickTo(*d, 160);
        ASSERT_EQ(d->Status(), State::Standing);
        QTest::mouseDClick(d->Chara(), Qt::LeftButton, {}, QPoint(10, c.nY));
        // Talking changes the state at once, while leaving only moves the counter to 300; the
        // state still reads Standing until a later tick.
        EXPECT_EQ(d->Count(), c.bLeaves ? 300 : 201) << c.nHeight << " at Y " << c.nY;
        EXPECT_EQ(d->Status(), c.bLeaves ? State::Standing : State::Talking) << c.nHeight << " at Y " << c.nY;
    }
}

TEST_F(Interaction, ADoubleClickOnTheUpperPartWhileWalkingOrOpeningDoesNothing)
{
    for (qint32 nAt : {25, 60}) {
        auto d = Delivery();
        // The walk starts after counter 50, so with 50 calls the character is still on its way at
        // 60. The default 10 calls would be too short to test that.
        m_hFake->m_nAppearCalls = 50;
        ASSERT_TRUE(d->BuildStage());
        TickTo(*d, nAt);
        d->OnDblClickChara(QPoint(5, 5));
        EXPECT_EQ(d->Count(), nAt);
        // Row 63 is the last of a 64 high character, so it lies in the foot strip; that works in
        // both phases, unlike the upper part.
        d->OnDblClickChara(QPoint(5, 63));
        EXPECT_EQ(d->Count(), 300) << nAt;
    }
}

TEST_F(Interaction, ADoubleClickWhileTalkingSilencesItForGood)
{
    auto d = Standing();
    d->OnDblClickChara(QPoint(5, 5));
    ASSERT_EQ(d->Status(), State::Talking);
    Ticks(*d, 10);
    ASSERT_EQ(d->Balloon()->Opacity(), 1.0);
    d->OnDblClickChara(QPoint(5, 5));
    EXPECT_EQ(d->Status(), State::Standing);
    Ticks(*d, 5);
    // The tolerance allows for rounding in the fade steps; after the further ticks below, the
    // value must be exactly 0.
    EXPECT_NEAR(d->Balloon()->Opacity(), 0.0, 1e-12);
    Ticks(*d, 200);
    EXPECT_EQ(d->Balloon()->Opacity(), 0.0);
    EXPECT_EQ(d->Status(), State::Standing);
}

TEST_F(Interaction, TheMenuChoicesLeadToTheirOperations)
{
    struct Case { qint32 nType; bool bTalkFirst; qint32 nCount; quint32 nState; };
    // Standing hands over at 161, so a type outside the menu (7 or -1) has to leave that value
    // alone. Stand is tried from a talk and returns to 155, a little before the usual standing
    // point.
    const Case hCases[] = {
        {ZCharaMenu_Talk, false, 201, State::Talking}, {ZCharaMenu_Stand, true, 155, State::Standing},
        {ZCharaMenu_Back, false, 300, State::Standing}, {7, false, 161, State::Standing}, {-1, false, 161, State::Standing},
    };
    for (const Case& c : hCases) {
        auto d = Standing();
        if (c.bTalkFirst)
            d->ToTalk();
        d->CharaContextSelect(c.nType);
        EXPECT_EQ(d->Count(), c.nCount) << c.nType;
        EXPECT_EQ(d->Status(), c.nState) << c.nType;
    }
}

TEST_F(Interaction, PointingAtAHalfTransparentStageMakesItOpaqueAtOnce)
{
    for (bool bSealed : {false, true}) {
        auto d = Standing(bSealed ? Sealed() : Message());
        // Runs until the counter has passed 250, by which time the stage has faded to half.
        // Pointing at it must bring the counter back to 200.
        while (d->OpaCount() <= 250)
            d->OnTimerTick();
        ASSERT_EQ(d->Chara()->Opacity(), 0.5);
        // With a sealed message the pointer enters the companion, yet the character has to become
        // opaque too.
        Enter(bSealed ? static_cast<QWidget*>(d->Secret()) : d->Chara());
        EXPECT_EQ(d->Chara()->Opacity(), 1.0) << bSealed;
        EXPECT_EQ(d->OpaCount(), 200) << bSealed;
        if (bSealed) {
            EXPECT_EQ(d->Secret()->Opacity(), 1.0);
            EXPECT_EQ(d->Balloon()->Opacity(), 0.0); // no balloon: it stays invisible
        } else {
            EXPECT_EQ(d->Balloon()->Opacity(), 1.0);
        }
    }
}

TEST_F(Interaction, DraggingTheCharacterCarriesTheBalloonAndTheCompanion)
{
    for (bool bSealed : {false, true}) {
        auto d = Standing(bSealed ? Sealed() : Message());
        const QPoint ptBefore = d->Chara()->pos();
        Enter(d->Chara());
        Drag(d->Chara(), QPoint(10, 10), QPoint(30, -20));
        const QPoint ptDropped = ptBefore + QPoint(30, -20);
        EXPECT_EQ(d->Chara()->pos(), ptDropped) << bSealed;
        // The balloon sits on top of the character, its bottom edge at the character's top and its
        // middle over the character's left edge.
        EXPECT_EQ(d->Balloon()->pos(), ptDropped - QPoint(d->Balloon()->width() / 2, d->Balloon()->height())) << bSealed;
        if (bSealed) {
            EXPECT_EQ(d->Secret()->pos(), ptDropped + QPoint(40, 0));
        }
        EXPECT_EQ(d->MovedPoint(), ptDropped) << bSealed;
        Leave(d->Chara());
        // Later ticks position the windows again; they must work from the dropped point and not
        // pull the stage back to its old place.
        Ticks(*d, 20);
        EXPECT_EQ(d->Chara()->pos(), ptDropped) << bSealed;
        if (bSealed) {
            EXPECT_EQ(d->Secret()->pos(), ptDropped + QPoint(40, 0));
        }
    }
}

TEST_F(Interaction, DraggingTheCompanionDragsTheCharacterAtTheSameOffset)
{
    auto d = Standing(Sealed());
    const QPoint ptSecret = d->Secret()->pos();
    Enter(d->Secret());
    Drag(d->Secret(), QPoint(5, 5), QPoint(-50, -30));
    EXPECT_EQ(d->Secret()->pos(), ptSecret + QPoint(-50, -30));
    EXPECT_EQ(d->Chara()->pos(), d->Secret()->pos() - QPoint(40, 0));
    // The remembered point is the character's, even when the companion was the window dragged.
    EXPECT_EQ(d->MovedPoint(), d->Chara()->pos());
    Leave(d->Secret());
    // No snapping back on the next ticks.
    Ticks(*d, 20);
    EXPECT_EQ(d->Secret()->pos(), ptSecret + QPoint(-50, -30));
    EXPECT_EQ(d->Chara()->pos(), d->Secret()->pos() - QPoint(40, 0));
}

TEST_F(Interaction, TheFirstWalkStepSetsTheHomePositionAndTheCompanionFollowsAStepBehind)
{
    auto d = Delivery(Sealed());
    ASSERT_TRUE(d->BuildStage());
    TickTo(*d, 50);
    // At counter 50 the character has not yet taken a step, which makes this the reference for the
    // first move.
    const QPoint ptInDoor = d->Chara()->pos();
    ASSERT_EQ(d->Secret()->pos(), ptInDoor + QPoint(40, 0));
    d->OnTimerTick();
    const QPoint ptFirst = d->Chara()->pos();
    ASSERT_NE(ptFirst, ptInDoor);
    // The first move of the character is its home position; the companion has not caught up.
    EXPECT_EQ(d->MovedPoint(), ptFirst);
    EXPECT_EQ(d->Secret()->pos(), ptInDoor + QPoint(40, 0));
    d->OnTimerTick();
    // Compared with the character's position after this second tick, not with ptFirst: the pair is
    // together again.
    EXPECT_EQ(d->Secret()->pos(), d->Chara()->pos() + QPoint(40, 0));
}

TEST_F(Interaction, ActivatingAStageWindowRestoresTheStackingOrder)
{
    auto d = Delivery(Sealed());
    ASSERT_TRUE(d->BuildStage());
    ZStageWindow* hChara = d->Chara();
    ZStageWindow* hDoor = d->Door();
    ZStageWindow* hSecret = d->Secret();
    using Order = QList<ZStageWindow*>;
    // Each list names the windows to restack, from back to front, without the activated one. At
    // 29, the character followed by its list {hSecret, hDoor} gives hDoorInFront. The door's own
    // list is empty there because it is already in front. The back of the door appears in no list,
    // so activating it names all three others.
    struct Case { qint32 nCount; Order hDoorOrder; Order hBackOrder; Order hCharaOrder; };
    const Order hCharaInFront{hDoor, hChara, hSecret};
    const Order hDoorInFront{hChara, hSecret, hDoor};
    const Case hCases[] = {
        {0, {}, {}, {}},
        {29, {}, hDoorInFront, {hSecret, hDoor}},
        {30, {hChara, hSecret}, hCharaInFront, {hSecret}},
        {399, {hChara, hSecret}, hCharaInFront, {hSecret}},
        {400, {}, hDoorInFront, {hSecret, hDoor}},
    };
    for (const Case& c : hCases) {
        // Jumps without ticking, so the counter alone decides the order. The pairs 29/30 and
        // 399/400 sit on both sides of each switch.
        d->SetCount(c.nCount);
        EXPECT_EQ(d->ActivationOrder(hDoor), c.hDoorOrder) << c.nCount;
        EXPECT_EQ(d->ActivationOrder(d->DoorBack()), c.hBackOrder) << c.nCount;
        EXPECT_EQ(d->ActivationOrder(hChara), c.hCharaOrder) << c.nCount;
    }
}

TEST_F(Interaction, TheActivationHandlersTraceTheirStartAndEnd)
{
    ZTrace::SetTraceLogLevel(4);
    auto d = Delivery();
    ASSERT_TRUE(d->BuildStage());
    d->SetCount(35);
    emit d->Door()->Activated();
    emit d->DoorBack()->Activated();
    emit d->Chara()->Activated();
    d->OnDblClickChara(QPoint(1, 1));
    const QString sTrace = TraceText();
    for (const char* szName : {"OnDoorActivate", "OnBackDoorActivate", "OnCharaActivate", "OnDblClickChara"}) {
        const QString sName = QStringLiteral("ZCharaManager::") + QLatin1String(szName);
        // Both marks are required, so a handler that returned early without tracing its end would
        // fail here.
        EXPECT_TRUE(sTrace.contains(sName + QStringLiteral(" start"))) << szName;
        EXPECT_TRUE(sTrace.contains(sName + QStringLiteral(" end"))) << szName;
    }
}
