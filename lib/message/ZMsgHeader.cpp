/*
 * Converts the frame header to and from its 8 bytes; WriteBytes also lets larger records put it in
 * front of their own fields.
 */
#include "message/ZMsgHeader.h"

#include "message/ZNetworkOrder.h"

QByteArray ZMsgHeader::GetBytes() const
{
    QByteArray hBytes;
    hBytes.reserve(GetSize());
    QDataStream hWriter(&hBytes, QIODevice::WriteOnly);
    WriteBytes(hWriter);
    return hBytes;
}

void ZMsgHeader::SetBytes(const QByteArray& p_hBytes)
{
    // Checked before the first assignment, so short input leaves both fields as they were.
    ZNetworkOrder::RequireBytes(p_hBytes, 0, GetSize(), "A frame header");
    m_nType = ZNetworkOrder::ReadInt32(p_hBytes, 0);
    m_nSize = ZNetworkOrder::ReadInt32(p_hBytes, 4);
}

void ZMsgHeader::WriteBytes(QDataStream& p_hWriter) const
{
    ZNetworkOrder::WriteInt32(p_hWriter, m_nType);
    ZNetworkOrder::WriteInt32(p_hWriter, m_nSize);
}
