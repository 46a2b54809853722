// muparser as a peer of the formula bench (its bytecode for Eval).
#include "FormulaPeers.h"

#ifdef LABPLAYER_PEER_MUPARSER
#include <muParser.h>

namespace {
// Variables are bound by address, so new values in vars take effect at the next Eval.
class TMuparserPeer final : public TPeerEvaluator {
public:
    explicit TMuparserPeer(double* vars) {
        for (int i = 0; i < kPeerVarCount; ++i)
            P.DefineVar(kPeerNames[i], vars + i);
        P.DefineFun("fac", PeerFactorial);
    }
    bool Compile(const std::string& text) override {
        try {
            P.SetExpr(text);
            // SetExpr does not parse the formula; the first Eval does, so syntax errors surface
            // here as exceptions and become false.
            P.Eval(); // compiles to bytecode
            return true;
        } catch (const mu::Parser::exception_type&) {
            return false;
        }
    }
    double Eval() override { return P.Eval(); }
    // Replaces the compiled formula, and its time includes one evaluation.
    bool ParseOnly(const std::string& text) override { return Compile(text); }

private:
    mu::Parser P;
};
} // namespace

std::unique_ptr<TPeerEvaluator> MakeMuparserPeer(double* vars) {
    return std::make_unique<TMuparserPeer>(vars);
}
#else
std::unique_ptr<TPeerEvaluator> MakeMuparserPeer(double*) {
    return nullptr;
}
#endif

// Adding 0.5 before truncation rounds: 4.9999 becomes 5 and gives 120. Below 2 the loop is skipped
// and the result is 1.
double PeerFactorial(double x) {
    double r = 1;
    for (int i = 2; i <= int(x + 0.5); ++i)
        r *= i;
    return r;
}
