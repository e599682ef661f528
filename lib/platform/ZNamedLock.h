#pragma once

#include <QString>

// A named lock shared by every thread and every process of one user that uses the same user
// data directory, with a timed wait and detection of a holder that died.
//
// Each name has one lock file in LockDirectory() (the name percent-encoded, ".lock" appended).
// Holding the lock means holding an exclusive flock() on an open description of that file, so
// the kernel frees it when the holder's process ends in any way: the lock is never stuck. While
// it is held the file contains the holder's process id; a clean Release() replaces it by 0
// first. A waiter that obtains the lock and finds another mark than 0 therefore knows that the
// previous holder ended without releasing it, and reports ZLockResult_Abandoned. It holds the
// lock then, as with ZLockResult_Acquired, and its own Release() clears the mark, so an
// abandonment is reported to one waiter only.
//
// Lock files are never deleted: removing a file that another process has open and is about to
// lock would let two holders lock two different files under one name.
//
//     ZNamedLock hLock(QStringLiteral("ZMESSENGER_HISTORY_INDEX"));   // not held yet
//     if (hLock.Wait(10000) == ZNamedLock::ZLockResult_TimedOut) return false;
//     ... file work ...
//     hLock.Release();                                                  // or let it go out of scope
//
// Threads: one object belongs to one thread at a time. Threads that share a lock each construct
// their own object with the same name; they then exclude each other like processes do. The lock
// is not recursive: a second object of the same thread waits for the first like anyone else.
class ZNamedLock
{
public:
    // The answer of Wait().
    enum ZLockResult {
        ZLockResult_Acquired,  // the lock is held by this object
        ZLockResult_Abandoned, // the lock is held by this object; its previous holder ended holding it
        ZLockResult_TimedOut,  // the lock is not held; another holder kept it for the whole wait
    };

    // Opens (creating it when needed) the lock of the given name, without holding it. Any
    // non-empty text is a valid name; names are compared exactly, case included. Throws
    // ZArgumentError for an empty name and ZError when the lock directory or file cannot be
    // created or opened.
    explicit ZNamedLock(const QString& p_sName);
    // Releases the lock if this object holds it, then closes it.
    ~ZNamedLock();
    ZNamedLock(const ZNamedLock&) = delete;
    ZNamedLock& operator=(const ZNamedLock&) = delete;

    // Waits at most p_nTimeoutMs milliseconds (0: one attempt; below 0: no limit) for the lock.
    // Calling it while this object holds the lock answers ZLockResult_Acquired at once. Throws
    // ZError when the system refuses the lock operation itself.
    ZLockResult Wait(int p_nTimeoutMs);
    // Gives the lock up if this object holds it; otherwise does nothing. Never throws.
    void Release() noexcept;

    bool IsHeld() const { return m_bHeld; }
    const QString& Name() const { return m_sName; }
    // After ZLockResult_Abandoned: the process id the dead holder had left in the lock file
    // (0 when it could not be read). 0 after any other answer.
    qint64 AbandonedHolder() const { return m_nAbandonedHolder; }

    // The directory that holds the lock files: <user data directory>/Lock. Every process that
    // works on the same user data shares it; it is created on first use.
    static QString LockDirectory();
    // The path of the lock file for a name (the name percent-encoded so that it is one safe file
    // name; a very long name is shortened and completed with a hash of the whole name).
    static QString LockFilePath(const QString& p_sName);

private:
    static QString LockFileName(const QString& p_sName);
    void TakeOwnership();

    QString m_sName;
    int m_nFd = -1;
    bool m_bHeld = false;
    bool m_bAbandoned = false;
    qint64 m_nAbandonedHolder = 0;
};
