/*
 * Converts a message record to and from bytes: the frame header, then the header and body sizes,
 * written and read in the same order.
 */
#include "message/ZMsgMessage.h"

#include "message/ZNetworkOrder.h"

QByteArray ZMsgMessage::GetBytes() const
{
    QByteArray hBytes;
    hBytes.reserve(GetSize());
    QDataStream hWriter(&hBytes, QIODevice::WriteOnly);
    m_stMsgHeader.WriteBytes(hWriter);
    ZNetworkOrder::WriteInt32(hWriter, m_nHeaderSize);
    ZNetworkOrder::WriteInt32(hWriter, m_nBodySize);
    return hBytes;
}

void ZMsgMessage::SetBytes(const QByteArray& p_hBytes)
{
    // Covers the reads below too, the last of which takes bytes 12 to 15.
    ZNetworkOrder::RequireBytes(p_hBytes, 0, GetSize(), "A message record");
    m_stMsgHeader.SetBytes(p_hBytes);
    m_nHeaderSize = ZNetworkOrder::ReadInt32(p_hBytes, 8);
    m_nBodySize = ZNetworkOrder::ReadInt32(p_hBytes, 12);
}
