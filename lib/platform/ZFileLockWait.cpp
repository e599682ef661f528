/*
 * Polls a non-blocking flock() until it succeeds, fails or runs out of time, sleeping between
 * attempts.
 */
#include "platform/ZFileLockWait.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <sys/file.h>

namespace {

constexpr auto FirstPause = std::chrono::microseconds(50);
constexpr auto LongestPause = std::chrono::milliseconds(5);

} // namespace

ZFileLockWait::ZResult ZFileLockWait::Exclusive(int p_nFd, int p_nTimeoutMs)
{
    using Clock = std::chrono::steady_clock;
    // The steady clock keeps changes of the system time out of the wait.
    const auto tDeadline = Clock::now() + std::chrono::milliseconds(std::max(p_nTimeoutMs, 0));
    auto tPause = std::chrono::duration_cast<Clock::duration>(FirstPause);
    for (;;) {
        if (::flock(p_nFd, LOCK_EX | LOCK_NB) == 0)
            return ZResult_Locked;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return ZResult_Failed;
        // The limit is checked after an attempt, so a timeout of 0 still tries once.
        const auto tNow = Clock::now();
        if (p_nTimeoutMs >= 0 && tNow >= tDeadline)
            return ZResult_TimedOut;
        auto tSleep = tPause;
        if (p_nTimeoutMs >= 0)
            tSleep = std::min(tSleep, tDeadline - tNow);
        std::this_thread::sleep_for(tSleep);
        // The pauses run 50, 100, 200 microseconds and so on to 3200, then stay at 5 milliseconds.
        tPause = std::min<Clock::duration>(tPause * 2, LongestPause);
    }
}
