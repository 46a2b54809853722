#pragma once
// Random code strings: each character is an element code 1, 2, ... (bytes,
// not digits). Draws are made in the order of the characters.
#include <string>

// count codes, each Random(a) + 1.
std::string RandomCodes(int a, int count);
// count codes: 1 when Random() < p, else 2.
std::string RandomBinaryCodes(int count, double p);
// Uniform ordered selection of n of the codes 1 .. len without repetition.
std::string RandomArrangementCodes(int len, int n);
