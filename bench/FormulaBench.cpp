// The evaluator against its peers (muparser, tinyexpr, ExprTk) on seven
// school formulas, values checked equal first. Measured in the same run:
// evaluation of a parsed formula (target: at most the time of tinyexpr and
// of muparser on each formula), a parse (at most 1.5 times tinyexpr's) and
// the answer checker's path, a formula's term code read and evaluated at 20
// points (at most tinyexpr's parse and 20 evaluations). Each ratio is
// printed beside its target after the runs.
#include "Formula.h"
#include "FormulaPeers.h"
#include "ZyParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
struct TCase {
    const char* Name;
    const char* Code; // term code, as an answer or a lab file holds it
    const char* Ours; // the evaluator text the code gives
    const char* Peer; // the same formula for the peers (angles in radians)
};

const TCase kCases[] = {
    {"quadratic", "[a*][powr[x][2]][+b*x+c]", "a*power_((x),2)+b*x+c", "a*x^2+b*x+c"},
    {"factorials", "[drob[fact[n][]][[fact[n-k][]][*][fact[k][]]]]", "DIVISION_((fact(n)),fact(n-k)*fact(k))",
     "fac(n)/(fac(n-k)*fac(k))"},
    {"distance", "[sqrt[][[powr[[skob[x-a]]][2]][+][powr[[skob[y-b]]][2]]]]",
     "sqrt_(power_(((x-a)),2)+power_(((y-b)),2))", "sqrt((x-a)^2+(y-b)^2)"},
    {"trigonometry", "[sin(x)*sin(x)+cos(y)*cos(y)]", "sin(x)*sin(x)+cos(y)*cos(y)",
     "sin(x*0.0174532925199433)*sin(x*0.0174532925199433)+cos(y*0.0174532925199433)*cos(y*0."
     "0174532925199433)"},
    {"fraction", "[drob[n-1][n+1]][+][drob[1][n]]", "DIVISION_((n-1),n+1)+DIVISION_((1),n)",
     "(n-1)/(n+1)+1/n"},
    {"binomial", "[drob[fact[5][]][[fact[2][]][*][fact[3][]]]]", "DIVISION_((fact(5)),fact(2)*fact(3))",
     "fac(5)/(fac(2)*fac(3))"},
    {"probabilities", "[drob[1][6]][+][drob[1][6]][*][drob[5][6]]",
     "DIVISION_((1),6)+DIVISION_((1),6)*DIVISION_((5),6)", "1/6+1/6*5/6"},
};
constexpr int kCount = int(sizeof kCases / sizeof kCases[0]);

// Names sorted as a formula keeps them, with the peers' values.
const std::vector<std::string> kNames = {"a", "b", "c", "k", "n", "x", "y"};
const std::vector<long double> kValues = {1.5L, -2, 0.5L, 3, 7, 2.5L, 30};

struct TPeer {
    const char* Name;
    std::unique_ptr<TPeerEvaluator> (*Make)(double*);
};
const TPeer kPeers[] = {
    {"muparser", MakeMuparserPeer}, {"tinyexpr", MakeTinyexprPeer}, {"exprtk", MakeExprtkPeer}};

struct TPeerVars {
    double V[kPeerVarCount];
    TPeerVars() {
        for (int i = 0; i < kPeerVarCount; ++i)
            V[i] = double(kValues[std::size_t(i)]);
    }
};

// The values at the checker's i-th point: every parameter moves.
void PointValues(int i, long double* out) {
    for (int p = 0; p < kPeerVarCount; ++p)
        out[p] = kValues[std::size_t(p)] + (i % 5) * 0.25L;
}

void OursEvaluate(benchmark::State& state, int c) {
    TzyParser parser(kNames, kValues);
    parser.Parse(kCases[c].Ours);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Evaluate());
}

void PeerEvaluate(benchmark::State& state, int p, int c) {
    TPeerVars vars;
    auto peer = kPeers[p].Make(vars.V);
    if (!peer->Compile(kCases[c].Peer)) {
        state.SkipWithError("the peer refuses the formula");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(peer->Eval());
}

void OursParse(benchmark::State& state, int c) {
    TzyParser parser(kNames, kValues);
    const std::string text = kCases[c].Ours;
    for (auto _ : state) {
        parser.Parse(text);
        benchmark::DoNotOptimize(parser.Root());
    }
}

void PeerParse(benchmark::State& state, int p, int c) {
    TPeerVars vars;
    auto peer = kPeers[p].Make(vars.V);
    const std::string text = kCases[c].Peer;
    for (auto _ : state)
        benchmark::DoNotOptimize(peer->ParseOnly(text));
}

// The answer checker: the code read into a formula, then 20 points.
void OursChecker(benchmark::State& state, int c) {
    const std::string code = kCases[c].Code;
    TFormula f;
    f.SetFormulaText(code);
    // Where each of the formula's parameters is in the bench's list.
    std::vector<int> where;
    for (const auto& name : f.ParamNames)
        where.push_back(int(std::find(kNames.begin(), kNames.end(), name) - kNames.begin()));
    for (auto _ : state) {
        f.SetFormulaText(code);
        for (int i = 0; i < 20; ++i) {
            long double v[kPeerVarCount];
            PointValues(i, v);
            for (std::size_t k = 0; k < where.size(); ++k)
                f.ParamValues[k] = v[where[k]];
            benchmark::DoNotOptimize(f.Calculate());
        }
    }
}

void PeerChecker(benchmark::State& state, int p, int c) {
    TPeerVars vars;
    auto peer = kPeers[p].Make(vars.V);
    const std::string text = kCases[c].Peer;
    for (auto _ : state) {
        peer->Compile(text);
        for (int i = 0; i < 20; ++i) {
            long double v[kPeerVarCount];
            PointValues(i, v);
            for (int k = 0; k < kPeerVarCount; ++k)
                vars.V[k] = double(v[k]);
            benchmark::DoNotOptimize(peer->Eval());
        }
    }
}

// Our value and every peer's on the same formula, before anything is timed:
// a bench of different work would be no comparison.
bool ValuesAgree() {
    bool ok = true;
    for (const auto& c : kCases) {
        TzyParser parser(kNames, kValues);
        parser.Parse(c.Ours);
        const double ours = double(parser.Evaluate());
        TFormula f;
        f.SetFormulaText(c.Code);
        if (f.GetCalcText() != c.Ours) {
            std::printf("formula: %s: the code gives \"%s\", not \"%s\"\n", c.Name, f.GetCalcText().c_str(),
                        c.Ours);
            ok = false;
        }
        for (const auto& p : kPeers) {
            TPeerVars vars;
            auto peer = p.Make(vars.V);
            if (!peer) continue;
            const double theirs = peer->Compile(c.Peer) ? peer->Eval() : NAN;
            if (!(std::fabs(theirs - ours) <= 1e-9 * std::fmax(1, std::fabs(ours)))) {
                std::printf("formula: %s: %s gives %.17g, ours %.17g\n", c.Name, p.Name, theirs, ours);
                ok = false;
            }
        }
    }
    return ok;
}

void Register() {
    for (int c = 0; c < kCount; ++c) {
        const std::string n = kCases[c].Name;
        benchmark::RegisterBenchmark(("evaluate/ours/" + n).c_str(), OursEvaluate, c);
        benchmark::RegisterBenchmark(("parse/ours/" + n).c_str(), OursParse, c);
        benchmark::RegisterBenchmark(("checker/ours/" + n).c_str(), OursChecker, c);
        for (int p = 0; p < int(std::size(kPeers)); ++p) {
            TPeerVars vars;
            if (!kPeers[p].Make(vars.V)) continue;
            const std::string peer = kPeers[p].Name;
            benchmark::RegisterBenchmark(("evaluate/" + peer + "/" + n).c_str(), PeerEvaluate, p, c);
            benchmark::RegisterBenchmark(("parse/" + peer + "/" + n).c_str(), PeerParse, p, c);
            benchmark::RegisterBenchmark(("checker/" + peer + "/" + n).c_str(), PeerChecker, p, c);
        }
    }
}

// The console report, with each benchmark's real time per iteration kept:
// the median of its repetitions (--benchmark_repetitions) on a shared,
// noisy machine.
class TCapture final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                Samples[r.benchmark_name()].push_back(r.GetAdjustedRealTime() /
                                                      benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9);
        ConsoleReporter::ReportRuns(runs);
    }
    // Nanoseconds per iteration; negative when the benchmark did not run.
    double Median(const std::string& name) const {
        const auto it = Samples.find(name);
        if (it == Samples.end() || it->second.empty()) return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> Samples;
};

// "formula: evaluate quadratic: ours 10.1 ns, tinyexpr 12.0 ns: 0.84x (target <= 1x) met"
void PrintRatios(const TCapture& capture) {
    const auto line = [&](const char* what, const std::string& c, const char* peer, double target) {
        const double ours = capture.Median(std::string(what) + "/ours/" + c);
        const double theirs = capture.Median(std::string(what) + "/" + peer + "/" + c);
        if (ours < 0 || theirs < 0) return;
        const double r = ours / theirs;
        std::printf("formula: %-8s %-13s ours %8.1f ns, %-8s %8.1f ns: %5.2fx ", what, c.c_str(), ours, peer,
                    theirs, r);
        if (target > 0)
            std::printf("(target <= %gx) %s\n", target, r <= target ? "met" : "NOT MET");
        else
            std::printf("(no target)\n");
    };
    std::printf("\n"); // after the console report's last colour code
    for (const auto& p : kPeers) {
        TPeerVars vars;
        if (!p.Make(vars.V))
            std::printf("formula: %s was not built (not found); no ratio against it\n", p.Name);
    }
    for (const auto& c : kCases) {
        line("evaluate", c.Name, "tinyexpr", 1);
        line("evaluate", c.Name, "muparser", 1);
    }
    for (const auto& c : kCases)
        line("parse", c.Name, "tinyexpr", 1.5);
    for (const auto& c : kCases)
        line("checker", c.Name, "tinyexpr", 1);
    // ExprTk has no target: its times are printed for the record.
    for (const auto& c : kCases)
        line("evaluate", c.Name, "exprtk", 0);
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!ValuesAgree()) return 1;
    Register();
    TCapture capture;
    benchmark::RunSpecifiedBenchmarks(&capture);
    benchmark::Shutdown();
    PrintRatios(capture);
    return 0;
}
