// The random sample analysis (lab 08) from values already read, on 10^6
// values: what the lab computes when its sample changes. The data are the
// ones bench/statistics_labs_numpy.py gives numpy, so the two can be
// compared in one run.
#include "Lab08Model.h"
#include "SampleStatistics.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {
// Two series of n values, exact in any language with IEEE doubles:
// distinct: v_i = ((i * 7919 + 13) mod 1000003) / 1000 - 500, in no order,
// almost all distinct (every value a mode, a value table of n rows);
// repeated: w_i = ((i * 7919 + 13) mod 10007) / 10, about 100 of each of
// 10007 values.
std::vector<double> Series(std::int64_t n, bool repeated) {
    std::vector<double> v;
    v.reserve(std::size_t(n));
    for (std::int64_t i = 0; i < n; ++i)
        v.push_back(repeated ? double((i * 7919 + 13) % 10007) / 10
                             : double((i * 7919 + 13) % 1000003) / 1000 - 500);
    return v;
}

std::vector<double> Sorted(std::int64_t n, bool repeated) {
    TSampleStatistics s;
    s.SetValues(Series(n, repeated));
    return s.SortedSample();
}

// The sample block and the nine characteristics from the values in their
// order of arrival: the sort, the sums, the runs for the modes.
void BM_Lab08Characteristics(benchmark::State& state) {
    const auto values = Series(state.range(0), state.range(1) != 0);
    TSampleStatistics s;
    for (auto _ : state) {
        s.SetValues(values);
        const TSampleCharacteristics c = Characteristics(s.SortedSample());
        benchmark::DoNotOptimize(c.StdDev);
        benchmark::DoNotOptimize(c.Modes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The value table of the sorted sample, a new one each time.
void BM_Lab08ValueTable(benchmark::State& state) {
    const auto sorted = Sorted(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        const auto rows = ValueTable(sorted);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same into the lab's table, whose storage the lab keeps from one
// recomputation to the next.
void BM_Lab08ValueTableRefill(benchmark::State& state) {
    const auto sorted = Sorted(state.range(0), state.range(1) != 0);
    std::vector<TFrequencyRow> rows;
    for (auto _ : state) {
        FillValueTable(sorted, rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The interval table of the sorted sample: range(2) intervals between the
// sample's bounds.
void BM_Lab08IntervalTable(benchmark::State& state) {
    const auto sorted = Sorted(state.range(0), state.range(1) != 0);
    const int k = int(state.range(2));
    for (auto _ : state) {
        const auto rows = IntervalTable(sorted, sorted.front(), sorted.back(), k);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_Lab08Characteristics)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lab08ValueTable)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lab08ValueTableRefill)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lab08IntervalTable)
    ->Args({1000000, 0, 10})
    ->Args({1000000, 1, 100})
    ->Unit(benchmark::kMicrosecond);
