// ZSendRecvManager::AnalyzeRecvHeader on any header text. Input: the header as UTF-16LE code
// units. A record read has m_nSendRecv 1 and nothing of the storage fields; the header written
// back from it, one line per field, reads to the same record.
#include "support/ZFuzzSupport.h"

#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"

#include <QStringList>

#include <cstdio>

namespace {

// The value goes in unescaped, so it must hold no CR or LF. The target makes sure of that with
// HasLineEnd before it calls HeaderOf.
QString Line(const char* p_szName, const QString& p_sValue)
{
    return QLatin1String(p_szName) + QStringLiteral(": ") + p_sValue + QStringLiteral("\r\n");
}

// Writes only what a header can carry: m_nSendRecv and the storage fields are left out, and the
// target checks those right after the first read. With p_bWithTo false there is no To line, so the
// caller must then expect an empty m_sTo.
QString HeaderOf(const ZSendRecvIndex& p_hRecord, bool p_bWithTo)
{
    QString sHeader = QStringLiteral("Subject: rebuilt\r\n");
    sHeader += Line("X-ZMessenger-Id", p_hRecord.m_sMsgID);
    // The name stands in parentheses after a fixed word, so "Red (home)" is written as "sender
    // (Red (home))" and has to come back with its inner pair whole.
    sHeader += Line("X-ZMessenger-From", QStringLiteral("sender (%1)").arg(p_hRecord.m_sFrom));
    if (p_bWithTo)
        sHeader += Line("X-ZMessenger-To", QStringLiteral("(%1)").arg(p_hRecord.m_sTo));
    sHeader += Line("X-ZMessenger-Size", QStringLiteral("%1, %2").arg(p_hRecord.m_nBalloonWidth).arg(p_hRecord.m_nBalloonHeight));
    sHeader += Line("X-ZMessenger-Plugin", p_hRecord.m_sPluginName);
    sHeader += Line("X-ZMessenger-Speed", QString::number(p_hRecord.m_nSpeed));
    sHeader += Line("X-ZMessenger-Hosyu", QString::number(p_hRecord.m_nCryptMode));
    sHeader += Line("X-ZMessenger-Date", p_hRecord.m_sDate);
    sHeader += Line("X-ZMessenger-BodyType", QString::number(p_hRecord.m_nBodyType));
    sHeader += Line("X-ZMessenger-MsgType", QString::number(p_hRecord.m_nMsgType));
    return sHeader;
}

// The record's fields, for the report of a broken property.
QString Describe(const ZSendRecvIndex& p_hRecord)
{
    // Texts are shown as the hex of their UTF-16 units in memory order, so control characters and
    // lone surrogates stay visible: "A" prints as 4100 on a little-endian machine. An empty text
    // leaves an empty line.
    QStringList hFields;
    for (const QString* pText : {&p_hRecord.m_sMsgID, &p_hRecord.m_sFrom, &p_hRecord.m_sTo, &p_hRecord.m_sPluginName, &p_hRecord.m_sDate})
        hFields.append(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pText->utf16()), pText->size() * 2).toHex()));
    for (qint32 n : {p_hRecord.m_nBalloonWidth, p_hRecord.m_nBalloonHeight, p_hRecord.m_nSpeed, p_hRecord.m_nCryptMode,
                     p_hRecord.m_nBodyType, p_hRecord.m_nMsgType})
        hFields.append(QString::number(n));
    return hFields.join(QLatin1Char('\n'));
}

bool HasLineEnd(const QString& p_s)
{
    return p_s.contains(QLatin1Char('\r')) || p_s.contains(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    const QString sHeader = ZFuzz::CodeUnits(ZFuzz::Bytes(p_pData, p_nSize));
    const std::optional<ZSendRecvIndex> hRecord = ZSendRecvManager::AnalyzeRecvHeader(sHeader);
    // A refused header is an accepted outcome, with no record to check.
    if (!hRecord)
        return 0;
    ZFUZZ_CHECK(hRecord->m_nSendRecv == 1);
    ZFUZZ_CHECK(hRecord->m_sFileName.isEmpty() && hRecord->m_sAttachDir.isEmpty());
    ZFUZZ_CHECK(hRecord->m_nFileOffset == 0 && hRecord->m_nFileSize == 0 && hRecord->m_nAddress == 0);
    // HeaderOf depends on this: a line end inside a value would split its line in two, and the
    // rest could be read as a field of its own.
    for (const QString* pText : {&hRecord->m_sMsgID, &hRecord->m_sFrom, &hRecord->m_sTo, &hRecord->m_sPluginName, &hRecord->m_sDate})
        ZFUZZ_CHECK(!HasLineEnd(*pText));

    // A recipient name holding "," would split into items of its own, so such a To is not written back.
    const bool bWithTo = !hRecord->m_sTo.contains(QLatin1Char(','));
    const std::optional<ZSendRecvIndex> hAgain = ZSendRecvManager::AnalyzeRecvHeader(HeaderOf(*hRecord, bWithTo));
    ZFUZZ_CHECK(hAgain.has_value());
    // Without a To line only m_sTo may differ, by being empty; the other fields still have to
    // match.
    ZSendRecvIndex hExpected = *hRecord;
    if (!bWithTo)
        hExpected.m_sTo = QStringLiteral("");
    if (!(*hAgain == hExpected))
        std::fprintf(stderr, "read back:\n%s\nexpected:\n%s\n", qPrintable(Describe(*hAgain)), qPrintable(Describe(hExpected)));
    ZFUZZ_CHECK(*hAgain == hExpected);
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    ZSendRecvIndex hRecord;
    hRecord.m_sMsgID = QStringLiteral("55C62A19");
    hRecord.m_sFrom = QStringLiteral("Red (home)");
    hRecord.m_sTo = QStringLiteral("Blue");
    hRecord.m_nBalloonWidth = 300;
    hRecord.m_nBalloonHeight = 200;
    hRecord.m_sPluginName = QStringLiteral("ZMPPombo.zpl");
    hRecord.m_nSpeed = 2;
    hRecord.m_nCryptMode = 2;
    hRecord.m_sDate = QStringLiteral("2008/01/15 10:00:00");
    hRecord.m_nBodyType = 4;
    hRecord.m_nMsgType = 1;
    p_hSeeds.Add(ZFuzz::CodeUnitBytes(HeaderOf(hRecord, true)));
    // Covers forms HeaderOf does not write: a field name in lower case, a bare LF and a bare CR as
    // line ends, a size without a height, a negative number between spaces, and a folded line.
    p_hSeeds.Add(ZFuzz::CodeUnitBytes(QStringLiteral("x-zmessenger-to: a (Red), b (Blue), c\nX-ZMessenger-Size: 300\r"
                                                      "X-ZMessenger-Speed:  -7 \r\nFolded:\r\n continued")));
}
