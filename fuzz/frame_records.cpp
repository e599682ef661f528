// SetBytes of the three frame records and the string slot. Input: one byte choosing the
// record, then its bytes. A record read is written back to the same bytes (an attachment's
// name slot up to its length); a refusal leaves every field as it was.
#include "support/ZFuzzSupport.h"

#include "message/ZMsgAttach.h"
#include "message/ZMsgHeader.h"
#include "message/ZMsgMessage.h"
#include "message/ZMsgType.h"
#include "platform/ZError.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

bool Same(const ZMsgHeader& a, const ZMsgHeader& b) { return a.m_nType == b.m_nType && a.m_nSize == b.m_nSize; }

bool Same(const ZMsgAttach& a, const ZMsgAttach& b)
{
    // QString compares a null and an empty text as equal, so isNull is compared too; otherwise a
    // change from one to the other would go unseen.
    return Same(a.m_stMsgHeader, b.m_stMsgHeader) && a.m_sFileName == b.m_sFileName &&
           a.m_sFileName.isNull() == b.m_sFileName.isNull() && a.m_nAttachSize == b.m_nAttachSize &&
           a.m_nAttachCryptoSize == b.m_nAttachCryptoSize;
}

void CheckHeader(const QByteArray& p_hBytes)
{
    // Values set beforehand show whether a refused read has touched a field.
    const ZMsgHeader stBefore{0x5a5a, -77};
    ZMsgHeader stHeader = stBefore;
    try {
        stHeader.SetBytes(p_hBytes);
    } catch (const ZError&) {
        // Too few bytes is the one accepted reason for a refusal: any 8 bytes are a valid header,
        // and bytes after them are ignored.
        ZFUZZ_CHECK(p_hBytes.size() < 8);
        ZFUZZ_CHECK(Same(stHeader, stBefore));
        return;
    }
    ZFUZZ_CHECK(stHeader.GetBytes() == p_hBytes.left(8));
}

void CheckMessage(const QByteArray& p_hBytes)
{
    ZMsgMessage stBefore;
    // Each field gets a different number, so a field overwritten or swapped before the refusal
    // shows.
    stBefore.m_stMsgHeader = {1, 2};
    stBefore.m_nHeaderSize = 3;
    stBefore.m_nBodySize = 4;
    ZMsgMessage stMessage = stBefore;
    try {
        stMessage.SetBytes(p_hBytes);
    } catch (const ZError&) {
        ZFUZZ_CHECK(p_hBytes.size() < 16);
        ZFUZZ_CHECK(Same(stMessage.m_stMsgHeader, stBefore.m_stMsgHeader) && stMessage.m_nHeaderSize == 3 &&
                    stMessage.m_nBodySize == 4);
        return;
    }
    ZFUZZ_CHECK(stMessage.GetBytes() == p_hBytes.left(16));
}

void CheckAttach(const QByteArray& p_hBytes)
{
    ZMsgAttach stBefore;
    stBefore.m_stMsgHeader = {9, 10};
    stBefore.m_sFileName = QStringLiteral("before.txt");
    stBefore.m_nAttachSize = 11;
    stBefore.m_nAttachCryptoSize = 12;
    ZMsgAttach stAttach = stBefore;
    try {
        stAttach.SetBytes(p_hBytes);
    } catch (const ZError&) {
        ZFUZZ_CHECK(Same(stAttach, stBefore));
        // A record of full size may be refused only for its name length, the big-endian number at
        // offset 8. It counts bytes, so it must be even, and it must lie within the 512 bytes of
        // the slot.
        if (p_hBytes.size() >= ZMsgAttach::GetSize()) {
            const qint32 nLength = qFromBigEndian<qint32>(p_hBytes.constData() + 8);
            ZFUZZ_CHECK(nLength < 0 || nLength > 512 || nLength % 2 != 0);
        }
        return;
    }
    ZFUZZ_CHECK(p_hBytes.size() >= ZMsgAttach::GetSize());
    const QByteArray hWritten = stAttach.GetBytes();
    ZFUZZ_CHECK(hWritten.size() == ZMsgAttach::GetSize());
    const qint32 nLength = qFromBigEndian<qint32>(p_hBytes.constData() + 8);
    // Two bytes per UTF-16 code unit: a length of 16 gives a name of 8, such as "plan.txt".
    ZFUZZ_CHECK(stAttach.m_sFileName.size() * 2 == nLength);
    // The name starts at 12 and its slot ends at 524, followed by 8 bytes for the two sizes. With
    // a length of 16, the first 28 bytes must match the input and the next 496 must be zero. The
    // input's own bytes behind the name are not compared, since they may hold anything.
    ZFUZZ_CHECK(hWritten.left(12 + nLength) == p_hBytes.left(12 + nLength));
    ZFUZZ_CHECK(hWritten.mid(12 + nLength, 512 - nLength) == QByteArray(512 - nLength, '\0'));
    ZFUZZ_CHECK(hWritten.mid(524) == p_hBytes.mid(524, 8));
    ZMsgAttach stAgain;
    stAgain.SetBytes(hWritten);
    ZFUZZ_CHECK(Same(stAgain, stAttach));
}

// A slot of p_nMax bytes at an offset; both come from the first bytes of the input.
void CheckSlot(const QByteArray& p_hBytes)
{
    if (p_hBytes.size() < 3)
        return;
    // The offset is 0 to 63 and may lie past the end of the data. The slot size is a multiple of 4
    // up to 1020, so it always holds whole code units.
    const qint32 nOffset = static_cast<uchar>(p_hBytes[0]) % 64;
    const qint32 nMax = static_cast<uchar>(p_hBytes[1]) * 4;
    const QByteArray hData = p_hBytes.mid(2);
    QString sText;
    try {
        sText = ZMsgAttach::SetFromBytesLen(hData, nOffset, nMax);
    } catch (const ZError&) {
        // A refusal is accepted here without asking for its reason; only a successful read is
        // checked further.
        return;
    }
    ZFUZZ_CHECK(sText.size() * 2 <= nMax);
    QByteArray hWritten;
    QDataStream hWriter(&hWritten, QIODevice::WriteOnly);
    ZMsgAttach::WriteBytesLen(hWriter, nMax, sText);
    // The slot is a 4-byte length and then nMax bytes, whatever the length of the text.
    ZFUZZ_CHECK(hWritten.size() == 4 + nMax);
    ZFUZZ_CHECK(ZMsgAttach::SetFromBytesLen(hWritten, 0, nMax) == sText);
    // Only the length and the text are compared, because the input may have any bytes in the rest
    // of the slot.
    ZFUZZ_CHECK(hWritten.left(4 + sText.size() * 2) == hData.mid(nOffset, 4 + sText.size() * 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 1)
        return 0;
    const QByteArray hBytes = ZFuzz::Bytes(p_pData + 1, p_nSize - 1);
    // The remainder gives every first byte a record, so no input is wasted on an unknown choice.
    switch (p_pData[0] % 4) {
    case 0: CheckHeader(hBytes); break;
    case 1: CheckMessage(hBytes); break;
    case 2: CheckAttach(hBytes); break;
    default: CheckSlot(hBytes); break;
    }
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    p_hSeeds.Add(QByteArray(1, '\0') + ZMsgHeader{ZMsgType_Quit, 8}.GetBytes());
    ZMsgMessage stMessage;
    // The size 40 is the 16 bytes of this record plus 10 of header and 14 of body.
    stMessage.m_stMsgHeader = {ZMsgType_MSG, 40};
    stMessage.m_nHeaderSize = 10;
    stMessage.m_nBodySize = 14;
    p_hSeeds.Add(QByteArray(1, '\1') + stMessage.GetBytes());
    // 256 code units fill the 512-byte slot to the end, leaving no padding. The emoji is a
    // surrogate pair, so the last name has 6 code units, or 12 bytes.
    for (const QString& sName : {QStringLiteral("plan.txt"), QString(256, QChar(u'長')), QStringLiteral("😀.png")}) {
        ZMsgAttach stAttach;
        stAttach.m_stMsgHeader = {ZMsgType_ATC, 600};
        stAttach.m_sFileName = sName;
        stAttach.m_nAttachSize = 68;
        stAttach.m_nAttachCryptoSize = 80;
        p_hSeeds.Add(QByteArray(1, '\2') + stAttach.GetBytes());
    }
    QByteArray hSlot;
    QDataStream hWriter(&hSlot, QIODevice::WriteOnly);
    ZMsgAttach::WriteBytesLen(hWriter, 40, QStringLiteral("slot"));
    // The bytes choose the slot check, offset 0 and, as octal 12 is 10, a slot of 10 * 4 = 40
    // bytes, which must match the 40 written above. The explicit length 3 is needed because the
    // text contains a zero byte.
    p_hSeeds.Add(QByteArray("\3\0\12", 3) + hSlot);
}
