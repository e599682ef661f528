/*
 * Lays out each frame as one byte block and takes it apart again. The builders encode the texts
 * first, because the 8-byte header in front must already carry the whole size. The readers go the
 * other way: a minimum length check, then the fixed record, then the sizes the record claims
 * against the bytes really there, and last the texts cut out by offset. A frame that fails a check
 * ends in a ZProtocolError before its content is handed out. The functions keep no state between
 * calls.
 */
#include "ZMessengerFrames.h"

#include "ZProtocolError.h"

#include "message/ZMsgAttach.h"
#include "message/ZMsgHeader.h"
#include "message/ZMsgMessage.h"
#include "message/ZMsgType.h"

#include <QtEndian>

namespace {

QByteArray Header(qint32 p_nType, qsizetype p_nSize)
{
    return ZMsgHeader{p_nType, static_cast<qint32>(p_nSize)}.GetBytes();
}

// The frame's header, after checking that the frame holds at least p_nRecord bytes.
ZMsgHeader CheckedHeader(const QByteArray& p_hFrame, qint32 p_nRecord, const char* p_szWhat)
{
    // This check must come before SetBytes and before the readers' fixed offsets, so that neither
    // runs past the end of a short frame.
    if (p_hFrame.size() < p_nRecord)
        throw ZProtocolError(QStringLiteral("The %1 frame is too short.").arg(QLatin1String(p_szWhat)));
    ZMsgHeader stHeader;
    stHeader.SetBytes(p_hFrame);
    return stHeader;
}

} // namespace

QByteArray ZMessengerFrames::EncodeText(const QString& p_sText)
{
    QByteArray hBytes(p_sText.size() * 2, Qt::Uninitialized);
    // The count is in 16-bit units, not bytes: "Hi" is 2 units and fills the 4 bytes reserved
    // above.
    qToLittleEndian<quint16>(p_sText.utf16(), p_sText.size(), hBytes.data());
    return hBytes;
}

QString ZMessengerFrames::DecodeText(const char* p_pData, qsizetype p_nSize)
{
    // An odd count would lose its last byte in the division below: 5 bytes would pass as 2
    // characters.
    if (p_nSize % 2 != 0)
        throw ZProtocolError(QStringLiteral("A text has an odd number of bytes."));
    QString sText(p_nSize / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(p_pData, p_nSize / 2, sText.data());
    return sText;
}

QByteArray ZMessengerFrames::UidFrame(const QString& p_sToken)
{
    const QByteArray hToken = EncodeText(p_sToken);
    // A 32-character token takes 64 bytes, so the header announces 72.
    return Header(ZMsgType_UID, 8 + hToken.size()) + hToken;
}

QByteArray ZMessengerFrames::MessageFrame(const QString& p_sHeader, const QString& p_sBody)
{
    const QByteArray hHeader = EncodeText(p_sHeader);
    const QByteArray hBody = EncodeText(p_sBody);
    ZMsgMessage stMessage;
    // The size covers the whole frame: a header text of 10 characters and a body of 5 give 16 + 20
    // + 10 = 46.
    stMessage.m_stMsgHeader = {ZMsgType_MSG, static_cast<qint32>(MessageOverhead() + hHeader.size() + hBody.size())};
    stMessage.m_nHeaderSize = static_cast<qint32>(hHeader.size());
    stMessage.m_nBodySize = static_cast<qint32>(hBody.size());
    QByteArray hFrame;
    hFrame.reserve(stMessage.m_stMsgHeader.m_nSize);
    hFrame += stMessage.GetBytes();
    hFrame += hHeader;
    hFrame += hBody;
    return hFrame;
}

QByteArray ZMessengerFrames::AttachFrame(const QString& p_sFileName, const QByteArray& p_hContent)
{
    ZMsgAttach stAttach;
    // 100 bytes of content make a frame of 532 + 100 = 632 bytes.
    stAttach.m_stMsgHeader = {ZMsgType_ATC, static_cast<qint32>(AttachOverhead() + p_hContent.size())};
    stAttach.m_sFileName = p_sFileName;
    stAttach.m_nAttachSize = static_cast<qint32>(p_hContent.size());
    // ReadAttach refuses a frame whose two sizes differ, so both must be set to the same value.
    stAttach.m_nAttachCryptoSize = stAttach.m_nAttachSize;
    QByteArray hFrame;
    hFrame.reserve(stAttach.m_stMsgHeader.m_nSize);
    hFrame += stAttach.GetBytes();
    hFrame += p_hContent;
    return hFrame;
}

QByteArray ZMessengerFrames::QuitFrame()
{
    return Header(ZMsgType_Quit, 8);
}

qint32 ZMessengerFrames::Type(const QByteArray& p_hFrame)
{
    return CheckedHeader(p_hFrame, ZMsgHeader::GetSize(), "").m_nType;
}

QString ZMessengerFrames::ReadUid(const QByteArray& p_hFrame)
{
    CheckedHeader(p_hFrame, ZMsgHeader::GetSize(), "UID");
    return DecodeText(p_hFrame.constData() + 8, p_hFrame.size() - 8);
}

void ZMessengerFrames::ReadMessage(const QByteArray& p_hFrame, QString& p_sHeader, QString& p_sBody)
{
    CheckedHeader(p_hFrame, ZMsgMessage::GetSize(), "MSG");
    ZMsgMessage stMessage;
    stMessage.SetBytes(p_hFrame);
    // Widened to 64 bits so that two large sizes from the peer cannot overflow the sum below.
    const qint64 nHeader = stMessage.m_nHeaderSize;
    const qint64 nBody = stMessage.m_nBodySize;
    // The signs need their own test: sizes of -2 and 4 would add up in an 18-byte frame and yet
    // put the body's start inside the record.
    if (nHeader < 0 || nBody < 0 || MessageOverhead() + nHeader + nBody != p_hFrame.size())
        throw ZProtocolError(QStringLiteral("The sizes of the MSG frame do not add up."));
    p_sHeader = DecodeText(p_hFrame.constData() + MessageOverhead(), nHeader);
    p_sBody = DecodeText(p_hFrame.constData() + MessageOverhead() + nHeader, nBody);
}

void ZMessengerFrames::ReadAttach(const QByteArray& p_hFrame, QString& p_sFileName, QByteArray& p_hContent)
{
    CheckedHeader(p_hFrame, ZMsgAttach::GetSize(), "ATC");
    ZMsgAttach stAttach;
    // The record's own exceptions become the protocol error that callers of the readers expect.
    try {
        stAttach.SetBytes(p_hFrame);
    } catch (const std::exception&) {
        throw ZProtocolError(QStringLiteral("The name of the ATC frame is malformed."));
    }
    const qint64 nSize = stAttach.m_nAttachCryptoSize;
    if (nSize < 0 || stAttach.m_nAttachSize != nSize || AttachOverhead() + nSize != p_hFrame.size())
        throw ZProtocolError(QStringLiteral("The sizes of the ATC frame do not add up."));
    p_sFileName = stAttach.m_sFileName;
    p_hContent = p_hFrame.mid(AttachOverhead());
}

QString ZMessengerFrames::ReadReason(const QByteArray& p_hFrame)
{
    CheckedHeader(p_hFrame, ZMsgHeader::GetSize(), "NG");
    // The text has no length field; it is whatever follows the 8 header bytes, and may be empty.
    return DecodeText(p_hFrame.constData() + 8, p_hFrame.size() - 8);
}
