#include "ExprProgram.h"

#include "ExprTokenizer.h"
#include "FormulaError.h"

#include <algorithm>
#include <cmath>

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

const TFusedCodes& FusedCodes(TExprOp op) {
    for (const auto& f : kFused)
        if (f.Op == op) return f;
    return kChecked;
}
} // namespace

void TExprProgram::Clear() {
    Code.clear();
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
    for (const TInstr& in : Code)
        if (in.Code == TCode::PushParam || in.Code == TCode::AddP || in.Code == TCode::SubP ||
            in.Code == TCode::RSubP || in.Code == TCode::MulP || in.Code == TCode::DivisionP ||
            in.Code == TCode::BinaryP)
            ParamLimit = std::max(ParamLimit, in.Index + 1);
    // A formula of constants alone is its folded value.
    FConstant = Code.size() == 1 && Code[0].Code == TCode::PushConst && std::fabs(Code[0].Value) <= kLargest;
    ConstantValue = FConstant ? Code[0].Value : 0;
    Folded = Code.size();
    JoinLoads();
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
            TInstr joined = Code[i + 1];
            if (in.Code == TCode::PushParam) {
                joined.Load = ldParam;
                joined.LoadIndex = in.Index;
            } else {
                joined.Load = ldConst;
                joined.Value = in.Value;
            }
            Code[out++] = joined;
            ++i;
            continue;
        }
        Code[out++] = in;
    }
    Code.resize(out);
}

int TExprProgram::Depth(const TExprNode& node) const {
    if (node.Op == TExprOp::Const || node.Op == TExprOp::Param || node.Op == TExprOp::Marker) return 1;
    const int l = node.Left ? Depth(*node.Left) : 0;
    const int r = node.Right ? Depth(*node.Right) : 0;
    return std::max(l, r + 1);
}

void TExprProgram::Emit(const TExprNode& node) {
    TInstr in{TCode::PushConst, node.Op};
    switch (node.Op) {
    case TExprOp::Const:
        if (node.BadNumber) {
            in.Code = TCode::FailText;
            in.Error = TEvalError::BadNumber;
            in.Index = int(Texts.size());
            Texts.emplace_back(node.Text);
        } else {
            in.Value = node.Value;
        }
        Code.push_back(in);
        return;
    case TExprOp::Param:
        if (node.ParamIndex < 0) {
            in.Code = TCode::FailText;
            in.Error = TEvalError::UnknownParameter;
            in.Index = int(Texts.size());
            Texts.emplace_back(node.Text);
        } else {
            in.Code = TCode::PushParam;
            in.Index = node.ParamIndex;
        }
        Code.push_back(in);
        return;
    case TExprOp::Marker:
        in.Code = TCode::PushZero;
        Code.push_back(in);
        return;
    default:
        break;
    }
    const std::size_t left = Code.size();
    Emit(*node.Left);
    if (node.Kind == lkUnary) {
        in.Code = node.Op == TExprOp::Fact ? TCode::Fact : TCode::Unary;
        Code.push_back(in);
        FoldTail();
        return;
    }
    EmitBinary(node, left);
}

void TExprProgram::EmitBinary(const TExprNode& node, std::size_t left) {
    if (node.Op == TExprOp::Mul && SameTree(node.Left, node.Right)) {
        // Evaluated twice it gives the same value (or the same first error).
        Code.push_back({TCode::MulSelf, node.Op});
        FoldTail();
        return;
    }
    const std::size_t start = Code.size();
    Emit(*node.Right);
    TInstr in{TCode::BinaryS, node.Op};
    const TFusedCodes& codes = FusedCodes(node.Op);
    in.Code = codes.Stack;
    // A right operand of one instruction that is a value is read in place.
    if (Code.size() == start + 1 &&
        (Code.back().Code == TCode::PushConst || Code.back().Code == TCode::PushParam)) {
        const TInstr right = Code.back();
        Code.pop_back();
        if (right.Code == TCode::PushConst && node.Op == TExprOp::Power &&
            right.Value == std::trunc(right.Value) && std::fabs(right.Value) <= 2147483647.0L) {
            in.Index = int(right.Value);
            in.Code = in.Index == 2 ? TCode::Square : TCode::PowerInt;
        } else if (right.Code == TCode::PushConst) {
            in.Code = codes.Const;
            in.Value = right.Value;
        } else {
            in.Code = codes.Param;
            in.Index = right.Index;
        }
    } else if (start == left + 1 &&
               (Code[left].Code == TCode::PushConst || Code[left].Code == TCode::PushParam) &&
               (node.Op == TExprOp::Add || node.Op == TExprOp::Mul || node.Op == TExprOp::Sub)) {
        // A left operand that is a value is read after the right one instead
        // of waiting on the stack: + and * give the same bits either way, a
        // subtraction is reversed, and a value raises no error whose order
        // could change.
        const TInstr value = Code[left];
        Code.erase(Code.begin() + std::ptrdiff_t(left));
        const bool isConst = value.Code == TCode::PushConst;
        if (node.Op == TExprOp::Sub)
            in.Code = isConst ? TCode::RSubC : TCode::RSubP;
        else
            in.Code = isConst ? codes.Const : codes.Param;
        in.Value = value.Value;
        in.Index = value.Index;
    }
    Code.push_back(in);
    FoldTail();
}

// A constant followed by an operation on it alone (a unary one, or a binary
// one with a constant fused) becomes the constant value, when it computes
// without error.
bool TExprProgram::FoldTail() {
    if (Code.size() < 2) return false;
    const TInstr& op = Code.back();
    const TInstr& arg = Code[Code.size() - 2];
    if (arg.Code != TCode::PushConst) return false;
    TEvalError err = TEvalError::None;
    long double v = 0;
    switch (op.Code) {
    case TCode::Unary:
    case TCode::Fact:
        v = TryApplyUnary(op.Op, arg.Value, err);
        break;
    case TCode::Square:
    case TCode::PowerInt:
        if (!IsFinite(arg.Value, err)) break;
        v = op.Code == TCode::Square ? arg.Value * arg.Value : TryPowerInt(arg.Value, op.Index, err);
        break;
    case TCode::AddC:
    case TCode::SubC:
    case TCode::MulC:
    case TCode::DivisionC:
    case TCode::BinaryC:
        v = TryApplyBinary(op.Op, arg.Value, op.Value, err);
        break;
    case TCode::RSubC:
        v = op.Value - arg.Value;
        break;
    case TCode::MulSelf:
        v = arg.Value * arg.Value;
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

long double TExprProgram::ComputeCode(const std::vector<long double>& values, TEvalError& error,
                                      int& text) const noexcept {
    if (values.size() >= std::size_t(ParamLimit)) [[likely]]
        return Execute(values.data(), error, text);
    return ComputePadded(values, error, text);
}

long double TExprProgram::ComputePadded(const std::vector<long double>& values, TEvalError& error,
                                        int& text) const noexcept {
    // Parameters past the end of the value array read as 1.
    std::vector<long double> padded(std::size_t(ParamLimit), 1.0L);
    std::copy(values.begin(), values.end(), padded.begin());
    return Execute(padded.data(), error, text);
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

long double TExprProgram::RunCode(const std::vector<long double>& values) const {
    TEvalError error = TEvalError::None;
    int text = -1;
    const long double v = ComputeCode(values, error, text);
    if (error != TEvalError::None) [[unlikely]]
        Raise({0, error, text});
    return v;
}

void TExprProgram::Raise(const TExprResult& failed) const {
    RaiseEvalError(failed.Error, failed.Text >= 0 ? Texts[std::size_t(failed.Text)] : std::string());
    throw EFormulaError(fmsg::Overflow); // not reached: a failed result has an error
}
