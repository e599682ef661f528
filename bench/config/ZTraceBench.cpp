// The cost of a suppressed trace call (target: under 5 ns), and of a written line beside a plain
// open/append/close loop of the same bytes in the same run (target: within 1.3x of that loop).
#include "config/ZTrace.h"
#include "platform/ZCodePage.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

void BM_SuppressedDebugLine(benchmark::State& state)
{
    ZTrace::SetTraceLogLevel(1);
    const QString sDescription = QStringLiteral("ZBench::Run start");
    const QVariantList hArgs;
    for (auto _ : state)
        ZTrace::TraceDebug(sDescription, hArgs);
}
BENCHMARK(BM_SuppressedDebugLine);

void BM_WrittenLine(benchmark::State& state)
{
    QTemporaryDir dir;
    ZTrace::SetTraceDirectory(dir.path());
    ZTrace::SetTraceLogLevel(4);
    const QString sDescription = QStringLiteral("ZConfig::GetSystemProfile {0}");
    const QVariantList hArgs{QStringLiteral("start")};
    for (auto _ : state)
        ZTrace::TraceDebug(sDescription, hArgs);
    ZTrace::SetTraceLogLevel(0);
}
BENCHMARK(BM_WrittenLine);

// The same bytes appended by a plain loop: open, one write, close.
void BM_PlainAppendLoop(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray hPath = QFile::encodeName(dir.filePath(QStringLiteral("ZM20080305.log")));
    const QByteArray hLine = ZCodePage::ToCp932(QStringLiteral("2008/03/05 02:07:09,DBG,00000000,ZConfig::GetSystemProfile start\r\n"));
    for (auto _ : state) {
        const int fd = ::open(hPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, hLine.constData(), static_cast<size_t>(hLine.size())));
        ::close(fd);
    }
}
BENCHMARK(BM_PlainAppendLoop);

} // namespace

BENCHMARK_MAIN();
