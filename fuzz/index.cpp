// The 472-byte index record and the index files. Input: one byte choosing the case, then the
// bytes of a record or of a whole index file. A record read is written back so that it reads
// the same again, its numbers byte for byte; LoadIndex and LoadHistoryIndex give exactly one
// record per whole 472 bytes of the file, each the record those bytes hold.
#include "support/ZFuzzSupport.h"

#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZError.h"

#include <QDir>

namespace {

void CheckRecord(const QByteArray& p_hBytes)
{
    ZSendRecvIndex hBefore;
    hBefore.m_sFrom = QStringLiteral("before");
    ZSendRecvIndex hRecord = hBefore;
    const qsizetype nOffset = p_hBytes.isEmpty() ? 0 : static_cast<uchar>(p_hBytes[0]) % 8;
    try {
        hRecord.SetFromBytes(p_hBytes, nOffset);
    } catch (const ZError&) {
        ZFUZZ_CHECK(p_hBytes.size() < nOffset + ZSendRecvIndex::GetSize());
        ZFUZZ_CHECK(hRecord == hBefore);
        return;
    }
    const QByteArray hImage = p_hBytes.mid(nOffset, ZSendRecvIndex::GetSize());
    QByteArray hWritten;
    hRecord.WriteBytes(hWritten);
    ZFUZZ_CHECK(hWritten.size() == ZSendRecvIndex::GetSize());
    ZFUZZ_CHECK(hWritten.mid(428) == hImage.mid(428));
    ZSendRecvIndex hAgain;
    hAgain.SetFromBytes(hWritten, 0);
    ZFUZZ_CHECK(hAgain == hRecord);
    // Reading into a record that already holds texts gives the same record.
    ZSendRecvIndex hReused = hRecord;
    hReused.m_sTo = QStringLiteral("x");
    hReused.SetFromBytes(p_hBytes, nOffset);
    ZFUZZ_CHECK(hReused == hRecord);
}

void CheckLoaded(const QByteArray& p_hFile, const std::optional<QList<ZSendRecvIndex>>& p_hLoaded)
{
    ZFUZZ_CHECK(p_hLoaded.has_value());
    ZFUZZ_CHECK(p_hLoaded->size() == p_hFile.size() / ZSendRecvIndex::GetSize());
    for (qsizetype i = 0; i < p_hLoaded->size(); ++i) {
        ZSendRecvIndex hRecord;
        hRecord.SetFromBytes(p_hFile, i * ZSendRecvIndex::GetSize());
        ZFUZZ_CHECK(p_hLoaded->at(i) == hRecord);
    }
}

void CheckList(const QByteArray& p_hFile)
{
    const QString sFolder = ZFuzz::LibraryDirectory() + QStringLiteral("/list");
    ZFuzz::WriteFile(sFolder + QStringLiteral("/zlist.zdx"), p_hFile);
    CheckLoaded(p_hFile, ZSendRecvManager::LoadIndex(sFolder));
}

void CheckHistory(const QByteArray& p_hFile)
{
    ZFuzz::WriteFile(ZSendRecvManager::HistoryDirectory() + QStringLiteral("/zhistory.zdx"), p_hFile);
    CheckLoaded(p_hFile, ZSendRecvManager::LoadHistoryIndex());
}

ZSendRecvIndex SampleRecord(int p_nNumber)
{
    ZSendRecvIndex hRecord;
    hRecord.m_sMsgID = QStringLiteral("id%1").arg(p_nNumber);
    hRecord.m_sFrom = QStringLiteral("Red");
    hRecord.m_sTo = QStringLiteral("Blue、Green");
    hRecord.m_sDate = QStringLiteral("2008/01/15 10:00:00");
    hRecord.m_sFileName = QStringLiteral("200801_00.zxt");
    hRecord.m_sPluginName = QStringLiteral("ZMPPombo.zpl");
    hRecord.m_sAttachDir = QStringLiteral("200801\\20080115\\0000");
    hRecord.m_nBalloonWidth = 300;
    hRecord.m_nBalloonHeight = 200;
    hRecord.m_nFileOffset = 2 + 100 * p_nNumber;
    hRecord.m_nFileSize = 100;
    hRecord.m_nBodyType = 4;
    hRecord.m_nSendRecv = 1;
    hRecord.m_nAddress = 167880896;
    return hRecord;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 1)
        return 0;
    const QByteArray hBytes = ZFuzz::Bytes(p_pData + 1, p_nSize - 1);
    switch (p_pData[0] % 3) {
    case 0: CheckRecord(hBytes); break;
    case 1: CheckList(hBytes); break;
    default: CheckHistory(hBytes); break;
    }
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    QByteArray hOne;
    SampleRecord(0).WriteBytes(hOne);
    p_hSeeds.Add(QByteArray(1, '\0') + QByteArray(1, '\0') + hOne);
    ZSendRecvIndex hLong = SampleRecord(1);
    hLong.m_sTo = QString(100, QChar(u'宛'));
    hLong.m_sFrom = QStringLiteral("😀😀😀😀😀😀😀😀😀");
    QByteArray hList;
    for (int i = 0; i < 3; ++i)
        SampleRecord(i).WriteBytes(hList);
    hLong.WriteBytes(hList);
    p_hSeeds.Add(QByteArray(1, '\1') + hList);
    p_hSeeds.Add(QByteArray(1, '\2') + hList + QByteArray("tail", 4));
}
