/*
 * Cuts a formula text into tokens, one per call of Next, with Pos as the only state that moves.
 * Past the end Next keeps returning End, which the reader needs when a bracket is left open. The
 * text is held by reference and must outlive the tokenizer.
 */
#include "SetTokenizer.h"

namespace {
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    // The cast matters where char is signed: Cyrillic cp1251 bytes would be negative and pass for
    // blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

// The match is on the whole name, so "AB" is one name without a set and not A followed by B.
int NameIndex(const std::string& name) {
    if (name == "O") return kEmptySetIndex;
    const auto& names = TSetFormula::SetNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return kNoSetIndex;
}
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
    // Accepts forms such as 12, 1.5 and 1.5E-3. A point or an exponent without digits after it
    // throws, so "1." and "2E+" do not read. The sign in an exponent belongs to the number and is
    // no union or complement.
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
