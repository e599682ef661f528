// Figures of the reference messenger on loopback:
//   - messages per second from this process to a real ZMessenger process (which stores every
//     one in its logs), for 1 KB, 100 KB and 10 MB messages, against a plain socket copy of the
//     same bytes over a connection per message (target: within 2x for 100 KB and above);
//   - the time from the last byte of a message leaving the sender to the first frame of its
//     door on the receiver's stage, here in one process on the offscreen platform (target:
//     under 100 ms; the first tick comes 15 ms after the stage is built).
// The first message also loads the character module. It prints and asserts nothing.
#include "ZConnection.h"
#include "ZDeliveryQueue.h"
#include "ZMessageClient.h"
#include "ZMessengerFrames.h"
#include "ZMessengerHost.h"

#include "message/ZReceiver.h"
#include "platform/ZSocket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QString Header(const QString& p_sId)
{
    return QStringLiteral("X-ZMessenger-Id: %1\r\nX-ZMessenger-From: port 1 (Bench)\r\nX-ZMessenger-BodyType: 1\r\n"
                          "X-ZMessenger-Size: 300, 200\r\n")
        .arg(p_sId);
}

// A receiver that only reads: the bytes of one message per connection, then one byte back.
class ZPlainSink
{
public:
    ZPlainSink() : m_hListener(ZSocket::Listen(QHostAddress(QHostAddress::LocalHost)))
    {
        m_hThread = std::thread([this] {
            std::vector<char> hBuffer(1 << 16);
            for (;;) {
                ZSocket hConnection = m_hListener.Accept();
                qint64 nSize = 0;
                if (hConnection.Receive(reinterpret_cast<char*>(&nSize), sizeof nSize) != sizeof nSize || nSize < 0)
                    return;
                for (qint64 nLeft = nSize; nLeft > 0;) {
                    const qint64 nRead = hConnection.Receive(hBuffer.data(), qMin<qint64>(nLeft, hBuffer.size()));
                    if (nRead <= 0)
                        return;
                    nLeft -= nRead;
                }
                hConnection.Send("k", 1);
            }
        });
    }
    ~ZPlainSink()
    {
        ZSocket hStop = ZSocket::Connect(QHostAddress(QHostAddress::LocalHost), Port());
        const qint64 nStop = -1;
        hStop.Send(reinterpret_cast<const char*>(&nStop), sizeof nStop);
        m_hThread.join();
    }
    quint16 Port() const { return m_hListener.LocalPort(); }

private:
    ZSocket m_hListener;
    std::thread m_hThread;
};

double PlainCopiesPerSecond(const QByteArray& p_hBytes, int p_nCount)
{
    ZPlainSink hSink;
    const auto tStart = Clock::now();
    for (int i = 0; i < p_nCount; ++i) {
        ZSocket hSocket = ZSocket::Connect(QHostAddress(QHostAddress::LocalHost), hSink.Port());
        const qint64 nSize = p_hBytes.size();
        hSocket.Send(reinterpret_cast<const char*>(&nSize), sizeof nSize);
        hSocket.Send(p_hBytes);
        char cAnswer;
        hSocket.Receive(&cAnswer, 1);
    }
    return p_nCount / std::chrono::duration<double>(Clock::now() - tStart).count();
}

double MessagesPerSecond(const ZPeerAddress& p_stPeer, qint64 p_nBytes, int p_nCount)
{
    const QString sBody(static_cast<qsizetype>(p_nBytes / 2), QLatin1Char('m'));
    const auto tStart = Clock::now();
    for (int i = 0; i < p_nCount; ++i) {
        const ZMessageClient::Result stResult = ZMessageClient::Send(p_stPeer, Header(QString::number(i)), sBody, {}, 30000);
        if (!stResult.m_bOk) {
            std::fprintf(stderr, "send failed: %s\n", qPrintable(stResult.m_sReason));
            return 0;
        }
    }
    return p_nCount / std::chrono::duration<double>(Clock::now() - tStart).count();
}

void Throughput()
{
    QTemporaryDir hDir;
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/plugin"), hDir.filePath(QStringLiteral("plugin")));
    QProcess hReceiver;
    hReceiver.start(QStringLiteral(ZM_MESSENGER_PROGRAM),
                    {QStringLiteral("--data-dir"), hDir.path(), QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--events"),
                     QStringLiteral("--deliver"), QStringLiteral("off")});
    quint16 nPort = 0;
    while (nPort == 0 && hReceiver.waitForReadyRead(10000)) {
        const QByteArray hLine = hReceiver.readLine().trimmed();
        if (hLine.startsWith("listening "))
            nPort = static_cast<quint16>(hLine.mid(10).toUInt());
    }
    if (nPort == 0) {
        std::fprintf(stderr, "the receiver did not start\n");
        return;
    }
    std::printf("%-10s %14s %14s %8s\n", "message", "messenger/s", "plain copy/s", "ratio");
    const struct
    {
        const char* m_szName;
        qint64 m_nBytes;
        int m_nCount;
    } arrSizes[] = {{"1 KB", 1024, 1000}, {"100 KB", 100 * 1024, 300}, {"10 MB", 10 * 1024 * 1024, 10}};
    for (const auto& stSize : arrSizes) {
        const double nMessenger = MessagesPerSecond({QStringLiteral("127.0.0.1"), nPort}, stSize.m_nBytes, stSize.m_nCount);
        const double nPlain = PlainCopiesPerSecond(QByteArray(stSize.m_nBytes, 'm'), stSize.m_nCount);
        std::printf("%-10s %14.1f %14.1f %7.2fx\n", stSize.m_szName, nMessenger, nPlain, nMessenger > 0 ? nPlain / nMessenger : 0.0);
    }
    hReceiver.kill();
    hReceiver.waitForFinished(5000);
}

void DoorLatency()
{
    QTemporaryDir hDir;
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/plugin"), hDir.filePath(QStringLiteral("plugin")));
    qputenv("ZMESSAGELIB_LIBRARY_DIR", hDir.path().toLocal8Bit());
    ZMessengerHost hHost;
    hHost.Deliveries().SetMode(ZDeliveryQueue::Mode::Dismiss);
    QString sReason;
    if (!hHost.Listen(QStringLiteral("127.0.0.1"), 0, {}, sReason)) {
        std::fprintf(stderr, "%s\n", qPrintable(sReason));
        return;
    }
    Clock::time_point tDoor;
    QObject::connect(&hHost.Deliveries(), &ZDeliveryQueue::DeliveryStarted, [&tDoor] { tDoor = Clock::now(); });
    std::vector<double> hMilliseconds;
    // One delivery at a time, so that none waits for a free place on the stage.
    for (int i = 0; i < 10; ++i) {
        Clock::time_point tLastByte;
        tDoor = {};
        // The sender's last byte is its Quit frame; ZMessageClient sends it just before it waits.
        auto hSend = std::async(std::launch::async, [&] {
            ZSocket hSocket = ZConnection::Connect({QStringLiteral("127.0.0.1"), hHost.Port()}, 10000);
            ZReceiver hReceiver;
            const std::optional<QByteArray> hGreeting = hReceiver.ReceiveData(hSocket);
            hSocket.Send(ZMessengerFrames::UidFrame(ZMessengerFrames::ReadUid(*hGreeting)));
            hSocket.Send(ZMessengerFrames::MessageFrame(Header(QStringLiteral("door%1").arg(i)), QStringLiteral("hello")));
            tLastByte = Clock::now();
            hSocket.Send(ZMessengerFrames::QuitFrame());
            hReceiver.ReceiveData(hSocket);
        });
        QElapsedTimer hFailSafe;
        hFailSafe.start();
        while ((tDoor == Clock::time_point() || hSend.wait_for(std::chrono::seconds(0)) != std::future_status::ready) &&
               hFailSafe.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        hSend.wait();
        if (tDoor != Clock::time_point())
            hMilliseconds.push_back(std::chrono::duration<double, std::milli>(tDoor - tLastByte).count());
        hHost.Deliveries().SendAllBack();
        while (hHost.Deliveries().Playing() > 0 && hFailSafe.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    std::sort(hMilliseconds.begin(), hMilliseconds.end());
    if (hMilliseconds.empty())
        return;
    std::printf("last byte to the door's first frame over %zu messages: median %.1f ms, max %.1f ms\n", hMilliseconds.size(),
                hMilliseconds[hMilliseconds.size() / 2], hMilliseconds.back());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication hApp(argc, argv);
    Throughput();
    DoorLatency();
    return 0;
}
