#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>
#include <QHostAddress>

#include <utility>

// A connected or listening stream socket over a POSIX descriptor, which it owns: the descriptor
// is closed when the object is destroyed or closed. Move-only.
//
// Every call blocks like the underlying system call and throws ZError with the system's message
// when it fails. Sending never raises SIGPIPE: a peer that has gone away is an error of the send.
//
// Threads: one socket may receive on one thread while another thread sends on it; two threads
// must not send on the same socket at once, since a send may be split into several writes.
class ZM_EXPORT ZSocket
{
public:
    // An invalid socket that holds no descriptor.
    ZSocket() = default;
    // Takes ownership of an open descriptor (a negative value gives an invalid socket).
    explicit ZSocket(int p_nDescriptor) noexcept : m_nDescriptor(p_nDescriptor) {}
    ~ZSocket();

    ZSocket(ZSocket&& p_hOther) noexcept : m_nDescriptor(p_hOther.Release()) {}
    ZSocket& operator=(ZSocket&& p_hOther) noexcept;
    ZSocket(const ZSocket&) = delete;
    ZSocket& operator=(const ZSocket&) = delete;

    // Two connected local stream sockets (socketpair).
    static std::pair<ZSocket, ZSocket> Pair();
    // A TCP socket listening on p_hAddress (IPv4 or IPv6) and p_nPort; port 0 picks a free one,
    // which LocalPort() then tells.
    static ZSocket Listen(const QHostAddress& p_hAddress, quint16 p_nPort = 0, int p_nBacklog = 16);
    // A TCP connection to p_hAddress:p_nPort.
    static ZSocket Connect(const QHostAddress& p_hAddress, quint16 p_nPort);
    // The next connection that arrives on a listening socket.
    ZSocket Accept() const;

    bool IsValid() const noexcept { return m_nDescriptor >= 0; }
    int Descriptor() const noexcept { return m_nDescriptor; }
    // Gives up ownership: returns the descriptor and leaves this object invalid.
    int Release() noexcept { return std::exchange(m_nDescriptor, -1); }
    // Closes the descriptor now; closing an invalid socket does nothing.
    void Close() noexcept;
    // Ends the sending direction: the peer reads end of stream, receiving goes on.
    void ShutdownWrite() const;

    // Receives up to p_nSize bytes into p_pBuffer, waiting until at least one byte has arrived.
    // Returns the number of bytes received, 0 when the peer has closed the connection.
    qint64 Receive(char* p_pBuffer, qint64 p_nSize) const;
    // Sends every byte, waiting as long as the peer's window is full.
    void Send(const char* p_pData, qint64 p_nSize) const;
    void Send(const QByteArray& p_hData) const { Send(p_hData.constData(), p_hData.size()); }

    // The address of the connected peer (null for a local socket pair).
    QHostAddress PeerAddress() const;
    // The port this socket is bound to.
    quint16 LocalPort() const;

private:
    int m_nDescriptor = -1;
};
