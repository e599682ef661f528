/*
 * Owns one stream socket descriptor and turns failed system calls into ZError. Addresses pass
 * through ToSockAddr on the way to bind or connect and through FromSockAddr on the way back from
 * the system. A negative descriptor means that no socket is held. The destructor closes what is
 * still held, which also covers a throw halfway through Listen or Connect.
 */
#include "platform/ZSocket.h"

#include "platform/ZError.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void ThrowSystemError(const char* p_szWhat)
{
    // Saved first, because building the message may itself change errno.
    const int nError = errno;
    throw ZError(QStringLiteral("%1: %2").arg(QLatin1String(p_szWhat), QString::fromLocal8Bit(std::strerror(nError))));
}

void CheckValid(int p_nDescriptor)
{
    if (p_nDescriptor < 0)
        throw ZError(QStringLiteral("The socket is not open."));
}

// The socket address of p_hAddress:p_nPort, and its length.
socklen_t ToSockAddr(const QHostAddress& p_hAddress, quint16 p_nPort, sockaddr_storage& p_stAddr)
{
    std::memset(&p_stAddr, 0, sizeof p_stAddr);
    if (p_hAddress.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* pAddr = reinterpret_cast<sockaddr_in*>(&p_stAddr);
        pAddr->sin_family = AF_INET;
        pAddr->sin_port = htons(p_nPort);
        pAddr->sin_addr.s_addr = htonl(p_hAddress.toIPv4Address());
        return sizeof(sockaddr_in);
    }
    if (p_hAddress.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* pAddr = reinterpret_cast<sockaddr_in6*>(&p_stAddr);
        pAddr->sin6_family = AF_INET6;
        pAddr->sin6_port = htons(p_nPort);
        const Q_IPV6ADDR stIp = p_hAddress.toIPv6Address();
        // These 16 bytes are already in network order, so they are copied without swapping.
        std::memcpy(&pAddr->sin6_addr, &stIp, sizeof stIp);
        return sizeof(sockaddr_in6);
    }
    throw ZError(QStringLiteral("The address %1 is neither IPv4 nor IPv6.").arg(p_hAddress.toString()));
}

QHostAddress FromSockAddr(const sockaddr_storage& p_stAddr)
{
    // A socket from Pair has the family AF_UNIX, so its peer comes out as a null address.
    if (p_stAddr.ss_family != AF_INET && p_stAddr.ss_family != AF_INET6)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&p_stAddr));
}

} // namespace

ZSocket::~ZSocket()
{
    Close();
}

ZSocket& ZSocket::operator=(ZSocket&& p_hOther) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &p_hOther) {
        Close();
        m_nDescriptor = p_hOther.Release();
    }
    return *this;
}

void ZSocket::Close() noexcept
{
    // The member becomes -1 before the call, so a second Close does nothing.
    if (m_nDescriptor >= 0)
        ::close(std::exchange(m_nDescriptor, -1));
}

std::pair<ZSocket, ZSocket> ZSocket::Pair()
{
    int arrDescriptor[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, arrDescriptor) != 0)
        ThrowSystemError("socketpair");
    return {ZSocket(arrDescriptor[0]), ZSocket(arrDescriptor[1])};
}

ZSocket ZSocket::Listen(const QHostAddress& p_hAddress, quint16 p_nPort, int p_nBacklog)
{
    sockaddr_storage stAddr;
    const socklen_t nLength = ToSockAddr(p_hAddress, p_nPort, stAddr);
    ZSocket hSocket(::socket(stAddr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!hSocket.IsValid())
        ThrowSystemError("socket");
    // Lets bind take a port that still has old connections in TIME_WAIT.
    const int nOn = 1;
    ::setsockopt(hSocket.m_nDescriptor, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof nOn);
    if (::bind(hSocket.m_nDescriptor, reinterpret_cast<const sockaddr*>(&stAddr), nLength) != 0)
        ThrowSystemError("bind");
    if (::listen(hSocket.m_nDescriptor, p_nBacklog) != 0)
        ThrowSystemError("listen");
    return hSocket;
}

ZSocket ZSocket::Connect(const QHostAddress& p_hAddress, quint16 p_nPort)
{
    sockaddr_storage stAddr;
    const socklen_t nLength = ToSockAddr(p_hAddress, p_nPort, stAddr);
    ZSocket hSocket(::socket(stAddr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!hSocket.IsValid())
        ThrowSystemError("socket");
    int nResult;
    do {
        nResult = ::connect(hSocket.m_nDescriptor, reinterpret_cast<const sockaddr*>(&stAddr), nLength);
    } while (nResult != 0 && errno == EINTR);
    if (nResult != 0)
        ThrowSystemError("connect");
    return hSocket;
}

ZSocket ZSocket::Accept() const
{
    CheckValid(m_nDescriptor);
    int nDescriptor;
    do {
        // An accepted socket does not inherit close-on-exec from the listener, so it is asked for
        // here.
        nDescriptor = ::accept4(m_nDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
    } while (nDescriptor < 0 && errno == EINTR);
    if (nDescriptor < 0)
        ThrowSystemError("accept");
    return ZSocket(nDescriptor);
}

void ZSocket::ShutdownWrite() const
{
    CheckValid(m_nDescriptor);
    // Only the sending half ends: the peer reads the end of the stream after the data already
    // sent, and this side can still receive.
    if (::shutdown(m_nDescriptor, SHUT_WR) != 0)
        ThrowSystemError("shutdown");
}

// Makes one successful recv, so the result may be less than p_nSize; for a non-zero size, 0 means
// the peer has finished sending.
qint64 ZSocket::Receive(char* p_pBuffer, qint64 p_nSize) const
{
    CheckValid(m_nDescriptor);
    ssize_t nRead;
    do {
        nRead = ::recv(m_nDescriptor, p_pBuffer, static_cast<size_t>(p_nSize), 0);
    } while (nRead < 0 && errno == EINTR);
    if (nRead < 0)
        ThrowSystemError("recv");
    return nRead;
}

void ZSocket::Send(const char* p_pData, qint64 p_nSize) const
{
    CheckValid(m_nDescriptor);
    while (p_nSize > 0) {
        // MSG_NOSIGNAL makes a broken connection an EPIPE error, thrown below, instead of a
        // SIGPIPE that would by default end the process.
        const ssize_t nSent = ::send(m_nDescriptor, p_pData, static_cast<size_t>(p_nSize), MSG_NOSIGNAL);
        if (nSent < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError("send");
        }
        // send may take only part: if 600 of 1000 bytes go out, the next pass offers the remaining
        // 400. A throw in a later pass leaves the earlier bytes sent.
        p_pData += nSent;
        p_nSize -= nSent;
    }
}

QHostAddress ZSocket::PeerAddress() const
{
    CheckValid(m_nDescriptor);
    sockaddr_storage stAddr;
    socklen_t nLength = sizeof stAddr;
    if (::getpeername(m_nDescriptor, reinterpret_cast<sockaddr*>(&stAddr), &nLength) != 0)
        ThrowSystemError("getpeername");
    return FromSockAddr(stAddr);
}

// After Listen with port 0 this gives the port the system picked.
quint16 ZSocket::LocalPort() const
{
    CheckValid(m_nDescriptor);
    sockaddr_storage stAddr;
    socklen_t nLength = sizeof stAddr;
    if (::getsockname(m_nDescriptor, reinterpret_cast<sockaddr*>(&stAddr), &nLength) != 0)
        ThrowSystemError("getsockname");
    if (stAddr.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&stAddr)->sin_port);
    if (stAddr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&stAddr)->sin6_port);
    return 0;
}
