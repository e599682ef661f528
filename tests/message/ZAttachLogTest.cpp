/*
 * Exercises how ZSendRecvManager files the attachments of sent and received messages in numbered
 * folders of the day. A save hands back a folder text made of month, day and number; FolderText
 * builds the expected text and Folder turns a returned one into a path on disk, where the tests
 * compare names and contents. The send and receive logs count separately, both from 0000. A
 * refused save leaves the caller's text alone and adds one line to the trace m_hTrace. The last
 * test runs savers in parallel to show that no two get the same folder.
 */
#include "ZStoreFixture.h"

#include "message/ZSendRecvManager.h"

#include <QSet>

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class AttachLogTest : public StoreTest
{
protected:
    // The number is padded to four digits, so number 7 gives a text ending in "\0007". The first
    // arg call fills %1 and %2 together, which leaves %3 for the number.
    static QString FolderText(int p_nNumber)
    {
        return QStringLiteral("%1\\%2\\%3").arg(Month(), Day()).arg(p_nNumber, 4, 10, QLatin1Char('0'));
    }
    // The log keeps the folder with backslashes, while the path on disk needs slashes. The text is
    // copied first because replace changes the string it is called on.
    static QString Folder(const char* p_szLog, const QString& p_sFolderText)
    {
        return UserPath(QStringLiteral("Log/%1/Attach/").arg(QLatin1String(p_szLog)) + QString(p_sFolderText).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
};

TEST_F(AttachLogTest, EachSaveOfTheDayGetsTheNextFolder)
{
    QString sFirst, sSecond, sThird;
    ASSERT_TRUE(ZSendRecvManager::SaveAttachForSendLog({}, sFirst));
    ASSERT_TRUE(ZSendRecvManager::SaveAttachForSendLog({}, sSecond));
    ASSERT_TRUE(ZSendRecvManager::SaveAttachForReceiveLog({}, {}, sThird));
    EXPECT_EQ(sFirst, FolderText(0));
    // Two separators and four digits take 6 of the 20 characters, so month and day together must
    // take 14.
    EXPECT_EQ(sFirst.size(), 20);
    EXPECT_EQ(sSecond, FolderText(1));
    // The receive log numbers its own folders; even an empty list gets one.
    EXPECT_EQ(sThird, FolderText(0));
    EXPECT_TRUE(QFileInfo(Folder("Send", sSecond)).isDir());
    EXPECT_TRUE(QFileInfo(Folder("Receive", sThird)).isDir());
    // Attachment saves write no debug lines.
    EXPECT_TRUE(m_hTrace.Text().isEmpty());
}

// Three sources end up as two files, because both plan.txt files go to the same target name and
// the one later in the list wins. The order of the list therefore matters.
TEST_F(AttachLogTest, SentCopiesKeepTheLaterOfTwoEqualNames)
{
    WriteFile(m_hDir.filePath(QStringLiteral("one/plan.txt")), "first");
    WriteFile(m_hDir.filePath(QStringLiteral("two/plan.txt")), "second");
    WriteFile(m_hDir.filePath(QStringLiteral("two/photo.jpg")), QByteArray(100000, '\x7f'));
    QString sFolderText;
    ASSERT_TRUE(ZSendRecvManager::SaveAttachForSendLog({m_hDir.filePath(QStringLiteral("one/plan.txt")),
                                                        m_hDir.filePath(QStringLiteral("two/photo.jpg")),
                                                        m_hDir.filePath(QStringLiteral("two/plan.txt"))},
                                                       sFolderText));
    const QString sFolder = Folder("Send", sFolderText);
    EXPECT_EQ(QDir(sFolder).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("photo.jpg"), QStringLiteral("plan.txt")}));
    EXPECT_EQ(ReadFile(sFolder + QStringLiteral("/plan.txt")), QByteArray("second"));
    EXPECT_EQ(ReadFile(sFolder + QStringLiteral("/photo.jpg")), QByteArray(100000, '\x7f'));
}

// Backslashes count as separators as well as slashes, although a POSIX file system would accept a
// backslash as part of a name. For example "..\x.txt" is stored as x.txt inside the numbered
// folder.
TEST_F(AttachLogTest, ReceivedNamesAreReducedToTheirLastElement)
{
    struct Case { QString sName; QString sStoredAs; };
    const Case cases[] = {
        {QStringLiteral("..\\x.txt"), QStringLiteral("x.txt")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("C:\\Users\\赤\\写真.jpg"), QStringLiteral("写真.jpg")},
        {QStringLiteral("plain.bin"), QStringLiteral("plain.bin")},
    };
    for (const Case& c : cases) {
        QString sFolderText;
        ASSERT_TRUE(ZSendRecvManager::SaveAttachForReceiveLog({QByteArray("content")}, {c.sName}, sFolderText));
        const QString sFolder = Folder("Receive", sFolderText);
        EXPECT_EQ(QDir(sFolder).entryList(QDir::Files), QStringList{c.sStoredAs});
        EXPECT_EQ(ReadFile(sFolder + QLatin1Char('/') + c.sStoredAs), QByteArray("content"));
    }
    // Nothing was written outside the attachment folders.
    EXPECT_FALSE(QFileInfo::exists(UserPath(QStringLiteral("Log/Receive/Attach/x.txt"))));
}

TEST_F(AttachLogTest, NamesThatNameNoFileAndBadListsFail)
{
    struct Case { const char* szWhat; QList<QByteArray> hContents; QStringList hNames; };
    // The NUL name is joined from pieces so that the character stays inside a text of three
    // characters. The last case has two contents but one name, so the lists cannot be paired.
    const Case cases[] = {
        {"empty name", {"a"}, {QString()}},
        {"dot", {"a"}, {QStringLiteral("dir/.")}},
        {"dot dot", {"a"}, {QStringLiteral("..")}},
        {"trailing separator", {"a"}, {QStringLiteral("dir\\")}},
        {"NUL", {"a"}, {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")}},
        {"fewer names", {"a", "b"}, {QStringLiteral("a")}},
    };
    for (const Case& c : cases) {
        m_hTrace.Clear();
        // A value that no save would return shows whether a failing call wrote to its output.
        QString sFolderText = QStringLiteral("untouched");
        EXPECT_FALSE(ZSendRecvManager::SaveAttachForReceiveLog(c.hContents, c.hNames, sFolderText)) << c.szWhat;
        EXPECT_EQ(sFolderText, QStringLiteral("untouched")) << c.szWhat;
        EXPECT_EQ(m_hTrace.Descriptions(), QStringList{QStringLiteral("受信添付ファイルの保存でエラーが発生しました。")}) << c.szWhat;
    }

    m_hTrace.Clear();
    QString sFolderText;
    EXPECT_FALSE(ZSendRecvManager::SaveAttachForSendLog({m_hDir.filePath(QStringLiteral("missing.txt"))}, sFolderText));
    EXPECT_EQ(m_hTrace.Descriptions(), QStringList{QStringLiteral("送信添付ファイルの保存でエラーが発生しました。")});
}

TEST_F(AttachLogTest, SaversAtTheSameMomentNeverShareAFolder)
{
    constexpr int Savers = 8;
    // The vector has its full size before the threads start and each thread writes only its own
    // element, so the results need no lock.
    std::vector<QString> hFolders(Savers);
    std::vector<std::thread> hThreads;
    for (int s = 0; s < Savers; ++s)
        hThreads.emplace_back([s, &hFolders] {
            ZSendRecvManager::SaveAttachForReceiveLog({QByteArray::number(s)}, {QStringLiteral("same.txt")}, hFolders[s]);
        });
    for (std::thread& hThread : hThreads)
        hThread.join();
    QSet<QString> hDistinct;
    for (int s = 0; s < Savers; ++s) {
        // A saver that failed would leave its text empty, so this check also covers the result
        // that the threads ignore.
        ASSERT_EQ(hFolders[s].size(), 20) << s;
        hDistinct.insert(hFolders[s]);
        EXPECT_EQ(ReadFile(Folder("Receive", hFolders[s]) + QStringLiteral("/same.txt")), QByteArray::number(s));
    }
    EXPECT_EQ(hDistinct.size(), Savers);
    // Eight saves that start at 0000 and skip nothing reach 0007.
    EXPECT_TRUE(hDistinct.contains(FolderText(Savers - 1)));
}

} // namespace
