// SaveData followed by GetData of the same entry, per second, beside raw file operations with
// the same bytes (target: within 1.5x). Two raw loops: the bare minimum on a file whose name is
// known (open for appending, write, close; open, read at the offset, close), and the same steps
// that the store takes (list the month folder, take the writer's lock, read the size before
// appending and before reading). Every loop starts from an empty folder, so the files grow alike.
#include "config/ZTrace.h"
#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A typical received message: a dozen header lines and a short body.
const QString& Header()
{
    static const QString s_sHeader = QStringLiteral(
        "X-ZMessenger-Id: 4711\r\nX-ZMessenger-From: Red (Red)\r\nX-ZMessenger-To: b (Blue), g (Green)\r\n"
        "X-ZMessenger-Size: 300, 200\r\nX-ZMessenger-Plugin: ZMPRufin\r\nX-ZMessenger-Speed: 2\r\n"
        "X-ZMessenger-Hosyu: 0\r\nX-ZMessenger-Date: 2008/01/15 10:20\r\nX-ZMessenger-BodyType: 1\r\n"
        "X-ZMessenger-MsgType: 0\r\n");
    return s_sHeader;
}
const QString& Body()
{
    static const QString s_sBody = QStringLiteral("こんにちは。明日の会議は十時からです。\r\n").repeated(8);
    return s_sBody;
}

// The library directory override points into a fresh temporary directory for one run.
class ScopedLibraryDir
{
public:
    ScopedLibraryDir() { qputenv(ZPlatform::LibraryDirectoryOverrideVariable, m_hDir.path().toLocal8Bit()); }
    ~ScopedLibraryDir() { qunsetenv(ZPlatform::LibraryDirectoryOverrideVariable); }
    QString Path() const { return m_hDir.path(); }

private:
    QTemporaryDir m_hDir;
};

void BM_SaveDataThenGetData(benchmark::State& state)
{
    ZTrace::SetTraceLogLevel(0);
    const ScopedLibraryDir hDir;
    ZSendRecvIndex hIndex;
    hIndex.m_nSendRecv = 1;
    QString sHeader, sBody;
    for (auto _ : state) {
        if (!ZSendRecvManager::SaveData(Header(), Body(), hIndex.m_nFileOffset, hIndex.m_nFileSize, hIndex.m_sFileName, 1)
            || !ZSendRecvManager::GetData(sHeader, sBody, hIndex)) {
            state.SkipWithError("store failed");
            break;
        }
        benchmark::DoNotOptimize(sBody.constData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveDataThenGetData);

QByteArray Entry()
{
    const QString sEntry = Header() + QStringLiteral("\r\n") + Body() + QStringLiteral("\r\n");
    return QByteArray(reinterpret_cast<const char*>(sEntry.utf16()), sEntry.size() * 2);
}

// Appends and reads back p_hEntry through plain system calls; p_bSameSteps adds the store's
// folder listing, lock and size checks.
void RawLoop(benchmark::State& state, bool p_bSameSteps)
{
    const ScopedLibraryDir hDir;
    const QByteArray hEntry = Entry();
    // The folder and file where SaveData puts them, so both walk the same paths.
    const QString sMonth = QStringLiteral("200801");
    const QString sFolder = ZSendRecvManager::LogDirectory(1) + QLatin1Char('/') + sMonth;
    QDir().mkpath(sFolder);
    const QByteArray hFolder = QFile::encodeName(sFolder);
    const QByteArray hPath = hFolder + '/' + sMonth.toLatin1() + "_00.zxt";
    QByteArray hRead(hEntry.size(), Qt::Uninitialized);
    off_t nOffset = 0;
    for (auto _ : state) {
        struct stat hStat{};
        if (p_bSameSteps) {
            DIR* pDir = ::opendir(hFolder.constData());
            while (const dirent* pEntry = ::readdir(pDir))
                benchmark::DoNotOptimize(pEntry->d_name[0]);
            ::closedir(pDir);
        }
        const int nWrite = ::open(hPath.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (p_bSameSteps) {
            ::flock(nWrite, LOCK_EX | LOCK_NB);
            ::fstat(nWrite, &hStat);
        }
        const bool bWritten = ::write(nWrite, hEntry.constData(), hEntry.size()) == hEntry.size();
        ::close(nWrite);
        const int nRead = ::open(hPath.constData(), O_RDONLY | O_CLOEXEC);
        if (p_bSameSteps)
            ::fstat(nRead, &hStat);
        const bool bRead = ::pread(nRead, hRead.data(), hRead.size(), nOffset) == hRead.size();
        ::close(nRead);
        if (!bWritten || !bRead) {
            state.SkipWithError("raw file operations failed");
            break;
        }
        nOffset += hEntry.size();
        benchmark::DoNotOptimize(QString::fromUtf16(reinterpret_cast<const char16_t*>(hRead.constData()), hRead.size() / 2));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RawAppendThenRead(benchmark::State& state) { RawLoop(state, false); }
BENCHMARK(BM_RawAppendThenRead);
void BM_RawSameStepsThenRead(benchmark::State& state) { RawLoop(state, true); }
BENCHMARK(BM_RawSameStepsThenRead);

} // namespace

BENCHMARK_MAIN();
