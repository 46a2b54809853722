#include "ZyParser.h"

#include "Formula.h"
#include "FormulaError.h"

namespace {
[[noreturn]] [[gnu::noinline]] void Fail(const char* message) {
    throw EFormulaError(message);
}

// The stacks hold at most 255 nodes each (the arena owns them).
inline void Push(std::vector<TExprNode*>& stack, TExprNode* node) {
    if (stack.size() >= std::size_t(TzyParser::kStackSize)) [[unlikely]]
        Fail(fmsg::TooComplex);
    stack.push_back(node);
}

inline TExprNode* Pop(std::vector<TExprNode*>& stack) {
    if (stack.empty()) [[unlikely]]
        Fail(fmsg::Syntax);
    TExprNode* node = stack.back();
    stack.pop_back();
    return node;
}

// The operation of a binary operator.
TExprOp SignOp(char sign) {
    switch (sign) {
    case '+':
        return TExprOp::Add;
    case '-':
        return TExprOp::Sub;
    case '*':
        return TExprOp::Mul;
    default:
        return TExprOp::Div;
    }
}

// Pops the top operator, gives it its operands and pushes it as an operand.
void Reduce(std::vector<TExprNode*>& operands, std::vector<TExprNode*>& operators) {
    TExprNode* op = Pop(operators);
    if (op->Kind == lkUnary) {
        op->Left = Pop(operands);
    } else {
        op->Right = Pop(operands);
        op->Left = Pop(operands);
    }
    Push(operands, op);
}
} // namespace

TzyParser::TzyParser(const TFormula& formula) : Names(&formula.ParamNames), Values(&formula.ParamValues) {}

TzyParser::TzyParser(const std::vector<std::string>& names, const std::vector<long double>& values)
    : Names(&names), Values(&values) {}

void TzyParser::AddChunk() {
    Chunks.push_back(std::make_unique<TExprNode[]>(kChunk));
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
    // The stacks keep their memory from one parse to the next.
    auto& operands = Operands;
    auto& operators = Operators;
    operands.clear();
    operators.clear();
    // Operand count when each open "(" was read: a group must leave exactly
    // one value, or two for a two-argument function, so that a call never
    // takes an operand from outside its parentheses ("DIVISION_((2),)").
    auto& groupStarts = GroupStarts;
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
        case lkNumber: {
            TExprNode* node = NewNode(lex.Text, lkNumber, TExprOp::Const);
            node->BadNumber = !ReadExprNumber(lex.Text, node->Value);
            Push(operands, node);
            break;
        }
        case lkIdent: {
            // Names are looked up once, here.
            TExprNode* node = NewNode(lex.Text, lkIdent, TExprOp::Param);
            node->ParamIndex = ParamIndexOf(lex.Text);
            Push(operands, node);
            break;
        }
        case lkBinary: {
            TExprNode* node = NewNode(lex.Text, lkBinary, SignOp(lex.Sign));
            while (!operators.empty() && operators.back()->Priority() >= node->Priority())
                Reduce(operands, operators);
            Push(operators, node);
            break;
        }
        case lkUnary:
            // A sign, or a one-argument function with its operation.
            if (lex.Sign) op = lex.Sign == '-' ? TExprOp::Neg : TExprOp::Plus;
            Push(operators, NewNode(lex.Text, lkUnary, op));
            break;
        case lkFunc2:
            Push(operators, NewNode(lex.Text, lkFunc2, op));
            break;
        case lkOpen:
            Push(operators, NewNode("(", lkBinary, TExprOp::Marker));
            groupStarts.push_back(operands.size());
            break;
        case lkClose: {
            while (!operators.empty() && operators.back()->Priority() >= 1)
                Reduce(operands, operators);
            if (groupStarts.empty()) throw EFormulaError(fmsg::Syntax); // a ")" without its "("
            Pop(operators);                                             // the marker
            // An operator at the start of the group ("(*3)") may have taken an
            // operand from before it: then fewer remain than were there.
            const std::size_t start = groupStarts.back();
            groupStarts.pop_back();
            const std::size_t wanted = (!operators.empty() && operators.back()->Kind == lkFunc2) ? 2 : 1;
            if (operands.size() < start || operands.size() - start != wanted)
                throw EFormulaError(fmsg::Syntax);
            break;
        }
        }
    }
    while (!operators.empty())
        Reduce(operands, operators);
    if (operands.empty()) throw EFormulaError(fmsg::Empty);
    // Operands left over ("2(3)", "x y") have no operator between them.
    if (operands.size() > 1) throw EFormulaError(fmsg::Syntax);
    const TExprNode* root = Pop(operands);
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
