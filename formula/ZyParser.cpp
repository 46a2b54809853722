#include "ZyParser.h"

#include "Formula.h"
#include "FormulaError.h"

namespace {
// A stack of at most 255 nodes (the arena owns them).
class TNodeStack {
public:
    TNodeStack() { Items.reserve(32); }
    void Clear() { Items.clear(); }
    bool Empty() const { return Items.empty(); }
    std::size_t Size() const { return Items.size(); }
    TExprNode& Top() { return *Items.back(); }
    void Push(TExprNode* node) {
        if (Items.size() >= std::size_t(TzyParser::kStackSize)) throw EFormulaError(fmsg::TooComplex);
        Items.push_back(node);
    }
    TExprNode* Pop() {
        if (Items.empty()) throw EFormulaError(fmsg::Syntax);
        TExprNode* node = Items.back();
        Items.pop_back();
        return node;
    }

private:
    std::vector<TExprNode*> Items;
};

// Pops the top operator, gives it its operands and pushes it as an operand.
void Reduce(TNodeStack& operands, TNodeStack& operators) {
    TExprNode* op = operators.Pop();
    if (op->Kind == lkUnary) {
        op->Left = operands.Pop();
    } else {
        op->Right = operands.Pop();
        op->Left = operands.Pop();
    }
    operands.Push(op);
}
} // namespace

TzyParser::TzyParser(const TFormula& formula) : Names(&formula.ParamNames), Values(&formula.ParamValues) {}

TzyParser::TzyParser(const std::vector<std::string>& names, const std::vector<long double>& values)
    : Names(&names), Values(&values) {}

TExprNode* TzyParser::NewNode(std::string_view text, unsigned char kind, TExprOp op) {
    if (NodeCount == Chunks.size() * kChunk) Chunks.push_back(std::make_unique<TExprNode[]>(kChunk));
    TExprNode* node = &Chunks[NodeCount / kChunk][NodeCount % kChunk];
    ++NodeCount;
    *node = TExprNode(this, text, kind, op);
    return node;
}

int TzyParser::ParamIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < Names->size(); ++i)
        if (SameLatinName(name, (*Names)[i])) return int(i);
    return -1;
}

void TzyParser::Parse(const std::string& text) {
    FRoot = nullptr;
    NodeCount = 0;
    Program.Clear();

    PrepareExprText(text, FText);
    TExprTokenizer tokens(FText);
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
        TExprOp op = TExprOp::Const;
        if (lex.Kind == lkIdent) {
            unsigned char kind;
            if (LookupFunction(lex.Text, kind, op)) lex.Kind = kind;
        }
        switch (lex.Kind) {
        case lkNumber:
            operands.Push(NewNode(lex.Text, lex.Kind));
            break;
        case lkIdent: {
            // Names are looked up once, here.
            TExprNode* node = NewNode(lex.Text, lex.Kind);
            node->ParamIndex = ParamIndexOf(lex.Text);
            operands.Push(node);
            break;
        }
        case lkBinary: {
            TExprNode* node = NewNode(lex.Text, lex.Kind);
            while (!operators.Empty() && operators.Top().Priority() >= node->Priority())
                Reduce(operands, operators);
            operators.Push(node);
            break;
        }
        case lkUnary:
        case lkFunc2:
            operators.Push(NewNode(lex.Text, lex.Kind, op));
            break;
        case lkOpen:
            operators.Push(NewNode("(", lkBinary));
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
    const TExprNode* root = operands.Pop();
    Program.Compile(*root);
    FRoot = root;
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
