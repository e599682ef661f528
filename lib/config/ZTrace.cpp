#include "config/ZTrace.h"

#include "platform/ZCodePage.h"
#include "platform/ZCompositeFormat.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QDir>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// The two settings of the process. The level is read on every call before anything else, so it
// is a relaxed atomic; the directory is a text and lives behind a mutex.
std::atomic<qint32> s_nTraceLevel{0};
std::atomic<ZTrace::Clock> s_fnClock{nullptr};

struct ZTraceDirectory
{
    std::mutex m_hLock;
    QString m_sTraceDirectory;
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

QLatin1StringView Tag(qint32 p_nLevel)
{
    switch (p_nLevel) {
    case 1: return QLatin1StringView("ERR");
    case 2: return QLatin1StringView("WRN");
    case 3: return QLatin1StringView("INF");
    case 4: return QLatin1StringView("DBG");
    default: return QLatin1StringView("---");
    }
}

// Appends the bytes with one write; the descriptor is closed on every way out.
void AppendToFile(const QString& p_sPath, const QByteArray& p_hBytes)
{
    std::lock_guard<std::mutex> guard(WriteLock());
    const int fd = ::open(QFile::encodeName(p_sPath).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t nWritten = ::write(fd, p_hBytes.constData(), static_cast<size_t>(p_hBytes.size()));
    ::close(fd);
}

} // namespace

ZTrace::ZTrace()
{
    SetTraceLogLevel(1);
    std::lock_guard<std::mutex> guard(Directory().m_hLock);
    Directory().m_sTraceDirectory = QStringLiteral("./Trace");
}

bool ZTrace::IsEnabled(qint32 p_nLevel)
{
    return s_nTraceLevel.load(std::memory_order_relaxed) >= p_nLevel;
}

void ZTrace::TraceDebug(const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(4))
        Trace(4, 0, p_sDescription, p_hArrayArg);
}

void ZTrace::TraceInformation(const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(3))
        Trace(3, 0, p_sDescription, p_hArrayArg);
}

void ZTrace::TraceWarning(qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(2))
        Trace(2, p_nNumber, p_sDescription, p_hArrayArg);
}

void ZTrace::TraceError(qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(1))
        Trace(1, p_nNumber, p_sDescription, p_hArrayArg);
}

void ZTrace::SetTraceDirectory(const QString& p_pszDir, const QVariantList&)
{
    if (p_pszDir.isNull())
        throw ZArgumentError(QStringLiteral("The trace directory is absent."));
    if (p_pszDir.contains(QChar(0)))
        throw ZArgumentError(QStringLiteral("The trace directory holds a NUL character."));
    const QString sDirectory = ZPlatform::CombinePath(ZPlatform::LibraryDirectory(), p_pszDir);
    std::lock_guard<std::mutex> guard(Directory().m_hLock);
    Directory().m_sTraceDirectory = sDirectory;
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

qint32 ZTrace::TraceLogLevel()
{
    return s_nTraceLevel.load(std::memory_order_relaxed);
}

void ZTrace::SetClock(Clock p_fnClock)
{
    s_fnClock.store(p_fnClock);
}

void ZTrace::Trace(qint32 p_nLevel, qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    try {
        // One clock reading names the file and stamps the line, so a line lands in its own day.
        const Clock fnClock = s_fnClock.load();
        const QDateTime dtNow = fnClock != nullptr ? fnClock() : QDateTime::currentDateTime();

        const QString sDirectory = TraceDirectory();
        if (sDirectory.isEmpty())
            return;
        const QString sPath = sDirectory + QStringLiteral("/ZM") + dtNow.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
        if (!QDir(sDirectory).exists() && !QDir().mkpath(sDirectory))
            return;

        QString sLine = ZCompositeFormat::FormatDateTime(dtNow, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        sLine += QLatin1Char(',');
        sLine += Tag(p_nLevel);
        sLine += QLatin1Char(',');
        sLine += QString::number(static_cast<quint32>(p_nNumber), 16).rightJustified(8, QLatin1Char('0'));
        sLine += QLatin1Char(',');
        sLine += ZCompositeFormat::Format(p_sDescription, p_hArrayArg);
        sLine += QLatin1String("\r\n");

        AppendToFile(sPath, ZCodePage::ToCp932(sLine));
    } catch (...) {
        // A line that cannot be built or written is dropped; tracing never fails its caller.
    }
}
