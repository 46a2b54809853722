#pragma once
// A parsed expression tree compiled into postfix code, so that a tree parsed
// once is evaluated many times without walking pointers. Operands that are
// constants or parameters are fused into the operation that reads them; a
// power with a constant integer exponent keeps the exponent; a subtree of
// constants that evaluates without error is folded into its value (one
// that fails stays, so that its error is raised where the tree raises it).
// The result and every error are those of TExprNode::Evaluate, in the same
// order (left operand first). The code owns what its messages name, so it
// outlives the tree it was compiled from.
#include "ExprNode.h"
#include "SafeMath.h"

#include <string>
#include <vector>

// A value or why there is none.
struct TExprResult {
    long double Value = 0;
    TEvalError Error = TEvalError::None;
    int Text = -1; // the name or number text a message names
    bool Ok() const { return Error == TEvalError::None; }
};

// The parameter values of a block of outcomes: parameter p of outcome j
// is Columns[p][j] where Columns[p] is set, else Scalars[p] for every
// outcome; parameters from Count on read 1 (as a short value array does).
struct TExprBlockParams {
    const double* const* Columns = nullptr;
    const long double* Scalars = nullptr;
    std::size_t Count = 0;
};

class TExprProgram final {
public:
    void Compile(const TExprNode& root);
    void Clear();
    // A value array shorter than the parameter list reads 1 for the rest.
    // Errors are returned, never thrown.
    TExprResult Evaluate(const std::vector<long double>& values) const noexcept {
        TExprResult r;
        r.Value = Compute(values, r.Error, r.Text);
        return r;
    }
    // The same with the value returned as it is computed: error (and text)
    // set and 0 for a failed one.
    long double Compute(const std::vector<long double>& values, TEvalError& error, int& text) const noexcept {
        return FConstant ? ConstantResult() : ComputeCode(values, error, text);
    }
    // The same, throwing EFormulaError for an error.
    long double Run(const std::vector<long double>& values) const {
        return FConstant ? ConstantResult() : RunCode(values);
    }
    // Compute by the stack code that the block path runs (the reference of
    // the scalar form, for tests).
    long double ComputeStack(const std::vector<long double>& values, TEvalError& error,
                             int& text) const noexcept;
    // The most outcomes one EvaluateBlock takes.
    static constexpr int kBlockLanes = 64;
    // Evaluate for `lanes` outcomes at once (1 to kBlockLanes), over the
    // parameters of TExprBlockParams: results[j] is what Evaluate gives for
    // outcome j, bit for bit (the first error of its own, and 0 for a
    // failed one). Each instruction runs over every outcome before the next
    // (a run of operations on the top alone takes each outcome through all
    // of them in a register, a short run of + - * signs and divisions by a
    // constant in a loop compiled for it, and a run before a degree sine or
    // cosine ends in the radians the function takes), so the outcomes'
    // operations overlap and the dispatch is paid once per block.
    void EvaluateBlock(const TExprBlockParams& params, int lanes, TExprResult* results) const noexcept;
    // The same with each outcome's value rounded to double: values[j] is
    // double(v) for an outcome whose value v holds with |v| <= largest,
    // else `failed`. No TExprResult is written or read again.
    void EvaluateBlock(const TExprBlockParams& params, int lanes, double* values, long double largest,
                       double failed) const noexcept;
    [[noreturn]] void Raise(const TExprResult& failed) const;
    // Folded into one finite value (a program compiled, not cleared since).
    bool Constant() const { return FConstant; }
    // Two doubles load faster than a long double.
    long double ConstantResult() const {
        return ConstantSplit ? (long double)ConstantHi + ConstantLo : ConstantValue;
    }
    // Instructions after folding and fusing operands (for tests); a value
    // joined to the operation after it (JoinLoads) still counts as its own
    // instruction.
    std::size_t Size() const { return Folded; }

    // One code per operation and operand form; public for the tables of
    // the compiler.
    enum class TCode : unsigned char {
        PushConst,
        PushParam,
        PushZero, // what a left-over "(" leaves
        FailText, // a bad number or an unknown parameter, reached in order
        Square,   // power 2
        PowerInt, // power with the integer exponent Index
        Unary,    // Op applied to the top
        Fact,     // the factorial of the top
        AddS,
        AddC,
        AddP,
        SubS,
        SubC,
        SubP,
        RSubC,   // Value minus the top
        RSubP,   // parameter Index minus the top
        MulSelf, // the top times itself (a product of two equal subtrees)
        MulS,
        MulC,
        MulP,
        DivisionS, // a fraction of the two top values, checked
        DivisionC, // of the top over Value
        DivisionP, // of the top over parameter Index
        BinaryS,   // Op of the two top values, checked
        BinaryC,   // Op of the top and Value
        BinaryP,   // Op of the top and parameter Index
    };
    // The operations of the scalar form (see BuildScalar).
    enum class TScalarOp : unsigned char {
        Load, // the push and load alone
        FailText,
        Square,
        PowerInt,
        Fact,
        Unary,
        Sin,
        Cos,
        // A degree sine or cosine of the top that also computes the one of
        // a later instruction whose argument is a value it loads (the
        // operand here), kept for it; and that later one.
        TrigPair,
        TrigTaken,
        MulSelf,
        // Of the top and the operand (a constant or a parameter).
        AddX,
        SubX,
        RSubX,
        MulX,
        DivisionX,
        DivisionOkX, // over a constant that passes the checks
        BinaryX,
        // The same with a constant operand that a double holds, read as
        // the double OperandDouble (an 80-bit load costs several).
        AddD,
        SubD,
        RSubD,
        MulD,
        DivisionOkD,
        // A constant that a double holds (OperandDouble) times or over the
        // operand, in place of the constant loaded.
        MulOfD,
        DivisionOfD,
        // Of the value below the top and the top.
        AddS,
        SubS,
        MulS,
        DivisionS,
        BinaryS,
    };

private:
    // What an instruction pushes before it operates on the top: nothing,
    // parameter LoadIndex, or Value (when the operation reads no Value
    // itself).
    enum TLoad : unsigned char { ldNone, ldParam, ldConst };
    struct TInstr {
        TCode Code;
        TExprOp Op = TExprOp::Const;
        TEvalError Error = TEvalError::None; // of FailText
        TLoad Load = ldNone;
        int Index = 0; // parameter, exponent or text
        int LoadIndex = 0;
        long double Value = 0;
        // Value = ValueHi + ValueLo exactly, when ValueSplit (a block reads
        // two doubles faster than a long double).
        double ValueHi = 0, ValueLo = 0;
        bool ValueSplit = false;
    };
    long double RunCode(const std::vector<long double>& values) const;
    long double ComputeCode(const std::vector<long double>& values, TEvalError& error,
                            int& text) const noexcept;
    long double ComputePadded(const std::vector<long double>& values, TEvalError& error,
                              int& text) const noexcept;
    long double Execute(const long double* vals, TEvalError& error, int& text) const noexcept;
    // The scalar form: Code with the value below the top held in a register
    // (a long double stored and loaded again costs more than most
    // operations) and the deeper ones in memory; the same operations
    // on the same operands in the same order. An operation's push and load
    // of a value and the place of its left operand are part of its code,
    // so that an instruction costs one dispatch.
    //
    // What an operation other than an S one does first: nothing, load a
    // value, or push the top (into the register, or memory) and load one.
    // An S operation takes its left operand from the register (form 0), or
    // memory (form 3), or takes the top as it is and loads its right
    // operand to apply Inner to it (form 1: the instruction that pushed and
    // loaded it, fused). A fused instruction has an entry of its own for
    // each S operation and operation of the top (FusedEntry), so that it
    // too costs one dispatch.
    enum TScalarForm : unsigned char { sfNone, sfLoad, sfFirst, sfMemory, sfCount };
    static constexpr unsigned ScalarEntry(TScalarOp op, unsigned form) {
        return unsigned(op) * sfCount + form;
    }
    // Every entry fits in the byte Entry.
    static_assert((unsigned(TScalarOp::BinaryS) + 1) * sfCount +
                      (unsigned(TScalarOp::BinaryS) - unsigned(TScalarOp::AddS) + 1) *
                          unsigned(TScalarOp::AddS) <=
                  256);
    static constexpr unsigned FusedEntry(TScalarOp outer, TScalarOp inner) {
        return (unsigned(TScalarOp::BinaryS) + 1) * sfCount +
               (unsigned(outer) - unsigned(TScalarOp::AddS)) * unsigned(TScalarOp::AddS) + unsigned(inner);
    }
    struct TScalarInstr {
        unsigned char Entry = 0;           // ScalarEntry of the operation and its form
        TScalarOp Inner = TScalarOp::Load; // the operation (of the top, in a fused one)
        TExprOp Op = TExprOp::Const;       // of the operation of the top
        TExprOp OuterOp = TExprOp::Const;  // of a fused S operation
        TExprOp PairOp = TExprOp::Const;   // Sin or Cos of the later one of a TrigPair
        TEvalError Error = TEvalError::None;
        // A value read: ScalarValues[Index] for a constant, else parameter
        // Index.
        bool LoadConst = false, OperandConst = false;
        int LoadIndex = 0, OperandIndex = 0;
        int Slot = 0;  // in memory, of the push or the left operand
        int Index = 0; // exponent or text
        double OperandDouble = 0;
    };
    static constexpr int kScalarLocal = 16; // values in memory on the stack of ExecuteScalar
    void BuildScalar();
    // Inline in the two callers that run it (ExprProgram.cpp): a call
    // costs a formula of a few operations much of its time.
    long double ExecuteScalar(const long double* vals, TEvalError& error, int& text) const noexcept;
    // Where a block's values go: TExprResult or double (ExprProgram.cpp).
    template <class TSink>
    void EvaluateBlockTo(const TExprBlockParams& params, int lanes, TSink& sink) const noexcept;
    template <class TSink>
    void ExecuteBlock(const TExprBlockParams& params, int lanes, TSink& sink,
                      long double* levels) const noexcept;
    std::size_t ChainLength(std::size_t i) const;
    // Joins each value pushed to the operation after it that takes it alone.
    void JoinLoads();
    // A new instruction at the end of Code, its other fields as made.
    TInstr& Push(TCode code, TExprOp op);
    void Emit(const TExprNode& node);
    void EmitBinary(const TExprNode& node, std::size_t left);
    bool FoldTail();
    int Depth(const TExprNode& node) const;

    std::vector<TInstr> Code;
    std::vector<TScalarInstr> Scalar;
    std::vector<long double> ScalarValues; // the constants the scalar form reads
    const long double* Factorials = nullptr;
    const TFactorialParts* FactorialParts = nullptr;
    int ScalarMemory = 0;           // values kept in memory at most
    std::vector<std::string> Texts; // named by the messages of FailText
    int StackSize = 0;
    std::size_t Folded = 0; // instructions before JoinLoads
    int ParamLimit = 0;     // one past the largest parameter index read
    bool FConstant = false; // folded into one finite value
    long double ConstantValue = 0;
    double ConstantHi = 0, ConstantLo = 0;
    bool ConstantSplit = false;
};
