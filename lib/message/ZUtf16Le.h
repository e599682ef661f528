#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Texts of the frames, records and log files are UTF-16 little-endian without byte-order mark
// or terminator, whatever the byte order of the machine.
namespace ZUtf16Le {

inline QByteArray Encode(const QString& p_s)
{
    QByteArray hBytes(p_s.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(p_s.utf16(), p_s.size(), hBytes.data());
    return hBytes;
}

// Decodes p_nBytes bytes (an odd last byte is not part of any code unit and is dropped).
inline QString Decode(const char* p_pData, qsizetype p_nBytes)
{
    QString s(p_nBytes / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(p_pData, s.size(), s.data());
    return s;
}

inline QString Decode(const QByteArray& p_hBytes)
{
    return Decode(p_hBytes.constData(), p_hBytes.size());
}

} // namespace ZUtf16Le
