#pragma once
// TLawKind: one item of a random-variable lab's distribution list, with the
// labels of its two parameters and their domains. Each lab declares its kinds
// once, as a table; CheckLawPair refuses a parameter pair outside them.
#include <string>

struct TLawParameter {
    // The label beside the edit (UTF-8), as the lab shows it; with Greek the
    // letter is shown in a Greek font ("l =" as λ, "s =" as σ).
    const char* Label;
    bool Shown;
    bool Greek;
    // What the messages call the parameter.
    const char* Name;
    double Min;
    double Max;
};

struct TLawKind {
    // The item of the drop-down list (UTF-8).
    const char* Item;
    TLawParameter First;
    TLawParameter Second;
    // The second parameter may not be below the first; with RoundedEnds both
    // are compared after rounding to whole numbers.
    bool Ordered;
    bool RoundedEnds;
    // Largest second - first (after rounding with RoundedEnds); 0 for none.
    double MaxSpan;
};

// Throws ELabError with a Russian message naming the parameter when the pair
// lies outside the kind's domain (or is not finite).
void CheckLawPair(const TLawKind& kind, double first, double second);
