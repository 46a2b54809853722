// Model trials per second of the notebook-sheet lab on Buffon's needle
// sample: the drops alone, and the drops with the sample's two events,
// whose formulas run through their parsed programs on every trial. The
// same experiment written with numpy runs beside it (lab12_numpy).
#include "Lab12Model.h"
#include "Random.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

namespace {

TLab12Model Buffon(bool events) {
    TLab12Model m;
    m.Load(ReadTextLines(std::string(LABPLAYER_SAMPLES) + "/lab12-buffon.lab"));
    while (!events && m.EventCount() > 0)
        m.DeleteEvent(0);
    return m;
}

void RunTrials(benchmark::State& state, bool events) {
    TLab12Model m = Buffon(events);
    RandSeed(1);
    int sinceReset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.RunTrial());
        // The drops and the event lines grow with every trial; keep memory flat.
        if (++sinceReset == 1 << 20) {
            m.ResetRun();
            sinceReset = 0;
        }
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuffonDrops(benchmark::State& s) {
    RunTrials(s, false);
}
void BM_BuffonTwoEvents(benchmark::State& s) {
    RunTrials(s, true);
}

} // namespace

BENCHMARK(BM_BuffonDrops);
BENCHMARK(BM_BuffonTwoEvents);
