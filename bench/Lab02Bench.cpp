// Model trials per second of the geometric probability lab: a circle as the
// sample space with one disc drawn, and a rectangle with 10 polygons of 20
// vertices, each polygon's inside test taking its random draw; the disc
// case also in runs of trials made in one call.
// bench/lab02_numpy.py sets both against numpy.
#include "Circle.h"
#include "GeoBoard.h"
#include "Lab02Model.h"
#include "Point.h"
#include "Polygon.h"
#include "Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace lab02;

namespace {

void RunTrials(benchmark::State& state, TLab02Model& m) {
    RandSeed(1);
    int sinceReset = 0;
    const TLab02Model& shown = m;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.RunTrial());
        // The events are counted in bulk when read: read them as a window
        // showing the series would, so their counting is in the time.
        if ((++sinceReset & 255) == 0) benchmark::DoNotOptimize(shown.Event(0).Count);
        // The run list and event lines grow with every trial; keep memory flat.
        if (sinceReset == 1 << 20) {
            m.ResetRun();
            sinceReset = 0;
        }
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Runs of kRun trials, each made in one call as the batch run makes them;
// its time is per run (lab02_numpy.py divides by kRun).
constexpr int kRun = 256;

void RunTrialsInRuns(benchmark::State& state, TLab02Model& m) {
    RandSeed(1);
    int sinceReset = 0;
    const TLab02Model& shown = m;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.RunTrials(kRun));
        benchmark::DoNotOptimize(shown.Event(0).Count);
        sinceReset += kRun;
        if (sinceReset >= 1 << 20) {
            m.ResetRun();
            sinceReset = 0;
        }
    }
    state.counters["trials/s"] =
        benchmark::Counter(double(state.iterations()) * kRun, benchmark::Counter::kIsRate);
}

void CircleWithOneDisc(TLab02Model& m) {
    TSampleSpace space;
    space.Kind = 1;
    m.ApplySpace(space, 570);
    geo::TGeoBoard& b = m.Board();
    auto* c = b.Create<geo::TPoint>(0, nullptr, nullptr, 0.2, 0.1);
    auto* r = b.Create<geo::TPoint>(0, nullptr, nullptr, 0.7, 0.1);
    b.Create<geo::TKrug>(c, r);
    m.AddEvent("A", {"11"});
}

void BM_CircleWithOneDisc(benchmark::State& state) {
    TLab02Model m;
    CircleWithOneDisc(m);
    RunTrials(state, m);
}

void BM_CircleWithOneDiscRunsOf256(benchmark::State& state) {
    TLab02Model m;
    CircleWithOneDisc(m);
    RunTrialsInRuns(state, m);
}

void BM_TenPolygonsOf20(benchmark::State& state) {
    TLab02Model m;
    m.ApplySpace(TSampleSpace{}, 570);
    geo::TGeoBoard& b = m.Board();
    for (int k = 0; k < 10; ++k) {
        auto* poly = b.Create<geo::TPolygon>();
        for (int i = 0; i < 20; ++i) {
            const double a = 2 * geo::kPi * i / 20, rad = i % 2 ? 0.3 : 0.6;
            poly->AddVertex(b.Create<geo::TPoint>(0, nullptr, nullptr, -0.5 + 0.1 * k + rad * std::cos(a),
                                                  rad * std::sin(a)));
        }
    }
    m.AddEvent("A", {"11"});
    RunTrials(state, m);
}

// The best of the repetitions (--benchmark_repetitions), as numpy's side
// takes the best of its repeats.
double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

} // namespace

BENCHMARK(BM_CircleWithOneDisc)->ComputeStatistics("min", Min);
BENCHMARK(BM_CircleWithOneDiscRunsOf256)->ComputeStatistics("min", Min);
BENCHMARK(BM_TenPolygonsOf20)->ComputeStatistics("min", Min);
