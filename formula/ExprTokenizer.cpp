#include "ExprTokenizer.h"

#include "FormulaError.h"

#include <algorithm>

namespace {
constexpr std::string_view kE = "2.71828182845905";
constexpr std::string_view kPiText = "3.14159265358979";
static_assert(kE.size() == kPiText.size());

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool IsIdentChar(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 192;
}

void PrepareExprText(std::string_view text, std::string& out) {
    std::size_t constants = 0;
    for (unsigned char c : text)
        constants += c == 230 || c == 232;
    out.resize(text.size() + constants * kE.size());
    char* o = out.data();
    for (unsigned char c : text) {
        if (c == 230 || c == 232) [[unlikely]] {
            // The constant with its point as a comma.
            for (const char d : c == 230 ? kE : kPiText)
                *o++ = d == '.' ? ',' : d;
            continue;
        }
        *o = c == '.' ? ',' : char(c);
        o += c != ' ';
    }
    out.resize(std::size_t(o - out.data()));
}

bool TExprTokenizer::Next(TLexema& lex) {
    if (Pos < Text.size() && Text[Pos] == ',') ++Pos; // commas separate arguments
    if (Pos >= Text.size()) return false;
    const unsigned char c = Text[Pos];
    lex.Text = Text.substr(Pos, 1);
    switch (c) {
    case '(':
        lex.Kind = lkOpen;
        ++Pos;
        return true;
    case ')':
        lex.Kind = lkClose;
        ++Pos;
        return true;
    case '+':
    case '-':
        lex.Kind = (Pos == 0 || Text[Pos - 1] == '(' || Text[Pos - 1] == ',') ? lkUnary : lkBinary;
        ++Pos;
        return true;
    case '*':
    case '/':
        lex.Kind = lkBinary;
        ++Pos;
        return true;
    default:
        break;
    }
    const std::size_t start = Pos;
    if (IsDigit(c)) {
        while (Pos < Text.size() && (IsDigit(Text[Pos]) || Text[Pos] == ','))
            ++Pos;
        lex.Kind = lkNumber;
    } else {
        while (Pos < Text.size() && IsIdentChar(Text[Pos]))
            ++Pos;
        // Such a character would give an empty identifier that never
        // advances: no text with it reads.
        if (Pos == start) throw EFormulaError(fmsg::BadCharacter(c));
        lex.Kind = lkIdent;
    }
    lex.Text = Text.substr(start, Pos - start);
    return true;
}
