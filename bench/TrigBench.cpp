// The 80-bit sine and cosine of the formulas: over a block of 64 arguments
// (as the evaluator's program calls them), one at a time in a chain (each
// argument waits for the previous result), the pair of both, and a sine
// and a cosine of two arguments side by side in a chain, on angles
// of up to two turns either way.
#include "SafeMath.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64;

std::vector<long double> Angles(std::size_t n) {
    std::mt19937_64 gen(15);
    std::uniform_real_distribution<double> degrees(-720, 720);
    std::vector<long double> xs(n);
    for (auto& x : xs)
        x = degrees(gen) * kPi / 180;
    return xs;
}

template <void (*Block)(long double*, std::size_t)> void BM_Block(benchmark::State& state) {
    const std::vector<long double> xs = Angles(kBlock);
    std::vector<long double> buf(kBlock);
    for (auto _ : state) {
        buf = xs;
        Block(buf.data(), buf.size());
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns/arg"] = benchmark::Counter(double(state.iterations() * kBlock),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <long double (*F)(long double)> void BM_Chain(benchmark::State& state) {
    const std::vector<long double> xs = Angles(kBlock);
    long double v = 0;
    std::size_t j = 0;
    for (auto _ : state) {
        // v is below 1, so the argument moves by less than 1e-30.
        v = F(xs[j] + v * 1e-30L);
        j = (j + 1) % kBlock;
    }
    benchmark::DoNotOptimize(v);
}

void BM_SinCos(benchmark::State& state) {
    const std::vector<long double> xs = Angles(kBlock);
    std::size_t j = 0;
    for (auto _ : state) {
        long double s, c;
        SinCosRadians(xs[j], s, c);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(c);
        j = (j + 1) % kBlock;
    }
}

// A sine and a cosine of two arguments side by side, in a chain.
void BM_PairChain(benchmark::State& state) {
    const std::vector<long double> xs = Angles(kBlock);
    long double v = 0;
    std::size_t j = 0;
    for (auto _ : state) {
        long double second;
        v = TrigPairRadians(xs[j] + v * 1e-30L, false, xs[(j + 1) % kBlock] + v * 1e-30L, true, second);
        v += second;
        j = (j + 1) % kBlock;
    }
    benchmark::DoNotOptimize(v);
}

} // namespace

BENCHMARK(BM_Block<SinRadiansBlock>)->Name("SinRadiansBlock64");
BENCHMARK(BM_Block<CosRadiansBlock>)->Name("CosRadiansBlock64");
BENCHMARK(BM_Chain<SinRadians>)->Name("SinRadiansChain");
BENCHMARK(BM_Chain<CosRadians>)->Name("CosRadiansChain");
BENCHMARK(BM_SinCos)->Name("SinCosRadians");
BENCHMARK(BM_PairChain)->Name("TrigPairRadiansChain");
