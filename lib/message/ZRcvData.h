#pragma once

#include "ZMessageLibExport.h"

#include "platform/ZSocket.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the host collects on one accepted connection: the socket (owned from here on), the
// connection token that SendConnectOK issued for it, receive buffers, the received message's
// texts and attachments, and the peer's IPv4 address. A plain holder; the library fills nothing
// but the buffer and the address.
class ZM_EXPORT ZRcvData
{
public:
    static constexpr qint32 BufferSize = 1024;

    // Takes over the accepted connection and reads its peer's address. Throws ZError when the
    // peer is not an IPv4 end point (an IPv4 address mapped into IPv6 counts as IPv4); the
    // connection is closed then.
    ZRcvData(ZSocket p_Sock, const QString& p_sGUID);

    ZSocket& Sock() { return m_hSocket; }
    const ZSocket& Sock() const { return m_hSocket; }
    void SetSock(ZSocket p_Sock) { m_hSocket = std::move(p_Sock); }

    // The connection token given to the constructor.
    const QString& Guid() const { return m_sGUID; }

    // A receive buffer of exactly BufferSize bytes.
    QByteArray& RcvBuff() { return m_rcvbuf; }

    // Pending received bytes; empty at first.
    QByteArray& RcvData() { return m_rcvdata; }
    const QByteArray& RcvData() const { return m_rcvdata; }
    void SetRcvData(QByteArray p_hData) { m_rcvdata = std::move(p_hData); }

    const QString& MessageHead() const { return m_sMsgHead; }
    void SetMessageHead(const QString& p_sHead) { m_sMsgHead = p_sHead; }
    const QString& MessageBody() const { return m_sMsgBody; }
    void SetMessageBody(const QString& p_sBody) { m_sMsgBody = p_sBody; }

    // Contents of the received attachments and their file names, in the same order and count.
    QList<QByteArray>& ArrayAttach() { return m_hArrayAttach; }
    const QList<QByteArray>& ArrayAttach() const { return m_hArrayAttach; }
    void SetArrayAttach(QList<QByteArray> p_hList) { m_hArrayAttach = std::move(p_hList); }
    QStringList& ArrayAttachFileName() { return m_hArrayAttachFileName; }
    const QStringList& ArrayAttachFileName() const { return m_hArrayAttachFileName; }
    void SetArrayAttachFileName(QStringList p_hList) { m_hArrayAttachFileName = std::move(p_hList); }

    // The peer's IPv4 address: the four octets in the low 32 bits, the first octet in the least
    // significant byte (192.168.1.10 is 0x0A01A8C0); the upper 32 bits are zero.
    qint64 Address() const { return m_nAddress; }

    // That encoding of p_hAddress. Throws ZError when it is not an IPv4 address.
    static qint64 EncodeAddress(const QHostAddress& p_hAddress);

private:
    ZSocket m_hSocket;
    QString m_sGUID;
    QByteArray m_rcvbuf;
    QByteArray m_rcvdata;
    QString m_sMsgHead;
    QString m_sMsgBody;
    QList<QByteArray> m_hArrayAttach;
    QStringList m_hArrayAttachFileName;
    qint64 m_nAddress = 0;
};
