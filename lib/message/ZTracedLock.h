#pragma once

#include "platform/ZNamedLock.h"

#include <QString>

#include <optional>

// The named lock of a file operation together with the operation's trace lines: an information
// line when the lock is built and when the wait starts, an error line when the wait times out,
// and an information line when the lock is released at the end of the operation.
//
//     ZTraceScope scope("ZSendRecvManager::AppendIndex");
//     ZTracedLock hLock(s_hIndexLockTexts);        // released (with its line) on every way out
//     return ZTraceGuard(sErrorLine, [&] {
//         ...
//         if (!hLock.Acquire(sLockName, 10000)) return false;  // the time-out line is written
//         ... file work ...
//     });
//
// An abandoned lock (its previous holder died holding it) is held, and Acquire() throws a
// ZError saying so: the operation writes its own error line, answers false, and the release at
// the end of the scope frees the lock for the next caller.
class ZTracedLock
{
public:
    struct Texts
    {
        QString sBuild;   // information line before the lock is built
        QString sWait;    // information line before the wait
        QString sTimeout; // error line (number 0) when the wait times out
        QString sRelease; // information line after the release
    };

    explicit ZTracedLock(const Texts& p_hTexts) : m_hTexts(p_hTexts) {}
    ~ZTracedLock();
    ZTracedLock(const ZTracedLock&) = delete;
    ZTracedLock& operator=(const ZTracedLock&) = delete;

    // Builds the named lock and waits for it at most p_nTimeoutMs milliseconds. True when held;
    // false, after the time-out line, when not. Throws ZError when the lock cannot be built or
    // was abandoned (held then).
    bool Acquire(const QString& p_sName, int p_nTimeoutMs);

private:
    const Texts& m_hTexts;
    std::optional<ZNamedLock> m_hLock;
};
