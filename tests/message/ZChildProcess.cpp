/*
 * Contains both sides of the helper process. In the parent, ZChildProcess starts the test program
 * again with a marker argument, reads its output and ends it by closing its input or killing it.
 * In the child, RunChildRole sees the marker, lets RunRole choose the work and leaves with its
 * result as exit code.
 */
#include "ZChildProcess.h"

#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZNamedLock.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// The locks stay in the vector until the role returns, so closing the input releases them in an
// orderly way, while a kill skips their destructors. Any result but a timeout counts as taken.
int HoldLocks(int argc, char** argv)
{
    std::vector<std::unique_ptr<ZNamedLock>> hLocks;
    for (int i = 0; i < argc; ++i) {
        hLocks.push_back(std::make_unique<ZNamedLock>(QString::fromUtf8(argv[i])));
        if (hLocks.back()->Wait(-1) == ZNamedLock::ZLockResult_TimedOut)
            return 2;
    }
    std::printf("held %lld\n", static_cast<long long>(::getpid()));
    // Output to a pipe is buffered in full, so without the flush the parent would wait for a line
    // that never leaves the child.
    std::fflush(stdout);
    char chBuffer[64];
    while (::read(STDIN_FILENO, chBuffer, sizeof chBuffer) > 0) {
    }
    return 0;
}

int AppendRecords(int p_nCount, const QString& p_sTag)
{
    for (int i = 0; i < p_nCount; ++i) {
        ZSendRecvIndex hIndex;
        hIndex.m_sMsgID = p_sTag + QLatin1Char('-') + QString::number(i);
        hIndex.m_sTo = hIndex.m_sMsgID.repeated(4);
        hIndex.m_nFileOffset = i;
        // The index fills both 32-bit halves, so i = 1 gives 0x100000001 and a lost upper half
        // would show.
        hIndex.m_nAddress = (qint64(i) << 32) | i;
        if (!ZSendRecvManager::AppendIndex(hIndex, QString(), QString()))
            return 1;
    }
    return 0;
}

int RunRole(int argc, char** argv)
{
    const char* szRole = argv[2];
    if (std::strcmp(szRole, "hold") == 0)
        return HoldLocks(argc - 3, argv + 3);
    if (std::strcmp(szRole, "append") == 0 && argc == 5)
        return AppendRecords(std::atoi(argv[3]), QString::fromUtf8(argv[4]));
    return 3;
}

// glibc hands the program's arguments to constructors, so the role runs before main() and the
// test framework never starts in a child.
__attribute__((constructor)) void RunChildRole(int argc, char** argv, char**)
{
    if (argc >= 3 && std::strcmp(argv[1], "--zm-child") == 0) {
        const int nExit = RunRole(argc, argv);
        // _exit does not flush stdio, so pending output has to go out first.
        std::fflush(stdout);
        ::_exit(nExit);
    }
}

} // namespace

ZChildProcess::ZChildProcess(const QStringList& p_hArguments)
{
    m_hProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_hProcess.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--zm-child")} + p_hArguments);
    m_hProcess.waitForStarted();
}

ZChildProcess::~ZChildProcess()
{
    if (m_hProcess.state() != QProcess::NotRunning)
        Kill();
}

QString ZChildProcess::ReadLine(int p_nTimeoutMs)
{
    while (!m_hProcess.canReadLine()) {
        if (!m_hProcess.waitForReadyRead(p_nTimeoutMs))
            return QString();
    }
    return QString::fromUtf8(m_hProcess.readLine()).trimmed();
}

int ZChildProcess::Finish(int p_nTimeoutMs)
{
    m_hProcess.closeWriteChannel();
    if (!m_hProcess.waitForFinished(p_nTimeoutMs) || m_hProcess.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_hProcess.exitCode();
}

void ZChildProcess::Kill()
{
    m_hProcess.kill();
    m_hProcess.waitForFinished(30000);
}
