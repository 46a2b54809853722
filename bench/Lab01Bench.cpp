// Model trials per second of the classical probability lab (coins, ten
// dice, a box of 30 balls, with and without events), RebuildOutcomes for
// the largest lists the caps allow, and the holder's "--run 1000000" on the
// two-coin sample: a million trials from a loaded lab file, target about a
// second at most. Ten coins, ten dice and three of 30 balls are compared,
// in the same run, with a plain C++ loop of the same work (draw, outcome
// number, count; target: at least half its speed) and with numpy's
// vectorised form (bench/lab01_numpy.py; target: at least 3 times its
// speed), each ratio printed beside its target.
#include "Lab01Model.h"
#include "Random.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>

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

// The same experiments as plain loops over the same generator: the draw,
// the outcome's number and its count, nothing kept per trial.
void BM_PlainTenCoins(benchmark::State& state) {
    std::vector<int> counts(1024);
    RandSeed(1);
    for (auto _ : state) {
        int row = 0;
        for (int i = 0; i < 10; ++i)
            row = row * 2 + Random(2);
        ++counts[std::size_t(row)];
    }
    benchmark::DoNotOptimize(counts.data());
}

void BM_PlainTenDice(benchmark::State& state) {
    std::map<long long, int> counts;
    RandSeed(1);
    for (auto _ : state) {
        long long row = 0;
        for (int i = 0; i < 10; ++i)
            row = row * 6 + Random(6);
        // The model's list stops at 3001 outcomes; the rest are not counted.
        if (row < 3001) ++counts[row];
    }
    benchmark::DoNotOptimize(counts.size());
}

void BM_PlainBoxOf30Balls(benchmark::State& state) {
    std::vector<int> counts(216);
    std::array<std::uint8_t, 30> box{};
    RandSeed(1);
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i)
            box[std::size_t(i)] = std::uint8_t(i);
        int row = 0;
        for (int i = 0; i < 3; ++i) {
            const int j = i + Random(30 - i);
            std::swap(box[std::size_t(i)], box[std::size_t(j)]);
            row = row * 6 + box[std::size_t(i)] % 6;
        }
        ++counts[std::size_t(row)];
    }
    benchmark::DoNotOptimize(counts.data());
}

// The console report, with each benchmark's real time per iteration kept:
// the median of its repetitions.
class TCapture final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                auto& times = Times[r.run_name.function_name];
                times.push_back(r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit));
                std::sort(times.begin(), times.end());
                Seconds[r.run_name.function_name] = times[times.size() / 2];
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;

private:
    std::map<std::string, std::vector<double>> Times;
};

void CompareWithPeers(const TCapture& capture) {
    std::map<std::string, double> numpy;
    if (FILE* p = popen("/usr/bin/python3 " LAB01_NUMPY_SCRIPT, "r")) {
        char name[64];
        double seconds = 0;
        while (std::fscanf(p, "%63s %lf", name, &seconds) == 2)
            numpy[name] = seconds;
        pclose(p);
    }
    std::printf("\n"); // after the console report's last colour code
    if (numpy.empty())
        std::printf("lab01: numpy did not run (python3-numpy missing?); no ratio against it\n");
    struct TPair {
        const char *Ours, *Plain, *Numpy;
    };
    const TPair pairs[] = {{"BM_TenCoins", "BM_PlainTenCoins", "ten_coins"},
                           {"BM_TenDice", "BM_PlainTenDice", "ten_dice"},
                           {"BM_BoxOf30Balls", "BM_PlainBoxOf30Balls", "box_of_30"}};
    for (const auto& p : pairs) {
        const auto ours = capture.Seconds.find(p.Ours);
        if (ours == capture.Seconds.end()) continue;
        const auto plain = capture.Seconds.find(p.Plain);
        if (plain != capture.Seconds.end()) {
            const double r = plain->second / ours->second;
            std::printf(
                "lab01: %-16s %.1f ns a trial, plain loop %.1f ns: %.2fx its speed (target >= 0.5x) %s\n",
                p.Ours + 3, ours->second * 1e9, plain->second * 1e9, r, r >= 0.5 ? "met" : "NOT MET");
        }
        const auto np = numpy.find(p.Numpy);
        if (np != numpy.end()) {
            const double r = np->second / ours->second;
            std::printf("lab01: %-16s %.1f ns a trial, numpy %.1f ns: %.2fx its speed (target >= 3x) %s\n",
                        p.Ours + 3, ours->second * 1e9, np->second * 1e9, r, r >= 3 ? "met" : "NOT MET");
        }
    }
}

} // namespace

BENCHMARK(BM_PlainTenCoins);
BENCHMARK(BM_PlainTenDice);
BENCHMARK(BM_PlainBoxOf30Balls);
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TCapture capture;
    benchmark::RunSpecifiedBenchmarks(&capture);
    benchmark::Shutdown();
    CompareWithPeers(capture);
    return 0;
}
