#pragma once

#include "ZPeerAddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A composed message on its way out: who sends it to whom, its body and attachments, and how
// the receiver's delivery is to present it. The header lines it writes are the ones the
// receiver's store reads:
//
//     X-ZMessenger-Id: 3f2a9c0d41b7e855          16 hex digits, fresh for every message
//     X-ZMessenger-From: port 34344 (Alice)      the sender's listening port, for a reply
//     X-ZMessenger-To: 192.168.1.20:34344 (Bob)  the recipient's address and name
//     X-ZMessenger-Size: 300, 200                the talk balloon
//     X-ZMessenger-Plugin: ZMPPombo.zpl          the character that delivers it
//     X-ZMessenger-Speed: 2                      2 puts the door at the right edge
//     X-ZMessenger-Hosyu: 2                      2 seals the message, else 0
//     X-ZMessenger-Date: 2026/12/23 17:40:05     shown in the small balloon and the log
//     X-ZMessenger-BodyType: 1                   0 HTML, 1 plain text, 4 rich text (RTF)
//     X-ZMessenger-MsgType: 0                    a message (1 would be a notice of mail)
//
// each line ending in CR LF.
struct ZOutgoingMessage
{
    QString m_sFromName;
    quint16 m_nReplyPort = 0;
    ZPeerAddress m_stTo;
    QString m_sToName; // empty: the address stands for the name
    QString m_sBody;
    qint32 m_nBodyType = 1;
    QStringList m_hAttachFiles; // full paths
    QString m_sPluginName;
    qint32 m_nSpeed = 0;
    bool m_bSealed = false;
    qint32 m_nBalloonWidth = 300;
    qint32 m_nBalloonHeight = 200;

    // The header text with the message identifier p_sId, dated p_hNow.
    QString BuildHeader(const QString& p_sId, const QDateTime& p_hNow) const;
    // A fresh message identifier: 16 lower-case hex digits.
    static QString NewMessageId();

    // The attachments' base names and contents. Throws std::runtime_error naming the file that
    // cannot be read, or that is larger than one frame can carry.
    QList<std::pair<QString, QByteArray>> ReadAttachments() const;

    // The listening port a received header names for replies (its From line), 0 when none.
    static quint16 ReplyPortOf(const QString& p_sHeader);
    // The largest attachment one frame carries.
    static qint64 MaxAttachmentSize();
};
