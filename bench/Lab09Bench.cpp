// The correlation lab (09) from pairs already read, on 10^6 pairs: r, the
// covariance and the least-squares line. The data are the ones
// bench/statistics_labs_numpy.py gives numpy, so the two can be compared in
// one run.
#include "Lab09Model.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {
// x_i = ((i * 7919 + 13) mod 1000003) / 1000 - 500 and
// y_i = ((i * 7919 + 13) mod 10007) / 10 + 0.5 x_i: exact in any language
// with IEEE doubles.
void Pairs(std::int64_t n, std::vector<double>& x, std::vector<double>& y) {
    x.clear();
    y.clear();
    for (std::int64_t i = 0; i < n; ++i) {
        x.push_back(double((i * 7919 + 13) % 1000003) / 1000 - 500);
        y.push_back(double((i * 7919 + 13) % 10007) / 10 + 0.5 * x.back());
    }
}

void BM_Lab09Correlation(benchmark::State& state) {
    std::vector<double> x, y;
    Pairs(state.range(0), x, y);
    for (auto _ : state) {
        const TCorrelation c = Correlation(x, y);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_Lab09Correlation)->Arg(1000000)->Unit(benchmark::kMillisecond);
