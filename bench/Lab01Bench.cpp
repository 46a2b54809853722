// Model trials per second of the classical probability lab (coins, ten
// dice, a box of 30 balls, with and without events), RebuildOutcomes for
// the largest lists the caps allow, and the holder's "--run 1000000" on the
// two-coin sample: a million trials from a loaded lab file, target about a
// second at most.
#include "Lab01Model.h"
#include "Random.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

using namespace lab01;

namespace {

std::vector<std::uint8_t> Balls(int count) {
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(std::uint8_t(10 + i % 6));
    return codes;
}

void RunTrials(benchmark::State& state, const TExperiment& e, int events) {
    TLab01Model m;
    m.ApplyExperiment(e);
    for (int k = 0; k < events; ++k) {
        const int ev = m.AddEvent("E");
        std::vector<int> rows;
        for (int r = k; r < m.RowCount(); r += 2)
            rows.push_back(r);
        m.SetFavourableRows(ev, rows);
    }
    RandSeed(1);
    int sinceReset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.RunTrial());
        // The run list and event lines grow with every trial; keep memory flat.
        if (++sinceReset == 1 << 20) {
            m.ResetRun();
            sinceReset = 0;
        }
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TenCoins(benchmark::State& s) {
    RunTrials(s, CoinExperiment(mkCoin, 10, true), 0);
}
void BM_TenCoinsUnordered(benchmark::State& s) {
    RunTrials(s, CoinExperiment(mkCoin, 10, false), 0);
}
void BM_TenCoinsTwoEvents(benchmark::State& s) {
    RunTrials(s, CoinExperiment(mkCoin, 10, true), 2);
}
void BM_TenDice(benchmark::State& s) {
    RunTrials(s, CoinExperiment(mkDie, 10, true), 0);
}
void BM_BoxOf30Balls(benchmark::State& s) {
    RunTrials(s, BoxExperiment(mkWithoutReturn, Balls(30), 3, false, dkPictures), 0);
}
void BM_BoxOf30AtOnce(benchmark::State& s) {
    RunTrials(s, BoxExperiment(mkSimultaneous, Balls(30), 5, false, dkPictures), 0);
}

void Rebuild(benchmark::State& state, const TExperiment& e) {
    TLab01Model m;
    for (auto _ : state) {
        m.ApplyExperiment(e);
        benchmark::DoNotOptimize(m.RowCount());
    }
    state.counters["outcomes"] = double(m.RowCount());
}

void BM_RebuildTwelveCoins(benchmark::State& s) {
    Rebuild(s, CoinExperiment(mkCoin, 12, true));
}
void BM_RebuildTenDiceUnordered(benchmark::State& s) {
    Rebuild(s, CoinExperiment(mkDie, 10, false));
}
void BM_RebuildBox30Numbered(benchmark::State& s) {
    Rebuild(s, BoxExperiment(mkWithoutReturn, Balls(30), 3, true, dkPictures));
}
void BM_RebuildBox30WithReturn(benchmark::State& s) {
    std::vector<std::uint8_t> distinct;
    for (int i = 0; i < 30; ++i)
        distinct.push_back(std::uint8_t(i));
    Rebuild(s, BoxExperiment(mkWithReturn, distinct, 3, false, dkPictures));
}

// A million trials of samples/lab01-coins.lab (three events), from the load
// to the last trial, as the holder's series makes them.
void BM_MillionTrialsOfTheCoinSample(benchmark::State& state) {
    const auto lines = ReadTextLines(std::string(LABPLAYER_SAMPLES) + "/lab01-coins.lab");
    for (auto _ : state) {
        TLab01Model m;
        m.Load(lines, "lab01-coins.lab");
        RandSeed(1);
        for (int i = 0; i < 1000000; ++i)
            m.RunTrial();
        benchmark::DoNotOptimize(m.TrialCount());
    }
}

} // namespace

BENCHMARK(BM_TenCoins);
BENCHMARK(BM_TenCoinsUnordered);
BENCHMARK(BM_TenCoinsTwoEvents);
BENCHMARK(BM_TenDice);
BENCHMARK(BM_BoxOf30Balls);
BENCHMARK(BM_BoxOf30AtOnce);
BENCHMARK(BM_RebuildTwelveCoins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildTenDiceUnordered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildBox30Numbered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildBox30WithReturn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionTrialsOfTheCoinSample)->Unit(benchmark::kMillisecond);
