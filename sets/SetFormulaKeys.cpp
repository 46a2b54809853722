/*
 * Turns single keys into edits at the end of the formula text. Each edit builds a new text and
 * hands it to SetText, so the tree always follows the text; Enter and Esc leave both untouched.
 */
#include "SetFormulaKeys.h"

#include <cstring>

namespace {
bool IsFormulaLetter(char c) {
    return c >= 'A' && c <= 'H';
}
} // namespace

std::string ComplementLast(const std::string& text) {
    if (text.empty()) return text;
    const std::size_t last = text.size() - 1;
    if (IsFormulaLetter(text[last])) return text.substr(0, last) + "(-" + text.substr(last) + ")";
    if (text[last] != ')') return text;
    int depth = 1;
    for (std::size_t i = last; i-- > 0;) {
        if (text[i] == ')')
            ++depth;
        else if (text[i] == '(')
            --depth;
        if (depth == 0) return text.substr(0, i) + "(-" + text.substr(i) + ")";
    }
    // The closing bracket has no partner, so SetFormulaKey sees an equal text and reports None.
    return text;
}

TSetKeyAction SetFormulaKey(TSetFormula& formula, char key) {
    switch (key) {
    case kKeyBackspace:
        formula.SetText("");
        return TSetKeyAction::Changed;
    case kKeyEnter:
        return TSetKeyAction::Accept;
    case kKeyEscape:
        return TSetKeyAction::Cancel;
    case '-': {
        const std::string t = ComplementLast(formula.Text());
        if (t == formula.Text()) return TSetKeyAction::None;
        formula.SetText(t);
        return TSetKeyAction::Changed;
    }
    default:
        break;
    }
    // strchr also finds the terminating zero, so without the first test a zero key would be
    // appended.
    if (key != 0 && (std::strchr("()*+\\O", key) || IsFormulaLetter(key))) {
        formula.SetText(formula.Text() + key);
        return TSetKeyAction::Changed;
    }
    return TSetKeyAction::None;
}
