#pragma once
// Tokens of evaluator texts. An evaluator text is a plain infix expression
// in which fractions, powers, roots and logarithms are function calls:
// "power_((2),(3))", "DIVISION_((1),x+1)". Texts are cp1251 bytes.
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

struct TLexema {
    std::string_view Text; // as written (identifiers keep their case), in the tokenizer's text
    unsigned char Kind = lkNumber;
    // Of a sign or an operator: '+', '-', '*' or '/'; 0 for any other token.
    char Sign = 0;
};

// Removes blanks, writes the bytes 230 (e) and 232 (pi) as numbers and
// turns every "." into "," (the decimal separator of evaluator texts); the
// result goes into out, whose memory is kept from one text to the next.
void PrepareExprText(std::string_view text, std::string& out);

bool IsIdentChar(unsigned char c);

// Reads tokens from a prepared text.
class TExprTokenizer final {
public:
    explicit TExprTokenizer(std::string_view prepared) : Text(prepared) {}
    // False at the end of the text. A character that starts no token throws
    // EFormulaError.
    bool Next(TLexema& lex) {
        const char* const begin = Text.data();
        const std::size_t size = Text.size();
        if (Pos < size && begin[Pos] == ',') ++Pos; // commas separate arguments
        if (Pos >= size) return false;
        const unsigned char c = (unsigned char)begin[Pos];
        lex.Sign = 0;
        switch (c) {
        case '(':
            lex.Kind = lkOpen;
            break;
        case ')':
            lex.Kind = lkClose;
            break;
        case '+':
        case '-':
            lex.Kind = (Pos == 0 || begin[Pos - 1] == '(' || begin[Pos - 1] == ',') ? lkUnary : lkBinary;
            lex.Sign = char(c);
            break;
        case '*':
        case '/':
            lex.Kind = lkBinary;
            lex.Sign = char(c);
            break;
        default:
            return NextWord(lex, c);
        }
        lex.Text = std::string_view(begin + Pos, 1);
        ++Pos;
        return true;
    }

private:
    // A number or a name starting with c at Pos.
    bool NextWord(TLexema& lex, unsigned char c);

    std::string_view Text;
    std::size_t Pos = 0;
};
