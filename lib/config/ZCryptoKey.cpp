/*
 * Supplies the key and initialisation vector that an installation encrypts with, kept in a file.
 * Installation() guards a process-wide copy with a lock and fills it through LoadOrCreate(). That
 * reads the file, creates it when absent and reads it again, so the bytes returned come from disk
 * even when another process stored them first. Failures surface as ZError.
 */
#include "config/ZCryptoKey.h"

#include "config/ZCrypto.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QDir>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int FileSize = ZCryptoKey::KeySize + ZCryptoKey::IVSize;

QString SystemError(const QString& p_sWhat, const QString& p_sPath, int p_nErrno)
{
    return QStringLiteral("%1 %2: %3").arg(p_sWhat, p_sPath, QString::fromLocal8Bit(std::strerror(p_nErrno)));
}

// The file's bytes, or nothing when it does not exist.
std::optional<std::array<unsigned char, FileSize>> ReadKeyFile(const QString& p_sPath)
{
    const QByteArray hPath = QFile::encodeName(p_sPath);
    const int fd = ::open(hPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw ZError(SystemError(QStringLiteral("The key file could not be opened:"), p_sPath, errno));
    }
    // One byte more than the key's size is asked for, to tell a long file from a good one.
    std::array<unsigned char, FileSize + 1> hArrayBytes{};
    size_t nTotal = 0;
    int nReadErrno = 0;
    // read() may deliver fewer bytes than asked, so the loop goes on until the end of the file or
    // a full buffer; a call interrupted by a signal (EINTR) is repeated.
    while (nTotal < hArrayBytes.size()) {
        const ssize_t nRead = ::read(fd, hArrayBytes.data() + nTotal, hArrayBytes.size() - nTotal);
        if (nRead > 0)
            nTotal += static_cast<size_t>(nRead);
        else if (nRead == 0)
            break;
        else if (errno != EINTR) {
            // Saved here because close() may change errno.
            nReadErrno = errno;
            break;
        }
    }
    ::close(fd);
    std::array<unsigned char, FileSize> hArrayKey{};
    std::memcpy(hArrayKey.data(), hArrayBytes.data(), FileSize);
    OPENSSL_cleanse(hArrayBytes.data(), hArrayBytes.size());
    if (nReadErrno != 0)
        throw ZError(SystemError(QStringLiteral("The key file could not be read:"), p_sPath, nReadErrno));
    // A file of 47 bytes gives 47 and one of 60 bytes stops at 49, so both differ from 48 and are
    // refused.
    if (nTotal != FileSize)
        throw ZError(QStringLiteral("The key file %1 is damaged: it must hold %2 bytes.").arg(p_sPath).arg(FileSize));
    return hArrayKey;
}

// Writes fresh random bytes to a private temporary file and links it to the key file's name,
// which fails when another process got there first; then that process's file is the key.
void CreateKeyFile(const QString& p_sPath)
{
    const QString sDirectory = QFileInfo(p_sPath).absolutePath();
    if (!QDir().mkpath(sDirectory))
        throw ZError(QStringLiteral("The folder of the key file could not be created: %1").arg(sDirectory));

    std::array<unsigned char, FileSize> hArrayKey{};
    if (RAND_bytes(hArrayKey.data(), FileSize) != 1)
        throw ZError(QStringLiteral("The random source gave no key."));

    // The temporary file sits beside the key file because a hard link can't cross file systems.
    // mkostemp() replaces the X's in place, so hTemplate then holds the real name.
    QByteArray hTemplate = QFile::encodeName(p_sPath) + ".XXXXXX";
    const int fd = ::mkostemp(hTemplate.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) {
        OPENSSL_cleanse(hArrayKey.data(), hArrayKey.size());
        throw ZError(SystemError(QStringLiteral("The key file could not be created:"), p_sPath, errno));
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    // Only bytes that were written in full and flushed get linked below, so the key file's name
    // doesn't appear before its content is complete.
    const bool bWritten = ::write(fd, hArrayKey.data(), FileSize) == FileSize && ::fsync(fd) == 0;
    int nErrno = errno;
    OPENSSL_cleanse(hArrayKey.data(), hArrayKey.size());
    ::close(fd);
    // link() refuses a name that exists, where rename() would replace the file and lose a key
    // already in use.
    const bool bLinked = bWritten && ::link(hTemplate.constData(), QFile::encodeName(p_sPath).constData()) == 0;
    if (bWritten && !bLinked)
        nErrno = errno;
    ::unlink(hTemplate.constData());
    // EEXIST is no failure: LoadOrCreate() then reads the file that the other process linked.
    if (!bLinked && nErrno != EEXIST)
        throw ZError(SystemError(QStringLiteral("The key file could not be created:"), p_sPath, nErrno));
}

} // namespace

ZCryptoKey::~ZCryptoKey()
{
    OPENSSL_cleanse(m_hArrayKey.data(), m_hArrayKey.size());
    OPENSSL_cleanse(m_hArrayIV.data(), m_hArrayIV.size());
}

ZCryptoKey ZCryptoKey::LoadOrCreate(const QString& p_sPath)
{
    std::optional<std::array<unsigned char, FileSize>> hArrayBytes = ReadKeyFile(p_sPath);
    if (!hArrayBytes) {
        CreateKeyFile(p_sPath);
        hArrayBytes = ReadKeyFile(p_sPath);
        if (!hArrayBytes)
            throw ZError(QStringLiteral("The key file %1 vanished right after it was created.").arg(p_sPath));
    }
    ZCryptoKey hKey;
    // Bytes 0 to 31 are the key and bytes 32 to 47 the vector.
    std::memcpy(hKey.m_hArrayKey.data(), hArrayBytes->data(), KeySize);
    std::memcpy(hKey.m_hArrayIV.data(), hArrayBytes->data() + KeySize, IVSize);
    OPENSSL_cleanse(hArrayBytes->data(), hArrayBytes->size());
    return hKey;
}

const ZCryptoKey& ZCryptoKey::Installation()
{
    // Loaded once: every encryption of the process must use the same pair.
    static std::mutex s_hLock;
    static std::optional<ZCryptoKey> s_hKey;
    std::lock_guard<std::mutex> guard(s_hLock);
    // When LoadOrCreate() throws, s_hKey stays empty, which is what makes a later call try again.
    if (!s_hKey)
        s_hKey = LoadOrCreate(ZPlatform::CombinePath(ZPlatform::LibraryDirectory(), ZCrypto::KeyFileName()));
    return *s_hKey;
}
