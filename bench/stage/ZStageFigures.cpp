// Figures of real plays on a display, each over ten seconds of wall time:
//   - the CPU one standing delivery takes (target: under 1% of one core);
//   - twenty deliveries standing at once, each keeping at least 95% of the 15 ms tick pace;
//   - the resident memory one delivery adds (target: under 8 MiB);
//   - resident memory over 500 deliveries played one after another (target: flat within 1 MiB
//     between the 50th and the 500th).
// Without a display it runs itself again under Xvfb (xvfb-run). It prints and asserts nothing.
// The character is the default one, or the module named by ZM_BENCH_CHARA.
#include "platform/ZDialogs.h"
#include "plugin/ZPluginManager.h"
#include "stage/ZCharaManager.h"
#include "support/ZStageSample.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int MeasureMilliseconds = 10000;
constexpr int TickPace = 15;

class ZPrintedDialogs : public ZDialogs
{
public:
    QMessageBox::StandardButton ShowMessage(QWidget*, const MessageRequest& p_stRequest) override
    {
        QTextStream(stderr) << p_stRequest.sText << '\n';
        return QMessageBox::Ok;
    }
};

double CpuSeconds()
{
    rusage stUsage{};
    getrusage(RUSAGE_SELF, &stUsage);
    return double(stUsage.ru_utime.tv_sec + stUsage.ru_stime.tv_sec)
        + double(stUsage.ru_utime.tv_usec + stUsage.ru_stime.tv_usec) / 1e6;
}

double ResidentMiB()
{
    QFile hStatm(QStringLiteral("/proc/self/statm"));
    if (!hStatm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> hFields = hStatm.readAll().split(' ');
    return hFields.size() > 1 ? hFields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

QString CharaName()
{
    const QByteArray sName = qgetenv("ZM_BENCH_CHARA");
    return sName.isEmpty() ? ZPluginManager::GetDefaultPluginName() : QString::fromLocal8Bit(sName);
}

ZCharaManager* NewDelivery()
{
    ZSendRecvIndex hIndex = ZStageSampleMessage(CharaName());
    hIndex.m_nBodyType = 1; // plain text
    return new ZCharaManager(hIndex, QStringLiteral("Header"), QStringLiteral("Body line"));
}

void Wait(int p_nMilliseconds)
{
    QEventLoop hLoop;
    QTimer::singleShot(p_nMilliseconds, &hLoop, &QEventLoop::quit);
    hLoop.exec();
}

// Plays p_nCount deliveries at once, each from a thread of its own as a host starts them; once
// all stand, measures over ten seconds, then sends them back and waits for the end.
struct Standing
{
    double nCpuPercent = 0;
    double nMiBPerDelivery = 0;
    double nWorstPace = 0; // ticks done / ticks at the ideal 15 ms pace, for the slowest delivery
    bool bPlayed = false;
};

Standing MeasureStanding(int p_nCount)
{
    Standing stResult;
    const double nMiBBefore = ResidentMiB();
    std::vector<QPointer<ZCharaManager>> hDeliveries;
    std::vector<int> hTicks(p_nCount, 0);
    std::vector<std::thread> hThreads;
    int nStanding = 0;
    std::atomic<int> nOver{0};
    QEventLoop hAllStanding;
    QEventLoop hAllOver;
    for (int i = 0; i < p_nCount; ++i) {
        ZCharaManager* hDelivery = NewDelivery();
        hDeliveries.emplace_back(hDelivery);
        bool* bCounted = new bool(false);
        QObject::connect(hDelivery, &ZCharaManager::Ticked, hDelivery, [&, i, hDelivery, bCounted] {
            ++hTicks[i];
            if (!*bCounted && hDelivery->Status() == ZCharaManager::Standing) {
                *bCounted = true;
                if (++nStanding == p_nCount)
                    hAllStanding.quit();
            }
        });
        QObject::connect(hDelivery, &QObject::destroyed, [bCounted] { delete bCounted; });
        // Over once its thread is back: the delivery is deleted on the GUI thread before that.
        hThreads.emplace_back([hDelivery, &nOver, &hAllOver, p_nCount] {
            ZCharaManager::CharaStartThread(hDelivery);
            if (++nOver == p_nCount)
                QMetaObject::invokeMethod(&hAllOver, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }
    QTimer::singleShot(60000, &hAllStanding, &QEventLoop::quit); // a character that never stands
    hAllStanding.exec();
    if (nStanding == p_nCount) {
        Wait(500);
        stResult.nMiBPerDelivery = (ResidentMiB() - nMiBBefore) / p_nCount;
        const std::vector<int> hTicksBefore = hTicks;
        const double nCpuBefore = CpuSeconds();
        QElapsedTimer hWall;
        hWall.start();
        Wait(MeasureMilliseconds);
        const double nCpu = CpuSeconds() - nCpuBefore;
        const double nWall = double(hWall.elapsed()) / 1000.0;
        stResult.nCpuPercent = 100.0 * nCpu / nWall;
        stResult.nWorstPace = 1e9;
        for (int i = 0; i < p_nCount; ++i)
            stResult.nWorstPace = qMin(stResult.nWorstPace, (hTicks[i] - hTicksBefore[i]) * TickPace / (nWall * 1000.0));
        stResult.bPlayed = true;
    }
    for (const QPointer<ZCharaManager>& hDelivery : hDeliveries)
        if (hDelivery)
            hDelivery->ToDisappear();
    if (nOver < p_nCount)
        hAllOver.exec();
    for (std::thread& hThread : hThreads)
        hThread.join();
    return stResult;
}

// Plays deliveries one after another, each sent back as soon as it stands, at full speed.
void MeasureSequence(QTextStream& out)
{
    constexpr int nWarmUp = 50;
    constexpr int nTotal = 500;
    double nMiBWarm = 0;
    for (int i = 1; i <= nTotal; ++i) {
        ZCharaManager* hDelivery = NewDelivery();
        hDelivery->SetTickInterval(0);
        QObject::connect(hDelivery, &ZCharaManager::Ticked, hDelivery, [hDelivery] {
            if (hDelivery->Status() == ZCharaManager::Standing)
                hDelivery->ToDisappear();
        });
        hDelivery->Start();
        delete hDelivery;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i == nWarmUp)
            nMiBWarm = ResidentMiB();
    }
    const double nMiBEnd = ResidentMiB();
    out << QStringLiteral("resident memory after %1 deliveries: %2 MiB, after %3: %4 MiB, growth %5 MiB (target: under 1)\n")
               .arg(nWarmUp).arg(nMiBWarm, 0, 'f', 1).arg(nTotal).arg(nMiBEnd, 0, 'f', 1).arg(nMiBEnd - nMiBWarm, 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // A person's figures come from real windows: run again on a virtual display.
        std::vector<char*> hArgs{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                 const_cast<char*>("-screen 0 1024x768x24"), argv[0]};
        for (int i = 1; i < argc; ++i)
            hArgs.push_back(argv[i]);
        hArgs.push_back(nullptr);
        execvp("xvfb-run", hArgs.data());
        QTextStream(stderr) << "bench_stage_figures: needs a display or xvfb-run\n";
        return 0;
    }
    QApplication app(argc, argv);
    auto hDialogs = ZDialogs::Replace(std::make_unique<ZPrintedDialogs>());
    QTextStream out(stdout);
    out << "platform " << QGuiApplication::platformName() << ", character " << CharaName() << '\n';
    out.flush();

    const Standing stOne = MeasureStanding(1);
    if (!stOne.bPlayed) {
        out << "the character does not play; no figures\n";
        return 0;
    }
    out << QStringLiteral("one standing delivery: %1% of one core (target: under 1), tick pace %2% of 15 ms\n")
               .arg(stOne.nCpuPercent, 0, 'f', 2).arg(100.0 * stOne.nWorstPace, 0, 'f', 1);
    out.flush();
    const Standing stTwenty = MeasureStanding(20);
    out << QStringLiteral("twenty standing at once: the slowest keeps %1% of the 15 ms pace (target: at least 95), "
                          "%2% of one core in all\n")
               .arg(100.0 * stTwenty.nWorstPace, 0, 'f', 1).arg(stTwenty.nCpuPercent, 0, 'f', 1);
    out << QStringLiteral("resident memory per delivery: %1 MiB (target: under 8)\n").arg(stTwenty.nMiBPerDelivery, 0, 'f', 2);
    out.flush();
    MeasureSequence(out);
    return 0;
}
