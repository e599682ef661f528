// Code page 932 both ways. Input: 1 byte choosing the direction, then UTF-16LE code units or
// code page 932 bytes. Encoding keeps one character per character (a surrogate pair is one, a
// lone surrogate is one "?") and ASCII as it is; decoding never gives more characters than
// bytes and never a half surrogate pair.
#include "support/ZFuzzSupport.h"

#include "platform/ZCodePage.h"

#include <QStringList>

namespace {

// The characters of the text: a surrogate pair counts once, a lone surrogate counts once.
QStringList Characters(const QString& p_sText)
{
    QStringList hCharacters;
    for (qsizetype i = 0; i < p_sText.size(); ++i) {
        const bool bPair = p_sText.at(i).isHighSurrogate() && i + 1 < p_sText.size() && p_sText.at(i + 1).isLowSurrogate();
        hCharacters.append(p_sText.mid(i, bPair ? 2 : 1));
        i += bPair ? 1 : 0;
    }
    return hCharacters;
}

void CheckEncode(const QString& p_sText)
{
    const QStringList hCharacters = Characters(p_sText);
    const QStringList hBack = Characters(ZCodePage::FromCp932(ZCodePage::ToCp932(p_sText)));
    ZFUZZ_CHECK(hBack.size() == hCharacters.size());
    for (qsizetype i = 0; i < hCharacters.size(); ++i) {
        const QString& sCharacter = hCharacters.at(i);
        if (sCharacter.size() == 1 && sCharacter.at(0).unicode() < 0x80)
            ZFUZZ_CHECK(hBack.at(i) == sCharacter);
        if (sCharacter.size() == 1 && sCharacter.at(0).isSurrogate())
            ZFUZZ_CHECK(hBack.at(i) == QLatin1String("?"));
    }
}

void CheckDecode(const QByteArray& p_hBytes)
{
    const QString sText = ZCodePage::FromCp932(p_hBytes);
    ZFUZZ_CHECK(sText.size() <= p_hBytes.size());
    for (const QChar c : sText)
        ZFUZZ_CHECK(!c.isSurrogate());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 1)
        return 0;
    const QByteArray hBytes = ZFuzz::Bytes(p_pData + 1, p_nSize - 1);
    if (p_pData[0] & 1)
        CheckDecode(hBytes);
    else
        CheckEncode(ZFuzz::CodeUnits(hBytes));
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    const QString sText = QStringLiteral("ASCII 日本語 ｶﾀｶﾅ ①Ⅻ ~\\ 😀 €");
    p_hSeeds.Add(QByteArray(1, '\0') + ZFuzz::CodeUnitBytes(sText));
    p_hSeeds.Add(QByteArray(1, '\1') + ZCodePage::ToCp932(sText));
    p_hSeeds.Add(QByteArray(1, '\0') + ZFuzz::CodeUnitBytes(QString(QChar(0xD83D)) + QStringLiteral("a") + QChar(0xDE00)));
}
