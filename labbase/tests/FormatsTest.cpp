/*
 * Checks the conversions between numbers and text: three writers (fixed decimals, shortest form,
 * 23-character exponent form) and the readers for integers and floating values. Each table row
 * names its case, and the loop puts that name into a failure message. The Try readers report bad
 * input by returning false and leaving the target alone, while StrToInt and StrToFloat throw
 * ELabError with a Russian text. One test switches the process to a locale with a decimal comma to
 * show that neither direction depends on it, and then sets the "C" locale again.
 */
#include "Cp1251.h"
#include "Errors.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace {
// Used as input only. The results are compared as text, because a NaN never equals itself.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(FormatFixed, RoundsToSignificantDigitsThenDecimals) {
    struct Case {
        const char* name;
        double value;
        // `precision` is the number of significant digits and is applied first, `digits` the
        // number of decimals: 12.3456 with 3 and 3 becomes 12.3 and is then padded to 12,300. 1/3
        // with 15 and 20 gives fifteen threes and five zeros.
        int precision, digits;
        char sep;
        std::string text;
    };
    // Rounding works on the decimal reading of the value: the double nearest 0.285 lies slightly
    // below it, yet the text is 0,29. Exponent form starts when the integer part, once rounded,
    // needs more digits than the precision: 999 with 3 stays fixed, while 999.7 becomes 1000 and
    // is written 1E3.
    const std::vector<Case> cases = {
        {"pads with zeros", 0.5, 7, 5, ',', "0,50000"},
        {"significant digits before decimals", 12.3456, 3, 3, ',', "12,300"},
        {"point separator", 2.0 / 3, 3, 3, '.', "0.667"},
        {"relative frequency", 1.0 / 3, 7, 5, ',', "0,33333"},
        {"a tie at the decimals rounds up", 0.125, 7, 2, ',', "0,13"},
        {"a tie at the significant digits rounds up", 0.125, 2, 3, ',', "0,130"},
        {"a tie with no decimals rounds up", 2.5, 15, 0, ',', "3"},
        {"negative ties round away from zero", -0.125, 2, 2, ',', "-0,13"},
        {"rounds as the decimal text reads", 0.285, 2, 2, ',', "0,29"},
        {"carry into a new integer digit", 9.996, 7, 2, ',', "10,00"},
        {"carry from the significant digits", 0.9996, 3, 3, ',', "1,000"},
        {"small value rounds down to zero", 0.0004, 7, 3, ',', "0,000"},
        {"small value rounds up", 0.0006, 7, 3, ',', "0,001"},
        {"tiny negative value shows no sign", -0.0001, 3, 3, ',', "0,000"},
        {"negative zero", -0.0, 3, 3, ',', "0,000"},
        {"zero", 0, 3, 2, ',', "0,00"},
        {"integer part fills the precision", 999, 3, 1, ',', "999,0"},
        {"integer part beyond the precision", 123456, 3, 2, ',', "1,23E5"},
        {"beyond the precision after rounding", 999.7, 3, 1, ',', "1E3"},
        {"negative value", -2.0 / 3, 3, 3, ',', "-0,667"},
        {"more decimals than digits", 1.0 / 3, 15, 20, ',', "0,33333333333333300000"},
        {"negative decimals act as none", 7.6, 5, -2, ',', "8"},
        {"not a number", kNan, 3, 3, ',', "NAN"},
        {"infinity", -kInf, 3, 3, ',', "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits, c.sep), c.text);
    }
}

TEST(FormatGeneral, ShortestTextWithExponentOnlyForExtremes) {
    struct Case {
        const char* name;
        // A long double, so that a row can hold 1E1000, far beyond the range of double.
        long double value;
        int precision;
        std::string text;
    };
    // The rows sit on both sides of the two switches to exponent form: 0.0001 is still fixed and
    // 0.00001 is 1E-5, fifteen integer digits are written out and the sixteenth gives 1E15. The
    // upper switch follows the precision, so 1234 with 3 digits becomes 1,23E3.
    const std::vector<Case> cases = {
        {"tenth", 0.1, 15, "0,1"},
        {"third", 1.0 / 3, 15, "0,333333333333333"},
        {"integer", 120, 15, "120"},
        {"negative", -7.25, 15, "-7,25"},
        {"zero", 0, 15, "0"},
        {"negative zero", -0.0, 15, "0"},
        {"smallest fixed magnitude", 0.0001, 15, "0,0001"},
        {"small but fixed", 0.00012345, 15, "0,00012345"},
        {"1E-5 is exponent form", 0.00001, 15, "1E-5"},
        {"small exponent form", 1.5e-7, 15, "1,5E-7"},
        {"negative small exponent form", -2.5e-6, 15, "-2,5E-6"},
        {"15 integer digits", 999999999999999.0, 15, "999999999999999"},
        {"16 integer digits", 1e15, 15, "1E15"},
        {"large", 2.5e20, 15, "2,5E20"},
        {"rounded to 15 digits", 123456789012345678.0, 15, "1,23456789012346E17"},
        {"a tie at a short precision rounds up", 0.125, 2, "0,13"},
        {"rounding carries into the exponent", 999.7, 3, "1E3"},
        {"integer beyond a short precision", 1234, 3, "1,23E3"},
        {"18 digits show the binary value", 0.1, 18, "0,100000000000000006"},
        {"long double range", 1e1000L, 15, "1E1000"},
        {"not a number", kNan, 15, "NAN"},
        {"infinity", kInf, 15, "INF"},
        {"minus infinity", -kInf, 15, "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The separator comes before the precision here, the other way round than in FormatFixed.
        EXPECT_EQ(FormatGeneral(c.value, ',', c.precision), c.text);
    }
    EXPECT_EQ(FormatGeneral(2.5e20, '.'), "2.5E20");
}

TEST(FormatExponent23, WritesTwentyThreeCharacters) {
    struct Case {
        const char* name;
        long double value;
        // The width is fixed by its parts: a sign or blank, one digit, the point, 14 decimals, E,
        // the exponent's sign and four exponent digits, 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23. Negative
        // zero takes the blank, and a value that is not a number is written as zero.
        std::string text;
    };
    const std::vector<Case> cases = {
        {"positive", 0.6, " 6.00000000000000E-0001"},
        {"negative", -1, "-1.00000000000000E+0000"},
        {"zero", 0, " 0.00000000000000E+0000"},
        {"negative zero", -0.0, " 0.00000000000000E+0000"},
        {"fifteen digits", 12345.678, " 1.23456780000000E+0004"},
        {"rounding carries into the exponent", 9.9999999999999999, " 1.00000000000000E+0001"},
        {"tiny", 1e-300, " 1.00000000000000E-0300"},
        {"four-digit exponent", -1.5e1000L, "-1.50000000000000E+1000"},
        {"not a number writes zero", kNan, " 0.00000000000000E+0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatExponent23(c.value), c.text);
        EXPECT_EQ(FormatExponent23(c.value).size(), 23u);
    }
}

TEST(TryStrToInt, TakesTheWholeTextAsOneInteger) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        long long value;
    };
    // The smallest value is written as a subtraction because 9223372036854775808 does not fit a
    // long long, so the literal could not be negated.
    const std::vector<Case> cases = {
        {"plain", "42", true, 42},
        {"signs and blanks", " +7 ", true, 7},
        {"negative", "-12", true, -12},
        {"leading zeros", "007", true, 7},
        {"largest", "9223372036854775807", true, 9223372036854775807LL},
        {"smallest", "-9223372036854775808", true, -9223372036854775807LL - 1},
        {"one past the largest", "9223372036854775808", false, 0},
        {"one past the smallest", "-9223372036854775809", false, 0},
        {"sign alone", "+", false, 0},
        {"two signs", "+-1", false, 0},
        {"a fraction", "1.5", false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that no row expects as a result, so a target overwritten by a failed read shows
        // up.
        long long v = -99;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99);
    }
}

TEST(TryStrToFloat, TakesTheWholeTextAsOneNumber) {
    struct Case {
        const char* name;
        std::string text;
        char sep;
        bool ok;
        double value;
    };
    // The two ends of the range differ: 1e309 is too large for a double and fails, while 1e-400 is
    // too small and reads as 0 with success. Size is judged on the whole number, not on its parts:
    // a 1 with 6000 zeros and the exponent -5990 is 10 to the power 10, although the digits alone
    // exceed even a long double.
    const std::vector<Case> cases = {
        {"comma", "1,5", ',', true, 1.5},
        {"point where a comma is asked", "1.5", ',', false, 0},
        {"point", "1.5", '.', true, 1.5},
        {"blanks, sign and exponent", " -2,5E-3 \t", ',', true, -0.0025},
        {"plus sign", "+7", ',', true, 7},
        {"no fraction digits", "5,", ',', true, 5},
        {"no integer digits", ",5", ',', true, 0.5},
        {"lower-case exponent with sign", "1e+2", ',', true, 100},
        {"separator alone", ",", ',', false, 0},
        {"sign alone", "-", ',', false, 0},
        {"exponent without digits", "1e", ',', false, 0},
        {"exponent without mantissa", "e5", ',', false, 0},
        {"two numbers", "1 2", ',', false, 0},
        {"two separators", "1,2,3", ',', false, 0},
        {"empty", "  ", ',', false, 0},
        {"overflow", "1e309", ',', false, 0},
        {"underflow reads as zero", "1e-400", ',', true, 0},
        {"below the range of long double too", "-1e-5000", ',', true, 0},
        {"a long run of zeros before the digit", "0," + std::string(6000, '0') + "1", ',', true, 0},
        {"beyond the range of long double", "1e5000", ',', false, 0},
        {"many digits and a negative exponent", "1" + std::string(6000, '0') + "e-5990", ',', true, 1e10},
        {"a huge exponent", "1e99999999999999999999", ',', false, 0},
        {"words the C library would take", "inf", ',', false, 0},
        {"not a number", "nan", ',', false, 0},
        {"hexadecimal", "0x10", ',', false, 0},
        {"trailing letter", "12a", ',', false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, c.sep, v), c.ok);
        if (c.ok) {
            // Allows a few units in the last place, as the decimal text may have no exact double.
            EXPECT_DOUBLE_EQ(v, c.value);
        } else {
            EXPECT_EQ(v, -99) << "a failed read leaves the value";
        }
    }
}

namespace {
// Switches LC_NUMERIC to a locale with a decimal comma: an installed one, or
// else one compiled with localedef into a private folder (found through
// LOCPATH, removed again by the caller). Returns false when neither works.
bool CommaLocale(std::string& privateFolder) {
    // An installed locale is tried first. `privateFolder` then stays empty, which tells the caller
    // that there is nothing to remove.
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) return true;
    // Under the test's own build folder.
    std::string pattern = LABPLAYER_TEST_BUILD_DIR "/labplayer-locale-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs this writable buffer. `folder` points into
    // `pattern` and is valid only until the function returns.
    char* folder = pattern.data();
    if (!mkdtemp(folder)) return false;
    // Handed over before localedef runs, so that the caller can delete the folder even when a
    // later step fails.
    privateFolder = folder;
    const std::string command =
        "localedef -i ru_RU -f UTF-8 " + std::string(folder) + "/ru_RU.UTF-8 >/dev/null 2>&1";
    // A non-zero status also covers a system without the localedef tool.
    if (std::system(command.c_str()) != 0) return false;
    // Must be set before setlocale, which looks there for the compiled locale.
    setenv("LOCPATH", folder, 1);
    return std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
}
} // namespace

// A desktop session may set LC_NUMERIC to a locale with a decimal comma (the
// toolkit adopts the user's locale); readers and writers must not follow it.
TEST(NumberTexts, IgnoreTheCLocale) {
    std::string folder;
    const bool found = CommaLocale(folder);
    // Stands before the skip, so the folder goes away whether or not a locale was found.
    if (!folder.empty()) std::filesystem::remove_all(folder); // a loaded locale stays loaded
    if (!found) GTEST_SKIP() << "no locale with a decimal comma is available";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // Without this proof the checks below could pass under a point locale and show nothing.
    ASSERT_STREQ(probe, "0,5") << "the locale is in force";
    double v = 0;
    // The pairs cover both risks: a reader that would stop at the point because the locale expects
    // a comma, and a writer that would put the locale's comma where a point was asked for.
    EXPECT_TRUE(TryStrToFloat("0.25", '.', v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    EXPECT_DOUBLE_EQ(ParseNumber("3,5"), 3.5);
    EXPECT_EQ(FormatExponent23(0.6), " 6.00000000000000E-0001");
    EXPECT_EQ(FormatFixed(0.5, 7, 5, '.'), "0.50000");
    EXPECT_EQ(FormatGeneral(2.5, '.'), "2.5");
    // LC_NUMERIC holds for the whole process, so later tests would otherwise run under the comma
    // locale.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(StrToNumber, ErrorsNameTheTextInUtf8) {
    // The input is cp1251, as in the model, but the message must carry the word in UTF-8; passing
    // the bytes through unconverted would garble it.
    const std::string text = Win1251("пять");
    try {
        StrToInt(text);
        // Reached only when nothing was thrown. FAIL also leaves the test, so the checks below do
        // not run after it.
        FAIL() << "no error";
    } catch (const ELabError& e) {
        EXPECT_EQ(std::string(e.what()), "«пять» не является целым числом");
    }
    try {
        StrToFloat(text);
        FAIL() << "no error";
    } catch (const ELabError& e) {
        EXPECT_EQ(std::string(e.what()), "«пять» не является числом");
    }
    EXPECT_EQ(StrToInt(" -42 "), -42);
    // Unlike TryStrToFloat, which accepts just the separator it is given, StrToFloat reads both
    // the point and the comma.
    EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat("2,5"), 2.5);
    // Twenty digits exceed a long long, whose largest value has nineteen; the result must be an
    // error and not a wrapped number.
    EXPECT_THROW(StrToInt("99999999999999999999"), ELabError);
}
