/*
 * Ties the listening port, the store and the delivery queue together. A received message is stored
 * by the listener, announced by signal and then queued for delivery. A sent one runs on a thread
 * of its own against the same store, and its result returns through the event loop. The static
 * functions work out from the history and a stored header where an answer has to go.
 */
#include "ZMessengerHost.h"

#include "ZListener.h"

#include "message/ZSendRecvManager.h"

#include <QHostAddress>
#include <QThread>

ZMessengerHost::ZMessengerHost(QObject* p_hParent) : QObject(p_hParent) {}

ZMessengerHost::~ZMessengerHost()
{
    // The listener holds a reference to m_hStore and feeds m_hDeliveries, so it goes before
    // either. The sends use m_hStore too and must have ended before the members are destroyed.
    m_hListener.reset();
    for (QThread* hThread : std::as_const(m_hSends)) {
        // A send still in the list here never reports to its p_fnDone: the queued call goes away
        // with this object.
        hThread->wait();
        delete hThread;
    }
}

bool ZMessengerHost::Listen(const QString& p_sAddress, quint16 p_nPort, const ZIncomingSession::Limits& p_stLimits,
                            QString& p_sReason)
{
    const QHostAddress hAddress(p_sAddress);
    if (hAddress.isNull()) {
        p_sReason = QStringLiteral("%1 is not an address to listen on.").arg(p_sAddress);
        return false;
    }
    // Kept local until it has started, so a failed start leaves m_hListener as it was.
    auto hListener = std::make_unique<ZListener>(m_hStore, p_stLimits);
    if (!hListener->Start(hAddress, p_nPort, p_sReason))
        return false;
    connect(hListener.get(), &ZListener::MessageStored, this, [this](const ZReceivedMessage& p_stMessage) {
        // Announced before it is queued, so directly connected receivers hear of the message
        // before its delivery can begin.
        emit MessageStored(p_stMessage);
        m_hDeliveries.Enqueue(p_stMessage);
    });
    connect(hListener.get(), &ZListener::SessionRefused, this, &ZMessengerHost::SessionRefused);
    m_hListener = std::move(hListener);
    return true;
}

quint16 ZMessengerHost::Port() const
{
    return m_hListener ? m_hListener->serverPort() : 0;
}

void ZMessengerHost::SendInBackground(const ZOutgoingMessage& p_stMessage,
                                      std::function<void(const ZMessageClient::Result&)> p_fnDone)
{
    // Shared by both lambdas, which outlive this call. The worker writes it before finished is
    // emitted and the other reads it afterwards, so no lock is needed.
    auto hResult = std::make_shared<ZMessageClient::Result>();
    QThread* hThread = QThread::create([this, p_stMessage, hResult] {
        *hResult = ZMessageClient::SendMessage(p_stMessage, m_hStore, ZMessageClient::DefaultTimeoutMs);
    });
    m_hSends.append(hThread);
    connect(hThread, &QThread::finished, this, [this, hThread, hResult, fnDone = std::move(p_fnDone)] {
        // Taken off the list before deleteLater, or the destructor could delete the thread a
        // second time.
        m_hSends.removeOne(hThread);
        hThread->deleteLater();
        fnDone(*hResult);
    });
    hThread->start();
}

std::optional<ZPeerAddress> ZMessengerHost::ReplyAddress(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader)
{
    // A stored header lost its last line break to the split of the message file.
    const quint16 nPort = ZOutgoingMessage::ReplyPortOf(p_sHeader + QStringLiteral("\r\n"));
    if (nPort == 0 || p_hIndex.m_nAddress == 0)
        return std::nullopt;
    return ZPeerAddress{AddressText(p_hIndex.m_nAddress), nPort};
}

QString ZMessengerHost::AddressText(qint64 p_nAddress)
{
    // The lowest byte comes first: 0x0100007F gives 127.0.0.1.
    const quint32 nValue = static_cast<quint32>(p_nAddress);
    return QStringLiteral("%1.%2.%3.%4")
        .arg(nValue & 0xff)
        .arg((nValue >> 8) & 0xff)
        .arg((nValue >> 16) & 0xff)
        .arg((nValue >> 24) & 0xff);
}

std::optional<ZMessengerHost::ReplyTarget> ZMessengerHost::LastReceived(QString& p_sReason)
{
    const std::optional<QList<ZSendRecvIndex>> hHistory = ZSendRecvManager::LoadHistoryIndex();
    if (hHistory) {
        // Walks from the end, where the newest record stands, and passes over records that were
        // not received.
        for (auto it = hHistory->crbegin(); it != hHistory->crend(); ++it) {
            if (it->m_nSendRecv != 1)
                continue;
            ReplyTarget stTarget;
            stTarget.m_stMessage.m_hIndex = *it;
            // A newest message that cannot be read ends the search; going on to an older one would
            // address the answer to a different message.
            if (!ZSendRecvManager::GetData(stTarget.m_stMessage.m_sHeader, stTarget.m_stMessage.m_sBody, *it)) {
                p_sReason = QStringLiteral("The newest received message cannot be read.");
                return std::nullopt;
            }
            const std::optional<ZPeerAddress> stAddress = ReplyAddress(*it, stTarget.m_stMessage.m_sHeader);
            if (!stAddress) {
                p_sReason = QStringLiteral("The newest received message names no address to answer.");
                return std::nullopt;
            }
            stTarget.m_stAddress = *stAddress;
            return stTarget;
        }
    }
    p_sReason = QStringLiteral("No message has been received yet.");
    return std::nullopt;
}
