/*
 * Checks how ZSendRecvManager::AnalyzeRecvHeader turns the text of a mail header into a
 * ZSendRecvIndex. The text is cut into lines, a line is split into name and value at its first ":
 * ", and the known X-ZMessenger names fill fields of the record, whose m_nSendRecv is 1 on
 * success. A number that cannot be read makes the answer nullopt. m_hTrace, from the StoreTest
 * fixture, holds the trace lines that the tests compare.
 */
#include "ZStoreFixture.h"

#include "message/ZSendRecvManager.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using RecvHeaderTest = StoreTest;

TEST_F(RecvHeaderTest, AFullHeaderFillsTheRecord)
{
    const QString sHeader = QStringLiteral(
        "Subject: hello\r\n"
        "X-ZMessenger-Id: 4711\r\n"
        "X-ZMessenger-From: Red <red@example.org> (Red)\r\n"
        "X-ZMessenger-To: b (Blue), g (Green)\r\n"
        "X-ZMessenger-Size: 300, 200\r\n"
        "X-ZMessenger-Plugin: ZMPRufin\r\n"
        "X-ZMessenger-Speed: 2\r\n"
        "X-ZMessenger-Hosyu: 2\r\n"
        "X-ZMessenger-Date: 2008/01/15 10:20\r\n"
        "X-ZMessenger-BodyType: 4\r\n"
        "X-ZMessenger-MsgType: 1\r\n");
    const std::optional<ZSendRecvIndex> hIndex = ZSendRecvManager::AnalyzeRecvHeader(sHeader);
    ASSERT_TRUE(hIndex.has_value());
    ZSendRecvIndex hExpected;
    hExpected.m_sMsgID = QStringLiteral("4711");
    // "Red" comes from the parentheses at the end of the From line, not from the name before the
    // address.
    hExpected.m_sFrom = QStringLiteral("Red");
    // Of each To item the text in parentheses is kept, and these texts are joined with "、".
    hExpected.m_sTo = QStringLiteral("Blue、Green");
    hExpected.m_nBalloonWidth = 300;
    hExpected.m_nBalloonHeight = 200;
    hExpected.m_sPluginName = QStringLiteral("ZMPRufin");
    hExpected.m_nSpeed = 2;
    hExpected.m_nCryptMode = 2;
    hExpected.m_sDate = QStringLiteral("2008/01/15 10:20");
    hExpected.m_nBodyType = 4;
    hExpected.m_nMsgType = 1;
    // No header line sets this one; the analysis itself marks the record as received.
    hExpected.m_nSendRecv = 1;
    EXPECT_TRUE(*hIndex == hExpected);
    EXPECT_EQ(m_hTrace.Descriptions(), (QStringList{QStringLiteral("ZSendRecvManager::AnalyzeRecvHeader start"),
                                                    QStringLiteral("ZSendRecvManager::AnalyzeRecvHeader end")}));
}

TEST_F(RecvHeaderTest, LinesAndValues)
{
    using Check = std::function<void(const ZSendRecvIndex&)>;
    struct Case { const char* szWhat; QString sHeader; Check fnCheck; };
    // The separator is a colon and one space: "Plugin:ZMPRufin" has none and is passed over,
    // "Plugin:  ZMPRufin " keeps its second space, and "Date: a: b" is split at the first one
    // only. To is cut at commas, so "x (Red (home)),y )Blue(" gives "Red (home)" from the first
    // item and nothing from the second, where the ")" comes first. Size with one or three items
    // leaves the earlier values alone.
    const Case cases[] = {
        {"To items without parentheses are skipped", QStringLiteral("X-ZMessenger-To: a (Red), b (Blue), c"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sTo, QStringLiteral("Red、Blue")); }},
        {"To item with nested parentheses", QStringLiteral("X-ZMessenger-To: x (Red (home)),y )Blue("),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sTo, QStringLiteral("Red (home)")); }},
        {"From without parentheses", QStringLiteral("X-ZMessenger-From: somebody"),
         [](const ZSendRecvIndex& h) { EXPECT_TRUE(h.m_sFrom.isEmpty()); }},
        {"From from first ( to last )", QStringLiteral("X-ZMessenger-From: x (Red (home))"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sFrom, QStringLiteral("Red (home)")); }},
        {"From with ) before (", QStringLiteral("X-ZMessenger-From: )Red("),
         [](const ZSendRecvIndex& h) { EXPECT_TRUE(h.m_sFrom.isEmpty()); }},
        {"name in lower case", QStringLiteral("x-zmessenger-size: 300, 200"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_nBalloonWidth, 300); EXPECT_EQ(h.m_nBalloonHeight, 200); }},
        {"Size with one item changes nothing", QStringLiteral("X-ZMessenger-Size: 640,480\nX-ZMessenger-Size: 300"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_nBalloonWidth, 640); EXPECT_EQ(h.m_nBalloonHeight, 480); }},
        {"Size with three items changes nothing", QStringLiteral("X-ZMessenger-Size: 1,2,3"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_nBalloonWidth, 0); EXPECT_EQ(h.m_nBalloonHeight, 0); }},
        {"no space after the colon", QStringLiteral("X-ZMessenger-Plugin:ZMPRufin"),
         [](const ZSendRecvIndex& h) { EXPECT_TRUE(h.m_sPluginName.isEmpty()); }},
        {"value kept untrimmed", QStringLiteral("X-ZMessenger-Plugin:  ZMPRufin "),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sPluginName, QStringLiteral(" ZMPRufin ")); }},
        {"value holding \": \"", QStringLiteral("X-ZMessenger-Date: a: b"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sDate, QStringLiteral("a: b")); }},
        {"the later line wins", QStringLiteral("X-ZMessenger-Id: 1\rX-ZMessenger-Id: 2"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sMsgID, QStringLiteral("2")); }},
        {"CR, LF and CR LF end lines", QStringLiteral("X-ZMessenger-Speed: 1\rX-ZMessenger-Hosyu: 2\nX-ZMessenger-BodyType: 4\r\nX-ZMessenger-MsgType: 1"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_nSpeed, 1); EXPECT_EQ(h.m_nCryptMode, 2); EXPECT_EQ(h.m_nBodyType, 4); EXPECT_EQ(h.m_nMsgType, 1); }},
        {"folded lines are not joined", QStringLiteral("X-ZMessenger-Date: a\r\n b: c"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_sDate, QStringLiteral("a")); }},
        {"signs and white space around integers", QStringLiteral("X-ZMessenger-Speed:  +12 \nX-ZMessenger-Hosyu: -3\nX-ZMessenger-Size: -1 , 2147483647"),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_nSpeed, 12); EXPECT_EQ(h.m_nCryptMode, -3); EXPECT_EQ(h.m_nBalloonWidth, -1); EXPECT_EQ(h.m_nBalloonHeight, 2147483647); }},
        {"no known name", QStringLiteral("Subject: x\r\nFrom: y"),
         [](const ZSendRecvIndex& h) { ZSendRecvIndex e; e.m_nSendRecv = 1; EXPECT_TRUE(h == e); }},
        {"empty header", QStringLiteral(""),
         [](const ZSendRecvIndex& h) { EXPECT_EQ(h.m_nSendRecv, 1); }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure inside fnCheck, whose expectations carry no text of
        // their own.
        SCOPED_TRACE(c.szWhat);
        const std::optional<ZSendRecvIndex> hIndex = ZSendRecvManager::AnalyzeRecvHeader(c.sHeader);
        ASSERT_TRUE(hIndex.has_value());
        EXPECT_EQ(hIndex->m_nSendRecv, 1);
        c.fnCheck(*hIndex);
    }
}

TEST_F(RecvHeaderTest, AnIntegerThatCannotBeReadFailsTheWholeAnalysis)
{
    // The value has to be a whole decimal number in the signed 32-bit range: 2147483648 is one
    // above the largest, which a Size case in LinesAndValues still accepts. A missing value and
    // hexadecimal notation fail as well, and in Size a good first item does not help.
    const char* values[] = {
        "X-ZMessenger-Speed: fast",
        "X-ZMessenger-Hosyu: ",
        "X-ZMessenger-BodyType: 1.5",
        "X-ZMessenger-MsgType: 2147483648",
        "X-ZMessenger-Size: 300, wide",
        "X-ZMessenger-Speed: 0x10",
    };
    for (const char* szLine : values) {
        m_hTrace.Clear();
        // The Id line in front is good, so nullopt here shows that values already read are not
        // handed out after a later failure.
        const QString sHeader = QStringLiteral("X-ZMessenger-Id: 1\r\n") + QString::fromLatin1(szLine);
        EXPECT_FALSE(ZSendRecvManager::AnalyzeRecvHeader(sHeader).has_value()) << szLine;
        // The end line is traced after a failure too.
        EXPECT_EQ(m_hTrace.Descriptions(), (QStringList{QStringLiteral("ZSendRecvManager::AnalyzeRecvHeader start"),
                                                        QStringLiteral("受信メッセージの解析でエラーが発生しました。"),
                                                        QStringLiteral("ZSendRecvManager::AnalyzeRecvHeader end")}))
            << szLine;
    }
    // A null string is answered with nullopt too.
    EXPECT_FALSE(ZSendRecvManager::AnalyzeRecvHeader(QString()).has_value());
}

// A header holding text that is not valid UTF-16 was once read as one line, so the first value
// swallowed every line behind it.
TEST_F(RecvHeaderTest, ALoneSurrogateStaysInsideItsLine)
{
    // 0xD800 is the first half of a surrogate pair and has no second half here.
    const QString sLone(QChar(0xD800));
    // One lone surrogate stands directly before CR LF and the other ends the header. The lines
    // between them end in CR LF and in a bare CR, so both line ends have to be found after the
    // invalid text.
    const QString sHeader = QStringLiteral("X-ZMessenger-Id: a") + sLone + QStringLiteral("\r\nX-ZMessenger-From: x (Red)\r\n"
                                                                                      "X-ZMessenger-Speed: 2\rX-ZMessenger-Plugin: p") + sLone;
    const std::optional<ZSendRecvIndex> hIndex = ZSendRecvManager::AnalyzeRecvHeader(sHeader);
    ASSERT_TRUE(hIndex);
    EXPECT_EQ(hIndex->m_sMsgID, QStringLiteral("a") + sLone);
    EXPECT_EQ(hIndex->m_sFrom, QStringLiteral("Red"));
    EXPECT_EQ(hIndex->m_nSpeed, 2);
    EXPECT_EQ(hIndex->m_sPluginName, QStringLiteral("p") + sLone);
}

} // namespace
