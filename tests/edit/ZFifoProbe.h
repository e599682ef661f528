#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that tells whether anything opened it for reading. Opening a FIFO for reading blocks
// until a writer comes; a watcher thread keeps offering one, so a faulty reader does not hang
// the test, and the watcher records that the read end was opened. The reader then reads an
// empty file.
class ZFifoProbe
{
public:
    explicit ZFifoProbe(const QString& p_sPath) : m_sPath(p_sPath)
    {
        m_bMade = ::mkfifo(QFile::encodeName(p_sPath).constData(), 0600) == 0;
        m_hWatcher = std::thread([this] { Watch(); });
    }
    ~ZFifoProbe()
    {
        m_bStop = true;
        m_hWatcher.join();
    }
    ZFifoProbe(const ZFifoProbe&) = delete;
    ZFifoProbe& operator=(const ZFifoProbe&) = delete;

    bool Made() const { return m_bMade; }
    bool Opened() const { return m_bOpened; }
    const QString& Path() const { return m_sPath; }

private:
    void Watch()
    {
        const QByteArray hPath = QFile::encodeName(m_sPath);
        while (!m_bStop) {
            // Succeeds only while a reader has the FIFO open, or waits in its open.
            const int nFd = ::open(hPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (nFd >= 0) {
                m_bOpened = true;
                ::close(nFd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QString m_sPath;
    bool m_bMade = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bOpened{false};
    std::thread m_hWatcher;
};
