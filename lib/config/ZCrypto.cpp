/*
 * Encrypts and decrypts through one routine, RunCipher, that works on bytes. The text forms are
 * wrapped round the byte forms: a text becomes UTF-16LE bytes, then ciphertext, then, where the
 * result is a text too, Base64; decryption goes back the same way. Each public operation runs in
 * its own guard, so an inner one reports a failure as false and the outer one passes that on.
 * Out-arguments are assigned last, after the steps that can fail.
 */
#include "config/ZCrypto.h"

#include "config/ZCryptoKey.h"
#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "platform/ZError.h"
#include "platform/ZUtf16Le.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace {

constexpr qint32 BlockSize = 16;

// Standard Base64 with "=" padding; blanks and line breaks between the characters are ignored.
QByteArray DecodeBase64(const QString& p_sText)
{
    QByteArray hArrayText;
    hArrayText.reserve(p_sText.size());
    for (const QChar c : p_sText) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        // Needed before the cast to char, which would cut off the high byte: U+0141 would turn
        // into 0x41, the letter "A", and pass as valid Base64.
        if (c.unicode() > 0x7f)
            throw ZError(QStringLiteral("The text is not Base64: it holds a character outside the Base64 alphabet."));
        hArrayText.append(static_cast<char>(c.unicode()));
    }
    // Counted after the blanks are gone: "QUI=" passes, "QUI" without its padding is refused.
    if (hArrayText.size() % 4 != 0)
        throw ZError(QStringLiteral("The text is not Base64: its length is not a multiple of 4."));
    QByteArray::FromBase64Result hResult =
        QByteArray::fromBase64Encoding(hArrayText, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!hResult)
        throw ZError(QStringLiteral("The text is not Base64: it holds a character outside the Base64 alphabet."));
    return std::move(*hResult);
}

// Lets unique_ptr free the context on each way out of RunCipher, the throws included.
struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* p_pContext) const { EVP_CIPHER_CTX_free(p_pContext); }
};

// AES-256-CBC with PKCS#7 padding over the bytes, with the installation's key and vector.
QByteArray RunCipher(bool p_bEncrypt, const char* p_pBytes, qint32 p_nSize)
{
    const ZCryptoKey& hKey = ZCryptoKey::Installation();
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> hContext(EVP_CIPHER_CTX_new());
    if (!hContext || EVP_CipherInit_ex(hContext.get(), EVP_aes_256_cbc(), nullptr, hKey.Key(), hKey.IV(), p_bEncrypt ? 1 : 0) != 1)
        throw ZError(QStringLiteral("The cipher could not be set up."));

    // Encryption can write up to one block more than went in: 20 bytes become 32, within the 36
    // reserved here. The true length is known only after the final step, hence the truncate below.
    QByteArray hArrayOut(p_nSize + BlockSize, Qt::Uninitialized);
    auto* pOut = reinterpret_cast<unsigned char*>(hArrayOut.data());
    int nUpdate = 0;
    int nFinal = 0;
    const bool bOk = EVP_CipherUpdate(hContext.get(), pOut, &nUpdate, reinterpret_cast<const unsigned char*>(p_pBytes), p_nSize) == 1
        && EVP_CipherFinal_ex(hContext.get(), pOut + nUpdate, &nFinal) == 1;
    if (!bOk) {
        // A failed decryption may already have put plain bytes into the buffer, so it is wiped
        // before it is freed.
        OPENSSL_cleanse(hArrayOut.data(), hArrayOut.size());
        throw ZError(p_bEncrypt ? QStringLiteral("The data could not be encrypted.")
                                : QStringLiteral("Padding is invalid and cannot be removed."));
    }
    hArrayOut.truncate(nUpdate + nFinal);
    return hArrayOut;
}

// The text form of decryption: the byte form, then the zero tail cut off in whole characters.
bool DecryptToText(const ZCrypto& p_hCrypto, QString& p_sDesc, const QByteArray& p_hArraySrc, qint32 p_nOffset, qint32 p_nSize)
{
    QByteArray hArrayPlain;
    if (!p_hCrypto.Decrypto(hArrayPlain, p_hArraySrc, p_nOffset, p_nSize))
        return false; // the byte form wrote the error line
    qsizetype nLength = hArrayPlain.size();
    // The byte form fills its buffer with zeros up to the ciphertext's size. "ab" is 61 00 62 00
    // in a buffer of 16 bytes: the loop takes off six zero pairs and stops at 62 00. Going by
    // pairs keeps the zero high byte of the "b".
    while (nLength >= 2 && hArrayPlain.at(nLength - 1) == 0 && hArrayPlain.at(nLength - 2) == 0)
        nLength -= 2;
    p_sDesc = ZUtf16Le::Decode(hArrayPlain.constData(), nLength);
    OPENSSL_cleanse(hArrayPlain.data(), hArrayPlain.size());
    return true;
}

const QString EncryptError = QStringLiteral("暗号化に失敗しました。{0}");
const QString DecryptError = QStringLiteral("復号化に失敗しました。{0}");

void RequireText(const QString& p_sText)
{
    if (p_sText.isNull())
        throw ZArgumentError(QStringLiteral("Value cannot be null. (The text is absent.)"));
}

} // namespace

bool ZCrypto::Encrypto(QString& p_sDesc, const QString& p_sSrc) const
{
    ZTraceScope scope("ZCrypto::Encrypto");
    return ZTraceGuard(EncryptError, [&] {
        // Null is refused, but an empty text is not: its 0 bytes encrypt to one block of padding,
        // 24 characters in Base64.
        RequireText(p_sSrc);
        QByteArray hArrayCipher;
        if (!Encrypto(hArrayCipher, ZUtf16Le::Encode(p_sSrc))) {
            ZTrace::TraceError(0, QStringLiteral("暗号化に失敗しました。"));
            return false;
        }
        p_sDesc = QString::fromLatin1(hArrayCipher.toBase64());
        return true;
    });
}

bool ZCrypto::Encrypto(QByteArray& p_hArrayDesc, const QByteArray& p_hArraySrc) const
{
    ZTraceScope scope("ZCrypto::Encrypto");
    return ZTraceGuard(EncryptError, [&] {
        // Keeps the cast to qint32 below exact and p_nSize + BlockSize in RunCipher from
        // overflowing.
        if (p_hArraySrc.size() > std::numeric_limits<qint32>::max() - BlockSize)
            throw ZArgumentError(QStringLiteral("The data is too large to encrypt."));
        p_hArrayDesc = RunCipher(true, p_hArraySrc.constData(), static_cast<qint32>(p_hArraySrc.size()));
    });
}

bool ZCrypto::Encrypto(QByteArray& p_hArrayDesc, const QString& p_sSrc) const
{
    ZTraceScope scope("ZCrypto::Encrypto");
    return ZTraceGuard(EncryptError, [&] {
        RequireText(p_sSrc);
        return Encrypto(p_hArrayDesc, ZUtf16Le::Encode(p_sSrc));
    });
}

bool ZCrypto::Decrypto(QString& p_sDesc, const QString& p_sSrc) const
{
    ZTraceScope scope("ZCrypto::Decrypto");
    return ZTraceGuard(DecryptError, [&] {
        RequireText(p_sSrc);
        const QByteArray hArrayCipher = DecodeBase64(p_sSrc);
        return DecryptToText(*this, p_sDesc, hArrayCipher, 0, static_cast<qint32>(hArrayCipher.size()));
    });
}

bool ZCrypto::Decrypto(QByteArray& p_hArrayDesc, const QByteArray& p_hArraySrc, qint32 p_nOffset, qint32 p_nSize) const
{
    ZTraceScope scope("ZCrypto::Decrypto");
    return ZTraceGuard(DecryptError, [&] {
        // The sum is taken in 64 bits, because an offset and a size near the qint32 maximum would
        // overflow in 32.
        if (p_nOffset < 0 || p_nSize < 0 || qint64(p_nOffset) + p_nSize > p_hArraySrc.size())
            throw ZArgumentError(QStringLiteral("The offset %1 and size %2 lie outside the %3 bytes given.")
                                     .arg(p_nOffset).arg(p_nSize).arg(p_hArraySrc.size()));
        // PKCS#7 adds at least one byte, so even empty data encrypts to a full block and a size of
        // 0 can't be ciphertext.
        if (p_nSize == 0 || p_nSize % BlockSize != 0)
            throw ZError(QStringLiteral("Length of the data to decrypt is invalid: %1 bytes is not a whole number of %2-byte blocks.")
                             .arg(p_nSize).arg(BlockSize));
        QByteArray hArrayPlain = RunCipher(false, p_hArraySrc.constData() + p_nOffset, p_nSize);
        // The result keeps the ciphertext's size: 20 plain bytes come out of 32 and are followed
        // by 12 zeros, so the size does not tell the plain length.
        QByteArray hArrayBuffer(p_nSize, '\0');
        std::copy(hArrayPlain.cbegin(), hArrayPlain.cend(), hArrayBuffer.begin());
        OPENSSL_cleanse(hArrayPlain.data(), hArrayPlain.size());
        p_hArrayDesc = hArrayBuffer;
    });
}

bool ZCrypto::Decrypto(QString& p_sDesc, const QByteArray& p_hArraySrc, qint32 p_nOffset, qint32 p_nSize) const
{
    ZTraceScope scope("ZCrypto::Decrypto");
    return ZTraceGuard(DecryptError, [&] { return DecryptToText(*this, p_sDesc, p_hArraySrc, p_nOffset, p_nSize); });
}
