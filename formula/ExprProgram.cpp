#include "ExprProgram.h"

#include "ExprTokenizer.h"
#include "FormulaError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {
using TCode = TExprProgram::TCode;

// The fused forms of + - * and of the checked operations, by operand: stack,
// constant, parameter.
struct TFusedCodes {
    TExprOp Op;
    TCode Stack, Const, Param;
};
constexpr TFusedCodes kFused[] = {
    {TExprOp::Add, TCode::AddS, TCode::AddC, TCode::AddP},
    {TExprOp::Sub, TCode::SubS, TCode::SubC, TCode::SubP},
    {TExprOp::Mul, TCode::MulS, TCode::MulC, TCode::MulP},
    {TExprOp::Division, TCode::DivisionS, TCode::DivisionC, TCode::DivisionP},
};
constexpr TFusedCodes kChecked = {TExprOp::Const, TCode::BinaryS, TCode::BinaryC, TCode::BinaryP};

// The same computation: a product of a subtree with itself computes it once.
// Names not in the list and numbers that do not read never match, so their
// errors stay where they are.
bool SameTree(const TExprNode* a, const TExprNode* b) {
    if (!a || !b) return a == b;
    if (a->Op != b->Op || a->Kind != b->Kind) return false;
    switch (a->Op) {
    case TExprOp::Const:
        return !a->BadNumber && !b->BadNumber && a->Value == b->Value;
    case TExprOp::Param:
        return a->ParamIndex >= 0 && a->ParamIndex == b->ParamIndex;
    default:
        return SameTree(a->Left, b->Left) && SameTree(a->Right, b->Right);
    }
}

// Where an operation of a block reads its operand: a level of the stack,
// a parameter's column, or one value for every outcome.
struct TFromLevel {
    const long double* Values;
    long double operator()(std::size_t j) const { return Values[j]; }
};
struct TFromColumn {
    const double* Values;
    long double operator()(std::size_t j) const { return Values[j]; }
};
struct TFromScalar {
    long double Value;
    long double operator()(std::size_t) const { return Value; }
};

// IsFinite without the error: v - v is 0 for a finite v and NaN for inf
// and NaN, and it needs no long double constant loaded from memory.
[[gnu::always_inline]] inline bool Finite(long double v) {
    return v - v == 0;
}

// A one-argument function over n operands, as TryApplyUnary takes each:
// fail(j, error) for an operand that fails, and 0 in its place. The signs,
// the modulus and the degree sine and cosine are inline (the ones a
// formula of an outcome uses most); the rest go through TryApplyUnary.
template <class TSrc, class TFail>
void UnaryBlock(TExprOp op, TSrc src, long double* dst, std::size_t n, TFail& fail) {
    switch (op) {
    case TExprOp::Neg:
    case TExprOp::Plus:
    case TExprOp::Abs:
        for (std::size_t j = 0; j < n; ++j) {
            const long double v = src(j);
            if (!Finite(v)) [[unlikely]] {
                fail(j, TEvalError::Overflow);
                dst[j] = 0;
                continue;
            }
            dst[j] = op == TExprOp::Neg ? -v : op == TExprOp::Abs ? std::fabs(v) : v;
        }
        return;
    case TExprOp::Sin:
    case TExprOp::Cos:
        for (std::size_t j = 0; j < n; ++j) {
            const long double v = src(j);
            if (!Finite(v)) [[unlikely]] {
                fail(j, TEvalError::Overflow);
                dst[j] = 0;
                continue;
            }
            dst[j] = v * kPi / 180;
        }
        if (op == TExprOp::Sin)
            SinRadiansBlock(dst, n);
        else
            CosRadiansBlock(dst, n);
        return;
    default:
        for (std::size_t j = 0; j < n; ++j) {
            TEvalError err = TEvalError::None;
            dst[j] = TryApplyUnary(op, src(j), err);
            if (err != TEvalError::None) [[unlikely]] {
                fail(j, err);
                dst[j] = 0;
            }
        }
        return;
    }
}

// Where a block puts each outcome's value: Put(j, v, error, text) for
// outcome j, with its first error (None when it holds so far) and the text
// that error names.
struct TResultSink {
    TExprResult* Results;
    void Put(std::size_t j, long double v, TEvalError error, int text) const {
        TExprResult& r = Results[j];
        r.Error = error;
        r.Text = text;
        if (r.Error == TEvalError::None && !Finite(v)) [[unlikely]]
            r.Error = TEvalError::Overflow;
        r.Value = r.Error == TEvalError::None ? v : 0.0L;
    }
};
// The value rounded to double, or Failed for one that fails or lies
// beyond Largest (inf and NaN do).
struct TDoubleSink {
    double* Values;
    long double Largest;
    double Failed;
    // Largest as two doubles whose sum it is exactly, where they are (two
    // doubles load faster than a long double).
    double LargestHi = 0, LargestLo = 0;
    bool Split = false;

    TDoubleSink(double* values, long double largest, double failed)
        : Values(values), Largest(largest), Failed(failed) {
        const double hi = double(largest);
        const double lo = std::isfinite(hi) ? double(largest - hi) : 0;
        Split = std::isfinite(hi) && (long double)hi + lo == largest;
        LargestHi = hi;
        LargestLo = lo;
    }
    void Put(std::size_t j, long double v, TEvalError error, int) const {
        const long double largest = Split ? (long double)LargestHi + LargestLo : Largest;
        // Two stores rather than a choice of values: the value goes from
        // the register to memory directly.
        if (error == TEvalError::None && std::fabs(v) <= largest)
            Values[j] = double(v);
        else
            Values[j] = Failed;
    }
};

// An operand of a fast chain for outcome j: (long double)Hi[j & Mask] + Lo.
// A column has Mask ~0 and Lo -0, which leaves every value as it is (-0
// included); one value for every outcome is Own + Lo exactly, Hi pointing
// at Own.
struct TLaneOperand {
    const double* Hi = nullptr;
    std::size_t Mask = 0;
    double Lo = -0.0;
    double Own = 0;
    long double operator()(std::size_t j) const { return (long double)Hi[j & Mask] + Lo; }
};

// The operations a fast chain takes, each compiled into its own loop over
// the outcomes (no dispatch per outcome): + - * with a parameter or a
// constant, the checked sign and modulus, and a checked division by a
// constant that passes the checks (a power of two as the product with its
// inverse, which is the same quotient bit for bit).
enum TFastKind : int { fkAdd, fkSub, fkRSub, fkMul, fkAbs, fkNeg, fkScaled, fkDivided, fkKinds };
// What the chain does with each value: converts it to the radians of a
// degree sine or cosine and stores it, stores it, or puts it to the sink.
enum TChainEnd : unsigned char { ceTrig, ceStore, cePut };

struct TFastChain {
    std::size_t Lanes = 0;
    bool FromLevel = false; // the chain starts from the level's values, else from Head
    TLaneOperand Head, Ops[3];
    int Third = -1; // the kind of a third operation (+ - or *), or -1
    long double* Level = nullptr;
    TChainEnd End = ceStore;
    TEvalError* Errors = nullptr;
    int* Live = nullptr;

    void Fail(std::size_t j, TEvalError e) const {
        if (Errors[j] == TEvalError::None) {
            Errors[j] = e;
            --*Live;
        }
    }
};

// Sets inverse to 1 / d when d is a power of two (either sign) whose
// inverse is a normal long double, read from the bits (no library call:
// a block takes it for every division of a chain).
bool PowerOfTwoInverse(long double d, long double& inverse) {
    static_assert(std::numeric_limits<long double>::digits == 64);
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, &d, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&d) + 8, 2);
    const int e = signExponent & 0x7fff;
    if (mantissa != 0x8000000000000000ull || e == 0 || e == 0x7fff) return false;
    // d = 2^(e - 16383): its inverse has the biased exponent 2 * 16383 - e.
    const int inverseExponent = 2 * 16383 - e;
    if (inverseExponent <= 0 || inverseExponent >= 0x7fff) return false;
    const std::uint16_t bits = std::uint16_t((signExponent & 0x8000) | inverseExponent);
    inverse = 0;
    std::memcpy(&inverse, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&inverse) + 8, &bits, 2);
    return true;
}

template <int K>
inline long double FastStep(long double v, const TFastChain& c, const TLaneOperand& y, std::size_t j) {
    if constexpr (K == fkAdd) {
        return v + y(j);
    } else if constexpr (K == fkSub) {
        return v - y(j);
    } else if constexpr (K == fkRSub) {
        return y(j) - v;
    } else if constexpr (K == fkMul) {
        return v * y(j);
    } else {
        if (!Finite(v)) [[unlikely]] {
            c.Fail(j, TEvalError::Overflow);
            return 0;
        }
        if constexpr (K == fkAbs)
            return std::fabs(v);
        else if constexpr (K == fkNeg)
            return -v;
        else if constexpr (K == fkScaled)
            return v * y(j);
        else
            return v / y(j);
    }
}

// Operations K1 and K2 (-1 for none), and the chain's third operation
// when it has one, over every outcome of the chain, each loop compiled for
// whether there is a third and how the chain ends.
template <class TSink, int K1, int K2> void RunFastChain(const TFastChain& c, const TSink& sinkIn) {
    // Copies: the stores below cannot change them.
    const TSink sink = sinkIn;
    const TLaneOperand head = c.Head, a = c.Ops[0], b = c.Ops[1], third = c.Ops[2];
    const int thirdKind = c.Third;
    const bool fromLevel = c.FromLevel;
    const std::size_t n = c.Lanes;
    long double* const level = c.Level;
    const TEvalError* const errors = c.Errors;
    const auto lanes = [&]<bool kThird, TChainEnd kEnd>() {
        const long double pi = kPi;
        for (std::size_t j = 0; j < n; ++j) {
            long double v = fromLevel ? level[j] : head(j);
            if constexpr (K1 >= 0) v = FastStep<K1>(v, c, a, j);
            if constexpr (K2 >= 0) v = FastStep<K2>(v, c, b, j);
            if constexpr (kThird) {
                const long double y = third(j);
                v = thirdKind == fkAdd   ? v + y
                    : thirdKind == fkSub ? v - y
                    : thirdKind == fkMul ? v * y
                                         : y - v;
            }
            if constexpr (kEnd == ceTrig) {
                // As UnaryBlock converts its operand.
                if (!Finite(v)) [[unlikely]] {
                    c.Fail(j, TEvalError::Overflow);
                    v = 0;
                } else {
                    v = v * pi / 180;
                }
                level[j] = v;
            } else if constexpr (kEnd == ceStore) {
                level[j] = v;
            } else {
                // A failed text ends every outcome before a chain.
                sink.Put(j, v, errors[j], -1);
            }
        }
    };
    const auto ending = [&]<bool kThird>() {
        if (c.End == ceTrig)
            lanes.template operator()<kThird, ceTrig>();
        else if (c.End == ceStore)
            lanes.template operator()<kThird, ceStore>();
        else
            lanes.template operator()<kThird, cePut>();
    };
    if (thirdKind >= 0)
        ending.template operator()<true>();
    else
        ending.template operator()<false>();
}

template <class TSink> using TFastChainFn = void (*)(const TFastChain&, const TSink&);
template <class TSink, std::size_t... I>
constexpr std::array<TFastChainFn<TSink>, sizeof...(I)> FastChainTable(std::index_sequence<I...>) {
    return {&RunFastChain<TSink, int(I) / (fkKinds + 1) - 1, int(I) % (fkKinds + 1) - 1>...};
}
// By (K1 + 1) * (fkKinds + 1) + K2 + 1.
template <class TSink>
constexpr auto kFastChains = FastChainTable<TSink>(std::make_index_sequence<(fkKinds + 1) * (fkKinds + 1)>());

// The degree sine or cosine, which a chain of operations can end in: the
// chain converts its value to radians, and the block function takes them
// all.
bool DegreeTrig(TExprOp op) {
    return op == TExprOp::Sin || op == TExprOp::Cos;
}

// fabs(y) >= kDomainTolerance, comparing with a float first (a long double
// constant loads slowly; almost every divisor is far above the tolerance).
constexpr float kAboveTolerance = 0x1.0c6f7cp-20f;
static_assert((long double)kAboveTolerance > kDomainTolerance &&
              (long double)0x1.0c6f7ap-20f < kDomainTolerance);
[[gnu::always_inline]] inline bool AboveTolerance(long double y) {
    const long double m = std::fabs(y);
    if (m >= kAboveTolerance) [[likely]]
        return true;
    return m >= kDomainTolerance;
}

// v as hi + lo exactly, when two doubles hold it (a long double loads slower
// than two doubles added).
bool SplitValue(long double v, double& hi, double& lo) {
    hi = double(v);
    lo = std::isfinite(hi) ? double(v - hi) : 0;
    // -0 is not split: -0 + 0 is +0.
    const bool split = std::isfinite(hi) && (lo == 0 || std::fabs(lo) >= 0x1p-1022) &&
                       (long double)hi + lo == v && !(v == 0 && std::signbit(v));
    if (!split) hi = lo = 0;
    return split;
}

const TFusedCodes& FusedCodes(TExprOp op) {
    for (const auto& f : kFused)
        if (f.Op == op) return f;
    return kChecked;
}
} // namespace

void TExprProgram::Clear() {
    Code.clear();
    Scalar.clear();
    ScalarMemory = 0;
    ConstantSplit = false;
    Texts.clear();
    StackSize = 0;
    Folded = 0;
    ParamLimit = 0;
    FConstant = false;
}

void TExprProgram::Compile(const TExprNode& root) {
    Clear();
    Emit(root);
    StackSize = Depth(root) + 1;
    // A formula of constants alone is its folded value.
    FConstant = Code.size() == 1 && Code[0].Code == TCode::PushConst && std::fabs(Code[0].Value) <= kLargest;
    ConstantValue = FConstant ? Code[0].Value : 0;
    ConstantSplit = SplitValue(ConstantValue, ConstantHi, ConstantLo);
    Folded = Code.size();
    // Every evaluation of a constant program gives its value without
    // running code: no other form of it is made.
    if (FConstant) return;
    JoinLoads();
    BuildScalar();
    for (TInstr& in : Code) {
        // The value as two doubles whose sum it is exactly, where it is;
        // most instructions read no value and hold +0, which splits into
        // zeros.
        if (in.Value == 0 && !std::signbit(in.Value)) {
            in.ValueHi = in.ValueLo = 0;
            in.ValueSplit = true;
            continue;
        }
        in.ValueSplit = SplitValue(in.Value, in.ValueHi, in.ValueLo);
    }
}

// An operation that takes the top alone (with its own parameter or constant
// operand, or none): the value pushed just before it can be loaded by the
// operation itself, one dispatch instead of two. A constant joins only an
// operation that reads no Value of its own.
void TExprProgram::JoinLoads() {
    const auto joins = [](const TInstr& next, bool constant) {
        switch (next.Code) {
        case TCode::Square:
        case TCode::PowerInt:
        case TCode::Fact:
        case TCode::Unary:
        case TCode::AddP:
        case TCode::SubP:
        case TCode::RSubP:
        case TCode::MulP:
        case TCode::MulSelf:
        case TCode::DivisionP:
        case TCode::BinaryP:
            return true;
        case TCode::AddC:
        case TCode::SubC:
        case TCode::RSubC:
        case TCode::MulC:
        case TCode::DivisionC:
        case TCode::BinaryC:
            return !constant;
        default:
            return false;
        }
    };
    std::size_t out = 0;
    for (std::size_t i = 0; i < Code.size(); ++i) {
        const TInstr& in = Code[i];
        const bool load = in.Code == TCode::PushParam || in.Code == TCode::PushConst;
        if (load && i + 1 < Code.size() && joins(Code[i + 1], in.Code == TCode::PushConst)) {
            // The value's fields first: the operation is copied over it
            // (out may be i), and then takes them in place.
            const bool param = in.Code == TCode::PushParam;
            const int index = in.Index;
            const long double value = in.Value;
            TInstr& joined = Code[out++];
            joined = Code[i + 1];
            if (param) {
                joined.Load = ldParam;
                joined.LoadIndex = index;
            } else {
                joined.Load = ldConst;
                joined.Value = value;
            }
            ++i;
            continue;
        }
        // Most instructions stay where they are: no copy.
        if (out != i) Code[out] = in;
        ++out;
    }
    Code.resize(out);
}

int TExprProgram::Depth(const TExprNode& node) const {
    if (node.Op == TExprOp::Const || node.Op == TExprOp::Param || node.Op == TExprOp::Marker) return 1;
    const int l = node.Left ? Depth(*node.Left) : 0;
    const int r = node.Right ? Depth(*node.Right) : 0;
    return std::max(l, r + 1);
}

TExprProgram::TInstr& TExprProgram::Push(TCode code, TExprOp op) {
    // Made in place, its fields set one by one: a long double written and
    // then copied as part of a whole instruction would be read back before
    // its store completes.
    TInstr& in = Code.emplace_back();
    in.Code = code;
    in.Op = op;
    return in;
}

void TExprProgram::Emit(const TExprNode& node) {
    switch (node.Op) {
    case TExprOp::Const:
        if (node.BadNumber) {
            TInstr& in = Push(TCode::FailText, node.Op);
            in.Error = TEvalError::BadNumber;
            in.Index = int(Texts.size());
            Texts.emplace_back(node.Text);
        } else {
            Push(TCode::PushConst, node.Op).Value = node.Value;
        }
        return;
    case TExprOp::Param:
        if (node.ParamIndex < 0) {
            TInstr& in = Push(TCode::FailText, node.Op);
            in.Error = TEvalError::UnknownParameter;
            in.Index = int(Texts.size());
            Texts.emplace_back(node.Text);
        } else {
            // The parameter stays read where it is joined to an operation.
            Push(TCode::PushParam, node.Op).Index = node.ParamIndex;
            ParamLimit = std::max(ParamLimit, node.ParamIndex + 1);
        }
        return;
    case TExprOp::Marker:
        Push(TCode::PushZero, node.Op);
        return;
    default:
        break;
    }
    const std::size_t left = Code.size();
    Emit(*node.Left);
    if (node.Kind == lkUnary) {
        Push(node.Op == TExprOp::Fact ? TCode::Fact : TCode::Unary, node.Op);
        FoldTail();
        return;
    }
    EmitBinary(node, left);
}

void TExprProgram::EmitBinary(const TExprNode& node, std::size_t left) {
    if (node.Op == TExprOp::Mul && SameTree(node.Left, node.Right)) {
        // Evaluated twice it gives the same value (or the same first error).
        Push(TCode::MulSelf, node.Op);
        FoldTail();
        return;
    }
    const std::size_t start = Code.size();
    Emit(*node.Right);
    const TFusedCodes& codes = FusedCodes(node.Op);
    // A right operand of one instruction that is a value is read in place:
    // the instruction that pushed it becomes the operation.
    if (Code.size() == start + 1 &&
        (Code.back().Code == TCode::PushConst || Code.back().Code == TCode::PushParam)) {
        TInstr& in = Code.back();
        const bool isConst = in.Code == TCode::PushConst;
        in.Op = node.Op;
        if (isConst && node.Op == TExprOp::Power && in.Value == std::trunc(in.Value) &&
            std::fabs(in.Value) <= 2147483647.0L) {
            in.Index = int(in.Value);
            in.Value = 0;
            in.Code = in.Index == 2 ? TCode::Square : TCode::PowerInt;
        } else if (isConst) {
            in.Code = codes.Const;
        } else {
            in.Code = codes.Param;
        }
        FoldTail();
        return;
    }
    if (start == left + 1 && (Code[left].Code == TCode::PushConst || Code[left].Code == TCode::PushParam) &&
        (node.Op == TExprOp::Add || node.Op == TExprOp::Mul || node.Op == TExprOp::Sub)) {
        // A left operand that is a value is read after the right one instead
        // of waiting on the stack: + and * give the same bits either way, a
        // subtraction is reversed, and a value raises no error whose order
        // could change.
        const bool isConst = Code[left].Code == TCode::PushConst;
        const long double value = Code[left].Value;
        const int index = Code[left].Index;
        Code.erase(Code.begin() + std::ptrdiff_t(left));
        TInstr& in = Push(node.Op == TExprOp::Sub ? (isConst ? TCode::RSubC : TCode::RSubP)
                          : isConst               ? codes.Const
                                                  : codes.Param,
                          node.Op);
        in.Value = value;
        in.Index = index;
    } else {
        Push(codes.Stack, node.Op);
    }
    FoldTail();
}

// A constant followed by an operation on it alone (a unary one, or a binary
// one with a constant fused) becomes the constant value, when it computes
// without error. The common operations are computed here as TryApplyBinary
// computes them, the values kept in registers.
bool TExprProgram::FoldTail() {
    const std::size_t size = Code.size();
    if (size < 2) return false;
    const TInstr& op = Code[size - 1];
    const TInstr& arg = Code[size - 2];
    if (arg.Code != TCode::PushConst) return false;
    TEvalError err = TEvalError::None;
    const long double a = arg.Value;
    long double v = 0;
    switch (op.Code) {
    case TCode::Unary:
    case TCode::Fact:
        v = TryApplyUnary(op.Op, a, err);
        break;
    case TCode::Square:
    case TCode::PowerInt:
        if (!IsFinite(a, err)) break;
        v = op.Code == TCode::Square ? a * a : TryPowerInt(a, op.Index, err);
        break;
    case TCode::AddC:
        v = a + op.Value;
        break;
    case TCode::SubC:
        v = a - op.Value;
        break;
    case TCode::MulC:
        v = a * op.Value;
        break;
    case TCode::DivisionC: {
        const long double b = op.Value;
        if (!IsFinite(a, err) || !IsFinite(b, err)) break;
        if (!(std::fabs(b) >= kDomainTolerance)) return false;
        v = a / b;
        break;
    }
    case TCode::BinaryC:
        if (op.Op == TExprOp::Div) {
            const long double b = op.Value;
            if (!IsFinite(a, err) || !IsFinite(b, err) || b == 0) return false;
            v = a / b;
            break;
        }
        v = TryApplyBinary(op.Op, a, op.Value, err);
        break;
    case TCode::RSubC:
        v = op.Value - a;
        break;
    case TCode::MulSelf:
        v = a * a;
        break;
    default:
        return false;
    }
    if (err != TEvalError::None) return false;
    Code.pop_back();
    Code.back().Value = v;
    // The folded value may now be the right operand of the operation before.
    return true;
}

long double TExprProgram::ComputeStack(const std::vector<long double>& values, TEvalError& error,
                                       int& text) const noexcept {
    if (FConstant) return ConstantValue;
    std::vector<long double> padded(std::max(values.size(), std::size_t(ParamLimit)), 1.0L);
    std::copy(values.begin(), values.end(), padded.begin());
    return Execute(padded.data(), error, text);
}

void TExprProgram::BuildScalar() {
    using TS = TScalarOp;
    Scalar.clear();
    ScalarValues.clear();
    ScalarMemory = 0;
    int count = 0; // values on the stack, the top included
    // The form that keeps level k (from the bottom, 1 for the bottom one).
    const auto place = [&](int level, TScalarInstr& s) {
        if (level <= 1) return sfFirst;
        s.Slot = level - 2;
        ScalarMemory = std::max(ScalarMemory, level - 1);
        return sfMemory;
    };
    const auto constant = [&](long double v) {
        ScalarValues.push_back(v);
        return int(ScalarValues.size() - 1);
    };
    for (const TInstr& in : Code) {
        TScalarInstr s;
        s.Op = in.Op;
        s.Error = in.Error;
        s.Index = in.Index;
        TS op = TS::Load;
        unsigned form = sfNone;
        // A value pushed: the top goes below it.
        const auto push = [&](bool isConst, int index) {
            form = count == 0 ? unsigned(sfLoad) : unsigned(place(count, s));
            s.LoadConst = isConst;
            s.LoadIndex = index;
            ++count;
        };
        // The left operand taken from below the top.
        const auto pop = [&](TS code) {
            op = code;
            form = place(count - 1, s) == sfFirst ? 0 : unsigned(sfMemory);
            --count;
        };
        const auto operand = [&](TS code) {
            op = code;
            const bool isConst = in.Code == TCode::AddC || in.Code == TCode::SubC ||
                                 in.Code == TCode::RSubC || in.Code == TCode::MulC ||
                                 in.Code == TCode::DivisionC || in.Code == TCode::BinaryC;
            s.OperandConst = isConst;
            s.OperandIndex = isConst ? constant(in.Value) : in.Index;
        };
        if (in.Load == ldParam) push(false, in.LoadIndex);
        if (in.Load == ldConst) push(true, constant(in.Value));
        switch (in.Code) {
        case TCode::PushConst:
            push(true, constant(in.Value));
            break;
        case TCode::PushParam:
            push(false, in.Index);
            break;
        case TCode::PushZero:
            push(true, constant(0));
            break;
        case TCode::FailText:
            // Ends the evaluation: pushes nothing.
            op = TS::FailText;
            ++count;
            break;
        case TCode::Square:
            op = TS::Square;
            break;
        case TCode::PowerInt:
            op = TS::PowerInt;
            break;
        case TCode::Fact:
            op = TS::Fact;
            break;
        case TCode::Unary:
            op = in.Op == TExprOp::Sin ? TS::Sin : in.Op == TExprOp::Cos ? TS::Cos : TS::Unary;
            break;
        case TCode::MulSelf:
            op = TS::MulSelf;
            break;
        case TCode::AddC:
        case TCode::AddP:
            operand(TS::AddX);
            break;
        case TCode::SubC:
        case TCode::SubP:
            operand(TS::SubX);
            break;
        case TCode::RSubC:
        case TCode::RSubP:
            operand(TS::RSubX);
            break;
        case TCode::MulC:
        case TCode::MulP:
            operand(TS::MulX);
            break;
        case TCode::DivisionC:
            // A constant divisor that passes the checks passes them at every
            // evaluation.
            operand(std::fabs(in.Value) <= kLargest && std::fabs(in.Value) >= kDomainTolerance
                        ? TS::DivisionOkX
                        : TS::DivisionX);
            break;
        case TCode::DivisionP:
            operand(TS::DivisionX);
            break;
        case TCode::BinaryC:
        case TCode::BinaryP:
            operand(TS::BinaryX);
            break;
        case TCode::AddS:
            pop(TS::AddS);
            break;
        case TCode::SubS:
            pop(TS::SubS);
            break;
        case TCode::MulS:
            pop(TS::MulS);
            break;
        case TCode::DivisionS:
            pop(TS::DivisionS);
            break;
        case TCode::BinaryS:
            pop(TS::BinaryS);
            break;
        }
        s.Entry = (unsigned char)ScalarEntry(op, form);
        s.Inner = op;
        Scalar.push_back(s);
    }
    // A push and load with an operation of the top, followed by an S
    // operation (which takes the value pushed as its left operand): the top
    // need not be pushed.
    const auto isPush = [](unsigned entry) {
        const unsigned form = entry % sfCount;
        return entry < unsigned(TS::AddS) * sfCount && (form == sfFirst || form == sfMemory);
    };
    std::size_t out = 0;
    for (std::size_t i = 0; i < Scalar.size(); ++i) {
        const TScalarInstr& in = Scalar[i];
        if (i + 1 < Scalar.size() && isPush(in.Entry) && in.Inner != TS::FailText &&
            Scalar[i + 1].Entry >= unsigned(TS::AddS) * sfCount) {
            TScalarInstr fused = in;
            fused.Entry = (unsigned char)ScalarEntry(Scalar[i + 1].Inner, 1);
            fused.OuterOp = Scalar[i + 1].Op;
            Scalar[out++] = fused;
            ++i;
            continue;
        }
        Scalar[out++] = in;
    }
    Scalar.resize(out);
    // Two degree sines or cosines one after the other, the later of a value
    // it loads: the first computes both side by side, in the time of one.
    // The later argument is read early (a parameter or a constant does not
    // change while the formula runs), and it is checked again where it
    // stands, so an error is met where it was.
    const auto trig = [](const TScalarInstr& s) { return s.Inner == TS::Sin || s.Inner == TS::Cos; };
    const auto fused = [](const TScalarInstr& s) {
        return s.Entry >= unsigned(TS::AddS) * sfCount && s.Entry % sfCount == 1;
    };
    const auto retag = [&](TScalarInstr& s, TS op) {
        if (!fused(s)) s.Entry = (unsigned char)ScalarEntry(op, s.Entry % sfCount);
        s.Inner = op;
    };
    for (std::size_t i = 0; i < Scalar.size(); ++i) {
        if (!trig(Scalar[i])) continue;
        std::size_t j = i + 1;
        while (j < Scalar.size() && !trig(Scalar[j]))
            ++j;
        if (j == Scalar.size()) break;
        TScalarInstr& later = Scalar[j];
        if (!fused(later) && later.Entry % sfCount == sfNone) continue; // its argument is computed
        TScalarInstr& first = Scalar[i];
        first.OperandConst = later.LoadConst;
        first.OperandIndex = later.LoadIndex;
        first.PairOp = later.Op;
        retag(first, TS::TrigPair);
        retag(later, TS::TrigTaken);
        i = j;
    }
    for (TScalarInstr& s : Scalar) {
        // A constant operand that a double holds exactly.
        if (s.OperandConst) {
            const long double v = ScalarValues[std::size_t(s.OperandIndex)];
            const long double d = double(v);
            TS withDouble = s.Inner;
            switch (s.Inner) {
            case TS::AddX:
                withDouble = TS::AddD;
                break;
            case TS::SubX:
                withDouble = TS::SubD;
                break;
            case TS::RSubX:
                withDouble = TS::RSubD;
                break;
            case TS::MulX:
                withDouble = TS::MulD;
                break;
            case TS::DivisionOkX:
                withDouble = TS::DivisionOkD;
                break;
            default:
                break;
            }
            if (withDouble != s.Inner && std::memcmp(&d, &v, 10) == 0) {
                s.OperandDouble = double(v);
                retag(s, withDouble);
            }
        }
        // A constant loaded that a double holds, times or over a parameter:
        // the double is read instead (the load of the constant is left out).
        const bool loads =
            fused(s) || (s.Entry < unsigned(TS::AddS) * sfCount && s.Entry % sfCount != sfNone);
        if (loads && s.LoadConst && !s.OperandConst && (s.Inner == TS::MulX || s.Inner == TS::DivisionX)) {
            const long double v = ScalarValues[std::size_t(s.LoadIndex)];
            const long double d = double(v);
            if (std::memcmp(&d, &v, 10) == 0) {
                s.OperandDouble = double(v);
                retag(s, s.Inner == TS::MulX ? TS::MulOfD : TS::DivisionOfD);
            }
        }
        if (fused(s)) s.Entry = (unsigned char)FusedEntry(TS(s.Entry / sfCount), s.Inner);
    }
    Factorials = FactorialTable();
    FactorialParts = FactorialPartsTable();
}

namespace {
using TS = TExprProgram::TScalarOp;

// TryFactorial of a finite x with the table at hand: a call would cost the
// values held in registers a store and a load each.
[[gnu::always_inline]] inline long double ScalarFactorial(long double x, const long double* table,
                                                          const TFactorialParts* parts, TEvalError& err) {
    if (x > kLargestFactorial + 0.5L) {
        err = TEvalError::Overflow;
        return 0;
    }
    if (!(x >= 0.5L)) return 1;
    // The integer store rounds in the unit's mode (to nearest, ties to
    // even), as rint does, and a 4-byte integer stored is forwarded to the
    // load after it (the bits of a long double stored are read later).
    int n;
    asm("fistpl %0" : "=m"(n) : "t"(x) : "st");
    if (n < 1) return 1;
    if (n <= kLargestFactorialParts) [[likely]]
        return (long double)parts[n].Hi + parts[n].Lo;
    return table[n];
}

// The later value of a TrigPair: as two doubles, whole (computed apart),
// or none (its argument fails, where it stands).
struct TTrigPending {
    enum : unsigned char { None, Split, Whole } State;
    double Parts[2];
    long double Value;
};

// The two of a TrigPair where an argument is out of the range of
// TrigPairRadiansInRange (or the later one fails: 0 in its place).
[[gnu::noinline, gnu::cold]] long double TrigPairApart(long double a, bool aCos, long double b, bool bCos,
                                                       long double& second) {
    second = bCos ? CosRadians(b) : SinRadians(b);
    return aCos ? CosRadians(a) : SinRadians(a);
}

// Operation op of the scalar form on the top acc, with the operand x() or
// the left operand left (the ones it does not read are never loaded once
// this is inlined, nor is the operand's place worked out). False (and err
// set) for an error.
template <TS op, class TOperand>
[[gnu::always_inline]] inline bool ApplyScalar(TExprOp fn, int index, long double& acc, long double left,
                                               TOperand x, double od, const long double* factorials,
                                               const TFactorialParts* factorialParts, TEvalError& err,
                                               TExprOp pairOp, TTrigPending& pending) {
    switch (op) {
    case TS::Load:
    case TS::FailText:
        return true;
    case TS::Square:
        if (!Finite(acc)) break;
        acc = acc * acc;
        return true;
    case TS::PowerInt:
        if (!Finite(acc)) break;
        acc = TryPowerInt(acc, index, err);
        return err == TEvalError::None;
    case TS::Fact:
        if (!Finite(acc)) break;
        acc = ScalarFactorial(acc, factorials, factorialParts, err);
        return err == TEvalError::None;
    case TS::Unary:
        acc = TryApplyUnary(fn, acc, err);
        return err == TEvalError::None;
    case TS::Sin:
        if (!Finite(acc)) break;
        acc = SinRadians(acc * kPi / 180);
        return true;
    case TS::Cos:
        if (!Finite(acc)) break;
        acc = CosRadians(acc * kPi / 180);
        return true;
    case TS::TrigPair: {
        if (!Finite(acc)) break;
        // A later argument that fails is met where it stands: 0 computed
        // for it here.
        const long double later = x();
        const bool laterOk = Finite(later);
        const long double a = acc * kPi / 180, b = laterOk ? later * kPi / 180 : 0;
        // The state is set before the call, so that nothing is kept across
        // it (b out of the range when the later argument fails).
        if (InTrigPairRange(a) && InTrigPairRange(b)) [[likely]] {
            pending.State = TTrigPending::Split;
            const double aHi = double(a), bHi = double(b);
            acc = TrigPairRadiansInRange(aHi, double(a - aHi), fn == TExprOp::Cos, bHi, double(b - bHi),
                                         pairOp == TExprOp::Cos, pending.Parts);
        } else {
            pending.State = laterOk ? TTrigPending::Whole : TTrigPending::None;
            acc = TrigPairApart(a, fn == TExprOp::Cos, b, pairOp == TExprOp::Cos, pending.Value);
        }
        return true;
    }
    case TS::TrigTaken:
        // The value loaded is the argument checked by the TrigPair.
        if (pending.State == TTrigPending::None) break;
        acc = pending.State == TTrigPending::Split ? (long double)pending.Parts[0] + pending.Parts[1]
                                                   : pending.Value;
        return true;
    case TS::MulSelf:
        acc = acc * acc;
        return true;
    case TS::AddX:
        acc = acc + x();
        return true;
    case TS::SubX:
        acc = acc - x();
        return true;
    case TS::RSubX:
        acc = x() - acc;
        return true;
    case TS::MulX:
        acc = acc * x();
        return true;
    case TS::DivisionOkX:
        if (!Finite(acc)) break;
        acc = acc / x();
        return true;
    case TS::AddD:
        acc = acc + (long double)od;
        return true;
    case TS::SubD:
        acc = acc - (long double)od;
        return true;
    case TS::RSubD:
        acc = (long double)od - acc;
        return true;
    case TS::MulD:
        acc = acc * (long double)od;
        return true;
    case TS::DivisionOkD:
        if (!Finite(acc)) break;
        acc = acc / (long double)od;
        return true;
    case TS::MulOfD:
        acc = (long double)od * x();
        return true;
    case TS::DivisionOfD: {
        const long double b = x();
        if (!Finite(b)) break;
        if (!AboveTolerance(b)) {
            err = TEvalError::NotInOdz;
            return false;
        }
        acc = (long double)od / b;
        return true;
    }
    case TS::DivisionX:
    case TS::DivisionS: {
        const long double a = op == TS::DivisionS ? left : acc;
        const long double b = op == TS::DivisionS ? acc : x();
        if (!Finite(a) || !Finite(b)) break;
        if (!AboveTolerance(b)) {
            err = TEvalError::NotInOdz;
            return false;
        }
        acc = a / b;
        return true;
    }
    case TS::BinaryX:
        acc = TryApplyBinary(fn, acc, x(), err);
        return err == TEvalError::None;
    case TS::AddS:
        acc = left + acc;
        return true;
    case TS::SubS:
        acc = left - acc;
        return true;
    case TS::MulS:
        acc = left * acc;
        return true;
    case TS::BinaryS:
        acc = TryApplyBinary(fn, left, acc, err);
        return err == TEvalError::None;
    }
    err = TEvalError::Overflow;
    return false;
}

} // namespace

[[gnu::always_inline]] inline long double
TExprProgram::ExecuteScalar(const long double* vals, TEvalError& error, int& text) const noexcept {
    long double mem[kScalarLocal];
    const long double* consts = ScalarValues.data();
    // The top, and the value below it.
    // Each is set before it is read (the first instruction loads a value):
    // zeros that are not known as such, so that no constant is kept for
    // them in memory.
    long double acc, first;
    asm("fldz" : "=t"(acc));
    asm("fldz" : "=t"(first));
    TTrigPending pending; // set by a TrigPair before its TrigTaken reads it
    const long double* factorials = Factorials;
    const TFactorialParts* factorialParts = FactorialParts;
    TEvalError err = TEvalError::None;
    for (const TScalarInstr& in : Scalar) {
        const auto load = [&] { return in.LoadConst ? consts[in.LoadIndex] : vals[in.LoadIndex]; };
        const auto x = [&] { return in.OperandConst ? consts[in.OperandIndex] : vals[in.OperandIndex]; };
        // The forms of an operation of the top, of one of the two top
        // values, and of the two fused.
#define LP_SCALAR_APPLY(OP, FN, INDEX, ACC, LEFT)                                                            \
    if (!ApplyScalar<TS::OP>(FN, INDEX, ACC, LEFT, x, in.OperandDouble, factorials, factorialParts, err,     \
                             in.PairOp, pending))                                                            \
        goto failed;
#define LP_SCALAR_TOP(OP)                                                                                    \
    case ScalarEntry(TS::OP, sfNone):                                                                        \
        LP_SCALAR_APPLY(OP, in.Op, in.Index, acc, 0)                                                         \
        break;                                                                                               \
    case ScalarEntry(TS::OP, sfLoad):                                                                        \
        acc = load();                                                                                        \
        LP_SCALAR_APPLY(OP, in.Op, in.Index, acc, 0)                                                         \
        /* Nothing is below the top: first is set anew after a call, not kept. */                            \
        if constexpr (TS::OP == TS::TrigPair) asm("fldz" : "=t"(first));                                     \
        break;                                                                                               \
    case ScalarEntry(TS::OP, sfFirst):                                                                       \
        first = acc;                                                                                         \
        acc = load();                                                                                        \
        LP_SCALAR_APPLY(OP, in.Op, in.Index, acc, 0)                                                         \
        break;                                                                                               \
    case ScalarEntry(TS::OP, sfMemory):                                                                      \
        mem[in.Slot] = acc;                                                                                  \
        acc = load();                                                                                        \
        LP_SCALAR_APPLY(OP, in.Op, in.Index, acc, 0)                                                         \
        break;
#define LP_SCALAR_FUSED(OUTER, INNER)                                                                        \
    case FusedEntry(TS::OUTER, TS::INNER): {                                                                 \
        long double v = load();                                                                              \
        LP_SCALAR_APPLY(INNER, in.Op, in.Index, v, 0)                                                        \
        const long double left = acc;                                                                        \
        acc = v;                                                                                             \
        LP_SCALAR_APPLY(OUTER, in.OuterOp, 0, acc, left)                                                     \
        break;                                                                                               \
    }
#define LP_SCALAR_TWO(OP)                                                                                    \
    case ScalarEntry(TS::OP, 0):                                                                             \
        LP_SCALAR_APPLY(OP, in.Op, in.Index, acc, first)                                                     \
        break;                                                                                               \
    case ScalarEntry(TS::OP, sfMemory):                                                                      \
        LP_SCALAR_APPLY(OP, in.Op, in.Index, acc, mem[in.Slot])                                              \
        break;                                                                                               \
        LP_SCALAR_FUSED(OP, Load)                                                                            \
        LP_SCALAR_FUSED(OP, Square)                                                                          \
        LP_SCALAR_FUSED(OP, PowerInt)                                                                        \
        LP_SCALAR_FUSED(OP, Fact)                                                                            \
        LP_SCALAR_FUSED(OP, Unary)                                                                           \
        LP_SCALAR_FUSED(OP, Sin)                                                                             \
        LP_SCALAR_FUSED(OP, Cos)                                                                             \
        LP_SCALAR_FUSED(OP, TrigPair)                                                                        \
        LP_SCALAR_FUSED(OP, TrigTaken)                                                                       \
        LP_SCALAR_FUSED(OP, MulSelf)                                                                         \
        LP_SCALAR_FUSED(OP, AddX)                                                                            \
        LP_SCALAR_FUSED(OP, SubX)                                                                            \
        LP_SCALAR_FUSED(OP, RSubX)                                                                           \
        LP_SCALAR_FUSED(OP, MulX)                                                                            \
        LP_SCALAR_FUSED(OP, DivisionX)                                                                       \
        LP_SCALAR_FUSED(OP, DivisionOkX)                                                                     \
        LP_SCALAR_FUSED(OP, BinaryX)                                                                         \
        LP_SCALAR_FUSED(OP, AddD)                                                                            \
        LP_SCALAR_FUSED(OP, SubD)                                                                            \
        LP_SCALAR_FUSED(OP, RSubD)                                                                           \
        LP_SCALAR_FUSED(OP, MulD)                                                                            \
        LP_SCALAR_FUSED(OP, DivisionOkD)                                                                     \
        LP_SCALAR_FUSED(OP, MulOfD)                                                                          \
        LP_SCALAR_FUSED(OP, DivisionOfD)
        switch (in.Entry) {
        case ScalarEntry(TS::FailText, sfNone):
            error = in.Error;
            text = in.Index;
            return 0;
            LP_SCALAR_TOP(Load)
            LP_SCALAR_TOP(Square)
            LP_SCALAR_TOP(PowerInt)
            LP_SCALAR_TOP(Fact)
            LP_SCALAR_TOP(Unary)
            LP_SCALAR_TOP(Sin)
            LP_SCALAR_TOP(Cos)
            LP_SCALAR_TOP(TrigPair)
            LP_SCALAR_TOP(TrigTaken)
            LP_SCALAR_TOP(MulSelf)
            LP_SCALAR_TOP(AddX)
            LP_SCALAR_TOP(SubX)
            LP_SCALAR_TOP(RSubX)
            LP_SCALAR_TOP(MulX)
            LP_SCALAR_TOP(DivisionX)
            LP_SCALAR_TOP(DivisionOkX)
            LP_SCALAR_TOP(BinaryX)
            LP_SCALAR_TOP(AddD)
            LP_SCALAR_TOP(SubD)
            LP_SCALAR_TOP(RSubD)
            LP_SCALAR_TOP(MulD)
            LP_SCALAR_TOP(DivisionOkD)
            LP_SCALAR_TOP(MulOfD)
            LP_SCALAR_TOP(DivisionOfD)
            LP_SCALAR_TWO(AddS)
            LP_SCALAR_TWO(SubS)
            LP_SCALAR_TWO(MulS)
            LP_SCALAR_TWO(DivisionS)
            LP_SCALAR_TWO(BinaryS)
        default:
            __builtin_unreachable();
        }
#undef LP_SCALAR_APPLY
#undef LP_SCALAR_TOP
#undef LP_SCALAR_FUSED
#undef LP_SCALAR_TWO
    }
    if (Finite(acc)) [[likely]]
        return acc;
    err = TEvalError::Overflow;
failed:
    error = err;
    return 0;
}

long double TExprProgram::ComputeCode(const std::vector<long double>& values, TEvalError& error,
                                      int& text) const noexcept {
    if (values.size() >= std::size_t(ParamLimit) && ScalarMemory <= kScalarLocal) [[likely]]
        return ExecuteScalar(values.data(), error, text);
    return ComputePadded(values, error, text);
}

long double TExprProgram::ComputePadded(const std::vector<long double>& values, TEvalError& error,
                                        int& text) const noexcept {
    // Parameters past the end of the value array read as 1.
    std::vector<long double> padded(std::max(values.size(), std::size_t(ParamLimit)), 1.0L);
    std::copy(values.begin(), values.end(), padded.begin());
    if (ScalarMemory > kScalarLocal) return Execute(padded.data(), error, text);
    return ComputeCode(padded, error, text);
}

long double TExprProgram::Execute(const long double* vals, TEvalError& error, int& text) const noexcept {
    // The top of the stack lives in acc; the entries below it in st.
    long double local[64];
    std::vector<long double> stackStore;
    long double* st = local;
    if (StackSize > 64) {
        stackStore.resize(std::size_t(StackSize));
        st = stackStore.data();
    }
    TEvalError err = TEvalError::None;
    int sp = 0;
    long double acc = 0;
    for (const TInstr& in : Code) {
        if (in.Load != ldNone) {
            st[sp++] = acc;
            acc = in.Load == ldParam ? vals[in.LoadIndex] : in.Value;
        }
        switch (in.Code) {
        case TCode::PushConst:
            st[sp++] = acc;
            acc = in.Value;
            break;
        case TCode::PushParam:
            st[sp++] = acc;
            acc = vals[in.Index];
            break;
        case TCode::PushZero:
            st[sp++] = acc;
            acc = 0;
            break;
        case TCode::FailText:
            error = in.Error;
            text = in.Index;
            return 0;
        case TCode::Square:
            if (!IsFinite(acc, err)) goto failed;
            acc = acc * acc;
            break;
        case TCode::PowerInt:
            if (!IsFinite(acc, err)) goto failed;
            acc = TryPowerInt(acc, in.Index, err);
            if (err != TEvalError::None) goto failed;
            break;
        case TCode::Fact:
            if (!IsFinite(acc, err)) goto failed;
            acc = TryFactorial(acc, err);
            if (err != TEvalError::None) goto failed;
            break;
        case TCode::Unary:
            acc = TryApplyUnary(in.Op, acc, err);
            if (err != TEvalError::None) goto failed;
            break;
        case TCode::AddS:
            acc = st[--sp] + acc;
            break;
        case TCode::AddC:
            acc += in.Value;
            break;
        case TCode::AddP:
            acc += vals[in.Index];
            break;
        case TCode::SubS:
            acc = st[--sp] - acc;
            break;
        case TCode::SubC:
            acc -= in.Value;
            break;
        case TCode::SubP:
            acc -= vals[in.Index];
            break;
        case TCode::RSubC:
            acc = in.Value - acc;
            break;
        case TCode::RSubP:
            acc = vals[in.Index] - acc;
            break;
        case TCode::MulSelf:
            acc = acc * acc;
            break;
        case TCode::MulS:
            acc = st[--sp] * acc;
            break;
        case TCode::MulC:
            acc *= in.Value;
            break;
        case TCode::MulP:
            acc *= vals[in.Index];
            break;
        case TCode::DivisionS:
        case TCode::DivisionC:
        case TCode::DivisionP: {
            // Every fraction of a formula: inline.
            const long double a = in.Code == TCode::DivisionS ? st[--sp] : acc;
            const long double b = in.Code == TCode::DivisionS   ? acc
                                  : in.Code == TCode::DivisionC ? in.Value
                                                                : vals[in.Index];
            if (!IsFinite(a, err) || !IsFinite(b, err)) goto failed;
            if (!(std::fabs(b) >= kDomainTolerance)) {
                err = TEvalError::NotInOdz;
                goto failed;
            }
            acc = a / b;
            break;
        }
        case TCode::BinaryS:
        case TCode::BinaryC:
        case TCode::BinaryP: {
            long double a = acc, b;
            if (in.Code == TCode::BinaryS) {
                a = st[--sp];
                b = acc;
            } else {
                b = in.Code == TCode::BinaryC ? in.Value : vals[in.Index];
            }
            acc = TryApplyBinary(in.Op, a, b, err);
            if (err != TEvalError::None) goto failed;
            break;
        }
        }
    }
    if (!IsFinite(acc, err)) goto failed;
    return acc;
failed:
    error = err;
    return 0;
}

void TExprProgram::EvaluateBlock(const TExprBlockParams& params, int lanes,
                                 TExprResult* results) const noexcept {
    TResultSink sink{results};
    EvaluateBlockTo(params, lanes, sink);
}

void TExprProgram::EvaluateBlock(const TExprBlockParams& params, int lanes, double* values,
                                 long double largest, double failed) const noexcept {
    TDoubleSink sink{values, largest, failed};
    EvaluateBlockTo(params, lanes, sink);
}

template <class TSink>
void TExprProgram::EvaluateBlockTo(const TExprBlockParams& params, int lanes, TSink& sink) const noexcept {
    const std::size_t n = std::size_t(std::clamp(lanes, 0, kBlockLanes));
    if (n == 0) return;
    if (FConstant || Code.empty()) {
        for (std::size_t j = 0; j < n; ++j)
            sink.Put(j, ConstantValue, TEvalError::None, -1);
        return;
    }
    // The stack by levels, each holding one value per outcome; the top is
    // the last level in use.
    constexpr int kLocalLevels = 8;
    if (StackSize <= kLocalLevels) {
        long double levels[kLocalLevels * kBlockLanes];
        ExecuteBlock(params, int(n), sink, levels);
    } else {
        std::vector<long double> levels(std::size_t(StackSize) * kBlockLanes);
        ExecuteBlock(params, int(n), sink, levels.data());
    }
}

template <class TSink>
void TExprProgram::ExecuteBlock(const TExprBlockParams& params, int lanes, TSink& sink,
                                long double* levels) const noexcept {
    const std::size_t n = std::size_t(lanes);
    // Calls f with the reader of parameter p.
    const auto withParam = [&](int p, auto&& f) {
        if (std::size_t(p) >= params.Count)
            f(TFromScalar{1.0L});
        else if (const double* c = params.Columns[p])
            f(TFromColumn{c});
        else
            f(TFromScalar{params.Scalars[p]});
    };
    const auto level = [&](int k) { return levels + std::size_t(k) * kBlockLanes; };
    // The first error of each outcome; a failed one goes on with 0 in place
    // of its values, so that no infinity or NaN slows the rest.
    TEvalError errors[kBlockLanes];
    std::fill(errors, errors + n, TEvalError::None);
    int failText = -1; // the text of a FailText that ended the outcomes left
    int live = lanes;
    const auto fail = [&](std::size_t j, TEvalError e) {
        if (errors[j] == TEvalError::None) {
            errors[j] = e;
            --live;
        }
    };
    // The value of parameter p for outcome j.
    const auto param = [&](int p, std::size_t j) -> long double {
        if (std::size_t(p) >= params.Count) return 1.0L;
        const double* c = params.Columns[p];
        return c ? (long double)c[j] : params.Scalars[p];
    };
    // A constant operand: two doubles load faster than a long double.
    // A zero low part is added as -0, which keeps the sign of a zero value
    // (-0 + +0 would be +0).
    const auto constant = [](const TInstr& c) -> long double {
        return c.ValueSplit ? (long double)c.ValueHi + (c.ValueLo == 0 ? -0.0 : c.ValueLo) : c.Value;
    };
    // Runs the chain of `run` instructions from i as a fast chain when it is
    // one (at most two operations the fast chains take, each operand a
    // column or a value held as two doubles): false when it is not.
    const auto fast = [&](std::size_t i, std::size_t run, TChainEnd end, long double* out) {
        if (run > 3) return false;
        TFastChain c;
        // Operand y: the column of parameter p, or `value` (that of p when
        // isParam), false when it is no two doubles.
        const auto operand = [&](TLaneOperand& y, bool isParam, int p, long double value) {
            if (isParam) {
                if (std::size_t(p) < params.Count && params.Columns[p]) {
                    y.Hi = params.Columns[p];
                    y.Mask = ~std::size_t(0);
                    y.Lo = -0.0;
                    return true;
                }
                value = std::size_t(p) >= params.Count ? 1.0L : params.Scalars[p];
            }
            const double hi = double(value);
            if (!std::isfinite(hi)) return false;
            const double lo = double(value - hi);
            if ((long double)hi + lo != value) return false;
            y.Own = hi;
            y.Hi = &y.Own;
            y.Mask = 0;
            y.Lo = lo == 0 ? -0.0 : lo;
            return true;
        };
        const TInstr& first = Code[i];
        c.FromLevel = first.Load == ldNone;
        if (first.Load != ldNone &&
            !operand(c.Head, first.Load == ldParam, first.LoadIndex, first.Load == ldConst ? first.Value : 0))
            return false;
        int kinds[3] = {-1, -1, -1};
        for (std::size_t k = 0; k < run; ++k) {
            const TInstr& op = Code[i + k];
            TLaneOperand& y = c.Ops[k];
            switch (op.Code) {
            case TCode::AddC:
            case TCode::SubC:
            case TCode::RSubC:
            case TCode::MulC:
            case TCode::AddP:
            case TCode::SubP:
            case TCode::RSubP:
            case TCode::MulP: {
                const bool isParam = op.Code == TCode::AddP || op.Code == TCode::SubP ||
                                     op.Code == TCode::RSubP || op.Code == TCode::MulP;
                if (!operand(y, isParam, op.Index, op.Value)) return false;
                kinds[k] = op.Code == TCode::AddC || op.Code == TCode::AddP   ? fkAdd
                           : op.Code == TCode::SubC || op.Code == TCode::SubP ? fkSub
                           : op.Code == TCode::MulC || op.Code == TCode::MulP ? fkMul
                                                                              : fkRSub;
                break;
            }
            case TCode::Unary:
                if (op.Op != TExprOp::Abs && op.Op != TExprOp::Neg) return false;
                kinds[k] = op.Op == TExprOp::Abs ? fkAbs : fkNeg;
                break;
            case TCode::DivisionC:
            case TCode::BinaryC: {
                // A constant that passes the checks leaves only the value's.
                const long double d = op.Value;
                if (!Finite(d) || (op.Op == TExprOp::Div ? d == 0 : !(std::fabs(d) >= kDomainTolerance)))
                    return false;
                long double inverse = 0;
                if (PowerOfTwoInverse(d, inverse) && operand(y, false, 0, inverse)) {
                    kinds[k] = fkScaled;
                } else {
                    if (!operand(y, false, 0, d)) return false;
                    kinds[k] = fkDivided;
                }
                break;
            }
            default:
                return false;
            }
        }
        c.Lanes = n;
        c.Level = out;
        c.End = end;
        c.Errors = errors;
        c.Live = &live;
        // A third operation is + - or * alone.
        if (kinds[2] > fkMul) return false;
        c.Third = kinds[2];
        kFastChains<TSink>[std::size_t((kinds[0] + 1) * (fkKinds + 1) + kinds[1] + 1)](c, sink);
        return true;
    };
    int sp = 0;
    for (std::size_t i = 0; i < Code.size(); ++i) {
        const TInstr& in = Code[i];
        // A run of operations on the top alone runs each outcome through
        // all of them with its value held in a register (a long double
        // stored and loaded again costs more than most operations); a run
        // that ends the code writes the results, and one followed by a
        // degree sine or cosine of its value (or a sine or cosine alone)
        // ends in the conversion to radians, the function then taking the
        // whole level.
        const std::size_t run = ChainLength(i);
        const bool trig = i + run < Code.size() && Code[i + run].Code == TCode::Unary &&
                          DegreeTrig(Code[i + run].Op) && (run == 0 || Code[i + run].Load == ldNone);
        if (trig || run >= 2 || (run == 1 && i + 1 == Code.size())) {
            const bool last = !trig && i + run == Code.size();
            long double* out = in.Load != ldNone ? level(sp++) : sp > 0 ? level(sp - 1) : levels;
            // A chain of three whose third operation is no + - or * goes on
            // from its level after two operations (a longer one runs faster
            // through the general loop than in pieces).
            const bool done = fast(i, run, trig ? ceTrig : last ? cePut : ceStore, out);
            if (!done && run == 3 && fast(i, 2, ceStore, out)) {
                ++i;
                continue;
            }
            if (!done) {
                for (std::size_t j = 0; j < n; ++j) {
                    long double v = in.Load == ldParam   ? param(in.LoadIndex, j)
                                    : in.Load == ldConst ? in.Value
                                                         : out[j];
                    for (std::size_t m = i; m < i + run; ++m) {
                        const TInstr& c = Code[m];
                        switch (c.Code) {
                        case TCode::AddC:
                            v = v + constant(c);
                            break;
                        case TCode::AddP:
                            v = v + param(c.Index, j);
                            break;
                        case TCode::SubC:
                            v = v - constant(c);
                            break;
                        case TCode::SubP:
                            v = v - param(c.Index, j);
                            break;
                        case TCode::RSubC:
                            v = constant(c) - v;
                            break;
                        case TCode::RSubP:
                            v = param(c.Index, j) - v;
                            break;
                        case TCode::MulC:
                            v = v * constant(c);
                            break;
                        case TCode::MulP:
                            v = v * param(c.Index, j);
                            break;
                        case TCode::MulSelf:
                            v = v * v;
                            break;
                        case TCode::Square:
                            if (!Finite(v)) [[unlikely]] {
                                fail(j, TEvalError::Overflow);
                                v = 0;
                            } else {
                                v = v * v;
                            }
                            break;
                        case TCode::Unary:
                            if (!Finite(v)) [[unlikely]] {
                                fail(j, TEvalError::Overflow);
                                v = 0;
                            } else {
                                v = c.Op == TExprOp::Neg ? -v : c.Op == TExprOp::Abs ? std::fabs(v) : v;
                            }
                            break;
                        default: { // a fraction or "/" over a constant or a parameter
                            const bool byParam = c.Code == TCode::DivisionP || c.Code == TCode::BinaryP;
                            const long double y = byParam ? param(c.Index, j) : constant(c);
                            if (!Finite(v) || !Finite(y)) [[unlikely]] {
                                fail(j, TEvalError::Overflow);
                                v = 0;
                            } else if (c.Op == TExprOp::Div ? y == 0 : !(std::fabs(y) >= kDomainTolerance))
                                [[unlikely]] {
                                fail(j, c.Op == TExprOp::Div ? TEvalError::DivisionByZero
                                                             : TEvalError::NotInOdz);
                                v = 0;
                            } else {
                                v = v / y;
                            }
                            break;
                        }
                        }
                    }
                    if (trig) {
                        // As UnaryBlock converts its operand.
                        if (!Finite(v)) [[unlikely]] {
                            fail(j, TEvalError::Overflow);
                            v = 0;
                        } else {
                            v = v * kPi / 180;
                        }
                        out[j] = v;
                    } else if (!last) {
                        out[j] = v;
                    } else {
                        // A failed text ends every outcome before a chain.
                        sink.Put(j, v, errors[j], -1);
                    }
                }
            }
            if (last) return;
            if (trig) {
                if (Code[i + run].Op == TExprOp::Sin)
                    SinRadiansBlock(out, n);
                else
                    CosRadiansBlock(out, n);
                i += run;
                if (live == 0) break;
                continue;
            }
            i += run - 1;
            continue;
        }
        // The operation reads src (its joined load, or the top) and writes dst.
        long double* dst = in.Load != ldNone ? level(sp++) : sp > 0 ? level(sp - 1) : levels;
        const auto withSrc = [&](auto&& f) {
            if (in.Load == ldParam)
                withParam(in.LoadIndex, f);
            else if (in.Load == ldConst)
                f(TFromScalar{in.Value});
            else
                f(TFromLevel{dst});
        };
        // Calls f with the readers of the two operands of a binary
        // operation, and sets dst to the level it writes.
        const auto withOperands = [&](TCode stack, TCode param, auto&& f) {
            if (in.Code == stack && stack != TCode::RSubC) {
                dst = level(sp - 2);
                --sp;
                f(TFromLevel{dst}, TFromLevel{level(sp)});
            } else if (in.Code == param) {
                withSrc([&](auto a) { withParam(in.Index, [&](auto b) { f(a, b); }); });
            } else {
                withSrc([&](auto a) { f(a, TFromScalar{in.Value}); });
            }
        };
        switch (in.Code) {
        case TCode::PushConst:
            dst = level(sp++);
            std::fill(dst, dst + n, in.Value);
            break;
        case TCode::PushParam:
            dst = level(sp++);
            withParam(in.Index, [&](auto a) {
                for (std::size_t j = 0; j < n; ++j)
                    dst[j] = a(j);
            });
            break;
        case TCode::PushZero:
            dst = level(sp++);
            std::fill(dst, dst + n, 0.0L);
            break;
        case TCode::FailText:
            for (std::size_t j = 0; j < n; ++j)
                if (errors[j] == TEvalError::None) errors[j] = in.Error;
            failText = in.Index;
            live = 0;
            break;
        case TCode::Square:
        case TCode::MulSelf:
            withSrc([&](auto a) {
                for (std::size_t j = 0; j < n; ++j) {
                    const long double v = a(j);
                    if (in.Code == TCode::Square && !Finite(v)) [[unlikely]] {
                        fail(j, TEvalError::Overflow);
                        dst[j] = 0;
                        continue;
                    }
                    dst[j] = v * v;
                }
            });
            break;
        case TCode::PowerInt:
        case TCode::Fact:
            withSrc([&](auto a) {
                for (std::size_t j = 0; j < n; ++j) {
                    TEvalError err = TEvalError::None;
                    const long double v = a(j);
                    if (!Finite(v))
                        err = TEvalError::Overflow;
                    else
                        dst[j] =
                            in.Code == TCode::Fact ? TryFactorial(v, err) : TryPowerInt(v, in.Index, err);
                    if (err != TEvalError::None) [[unlikely]] {
                        fail(j, err);
                        dst[j] = 0;
                    }
                }
            });
            break;
        case TCode::Unary:
            withSrc([&](auto a) { UnaryBlock(in.Op, a, dst, n, fail); });
            break;
        case TCode::AddS:
        case TCode::AddC:
        case TCode::AddP:
            withOperands(TCode::AddS, TCode::AddP, [&](auto a, auto b) {
                for (std::size_t j = 0; j < n; ++j)
                    dst[j] = a(j) + b(j);
            });
            break;
        case TCode::SubS:
        case TCode::SubC:
        case TCode::SubP:
            withOperands(TCode::SubS, TCode::SubP, [&](auto a, auto b) {
                for (std::size_t j = 0; j < n; ++j)
                    dst[j] = a(j) - b(j);
            });
            break;
        case TCode::RSubC:
        case TCode::RSubP:
            // No stack form: RSubC stands for none.
            withOperands(TCode::RSubC, TCode::RSubP, [&](auto a, auto b) {
                for (std::size_t j = 0; j < n; ++j)
                    dst[j] = b(j) - a(j);
            });
            break;
        case TCode::MulS:
        case TCode::MulC:
        case TCode::MulP:
            withOperands(TCode::MulS, TCode::MulP, [&](auto a, auto b) {
                for (std::size_t j = 0; j < n; ++j)
                    dst[j] = a(j) * b(j);
            });
            break;
        case TCode::DivisionS:
        case TCode::DivisionC:
        case TCode::DivisionP:
            // Every fraction of a formula: inline.
            withOperands(TCode::DivisionS, TCode::DivisionP, [&](auto a, auto b) {
                for (std::size_t j = 0; j < n; ++j) {
                    const long double x = a(j), y = b(j);
                    if (!Finite(x) || !Finite(y)) [[unlikely]] {
                        fail(j, TEvalError::Overflow);
                        dst[j] = 0;
                    } else if (!(std::fabs(y) >= kDomainTolerance)) [[unlikely]] {
                        fail(j, TEvalError::NotInOdz);
                        dst[j] = 0;
                    } else {
                        dst[j] = x / y;
                    }
                }
            });
            break;
        case TCode::BinaryS:
        case TCode::BinaryC:
        case TCode::BinaryP:
            withOperands(TCode::BinaryS, TCode::BinaryP, [&](auto a, auto b) {
                if (in.Op == TExprOp::Div) {
                    // "/", inline: as TryApplyBinary divides.
                    for (std::size_t j = 0; j < n; ++j) {
                        const long double x = a(j), y = b(j);
                        if (!Finite(x) || !Finite(y)) [[unlikely]] {
                            fail(j, TEvalError::Overflow);
                            dst[j] = 0;
                        } else if (y == 0) [[unlikely]] {
                            fail(j, TEvalError::DivisionByZero);
                            dst[j] = 0;
                        } else {
                            dst[j] = x / y;
                        }
                    }
                    return;
                }
                for (std::size_t j = 0; j < n; ++j) {
                    TEvalError err = TEvalError::None;
                    dst[j] = TryApplyBinary(in.Op, a(j), b(j), err);
                    if (err != TEvalError::None) [[unlikely]] {
                        fail(j, err);
                        dst[j] = 0;
                    }
                }
            });
            break;
        }
        if (live == 0) break;
    }
    const long double* top = level(sp - 1);
    for (std::size_t j = 0; j < n; ++j) {
        const TEvalError e = errors[j];
        sink.Put(j, live == 0 ? 0.0L : top[j], e,
                 e == TEvalError::BadNumber || e == TEvalError::UnknownParameter ? failText : -1);
    }
}

// Instructions from i on that a chain takes: operations on the top alone
// with no call, the first of them loading its operand or not, the rest
// not.
std::size_t TExprProgram::ChainLength(std::size_t i) const {
    std::size_t k = i;
    for (; k < Code.size(); ++k) {
        const TInstr& c = Code[k];
        if (k > i && c.Load != ldNone) break;
        bool simple = false;
        switch (c.Code) {
        case TCode::AddC:
        case TCode::AddP:
        case TCode::SubC:
        case TCode::SubP:
        case TCode::RSubC:
        case TCode::RSubP:
        case TCode::MulC:
        case TCode::MulP:
        case TCode::MulSelf:
        case TCode::Square:
        case TCode::DivisionC:
        case TCode::DivisionP:
            simple = true;
            break;
        case TCode::Unary:
            simple = c.Op == TExprOp::Neg || c.Op == TExprOp::Plus || c.Op == TExprOp::Abs;
            break;
        case TCode::BinaryC:
        case TCode::BinaryP:
            simple = c.Op == TExprOp::Div;
            break;
        default:
            break;
        }
        if (!simple) break;
    }
    return k - i;
}

long double TExprProgram::RunCode(const std::vector<long double>& values) const {
    TEvalError error = TEvalError::None;
    int text = -1;
    const long double v = values.size() >= std::size_t(ParamLimit) && ScalarMemory <= kScalarLocal
                              ? ExecuteScalar(values.data(), error, text)
                              : ComputePadded(values, error, text);
    if (error != TEvalError::None) [[unlikely]]
        Raise({0, error, text});
    return v;
}

void TExprProgram::Raise(const TExprResult& failed) const {
    RaiseEvalError(failed.Error, failed.Text >= 0 ? Texts[std::size_t(failed.Text)] : std::string());
    throw EFormulaError(fmsg::Overflow); // not reached: a failed result has an error
}
