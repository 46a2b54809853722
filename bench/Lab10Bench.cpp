// The text statistics lab's analysis on a generated 50 MB Cyrillic text
// (cp1251), beside Python's collections.Counter counting the letters and the
// words of the same text (bench/lab10_counter.py, run at the end). Prints
// each ratio beside its target: letters at least 20 times the peer's speed,
// words at least 3 times.
#include "DocumentTool.h"
#include "Lab10Model.h"
#include "TextStatistics.h"

#include "Cp1251.h"
#include "TempFolder.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextSize = std::size_t(50) << 20;

// A fixed pseudo-random sequence, so every run counts the same text.
struct TLcg {
    std::uint64_t State = 0x9E3779B97F4A7C15ull;
    std::uint32_t Next() {
        State = State * 6364136223846793005ull + 1442695040888963407ull;
        return std::uint32_t(State >> 33);
    }
    double Real() { return Next() / 2147483648.0; }
};

// Russian-looking words from syllables, used with a Zipf-like frequency
// (rank r about 1/r), sentences with capitals, commas, dashes and lines.
std::string GenerateText() {
    const char* syllables[] = {"ма", "на", "ло", "ре", "ки", "ст", "пр", "ой", "ён", "ва", "то", "ть", "ше",
                               "жи", "щу", "ы",  "эх", "ю",  "я",  "ёр", "ка", "за", "да", "ми", "по", "ру",
                               "ль", "го", "бе", "ци", "ф",  "ъе", "ча", "хо", "ёж", "ус", "ол", "ин"};
    std::vector<std::string> syl;
    for (const char* s : syllables)
        syl.push_back(Win1251(s));
    TLcg rng;
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 30000; ++i) {
        std::string w;
        const int n = 1 + int(rng.Next() % 4);
        for (int k = 0; k < n; ++k)
            w += syl[rng.Next() % syl.size()];
        vocabulary.push_back(w);
    }
    const double logV = std::log(double(vocabulary.size()) + 1);
    const auto capital = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0xE0) return char(u - 32);
        if (u == 0xB8) return char(0xA8);
        return c;
    };
    std::string text;
    text.reserve(kTextSize + 256);
    int sentence = 0, inSentence = 0;
    while (text.size() < kTextSize) {
        const std::size_t rank = std::size_t(std::exp(rng.Real() * logV)) - 1;
        std::string w = vocabulary[std::min(rank, vocabulary.size() - 1)];
        if (inSentence == 0) w[0] = capital(w[0]);
        text += w;
        if (++inSentence >= 5 + int(rng.Next() % 11)) {
            text += '.';
            inSentence = 0;
            text += ++sentence % 10 == 0 ? "\r\n" : " ";
        } else {
            const std::uint32_t r = rng.Next() % 100;
            text += r < 10 ? ", " : r < 12 ? Win1251(" — ") : " ";
        }
    }
    return text;
}

const std::string& Text() {
    static const std::string text = GenerateText();
    return text;
}

// Symbols and letters only, as the peer's letter count.
void BM_Lab10Letters(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountText(text, false, TTextLanguage::Russian, false));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// The whole analysis of the lab: symbols, letters, words and the sort.
void BM_Lab10AnalyzeText(benchmark::State& state) {
    TLab10Model model;
    model.TextChanged(Text());
    for (auto _ : state) {
        model.AnalyzeText();
        benchmark::DoNotOptimize(model.Entries(TLab10Table::Words).data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Text().size()));
    state.counters["words"] = double(model.Entries(TLab10Table::Words).size());
}

BENCHMARK(BM_Lab10Letters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lab10AnalyzeText)->Unit(benchmark::kMillisecond);

// The console report, with each benchmark's real time per iteration kept.
class TCapture final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration)
                Seconds[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
};

void CompareWithPeer(const TCapture& capture) {
    const auto letters = capture.Seconds.find("BM_Lab10Letters");
    const auto analyze = capture.Seconds.find("BM_Lab10AnalyzeText");
    if (letters == capture.Seconds.end() || analyze == capture.Seconds.end()) return;

    const std::string file =
        SystemTempFolder() + "/labplayer-lab10-bench-" + std::to_string(::getpid()) + ".txt";
    WriteFileBytes(file, Text());
    const TToolRun run = RunDocumentTool({"python3", LAB10_PEER_SCRIPT, file}, 600000);
    std::remove(file.c_str());
    if (!run.Found || run.ExitCode != 0) {
        std::printf("lab10: python3 with collections.Counter did not run; no ratio\n");
        return;
    }
    std::map<std::string, double> peer;
    std::istringstream lines(run.Output);
    std::string name;
    double seconds = 0, distinct = 0, total = 0;
    while (lines >> name >> seconds >> distinct >> total)
        peer[name] = seconds;

    // The same counts, so the peer did the same work.
    const TTextStatistics ours = CountText(Text(), false, TTextLanguage::Russian, true);
    std::uint64_t words = 0;
    for (const auto& e : ours.Words)
        words += e.Count;
    std::printf("lab10: %zu distinct words, %llu words in %zu bytes (peer: %s)\n", ours.Words.size(),
                (unsigned long long)words, Text().size(),
                run.Output.substr(run.Output.find("words")).c_str());
    const auto ratio = [](const char* what, double peerSeconds, double ourSeconds, double target) {
        const double r = peerSeconds / ourSeconds;
        std::printf("lab10: %-7s Counter %.3f s, ours %.3f s: %.1fx (target >= %.0fx) %s\n", what,
                    peerSeconds, ourSeconds, r, target, r >= target ? "met" : "NOT MET");
    };
    ratio("letters", peer["letters"], letters->second, 20);
    ratio("words", peer["words"], analyze->second, 3);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TCapture capture;
    benchmark::RunSpecifiedBenchmarks(&capture);
    benchmark::Shutdown();
    CompareWithPeer(capture);
    return 0;
}
