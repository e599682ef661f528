/*
 * Checks how a delivery gets onto the stage and how it ends: geometry, windows, texts, a missing
 * or throwing character, double clicks and threads. Most tests call BuildStage and read the result
 * without running the play. The others run it with Start, which returns once the play is over,
 * with CharaStartThread, which blocks the calling thread and deletes the delivery, or with Play,
 * which returns at once and reports the end through Finished. The last two need the GUI thread to
 * keep serving its events meanwhile.
 */
#include "ZStageFixture.h"

#include "stage/ZSecret.h"

#include <QEventLoop>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

class DeliveryStart : public StageFixture
{
};

TEST_F(DeliveryStart, GeometryOnA1024x768Screen)
{
    struct Case { qint32 nSpeed; qint32 nStartX; qint32 nEndX; };
    // The end X is (1024 / 2 - 32) / 2 = 240 for 0 and 1, and 1024 / 2 - 32 = 480 for 2, where the
    // start moves to the right as well, to 1024 - 128 = 896. The end Y is 768 - 128 = 640.
    const Case hCases[] = {{0, 96, 240}, {1, 96, 240}, {2, 896, 480}};
    for (const Case& c : hCases) {
        const ZCharaManager::Geometry g = ZCharaManager::StageGeometry(1024, 768, c.nSpeed);
        EXPECT_EQ(g.nStartX, c.nStartX) << c.nSpeed;
        EXPECT_EQ(g.nEndX, c.nEndX) << c.nSpeed;
        EXPECT_EQ(g.nEndY, 640) << c.nSpeed;
    }
}

TEST_F(DeliveryStart, StageIsBuiltFromThePrimaryScreenAndTheCharacter)
{
    auto d = Delivery();
    QList<qint32> hInitialize;
    m_hFake->m_fnInitialize = [&](qint32 a, qint32 b, qint32 c, qint32 h) {
        hInitialize = {a, b, c, h};
        return h - 128;
    };
    ASSERT_TRUE(d->BuildStage());
    const QRect hScreen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(hInitialize, (QList<qint32>{32, hScreen.width() / 2, hScreen.width(), hScreen.height()}));
    EXPECT_EQ(d->StartPoint(), QPoint(96, hScreen.height() - 128));
    EXPECT_EQ(d->EndPoint(), QPoint((hScreen.width() / 2 - 32) / 2, hScreen.height() - 128));
    EXPECT_EQ(m_hFake->m_hOpened, QStringList{QStringLiteral("ZMPTest.zpl")});
    // Takes three calls from the first BackgroundDoorImage on, so their order counts too. The
    // extra brackets keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(m_hFake->m_hCalls.mid(m_hFake->m_hCalls.indexOf(QStringLiteral("BackgroundDoorImage")), 3),
              (QStringList{QStringLiteral("BackgroundDoorImage"), QStringLiteral("DoorImage"), QStringLiteral("StandAppear")}));
    // Door and background take their images' size; the character stands in the door, its
    // frame's offset from the door point applied.
    EXPECT_EQ(d->Door()->geometry(), QRect(QPoint(96, hScreen.height() - 128), QSize(48, 96)));
    EXPECT_EQ(d->DoorBack()->geometry(), d->Door()->geometry());
    // The door is 96 high and the character 64, so an offset of 32 puts both lower edges at the
    // same height.
    EXPECT_EQ(d->Chara()->geometry(), QRect(d->StartPoint() + QPoint(0, 32), QSize(48, 64)));
    EXPECT_EQ(d->Chara()->BackColor(), QColor(255, 255, 0));
    // The balloon waits, shrunk, above where the character's balloon will be.
    EXPECT_EQ(d->Balloon()->geometry(), QRect(d->Chara()->pos() - QPoint(315 / 2, 223), QSize(10, 10)));
    // The key colour is see-through in the first images.
    EXPECT_EQ(qAlpha(d->Door()->FormImage().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(d->Chara()->FormImage().pixel(0, 0)), 0);
    EXPECT_EQ(d->Chara()->Status(), 0u);
    // The door sound follows the settings, which give none here: a silent play, no error.
    EXPECT_FALSE(d->HasDoorSound());
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(DeliveryStart, ReturnStripIsHalfTheHeightButAtMost14)
{
    // Height 20 gives 10 and 28 gives exactly 14; from there on the strip stays at 14. The window
    // has a minimum of its own: for heights 16, 20 and 28 it is still 32 high.
    const std::pair<int, int> hCases[] = {{20, 10}, {16, 8}, {28, 14}, {64, 14}};
    for (auto [nHeight, nStrip] : hCases) {
        auto d = Delivery();
        m_hFake->m_hCharaSize = QSize(40, nHeight);
        ASSERT_TRUE(d->BuildStage());
        EXPECT_EQ(d->ReturnHeight(), nStrip) << nHeight;
        EXPECT_EQ(d->Chara()->height(), qMax(32, nHeight)) << nHeight;
    }
}

TEST_F(DeliveryStart, HeaderTexts)
{
    struct Case { qint32 nMsgType; QString sFromTo; QString sFromDate; };
    // Type 0 names sender and receivers, type 1 just the sender, in a text that ends with an empty
    // second line. The dated form puts the time on the first line and leaves out the receivers.
    const Case hCases[] = {
        {0, QStringLiteral("Aliceさんから\r\nBob, Carolさんへ"), QStringLiteral("2026/12/22 10:15\r\nAliceさんから")},
        {1, QStringLiteral("Alice通のメールがきたよ…\r\n"), QStringLiteral("2026/12/22 10:15\r\nAlice通のメールがきたよ…")},
    };
    for (const Case& c : hCases) {
        ZSendRecvIndex stMessage = Message();
        stMessage.m_nMsgType = c.nMsgType;
        auto d = Delivery(stMessage);
        ASSERT_TRUE(d->BuildStage());
        EXPECT_EQ(d->MsgFromTo(), c.sFromTo);
        EXPECT_EQ(d->MsgFromDate(), c.sFromDate);
    }
}

TEST_F(DeliveryStart, MissingCharacterFallsBackToTheDefault)
{
    ZSendRecvIndex stMessage = Message();
    stMessage.m_sPluginName = QStringLiteral("ZMPGone.zpl");
    auto d = Delivery(stMessage);
    ASSERT_TRUE(d->BuildStage());
    // The wanted character is tried first, then the default. The user gets no dialog about it; the
    // warning goes to the trace.
    EXPECT_EQ(m_hFake->m_hOpened, (QStringList{QStringLiteral("ZMPGone.zpl"), QStringLiteral("ZMPSkulkin.zpl")}));
    EXPECT_TRUE(TraceText().contains(QStringLiteral(",WRN,00000000,指定されたプラグインが無いからデフォルトで開いてみるよ")));
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(DeliveryStart, NoCharacterAtAllShowsTheMessageInADialog)
{
    auto d = Delivery();
    // Nothing can be opened now, the default included, so the message goes to the dialog and no
    // stage window is made.
    m_hFake->m_hOpenable.clear();
    d->Start();
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    const ZDialogs::MessageRequest& r = m_hDialogs->m_hMessages.first();
    EXPECT_EQ(r.sCaption, QStringLiteral("Zelvo Messenger"));
    EXPECT_EQ(r.sText, QStringLiteral("キャラプラグインが読み込めないのでダイアログで表示するよ。\r\n--\r\nHeader: x\r\n--\r\nBody line"));
    EXPECT_EQ(r.eIcon, QMessageBox::NoIcon);
    EXPECT_EQ(r.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(d->Chara(), nullptr);
    EXPECT_EQ(StageWindowsOnScreen(), 0);
    EXPECT_TRUE(TraceText().contains(QStringLiteral(",ERR,00000000,デフォルトのプラグインが無いからダイアログで開いてみるよ")));
}

TEST_F(DeliveryStart, EachFailingStageNamesItselfInTheDialog)
{
    struct Case { const char* szMember; QString sStage; };
    const Case hCases[] = {
        {"Initialize", QStringLiteral("プラグインの初期化に失敗しました。")},
        {"DoorImage", QStringLiteral("プラグインの初期イメージ取得に失敗しました。")},
        {"GetOpacity", QStringLiteral("プラグインの設定値取得に失敗しました。")},
        {"GetToSuffix", QString()}, // keeps its own message
    };
    for (const Case& c : hCases) {
        m_hDialogs->m_hMessages.clear();
        auto d = Delivery();
        m_hFake->m_sFail = QLatin1String(c.szMember);
        EXPECT_FALSE(d->BuildStage());
        ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1) << c.szMember;
        const QString sOwn = QStringLiteral("%1 failed in the character").arg(QLatin1String(c.szMember));
        // A null stage text marks the member whose own message is shown alone. For the others the
        // stage's text comes first, then a line break and the member's message.
        const QString sFailure = c.sStage.isNull() ? sOwn : c.sStage + QStringLiteral("\r\n") + sOwn;
        const QStringList hLines = m_hDialogs->m_hMessages.first().sText.split(QStringLiteral("\r\n"));
        EXPECT_EQ(hLines.first(), QStringLiteral("キャラ表示でエラーが発生しましたのでダイアログで表示するよ。"));
        EXPECT_EQ(m_hDialogs->m_hMessages.first().sText,
                  QStringLiteral("キャラ表示でエラーが発生しましたのでダイアログで表示するよ。\r\n") + sFailure
                      + QStringLiteral("\r\n--\r\nHeader: x\r\n--\r\nBody line"))
            << c.szMember;
        // Looks for the first line of the failure alone: the stage's text where there is one,
        // otherwise the member's message.
        EXPECT_TRUE(TraceText().contains(QStringLiteral("キャラ表示でエラーが発生しました。") + sFailure.section(QStringLiteral("\r\n"), 0, 0)))
            << c.szMember;
    }
}

TEST_F(DeliveryStart, FourWindowsOrFiveWithTheCompanion)
{
    for (qint32 nCryptMode : {0, 1, 2}) {
        ZSendRecvIndex stMessage = Message();
        stMessage.m_nCryptMode = nCryptMode;
        auto d = Delivery(stMessage);
        ASSERT_TRUE(d->BuildStage());
        EXPECT_EQ(StageWindowsOnScreen(), nCryptMode == 2 ? 5 : 4) << nCryptMode;
        EXPECT_EQ(d->Secret() != nullptr, nCryptMode == 2);
        d->Dispose();
        EXPECT_EQ(StageWindowsOnScreen(), 0);
    }
}

TEST_F(DeliveryStart, WindowsAreShownBottomToTopInTheStageOrder)
{
    // Each window shown lies above the ones before it, so the order of showing is the stacking.
    struct ShowRecorder : QObject
    {
        QList<QObject*> hShown;
        bool eventFilter(QObject* p_hObject, QEvent* p_hEvent) override
        {
            // Child widgets get Show events too, and the cast lets stage windows alone through.
            // Returning false leaves the event to go on to its window.
            if (p_hEvent->type() == QEvent::Show && qobject_cast<ZStageWindow*>(p_hObject))
                hShown.append(p_hObject);
            return false;
        }
    } hRecorder;
    ZSendRecvIndex stMessage = Message();
    stMessage.m_nCryptMode = 2;
    auto d = Delivery(stMessage);
    qApp->installEventFilter(&hRecorder);
    ASSERT_TRUE(d->BuildStage());
    qApp->removeEventFilter(&hRecorder);
    // The door is above the character and its background below, so the character appears between
    // the two. The companion, shown last, is on top.
    EXPECT_EQ(hRecorder.hShown, (QList<QObject*>{d->DoorBack(), d->Chara(), d->Door(), d->Balloon(), d->Secret()}));
    for (QObject* hWindow : hRecorder.hShown)
        EXPECT_EQ(static_cast<ZStageWindow*>(hWindow)->Opacity(), 0.0);
}

TEST_F(DeliveryStart, DoubleClickOnTheFeetSendsTheCharacterBack)
{
    // An nCount of -1 means the counter must not change. Above the strip a double click toggles
    // between standing and talking, which changes the state at once. The walk out shows just in
    // the counter, 300, as the state follows with the next tick. While walking in, a click above
    // the strip does nothing.
    struct Case { int nY; quint32 nState; quint32 nThen; qint32 nCount; };
    // A character 64 high has a strip of 14 at its feet: Y 51 and below sends it back.
    const Case hCases[] = {
        {51, ZCharaManager::Standing, ZCharaManager::Standing, 300},
        {50, ZCharaManager::Standing, ZCharaManager::Talking, 201},
        {50, ZCharaManager::Talking, ZCharaManager::Standing, 155},
        {10, ZCharaManager::WalkIn, ZCharaManager::WalkIn, -1},
        {60, ZCharaManager::WalkIn, ZCharaManager::WalkIn, 300},
    };
    for (const Case& c : hCases) {
        auto d = Delivery();
        ASSERT_TRUE(d->BuildStage());
        TickTo(*d, c.nState == ZCharaManager::WalkIn ? 52 : 160);
        if (c.nState == ZCharaManager::Talking)
            d->ToTalk();
        const qint32 nBefore = d->Count();
        d->OnDblClickChara(QPoint(10, c.nY));
        EXPECT_EQ(d->Status(), c.nThen) << c.nY;
        EXPECT_EQ(d->Count(), c.nCount < 0 ? nBefore : c.nCount) << c.nY;
    }
}

TEST_F(DeliveryStart, AFailedTickEndsThePlayInTheDialogWithTheWindowsStill)
{
    auto d = Delivery();
    d->SetTickInterval(0);
    m_hFake->m_sFail = QStringLiteral("MoveAppear");
    d->Start();
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    EXPECT_TRUE(m_hDialogs->m_hMessages.first().sText.startsWith(
        QStringLiteral("キャラ表示でエラーが発生しましたのでダイアログで表示するよ。\r\nキャラクタ移動中にエラーが発生しました。\r\nMoveAppear failed")));
    // MoveAppear is first called at counter 50. The counter stops there, and the four windows stay
    // up after the dialog.
    EXPECT_EQ(d->Count(), 50);
    EXPECT_EQ(StageWindowsOnScreen(), 4);
}

TEST_F(DeliveryStart, StartOnTheGuiThreadPlaysToTheEnd)
{
    ZSendRecvIndex stMessage = Message();
    stMessage.m_nMsgType = 1; // leaves by itself
    auto d = Delivery(stMessage);
    d->SetTickInterval(0);
    d->Start();
    // Start returns only after the whole play, so the end can be checked right away.
    EXPECT_TRUE(d->IsEnd());
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(DeliveryStart, SeveralDeliveriesPlayAtOnceFromTheirOwnThreads)
{
    constexpr int nDeliveries = 3;
    std::atomic<int> nOver{0};
    QEventLoop hLoop;
    std::vector<std::thread> hThreads;
    for (int i = 0; i < nDeliveries; ++i) {
        hThreads.emplace_back([&nOver, &hLoop] {
            // The host may create a delivery on any thread.
            ZSendRecvIndex stMessage = Message();
            stMessage.m_nMsgType = 1; // leaves by itself
            ZCharaManager* d = new ZCharaManager(stMessage, QStringLiteral("Header: x"), QStringLiteral("Body line"));
            // Each delivery gets a fake of its own instead of one shared between the threads.
            d->SetCharacterFactory([] { return std::make_unique<ZFakeCharacter>(); });
            d->SetTickInterval(1);
            ZCharaManager::CharaStartThread(d); // blocks this thread only, and deletes d
            // The atomic increment gives 3 to exactly one thread, whichever ends last, and that
            // one quits the loop. The call is queued because hLoop belongs to the GUI thread, and
            // it is not lost if the loop has not started yet.
            if (++nOver == nDeliveries)
                QMetaObject::invokeMethod(&hLoop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }
    // The GUI thread stays free while they play, and sees all of them on the stage together.
    int nMostWindows = 0;
    QTimer hGui;
    // Looks about every 2 ms and keeps the highest count seen. Reaching 12 windows, 4 for each of
    // 3 deliveries, needs a moment with all of them on the stage at once.
    QObject::connect(&hGui, &QTimer::timeout, [&] { nMostWindows = qMax(nMostWindows, StageWindowsOnScreen()); });
    hGui.start(2);
    // A hang fails at once instead of waiting for the test's time limit; the delivery threads
    // still block then, so the process ends without unwinding into them.
    QTimer::singleShot(60000, &hLoop, [] {
        ADD_FAILURE() << "the deliveries did not end within 60 s";
        // Flushed by hand, as _Exit may end the process without writing out buffered output.
        std::fflush(stdout);
        std::_Exit(1);
    });
    hLoop.exec();
    for (std::thread& t : hThreads)
        t.join();
    EXPECT_EQ(nOver, nDeliveries);
    EXPECT_EQ(nMostWindows, 4 * nDeliveries);
    EXPECT_EQ(StageWindowsOnScreen(), 0);
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(DeliveryStart, AHostMayDeleteTheDeliveryInASlotOfFinished)
{
    ZSendRecvIndex stMessage = Message();
    stMessage.m_nMsgType = 1; // leaves by itself
    auto d = Delivery(stMessage);
    d->SetTickInterval(0);
    QEventLoop hLoop;
    // The raw pointer takes over ownership, so the delete in the slot is the only one.
    ZCharaManager* pDelivery = d.release();
    bool bFinished = false;
    // Without a context object the slot runs directly inside the emission, so the delivery is
    // deleted while it is still emitting Finished.
    QObject::connect(pDelivery, &ZCharaManager::Finished, [&] {
        bFinished = true;
        delete pDelivery; // under the sanitizers, a touch of the delivery after this fails
        QMetaObject::invokeMethod(&hLoop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // If Finished does not come, the loop ends after 60 s and the last check fails.
    QTimer::singleShot(60000, &hLoop, &QEventLoop::quit);
    pDelivery->Play(); // returns at once; the play runs in the host's loop
    EXPECT_FALSE(bFinished);
    hLoop.exec();
    EXPECT_TRUE(bFinished);
}

TEST_F(DeliveryStart, DisposingFromAnotherThreadStopsTheTimersOnTheGuiThread)
{
    QStringList hWarnings;
    // A Qt message handler is a plain function pointer, so the lambda can't capture and reaches
    // the list through this static pointer.
    static QStringList* s_pWarnings = nullptr;
    s_pWarnings = &hWarnings;
    const QtMessageHandler fnPrevious = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& p_s) {
        s_pWarnings->append(p_s);
    });
    auto d = Delivery();
    d->Play();
    ASSERT_TRUE(d->Chara());
    // The GUI thread keeps serving its loop while the other thread disposes and destroys.
    std::atomic<bool> bGone{false};
    std::thread hOther([p = d.release(), &bGone] {
        p->Dispose();
        delete p;
        bGone = true;
    });
    // Waiting in join() from the start would keep the GUI thread from serving events, and work
    // handed to it by the other thread would not get done. So events are served until bGone is
    // set, and join() follows.
    while (!bGone)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    hOther.join();
    // Put back before hWarnings goes out of scope, since the handler writes to it.
    qInstallMessageHandler(fnPrevious);
    EXPECT_TRUE(hWarnings.filter(QStringLiteral("Timers cannot be stopped")).isEmpty()) << hWarnings.join('\n').toStdString();
    EXPECT_EQ(StageWindowsOnScreen(), 0);
}
