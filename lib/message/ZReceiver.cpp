#include "message/ZReceiver.h"

#include "message/ZMsgHeader.h"
#include "message/ZNetworkOrder.h"
#include "platform/ZError.h"
#include "platform/ZSocket.h"

#include <cstring>

namespace {

// Kept out of line, so that the per-frame path stays small.
[[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void ThrowFrameSize(qint32 p_nType, qint32 p_nSize)
{
    throw ZError(QStringLiteral("A frame of type %1 announces %2 bytes; a frame has 8 to %3 bytes.")
                     .arg(p_nType)
                     .arg(p_nSize)
                     .arg(ZReceiver::MaxFrameSize));
}

} // namespace

inline qint32 ZReceiver::PendingFrameSize() const
{
    if (m_hRcvData.size() - m_nRcvStart < ZMsgHeader::GetSize())
        return 0;
    const qint32 nSize = ZNetworkOrder::ReadInt32(m_hRcvData, m_nRcvStart + 4);
    if (nSize < ZMsgHeader::GetSize() || nSize > MaxFrameSize) [[unlikely]]
        ThrowFrameSize(ZNetworkOrder::ReadInt32(m_hRcvData, m_nRcvStart), nSize);
    return nSize;
}

inline QByteArray ZReceiver::TakeFrame(qint32 p_nSize)
{
    // A frame larger than the buffer starts the pending bytes and is followed by less than one
    // read: it is handed out in place, and only the bytes behind it move to a new pending array.
    const qsizetype nBehind = m_hRcvData.size() - m_nRcvStart - p_nSize;
    if (m_nRcvStart == 0 && p_nSize > BufferSize && nBehind <= BufferSize) {
        QByteArray hFrame = std::exchange(m_hRcvData, QByteArray(m_hRcvData.constData() + p_nSize, nBehind));
        hFrame.truncate(p_nSize);
        return hFrame;
    }
    // Otherwise the frame is copied into an array of its own, allocated once with its size.
    QByteArray hFrame(m_hRcvData.constData() + m_nRcvStart, p_nSize);
    m_nRcvStart += p_nSize;
    if (m_nRcvStart == m_hRcvData.size()) {
        m_hRcvData.resize(0);
        m_nRcvStart = 0;
    }
    return hFrame;
}

qint64 ZReceiver::ReadMore(const ZSocket& p_hSocket, qint32 p_nFrameSize)
{
    // Fewer bytes than one frame pend here; they move to the front of the array, which keeps its
    // allocation (the pending array is never shared: a frame handed out in place took the old one).
    qsizetype nPending = m_hRcvData.size() - m_nRcvStart;
    if (m_nRcvStart > 0) {
        char* pData = m_hRcvData.data();
        std::memmove(pData, pData + m_nRcvStart, static_cast<size_t>(nPending));
        m_hRcvData.resize(nPending);
        m_nRcvStart = 0;
    }
    // Room for the frame and one read behind it: a frame larger than the buffer gets its room
    // once, instead of growing read by read; smaller frames share one allocation of two buffers.
    const qsizetype nRoom = qMax<qsizetype>(p_nFrameSize, BufferSize) + BufferSize;
    if (m_hRcvData.capacity() < nRoom)
        m_hRcvData.reserve(nRoom);

    // The missing bytes of a large frame are asked for at once, never more than the frame holds:
    // a 10 MB frame in reads of one buffer each would cost ten thousand system calls.
    const qsizetype nWanted = qMax<qsizetype>(BufferSize, p_nFrameSize - nPending);
    m_hRcvData.resize(nPending + nWanted);
    qint64 nRead = 0;
    try {
        nRead = p_hSocket.Receive(m_hRcvData.data() + nPending, nWanted);
    } catch (...) {
        m_hRcvData.resize(nPending);
        throw;
    }
    if (nRead < 0)
        nRead = 0;
    m_hRcvData.resize(nPending + nRead);
    return nRead;
}

std::optional<QByteArray> ZReceiver::ReceiveData(const ZSocket& p_hSocket)
{
    for (;;) {
        const qint32 nFrameSize = PendingFrameSize();
        if (nFrameSize > 0 && m_hRcvData.size() - m_nRcvStart >= nFrameSize)
            return TakeFrame(nFrameSize);
        if (ReadMore(p_hSocket, nFrameSize) == 0)
            return std::nullopt;
    }
}

bool ZReceiver::ReceiveFrame(const ZSocket& p_hSocket, QByteArrayView& p_hFrame)
{
    for (;;) {
        const qint32 nFrameSize = PendingFrameSize();
        if (nFrameSize > 0 && m_hRcvData.size() - m_nRcvStart >= nFrameSize) {
            // The bytes stay where they are until the next read moves what pends behind them.
            p_hFrame = QByteArrayView(m_hRcvData.constData() + m_nRcvStart, nFrameSize);
            m_nRcvStart += nFrameSize;
            return true;
        }
        if (ReadMore(p_hSocket, nFrameSize) == 0)
            return false;
    }
}
