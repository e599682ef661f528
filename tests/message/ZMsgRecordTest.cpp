/*
 * Pins down the byte images of the message records, which have to stay the same for both ends of a
 * connection. Records are turned into bytes and compared with hexadecimal text, then read back
 * with SetBytes. Integers are big-endian while names are UTF-16LE, so both orders occur in one
 * attachment record. Input that is too short or has an impossible length must end in a ZError.
 */
#include "message/ZMsgAttach.h"
#include "message/ZMsgHeader.h"
#include "message/ZMsgMessage.h"
#include "message/ZMsgType.h"
#include "platform/ZError.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* p_szHex)
{
    return QByteArray::fromHex(p_szHex);
}

TEST(MsgRecord, HeaderImageBothWays)
{
    ZMsgHeader stQuit;
    stQuit.m_nType = ZMsgType_Quit;
    stQuit.m_nSize = 8;
    // The type and then the size, four bytes each; the size of 8 is that of the header alone.
    EXPECT_EQ(stQuit.GetBytes(), Hex("0000100500000008"));

    ZMsgHeader stRead;
    stRead.SetBytes(Hex("00001005000000080102")); // a longer array: only the first 8 bytes count
    EXPECT_EQ(stRead.m_nType, ZMsgType_Quit);
    EXPECT_EQ(stRead.m_nSize, 8);

    // Seven bytes are one too few for a header.
    EXPECT_THROW(stRead.SetBytes(Hex("00001005000000")), ZError);
}

TEST(MsgRecord, HeaderWritesBigEndianWhateverTheStreamsByteOrder)
{
    QByteArray hBytes;
    QDataStream hWriter(&hBytes, QIODevice::WriteOnly);
    // The stream is set to the opposite order on purpose: 0x01020304 must still come out as 01 02
    // 03 04.
    hWriter.setByteOrder(QDataStream::LittleEndian);
    ZMsgHeader stHeader{ZMsgType_MSG, 0x01020304};
    stHeader.WriteBytes(hWriter);
    EXPECT_EQ(hBytes, Hex("0000100101020304"));
}

TEST(MsgRecord, MessageImage)
{
    ZMsgMessage stMessage;
    stMessage.m_stMsgHeader = {ZMsgType_MSG, 100};
    // A negative and the largest positive value show that all 32 bits survive; -2 becomes
    // fffffffe.
    stMessage.m_nHeaderSize = -2;
    stMessage.m_nBodySize = 0x7fffffff;
    const QByteArray hImage = stMessage.GetBytes();
    EXPECT_EQ(hImage, Hex("0000100100000064" "fffffffe" "7fffffff"));

    ZMsgMessage stRead;
    // Bytes behind the 16 of the record are ignored, whereas 15 bytes are refused below.
    stRead.SetBytes(hImage + "payload");
    EXPECT_EQ(stRead.m_stMsgHeader.m_nType, ZMsgType_MSG);
    EXPECT_EQ(stRead.m_stMsgHeader.m_nSize, 100);
    EXPECT_EQ(stRead.m_nHeaderSize, -2);
    EXPECT_EQ(stRead.m_nBodySize, 0x7fffffff);
    EXPECT_THROW(stRead.SetBytes(hImage.left(15)), ZError);
}

TEST(MsgRecord, AttachmentNameSlot)
{
    struct Case { QString sName; qint32 nStoredLength; QString sReadBack; };
    const QString s256(256, QChar(u'あ'));
    // The stored length counts bytes, not characters: "plan.txt" has 8 characters and gives 16.
    // The slot holds 512 bytes, so a name of 300 characters is cut to 256.
    const Case cases[] = {
        {QString(), 0, QString()},
        {QStringLiteral("plan.txt"), 16, QStringLiteral("plan.txt")},
        {s256, 512, s256},
        {QString(300, QChar(u'x')), 512, QString(256, QChar(u'x'))},
    };
    for (const Case& c : cases) {
        ZMsgAttach stAttach;
        // The record takes 532 bytes: 8 for the header, 4 for the name length, 512 for the name
        // slot and 4 for each of the two sizes.
        stAttach.m_stMsgHeader = {ZMsgType_ATC, 532 + 10};
        stAttach.m_sFileName = c.sName;
        stAttach.m_nAttachSize = 10;
        stAttach.m_nAttachCryptoSize = 16;
        const QByteArray hImage = stAttach.GetBytes();
        ASSERT_EQ(hImage.size(), ZMsgAttach::GetSize());
        EXPECT_EQ(hImage.mid(8, 4).toHex(), QByteArray::number(c.nStoredLength, 16).rightJustified(8, '0'));
        // Behind the name the slot is zero bytes.
        EXPECT_EQ(hImage.mid(12 + c.nStoredLength, 512 - c.nStoredLength), QByteArray(512 - c.nStoredLength, '\0'));
        // The two sizes start at 8 + 4 + 512 = 524, however short the name is.
        EXPECT_EQ(hImage.mid(524), Hex("0000000a00000010"));

        ZMsgAttach stRead;
        stRead.SetBytes(hImage);
        EXPECT_EQ(stRead.m_sFileName, c.sReadBack);
        EXPECT_EQ(stRead.m_stMsgHeader.m_nSize, 542);
        EXPECT_EQ(stRead.m_nAttachSize, 10);
        EXPECT_EQ(stRead.m_nAttachCryptoSize, 16);
    }
    // The name travels as UTF-16LE.
    ZMsgAttach stAttach;
    stAttach.m_sFileName = QStringLiteral("aé");
    EXPECT_EQ(stAttach.GetBytes().mid(8, 8), Hex("00000004" "6100e900"));
}

TEST(MsgRecord, MalformedAttachmentRecordsAreRefusedAndChangeNothing)
{
    ZMsgAttach stGood;
    stGood.m_stMsgHeader = {ZMsgType_ATC, 600};
    stGood.m_sFileName = QStringLiteral("kept.txt");
    const QByteArray hGood = stGood.GetBytes();

    struct Case { const char* szWhat; QByteArray hBytes; };
    // The name length sits at offset 8, behind the header. The copy keeps hGood intact for the
    // other cases.
    auto withLength = [&](const char* p_szLength) { return QByteArray(hGood).replace(8, 4, Hex(p_szLength)); };
    // 0x202 is 514, one code unit more than the slot holds, and a length of 3 would cut a code
    // unit in half.
    const Case cases[] = {
        {"negative length", withLength("ffffffff")},
        {"length 514", withLength("00000202")},
        {"huge length", withLength("7fffffff")},
        {"odd length", withLength("00000003")},
        {"record cut short", hGood.left(531)},
    };
    for (const Case& c : cases) {
        ZMsgAttach stRead = stGood;
        // The name differs from the one in the bytes, so a partial read before the exception would
        // be noticed.
        stRead.m_sFileName = QStringLiteral("before");
        EXPECT_THROW(stRead.SetBytes(c.hBytes), ZError) << c.szWhat;
        EXPECT_EQ(stRead.m_sFileName, QStringLiteral("before")) << c.szWhat;
    }
}

TEST(MsgRecord, StringSlotAtAnOffset)
{
    QByteArray hBytes("xyz");
    // Append keeps the three bytes already there, so the slot begins at offset 3, which matches no
    // alignment.
    QDataStream hWriter(&hBytes, QIODevice::WriteOnly | QIODevice::Append);
    // The width of 6 bytes has room for three code units, so "abcd" is cut and the stored length
    // is 6.
    ZMsgAttach::WriteBytesLen(hWriter, 6, QStringLiteral("abcd"));
    EXPECT_EQ(hBytes.mid(3), Hex("00000006" "610062006300"));
    EXPECT_EQ(ZMsgAttach::SetFromBytesLen(hBytes, 3, 6), QStringLiteral("abc"));
    // A length that runs past the array is an error, not a read beyond it.
    EXPECT_THROW(ZMsgAttach::SetFromBytesLen(hBytes.left(8), 3, 6), ZError);
    // From offset 8 only 5 of the 13 bytes are left, but the length field and the slot need 10.
    EXPECT_THROW(ZMsgAttach::SetFromBytesLen(hBytes, 8, 6), ZError);
}

TEST(MsgRecord, StringSlotOfOddOrNegativeWidth)
{
    QByteArray hBytes;
    QDataStream hWriter(&hBytes, QIODevice::WriteOnly);
    // An odd slot keeps the first byte of the code unit that does not fit.
    ZMsgAttach::WriteBytesLen(hWriter, 5, QStringLiteral("abc"));
    EXPECT_EQ(hBytes, Hex("00000005" "6100620063"));
    ZMsgAttach::WriteBytesLen(hWriter, 5, QStringLiteral("a"));
    // The first slot took 4 + 5 = 9 bytes. In the second the length is 2 and zero bytes fill the
    // slot up to its width.
    EXPECT_EQ(hBytes.mid(9), Hex("00000002" "6100000000"));
    // A slot cannot be narrower than nothing; nothing is written.
    EXPECT_THROW(ZMsgAttach::WriteBytesLen(hWriter, -1, QStringLiteral("abc")), ZError);
    // Two slots of 9 bytes are all there is, so the refused call did not even write its length
    // field.
    EXPECT_EQ(hBytes.size(), 18);
}

} // namespace
