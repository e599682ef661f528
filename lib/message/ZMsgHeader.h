#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>

class QDataStream;

// The 8 bytes that begin every frame: its type and its whole length, both big-endian.
//     offset 0: m_nType, a ZMsgType value
//     offset 4: m_nSize, the frame's length in bytes including these 8
struct ZM_EXPORT ZMsgHeader
{
    qint32 m_nType = 0;
    qint32 m_nSize = 0;

    // The 8-byte image.
    QByteArray GetBytes() const;
    // Fills the fields from the first 8 bytes of p_hBytes, which may be a whole frame. Throws
    // ZError when fewer than 8 bytes are given.
    void SetBytes(const QByteArray& p_hBytes);
    // Appends the 8-byte image to p_hWriter.
    void WriteBytes(QDataStream& p_hWriter) const;

    static constexpr qint32 GetSize() { return 8; }
};
