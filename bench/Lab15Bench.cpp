// Model trials per second of the Bertrand paradox lab, one benchmark per
// chord method, each with the sample's event (the chord longer than the
// side of the inscribed triangle), whose formula runs through its parsed
// program for every trial (in blocks of trials, when the count is read:
// every 256 trials here, as a window showing the series reads it at most
// once a frame). The same experiment written with numpy runs
// beside it (lab15_numpy).
#include "Lab15Model.h"
#include "Random.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

namespace {

void RunTrials(benchmark::State& state, int method) {
    TLab15Model m;
    m.Load(ReadTextLines(std::string(LABPLAYER_SAMPLES) + "/lab15-bertrand.lab"));
    m.Method = method;
    RandSeed(1);
    int sinceReset = 0;
    const TLab15Model& shown = m;
    for (auto _ : state) {
        m.RunTrial();
        // The events are counted in bulk when read: read them as a window
        // showing the series would, so their counting is in the time.
        if ((++sinceReset & 255) == 0) benchmark::DoNotOptimize(shown.Event(0).Count);
        // The chords and the event line grow with every trial; keep memory flat.
        if (sinceReset == 1 << 20) {
            m.ResetRun();
            sinceReset = 0;
        }
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BertrandEnds(benchmark::State& s) {
    RunTrials(s, lab15::cmEnds);
}
void BM_BertrandRadius(benchmark::State& s) {
    RunTrials(s, lab15::cmRadius);
}
void BM_BertrandMiddle(benchmark::State& s) {
    RunTrials(s, lab15::cmMiddle);
}

} // namespace

BENCHMARK(BM_BertrandEnds);
BENCHMARK(BM_BertrandRadius);
BENCHMARK(BM_BertrandMiddle);
