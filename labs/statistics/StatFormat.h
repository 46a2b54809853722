#pragma once
// Number texts of the statistics labs: the fixed and general texts shown on
// screen and the step of a parameter's up/down buttons. Texts are cp1251;
// the screen's decimal separator is the comma.
#include <string>
#include <string_view>

inline constexpr char kScreenSep = ',';

// The value with exactly `decimals` digits after the separator ("2,0000").
std::string FixedText(double value, int decimals, char sep = kScreenSep);
// The shortest text with up to 15 significant digits ("2,5", "1E-5").
std::string GeneralText(double value, char sep = kScreenSep);

// The text after one press of a parameter's up (up = true) or down button:
// the value moves by one unit of its last decimal place, the digits after
// the separator giving the place ("2" -> "3", "0,05" -> "0,06"). Throws
// ELabError with a Russian message when the text is no number; the caller
// keeps the old text. With `fractions` (the Bernoulli lab) the text is read
// leniently, a text that is no number counting as 0, and a text with "/"
// and no separator steps in hundredths ("1/3" -> "0,34").
std::string StepParameter(std::string_view text, bool up, bool fractions = false, char sep = kScreenSep);
