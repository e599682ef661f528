#include "message/ZReceiver.h"

#include "message/ZMsgHeader.h"
#include "message/ZNetworkOrder.h"
#include "platform/ZError.h"
#include "platform/ZSocket.h"

std::optional<QByteArray> ZReceiver::ReceiveData(const ZSocket& p_hSocket)
{
    for (;;) {
        const qint32 nFrameSize = PendingFrameSize();
        if (nFrameSize > 0 && m_hRcvData.size() - m_nRcvStart >= nFrameSize)
            return TakeFrame(nFrameSize);

        const qint64 nRead = p_hSocket.Receive(m_hArrayRcvBuf.data(), BufferSize);
        if (nRead <= 0)
            return std::nullopt;
        if (m_nRcvStart > 0) {
            m_hRcvData.remove(0, m_nRcvStart);
            m_nRcvStart = 0;
        }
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
    QByteArray hFrame = m_hRcvData.mid(m_nRcvStart, p_nSize);
    m_nRcvStart += p_nSize;
    if (m_nRcvStart == m_hRcvData.size()) {
        m_hRcvData.resize(0);
        m_nRcvStart = 0;
    }
    return hFrame;
}
