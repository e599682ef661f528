// The messenger's core in one process: addresses, header lines, frames, one listener with real
// sessions over loopback, the store step's undo, and the delivery queue driven to its end.
#include "ZMessengerTestSupport.h"

#include "ZConnection.h"
#include "ZDeliveryQueue.h"
#include "ZListener.h"
#include "ZMessageClient.h"
#include "ZMessageStore.h"
#include "ZMessengerFrames.h"
#include "ZOutgoingMessage.h"
#include "ZPeerAddress.h"
#include "ZProtocolError.h"

#include "message/ZReceiver.h"
#include "message/ZSendRecvManager.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>

namespace {

// Ports 1 to 65535 pass, and blanks around the text are dropped. An IPv6 host needs brackets:
// without them "::1:5000" does not show where the host ends, so it is refused rather than guessed.
TEST(ZPeerAddressTest, ReadsHostAndPortAndRefusesTheRest)
{
    const struct
    {
        const char* m_szText;
        std::optional<ZPeerAddress> m_stExpected;
    } arrCases[] = {
        {"127.0.0.1:34344", ZPeerAddress{"127.0.0.1", 34344}},
        {" host.lan:1 ", ZPeerAddress{"host.lan", 1}},
        {"[::1]:5000", ZPeerAddress{"::1", 5000}},
        {"::1:5000", std::nullopt},
        {"host", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {":80", std::nullopt},
        {"host:8x", std::nullopt},
    };
    for (const auto& stCase : arrCases) {
        SCOPED_TRACE(stCase.m_szText);
        EXPECT_EQ(ZPeerAddress::Parse(stCase.m_szText), stCase.m_stExpected);
        if (stCase.m_stExpected) {
            // What was read must survive being written and read again. For "[::1]:5000" this means
            // that ToString() has to put back the brackets that Parse() took off.
            EXPECT_EQ(ZPeerAddress::Parse(stCase.m_stExpected->ToString()), stCase.m_stExpected);
        }
    }
}

TEST(ZOutgoingMessageTest, TheHeaderLinesAreReadBackByTheStoreIntoTheRecord)
{
    ZOutgoingMessage stMessage;
    stMessage.m_sFromName = "Alice (home)";
    stMessage.m_nReplyPort = 40001;
    stMessage.m_stTo = {"192.168.1.20", 34344};
    stMessage.m_sToName = "Bob";
    stMessage.m_nBodyType = 4;
    stMessage.m_sPluginName = "ZMPKwirl.zpl";
    stMessage.m_nSpeed = 2;
    stMessage.m_bSealed = true;
    const QString sHeader = stMessage.BuildHeader("0123456789abcdef", QDateTime({2026, 12, 23}, {17, 40, 5}));
    const std::optional<ZSendRecvIndex> hIndex = ZSendRecvManager::AnalyzeRecvHeader(sHeader);
    ASSERT_TRUE(hIndex);
    EXPECT_EQ(hIndex->m_sMsgID, "0123456789abcdef");
    // The From line puts the sender's name in parentheses, as in "port 40001 (name)", so
    // parentheses inside the name come back as square brackets and cannot be mistaken for the
    // enclosing pair.
    EXPECT_EQ(hIndex->m_sFrom, "Alice [home]");
    EXPECT_EQ(hIndex->m_sTo, "Bob");
    // The test sets no balloon size, so 300 by 200 is what a message carries when nobody chose
    // one.
    EXPECT_EQ(hIndex->m_nBalloonWidth, 300);
    EXPECT_EQ(hIndex->m_nBalloonHeight, 200);
    EXPECT_EQ(hIndex->m_sPluginName, "ZMPKwirl.zpl");
    EXPECT_EQ(hIndex->m_nSpeed, 2);
    // The sealed flag travels as crypt mode 2.
    EXPECT_EQ(hIndex->m_nCryptMode, 2);
    EXPECT_EQ(hIndex->m_sDate, "2026/12/23 17:40:05");
    EXPECT_EQ(hIndex->m_nBodyType, 4);
    EXPECT_EQ(hIndex->m_nMsgType, 0);
    EXPECT_TRUE(sHeader.endsWith("\r\n"));
    EXPECT_EQ(ZOutgoingMessage::ReplyPortOf(sHeader), 40001);
    // A From line without a "port" part yields 0, which therefore means that no reply port is
    // known.
    EXPECT_EQ(ZOutgoingMessage::ReplyPortOf("X-ZMessenger-From: Alice (Alice)\r\n"), 0);
}

TEST(ZMessengerFramesTest, FramesReadBackAndMalformedOnesAreRefused)
{
    QString sHeader, sBody, sName;
    QByteArray hContent;
    // The two texts cover a character of one UTF-16 unit and one that needs a surrogate pair, so a
    // length counted in characters instead of units would show up here.
    ZMessengerFrames::ReadMessage(ZMessengerFrames::MessageFrame("h\u00e9", "b\U0001F600"), sHeader, sBody);
    EXPECT_EQ(sHeader, "h\u00e9");
    EXPECT_EQ(sBody, "b\U0001F600");
    ZMessengerFrames::ReadAttach(ZMessengerFrames::AttachFrame("a.txt", QByteArray("\0\1\2", 3)), sName, hContent);
    EXPECT_EQ(sName, "a.txt");
    EXPECT_EQ(hContent, QByteArray("\0\1\2", 3));

    QByteArray hOddText = ZMessengerFrames::MessageFrame("ab", "");
    hOddText[11] = 3; // a header of 3 bytes: half a character
    // The frame still announces 3 bytes of content, but 2 are left.
    QByteArray hShortAttach = ZMessengerFrames::AttachFrame("a", "xyz");
    hShortAttach.chop(1);
    QByteArray hBadName = ZMessengerFrames::AttachFrame("a", "x");
    // The same offset holds the length of the name here: it now claims 7 bytes where "a" takes 2,
    // and 7 is odd as well.
    hBadName[11] = 7;
    // The second frame is well formed but cut off after 15 bytes, so its texts end before their
    // announced lengths.
    for (const QByteArray& hFrame : {hOddText, ZMessengerFrames::MessageFrame("a", "b").left(15)})
        EXPECT_THROW(ZMessengerFrames::ReadMessage(hFrame, sHeader, sBody), ZProtocolError);
    for (const QByteArray& hFrame : {hShortAttach, hBadName})
        EXPECT_THROW(ZMessengerFrames::ReadAttach(hFrame, sName, hContent), ZProtocolError);
}

// One listener of this process on loopback, with its own data folder.
class ZListenerTest : public ::testing::Test
{
protected:
    // The scope is entered before the store and the listener are made, so whatever they file lands
    // in this test's own folder. Port 0 lets the system choose a free port, which the tests then
    // ask the listener for.
    ZListenerTest() : m_hScope(m_hDir.Path())
    {
        ZIncomingSession::Limits stLimits;
        stLimits.m_nIdleTimeoutMs = 2000;
        m_hListener = std::make_unique<ZListener>(m_hStore, stLimits);
        QString sReason;
        m_hListener->Start(QHostAddress(QHostAddress::LocalHost), 0, sReason);
    }

    // Sends on a worker thread while this thread serves the listener.
    ZMessageClient::Result SendAndWait(const QString& p_sHeader, const QString& p_sBody,
                                       const QList<std::pair<QString, QByteArray>>& p_hAttachments)
    {
        // Send() blocks its thread, and the listener needs this thread's event loop to answer, so
        // sending from here would stall both until the 10 second limit. The lambda may capture by
        // reference because this method does not return before the future is ready.
        auto hFuture = std::async(std::launch::async, [&] {
            return ZMessageClient::Send({"127.0.0.1", m_hListener->serverPort()}, p_sHeader, p_sBody, p_hAttachments, 10000);
        });
        // The future is polled without waiting, and between two looks the event loop runs for
        // about 5 ms. That is the time in which the listener accepts the connection and reads the
        // frames.
        while (hFuture.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            QEventLoop hLoop;
            QTimer::singleShot(5, &hLoop, &QEventLoop::quit);
            hLoop.exec();
        }
        return hFuture.get();
    }

    // A short header with an identifier, a sender and a body type. The name in parentheses is the
    // one ReceiveList() must be asked for afterwards.
    static QString Header(const QString& p_sFrom)
    {
        return QString("X-ZMessenger-Id: m1\r\nX-ZMessenger-From: port 1 (%1)\r\nX-ZMessenger-BodyType: 1\r\n").arg(p_sFrom);
    }

    ZMessengerDataDir m_hDir;
    ZLibraryDirScope m_hScope;
    // Declared before the listener, which is built with it, so the listener is destroyed first.
    ZMessageStore m_hStore;
    std::unique_ptr<ZListener> m_hListener;
};

TEST_F(ZListenerTest, AttachmentNamesAreReducedToABaseNameInsideTheirOwnFolder)
{
    QSignalSpy hStored(m_hListener.get(), &ZListener::MessageStored);
    const ZMessageClient::Result stResult =
        SendAndWait(Header("Eve"), "hi", {{"../../../outside.txt", "one"}, {"C:\\Windows\\evil.exe", "two"}});
    ASSERT_TRUE(stResult.m_bOk) << stResult.m_sReason.toStdString();
    // The signal may already have come while SendAndWait() ran the event loop. wait() would miss
    // that one, so the count is checked first.
    ASSERT_TRUE(hStored.count() == 1 || hStored.wait(5000));
    const QList<ZSendRecvIndex> hReceived = ReceiveList("Eve");
    ASSERT_EQ(hReceived.size(), 1);
    // The record keeps the attachment folder with backslashes, which are turned into slashes so
    // that the path can be opened here.
    const QString sFolder = ZSendRecvManager::AttachDirectory(1) + "/" + QString(hReceived[0].m_sAttachDir).replace('\\', '/');
    // Both separators count: "../../../outside.txt" is reduced to "outside.txt" and
    // "C:\Windows\evil.exe" to "evil.exe".
    EXPECT_EQ(QDir(sFolder).entryList(QDir::Files, QDir::Name), (QStringList{"evil.exe", "outside.txt"}));
    EXPECT_FALSE(QFile::exists(m_hDir.UserData() + "/Log/outside.txt"));
    EXPECT_FALSE(QFile::exists(m_hDir.Path() + "/outside.txt"));
}

TEST_F(ZListenerTest, AFrameAboveTheBoundIsRefusedAndTheSenderHearsWhyWhileStillSending)
{
    // The content alone has the size of the largest frame. With the name and the lengths added,
    // the frame goes over the bound by a few bytes. The sender must notice the refusal although it
    // still has data to write.
    const ZMessageClient::Result stResult =
        SendAndWait(Header("Eve"), "hi", {{"huge.bin", QByteArray(ZReceiver::MaxFrameSize, 'h')}});
    EXPECT_FALSE(stResult.m_bOk);
    EXPECT_TRUE(stResult.m_sReason.contains("refused the message: The connection failed")) << stResult.m_sReason.toStdString();
    EXPECT_TRUE(ReceiveList("Eve").isEmpty());
}

TEST_F(ZListenerTest, AMessageWhoseHeaderCannotBeReadIsRefusedWithItsReason)
{
    const ZMessageClient::Result stResult = SendAndWait("X-ZMessenger-Speed: fast\r\n", "hi", {});
    EXPECT_FALSE(stResult.m_bOk);
    EXPECT_TRUE(stResult.m_sReason.endsWith("The message header cannot be read.")) << stResult.m_sReason.toStdString();
}

TEST_F(ZListenerTest, AStoreThatCannotWriteRefusesAndLeavesNoAttachmentFolderBehind)
{
    // The receive log's message files cannot be made: "Log/Receive/<month>" is a file.
    const QString sMonth = QDate::currentDate().toString("yyyyMM");
    // The parent folder has to exist first, because opening a file for writing creates the file
    // but no folders.
    QDir().mkpath(m_hDir.UserData() + "/Log/Receive");
    QFile hBlocker(m_hDir.UserData() + "/Log/Receive/" + sMonth);
    ASSERT_TRUE(hBlocker.open(QIODevice::WriteOnly));
    hBlocker.close();

    const ZMessageClient::Result stResult = SendAndWait(Header("Eve"), "hi", {{"a.txt", "attached"}});
    EXPECT_FALSE(stResult.m_bOk);
    EXPECT_TRUE(stResult.m_sReason.endsWith("The message text cannot be stored.")) << stResult.m_sReason.toStdString();
    // One folder, that of the day, may remain below the month. What must be gone is the message's
    // own folder inside it, which the next check looks for. A day folder that does not exist lists
    // as empty too, so both outcomes pass.
    EXPECT_TRUE(QDir(ZSendRecvManager::AttachDirectory(1) + "/" + sMonth).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() <= 1);
    const QString sDay = ZSendRecvManager::AttachDirectory(1) + "/" + sMonth + "/" + QDate::currentDate().toString("yyyyMMdd");
    EXPECT_TRUE(QDir(sDay).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(ReceiveList("Eve").isEmpty());
}

TEST_F(ZListenerTest, ASentMessageIsStoredOnlyWhenTheReceiverTookIt)
{
    ZOutgoingMessage stMessage;
    stMessage.m_sFromName = "Me";
    // The port is copied into the message now, so the second send still aims at it after the
    // listener is gone.
    stMessage.m_stTo = {"127.0.0.1", m_hListener->serverPort()};
    stMessage.m_sBody = "to myself";
    // Sends on a worker thread while this thread serves the listener, as SendAndWait() does, but
    // through SendMessage(), which also files the message in the send list.
    auto fnSend = [&] {
        auto hFuture = std::async(std::launch::async, [&] { return ZMessageClient::SendMessage(stMessage, m_hStore, 10000); });
        while (hFuture.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            QEventLoop hLoop;
            QTimer::singleShot(5, &hLoop, &QEventLoop::quit);
            hLoop.exec();
        }
        return hFuture.get();
    };
    ZMessageClient::Result stResult = fnSend();
    ASSERT_TRUE(stResult.m_bOk) << stResult.m_sReason.toStdString();
    ASSERT_TRUE(stResult.m_hStored);
    // 0 marks a sent record; the delivery queue test below uses 1 for received ones.
    EXPECT_EQ(stResult.m_hStored->m_nSendRecv, 0);
    EXPECT_EQ(SendList().size(), 1);

    // Destroying the listener closes its port, so the same message now meets a refused connection
    // and the send list must stay at one record.
    m_hListener.reset(); // nobody listens any more
    stResult = fnSend();
    EXPECT_FALSE(stResult.m_bOk);
    EXPECT_TRUE(stResult.m_sReason.contains("Connection refused")) << stResult.m_sReason.toStdString();
    EXPECT_EQ(SendList().size(), 1);
}

TEST(ZDeliveryQueueTest, DeliveriesPlayToTheirEndSeveralAtOnceAndASealedOneBringsItsCompanion)
{
    ZMessengerDataDir hDir;
    const ZLibraryDirScope hScope(hDir.Path());
    ZDeliveryQueue hQueue;
    // The mode and the tick interval are set before the first Enqueue(), because a delivery starts
    // right there.
    hQueue.SetMode(ZDeliveryQueue::Mode::Dismiss);
    hQueue.SetTickInterval(0);
    QStringList hStarted, hDelivered;
    QObject::connect(&hQueue, &ZDeliveryQueue::DeliveryStarted, [&](const QString& p_sId, bool p_bCompanion) {
        hStarted << p_sId + (p_bCompanion ? " sealed" : "");
    });
    QObject::connect(&hQueue, &ZDeliveryQueue::Delivered, [&](const QString& p_sId) { hDelivered << p_sId; });
    for (int i = 0; i < 3; ++i) {
        ZReceivedMessage stMessage;
        stMessage.m_hIndex.m_sMsgID = QString("m%1").arg(i);
        stMessage.m_hIndex.m_sFrom = "Alice";
        stMessage.m_hIndex.m_nBalloonWidth = 300;
        stMessage.m_hIndex.m_nBalloonHeight = 200;
        stMessage.m_hIndex.m_nBodyType = 1;
        stMessage.m_hIndex.m_nSendRecv = 1;
        stMessage.m_hIndex.m_sPluginName = "ZMPPombo.zpl";
        // Of the three, just m2 is sealed, so it alone must be reported with a companion.
        stMessage.m_hIndex.m_nCryptMode = i == 2 ? 2 : 0;
        stMessage.m_sBody = "hello";
        hQueue.Enqueue(stMessage);
    }
    // No event loop has run since the first Enqueue(), so all three were started by the calls
    // themselves and none waits for another to end.
    EXPECT_EQ(hQueue.Playing(), 3);
    QEventLoop hLoop;
    QTimer hFailSafe;
    hFailSafe.setSingleShot(true);
    QObject::connect(&hFailSafe, &QTimer::timeout, &hLoop, &QEventLoop::quit);
    // Slots run in the order they were connected. The one that appends to hDelivered was connected
    // earlier, so the size tested here already includes the delivery being reported.
    QObject::connect(&hQueue, &ZDeliveryQueue::Delivered, &hLoop, [&] {
        if (hDelivered.size() == 3)
            hLoop.quit();
    });
    // If a delivery hangs, the loop ends after a minute and the comparisons below fail, instead of
    // the test run standing still.
    hFailSafe.start(60000);
    hLoop.exec();
    // The deliveries overlap, so the order in which they end is not fixed; sorting makes the
    // comparison independent of it.
    std::sort(hStarted.begin(), hStarted.end());
    std::sort(hDelivered.begin(), hDelivered.end());
    EXPECT_EQ(hStarted, (QStringList{"m0", "m1", "m2 sealed"}));
    EXPECT_EQ(hDelivered, (QStringList{"m0", "m1", "m2"}));
    EXPECT_EQ(hQueue.Playing(), 0);
}

} // namespace
