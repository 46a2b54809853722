#pragma once
// A parsed expression tree flattened into postfix order, so that a tree
// parsed once is evaluated many times without walking pointers. Operands
// that are constants or parameters are fused into the operation that reads
// them; a power with a constant integer exponent keeps the exponent. The
// result and every error are those of TExprNode::Evaluate, in the same
// order (left operand first).
#include "ExprNode.h"

#include <vector>

class TExprProgram final {
public:
    void Compile(const TExprNode& root);
    void Clear() { Code.clear(); }
    long double Run(const std::vector<long double>& values) const;

private:
    enum class TOperand : unsigned char { Stack, Const, Param };
    struct TInstr {
        TExprOp Op;
        TOperand Right = TOperand::Stack;
        bool IntPower = false; // Power with an integer constant exponent
        int Index = 0;         // parameter index, or the integer exponent
        long double Value = 0;
        const TExprNode* Node = nullptr; // for error messages; not owned
    };
    void Emit(const TExprNode& node);
    int Depth(const TExprNode& node) const;

    std::vector<TInstr> Code;
    int StackSize = 0;
};
