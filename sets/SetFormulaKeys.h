#pragma once
// The key table of the set formula editor, kept apart from the window so it
// is driven without one. Keys are cp1251 characters as typed.
#include "SetFormula.h"

#include <string>

enum class TSetKeyAction { None, Changed, Accept, Cancel };

constexpr char kKeyBackspace = '\b';
constexpr char kKeyEnter = '\r';
constexpr char kKeyEscape = '\x1b';

// Applies one key to the formula: Backspace empties it, Enter accepts, Esc
// cancels, "(", ")", "*", "+", "\", "A" .. "H" and "O" are appended, "-"
// complements the last letter or bracketed group. Other keys do nothing.
TSetKeyAction SetFormulaKey(TSetFormula& formula, char key);

// The complement rule alone: "A+B" -> "A+(-B)", "(A+B)" -> "(-(A+B))";
// the text unchanged when it ends in neither a letter A .. H nor a group.
std::string ComplementLast(const std::string& text);
