#pragma once
// The term tree of a formula. Every term has a code text (keyword and
// arguments in square brackets: "drob[fact[7][]][fact[5][]]"), an evaluator
// text for TzyParser, a layout (Measure, Paint through TCanvas) and the
// editing operations of the formula editor (cursor, typing, insertion).
//
// A term owns its arguments; the arguments of the structured kinds are
// TSostTerm slots. Parent and Formula are back references, not owned.
// Texts are cp1251 bytes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCanvas;
class TFormula;
class TzyParser;

enum class TTermKind {
    Sost,
    Simple,
    Drob,
    Skob,
    Modul,
    Fact,
    Vector,
    Sqrt,
    Power,
    Index,
    Log,
    Integral,
    System
};

// Kinds of InsertTerm.
enum TInsertKind {
    ikFraction = 0,
    ikParentheses = 2,
    ikAbs = 3,
    ikFactorial = 4,
    ikRoot = 5,
    ikPower = 6,
    ikIndex = 7,
    ikLog = 8,
    ikIntegral = 9,
    ikSystem = 10,
    ikVector = 11,
};

// One row per kind of term. Name is the keyword of a structured kind in code
// texts ("drob[...][...]") and the kind's letter in cursor paths, where the
// compound is "S" and plain text "T"; Insert is the InsertTerm kind that
// makes a structured term, -1 for the two unstructured kinds.
struct TTermKindRow {
    TTermKind Kind;
    const char* Name;
    int Insert;
};
inline constexpr TTermKindRow kTermKinds[] = {
    {TTermKind::Sost, "S", -1},
    {TTermKind::Simple, "T", -1},
    {TTermKind::Drob, "drob", ikFraction},
    {TTermKind::Skob, "skob", ikParentheses},
    {TTermKind::Modul, "modl", ikAbs},
    {TTermKind::Fact, "fact", ikFactorial},
    {TTermKind::Vector, "vect", ikVector},
    {TTermKind::Sqrt, "sqrt", ikRoot},
    {TTermKind::Power, "powr", ikPower},
    {TTermKind::Index, "indx", ikIndex},
    {TTermKind::Log, "loga", ikLog},
    {TTermKind::Integral, "intg", ikIntegral},
    {TTermKind::System, "syst", ikSystem},
};
// The row of a kind (every kind has one).
const TTermKindRow& TermKindRow(TTermKind kind);
// The structured kind an InsertTerm kind makes; nullptr for none.
const TTermKindRow* InsertedKind(int insertKind);

// The names a formula reserves: the function names of the evaluator and the
// term keywords. They are never parameters, and plain text draws them
// upright. A name comes before the names it contains ("arcctg" before
// "ctg" before "tg"), so blanking them in this order takes the longest.
inline constexpr const char* kReservedNames[] = {
    "abs",  "round", "vect", "arccos", "arcsin", "arcctg", "arctg", "ctg", "tg", "syst", "intg", "loga",
    "indx", "powr",  "sqrt", "fact",   "modl",   "skob",   "drob",  "lg",  "ln", "cos",  "sin",
};

// Keys of KeyDown (the Windows virtual key numbers).
enum TEditKey { vkBack = 8, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46 };

class TTerm;

// Argument lists of up to four terms take their blocks from a per-thread
// free list: nearly every term has one to three arguments, and a formula is
// read again for each answer the checker compares.
void* AllocateArgBlock(std::size_t bytes);
void FreeArgBlock(void* p, std::size_t bytes) noexcept;
template <class T> struct TArgAllocator {
    using value_type = T;
    TArgAllocator() = default;
    template <class U> TArgAllocator(const TArgAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateArgBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeArgBlock(p, n * sizeof(T)); }
    friend bool operator==(const TArgAllocator&, const TArgAllocator&) { return true; }
};
using TTermArgs = std::vector<std::unique_ptr<TTerm>, TArgAllocator<std::unique_ptr<TTerm>>>;

class TTerm {
public:
    TTerm(TFormula* formula, TTerm* parent, std::string data);
    virtual ~TTerm();
    TTerm(const TTerm&) = delete;
    TTerm& operator=(const TTerm&) = delete;

    virtual TTermKind Kind() const = 0;

    // Terms come from a per-thread free list: a formula read again (the
    // answer checker reads two per answer) takes the blocks of the last
    // tree instead of asking the heap for each term.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Builds the arguments from Data. A term with arguments then gives its
    // text up (GetCode writes it anew), and its arguments are read from
    // views of that one text: a code nested many levels deep is never
    // copied once per level.
    void ParseCode();
    // Builds the arguments from the code (the term's own text).
    virtual void ParseFrom(std::string_view code) { (void)code; }
    // Width, Height and Axis on the canvas's current font; stores the font
    // size. A term measured again after an edit gets its new size.
    virtual void Measure(TCanvas& canvas);
    // Draws at (x, y) with the stored font size and records Left and Top.
    virtual void Paint(TCanvas& canvas, int x, int y);
    // The evaluator text of the term, appended to out: the whole text is
    // written into one string, with no temporary per term.
    virtual void AppendCalcText(std::string& out) const { (void)out; }
    std::string GetCalcText() const {
        std::string text;
        AppendCalcText(text);
        return text;
    }

    // Editing. The structured kinds keep these base versions: the cursor
    // moves from argument to argument.
    virtual void EnterCursor(bool atStart);
    virtual void PaintCursor(TCanvas&) {}
    virtual void CursorRight();
    virtual void CursorLeft();
    virtual void ClickAt(int x, int y, TCanvas& canvas);
    virtual void TypeChar(char) {}
    virtual void KeyDown(int) {}
    virtual void InsertTerm(int, int) {}

    // Code text; plain text keeps it in Data.
    virtual std::string GetCode() = 0;
    // Value computed on the tree itself (only terms call it on their own
    // arguments); magnitudes below 1e-4 count as 0.
    virtual long double DirectValue() const { return 0; }

    int ArgCount() const { return int(Args.size()); }
    // 1-based; nullptr beyond the count.
    TTerm* Arg(int k) const { return k >= 1 && k <= ArgCount() ? Args[std::size_t(k - 1)].get() : nullptr; }
    // The argument's position among its parent's (1-based), 0 if none.
    int IndexInParent() const;
    bool Contains(int x, int y) const;

    std::string Data;
    int Left = 0, Top = 0, Width = 0, Height = 0, Axis = 0;
    TTerm* Parent;     // not owned; empty for the root, prefix and suffix
    TFormula* Formula; // not owned
    TTermArgs Args;
    int Cursor = 0; // editing position; 0: the cursor is elsewhere
    int FontSize = 0;
    int Depth = 0; // nesting level; codes nested deeper than kMaxDepth read as empty

    static constexpr int kMaxDepth = 200;

protected:
    void MakeCurrent();
    // Measures argument k (if there is one) with the font lowered by 3 when
    // smaller; missing arguments measure 0.
    void MeasureArg(TCanvas& canvas, int k, bool smaller = false);
    void PaintArg(TCanvas& canvas, int k, int x, int y);
    int W(int k) const { return Arg(k) ? Arg(k)->Width : 0; }
    int H(int k) const { return Arg(k) ? Arg(k)->Height : 0; }
    int A(int k) const { return Arg(k) ? Arg(k)->Axis : 0; }
    std::string CalcOf(int k) const { return Arg(k) ? Arg(k)->GetCalcText() : std::string(); }
    void AppendCalcOf(std::string& out, int k) const {
        if (Arg(k)) Arg(k)->AppendCalcText(out);
    }
    std::string CodeOf(int k);
    // Code of argument k as a first or middle argument: wrapped in one more
    // pair of brackets when it holds several items, so that it reads back
    // as one group.
    std::string GroupCodeOf(int k);
    long double ValueOf(int k) const { return Arg(k) ? Arg(k)->DirectValue() : 0; }
    // New TSostTerm argument read from data.
    void AddSostArg(std::string_view data);
};

// A row of items: the root, every argument slot, nested groups.
class TSostTerm final : public TTerm {
public:
    using TTerm::TTerm;
    TTermKind Kind() const override { return TTermKind::Sost; }
    void ParseFrom(std::string_view code) override;
    void Measure(TCanvas& canvas) override;
    void Paint(TCanvas& canvas, int x, int y) override;
    void AppendCalcText(std::string& out) const override;
    void EnterCursor(bool atStart) override;
    void PaintCursor(TCanvas& canvas) override;
    void CursorRight() override;
    void CursorLeft() override;
    void ClickAt(int x, int y, TCanvas& canvas) override;
    void TypeChar(char ch) override;
    void KeyDown(int key) override;
    void InsertTerm(int kind, int rows) override;
    std::string GetCode() override;

    // Replaces the items by those of code, then puts the cursor at the start
    // of the single item the code makes (InsertTerm inside plain text).
    void RebuildAndEnter(const std::string& code);
    // Removes item k (1-based) and takes the cursor at the gap where it was.
    void RemoveItem(int k);
    // x of gap 2i+1 from the last drawing.
    int GapX(int gap) const;
};

// Plain text: numbers, letters, operators, function names.
class TSimpleTerm final : public TTerm {
public:
    using TTerm::TTerm;
    TTermKind Kind() const override { return TTermKind::Simple; }
    void Measure(TCanvas& canvas) override;
    void Paint(TCanvas& canvas, int x, int y) override;
    void AppendCalcText(std::string& out) const override;
    void EnterCursor(bool atStart) override;
    void PaintCursor(TCanvas& canvas) override;
    void CursorRight() override;
    void CursorLeft() override;
    void ClickAt(int x, int y, TCanvas& canvas) override;
    void TypeChar(char ch) override;
    void KeyDown(int key) override;
    void InsertTerm(int kind, int rows) override;
    std::string GetCode() override { return Data; }

    // Width of character i (0-based) as measured and drawn, on the canvas's
    // current font.
    int CharWidth(TCanvas& canvas, std::size_t i) const;
    // x of the cursor position p (1 = before the first character).
    int CursorX(TCanvas& canvas, int p) const;
};

// Base of the kinds with a keyword and TSostTerm arguments.
class TStructTerm : public TTerm {
public:
    using TTerm::TTerm;
    std::string GetCode() override;
    void Paint(TCanvas& canvas, int x, int y) override;

protected:
    // Draws the term's own parts at (x, y) with its font size set.
    virtual void PaintBody(TCanvas& canvas, int x, int y) = 0;
    const char* Keyword() const { return TermKindRow(Kind()).Name; }
    // Arguments written as groups (all but the last of the two- and
    // three-argument kinds); the one-argument kinds write theirs as it is.
    virtual int GroupArgs() const { return 0; }
    void ParseOne(std::string_view code);
    void ParseGroups(std::string_view code, int groups);
};

class TDrobTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Drob; }
    void ParseFrom(std::string_view code) override { ParseGroups(code, 1); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;
    long double DirectValue() const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
    int GroupArgs() const override { return 1; }
};

class TSkobTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Skob; }
    void ParseFrom(std::string_view code) override { ParseOne(code); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;
    long double DirectValue() const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
};

class TModulTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Modul; }
    void ParseFrom(std::string_view code) override { ParseOne(code); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;
    long double DirectValue() const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
};

class TFactTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Fact; }
    void ParseFrom(std::string_view code) override { ParseOne(code); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;
    long double DirectValue() const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
};

class TVectorTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Vector; }
    void ParseFrom(std::string_view code) override { ParseOne(code); }
    void Measure(TCanvas& canvas) override;
    long double DirectValue() const override { return 0; }

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
};

// Degree (first, smaller) and radicand.
class TSqrtTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Sqrt; }
    void ParseFrom(std::string_view code) override { ParseGroups(code, 1); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
    int DegreeWidth() const;
    int GroupArgs() const override { return 1; }
};

// Base and exponent (smaller).
class TPowerTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Power; }
    void ParseFrom(std::string_view code) override { ParseGroups(code, 1); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
    int GroupArgs() const override { return 1; }
};

// Base and index (smaller).
class TIndexTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Index; }
    void ParseFrom(std::string_view code) override { ParseGroups(code, 1); }
    void Measure(TCanvas& canvas) override;
    long double DirectValue() const override { return 0; }

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
    int GroupArgs() const override { return 1; }
};

// Base (smaller) and argument.
class TLogTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Log; }
    void ParseFrom(std::string_view code) override { ParseGroups(code, 1); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
    int GroupArgs() const override { return 1; }
};

// Lower limit, upper limit (both smaller) and integrand.
class TIntegralTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::Integral; }
    void ParseFrom(std::string_view code) override { ParseGroups(code, 2); }
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;
    long double DirectValue() const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
    int GroupArgs() const override { return 2; }
};

// One row per equation, with a brace on the left.
class TSystemTerm final : public TStructTerm {
public:
    using TStructTerm::TStructTerm;
    TTermKind Kind() const override { return TTermKind::System; }
    void ParseFrom(std::string_view code) override;
    void Measure(TCanvas& canvas) override;
    void AppendCalcText(std::string& out) const override;
    std::string GetCode() override;
    long double DirectValue() const override;

protected:
    void PaintBody(TCanvas& canvas, int x, int y) override;
};

// The evaluator text of the compound read from code, appended to out: what
// the tree read from it writes (AppendCalcText), with the same error, made
// straight from the text without the terms.
void AppendCodeCalcText(std::string_view code, std::string& out);

// The parts of evaluator texts that the writer adds itself.
enum class TCalcPart : unsigned char {
    Division, // "DIVISION_(("
    Power,    // "power_(("
    LogN,     // "logN_(("
    Sqrt,     // "sqrt_("
    Abs,      // "abs("
    Fact,     // "fact("
    Open,     // "("
    Close,    // ")"
    Comma,    // "),"
    Root,     // "),1/("
    CloseTwo, // "))"
};
std::string_view CalcPartText(TCalcPart part);

// The evaluator text of a code given to a parser piece by piece as it is
// written (between the parser's BeginPieces and EndPieces), while the
// pieces are what the parser would read of the whole text: no byte that
// the writer or the parser's preparing changes, no function the writer
// renames, no name or number running over from one piece into the next, no
// text written apart (a root's degree). False once a piece is not: the
// text must then be written whole. Throws the errors of AppendCodeCalcText
// and of the parser.
bool WriteCodeCalcText(std::string_view code, TzyParser& parser);

// The item a group text makes inside a compound: "[" starts a compound, a
// keyword its kind, four blanks or nothing no item, anything else plain
// text. The item is parsed.
std::unique_ptr<TTerm> MakeItem(TFormula* formula, TTerm* parent, std::string_view text);
