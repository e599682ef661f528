#pragma once

#include "ZDeliveryQueue.h"
#include "ZIncomingSession.h"
#include "ZMessageClient.h"
#include "ZMessageStore.h"
#include "ZReceivedMessage.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QThread;
class ZListener;

// The messenger without its windows: the store, the listening port whose messages are stored
// and handed to the delivery queue, and sends that run on worker threads. GUI thread.
class ZMessengerHost : public QObject
{
    Q_OBJECT

public:
    explicit ZMessengerHost(QObject* p_hParent = nullptr);
    // Stops listening, waits for the sends still running and ends the deliveries.
    ~ZMessengerHost() override;

    // Listens on p_sAddress:p_nPort; false with the reason.
    bool Listen(const QString& p_sAddress, quint16 p_nPort, const ZIncomingSession::Limits& p_stLimits,
                QString& p_sReason);
    // The port listened on, 0 before Listen.
    quint16 Port() const;

    ZDeliveryQueue& Deliveries() { return m_hDeliveries; }
    ZMessageStore& Store() { return m_hStore; }

    // Sends p_stMessage on a worker thread; p_fnDone gets the result on the GUI thread.
    void SendInBackground(const ZOutgoingMessage& p_stMessage, std::function<void(const ZMessageClient::Result&)> p_fnDone);

    // The newest received message of the history, with the address to answer it at.
    struct ReplyTarget
    {
        ZReceivedMessage m_stMessage;
        ZPeerAddress m_stAddress;
    };
    static std::optional<ReplyTarget> LastReceived(QString& p_sReason);
    // Where to answer a received message: the address it came from and the port its header
    // names; none when either is missing.
    static std::optional<ZPeerAddress> ReplyAddress(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader);
    // The dotted form of a record's m_nAddress (first octet in the lowest byte).
    static QString AddressText(qint64 p_nAddress);

signals:
    void MessageStored(const ZReceivedMessage& p_stMessage);
    void SessionRefused(const QString& p_sReason);

private:
    ZMessageStore m_hStore;
    ZDeliveryQueue m_hDeliveries;
    std::unique_ptr<ZListener> m_hListener;
    QList<QThread*> m_hSends;
};
