#include "ZyParser.h"

#include "Formula.h"
#include "FormulaError.h"

#include <array>

namespace {
[[noreturn]] [[gnu::noinline]] void Fail(const char* message) {
    throw EFormulaError(message);
}

// The stacks hold at most 255 nodes each (the arena owns them).
inline void Push(std::vector<TExprNode*>& stack, TExprNode* node) {
    if (stack.size() >= std::size_t(TzyParser::kStackSize)) [[unlikely]]
        Fail(fmsg::TooComplex);
    stack.push_back(node);
}

inline TExprNode* Pop(std::vector<TExprNode*>& stack) {
    if (stack.empty()) [[unlikely]]
        Fail(fmsg::Syntax);
    TExprNode* node = stack.back();
    stack.pop_back();
    return node;
}

// Pops the top operator, gives it its operands and pushes it as an operand.
void Reduce(std::vector<TExprNode*>& operands, std::vector<TExprNode*>& operators) {
    TExprNode* op = Pop(operators);
    if (op->Kind == lkUnary) {
        op->Left = Pop(operands);
    } else {
        op->Right = Pop(operands);
        op->Left = Pop(operands);
    }
    Push(operands, op);
}
} // namespace

namespace {
// Node chunks of parsers gone, for the next ones of this thread; a few are
// kept, enough for the formulas of an answer.
constexpr std::size_t kSpareChunks = 8;
thread_local std::vector<std::unique_ptr<TExprNode[]>> spareChunks;

// The stacks and texts of a parser start with room for a school formula.
constexpr std::size_t kStartRoom = 32;
} // namespace

TzyParser::TzyParser(const TFormula& formula) : TzyParser(formula.ParamNames, formula.ParamValues) {}

TzyParser::TzyParser(const std::vector<std::string>& names, const std::vector<long double>& values)
    : Names(&names), Values(&values) {
    Operands.reserve(kStartRoom);
    Operators.reserve(kStartRoom);
    GroupStarts.reserve(kStartRoom);
}

TzyParser::~TzyParser() {
    for (auto& chunk : Chunks)
        if (spareChunks.size() < kSpareChunks) spareChunks.push_back(std::move(chunk));
}

void TzyParser::AddChunk() {
    if (!spareChunks.empty()) {
        // Its nodes are made anew (Reset) as they are taken.
        Chunks.push_back(std::move(spareChunks.back()));
        spareChunks.pop_back();
        return;
    }
    Chunks.push_back(std::make_unique<TExprNode[]>(kChunk));
}

int TzyParser::ParamIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < Names->size(); ++i)
        if (SameLatinName(name, (*Names)[i])) return int(i);
    return -1;
}

namespace {
// The bytes of names, as IsIdentChar takes them.
constexpr auto kIdentChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                c == '_' || c >= 192;
    return table;
}();

// PrepareExprText of text into itself; the old content of spare is lost.
// Most texts hold no blank, point or constant: they are prepared as they
// are.
void PrepareInPlace(std::string& text, std::string& spare) {
    if (!AnyWord(text, [](std::uint64_t w) {
            return ByteMatches(w, ' ') | ByteMatches(w, '.') | ByteMatches(w, 230) | ByteMatches(w, 232);
        }))
        return;
    if (AnyWord(text, [](std::uint64_t w) { return ByteMatches(w, 230) | ByteMatches(w, 232); })) {
        spare.swap(text);
        PrepareExprText(spare, text);
        return;
    }
    // The text only shrinks: blanks dropped and points turned in place.
    char* o = text.data();
    for (const char ch : text) {
        *o = ch == '.' ? ',' : ch;
        o += ch != ' ';
    }
    text.resize(std::size_t(o - text.data()));
}
} // namespace

void TzyParser::Parse(const std::string& text) {
    BeginPieces();
    PrepareExprText(text, FText);
    Lex(FText);
    EndPieces();
}

void TzyParser::ParseTaking(std::string& text) {
    BeginPieces();
    FText.swap(text);
    PrepareInPlace(FText, text);
    Lex(FText);
    EndPieces();
}

void TzyParser::BeginPieces() {
    FRoot = nullptr;
    NodeCount = 0;
    Program.Clear();
    // The stacks keep their memory from one parse to the next.
    Operands.clear();
    Operators.clear();
    GroupStarts.clear();
    Count = 0;
    Before = '(';
    CommaTaken = false;
    WordOpen = false;
}

bool TzyParser::Piece(std::string_view text) {
    if (text.empty()) return true;
    // A name or number at the end of the text so far would run on into
    // this one.
    const unsigned char first = (unsigned char)text[0];
    if (WordOpen && (kIdentChars[first] || first == ',')) return false;
    if (text.size() == 1 && unsigned(first) - '0' <= 9) {
        // A piece of one digit, as most numbers of a formula are: its
        // token as Lex reads it, without the scan.
        Counted();
        TExprNode* node = NewNode(text, lkNumber, TExprOp::Const);
        node->Value = (long double)(unsigned(first) - '0');
        Push(Operands, node);
        Before = char(first);
        CommaTaken = false;
        WordOpen = true;
        return true;
    }
    Lex(text);
    return true;
}

inline void TzyParser::Counted() {
    // Texts longer than the token limit are refused rather than cut: each
    // token is counted once it is read.
    if (++Count > kMaxTokens) [[unlikely]]
        Fail(fmsg::TooLong);
}

inline void TzyParser::OpenToken() {
    Counted();
    Push(Operators, NewNode("(", lkBinary, TExprOp::Marker));
    GroupStarts.push_back(Operands.size());
}

inline void TzyParser::CloseToken() {
    Counted();
    while (!Operators.empty() && Operators.back()->Priority() >= 1)
        Reduce(Operands, Operators);
    if (GroupStarts.empty()) Fail(fmsg::Syntax); // a ")" without its "("
    Pop(Operators);                              // the marker
    // A group must leave exactly one value, or two for a two-argument
    // function, so that a call never takes an operand from outside its
    // parentheses ("DIVISION_((2),)"). An operator at the start of the group
    // ("(*3)") may have taken an operand from before it: then fewer remain
    // than were there.
    const std::size_t start = GroupStarts.back();
    GroupStarts.pop_back();
    const std::size_t wanted = (!Operators.empty() && Operators.back()->Kind == lkFunc2) ? 2 : 1;
    if (Operands.size() < start || Operands.size() - start != wanted) Fail(fmsg::Syntax);
}

bool TzyParser::CallPiece(std::string_view name, unsigned char kind, TExprOp op, int opens) {
    // The name would continue a name or number before it.
    if (WordOpen) return false;
    Counted();
    Push(Operators, NewNode(name, kind, op));
    for (int i = 0; i < opens; ++i)
        OpenToken();
    Before = '(';
    CommaTaken = false;
    return true;
}

void TzyParser::OpenPiece() {
    OpenToken();
    Before = '(';
    CommaTaken = WordOpen = false;
}

void TzyParser::ClosePiece(bool comma) {
    CloseToken();
    // The comma after it is skipped before the next token.
    Before = comma ? ',' : ')';
    CommaTaken = comma;
    WordOpen = false;
}

void TzyParser::Lex(std::string_view t) {
    auto& operands = Operands;
    auto& operators = Operators;
    const auto counted = [this] { Counted(); };
    const auto binary = [&](std::string_view sign, TExprOp op) {
        TExprNode* node = NewNode(sign, lkBinary, op);
        while (!operators.empty() && operators.back()->Priority() >= node->Priority())
            Reduce(operands, operators);
        Push(operators, node);
    };
    // The tokens are read and taken in one pass: one dispatch on the byte
    // that starts each. A text given in pieces goes on where the last piece
    // stopped: the byte before the first (Before), a comma already skipped
    // before the next token.
    std::size_t pos = 0;
    bool commaTaken = CommaTaken, word = false;
    while (true) {
        // Commas separate arguments: one is skipped before a token.
        if (!commaTaken && pos < t.size() && t[pos] == ',') {
            ++pos;
            commaTaken = true;
            word = false;
        }
        if (pos >= t.size()) break;
        commaTaken = false;
        word = false;
        const unsigned char c = (unsigned char)t[pos];
        const std::string_view one = t.substr(pos, 1);
        switch (c) {
        case '(':
            OpenToken();
            ++pos;
            continue;
        case ')':
            CloseToken();
            ++pos;
            continue;
        case '+':
        case '-':
            counted();
            // A sign where an operand starts: at the start, after "(" or ",".
            if (const char before = pos == 0 ? Before : t[pos - 1]; before == '(' || before == ',')
                Push(operators, NewNode(one, lkUnary, c == '-' ? TExprOp::Neg : TExprOp::Plus));
            else
                binary(one, c == '-' ? TExprOp::Sub : TExprOp::Add);
            ++pos;
            continue;
        case '*':
        case '/':
            counted();
            binary(one, c == '*' ? TExprOp::Mul : TExprOp::Div);
            ++pos;
            continue;
        default:
            break;
        }
        const std::size_t start = pos;
        if (c >= '0' && c <= '9') {
            // Digits alone, as most numbers are, are read as they are
            // scanned: below 2^64 their value is exact, as ReadExprNumber
            // gives it.
            unsigned long long digits = 0;
            while (pos < t.size() && unsigned((unsigned char)t[pos]) - '0' <= 9)
                digits = digits * 10 + (unsigned((unsigned char)t[pos++]) - '0');
            const bool plain = (pos == t.size() || t[pos] != ',') && pos - start <= 19;
            if (!plain) pos = NumberEnd(t, pos);
            counted();
            const std::string_view number = t.substr(start, pos - start);
            TExprNode* node = NewNode(number, lkNumber, TExprOp::Const);
            if (plain)
                node->Value = (long double)digits;
            else
                node->BadNumber = !ReadExprNumber(number, node->Value);
            Push(operands, node);
            word = true;
            continue;
        }
        while (pos < t.size() && kIdentChars[(unsigned char)t[pos]])
            ++pos;
        // Such a byte would give an empty name that never advances: no text
        // with it reads.
        if (pos == start) throw EFormulaError(fmsg::BadCharacter(c));
        counted();
        const std::string_view name = t.substr(start, pos - start);
        unsigned char kind;
        TExprOp op;
        if (LookupFunction(name, kind, op)) {
            Push(operators, NewNode(name, kind, op));
        } else {
            // Names are looked up once, here.
            TExprNode* node = NewNode(name, lkIdent, TExprOp::Param);
            node->ParamIndex = ParamIndexOf(name);
            Push(operands, node);
        }
        word = true;
    }
    if (!t.empty()) Before = t.back();
    CommaTaken = commaTaken;
    WordOpen = word;
}

void TzyParser::EndPieces() {
    auto& operands = Operands;
    auto& operators = Operators;
    while (!operators.empty())
        Reduce(operands, operators);
    if (operands.empty()) Fail(fmsg::Empty);
    // Operands left over ("2(3)", "x y") have no operator between them.
    if (operands.size() > 1) Fail(fmsg::Syntax);
    const TExprNode* root = Pop(operands);
    Program.Compile(*root);
    FRoot = root;
}

long double TzyParser::ParamValue(int index) const {
    // A value array shorter than the name list reads as the default 1.
    return std::size_t(index) < Values->size() ? (*Values)[std::size_t(index)] : 1.0L;
}

TExprResult TzyParser::TryEvaluate() const noexcept {
    if (!FRoot) return {0, TEvalError::Empty};
    return Program.Evaluate(*Values);
}

long double TzyParser::EvaluateTree() const {
    if (!FRoot) throw EFormulaError(fmsg::Empty);
    return FRoot->EvaluateChecked();
}
