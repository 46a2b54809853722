#pragma once
// The evaluator of evaluator texts: Parse builds a tree of TExprNode with an
// operand and an operator stack (at most 255 entries each, at most 666
// tokens), Evaluate computes it over the parameters of the bound formula.
// Angles are in degrees; the domain checks are those of SafeMath.h.
//
// A parsed tree can be evaluated any number of times. Parameter names are
// looked up when the text is parsed (a name not in the list fails when it
// is evaluated); values are read at each Evaluate. Errors are EFormulaError with the messages of
// FormulaError.h; after an evaluation error the tree stays as it was.
//
// The nodes live in chunks that the parser keeps from one parse to the next,
// and their texts are views of the parser's copy of the text (or of the
// pieces of a text given in pieces): a parse makes no allocation once the
// parser has read a text as long before. A parser
// that goes leaves its chunks to the next one made on its thread (the
// answer checker makes two formulas for each answer).
#include "ExprNode.h"
#include "ExprProgram.h"
#include "ExprTokenizer.h"
#include "SafeMath.h"

#include <memory>
#include <string>
#include <vector>

class TFormula;

class TzyParser final {
public:
    // Bound to the formula's parameter names and values (not owned).
    explicit TzyParser(const TFormula& formula);
    TzyParser(const std::vector<std::string>& names, const std::vector<long double>& values);
    // Gives its node chunks to the next parser of the thread.
    ~TzyParser();
    // The nodes point into the parser itself.
    TzyParser(const TzyParser&) = delete;
    TzyParser& operator=(const TzyParser&) = delete;

    // Replaces the tree. Throws EFormulaError for a text that does not read
    // (the tree is then empty).
    void Parse(const std::string& text);
    // The same for a text the parser may take: text is left with other
    // content (memory to write the next text into).
    void ParseTaking(std::string& text);
    // The same for a prepared text (PrepareExprText) given in pieces, none
    // of which splits a token, between BeginPieces and EndPieces: the nodes'
    // texts are views of the pieces, which must outlive the tree. Piece
    // returns false, taking nothing, for a piece that would continue the
    // last piece's name or number; the parse must then be begun anew.
    void BeginPieces();
    bool Piece(std::string_view text);
    void EndPieces();
    // Pieces given as their tokens: a function name (kind and op as
    // LookupFunction gives them) and `opens` "(" after it (false as Piece
    // is); "("; ")" and a comma after it where `comma`.
    bool CallPiece(std::string_view name, unsigned char kind, TExprOp op, int opens);
    void OpenPiece();
    void ClosePiece(bool comma);
    long double Evaluate() const {
        // A program folded into its value has a tree: that value first.
        if (Program.Constant()) return Program.ConstantResult();
        if (!FRoot) [[unlikely]]
            throw EFormulaError(fmsg::Empty);
        return Program.Run(*Values);
    }
    // The same returning a failed value instead of throwing; RaiseError
    // throws what Evaluate would have thrown for it.
    TExprResult TryEvaluate() const noexcept;
    // The same with the value returned as it is: error (and the text its
    // message names) set for a failed one.
    long double Compute(TEvalError& error, int& text) const noexcept {
        if (!FRoot) [[unlikely]] {
            error = TEvalError::Empty;
            return 0;
        }
        return Program.Compute(*Values, error, text);
    }
    [[noreturn]] void RaiseError(const TExprResult& failed) const { Program.Raise(failed); }
    // The same value by walking the tree (the reference of Evaluate).
    long double EvaluateTree() const;

    const TExprNode* Root() const { return FRoot; }
    const TExprProgram& Compiled() const { return Program; }
    long double ParamValue(int index) const;

    static constexpr int kStackSize = 255;
    static constexpr int kMaxTokens = 666;

private:
    // A new node in the arena.
    TExprNode* NewNode(std::string_view text, unsigned char kind, TExprOp op) {
        if (NodeCount == Chunks.size() * kChunk) [[unlikely]]
            AddChunk();
        TExprNode* node = &Chunks[NodeCount / kChunk][NodeCount % kChunk];
        ++NodeCount;
        node->Reset(this, text, kind, op);
        return node;
    }
    void AddChunk();
    // Reads the tokens of a piece of the text.
    void Lex(std::string_view text);
    // A token counted (at most kMaxTokens), "(" and ")" taken.
    void Counted();
    void OpenToken();
    void CloseToken();
    int ParamIndexOf(std::string_view name) const;

    static constexpr std::size_t kChunk = 64;
    const std::vector<std::string>* Names;
    const std::vector<long double>* Values;
    std::string FText; // the prepared text the nodes' texts view
    std::vector<std::unique_ptr<TExprNode[]>> Chunks;
    std::size_t NodeCount = 0; // of this parse, in Chunks
    const TExprNode* FRoot = nullptr;
    std::vector<TExprNode*> Operands, Operators; // of the parse
    std::vector<std::size_t> GroupStarts;
    // Where a parse in pieces stands: tokens read, the byte before the next
    // piece ("(" at the start), a comma skipped before the next token, the
    // last token a name or number that the next byte could continue.
    int Count = 0;
    char Before = '(';
    bool CommaTaken = false, WordOpen = false;
    TExprProgram Program; // FRoot in postfix order
};
