#pragma once
// Tokenizer and recursive-descent reader of set formula texts (normalised,
// upper-case cp1251). Private helpers of TSetFormula.
#include "SetFormula.h"

#include <memory>
#include <string>

struct TSetToken {
    TSetNodeKind Kind = TSetNodeKind::End;
    std::string Text;
    int SetIndex = kNoSetIndex;
};

// Splits the text into tokens; blanks between tokens are skipped. A
// character outside the alphabet or a malformed number throws
// ESetFormulaSyntax.
class TSetTokenizer final {
public:
    explicit TSetTokenizer(const std::string& text) : Text(text) {}
    TSetToken Next();
    // 1-based index of the next character.
    int Position() const { return int(Pos) + 1; }

private:
    const std::string& Text;
    std::size_t Pos = 0;
};

// Reads a whole text into a tree; nullptr when it does not read.
//   expression: term { ("+" | "\") term }
//   term:       ["-"] factor { "*" factor }   ("-" only first or after "(")
//   factor:     name | number | "(" expression ")"
std::unique_ptr<TSetNode> ReadSetFormula(const std::string& text);
