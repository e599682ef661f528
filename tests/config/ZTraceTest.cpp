/*
 * Checks the trace log down to its bytes: line layout, levels, formatting, code page, file per day
 * and behaviour under many threads. ZTrace keeps its clock, directory and level for the whole
 * process, so the fixture sets all three before a test and silences the trace afterwards. A test
 * then moves the clock or changes the level, writes lines, and reads the log file back through
 * Log. ZTraceScope and ZTraceGuard are checked through the lines they leave in the same file.
 */
#include "config/ZTrace.h"
#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "platform/ZCodePage.h"
#include "support/ZTempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// FixedClock has no parameter to carry a time, so a test moves the clock by assigning this
// variable before it traces.
QDateTime s_dtNow;
QDateTime FixedClock() { return s_dtNow; }

// Each test traces into a directory of its own with a clock it sets.
class TraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_dtNow = QDateTime(QDate(2008, 3, 5), QTime(14, 7, 9));
        ZTrace::SetClock(&FixedClock);
        ZTrace::SetTraceDirectory(m_dir.filePath(QStringLiteral("Trace")));
        ZTrace::SetTraceLogLevel(4);
    }
    void TearDown() override
    {
        // Level 0 writes nothing, so later code cannot trace into this test's directory, which
        // SetTraceDirectory leaves configured after it is gone.
        ZTrace::SetTraceLogLevel(0);
        ZTrace::SetClock(nullptr);
    }

    QString LogPath(const QString& p_sDay = QStringLiteral("20080305")) const
    {
        return m_dir.filePath(QStringLiteral("Trace/ZM") + p_sDay + QStringLiteral(".log"));
    }
    QByteArray Log(const QString& p_sDay = QStringLiteral("20080305")) const
    {
        // A log that was not created reads as empty, the same as one without lines.
        QFile file(LogPath(p_sDay));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ZTempLibraryDir m_dir;
};

TEST_F(TraceTest, ErrorLineHasTwelveHourClockHexNumberAndFormattedText)
{
    ZTrace::TraceError(5, QStringLiteral("x{0}y"), {QStringLiteral("abc")});
    EXPECT_EQ(Log(), QByteArray("2008/03/05 02:07:09,ERR,00000005,xabcy\r\n"));
}

TEST_F(TraceTest, NumbersAndHoursAtTheirEdges)
{
    struct Case { int nHour; qint32 nNumber; const char* szExpected; };
    // Midnight and noon both print as 12, and 13 as 01, with no mark for the half of the day. The
    // number is the 32-bit pattern in hexadecimal, so -1 gives ffffffff.
    const Case cases[] = {
        {0, -1, "2008/03/05 12:07:09,WRN,ffffffff,t\r\n"},
        {12, 31, "2008/03/05 12:07:09,WRN,0000001f,t\r\n"},
        {13, 0, "2008/03/05 01:07:09,WRN,00000000,t\r\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(LogPath());
        s_dtNow.setTime(QTime(c.nHour, 7, 9));
        ZTrace::TraceWarning(c.nNumber, QStringLiteral("t"), {});
        EXPECT_EQ(Log(), QByteArray(c.szExpected)) << c.nHour;
    }
}

TEST_F(TraceTest, LevelMatrix)
{
    struct Case { qint32 nLevel; const char* szTags; };
    // A level includes the ones below it. Zero and negative levels write nothing, and 9 acts like
    // 4.
    const Case cases[] = {{0, ""}, {-3, ""}, {1, "E"}, {2, "EW"}, {3, "EWI"}, {4, "EWID"}, {9, "EWID"}};
    for (const Case& c : cases) {
        QDir(m_dir.filePath(QStringLiteral("Trace"))).removeRecursively();
        ZTrace::SetTraceLogLevel(c.nLevel);
        ZTrace::TraceError(0, QStringLiteral("E"), {});
        ZTrace::TraceWarning(0, QStringLiteral("W"), {});
        ZTrace::TraceInformation(QStringLiteral("I"), {});
        ZTrace::TraceDebug(QStringLiteral("D"), {});
        QByteArray hTags;
        // Splitting at the line feed leaves a carriage return at the end of a line, so the
        // one-letter text sits at size - 2. The piece after the last line feed is empty and
        // skipped.
        for (const QByteArray& hLine : Log().split('\n'))
            if (!hLine.isEmpty())
                hTags += hLine.at(hLine.size() - 2);
        EXPECT_EQ(hTags, QByteArray(c.szTags)) << c.nLevel;
        // Nothing written means nothing created either.
        EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("Trace"))).exists(), hTags.size() > 0) << c.nLevel;
    }
}

TEST_F(TraceTest, TagsOfEachLevel)
{
    ZTrace::TraceError(0, QStringLiteral("a"), {});
    ZTrace::TraceWarning(0, QStringLiteral("b"), {});
    ZTrace::TraceInformation(QStringLiteral("c"), {});
    ZTrace::TraceDebug(QStringLiteral("d"), {});
    EXPECT_EQ(Log(), QByteArray("2008/03/05 02:07:09,ERR,00000000,a\r\n"
                                "2008/03/05 02:07:09,WRN,00000000,b\r\n"
                                "2008/03/05 02:07:09,INF,00000000,c\r\n"
                                "2008/03/05 02:07:09,DBG,00000000,d\r\n"));
}

TEST_F(TraceTest, BadFormatWritesNothingAndRaisesNothing)
{
    // With one argument given, {1} has no value to insert. The log file must not exist afterwards,
    // so a failed format may not leave even the start of a line.
    const char* formats[] = {"lone { brace", "{1}", "}", "{0", "{x}", "{0,}"};
    for (const char* szFormat : formats)
        EXPECT_NO_THROW(ZTrace::TraceError(0, QString::fromLatin1(szFormat), {QStringLiteral("one")})) << szFormat;
    EXPECT_FALSE(QFile::exists(LogPath()));
}

TEST_F(TraceTest, CompositeItemsAndBraces)
{
    // The doubled braces at both ends print as single ones. Width 4 pads ab on the left, -3 pads 7
    // on the right, D3 turns 42 into 042, and x turns 255 into ff.
    ZTrace::TraceDebug(QStringLiteral("{{{0,4}|{1,-3}|{2:D3}|{3:x}}}"), {QStringLiteral("ab"), 7, 42, 255});
    EXPECT_EQ(Log(), QByteArray("2008/03/05 02:07:09,DBG,00000000,{  ab|7  |042|ff}\r\n"));
}

TEST_F(TraceTest, JapaneseIsWrittenInCodePage932AndTheRestAsQuestionMarks)
{
    // The emoji takes two UTF-16 units but must give one question mark, so together with the é
    // there are exactly two.
    ZTrace::TraceError(0, QStringLiteral("設定{0}"), {QStringLiteral("é😀")});
    const QByteArray hLog = Log();
    EXPECT_TRUE(hLog.endsWith(ZCodePage::ToCp932(QStringLiteral("設定")) + "??\r\n"));
    EXPECT_EQ(ZCodePage::FromCp932(hLog).right(6), QStringLiteral("設定??\r\n").right(6));
}

TEST_F(TraceTest, MidnightSplitsIntoTwoFiles)
{
    // The 999 milliseconds are cut off, not rounded up into the next day, and the time of a line
    // picks its file.
    s_dtNow = QDateTime(QDate(2008, 3, 5), QTime(23, 59, 59, 999));
    ZTrace::TraceError(0, QStringLiteral("before"), {});
    s_dtNow = QDateTime(QDate(2008, 3, 6), QTime(0, 0, 0));
    ZTrace::TraceError(0, QStringLiteral("after"), {});
    EXPECT_EQ(Log(QStringLiteral("20080305")), QByteArray("2008/03/05 11:59:59,ERR,00000000,before\r\n"));
    EXPECT_EQ(Log(QStringLiteral("20080306")), QByteArray("2008/03/06 12:00:00,ERR,00000000,after\r\n"));
}

TEST_F(TraceTest, FirstLineCreatesMissingParentsButSettingTheDirectoryDoesNot)
{
    const QString sDeep = m_dir.filePath(QStringLiteral("a/b/c"));
    ZTrace::SetTraceDirectory(sDeep);
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("a"))).exists());
    ZTrace::TraceError(0, QStringLiteral("x"), {});
    EXPECT_TRUE(QFile::exists(sDeep + QStringLiteral("/ZM20080305.log")));
}

TEST_F(TraceTest, DirectoryIsRelativeToTheLibraryAndAbsentTextKeepsTheOldOne)
{
    ZTrace::SetTraceDirectory(QStringLiteral(".\\Trace"));
    // The backslash becomes a slash and the leading dot stays in the path. An absolute path, as
    // below, is taken unchanged.
    EXPECT_EQ(ZTrace::TraceDirectory(), m_dir.path() + QStringLiteral("/./Trace"));
    ZTrace::SetTraceDirectory(QStringLiteral("/var/tmp/zm"));
    EXPECT_EQ(ZTrace::TraceDirectory(), QStringLiteral("/var/tmp/zm"));
    EXPECT_THROW(ZTrace::SetTraceDirectory(QString()), ZArgumentError);
    EXPECT_EQ(ZTrace::TraceDirectory(), QStringLiteral("/var/tmp/zm"));
}

TEST_F(TraceTest, ConcurrentThreadsLoseNoLine)
{
    constexpr int nThreads = 16;
    constexpr int nLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < nThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < nLines; ++i)
                ZTrace::TraceDebug(QStringLiteral("thread {0} line {1}"), {t, i});
        });
    for (std::thread& thread : threads)
        thread.join();

    const QList<QByteArray> hLines = Log().split('\n');
    // 16 threads with 500 lines make 8000, and the piece after the last line feed is one more.
    ASSERT_EQ(hLines.size(), nThreads * nLines + 1);
    std::vector<int> nNext(nThreads, 0);
    for (qsizetype i = 0; i + 1 < hLines.size(); ++i) {
        const QByteArray& hLine = hLines.at(i);
        ASSERT_TRUE(hLine.startsWith("2008/03/05 02:07:09,DBG,00000000,thread ") && hLine.endsWith('\r')) << hLine.constData();
        // Split at blanks, the date is word 0, the time with tag and number runs into the word
        // thread, and the thread and line numbers are words 2 and 4.
        const QList<QByteArray> hWords = hLine.chopped(1).split(' ');
        const int t = hWords.at(2).toInt();
        // Each thread's lines arrive whole and in its own order.
        EXPECT_EQ(hWords.at(4).toInt(), nNext[t]++);
    }
}

TEST_F(TraceTest, ScopeAndGuardWriteTheirLines)
{
    {
        // The end line is written when the scope is destroyed, so the inner block must close
        // before the log is read.
        ZTraceScope scope("ZThing::Run");
        // The guard catches the exception, puts its message in place of {0} and returns false. A
        // function without a result counts as success, and a plain false is passed on without an
        // error line.
        EXPECT_FALSE(ZTraceGuard(QStringLiteral("failed {0}"), [] { throw ZError(QStringLiteral("boom")); }));
        EXPECT_TRUE(ZTraceGuard(QStringLiteral("failed {0}"), [] {}));
        EXPECT_FALSE(ZTraceGuard(QStringLiteral("failed {0}"), [] { return false; }));
    }
    EXPECT_EQ(Log(), QByteArray("2008/03/05 02:07:09,DBG,00000000,ZThing::Run start\r\n"
                                "2008/03/05 02:07:09,ERR,00000000,failed boom\r\n"
                                "2008/03/05 02:07:09,DBG,00000000,ZThing::Run end\r\n"));
}

TEST(TraceDefaults, ConstructorSetsLevelOneAndCurrentDirectoryTrace)
{
    // Constructing a ZTrace resets the settings shared by the process, so the test holds whatever
    // ran before it.
    ZTrace trace;
    EXPECT_EQ(ZTrace::TraceLogLevel(), 1);
    EXPECT_EQ(ZTrace::TraceDirectory(), QStringLiteral("./Trace"));
    ZTrace::SetTraceLogLevel(0);
}

} // namespace
