/*
 * Steps a delivery through its play tick by tick and checks state, counter, opacities and
 * positions on the way. A counter picks what a tick does, so the tests drive the play by it:
 * TickTo stops with the given counter still to be run, and the OnTimerTick after it runs that
 * counter. BuildStage has to come first, and the fake character's settings decide how many walking
 * calls pass before the character arrives. ToTalk, ToStand and ToDisappear jump by setting the
 * counter to 201, 155 or 300, and ticking goes on from there.
 */
#include "ZStageFixture.h"

#include "edit/ZHtmlView.h"
#include "edit/ZMsgEditHome.h"
#include "stage/ZSecret.h"

namespace {

using State = ZCharaManager::State;

bool BodyShown(const ZCharaManager& d)
{
    return !d.Balloon()->MsgEditHome()->BrowserBody()->isHidden();
}

} // namespace

class TickMachine : public StageFixture
{
protected:
    // A delivery built and ticked until it stands (counter 151 about to run).
    std::unique_ptr<ZCharaManager> Standing(ZSendRecvIndex stMessage = Message())
    {
        auto d = Delivery(stMessage);
        EXPECT_TRUE(d->BuildStage());
        TickTo(*d, 160); // the small balloon has faded in
        EXPECT_EQ(d->Status(), State::Standing);
        return d;
    }
};

TEST_F(TickMachine, DoorFadesInOpensAndTheCharacterComesOut)
{
    auto d = Delivery();
    ASSERT_TRUE(d->BuildStage());
    for (ZStageWindow* w : {static_cast<ZStageWindow*>(d->DoorBack()), static_cast<ZStageWindow*>(d->Chara()),
                            static_cast<ZStageWindow*>(d->Door()), static_cast<ZStageWindow*>(d->Balloon())}) {
        EXPECT_EQ(w->Opacity(), 0.0);
        EXPECT_TRUE(w->isVisible());
    }
    // The door and its background: (counter + 1) x 0.1 over the first ten ticks.
    struct Step { qint32 nCount; quint32 nState; double nDoor; double nChara; };
    const Step hSteps[] = {
        {0, State::DoorFadeIn, 0.1, 0}, {4, State::DoorFadeIn, 0.5, 0}, {9, State::DoorFadeIn, 1.0, 0},
        {21, State::DoorFadeIn, 1.0, 0}, {22, State::DoorOpen, 1.0, 1}, {30, State::Raised, 1.0, 1},
        {50, State::WalkIn, 1.0, 1}, {59, State::WalkIn, 1.0, 1},
    };
    for (const Step& s : hSteps) {
        TickTo(*d, s.nCount);
        d->OnTimerTick();
        EXPECT_EQ(d->Status(), s.nState) << s.nCount;
        EXPECT_DOUBLE_EQ(d->Door()->Opacity(), s.nDoor) << s.nCount;
        EXPECT_EQ(d->DoorBack()->Opacity(), d->Door()->Opacity()) << s.nCount;
        EXPECT_EQ(d->Chara()->Opacity(), s.nChara) << s.nCount;
    }
    // The tenth walking call arrives: on to the small balloon.
    EXPECT_EQ(d->Count(), 150);
    EXPECT_EQ(d->Chara()->pos(), d->EndPoint());
    EXPECT_EQ(d->MovedPoint(), d->EndPoint());
    // Eight door images, as many as the ticks from counter 22 up to 29; counter 30 is already
    // Raised.
    EXPECT_EQ(m_hFake->m_hCalls.count(QStringLiteral("OpenDoorImage")), 8);
}

TEST_F(TickMachine, ArrivalBeforeCounter70LeavesTheDoorHalfFaded)
{
    auto d = Delivery();
    m_hFake->m_nAppearCalls = 16; // calls at counters 50 to 65
    // Twenty calls from counter 300 on last up to 319, so the walk out is still going when the
    // test reads counter 310.
    m_hFake->m_nDisappearCalls = 20;
    ASSERT_TRUE(d->BuildStage());
    TickTo(*d, 65);
    // The sixteenth call at counter 65 arrives and the counter jumps to 150, so the rest of the
    // door's fade is skipped and its opacity stays at 0.5 through the next 40 ticks.
    d->OnTimerTick();
    EXPECT_EQ(d->Count(), 150);
    EXPECT_DOUBLE_EQ(d->Door()->Opacity(), 0.5);
    Ticks(*d, 40);
    EXPECT_DOUBLE_EQ(d->Door()->Opacity(), 0.5);
    d->ToDisappear();
    d->OnTimerTick();
    EXPECT_EQ(d->Door()->Opacity(), 0.0);
    TickTo(*d, 310);
    d->OnTimerTick();
    EXPECT_DOUBLE_EQ(d->Door()->Opacity(), 1.0);
    EXPECT_DOUBLE_EQ(d->DoorBack()->Opacity(), 1.0);
}

TEST_F(TickMachine, LongWalksWrapTheirCounters)
{
    auto d = Delivery();
    // Far more calls than the counters 50 to 149 hold, so the character can't arrive before the
    // counter runs out.
    m_hFake->m_nAppearCalls = 500;
    m_hFake->m_nDisappearCalls = 500;
    ASSERT_TRUE(d->BuildStage());
    TickTo(*d, 149);
    d->OnTimerTick();
    // Running on into 150 would start the small balloon, so a walk that has not arrived goes from
    // 149 back to 72. That lies behind the door's fade, and the door stays at 0. The walk out goes
    // from 399 to 322 in the same way, short of 400, where IntoDoor begins.
    EXPECT_EQ(d->Count(), 72);
    EXPECT_EQ(d->Status(), State::WalkIn);
    EXPECT_EQ(d->Door()->Opacity(), 0.0);
    d->ToDisappear();
    TickTo(*d, 399);
    d->OnTimerTick();
    EXPECT_EQ(d->Count(), 322);
    EXPECT_EQ(d->Status(), State::WalkOut);
}

TEST_F(TickMachine, SmallBalloonFadesInAboveTheCharacter)
{
    auto d = Delivery();
    ASSERT_TRUE(d->BuildStage());
    EXPECT_EQ(d->Balloon()->size(), QSize(10, 10));
    TickTo(*d, 150);
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::SmallBalloon);
    EXPECT_EQ(d->Balloon()->size(), QSize(250, 72));
    // The offset is half the balloon's width and its full height, so the middle of its lower edge,
    // where the tail points down, lies on the top left corner of the character's window.
    EXPECT_EQ(d->Balloon()->pos(), d->Chara()->pos() - QPoint(125, 72));
    const double hFade[] = {0.2, 0.4, 0.6, 0.8, 1.0};
    EXPECT_DOUBLE_EQ(d->Balloon()->Opacity(), hFade[0]);
    for (int i = 1; i < 5; ++i) {
        d->OnTimerTick();
        EXPECT_DOUBLE_EQ(d->Balloon()->Opacity(), hFade[i]) << i;
    }
    EXPECT_EQ(d->Balloon()->Opacity(), 1.0);
    EXPECT_EQ(d->BalloonStatus(), 0u);
    // The small balloon never shows the body.
    EXPECT_FALSE(BodyShown(*d));
}

TEST_F(TickMachine, TalkFadeAddsTheBodyOnlyWhenOpaqueAndStandRemovesIt)
{
    auto d = Standing();
    d->ToTalk();
    EXPECT_EQ(d->Count(), 201);
    EXPECT_EQ(d->Status(), State::Talking);
    EXPECT_EQ(d->Balloon()->Opacity(), 0.0);
    EXPECT_EQ(d->Balloon()->size(), QSize(300, 200));
    const double hIn[] = {0.2, 0.4, 0.6, 0.8, 1.0};
    for (double nOpacity : hIn) {
        // Checked before each tick, so the body may only appear with the fifth one, which makes
        // the balloon opaque.
        EXPECT_FALSE(BodyShown(*d));
        d->OnTimerTick();
        EXPECT_DOUBLE_EQ(d->Balloon()->Opacity(), nOpacity);
    }
    EXPECT_TRUE(BodyShown(*d));
    EXPECT_EQ(d->Balloon()->MsgEditHome()->HeaderText().remove(QLatin1Char('\r')),
              QStringLiteral("Aliceさんから\nBob, Carolさんへ"));

    // Talking never ends by itself.
    Ticks(*d, 250);
    EXPECT_EQ(d->Status(), State::Talking);
    EXPECT_GE(d->Count(), 201);
    EXPECT_LE(d->Count(), 300);

    d->ToStand();
    EXPECT_EQ(d->Count(), 155);
    d->OnTimerTick();
    // The body is gone with the first tick of the fade out, when the balloon is at 0.8.
    EXPECT_FALSE(BodyShown(*d));
    const double hOut[] = {0.8, 0.6, 0.4, 0.2, 0.0};
    EXPECT_DOUBLE_EQ(d->Balloon()->Opacity(), hOut[0]);
    for (int i = 1; i < 5; ++i) {
        d->OnTimerTick();
        // Compared with a tolerance, since repeated steps of 0.2 can leave a rounding rest near 0
        // that EXPECT_DOUBLE_EQ would reject.
        EXPECT_NEAR(d->Balloon()->Opacity(), hOut[i], 1e-12) << i;
    }
    // No small balloon comes back, and 155 is no table value: the state stays.
    Ticks(*d, 100);
    EXPECT_EQ(d->Balloon()->Opacity(), 0.0);
    EXPECT_EQ(d->Status(), State::Standing);
}

TEST_F(TickMachine, TalkingAgainRestartsTheFadeFromZero)
{
    auto d = Standing();
    d->ToTalk();
    Ticks(*d, 10);
    d->ToTalk();
    EXPECT_EQ(d->Balloon()->Opacity(), 0.0);
    d->OnTimerTick();
    EXPECT_DOUBLE_EQ(d->Balloon()->Opacity(), 0.2);
}

TEST_F(TickMachine, MailNoticeTurnsHalfTransparentThenLeavesByItself)
{
    ZSendRecvIndex stMessage = Message();
    stMessage.m_nMsgType = 1;
    auto d = Standing(stMessage);
    while (d->OpaCount() < 250)
        d->OnTimerTick();
    EXPECT_EQ(d->Chara()->Opacity(), 1.0);
    d->OnTimerTick();
    EXPECT_EQ(d->Chara()->Opacity(), 0.5);
    EXPECT_EQ(d->Balloon()->Opacity(), 0.5);
    while (d->OpaCount() < 500)
        d->OnTimerTick();
    // At 500 the notice has set the counter to 300 without a call of ToDisappear, and the next
    // tick starts the walk out with the character opaque again.
    EXPECT_EQ(d->Count(), 300);
    EXPECT_EQ(d->Balloon()->Opacity(), 0.0);
    EXPECT_FALSE(d->Balloon()->isVisible());
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::WalkOut);
    EXPECT_EQ(d->Chara()->Opacity(), 1.0);
}

TEST_F(TickMachine, PointerOverAMailNoticeHoldsItUntil300TicksAfterItLeaves)
{
    ZSendRecvIndex stMessage = Message();
    stMessage.m_nMsgType = 1;
    auto d = Standing(stMessage);
    while (d->OpaCount() <= 250)
        d->OnTimerTick();
    ASSERT_EQ(d->Chara()->Opacity(), 0.5);
    d->OnCharaMouseEnter();
    EXPECT_EQ(d->Chara()->Opacity(), 1.0);
    EXPECT_EQ(d->Balloon()->Opacity(), 1.0);
    Ticks(*d, 1000);
    EXPECT_EQ(d->Status(), State::Standing);
    // While the pointer is over the character the count is held at 201. From there 299 ticks lead
    // to 500, and the 300th runs counter 300 and starts the walk out.
    EXPECT_EQ(d->OpaCount(), 201);
    d->OnCharaMouseLeave();
    Ticks(*d, 299);
    EXPECT_EQ(d->Status(), State::Standing);
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::WalkOut);
}

TEST_F(TickMachine, PointerOverTheStageKeepsTheCharacterWhereItIs)
{
    auto d = Standing();
    d->OnCharaMouseEnter();
    // Stands in for a drag. The ticks that follow must not put the window back to its standing
    // place.
    d->Chara()->move(d->Chara()->pos() + QPoint(30, -20));
    const QPoint ptDropped = d->Chara()->pos();
    Ticks(*d, 5);
    EXPECT_EQ(d->Chara()->pos(), ptDropped);
}

TEST_F(TickMachine, DisappearBeforeComingOutWalksFromTheDoor)
{
    auto d = Delivery();
    ASSERT_TRUE(d->BuildStage());
    TickTo(*d, 25);
    const QPoint ptInDoor = d->Chara()->pos();
    d->ToDisappear();
    EXPECT_EQ(d->Count(), 300);
    EXPECT_EQ(d->Status(), State::DoorOpen); // the state changes at the next tick
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::WalkOut);
    EXPECT_EQ(d->Door()->Opacity(), 0.0);
    // Jumping from counter 25 to 300 skips the walk in, so MoveAppear is not called. The position
    // already differs after one tick because that tick makes the first step of the walk out.
    EXPECT_EQ(m_hFake->m_hCalls.count(QStringLiteral("MoveAppear")), 0);
    EXPECT_NE(d->Chara()->pos(), ptInDoor);
    EXPECT_FALSE(d->Balloon()->isVisible());
}

TEST_F(TickMachine, DisappearDuringTheDoorScenesStartsTheWalkOutAgain)
{
    // One counter from each scene: 305 from the walk out, 410 from IntoDoor, 425 from DoorClose
    // and 440 from DoorFadeOut.
    for (qint32 nAt : {305, 410, 425, 440}) {
        auto d = Standing();
        d->ToDisappear();
        TickTo(*d, nAt);
        d->ToDisappear();
        d->OnTimerTick();
        EXPECT_EQ(d->Status(), State::WalkOut) << nAt;
        EXPECT_EQ(d->Chara()->Opacity(), 1.0) << nAt;
    }
}

TEST_F(TickMachine, WalkOutDoorScenesAndTheEnd)
{
    auto d = Standing();
    m_hFake->m_nDisappearCalls = 20;
    d->ToDisappear();
    TickTo(*d, 300);
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::WalkOut);
    // The twentieth walking-out call arrives at the door point: on to 400.
    TickTo(*d, 400);
    EXPECT_EQ(d->Chara()->pos(), d->StartPoint());
    struct Step { qint32 nCount; quint32 nState; double nDoor; bool bChara; };
    // The character's window goes at counter 427, just before the fade out. From 438 on the door
    // loses 0.1 a tick: 443 gives 1.0 - 5 x 0.1 = 0.5 and 447 gives 0.1. The play is over with the
    // tick after that, not with 447 itself.
    const Step hSteps[] = {
        {400, State::IntoDoor, 1.0, true}, {420, State::DoorClose, 1.0, true}, {426, State::DoorClose, 1.0, true},
        {427, State::DoorClose, 1.0, false}, {428, State::DoorFadeOut, 1.0, false}, {438, State::DoorFadeOut, 1.0, false},
        {443, State::DoorFadeOut, 0.5, false}, {447, State::DoorFadeOut, 0.1, false},
    };
    for (const Step& s : hSteps) {
        TickTo(*d, s.nCount);
        d->OnTimerTick();
        EXPECT_EQ(d->Status(), s.nState) << s.nCount;
        EXPECT_NEAR(d->Door()->Opacity(), s.nDoor, 1e-12) << s.nCount;
        EXPECT_EQ(d->Chara()->isVisible(), s.bChara) << s.nCount;
    }
    EXPECT_FALSE(d->IsEnd());
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::End);
    EXPECT_TRUE(d->IsEnd());
    EXPECT_FALSE(d->Door()->isVisible());
    EXPECT_FALSE(d->DoorBack()->isVisible());
    EXPECT_EQ(StageWindowsOnScreen(), 0);
}

TEST_F(TickMachine, CompanionWalksAndStandsBesideTheCharacter)
{
    ZSendRecvIndex stMessage = Message();
    stMessage.m_nCryptMode = 2;
    auto d = Delivery(stMessage);
    ASSERT_TRUE(d->BuildStage());
    ASSERT_NE(d->Secret(), nullptr);
    TickTo(*d, 22);
    d->OnTimerTick();
    EXPECT_EQ(d->Secret()->Opacity(), 1.0);
    // With a companion the play reaches 552 after the walk in and waits there: the ticks leave the
    // counter alone until ToDisappear sets it to 300.
    TickTo(*d, 552);
    EXPECT_EQ(d->Chara()->pos(), d->EndPoint());
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::CompanionStanding);
    EXPECT_EQ(d->Count(), 552);
    EXPECT_EQ(d->Secret()->pos(), d->Chara()->pos() + QPoint(40, 0));
    Ticks(*d, 10);
    EXPECT_EQ(d->Status(), State::CompanionStanding);
    d->ToDisappear();
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::WalkOut);
}

TEST_F(TickMachine, AFailingFrameIsTracedAndPassedOn)
{
    auto d = Delivery();
    ASSERT_TRUE(d->BuildStage());
    TickTo(*d, 22);
    // Set only now, so that the stage is built and the ticks before counter 22 run without
    // failing.
    m_hFake->m_sFail = QStringLiteral("OpenDoorImage");
    EXPECT_THROW(d->OnTimerTick(), ZError);
    // The counter does not move on when the frame throws.
    EXPECT_EQ(d->Count(), 22);
    EXPECT_TRUE(TraceText().contains(QStringLiteral("キャラの移動でエラーが発生しました。OpenDoorImage failed in the character")));
}
