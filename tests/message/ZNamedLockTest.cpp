/*
 * Exercises ZNamedLock as an exclusive lock known by its name, between threads, between processes
 * and after a holder's death. A test takes the lock through one object and tries it through
 * another, on a std::async thread, in a ZChildProcess told to hold it, or in the same thread. Wait
 * answers Acquired, TimedOut or Abandoned: 0 tries once, a positive number is a limit in
 * milliseconds, and -1 waits without a limit. The fixture's temporary directory holds the lock
 * files.
 */
#include "platform/ZError.h"
#include "platform/ZNamedLock.h"
#include "support/ZTempDir.h"
#include "ZChildProcess.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <future>

namespace {

using Result = ZNamedLock::ZLockResult;

class NamedLockTest : public ::testing::Test
{
protected:
    ZTempLibraryDir m_dir;
};

TEST_F(NamedLockTest, ExcludesAnotherThreadUntilReleased)
{
    const QString sName = QStringLiteral("ZMESSENGER_HISTORY_INDEX");
    ZNamedLock hFirst(sName);
    EXPECT_FALSE(hFirst.IsHeld());
    ASSERT_EQ(hFirst.Wait(0), Result::ZLockResult_Acquired);
    EXPECT_EQ(hFirst.Wait(0), Result::ZLockResult_Acquired); // already held: no self-wait

    auto TryFromOtherThread = [&](int p_nTimeoutMs) {
        // get() waits for the thread to finish, so hSecond is already destroyed, and its lock
        // given back, by the next line of the test.
        return std::async(std::launch::async, [&, p_nTimeoutMs] {
                   ZNamedLock hSecond(sName);
                   return hSecond.Wait(p_nTimeoutMs);
               }).get();
    };
    EXPECT_EQ(TryFromOtherThread(0), Result::ZLockResult_TimedOut);
    EXPECT_EQ(TryFromOtherThread(30), Result::ZLockResult_TimedOut);

    hFirst.Release();
    EXPECT_FALSE(hFirst.IsHeld());
    EXPECT_EQ(TryFromOtherThread(0), Result::ZLockResult_Acquired);

    // The second thread's object went out of scope holding the lock: that is a release too.
    EXPECT_EQ(hFirst.Wait(0), Result::ZLockResult_Acquired);
}

TEST_F(NamedLockTest, WaiterObtainsTheLockWhenTheHolderReleasesIt)
{
    const QString sName = QStringLiteral("ZMESSENGER_MESSAGE_INDEX_200801");
    auto hHolder = std::make_unique<ZNamedLock>(sName);
    ASSERT_EQ(hHolder->Wait(0), Result::ZLockResult_Acquired);
    // The promise tells the main thread that the waiter has met the held lock; without it the
    // release could come first and the waiter's first Wait would succeed.
    std::promise<void> hFoundItHeld;
    auto hWaiter = std::async(std::launch::async, [&] {
        ZNamedLock hLock(sName);
        if (hLock.Wait(0) != Result::ZLockResult_TimedOut)
            return Result::ZLockResult_Abandoned; // not what this test is about
        hFoundItHeld.set_value();
        return hLock.Wait(-1);
    });
    hFoundItHeld.get_future().wait();
    // The waiter is still waiting while the lock is held, so the release below is what frees it.
    EXPECT_EQ(hWaiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    hHolder.reset();
    // Destroying the holder counts as a release, so the answer is Acquired and not Abandoned.
    EXPECT_EQ(hWaiter.get(), Result::ZLockResult_Acquired);
}

TEST_F(NamedLockTest, DifferentNamesAreDifferentLocks)
{
    ZNamedLock hRed(QStringLiteral("ZMESSENGER_MESSAGE_INDEX_Red200801"));
    ASSERT_EQ(hRed.Wait(0), Result::ZLockResult_Acquired);
    // These names differ from hRed's in letter case, in the month or in the missing "Red", and
    // each is a lock of its own.
    for (const QString& sOther : {QStringLiteral("ZMESSENGER_MESSAGE_INDEX_red200801"),
                                  QStringLiteral("ZMESSENGER_MESSAGE_INDEX_Red200802"),
                                  QStringLiteral("ZMESSENGER_MESSAGE_INDEX_200801")}) {
        ZNamedLock hOther(sOther);
        EXPECT_EQ(hOther.Wait(0), Result::ZLockResult_Acquired) << sOther.toStdString();
    }
}

TEST_F(NamedLockTest, EveryNameBecomesOneFileInTheLockDirectory)
{
    // 300 characters exceed the 255 bytes checked below, and the variant with 'y' differs only at
    // its end, so names simply cut short would collide. "%2E" is the percent-encoded ".", and the
    // two must not share a file.
    const QString sLong = QString(300, QLatin1Char('x'));
    const QString names[] = {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../../etc/passwd"),
                             QStringLiteral("a\\b"), QStringLiteral("送信者 200801"), QStringLiteral("%2E"),
                             sLong, sLong + QLatin1Char('y')};
    QStringList hPaths;
    for (const QString& sName : names) {
        const QString sPath = ZNamedLock::LockFilePath(sName);
        const QFileInfo hInfo(sPath);
        EXPECT_EQ(hInfo.absolutePath(), QDir(ZNamedLock::LockDirectory()).absolutePath()) << sName.toStdString();
        EXPECT_LE(QFile::encodeName(hInfo.fileName()).size(), 255) << sName.toStdString();
        EXPECT_FALSE(hPaths.contains(sPath)) << sName.toStdString();
        hPaths << sPath;

        ZNamedLock hLock(sName);
        EXPECT_EQ(hLock.Wait(0), Result::ZLockResult_Acquired) << sName.toStdString();
        EXPECT_TRUE(hInfo.exists()) << sName.toStdString();
    }
    EXPECT_TRUE(ZNamedLock::LockDirectory().startsWith(m_dir.path()));
    EXPECT_THROW(ZNamedLock{QString()}, ZArgumentError);
}

TEST_F(NamedLockTest, TimesOutAgainstAnotherProcessAndObtainsItAfterItsRelease)
{
    const QString sName = QStringLiteral("ZMESSENGER_HISTORY_INDEX");
    ZChildProcess hChild({QStringLiteral("hold"), sName});
    // Reading the child's line first makes sure that the lock is held before this process tries
    // it.
    ASSERT_TRUE(hChild.ReadLine().startsWith(QLatin1String("held")));

    ZNamedLock hLock(sName);
    EXPECT_EQ(hLock.Wait(0), Result::ZLockResult_TimedOut);
    EXPECT_EQ(hLock.Wait(100), Result::ZLockResult_TimedOut);
    EXPECT_FALSE(hLock.IsHeld());

    EXPECT_EQ(hChild.Finish(), 0);
    EXPECT_EQ(hLock.Wait(0), Result::ZLockResult_Acquired);
}

TEST_F(NamedLockTest, AKilledHolderIsReportedToTheNextWaiterOnce)
{
    const QString sName = QStringLiteral("ZMESSENGER_MESSAGE_INDEX_200801");
    ZChildProcess hChild({QStringLiteral("hold"), sName});
    ASSERT_TRUE(hChild.ReadLine().startsWith(QLatin1String("held")));
    const qint64 nChild = hChild.ProcessId();
    hChild.Kill();

    {
        ZNamedLock hLock(sName);
        // Abandoned grants the lock as well: IsHeld is true and hOther is kept out, although both
        // objects live in one thread.
        EXPECT_EQ(hLock.Wait(5000), Result::ZLockResult_Abandoned);
        EXPECT_TRUE(hLock.IsHeld());
        EXPECT_EQ(hLock.AbandonedHolder(), nChild);

        ZNamedLock hOther(sName);
        EXPECT_EQ(hOther.Wait(0), Result::ZLockResult_TimedOut);
    }
    // The report went to hLock; after its release at the end of the block the lock is an ordinary
    // one and names no abandoned holder.
    ZNamedLock hNext(sName);
    EXPECT_EQ(hNext.Wait(0), Result::ZLockResult_Acquired);
    EXPECT_EQ(hNext.AbandonedHolder(), 0);
}

} // namespace
