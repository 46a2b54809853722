#pragma once
// Events given as a relation f(...) < 0, > 0 or = 0 of a formula over the
// trial's outcome (the notebook sheet's (x, a), the chords' (a, b)). The
// formula's suffix holds the relation; after every trial the lab sets the
// outcome's parameters by name and asks whether each event occurred. The
// formula keeps its parsed program between trials, so a long series does
// not read the formula again.
#include "EventFrequencies.h"
#include "Formula.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The relations, as the event dialog lists them and the suffix holds them.
inline constexpr const char* kFormulaRelations[3] = {"<0", ">0", "=0"};

struct TFormulaEvent : TEventCounts {
    TFormula Formula; // code + relation suffix
};

// The parameters of one outcome: name (cp1251) and value.
using TFormulaArguments = std::vector<std::pair<std::string, double>>;

// The formula's value with the named parameters set (others keep theirs);
// -1 when it cannot be calculated.
double FormulaEventValue(TFormula& formula, const TFormulaArguments& arguments);
// Whether the relation of the suffix holds for the value: "<0" below 0 or
// not a number, ">0" above 0, "=0" exactly 0.
bool FormulaRelationHolds(std::string_view relation, double value);
bool FormulaEventOccurs(TFormula& formula, const TFormulaArguments& arguments);

// Index of the suffix among kFormulaRelations, 0 for any other suffix.
int FormulaRelationIndex(std::string_view suffix);
// Empty when the formula's code reads as an expression; else the Russian
// message (UTF-8) of what is wrong.
std::string FormulaProblem(const TFormula& formula);
