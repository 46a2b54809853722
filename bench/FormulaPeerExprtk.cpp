// ExprTk as a peer of the formula bench (its optimised tree for Eval).
#include "FormulaPeers.h"

#ifdef LABPLAYER_PEER_EXPRTK
#include "exprtk.hpp"

namespace {
// Symbols holds references to the caller's doubles, so Eval sees values changed after Compile
// without compiling again, and vars must stay alive as long as the peer is used.
class TExprtkPeer final : public TPeerEvaluator {
public:
    explicit TExprtkPeer(double* vars) {
        for (int i = 0; i < kPeerVarCount; ++i)
            Symbols.add_variable(kPeerNames[i], vars[i]);
        Symbols.add_function("fac", PeerFactorial);
        Expr.register_symbol_table(Symbols);
    }
    bool Compile(const std::string& text) override { return Parser.compile(text, Expr); }
    double Eval() override { return Expr.value(); }
    // Compiles into a local expression that shares the symbol table, so the tree held in Expr for
    // Eval stays as it was.
    bool ParseOnly(const std::string& text) override {
        exprtk::expression<double> e;
        e.register_symbol_table(Symbols);
        return Parser.compile(text, e);
    }

private:
    exprtk::symbol_table<double> Symbols;
    exprtk::expression<double> Expr;
    exprtk::parser<double> Parser;
};
} // namespace

std::unique_ptr<TPeerEvaluator> MakeExprtkPeer(double* vars) {
    return std::make_unique<TExprtkPeer>(vars);
}
#else
std::unique_ptr<TPeerEvaluator> MakeExprtkPeer(double*) {
    return nullptr;
}
#endif
