#include "ExprProgram.h"

#include "ExprTokenizer.h"
#include "FormulaError.h"
#include "SafeMath.h"

#include <algorithm>
#include <cmath>

namespace {
bool Fusable(const TExprNode* n) {
    return n &&
           ((n->Op == TExprOp::Const && !n->BadNumber) || (n->Op == TExprOp::Param && n->ParamIndex >= 0));
}
} // namespace

void TExprProgram::Compile(const TExprNode& root) {
    Code.clear();
    Emit(root);
    StackSize = Depth(root) + 1;
}

int TExprProgram::Depth(const TExprNode& node) const {
    if (node.Op == TExprOp::Const || node.Op == TExprOp::Param || node.Op == TExprOp::Marker) return 1;
    const int l = node.Left ? Depth(*node.Left) : 0;
    const int r = node.Right ? Depth(*node.Right) : 0;
    return std::max(l, r + 1);
}

void TExprProgram::Emit(const TExprNode& node) {
    TInstr in{node.Op};
    in.Node = &node;
    switch (node.Op) {
    case TExprOp::Const:
        in.Value = node.Value;
        Code.push_back(in);
        return;
    case TExprOp::Param:
        in.Index = node.ParamIndex;
        Code.push_back(in);
        return;
    case TExprOp::Marker:
        Code.push_back(in);
        return;
    default:
        break;
    }
    Emit(*node.Left);
    if (node.Kind == lkUnary) {
        Code.push_back(in);
        return;
    }
    const TExprNode* right = node.Right.get();
    if (node.Op == TExprOp::Power && right->Op == TExprOp::Const && !right->BadNumber &&
        right->Value == std::trunc(right->Value) && std::fabs(right->Value) <= 2147483647.0L) {
        in.IntPower = true;
        in.Index = int(right->Value);
    } else if (Fusable(right)) {
        in.Right = right->Op == TExprOp::Const ? TOperand::Const : TOperand::Param;
        in.Value = right->Value;
        in.Index = right->ParamIndex;
    } else {
        Emit(*right);
    }
    Code.push_back(in);
}

long double TExprProgram::Run(const std::vector<long double>& values) const {
    // The top of the stack lives in acc; the entries below it in st.
    std::vector<long double> stackStore;
    long double local[64];
    long double* st = local;
    if (StackSize > 64) {
        stackStore.resize(std::size_t(StackSize));
        st = stackStore.data();
    }
    const long double* vals = values.data();
    const std::size_t count = values.size();
    int sp = 0;
    long double acc = 0;
    for (const TInstr& in : Code) {
        switch (in.Op) {
        case TExprOp::Const:
            if (in.Node->BadNumber) throw EFormulaError(fmsg::BadNumber(in.Node->Text));
            st[sp++] = acc;
            acc = in.Value;
            continue;
        case TExprOp::Param:
            if (in.Index < 0) throw EFormulaError(fmsg::UnknownParameter(in.Node->Text));
            st[sp++] = acc;
            acc = std::size_t(in.Index) < count ? vals[in.Index] : 1.0L;
            continue;
        case TExprOp::Marker:
            st[sp++] = acc;
            acc = 0;
            continue;
        default:
            break;
        }
        if (in.IntPower) {
            acc = Checked(acc);
            acc = in.Index == 2 ? acc * acc : PowerInt(acc, in.Index);
            continue;
        }
        if (in.Node->Kind == lkUnary) {
            acc = ApplyUnary(in.Op, Checked(acc));
            continue;
        }
        long double a, b;
        if (in.Right == TOperand::Stack) {
            a = st[--sp];
            b = acc;
        } else {
            a = acc;
            b = in.Right == TOperand::Const     ? in.Value
                : std::size_t(in.Index) < count ? vals[in.Index]
                                                : 1.0L;
        }
        switch (in.Op) {
        case TExprOp::Add:
            acc = a + b;
            break;
        case TExprOp::Sub:
            acc = a - b;
            break;
        case TExprOp::Mul:
            acc = a * b;
            break;
        case TExprOp::Div:
            Checked(a);
            if (Checked(b) == 0) throw EFormulaError(fmsg::DivisionByZero);
            acc = a / b;
            break;
        case TExprOp::Power:
            acc = SafePower(Checked(a), Checked(b));
            break;
        case TExprOp::Division:
            // SafeDivide, inline: this is every fraction of a formula.
            Checked(a);
            if (!(std::fabs(Checked(b)) >= kDomainTolerance)) throw EFormulaError(fmsg::NotInOdz);
            acc = a / b;
            break;
        case TExprOp::LogN:
            acc = SafeLogN(Checked(a), Checked(b));
            break;
        default:
            break;
        }
    }
    return Checked(acc);
}
