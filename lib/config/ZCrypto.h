#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>
#include <QString>

// Encryption of the passwords kept in the settings files: AES-256 in CBC mode with PKCS#7
// padding, over the UTF-16LE bytes of a text, stored as standard Base64.
//
// One key and one initialisation vector serve the whole installation, so what one run stores
// any later run reads. They are not built in: the first use generates them from a
// cryptographic random source and keeps them in "ZMessenger.key" beside the system profile,
// readable by its owner only; every later use of the process reuses what was loaded.
// Neither a password nor the key is ever traced.
//
// Every operation returns true on success; on failure it writes one error line (number 0),
// returns false and leaves its out-argument untouched. A null QString is an absent text and
// fails. The object holds nothing; create one per use, on any thread.
class ZM_EXPORT ZCrypto
{
public:
    ZCrypto() = default;

    // Base64 of the ciphertext of the text.
    bool Encrypto(QString& p_sDesc, const QString& p_sSrc) const;
    // The ciphertext of all the bytes: 16 * (n / 16 + 1) bytes for n bytes.
    bool Encrypto(QByteArray& p_hArrayDesc, const QByteArray& p_hArraySrc) const;
    // The ciphertext of the text's UTF-16LE bytes.
    bool Encrypto(QByteArray& p_hArrayDesc, const QString& p_sSrc) const;

    // The text whose encryption p_sSrc (Base64) is. NUL characters at its end are dropped.
    bool Decrypto(QString& p_sDesc, const QString& p_sSrc) const;
    // A buffer of p_nSize bytes: the plaintext of the p_nSize bytes at p_nOffset, then zeros.
    bool Decrypto(QByteArray& p_hArrayDesc, const QByteArray& p_hArraySrc, qint32 p_nOffset, qint32 p_nSize) const;
    // The text whose ciphertext lies at p_nOffset; NUL characters at its end are dropped.
    bool Decrypto(QString& p_sDesc, const QByteArray& p_hArraySrc, qint32 p_nOffset, qint32 p_nSize) const;

    // The name of the key file in the library directory.
    static QString KeyFileName() { return QStringLiteral("ZMessenger.key"); }
};
