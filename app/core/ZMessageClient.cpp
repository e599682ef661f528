#include "ZMessageClient.h"

#include "ZConnection.h"
#include "ZMessageStore.h"
#include "ZMessengerFrames.h"

#include "message/ZMsgType.h"
#include "message/ZReceiver.h"

#include <QDateTime>

#include <exception>

namespace {

ZMessageClient::Result Failure(const QString& p_sReason)
{
    ZMessageClient::Result stResult;
    stResult.m_sReason = p_sReason;
    return stResult;
}

} // namespace

ZMessageClient::Result ZMessageClient::Send(const ZPeerAddress& p_stPeer, const QString& p_sHeader,
                                            const QString& p_sBody,
                                            const QList<std::pair<QString, QByteArray>>& p_hAttachments,
                                            int p_nTimeoutMs)
{
    try {
        const ZSocket hSocket = ZConnection::Connect(p_stPeer, p_nTimeoutMs);
        ZReceiver hReceiver;
        std::optional<QByteArray> hFrame = hReceiver.ReceiveData(hSocket);
        if (!hFrame || ZMessengerFrames::Type(*hFrame) != ZMsgType_OK || hFrame->size() != 72)
            return Failure(QStringLiteral("%1 did not greet as a messenger does.").arg(p_stPeer.ToString()));
        const QString sToken = ZMessengerFrames::ReadUid(*hFrame);

        hSocket.Send(ZMessengerFrames::UidFrame(sToken));
        hSocket.Send(ZMessengerFrames::MessageFrame(p_sHeader, p_sBody));
        for (const auto& [sName, hContent] : p_hAttachments)
            hSocket.Send(ZMessengerFrames::AttachFrame(sName, hContent));
        hSocket.Send(ZMessengerFrames::QuitFrame());

        hFrame = hReceiver.ReceiveData(hSocket);
        if (!hFrame)
            return Failure(QStringLiteral("%1 closed the connection before confirming the message.").arg(p_stPeer.ToString()));
        const qint32 nType = ZMessengerFrames::Type(*hFrame);
        if (nType == ZMsgType_NG)
            return Failure(QStringLiteral("%1 refused the message: %2").arg(p_stPeer.ToString(), ZMessengerFrames::ReadReason(*hFrame)));
        if (nType != ZMsgType_OK)
            return Failure(QStringLiteral("%1 answered with an unexpected frame.").arg(p_stPeer.ToString()));
        Result stResult;
        stResult.m_bOk = true;
        return stResult;
    } catch (const std::exception& e) {
        // A peer that refuses early may cut the connection while the message still goes out;
        // its NG, when it got through, is the better reason, but the send error is all we have.
        return Failure(QStringLiteral("Sending to %1 failed: %2").arg(p_stPeer.ToString(), QString::fromUtf8(e.what())));
    }
}

ZMessageClient::Result ZMessageClient::SendMessage(const ZOutgoingMessage& p_stMessage, ZMessageStore& p_hStore,
                                                   int p_nTimeoutMs)
{
    QList<std::pair<QString, QByteArray>> hAttachments;
    try {
        hAttachments = p_stMessage.ReadAttachments();
    } catch (const std::exception& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    const QString sHeader = p_stMessage.BuildHeader(ZOutgoingMessage::NewMessageId(), QDateTime::currentDateTime());
    Result stResult = Send(p_stMessage.m_stTo, sHeader, p_stMessage.m_sBody, hAttachments, p_nTimeoutMs);
    if (!stResult.m_bOk)
        return stResult;
    QString sReason;
    stResult.m_hStored = p_hStore.StoreSent(sHeader, p_stMessage.m_sBody, p_stMessage.m_hAttachFiles, sReason);
    if (!stResult.m_hStored)
        stResult.m_sReason = QStringLiteral("The message was delivered, but not kept in the send log: %1").arg(sReason);
    return stResult;
}
