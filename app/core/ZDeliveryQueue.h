#pragma once

#include "ZReceivedMessage.h"

#include <QList>
#include <QObject>
#include <QString>

#include <list>
#include <memory>

class ZCharaManager;

// Plays the deliveries of stored messages on the GUI thread (ZCharaManager::Play, each on its
// own ticks), at most MaxPlaying at once; the others wait their turn in arrival order.
// GUI thread.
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
    ~ZDeliveryQueue() override;

    void SetMode(Mode p_eMode) { m_eMode = p_eMode; }
    // Milliseconds between the ticks of a play (15 unless changed).
    void SetTickInterval(int p_nMilliseconds) { m_nTickInterval = p_nMilliseconds; }

    void Enqueue(const ZReceivedMessage& p_stMessage);
    int Playing() const { return static_cast<int>(m_hPlaying.size()); }
    int Waiting() const { return static_cast<int>(m_hWaiting.size()); }

    // Drops the waiting deliveries and sends every playing character back; Delivered follows as
    // each door closes.
    void SendAllBack();

signals:
    // The first tick of a delivery; p_bCompanion when the sealed message's companion came too.
    void DeliveryStarted(const QString& p_sMsgID, bool p_bCompanion);
    // The delivery is over: the door closed, or the dialog was answered.
    void Delivered(const QString& p_sMsgID);

private:
    struct Play
    {
        std::unique_ptr<ZCharaManager> m_hManager;
        QString m_sMsgID;
        bool m_bStarted = false;
        bool m_bSentBack = false;
    };
    void StartNext();
    void OnTicked(Play& p_stPlay);
    void OnFinished(Play* p_pPlay);

    Mode m_eMode = Mode::Play;
    int m_nTickInterval = 15;
    QList<ZReceivedMessage> m_hWaiting;
    std::list<Play> m_hPlaying;
};
