#pragma once

#include "ZReceivedMessage.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <list>
#include <memory>
#include <thread>

class ZCharaManager;

// Plays the deliveries of stored messages: each on a thread of its own started at
// ZCharaManager::CharaStartThread, at most MaxPlaying at once; the others wait their turn in
// arrival order. GUI thread.
class ZDeliveryQueue : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        Play,    // the character stays until the person sends it back
        Dismiss, // the character goes back as soon as it stands (demonstrations and tests)
        Off,     // stored only, nothing is played
    };
    static constexpr int MaxPlaying = 8;

    explicit ZDeliveryQueue(QObject* p_hParent = nullptr);
    // Sends every playing character back and waits, at most a few seconds, for the plays to end.
    ~ZDeliveryQueue() override;

    void SetMode(Mode p_eMode) { m_eMode = p_eMode; }
    // Milliseconds between the ticks of a play (15 unless changed).
    void SetTickInterval(int p_nMilliseconds) { m_nTickInterval = p_nMilliseconds; }

    void Enqueue(const ZReceivedMessage& p_stMessage);
    int Playing() const { return static_cast<int>(m_hPlaying.size()); }
    int Waiting() const { return static_cast<int>(m_hWaiting.size()); }

    // Sends every playing character back, and waits up to p_nTimeoutMs for the plays to end.
    // True when none plays any more.
    bool Finish(int p_nTimeoutMs);

signals:
    // The first tick of a delivery; p_bCompanion when the sealed message's companion came too.
    void DeliveryStarted(const QString& p_sMsgID, bool p_bCompanion);
    // The delivery is over: the door closed, or the dialog was answered.
    void Delivered(const QString& p_sMsgID);

private:
    struct Play
    {
        ZCharaManager* m_hManager = nullptr; // owned by its thread once started
        std::thread m_hThread;
        std::shared_ptr<std::atomic<bool>> m_bThreadDone = std::make_shared<std::atomic<bool>>(false);
        QString m_sMsgID;
    };
    // A thread that has played its delivery and is leaving CharaStartThread (which still has the
    // manager deleted on the GUI thread before it returns).
    struct Leaving
    {
        std::thread m_hThread;
        std::shared_ptr<std::atomic<bool>> m_bThreadDone;
    };
    // Joins the leaving threads that are done; with p_nTimeoutMs, first lets the GUI thread
    // serve them for up to that long.
    void JoinLeaving(int p_nTimeoutMs = 0);
    void StartNext();
    void OnTicked(Play* p_pPlay, bool& p_bStarted, bool& p_bDismissed);
    void OnFinished(Play* p_pPlay);

    Mode m_eMode = Mode::Play;
    int m_nTickInterval = 15;
    QList<ZReceivedMessage> m_hWaiting;
    std::list<std::unique_ptr<Play>> m_hPlaying;
    std::list<Leaving> m_hLeaving;
};
