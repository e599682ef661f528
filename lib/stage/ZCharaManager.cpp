/*
 * Plays the delivery of one message as a show of stage windows on the GUI thread. Play builds the
 * stage and starts a timer; each timeout runs one tick, which sets the state from the counter
 * m_nCount, runs that state's action, steps the balloon fade and raises the counter. Actions loop
 * or jump by writing the counter. If the stage cannot be built or a tick throws, a dialog shows
 * the message instead, and both ways end in FinishPlay. Start blocks its caller until then.
 */
#include "stage/ZCharaManager.h"

#include "config/ZTrace.h"
#include "config/ZConfig.h"
#include "config/ZTraceScope.h"
#include "message/ZSendRecvIndex.h"
#include "platform/ZDialogs.h"
#include "platform/ZError.h"
#include "platform/ZKeyColour.h"
#include "platform/ZScreen.h"
#include "platform/ZWavePlayer.h"
#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"
#include "stage/ZPluginCharacter.h"
#include "stage/ZQuoteRequest.h"
#include "stage/ZSecret.h"
#include "stage/ZStageCharacter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Begins with a Japanese counter word, so it reads on from a number put before it.
const QString MailNotice = QStringLiteral("通のメールがきたよ…");
const QString Caption = QStringLiteral("Zelvo Messenger");

bool OnGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Runs one start-up stage; its failure becomes a failure of the stage's own text, CR LF and
// the original message.
template <typename Body>
void RunStage(const QString& p_sText, Body&& p_fnBody)
{
    try {
        p_fnBody();
    } catch (const std::exception& e) {
        throw ZError(p_sText + CrLf + ZErrorMessage(e));
    }
}

} // namespace

ZCharaManager::ZCharaManager(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader, const QString& p_sBody)
    : m_sMsgHead(p_sHeader),
      m_sMsgBody(p_sBody),
      m_sMsgFrom(p_hIndex.m_sFrom),
      m_sMsgTo(p_hIndex.m_sTo),
      m_sMsgDate(p_hIndex.m_sDate),
      m_nBalloonWidht(p_hIndex.m_nBalloonWidth),
      m_nBalloonHeight(p_hIndex.m_nBalloonHeight),
      m_nBodyType(p_hIndex.m_nBodyType),
      m_nMsgType(p_hIndex.m_nMsgType),
      m_nSpeed(p_hIndex.m_nSpeed),
      m_nCryptMode(p_hIndex.m_nCryptMode),
      m_nSendRecv(p_hIndex.m_nSendRecv),
      m_sAttachDir(p_hIndex.m_sAttachDir),
      m_sPluginName(p_hIndex.m_sPluginName),
      m_hTimer(this) // a child, so that it moves to the GUI thread with the delivery
{
    // The next interval starts only after a tick has done its work, so slow frames delay the show
    // and do not pile up.
    m_hTimer.setSingleShot(true);
    m_hTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_hTimer, &QTimer::timeout, this, &ZCharaManager::RunTick);
    // Everything the delivery owns lives on the GUI thread, whoever created it.
    if (!OnGuiThread())
        moveToThread(QCoreApplication::instance()->thread());
}

ZCharaManager::~ZCharaManager()
{
    Dispose();
}

// Takes ownership: the delivery is played to its end and deleted, so the pointer is dead once this
// returns. Away from the GUI thread the delete is sent there and waited for, because the timer and
// the windows belong to that thread.
void ZCharaManager::CharaStartThread(ZCharaManager* p_hParam)
{
    p_hParam->Start();
    if (OnGuiThread())
        delete p_hParam;
    else
        QMetaObject::invokeMethod(p_hParam, [p_hParam] { delete p_hParam; }, Qt::BlockingQueuedConnection);
}

// On the GUI thread a nested event loop keeps the timer and the windows running. On another thread
// the play is queued to the GUI thread, whose event loop must be running, and a semaphore holds
// the caller.
void ZCharaManager::Start()
{
    ZTraceScope scope("ZCharaManager::Start");
    if (OnGuiThread()) {
        QEventLoop hLoop;
        bool bOver = false;
        Play([&] {
            bOver = true;
            hLoop.quit();
        });
        // Play may finish before the loop starts. A quit sent to a loop that is not running has no
        // effect, so exec would then never return.
        if (!bOver)
            hLoop.exec();
        return;
    }
    QSemaphore hOver;
    QMetaObject::invokeMethod(this, [this, &hOver] { Play([&hOver] { hOver.release(); }); }, Qt::QueuedConnection);
    hOver.acquire();
}

void ZCharaManager::Play()
{
    ZTraceScope scope("ZCharaManager::Play");
    Play(nullptr);
}

void ZCharaManager::Play(std::function<void()> p_fnFinished)
{
    // Stored before the stage is built, because a failure in BuildStage already opens the dialog
    // whose closing reaches this callback through FinishPlay.
    m_fnFinished = std::move(p_fnFinished);
    m_bPlaying = true;
    // When the stage cannot be built, closing the dialog with the message ends the play.
    if (BuildStage())
        m_hTimer.start(m_nTickInterval);
}

void ZCharaManager::RunTick()
{
    try {
        RunStage(QStringLiteral("キャラクタ移動中にエラーが発生しました。"), [this] { OnTimerTick(); });
    } catch (const std::exception& e) {
        // The windows stay, unmoving, until the dialog with the message is closed.
        ShowFailure(ZErrorMessage(e));
        return;
    }
    // The tick has already raised the counter, so listeners get the count of the coming tick.
    emit Ticked(m_nCount);
    // An action may have opened a box during this tick; the timer is then left stopped and
    // ResumeTicks arms it later.
    if (m_bEnd)
        FinishPlay();
    else if (!IsPaused())
        m_hTimer.start(m_nTickInterval);
}

// Pauses nest: each call needs its own ResumeTicks, and with two boxes open the timer stays
// stopped until the second one closes.
void ZCharaManager::PauseTicks()
{
    ++m_nPauses;
    m_hTimer.stop();
}

void ZCharaManager::ResumeTicks()
{
    // m_bPlaying is false once FinishPlay has run, so closing a failure dialog does not set the
    // timer going again.
    if (--m_nPauses == 0 && m_bPlaying && !m_bEnd)
        m_hTimer.start(m_nTickInterval);
}

void ZCharaManager::OpenBox(const ZDialogs::MessageRequest& p_stRequest, std::function<void()> p_fnClosed)
{
    PauseTicks();
    // The box may outlive the delivery (a host that disposes it early); then it only closes.
    ZDialogs::Instance().OpenMessage(nullptr, p_stRequest,
                                     [hSelf = QPointer<ZCharaManager>(this), fnClosed = std::move(p_fnClosed)](QMessageBox::StandardButton) {
                                         if (!hSelf)
                                             return;
                                         if (fnClosed)
                                             fnClosed();
                                         hSelf->ResumeTicks();
                                     });
}

// The first call in a play clears m_bPlaying; a later one only stops the timer, so Finished and
// the callback come once per play.
void ZCharaManager::FinishPlay()
{
    m_hTimer.stop();
    if (!m_bPlaying)
        return;
    m_bPlaying = false;
    // Taken out first: a slot of Finished may delete this delivery.
    auto fnFinished = std::exchange(m_fnFinished, nullptr);
    emit Finished();
    if (fnFinished)
        fnFinished();
}

void ZCharaManager::Dispose()
{
    // The timer and the windows belong to the GUI thread; only it may stop and destroy them.
    if (!OnGuiThread()) {
        // Waits until the GUI thread is done. The same call made on the GUI thread itself would
        // deadlock, hence the test above.
        QMetaObject::invokeMethod(this, [this] { Dispose(); }, Qt::BlockingQueuedConnection);
        return;
    }
    // Resetting an empty pointer does nothing, so an early Dispose can be followed by the one in
    // the destructor.
    m_hTimer.stop();
    m_hQuoteRequest.reset();
    m_hCharacter.reset();
    m_hDoorBack.reset();
    m_hChara.reset();
    m_hDoor.reset();
    m_hBalloon.reset();
    m_hSecret.reset();
    m_hPlayer.reset();
}

quint32 ZCharaManager::Status() const
{
    // 0 also stands for no character window, as before CreateWindows and after Dispose.
    return m_hChara ? m_hChara->Status() : 0;
}

// Speed 2 starts near the right edge and walks to about the middle; other speeds start at the left
// and stop half as far in. On a 1920 by 1080 screen speed 2 goes from 1792 to 928 and the others
// from 96 to 464, each ending at height 952.
ZCharaManager::Geometry ZCharaManager::StageGeometry(qint32 p_nWidth, qint32 p_nHeight, qint32 p_nSpeed)
{
    Geometry stGeometry;
    stGeometry.nEndX = p_nWidth / 2 - 32;
    stGeometry.nEndY = p_nHeight - 128;
    if (p_nSpeed == 2) {
        stGeometry.nStartX = p_nWidth - 128;
    } else {
        stGeometry.nEndX = (p_nWidth / 2 - 32) / 2;
        stGeometry.nStartX = 96;
    }
    return stGeometry;
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool ZCharaManager::BuildStage()
{
    // The order matters: the plugin is opened first, its images and sizes come before the windows
    // that use them, and the windows are placed and wired before they are shown. A std::exception
    // on the way becomes the failure dialog and a false result.
    const QRect hScreen = ZScreen::PrimaryBounds();
    const qint32 W = hScreen.width();
    const qint32 H = hScreen.height();
    const Geometry stGeometry = StageGeometry(W, H, m_nSpeed);
    m_nStartX = stGeometry.nStartX;
    m_nEndX = stGeometry.nEndX;
    m_nEndY = stGeometry.nEndY;
    try {
        if (!ZScreen::PlacesWindows())
            throw ZError(QStringLiteral("この画面 (Wayland) ではキャラクタのウィンドウを置けません。X の画面 (XWayland) で動かしてください。"));
        if (!OpenCharacter()) {
            ShowNoPlugin();
            return false;
        }
        ZTrace::TraceInformation(QStringLiteral("プラグインを呼び出していろいろやる。"));
        CreateDoorSound();
        m_sFromSuffix = m_hCharacter->GetFromSuffix();
        m_sToSuffix = m_hCharacter->GetToSuffix();
        RunStage(QStringLiteral("プラグインの初期化に失敗しました。"), [&] {
            // Cleared first, so that an Initialize that throws leaves 0 here.
            m_nStartY = 0;
            m_nStartY = m_hCharacter->Initialize(32, W / 2, W, H);
        });
        RunStage(QStringLiteral("プラグインの初期イメージ取得に失敗しました。"), [&] {
            m_hDoorBackImage = m_hCharacter->BackgroundDoorImage(m_ptDoorBackMargin);
            m_hDoorImage = m_hCharacter->DoorImage(m_ptDoorMargin);
            m_hCharaImage = m_hCharacter->StandAppear(m_ptCharaMargin, m_ptSecretMargin);
        });
        RunStage(QStringLiteral("プラグインの設定値取得に失敗しました。"), [&] {
            m_nCharaWidth = m_hCharacter->GetWidth();
            m_nCharaHeight = m_hCharacter->GetHeight();
            m_hTransParent = m_hCharacter->GetOpacity();
        });
        // Half the height, at most 14: a character 20 high gives 10, one of 28 or more gives 14.
        m_nReturnHeight = qMin(m_nCharaHeight / 2, 14);
        RunStage(QStringLiteral("キャラクタコントロールの構築に失敗しました。"), [&] { CreateWindows(); });
        PlaceWindows();
        RunStage(QStringLiteral("キャラクタのイベント追加に失敗しました。"), [&] { WireEvents(); });
        ColourAndShow();
        BuildHeaders();
        return true;
    } catch (const std::exception& e) {
        ShowFailure(ZErrorMessage(e));
        return false;
    }
}

bool ZCharaManager::OpenCharacter()
{
    // A factory, when set, supplies the character in place of ZPluginCharacter. The same object
    // then tries the message's plugin and after it the default one; false means neither opened.
    m_hCharacter = m_fnCharacterFactory ? m_fnCharacterFactory() : std::make_unique<ZPluginCharacter>();
    if (m_hCharacter->OpenPlugin(m_sPluginName))
        return true;
    ZTrace::TraceWarning(0, QStringLiteral("指定されたプラグインが無いからデフォルトで開いてみるよ"));
    if (m_hCharacter->OpenPlugin(m_hCharacter->GetDefaultPluginName()))
        return true;
    ZTrace::TraceError(0, QStringLiteral("デフォルトのプラグインが無いからダイアログで開いてみるよ"));
    return false;
}

bool ZCharaManager::ReadSoundSetting()
{
    // Only the out value counts: settings that cannot be read mean no sound.
    std::optional<ZServerConfig> hServerConfig;
    ZConfig::GetServerConfig(hServerConfig);
    return hServerConfig && hServerConfig->Sound();
}

void ZCharaManager::CreateDoorSound()
{
    // A value in m_bSound overrides the setting. m_hPlayer stays empty when sound is off, the wave
    // is empty or fetching it throws, and DoorOpening tests for that.
    if (!(m_bSound ? *m_bSound : ReadSoundSetting()))
        return;
    try {
        QByteArray hWave = m_hCharacter->GetDoorSound();
        if (!hWave.isEmpty())
            m_hPlayer = std::make_unique<ZWavePlayer>(std::move(hWave));
    } catch (const std::exception&) {
        // No sound is not a failure of the delivery.
        m_hPlayer.reset();
    }
}

void ZCharaManager::CreateWindows()
{
    m_hDoorBack = std::make_unique<ZDoorBack>();
    m_hChara = std::make_unique<ZChara>();
    m_hDoor = std::make_unique<ZDoor>();
    m_hBalloon = std::make_unique<ZBalloon>(m_nBodyType);
    // Only crypt mode 2 has this window, so m_hSecret also serves as the flag for the companion's
    // branches and has to be tested before use.
    if (m_nCryptMode == 2)
        m_hSecret = std::make_unique<ZSecret>();
}

void ZCharaManager::PlaceWindows()
{
    m_hChara->SetStatus(DoorFadeIn);
    m_hChara->SetBodyType(quint32(m_nBodyType));
    m_hChara->resize(m_nCharaWidth, m_nCharaHeight);
    m_hDoorBack->resize(m_hDoorBackImage.size());
    m_hDoor->resize(m_hDoorImage.size());
    m_hDoor->move(m_ptDoorMargin.x() + m_nStartX, m_ptDoorMargin.y() + m_nStartY);
    m_hDoorBack->move(m_ptDoorBackMargin.x() + m_nStartX, m_ptDoorBackMargin.y() + m_nStartY);
    m_hChara->move(m_ptCharaMargin.x() + m_nStartX, m_ptCharaMargin.y() + m_nStartY);
    // The companion's place is counted from the character's, so the character has to be moved
    // first.
    if (m_hSecret)
        m_hSecret->move(m_hChara->pos() + m_ptSecretMargin);
    // The balloon waits above the character from the start, not where a new window would appear.
    BalloonPlacement();
    // The first placement is no move: the home position comes from the first walk step.
    m_ptCharaSeen = m_hChara->pos();
    if (m_hSecret)
        m_ptSecretSeen = m_hSecret->pos();
}

// The character, the companion and the balloon share one enter and one leave handler, so the
// pointer is treated alike over all three.
void ZCharaManager::WireEvents()
{
    ZChara* hChara = m_hChara.get();
    ZSecret* hSecret = m_hSecret.get();
    connect(hChara, &ZChara::DoubleClick, this, &ZCharaManager::OnDblClickChara);
    if (hSecret)
        connect(hSecret, &ZSecret::DoubleClick, this, &ZCharaManager::OnDblClickSecret);
    connect(m_hDoor.get(), &ZStageWindow::Activated, this, &ZCharaManager::OnDoorActivate);
    connect(m_hDoorBack.get(), &ZStageWindow::Activated, this, &ZCharaManager::OnBackDoorActivate);
    connect(hChara, &ZStageWindow::Activated, this, &ZCharaManager::OnCharaActivate);
    connect(hChara, &ZChara::Moved, this, &ZCharaManager::OnCharaMove);
    connect(hChara, &ZChara::MouseDown, this, [this] { OnCharaMouseHover(); });
    connect(hChara, &ZChara::MouseMove, this, [this](QPoint, Qt::MouseButtons e) { OnCharaMouseMove(e); });
    connect(hChara, &ZChara::MouseEnter, this, &ZCharaManager::OnCharaMouseEnter);
    connect(hChara, &ZChara::MouseLeave, this, &ZCharaManager::OnCharaMouseLeave);
    if (hSecret) {
        connect(hSecret, &ZSecret::MouseEnter, this, &ZCharaManager::OnCharaMouseEnter);
        connect(hSecret, &ZSecret::MouseLeave, this, &ZCharaManager::OnCharaMouseLeave);
        connect(hSecret, &ZSecret::Moved, this, &ZCharaManager::OnSecretMove);
        connect(hSecret, &ZSecret::SecretContextSelect, this, &ZCharaManager::SecretContextSelect);
    }
    connect(m_hBalloon.get(), &ZBalloon::MouseEnter, this, &ZCharaManager::OnCharaMouseEnter);
    connect(m_hBalloon.get(), &ZBalloon::MouseLeave, this, &ZCharaManager::OnCharaMouseLeave);
    // The balloon's controls as they are now, and theirs; views added later stay unwired.
    const auto hTop = m_hBalloon->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QWidget*> hControls = hTop;
    for (QWidget* hControl : hTop)
        hControls += hControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* hControl : hControls)
        hControl->installEventFilter(this);
    connect(hChara, &ZChara::CharaContextSelect, this, &ZCharaManager::CharaContextSelect);
    hChara->SetQuoteHost(m_stQuoteHost);
}

void ZCharaManager::ColourAndShow()
{
    const QColor hYellow = QColor::fromRgb(ZKeyColour::Yellow);
    m_hChara->SetBackColor(m_hTransParent);
    m_hDoor->SetBackColor(hYellow);
    m_hDoorBack->SetBackColor(hYellow);
    m_hBalloon->SetBackColor(hYellow);
    MakeTransparent(m_hCharaImage);
    MakeTransparent(m_hDoorImage);
    MakeTransparent(m_hDoorBackImage);
    m_hChara->SetFormImage(m_hCharaImage);
    m_hDoor->SetFormImage(m_hDoorImage);
    m_hDoorBack->SetFormImage(m_hDoorBackImage);
    // Bottom to top; the companion keeps its own key.
    QList<ZStageWindow*> hOrder = {m_hDoorBack.get(), m_hChara.get(), m_hDoor.get(), m_hBalloon.get()};
    for (ZStageWindow* hWindow : hOrder)
        hWindow->SetTransparencyKey(hYellow);
    m_hDoor->resize(m_hDoorImage.width(), m_hDoor->height());

    if (m_hSecret)
        hOrder.append(m_hSecret.get());
    // Opacity 0 before show keeps the windows from flashing up; the door fade and DoorOpening
    // bring them in later.
    for (ZStageWindow* hWindow : hOrder)
        hWindow->SetOpacity(0);
    // Each window shown lies above the ones before it.
    for (ZStageWindow* hWindow : hOrder) {
        hWindow->Invalidate();
        hWindow->show();
    }

    BalloonPlacement();
    // Only a starting size: ShowSmallBalloon and ToTalk set the real one and place the balloon
    // again, since its place depends on its size.
    m_hBalloon->resize(10, 10);
}

// Makes two headers: m_sMsgFromDate goes to the balloon now, m_sMsgFromTo waits for ToTalk. For
// type 1 the notice replaces the sender's suffix and the recipient line is left out.
void ZCharaManager::BuildHeaders()
{
    if (m_nMsgType == 1)
        m_sMsgFromTo = m_sMsgFrom + MailNotice + CrLf;
    else
        m_sMsgFromTo = m_sMsgFrom + m_sFromSuffix + CrLf + m_sMsgTo + m_sToSuffix;
    m_sMsgFromDate = m_sMsgDate + CrLf + m_sMsgFrom + (m_nMsgType == 1 ? MailNotice : m_sFromSuffix);
    m_hBalloon->SetHeader(m_sMsgFromDate);
}

void ZCharaManager::ShowFailure(const QString& p_sMessage)
{
    ZTrace::TraceError(0, QStringLiteral("キャラ表示でエラーが発生しました。{0}"), {p_sMessage});
    ShowMessageInDialog(QStringLiteral("キャラ表示でエラーが発生しましたのでダイアログで表示するよ。") + CrLf + p_sMessage);
}

void ZCharaManager::ShowNoPlugin()
{
    ShowMessageInDialog(QStringLiteral("キャラプラグインが読み込めないのでダイアログで表示するよ。"));
}

// Puts the header and the body below the reason, so the message can still be read without a stage.
// Closing the box ends the play.
void ZCharaManager::ShowMessageInDialog(const QString& p_sReason)
{
    const QString sRule = QStringLiteral("--");
    OpenBox({Caption, p_sReason + CrLf + sRule + CrLf + m_sMsgHead + CrLf + sRule + CrLf + m_sMsgBody, QMessageBox::NoIcon,
             QMessageBox::Ok},
            [this] { FinishPlay(); });
}

// ---------------------------------------------------------------------------------------------
// One tick

void ZCharaManager::OnTimerTick()
{
    // The counter rises after the action, so an action has to write one less than the count it
    // wants: 149 leads to 150. A throw skips the increment and goes on to RunTick, which opens the
    // dialog.
    ZTraceScope scope("ZCharaManager::OnTimerTick");
    try {
        ChangeCharStatus();
        const quint32 nState = m_hChara->Status();
        PerformStateAction(nState);
        // Read again, because an action may have changed the state since nState was taken.
        StepBalloonFade(m_hChara->Status());
        ++m_nCount;
    } catch (const std::exception& e) {
        ZTrace::TraceError(0, QStringLiteral("キャラの移動でエラーが発生しました。{0}"), {ZErrorMessage(e)});
        throw;
    }
}

// The state changes only when the counter equals a row, and is kept between rows. A jump that
// lands between rows therefore has to set the state itself. The rows from 549 on lie behind End
// and are reached only by a jump.
void ZCharaManager::ChangeCharStatus()
{
    static constexpr struct { qint32 nCount; State eState; } s_hTable[] = {
        {0, DoorFadeIn}, {22, DoorOpen}, {30, Raised}, {50, WalkIn}, {150, SmallBalloon}, {151, Standing},
        {200, Talking}, {300, WalkOut}, {400, IntoDoor}, {420, DoorClose}, {428, DoorFadeOut}, {448, End},
        {549, PasswordMode}, {551, PasswordBalloon}, {552, CompanionStanding}};
    for (const auto& stRow : s_hTable) {
        if (stRow.nCount == m_nCount) {
            m_hChara->SetStatus(stRow.eState);
            return;
        }
    }
}

void ZCharaManager::PerformStateAction(quint32 p_nState)
{
    switch (p_nState) {
    case DoorFadeIn:
        // Ten steps, from 0.1 at count 0 to 1.0 at count 9; the door then stays as it is until 22.
        if (m_nCount >= 0 && m_nCount < 10)
            SetDoorOpacity((m_nCount + 1) * 0.1);
        break;
    case DoorOpen: DoorOpening(); break;
    case Raised:
        // The state lasts from 30 to 49, but one raise is enough. The companion is raised second
        // so that it ends up above the character.
        if (m_nCount == 30) {
            m_hChara->BringToFront();
            if (m_hSecret)
                m_hSecret->BringToFront();
        }
        break;
    case WalkIn: WalkingIn(); break;
    case SmallBalloon:
    case PasswordBalloon: ShowSmallBalloon(); break;
    case Standing:
    case CompanionStanding: StandIdle(); break;
    case Talking: TalkStep(); break;
    case WalkOut: WalkingOut(); break;
    case IntoDoor: InTheDoor(); break;
    case DoorClose: DoorClosing(); break;
    case DoorFadeOut: DoorFadingOut(); break;
    case End: CloseStage(); break;
    case PasswordMode: EnterPasswordMode(); break;
    default: break;
    }
}

void ZCharaManager::DoorOpening()
{
    // The first of the eight door ticks, 22 to 29, also makes the character and the companion
    // opaque and starts the sound.
    if (m_nCount == 22) {
        if (m_hSecret)
            m_hSecret->SetOpacity(1);
        m_hChara->SetOpacity(1);
        if (m_hPlayer)
            m_hPlayer->Play();
    }
    QPoint ptOffset;
    QImage hImage = m_hCharacter->OpenDoorImage(ptOffset);
    DoorPlacement(ptOffset);
    ZKeyColour::MakeTransparent(hImage, m_hTransParent);
    m_hDoor->SetFormImage(hImage);
    m_hDoor->Invalidate();
}

void ZCharaManager::WalkingIn()
{
    // The door fades from 1.0 at count 60 to 0 at count 70 while the character walks on.
    if (m_nCount >= 60 && m_nCount <= 70)
        SetDoorOpacity((70 - m_nCount) * 0.1);
    const bool bArrived = WalkStep(&ZStageCharacter::MoveAppear, QPoint(m_nEndX, m_nEndY));
    m_hChara->Invalidate();
    if (bArrived) {
        // The tick still adds one: without a companion 150 brings the small balloon, with one 552
        // goes straight to CompanionStanding.
        m_nCount = m_hSecret ? 551 : 149;
        // This is the home position from now on; StandPlacement adds each frame's offset to it.
        m_nMovedY = m_hChara->y();
        m_nMovedX = m_hChara->x();
    } else if (m_nCount == 149) {
        // A longer walk loops: 71 becomes 72, which is past the fade, so the door does not flash
        // up again.
        m_nCount = 71;
    }
}

void ZCharaManager::ShowSmallBalloon()
{
    QPoint ptOffset;
    QImage hImage = m_hCharacter->Stand(ptOffset, m_ptSecretMargin);
    MakeTransparent(hImage);
    m_hChara->SetFormImage(hImage);
    StandPlacement(ptOffset);
    SecretFollows();
    m_hChara->Invalidate();
    m_hBalloon->resize(250, 72);
    // Needs the new size and the character's new position, so it follows both. Status 1 then lets
    // StepBalloonFade begin in this same tick.
    BalloonPlacement();
    m_nBalloonStatus = 1;
    m_hBalloon->Invalidate();
}

void ZCharaManager::StandIdle()
{
    QPoint ptOffset;
    QImage hImage = m_hCharacter->Stand(ptOffset, m_ptSecretMargin);
    MakeTransparent(hImage);
    m_hChara->SetFormImage(hImage);
    // Under the pointer the character keeps its place and the stage stays opaque. The idle count
    // is held near 200, so the stage dims on the 50th tick after the pointer has left.
    if (!m_bMouseEnter) {
        StandPlacement(ptOffset);
    } else {
        SetStageOpaque();
        m_nOpaCount = 200;
    }
    m_hChara->Invalidate();
    SecretFollows();
    if (!m_hSecret) {
        // Standing loops from 199 back to 156 and so does not run into the Talking row at 200.
        // With a companion every tick ends at 552 again.
        if (m_nCount == 199)
            m_nCount = 155;
    } else {
        m_nCount = 551;
    }
    // Compared before it is raised, so counting from 0 the stage dims on the 251st idle tick.
    if (m_nOpaCount++ == 250)
        SetStageOpacity(0.5);
    // A type 1 message leaves by itself: 299 becomes 300, the WalkOut row. The test stands after
    // the loop jumps because it has to override them.
    if (m_nMsgType == 1 && m_nOpaCount == 500) {
        m_nCount = 299;
        m_hBalloon->SetOpacity(0);
        m_hBalloon->hide();
    }
}

void ZCharaManager::TalkStep()
{
    // The stage may have been dimmed to 0.5 while standing, so both windows are made opaque again.
    m_hChara->SetOpacity(1);
    if (m_hSecret)
        m_hSecret->SetOpacity(1);
    QPoint ptOffset;
    QImage hImage = m_hCharacter->Talk(ptOffset, m_ptSecretMargin);
    MakeTransparent(hImage);
    m_hChara->SetFormImage(hImage);
    StandPlacement(ptOffset);
    SecretFollows();
    m_hChara->Invalidate();
    // 299 becomes 202 after the tick, so talking goes on until a jump such as ToStand or
    // ToDisappear ends it.
    if (m_nCount == 299)
        m_nCount = 201;
}

void ZCharaManager::WalkingOut()
{
    m_hChara->SetOpacity(1);
    if (m_hSecret)
        m_hSecret->SetOpacity(1);
    if (m_nCount == 300)
        m_hBalloon->hide();
    // The door comes back from 0 at count 300 to 1.0 at count 310, the reverse of WalkingIn.
    if (m_nCount >= 300 && m_nCount <= 310)
        SetDoorOpacity((m_nCount - 300) * 0.1);
    const bool bArrived = WalkStep(&ZStageCharacter::MoveDisappear, QPoint(m_nStartX, m_nStartY));
    SecretFollows(); // now to where the character stepped
    // Arrival leads to 400 and IntoDoor. A walk not done by 399 goes on at 322, after the door's
    // fade.
    if (bArrived)
        m_nCount = 399;
    else if (m_nCount == 399)
        m_nCount = 321;
    m_hChara->Invalidate();
}

void ZCharaManager::InTheDoor()
{
    // Raised once, the door covers the character, which stands still here: the frame's offset is
    // not used to move it.
    if (m_nCount == 400)
        m_hDoor->BringToFront();
    QPoint ptOffset;
    QImage hImage = m_hCharacter->StandAppear(ptOffset, m_ptSecretMargin);
    SecretFollows();
    MakeTransparent(hImage);
    m_hChara->SetFormImage(hImage);
    m_hChara->Invalidate();
}

void ZCharaManager::DoorClosing()
{
    // A short walk can arrive before the fade ends: arriving at 305 jumps to 400 with the door at
    // 0.5. This makes it opaque in either case.
    if (m_nCount == 420)
        SetDoorOpacity(1);
    // The last tick of this state; the character has to be gone before the door fades and would
    // show it.
    if (m_nCount == 427) {
        m_hChara->hide();
        if (m_hSecret)
            m_hSecret->hide();
    }
    QPoint ptOffset;
    QImage hImage = m_hCharacter->CloseDoorImage(ptOffset);
    DoorPlacement(ptOffset);
    MakeTransparent(hImage);
    m_hDoor->SetFormImage(hImage);
    m_hDoor->Invalidate();
}

void ZCharaManager::DoorFadingOut()
{
    if (m_nCount == 438)
        m_hChara->hide();
    // Counts 428 to 437 leave the door as it is; it then goes from 1.0 at 438 to 0.1 at 447, and
    // CloseStage follows at 448.
    if (m_nCount >= 438 && m_nCount < 448)
        SetDoorOpacity((448 - m_nCount) * 0.1);
}

void ZCharaManager::CloseStage()
{
    m_hChara->close();
    m_hDoor->close();
    m_hDoorBack->close();
    // Makes RunTick call FinishPlay after this tick instead of arming the timer.
    m_bEnd = true;
}

// m_nBalloonStatus is 1 while fading in, 2 while fading out and 0 at rest; a fade takes five ticks
// of 0.2 each.
void ZCharaManager::StepBalloonFade(quint32 p_nState)
{
    if (m_nBalloonStatus == 1) {
        ++m_nBalloonCount;
        m_hBalloon->SetOpacity(m_nBalloonCount * 0.2);
        // Reached on the fifth step, when 5 * 0.2 gives 1.0. The small balloon fades in under
        // other states and gets no body.
        if (m_hBalloon->Opacity() == 1.0 && p_nState == Talking)
            m_hBalloon->AddBody();
        if (m_nBalloonCount == 1)
            m_hBalloon->Invalidate();
        if (m_nBalloonCount == 5) {
            m_nBalloonStatus = 0;
            m_nBalloonCount = 0;
        }
    } else if (m_nBalloonStatus == 2) {
        // Tested before the first step lowers the opacity to 0.8, so the body is gone before the
        // balloon turns translucent.
        if (m_hBalloon->Opacity() == 1.0 && p_nState == Standing)
            m_hBalloon->RemoveBody();
        ++m_nBalloonCount;
        m_hBalloon->SetOpacity((5 - m_nBalloonCount) * 0.2);
        if (m_nBalloonCount == 1)
            m_hBalloon->Invalidate();
        if (m_nBalloonCount == 5) {
            m_nBalloonStatus = 0;
            m_nBalloonCount = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Operations

void ZCharaManager::ToTalk()
{
    // Made invisible first, so that the change of size, place and text is not seen.
    m_hBalloon->SetOpacity(0);
    m_hBalloon->resize(m_nBalloonWidht, m_nBalloonHeight);
    BalloonPlacement();
    m_hBalloon->SetHeader(m_sMsgFromTo);
    m_hBalloon->SetBody(m_sMsgBody);
    m_hBalloon->SetAttach(m_sAttachDir, m_nSendRecv);
    // A fade still running (the small balloon's, or the talk balloon's going out) starts over,
    // so the talk balloon always comes in over five steps from 0.
    m_nBalloonStatus = 1;
    m_nBalloonCount = 0;
    // Set by hand, because the counter goes to 201 and so misses the Talking row at 200.
    m_hChara->SetStatus(Talking);
    m_nCount = 201;
}

void ZCharaManager::ToStand()
{
    m_nBalloonStatus = 2;
    // Count 155 lies past the Standing row at 151, so the state is set here. Clearing the idle
    // count gives the full delay before the stage dims.
    m_hChara->SetStatus(Standing);
    m_nCount = 155;
    m_nOpaCount = 0;
}

void ZCharaManager::ToDisappear()
{
    // Has to run between ticks: the next tick then finds the WalkOut row at 300. Inside an action
    // the increment would make it 301 and the row would be missed.
    m_nCount = 300;
    m_hBalloon->RemoveBody();
    m_hBalloon->SetOpacity(0);
    m_hBalloon->hide();
}

// ---------------------------------------------------------------------------------------------
// Shapes of the actions

void ZCharaManager::MakeTransparent(QImage& p_hImage) const
{
    ZKeyColour::MakeTransparent(p_hImage, QColor::fromRgb(ZKeyColour::Yellow));
}

// Takes one step with either walking call of the character, which gets the current position and
// the target and leaves the new position in x and y.
bool ZCharaManager::WalkStep(WalkCall p_fnWalk, QPoint p_ptTarget)
{
    qint32 x = m_hChara->x();
    qint32 y = m_hChara->y();
    bool bArrived = false;
    QImage hImage = (m_hCharacter.get()->*p_fnWalk)(x, y, p_ptTarget.x(), p_ptTarget.y(), bArrived, m_ptSecretMargin);
    if (m_hSecret) {
        m_bMoveChara = true;
        // Uses the position before this step, as the character is moved only below.
        SecretFollows();
    }
    MakeTransparent(hImage);
    m_hChara->SetFormImage(hImage);
    m_hChara->SetPosition(QPoint(x, y));
    return bArrived;
}

void ZCharaManager::SecretFollows()
{
    if (m_hSecret)
        m_hSecret->SetPosition(m_hChara->pos() + m_ptSecretMargin);
}

void ZCharaManager::StandPlacement(QPoint p_ptOffset)
{
    // While the pointer is over the stage the character holds still. Otherwise home 464, 952 with
    // an offset of 0, -3 gives 464, 949.
    if (!m_bMouseEnter)
        m_hChara->SetPosition(QPoint(p_ptOffset.x() + m_nMovedX, p_ptOffset.y() + m_nMovedY));
}

void ZCharaManager::DoorPlacement(QPoint p_ptOffset)
{
    m_hDoor->SetPosition(QPoint(p_ptOffset.x() + m_nStartX, p_ptOffset.y() + m_nStartY));
}

void ZCharaManager::BalloonPlacement()
{
    // Centres the balloon on the character's left edge with its bottom at the character's top: a
    // 250 by 72 balloon for a character at 464, 952 goes to 339, 880.
    m_hBalloon->SetPosition(QPoint(m_hChara->x() - m_hBalloon->width() / 2, m_hChara->y() - m_hBalloon->height()));
}

void ZCharaManager::SetDoorOpacity(double p_nOpacity)
{
    m_hDoor->SetOpacity(p_nOpacity);
    m_hDoorBack->SetOpacity(p_nOpacity);
}

void ZCharaManager::SetStageOpaque()
{
    SetStageOpacity(1);
}

void ZCharaManager::SetStageOpacity(double p_nOpacity)
{
    if (!m_hChara)
        return;
    m_hChara->SetOpacity(p_nOpacity);
    if (m_hSecret)
        m_hSecret->SetOpacity(p_nOpacity);
    // A balloon at 0 is left alone, so dimming or restoring the stage does not make a faded-out
    // balloon appear.
    if (m_hBalloon->Opacity() != 0)
        m_hBalloon->SetOpacity(p_nOpacity);
}
