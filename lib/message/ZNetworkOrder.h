#pragma once

#include "platform/ZError.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

// Reading and writing the big-endian 32-bit integers of the frame records. Writing goes through
// raw bytes, so the byte order setting of the caller's stream does not matter.
namespace ZNetworkOrder {

inline void WriteRaw(QDataStream& p_hWriter, const char* p_pData, int p_nSize)
{
    if (p_hWriter.writeRawData(p_pData, p_nSize) != p_nSize)
        throw ZError(QStringLiteral("The record could not be written to the stream."));
}

inline void WriteInt32(QDataStream& p_hWriter, qint32 p_nValue)
{
    const qint32 nBigEndian = qToBigEndian(p_nValue);
    WriteRaw(p_hWriter, reinterpret_cast<const char*>(&nBigEndian), sizeof nBigEndian);
}

// The integer at p_nOffset; the caller has checked that four bytes are there.
inline qint32 ReadInt32(const QByteArray& p_hBytes, qsizetype p_nOffset)
{
    return qFromBigEndian<qint32>(p_hBytes.constData() + p_nOffset);
}

// Throws unless p_hBytes holds at least p_nSize bytes from p_nOffset on.
inline void RequireBytes(const QByteArray& p_hBytes, qsizetype p_nOffset, qsizetype p_nSize, const char* p_szRecord)
{
    if (p_nOffset < 0 || p_nSize < 0 || p_hBytes.size() - p_nOffset < p_nSize)
        throw ZError(QStringLiteral("%1 needs %2 bytes at offset %3, but only %4 bytes are there.")
                         .arg(QLatin1String(p_szRecord))
                         .arg(p_nSize)
                         .arg(p_nOffset)
                         .arg(p_hBytes.size()));
}

} // namespace ZNetworkOrder
