/*
 * Pins the 472-byte image of a ZSendRecvIndex: seven text slots, each a 4-byte length followed by
 * a fixed number of text bytes, then a 44-byte block of numbers. Most tests fill a record, append
 * its image to a byte array with WriteBytes, and read it back with SetFromBytes at an offset or,
 * for a run of images, with AppendFromImages. Some tests damage a length field in between. The
 * offsets are plain numbers, so a change of layout has to be made here too.
 */
#include "message/ZSendRecvIndex.h"
#include "platform/ZError.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray Image(const ZSendRecvIndex& p_hIndex)
{
    QByteArray hBytes;
    p_hIndex.WriteBytes(hBytes);
    return hBytes;
}

QByteArray Utf16(const QString& p_s)
{
    return QByteArray(reinterpret_cast<const char*>(p_s.utf16()), p_s.size() * 2);
}

// m_sMsgID (16 units) and m_sAttachDir (20 units) fill their slots exactly; the other texts leave
// room, so both kinds of slot are covered.
ZSendRecvIndex FullRecord()
{
    ZSendRecvIndex hIndex;
    hIndex.m_sMsgID = QStringLiteral("0123456789abcdef");
    hIndex.m_sFrom = QStringLiteral("Red");
    hIndex.m_sTo = QStringLiteral("Blue、Green");
    hIndex.m_sDate = QStringLiteral("2008/01/15 10:20:30");
    hIndex.m_sFileName = QStringLiteral("200801_00.zxt");
    hIndex.m_sPluginName = QStringLiteral("ZMPSkulkin");
    hIndex.m_sAttachDir = QStringLiteral("200801\\20080115\\0000");
    hIndex.m_nBalloonWidth = 320;
    hIndex.m_nBalloonHeight = 240;
    hIndex.m_nSpeed = 2;
    hIndex.m_nCryptMode = -2;
    hIndex.m_nFileOffset = 2;
    hIndex.m_nFileSize = 0x12345678;
    hIndex.m_nBodyType = 4;
    hIndex.m_nMsgType = 1;
    hIndex.m_nSendRecv = 1;
    // The first octet sits in the lowest byte: 192 + 168 * 256 + 1 * 65536 + 10 * 16777216, which
    // little-endian storage turns into c0 a8 01 0a.
    hIndex.m_nAddress = 167880896; // 192.168.1.10
    return hIndex;
}

TEST(SendRecvIndex, EmptyRecordIsAllZeroBytes)
{
    const ZSendRecvIndex hEmpty;
    // A default QString is null, and a null text compares equal to an empty one, so only isNull()
    // shows that the record starts with empty texts.
    EXPECT_FALSE(hEmpty.m_sFrom.isNull());
    const QByteArray hBytes = Image(hEmpty);
    EXPECT_EQ(ZSendRecvIndex::GetSize(), 472);
    EXPECT_EQ(hBytes, QByteArray(472, '\0'));
}

TEST(SendRecvIndex, FullRecordPutsEveryFieldAtItsOffset)
{
    const ZSendRecvIndex hIndex = FullRecord();
    const QByteArray hBytes = Image(hIndex);
    ASSERT_EQ(hBytes.size(), 472);

    struct SlotCase { int nOffset; int nCapacity; QString sText; };
    const SlotCase hSlots[] = {
        {0, 32, hIndex.m_sMsgID},     {36, 32, hIndex.m_sFrom},       {72, 128, hIndex.m_sTo},
        {204, 40, hIndex.m_sDate},    {248, 64, hIndex.m_sFileName},  {316, 64, hIndex.m_sPluginName},
        {384, 40, hIndex.m_sAttachDir},
    };
    for (const SlotCase& c : hSlots) {
        const QByteArray hText = Utf16(c.sText);
        // The prefix counts bytes, not characters: "Red" is stored with length 6, and the other 26
        // bytes of its slot are zero.
        EXPECT_EQ(qFromLittleEndian<qint32>(hBytes.constData() + c.nOffset), hText.size()) << c.nOffset;
        const QByteArray hSlot = hBytes.mid(c.nOffset + 4, c.nCapacity);
        EXPECT_EQ(hSlot.left(hText.size()), hText) << c.nOffset;
        EXPECT_EQ(hSlot.mid(hText.size()), QByteArray(c.nCapacity - hText.size(), '\0')) << c.nOffset;
    }

    // Nine 32-bit numbers and a 64-bit address, 9 * 4 + 8 = 44 bytes. 320 is 0x140 and so reads
    // 40010000; -2 in two's complement reads feffffff.
    EXPECT_EQ(hBytes.mid(428, 44), QByteArray::fromHex("40010000" "f0000000" "02000000" "feffffff" "02000000"
                                                        "78563412" "04000000" "01000000" "01000000"
                                                        "c0a8010a00000000"));

    ZSendRecvIndex hRead;
    hRead.SetFromBytes(hBytes, 0);
    EXPECT_EQ(hRead, hIndex);
}

TEST(SendRecvIndex, TextsLongerThanTheirSlotAreCut)
{
    struct Case { QString ZSendRecvIndex::*pField; int nOffset; int nCapacityUnits; };
    const Case cases[] = {
        {&ZSendRecvIndex::m_sMsgID, 0, 16},      {&ZSendRecvIndex::m_sFrom, 36, 16},
        {&ZSendRecvIndex::m_sTo, 72, 64},        {&ZSendRecvIndex::m_sDate, 204, 20},
        {&ZSendRecvIndex::m_sFileName, 248, 32}, {&ZSendRecvIndex::m_sPluginName, 316, 32},
        {&ZSendRecvIndex::m_sAttachDir, 384, 20},
    };
    for (const Case& c : cases) {
        // An exact fit, one unit too many and far too many. 16 + 40 units would take 112 bytes and
        // run over the next slots if they were not cut.
        for (const int nExtra : {0, 1, 40}) {
            QString sText;
            for (int i = 0; i < c.nCapacityUnits + nExtra; ++i)
                sText += QChar(u'あ' + i % 50);
            ZSendRecvIndex hIndex;
            hIndex.*c.pField = sText;
            const QByteArray hBytes = Image(hIndex);
            ASSERT_EQ(hBytes.size(), 472);
            EXPECT_EQ(qFromLittleEndian<qint32>(hBytes.constData() + c.nOffset), c.nCapacityUnits * 2) << c.nOffset;

            ZSendRecvIndex hRead;
            hRead.SetFromBytes(hBytes, 0);
            EXPECT_EQ(hRead.*c.pField, sText.left(c.nCapacityUnits)) << c.nOffset << " +" << nExtra;
        }
    }
}

TEST(SendRecvIndex, DamagedSlotLengthsStayInsideTheirSlot)
{
    // The sender slot is filled with "A" and its neighbour holds "To"; only the length is damaged.
    ZSendRecvIndex hIndex;
    hIndex.m_sFrom = QString(16, QLatin1Char('A'));
    hIndex.m_sTo = QStringLiteral("To");
    const QByteArray hGood = Image(hIndex);

    struct Case { qint32 nStoredLength; int nExpectedUnits; };
    // A length of zero or less reads as empty, an odd one loses its half unit (7 bytes give 3
    // units), and one above 32 is limited to the slot's 16 units. The smallest value is written as
    // a difference because 2147483648 does not fit an int.
    const Case cases[] = {{-1, 0}, {-2147483647 - 1, 0}, {0, 0}, {7, 3}, {33, 16}, {1000, 16}, {2147483647, 16}};
    for (const Case& c : cases) {
        QByteArray hBytes = hGood;
        qToLittleEndian<qint32>(c.nStoredLength, hBytes.data() + 36);
        ZSendRecvIndex hRead;
        hRead.SetFromBytes(hBytes, 0);
        EXPECT_EQ(hRead.m_sFrom, QString(c.nExpectedUnits, QLatin1Char('A'))) << c.nStoredLength;
        // The next slot is found by the fixed slot size, not by the stored length, so damage in
        // m_sFrom must not move m_sTo.
        EXPECT_EQ(hRead.m_sTo, QStringLiteral("To")) << c.nStoredLength;
        EXPECT_EQ(ZSendRecvIndex::SetFromBytesLen(hBytes, 36, 32), hRead.m_sFrom) << c.nStoredLength;
    }
}

TEST(SendRecvIndex, ReadsTheRecordAtAnOffsetAndRefusesBytesOutsideTheArray)
{
    ZSendRecvIndex hFirst;
    hFirst.m_sMsgID = QStringLiteral("first");
    const ZSendRecvIndex hSecond = FullRecord();
    QByteArray hBytes = Image(hFirst);
    hSecond.WriteBytes(hBytes);
    ASSERT_EQ(hBytes.size(), 944);

    ZSendRecvIndex hRead;
    hRead.SetFromBytes(hBytes, 472);
    EXPECT_EQ(hRead, hSecond);

    // One byte before the array, one byte too late for a whole image (944 - 473 = 471), and at the
    // very end.
    for (const qsizetype nOffset : {qsizetype(-1), qsizetype(473), qsizetype(944)}) {
        ZSendRecvIndex hUntouched = hFirst;
        EXPECT_THROW(hUntouched.SetFromBytes(hBytes, nOffset), ZArgumentError) << nOffset;
        EXPECT_EQ(hUntouched, hFirst) << nOffset;
    }
    // A 32-byte slot needs 36 bytes with its length, and only 35 are left here.
    EXPECT_THROW(ZSendRecvIndex::SetFromBytesLen(hBytes, 944 - 35, 32), ZArgumentError);
}

TEST(SendRecvIndex, FillingAUsedRecordTakesEveryTextFromTheBytes)
{
    // Loading fills a copy of the previous record, so texts close to the old ones must not survive.
    struct Case { QString sOld; QString sNew; };
    // Shorter, longer, another last character, emptied, filled and unchanged: a reader that kept
    // the old text after comparing only the length or only the beginning would fail one of these.
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("ab")}, {QStringLiteral("ab"), QStringLiteral("abc")},
        {QStringLiteral("abc"), QStringLiteral("abd")}, {QStringLiteral("x"), QString()},
        {QString(), QStringLiteral("x")},               {QStringLiteral("same"), QStringLiteral("same")},
    };
    for (const Case& c : cases) {
        ZSendRecvIndex hOld = FullRecord();
        hOld.m_sFrom = c.sOld;
        hOld.m_sAttachDir = c.sOld;
        ZSendRecvIndex hNew;
        hNew.m_sFrom = c.sNew;
        hNew.m_sAttachDir = c.sNew;
        ZSendRecvIndex hRead = hOld;
        hRead.SetFromBytes(Image(hNew), 0);
        EXPECT_EQ(hRead, hNew) << c.sOld.toStdString() << " -> " << c.sNew.toStdString();
    }
}

TEST(SendRecvIndex, RecordsAppendedFromARunReadAsEachAlone)
{
    // Neighbouring texts that repeat, differ only at one end, or are empty; the first image of
    // the run is compared with the record already in the list.
    const QStringList hTexts{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("xbd"),
                             QString(), QString(), QStringLiteral("xbd"), QStringLiteral("xbdx"), QString(16, u'漢')};
    QList<ZSendRecvIndex> hRecords{FullRecord()};
    hRecords[0].m_sFrom = hTexts[0];
    QByteArray hRun;
    QList<ZSendRecvIndex> hExpected = hRecords;
    for (int i = 0; i < hTexts.size(); ++i) {
        ZSendRecvIndex hIndex = FullRecord();
        hIndex.m_sFrom = hTexts[i];
        hIndex.m_sAttachDir = hTexts[hTexts.size() - 1 - i];
        hIndex.m_nFileOffset = i;
        hIndex.WriteBytes(hRun);
        hExpected.append(hIndex);
    }
    qToLittleEndian<qint32>(1000, hRun.data() + 472 * 3 + 36); // a damaged length reads as the whole slot
    // Image 3 becomes entry 4, as one record was there before. "xbd" has 3 units, and reading the
    // full 16-unit slot adds 13 zero units of padding.
    hExpected[4].m_sFrom = hTexts[3] + QString(13, QChar(0));
    hRun.append("partial"); // bytes behind the last whole image are left

    ZSendRecvIndex::AppendFromImages(hRun, hRecords);
    ASSERT_EQ(hRecords.size(), hExpected.size());
    for (int i = 0; i < hRecords.size(); ++i) {
        EXPECT_EQ(hRecords[i], hExpected[i]) << i;
        // In the image a full slot is followed by the next slot's length, not by a zero, so the
        // terminator expected here cannot come from the image bytes.
        EXPECT_EQ(hRecords[i].m_sFrom.utf16()[hRecords[i].m_sFrom.size()], 0) << i;
    }

    // The texts share their storage, yet each behaves as a text of its own.
    QString sKept = hRecords[8].m_sFrom;
    // If this text grew or changed in place, it could overwrite its neighbour in the shared block;
    // it has to move to storage of its own first.
    hRecords[7].m_sFrom.append(QStringLiteral("!"));
    hRecords[7].m_sFrom[0] = u'y';
    EXPECT_EQ(hRecords[8].m_sFrom, QStringLiteral("xbdx"));
    EXPECT_EQ(hRecords[7].m_sFrom, QStringLiteral("ybd!"));
    hRecords.clear();
    EXPECT_EQ(sKept, QStringLiteral("xbdx"));
    sKept.append(QStringLiteral("yz")); // the only text left of its block may grow in place
    EXPECT_EQ(sKept, QStringLiteral("xbdxyz"));

    QList<ZSendRecvIndex> hNone;
    ZSendRecvIndex::AppendFromImages(QByteArrayView(hRun.constData(), 471), hNone);
    EXPECT_TRUE(hNone.isEmpty());
}

TEST(SendRecvIndex, StringSlotWrittenAlone)
{
    struct Case { int nMax; QString sText; QByteArray hExpected; };
    // nMax is the capacity in bytes without the length field. "abc" takes 6 bytes and is cut to 4;
    // a capacity of 0 leaves the length field alone.
    const Case cases[] = {
        {4, QString(), QByteArray::fromHex("00000000" "00000000")},
        {4, QStringLiteral("a"), QByteArray::fromHex("02000000" "61000000")},
        {4, QStringLiteral("abc"), QByteArray::fromHex("04000000" "61006200")},
        {0, QStringLiteral("abc"), QByteArray::fromHex("00000000")},
    };
    for (const Case& c : cases) {
        QByteArray hBytes("x");
        ZSendRecvIndex::WriteBytesLen(hBytes, c.nMax, c.sText);
        EXPECT_EQ(hBytes, QByteArray("x") + c.hExpected) << c.nMax << c.sText.toStdString();
        EXPECT_EQ(ZSendRecvIndex::SetFromBytesLen(hBytes, 1, c.nMax), c.sText.left(c.nMax / 2));
    }
    QByteArray hBytes;
    // An odd capacity cannot hold whole UTF-16 units, and it is refused before a byte reaches the
    // array.
    EXPECT_THROW(ZSendRecvIndex::WriteBytesLen(hBytes, 3, QStringLiteral("a")), ZArgumentError);
    EXPECT_TRUE(hBytes.isEmpty());
}

} // namespace
