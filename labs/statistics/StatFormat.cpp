/*
 * Turns numbers into texts with 15 significant digits, and steps a parameter's text while keeping
 * its number of decimals.
 */
#include "StatFormat.h"

#include "Cp1251.h"
#include "Errors.h"
#include "TextHelpers.h"

std::string FixedText(double value, int decimals, char sep) {
    return FormatFixed(value, 15, decimals, sep);
}

std::string GeneralText(double value, char sep) {
    return FormatGeneral(value, sep, 15);
}

std::string StepParameter(std::string_view text, bool up, bool fractions, char sep) {
    const std::string trimmed = Trim(text);
    // The digits after the separator set the step: "1,250" has 5 characters with the separator at
    // index 1, so 5 - 1 - 1 = 3 decimals, a step of 0.001 and "1,251" after a press of up.
    const auto comma = trimmed.find(sep);
    double v = 0;
    int decimals = 0;
    if (comma != std::string::npos) {
        decimals = int(trimmed.size() - comma - 1);
    } else if (fractions && trimmed.find('/') != std::string::npos) {
        decimals = 2;
    }
    // The Bernoulli lab reads its parameters leniently (a text that is no
    // number counts as 0); the other labs refuse it.
    if (fractions) {
        v = ParseNumber(trimmed);
    } else if (!TryStrToFloat(trimmed, sep, v)) {
        throw ELabError("«" + Cp1251ToUtf8(text) + "» не является числом");
    }
    double step = 1;
    for (int i = 0; i < decimals; ++i)
        step /= 10;
    return FixedText(up ? v + step : v - step, decimals, sep);
}
