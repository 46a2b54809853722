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
    // Most texts hold neither constant: blanks dropped and points turned in
    // one pass, the constants written by a second one where there are.
    out.resize(text.size());
    char* o = out.data();
    bool constant = false;
    for (unsigned char c : text) {
        if (c == 230 || c == 232) [[unlikely]] {
            constant = true;
            break;
        }
        *o = c == '.' ? ',' : char(c);
        o += c != ' ';
    }
    if (!constant) {
        out.resize(std::size_t(o - out.data()));
        return;
    }
    std::size_t constants = 0;
    for (unsigned char c : text)
        constants += c == 230 || c == 232;
    out.resize(text.size() + constants * kE.size());
    o = out.data();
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

bool TExprTokenizer::NextWord(TLexema& lex, unsigned char c) {
    const std::size_t start = Pos;
    const std::size_t size = Text.size();
    if (IsDigit(c)) {
        while (Pos < size && (IsDigit((unsigned char)Text[Pos]) || Text[Pos] == ','))
            ++Pos;
        lex.Kind = lkNumber;
    } else {
        while (Pos < size && IsIdentChar((unsigned char)Text[Pos]))
            ++Pos;
        // Such a character would give an empty identifier that never
        // advances: no text with it reads.
        if (Pos == start) throw EFormulaError(fmsg::BadCharacter(c));
        lex.Kind = lkIdent;
    }
    lex.Text = Text.substr(start, Pos - start);
    return true;
}
