/*
 * Computes the value of a parsed formula by walking its tree, and holds the arithmetic and the
 * number and name readers that go with it. Evaluate takes the left child before the right and
 * throws on an error. The Try functions report an error through err instead, and ApplyUnary turns
 * it back into an exception, so both ways share one set of unary formulas. Addition, subtraction
 * and multiplication let an infinite or NaN operand through; the other operations refuse it.
 * Function names are looked up in a table sorted by length and indexed at compile time.
 */
#include "ExprNode.h"

#include "ExprTokenizer.h"
#include "FormulaError.h"
#include "SafeMath.h"
#include "ZyParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {
// An underscore that ends a name is part of it and counts in its length, so "ln_" stands with the
// three-character names.
struct TFunctionName {
    std::string_view Name;
    unsigned char Kind;
    TExprOp Op;
};

// By length: the names of one length are compared alone.
constexpr TFunctionName kFunctions[] = {
    {"tg", lkUnary, TExprOp::Tg},          {"sin", lkUnary, TExprOp::Sin},
    {"cos", lkUnary, TExprOp::Cos},        {"ln_", lkUnary, TExprOp::Ln},
    {"abs", lkUnary, TExprOp::Abs},        {"ctg", lkUnary, TExprOp::Ctg},
    {"fact", lkUnary, TExprOp::Fact},      {"sqrt_", lkUnary, TExprOp::Sqrt},
    {"arctg", lkUnary, TExprOp::ArcTg},    {"round", lkUnary, TExprOp::Round},
    {"logn_", lkFunc2, TExprOp::LogN},     {"arcctg", lkUnary, TExprOp::ArcCtg},
    {"power_", lkFunc2, TExprOp::Power},   {"arcsin_", lkUnary, TExprOp::ArcSin},
    {"arccos_", lkUnary, TExprOp::ArcCos}, {"division_", lkFunc2, TExprOp::Division},
};
// Has to be the length of the longest name, "division_": LookupFunction refuses longer ones, so a
// longer entry would never be found.
constexpr std::size_t kLongestFunction = 9;

// Where the names of each length start in kFunctions (and end: the start of
// the next length).
constexpr auto kFunctionsByLength = [] {
    // Has one entry past the longest length, so that the names of length 9 have an end too:
    // start[9] is 15 and start[10] is 16.
    std::array<std::size_t, kLongestFunction + 2> start{};
    for (std::size_t length = 0; length <= kLongestFunction + 1; ++length) {
        std::size_t i = 0;
        while (i < std::size(kFunctions) && kFunctions[i].Name.size() < length)
            ++i;
        // A length with no names gets an empty range: start[8] and start[9] are both 15.
        start[length] = i;
    }
    return start;
}();
// Stops the build when an entry is out of length order, since the ranges above would then miss
// names.
static_assert([] {
    for (std::size_t i = 1; i < std::size(kFunctions); ++i)
        if (kFunctions[i - 1].Name.size() > kFunctions[i].Name.size()) return false;
    return true;
}());

} // namespace

bool ReadExprNumber(std::string_view text, long double& value) {
    // Digits alone, as most numbers of a formula are: below 2^64 the value
    // is exact, as the general reading would give it.
    if (!text.empty() && text.size() <= 19) {
        unsigned long long v = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            // A character below '0' wraps to a large unsigned number, so one comparison refuses
            // everything that is no digit.
            const unsigned digit = unsigned((unsigned char)text[i]) - '0';
            if (digit > 9) break;
            v = v * 10 + digit;
        }
        if (i == text.size()) {
            value = (long double)v;
            return true;
        }
    }
    // The text with "." for ",", on the stack for any number of sensible
    // length.
    char local[64];
    std::string longer;
    char* t = local;
    if (text.size() > sizeof local) {
        longer.resize(text.size());
        t = longer.data();
    }
    std::size_t size = text.size();
    int seps = 0;
    for (std::size_t i = 0; i < size; ++i) {
        t[i] = text[i];
        if (t[i] == ',') {
            t[i] = '.';
            ++seps;
        }
    }
    // Only commas are counted; for "1.2,3" the conversion stops at the second point and the end
    // test refuses it.
    if (seps > 1) return false;
    if (size > 0 && t[size - 1] == '.') --size;
    // The fixed format takes no exponent: "1e5" stops at the "e" and is refused.
    const auto [end, ec] = std::from_chars(t, t + size, value, std::chars_format::fixed);
    if (end != t + size) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too many digits for long double: an overflow; a value too small
        // to hold reads as zero.
        return false;
    }
    // An empty text or a lone "," gets here with an error code, and "inf" converts but is not
    // finite. So value may have been written even when the result is false.
    return ec == std::errc() && std::isfinite(value);
}

bool LookupFunction(std::string_view name, unsigned char& kind, TExprOp& op) {
    // Every function name is 2 to 9 letters: most parameter names are
    // refused by their length alone.
    if (name.size() < 2 || name.size() > kLongestFunction) return false;
    // Only the names of its length are compared, by their first letter
    // before their others.
    const char first = name[0] >= 'A' && name[0] <= 'Z' ? char(name[0] - 'A' + 'a') : name[0];
    for (std::size_t i = kFunctionsByLength[name.size()]; i < kFunctionsByLength[name.size() + 1]; ++i)
        if (const auto& f = kFunctions[i]; f.Name[0] == first && SameLatinName(f.Name, name)) {
            // kind and op are written only on a match.
            kind = f.Kind;
            op = f.Op;
            return true;
        }
    return false;
}

long double TExprNode::Evaluate() const {
    switch (Op) {
    case TExprOp::Const:
        if (BadNumber) throw EFormulaError(fmsg::BadNumber(std::string(Text)));
        return Value;
    case TExprOp::Param:
        if (ParamIndex < 0) throw EFormulaError(fmsg::UnknownParameter(std::string(Text)));
        return Owner->ParamValue(ParamIndex);
    case TExprOp::Marker:
        return 0;
    default:
        break;
    }
    // The leaves have returned by now: an operation needs its left child, and a two-operand one
    // its right child as well.
    const long double a = Sub(*Left);
    switch (Op) {
    case TExprOp::Add:
        return a + Sub(*Right);
    case TExprOp::Sub:
        return a - Sub(*Right);
    case TExprOp::Mul:
        return a * Sub(*Right);
    default:
        break;
    }
    if (Kind == lkUnary) return ApplyUnary(Op, Checked(a));
    // Both operands are evaluated before either is checked, as the
    // compiled program does.
    const long double b = Sub(*Right);
    // An error thrown while computing the right operand therefore comes before an overflow of the
    // left one.
    Checked(a);
    Checked(b);
    switch (Op) {
    case TExprOp::Div:
        if (b == 0) throw EFormulaError(fmsg::DivisionByZero);
        return a / b;
    case TExprOp::Power:
        return SafePower(a, b);
    case TExprOp::Division:
        return SafeDivide(a, b);
    case TExprOp::LogN:
        return SafeLogN(a, b);
    default:
        return ApplyUnary(Op, Checked(a));
    }
}

long double TExprNode::Sub(const TExprNode& node) {
    return node.Evaluate();
}

// Refuses an infinity or NaN that a final +, - or * let through.
long double TExprNode::EvaluateChecked() const {
    return Checked(Evaluate());
}

long double ApplyUnary(TExprOp op, long double a) {
    TEvalError err = TEvalError::None;
    const long double v = TryApplyUnary(op, a, err);
    if (err != TEvalError::None) [[unlikely]]
        RaiseEvalError(err);
    return v;
}

// Callers set err to None beforehand and test it afterwards; the number returned does not tell a
// failure from a true 0.
long double TryApplyUnary(TExprOp op, long double a, TEvalError& err) {
    if (!IsFinite(a, err)) return 0;
    switch (op) {
    case TExprOp::Neg:
        return -a;
    case TExprOp::Plus:
        return a;
    case TExprOp::Sin:
        // Angles are in degrees: 90 becomes pi/2 here, and the inverse functions convert back, so
        // the arctangent of 1 is 45.
        return SinRadians(a * kPi / 180);
    case TExprOp::Cos:
        return CosRadians(a * kPi / 180);
    case TExprOp::Tg:
        return TryTan(a * kPi / 180, err);
    case TExprOp::Ctg:
        return TryCot(a * kPi / 180, err);
    case TExprOp::ArcTg:
        return std::atan(a) * 180 / kPi;
    case TExprOp::ArcCtg:
        // Gives angles from 0 to 180: for -1 it is 90 - (-45) = 135.
        return 90 - std::atan(a) * 180 / kPi;
    case TExprOp::ArcSin:
        return TryArcSin(a, err) * 180 / kPi;
    case TExprOp::ArcCos:
        return TryArcCos(a, err) * 180 / kPi;
    case TExprOp::Ln:
        return TryLn(a, err);
    case TExprOp::Sqrt:
        return TrySqrt(a, err);
    case TExprOp::Abs:
        return std::fabs(a);
    case TExprOp::Round:
        return RoundHalfEven(a);
    case TExprOp::Fact:
        return TryFactorial(a, err);
    default:
        return 0;
    }
}

long double TryApplyBinary(TExprOp op, long double a, long double b, TEvalError& err) {
    switch (op) {
    case TExprOp::Add:
        return a + b;
    case TExprOp::Sub:
        return a - b;
    case TExprOp::Mul:
        return a * b;
    default:
        break;
    }
    // Has to follow the first switch, or +, - and * would refuse infinite operands too.
    if (!IsFinite(a, err) || !IsFinite(b, err)) return 0;
    switch (op) {
    case TExprOp::Div:
        if (b == 0) {
            err = TEvalError::DivisionByZero;
            return 0;
        }
        return a / b;
    case TExprOp::Division:
        // A divisor merely close to zero is refused as well, while Div above refuses exact zero
        // alone: 1 over 1e-9 is an error here and 1e9 there.
        if (!(std::fabs(b) >= kDomainTolerance)) {
            err = TEvalError::NotInOdz;
            return 0;
        }
        return a / b;
    case TExprOp::Power:
        return TryPower(a, b, err);
    case TExprOp::LogN:
        return TryLogN(a, b, err);
    default:
        return 0;
    }
}
