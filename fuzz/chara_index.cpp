// The character index "chara.zdx" read by ZPluginManager::GetCharaIndex. Input: the file.
// The index holds one entry per whole 72 bytes, each the entry those bytes hold, sorted by
// order; every name fits its 32 code units and writes back to an entry that reads the same.
#include "support/ZFuzzSupport.h"

#include "platform/ZPlatform.h"
#include "plugin/ZCharaIndex.h"
#include "plugin/ZPluginManager.h"

#include <QBuffer>

#include <algorithm>

namespace {

bool Before(const ZCharaIndex& a, const ZCharaIndex& b)
{
    // Ties in order fall back to the name, so two lists with the same entries sort to the same
    // sequence even when several entries share an order.
    return a.m_nOrder != b.m_nOrder ? a.m_nOrder < b.m_nOrder : a.m_sName < b.m_sName;
}

QByteArray Written(const ZCharaIndex& p_hEntry)
{
    QBuffer hBuffer;
    hBuffer.open(QIODevice::WriteOnly);
    p_hEntry.WriteBytes(hBuffer);
    return hBuffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    const QByteArray hFile = ZFuzz::Bytes(p_pData, p_nSize);
    ZFuzz::WriteFile(ZPlatform::PluginDirectory() + QStringLiteral("/chara.zdx"), hFile);

    const std::optional<QList<ZCharaIndex>> hIndex = ZPluginManager::GetCharaIndex();
    // An empty or short file must still give a list, of size zero, and not an empty optional.
    ZFUZZ_CHECK(hIndex.has_value());
    // The division drops a trailing partial entry: 174 bytes at 72 each give 2 entries, and the
    // last 30 bytes count for nothing.
    ZFUZZ_CHECK(hIndex->size() == hFile.size() / ZCharaIndex::GetSize());
    for (qsizetype i = 1; i < hIndex->size(); ++i)
        ZFUZZ_CHECK(hIndex->at(i - 1).m_nOrder <= hIndex->at(i).m_nOrder);

    QList<ZCharaIndex> hExpected;
    for (qsizetype i = 0; i < hIndex->size(); ++i) {
        ZCharaIndex hEntry;
        hEntry.SetBytes(hFile, static_cast<qint32>(i * ZCharaIndex::GetSize()));
        hExpected.append(hEntry);
    }
    // The checks leave open how entries of equal order follow each other, so both lists are sorted
    // with Before to line up index by index. The copy is sorted only after the loop above has
    // checked the order as returned.
    QList<ZCharaIndex> hGot = *hIndex;
    std::sort(hGot.begin(), hGot.end(), Before);
    std::sort(hExpected.begin(), hExpected.end(), Before);
    for (qsizetype i = 0; i < hGot.size(); ++i) {
        const ZCharaIndex& hEntry = hGot.at(i);
        ZFUZZ_CHECK(hEntry.m_nOrder == hExpected.at(i).m_nOrder && hEntry.m_sName == hExpected.at(i).m_sName);
        ZFUZZ_CHECK(hEntry.m_sName.size() <= 32);
        const QByteArray hWritten = Written(hEntry);
        ZFUZZ_CHECK(hWritten.size() == ZCharaIndex::GetSize());
        ZCharaIndex hAgain;
        hAgain.SetBytes(hWritten, 0);
        ZFUZZ_CHECK(hAgain.m_nOrder == hEntry.m_nOrder && hAgain.m_sName == hEntry.m_sName);
    }
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    QByteArray hFile;
    int nOrder = 5;
    // The last name has 35 characters, more than the 32 that an entry read back may hold.
    for (const char* szName : {"ZMPPombo.zpl", "ZMPKwirl.zpl", "ZMPSkulkin.zpl", "", "ZMPAVeryLongCharacterModuleName.zpl"}) {
        ZCharaIndex hEntry;
        hEntry.m_sName = QString::fromUtf8(szName);
        hEntry.m_nOrder = nOrder;
        // The orders run 5, -4, 5, -4, 5: negative values, ties and an unsorted file in one seed.
        nOrder = -nOrder + 1;
        hFile += Written(hEntry);
    }
    p_hSeeds.Add(hFile);
    p_hSeeds.Add(hFile.left(72 * 2 + 30));
}
