// ZSendRecvManager::GetData through a damaged index record and a damaged message file. Input:
// the 472-byte record image, then the file. The file lies where the record points when the
// record names a message file, else in a file it does not name. GetData answers the entry the
// record points to, split at its first empty line, exactly when that entry lies inside a file
// of that name; otherwise it refuses and leaves both outputs as they were.
#include "support/ZFuzzSupport.h"

#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool IsMessageFileName(const QString& p_sName)
{
    static const QRegularExpression s_hPattern(QStringLiteral("^[0-9]{6}_[0-9]{2}\\.zxt$"));
    return s_hPattern.match(p_sName).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < static_cast<size_t>(ZSendRecvIndex::GetSize()))
        return 0;
    const QByteArray hInput = ZFuzz::Bytes(p_pData, p_nSize);
    ZSendRecvIndex hRecord;
    hRecord.SetFromBytes(hInput, 0);
    const QByteArray hFile = hInput.mid(ZSendRecvIndex::GetSize());

    const bool bNamed = IsMessageFileName(hRecord.m_sFileName);
    const QString sName = bNamed ? hRecord.m_sFileName : QStringLiteral("200801_00.zxt");
    const QString sPath = ZSendRecvManager::LogDirectory(hRecord.m_nSendRecv) + QLatin1Char('/') + sName.left(6) +
                          QLatin1Char('/') + sName;
    ZFuzz::WriteFile(sPath, hFile);

    QString sHeader = QStringLiteral("header before");
    QString sBody = QStringLiteral("body before");
    const bool bOk = ZSendRecvManager::GetData(sHeader, sBody, hRecord);
    QFile::remove(sPath); // one file per input, so the run's folder does not grow

    const bool bInside = hRecord.m_nFileOffset >= 0 && hRecord.m_nFileSize >= 0 &&
                         qint64(hRecord.m_nFileOffset) + hRecord.m_nFileSize <= hFile.size();
    ZFUZZ_CHECK(bOk == (bNamed && bInside));
    if (!bOk) {
        ZFUZZ_CHECK(sHeader == QLatin1String("header before") && sBody == QLatin1String("body before"));
        return 0;
    }
    const QString sEntry = ZFuzz::CodeUnits(hFile.mid(hRecord.m_nFileOffset, hRecord.m_nFileSize));
    const qsizetype nEmptyLine = sEntry.indexOf(QStringLiteral("\r\n\r\n"));
    if (nEmptyLine < 0) {
        ZFUZZ_CHECK(sHeader == sEntry && sBody.isEmpty());
    } else {
        ZFUZZ_CHECK(sHeader == sEntry.left(nEmptyLine));
        ZFUZZ_CHECK(sBody == sEntry.mid(nEmptyLine + 4));
    }
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    // Real entries written by the store, with the records that point to them.
    const QStringList hHeaders{QStringLiteral("X-ZMessenger-From: Red (Red)\r\nX-ZMessenger-BodyType: 1\r\n"),
                               QStringLiteral("No empty line"), QStringLiteral("")};
    for (qint32 nSendRecv : {0, 1}) {
        for (const QString& sHeader : hHeaders) {
            ZSendRecvIndex hRecord;
            hRecord.m_nSendRecv = nSendRecv;
            ZSendRecvManager::SaveData(sHeader, QStringLiteral("本文\r\nhello"), hRecord.m_nFileOffset,
                                       hRecord.m_nFileSize, hRecord.m_sFileName, nSendRecv);
            const QString sPath = ZSendRecvManager::LogDirectory(nSendRecv) + QLatin1Char('/') +
                                  hRecord.m_sFileName.left(6) + QLatin1Char('/') + hRecord.m_sFileName;
            QFile hFile(sPath);
            hFile.open(QIODevice::ReadOnly);
            QByteArray hSeed;
            hRecord.WriteBytes(hSeed);
            p_hSeeds.Add(hSeed + hFile.readAll());
        }
    }
}
