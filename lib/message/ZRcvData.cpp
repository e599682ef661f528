#include "message/ZRcvData.h"

#include "platform/ZError.h"

#include <QtEndian>

ZRcvData::ZRcvData(ZSocket p_Sock, const QString& p_sGUID)
    : m_hSocket(std::move(p_Sock)),
      m_sGUID(p_sGUID),
      m_rcvbuf(BufferSize, '\0'),
      m_nAddress(EncodeAddress(m_hSocket.PeerAddress()))
{
}

qint64 ZRcvData::EncodeAddress(const QHostAddress& p_hAddress)
{
    bool bIsIPv4 = false;
    const quint32 nAddress = p_hAddress.toIPv4Address(&bIsIPv4);
    if (!bIsIPv4)
        throw ZError(QStringLiteral("The peer address %1 is not an IPv4 address.").arg(p_hAddress.toString()));
    // toIPv4Address() puts the first octet in the most significant byte; the stored form is the
    // network-order bytes read as a little-endian integer.
    return static_cast<qint64>(qbswap(nAddress));
}
