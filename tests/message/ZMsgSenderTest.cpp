/*
 * Checks the byte images that ZMsgSender puts on a socket, and what it answers and traces when a
 * send fails. SentBytes captures a reply through a socket pair for comparison with hex images: a
 * big-endian type and total size of four bytes each, then a UTF-16LE payload. The connect reply is
 * random, so it is checked by its form and by a ZReceiver reading one over loopback TCP. Failures
 * are provoked by closing the peer first and are read back from a ZTraceCapture.
 */
#include "ZLoopback.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"

#include "message/ZMsgSender.h"
#include "message/ZReceiver.h"

#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Everything p_fnSend wrote to a connection whose peer then read up to the end of the stream.
QByteArray SentBytes(const std::function<void(const ZSocket&)>& p_fnSend)
{
    auto [hOwn, hPeer] = ZSocket::Pair();
    p_fnSend(hOwn);
    // The close is what ends the loop below, which reads until Receive answers 0. Nothing reads
    // while p_fnSend runs, so what it writes has to fit in the socket's buffer.
    hOwn.Close();
    QByteArray hBytes;
    char arrBuffer[256];
    while (const qint64 nRead = hPeer.Receive(arrBuffer, sizeof arrBuffer))
        hBytes.append(arrBuffer, nRead);
    return hBytes;
}

TEST(MsgSender, ReplyFrameImages)
{
    struct Case { const char* szWhat; std::function<bool(const ZSocket&)> fnSend; QByteArray hExpected; };
    // "NG abc" has the size 0x0e = 14: 8 header bytes and three characters of two bytes.
    const Case cases[] = {
        {"OK", ZMsgSender::SendOK, QByteArray::fromHex("0000000000000008")},
        {"Quit", ZMsgSender::SendQuit, QByteArray::fromHex("0000100500000008")},
        {"NG abc", [](const ZSocket& s) { return ZMsgSender::SendNG(s, QStringLiteral("abc")); },
         QByteArray::fromHex("000000010000000e610062006300")},
        {"NG without a reason", [](const ZSocket& s) { return ZMsgSender::SendNG(s, QString()); },
         QByteArray::fromHex("0000000100000008")},
    };
    for (const Case& c : cases) {
        bool bSent = false;
        EXPECT_EQ(SentBytes([&](const ZSocket& s) { bSent = c.fnSend(s); }).toHex(), c.hExpected.toHex()) << c.szWhat;
        EXPECT_TRUE(bSent) << c.szWhat;
    }
}

TEST(MsgSender, ConnectOkCarriesAFreshTokenThatAReceiverReadsBack)
{
    QString sToken;
    const QByteArray hBytes = SentBytes([&](const ZSocket& s) { sToken = ZMsgSender::SendConnectOK(s); });
    // 72 = 8 header bytes + 32 characters of two bytes, which is the 0x48 in the header below.
    ASSERT_EQ(hBytes.size(), 72);
    EXPECT_EQ(hBytes.left(8).toHex(), QByteArray("0000000000000048"));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(hBytes.constData() + 8), 32), sToken);
    // 32 lower-case hex digits of a version-4 (random) UUID: the version digit is 4 and the
    // variant digit one of 8, 9, a, b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}$")).match(sToken).hasMatch()) << sToken.toStdString();

    auto [hOwn, hPeer] = LoopbackTcpPair();
    const QString sSecond = ZMsgSender::SendConnectOK(hOwn);
    EXPECT_NE(sSecond, sToken);
    ZReceiver hReceiver;
    // hOwn is still open, so the receiver has to find the end of the frame by its size field, not
    // by the end of the stream.
    EXPECT_EQ(hReceiver.ReceiveData(hPeer)->size(), 72);
}

TEST(MsgSender, FailuresAnswerFalseWithTheirErrorLine)
{
    ZTempLibraryDir hDir;
    ZTraceCapture hTrace(hDir.filePath(QStringLiteral("Trace")));
    // SendConnectOK answers a token, so its case turns a null string into false.
    struct Case { const char* szWhat; std::function<bool(const ZSocket&)> fnSend; QString sLine; };
    const Case cases[] = {
        {"OK", ZMsgSender::SendOK, QStringLiteral("成功送信時にエラーが発生しました。")},
        {"NG", [](const ZSocket& s) { return ZMsgSender::SendNG(s, QStringLiteral("x")); },
         QStringLiteral("失敗送信時にエラーが発生しました。")},
        {"connect-OK", [](const ZSocket& s) { return !ZMsgSender::SendConnectOK(s).isNull(); },
         QStringLiteral("コネクト成功送信時にエラーが発生しました。")},
        {"Quit", ZMsgSender::SendQuit, QStringLiteral("終了送信時にエラーが発生しました。")},
    };
    for (const Case& c : cases) {
        hTrace.Clear();
        auto [hOwn, hPeer] = ZSocket::Pair();
        hPeer.Close();
        EXPECT_FALSE(c.fnSend(hOwn)) << c.szWhat;
        const QStringList hLines = hTrace.Descriptions();
        ASSERT_EQ(hLines.size(), 1) << c.szWhat;
        // The error's own message follows the fixed text.
        EXPECT_TRUE(hLines[0].startsWith(c.sLine + QStringLiteral("send: "))) << hLines[0].toStdString();
        EXPECT_TRUE(hTrace.Text().contains(QStringLiteral(",ERR,00000000,"))) << c.szWhat;
    }
}

} // namespace
