// Appending records to a month's send list, beside a plain loop of the same file operations
// (folder test, lock file, list file) in the same run; target: within 1.5x. A bare append
// without any lock is shown for comparison.
// Loading a list of 100 000 records, beside reading the same file whole; target: within 1.5x,
// and memory while loading no more than twice the file's size (the "peak_per_file_byte"
// counter: growth of the resident set at its peak, divided by the file's length).
// Loading lists of 10 000, 100 000 and 1 000 000 records whose texts all differ, beside two
// baselines: reading the file into a fresh buffer (which pays the page faults of new memory) and
// into a buffer already in place (warm); target: at most 2x the warm read, and linear.
#include "message/ZSendRecvManager.h"
#include "platform/ZPlatform.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int LoadRecords = 100000;

// Records as a month's list holds them: one sender and message file, a few recipient lines,
// every message with an identifier and a date of its own, some with attachments.
ZSendRecvIndex SampleRecord(int p_n)
{
    static const QString s_hTo[] = {QStringLiteral("Blue"), QStringLiteral("Blue、Green、Yellow"), QStringLiteral("Green")};
    ZSendRecvIndex hIndex;
    hIndex.m_sMsgID = QStringLiteral("%1").arg(p_n * 2654435761u, 16, 16, QLatin1Char('0'));
    hIndex.m_sFrom = QStringLiteral("Red");
    hIndex.m_sTo = s_hTo[p_n % 3];
    hIndex.m_sDate = QDateTime(QDate(2008, 1, 1), QTime(0, 0)).addSecs(p_n * 7).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    hIndex.m_sFileName = QStringLiteral("200801_0%1.zxt").arg(p_n / 40000);
    hIndex.m_sPluginName = QStringLiteral("ZMPSkulkin");
    if (p_n % 4 == 0)
        hIndex.m_sAttachDir = QStringLiteral("200801\\20080115\\%1").arg(p_n % 10000, 4, 10, QLatin1Char('0'));
    hIndex.m_nBalloonWidth = 320;
    hIndex.m_nBalloonHeight = 240;
    hIndex.m_nFileOffset = p_n * 100;
    hIndex.m_nFileSize = 100;
    return hIndex;
}

// A library directory of its own for one benchmark.
class BenchLibraryDir
{
public:
    BenchLibraryDir() { qputenv(ZPlatform::LibraryDirectoryOverrideVariable, m_dir.path().toLocal8Bit()); }
    ~BenchLibraryDir() { qunsetenv(ZPlatform::LibraryDirectoryOverrideVariable); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

long StatusKilobytes(const char* p_szField)
{
    std::ifstream hStatus("/proc/self/status");
    std::string sLine;
    const std::string sField = p_szField;
    while (std::getline(hStatus, sLine))
        if (sLine.compare(0, sField.size(), sField) == 0)
            return std::stol(sLine.substr(sField.size() + 1));
    return 0;
}

void ResetPeakResidentSet()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_AppendIndex(benchmark::State& state)
{
    BenchLibraryDir hDir;
    const ZSendRecvIndex hIndex = SampleRecord(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZSendRecvManager::AppendIndex(hIndex, QString(), QString()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendIndex);

// The file operations of one append done directly: the folder test, the lock file opened,
// locked and marked, the list opened, its size read, the record written, the mark cleared, the
// lock given up.
void BM_PlainAppendLoop(benchmark::State& state)
{
    BenchLibraryDir hDir;
    const QString sFolder = ZPlatform::UserDataDirectory() + QStringLiteral("/Root/Send/")
        + QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QByteArray hPath = QFile::encodeName(sFolder + QStringLiteral("/zlist.zdx"));
    const QString sLockFolder = ZPlatform::UserDataDirectory() + QStringLiteral("/Lock");
    QDir().mkpath(sLockFolder);
    const QByteArray hLockPath = QFile::encodeName(sLockFolder + QStringLiteral("/plain.lock"));
    QByteArray hImage;
    SampleRecord(1).WriteBytes(hImage);
    char szMark[12];
    for (auto _ : state) {
        QDir().mkpath(sFolder);
        const int nLock = ::open(hLockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ::flock(nLock, LOCK_EX | LOCK_NB);
        benchmark::DoNotOptimize(::pread(nLock, szMark, sizeof szMark, 0));
        benchmark::DoNotOptimize(::pwrite(nLock, "      12345\n", 12, 0));
        const int nFd = ::open(hPath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        struct stat hStat{};
        ::fstat(nFd, &hStat);
        benchmark::DoNotOptimize(::pwrite(nFd, hImage.constData(), static_cast<size_t>(hImage.size()), hStat.st_size));
        ::close(nFd);
        benchmark::DoNotOptimize(::pwrite(nLock, "          0\n", 12, 0));
        ::flock(nLock, LOCK_UN);
        ::close(nLock);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainAppendLoop);

// For comparison only: the append alone, without any lock.
void BM_BareAppendLoop(benchmark::State& state)
{
    BenchLibraryDir hDir;
    const QString sFolder = ZPlatform::UserDataDirectory() + QStringLiteral("/Root/Send/")
        + QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QByteArray hPath = QFile::encodeName(sFolder + QStringLiteral("/zlist.zdx"));
    QByteArray hImage;
    SampleRecord(1).WriteBytes(hImage);
    for (auto _ : state) {
        QDir().mkpath(sFolder);
        const int nFd = ::open(hPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(nFd, hImage.constData(), static_cast<size_t>(hImage.size())));
        ::close(nFd);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareAppendLoop);

// One list of 100 000 records, written once for both load benchmarks.
const QString& LoadFolder()
{
    static QTemporaryDir s_hDir;
    static const QString s_sFolder = [] {
        QByteArray hBytes;
        hBytes.reserve(qsizetype(LoadRecords) * ZSendRecvIndex::GetSize());
        for (int i = 0; i < LoadRecords; ++i)
            SampleRecord(i).WriteBytes(hBytes);
        QFile hFile(s_hDir.filePath(QStringLiteral("zlist.zdx")));
        if (hFile.open(QIODevice::WriteOnly))
            hFile.write(hBytes);
        return s_hDir.path();
    }();
    return s_sFolder;
}

void BM_LoadIndex(benchmark::State& state)
{
    const QString& sFolder = LoadFolder();
    const double nFileBytes = double(LoadRecords) * ZSendRecvIndex::GetSize();
    double nPeakRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        ResetPeakResidentSet();
        const long nBase = StatusKilobytes("VmRSS:");
        state.ResumeTiming();

        auto hRecords = ZSendRecvManager::LoadIndex(sFolder);
        benchmark::DoNotOptimize(hRecords);

        state.PauseTiming();
        nPeakRatio = std::max(nPeakRatio, (StatusKilobytes("VmHWM:") - nBase) * 1024.0 / nFileBytes);
        if (!hRecords || hRecords->size() != LoadRecords)
            state.SkipWithError("the list did not load whole");
        hRecords.reset();
        state.ResumeTiming();
    }
    state.counters["peak_per_file_byte"] = nPeakRatio;
    state.SetItemsProcessed(state.iterations() * LoadRecords);
    state.SetBytesProcessed(state.iterations() * qint64(nFileBytes));
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

void BM_ReadFileWhole(benchmark::State& state)
{
    const QByteArray hPath = QFile::encodeName(LoadFolder() + QStringLiteral("/zlist.zdx"));
    const qsizetype nFileBytes = qsizetype(LoadRecords) * ZSendRecvIndex::GetSize();
    for (auto _ : state) {
        QByteArray hBytes(nFileBytes, Qt::Uninitialized);
        const int nFd = ::open(hPath.constData(), O_RDONLY | O_CLOEXEC);
        qsizetype nDone = 0;
        while (nDone < nFileBytes) {
            const ssize_t nRead = ::read(nFd, hBytes.data() + nDone, static_cast<size_t>(nFileBytes - nDone));
            if (nRead <= 0)
                break;
            nDone += nRead;
        }
        ::close(nFd);
        benchmark::DoNotOptimize(hBytes.data());
    }
    state.SetItemsProcessed(state.iterations() * LoadRecords);
    state.SetBytesProcessed(state.iterations() * nFileBytes);
}
BENCHMARK(BM_ReadFileWhole)->Unit(benchmark::kMillisecond);

// A list of p_nRecords records in which no text repeats from one record to the next.
const QString& DistinctFolder(int p_nRecords)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> s_hDirs;
    std::unique_ptr<QTemporaryDir>& hDir = s_hDirs[p_nRecords];
    if (!hDir) {
        hDir = std::make_unique<QTemporaryDir>();
        QFile hFile(hDir->filePath(QStringLiteral("zlist.zdx")));
        if (hFile.open(QIODevice::WriteOnly)) {
            QByteArray hBytes;
            for (int i = 0; i < p_nRecords; ++i) {
                ZSendRecvIndex hIndex = SampleRecord(i);
                const QString sN = QString::number(i);
                hIndex.m_sFrom = QStringLiteral("Sender ") + sN;
                hIndex.m_sTo = QStringLiteral("Recipient ") + sN;
                hIndex.m_sFileName = QStringLiteral("200801_%1.zxt").arg(i % 100, 2, 10, QLatin1Char('0')) + sN;
                hIndex.m_sPluginName = QStringLiteral("ZMPChara") + sN;
                hIndex.m_sAttachDir = QStringLiteral("200801\\20080115\\") + sN;
                hIndex.WriteBytes(hBytes);
                if (hBytes.size() >= (1 << 24)) {
                    hFile.write(hBytes);
                    hBytes.clear();
                }
            }
            hFile.write(hBytes);
        }
    }
    static QString s_sPath;
    s_sPath = hDir->path();
    return s_sPath;
}

void BM_LoadIndexDistinct(benchmark::State& state)
{
    const int nRecords = int(state.range(0));
    const QString sFolder = DistinctFolder(nRecords);
    for (auto _ : state) {
        auto hRecords = ZSendRecvManager::LoadIndex(sFolder);
        if (!hRecords || hRecords->size() != nRecords)
            state.SkipWithError("the list did not load whole");
        benchmark::DoNotOptimize(hRecords);
        state.PauseTiming();
        hRecords.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nRecords);
}
BENCHMARK(BM_LoadIndexDistinct)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ReadInto(const QString& p_sFolder, char* p_pBuffer, qsizetype p_nBytes)
{
    const int nFd = ::open(QFile::encodeName(p_sFolder + QStringLiteral("/zlist.zdx")).constData(), O_RDONLY | O_CLOEXEC);
    qsizetype nDone = 0;
    while (nDone < p_nBytes) {
        const ssize_t nRead = ::read(nFd, p_pBuffer + nDone, static_cast<size_t>(p_nBytes - nDone));
        if (nRead <= 0)
            break;
        nDone += nRead;
    }
    ::close(nFd);
}

void BM_ReadDistinctFresh(benchmark::State& state)
{
    const int nRecords = int(state.range(0));
    const QString sFolder = DistinctFolder(nRecords);
    const qsizetype nBytes = qsizetype(nRecords) * ZSendRecvIndex::GetSize();
    for (auto _ : state) {
        QByteArray hBytes(nBytes, Qt::Uninitialized);
        ReadInto(sFolder, hBytes.data(), nBytes);
        benchmark::DoNotOptimize(hBytes.data());
    }
    state.SetItemsProcessed(state.iterations() * nRecords);
}
BENCHMARK(BM_ReadDistinctFresh)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadDistinctWarm(benchmark::State& state)
{
    const int nRecords = int(state.range(0));
    const QString sFolder = DistinctFolder(nRecords);
    const qsizetype nBytes = qsizetype(nRecords) * ZSendRecvIndex::GetSize();
    QByteArray hBytes(nBytes, '\0');
    for (auto _ : state) {
        ReadInto(sFolder, hBytes.data(), nBytes);
        benchmark::DoNotOptimize(hBytes.data());
    }
    state.SetItemsProcessed(state.iterations() * nRecords);
}
BENCHMARK(BM_ReadDistinctWarm)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
