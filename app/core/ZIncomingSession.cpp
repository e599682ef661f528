/*
 * Takes one message over an accepted socket and answers whether it was kept. Run sends a greeting
 * with a token, lets ReceiveMessage fill a ZRcvData frame by frame, passes that to the store and
 * answers OK only after storing. Errors while receiving and a failed store lead to Refuse, and an
 * exception elsewhere ends in the outer catch without a further answer.
 */
#include "ZIncomingSession.h"

#include "ZConnection.h"
#include "ZMessageStore.h"
#include "ZMessengerFrames.h"
#include "ZProtocolError.h"

#include "config/ZTrace.h"
#include "message/ZMsgSender.h"
#include "message/ZMsgType.h"
#include "message/ZRcvData.h"
#include "message/ZReceiver.h"

#include <exception>

ZIncomingSession::Result ZIncomingSession::Run(ZSocket p_hSocket)
{
    Result stResult;
    try {
        ZConnection::SetTimeouts(p_hSocket, m_stLimits.m_nIdleTimeoutMs);
        const QString sToken = ZMsgSender::SendConnectOK(p_hSocket);
        if (sToken.isNull()) {
            stResult.m_sReason = QStringLiteral("The greeting could not be sent.");
            return stResult;
        }
        // The socket moves into hData here, so the sends from now on go through hData.Sock().
        ZRcvData hData(std::move(p_hSocket), sToken);
        ZReceiver hReceiver;
        // The inner try covers receiving alone, while hData still exists and its socket may carry
        // a refusal.
        try {
            ReceiveMessage(hReceiver, hData);
        } catch (const ZProtocolError& e) {
            Refuse(hData, e.Reason());
            stResult.m_sReason = e.Reason();
            return stResult;
        } catch (const std::exception& e) {
            // A failing or silent connection, or a frame above the bound: a last word, then drop it.
            stResult.m_sReason = QStringLiteral("The connection failed: %1").arg(QString::fromUtf8(e.what()));
            Refuse(hData, stResult.m_sReason);
            return stResult;
        }
        std::optional<ZSendRecvIndex> hIndex = m_hStore.StoreReceived(hData, stResult.m_sReason);
        if (!hIndex) {
            Refuse(hData, stResult.m_sReason);
            return stResult;
        }
        // Set before the OK goes out: if one of the two sends throws, the message is stored all
        // the same and the result still reports it.
        stResult.m_hMessage = ZReceivedMessage{*hIndex, hData.MessageHead(), hData.MessageBody()};
        ZMsgSender::SendOK(hData.Sock());
        ZMsgSender::SendQuit(hData.Sock());
    } catch (const std::exception& e) {
        stResult.m_sReason = QStringLiteral("The connection failed: %1").arg(QString::fromUtf8(e.what()));
    }
    if (!stResult.m_hMessage)
        ZTrace::TraceWarning(0, QStringLiteral("受信を断りました。{0}"), {stResult.m_sReason});
    return stResult;
}

// Returns normally on Quit and leaves by an exception otherwise. p_hData may then be partly
// filled, but Run goes on to the store only after a normal return.
void ZIncomingSession::ReceiveMessage(ZReceiver& p_hReceiver, ZRcvData& p_hData)
{
    QByteArray hFrame = NextFrame(p_hReceiver, p_hData);
    if (ZMessengerFrames::Type(hFrame) != ZMsgType_UID)
        throw ZProtocolError(QStringLiteral("The conversation must begin with the UID frame."));
    if (ZMessengerFrames::ReadUid(hFrame) != p_hData.Guid())
        throw ZProtocolError(QStringLiteral("The connection token is wrong."));

    hFrame = NextFrame(p_hReceiver, p_hData);
    if (ZMessengerFrames::Type(hFrame) != ZMsgType_MSG)
        throw ZProtocolError(QStringLiteral("The MSG frame must follow the UID frame."));
    QString sHeader, sBody;
    ZMessengerFrames::ReadMessage(hFrame, sHeader, sBody);
    p_hData.SetMessageHead(sHeader);
    p_hData.SetMessageBody(sBody);
    // The total starts with the whole MSG frame and later adds whole ATC frames, so their framing
    // counts toward the byte limit too.
    qint64 nBytes = hFrame.size();

    for (;;) {
        hFrame = NextFrame(p_hReceiver, p_hData);
        const qint32 nType = ZMessengerFrames::Type(hFrame);
        if (nType == ZMsgType_Quit)
            return;
        if (nType != ZMsgType_ATC)
            throw ZProtocolError(QStringLiteral("Only ATC frames or Quit may follow the MSG frame."));
        nBytes += hFrame.size();
        // Tested before the append: with a limit of 100, the 100th attachment finds 99 in the list
        // and passes, the 101st finds 100 and is refused.
        if (p_hData.ArrayAttach().size() >= m_stLimits.m_nMaxAttachments || nBytes > m_stLimits.m_nMaxMessageBytes)
            throw ZProtocolError(QStringLiteral("The message is larger than this messenger takes."));
        QString sName;
        QByteArray hContent;
        ZMessengerFrames::ReadAttach(hFrame, sName, hContent);
        hFrame.clear(); // the content is held once, not twice
        p_hData.ArrayAttach().append(std::move(hContent));
        // Both lists grow together, so an attachment and its file name share one index.
        p_hData.ArrayAttachFileName().append(sName);
    }
}

QByteArray ZIncomingSession::NextFrame(ZReceiver& p_hReceiver, const ZRcvData& p_hData)
{
    std::optional<QByteArray> hFrame = p_hReceiver.ReceiveData(p_hData.Sock());
    if (!hFrame)
        throw ZProtocolError(QStringLiteral("The connection closed before the message was complete."));
    return std::move(*hFrame);
}

void ZIncomingSession::Refuse(const ZRcvData& p_hData, const QString& p_sReason)
{
    // Quit follows only when the NG went out; a connection that failed to carry the first would
    // hardly carry the second.
    if (ZMsgSender::SendNG(p_hData.Sock(), p_sReason))
        ZMsgSender::SendQuit(p_hData.Sock());
}
