#pragma once
// The key table of the formula editor: what a typed character does.
class TFormula;

enum class TKeyResult { None, Ok, Cancel };

// "[" and "]" type "{" and "}" (the code reserves square brackets), Enter is
// OK, Esc is Cancel, "!" "/" "\" "^" insert factorial, fraction, root and
// power; other characters from 32 on are typed at the cursor.
TKeyResult FormulaKeyPress(TFormula& formula, char ch);
