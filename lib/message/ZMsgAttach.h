#pragma once

#include "ZMessageLibExport.h"

#include "message/ZMsgHeader.h"

#include <QString>

// The record that begins the payload area of an attachment frame (532 bytes, big-endian):
//     offset 0:   m_stMsgHeader, the frame's header
//     offset 8:   length of the file name in bytes, 0 to 512
//     offset 12:  m_sFileName, UTF-16LE in a 512-byte slot, zero bytes behind the name
//     offset 524: m_nAttachSize, size of the attachment's content in bytes
//     offset 528: m_nAttachCryptoSize, size of the content as it travels encrypted
// A name longer than 256 code units travels cut to its first 256.
struct ZM_EXPORT ZMsgAttach
{
    ZMsgHeader m_stMsgHeader;
    QString m_sFileName;
    qint32 m_nAttachSize = 0;
    qint32 m_nAttachCryptoSize = 0;

    static constexpr qint32 FileNameSlotSize = 512;

    // The 532-byte image.
    QByteArray GetBytes() const;
    // Fills the fields from the first 532 bytes of p_hBytes (usually the whole frame). Throws
    // ZError when fewer are given or when the stored name length is not an even number from 0
    // to 512; the fields are then unchanged.
    void SetBytes(const QByteArray& p_hBytes);

    // Appends a length-prefixed slot: the big-endian byte length of p_s in UTF-16LE (at most
    // p_nMax), then exactly p_nMax bytes, the encoding cut or zero-padded to that size. Throws
    // ZArgumentError, writing nothing, when p_nMax is negative.
    static void WriteBytesLen(QDataStream& p_hWriter, qint32 p_nMax, const QString& p_s);
    // Reads the slot at p_nOffset written by WriteBytesLen with p_nMax. Throws ZError when the
    // stored length is negative, odd, larger than p_nMax or runs past the end of p_hBytes.
    static QString SetFromBytesLen(const QByteArray& p_hBytes, qint32 p_nOffset, qint32 p_nMax = FileNameSlotSize);

    static constexpr qint32 GetSize() { return 532; }
};
