#pragma once
// The tokens of set formula texts (normalised, upper-case cp1251). A private
// helper of the set formula reader.
#include "SetFormula.h"

#include <stdexcept>
#include <string>

// Reading failure; caught by the reader and never shown.
class ESetFormulaSyntax final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
