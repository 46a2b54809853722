/*
 * Normalizes evaluator text, then finds token ends in it: PrepareExprText has to run first, since
 * a raw 230 or 232 would pass IsIdentChar and be read as part of a name.
 */
#include "ExprTokenizer.h"

#include <algorithm>

namespace {
constexpr std::string_view kE = "2.71828182845905";
constexpr std::string_view kPiText = "3.14159265358979";
// PrepareExprText sizes its buffer with kE.size() for either constant.
static_assert(kE.size() == kPiText.size());

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool IsIdentChar(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 192;
}

// The text must not view out, which is overwritten while text is still being read.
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
        // A blank is written but not stepped past, so the next byte replaces it: "1 .5" becomes
        // "1,5".
        o += c != ' ';
    }
    if (!constant) {
        out.resize(std::size_t(o - out.data()));
        return;
    }
    std::size_t constants = 0;
    for (unsigned char c : text)
        constants += c == 230 || c == 232;
    // An upper bound, trimmed at the end: each constant fills 16 bytes of the 17 counted for it.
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

std::size_t NumberEnd(std::string_view text, std::size_t pos) {
    // Commas are not counted, so "1,2,3" is one token; "2,5+x" from 0 ends at 3.
    while (pos < text.size() && (IsDigit((unsigned char)text[pos]) || text[pos] == ','))
        ++pos;
    return pos;
}

std::size_t NameEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsIdentChar((unsigned char)text[pos]))
        ++pos;
    return pos;
}
