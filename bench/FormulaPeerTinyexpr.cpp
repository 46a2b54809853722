// tinyexpr as a peer of the formula bench (its tree for Eval).
#include "FormulaPeers.h"

#ifdef LABPLAYER_PEER_TINYEXPR
extern "C" {
#include "tinyexpr.h"
}

namespace {
// Registers variables only, by address; "fac" is built into tinyexpr, so PeerFactorial is not
// needed here.
class TTinyexprPeer final : public TPeerEvaluator {
public:
    explicit TTinyexprPeer(double* vars) {
        for (int i = 0; i < kPeerVarCount; ++i)
            Vars[i] = {kPeerNames[i], vars + i, TE_VARIABLE, nullptr};
    }
    ~TTinyexprPeer() override { te_free(Expr); }
    bool Compile(const std::string& text) override {
        // Frees the previous tree; on the first call Expr is null, which te_free accepts. After a
        // refused text Expr is null again, and te_eval then gives NaN.
        te_free(Expr);
        int error = 0;
        Expr = te_compile(text.c_str(), Vars, kPeerVarCount, &error);
        return Expr != nullptr;
    }
    double Eval() override { return te_eval(Expr); }
    bool ParseOnly(const std::string& text) override {
        int error = 0;
        // The tree is local and freed at once, so the one Eval uses is untouched.
        te_expr* e = te_compile(text.c_str(), Vars, kPeerVarCount, &error);
        const bool ok = e != nullptr;
        te_free(e);
        return ok;
    }

private:
    te_variable Vars[kPeerVarCount];
    te_expr* Expr = nullptr;
};
} // namespace

std::unique_ptr<TPeerEvaluator> MakeTinyexprPeer(double* vars) {
    return std::make_unique<TTinyexprPeer>(vars);
}
#else
std::unique_ptr<TPeerEvaluator> MakeTinyexprPeer(double*) {
    return nullptr;
}
#endif
