#pragma once
// Recursive-descent reader of set formula texts (normalised, upper-case
// cp1251) over TSetTokenizer. A private helper of TSetFormula.
#include "SetFormula.h"

#include <memory>
#include <string>

// Reads a whole text into a tree; nullptr when it does not read.
//   expression: term { ("+" | "\") term }
//   term:       ["-"] factor { "*" factor }   ("-" only first or after "(")
//   factor:     name | number | "(" expression ")"
std::unique_ptr<TSetNode> ReadSetFormula(const std::string& text);
