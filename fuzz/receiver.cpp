// ZReceiver over a socket pair, fed in chunks of random sizes. Input: 4 bytes that seed the
// chunk sizes, then the byte stream of a connection. The frames handed out must be exactly
// the frames the stream holds, in order, each whole; a header announcing a size below 8 or
// above MaxFrameSize must end the reading with an error; the end of the stream gives no frame.
#include "support/ZFuzzSupport.h"

#include "message/ZMsgAttach.h"
#include "message/ZMsgMessage.h"
#include "message/ZMsgSender.h"
#include "message/ZMsgType.h"
#include "message/ZReceiver.h"
#include "platform/ZError.h"
#include "platform/ZSocket.h"

#include <QtEndian>

#include <atomic>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <thread>

namespace {

struct Expected
{
    QList<QByteArray> hFrames;
    bool bError = false;
};

// What a correct receiver hands out for the stream.
Expected Reference(const QByteArray& p_hStream)
{
    Expected stExpected;
    qsizetype nPos = 0;
    while (p_hStream.size() - nPos >= 8) {
        const qint32 nSize = qFromBigEndian<qint32>(p_hStream.constData() + nPos + 4);
        if (nSize < 8 || nSize > ZReceiver::MaxFrameSize) {
            stExpected.bError = true;
            break;
        }
        if (p_hStream.size() - nPos < nSize)
            break;
        stExpected.hFrames.append(p_hStream.mid(nPos, nSize));
        nPos += nSize;
    }
    return stExpected;
}

// Writes the stream chunk by chunk, each once the reader has taken the one before, so the
// reader meets the chunk boundaries; stops early when the reader is done.
void WriteChunks(const ZSocket& p_hSocket, const QByteArray& p_hStream, quint32 p_nSeed, const std::atomic<bool>& p_bDone)
{
    ZFuzz::ZRandom hRandom(p_nSeed);
    qsizetype nPos = 0;
    while (nPos < p_hStream.size() && !p_bDone.load()) {
        const quint32 nPick = hRandom.Next();
        // Mostly small chunks, now and then one larger than the receive buffer.
        const qsizetype nChunk = (nPick & 7) == 0 ? 1 + (nPick >> 8) % 3000 : 1 + (nPick >> 8) % 24;
        const qsizetype nTake = qMin(nChunk, p_hStream.size() - nPos);
        try {
            p_hSocket.Send(p_hStream.constData() + nPos, nTake);
        } catch (const ZError&) {
            return; // the reader has gone
        }
        nPos += nTake;
        int nUnread = 1;
        while (!p_bDone.load() && ioctl(p_hSocket.Descriptor(), SIOCOUTQ, &nUnread) == 0 && nUnread > 0)
            std::this_thread::yield();
    }
    try {
        p_hSocket.ShutdownWrite();
    } catch (const ZError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 4)
        return 0;
    const quint32 nSeed = qFromLittleEndian<quint32>(p_pData);
    const QByteArray hStream = ZFuzz::Bytes(p_pData + 4, p_nSize - 4);
    const Expected stExpected = Reference(hStream);

    std::pair<ZSocket, ZSocket> hPair = ZSocket::Pair();
    ZSocket& hReading = hPair.first;
    ZSocket& hWriting = hPair.second;
    std::atomic<bool> bDone{false};
    std::thread hWriter([&] { WriteChunks(hWriting, hStream, nSeed, bDone); });

    ZReceiver hReceiver;
    QList<QByteArray> hFrames;
    bool bError = false;
    try {
        while (const std::optional<QByteArray> hFrame = hReceiver.ReceiveData(hReading))
            hFrames.append(*hFrame);
    } catch (const ZError&) {
        bError = true;
    }
    bDone.store(true);
    hReading.Close();
    hWriter.join();

    ZFUZZ_CHECK(bError == stExpected.bError);
    ZFUZZ_CHECK(hFrames == stExpected.hFrames);
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    ZMsgMessage stMessage;
    stMessage.m_stMsgHeader = {ZMsgType_MSG, 16 + 10};
    stMessage.m_nHeaderSize = 4;
    stMessage.m_nBodySize = 6;
    ZMsgAttach stAttach;
    stAttach.m_sFileName = QStringLiteral("写真.jpg");
    stAttach.m_nAttachSize = 3;
    stAttach.m_nAttachCryptoSize = 16;
    stAttach.m_stMsgHeader = {ZMsgType_ATC, ZMsgAttach::GetSize() + 16};
    const QByteArray hSeed = QByteArray("\x01\x02\x03\x04", 4);
    const QByteArray hQuit = ZMsgHeader{ZMsgType_Quit, 8}.GetBytes();
    p_hSeeds.Add(hSeed + hQuit);
    p_hSeeds.Add(hSeed + stMessage.GetBytes() + QByteArray("A\0:\0B\0\0\0\0\0", 10) + hQuit);
    p_hSeeds.Add(QByteArray("\x07\x00\x00\x00", 4) + stAttach.GetBytes() + QByteArray(16, 'x') + hQuit + hQuit);
    p_hSeeds.Add(hSeed + ZMsgHeader{ZMsgType_UID, 8 + 64}.GetBytes() + QByteArray(64, 'a'));
    p_hSeeds.Add(hSeed + ZMsgHeader{ZMsgType_NG, 7}.GetBytes());
}
