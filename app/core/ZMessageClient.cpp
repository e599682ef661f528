/*
 * Sends one message over a fresh connection and judges the receiver's answer. SendMessage checks
 * the limits, builds the header, calls Send and records the message once the receiver has said OK.
 * Send waits for the greeting, returns its token in the UID frame, writes the message, the
 * attachments and Quit, then reads the verdict. Failures come back as a Result with a reason, and
 * an exception during the conversation first goes through EarlyRefusal to look for a better one.
 */
#include "ZMessageClient.h"

#include "ZConnection.h"
#include "ZMessageStore.h"
#include "ZMessengerFrames.h"

#include "message/ZMsgType.h"
#include "message/ZReceiver.h"

#include <QDateTime>

#include <exception>

namespace {

// Leaves m_bOk at its default of false and m_hStored empty.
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
    // Both live outside the try, so the catch block can go on reading from the same connection.
    ZSocket hSocket;
    ZReceiver hReceiver;
    try {
        hSocket = ZConnection::Connect(p_stPeer, p_nTimeoutMs);
        std::optional<QByteArray> hFrame = hReceiver.ReceiveData(hSocket);
        // An OK of another size is not taken as a greeting, so no token is read from it.
        if (!hFrame || ZMessengerFrames::Type(*hFrame) != ZMsgType_OK || hFrame->size() != 72)
            return Failure(QStringLiteral("%1 did not greet as a messenger does.").arg(p_stPeer.ToString()));
        const QString sToken = ZMessengerFrames::ReadUid(*hFrame);

        hSocket.Send(ZMessengerFrames::UidFrame(sToken));
        hSocket.Send(ZMessengerFrames::MessageFrame(p_sHeader, p_sBody));
        for (const auto& [sName, hContent] : p_hAttachments)
            hSocket.Send(ZMessengerFrames::AttachFrame(sName, hContent));
        hSocket.Send(ZMessengerFrames::QuitFrame());

        // Nothing is read while the frames go out, since the receiver gives its OK after Quit. An
        // NG sent earlier is found here, or in the catch block when a send fails first.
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
        // A receiver that refuses early cuts the connection while the message still goes out;
        // its NG, when it arrived before the cut, says why better than the failed send.
        const QString sReason = EarlyRefusal(hSocket, hReceiver);
        if (!sReason.isEmpty())
            return Failure(QStringLiteral("%1 refused the message: %2").arg(p_stPeer.ToString(), sReason));
        return Failure(QStringLiteral("Sending to %1 failed: %2").arg(p_stPeer.ToString(), QString::fromUtf8(e.what())));
    }
}

// Reads a single frame and gives its reason if it is an NG. An invalid socket means the connection
// was not made, so there is nothing to read. Another frame, a closed connection or a further
// exception gives an empty text, and Send then reports the original error. The read can wait as
// long as the receive time-out.
QString ZMessageClient::EarlyRefusal(const ZSocket& p_hSocket, ZReceiver& p_hReceiver)
{
    if (!p_hSocket.IsValid())
        return QString();
    try {
        const std::optional<QByteArray> hFrame = p_hReceiver.ReceiveData(p_hSocket);
        if (hFrame && ZMessengerFrames::Type(*hFrame) == ZMsgType_NG)
            return ZMessengerFrames::ReadReason(*hFrame);
    } catch (const std::exception&) {
    }
    return QString();
}

ZMessageClient::Result ZMessageClient::SendMessage(const ZOutgoingMessage& p_stMessage, ZMessageStore& p_hStore,
                                                   int p_nTimeoutMs)
{
    if (p_stMessage.m_hAttachFiles.size() > MaxAttachments)
        return Failure(QStringLiteral("A message carries at most %1 attachments.").arg(MaxAttachments));
    QList<std::pair<QString, QByteArray>> hAttachments;
    // A QString holds two bytes per UTF-16 unit, so a body of 1000 units counts as 2000 bytes.
    qint64 nBytes = 2 * p_stMessage.m_sBody.size();
    try {
        // Read before connecting, so an exception here ends the attempt without a session at the
        // receiver.
        hAttachments = p_stMessage.ReadAttachments();
    } catch (const std::exception& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    for (const auto& stAttachment : hAttachments)
        nBytes += stAttachment.second.size();
    // The limit is kept in bytes and shifted back for the text: 268435456 >> 20 is 256.
    if (nBytes > MaxMessageBytes)
        return Failure(QStringLiteral("A message with its attachments is at most %1 MiB.").arg(MaxMessageBytes >> 20));
    const QString sHeader = p_stMessage.BuildHeader(ZOutgoingMessage::NewMessageId(), QDateTime::currentDateTime());
    // Header and body share one frame, so together with its overhead they must fit the frame
    // limit, however small the attachments are. The header is built first because its length
    // counts.
    if (ZMessengerFrames::MessageOverhead() + 2 * (qint64(sHeader.size()) + p_stMessage.m_sBody.size()) > ZReceiver::MaxFrameSize)
        return Failure(QStringLiteral("The message text is longer than one message carries (%1 MiB); attach it as a file instead.")
                           .arg(ZReceiver::MaxFrameSize >> 20));
    Result stResult = Send(p_stMessage.m_stTo, sHeader, p_stMessage.m_sBody, hAttachments, p_nTimeoutMs);
    if (!stResult.m_bOk)
        return stResult;
    QString sReason;
    // m_bOk stays true when storing fails, because the receiver already has the message and
    // sending again would deliver it twice. An empty m_hStored with a reason marks this case.
    stResult.m_hStored = p_hStore.StoreSent(sHeader, p_stMessage.m_sBody, p_stMessage.m_hAttachFiles, sReason);
    if (!stResult.m_hStored)
        stResult.m_sReason = QStringLiteral("The message was delivered, but not kept in the send log: %1").arg(sReason);
    return stResult;
}
