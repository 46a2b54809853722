#include "ZyParser.h"

#include "Formula.h"
#include "FormulaError.h"

namespace {
// A stack of at most 255 owned nodes.
class TNodeStack {
public:
    TNodeStack() { Items.reserve(32); }
    void Clear() { Items.clear(); }
    bool Empty() const { return Items.empty(); }
    std::size_t Size() const { return Items.size(); }
    TExprNode& Top() { return *Items.back(); }
    void Push(std::unique_ptr<TExprNode> node) {
        if (Items.size() >= std::size_t(TzyParser::kStackSize)) throw EFormulaError(fmsg::TooComplex);
        Items.push_back(std::move(node));
    }
    std::unique_ptr<TExprNode> Pop() {
        if (Items.empty()) throw EFormulaError(fmsg::Syntax);
        auto node = std::move(Items.back());
        Items.pop_back();
        return node;
    }

private:
    std::vector<std::unique_ptr<TExprNode>> Items;
};

// Pops the top operator, gives it its operands and pushes it as an operand.
void Reduce(TNodeStack& operands, TNodeStack& operators) {
    auto op = operators.Pop();
    if (op->Kind == lkUnary) {
        op->Left = operands.Pop();
    } else {
        op->Right = operands.Pop();
        op->Left = operands.Pop();
    }
    operands.Push(std::move(op));
}

void CollectParams(TExprNode* node, std::vector<TExprNode*>& out) {
    if (!node) return;
    if (node->Op == TExprOp::Param) out.push_back(node);
    CollectParams(node->Left.get(), out);
    CollectParams(node->Right.get(), out);
}

} // namespace

TzyParser::TzyParser(const TFormula& formula) : Names(&formula.ParamNames), Values(&formula.ParamValues) {}

TzyParser::TzyParser(const std::vector<std::string>& names, const std::vector<long double>& values)
    : Names(&names), Values(&values) {}

void TzyParser::Parse(const std::string& text) {
    FRoot.reset();
    Program.Clear();

    const std::string prepared = PrepareExprText(text);
    TExprTokenizer tokens(prepared);
    // The stacks are kept from one parse to the next (their memory, not
    // their nodes): a formula is parsed once per change, but the checker
    // reads many.
    thread_local TNodeStack operands, operators;
    operands.Clear();
    operators.Clear();
    // Operand count when each open "(" was read: a group must leave exactly
    // one value, or two for a two-argument function, so that a call never
    // takes an operand from outside its parentheses ("DIVISION_((2),)").
    thread_local std::vector<std::size_t> groupStarts;
    groupStarts.clear();
    TLexema lex;
    int count = 0;
    while (tokens.Next(lex)) {
        // Texts longer than the token limit are refused rather than cut.
        if (++count > kMaxTokens) throw EFormulaError(fmsg::TooLong);
        if (lex.Kind == lkIdent) {
            unsigned char kind;
            TExprOp op;
            if (LookupFunction(lex.Text, kind, op)) lex.Kind = kind;
        }
        switch (lex.Kind) {
        case lkNumber:
        case lkIdent:
            operands.Push(std::make_unique<TExprNode>(this, std::move(lex.Text), lex.Kind));
            break;
        case lkBinary: {
            auto node = std::make_unique<TExprNode>(this, std::move(lex.Text), lex.Kind);
            while (!operators.Empty() && operators.Top().Priority() >= node->Priority())
                Reduce(operands, operators);
            operators.Push(std::move(node));
            break;
        }
        case lkUnary:
        case lkFunc2:
            operators.Push(std::make_unique<TExprNode>(this, std::move(lex.Text), lex.Kind));
            break;
        case lkOpen:
            operators.Push(std::make_unique<TExprNode>(this, "(", lkBinary));
            groupStarts.push_back(operands.Size());
            break;
        case lkClose: {
            while (!operators.Empty() && operators.Top().Priority() >= 1)
                Reduce(operands, operators);
            if (groupStarts.empty()) throw EFormulaError(fmsg::Syntax); // a ")" without its "("
            operators.Pop();                                            // the marker
            // An operator at the start of the group ("(*3)") may have taken an
            // operand from before it: then fewer remain than were there.
            const std::size_t start = groupStarts.back();
            groupStarts.pop_back();
            const std::size_t wanted = (!operators.Empty() && operators.Top().Kind == lkFunc2) ? 2 : 1;
            if (operands.Size() < start || operands.Size() - start != wanted)
                throw EFormulaError(fmsg::Syntax);
            break;
        }
        }
    }
    while (!operators.Empty())
        Reduce(operands, operators);
    if (operands.Empty()) throw EFormulaError(fmsg::Empty);
    // Operands left over ("2(3)", "x y") have no operator between them.
    if (operands.Size() > 1) throw EFormulaError(fmsg::Syntax);
    FRoot = operands.Pop();
    thread_local std::vector<TExprNode*> params;
    params.clear();
    CollectParams(FRoot.get(), params);
    ResolveParameters(params);
    Program.Compile(*FRoot);
}

void TzyParser::ResolveParameters(const std::vector<TExprNode*>& params) {
    for (TExprNode* node : params) {
        node->ParamIndex = -1;
        for (std::size_t i = 0; i < Names->size(); ++i)
            if (SameLatinName(node->Key, (*Names)[i])) {
                node->ParamIndex = int(i);
                break;
            }
    }
}

long double TzyParser::ParamValue(int index) const {
    // A value array shorter than the name list reads as the default 1.
    return std::size_t(index) < Values->size() ? (*Values)[std::size_t(index)] : 1.0L;
}

TExprResult TzyParser::TryEvaluate() const noexcept {
    if (!FRoot) return {0, TEvalError::Empty};
    return Program.Evaluate(*Values);
}

long double TzyParser::EvaluateTree() const {
    if (!FRoot) throw EFormulaError(fmsg::Empty);
    return FRoot->EvaluateChecked();
}
