#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// Texts of the frames, records, log files and encrypted passwords are UTF-16 little-endian
// without byte-order mark or terminator, whatever the byte order of the machine.
namespace ZUtf16Le {

inline QByteArray Encode(const QString& p_s)
{
    QByteArray hBytes(p_s.size() * 2, Qt::Uninitialized);
    // An empty text may have no storage at all, and the byte swap must not be handed a null source.
    if (!p_s.isEmpty())
        qToLittleEndian<quint16>(p_s.utf16(), p_s.size(), hBytes.data());
    return hBytes;
}

// Decodes p_nBytes bytes (an odd last byte is not part of any code unit and is dropped).
inline QString Decode(const char* p_pData, qsizetype p_nBytes)
{
    QString s(p_nBytes / 2, Qt::Uninitialized);
    if (!s.isEmpty())
        qFromLittleEndian<quint16>(p_pData, s.size(), s.data());
    return s;
}

inline QString Decode(const QByteArray& p_hBytes)
{
    return Decode(p_hBytes.constData(), p_hBytes.size());
}

// Fills the text field of a fixed-size slot: the encoding of p_s cut to p_nFieldBytes bytes,
// zero bytes behind it. Returns the number of text bytes written, which the slot's length field
// then records. An odd p_nFieldBytes keeps the first byte of the code unit that does not fit.
inline qsizetype EncodeInto(char* p_pField, qsizetype p_nFieldBytes, QStringView p_s)
{
    const qsizetype nBytes = std::min(p_s.size() * 2, p_nFieldBytes);
    if (nBytes >= 2)
        qToLittleEndian<quint16>(p_s.utf16(), nBytes / 2, p_pField);
    if (nBytes % 2 != 0)
        p_pField[nBytes - 1] = char(p_s.at(nBytes / 2).unicode() & 0xff);
    std::memset(p_pField + nBytes, 0, size_t(p_nFieldBytes - nBytes));
    return nBytes;
}

} // namespace ZUtf16Le
