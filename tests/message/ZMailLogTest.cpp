/*
 * Exercises SaveOriginalMail, which writes a mail as UTF-16 text without a byte order mark into a
 * numbered file of the day. A named lock of the day guards the choice of the number, so the tests
 * cover a free lock, parallel savers, a lock that stays held and a holder that was killed. Results
 * are read from MailFolder and from the lines in the trace m_hTrace.
 */
#include "ZChildProcess.h"
#include "ZStoreFixture.h"

#include "message/ZSendRecvManager.h"
#include "platform/ZNamedLock.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class MailLogTest : public StoreTest
{
protected:
    static QString MailFolder() { return UserPath(QStringLiteral("Log/Mail/%1/%2").arg(Month(), Day())); }
    // This must be the very name that SaveOriginalMail locks; with another one the tests below
    // would hold a lock that blocks nobody.
    static QString LockName() { return QStringLiteral("ZMESSENGER_MESSAGE_MAIL_%1_%2").arg(Month(), Day()); }
};

TEST_F(MailLogTest, MailsTakeTheFirstFreeNumberOfTheDayWithoutByteOrderMark)
{
    ASSERT_TRUE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("Subject: 一\r\n\r\nbody")));
    EXPECT_EQ(ReadFile(MailFolder() + QStringLiteral("/0000.txt")), Utf16(QStringLiteral("Subject: 一\r\n\r\nbody")));
    EXPECT_EQ(m_hTrace.Descriptions(), (QStringList{QStringLiteral("メール保存用のMUTEX構築"),
                                                    QStringLiteral("メール保存用のMUTEXで待ち開始(10秒だけ待ってやる)")}));

    ASSERT_TRUE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("second")));
    EXPECT_EQ(ReadFile(MailFolder() + QStringLiteral("/0001.txt")), Utf16(QStringLiteral("second")));
    // An empty mail still uses up a number, and its file has 0 bytes because no byte order mark is
    // written.
    ASSERT_TRUE(ZSendRecvManager::SaveOriginalMail(QString()));
    EXPECT_TRUE(QFileInfo(MailFolder() + QStringLiteral("/0002.txt")).exists());
    EXPECT_EQ(QFileInfo(MailFolder() + QStringLiteral("/0002.txt")).size(), 0);

    // A gap left by a removed file is filled first.
    QFile::remove(MailFolder() + QStringLiteral("/0001.txt"));
    ASSERT_TRUE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("gap")));
    EXPECT_EQ(ReadFile(MailFolder() + QStringLiteral("/0001.txt")), Utf16(QStringLiteral("gap")));
}

TEST_F(MailLogTest, SaversAtTheSameMomentGetFilesOfTheirOwn)
{
    constexpr int Savers = 8;
    constexpr int PerSaver = 10;
    std::vector<std::thread> hThreads;
    std::atomic<int> nFailures{0};
    for (int s = 0; s < Savers; ++s)
        hThreads.emplace_back([s, &nFailures] {
            for (int i = 0; i < PerSaver; ++i)
                if (!ZSendRecvManager::SaveOriginalMail(QStringLiteral("mail %1-%2").arg(s).arg(i)))
                    ++nFailures;
        });
    for (std::thread& hThread : hThreads)
        hThread.join();
    EXPECT_EQ(nFailures, 0);
    QSet<QString> hTexts;
    // The file size is in bytes and fromUtf16 wants code units, hence the division by 2.
    // Collecting texts rather than file names reveals a mail that was overwritten: 8 savers with
    // 10 mails must leave 80 different texts.
    for (const QString& sName : QDir(MailFolder()).entryList(QDir::Files))
        hTexts.insert(QString::fromUtf16(reinterpret_cast<const char16_t*>(ReadFile(MailFolder() + QLatin1Char('/') + sName).constData()),
                                         QFileInfo(MailFolder() + QLatin1Char('/') + sName).size() / 2));
    EXPECT_EQ(hTexts.size(), Savers * PerSaver);
    EXPECT_TRUE(hTexts.contains(QStringLiteral("mail 7-9")));
}

TEST_F(MailLogTest, ADayLockHeldElsewhereTimesOutAndWritesNothing)
{
    // The holder lives on the same thread as the save, which still has to time out: a second lock
    // object of the same name does not get through because its thread already holds the first.
    ZNamedLock hHolder(LockName());
    ASSERT_EQ(hHolder.Wait(0), ZNamedLock::ZLockResult_Acquired);
    EXPECT_FALSE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("late")));
    EXPECT_EQ(m_hTrace.Descriptions().last(), QStringLiteral("メール保存用のMUTEX待ちで待ちくたびれました。"));
    EXPECT_TRUE(QDir(MailFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(MailLogTest, AfterAHolderDiedTheNextSaveFailsOnceAndTheOneAfterItSucceeds)
{
    // The line "held" proves that the child owns the lock before it is killed, and Kill returns
    // only once the process is gone. The next save then meets the lock of a dead owner, reports an
    // error and writes nothing, so the save after it still gets number 0000.
    ZChildProcess hChild({QStringLiteral("hold"), LockName()});
    ASSERT_TRUE(hChild.ReadLine().startsWith(QLatin1String("held")));
    hChild.Kill();
    m_hTrace.Clear();

    EXPECT_FALSE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("first")));
    EXPECT_TRUE(m_hTrace.Descriptions().last().startsWith(QStringLiteral("メールの保存でエラー発生。"))) << m_hTrace.Text().toStdString();
    EXPECT_TRUE(QDir(MailFolder()).entryList(QDir::Files).isEmpty());

    EXPECT_TRUE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("second")));
    EXPECT_EQ(ReadFile(MailFolder() + QStringLiteral("/0000.txt")), Utf16(QStringLiteral("second")));
}

TEST_F(MailLogTest, AFileThatCannotBeWrittenGivesTheErrorLine)
{
    // A plain file in the place of the month folder makes it impossible to create the day folder
    // below it.
    WriteFile(UserPath(QStringLiteral("Log/Mail/") + Month()), "not a folder");
    m_hTrace.Clear();
    EXPECT_FALSE(ZSendRecvManager::SaveOriginalMail(QStringLiteral("x")));
    const QStringList hLines = m_hTrace.Descriptions();
    // The lines about the lock are absent here, so the folder is created before the lock is set
    // up.
    ASSERT_EQ(hLines.size(), 1);
    EXPECT_TRUE(hLines[0].startsWith(QStringLiteral("メールの保存でエラー発生。Cannot create the folder "))) << hLines[0].toStdString();
}

} // namespace
