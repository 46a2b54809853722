// Model trials per second of the notebook-sheet lab on Buffon's needle
// sample: the drops alone, the drops with the sample's second event alone
// ("x - 1 < 0", no sine: the evaluator's cost apart from its trigonometry),
// and the drops with the sample's two events, whose formulas run through
// their parsed programs for every trial (in blocks of trials, when the
// counts are read: every 256 trials here, as a window showing the series
// reads them at most once a frame). The same experiment written with
// numpy runs beside it (lab12_numpy).
#include "Lab12Model.h"
#include "Random.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

namespace {

// The sample with its last `events` events.
TLab12Model Buffon(int events) {
    TLab12Model m;
    m.Load(ReadTextLines(std::string(LABPLAYER_SAMPLES) + "/lab12-buffon.lab"));
    while (m.EventCount() > events)
        m.DeleteEvent(0);
    return m;
}

void RunTrials(benchmark::State& state, int events) {
    TLab12Model m = Buffon(events);
    RandSeed(1);
    int sinceReset = 0;
    const TLab12Model& shown = m;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.RunTrial());
        // The events are counted in bulk when read: read them as a window
        // showing the series would, so their counting is in the time.
        if ((++sinceReset & 255) == 0 && events > 0) benchmark::DoNotOptimize(shown.Event(0).Count);
        // The drops and the event lines grow with every trial; keep memory flat.
        if (sinceReset == 1 << 20) {
            m.ResetRun();
            sinceReset = 0;
        }
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuffonDrops(benchmark::State& s) {
    RunTrials(s, 0);
}
void BM_BuffonNearEvent(benchmark::State& s) {
    RunTrials(s, 1);
}
void BM_BuffonTwoEvents(benchmark::State& s) {
    RunTrials(s, 2);
}

} // namespace

BENCHMARK(BM_BuffonDrops);
BENCHMARK(BM_BuffonNearEvent);
BENCHMARK(BM_BuffonTwoEvents);
