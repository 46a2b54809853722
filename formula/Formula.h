#pragma once
// A formula of the course: a tree of terms (Terms.h) read from and written
// to its code text, with named parameters and a value.
//
// Formula text = prefix + code + suffix: the code runs from the first "[" to
// the last "]"; prefix and suffix are drawn in blue before and after the
// formula. Parameters are the names found in the code, sorted, each with a
// value (1 after every rebuild) that callers set by index before Calculate.
// Texts are cp1251 bytes.
//
// The tree is read from the code when it is first needed (layout, editing,
// Root, the cursor): a formula only calculated (the answer checker) never
// makes its terms. Its evaluator text is parsed piece by piece as it is
// written from the code, and written whole only where a piece must be
// changed first or the parse fails (the error then comes from the whole
// text).
#include "Terms.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCanvas;
class TzyParser;

class TFormula final {
public:
    TFormula();
    ~TFormula();
    // A copy reads the other's text anew (terms point back at their own
    // formula) and takes its edit mode and parameter values; the OnChanged
    // hook is not copied.
    TFormula(const TFormula& other);
    TFormula& operator=(const TFormula& other);

    // Replaces the tree; the cursor goes to the start of the root. A text
    // that does not read gives missing items or plain text, never an error.
    // The new tree is read when it is first needed.
    void SetFormulaText(const std::string& text);
    // Prefix + code + suffix, the text SetFormulaText reads back.
    std::string FormulaText() const { return FPrefix + FCode + FSuffix; }
    void Assign(const TFormula& other) { SetFormulaText(other.FormulaText()); }

    const std::string& Code() const { return FCode; }
    const std::string& Prefix() const { return FPrefix; }
    const std::string& Suffix() const { return FSuffix; }
    void SetPrefix(const std::string& text);
    void SetSuffix(const std::string& text);

    // After an edit: the code is written anew from the tree, the parameters
    // are collected again, and OnChanged (the open editor) is told.
    void Changed();
    std::function<void()> OnChanged;

    // The root's evaluator text with e (223) and pi (232) as numbers.
    std::string GetCalcText() const;
    // Evaluates the formula over the parameters. Throws EFormulaError
    // (domain, unknown parameter, integral, system, syntax). The evaluator
    // text is parsed and compiled once per change of the formula.
    double Calculate();
    // The same value, or nothing where Calculate throws; no exception is
    // raised on the way (the answer checker's many points).
    std::optional<double> TryCalculate();

    std::vector<std::string> ParamNames; // sorted, without regard to Latin case
    std::vector<long double> ParamValues;

    bool EditMode = false; // empty slots drawn as black boxes
    // The term that holds the cursor (not owned), the tree read first; the
    // terms set it as the cursor moves.
    TTerm* CurrentTerm() {
        ReadTree();
        return FCurrent;
    }
    void SetCurrentTerm(TTerm* term) { FCurrent = term; }

    TSostTerm& Root() {
        ReadTree();
        return *FRoot;
    }
    const TSostTerm& Root() const {
        ReadTree();
        return *FRoot;
    }
    TSimpleTerm& PrefixTerm() { return *FPrefixTerm; }

    // Layout of the whole formula: root with prefix and suffix.
    void Measure(TCanvas& canvas);
    void Paint(TCanvas& canvas, int x, int y);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Editing at the cursor (the formula editor's keys and buttons).
    void TypeChar(char ch);
    void KeyDown(int key);
    void InsertTerm(int kind, int rows = 0);
    void CursorRight();
    void CursorLeft();
    // Places the cursor at a point of the last drawing.
    void ClickAt(int x, int y, TCanvas& canvas);
    void PaintCursor(TCanvas& canvas);

    // The terms from the root down to the current term, by the cursor
    // fields; used by tests and the editor.
    std::string CursorPath() const;

private:
    void CollectParameters();
    void FixCursorPath();

    // Reads the tree from the code, the cursor at its start, unless it is
    // read already.
    void ReadTree() const {
        if (!FRoot) ReadTreeNow();
    }
    void ReadTreeNow() const;

    std::string FCode, FPrefix, FSuffix;
    // Empty until the tree of the current code is read; the cursor's term is
    // part of it.
    mutable std::unique_ptr<TSostTerm> FRoot;
    mutable TTerm* FCurrent = nullptr;
    std::unique_ptr<TSimpleTerm> FPrefixTerm, FSuffixTerm;
    int FWidth = 0, FHeight = 0;

    // Parses GetCalcText when the formula changed since the last time; a
    // text that does not read leaves its message in FParseError.
    void Compile();
    // Compile of a formula whose tree is not read, straight from the code
    // into the parser; false where the text must be written whole.
    bool CompileFromCode();
    // GetCalcText into out.
    void WriteCalcText(std::string& out) const;

    // The compiled formula, kept until the formula changes.
    std::unique_ptr<TzyParser> FParser;
    std::string FParseError;
    std::string FCalcText; // memory for the text to compile, kept
    bool FParsed = false;
    // The value of a formula compiled into a constant that a double holds.
    bool FHasValue = false;
    double FValue = 0;
};

// True for the 23 names that are no parameters ("sin", "drob", "abs"...),
// compared after lower-casing.
bool IsFormulaKeyword(const std::string& lowerName);
