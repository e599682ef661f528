/*
 * Checks the record files that ZSendRecvManager keeps on disk: a list per month for sent messages,
 * one per sender and month for received ones, and a single history. The files are plain rows of
 * 472-byte records, so the tests build the expected contents with Images and compare bytes. The
 * fixture gives a temporary library directory, a fixed clock and a captured trace, which shows the
 * path taken through lock, error and release. The last tests put the writers up against other
 * processes that hold a lock, die with it or append at the same time.
 */
#include "message/ZSendRecvManager.h"
#include "message/ZStoreClock.h"
#include "platform/ZNamedLock.h"
#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"
#include "ZChildProcess.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

ZSendRecvIndex Record(const QString& p_sId, qint32 p_nSendRecv = 0, const QString& p_sFrom = QStringLiteral("Red"))
{
    ZSendRecvIndex hIndex;
    hIndex.m_sMsgID = p_sId;
    hIndex.m_sFrom = p_sFrom;
    hIndex.m_sTo = QStringLiteral("Blue、Green");
    hIndex.m_sFileName = QStringLiteral("200801_00.zxt");
    hIndex.m_nSendRecv = p_nSendRecv;
    hIndex.m_nFileSize = 42;
    return hIndex;
}

// The expected contents of a list file: the images follow one another with nothing before or
// between them.
QByteArray Images(const QList<ZSendRecvIndex>& p_hRecords)
{
    QByteArray hBytes;
    for (const ZSendRecvIndex& hIndex : p_hRecords)
        hIndex.WriteBytes(hBytes);
    return hBytes;
}

// A failed load and an empty list both give no ids, so a caller that has to tell them apart checks
// has_value() itself.
QStringList Ids(const std::optional<QList<ZSendRecvIndex>>& p_hRecords)
{
    QStringList hIds;
    if (p_hRecords)
        for (const ZSendRecvIndex& hIndex : *p_hRecords)
            hIds << hIndex.m_sMsgID;
    return hIds;
}

QStringList NumberedIds(int p_nFirst, int p_nLast)
{
    QStringList hIds;
    for (int i = p_nFirst; i <= p_nLast; ++i)
        hIds << QString::number(i);
    return hIds;
}

// A file that cannot be opened reads as empty, which lets the tests compare before and after even
// where the file does not exist.
QByteArray ReadFile(const QString& p_sPath)
{
    QFile hFile(p_sPath);
    return hFile.open(QIODevice::ReadOnly) ? hFile.readAll() : QByteArray();
}

// The ASSERT_ macros need a function returning void; on a failure they leave WriteFile but not the
// test that called it.
void WriteFile(const QString& p_sPath, const QByteArray& p_hBytes)
{
    QDir().mkpath(QFileInfo(p_sPath).absolutePath());
    QFile hFile(p_sPath);
    ASSERT_TRUE(hFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(hFile.write(p_hBytes), p_hBytes.size());
}

// Every test works in a library directory of its own and traces at debug level into it.
class IndexFilesTest : public ::testing::Test
{
protected:
    // "TAG,description" of every trace line written so far; the trace is then emptied.
    QStringList TakeTrace()
    {
        // Field 0 is the tag; the section from field 2 takes the rest of the line, so commas in a
        // description survive. "INF,x,a,b" becomes "INF,a,b".
        QStringList hLines;
        for (const QString& sLine : m_hTrace.Lines())
            hLines << sLine.section(QLatin1Char(','), 0, 0) + QLatin1Char(',') + sLine.section(QLatin1Char(','), 2);
        m_hTrace.Clear();
        return hLines;
    }

    QString UserData(const QString& p_sRelative) const { return ZPlatform::UserDataDirectory() + QLatin1Char('/') + p_sRelative; }
    QString SendFolder() const { return UserData(QStringLiteral("Root/Send/") + m_sMonth); }
    QString HistoryFile() const { return UserData(QStringLiteral("Log/History/zhistory.zdx")); }

    // p_hTail goes behind the whole records, to stand for a record that was only partly written.
    void WriteHistory(int p_nRecords, const QByteArray& p_hTail = QByteArray())
    {
        QList<ZSendRecvIndex> hRecords;
        for (int i = 1; i <= p_nRecords; ++i)
            hRecords << Record(QString::number(i));
        WriteFile(HistoryFile(), Images(hRecords) + p_hTail);
    }

    // The order of these members matters: the trace's path comes from m_dir, which therefore has
    // to be constructed first and destroyed last.
    ZTempLibraryDir m_dir;
    ZTraceCapture m_hTrace{m_dir.filePath(QStringLiteral("Trace"))};
    // The store's clock stands still on the last day of a month, so no check can straddle its end.
    ZStoreClock::Fixed m_hStoreDay{QDate(2026, 12, 31)};
    // Has to name the month of m_hStoreDay, because the expected paths and lock names are built
    // from it.
    const QString m_sMonth = QStringLiteral("202612");
};

TEST_F(IndexFilesTest, AppendFilesEachRecordInTheListOfItsMonth)
{
    // %1 stands for the month. An m_nSendRecv of 0 goes to Send; 1 and 5 alike go to the sender's
    // folder under Receive. The sender is trimmed for folder and lock, so " Red\t" joins "Red",
    // and a sender of blanks alone goes to UnknownSenderFolder.
    struct Case { qint32 nSendRecv; QString sFrom; QString sFolder; QString sLock; };
    const QString sUnknown = ZSendRecvManager::UnknownSenderFolder;
    const Case cases[] = {
        {0, QStringLiteral("Red"), QStringLiteral("Root/Send/%1"), QStringLiteral("ZMESSENGER_MESSAGE_INDEX_%1")},
        {1, QStringLiteral("Red"), QStringLiteral("Root/Receive/Red/%1"), QStringLiteral("ZMESSENGER_MESSAGE_INDEX_Red%1")},
        {1, QStringLiteral(" Red\t"), QStringLiteral("Root/Receive/Red/%1"), QStringLiteral("ZMESSENGER_MESSAGE_INDEX_Red%1")},
        {5, QStringLiteral("赤 い"), QStringLiteral("Root/Receive/赤 い/%1"), QStringLiteral("ZMESSENGER_MESSAGE_INDEX_赤 い%1")},
        {1, QStringLiteral("  "), QStringLiteral("Root/Receive/") + sUnknown + QStringLiteral("/%1"),
         QStringLiteral("ZMESSENGER_MESSAGE_INDEX_") + sUnknown + QStringLiteral("%1")},
    };
    QMap<QString, QList<ZSendRecvIndex>> hExpected;
    int nId = 0;
    for (const Case& c : cases) {
        const ZSendRecvIndex hIndex = Record(QString::number(++nId), c.nSendRecv, c.sFrom);
        EXPECT_TRUE(ZSendRecvManager::AppendIndex(hIndex, QStringLiteral("header"), QStringLiteral("body")));
        const QString sFolder = UserData(c.sFolder.arg(m_sMonth));
        // The expected list grows with the cases, so the second record for "Red" must be appended
        // to the first and not replace it.
        hExpected[sFolder] << hIndex;
        EXPECT_EQ(ReadFile(sFolder + QStringLiteral("/zlist.zdx")), Images(hExpected[sFolder])) << nId;
        // The lock file outlasts the release and so shows which lock name was used.
        EXPECT_TRUE(QFile::exists(ZNamedLock::LockFilePath(c.sLock.arg(m_sMonth)))) << nId;
    }
    EXPECT_EQ(TakeTrace().mid(0, 5), (QStringList{
        QStringLiteral("DBG,ZSendRecvManager::AppendIndex start"),
        QStringLiteral("INF,インデックス用のMUTEX構築"),
        QStringLiteral("INF,インデックス用のMUTEXで待ち開始(10秒だけ待ってやる)"),
        QStringLiteral("INF,インデックス用のMUTEXを開放してあげた。"),
        QStringLiteral("DBG,ZSendRecvManager::AppendIndex end"),
    }));
}

TEST_F(IndexFilesTest, SenderThatCannotNameAFolderIsRefused)
{
    for (const QString& sFrom : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral(" .. "), QStringLiteral("a/b"),
                                 QStringLiteral("../x"), QStringLiteral("a\\b"), QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")}) {
        EXPECT_FALSE(ZSendRecvManager::AppendIndex(Record(QStringLiteral("1"), 1, sFrom), QString(), QString()));
        const QStringList hTrace = TakeTrace();
        // Start, error and end, with no line about a lock: the name is refused before the lock is
        // built. " .. " is refused because trimming leaves "..".
        ASSERT_EQ(hTrace.size(), 3) << hTrace.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(hTrace[1].startsWith(QStringLiteral("ERR,インデックスの追加でエラーが発生しました。The sender"))) << hTrace[1].toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(UserData(QStringLiteral("Root"))));
}

TEST_F(IndexFilesTest, LoadReadsWholeRecordsOnly)
{
    const QString sFolder = m_dir.filePath(QStringLiteral("list"));
    const QByteArray hTwo = Images({Record(QStringLiteral("a")), Record(QStringLiteral("b"), 1)});
    struct Case { QByteArray hBytes; QStringList hIds; };
    // Two records are 944 bytes. With 56 more the rest is left out; 471 bytes are one short of a
    // record and give an empty list, which is a successful load and not nullopt.
    const Case cases[] = {
        {hTwo, {QStringLiteral("a"), QStringLiteral("b")}},
        {hTwo + QByteArray(56, 'x'), {QStringLiteral("a"), QStringLiteral("b")}},
        {hTwo.left(471), {}},
        {QByteArray(), {}},
    };
    for (const Case& c : cases) {
        WriteFile(sFolder + QStringLiteral("/zlist.zdx"), c.hBytes);
        const auto hRecords = ZSendRecvManager::LoadIndex(sFolder);
        ASSERT_TRUE(hRecords.has_value()) << c.hBytes.size();
        EXPECT_EQ(Ids(hRecords), c.hIds) << c.hBytes.size();
    }
    WriteFile(sFolder + QStringLiteral("/other.zdx"), hTwo);
    const auto hOther = ZSendRecvManager::LoadIndex(sFolder, QStringLiteral("other.zdx"));
    ASSERT_TRUE(hOther.has_value());
    EXPECT_EQ(Images(*hOther), hTwo);
    TakeTrace();

    // Both ways of failing below answer nullopt, but a missing file in an existing folder is
    // traced as information and a missing folder as an error.
    EXPECT_FALSE(ZSendRecvManager::LoadIndex(sFolder, QStringLiteral("missing.zdx")).has_value());
    EXPECT_EQ(TakeTrace(), (QStringList{QStringLiteral("DBG,ZSendRecvManager::LoadIndex start"),
                                        QStringLiteral("INF,インデックスファイルが無いです。"),
                                        QStringLiteral("DBG,ZSendRecvManager::LoadIndex end")}));

    EXPECT_FALSE(ZSendRecvManager::LoadIndex(m_dir.filePath(QStringLiteral("nowhere"))).has_value());
    const QStringList hTrace = TakeTrace();
    ASSERT_EQ(hTrace.size(), 3);
    EXPECT_TRUE(hTrace[1].startsWith(QStringLiteral("ERR,履歴の読み込みでエラーが発生しました。"))) << hTrace[1].toStdString();
}

TEST_F(IndexFilesTest, AppendAfterATornRecordKeepsTheListAligned)
{
    const ZSendRecvIndex hFirst = Record(QStringLiteral("first"));
    const QByteArray hTorn = Images({Record(QStringLiteral("torn"))}).left(100);
    // The file starts with 472 + 100 bytes. Written behind the torn part, the next record would
    // begin at 572 and be read out of step; it has to begin at 472.
    WriteFile(SendFolder() + QStringLiteral("/zlist.zdx"), Images({hFirst}) + hTorn);

    const ZSendRecvIndex hNext = Record(QStringLiteral("next"));
    ASSERT_TRUE(ZSendRecvManager::AppendIndex(hNext, QString(), QString()));
    EXPECT_EQ(ReadFile(SendFolder() + QStringLiteral("/zlist.zdx")), Images({hFirst, hNext}));
}

TEST_F(IndexFilesTest, HistoryKeepsTheNewestRecords)
{
    struct Case { int nExisting; QByteArray hTail; qint32 nMax; QStringList hIds; };
    // nMax counts the new record too, so at most nMax - 1 old ones stay: with 25 and a maximum of
    // 20 these are 7 to 25. A maximum of 1 keeps the new record alone, and the 100 stray bytes are
    // neither counted nor kept.
    const Case cases[] = {
        {0, {}, 20, {}},
        {5, {}, 20, NumberedIds(1, 5)},
        {19, {}, 20, NumberedIds(1, 19)},
        {20, {}, 20, NumberedIds(2, 20)},
        {25, {}, 20, NumberedIds(7, 25)},
        {0, {}, 1, {}},
        {3, {}, 1, {}},
        {5, QByteArray(100, 'x'), 20, NumberedIds(1, 5)},
        {22, QByteArray(100, 'x'), 20, NumberedIds(4, 22)},
    };
    for (const Case& c : cases) {
        // Without this the earlier case's history would still be there. For zero existing records
        // it also leaves no folder, which the append then has to create.
        QDir(UserData(QStringLiteral("Log"))).removeRecursively();
        if (c.nExisting > 0 || !c.hTail.isEmpty())
            WriteHistory(c.nExisting, c.hTail);

        ASSERT_TRUE(ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("new")), c.nMax)) << c.nExisting;
        const auto hHistory = ZSendRecvManager::LoadHistoryIndex();
        EXPECT_EQ(Ids(hHistory), c.hIds + QStringList{QStringLiteral("new")}) << c.nExisting << "/" << c.nMax;
        EXPECT_EQ(ReadFile(HistoryFile()).size(), (c.hIds.size() + 1) * 472) << c.nExisting << "/" << c.nMax;
        EXPECT_EQ(QDir(UserData(QStringLiteral("Log/History"))).entryList(QDir::Files), QStringList{QStringLiteral("zhistory.zdx")});
    }
}

TEST_F(IndexFilesTest, FirstHistoryAppendTracesTheMissingFile)
{
    ASSERT_TRUE(ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("new")), 20));
    EXPECT_EQ(ReadFile(HistoryFile()), Images({Record(QStringLiteral("new"))}));
    // The old history is looked for while the lock is held, and its absence does not stop the
    // append.
    EXPECT_EQ(TakeTrace(), (QStringList{
        QStringLiteral("DBG,ZSendRecvManager::AppendHistoryIndex start"),
        QStringLiteral("INF,履歴インデックス用のMUTEX構築"),
        QStringLiteral("INF,履歴インデックス用のMUTEXで待ち開始(10秒だけ待ってやる)"),
        QStringLiteral("INF,インデックスファイルが無いです。"),
        QStringLiteral("INF,履歴インデックス用のMUTEXを開放してあげた。"),
        QStringLiteral("DBG,ZSendRecvManager::AppendHistoryIndex end"),
    }));
}

TEST_F(IndexFilesTest, HistoryMaximumBelowOneIsRefused)
{
    WriteHistory(3);
    const QByteArray hBefore = ReadFile(HistoryFile());
    for (const qint32 nMax : {0, -1}) {
        EXPECT_FALSE(ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("new")), nMax));
        const QStringList hTrace = TakeTrace();
        // Three lines mean that the maximum is refused before the lock is built.
        ASSERT_EQ(hTrace.size(), 3) << nMax;
        EXPECT_TRUE(hTrace[1].startsWith(QStringLiteral("ERR,履歴の書き込みでエラーが発生しました。"))) << hTrace[1].toStdString();
        EXPECT_EQ(ReadFile(HistoryFile()), hBefore);
    }
}

TEST_F(IndexFilesTest, AReaderOfTheOldHistoryKeepsSeeingItWhole)
{
    WriteHistory(20);
    const QByteArray hOld = ReadFile(HistoryFile());
    // The descriptor is opened before the append and stays with the old file. The append therefore
    // has to put a new file in its place instead of rewriting this one.
    const int nReader = ::open(QFile::encodeName(HistoryFile()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(nReader, 0);

    ASSERT_TRUE(ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("new")), 20));

    // One byte more than the old size, so that a file that had grown would show.
    QByteArray hSeen(hOld.size() + 1, '\0');
    const ssize_t nRead = ::pread(nReader, hSeen.data(), static_cast<size_t>(hSeen.size()), 0);
    ::close(nReader);
    EXPECT_EQ(hSeen.left(nRead), hOld);
    EXPECT_EQ(Ids(ZSendRecvManager::LoadHistoryIndex()), NumberedIds(2, 20) + QStringList{QStringLiteral("new")});
}

TEST_F(IndexFilesTest, DeleteHistory)
{
    WriteHistory(2);
    EXPECT_TRUE(ZSendRecvManager::DeleteHistoryIndex());
    EXPECT_FALSE(QFile::exists(HistoryFile()));
    EXPECT_EQ(TakeTrace(), (QStringList{
        QStringLiteral("DBG,ZSendRecvManager::DeleteHistoryIndex start"),
        QStringLiteral("INF,履歴インデックス用のMUTEX構築"),
        QStringLiteral("INF,履歴インデックス用のMUTEXで待ち開始(10秒だけ待ってやる)"),
        QStringLiteral("INF,履歴インデックス用のMUTEXを開放してあげた。"),
        QStringLiteral("DBG,ZSendRecvManager::DeleteHistoryIndex end"),
    }));

    EXPECT_TRUE(ZSendRecvManager::DeleteHistoryIndex()); // the folder without a file
    EXPECT_FALSE(ZSendRecvManager::LoadHistoryIndex().has_value());
    TakeTrace();

    // A missing folder is an error, while a missing file was not; the lock is released all the
    // same, as the trace line at index 4 shows.
    QDir(UserData(QStringLiteral("Log/History"))).removeRecursively();
    EXPECT_FALSE(ZSendRecvManager::DeleteHistoryIndex());
    const QStringList hTrace = TakeTrace();
    ASSERT_EQ(hTrace.size(), 6);
    EXPECT_TRUE(hTrace[3].startsWith(QStringLiteral("ERR,履歴の全削除でエラーが発生しました。"))) << hTrace[3].toStdString();
    EXPECT_EQ(hTrace[4], QStringLiteral("INF,履歴インデックス用のMUTEXを開放してあげた。"));

    ASSERT_TRUE(ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("again")), 20));
    EXPECT_EQ(Ids(ZSendRecvManager::LoadHistoryIndex()), QStringList{QStringLiteral("again")});
}

// The writers of the history and of the month's send list against a process that holds both
// locks for longer than they wait. All three wait at the same time, so the test takes one wait.
TEST_F(IndexFilesTest, WritersGiveUpAfterTenSecondsAgainstAnotherHolder)
{
    WriteHistory(2);
    const QByteArray hHistory = ReadFile(HistoryFile());
    // The child holds both locks until Finish, which is called after the three writers have given
    // up.
    ZChildProcess hChild({QStringLiteral("hold"), QStringLiteral("ZMESSENGER_HISTORY_INDEX"),
                          QStringLiteral("ZMESSENGER_MESSAGE_INDEX_") + m_sMonth});
    ASSERT_TRUE(hChild.ReadLine().startsWith(QLatin1String("held")));
    TakeTrace();

    auto hAppend = std::async(std::launch::async, [] { return ZSendRecvManager::AppendIndex(Record(QStringLiteral("x")), QString(), QString()); });
    auto hHistoryAppend = std::async(std::launch::async, [] { return ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("x")), 20); });
    auto hDelete = std::async(std::launch::async, [] { return ZSendRecvManager::DeleteHistoryIndex(); });
    EXPECT_FALSE(hAppend.get());
    EXPECT_FALSE(hHistoryAppend.get());
    EXPECT_FALSE(hDelete.get());
    EXPECT_EQ(hChild.Finish(), 0);

    EXPECT_EQ(ReadFile(HistoryFile()), hHistory);
    EXPECT_FALSE(QFile::exists(SendFolder() + QStringLiteral("/zlist.zdx")));
    const QStringList hTrace = TakeTrace();
    // Counts, not positions, are compared because the three threads trace in any order. The
    // history lock is waited for twice, by the append and by the deletion.
    EXPECT_EQ(hTrace.count(QStringLiteral("ERR,インデックス用のMUTEX待ちで待ちくたびれました。")), 1);
    EXPECT_EQ(hTrace.count(QStringLiteral("ERR,履歴インデックス用のMUTEX待ちで待ちくたびれました。")), 2);
    // A lock that was never obtained must not be traced as released.
    EXPECT_FALSE(hTrace.join(QLatin1Char('\n')).contains(QStringLiteral("開放")));
}

// A holder killed while holding: the next writer reports the abandonment as its error and
// answers false, leaving the file as it was; the writer after it succeeds.
TEST_F(IndexFilesTest, WriterAfterAKilledHolderFailsOnceThenTheNextSucceeds)
{
    // fnWrite is run twice, first after the kill and then again; fnFile reads the file it works
    // on.
    struct Case {
        QString sLock;
        QString sError;
        std::function<bool()> fnWrite;
        std::function<QByteArray()> fnFile;
    };
    const Case cases[] = {
        {QStringLiteral("ZMESSENGER_MESSAGE_INDEX_") + m_sMonth, QStringLiteral("ERR,インデックスの追加でエラーが発生しました。"),
         [] { return ZSendRecvManager::AppendIndex(Record(QStringLiteral("x")), QString(), QString()); },
         [this] { return ReadFile(SendFolder() + QStringLiteral("/zlist.zdx")); }},
        {QStringLiteral("ZMESSENGER_HISTORY_INDEX"), QStringLiteral("ERR,履歴の書き込みでエラーが発生しました。"),
         [] { return ZSendRecvManager::AppendHistoryIndex(Record(QStringLiteral("x")), 20); },
         [this] { return ReadFile(HistoryFile()); }},
        {QStringLiteral("ZMESSENGER_HISTORY_INDEX"), QStringLiteral("ERR,履歴の全削除でエラーが発生しました。"),
         [] { return ZSendRecvManager::DeleteHistoryIndex(); },
         [this] { return ReadFile(HistoryFile()); }},
    };
    for (const Case& c : cases) {
        WriteHistory(2);
        const QByteArray hBefore = c.fnFile();
        ZChildProcess hChild({QStringLiteral("hold"), c.sLock});
        ASSERT_TRUE(hChild.ReadLine().startsWith(QLatin1String("held")));
        hChild.Kill();
        TakeTrace();

        EXPECT_FALSE(c.fnWrite()) << c.sError.toStdString();
        EXPECT_EQ(c.fnFile(), hBefore) << c.sError.toStdString();
        const QStringList hTrace = TakeTrace();
        // The failing writer gets as far as the lock and gives it back after the error, which is
        // why the second call finds it free.
        ASSERT_EQ(hTrace.size(), 6) << hTrace.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(hTrace[3].startsWith(c.sError + QStringLiteral("The lock ") + c.sLock + QStringLiteral(" was abandoned")))
            << hTrace[3].toStdString();
        EXPECT_TRUE(hTrace[4].endsWith(QStringLiteral("MUTEXを開放してあげた。"))) << hTrace[4].toStdString();

        EXPECT_TRUE(c.fnWrite()) << c.sError.toStdString();
        EXPECT_NE(c.fnFile(), hBefore) << c.sError.toStdString();
    }
}

TEST_F(IndexFilesTest, EightProcessesAppendingToOneListLoseAndTearNothing)
{
    constexpr int nProcesses = 8;
    constexpr int nEach = 500;
    std::vector<std::unique_ptr<ZChildProcess>> hChildren;
    for (int i = 0; i < nProcesses; ++i)
        hChildren.push_back(std::make_unique<ZChildProcess>(
            QStringList{QStringLiteral("append"), QString::number(nEach), QStringLiteral("p%1").arg(i)}));
    for (auto& hChild : hChildren)
        EXPECT_EQ(hChild->Finish(120000), 0);

    // A month may have begun during the run: read every month folder.
    QList<ZSendRecvIndex> hAll;
    const QDir hSend(UserData(QStringLiteral("Root/Send")));
    // entryList sorts by name, so the month folders come oldest first and the numbers of a process
    // run on from one folder to the next.
    for (const QString& sMonth : hSend.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        EXPECT_EQ(QFileInfo(hSend.filePath(sMonth) + QStringLiteral("/zlist.zdx")).size() % 472, 0);
        hAll += ZSendRecvManager::LoadIndex(hSend.filePath(sMonth)).value_or(QList<ZSendRecvIndex>());
    }
    // A folder that failed to load added nothing above, so it is this count of 4000 that notices.
    ASSERT_EQ(hAll.size(), nProcesses * nEach);

    QMap<QString, int> hNextOfProcess;
    for (const ZSendRecvIndex& hIndex : hAll) {
        const QString sTag = hIndex.m_sMsgID.section(QLatin1Char('-'), 0, 0);
        const int i = hIndex.m_sMsgID.section(QLatin1Char('-'), 1).toInt();
        // The numbers of a process start at 0 and have to come without gaps or repeats, though the
        // processes are mixed; a new entry of hNextOfProcess starts at 0 by itself.
        EXPECT_EQ(i, hNextOfProcess[sTag]++) << hIndex.m_sMsgID.toStdString();
        // These fields are derived from the id, so a record mixed from two writes would not agree
        // with itself. With i = 3 the address is 3 * 4294967296 + 3 = 12884901891.
        EXPECT_EQ(hIndex.m_sTo, hIndex.m_sMsgID.repeated(4).left(64));
        EXPECT_EQ(hIndex.m_nFileOffset, i);
        EXPECT_EQ(hIndex.m_nAddress, (qint64(i) << 32) | i);
    }
    EXPECT_EQ(hNextOfProcess.size(), nProcesses);
}

} // namespace
