/*
 * Wraps POSIX file calls so that the index code gets whole reads and writes or an exception.
 * Opening yields an object that owns the descriptor, and Size, Truncate, WriteAll and Read then
 * work on it until the destructor closes it. Calls interrupted by a signal are repeated in the
 * loops here, and other system errors become a ZError naming the path.
 */
#include "message/ZStoreFile.h"

#include "platform/ZError.h"
#include "platform/ZFileLockWait.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The three texts are filled in by one arg call, so a path that itself contains "%3" is not
// substituted again.
[[noreturn]] void ThrowErrno(const QString& p_sWhat, const QString& p_sPath, int p_nErrno)
{
    throw ZError(QStringLiteral("%1 %2: %3").arg(p_sWhat, p_sPath, QString::fromLocal8Bit(std::strerror(p_nErrno))));
}

int OpenDescriptor(const QString& p_sPath, int p_nFlags)
{
    const QByteArray hPath = QFile::encodeName(p_sPath);
    int nFd;
    do {
        // O_CLOEXEC keeps started programs from inheriting the descriptor; an inherited copy would
        // also keep a flock alive after this object closes.
        nFd = ::open(hPath.constData(), p_nFlags | O_CLOEXEC, 0644);
    } while (nFd < 0 && errno == EINTR);
    return nFd;
}

} // namespace

ZStoreFile ZStoreFile::Open(const QString& p_sPath, int p_nFlags)
{
    const int nFd = OpenDescriptor(p_sPath, p_nFlags);
    if (nFd < 0)
        ThrowErrno(QStringLiteral("Cannot open"), p_sPath, errno);
    return ZStoreFile(nFd, p_sPath);
}

std::optional<ZStoreFile> ZStoreFile::OpenIfExists(const QString& p_sPath, int p_nFlags)
{
    const int nFd = OpenDescriptor(p_sPath, p_nFlags);
    // ENOENT is also the answer when a folder on the path is missing, which is why LoadIndex
    // checks its folder first.
    if (nFd < 0 && errno == ENOENT)
        return std::nullopt;
    if (nFd < 0)
        ThrowErrno(QStringLiteral("Cannot open"), p_sPath, errno);
    return ZStoreFile(nFd, p_sPath);
}

ZStoreFile& ZStoreFile::operator=(ZStoreFile&& p_hOther) noexcept
{
    // Without this test, self-assignment would close the descriptor and then keep its stale
    // number.
    if (this != &p_hOther) {
        if (m_nFd >= 0)
            ::close(m_nFd);
        m_nFd = std::exchange(p_hOther.m_nFd, -1);
        m_sPath = std::move(p_hOther.m_sPath);
    }
    return *this;
}

ZStoreFile::~ZStoreFile()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
}

void ZStoreFile::ThrowSystemError(const QString& p_sWhat) const
{
    // Reads errno at this point, so call it directly after the failing system call.
    ThrowErrno(p_sWhat, m_sPath, errno);
}

qint64 ZStoreFile::Size() const
{
    struct stat hStat{};
    if (::fstat(m_nFd, &hStat) != 0)
        ThrowSystemError(QStringLiteral("Cannot read the size of"));
    // A folder can be opened with O_RDONLY, so this check is what stops one from being read as an
    // index.
    if (!S_ISREG(hStat.st_mode))
        throw ZError(QStringLiteral("%1 is not a plain file.").arg(m_sPath));
    return hStat.st_size;
}

void ZStoreFile::LockExclusive(int p_nTimeoutMs)
{
    switch (ZFileLockWait::Exclusive(m_nFd, p_nTimeoutMs)) {
    case ZFileLockWait::ZResult_Locked:
        return;
    case ZFileLockWait::ZResult_TimedOut:
        throw ZError(QStringLiteral("%1 stayed in use by another writer for %2 ms.").arg(m_sPath).arg(p_nTimeoutMs));
    case ZFileLockWait::ZResult_Failed:
        ThrowSystemError(QStringLiteral("Cannot lock"));
    }
}

void ZStoreFile::WriteAll(const QByteArray& p_hData, qint64 p_nRestoreSize)
{
    const char* pData = p_hData.constData();
    qint64 nLeft = p_hData.size();
    while (nLeft > 0) {
        const ssize_t nWritten = ::write(m_nFd, pData, static_cast<size_t>(nLeft));
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0) {
            // errno is saved before ftruncate can overwrite it. A write of 0 bytes is treated as a
            // full disk, since repeating it might never end.
            const int nError = nWritten < 0 ? errno : ENOSPC;
            // If 200 bytes of a record went in behind 944, the file is cut from 1144 back to 944.
            // A failure of the cut is ignored so that the write error is the one reported.
            [[maybe_unused]] const int nCut = ::ftruncate(m_nFd, p_nRestoreSize);
            ThrowErrno(QStringLiteral("Cannot write"), m_sPath, nError);
        }
        pData += nWritten;
        nLeft -= nWritten;
    }
}

void ZStoreFile::Truncate(qint64 p_nSize)
{
    if (::ftruncate(m_nFd, p_nSize) != 0)
        ThrowSystemError(QStringLiteral("Cannot cut"));
}

QByteArray ZStoreFile::ReadAt(qint64 p_nOffset, qint64 p_nSize) const
{
    QByteArray hData(p_nSize, Qt::Uninitialized);
    qint64 nDone = 0;
    while (nDone < p_nSize) {
        // pread leaves the file position alone, so this does not disturb a sequence of Read calls.
        const ssize_t nRead = ::pread(m_nFd, hData.data() + nDone, static_cast<size_t>(p_nSize - nDone), p_nOffset + nDone);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            ThrowSystemError(QStringLiteral("Cannot read"));
        if (nRead == 0)
            throw ZError(QStringLiteral("%1 ended before %2 bytes at offset %3 were read.").arg(m_sPath).arg(p_nSize).arg(p_nOffset));
        nDone += nRead;
    }
    return hData;
}

qint64 ZStoreFile::Read(char* p_pBuffer, qint64 p_nWanted)
{
    qint64 nDone = 0;
    while (nDone < p_nWanted) {
        const ssize_t nRead = ::read(m_nFd, p_pBuffer + nDone, static_cast<size_t>(p_nWanted - nDone));
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            ThrowSystemError(QStringLiteral("Cannot read"));
        // Unlike ReadAt, the end of the file is no error here; the caller compares the count with
        // what it wanted.
        if (nRead == 0)
            break;
        nDone += nRead;
    }
    return nDone;
}
