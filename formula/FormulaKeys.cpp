/*
 * Sorts one typed byte into closing the editor, inserting a term or typing a character. Closing is
 * left to the caller through the result; the rest acts on the formula at once and returns None.
 */
#include "FormulaKeys.h"

#include "Formula.h"

TKeyResult FormulaKeyPress(TFormula& formula, char ch) {
    switch (ch) {
    case '\r':
    case '\n':
        return TKeyResult::Ok;
    case 27:
        return TKeyResult::Cancel;
    case '[':
        formula.TypeChar('{');
        return TKeyResult::None;
    case ']':
        formula.TypeChar('}');
        return TKeyResult::None;
    case '!':
        formula.InsertTerm(ikFactorial);
        return TKeyResult::None;
    case '/':
        formula.InsertTerm(ikFraction);
        return TKeyResult::None;
    case '\\':
        formula.InsertTerm(ikRoot);
        return TKeyResult::None;
    case '^':
        formula.InsertTerm(ikPower);
        return TKeyResult::None;
    default:
        // Without the cast, bytes from 128 on would be negative where char is signed, and Cyrillic
        // and Greek letters would be dropped.
        if ((unsigned char)ch >= 32) formula.TypeChar(ch);
        return TKeyResult::None;
    }
}
