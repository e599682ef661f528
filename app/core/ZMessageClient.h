#pragma once

#include "ZOutgoingMessage.h"
#include "ZPeerAddress.h"

#include "message/ZSendRecvIndex.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class ZMessageStore;
class ZReceiver;
class ZSocket;

// The sending side of the conversation ZIncomingSession describes: one connection per message.
// Blocking; call it from a thread that may wait (the compose window uses a worker thread).
class ZMessageClient
{
public:
    struct Result
    {
        bool m_bOk = false;
        QString m_sReason;                 // why it failed, for the person who sent it
        std::optional<ZSendRecvIndex> m_hStored; // the record in the send list
    };

    // Sends header, body and attachments to p_stPeer and waits for the receiver's answer. Each
    // step gives up after p_nTimeoutMs without progress.
    static Result Send(const ZPeerAddress& p_stPeer, const QString& p_sHeader, const QString& p_sBody,
                       const QList<std::pair<QString, QByteArray>>& p_hAttachments, int p_nTimeoutMs);

    // The whole road of a composed message: header written with a fresh identifier, sent, and
    // on the receiver's OK stored in the send log. Nothing is stored when the send failed.
    static Result SendMessage(const ZOutgoingMessage& p_stMessage, ZMessageStore& p_hStore, int p_nTimeoutMs);

    static constexpr int DefaultTimeoutMs = 30000;
    // What a messenger takes in one message (ZIncomingSession::Limits gives the receiver's own).
    static constexpr qint32 MaxAttachments = 100;
    static constexpr qint64 MaxMessageBytes = qint64(256) << 20;

private:
    // The reason of an NG that came before the connection broke, or an empty text.
    static QString EarlyRefusal(const ZSocket& p_hSocket, ZReceiver& p_hReceiver);
};
