// Two (and more) real ZMessenger processes on loopback: what one sends, the other stores and
// delivers; a reply goes back; faults of the peer, the network and the disk leave the
// receiver up and its store whole. Every wait has a deadline.
#include "ZMessengerTestSupport.h"

#include "ZConnection.h"
#include "ZMessengerFrames.h"
#include "ZPeerAddress.h"

#include "message/ZMsgHeader.h"
#include "message/ZMsgSender.h"
#include "message/ZMsgType.h"
#include "message/ZReceiver.h"
#include "message/ZSendRecvManager.h"
#include "viewer/ZMsgViewer.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QDate>
#include <QDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// The file is closed, and so flushed, when hFile goes out of scope at the return. A program
// started afterwards with this path therefore reads the whole content.
QString WriteFile(const ZMessengerDataDir& p_hDir, const QString& p_sName, const QByteArray& p_hContent)
{
    const QString sPath = p_hDir.FilePath(p_sName);
    QFile hFile(sPath);
    hFile.open(QIODevice::WriteOnly);
    hFile.write(p_hContent);
    return sPath;
}

// A file that cannot be opened gives an empty array, so a missing attachment shows up as a
// difference from its non-empty original.
QByteArray ReadFile(const QString& p_sPath)
{
    QFile hFile(p_sPath);
    hFile.open(QIODevice::ReadOnly);
    return hFile.readAll();
}

// Every file below p_sFolder, relative to it.
QStringList FilesBelow(const QString& p_sFolder)
{
    QStringList hFiles;
    QDirIterator hIt(p_sFolder, QDir::Files, QDirIterator::Subdirectories);
    while (hIt.hasNext())
        hFiles << QDir(p_sFolder).relativeFilePath(hIt.next());
    // QDirIterator promises no order. Sorting lets two listings of the same files compare equal.
    hFiles.sort();
    return hFiles;
}

// The files of a store that hold messages (locks and settings aside).
QStringList StoreFiles(const ZMessengerDataDir& p_hDir)
{
    QStringList hFiles;
    for (const QString& sFile : FilesBelow(p_hDir.UserData())) {
        // Only the paths below Log and Root count, so other files in the data folder may come and
        // go between two listings without failing a test.
        if (sFile.startsWith(QStringLiteral("Log/")) || sFile.startsWith(QStringLiteral("Root/")))
            hFiles << sFile;
    }
    return hFiles;
}

const char* m_szRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 Hello in \\b bold\\b0 .\\par}";

// GoogleTest builds a new fixture for each test, so no store carries over to the next. The
// processes are locals of the test bodies and are destroyed before these two folders.
class ZTwoMessengersTest : public ::testing::Test
{
protected:
    ZMessengerDataDir m_hAliceDir;
    ZMessengerDataDir m_hBobDir;
};

TEST_F(ZTwoMessengersTest, TextRichAndHtmlMessagesWithAttachmentsArriveAreStoredAndDelivered)
{
    ZMessengerProcess hBob(m_hBobDir, {"--name", "Bob", "--deliver", "dismiss", "--tick-ms", "0"});
    // Without a port there is no address to send to, and each later step would fail for that
    // reason alone.
    ASSERT_NE(hBob.Port(), 0);
    const QString sPlan = WriteFile(m_hAliceDir, "plan.txt", "the plan\n");
    // The attachment is binary on purpose. The explicit length 4 keeps the leading zero byte of
    // the tail, which a plain C string would end at, so the file has 300004 bytes.
    const QString sPhoto = WriteFile(m_hAliceDir, "photo.bin", QByteArray(300000, '\x7f') + QByteArray("\0end", 4));
    const QString sRtf = WriteFile(m_hAliceDir, "note.rtf", m_szRtf);

    struct Case
    {
        QStringList m_hBodyArguments;
        qint32 m_nBodyType;
        QString m_sBody;
        QStringList m_hAttachments;
    };
    // Each case gives the arguments for the body, the body type expected in the index (1 for text,
    // 4 for rich text, 0 for HTML), the body itself and the attachments. Together they cover two
    // attachments, one and none.
    const QList<Case> hCases = {
        {{"--text", "Hello Bob,\r\nsee the plan."}, 1, "Hello Bob,\r\nsee the plan.", {sPlan, sPhoto}},
        {{"--rich-file", sRtf}, 4, QString::fromLatin1(m_szRtf), {sPlan}},
        {{"--html", "<p>Hello <b>Bob</b></p>"}, 0, "<p>Hello <b>Bob</b></p>", {}},
    };
    QStringList hIds;
    for (const Case& stCase : hCases) {
        QStringList hArguments{"--name", "Alice", "--send", hBob.Address(), "--plugin", "ZMPPombo.zpl"};
        hArguments << stCase.m_hBodyArguments;
        for (const QString& sFile : stCase.m_hAttachments)
            hArguments << "--attach" << sFile;
        const ZCommandResult stSent = RunMessenger(m_hAliceDir, hArguments);
        ASSERT_EQ(stSent.m_nExitCode, 0) << stSent.m_sError.toStdString();
        hIds << SentId(stSent);
        // Waiting for the delivery before the next send fixes the order of arrival, so entry i of
        // the received list below belongs to case i.
        EXPECT_FALSE(hBob.WaitFor("delivered " + hIds.last()).isEmpty()) << hBob.Events().join("\n").toStdString();
    }

    const ZLibraryDirScope hBobStore(m_hBobDir.Path());
    const QList<ZSendRecvIndex> hReceived = ReceiveList("Alice");
    // The loop uses one index for the list, the cases and the ids, so a different size must end
    // the test here.
    ASSERT_EQ(hReceived.size(), hCases.size());
    for (qsizetype i = 0; i < hCases.size(); ++i) {
        SCOPED_TRACE(i);
        const ZSendRecvIndex& hIndex = hReceived[i];
        EXPECT_EQ(hIndex.m_sMsgID, hIds[i]);
        EXPECT_EQ(hIndex.m_nSendRecv, 1);
        EXPECT_EQ(hIndex.m_nBodyType, hCases[i].m_nBodyType);
        EXPECT_EQ(hIndex.m_sPluginName, "ZMPPombo.zpl");
        // The index holds the address as a number with its first byte lowest: 127 is 0x7F in the
        // low byte, the two zeros follow, and 1 is the top byte.
        EXPECT_EQ(hIndex.m_nAddress, 0x0100007F); // 127.0.0.1
        QString sHeader, sBody;
        ASSERT_TRUE(ZSendRecvManager::GetData(sHeader, sBody, hIndex));
        // The stored body ends with a line break that the sender did not give, so the expected
        // text gets one added.
        EXPECT_EQ(sBody, hCases[i].m_sBody + "\r\n");
        EXPECT_TRUE(sHeader.contains("X-ZMessenger-Id: " + hIds[i]));
        // The index keeps the attachment folder relative and may hold backslashes, which are
        // turned into slashes to make a path that opens here. The 1 is the same value that
        // m_nSendRecv has for received messages.
        const QString sFolder = ZSendRecvManager::AttachDirectory(1) + "/" + QString(hIndex.m_sAttachDir).replace('\\', '/');
        EXPECT_EQ(hIndex.m_sAttachDir.isEmpty(), hCases[i].m_hAttachments.isEmpty());
        for (const QString& sFile : hCases[i].m_hAttachments)
            EXPECT_EQ(ReadFile(sFolder + "/" + QFileInfo(sFile).fileName()), ReadFile(sFile)) << sFile.toStdString();
    }

    // The sender's own store must tell the same story: the same ids in the same order, now marked
    // 0 for sent, and a folder only where there were attachments.
    const ZLibraryDirScope hAliceStore(m_hAliceDir.Path());
    const QList<ZSendRecvIndex> hSent = SendList();
    ASSERT_EQ(hSent.size(), hCases.size());
    for (qsizetype i = 0; i < hCases.size(); ++i) {
        EXPECT_EQ(hSent[i].m_sMsgID, hIds[i]);
        EXPECT_EQ(hSent[i].m_nSendRecv, 0);
        EXPECT_EQ(hSent[i].m_sAttachDir.isEmpty(), hCases[i].m_hAttachments.isEmpty());
    }
    EXPECT_TRUE(hBob.IsRunning());
}

TEST_F(ZTwoMessengersTest, ASealedMessageArrivesSealed)
{
    ZMessengerProcess hBob(m_hBobDir, {"--deliver", "dismiss", "--tick-ms", "0"});
    const ZCommandResult stSent =
        RunMessenger(m_hAliceDir, {"--name", "Alice", "--send", hBob.Address(), "--text", "for your eyes", "--sealed"});
    ASSERT_EQ(stSent.m_nExitCode, 0) << stSent.m_sError.toStdString();
    // The wait names the line without its ending and the comparison takes all of it, so a message
    // delivered without the word "sealed" fails here.
    EXPECT_EQ(hBob.WaitFor("delivering " + SentId(stSent)), "delivering " + SentId(stSent) + " sealed");
    EXPECT_FALSE(hBob.WaitFor("delivered " + SentId(stSent)).isEmpty());
    const ZLibraryDirScope hBobStore(m_hBobDir.Path());
    const QList<ZSendRecvIndex> hReceived = ReceiveList("Alice");
    ASSERT_EQ(hReceived.size(), 1);
    EXPECT_EQ(hReceived[0].m_nCryptMode, 2);
}

TEST_F(ZTwoMessengersTest, AReplyGoesBackAndBothLogsListBothDirections)
{
    // With delivery off, the event to wait for is "stored", not "delivered". Both hosts keep
    // running while separate short-lived processes on the same data folders do the sending.
    ZMessengerProcess hAlice(m_hAliceDir, {"--name", "Alice", "--deliver", "off"});
    ZMessengerProcess hBob(m_hBobDir, {"--name", "Bob", "--deliver", "off"});
    // The sending process is not the one that listens, so it is given the port of the running
    // Alice. That is where the answer has to arrive.
    const ZCommandResult stQuestion = RunMessenger(
        m_hAliceDir, {"--name", "Alice", "--port", QString::number(hAlice.Port()), "--send", hBob.Address(), "--text", "Lunch?"});
    ASSERT_EQ(stQuestion.m_nExitCode, 0) << stQuestion.m_sError.toStdString();
    ASSERT_FALSE(hBob.WaitFor("stored " + SentId(stQuestion)).isEmpty());

    // No address is passed here. The reply has to find its way from the message Bob stored last,
    // which is why the test first waits for that message to be stored.
    const ZCommandResult stAnswer = RunMessenger(m_hBobDir, {"--name", "Bob", "--reply-last", "--text", "Yes!"});
    ASSERT_EQ(stAnswer.m_nExitCode, 0) << stAnswer.m_sError.toStdString();
    EXPECT_EQ(hAlice.WaitFor("stored " + SentId(stAnswer)), "stored " + SentId(stAnswer) + " from Bob");

    // The same checks run on both stores with the roles swapped: the question is what Alice sent
    // and Bob received, the answer the reverse.
    for (const auto& [pDir, sPeer, sSentId, sReceivedId] :
         {std::tuple{&m_hAliceDir, QString("Bob"), SentId(stQuestion), SentId(stAnswer)},
          std::tuple{&m_hBobDir, QString("Alice"), SentId(stAnswer), SentId(stQuestion)}}) {
        const ZLibraryDirScope hStore(pDir->Path());
        const QList<ZSendRecvIndex> hSent = SendList();
        const QList<ZSendRecvIndex> hReceived = ReceiveList(sPeer);
        ASSERT_EQ(hSent.size(), 1);
        ASSERT_EQ(hReceived.size(), 1);
        EXPECT_EQ(hSent[0].m_sMsgID, sSentId);
        EXPECT_EQ(hReceived[0].m_sMsgID, sReceivedId);
        EXPECT_EQ(hReceived[0].m_sFrom, sPeer);

        // The log viewer lists both: the sent month, and the peer's month of received messages.
        ZMsgViewer* hViewer = ZMsgViewer::Instance();
        // The viewer is fetched through Instance and gets no folder, so the tree is reloaded after
        // the library folder has changed to this pass's store.
        ASSERT_TRUE(hViewer->ReloadTree());
        const QString sMonth = QDate::currentDate().toString("yyyyMM");
        const QTreeWidgetItem* hRoot = hViewer->Tree()->topLevelItem(0);
        ASSERT_NE(hRoot, nullptr);
        QStringList hKeys;
        // The tree is walked three levels deep. A sent month sits directly below its side and
        // gives a key such as yyyyMM, while a received month sits below its peer and gives
        // Bob/yyyyMM. Both kinds go into one list.
        for (int i = 0; i < hRoot->childCount(); ++i) {
            const QTreeWidgetItem* hSide = hRoot->child(i);
            for (int j = 0; j < hSide->childCount(); ++j) {
                const QTreeWidgetItem* hFolder = hSide->child(j);
                hKeys << hFolder->text(0);
                for (int k = 0; k < hFolder->childCount(); ++k)
                    hKeys << hFolder->text(0) + "/" + hFolder->child(k)->text(0);
            }
        }
        EXPECT_TRUE(hKeys.contains(sMonth)) << hKeys.join(", ").toStdString();
        EXPECT_TRUE(hKeys.contains(sPeer + "/" + sMonth)) << hKeys.join(", ").toStdString();
        for (const QString& sFolder : {pDir->UserData() + "/Root/Send/" + sMonth, pDir->UserData() + "/Root/Receive/" + sPeer + "/" + sMonth}) {
            ASSERT_TRUE(hViewer->ReloadList(sFolder));
            EXPECT_EQ(hViewer->List()->model()->rowCount(), 1) << sFolder.toStdString();
        }
        hViewer->close();
        // No event loop runs in this test, so deferred deletions are sent by hand before the next
        // pass turns to the other store.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A peer of the test's own: the raw frames, so that it can misbehave.
struct ZRawPeer
{
    ZSocket m_hSocket;
    ZReceiver m_hReceiver;
    QString m_sToken;

    // The receiver speaks first, so the constructor reads the greeting and takes the token from
    // it. A greeting of another size leaves the token empty, and a caller that needs it must check
    // its length of 32.
    explicit ZRawPeer(quint16 p_nPort)
        : m_hSocket(ZConnection::Connect({"127.0.0.1", p_nPort}, 5000))
    {
        const std::optional<QByteArray> hGreeting = m_hReceiver.ReceiveData(m_hSocket);
        if (hGreeting && hGreeting->size() == 72)
            m_sToken = ZMessengerFrames::ReadUid(*hGreeting);
    }
    // The receiver's answer: "OK", "NG <reason>", "closed" when it ended the connection, or
    // "error <what>" when the connection failed (a time-out of this peer among them).
    QString Answer()
    {
        // Exceptions become text, so a broken connection is an answer like the others and does not
        // end the test.
        try {
            const std::optional<QByteArray> hFrame = m_hReceiver.ReceiveData(m_hSocket);
            if (!hFrame)
                return "closed";
            if (ZMessengerFrames::Type(*hFrame) == ZMsgType_NG)
                return "NG " + ZMessengerFrames::ReadReason(*hFrame);
            return ZMessengerFrames::Type(*hFrame) == ZMsgType_OK ? "OK" : "other";
        } catch (const std::exception& e) {
            return QString("error ") + e.what();
        }
    }
    // True when the receiver ended the connection (behind its last frames) instead of leaving it
    // open until this peer's own time-out.
    bool Dropped()
    {
        // A few frames may still lie before the end of the connection, so up to ten answers are
        // read. Ten without an end count as not dropped.
        for (int i = 0; i < 10; ++i) {
            const QString sAnswer = Answer();
            // A reset counts as dropped, since TCP may send one when a side closes with unread
            // data. It arrives as an "error" text, so this check must come before the one for
            // errors in general.
            if (sAnswer == "closed" || sAnswer.contains("reset"))
                return true;
            if (sAnswer.startsWith("error"))
                return false;
        }
        return false;
    }
};

QByteArray Header(qint32 p_nType, qint32 p_nSize)
{
    // Only the header is built, without any content behind it, so a test can announce a size that
    // it never sends.
    return ZMsgHeader{p_nType, p_nSize}.GetBytes();
}

QString SampleHeader()
{
    // The sender is called Raw, so anything stored from these peers would appear under that name.
    // The garbage test looks there at its end.
    return "X-ZMessenger-Id: raw\r\nX-ZMessenger-From: port 1 (Raw)\r\nX-ZMessenger-BodyType: 1\r\n";
}

TEST_F(ZTwoMessengersTest, PeersThatSendGarbageOversizedFramesOrStopTalkingAreDroppedAndTheHostStaysUp)
{
    // The short idle time-out lets the receiver give up on the silent peers first. If the peer's
    // own time-out came earlier, Answer would give an error instead of the expected NG.
    ZMessengerProcess hBob(m_hBobDir, {"--deliver", "off", "--idle-timeout-ms", "700"});
    struct Case
    {
        const char* m_szName;
        std::function<void(ZRawPeer&)> m_fnMisbehave;
        const char* m_szAnswerStart; // what the receiver says before it drops the connection
    };
    const QList<Case> hCases = {
        {"garbage instead of the UID frame", [](ZRawPeer& p) { p.m_hSocket.Send(QByteArray("GET / HTTP/1.0\r\n\r\n")); }, "NG "},
        {"a wrong token",
         [](ZRawPeer& p) { p.m_hSocket.Send(ZMessengerFrames::UidFrame(QString(32, 'a'))); },
         "NG The connection token is wrong."},
        {"MSG before UID", [](ZRawPeer& p) { p.m_hSocket.Send(ZMessengerFrames::MessageFrame(SampleHeader(), "x")); }, "NG "},
        {"an oversized frame", [](ZRawPeer& p) { p.m_hSocket.Send(ZMessengerFrames::UidFrame(p.m_sToken) + Header(ZMsgType_MSG, 0x7fffffff)); }, "NG "},
        {"a frame below its header", [](ZRawPeer& p) { p.m_hSocket.Send(Header(ZMsgType_UID, 3)); }, "NG "},
        {"sizes that do not add up",
         [](ZRawPeer& p) {
             QByteArray hFrame = ZMessengerFrames::MessageFrame(SampleHeader(), "body");
             // Only a size inside the frame is changed, while the frame's total length stays true.
             // The receiver thus gets a complete frame and has to notice the contradiction itself
             // instead of waiting for more bytes.
             hFrame[11] = 0x7f; // header size far beyond the frame
             p.m_hSocket.Send(ZMessengerFrames::UidFrame(p.m_sToken) + hFrame);
         },
         "NG The sizes of the MSG frame do not add up."},
        {"silence after the UID frame", [](ZRawPeer& p) { p.m_hSocket.Send(ZMessengerFrames::UidFrame(p.m_sToken)); }, "NG The connection failed"},
        {"silence in the middle of a frame",
         [](ZRawPeer& p) { p.m_hSocket.Send(ZMessengerFrames::UidFrame(p.m_sToken) + ZMessengerFrames::MessageFrame(SampleHeader(), "body").left(20)); },
         "NG The connection failed"},
    };
    // Each case opens a new connection to the same process, so damage done by one peer would show
    // in the cases after it.
    for (const Case& stCase : hCases) {
        SCOPED_TRACE(stCase.m_szName);
        ZRawPeer hPeer(hBob.Port());
        // Several cases send a valid UID frame first. Without a real token they would be refused
        // for the token and never reach the fault they are meant to show.
        ASSERT_EQ(hPeer.m_sToken.size(), 32);
        stCase.m_fnMisbehave(hPeer);
        const QString sAnswer = hPeer.Answer();
        EXPECT_TRUE(sAnswer.startsWith(stCase.m_szAnswerStart)) << sAnswer.toStdString();
        EXPECT_TRUE(hPeer.Dropped());
        ASSERT_TRUE(hBob.IsRunning());
    }
    // Nothing of it was stored, and a proper message still gets through.
    const ZCommandResult stSent = RunMessenger(m_hAliceDir, {"--name", "Alice", "--send", hBob.Address(), "--text", "still there?"});
    EXPECT_EQ(stSent.m_nExitCode, 0) << stSent.m_sError.toStdString();
    const ZLibraryDirScope hBobStore(m_hBobDir.Path());
    EXPECT_EQ(ReceiveList("Alice").size(), 1);
    // The peers that got past the UID frame used the name Raw, so an empty list shows that none of
    // their messages was kept.
    EXPECT_TRUE(ReceiveList("Raw").isEmpty());
}

TEST_F(ZTwoMessengersTest, AReceiverKilledInTheMiddleOfATransferLeavesNoHalfMessageAndStartsAgain)
{
    // The process is held by pointer so that it can be killed here and replaced by a new one on
    // the same data folder further down.
    auto hBob = std::make_unique<ZMessengerProcess>(m_hBobDir, QStringList{"--deliver", "off"});
    const QStringList hFilesBefore = StoreFiles(m_hBobDir);
    {
        // The test sends the start of a message with a large attachment, then the receiver dies.
        ZRawPeer hPeer(hBob->Port());
        hPeer.m_hSocket.Send(ZMessengerFrames::UidFrame(hPeer.m_sToken) + ZMessengerFrames::MessageFrame(SampleHeader(), "half"));
        // The frame announces an attachment of 4 MiB, but only its first 1 MiB (1048576 bytes) is
        // sent. The receiver is therefore still in the middle of the frame when it is killed.
        hPeer.m_hSocket.Send(ZMessengerFrames::AttachFrame("big.bin", QByteArray(4 << 20, 'b')).left(1 << 20));
        hBob->Kill();
        EXPECT_TRUE(hPeer.Dropped());
    }
    // What the receiver had taken in so far must not appear among the message files, so the
    // listing equals the one from before the connection.
    EXPECT_EQ(StoreFiles(m_hBobDir), hFilesBefore);

    // A real sender whose receiver dies mid-transfer reports the failure and stores nothing: the
    // receiver here is a socket that greets, takes a little and dies.
    const ZSocket hListener = ZSocket::Listen(QHostAddress(QHostAddress::LocalHost));
    // RunMessenger returns only when the sender has ended, so the other side of the conversation
    // needs a thread of its own.
    std::thread hFakeReceiver([&hListener] {
        const ZSocket hConnection = hListener.Accept();
        ZMsgSender::SendConnectOK(hConnection);
        char arrBuffer[4096];
        // At most 4096 bytes of a message with an 8 MiB attachment are read. The connection then
        // closes at the end of the lambda, with most of the message still to come.
        hConnection.Receive(arrBuffer, sizeof arrBuffer);
    });
    const QString sBig = WriteFile(m_hAliceDir, "big.bin", QByteArray(8 << 20, 'b'));
    const ZCommandResult stSent = RunMessenger(
        m_hAliceDir, {"--name", "Alice", "--send", QString("127.0.0.1:%1").arg(hListener.LocalPort()), "--text", "x", "--attach", sBig});
    // The thread uses hListener by reference and must end before it. No ASSERT may stand between
    // its start and this join, since an early return would destroy a joinable thread and end the
    // program.
    hFakeReceiver.join();
    EXPECT_EQ(stSent.m_nExitCode, 1);
    // The sender may notice the break while writing or while waiting for an answer, so either
    // wording is accepted.
    EXPECT_TRUE(stSent.m_sError.contains("failed") || stSent.m_sError.contains("closed")) << stSent.m_sError.toStdString();
    {
        const ZLibraryDirScope hAliceStore(m_hAliceDir.Path());
        EXPECT_TRUE(SendList().isEmpty());
    }

    // The receiver's next start works.
    hBob = std::make_unique<ZMessengerProcess>(m_hBobDir, QStringList{"--deliver", "off"});
    const ZCommandResult stAgain = RunMessenger(m_hAliceDir, {"--name", "Alice", "--send", hBob->Address(), "--text", "again"});
    EXPECT_EQ(stAgain.m_nExitCode, 0) << stAgain.m_sError.toStdString();
    const ZLibraryDirScope hBobStore(m_hBobDir.Path());
    const QList<ZSendRecvIndex> hReceived = ReceiveList("Alice");
    // Exactly one message means that the restart did not bring the half one back.
    ASSERT_EQ(hReceived.size(), 1);
    EXPECT_EQ(hReceived[0].m_sMsgID, SentId(stAgain));
}

// A small file system mounted over the receiver's data folder; skipped where mounting is not
// allowed.
class ZMountedDataFolder
{
public:
    explicit ZMountedDataFolder(const QString& p_sFolder, const QString& p_sOptions) : m_sFolder(p_sFolder)
    {
        // The folder has to exist before anything can be mounted on it. The error output is
        // dropped because a failed mount is no failure here: the caller asks IsMounted and skips
        // the test.
        QDir().mkpath(p_sFolder);
        m_bMounted = std::system(qPrintable(QString("mount -t tmpfs -o %1 tmpfs '%2' 2>/dev/null").arg(p_sOptions, p_sFolder))) == 0;
    }
    ~ZMountedDataFolder()
    {
        // The lazy unmount detaches the folder even if something still has it open. It runs only
        // if the mount succeeded, so nothing else is ever unmounted.
        if (m_bMounted)
            std::system(qPrintable(QString("umount -l '%1'").arg(m_sFolder)));
    }
    bool IsMounted() const { return m_bMounted; }
    bool Fill(qint64 p_nLeaveFree)
    {
        // One file takes all the free space but p_nLeaveFree bytes. With 4194304 bytes available
        // and 200000 to leave, the filler gets 3994304 bytes.
        return std::system(qPrintable(QString("fallocate -l $(( $(df --output=avail -B1 '%1' | tail -1) - %2 )) '%1/filler'")
                                          .arg(m_sFolder)
                                          .arg(p_nLeaveFree))) == 0;
    }
    bool MakeReadOnly() { return std::system(qPrintable(QString("mount -o remount,ro '%1'").arg(m_sFolder))) == 0; }

private:
    QString m_sFolder;
    bool m_bMounted = false;
};

TEST_F(ZTwoMessengersTest, AFullDiskOrAReadOnlyDataFolderGivesNGWithAReasonAndWritesNothing)
{
    const QString sUserData = m_hBobDir.UserData();
    // The mount comes before the process so that Bob makes his store on the small file system.
    // Locals are destroyed in reverse order, so Bob also goes before the unmount.
    ZMountedDataFolder hMount(sUserData, "size=4m");
    if (!hMount.IsMounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    ZMessengerProcess hBob(m_hBobDir, {"--deliver", "off"});
    const QString sAttachment = WriteFile(m_hAliceDir, "photo.bin", QByteArray(600000, 'p'));

    // The disk is filled only after Bob has started, so his start does not suffer from it. The
    // 200000 bytes left are too few for the attachment of 600000.
    ASSERT_TRUE(hMount.Fill(200000));
    const QStringList hBefore = StoreFiles(m_hBobDir);
    const ZCommandResult stFull =
        RunMessenger(m_hAliceDir, {"--name", "Alice", "--send", hBob.Address(), "--text", "big", "--attach", sAttachment});
    EXPECT_EQ(stFull.m_nExitCode, 1);
    EXPECT_TRUE(stFull.m_sError.contains("refused the message: There is not enough free disk space")) << stFull.m_sError.toStdString();
    EXPECT_EQ(StoreFiles(m_hBobDir), hBefore);

    ASSERT_TRUE(hMount.MakeReadOnly());
    // This message is small and has no attachment, so the refusal is about writing and not about
    // space, which the different reason confirms.
    const ZCommandResult stReadOnly = RunMessenger(m_hAliceDir, {"--name", "Alice", "--send", hBob.Address(), "--text", "small"});
    EXPECT_EQ(stReadOnly.m_nExitCode, 1);
    EXPECT_TRUE(stReadOnly.m_sError.contains("refused the message: The message text cannot be stored.")) << stReadOnly.m_sError.toStdString();
    EXPECT_EQ(StoreFiles(m_hBobDir), hBefore);
    EXPECT_TRUE(hBob.IsRunning());
    const ZLibraryDirScope hAliceStore(m_hAliceDir.Path());
    EXPECT_TRUE(SendList().isEmpty()); // a refused message is kept out of the send log
}

TEST_F(ZTwoMessengersTest, TenSendersAtOnceEachSendingTwentyMessagesAreAllStoredOnce)
{
    constexpr int nSenders = 10;
    constexpr int nMessages = 20;
    ZMessengerProcess hBob(m_hBobDir, {"--deliver", "off"});
    std::vector<std::unique_ptr<ZMessengerDataDir>> hSenderDirs;
    for (int i = 0; i < nSenders; ++i)
        hSenderDirs.push_back(std::make_unique<ZMessengerDataDir>());
    // Each thread writes its own element, which needs no lock with int. It would not hold for a
    // vector of bool, whose elements share bytes.
    std::vector<int> hFailures(nSenders, 0);
    std::vector<std::thread> hThreads;
    for (int i = 0; i < nSenders; ++i) {
        // The index is captured by value because the loop goes on while the thread runs. The rest
        // is captured by reference and outlives the threads, which are joined below.
        hThreads.emplace_back([&, i] {
            // Each thread runs a shell loop that starts one process per message, so a sender's own
            // messages follow each other while the ten senders compete. The first failed send ends
            // the loop with exit code 1.
            const QString sCommand = QString("for n in $(seq %1); do QT_QPA_PLATFORM=offscreen '%2' --data-dir '%3' --name S%4 "
                                             "--send %5 --text \"message $n of S%4\" >/dev/null 2>&1 || exit 1; done")
                                         .arg(nMessages)
                                         .arg(ZM_MESSENGER_PROGRAM, hSenderDirs[i]->Path())
                                         .arg(i)
                                         .arg(hBob.Address());
            hFailures[i] = std::system(qPrintable(sCommand));
        });
    }
    // The store is read only after all the senders are done, and the failure codes are complete
    // only then.
    for (std::thread& hThread : hThreads)
        hThread.join();
    for (int i = 0; i < nSenders; ++i)
        EXPECT_EQ(hFailures[i], 0) << "sender " << i;

    const ZLibraryDirScope hBobStore(m_hBobDir.Path());
    QSet<QString> hIds;
    for (int i = 0; i < nSenders; ++i) {
        const QList<ZSendRecvIndex> hReceived = ReceiveList(QString("S%1").arg(i));
        ASSERT_EQ(hReceived.size(), nMessages) << "sender " << i;
        for (int n = 0; n < nMessages; ++n) {
            QString sHeader, sBody;
            ASSERT_TRUE(ZSendRecvManager::GetData(sHeader, sBody, hReceived[n]));
            // Each sender waits for one message to end before the next, so its list must be in
            // sending order. Entry 0 of sender 3 reads "message 1 of S3" with the added line
            // break.
            EXPECT_EQ(sBody, QString("message %1 of S%2\r\n").arg(n + 1).arg(i));
            hIds.insert(hReceived[n].m_sMsgID);
        }
    }
    // A set drops duplicates, so reaching 10 * 20 = 200 shows that no id was used twice, not even
    // by two different senders.
    EXPECT_EQ(hIds.size(), nSenders * nMessages);
    // The history holds just 20 entries although 200 messages arrived. An index that cannot be
    // loaded counts as empty and fails the comparison.
    EXPECT_EQ(ZSendRecvManager::LoadHistoryIndex().value_or(QList<ZSendRecvIndex>()).size(), 20);
}

} // namespace
