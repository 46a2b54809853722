// RecomputeStatistics of the sample pattern on 10 000 values (a full table
// column) and on 10^6, from cell texts and from values already read. The
// values are the ones bench/statistics_numpy.py gives numpy, so the two
// can be compared in one run.
#include "SampleModel.h"
#include "SampleStatistics.h"
#include "StatFormat.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {
// v_i = ((i * 7919 + 13) mod 1000003) / 1000 - 500: exact in any language
// with IEEE doubles, in no order.
std::vector<double> Values(std::int64_t n) {
    std::vector<double> v;
    v.reserve(std::size_t(n));
    for (std::int64_t i = 0; i < n; ++i)
        v.push_back(double((i * 7919 + 13) % 1000003) / 1000 - 500);
    return v;
}

std::vector<std::string> Cells(std::int64_t n) {
    std::vector<std::string> cells;
    for (double v : Values(n))
        cells.push_back(GeneralText(v));
    return cells;
}

void BM_RecomputeStatistics(benchmark::State& state) {
    const auto cells = Cells(state.range(0));
    TSampleStatistics s;
    for (auto _ : state) {
        s.Recompute(cells, 0, TCellReading::Decimal, ',');
        benchmark::DoNotOptimize(s.Variance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StatisticsFromValues(benchmark::State& state) {
    const auto values = Values(state.range(0));
    TSampleStatistics s;
    for (auto _ : state) {
        s.SetValues(values);
        benchmark::DoNotOptimize(s.Variance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A spreadsheet column larger than the table: cut at 10 000 rows, then the
// statistics of the pasted column.
void BM_PasteColumn(benchmark::State& state) {
    std::string text;
    for (const auto& cell : Cells(state.range(0)))
        text += cell + "\r\n";
    for (auto _ : state) {
        TSampleModel m(SampleVariant("05"));
        m.PasteTable(text);
        m.RecomputeStatistics();
        benchmark::DoNotOptimize(m.Statistics().Variance());
    }
}
} // namespace

BENCHMARK(BM_RecomputeStatistics)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasteColumn)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsFromValues)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
