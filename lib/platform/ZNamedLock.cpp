#include "platform/ZNamedLock.h"

#include "platform/ZError.h"
#include "platform/ZFileLockWait.h"
#include "platform/ZPlatform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder's mark: its process id, right-aligned in a fixed width so that one pwrite() always
// replaces the whole mark.
constexpr int HolderMarkWidth = 12;

// Longer file names are shortened and completed with a hash (file names end at 255 bytes).
constexpr qsizetype LongestEncodedName = 180;

int OpenLockFile(const QString& p_sPath)
{
    const QByteArray hPath = QFile::encodeName(p_sPath);
    int nFd;
    do {
        nFd = ::open(hPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (nFd < 0 && errno == EINTR);
    return nFd;
}

// Writes the holder's mark: a process id, or 0 for "released". The mark has a fixed width, so
// writing it never changes the file's size.
void WriteHolderMark(int p_nFd, qint64 p_nProcessId)
{
    const QByteArray hMark = QByteArray::number(p_nProcessId).rightJustified(HolderMarkWidth - 1) + '\n';
    ssize_t nWritten;
    do {
        nWritten = ::pwrite(p_nFd, hMark.constData(), static_cast<size_t>(hMark.size()), 0);
    } while (nWritten < 0 && errno == EINTR);
}

QString SystemMessage(const QString& p_sWhat, const QString& p_sPath, int p_nErrno)
{
    return QStringLiteral("%1 %2: %3").arg(p_sWhat, p_sPath, QString::fromLocal8Bit(std::strerror(p_nErrno)));
}

} // namespace

ZNamedLock::ZNamedLock(const QString& p_sName)
    : m_sName(p_sName)
{
    if (p_sName.isEmpty())
        throw ZArgumentError(QStringLiteral("A named lock needs a name."));

    const QString sDirectory = LockDirectory();
    const QString sPath = sDirectory + QLatin1Char('/') + LockFileName(p_sName);
    m_nFd = OpenLockFile(sPath);
    // The directory is made only when it is missing, so that the usual open costs one call.
    if (m_nFd < 0 && errno == ENOENT) {
        if (!QDir().mkpath(sDirectory))
            throw ZError(QStringLiteral("Cannot create the lock directory %1.").arg(sDirectory));
        m_nFd = OpenLockFile(sPath);
    }
    if (m_nFd < 0)
        throw ZError(SystemMessage(QStringLiteral("Cannot open the lock file"), sPath, errno));
}

ZNamedLock::~ZNamedLock()
{
    Release();
    if (m_nFd >= 0)
        ::close(m_nFd);
}

ZNamedLock::ZLockResult ZNamedLock::Wait(int p_nTimeoutMs)
{
    if (m_bHeld)
        return ZLockResult_Acquired;
    m_bAbandoned = false;
    m_nAbandonedHolder = 0;

    switch (ZFileLockWait::Exclusive(m_nFd, p_nTimeoutMs)) {
    case ZFileLockWait::ZResult_Locked:
        break;
    case ZFileLockWait::ZResult_TimedOut:
        return ZLockResult_TimedOut;
    case ZFileLockWait::ZResult_Failed:
        throw ZError(SystemMessage(QStringLiteral("Cannot take the named lock"), m_sName, errno));
    }
    TakeOwnership();
    return m_bAbandoned ? ZLockResult_Abandoned : ZLockResult_Acquired;
}

void ZNamedLock::Release() noexcept
{
    if (!m_bHeld)
        return;
    // Clearing the mark before unlocking is what tells the next holder that this one ended well.
    WriteHolderMark(m_nFd, 0);
    while (::flock(m_nFd, LOCK_UN) < 0 && errno == EINTR) {
    }
    m_bHeld = false;
}

QString ZNamedLock::LockDirectory()
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Lock");
}

QString ZNamedLock::LockFilePath(const QString& p_sName)
{
    return LockDirectory() + QLatin1Char('/') + LockFileName(p_sName);
}

QString ZNamedLock::LockFileName(const QString& p_sName)
{
    const QByteArray hUtf8 = p_sName.toUtf8();
    // Only letters, digits, "_" and "-" stay as they are, so no name can form a path, a hidden
    // file, "." or "..".
    QByteArray hEncoded = hUtf8.toPercentEncoding(QByteArray(), QByteArrayLiteral(".~"));
    if (hEncoded.size() > LongestEncodedName) {
        hEncoded.truncate(LongestEncodedName);
        hEncoded += '~';
        hEncoded += QCryptographicHash::hash(hUtf8, QCryptographicHash::Sha256).toHex();
    }
    return QString::fromLatin1(hEncoded) + QStringLiteral(".lock");
}

void ZNamedLock::TakeOwnership()
{
    m_bHeld = true;
    char szMark[HolderMarkWidth] = {};
    const ssize_t nRead = ::pread(m_nFd, szMark, HolderMarkWidth, 0);
    // A new file has no mark yet. Any mark but "0" (an id, or bytes left by a write cut short)
    // was not cleared by its holder.
    const QByteArray hMark = QByteArray(szMark, std::max<ssize_t>(nRead, 0)).trimmed();
    if (!hMark.isEmpty() && hMark != "0") {
        m_bAbandoned = true;
        m_nAbandonedHolder = hMark.toLongLong();
    }
    // Without its mark the lock still excludes others; only a later abandonment would go
    // unreported, so a failed write does not fail the caller's work.
    WriteHolderMark(m_nFd, static_cast<qint64>(::getpid()));
}
