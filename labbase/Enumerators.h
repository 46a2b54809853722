#pragma once
// Lists of permutations, arrangements and combinations of element codes.
// Items are code strings (characters are the codes 1, 2, ... as bytes).
// Each enumerator clears the list, fills it and returns true when the list
// is complete, false when it stopped at the limit of 3000 further items.
#include <string>
#include <vector>

using TCodeList = std::vector<std::string>;

constexpr int kEnumLimit = 3000;

bool EnumPermutations(TCodeList& list, int n);
bool EnumArrangements(TCodeList& list, int n, int k);
bool EnumCombinations(TCodeList& list, int n, int k);
bool EnumArrangementsWithRepetition(TCodeList& list, int n, int k);
// counts[i] copies of code i + 1.
bool EnumMultisetPermutations(TCodeList& list, const std::vector<int>& counts);
bool EnumCombinationsWithRepetition(TCodeList& list, int n, int k);
// maxima[i] = the most times code i + 1 may occur.
bool EnumBoundedCombinations(TCodeList& list, const std::vector<int>& maxima, int k);
bool EnumBoundedSequences(TCodeList& list, const std::vector<int>& maxima, int k);
bool EnumSequencesByComposition(TCodeList& list, int m, int k);

// Successor rules, usable on their own; each returns false when there is no
// successor and leaves the string unchanged then.
bool NextPermutation(std::string& codes);
bool NextCombination(std::string& codes, int n);
bool NextWithRepetition(std::string& codes, int n);
