#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <optional>
#include <utility>

// One open file of the log store, over a POSIX descriptor that it owns and closes. Every failure
// throws ZError with the system's message and the file's path. Move-only.
class ZStoreFile
{
public:
    // Opens p_sPath with the open() flags p_nFlags (O_CLOEXEC is added; created files get 0644).
    static ZStoreFile Open(const QString& p_sPath, int p_nFlags);
    // Like Open, but a file that does not exist is no failure: the answer is then absent.
    static std::optional<ZStoreFile> OpenIfExists(const QString& p_sPath, int p_nFlags);

    ZStoreFile(ZStoreFile&& p_hOther) noexcept
        : m_nFd(std::exchange(p_hOther.m_nFd, -1)), m_sPath(std::move(p_hOther.m_sPath)) {}
    ZStoreFile& operator=(ZStoreFile&& p_hOther) noexcept;
    ~ZStoreFile();
    ZStoreFile(const ZStoreFile&) = delete;
    ZStoreFile& operator=(const ZStoreFile&) = delete;

    const QString& Path() const { return m_sPath; }
    qint64 Size() const;

    // Waits at most p_nTimeoutMs milliseconds for the exclusive writer's lock on the file
    // (flock), which is freed when the file is closed.
    void LockExclusive(int p_nTimeoutMs);

    // Writes every byte at the current position (the end, for a file opened with O_APPEND). When
    // the write fails part way, the file is cut back to p_nRestoreSize bytes, so no partial entry
    // stays behind.
    void WriteAll(const QByteArray& p_hData, qint64 p_nRestoreSize);
    // Cuts the file to p_nSize bytes.
    void Truncate(qint64 p_nSize);
    // The p_nSize bytes at p_nOffset; the caller has checked that they lie inside the file.
    QByteArray ReadAt(qint64 p_nOffset, qint64 p_nSize) const;
    // Reads up to p_nWanted bytes at the current position into p_pBuffer and returns how many it
    // read: fewer only at the end of the file.
    qint64 Read(char* p_pBuffer, qint64 p_nWanted);

    [[noreturn]] void ThrowSystemError(const QString& p_sWhat) const;

private:
    ZStoreFile(int p_nFd, QString p_sPath) : m_nFd(p_nFd), m_sPath(std::move(p_sPath)) {}

    int m_nFd = -1;
    QString m_sPath;
};
