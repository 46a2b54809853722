// The combinatorics lab's listing (ListCombinations: the enumeration, the
// grid and the counting formula; the tree panel hidden, so the tree's nodes
// are not made) for the largest lists of each kind, up to the 3001 rows the
// cap allows, listed again in one model as a change of kind or k does.
// Target: each under 0.3 ms, printed beside the time (the median when
// repeated) after the runs. The same listings with the tree shown (its
// nodes made) are printed beside them, without a target.
#include "Lab04Model.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace lab04;

namespace {
struct TListing {
    const char* Name;
    int Kind, N, K;
    std::vector<int> Elements; // empty: 1 .. N
};

const TListing kListings[] = {
    {"permutations of 7 (capped)", kKindPermutations, 7, 0, {}},
    {"arrangements 8 by 5 (capped)", kKindArrangements, 8, 5, {}},
    {"arrangements 15 by 3", kKindArrangements, 15, 3, {}},
    {"combinations 15 by 5 (capped)", kKindCombinations, 15, 5, {}},
    {"arrangements with repetition 7 by 5 (capped)", kKindArrangementsRep, 7, 5, {}},
    {"permutations with repetition 1122334", kKindPermutationsRep, 7, 0, {1, 1, 2, 2, 3, 3, 4}},
    {"combinations with repetition 9 by 5 (capped)", kKindCombinationsRep, 9, 5, {}},
};
constexpr int kCount = int(sizeof kListings / sizeof kListings[0]);

void Listing(benchmark::State& state, int i, bool treeShown) {
    const TListing& l = kListings[i];
    TLab04Model m;
    std::vector<int> values = l.Elements;
    if (values.empty())
        for (int v = 1; v <= l.N; ++v)
            values.push_back(v);
    m.SetElements(values);
    m.K = l.K;
    m.Kind = l.Kind;
    for (auto _ : state) {
        m.ListCombinations();
        benchmark::DoNotOptimize(m.Grid.RowCount());
        if (treeShown) benchmark::DoNotOptimize(m.Tree.NodeCount());
    }
    state.counters["rows"] = double(m.Grid.RowCount());
}

class TCapture final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median of them; else the one run.
        for (const auto& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median) continue;
            const std::string name = r.run_name.str();
            if (!median && Medians.count(name)) continue;
            Milliseconds[name] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            if (median) Medians.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Milliseconds;
    std::set<std::string> Medians;
};
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (bool tree : {false, true})
        for (int i = 0; i < kCount; ++i)
            benchmark::RegisterBenchmark(
                (std::string(tree ? "lab04 tree shown/" : "lab04/") + kListings[i].Name).c_str(), Listing, i,
                tree)
                ->Unit(benchmark::kMicrosecond);
    TCapture capture;
    benchmark::RunSpecifiedBenchmarks(&capture);
    benchmark::Shutdown();
    std::printf("\n"); // after the console report's last colour code
    for (const auto& l : kListings) {
        const auto t = capture.Milliseconds.find(std::string("lab04/") + l.Name);
        if (t == capture.Milliseconds.end()) continue;
        std::printf("lab04: %-46s %.3f ms (target < 0.3 ms) %s", l.Name, t->second,
                    t->second < 0.3 ? "met" : "NOT MET");
        const auto shown = capture.Milliseconds.find(std::string("lab04 tree shown/") + l.Name);
        if (shown != capture.Milliseconds.end()) std::printf("; tree shown %.3f ms", shown->second);
        std::printf("\n");
    }
    return 0;
}
