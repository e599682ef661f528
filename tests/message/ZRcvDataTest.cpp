/*
 * Checks how ZRcvData packs a peer's IPv4 address into a number, what a new object for an accepted
 * connection holds, and that other peers are refused with ZError.
 */
#include "ZLoopback.h"

#include "message/ZRcvData.h"
#include "platform/ZError.h"

#include <gtest/gtest.h>

namespace {

TEST(RcvData, AddressEncoding)
{
    struct Case { const char* szAddress; qint64 nEncoded; };
    const Case cases[] = {
        {"10.0.0.1", 16777226},       // bytes 0A 00 00 01
        {"192.168.1.10", 167880896},  // bytes C0 A8 01 0A
        {"255.255.255.255", 4294967295LL},
        {"::ffff:10.0.0.1", 16777226},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRcvData::EncodeAddress(QHostAddress(QString::fromLatin1(c.szAddress))), c.nEncoded) << c.szAddress;
    EXPECT_THROW(ZRcvData::EncodeAddress(QHostAddress(QStringLiteral("::1"))), ZError);
    EXPECT_THROW(ZRcvData::EncodeAddress(QHostAddress()), ZError);
}

TEST(RcvData, AcceptedConnectionStartsEmptyWithItsPeersAddress)
{
    auto [hClient, hServer] = LoopbackTcpPair();
    // Read before the move below, which hands hServer over to hData.
    const int nDescriptor = hServer.Descriptor();
    ZRcvData hData(std::move(hServer), QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(hData.Address(), 0x0100007F); // 127.0.0.1
    EXPECT_EQ(hData.Sock().Descriptor(), nDescriptor);
    EXPECT_EQ(hData.Guid(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(hData.RcvBuff().size(), 1024);
    EXPECT_TRUE(hData.RcvData().isEmpty());
    EXPECT_TRUE(hData.ArrayAttach().isEmpty());
    EXPECT_TRUE(hData.ArrayAttachFileName().isEmpty());
}

TEST(RcvData, PeerWithoutAnIPv4AddressIsRefused)
{
    // A socket pair has no IP address to encode.
    auto [hOne, hOther] = ZSocket::Pair();
    EXPECT_THROW(ZRcvData(std::move(hOne), QString()), ZError);
}

} // namespace
