#include "ZLoopback.h"

#include "message/ZMsgType.h"
#include "message/ZReceiver.h"
#include "platform/ZError.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <thread>

namespace {

// Feeds p_hBytes to p_hReceiver on a fresh connection that the peer closes behind them, so the
// receiver reads those bytes and then the end of the stream.
std::optional<QByteArray> ReceiveThenClose(ZReceiver& p_hReceiver, const QByteArray& p_hBytes)
{
    auto [hPeer, hOwn] = ZSocket::Pair();
    hPeer.Send(p_hBytes);
    hPeer.Close();
    return p_hReceiver.ReceiveData(hOwn);
}

TEST(Receiver, TwoFramesOfOneReadComeOneByOneAndTheSecondWithoutReading)
{
    auto [hPeer, hOwn] = ZSocket::Pair();
    const QByteArray hFirst = Frame(ZMsgType_OK);
    const QByteArray hSecond = Frame(ZMsgType_NG, "reason");
    hPeer.Send(hFirst + hSecond);
    hPeer.Close();

    ZReceiver hReceiver;
    EXPECT_EQ(hReceiver.ReceiveData(hOwn), hFirst);
    // The second frame is taken from the pending bytes even from a socket that would fail.
    EXPECT_EQ(hReceiver.ReceiveData(ZSocket()), hSecond);
    EXPECT_EQ(hReceiver.ReceiveData(hOwn), std::nullopt);
}

TEST(Receiver, AFrameDrippedByteByByteComesWithItsLastByte)
{
    // Each byte comes on a connection of its own that then closes, so every read yields exactly
    // one byte; the frame must not appear before its last byte, header bytes included.
    const QByteArray hFrame = Frame(ZMsgType_MSG, "0123456789");
    ZReceiver hReceiver;
    for (qsizetype i = 0; i + 1 < hFrame.size(); ++i)
        ASSERT_EQ(ReceiveThenClose(hReceiver, hFrame.mid(i, 1)), std::nullopt) << "after byte " << i;
    EXPECT_EQ(ReceiveThenClose(hReceiver, hFrame.right(1)), hFrame);
}

TEST(Receiver, PeerClosingMidFrameKeepsThePartialBytesPending)
{
    const QByteArray hFrame = Frame(ZMsgType_ATC, QByteArray(3000, 'a'));
    const QByteArray hNext = Frame(ZMsgType_Quit);
    ZReceiver hReceiver;
    EXPECT_EQ(ReceiveThenClose(hReceiver, hFrame.left(2000)), std::nullopt);
    EXPECT_EQ(ReceiveThenClose(hReceiver, hFrame.mid(2000) + hNext), hFrame);
    EXPECT_EQ(ReceiveThenClose(hReceiver, {}), hNext);
}

TEST(Receiver, SizesOutsideTheFrameRangeAreRefusedAsSoonAsTheHeaderIsIn)
{
    const qint32 sizes[] = {0, 7, -1, -2147483647 - 1, ZReceiver::MaxFrameSize + 1, 2147483647};
    for (qint32 nSize : sizes) {
        // Nothing follows the header: a receiver that read on before judging the size would
        // meet the end of the stream and answer no frame instead.
        ZReceiver hReceiver;
        EXPECT_THROW(ReceiveThenClose(hReceiver, ZMsgHeader{ZMsgType_MSG, nSize}.GetBytes()), ZError) << nSize;
    }
    // The smallest frame is the bare header.
    ZReceiver hReceiver;
    EXPECT_EQ(ReceiveThenClose(hReceiver, Frame(ZMsgType_OK)), Frame(ZMsgType_OK));
}

TEST(Receiver, FramesAsViewsAreTheSameFramesAndMixWithArrays)
{
    // Frames around and beyond one read, dripped in pieces that do not line up with them, taken
    // alternately as views and as arrays from one receiver.
    QList<QByteArray> hFrames;
    for (int i = 0; i < 40; ++i)
        hFrames.append(Frame(ZMsgType_MSG, QByteArray(i * 97 % 3000, char('a' + i % 26))));
    QByteArray hStream;
    for (const QByteArray& hFrame : hFrames)
        hStream += hFrame;
    auto [hClient, hServer] = LoopbackTcpPair();
    std::thread hWriter([&, hSocket = &hClient] {
        for (qsizetype nAt = 0, nPiece = 1; nAt < hStream.size(); nAt += nPiece, nPiece = nPiece * 5 % 1499 + 1)
            hSocket->Send(hStream.constData() + nAt, std::min(nPiece, hStream.size() - nAt));
        hSocket->Close();
    });
    ZReceiver hReceiver;
    for (qsizetype i = 0; i < hFrames.size(); ++i) {
        if (i % 2 == 0) {
            QByteArrayView hView;
            ASSERT_TRUE(hReceiver.ReceiveFrame(hServer, hView)) << i;
            ASSERT_TRUE(hView == hFrames[i]) << i;
        } else {
            ASSERT_EQ(hReceiver.ReceiveData(hServer), hFrames[i]) << i;
        }
    }
    hWriter.join();
    // At the end of the stream the view is left as it was.
    const QByteArrayView hUnchanged("unchanged");
    QByteArrayView hView = hUnchanged;
    EXPECT_FALSE(hReceiver.ReceiveFrame(hServer, hView));
    EXPECT_EQ(hView.data(), hUnchanged.data());
    // A size out of range is refused as it is for arrays.
    auto [hPeer, hOwn] = ZSocket::Pair();
    hPeer.Send(ZMsgHeader{ZMsgType_MSG, ZReceiver::MaxFrameSize + 1}.GetBytes());
    ZReceiver hOther;
    EXPECT_THROW(hOther.ReceiveFrame(hOwn, hView), ZError);
}

TEST(Receiver, SocketFailureIsAnErrorNotAnEmptyAnswer)
{
    ZReceiver hReceiver;
    EXPECT_THROW(hReceiver.ReceiveData(ZSocket()), ZError);
    const ZSocket hListener = ZSocket::Listen(QHostAddress(QHostAddress::LocalHost));
    EXPECT_THROW(hReceiver.ReceiveData(hListener), ZError);
}

TEST(Receiver, MixedStreamOverLoopbackTcpComesBackFrameByFrame)
{
    // Sizes from the bare header to a frame of the largest accepted size, in a random order,
    // with random contents, written in pieces that do not line up with the frames.
    QList<QByteArray> hFrames;
    QRandomGenerator hRandom(7);
    for (int i = 0; i < 300; ++i) {
        QByteArray hPayload(hRandom.bounded(i % 10 == 0 ? 70000 : 2100), Qt::Uninitialized);
        for (char& c : hPayload)
            c = static_cast<char>(hRandom.bounded(256));
        hFrames.append(Frame(ZMsgType_MSG, hPayload));
    }
    hFrames.insert(150, Frame(ZMsgType_ATC, QByteArray(ZReceiver::MaxFrameSize - 8, 'z')));
    QByteArray hStream;
    for (const QByteArray& hFrame : hFrames)
        hStream += hFrame;

    auto [hClient, hServer] = LoopbackTcpPair();
    std::thread hWriter([&, hSocket = &hClient] {
        for (qsizetype nAt = 0, nPiece = 1; nAt < hStream.size(); nAt += nPiece, nPiece = nPiece * 7 % 10007 + 1)
            hSocket->Send(hStream.constData() + nAt, std::min(nPiece, hStream.size() - nAt));
        hSocket->Close();
    });
    ZReceiver hReceiver;
    for (qsizetype i = 0; i < hFrames.size(); ++i) {
        const std::optional<QByteArray> hFrame = hReceiver.ReceiveData(hServer);
        ASSERT_TRUE(hFrame.has_value()) << i;
        ASSERT_EQ(hFrame->size(), hFrames[i].size()) << i;
        ASSERT_TRUE(*hFrame == hFrames[i]) << i;
    }
    EXPECT_EQ(hReceiver.ReceiveData(hServer), std::nullopt);
    hWriter.join();
}

} // namespace
