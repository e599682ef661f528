#include "config/ZTrace.h"

#include "platform/ZCodePage.h"
#include "platform/ZCompositeFormat.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QDir>

#include <cstdio>
#include <fcntl.h>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace {

// The directory setting is a text, so it lives behind a mutex; the level is an atomic in the
// class itself. The clock is replaceable for tests.
std::atomic<ZTrace::Clock> s_fnClock{nullptr};

struct ZTraceDirectory
{
    std::mutex m_hLock;
    QString m_sTraceDirectory;
    QByteArray m_hFilePrefix; // the directory as the system names it, then "/ZM"

    void Set(const QString& p_sDirectory)
    {
        m_sTraceDirectory = p_sDirectory;
        m_hFilePrefix = QFile::encodeName(p_sDirectory) + "/ZM";
    }
};

ZTraceDirectory& Directory()
{
    static ZTraceDirectory s_hDirectory;
    return s_hDirectory;
}

// Serialises the appends of this process, so lines of concurrent threads are never lost.
std::mutex& WriteLock()
{
    static std::mutex s_hLock;
    return s_hLock;
}

const char* Tag(qint32 p_nLevel)
{
    switch (p_nLevel) {
    case 1: return "ERR";
    case 2: return "WRN";
    case 3: return "INF";
    case 4: return "DBG";
    default: return "---";
    }
}

// Appends the bytes with one write; the descriptor is closed on every way out. The directory is
// checked by the open itself: only when it is missing is it created, with its parents.
void AppendToFile(const QString& p_sDirectory, const char* p_szPath, const QByteArray& p_hBytes)
{
    std::lock_guard<std::mutex> guard(WriteLock());
    constexpr int nFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    int fd = ::open(p_szPath, nFlags, 0644);
    if (fd < 0 && errno == ENOENT && QDir().mkpath(p_sDirectory))
        fd = ::open(p_szPath, nFlags, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t nWritten = ::write(fd, p_hBytes.constData(), static_cast<size_t>(p_hBytes.size()));
    ::close(fd);
}

struct ZLocalTime
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
};

// The local time, from the test clock when one is set. localtime_r reads the time zone once per
// process instead of checking it on every call.
ZLocalTime ReadClock()
{
    if (const ZTrace::Clock fnClock = s_fnClock.load(); fnClock != nullptr) {
        const QDateTime dtNow = fnClock();
        const QDate date = dtNow.date();
        const QTime time = dtNow.time();
        return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    }
    const time_t nNow = ::time(nullptr);
    struct tm stTime {};
    ::localtime_r(&nNow, &stTime);
    return {stTime.tm_year + 1900, stTime.tm_mon + 1, stTime.tm_mday, stTime.tm_hour, stTime.tm_min, stTime.tm_sec};
}

// Appends a text in code page 932; ASCII, the usual trace text, goes straight in.
void AppendCp932(QByteArray& p_hLine, const QString& p_sText)
{
    const qsizetype nStart = p_hLine.size();
    p_hLine.resize(nStart + p_sText.size());
    char* pOut = p_hLine.data() + nStart;
    for (const QChar c : p_sText) {
        if (c.unicode() >= 0x80) {
            p_hLine.resize(nStart);
            p_hLine += ZCodePage::ToCp932(p_sText);
            return;
        }
        *pOut++ = char(c.unicode());
    }
}

} // namespace

ZTrace::ZTrace()
{
    SetTraceLogLevel(1);
    std::lock_guard<std::mutex> guard(Directory().m_hLock);
    Directory().Set(QStringLiteral("./Trace"));
}

void ZTrace::SetTraceDirectory(const QString& p_pszDir, const QVariantList&)
{
    if (p_pszDir.isNull())
        throw ZArgumentError(QStringLiteral("The trace directory is absent."));
    if (p_pszDir.contains(QChar(0)))
        throw ZArgumentError(QStringLiteral("The trace directory holds a NUL character."));
    const QString sDirectory = ZPlatform::CombinePath(ZPlatform::LibraryDirectory(), p_pszDir);
    std::lock_guard<std::mutex> guard(Directory().m_hLock);
    Directory().Set(sDirectory);
}

void ZTrace::SetTraceLogLevel(qint32 p_nLevel)
{
    s_nTraceLevel.store(p_nLevel, std::memory_order_relaxed);
}

QString ZTrace::TraceDirectory()
{
    std::lock_guard<std::mutex> guard(Directory().m_hLock);
    return Directory().m_sTraceDirectory;
}

void ZTrace::SetClock(Clock p_fnClock)
{
    s_fnClock.store(p_fnClock);
}

void ZTrace::Trace(qint32 p_nLevel, qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    try {
        // One clock reading names the file and stamps the line, so a line lands in its own day.
        const ZLocalTime stNow = ReadClock();

        QString sDirectory;
        QByteArray hFilePrefix;
        {
            std::lock_guard<std::mutex> guard(Directory().m_hLock);
            sDirectory = Directory().m_sTraceDirectory;
            hFilePrefix = Directory().m_hFilePrefix;
        }
        if (sDirectory.isEmpty())
            return;
        // Each thread builds its lines in buffers of its own, kept from line to line.
        thread_local QByteArray t_hPath;
        thread_local QByteArray t_hLine;
        char szDay[24];
        const int nDay = std::snprintf(szDay, sizeof szDay, "%04d%02d%02d.log", stNow.nYear % 10000, stNow.nMonth, stNow.nDay);
        t_hPath.resize(0);
        t_hPath.append(hFilePrefix).append(szDay, nDay);

        char szPrefix[48];
        const int nHour12 = stNow.nHour % 12 == 0 ? 12 : stNow.nHour % 12;
        const int nPrefix = std::snprintf(szPrefix, sizeof szPrefix, "%04d/%02d/%02d %02d:%02d:%02d,%s,%08x,", stNow.nYear % 10000,
                                          stNow.nMonth, stNow.nDay, nHour12, stNow.nMinute, stNow.nSecond, Tag(p_nLevel),
                                          static_cast<quint32>(p_nNumber));
        t_hLine.resize(0);
        t_hLine.append(szPrefix, nPrefix);
        AppendCp932(t_hLine, ZCompositeFormat::Format(p_sDescription, p_hArrayArg));
        t_hLine.append("\r\n", 2);

        AppendToFile(sDirectory, t_hPath.constData(), t_hLine);
    } catch (...) {
        // A line that cannot be built or written is dropped; tracing never fails its caller.
    }
}
