#pragma once
// The peer evaluators of the formula bench behind one shape: variables are
// read through the pointers given at construction, Compile parses a text
// (false when the peer refuses it), Eval computes the compiled text. Each
// peer is built only when its sources or library were found; a missing one
// is said so by the bench.
#include <memory>
#include <string>

// The variables every formula of the bench may use, in this order.
inline constexpr const char* kPeerNames[] = {"a", "b", "c", "k", "n", "x", "y"};
inline constexpr int kPeerVarCount = 7;

class TPeerEvaluator {
public:
    virtual ~TPeerEvaluator() = default;
    virtual bool Compile(const std::string& text) = 0;
    virtual double Eval() = 0;
    // Compile and free again: the cost of a parse.
    virtual bool ParseOnly(const std::string& text) = 0;
};

// Null when the peer was not built.
std::unique_ptr<TPeerEvaluator> MakeMuparserPeer(double* vars);
std::unique_ptr<TPeerEvaluator> MakeTinyexprPeer(double* vars);
std::unique_ptr<TPeerEvaluator> MakeExprtkPeer(double* vars);

// n! for n rounded to the nearest integer, as the peers' "fac".
double PeerFactorial(double x);
