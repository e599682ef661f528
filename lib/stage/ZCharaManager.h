#pragma once

#include "ZMessageLibExport.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include "platform/ZDialogs.h"
#include "stage/ZQuoteHost.h"
#include "stage/ZStageState.h"

#include <functional>
#include <memory>
#include <optional>

class ZBalloon;
class ZChara;
class ZDoor;
class ZDoorBack;
class ZQuoteRequest;
class ZSecret;
class ZSendRecvIndex;
class ZStageCharacter;
class ZStageWindow;
class ZWavePlayer;

// One delivery: one received message played by one character. The door fades in and opens with
// its sound, the character walks out to its standing point, a small balloon names the date and
// the sender, the character stands (and talks on request), walks back, and the door closes and
// fades out. Every failure ends in a dialog with the message's header and body, so the user
// always gets the message.
//
// The play is one tick counter (m_nCount). Each tick maps certain counter values to a stage
// state, performs that state's action, advances the balloon's fade and adds one to the counter;
// the user's operations jump the counter to other places of the timeline.
//
// Threads: construct on any thread. The windows, the character and the ticks live on the GUI
// thread; each delivery ticks on a single-shot timer of its own, re-armed 15 ms after its tick
// ended, so several deliveries play at once and the GUI stays responsive. CharaStartThread and
// Start block only their calling thread until the play is over.
class ZM_EXPORT ZCharaManager : public QObject
{
    Q_OBJECT

public:
    // The states of the stage, kept in the character window's Status.
    using State = ZStage::State;
    using enum ZStage::State;

    // p_hIndex: the message's index record; p_sHeader, p_sBody: its header and body texts.
    ZCharaManager(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader, const QString& p_sBody);
    ~ZCharaManager() override;

    // Thread entry: plays p_hParam, then has it disposed and deleted on the GUI thread.
    static void CharaStartThread(ZCharaManager* p_hParam);
    // Plays the whole delivery and returns when it is over.
    void Start();
    // Starts the delivery and returns at once; Finished tells when it is over (a slot may delete
    // the delivery). For hosts that keep their own event loop running. GUI thread.
    void Play();
    // Releases the character and the windows; may be called more than once, from any thread
    // (the work is done on the GUI thread, which must not be blocked waiting for the caller).
    void Dispose();

    QString MessageHead() const { return m_sMsgHead; }
    QString MessageBody() const { return m_sMsgBody; }

    // The character to play instead of the plug-in one; set before Start. The factory runs on
    // the GUI thread.
    using CharacterFactory = std::function<std::unique_ptr<ZStageCharacter>()>;
    void SetCharacterFactory(CharacterFactory p_fnFactory) { m_fnCharacterFactory = std::move(p_fnFactory); }
    // Milliseconds between the end of one tick and the start of the next; 15 unless changed.
    void SetTickInterval(int p_nMilliseconds) { m_nTickInterval = p_nMilliseconds; }
    // Where quotes go; the user's own host application unless changed. Set before Start.
    void SetQuoteHost(const ZQuoteHost& p_stHost) { m_stQuoteHost = p_stHost; }
    // Plays the door sound (true) or keeps quiet (false) whatever the user's `Sound` setting
    // says, without changing it; std::nullopt, the default, follows the setting. Set before Start.
    void SetSound(std::optional<bool> p_bSound) { m_bSound = p_bSound; }

    // The steps of a play, for those that drive it tick by tick (GUI thread):
    // builds the stage (geometry, character, sound, windows, texts); false when the play cannot
    // go on, after the dialog with the message has been shown.
    bool BuildStage();
    // One tick, after BuildStage; a failure is traced and passed on.
    void OnTimerTick();
    void ChangeCharStatus();
    void ToTalk();
    void ToStand();
    void ToDisappear();

    // The user's gestures on the stage (ZCharaManagerGestures.cpp).
    void CharaContextSelect(qint32 nType);
    void OnDblClickChara(QPoint p_ptPosition);
    void OnCharaMouseEnter();
    void OnCharaMouseLeave();
    void OnCharaMouseHover();
    void OnCharaMouseMove(Qt::MouseButtons p_eButtons);
    void OnCharaMove();
    void OnSecretMove();
    void OnDoorActivate();
    void OnBackDoorActivate();
    void OnCharaActivate();
    // The windows an activation of p_hActivated brings to the front, in that order.
    QList<ZStageWindow*> ActivationOrder(const ZStageWindow* p_hActivated) const;

    // The quote (ZCharaManagerQuote.cpp): hands a plain-text body to the host application.
    void ToPre();
    // Whether a quote is on its way to the host, its answer awaited.
    bool IsQuoting() const { return m_hQuoteRequest != nullptr; }

    // The sealed message's companion and password gate (ZCharaManagerPassword.cpp).
    void OnDblClickSecret(QPoint p_ptPosition);
    void SecretContextSelect(qint32 nType);
    void PasswordStatusChange();
    void PassEnter(const QString& p_sPassText);
    qint32 InputPassword() const { return m_nInputPassword; }

    // Whether a box of this delivery is open; its ticks wait until it is closed.
    bool IsPaused() const { return m_nPauses > 0; }

    // Where the door and the standing point lie on a screen of p_nWidth x p_nHeight.
    struct Geometry
    {
        qint32 nStartX;
        qint32 nEndX;
        qint32 nEndY;
    };
    static Geometry StageGeometry(qint32 p_nWidth, qint32 p_nHeight, qint32 p_nSpeed);

    // What the stage shows, for hosts that look at it and for tests.
    qint32 Count() const { return m_nCount; }
    void SetCount(qint32 p_nCount) { m_nCount = p_nCount; }
    quint32 Status() const;
    bool IsEnd() const { return m_bEnd; }
    quint32 BalloonStatus() const { return m_nBalloonStatus; }
    qint32 OpaCount() const { return m_nOpaCount; }
    bool HasDoorSound() const { return m_hPlayer != nullptr; }
    QPoint StartPoint() const { return {m_nStartX, m_nStartY}; }
    QPoint EndPoint() const { return {m_nEndX, m_nEndY}; }
    QPoint MovedPoint() const { return {m_nMovedX, m_nMovedY}; }
    qint32 ReturnHeight() const { return m_nReturnHeight; }
    QString MsgFromTo() const { return m_sMsgFromTo; }
    QString MsgFromDate() const { return m_sMsgFromDate; }
    ZChara* Chara() const { return m_hChara.get(); }
    ZDoor* Door() const { return m_hDoor.get(); }
    ZDoorBack* DoorBack() const { return m_hDoorBack.get(); }
    ZBalloon* Balloon() const { return m_hBalloon.get(); }
    ZSecret* Secret() const { return m_hSecret.get(); }

protected:
    bool eventFilter(QObject* p_hWatched, QEvent* p_hEvent) override;

signals:
    // A tick of the running play has ended; p_nCount is the counter for the next one. GUI thread.
    void Ticked(qint32 p_nCount);
    // The play is over: the door closed, or the dialog was answered. GUI thread.
    void Finished();

private:
    void Play(std::function<void()> p_fnFinished);
    void RunTick();
    void FinishPlay();
    void ShowFailure(const QString& p_sMessage);
    void ShowNoPlugin();
    // The message's header and body in a dialog, below p_sReason: the user gets the message
    // even when the stage cannot play it.
    void ShowMessageInDialog(const QString& p_sReason);
    void PerformStateAction(quint32 p_nState);
    // Opens a box that pauses this delivery alone until it is closed; p_fnClosed then runs.
    void OpenBox(const ZDialogs::MessageRequest& p_stRequest, std::function<void()> p_fnClosed = {});
    // While paused, the delivery's ticks wait; the last resume starts them again.
    void PauseTicks();
    void ResumeTicks();
    void OnQuoteFinished(int p_eOutcome);
    void EnterPasswordMode();
    void DropSecret();
    void StepBalloonFade(quint32 p_nState);

    // Start-up stages.
    bool OpenCharacter();
    void CreateDoorSound();
    void CreateWindows();
    void PlaceWindows();
    void WireEvents();
    void ColourAndShow();
    void BuildHeaders();
    static bool ReadSoundSetting();

    // State actions.
    void DoorOpening();
    void WalkingIn();
    void ShowSmallBalloon();
    void StandIdle();
    void TalkStep();
    void WalkingOut();
    void InTheDoor();
    void DoorClosing();
    void DoorFadingOut();
    void CloseStage();

    // Shapes of the actions.
    void MakeTransparent(QImage& p_hImage) const;
    // One step of a walk towards p_ptTarget through the character's MoveAppear or MoveDisappear:
    // the companion follows the character's position before the step, then the character takes
    // the frame and its new position (not yet repainted). True on arrival.
    using WalkCall = QImage (ZStageCharacter::*)(qint32&, qint32&, qint32, qint32, bool&, QPoint&);
    bool WalkStep(WalkCall p_fnWalk, QPoint p_ptTarget);
    void SecretFollows();
    void StandPlacement(QPoint p_ptOffset);
    void DoorPlacement(QPoint p_ptOffset);
    void BalloonPlacement();
    void SetDoorOpacity(double p_nOpacity);
    void SetStageOpaque();
    void SetStageOpacity(double p_nOpacity);

    // Message data.
    QString m_sMsgHead;
    QString m_sMsgBody;
    QString m_sMsgFrom;
    QString m_sMsgTo;
    QString m_sMsgDate;
    QString m_sMsgFromTo;
    QString m_sMsgFromDate;
    qint32 m_nBalloonWidht;
    qint32 m_nBalloonHeight;
    qint32 m_nBodyType;
    qint32 m_nMsgType;
    qint32 m_nSpeed;
    qint32 m_nCryptMode;
    qint32 m_nSendRecv;
    QString m_sAttachDir;
    QString m_sPluginName;

    // Stage objects.
    std::unique_ptr<ZStageCharacter> m_hCharacter;
    std::unique_ptr<ZDoorBack> m_hDoorBack;
    std::unique_ptr<ZChara> m_hChara;
    std::unique_ptr<ZDoor> m_hDoor;
    std::unique_ptr<ZBalloon> m_hBalloon;
    std::unique_ptr<ZSecret> m_hSecret;
    std::unique_ptr<ZWavePlayer> m_hPlayer;
    QColor m_hTransParent;
    QImage m_hDoorBackImage;
    QImage m_hDoorImage;
    QImage m_hCharaImage;
    QPoint m_ptDoorBackMargin;
    QPoint m_ptDoorMargin;
    QPoint m_ptCharaMargin;
    QString m_sFromSuffix;
    QString m_sToSuffix;

    // Geometry.
    qint32 m_nCharaWidth = 0;
    qint32 m_nCharaHeight = 0;
    qint32 m_nStartX = 0;
    qint32 m_nStartY = 0;
    qint32 m_nEndX = 0;
    qint32 m_nEndY = 0;
    qint32 m_nMovedX = 0;
    qint32 m_nMovedY = 0;
    QPoint m_ptSecretMargin{0, -8};
    qint32 m_nReturnHeight = 0;

    // Timeline and flags.
    qint32 m_nCount = 0;
    quint32 m_nBalloonStatus = 0;
    qint32 m_nBalloonCount = 0;
    qint32 m_nOpaCount = 0;
    bool m_bEnd = false;
    bool m_bMouseEnter = false;
    bool m_bMove = true;
    bool m_bMoveChara = true;
    qint32 m_nInputPassword = 0;
    ZQuoteHost m_stQuoteHost; // the host listens for quotes under the registered message name
    std::unique_ptr<ZQuoteRequest> m_hQuoteRequest;
    // Where the character and the companion were last seen: a move event that reports no change
    // (a window's first placement reported when it is shown) is no move.
    QPoint m_ptCharaSeen;
    QPoint m_ptSecretSeen;

    // The loop.
    CharacterFactory m_fnCharacterFactory;
    QTimer m_hTimer;
    int m_nTickInterval = 15;
    std::function<void()> m_fnFinished;
    bool m_bPlaying = false;
    int m_nPauses = 0;
    std::optional<bool> m_bSound;
};
