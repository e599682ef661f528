/*
 * Exercises the message files, in which many messages of a month follow each other as UTF-16 text
 * behind one byte order mark. Save writes an entry and keeps the file name, offset and size it was
 * given; RecordOf turns these into the index record with which GetData reads the entry back.
 * Around this round trip the tests check the change to the next file at the size limit, the choice
 * of the current file, damaged records, failures and parallel writers. ZMSaveData is checked for
 * the same layout in a folder chosen by the caller.
 */
#include "ZStoreFixture.h"

#include "message/ZMessageData.h"
#include "message/ZSendRecvManager.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Its two bytes are the reason why the first entry of a file has offset 2.
const QByteArray Bom("\xFF\xFE", 2);

// What one save reported. The -1 values cannot come from a successful save, so they show that a
// failed one left its outputs alone.
struct Saved
{
    bool bOk = false;
    qint32 nOffset = -1;
    qint32 nSize = -1;
    QString sFileName;
};

Saved Save(const QString& p_sHeader, const QString& p_sBody, qint32 p_nSendRecv = 0)
{
    Saved hSaved;
    hSaved.bOk = ZSendRecvManager::SaveData(p_sHeader, p_sBody, hSaved.nOffset, hSaved.nSize, hSaved.sFileName, p_nSendRecv);
    return hSaved;
}

// Fills in what is needed to find the entry again. p_nSendRecv must be the value given to Save, or
// the record describes an entry of the other log.
ZSendRecvIndex RecordOf(const Saved& p_hSaved, qint32 p_nSendRecv = 0)
{
    ZSendRecvIndex hIndex;
    hIndex.m_sFileName = p_hSaved.sFileName;
    hIndex.m_nFileOffset = p_hSaved.nOffset;
    hIndex.m_nFileSize = p_hSaved.nSize;
    hIndex.m_nSendRecv = p_nSendRecv;
    return hIndex;
}

class MessageFileTest : public StoreTest
{
protected:
    // The number has two digits, so number 3 gives a name ending in "_03.zxt" inside the folder of
    // the month.
    QString MessageFile(int p_nNumber, const QString& p_sLog = QStringLiteral("Send")) const
    {
        return UserPath(QStringLiteral("Log/%1/%2/%2_%3.zxt").arg(p_sLog, Month()).arg(p_nNumber, 2, 10, QLatin1Char('0')));
    }
};

TEST_F(MessageFileTest, FirstMessageOfTheMonthStartsFileZeroAfterTheByteOrderMark)
{
    struct Case { qint32 nSendRecv; const char* szLog; };
    // Direction 0 goes to the send log, and the other values tried, 1 and 7, both go to the
    // receive log.
    for (const Case& c : {Case{0, "Send"}, Case{1, "Receive"}, Case{7, "Receive"}}) {
        // Without this the second receive case would find the file of the first and its entry
        // would not start at offset 2.
        QDir(UserPath(QStringLiteral("Log"))).removeRecursively();
        const QString sHeader = QStringLiteral("A: 1\r\n");
        const QString sBody = QStringLiteral("こんにちは");
        const Saved hSaved = Save(sHeader, sBody, c.nSendRecv);
        ASSERT_TRUE(hSaved.bOk) << c.nSendRecv;
        EXPECT_EQ(hSaved.sFileName, Month() + QStringLiteral("_00.zxt"));
        EXPECT_EQ(hSaved.nOffset, 2);
        // Offsets and sizes count bytes. The 4 extra code units are the line breaks added behind
        // the header and behind the body: 6 + 5 + 4 = 15 code units, or 30 bytes.
        EXPECT_EQ(hSaved.nSize, 2 * (sHeader.size() + sBody.size() + 4));
        EXPECT_EQ(ReadFile(MessageFile(0, QString::fromLatin1(c.szLog))),
                  Bom + Utf16(QStringLiteral("A: 1\r\n\r\nこんにちは\r\n")))
            << c.szLog;
    }
    const QStringList hLines = m_hTrace.Descriptions();
    EXPECT_EQ(hLines.first(), QStringLiteral("ZSendRecvManager::SaveData start"));
    EXPECT_EQ(hLines.last(), QStringLiteral("ZSendRecvManager::SaveData end"));
}

TEST_F(MessageFileTest, EntriesFollowEachOtherAndReadBackSplitAtTheFirstEmptyLine)
{
    struct Case { QString sHeader, sBody, sReadHeader, sReadBody; };
    // An entry is stored as header, line break, body, line break, and reading cuts it at the first
    // double line break. "A: 1\r\n" with "hello" is stored as "A: 1\r\n\r\nhello\r\n" and gives
    // back "A: 1" and "hello\r\n". The fourth case stores just two line breaks, which are the
    // separator itself, so both parts come back empty.
    const Case cases[] = {
        {QStringLiteral("A: 1\r\n"), QStringLiteral("hello"), QStringLiteral("A: 1"), QStringLiteral("hello\r\n")},
        // No line break behind the header: no empty line, so everything is header.
        {QStringLiteral("A: 1"), QStringLiteral("hello"), QStringLiteral("A: 1\r\nhello\r\n"), QString()},
        {QStringLiteral("A: 1\r\n\r\n"), QStringLiteral("x"), QStringLiteral("A: 1"), QStringLiteral("\r\nx\r\n")},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("From: 赤\r\nTo: 青\r\n"), QStringLiteral("一行目\r\n\r\n三行目"),
         QStringLiteral("From: 赤\r\nTo: 青"), QStringLiteral("一行目\r\n\r\n三行目\r\n")},
    };
    std::vector<Saved> hSaved;
    for (const Case& c : cases)
        hSaved.push_back(Save(c.sHeader, c.sBody));
    // An entry starts exactly where the one before it ends; a gap or an overlap would break this
    // sum.
    for (size_t i = 1; i < hSaved.size(); ++i)
        EXPECT_EQ(hSaved[i].nOffset, hSaved[i - 1].nOffset + hSaved[i - 1].nSize) << i;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(hSaved[i].bOk) << i;
        QString sHeader, sBody;
        ASSERT_TRUE(ZSendRecvManager::GetData(sHeader, sBody, RecordOf(hSaved[i]))) << i;
        EXPECT_EQ(sHeader, cases[i].sReadHeader) << i;
        EXPECT_EQ(sBody, cases[i].sReadBody) << i;
    }
}

TEST_F(MessageFileTest, AFileTakesEntriesUpToTwoMebibytesAndTheEntryThatCrossesIt)
{
    struct Case { qint64 nExistingSize; int nExpectedNumber; qint32 nExpectedOffset; };
    // The limit is compared with the size before the write, and only a file larger than 2097152
    // bytes is closed to new entries. The entry itself has 12 bytes (6 code units), so the first
    // two cases both end past the limit and still stay in file 00.
    const Case cases[] = {
        {2097151, 0, 2097151},
        {2097152, 0, 2097152},
        {2097153, 1, 2},
    };
    for (const Case& c : cases) {
        QDir(UserPath(QStringLiteral("Log"))).removeRecursively();
        // The byte order mark already counts for 2 bytes of the wanted size.
        WriteFile(MessageFile(0), Bom + QByteArray(c.nExistingSize - 2, 'x'));
        const Saved hSaved = Save(QStringLiteral("H"), QStringLiteral("B"));
        ASSERT_TRUE(hSaved.bOk) << c.nExistingSize;
        EXPECT_EQ(hSaved.sFileName, QFileInfo(MessageFile(c.nExpectedNumber)).fileName()) << c.nExistingSize;
        EXPECT_EQ(hSaved.nOffset, c.nExpectedOffset) << c.nExistingSize;
    }
    // After the crossing entry the file is past the limit: the next message opens file 01.
    QDir(UserPath(QStringLiteral("Log"))).removeRecursively();
    // 2 + 2097150 bytes is exactly the limit, so one more entry is accepted and brings the file to
    // 2097164 bytes.
    WriteFile(MessageFile(0), Bom + QByteArray(2097150, 'x'));
    EXPECT_EQ(Save(QStringLiteral("H"), QStringLiteral("B")).sFileName, QFileInfo(MessageFile(0)).fileName());
    const Saved hNext = Save(QStringLiteral("H"), QStringLiteral("B"));
    EXPECT_EQ(hNext.sFileName, QFileInfo(MessageFile(1)).fileName());
    EXPECT_EQ(hNext.nOffset, 2);
    EXPECT_TRUE(ReadFile(MessageFile(1)).startsWith(Bom));
}

TEST_F(MessageFileTest, TheCurrentFileIsTheHighestNumberedOfTheMonth)
{
    for (int n = 0; n <= 3; ++n)
        WriteFile(MessageFile(n), Bom);
    // Names that are not message files of this month do not count.
    WriteFile(UserPath(QStringLiteral("Log/Send/%1/%1_ab.zxt").arg(Month())), Bom);
    // One digit is not enough for a message file. If this name counted, the current file would
    // have number 7 instead of 3; the next one would give 9.
    WriteFile(UserPath(QStringLiteral("Log/Send/%1/%1_7.zxt").arg(Month())), Bom);
    WriteFile(UserPath(QStringLiteral("Log/Send/%1/200001_09.zxt").arg(Month())), Bom);
    const Saved hSaved = Save(QStringLiteral("H"), QStringLiteral("B"));
    EXPECT_EQ(hSaved.sFileName, QFileInfo(MessageFile(3)).fileName());
    EXPECT_EQ(hSaved.nOffset, 2);
}

TEST_F(MessageFileTest, TheNextFileIsContinuedNotEmptied)
{
    // Another writer began file 01 after this one listed the folder.
    WriteFile(MessageFile(0), Bom + QByteArray(2097200, 'x'));
    const QByteArray hOther = Bom + Utf16(QStringLiteral("other\r\n\r\n"));
    WriteFile(MessageFile(1), hOther);
    const Saved hSaved = Save(QStringLiteral("H"), QStringLiteral("B"));
    EXPECT_EQ(hSaved.sFileName, QFileInfo(MessageFile(1)).fileName());
    // The existing content is 2 bytes of mark and 9 code units, so the new entry begins at offset
    // 20 and the bytes before it stay as they were.
    EXPECT_EQ(hSaved.nOffset, hOther.size());
    EXPECT_TRUE(ReadFile(MessageFile(1)).startsWith(hOther));
}

TEST_F(MessageFileTest, FileNinetyNineTakesEveryFurtherEntry)
{
    // The file has 2097202 bytes and is past the limit, but a number of two digits cannot go
    // beyond 99. The entry is therefore appended at that offset.
    WriteFile(MessageFile(99), Bom + QByteArray(2097200, 'x'));
    const Saved hSaved = Save(QStringLiteral("H"), QStringLiteral("B"));
    EXPECT_EQ(hSaved.sFileName, QFileInfo(MessageFile(99)).fileName());
    EXPECT_EQ(hSaved.nOffset, 2097202);
}

TEST_F(MessageFileTest, DamagedRecordsReadNothingOutsideTheirFile)
{
    const Saved hSaved = Save(QStringLiteral("A: 1\r\n"), QStringLiteral("hello"));
    ASSERT_TRUE(hSaved.bOk);
    // The entry has 30 bytes behind the mark, so the file has 32. The case "past the end" asks for
    // 31 bytes from offset 2 and so misses the end by a single byte.
    const qint32 nFileSize = hSaved.nOffset + hSaved.nSize;
    struct Case { const char* szWhat; QString sFileName; qint32 nOffset, nSize; };
    // For "huge size" the sum of offset and size does not fit into 32 bits, so a range check that
    // adds them as qint32 would overflow. "huge offset" has a sum that still fits but lies far
    // behind the end.
    const Case cases[] = {
        {"negative offset", hSaved.sFileName, -2, 4},
        {"negative size", hSaved.sFileName, 2, -4},
        {"past the end", hSaved.sFileName, 2, nFileSize - 1},
        {"huge size", hSaved.sFileName, 2, 0x7fffffff},
        {"huge offset", hSaved.sFileName, 0x7ffffff0, 4},
        {"missing file", Month() + QStringLiteral("_05.zxt"), 2, 4},
        {"path in the name", QStringLiteral("../../../../etc/passwd"), 0, 4},
        {"name of another form", QStringLiteral("x") + hSaved.sFileName, 2, 4},
    };
    for (const Case& c : cases) {
        m_hTrace.Clear();
        // Starting from a valid record makes sure that only the fields replaced below can cause
        // the refusal.
        ZSendRecvIndex hIndex = RecordOf(hSaved);
        hIndex.m_sFileName = c.sFileName;
        hIndex.m_nFileOffset = c.nOffset;
        hIndex.m_nFileSize = c.nSize;
        QString sHeader = QStringLiteral("untouched"), sBody = QStringLiteral("untouched");
        EXPECT_FALSE(ZSendRecvManager::GetData(sHeader, sBody, hIndex)) << c.szWhat;
        EXPECT_EQ(sHeader, QStringLiteral("untouched")) << c.szWhat;
        EXPECT_EQ(sBody, QStringLiteral("untouched")) << c.szWhat;
        EXPECT_EQ(m_hTrace.Descriptions(), QStringList{QStringLiteral("メッセージの取得でエラーが発生しました。")}) << c.szWhat;
    }
    // The whole file up to its last byte is inside.
    ZSendRecvIndex hWhole = RecordOf(hSaved);
    // This is the counterpart to the case one byte too long: 32 bytes from offset 0 end exactly at
    // the end of the file and are accepted.
    hWhole.m_nFileOffset = 0;
    hWhole.m_nFileSize = nFileSize;
    QString sHeader, sBody;
    EXPECT_TRUE(ZSendRecvManager::GetData(sHeader, sBody, hWhole));
}

TEST_F(MessageFileTest, FailuresAnswerFalseWithTheirLineAndLeaveTheOutputs)
{
    // A plain file where the month folder belongs.
    WriteFile(UserPath(QStringLiteral("Log/Send/") + Month()), "x");
    // Prepares the same obstacle for the second half of the test, where ZMSaveData gets the folder
    // "blocked".
    WriteFile(m_hDir.filePath(QStringLiteral("blocked/") + Month()), "x");
    m_hTrace.Clear();
    Saved hSaved = Save(QStringLiteral("H"), QStringLiteral("B"));
    EXPECT_FALSE(hSaved.bOk);
    EXPECT_EQ(hSaved.nOffset, -1);
    EXPECT_EQ(hSaved.sFileName, QString());
    // The end line is written after a failure too, so start and end stay paired in the trace.
    EXPECT_EQ(m_hTrace.Descriptions(), (QStringList{QStringLiteral("ZSendRecvManager::SaveData start"),
                                                    QStringLiteral("メッセージの保存でエラーが発生しました。"),
                                                    QStringLiteral("ZSendRecvManager::SaveData end")}));

    m_hTrace.Clear();
    EXPECT_FALSE(ZMessageData::ZMSaveData(m_hDir.filePath(QStringLiteral("blocked")), QStringLiteral("H"),
                                          QStringLiteral("B"), hSaved.nOffset, hSaved.nSize, hSaved.sFileName));
    const QStringList hLines = m_hTrace.Descriptions();
    // The checks below index into the list, so the test has to stop here if lines are missing.
    ASSERT_EQ(hLines.size(), 3);
    // This writer's line carries the failure's message, which names the folder.
    EXPECT_TRUE(hLines[1].startsWith(QStringLiteral("メッセージの保存でエラーが発生しました。"))) << hLines[1].toStdString();
    EXPECT_TRUE(hLines[1].contains(QStringLiteral("blocked/") + Month())) << hLines[1].toStdString();
    EXPECT_EQ(hLines[2], QStringLiteral("ZMessageData::ZMSaveData end"));
}

TEST_F(MessageFileTest, CallerFolderGetsTheSameLayout)
{
    Saved hSaved;
    // The folder is given with backslashes but the file is looked up with slashes below, so the
    // writer has to convert the separators and create both missing levels.
    const QString sFolder = m_hDir.path() + QStringLiteral("\\Export\\Box");
    ASSERT_TRUE(ZMessageData::ZMSaveData(sFolder, QStringLiteral("A: 1\r\n"), QStringLiteral("hi"), hSaved.nOffset,
                                         hSaved.nSize, hSaved.sFileName));
    EXPECT_EQ(hSaved.sFileName, Month() + QStringLiteral("_00.zxt"));
    EXPECT_EQ(hSaved.nOffset, 2);
    EXPECT_EQ(ReadFile(m_hDir.filePath(QStringLiteral("Export/Box/%1/%1_00.zxt").arg(Month()))),
              Bom + Utf16(QStringLiteral("A: 1\r\n\r\nhi\r\n")));
    EXPECT_EQ(m_hTrace.Descriptions().first(), QStringLiteral("ZMessageData::ZMSaveData start"));
}

TEST_F(MessageFileTest, WritersAtTheSameMomentEachKeepTheirMessage)
{
    constexpr int Writers = 8;
    // The 320 messages have at most 1020 bytes each and together stay far below the limit, so all
    // writers compete for the end of one file.
    constexpr int PerWriter = 40;
    // Each thread appends only to its own inner vector and the outer one never grows, so no lock
    // is needed.
    std::vector<std::vector<Saved>> hSaved(Writers);
    std::vector<std::thread> hThreads;
    for (int w = 0; w < Writers; ++w)
        hThreads.emplace_back([w, &hSaved] {
            for (int i = 0; i < PerWriter; ++i)
                hSaved[w].push_back(Save(QStringLiteral("W: %1\r\n").arg(w), QStringLiteral("message %1").arg(i).repeated(50), 1));
        });
    for (std::thread& hThread : hThreads)
        hThread.join();
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < PerWriter; ++i) {
            // Reading starts after all writers have ended. An entry overwritten or mixed with
            // another would come back with a foreign header or body.
            ASSERT_TRUE(hSaved[w][i].bOk) << w << " " << i;
            QString sHeader, sBody;
            ASSERT_TRUE(ZSendRecvManager::GetData(sHeader, sBody, RecordOf(hSaved[w][i], 1)));
            EXPECT_EQ(sHeader, QStringLiteral("W: %1").arg(w));
            EXPECT_EQ(sBody, QStringLiteral("message %1").arg(i).repeated(50) + QStringLiteral("\r\n"));
        }
}

} // namespace
