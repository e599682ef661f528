// ZCrypto::Decrypto on any stored password and any ciphertext. Input: one byte choosing the
// form, then a Base64 text (as Latin-1) or two bytes of offset and size and the ciphertext.
// A refusal leaves the out-argument as it was; a text decrypted encrypts back to a ciphertext
// that decrypts to it again; the three forms agree on the same ciphertext.
#include "support/ZFuzzSupport.h"

#include "config/ZCrypto.h"

namespace {

void CheckBase64(const QByteArray& p_hInput)
{
    const ZCrypto hCrypto;
    const QString sStored = QString::fromLatin1(p_hInput);
    QString sPlain = QStringLiteral("before");
    if (!hCrypto.Decrypto(sPlain, sStored)) {
        ZFUZZ_CHECK(sPlain == QLatin1String("before"));
        return;
    }
    ZFUZZ_CHECK(!sPlain.endsWith(QChar(0)));
    QString sAgain;
    ZFUZZ_CHECK(hCrypto.Encrypto(sAgain, sPlain));
    QString sBack;
    ZFUZZ_CHECK(hCrypto.Decrypto(sBack, sAgain));
    ZFUZZ_CHECK(sBack == sPlain);
}

void CheckBytes(const QByteArray& p_hInput)
{
    if (p_hInput.size() < 2)
        return;
    const ZCrypto hCrypto;
    // Offsets and sizes a little outside the ciphertext are as interesting as those inside it.
    const qint32 nOffset = static_cast<qint8>(p_hInput[0]);
    const qint32 nSize = static_cast<uchar>(p_hInput[1]) - 16;
    const QByteArray hCipher = p_hInput.mid(2);
    QByteArray hPlain("before");
    QString sPlain = QStringLiteral("before");
    const bool bBytes = hCrypto.Decrypto(hPlain, hCipher, nOffset, nSize);
    const bool bText = hCrypto.Decrypto(sPlain, hCipher, nOffset, nSize);
    ZFUZZ_CHECK(bBytes == bText);
    if (!bBytes) {
        ZFUZZ_CHECK(hPlain == "before" && sPlain == QLatin1String("before"));
        return;
    }
    ZFUZZ_CHECK(nOffset >= 0 && nSize > 0 && nSize % 16 == 0 && nOffset + nSize <= hCipher.size());
    ZFUZZ_CHECK(hPlain.size() == nSize);
    QString sFromBase64;
    ZFUZZ_CHECK(hCrypto.Decrypto(sFromBase64, QString::fromLatin1(hCipher.mid(nOffset, nSize).toBase64())));
    ZFUZZ_CHECK(sFromBase64 == sPlain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 1)
        return 0;
    const QByteArray hInput = ZFuzz::Bytes(p_pData + 1, p_nSize - 1);
    if (p_pData[0] & 1)
        CheckBytes(hInput);
    else
        CheckBase64(hInput);
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    const ZCrypto hCrypto;
    for (const QString& sPassword : {QStringLiteral(""), QStringLiteral("secret"), QStringLiteral("パスワード12"),
                                     QString(40, QLatin1Char('x'))}) {
        QString sStored;
        hCrypto.Encrypto(sStored, sPassword);
        p_hSeeds.Add(QByteArray(1, '\0') + sStored.toLatin1());
        QByteArray hCipher;
        hCrypto.Encrypto(hCipher, sPassword);
        p_hSeeds.Add(QByteArray(1, '\1') + QByteArray(1, '\3') + QByteArray(1, char(hCipher.size() + 16)) +
                     QByteArray(3, '\0') + hCipher);
    }
}
