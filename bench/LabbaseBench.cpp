// Enumerators at their limit (the largest lists a lab builds), the random
// code strings of one trial, the generator's two draws, and the lab-file
// reader over a 1 MB line (it must stay linear: milliseconds, not minutes).
#include "Enumerators.h"
#include "LabFileReader.h"
#include "Random.h"
#include "RandomCodes.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {
// Runs one enumerator per iteration into a single list that lives across the loop, so later passes
// can reuse its storage. The size is added up after each pass and gives the items rate; the list
// counter is the length left by the last pass. The bool the enumerator returns is only kept from
// being optimised away, not checked.
void RunEnumeration(benchmark::State& state, const std::function<bool(TCodeList&)>& run) {
    TCodeList list;
    std::size_t items = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(list));
        items += list.size();
        // Makes the compiler treat the list's contents as read, so the writes into it cannot be
        // dropped.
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
    // Parentheses matter here: vector<int>(8, 5) is eight bounds of 5, while braces would give the
    // two values 8 and 5.
    RunEnumeration(s, [](TCodeList& l) { return EnumBoundedCombinations(l, std::vector<int>(8, 5), 8); });
}
// The grouped enumerators stop inside the first multiset with more than
// 3001 orderings: a single one here, several hundred groups before it there.
void BM_EnumBoundedSequences(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumBoundedSequences(l, std::vector<int>(7, 1), 7); });
}
// One repeated item already brings seven positions down to 7!/2 = 2520 orderings, so only the
// multiset of seven different items, with 5040, passes 3001.
void BM_EnumSequencesByComposition(benchmark::State& s) {
    RunEnumeration(s, [](TCodeList& l) { return EnumSequencesByComposition(l, 7, 7); });
}

void BM_RandomCodes10(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts; seeding here
    // starts each call on the same sequence.
    RandSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomCodes(6, 10));
    // Counts ten items per call, matching the 10 passed to RandomCodes, so the rate can be set
    // beside the single draws below.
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

namespace {
// One line of 250 000 numbers, 1 MB.
const std::vector<std::string>& MegabyteLine() {
    static const std::vector<std::string> lines = [] {
        std::string line;
        // The length ends the loop, not i. The numbers cycle through 0 to 999, 3890 bytes a cycle
        // with the spaces, and the last one overshoots 1 MB by at most 3 bytes.
        for (int i = 0; line.size() < (1u << 20); ++i)
            line += std::to_string(i % 1000) + ' ';
        return std::vector<std::string>{line};
    }();
    return lines;
}

void BM_ReaderMegabyteLineOfIntegers(benchmark::State& state) {
    for (auto _ : state) {
        TLabFileReader in(MegabyteLine());
        benchmark::DoNotOptimize(in.LineInts("n"));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(MegabyteLine()[0].size()));
}

void BM_ReaderMegabyteLineOfReals(benchmark::State& state) {
    for (auto _ : state) {
        // The loop below reads this reader to its end, so each iteration needs a new one.
        TLabFileReader in(MegabyteLine());
        double sum = 0;
        while (!in.AtEndOfTokens())
            sum += in.Real("x", -1e9, 1e9);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(MegabyteLine()[0].size()));
}
} // namespace

BENCHMARK(BM_ReaderMegabyteLineOfIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderMegabyteLineOfReals)->Unit(benchmark::kMillisecond);
