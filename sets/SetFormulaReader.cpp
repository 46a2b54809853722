#include "SetFormulaReader.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Reading failure; caught by the reader and never shown.
class ESetFormulaSyntax : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bracket nesting and tree depth beyond these do not read, so evaluation,
// copying and freeing of a tree never run out of stack.
constexpr int kMaxNesting = 100;
constexpr int kMaxTreeDepth = 400;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

int NameIndex(const std::string& name) {
    if (name == "O") return kEmptySetIndex;
    const auto& names = TSetFormula::SetNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return kNoSetIndex;
}

class TSetReader final {
public:
    explicit TSetReader(const std::string& text) : Tokens(text) {}

    std::unique_ptr<TSetNode> Read() {
        int depth = 0;
        auto root = ReadExpression(depth);
        if (Balance != 0) return nullptr;
        return root;
    }

private:
    TSetTokenizer Tokens;
    int Balance = 0;
    TSetNodeKind PrevKind = TSetNodeKind::End;
    TSetToken Current;

    void NextToken() {
        PrevKind = Current.Kind;
        Current = Tokens.Next();
    }

    [[noreturn]] static void Fail() { throw ESetFormulaSyntax(""); }

    static std::unique_ptr<TSetNode> Combine(TSetNodeKind kind, std::unique_ptr<TSetNode> left,
                                             std::unique_ptr<TSetNode> right, int& depth, int rightDepth) {
        auto node = std::make_unique<TSetNode>();
        node->Kind = kind;
        node->Left = std::move(left);
        node->Right = std::move(right);
        depth = 1 + std::max(depth, rightDepth);
        if (depth > kMaxTreeDepth) Fail();
        return node;
    }

    std::unique_ptr<TSetNode> ReadExpression(int& depth) {
        auto node = ReadTerm(depth);
        while (Current.Kind != TSetNodeKind::End && Current.Kind != TSetNodeKind::Close) {
            const TSetNodeKind op = Current.Kind;
            if (op != TSetNodeKind::Union && op != TSetNodeKind::Difference) Fail();
            int rightDepth = 0;
            auto right = ReadTerm(rightDepth);
            node = Combine(op, std::move(node), std::move(right), depth, rightDepth);
        }
        if (Current.Kind == TSetNodeKind::Close) --Balance;
        return node;
    }

    std::unique_ptr<TSetNode> ReadTerm(int& depth) {
        NextToken();
        bool complemented = false;
        if ((PrevKind == TSetNodeKind::End || PrevKind == TSetNodeKind::Open) &&
            Current.Kind == TSetNodeKind::Complement) {
            complemented = true;
            NextToken();
        }
        auto node = ReadFactor(depth);
        while (Current.Kind == TSetNodeKind::Intersection) {
            NextToken();
            int rightDepth = 0;
            auto right = ReadFactor(rightDepth);
            node = Combine(TSetNodeKind::Intersection, std::move(node), std::move(right), depth, rightDepth);
        }
        if (complemented) node = Combine(TSetNodeKind::Complement, std::move(node), nullptr, depth, 0);
        return node;
    }

    std::unique_ptr<TSetNode> ReadFactor(int& depth) {
        std::unique_ptr<TSetNode> node;
        switch (Current.Kind) {
        case TSetNodeKind::Open:
            if (++Balance > kMaxNesting) Fail();
            node = ReadExpression(depth);
            break;
        case TSetNodeKind::Name:
        case TSetNodeKind::Number:
            node = std::make_unique<TSetNode>();
            node->Kind = Current.Kind;
            node->Text = Current.Text;
            node->SetIndex = Current.SetIndex;
            depth = 1;
            break;
        default:
            Fail();
        }
        NextToken();
        return node;
    }
};
} // namespace

TSetToken TSetTokenizer::Next() {
    while (Pos < Text.size() && IsBlank(Text[Pos]))
        ++Pos;
    TSetToken token;
    if (Pos >= Text.size()) return token;
    const char c = Text[Pos];
    switch (c) {
    case '(':
        token.Kind = TSetNodeKind::Open;
        break;
    case ')':
        token.Kind = TSetNodeKind::Close;
        break;
    case '+':
        token.Kind = TSetNodeKind::Union;
        break;
    case '\\':
        token.Kind = TSetNodeKind::Difference;
        break;
    case '*':
        token.Kind = TSetNodeKind::Intersection;
        break;
    case '-':
        token.Kind = TSetNodeKind::Complement;
        break;
    default:
        break;
    }
    if (token.Kind != TSetNodeKind::End) {
        token.Text = std::string(1, c);
        ++Pos;
        return token;
    }
    const std::size_t start = Pos;
    if (IsLetter(c)) {
        while (Pos < Text.size() && (IsLetter(Text[Pos]) || IsDigit(Text[Pos])))
            ++Pos;
        token.Kind = TSetNodeKind::Name;
        const std::string name = Text.substr(start, Pos - start);
        token.SetIndex = NameIndex(name);
        token.Text = token.SetIndex >= 0 ? std::to_string(token.SetIndex) : name;
        return token;
    }
    if (IsDigit(c)) {
        auto digits = [&] {
            const std::size_t from = Pos;
            while (Pos < Text.size() && IsDigit(Text[Pos]))
                ++Pos;
            return Pos > from;
        };
        digits();
        if (Pos < Text.size() && Text[Pos] == '.') {
            ++Pos;
            if (!digits()) throw ESetFormulaSyntax("Wrong number.");
        }
        if (Pos < Text.size() && (Text[Pos] == 'E' || Text[Pos] == 'e')) {
            ++Pos;
            if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) ++Pos;
            if (!digits()) throw ESetFormulaSyntax("Wrong number.");
        }
        token.Kind = TSetNodeKind::Number;
        token.Text = Text.substr(start, Pos - start);
        return token;
    }
    // Outside the alphabet: the text does not read.
    throw ESetFormulaSyntax("");
}

std::unique_ptr<TSetNode> ReadSetFormula(const std::string& text) {
    try {
        return TSetReader(text).Read();
    } catch (const ESetFormulaSyntax&) {
        return nullptr;
    }
}
