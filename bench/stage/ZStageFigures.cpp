// Figures of real plays on a display, each over ten seconds of wall time, each measured in a
// process of its own so that no figure inherits the heap another one freed:
//   - the CPU one standing delivery takes, in its own process and in the X server (target: under
//     0.5% of one core for both together), beside what merely waking every 15 ms costs here (a
//     bare poll() loop, an empty Qt timer), which no delivery at that pace can go below, and what
//     a plain Qt window showing the same changes costs;
//   - twenty deliveries standing at once, each keeping at least 95% of the 15 ms tick pace;
//   - the resident memory one delivery adds (target: under 8 MiB);
//   - resident memory and heap in use over 2000 deliveries played one after another, silent and
//     talking, for plain, rich and HTML bodies (target: flat within 0.5 MiB between the 50th and
//     the 2000th).
// Without a display it runs itself again under Xvfb (xvfb-run). It prints and asserts nothing.
// The character is the default one, or the module named by ZM_BENCH_CHARA.
//
//     bench_stage_figures                      every figure, each in a child process
//     bench_stage_figures --figure <name>      one figure in this process: standing, twenty,
//                                              sequence-<0|1|4>[-talk]
#include "platform/ZDialogs.h"
#include "plugin/ZPluginManager.h"
#include "stage/ZCharaManager.h"
#include "support/ZStageSample.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <malloc.h>
#include <poll.h>
#include <time.h>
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

// The CPU seconds the X server of this display has used, or a negative value when it is not
// found (a display that is not served by a local Xvfb or Xorg).
double XServerCpuSeconds()
{
    const QString sDisplay = qEnvironmentVariable("DISPLAY").section(QLatin1Char('.'), 0, 0);
    if (sDisplay.isEmpty())
        return -1;
    const QStringList hPids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& sPid : hPids) {
        QFile hCmdline(QStringLiteral("/proc/%1/cmdline").arg(sPid));
        if (!hCmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> hArgs = hCmdline.readAll().split('\0');
        if (hArgs.isEmpty() || !(hArgs[0].endsWith("Xvfb") || hArgs[0].endsWith("Xorg")) || !hArgs.contains(sDisplay.toLocal8Bit()))
            continue;
        QFile hStat(QStringLiteral("/proc/%1/stat").arg(sPid));
        if (!hStat.open(QIODevice::ReadOnly))
            return -1;
        // utime and stime are the 14th and 15th fields, counted after the command's closing ")".
        const QByteArray hLine = hStat.readAll();
        const QList<QByteArray> hFields = hLine.mid(hLine.lastIndexOf(')') + 2).split(' ');
        if (hFields.size() < 13)
            return -1;
        return (hFields[11].toDouble() + hFields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

double HeapInUseMiB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

QString CharaName()
{
    const QByteArray sName = qgetenv("ZM_BENCH_CHARA");
    return sName.isEmpty() ? ZPluginManager::GetDefaultPluginName() : QString::fromLocal8Bit(sName);
}

QString SampleBody(qint32 p_nBodyType)
{
    switch (p_nBodyType) {
    case 0:
        return QStringLiteral("<p>Body <b>line</b></p>");
    case 4:
        return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0 Body {\\b line}\\par}");
    default:
        return QStringLiteral("Body line");
    }
}

ZCharaManager* NewDelivery(qint32 p_nBodyType = 1)
{
    ZSendRecvIndex hIndex = ZStageSampleMessage(CharaName());
    hIndex.m_nBodyType = p_nBodyType;
    return new ZCharaManager(hIndex, QStringLiteral("Header"), SampleBody(p_nBodyType));
}

void Wait(int p_nMilliseconds)
{
    QEventLoop hLoop;
    QTimer::singleShot(p_nMilliseconds, &hLoop, &QEventLoop::quit);
    hLoop.exec();
}

// What waking every 15 ms costs on this machine before any delivery work, the floor under the
// standing figure: a bare thread sleeping in poll(), and an empty precise Qt timer on the GUI
// thread of this application (its event loop, timers and signal, as a delivery's tick pays them).
// Beside them, what the toolkit alone charges for the changes a standing character shows: a
// plain 32 x 32 window repainted, moved and reshaped every eighth tick, as the default
// character's standing frames change.
struct Floors
{
    double nSleepPercent = 0;
    double nQtTimerPercent = 0;
    double nQtWindowPercent = 0;
};

class ZFlippingWindow : public QWidget
{
public:
    ZFlippingWindow()
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        resize(32, 32);
        move(200, 600);
    }
    void Flip()
    {
        m_bFlipped = !m_bFlipped;
        update();
        move(200 + int(m_bFlipped), 600);
        setMask(QRegion(0, 0, 32, 32 - int(m_bFlipped)));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_bFlipped ? Qt::red : Qt::blue); }

private:
    bool m_bFlipped = false;
};

// The CPU share of this process over the measuring time while p_fnTick runs every 15 ms.
template <typename Tick>
double TimerPercent(Tick p_fnTick)
{
    QTimer hTimer;
    hTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&hTimer, &QTimer::timeout, p_fnTick);
    hTimer.start(TickPace);
    Wait(500);
    const double nBefore = CpuSeconds();
    QElapsedTimer hWall;
    hWall.start();
    Wait(MeasureMilliseconds);
    return 100.0 * (CpuSeconds() - nBefore) / (double(hWall.elapsed()) / 1000.0);
}

double ThreadCpuSeconds()
{
    timespec stTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &stTime);
    return double(stTime.tv_sec) + double(stTime.tv_nsec) / 1e9;
}

Floors MeasureFloors()
{
    Floors stFloors;
    std::thread hSleeper([&stFloors] {
        const double nBefore = ThreadCpuSeconds();
        for (int i = 0; i < MeasureMilliseconds / TickPace; ++i)
            poll(nullptr, 0, TickPace);
        stFloors.nSleepPercent = 100.0 * (ThreadCpuSeconds() - nBefore) / (MeasureMilliseconds / 1000.0);
    });
    hSleeper.join();

    int nTicks = 0;
    stFloors.nQtTimerPercent = TimerPercent([&nTicks] { ++nTicks; });
    ZFlippingWindow hWindow;
    hWindow.show();
    stFloors.nQtWindowPercent = TimerPercent([&nTicks, &hWindow] {
        if (++nTicks % 8 == 0)
            hWindow.Flip();
    });
    return stFloors;
}

// Plays p_nCount deliveries at once, each from a thread of its own as a host starts them; once
// all stand, measures over ten seconds, then sends them back and waits for the end.
struct Standing
{
    double nCpuPercent = 0;
    double nXServerPercent = -1; // negative when the X server could not be found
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
        const double nServerBefore = XServerCpuSeconds();
        QElapsedTimer hWall;
        hWall.start();
        Wait(MeasureMilliseconds);
        const double nCpu = CpuSeconds() - nCpuBefore;
        const double nServerAfter = XServerCpuSeconds();
        const double nWall = double(hWall.elapsed()) / 1000.0;
        stResult.nCpuPercent = 100.0 * nCpu / nWall;
        if (nServerBefore >= 0 && nServerAfter >= 0)
            stResult.nXServerPercent = 100.0 * (nServerAfter - nServerBefore) / nWall;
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

// Plays deliveries one after another at full speed, each sent back as soon as it stands (or as
// soon as it has talked a while), and reports resident memory and heap in use from the 50th on.
void MeasureSequence(QTextStream& out, qint32 p_nBodyType, bool p_bTalk)
{
    constexpr int nWarmUp = 50;
    constexpr int nTotal = 2000;
    double nMiBWarm = 0;
    double nHeapWarm = 0;
    for (int i = 1; i <= nTotal; ++i) {
        ZCharaManager* hDelivery = NewDelivery(p_nBodyType);
        hDelivery->SetTickInterval(0);
        int nTalkTicks = 0;
        QObject::connect(hDelivery, &ZCharaManager::Ticked, hDelivery, [hDelivery, p_bTalk, &nTalkTicks] {
            const quint32 nStatus = hDelivery->Status();
            if (nStatus == ZCharaManager::Standing && p_bTalk && nTalkTicks == 0) {
                nTalkTicks = 1;
                hDelivery->ToTalk();
            } else if (nStatus == ZCharaManager::Talking && ++nTalkTicks > 40) {
                hDelivery->ToDisappear();
            } else if (nStatus == ZCharaManager::Standing && !p_bTalk) {
                hDelivery->ToDisappear();
            }
        });
        hDelivery->Start();
        delete hDelivery;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i == nWarmUp) {
            nMiBWarm = ResidentMiB();
            nHeapWarm = HeapInUseMiB();
        }
    }
    const double nMiBEnd = ResidentMiB();
    const double nHeapEnd = HeapInUseMiB();
    out << QStringLiteral("%1 deliveries of body type %2%3: resident %4 -> %5 MiB (growth %6), heap in use %7 -> %8 MiB "
                          "(growth %9) from the %10th on (target: growth under 0.5)\n")
               .arg(nTotal).arg(p_nBodyType).arg(p_bTalk ? QStringLiteral(", talking") : QString())
               .arg(nMiBWarm, 0, 'f', 1).arg(nMiBEnd, 0, 'f', 1).arg(nMiBEnd - nMiBWarm, 0, 'f', 2)
               .arg(nHeapWarm, 0, 'f', 1).arg(nHeapEnd, 0, 'f', 1).arg(nHeapEnd - nHeapWarm, 0, 'f', 2).arg(nWarmUp);
}

int RunFigure(const QString& p_sFigure, QTextStream& out)
{
    if (p_sFigure == QLatin1String("standing")) {
        const Floors stFloors = MeasureFloors();
        out << QStringLiteral("waking every 15 ms on this machine: a bare poll() loop %1% of one core, an empty Qt "
                              "timer %2%, a plain Qt window repainted, moved and reshaped every eighth tick %3%\n")
                   .arg(stFloors.nSleepPercent, 0, 'f', 2).arg(stFloors.nQtTimerPercent, 0, 'f', 2)
                   .arg(stFloors.nQtWindowPercent, 0, 'f', 2);
        out.flush();
        const Standing stOne = MeasureStanding(1);
        if (!stOne.bPlayed) {
            out << "the character does not play; no figures\n";
            return 1;
        }
        out << QStringLiteral("one standing delivery: %1% of one core, the X server %2% (target: under 0.5 together), "
                              "tick pace %3% of 15 ms\n")
                   .arg(stOne.nCpuPercent, 0, 'f', 2)
                   .arg(stOne.nXServerPercent >= 0 ? QString::number(stOne.nXServerPercent, 'f', 2) : QStringLiteral("(not found)"))
                   .arg(100.0 * stOne.nWorstPace, 0, 'f', 1);
        out << QStringLiteral("the delivery above the empty timer: %1% of one core\n")
                   .arg(stOne.nCpuPercent - stFloors.nQtTimerPercent, 0, 'f', 2);
        return 0;
    }
    if (p_sFigure == QLatin1String("twenty")) {
        const Standing stTwenty = MeasureStanding(20);
        out << QStringLiteral("twenty standing at once: the slowest keeps %1% of the 15 ms pace (target: at least 95), "
                              "%2% of one core in all\n")
                   .arg(100.0 * stTwenty.nWorstPace, 0, 'f', 1).arg(stTwenty.nCpuPercent, 0, 'f', 1);
        out << QStringLiteral("resident memory per delivery: %1 MiB (target: under 8)\n").arg(stTwenty.nMiBPerDelivery, 0, 'f', 2);
        return 0;
    }
    if (p_sFigure.startsWith(QLatin1String("sequence-"))) {
        MeasureSequence(out, p_sFigure.section(QLatin1Char('-'), 1, 1).toInt(), p_sFigure.endsWith(QLatin1String("-talk")));
        return 0;
    }
    QTextStream(stderr) << "bench_stage_figures: unknown figure " << p_sFigure << '\n';
    return 2;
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

    const int nFigure = app.arguments().indexOf(QStringLiteral("--figure"));
    if (nFigure > 0 && nFigure + 1 < app.arguments().size())
        return RunFigure(app.arguments().at(nFigure + 1), out);

    out.flush();
    // Each figure in a process of its own, on this display.
    const QStringList hFigures{QStringLiteral("standing"), QStringLiteral("twenty"), QStringLiteral("sequence-1"),
                               QStringLiteral("sequence-1-talk"), QStringLiteral("sequence-4-talk"),
                               QStringLiteral("sequence-0-talk")};
    for (const QString& sFigure : hFigures) {
        QProcess hChild;
        hChild.setProcessChannelMode(QProcess::ForwardedChannels);
        hChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--figure"), sFigure});
        hChild.waitForFinished(-1);
    }
    return 0;
}
