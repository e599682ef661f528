#pragma once

// Waiting for an exclusive flock() on an open file, with a time limit. flock() has no timed form,
// so the wait polls a non-blocking attempt; the pause starts short, because most locks are held
// for a few microseconds, and grows to a bound that keeps a waiter responsive without spinning.
class ZFileLockWait
{
public:
    enum ZResult {
        ZResult_Locked,   // the descriptor holds the lock
        ZResult_TimedOut, // another holder kept it for the whole wait
        ZResult_Failed,   // the system refused the lock operation; errno says why
    };

    // Waits at most p_nTimeoutMs milliseconds (0: one attempt; below 0: no limit) for an
    // exclusive lock on p_nFd. Interrupted attempts are repeated.
    static ZResult Exclusive(int p_nFd, int p_nTimeoutMs);
};
