#pragma once

#include "ZMessageLibExport.h"

#include "message/ZMsgHeader.h"

// The record that begins the payload area of a message frame (16 bytes, big-endian):
//     offset 0:  m_stMsgHeader, the frame's header
//     offset 8:  m_nHeaderSize, byte length of the message's header text
//     offset 12: m_nBodySize, byte length of the message's body text
// The texts themselves follow the record inside the frame; their layout belongs to the host.
struct ZM_EXPORT ZMsgMessage
{
    ZMsgHeader m_stMsgHeader;
    qint32 m_nHeaderSize = 0;
    qint32 m_nBodySize = 0;

    // The 16-byte image.
    QByteArray GetBytes() const;
    // Fills the fields from the first 16 bytes of p_hBytes (usually the whole frame). Throws
    // ZError when fewer are given.
    void SetBytes(const QByteArray& p_hBytes);

    static constexpr qint32 GetSize() { return 16; }
};
