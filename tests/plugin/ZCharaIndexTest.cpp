/*
 * Checks the binary records of the character and ASCII art indexes, the order comparison, and the
 * loading of chara.zdx through ZPluginManager. A character record has 72 bytes: a 4-byte name
 * length, 64 bytes of name and a 4-byte order. The record tests work on byte arrays in memory,
 * while the file tests put such arrays on disk in the fixture's plug-in directory and also check
 * the trace. A missing file counts as an empty index, whereas one that cannot be read gives no
 * index and one error line.
 */
#include "plugin/ZAsciiArtIndex.h"
#include "plugin/ZCharaIndex.h"
#include "plugin/ZCharaOrderComparer.h"
#include "plugin/ZPluginManager.h"

#include "platform/ZError.h"
#include "plugin/ZPluginTestFixture.h"

#include <QBuffer>
#include <QtEndian>

#include <climits>
#include <functional>

namespace {

QByteArray Record(const QString& p_sName, qint32 p_nOrder)
{
    ZCharaIndex hIndex;
    hIndex.m_sName = p_sName;
    hIndex.m_nOrder = p_nOrder;
    QBuffer hBuffer;
    hBuffer.open(QIODevice::WriteOnly);
    hIndex.WriteBytes(hBuffer);
    return hBuffer.data();
}

ZCharaIndex Read(const QByteArray& p_hBytes, qint32 p_nOffset = 0)
{
    ZCharaIndex hIndex;
    hIndex.SetBytes(p_hBytes, p_nOffset);
    return hIndex;
}

qint32 LengthField(const QByteArray& p_hRecord) { return qFromLittleEndian<qint32>(p_hRecord.constData()); }

TEST(CharaIndexRecord, WritesAndReadsBackItsLayout)
{
    const QString s40 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    const QString sSplitPair = QString(31, QLatin1Char('x')) + QStringLiteral("😀");
    struct Case { QString sName; qint32 nOrder; qint32 nLength; QString sReadBack; };
    // nLength is in bytes: 12 characters give 24. The 40 letters are cut to 32 units, or 64 bytes.
    // sSplitPair has 31 + 2 units, so a plain cut at 32 would keep half an emoji; 31 units, or 62
    // bytes, remain.
    const Case cases[] = {
        {QString(), 0, 0, QString()},
        {QStringLiteral("ZMPPombo.zpl"), -7, 24, QStringLiteral("ZMPPombo.zpl")},
        {QString(32, QChar(0x30AD)), INT_MAX, 64, QString(32, QChar(0x30AD))},
        {s40, INT_MIN, 64, s40.left(32)},
        // Cut between the halves of a surrogate pair, the whole character goes.
        {sSplitPair, 1, 62, sSplitPair.left(31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName.toStdString());
        const QByteArray hRecord = Record(c.sName, c.nOrder);
        ASSERT_EQ(hRecord.size(), ZCharaIndex::GetSize());
        EXPECT_EQ(LengthField(hRecord), c.nLength);
        EXPECT_EQ(hRecord.mid(4 + c.nLength, 64 - c.nLength), QByteArray(64 - c.nLength, '\0'));
        EXPECT_EQ(qFromLittleEndian<qint32>(hRecord.constData() + 68), c.nOrder);

        const ZCharaIndex hRead = Read(hRecord);
        EXPECT_EQ(hRead.m_sName, c.sReadBack);
        EXPECT_EQ(hRead.m_nOrder, c.nOrder);
    }
}

TEST(CharaIndexRecord, ADamagedLengthReadsNothingBeyondTheRecord)
{
    // Two records side by side; the first one's length field is overwritten.
    struct Case { qint32 nLength; QString sName; };
    // A length outside 0 to 64 is ignored: the whole name field is read and the name ends where
    // the zero padding starts. 5 is within the range and gives two whole units, "ZM".
    const Case cases[] = {
        {-1, QStringLiteral("ZMPKwirl.zpl")},
        {INT_MIN, QStringLiteral("ZMPKwirl.zpl")},
        {65, QStringLiteral("ZMPKwirl.zpl")},
        {INT_MAX, QStringLiteral("ZMPKwirl.zpl")},
        {5, QStringLiteral("ZM")}, // an odd length drops the incomplete code unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLength);
        // The second record gives a reader that believes the damaged length real bytes to pick up,
        // so an overrun would show in the name.
        QByteArray hBytes = Record(QStringLiteral("ZMPKwirl.zpl"), 3) + Record(QStringLiteral("ZMPNext.zpl"), 4);
        qToLittleEndian(c.nLength, hBytes.data());
        const ZCharaIndex hRead = Read(hBytes);
        EXPECT_EQ(hRead.m_sName, c.sName);
        EXPECT_EQ(hRead.m_nOrder, 3);
    }

    // A full field with a damaged length is read whole.
    QByteArray hFull = Record(QString(32, QLatin1Char('q')), 0);
    // A full field has no zero to end the name, so the field's own size has to stop the read after
    // 32 units.
    qToLittleEndian(qint32(-4), hFull.data());
    EXPECT_EQ(Read(hFull).m_sName, QString(32, QLatin1Char('q')));
}

TEST(CharaIndexRecord, RefusesToReadOutsideTheBuffer)
{
    const QByteArray hRecord = Record(QStringLiteral("ZMPPombo.zpl"), 1);
    // Before the buffer, one byte short of a record (71 left), and at its end.
    for (qint32 nOffset : {-1, 1, 72})
        EXPECT_THROW(Read(hRecord, nOffset), ZArgumentError) << nOffset;
    EXPECT_EQ(Read(QByteArray(8, 'z') + hRecord, 8).m_sName, QStringLiteral("ZMPPombo.zpl"));
}

TEST(CharaIndexRecord, WritingToAFullDeviceIsAnError)
{
    QBuffer hBuffer;
    // A device opened only for reading refuses the write, which stands in for a full one.
    hBuffer.open(QIODevice::ReadOnly);
    ZCharaIndex hIndex;
    EXPECT_THROW(hIndex.WriteBytes(hBuffer), ZError);
}

TEST(CharaOrderComparer, OrdersTheWholeRangeWithoutOverflow)
{
    // Subtracting the orders would fail at the ends of the range: INT_MIN - INT_MAX does not fit
    // 32 bits and would wrap to 1, the wrong sign.
    auto index = [](qint32 n) { ZCharaIndex h; h.m_nOrder = n; return h; };
    const ZCharaOrderComparer hCompare;
    EXPECT_LT(hCompare.Compare(index(INT_MIN), index(INT_MAX)), 0);
    EXPECT_GT(hCompare.Compare(index(INT_MAX), index(INT_MIN)), 0);
    EXPECT_EQ(hCompare.Compare(index(-3), index(-3)), 0);
    EXPECT_LT(hCompare.Compare(index(-1), index(3)), 0);
}

TEST(AsciiArtIndexRecord, WritesAndReadsBackItsLayout)
{
    ZAsciiArtIndex hIndex;
    hIndex.m_sName = QStringLiteral("ねこ");
    // 40 characters are cut to 32, so the second length field, at 4 + 64 = 68, holds 64 bytes.
    hIndex.m_sFileName = QString(40, QLatin1Char('f'));
    QBuffer hBuffer;
    hBuffer.open(QIODevice::WriteOnly);
    hIndex.WriteBytes(hBuffer);
    const QByteArray hRecord = hBuffer.data();

    ASSERT_EQ(hRecord.size(), ZAsciiArtIndex::GetSize());
    EXPECT_EQ(LengthField(hRecord), 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(hRecord.constData() + 68), 64);

    ZAsciiArtIndex hRead;
    hRead.SetBytes(hRecord, 0);
    EXPECT_EQ(hRead.m_sName, QStringLiteral("ねこ"));
    EXPECT_EQ(hRead.m_sFileName, QString(32, QLatin1Char('f')));
    EXPECT_THROW(hRead.SetBytes(hRecord, 1), ZArgumentError);
}

class CharaIndexFileTest : public ZPluginTestFixture
{
protected:
    // Opening for writing truncates, so a later call replaces the earlier index. The file is
    // closed on return, which puts the bytes on disk before GetCharaIndex reads them. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void WriteIndex(const QByteArray& p_hBytes)
    {
        QFile hFile(ZPlatform::PluginDirectory() + QStringLiteral("/chara.zdx"));
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly));
        hFile.write(p_hBytes);
    }
};

TEST_F(CharaIndexFileTest, CountsWholeRecordsOnly)
{
    const QByteArray hTwo = Record(QStringLiteral("ZMPPombo.zpl"), 1) + Record(QStringLiteral("ZMPKwirl.zpl"), 2);
    struct Case { int nBytes; qsizetype nRecords; };
    // 143 bytes are one short of two records, so only the first counts. The incomplete rest is
    // dropped without a reported line.
    for (const Case c : {Case{0, 0}, Case{71, 0}, Case{72, 1}, Case{143, 1}, Case{144, 2}}) {
        SCOPED_TRACE(c.nBytes);
        WriteIndex(hTwo.left(c.nBytes));
        const auto hIndex = ZPluginManager::GetCharaIndex();
        ASSERT_TRUE(hIndex.has_value());
        EXPECT_EQ(hIndex->size(), c.nRecords);
    }
    EXPECT_TRUE(ReportedLines().isEmpty());
}

TEST_F(CharaIndexFileTest, ComesBackInDisplayOrderWithStartAndEndTraced)
{
    // The records are written out of order, so the sorted result cannot be just the file's order.
    WriteIndex(Record(QStringLiteral("five.zpl"), 5) + Record(QStringLiteral("minus.zpl"), -1)
               + Record(QStringLiteral("three.zpl"), 3));
    const auto hIndex = ZPluginManager::GetCharaIndex();
    ASSERT_TRUE(hIndex.has_value());
    QStringList hNames;
    for (const ZCharaIndex& h : *hIndex)
        hNames << QStringLiteral("%1:%2").arg(h.m_sName).arg(h.m_nOrder);
    EXPECT_EQ(hNames, QStringList({QStringLiteral("minus.zpl:-1"), QStringLiteral("three.zpl:3"), QStringLiteral("five.zpl:5")}));
    EXPECT_EQ(TraceLines(), QStringList({QStringLiteral("DBG,00000000,ZPluginManager::GetCharaIndex start"),
                                         QStringLiteral("DBG,00000000,ZPluginManager::GetCharaIndex end")}));
}

TEST_F(CharaIndexFileTest, AMissingFileIsAnEmptyIndex)
{
    // Only the file is absent here; a missing plug-in directory is an error, as the next test
    // shows.
    const auto hIndex = ZPluginManager::GetCharaIndex();
    ASSERT_TRUE(hIndex.has_value());
    EXPECT_TRUE(hIndex->isEmpty());
    EXPECT_TRUE(ReportedLines().isEmpty());
}

TEST_F(CharaIndexFileTest, AnUnreadableIndexIsNoIndexAndAnErrorLine)
{
    const QString sError = QStringLiteral("ERR,00000000,キャラクタープラグインインデックスの取得でエラーが発生しました。");
    struct Case { const char* szWhat; std::function<void()> fnBreak; };
    const Case cases[] = {
        {"plug-in directory missing", [] { QDir(ZPlatform::PluginDirectory()).removeRecursively(); }},
        {"index is a directory", [] { QDir().mkpath(ZPlatform::PluginDirectory() + QStringLiteral("/chara.zdx")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Each case damages the library directory, so each gets a fresh one. The trace is then
        // pointed at the fixture's directory, outside the one being broken.
        ZTempLibraryDir hDir;
        ZTrace::SetTraceDirectory(m_dir.filePath(QStringLiteral("Trace")));
        c.fnBreak();
        // Lines reported by an earlier case may still be in the log, so only those added from here
        // on are checked.
        const int nBefore = ReportedLines().size();

        EXPECT_FALSE(ZPluginManager::GetCharaIndex().has_value());
        const QStringList hLines = ReportedLines().mid(nBefore);
        ASSERT_EQ(hLines.size(), 1);
        EXPECT_TRUE(hLines[0].startsWith(sError)) << hLines[0].toStdString();
        // The fixed text has to be followed by the reason for the failure, whose wording is left
        // open.
        EXPECT_GT(hLines[0].size(), sError.size()) << "the failure's message is missing";
    }
}

} // namespace
