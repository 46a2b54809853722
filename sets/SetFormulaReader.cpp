/*
 * Reads a formula by recursive descent, one method per grammar level, each returning its subtree
 * and reporting the depth through a reference. Current is the shared lookahead: ReadTerm fetches
 * its own first token, while ReadFactor expects its first token in Current and leaves the
 * following one there. Failures travel as ESetFormulaSyntax up to ReadSetFormula, which turns them
 * into nullptr.
 */
#include "SetFormulaReader.h"

#include "SetTokenizer.h"

#include <algorithm>

namespace {
// Bracket nesting and tree depth beyond these do not read, so evaluation,
// copying and freeing of a tree never run out of stack.
constexpr int kMaxNesting = 100;
// A chain leans to the left and adds a level per operand, so 400 names joined by "+" still read
// and 401 do not.
constexpr int kMaxTreeDepth = 400;

class TSetReader final {
public:
    explicit TSetReader(const std::string& text) : Tokens(text) {}

    std::unique_ptr<TSetNode> Read() {
        int depth = 0;
        auto root = ReadExpression(depth);
        // "(A" ends with Balance 1 and "A)" with -1; neither is a whole formula.
        if (Balance != 0) return nullptr;
        return root;
    }

private:
    TSetTokenizer Tokens;
    int Balance = 0;
    TSetNodeKind PrevKind = TSetNodeKind::End;
    TSetToken Current;

    void NextToken() {
        PrevKind = Current.Kind;
        Current = Tokens.Next();
    }

    [[noreturn]] static void Fail() { throw ESetFormulaSyntax(""); }

    static std::unique_ptr<TSetNode> Combine(TSetNodeKind kind, std::unique_ptr<TSetNode> left,
                                             std::unique_ptr<TSetNode> right, int& depth, int rightDepth) {
        auto node = std::make_unique<TSetNode>();
        node->Kind = kind;
        node->Left = std::move(left);
        node->Right = std::move(right);
        // A leaf has depth 1, so A+B has 2 and A+B*C has 1 + max(1, 2) = 3.
        depth = 1 + std::max(depth, rightDepth);
        if (depth > kMaxTreeDepth) Fail();
        return node;
    }

    std::unique_ptr<TSetNode> ReadExpression(int& depth) {
        auto node = ReadTerm(depth);
        while (Current.Kind != TSetNodeKind::End && Current.Kind != TSetNodeKind::Close) {
            const TSetNodeKind op = Current.Kind;
            if (op != TSetNodeKind::Union && op != TSetNodeKind::Difference) Fail();
            int rightDepth = 0;
            auto right = ReadTerm(rightDepth);
            node = Combine(op, std::move(node), std::move(right), depth, rightDepth);
        }
        // The bracket is only counted here; ReadFactor steps over it after the return.
        if (Current.Kind == TSetNodeKind::Close) --Balance;
        return node;
    }

    std::unique_ptr<TSetNode> ReadTerm(int& depth) {
        NextToken();
        bool complemented = false;
        // PrevKind is End only before the first token, so "A+-B" fails in ReadFactor, while
        // "A+(-B)" reads.
        if ((PrevKind == TSetNodeKind::End || PrevKind == TSetNodeKind::Open) &&
            Current.Kind == TSetNodeKind::Complement) {
            complemented = true;
            NextToken();
        }
        auto node = ReadFactor(depth);
        while (Current.Kind == TSetNodeKind::Intersection) {
            NextToken();
            int rightDepth = 0;
            auto right = ReadFactor(rightDepth);
            node = Combine(TSetNodeKind::Intersection, std::move(node), std::move(right), depth, rightDepth);
        }
        // Applied after the loop, so the complement covers the whole product: "-A*B" is the
        // complement of A*B.
        if (complemented) node = Combine(TSetNodeKind::Complement, std::move(node), nullptr, depth, 0);
        return node;
    }

    std::unique_ptr<TSetNode> ReadFactor(int& depth) {
        std::unique_ptr<TSetNode> node;
        switch (Current.Kind) {
        case TSetNodeKind::Open:
            if (++Balance > kMaxNesting) Fail();
            node = ReadExpression(depth);
            break;
        case TSetNodeKind::Name:
        case TSetNodeKind::Number:
            node = std::make_unique<TSetNode>();
            node->Kind = Current.Kind;
            node->Text = Current.Text;
            node->SetIndex = Current.SetIndex;
            depth = 1;
            break;
        default:
            Fail();
        }
        NextToken();
        return node;
    }
};
} // namespace

std::unique_ptr<TSetNode> ReadSetFormula(const std::string& text) {
    try {
        return TSetReader(text).Read();
    } catch (const ESetFormulaSyntax&) {
        return nullptr;
    }
}
