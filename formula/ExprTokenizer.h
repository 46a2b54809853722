#pragma once
// Tokens of evaluator texts, which TzyParser::Parse reads. An evaluator
// text is a plain infix expression in which fractions, powers, roots and
// logarithms are function calls: "power_((2),(3))", "DIVISION_((1),x+1)".
// Texts are cp1251 bytes.
#include "Cp1251.h"

#include <string>
#include <string_view>

// Token kinds; the node kinds of the expression tree use the same numbers.
enum TLexKind : unsigned char {
    lkNumber = 0, // a digit followed by digits and commas
    lkIdent = 1,  // letters, digits, "_" and the bytes 192..255
    lkBinary = 2, // "+", "-", "*", "/"
    lkUnary = 3,  // unary "+" or "-", or a one-argument function name
    lkFunc2 = 4,  // a two-argument function name
    lkOpen = 5,   // "("
    lkClose = 6,  // ")"
};

// Removes blanks, writes the bytes 230 (e) and 232 (pi) as numbers and
// turns every "." into "," (the decimal separator of evaluator texts); the
// result goes into out, whose memory is kept from one text to the next.
void PrepareExprText(std::string_view text, std::string& out);

// The bytes of a name: letters, digits, "_" and the bytes 192..255.
bool IsIdentChar(unsigned char c);

// The end (one past) of the token that starts with a digit or a name byte
// at pos of a prepared text: a number runs over digits and commas, a name
// over name bytes; pos itself for any other byte.
std::size_t NumberEnd(std::string_view text, std::size_t pos);
std::size_t NameEnd(std::string_view text, std::size_t pos);
