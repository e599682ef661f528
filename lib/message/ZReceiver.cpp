#include "message/ZReceiver.h"

#include "message/ZMsgHeader.h"
#include "message/ZNetworkOrder.h"
#include "platform/ZError.h"
#include "platform/ZSocket.h"

#include <algorithm>

std::optional<QByteArray> ZReceiver::ReceiveData(const ZSocket& p_hSocket)
{
    for (;;) {
        const qint32 nFrameSize = PendingFrameSize();
        const qsizetype nPending = m_hRcvData.size() - m_nRcvStart;
        if (nFrameSize > 0 && nPending >= nFrameSize)
            return TakeFrame(nFrameSize);

        if (m_nRcvStart > 0) {
            m_hRcvData.remove(0, m_nRcvStart);
            m_nRcvStart = 0;
        }
        // A frame larger than the buffer is read up to its last byte and no further, into room
        // made for it once, so it is handed out without being copied again.
        qint64 nWanted = BufferSize;
        if (nFrameSize > BufferSize) {
            m_hRcvData.reserve(nFrameSize);
            nWanted = std::min<qint64>(BufferSize, nFrameSize - nPending);
        }
        const qint64 nRead = p_hSocket.Receive(m_hArrayRcvBuf.data(), nWanted);
        if (nRead <= 0)
            return std::nullopt;
        m_hRcvData.append(m_hArrayRcvBuf.data(), nRead);
    }
}

qint32 ZReceiver::PendingFrameSize() const
{
    if (m_hRcvData.size() - m_nRcvStart < ZMsgHeader::GetSize())
        return 0;
    const qint32 nSize = ZNetworkOrder::ReadInt32(m_hRcvData, m_nRcvStart + 4);
    if (nSize < ZMsgHeader::GetSize() || nSize > MaxFrameSize)
        throw ZError(QStringLiteral("A frame of type %1 announces %2 bytes; a frame has 8 to %3 bytes.")
                         .arg(ZNetworkOrder::ReadInt32(m_hRcvData, m_nRcvStart))
                         .arg(nSize)
                         .arg(MaxFrameSize));
    return nSize;
}

QByteArray ZReceiver::TakeFrame(qint32 p_nSize)
{
    // A frame that is all there is pending is handed out without a copy (the common case for
    // large frames).
    if (m_nRcvStart == 0 && m_hRcvData.size() == p_nSize)
        return std::exchange(m_hRcvData, QByteArray());
    QByteArray hFrame(m_hRcvData.constData() + m_nRcvStart, p_nSize);
    m_nRcvStart += p_nSize;
    if (m_nRcvStart == m_hRcvData.size()) {
        m_hRcvData.resize(0);
        m_nRcvStart = 0;
    }
    return hFrame;
}
