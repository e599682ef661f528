#pragma once

#include <QString>

#include <array>

// The installation's AES-256 key and CBC initialisation vector.
//
// They live in one key file of 48 bytes (the key, then the vector), created on first use from
// the cryptographic random source and readable and writable by its owner only (mode 0600).
// The file is never rewritten once it exists: every password stored so far depends on it.
class ZCryptoKey
{
public:
    static constexpr int KeySize = 32;
    static constexpr int IVSize = 16;

    // The key of this installation, from the key file in the library directory, loaded (or
    // created) by the first call of the process and kept from then on. Throws ZError when the
    // file can be neither read nor created; the next call tries again.
    static const ZCryptoKey& Installation();

    // Reads the key file at the path, or creates it with fresh random bytes when it does not
    // exist. Of two processes creating it at once, both end up with the one that was stored
    // first. Throws ZError for a file that can't be read or created or that is not 48 bytes long.
    static ZCryptoKey LoadOrCreate(const QString& p_sPath);

    ZCryptoKey(const ZCryptoKey& p_hOther) = default;
    ZCryptoKey& operator=(const ZCryptoKey& p_hOther) = default;
    // Wipes the bytes, so the key does not linger in freed memory.
    ~ZCryptoKey();

    const unsigned char* Key() const { return m_hArrayKey.data(); }
    const unsigned char* IV() const { return m_hArrayIV.data(); }

private:
    ZCryptoKey() = default;

    std::array<unsigned char, KeySize> m_hArrayKey{};
    std::array<unsigned char, IVSize> m_hArrayIV{};
};
