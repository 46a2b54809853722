// Reading and writing codes, evaluator texts and direct values of the terms.
#include "Terms.h"

#include "Formula.h"
#include "FormulaError.h"
#include "SafeMath.h"
#include "ZyParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace std::string_view_literals;

namespace {
constexpr std::size_t kMaxRest = 1024; // the last argument of a code keeps at most this much

// One past the "]" that closes the "[" at open; npos when s closes it
// nowhere. Every bracket counts: a "]" before the depth returns to zero
// never finds it at zero. The loop has one branch, the one that ends it.
std::size_t CloseOf(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        depth += int(s[i] == '[') - int(s[i] == ']');
        if (depth == 0) return i + 1;
    }
    return std::string_view::npos;
}

// The first "[" of s at or after from; npos for none. Codes are short
// between their brackets: a plain loop, no call.
std::size_t OpenAfter(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == '[') return i;
    return std::string_view::npos;
}

// The closing of a "[" in a text: CloseOf, or a look-up of the same answer
// (TBracketTable).
struct TScanClose {
    std::size_t operator()(std::string_view s, std::size_t open) const { return CloseOf(s, open); }
};

// The groups of a text at its top level, in order: f(interior) for each
// "[...]" that closes; a "]" outside every group is skipped, and a group
// that never closes ends the list.
template <class C, class F> void ForEachGroup(std::string_view s, const C& close, F&& f) {
    std::size_t from = 0;
    while (true) {
        const std::size_t open = OpenAfter(s, from);
        if (open == std::string_view::npos) return;
        const std::size_t end = close(s, open);
        if (end == std::string_view::npos) return;
        f(s.substr(open + 1, end - open - 2));
        from = end;
    }
}

// End (one past) of the balanced group that starts at the first "[" at or
// after from; the whole text when no group closes.
template <class C> std::size_t GroupEnd(std::string_view s, std::size_t from, const C& close) {
    const std::size_t open = OpenAfter(s, from);
    const std::size_t end = open == std::string_view::npos ? open : close(s, open);
    return end == std::string_view::npos ? s.size() : end;
}

// The closings of every "[" of one text, found in one pass, for the views
// of that text: the "]" that closes a "[" is the same in every view that
// holds both, so a view only checks that it holds the "]" (a view cut
// short may not).
class TBracketTable final {
public:
    // False for a text too long for the table (then CloseOf serves).
    bool Build(std::string_view text) {
        const std::size_t n = text.size();
        if (n >= kNone) return false;
        Base = text.data();
        Ends.assign(n, kNone);
        Open.resize(n + 1);
        std::uint32_t* const ends = Ends.data();
        std::uint32_t* const open = Open.data();
        std::size_t top = 0; // open brackets on the stack, at 0..top-1
        for (std::size_t i = 0; i < n; ++i) {
            // A "]" closes the top "[", if there is one.
            if (text[i] == '[')
                open[top++] = std::uint32_t(i);
            else if (text[i] == ']' && top > 0)
                ends[open[--top]] = std::uint32_t(i + 1);
        }
        return true;
    }
    // CloseOf(s, open) for a view s of the text.
    std::size_t operator()(std::string_view s, std::size_t open) const {
        const std::size_t at = std::size_t(s.data() - Base);
        const std::uint32_t end = Ends[at + open];
        if (end == kNone || end - at > s.size()) return std::string_view::npos;
        return end - at;
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    const char* Base = nullptr;
    std::vector<std::uint32_t> Ends; // of each "[", one past its "]"; kNone: none
    std::vector<std::uint32_t> Open;
};

long double Small(long double v) {
    return std::fabs(v) < 1e-4L ? 0 : v;
}

std::unique_ptr<TTerm> NewTerm(TTermKind kind, TFormula* f, TTerm* parent, std::string text) {
    switch (kind) {
    case TTermKind::Drob:
        return std::make_unique<TDrobTerm>(f, parent, text);
    case TTermKind::Skob:
        return std::make_unique<TSkobTerm>(f, parent, text);
    case TTermKind::Modul:
        return std::make_unique<TModulTerm>(f, parent, text);
    case TTermKind::Fact:
        return std::make_unique<TFactTerm>(f, parent, text);
    case TTermKind::Vector:
        return std::make_unique<TVectorTerm>(f, parent, text);
    case TTermKind::Sqrt:
        return std::make_unique<TSqrtTerm>(f, parent, text);
    case TTermKind::Power:
        return std::make_unique<TPowerTerm>(f, parent, text);
    case TTermKind::Index:
        return std::make_unique<TIndexTerm>(f, parent, text);
    case TTermKind::Log:
        return std::make_unique<TLogTerm>(f, parent, text);
    case TTermKind::Integral:
        return std::make_unique<TIntegralTerm>(f, parent, text);
    case TTermKind::System:
        return std::make_unique<TSystemTerm>(f, parent, text);
    default:
        return std::make_unique<TSimpleTerm>(f, parent, text);
    }
}
} // namespace

const TTermKindRow& TermKindRow(TTermKind kind) {
    return *std::find_if(std::begin(kTermKinds), std::end(kTermKinds),
                         [&](const TTermKindRow& row) { return row.Kind == kind; });
}

const TTermKindRow* InsertedKind(int insertKind) {
    for (const auto& row : kTermKinds)
        if (row.Insert >= 0 && row.Insert == insertKind) return &row;
    return nullptr;
}

namespace {
// What an item text of a compound makes: a nested compound ("[" first), a
// structured kind (its keyword first), nothing (four blanks or less) or
// plain text.
enum class TItemWhat { None, Sost, Struct, Simple };

TItemWhat ItemOf(std::string_view text, TTermKind& kind) {
    if (!text.empty() && text[0] == '[') return TItemWhat::Sost;
    // Every structured kind's name is four lower-case letters.
    if (text.size() >= 4 && text[0] >= 'a' && text[0] <= 'v')
        for (const auto& k : kTermKinds)
            if (k.Insert >= 0 && text[0] == k.Name[0] && text[1] == k.Name[1] && text[2] == k.Name[2] &&
                text[3] == k.Name[3]) {
                kind = k.Kind;
                return TItemWhat::Struct;
            }
    for (unsigned char c : text.substr(0, 4))
        if (c > ' ') return TItemWhat::Simple;
    return TItemWhat::None;
}

// The argument texts of a structured term at the given depth: after the
// keyword, `groups` balanced groups and the rest (at most kMaxRest of it),
// or the whole rest for groups < 0; none for a code of the keyword alone or
// a term nested too deep. Returns their count.
template <class C>
std::size_t ArgTexts(std::string_view code, int depth, int groups, std::string_view* args, const C& close) {
    if (code.size() <= 4 || depth > TTerm::kMaxDepth) return 0;
    if (groups < 0) {
        args[0] = code.substr(4);
        return 1;
    }
    std::size_t pos = 4;
    for (int g = 0; g < groups; ++g) {
        const std::size_t end = GroupEnd(code, pos, close);
        args[g] = code.substr(pos, end - pos);
        pos = end;
    }
    args[groups] = code.substr(pos, kMaxRest);
    return std::size_t(groups) + 1;
}

// Plain text as the evaluator reads it: the functions the evaluator names
// differently renamed ("ln(" to "ln_(", "arcsin(" and "arccos(" likewise),
// decimal commas as points. No two of the names overlap in a text, so one
// pass from the left renames them all.
void AppendSimpleCalcText(std::string_view data, std::string& out) {
    // Most texts hold neither a renamed function nor a decimal comma: they
    // go as they are.
    if (std::none_of(data.begin(), data.end(), [](char c) { return c == '(' || c == ','; })) {
        out += data;
        return;
    }
    static constexpr std::string_view renamed[] = {"ln(", "arcsin(", "arccos("};
    std::size_t i = 0;
    while (i < data.size()) {
        const char c = data[i];
        if (c == 'l' || c == 'a') {
            bool done = false;
            for (const std::string_view name : renamed)
                if (data.substr(i, name.size()) == name) {
                    out.append(name.substr(0, name.size() - 1));
                    out += "_("sv;
                    i += name.size();
                    done = true;
                    break;
                }
            if (done) continue;
        }
        out += c == ',' ? '.' : c;
        ++i;
    }
}

// The evaluator text into a string.
class TStringOut final {
public:
    explicit TStringOut(std::string& out) : Out(&out) {}
    void Fixed(TCalcPart part) { *Out += CalcPartText(part); }
    void Plain(std::string_view data) { AppendSimpleCalcText(data, *Out); }
    void Text(std::string_view text) { *Out += text; }

private:
    std::string* Out;
};

// The evaluator text into a parser, piece by piece (WriteCodeCalcText);
// Failed once a piece is not what the parser would read of the whole text.
constexpr unsigned char kChanged = 1, kOpen = 2;
constexpr auto kPlainBytes = [] {
    std::array<unsigned char, 256> table{};
    for (const int c : {int(' '), int('.'), 223, 230, 232})
        table[std::size_t(c)] = kChanged;
    table['('] = kOpen;
    return table;
}();

class TParserOut final {
public:
    explicit TParserOut(TzyParser& parser, bool& failed) : Parser(&parser), Failed(&failed) {}
    void Fixed(TCalcPart part) {
        if (*Failed) return;
        // The parts of one token or of a few are given as their tokens.
        switch (part) {
        case TCalcPart::Division:
            *Failed = !Parser->CallPiece("DIVISION_", lkFunc2, TExprOp::Division, 2);
            return;
        case TCalcPart::Power:
            *Failed = !Parser->CallPiece("power_", lkFunc2, TExprOp::Power, 2);
            return;
        case TCalcPart::LogN:
            *Failed = !Parser->CallPiece("logN_", lkFunc2, TExprOp::LogN, 2);
            return;
        case TCalcPart::Sqrt:
            *Failed = !Parser->CallPiece("sqrt_", lkUnary, TExprOp::Sqrt, 1);
            return;
        case TCalcPart::Abs:
            *Failed = !Parser->CallPiece("abs", lkUnary, TExprOp::Abs, 1);
            return;
        case TCalcPart::Fact:
            *Failed = !Parser->CallPiece("fact", lkUnary, TExprOp::Fact, 1);
            return;
        case TCalcPart::Open:
            Parser->OpenPiece();
            return;
        case TCalcPart::Close:
            Parser->ClosePiece(false);
            return;
        case TCalcPart::Comma:
            Parser->ClosePiece(true);
            return;
        default:
            *Failed = !Parser->Piece(CalcPartText(part));
            return;
        }
    }
    void Plain(std::string_view data) {
        if (*Failed) return;
        // Blanks, points and the constants' bytes are changed on the way,
        // and "(" may follow a renamed function.
        unsigned char found = 0;
        for (const char c : data)
            found |= kPlainBytes[(unsigned char)c];
        if (found != 0 && ((found & kChanged) != 0 || data.find("ln(") != std::string_view::npos ||
                           data.find("arcsin(") != std::string_view::npos ||
                           data.find("arccos(") != std::string_view::npos)) {
            *Failed = true;
            return;
        }
        *Failed = !Parser->Piece(data);
    }
    // A text written apart (a root's degree) dies before the tree its
    // nodes would view: the whole text is written instead.
    void Text(std::string_view) { *Failed = true; }

private:
    TzyParser* Parser;
    bool* Failed;
};

// Writes the evaluator text of a code straight from its text, term by term
// in the order the tree would be read and written, without making the
// terms: the same text, and the same error where the tree throws one. C
// finds the closing brackets in the views of the code; O takes the text.
template <class C, class O> class TCalcWriter final {
public:
    TCalcWriter(O out, const C& close) : Out(out), Close(close) {}

    // A compound at depth: its items, one level deeper.
    void Compound(std::string_view code, int depth) {
        if (depth > TTerm::kMaxDepth) return;
        ForEachGroup(code, Close, [&](std::string_view item) { Item(item, depth + 1); });
    }

private:
    void Item(std::string_view text, int depth) {
        TTermKind kind = TTermKind::Simple;
        switch (ItemOf(text, kind)) {
        case TItemWhat::None:
            return;
        case TItemWhat::Sost:
            Compound(text, depth);
            return;
        case TItemWhat::Simple:
            Out.Plain(text);
            return;
        case TItemWhat::Struct:
            break;
        }
        std::string_view args[3];
        std::size_t count = 0;
        // The argument k (1-based) if there is one: a compound one level deeper.
        const auto arg = [&](std::size_t k) {
            if (k <= count) Compound(args[k - 1], depth + 1);
        };
        switch (kind) {
        case TTermKind::Drob:
            count = ArgTexts(text, depth, 1, args, Close);
            Out.Fixed(TCalcPart::Division);
            arg(1);
            Out.Fixed(TCalcPart::Comma);
            arg(2);
            Out.Fixed(TCalcPart::Close);
            return;
        case TTermKind::Skob:
        case TTermKind::Modul:
        case TTermKind::Fact:
            count = ArgTexts(text, depth, -1, args, Close);
            Out.Fixed(kind == TTermKind::Skob    ? TCalcPart::Open
                      : kind == TTermKind::Modul ? TCalcPart::Abs
                                                 : TCalcPart::Fact);
            arg(1);
            Out.Fixed(TCalcPart::Close);
            return;
        case TTermKind::Sqrt: {
            count = ArgTexts(text, depth, 1, args, Close);
            std::string degree;
            if (count >= 1)
                TCalcWriter<C, TStringOut>(TStringOut(degree), Close).Compound(args[0], depth + 1);
            if (degree.empty() || degree == "2") {
                Out.Fixed(TCalcPart::Sqrt);
                arg(2);
                Out.Fixed(TCalcPart::Close);
                return;
            }
            Out.Fixed(TCalcPart::Power);
            arg(2);
            Out.Fixed(TCalcPart::Root);
            Out.Text(degree);
            Out.Fixed(TCalcPart::CloseTwo);
            return;
        }
        case TTermKind::Power:
        case TTermKind::Log:
            count = ArgTexts(text, depth, 1, args, Close);
            Out.Fixed(kind == TTermKind::Power ? TCalcPart::Power : TCalcPart::LogN);
            arg(1);
            Out.Fixed(TCalcPart::Comma);
            arg(2);
            Out.Fixed(TCalcPart::Close);
            return;
        case TTermKind::Integral:
            throw EFormulaError(fmsg::NoIntegrals);
        case TTermKind::System:
            throw EFormulaError(fmsg::NoSystems);
        default:
            // Vectors and indices write nothing.
            return;
        }
    }

    O Out;
    const C& Close;
};

template <class O> void WriteCode(std::string_view code, O out) {
    // The table's memory is kept from one code to the next.
    thread_local TBracketTable table;
    if (table.Build(code))
        TCalcWriter<TBracketTable, O>(out, table).Compound(code, 0);
    else
        TCalcWriter<TScanClose, O>(out, TScanClose()).Compound(code, 0);
}
} // namespace

std::string_view CalcPartText(TCalcPart part) {
    static constexpr std::string_view texts[] = {
        "DIVISION_((", "power_((", "logN_((", "sqrt_(", "abs(", "fact(", "(", ")", "),", "),1/(", "))"};
    return texts[std::size_t(part)];
}

void AppendCodeCalcText(std::string_view code, std::string& out) {
    WriteCode(code, TStringOut(out));
}

bool WriteCodeCalcText(std::string_view code, TzyParser& parser) {
    bool failed = false;
    WriteCode(code, TParserOut(parser, failed));
    return !failed;
}

std::unique_ptr<TTerm> MakeItem(TFormula* formula, TTerm* parent, std::string_view text) {
    // A term with arguments keeps no text of its own: it reads its
    // arguments from the view.
    TTermKind kind = TTermKind::Simple;
    std::unique_ptr<TTerm> item;
    switch (ItemOf(text, kind)) {
    case TItemWhat::None:
        return nullptr;
    case TItemWhat::Simple:
        return std::make_unique<TSimpleTerm>(formula, parent, std::string(text));
    case TItemWhat::Sost:
        item = std::make_unique<TSostTerm>(formula, parent, std::string());
        break;
    case TItemWhat::Struct:
        item = NewTerm(kind, formula, parent, std::string());
        break;
    }
    item->ParseFrom(text);
    return item;
}

// --- TTerm

namespace {
// Freed term blocks of this thread, linked through their first bytes. Every
// kind has the members of TTerm alone, so one block size serves them all.
struct TTermFreeList {
    void* Head = nullptr;
    ~TTermFreeList() {
        while (Head) {
            void* next = *static_cast<void**>(Head);
            ::operator delete(Head);
            Head = next;
        }
    }
};
thread_local TTermFreeList freeTerms;
} // namespace

namespace {
constexpr std::size_t kArgBlock = 4 * sizeof(void*);
thread_local TTermFreeList freeArgBlocks;
} // namespace

void* AllocateArgBlock(std::size_t bytes) {
    if (bytes <= kArgBlock) {
        if (void* p = freeArgBlocks.Head) {
            freeArgBlocks.Head = *static_cast<void**>(p);
            return p;
        }
        return ::operator new(kArgBlock);
    }
    return ::operator new(bytes);
}

void FreeArgBlock(void* p, std::size_t bytes) noexcept {
    if (bytes > kArgBlock) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = freeArgBlocks.Head;
    freeArgBlocks.Head = p;
}

void* TTerm::operator new(std::size_t size) {
    if (size == sizeof(TSostTerm) && freeTerms.Head) {
        void* p = freeTerms.Head;
        freeTerms.Head = *static_cast<void**>(p);
        return p;
    }
    return ::operator new(size);
}

void TTerm::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size != sizeof(TSostTerm)) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = freeTerms.Head;
    freeTerms.Head = p;
}

TTerm::TTerm(TFormula* formula, TTerm* parent, std::string data)
    : Data(std::move(data)), Parent(parent), Formula(formula), Depth(parent ? parent->Depth + 1 : 0) {}

TTerm::~TTerm() = default;

int TTerm::IndexInParent() const {
    if (!Parent) return 0;
    for (int k = 1; k <= Parent->ArgCount(); ++k)
        if (Parent->Arg(k) == this) return k;
    return 0;
}

bool TTerm::Contains(int x, int y) const {
    return x > Left && x < Left + Width && y > Top && y < Top + Height;
}

std::string TTerm::CodeOf(int k) {
    return Arg(k) ? Arg(k)->GetCode() : std::string();
}

std::string TTerm::GroupCodeOf(int k) {
    TTerm* a = Arg(k);
    if (!a) return {};
    const std::string code = a->GetCode();
    return a->ArgCount() > 1 ? "[" + code + "]" : code;
}

void TTerm::ParseCode() {
    if (Kind() == TTermKind::Simple) return;
    std::string code;
    code.swap(Data);
    ParseFrom(code);
}

void TTerm::AddSostArg(std::string_view data) {
    auto arg = std::make_unique<TSostTerm>(Formula, this, std::string());
    arg->ParseFrom(data);
    Args.push_back(std::move(arg));
}

// --- TSostTerm

void TSostTerm::ParseFrom(std::string_view code) {
    Args.clear();
    Cursor = 0;
    if (Depth > kMaxDepth) return;
    // The groups are counted first, so that the items are stored without
    // regrowing.
    std::size_t count = 0;
    ForEachGroup(code, TScanClose(), [&](std::string_view) { ++count; });
    Args.reserve(count);
    ForEachGroup(code, TScanClose(), [&](std::string_view text) {
        if (auto item = MakeItem(Formula, this, text)) Args.push_back(std::move(item));
    });
}

std::string TSostTerm::GetCode() {
    std::string code;
    if (Args.empty())
        code = "[]";
    else
        for (auto& a : Args)
            code += "[" + a->GetCode() + "]";
    return code;
}

void TSostTerm::AppendCalcText(std::string& out) const {
    for (const auto& a : Args)
        a->AppendCalcText(out);
}

// --- TSimpleTerm

void TSimpleTerm::AppendCalcText(std::string& out) const {
    AppendSimpleCalcText(Data, out);
}

// --- TStructTerm

void TStructTerm::ParseOne(std::string_view code) {
    Args.clear();
    std::string_view arg[1];
    if (ArgTexts(code, Depth, -1, arg, TScanClose())) AddSostArg(arg[0]);
}

void TStructTerm::ParseGroups(std::string_view code, int groups) {
    Args.clear();
    std::string_view args[3];
    const std::size_t count = ArgTexts(code, Depth, groups, args, TScanClose());
    Args.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        AddSostArg(args[k]);
}

std::string TStructTerm::GetCode() {
    std::string code = Keyword();
    const int groups = GroupArgs();
    for (int k = 1; k <= ArgCount(); ++k)
        code += k <= groups ? GroupCodeOf(k) : CodeOf(k);
    return code;
}

void TSystemTerm::ParseFrom(std::string_view code) {
    Args.clear();
    if (Depth > kMaxDepth || code.size() <= 4) return;
    ForEachGroup(code.substr(4), TScanClose(), [&](std::string_view row) { AddSostArg(row); });
}

std::string TSystemTerm::GetCode() {
    std::string code = "syst";
    for (auto& row : Args)
        code += "[" + row->GetCode() + "]";
    return code;
}

// --- evaluator texts

void TDrobTerm::AppendCalcText(std::string& out) const {
    out += "DIVISION_((";
    AppendCalcOf(out, 1);
    out += "),";
    AppendCalcOf(out, 2);
    out += ')';
}
void TSkobTerm::AppendCalcText(std::string& out) const {
    out += '(';
    AppendCalcOf(out, 1);
    out += ')';
}
void TModulTerm::AppendCalcText(std::string& out) const {
    out += "abs(";
    AppendCalcOf(out, 1);
    out += ')';
}
void TFactTerm::AppendCalcText(std::string& out) const {
    out += "fact(";
    AppendCalcOf(out, 1);
    out += ')';
}

void TSqrtTerm::AppendCalcText(std::string& out) const {
    const std::string degree = CalcOf(1);
    if (degree.empty() || degree == "2") {
        out += "sqrt_(";
        AppendCalcOf(out, 2);
        out += ')';
        return;
    }
    out += "power_((";
    AppendCalcOf(out, 2);
    out += "),1/(";
    out += degree;
    out += "))";
}

void TPowerTerm::AppendCalcText(std::string& out) const {
    out += "power_((";
    AppendCalcOf(out, 1);
    out += "),";
    AppendCalcOf(out, 2);
    out += ')';
}
void TLogTerm::AppendCalcText(std::string& out) const {
    out += "logN_((";
    AppendCalcOf(out, 1);
    out += "),";
    AppendCalcOf(out, 2);
    out += ')';
}
void TIntegralTerm::AppendCalcText(std::string&) const {
    throw EFormulaError(fmsg::NoIntegrals);
}
void TSystemTerm::AppendCalcText(std::string&) const {
    throw EFormulaError(fmsg::NoSystems);
}

// --- direct values

long double TDrobTerm::DirectValue() const {
    const long double den = ValueOf(2);
    if (den == 0) throw EFormulaError(fmsg::DivisionByZero);
    return Small(ValueOf(1) / den);
}

long double TSkobTerm::DirectValue() const {
    return Small(ValueOf(1));
}
long double TModulTerm::DirectValue() const {
    return Small(std::fabs(ValueOf(1)));
}
long double TFactTerm::DirectValue() const {
    return Factorial(ValueOf(1));
}
long double TIntegralTerm::DirectValue() const {
    throw EFormulaError(fmsg::NoIntegrals);
}
long double TSystemTerm::DirectValue() const {
    throw EFormulaError(fmsg::NoSystems);
}
