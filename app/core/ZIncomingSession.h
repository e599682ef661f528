#pragma once

#include "ZMessageClient.h"
#include "ZReceivedMessage.h"

#include "platform/ZSocket.h"

#include <QString>

#include <optional>

class ZMessageStore;
class ZRcvData;
class ZReceiver;

// One accepted connection, from the greeting to the good-bye, on the thread that calls Run:
//
//     receiver                              sender
//     connect-OK with a fresh token   ->
//                                     <-    UID with that token
//                                     <-    MSG: header and body texts
//                                     <-    ATC, one per attachment
//                                     <-    Quit: the message is complete
//     OK once stored, else NG + reason ->
//     Quit, then the connection closes
//
// A frame out of this order, a wrong token, sizes that do not add up, a frame larger than the
// receiver takes, more attachments or bytes than the limits allow, or a peer that stays silent
// longer than the idle time-out ends the session: NG with the reason where the connection still
// carries it, and the connection dropped. Nothing is stored unless the whole message arrived.
class ZIncomingSession
{
public:
    struct Limits
    {
        int m_nIdleTimeoutMs = 30000;        // the longest silence of a peer
        qint32 m_nMaxAttachments = ZMessageClient::MaxAttachments;
        qint64 m_nMaxMessageBytes = ZMessageClient::MaxMessageBytes; // texts and attachments together
    };

    // What became of the session: the stored message, or the reason it was refused.
    struct Result
    {
        std::optional<ZReceivedMessage> m_hMessage;
        QString m_sReason;
    };

    ZIncomingSession(ZMessageStore& p_hStore, const Limits& p_stLimits) : m_hStore(p_hStore), m_stLimits(p_stLimits) {}

    Result Run(ZSocket p_hSocket);

private:
    void ReceiveMessage(ZReceiver& p_hReceiver, ZRcvData& p_hData);
    // The next frame; throws ZProtocolError when the peer closed the connection.
    static QByteArray NextFrame(ZReceiver& p_hReceiver, const ZRcvData& p_hData);
    static void Refuse(const ZRcvData& p_hData, const QString& p_sReason);

    ZMessageStore& m_hStore;
    Limits m_stLimits;
};
