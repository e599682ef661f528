// The cost of one tick of a delivery, painting aside (target: under 50 us of CPU): the tick of
// a standing character, of a talking one, and the mean over a whole play from the door opening
// to the door closed. The character is a real module from the build's plug-in directory.
#include "support/ZScriptedDialogs.h"
#include "plugin/ZPluginManager.h"
#include "stage/ZCharaManager.h"
#include "support/ZStageSample.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

QString CharaName()
{
    const QByteArray sName = qgetenv("ZM_BENCH_CHARA");
    return sName.isEmpty() ? ZPluginManager::GetDefaultPluginName() : QString::fromLocal8Bit(sName);
}

std::unique_ptr<ZCharaManager> Delivery()
{
    ZSendRecvIndex hIndex = ZStageSampleMessage(CharaName());
    hIndex.m_nBodyType = 1; // plain text
    auto hDelivery = std::make_unique<ZCharaManager>(hIndex, QStringLiteral("Header"), QStringLiteral("Body"));
    return hDelivery->BuildStage() ? std::move(hDelivery) : nullptr;
}

// Ticks until the stage state is p_nState (at most p_nLimit ticks).
bool TickToState(ZCharaManager& p_hDelivery, quint32 p_nState, int p_nLimit = 5000)
{
    for (int i = 0; i < p_nLimit && p_hDelivery.Status() != p_nState; ++i)
        p_hDelivery.OnTimerTick();
    return p_hDelivery.Status() == p_nState;
}

void BM_TickStanding(benchmark::State& state)
{
    auto hDelivery = Delivery();
    if (!hDelivery || !TickToState(*hDelivery, ZCharaManager::Standing)) {
        state.SkipWithError("the character does not play");
        return;
    }
    for (auto _ : state)
        hDelivery->OnTimerTick();
}
BENCHMARK(BM_TickStanding)->MeasureProcessCPUTime();

void BM_TickTalking(benchmark::State& state)
{
    auto hDelivery = Delivery();
    if (!hDelivery || !TickToState(*hDelivery, ZCharaManager::Standing)) {
        state.SkipWithError("the character does not play");
        return;
    }
    hDelivery->ToTalk();
    for (int i = 0; i < 10; ++i)
        hDelivery->OnTimerTick(); // past the balloon's fade
    for (auto _ : state)
        hDelivery->OnTimerTick();
}
BENCHMARK(BM_TickTalking)->MeasureProcessCPUTime();

void BM_TickWholePlay(benchmark::State& state)
{
    std::int64_t nTicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto hDelivery = Delivery();
        if (!hDelivery) {
            state.SkipWithError("the character does not play");
            return;
        }
        state.ResumeTiming();
        bool bSentBack = false;
        while (!hDelivery->IsEnd()) {
            if (!bSentBack && hDelivery->Status() == ZCharaManager::Standing) {
                hDelivery->ToDisappear();
                bSentBack = true;
            }
            hDelivery->OnTimerTick();
            ++nTicks;
        }
        state.PauseTiming();
        hDelivery.reset();
        state.ResumeTiming();
    }
    state.counters["per_tick"] = benchmark::Counter(double(nTicks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickWholePlay)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto hDialogs = ZDialogs::Replace(std::make_unique<ZScriptedDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
