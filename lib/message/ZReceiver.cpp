#include "message/ZReceiver.h"

#include "message/ZMsgHeader.h"
#include "message/ZNetworkOrder.h"
#include "platform/ZError.h"
#include "platform/ZSocket.h"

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
        // A frame larger than the buffer gets its room once, instead of growing read by read.
        if (nFrameSize > BufferSize)
            m_hRcvData.reserve(nFrameSize + BufferSize);
        const qint64 nRead = p_hSocket.Receive(m_hArrayRcvBuf.data(), BufferSize);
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
    // A frame larger than the buffer starts the pending bytes and is followed by less than one
    // read: it is handed out in place, and only the bytes behind it move to a new pending array.
    const qsizetype nBehind = m_hRcvData.size() - m_nRcvStart - p_nSize;
    if (m_nRcvStart == 0 && p_nSize > BufferSize && nBehind <= BufferSize) {
        QByteArray hFrame = std::exchange(m_hRcvData, QByteArray(m_hRcvData.constData() + p_nSize, nBehind));
        hFrame.truncate(p_nSize);
        return hFrame;
    }
    QByteArray hFrame(m_hRcvData.constData() + m_nRcvStart, p_nSize);
    m_nRcvStart += p_nSize;
    if (m_nRcvStart == m_hRcvData.size()) {
        m_hRcvData.resize(0);
        m_nRcvStart = 0;
    }
    return hFrame;
}
