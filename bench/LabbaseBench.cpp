// Enumerators at their limit (the largest lists a lab builds), the random
// code strings of one trial and the generator's two draws.
#include "Enumerators.h"
#include "Random.h"
#include "RandomCodes.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {
void RunEnumeration(benchmark::State& state, const std::function<bool(TCodeList&)>& run) {
    TCodeList list;
    std::size_t items = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(list));
        items += list.size();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(items));
    state.counters["list"] = double(list.size());
}

void BM_EnumPermutations(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumPermutations(l, 7); });
}
void BM_EnumArrangements(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumArrangements(l, 8, 5); });
}
void BM_EnumCombinations(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumCombinations(l, 15, 5); });
}
void BM_EnumArrangementsWithRepetition(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumArrangementsWithRepetition(l, 6, 5); });
}
void BM_EnumMultisetPermutations(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumMultisetPermutations(l, {4, 4, 4}); });
}
void BM_EnumCombinationsWithRepetition(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumCombinationsWithRepetition(l, 10, 6); });
}
void BM_EnumBoundedCombinations(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumBoundedCombinations(l, std::vector<int>(8, 5), 8); });
}
// The grouped enumerators stop inside the first multiset with more than
// 3001 orderings: a single one here, several hundred groups before it there.
void BM_EnumBoundedSequences(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumBoundedSequences(l, std::vector<int>(7, 1), 7); });
}
void BM_EnumSequencesByComposition(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumSequencesByComposition(l, 7, 7); });
}

void BM_RandomCodes10(benchmark::State& state) {
    RandSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomCodes(6, 10));
    state.SetItemsProcessed(state.iterations() * 10);
}
void BM_RandomInt6(benchmark::State& state) {
    RandSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random(6));
    state.SetItemsProcessed(state.iterations());
}
void BM_RandomReal(benchmark::State& state) {
    RandSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random());
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_EnumPermutations);
BENCHMARK(BM_EnumArrangements);
BENCHMARK(BM_EnumCombinations);
BENCHMARK(BM_EnumArrangementsWithRepetition);
BENCHMARK(BM_EnumMultisetPermutations);
BENCHMARK(BM_EnumCombinationsWithRepetition);
BENCHMARK(BM_EnumBoundedCombinations);
BENCHMARK(BM_EnumBoundedSequences);
BENCHMARK(BM_EnumSequencesByComposition);
BENCHMARK(BM_RandomCodes10);
BENCHMARK(BM_RandomInt6);
BENCHMARK(BM_RandomReal);
