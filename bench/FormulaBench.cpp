// Parse-and-evaluate per call and evaluation of a parsed tree, for a few
// school formulas, against muparser on equivalent expressions (its bytecode
// for the evaluation).
#include "Formula.h"
#include "ZyParser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>
#include <vector>

namespace {
struct TCase {
    const char* Name;
    const char* Ours; // evaluator text
    const char* Peer; // muparser text
};

const TCase kCases[] = {
    {"quadratic", "a*power_((x),2)+b*x+c", "a*x^2+b*x+c"},
    {"factorials", "DIVISION_((fact(n)),fact(n-k)*fact(k))", "fact(n)/(fact(n-k)*fact(k))"},
    {"distance", "sqrt_(power_((x-a),2)+power_((y-b),2))", "sqrt((x-a)^2+(y-b)^2)"},
    {"trigonometry", "sin(x)*sin(x)+cos(y)*cos(y)",
     "sin(x*0.0174532925199433)*sin(x*0.0174532925199433)+cos(y*0.0174532925199433)*cos(y*0."
     "0174532925199433)"},
    {"fraction", "DIVISION_((n-1),n+1)+DIVISION_((1),n)", "(n-1)/(n+1)+1/n"},
};

// Names sorted as a formula keeps them.
const std::vector<std::string> kNames = {"a", "b", "c", "k", "n", "x", "y"};

double Fact(double x) {
    double r = 1;
    for (int i = 2; i <= int(x + 0.5); ++i)
        r *= i;
    return r;
}

struct TPeer {
    double A = 1.5, B = -2, C = 0.5, K = 3, N = 7, X = 2.5, Y = 30;
    mu::Parser P;
    TPeer() {
        P.DefineVar("a", &A);
        P.DefineVar("b", &B);
        P.DefineVar("c", &C);
        P.DefineVar("k", &K);
        P.DefineVar("n", &N);
        P.DefineVar("x", &X);
        P.DefineVar("y", &Y);
        P.DefineFun("fact", Fact);
    }
};

const std::vector<long double> kValues = {1.5L, -2, 0.5L, 3, 7, 2.5L, 30};

void OursParseAndEvaluate(benchmark::State& state) {
    const TCase& c = kCases[state.range(0)];
    state.SetLabel(c.Name);
    TzyParser parser(kNames, kValues);
    const std::string text = c.Ours;
    for (auto _ : state) {
        parser.Parse(text);
        benchmark::DoNotOptimize(parser.Evaluate());
    }
}

void PeerParseAndEvaluate(benchmark::State& state) {
    const TCase& c = kCases[state.range(0)];
    state.SetLabel(c.Name);
    TPeer peer;
    const std::string text = c.Peer;
    for (auto _ : state) {
        peer.P.SetExpr(text);
        benchmark::DoNotOptimize(peer.P.Eval());
    }
}

void OursEvaluate(benchmark::State& state) {
    const TCase& c = kCases[state.range(0)];
    state.SetLabel(c.Name);
    TzyParser parser(kNames, kValues);
    parser.Parse(c.Ours);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Evaluate());
}

void PeerEvaluate(benchmark::State& state) {
    const TCase& c = kCases[state.range(0)];
    state.SetLabel(c.Name);
    TPeer peer;
    peer.P.SetExpr(c.Peer);
    peer.P.Eval(); // compiles to bytecode
    for (auto _ : state)
        benchmark::DoNotOptimize(peer.P.Eval());
}

// A formula as the answer checker uses it: code text in, value out, with
// new parameter values each time.
void FormulaCalculate(benchmark::State& state) {
    TFormula f;
    f.SetFormulaText("[drob[fact[n][]][[fact[n-k][]][*][fact[k][]]]]");
    long double v = 0;
    for (auto _ : state) {
        f.ParamValues[0] = 3 + (v = v + 1, 0);
        f.ParamValues[1] = 7;
        benchmark::DoNotOptimize(f.Calculate());
    }
}

constexpr int kCount = int(sizeof kCases / sizeof kCases[0]);
} // namespace

BENCHMARK(OursParseAndEvaluate)->DenseRange(0, kCount - 1);
BENCHMARK(PeerParseAndEvaluate)->DenseRange(0, kCount - 1);
BENCHMARK(OursEvaluate)->DenseRange(0, kCount - 1);
BENCHMARK(PeerEvaluate)->DenseRange(0, kCount - 1);
BENCHMARK(FormulaCalculate);
