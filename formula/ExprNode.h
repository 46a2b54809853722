#pragma once
// One node of a parsed evaluator text. Kinds are those of the tokens
// (TLexKind): 0 constant, 1 parameter, 2 binary operation (or a left-over
// "(" marker), 3 one-argument function or unary sign, 4 two-argument
// function. Nodes live in their parser's arena; children are pointers into
// it.
#include "SafeMath.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class TzyParser;

// What a node computes, resolved once when the node is made.
enum class TExprOp : unsigned char {
    Const,
    Param,
    Add,
    Sub,
    Mul,
    Div,
    Marker,
    Neg,
    Plus,
    Sin,
    Cos,
    Tg,
    Ctg,
    ArcTg,
    ArcCtg,
    ArcSin,
    ArcCos,
    Ln,
    Sqrt,
    Abs,
    Round,
    Fact,
    Power,
    Division,
    LogN,
};

class TExprNode final {
public:
    // Makes the node that of a token, without children, computing op (a
    // constant's value is set apart, ReadExprNumber).
    void Reset(const TzyParser* owner, std::string_view text, unsigned char kind, TExprOp op) {
        Owner = owner;
        Text = text;
        Kind = kind;
        Left = Right = nullptr;
        Op = op;
        Value = 0;
        BadNumber = false;
        ParamIndex = -1;
    }

    // Value of the subtree; left child first. Throws EFormulaError. A value
    // that overflows is refused where an operation other than +, -, * takes
    // it (those keep it infinite or NaN); EvaluateChecked refuses it at the
    // end as well.
    long double Evaluate() const;
    long double EvaluateChecked() const;
    // 3 functions and signs, 2 * and /, 1 + and -, 0 a "(" marker.
    int Priority() const {
        if (Kind == 3 || Kind == 4) return 3;
        return Op == TExprOp::Mul || Op == TExprOp::Div   ? 2
               : Op == TExprOp::Add || Op == TExprOp::Sub ? 1
                                                          : 0;
    }

    const TzyParser* Owner = nullptr; // not owned
    // Number text, parameter name as written, operator or function name: a
    // view of the parser's text.
    std::string_view Text;
    unsigned char Kind = 0;
    const TExprNode *Left = nullptr, *Right = nullptr; // in the same arena

    TExprOp Op = TExprOp::Const;
    long double Value = 0;  // of a constant
    bool BadNumber = false; // a constant whose text does not convert
    int ParamIndex = -1;    // in the owner's parameter list (set by the parser); -1: not there

private:
    static long double Sub(const TExprNode& node);
};

// A one-argument function or unary sign applied to a value.
long double ApplyUnary(TExprOp op, long double a);
// The same returning a failed value: err set (and 0) where ApplyUnary
// throws; a checks as finite first.
long double TryApplyUnary(TExprOp op, long double a, TEvalError& err);
// A two-operand operation (Add ... Division, Power, LogN) of values already
// computed, as the tree does it: +, -, * take inf and NaN as they are, the
// others refuse them first.
long double TryApplyBinary(TExprOp op, long double a, long double b, TEvalError& err);

// The value of a number text with "," as the decimal separator (a trailing
// one is allowed: "2," is 2); false for one that does not convert (a second
// separator, an overflow).
bool ReadExprNumber(std::string_view text, long double& value);
// Kind (lkUnary or lkFunc2) and operation of a function name, compared
// without regard to Latin case; false for any other name.
bool LookupFunction(std::string_view name, unsigned char& kind, TExprOp& op);
// Whether any 8-byte word of text (the last one filled up with bytes 1)
// passes test(word); ByteMatches tests a word for a byte. A text is read a
// word at a time: most texts of a formula are short and hold none of the
// bytes looked for.
template <class F> bool AnyWord(std::string_view text, F&& test) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (test(word)) return true;
    }
    if (i == text.size()) return false;
    std::uint64_t word = 0x0101010101010101ull;
    std::memcpy(&word, text.data() + i, text.size() - i);
    return test(word);
}
// Non-zero when a byte of word is b (b other than 1 for AnyWord).
inline std::uint64_t ByteMatches(std::uint64_t word, unsigned char b) {
    const std::uint64_t x = word ^ (0x0101010101010101ull * b);
    return (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
}

// Equal without regard to Latin case.
inline bool SameLatinName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
