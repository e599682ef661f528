// The stage as a person sees and uses it on a real X server: each test starts its own Xvfb
// (with a window manager and a compositing manager where it says so) and runs this program
// again on it as the child that plays the delivery and looks at the screen. The child's
// scenarios are registered only in the child, so the normal run lists the outer tests alone.
#include "ZScreenProbe.h"
#include "ZXServer.h"

#include "edit/ZMsgEditHome.h"
#include "platform/ZDialogs.h"
#include "platform/ZKeyColour.h"
#include "platform/ZPlatform.h"
#include "platform/ZSeeThroughWindow.h"
#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZCharaManager.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"
#include "stage/ZSecret.h"
#include "support/ZStageSample.h"
#include "support/ZTempDir.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

namespace {

constexpr QRgb Desktop = 0xFF2040C0; // a blue no stage image uses
constexpr char ChildVariable[] = "ZM_SCREEN_CHILD";
// How long the screen may take to show what the windows painted (the compositor repaints on
// its own time), and the window manager to act; only a failing check waits that long.
constexpr int SettleMilliseconds = 10000;

// Copies the built character ZMPPombo into the plug-in directory of the test.
bool InstallPombo()
{
    const QString sModule = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/plugin/chara/ZMPPombo.zpl");
    QDir().mkpath(ZPlatform::PluginDirectory());
    return QFile::copy(sModule, ZPlatform::PluginDirectory() + QStringLiteral("/ZMPPombo.zpl"));
}

// ---------------------------------------------------------------------------------------------
// The outer side: an X server, and this program run again on it.

struct ChildRun
{
    int nExitCode = -1;
    QString sOutput;
};

ChildRun RunChild(const ZXServer& p_hServer, const char* p_szScenario, const QString& p_sScale = QStringLiteral("1"))
{
    QProcess hChild;
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    hEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    hEnvironment.insert(QStringLiteral("DISPLAY"), p_hServer.Display());
    hEnvironment.insert(QStringLiteral("ZM_TEST_PLATFORM"), QStringLiteral("xcb"));
    hEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), p_sScale);
    hEnvironment.insert(QLatin1String(ChildVariable), QLatin1String(p_szScenario));
    hChild.setProcessEnvironment(hEnvironment);
    hChild.setProcessChannelMode(QProcess::MergedChannels);
    hChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StageOnScreenChild.*")});
    ChildRun stRun;
    if (!hChild.waitForStarted(10000) || !hChild.waitForFinished(240000)) {
        hChild.kill();
        hChild.waitForFinished(2000);
        stRun.sOutput = QStringLiteral("the child did not finish: ") + QString::fromLocal8Bit(hChild.readAll());
        return stRun;
    }
    stRun.nExitCode = hChild.exitStatus() == QProcess::NormalExit ? hChild.exitCode() : -1;
    stRun.sOutput = QString::fromLocal8Bit(hChild.readAll());
    return stRun;
}

void PlayOn(ZXServer::Options p_stOptions, const char* p_szScenario, const QString& p_sScale = QStringLiteral("1"))
{
    const ZXServer hServer(p_stOptions);
    if (hServer.NoServer())
        GTEST_SKIP() << "no X server for this test: " << hServer.Error().toStdString();
    ASSERT_TRUE(hServer.Error().isEmpty()) << hServer.Error().toStdString();
    const ChildRun stRun = RunChild(hServer, p_szScenario, p_sScale);
    EXPECT_EQ(stRun.nExitCode, 0) << stRun.sOutput.toStdString();
}

} // namespace

TEST(StageOnScreen, WithoutACompositorEveryStageWindowShowsTheDesktopThroughItsKeyColour)
{
    PlayOn({}, "SeeThrough");
}

TEST(StageOnScreen, WithACompositorEveryStageWindowShowsTheDesktopThroughItsKeyColour)
{
    PlayOn({.bWindowManager = false, .bCompositor = true}, "SeeThrough");
}

TEST(StageOnScreen, AtTwiceTheScaleTheStageDrawsWholePixelsAndStaysSeeThrough)
{
    PlayOn({}, "SeeThrough", QStringLiteral("2"));
}

TEST(StageOnScreen, UnderAWindowManagerTheStageTakesNeitherTheFocusNorClicksOnItsSeeThroughPixels)
{
    PlayOn({.bWindowManager = true, .bCompositor = false}, "FocusAndClicks");
}

TEST(StageOnScreen, WithACompositorClicksOnSeeThroughPixelsReachTheWindowBelow)
{
    PlayOn({.bWindowManager = true, .bCompositor = true}, "FocusAndClicks");
}

TEST(StageOnScreen, TheSmallBalloonShowsTheDateAndTheSenderWithoutScrolling)
{
    PlayOn({}, "BalloonFits");
}

// A Wayland session with XWayland: the player (like any host that asks for it) plays on X.
TEST(StageOnScreen, InAWaylandSessionWithAnXDisplayThePlayerPlaysOnX)
{
    const ZXServer hServer({});
    if (hServer.NoServer())
        GTEST_SKIP() << "no X server for this test: " << hServer.Error().toStdString();
    ZTempLibraryDir hDir;
    ASSERT_TRUE(InstallPombo());
    QProcess hPlayer;
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    hEnvironment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    hEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-zm-test"));
    hEnvironment.insert(QStringLiteral("DISPLAY"), hServer.Display());
    hEnvironment.insert(QStringLiteral("ZMESSAGELIB_LIBRARY_DIR"), hDir.path());
    hPlayer.setProcessEnvironment(hEnvironment);
    hPlayer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zm-player"),
                  {QStringLiteral("--chara"), QStringLiteral("ZMPPombo.zpl"), QStringLiteral("--disappear-at"), QStringLiteral("1")});
    ASSERT_TRUE(hPlayer.waitForFinished(120000));
    EXPECT_EQ(hPlayer.exitCode(), 0) << hPlayer.readAllStandardError().toStdString();
    EXPECT_TRUE(hPlayer.readAllStandardOutput().contains("on screen (xcb)"));
}

namespace {

// ---------------------------------------------------------------------------------------------
// The child side: a delivery of a real character on the X server, and the screen read back.

// A message box would wait for a person: its text fails the scenario instead.
class FailingDialogs : public ZDialogs
{
public:
    QMessageBox::StandardButton ShowMessage(QWidget*, const MessageRequest& p_stRequest) override
    {
        ADD_FAILURE() << "the delivery showed a dialog: " << p_stRequest.sText.toStdString();
        return QMessageBox::Ok;
    }
};

xcb_connection_t* QtConnection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Lets Qt paint what is due and the server take all of it.
void Settle(ZScreenProbe& p_hProbe)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::free(xcb_get_input_focus_reply(QtConnection(), xcb_get_input_focus(QtConnection()), nullptr));
    p_hProbe.Sync();
}

class OnScreenStage
{
public:
    OnScreenStage() : m_bReady(InstallPombo()) {}

    // A delivery of the sample message by the real default-looking character, built and shown.
    std::unique_ptr<ZCharaManager> Build(qint32 p_nCryptMode, qint32 p_nBodyType = 1)
    {
        ZSendRecvIndex stMessage = ZStageSampleMessage(QStringLiteral("ZMPPombo.zpl"));
        stMessage.m_sFrom = QStringLiteral("桜井 ひかり");
        stMessage.m_nCryptMode = p_nCryptMode;
        stMessage.m_nBodyType = p_nBodyType;
        auto hDelivery = std::make_unique<ZCharaManager>(stMessage, QStringLiteral("Header"),
                                                         QStringLiteral("こんにちは！\r\n明日の打ち合わせは10時からです。"));
        if (!m_bReady || !hDelivery->BuildStage())
            return nullptr;
        return hDelivery;
    }

private:
    ZTempLibraryDir m_hDir;
    std::unique_ptr<ZDialogs::Replacement> m_hDialogs = ZDialogs::Replace(std::make_unique<FailingDialogs>());
    bool m_bReady;
};

QList<ZStageWindow*> StageWindows(const ZCharaManager& p_hDelivery)
{
    QList<ZStageWindow*> hWindows = {p_hDelivery.DoorBack(), p_hDelivery.Chara(), p_hDelivery.Door(), p_hDelivery.Balloon()};
    if (p_hDelivery.Secret())
        hWindows.append(p_hDelivery.Secret());
    return hWindows;
}

// What one window shows: its own painting, children included, at the screen's scale, inside
// its mask when it has one.
QImage Rendered(ZStageWindow* p_hWindow, qreal p_nRatio)
{
    QImage hImage(p_hWindow->size() * p_nRatio, QImage::Format_ARGB32_Premultiplied);
    hImage.setDevicePixelRatio(p_nRatio);
    hImage.fill(Qt::transparent);
    // render() puts the top-left corner of what it paints (the mask's) at the offset given.
    QRegion hPainted(p_hWindow->rect());
    if (!p_hWindow->mask().isEmpty())
        hPainted &= p_hWindow->mask();
    if (hPainted.isEmpty())
        return hImage.convertToFormat(QImage::Format_ARGB32);
    p_hWindow->render(&hImage, hPainted.boundingRect().topLeft(), QRegion(), QWidget::DrawChildren);
    return hImage.convertToFormat(QImage::Format_ARGB32);
}

struct ShownWindow
{
    ZStageWindow* hWindow;
    QRect hNative; // on the screen, in native pixels
    QImage hImage;
    bool bWhole; // opacity 1, or no compositor to show another
};

// Compares the screen with what the stage windows paint. Empty when they agree; else what
// went wrong, and p_hShot holds the screen.
QString CompareScreen(const QList<ZStageWindow*>& p_hWindows, ZScreenProbe& p_hProbe, QImage& p_hShot, QPoint& p_ptOrigin)
{
    const qreal nRatio = qApp->devicePixelRatio();
    const QList<quint32> hStacking = p_hProbe.Stacking();
    QList<ShownWindow> hShown;
    QRect hArea;
    for (ZStageWindow* hWindow : p_hWindows) {
        if (!hWindow->isVisible() || hWindow->Opacity() <= 0.0)
            continue;
        const QRect hNative(hWindow->pos() * nRatio, hWindow->size() * nRatio);
        hShown.append({hWindow, hNative, Rendered(hWindow, nRatio), !hWindow->IsComposited() || hWindow->Opacity() >= 1.0});
        hArea |= hNative;
    }
    hArea &= QRect(0, 0, 1024, 768);
    if (hArea.isEmpty())
        return {};
    // Bottom to top, as the X server stacks them.
    std::sort(hShown.begin(), hShown.end(), [&](const ShownWindow& a, const ShownWindow& b) {
        return hStacking.indexOf(p_hProbe.TopLevelOf(quint32(a.hWindow->winId())))
            < hStacking.indexOf(p_hProbe.TopLevelOf(quint32(b.hWindow->winId())));
    });
    p_hShot = p_hProbe.Grab(hArea);
    p_ptOrigin = hArea.topLeft();
    int nNotDesktop = 0, nKey = 0, nWrong = 0;
    QString sFirst;
    for (int y = hArea.top(); y <= hArea.bottom(); ++y) {
        for (int x = hArea.left(); x <= hArea.right(); ++x) {
            const QRgb nScreen = p_hShot.pixel(x - hArea.left(), y - hArea.top()) | 0xFF000000;
            const ShownWindow* hTop = nullptr;
            bool bInside = false;
            QRgb nExpected = 0;
            for (auto it = hShown.crbegin(); it != hShown.crend() && !hTop; ++it) {
                if (!it->hNative.contains(x, y))
                    continue;
                bInside = true;
                const QRgb nPixel = it->hImage.pixel(x - it->hNative.left(), y - it->hNative.top());
                if (qAlpha(nPixel) != 0) {
                    hTop = &*it;
                    nExpected = nPixel | 0xFF000000;
                }
            }
            if (!bInside)
                continue;
            if (nScreen == ZKeyColour::Yellow || nScreen == ZKeyColour::Lime)
                ++nKey;
            QString sWhat;
            if (!hTop && nScreen != Desktop) {
                ++nNotDesktop;
                sWhat = QStringLiteral("see-through pixel shows %1").arg(nScreen, 8, 16);
            } else if (hTop && hTop->bWhole && nScreen != nExpected) {
                ++nWrong;
                sWhat = QStringLiteral("%1 paints %2, the screen shows %3")
                            .arg(QLatin1String(hTop->hWindow->metaObject()->className()))
                            .arg(nExpected, 8, 16)
                            .arg(nScreen, 8, 16);
            }
            if (!sWhat.isEmpty() && sFirst.isEmpty())
                sFirst = QStringLiteral("(%1, %2): ").arg(x).arg(y) + sWhat;
        }
    }
    if (nNotDesktop == 0 && nKey == 0 && nWrong == 0)
        return {};
    return QStringLiteral("%1 see-through pixels without the desktop, %2 key-colour pixels, %3 painted pixels shown wrong; first %4")
        .arg(nNotDesktop)
        .arg(nKey)
        .arg(nWrong)
        .arg(sFirst);
}

// Waits (bounded) until the screen shows what the windows paint; empty when it does.
QString ScreenAgrees(const QList<ZStageWindow*>& p_hWindows, ZScreenProbe& p_hProbe, const QString& p_sWhen)
{
    const QDeadlineTimer hDeadline(SettleMilliseconds);
    QString sProblem;
    QImage hShot;
    QPoint ptOrigin;
    do {
        Settle(p_hProbe);
        sProblem = CompareScreen(p_hWindows, p_hProbe, hShot, ptOrigin);
    } while (!sProblem.isEmpty() && !hDeadline.hasExpired());
    if (sProblem.isEmpty())
        return {};
    const QString sFile = QDir::temp().filePath(QStringLiteral("zm-screen-%1.png").arg(QCoreApplication::applicationPid()));
    hShot.save(sFile);
    return p_sWhen + QStringLiteral(": ") + sProblem + QStringLiteral(" (screen area at %1,%2 saved to %3)")
                                                           .arg(ptOrigin.x())
                                                           .arg(ptOrigin.y())
                                                           .arg(sFile);
}

// Whether the X server stacks the mapped windows of p_hOrder (bottom to top) in that order; empty
// when it does, else the two orders.
QString StackingAgrees(const QList<ZStageWindow*>& p_hOrder, ZScreenProbe& p_hProbe)
{
    Settle(p_hProbe);
    const QList<quint32> hStacking = p_hProbe.Stacking();
    QList<ZStageWindow*> hShown;
    for (ZStageWindow* hWindow : p_hOrder) {
        if (hWindow->isVisible())
            hShown.append(hWindow);
    }
    QList<ZStageWindow*> hOnScreen = hShown;
    std::stable_sort(hOnScreen.begin(), hOnScreen.end(), [&](ZStageWindow* a, ZStageWindow* b) {
        return hStacking.indexOf(p_hProbe.TopLevelOf(quint32(a->winId()))) < hStacking.indexOf(p_hProbe.TopLevelOf(quint32(b->winId())));
    });
    if (hOnScreen == hShown)
        return {};
    const auto Names = [](const QList<ZStageWindow*>& p_hWindows) {
        QStringList hNames;
        for (const ZStageWindow* hWindow : p_hWindows)
            hNames.append(QLatin1String(hWindow->metaObject()->className()));
        return hNames.join(QLatin1String(" < "));
    };
    return QStringLiteral("stacked %1, meant %2").arg(Names(hOnScreen), Names(hShown));
}

// Saves the whole screen where ZM_SCREEN_SHOTS names a folder, to look at by eye.
void KeepShot(ZScreenProbe& p_hProbe, const QString& p_sName)
{
    const QString sFolder = qEnvironmentVariable("ZM_SCREEN_SHOTS");
    if (sFolder.isEmpty())
        return;
    p_hProbe.Grab(QRect(0, 0, 1024, 768))
        .save(QDir(sFolder).filePath(p_sName + QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR") + QStringLiteral(".png")));
}

// Plays p_hDelivery to its end, with the user's operations a person would use: it talks a while
// after it stands, falls silent, and is sent back (a sealed one is sent back unread). After
// every tick p_fnCheck looks at the stage; it returns false to stop the play.
void PlayThrough(ZCharaManager& p_hDelivery, const std::function<bool(const QString&)>& p_fnCheck)
{
    quint32 nLastState = ~0u;
    int nTicksInState = 0;
    int nStandings = 0;
    for (int nTick = 0; nTick < 2000 && !p_hDelivery.IsEnd(); ++nTick) {
        p_hDelivery.OnTimerTick();
        const quint32 nState = p_hDelivery.Status();
        if (nState != nLastState) {
            nLastState = nState;
            nTicksInState = 0;
            nStandings += nState == ZCharaManager::Standing;
        }
        ++nTicksInState;
        if (!p_fnCheck(QStringLiteral("tick %1, state %2").arg(nTick).arg(nState)))
            return;
        if (nState == ZCharaManager::Standing && nTicksInState == 12 && nStandings == 1)
            p_hDelivery.ToTalk();
        else if (nState == ZCharaManager::Talking && nTicksInState == 12)
            p_hDelivery.ToStand();
        else if ((nState == ZCharaManager::Standing && nStandings == 2) || nState == ZCharaManager::CompanionStanding) {
            if (nTicksInState == 12)
                p_hDelivery.ToDisappear();
        }
    }
    EXPECT_TRUE(p_hDelivery.IsEnd()) << "the play did not end";
}

// Every tick of a plain and of a sealed delivery: the screen shows what the windows paint,
// the desktop through every see-through pixel, no key colour and no black where none is painted.
void SeeThrough()
{
    ZScreenProbe hProbe;
    ASSERT_TRUE(hProbe.IsConnected());
    hProbe.SetDesktop(Desktop);
    OnScreenStage hStage;
    for (const qint32 nCryptMode : {0, 2}) {
        const auto hDelivery = hStage.Build(nCryptMode);
        ASSERT_TRUE(hDelivery);
        const QList<ZStageWindow*> hWindows = StageWindows(*hDelivery);
        int nChecked = 0;
        quint32 nShotState = ~0u;
        // Bottom to top as shown; the character (with its companion) comes to the front at
        // counter 30, the door at 400.
        QList<ZStageWindow*> hOrder = hWindows;
        PlayThrough(*hDelivery, [&](const QString& p_sWhen) {
            QList<ZStageWindow*> hRaised;
            if (hDelivery->Count() == 31)
                hRaised = {hDelivery->Chara(), hDelivery->Secret()};
            else if (hDelivery->Count() == 401)
                hRaised = {hDelivery->Door()};
            for (ZStageWindow* hWindow : hRaised) {
                if (hWindow && hOrder.removeOne(hWindow))
                    hOrder.append(hWindow);
            }
            const QString sOrder = StackingAgrees(hOrder, hProbe);
            EXPECT_TRUE(sOrder.isEmpty()) << p_sWhen.toStdString() << ": " << sOrder.toStdString();
            const QString sProblem = ScreenAgrees(hWindows, hProbe, p_sWhen);
            EXPECT_TRUE(sProblem.isEmpty()) << sProblem.toStdString();
            ++nChecked;
            const quint32 nState = hDelivery->Status();
            if (nState != nShotState && (nState == ZCharaManager::Standing || nState == ZCharaManager::Talking || nState == ZCharaManager::WalkIn
                                         || nState == ZCharaManager::CompanionStanding)) {
                nShotState = nState;
                KeepShot(hProbe, QStringLiteral("crypt%1-state%2").arg(nCryptMode).arg(nState));
            }
            return sProblem.isEmpty();
        });
        EXPECT_GT(nChecked, 100);
    }
}

// Where the X server has p_hWindow, in the coordinates Qt gives its windows.
QPoint ServerPosition(const QWidget* p_hWindow)
{
    xcb_connection_t* hConnection = QtConnection();
    const xcb_window_t nRoot = xcb_setup_roots_iterator(xcb_get_setup(hConnection)).data->root;
    auto* hReply = xcb_translate_coordinates_reply(
        hConnection, xcb_translate_coordinates(hConnection, xcb_window_t(p_hWindow->winId()), nRoot, 0, 0), nullptr);
    const QPoint ptNative = hReply ? QPoint(hReply->dst_x, hReply->dst_y) : QPoint();
    std::free(hReply);
    return ptNative / qApp->devicePixelRatio();
}

// A window manager tells Qt each new window position some time after it was asked for, and the
// delivery steps on from the position Qt knows; a person's ticks come 15 ms apart, this test's
// at once, so each waits (bounded) until Qt knows where the character really is.
void SettleUnderWindowManager(ZCharaManager& p_hDelivery, ZScreenProbe& p_hProbe)
{
    const QWidget* hChara = p_hDelivery.Chara();
    const QDeadlineTimer hDeadline(1000);
    do
        Settle(p_hProbe);
    while (hChara->isVisible() && ServerPosition(hChara) != hChara->pos() && !hDeadline.hasExpired());
    Settle(p_hProbe);
}

// Ticks until the character stands beside its small balloon.
void TickToStanding(ZCharaManager& p_hDelivery, ZScreenProbe& p_hProbe, const std::function<void()>& p_fnEachTick)
{
    for (int i = 0; i < 400 && p_hDelivery.Status() != ZCharaManager::Standing; ++i) {
        p_hDelivery.OnTimerTick();
        SettleUnderWindowManager(p_hDelivery, p_hProbe);
        p_fnEachTick();
    }
    for (int i = 0; i < 10; ++i) {
        p_hDelivery.OnTimerTick();
        SettleUnderWindowManager(p_hDelivery, p_hProbe);
    }
    ASSERT_EQ(p_hDelivery.Status(), ZCharaManager::Standing);
}

// A pixel of p_hWindow (native screen coordinates) that it leaves see-through, or that it paints,
// with no other stage window over it.
std::optional<QPoint> PixelOf(ZStageWindow* p_hWindow, const QList<ZStageWindow*>& p_hOthers, bool p_bPainted)
{
    const qreal nRatio = qApp->devicePixelRatio();
    const QImage hImage = Rendered(p_hWindow, nRatio);
    for (int y = 0; y < hImage.height(); ++y) {
        for (int x = 0; x < hImage.width(); ++x) {
            if ((qAlpha(hImage.pixel(x, y)) != 0) != p_bPainted)
                continue;
            const QPoint ptScreen = p_hWindow->pos() * nRatio + QPoint(x, y);
            const bool bCovered = std::any_of(p_hOthers.begin(), p_hOthers.end(), [&](ZStageWindow* h) {
                return h != p_hWindow && h->isVisible() && QRect(h->pos() * nRatio, h->size() * nRatio).contains(ptScreen);
            });
            // Away from the edges, so a click is clearly inside or outside.
            if (!bCovered && x > 2 && y > 2 && x < hImage.width() - 3 && y < hImage.height() - 3)
                return ptScreen;
        }
    }
    return std::nullopt;
}

template <typename Condition>
bool WaitFor(ZScreenProbe& p_hProbe, Condition p_fnCondition, int p_nMilliseconds = SettleMilliseconds)
{
    const QDeadlineTimer hDeadline(p_nMilliseconds);
    while (!p_fnCondition()) {
        if (hDeadline.hasExpired())
            return false;
        Settle(p_hProbe);
        p_hProbe.ReadEvents();
    }
    return true;
}

// A person types in a window of their own while the delivery comes: the stage never takes the
// focus, clicks on its see-through pixels reach the person's window, clicks on its painted
// pixels reach the stage, and only a click into the balloon gives the balloon the focus.
void FocusAndClicks()
{
    ZScreenProbe hProbe;
    ASSERT_TRUE(hProbe.IsConnected());
    hProbe.SetDesktop(Desktop);
    const quint32 nTypist = hProbe.OpenTypist(QRect(0, 0, 1024, 768), 0xFF808080);
    // A window manager that has just started may miss the first request.
    bool bFocused = false;
    for (int i = 0; i < 20 && !bFocused; ++i) {
        hProbe.FocusTypist();
        bFocused = WaitFor(hProbe, [&] { return hProbe.FocusWindow() == nTypist; }, 500);
    }
    ASSERT_TRUE(bFocused) << "the typist never got the focus";

    OnScreenStage hStage;
    const auto hDelivery = hStage.Build(0);
    ASSERT_TRUE(hDelivery);
    const QList<ZStageWindow*> hWindows = StageWindows(*hDelivery);
    int nTicks = 0;
    TickToStanding(*hDelivery, hProbe, [&] {
        ++nTicks;
        EXPECT_EQ(hProbe.FocusWindow(), nTypist) << "a stage window took the focus at tick " << nTicks;
    });
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);

    hProbe.TypeKey();
    EXPECT_TRUE(WaitFor(hProbe, [&] { return hProbe.TypistKeys() == 1; })) << "the typist's key went elsewhere";

    // Through the character's see-through pixels to the window below.
    ZChara* hChara = hDelivery->Chara();
    int nCharaPresses = 0;
    QObject::connect(hChara, &ZChara::MouseDown, [&] { ++nCharaPresses; });
    const auto ptThrough = PixelOf(hChara, hWindows, false);
    ASSERT_TRUE(ptThrough);
    hProbe.Click(*ptThrough);
    EXPECT_TRUE(WaitFor(hProbe, [&] { return hProbe.TypistClicks() == 1; })) << "a click at a see-through pixel stayed with the character";
    EXPECT_EQ(nCharaPresses, 0);

    // The balloon's see-through pixels too.
    const auto ptBalloonThrough = PixelOf(hDelivery->Balloon(), hWindows, false);
    ASSERT_TRUE(ptBalloonThrough);
    hProbe.Click(*ptBalloonThrough);
    EXPECT_TRUE(WaitFor(hProbe, [&] { return hProbe.TypistClicks() == 2; })) << "a click at a see-through pixel stayed with the balloon";

    // The character's painted pixels are the character's, and still leave the focus alone.
    const auto ptOnChara = PixelOf(hChara, hWindows, true);
    ASSERT_TRUE(ptOnChara);
    hProbe.Click(*ptOnChara);
    EXPECT_TRUE(WaitFor(hProbe, [&] { return nCharaPresses == 1; })) << "a click on the character did not reach it";
    EXPECT_EQ(hProbe.TypistClicks(), 2);
    Settle(hProbe);
    EXPECT_EQ(hProbe.FocusWindow(), nTypist) << "clicking the character took the focus";

    // A click into the balloon gives it the focus.
    ZBalloon* hBalloon = hDelivery->Balloon();
    const QPoint ptInBalloon = (hBalloon->pos() + hBalloon->rect().center()) * qApp->devicePixelRatio();
    hProbe.Click(ptInBalloon);
    EXPECT_TRUE(WaitFor(hProbe, [&] { return QGuiApplication::focusWindow() == hBalloon->windowHandle(); }))
        << "a click into the balloon did not give it the focus";
}

// The small balloon as the person sees it: the date and the sender, no scroll bar.
void BalloonFits()
{
    ZScreenProbe hProbe;
    ASSERT_TRUE(hProbe.IsConnected());
    hProbe.SetDesktop(Desktop);
    OnScreenStage hStage;
    const auto hDelivery = hStage.Build(0);
    ASSERT_TRUE(hDelivery);
    TickToStanding(*hDelivery, hProbe, [] {});
    ZBalloon* hBalloon = hDelivery->Balloon();
    ASSERT_EQ(hBalloon->size(), QSize(250, 72));
    KeepShot(hProbe, QStringLiteral("small-balloon"));
    // The header box keeps its vertical scroll bar, as every text box of the message view does,
    // but lies whole inside the balloon with both lines in sight; no other box shows a scroll bar.
    int nHeaderBoxes = 0;
    for (const QPlainTextEdit* hBox : hBalloon->findChildren<QPlainTextEdit*>()) {
        if (!hBox->isVisible() || !hBox->toPlainText().contains(QStringLiteral("桜井")))
            continue;
        ++nHeaderBoxes;
        const int nLines = hBox->blockCount();
        // The box and its scroll bar lie whole inside the balloon's message view.
        const QRect hBoxInBalloon(hBox->mapTo(hBalloon, QPoint()), hBox->size());
        EXPECT_TRUE(hBalloon->MsgEditHome()->geometry().contains(hBoxInBalloon))
            << "the header box reaches out of the small balloon's message view";
        EXPECT_EQ(nLines, 2);
        const qreal nNeeded = nLines * QFontMetricsF(hBox->font()).lineSpacing() + 2 * hBox->document()->documentMargin();
        EXPECT_LE(nNeeded, hBox->viewport()->height()) << "the date and the sender do not fit the small balloon's header";
    }
    EXPECT_EQ(nHeaderBoxes, 1);
    for (const QScrollBar* hBar : hBalloon->findChildren<QScrollBar*>()) {
        const QWidget* hBox = hBar->parentWidget() ? hBar->parentWidget()->parentWidget() : nullptr;
        if (hBar->isVisible() && hBar->height() > 0 && !qobject_cast<const QPlainTextEdit*>(hBox))
            ADD_FAILURE() << "a scroll bar of " << (hBox ? hBox->metaObject()->className() : "?") << " shows in the small balloon";
    }
}

// Registers the child's scenario named in ZM_SCREEN_CHILD, if any.
bool RegisterChildScenario(const QByteArray& p_sScenario)
{
    struct Scenario
    {
        const char* szName;
        void (*fnRun)();
    };
    static constexpr Scenario s_hScenarios[] = {
        {"SeeThrough", SeeThrough}, {"FocusAndClicks", FocusAndClicks}, {"BalloonFits", BalloonFits}};
    for (const Scenario& stScenario : s_hScenarios) {
        if (p_sScenario != stScenario.szName)
            continue;
        class ScenarioTest : public ::testing::Test
        {
        public:
            explicit ScenarioTest(void (*p_fnRun)()) : m_fnRun(p_fnRun) {}
            void TestBody() override { m_fnRun(); }

        private:
            void (*m_fnRun)();
        };
        ::testing::RegisterTest("StageOnScreenChild", stScenario.szName, nullptr, nullptr, __FILE__, __LINE__,
                                [fnRun = stScenario.fnRun]() -> ::testing::Test* { return new ScenarioTest(fnRun); });
        return true;
    }
    return false;
}

// Before main, as the tests of the TEST macros are.
const bool s_bChildRegistered = RegisterChildScenario(qgetenv(ChildVariable));

} // namespace
