// The statistics of the sample pattern as the window recomputes them: after
// a one-cell edit of a full 10 000-row column, after a whole new column (a
// paste, a generation or another column selected) and on 10^6 values; the
// sorted sample the follow-ups of labs 05, 06 and 08 ask for on top of each;
// the whole one-cell edit of lab 05 with its polygon; reading cell texts;
// and the paste of a 10^5-line column into lab 05. The values are the ones
// bench/statistics_numpy.py gives numpy, so the two can be compared in one
// run.
#include "Lab05Model.h"
#include "SampleModel.h"
#include "SampleStatistics.h"
#include "StatFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

// The cells as the clipboard holds them; a second column, when asked for,
// holds the same values in reverse order.
std::string ClipboardText(const std::vector<std::string>& cells, bool twoColumns) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += cells[i];
        if (twoColumns) text += "\t" + cells[cells.size() - 1 - i];
        text += "\r\n";
    }
    return text;
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// A finished edit of one cell of a full column, then RecomputeStatistics;
// with `sorted`, the sorted sample as the follow-ups ask for it (patched in
// place). Each edit writes another value of the sample into another row.
void EditOneCell(benchmark::State& state, bool sorted) {
    const int n = int(state.range(0));
    const auto cells = Cells(n);
    TSampleModel m(SampleVariant("05"));
    m.PasteTable(ClipboardText(cells, false));
    m.RecomputeStatistics();
    if (sorted) m.Statistics().SortedSample();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % n;
        m.SetCell(0, row, cells[std::size_t((row + 1) % n)]);
        m.RecomputeStatistics();
        if (sorted) benchmark::DoNotOptimize(m.Statistics().SortedSample().data());
        benchmark::DoNotOptimize(m.Statistics().Variance());
    }
}

void BM_EditOneCell(benchmark::State& state) {
    EditOneCell(state, false);
}

void BM_EditOneCellSorted(benchmark::State& state) {
    EditOneCell(state, true);
}

// RecomputeStatistics of a whole new column: two full columns of the same
// values, the other one selected each time; with `sorted`, the sorted sample
// (sorted anew each time).
void NewColumn(benchmark::State& state, bool sorted) {
    const auto cells = Cells(state.range(0));
    TSampleModel m(SampleVariant("05"));
    m.PasteTable(ClipboardText(cells, true));
    int col = 0;
    for (auto _ : state) {
        col = 1 - col;
        m.SelectCell(col, 0);
        m.RecomputeStatistics();
        if (sorted) benchmark::DoNotOptimize(m.Statistics().SortedSample().data());
        benchmark::DoNotOptimize(m.Statistics().Variance());
    }
}

void BM_NewColumn(benchmark::State& state) {
    NewColumn(state, false);
}

void BM_NewColumnSorted(benchmark::State& state) {
    NewColumn(state, true);
}

// The statistics of values already read (10^6 is more than a table holds);
// with `sorted`, the sorted sample as well.
void FromValues(benchmark::State& state, bool sorted) {
    const auto values = Values(state.range(0));
    TSampleStatistics s;
    for (auto _ : state) {
        s.SetValues(values);
        if (sorted) benchmark::DoNotOptimize(s.SortedSample().data());
        benchmark::DoNotOptimize(s.Variance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StatisticsFromValues(benchmark::State& state) {
    FromValues(state, false);
}

void BM_SortedFromValues(benchmark::State& state) {
    FromValues(state, true);
}

// Lab 05's whole answer to a one-cell edit: the statistics and its
// follow-up, the frequency polygon from the sorted sample.
void BM_Lab05EditOneCell(benchmark::State& state) {
    const int n = int(state.range(0));
    const auto cells = Cells(n);
    TLab05Model m;
    m.PasteTable(ClipboardText(cells, false));
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % n;
        m.SetCell(0, row, cells[std::size_t((row + 1) % n)]);
        benchmark::DoNotOptimize(m.Polygon().data());
    }
}

// Reading a column's cell texts and their statistics, as a paste, a
// generation or a data file does once for every cell it writes.
void BM_ReadCells(benchmark::State& state) {
    const auto cells = Cells(state.range(0));
    for (auto _ : state) {
        TSampleStatistics s;
        s.Recompute(cells, 0, TCellReading::Decimal, ',');
        benchmark::DoNotOptimize(s.Variance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A spreadsheet column larger than the table pasted into lab 05: cut at
// 10 000 rows, then the statistics and the polygon of the pasted column.
void BM_PasteColumn(benchmark::State& state) {
    const std::string text = ClipboardText(Cells(state.range(0)), false);
    for (auto _ : state) {
        TLab05Model m;
        m.PasteTable(text);
        benchmark::DoNotOptimize(m.Polygon().data());
    }
}
} // namespace

// Every benchmark also reports the best of its repetitions ("_min"): the
// machine may be shared, and the numpy script compares best with best.
BENCHMARK(BM_EditOneCell)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewColumn)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticsFromValues)
    ->Arg(10000)
    ->Arg(1000000)
    ->ComputeStatistics("min", Min)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditOneCellSorted)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewColumnSorted)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedFromValues)->Arg(1000000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lab05EditOneCell)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCells)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasteColumn)->Arg(100000)->ComputeStatistics("min", Min)->Unit(benchmark::kMillisecond);
