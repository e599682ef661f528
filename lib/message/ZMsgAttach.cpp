/*
 * Converts an attachment record to and from its fixed binary layout. Writing appends the frame
 * header, the name slot and the two sizes in order, while reading takes them from fixed offsets.
 * The slot helpers are the counterparts of each other and must be given the same maximum.
 */
#include "message/ZMsgAttach.h"

#include "message/ZNetworkOrder.h"
#include "platform/ZError.h"
#include "platform/ZUtf16Le.h"

QByteArray ZMsgAttach::GetBytes() const
{
    QByteArray hBytes;
    hBytes.reserve(GetSize());
    QDataStream hWriter(&hBytes, QIODevice::WriteOnly);
    m_stMsgHeader.WriteBytes(hWriter);
    // The slot takes 4 + 512 = 516 bytes from offset 8, which puts the next field at 524 whatever
    // the name's length.
    WriteBytesLen(hWriter, FileNameSlotSize, m_sFileName);
    ZNetworkOrder::WriteInt32(hWriter, m_nAttachSize);
    ZNetworkOrder::WriteInt32(hWriter, m_nAttachCryptoSize);
    return hBytes;
}

void ZMsgAttach::SetBytes(const QByteArray& p_hBytes)
{
    ZNetworkOrder::RequireBytes(p_hBytes, 0, GetSize(), "An attachment record");
    // Header and name are read into locals, because reading the name can throw. The fields are
    // assigned only after that.
    ZMsgHeader stHeader;
    stHeader.SetBytes(p_hBytes);
    QString sFileName = SetFromBytesLen(p_hBytes, 8, FileNameSlotSize);
    m_stMsgHeader = stHeader;
    m_sFileName = std::move(sFileName);
    m_nAttachSize = ZNetworkOrder::ReadInt32(p_hBytes, 524);
    m_nAttachCryptoSize = ZNetworkOrder::ReadInt32(p_hBytes, 528);
}

void ZMsgAttach::WriteBytesLen(QDataStream& p_hWriter, qint32 p_nMax, const QString& p_s)
{
    if (p_nMax < 0)
        throw ZArgumentError(QStringLiteral("A string slot cannot hold %1 bytes.").arg(p_nMax));
    // Not initialised, so EncodeInto has to set all p_nMax bytes: the whole buffer is written, not
    // just the text.
    QByteArray hField(p_nMax, Qt::Uninitialized);
    const qint32 nLength = static_cast<qint32>(ZUtf16Le::EncodeInto(hField.data(), p_nMax, p_s));
    ZNetworkOrder::WriteInt32(p_hWriter, nLength);
    ZNetworkOrder::WriteRaw(p_hWriter, hField.constData(), p_nMax);
}

QString ZMsgAttach::SetFromBytesLen(const QByteArray& p_hBytes, qint32 p_nOffset, qint32 p_nMax)
{
    ZNetworkOrder::RequireBytes(p_hBytes, p_nOffset, 4, "A string slot");
    const qint32 nLength = ZNetworkOrder::ReadInt32(p_hBytes, p_nOffset);
    // UTF-16 units are two bytes, so an odd length would cut one in half. "a.txt" is stored with
    // length 10.
    if (nLength < 0 || nLength > p_nMax || nLength % 2 != 0)
        throw ZError(QStringLiteral("The stored string length %1 is not an even number from 0 to %2.").arg(nLength).arg(p_nMax));
    ZNetworkOrder::RequireBytes(p_hBytes, p_nOffset + 4, nLength, "A string slot");
    return ZUtf16Le::Decode(p_hBytes.constData() + p_nOffset + 4, nLength);
}
