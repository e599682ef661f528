#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class ZSocket;

// Cuts the byte stream of one connection into whole frames (ZMsgHeader followed by payload,
// m_nSize bytes in all). Bytes that arrive behind a frame stay pending for the next call, so one
// receiver belongs to one connection and is used by one thread at a time. It never closes the
// socket.
class ZM_EXPORT ZReceiver
{
public:
    // The receive buffer: the socket is read at most this many bytes at a time, except for the
    // missing bytes of a larger frame whose header has arrived, which are read in one call.
    static constexpr qint32 BufferSize = 1024;
    // The largest frame accepted, header included: room for a message or an attachment of many
    // megabytes (an encrypted attachment travels in one frame), and a bound on what a peer can make
    // the receiver hold.
    static constexpr qint32 MaxFrameSize = 16 * 1024 * 1024;

    ZReceiver() = default;

    // The next whole frame, header included, as a new array. A frame that is already complete
    // among the pending bytes is returned without reading the socket; otherwise the socket is
    // read (blocking) until one is. Returns no frame when the peer has closed the connection; the
    // bytes of an incomplete frame then stay pending.
    //
    // Throws ZError when the socket fails, and when a frame header gives a size below 8 or above
    // MaxFrameSize: nothing of that size is allocated, and the caller drops the connection.
    std::optional<QByteArray> ReceiveData(const ZSocket& p_hSocket);
    // The same frames with the same errors, without an array each: p_hFrame is set to a view of
    // the next whole frame, header included, inside the receiver's pending bytes. The view stays
    // valid until the next call on this receiver. Returns false, leaving p_hFrame as it was, when
    // the peer has closed the connection. For hosts that read many small frames.
    bool ReceiveFrame(const ZSocket& p_hSocket, QByteArrayView& p_hFrame);

private:
    // The whole-frame size announced by the pending header, 0 while fewer than 8 bytes pend.
    qint32 PendingFrameSize() const;
    QByteArray TakeFrame(qint32 p_nSize);
    // Reads the socket once, at most BufferSize bytes or the rest of a larger frame of
    // p_nFrameSize bytes, straight into the room behind the pending bytes (moving the pending
    // bytes to the front first). Returns the bytes read, 0 at the end of the stream; when the
    // socket fails, the pending bytes stay as they were.
    qint64 ReadMore(const ZSocket& p_hSocket, qint32 p_nFrameSize);

    // Pending bytes start at m_nRcvStart: the frames before it were handed out, and the space
    // they held is reclaimed before the next read instead of after every frame.
    QByteArray m_hRcvData;
    qsizetype m_nRcvStart = 0;
};
