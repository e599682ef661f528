// Frames and bytes per second cut by ZReceiver::ReceiveData from a loopback TCP connection,
// beside a plain receive loop with the same 1024-byte buffer that only counts the bytes (target:
// at least 80% of that loop, for 1 000 000 small frames and for frames of 1 MB). The large-frame
// runs at 256 KiB, 1 MiB and 4 MiB show whether the time stays linear in the bytes. For small
// frames, ArraysOnly shows what one array per frame costs by itself, and ReceiveFrame takes the
// same frames as views without an array each (target: at least 80% of the plain loop at 8, 64
// and 256 bytes).
#include "message/ZMsgHeader.h"
#include "message/ZMsgType.h"
#include "message/ZReceiver.h"
#include "platform/ZSocket.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace {

struct Connection
{
    ZSocket hSender;
    ZSocket hReceiver;
};

Connection LoopbackConnection()
{
    const ZSocket hListener = ZSocket::Listen(QHostAddress(QHostAddress::LocalHost));
    ZSocket hClient = ZSocket::Connect(QHostAddress(QHostAddress::LocalHost), hListener.LocalPort());
    return {std::move(hClient), hListener.Accept()};
}

// p_nCount frames of p_nFrameSize bytes each, back to back.
QByteArray Stream(qint64 p_nCount, qint32 p_nFrameSize)
{
    QByteArray hFrame = ZMsgHeader{ZMsgType_MSG, p_nFrameSize}.GetBytes();
    hFrame.append(QByteArray(p_nFrameSize - hFrame.size(), 'm'));
    return hFrame.repeated(p_nCount);
}

// Runs p_fnReceive on the receiving end while a thread writes p_hStream into the sending end.
template <typename Receive>
void RunOverLoopback(benchmark::State& state, const QByteArray& p_hStream, qint64 p_nFrames, Receive p_fnReceive)
{
    for (auto _ : state) {
        Connection hConnection = LoopbackConnection();
        std::thread hWriter([&] {
            hConnection.hSender.Send(p_hStream);
            hConnection.hSender.ShutdownWrite();
        });
        p_fnReceive(hConnection.hReceiver);
        hWriter.join();
    }
    state.SetItemsProcessed(state.iterations() * p_nFrames);
    state.SetBytesProcessed(state.iterations() * p_hStream.size());
}

void FramesThroughReceiver(benchmark::State& state, qint64 p_nFrames, qint32 p_nFrameSize)
{
    const QByteArray hStream = Stream(p_nFrames, p_nFrameSize);
    RunOverLoopback(state, hStream, p_nFrames, [&](const ZSocket& p_hSocket) {
        ZReceiver hReceiver;
        qint64 nFrames = 0;
        while (std::optional<QByteArray> hFrame = hReceiver.ReceiveData(p_hSocket)) {
            benchmark::DoNotOptimize(hFrame->constData());
            ++nFrames;
        }
        if (nFrames != p_nFrames)
            state.SkipWithError("frames lost");
    });
}

void FramesAsViews(benchmark::State& state, qint64 p_nFrames, qint32 p_nFrameSize)
{
    const QByteArray hStream = Stream(p_nFrames, p_nFrameSize);
    RunOverLoopback(state, hStream, p_nFrames, [&](const ZSocket& p_hSocket) {
        ZReceiver hReceiver;
        qint64 nFrames = 0;
        QByteArrayView hFrame;
        while (hReceiver.ReceiveFrame(p_hSocket, hFrame)) {
            benchmark::DoNotOptimize(hFrame.data());
            ++nFrames;
        }
        if (nFrames != p_nFrames)
            state.SkipWithError("frames lost");
    });
}

void PlainReceiveLoop(benchmark::State& state, qint64 p_nFrames, qint32 p_nFrameSize)
{
    const QByteArray hStream = Stream(p_nFrames, p_nFrameSize);
    RunOverLoopback(state, hStream, p_nFrames, [&](const ZSocket& p_hSocket) {
        char arrBuffer[ZReceiver::BufferSize];
        qint64 nBytes = 0;
        while (const qint64 nRead = p_hSocket.Receive(arrBuffer, sizeof arrBuffer)) {
            benchmark::DoNotOptimize(arrBuffer);
            nBytes += nRead;
        }
        if (nBytes != hStream.size())
            state.SkipWithError("bytes lost");
    });
}

// 1 000 000 frames of the given size: a bare reply header, a short message, a typical one.
void BM_SmallFramesReceiveData(benchmark::State& state) { FramesThroughReceiver(state, 1000000, static_cast<qint32>(state.range(0))); }
void BM_SmallFramesPlainLoop(benchmark::State& state) { PlainReceiveLoop(state, 1000000, static_cast<qint32>(state.range(0))); }
void BM_SmallFramesReceiveFrame(benchmark::State& state) { FramesAsViews(state, 1000000, static_cast<qint32>(state.range(0))); }
BENCHMARK(BM_SmallFramesReceiveData)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SmallFramesReceiveFrame)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SmallFramesPlainLoop)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of the cost that no receiver can avoid: handing out 1 000 000 frames as arrays of
// their own, each allocated and copied once, out of a buffer of one read, without a socket. Set
// beside the plain loop, it bounds how close ReceiveData can come to it for small frames.
void BM_SmallFramesArraysOnly(benchmark::State& state)
{
    const auto nFrameSize = static_cast<qint32>(state.range(0));
    const qint64 nFrames = 1000000;
    const qint32 nPerRead = ZReceiver::BufferSize / nFrameSize;
    const QByteArray hRead = Stream(nPerRead, nFrameSize);
    for (auto _ : state) {
        qsizetype nOffset = 0;
        for (qint64 i = 0; i < nFrames; ++i) {
            const QByteArray hFrame(hRead.constData() + nOffset, nFrameSize);
            benchmark::DoNotOptimize(hFrame.constData());
            nOffset += nFrameSize;
            if (nOffset == hRead.size())
                nOffset = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * nFrames);
    state.SetBytesProcessed(state.iterations() * nFrames * nFrameSize);
}
BENCHMARK(BM_SmallFramesArraysOnly)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

// 64 MiB in frames of the given size.
void BM_LargeFramesReceiveData(benchmark::State& state)
{
    const auto nFrameSize = static_cast<qint32>(state.range(0));
    FramesThroughReceiver(state, (64 << 20) / nFrameSize, nFrameSize);
}
void BM_LargeFramesPlainLoop(benchmark::State& state)
{
    const auto nFrameSize = static_cast<qint32>(state.range(0));
    PlainReceiveLoop(state, (64 << 20) / nFrameSize, nFrameSize);
}
BENCHMARK(BM_LargeFramesReceiveData)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeFramesPlainLoop)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
