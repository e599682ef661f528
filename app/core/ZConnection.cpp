/*
 * Resolves a host, opens a blocking TCP connection to it and bounds its waits with socket
 * time-outs. Connect fills a socket address for the family that Resolve returned, applies
 * SetTimeouts before connecting, and reports failures as a std::runtime_error with readable text.
 * Abort takes a bare descriptor, so a thread that does not own the socket can break a call blocked
 * on it.
 */
#include "ZConnection.h"

#include <QHostAddress>
#include <QHostInfo>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& p_sWhat)
{
    throw std::runtime_error(p_sWhat.toStdString());
}

// A literal address is returned without a lookup. Otherwise the first IPv4 result wins, and
// another family is taken when the lookup found no IPv4 address. No result at all ends in Fail.
QHostAddress Resolve(const QString& p_sHost)
{
    QHostAddress hAddress(p_sHost);
    if (!hAddress.isNull())
        return hAddress;
    const QHostInfo hInfo = QHostInfo::fromName(p_sHost);
    for (const QHostAddress& hFound : hInfo.addresses()) {
        if (hFound.protocol() == QAbstractSocket::IPv4Protocol)
            return hFound;
    }
    if (!hInfo.addresses().isEmpty())
        return hInfo.addresses().constFirst();
    Fail(QStringLiteral("The host %1 is not known: %2").arg(p_sHost, hInfo.errorString()));
}

} // namespace

void ZConnection::SetTimeouts(const ZSocket& p_hSocket, int p_nTimeoutMs)
{
    // Clears O_NONBLOCK and keeps the other flags; when they cannot be read, the mode stays as it
    // is.
    const int nFlags = ::fcntl(p_hSocket.Descriptor(), F_GETFL);
    if (nFlags >= 0)
        ::fcntl(p_hSocket.Descriptor(), F_SETFL, nFlags & ~O_NONBLOCK);
    timeval stTime{};
    stTime.tv_sec = p_nTimeoutMs / 1000;
    // The remainder goes into microseconds: 1500 ms becomes 1 s and 500000 us. Both fields at zero
    // would mean no time-out.
    stTime.tv_usec = (p_nTimeoutMs % 1000) * 1000;
    ::setsockopt(p_hSocket.Descriptor(), SOL_SOCKET, SO_RCVTIMEO, &stTime, sizeof stTime);
    ::setsockopt(p_hSocket.Descriptor(), SOL_SOCKET, SO_SNDTIMEO, &stTime, sizeof stTime);
    // The conversation is a few small frames each way: they go out at once instead of waiting
    // for the peer's acknowledgement of the one before.
    const int nOn = 1;
    ::setsockopt(p_hSocket.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
}

void ZConnection::Abort(int p_nDescriptor)
{
    ::shutdown(p_nDescriptor, SHUT_RDWR);
}

ZSocket ZConnection::Connect(const ZPeerAddress& p_stPeer, int p_nTimeoutMs)
{
    const QHostAddress hAddress = Resolve(p_stPeer.m_sHost);
    sockaddr_storage stAddr{};
    socklen_t nLength = 0;
    if (hAddress.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* pAddr = reinterpret_cast<sockaddr_in*>(&stAddr);
        pAddr->sin_family = AF_INET;
        pAddr->sin_port = htons(p_stPeer.m_nPort);
        // toIPv4Address gives host byte order, so it is converted here; the IPv6 bytes below are
        // already in network order and are copied as they are.
        pAddr->sin_addr.s_addr = htonl(hAddress.toIPv4Address());
        nLength = sizeof(sockaddr_in);
    } else {
        auto* pAddr = reinterpret_cast<sockaddr_in6*>(&stAddr);
        pAddr->sin6_family = AF_INET6;
        pAddr->sin6_port = htons(p_stPeer.m_nPort);
        const Q_IPV6ADDR stIp = hAddress.toIPv6Address();
        std::memcpy(&pAddr->sin6_addr, &stIp, sizeof stIp);
        nLength = sizeof(sockaddr_in6);
    }
    ZSocket hSocket(::socket(stAddr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!hSocket.IsValid())
        Fail(QStringLiteral("No socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // On Linux the send time-out also bounds connect().
    SetTimeouts(hSocket, p_nTimeoutMs);
    int nResult;
    do {
        nResult = ::connect(hSocket.Descriptor(), reinterpret_cast<const sockaddr*>(&stAddr), nLength);
    } while (nResult != 0 && errno == EINTR);
    if (nResult != 0) {
        // Kept at once, because building the text below may change errno.
        const int nError = errno;
        if (nError == EINPROGRESS || nError == EAGAIN)
            Fail(QStringLiteral("%1 did not answer in time.").arg(p_stPeer.ToString()));
        Fail(QStringLiteral("Cannot connect to %1: %2").arg(p_stPeer.ToString(), QString::fromLocal8Bit(std::strerror(nError))));
    }
    return hSocket;
}
