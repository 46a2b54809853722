/*
 * Checks text and number helpers, the Windows-1251 conversions, the keyboard layout lookup and the
 * temporary folder setting against fixed expected results. The table-driven tests name the current
 * row with SCOPED_TRACE, so a failure tells which case broke while the others still run. The tests
 * depend on each other only through the temporary folder, which lives outside them, so the test
 * that changes it puts the old one back.
 */
#include "TextHelpers.h"
#include "Cp1251.h"
#include "KeyboardLayout.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(SplitToken, TrimsBothParts) {
    struct Case {
        const char* name;
        std::string text;
        char sep;
        std::string token, rest;
    } cases[] = {
        {"blanks around both parts", "  ab , cd  ", ',', "ab", "cd"},
        {"no separator", "  whole text \r", ',', "whole text", ""},
        {"first separator only", "a,b,c", ',', "a", "b,c"},
        {"empty token", ",x", ',', "", "x"},
        {"empty text", "", ',', "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SplitToken returns the token and leaves the rest in its argument, so each case works on
        // a copy: "a,b,c" gives "a" and leaves "b,c".
        std::string text = c.text;
        EXPECT_EQ(SplitToken(text, c.sep), c.token);
        EXPECT_EQ(text, c.rest);
        // With a view only the view itself is narrowed; c.text stays unchanged as its storage.
        std::string_view view = c.text;
        EXPECT_EQ(SplitToken(view, c.sep), c.token);
        EXPECT_EQ(view, c.rest);
    }
}

TEST(ParseNumber, AcceptsPointCommaAndFractions) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"0.25", 0.25}, {"0,25", 0.25}, {" 3/4 ", 0.75}, {"5/0", 5},    {"abc", 0},   {"2/x", 2},
        {"x/2", 0},     {"", 0},        {"-1.5", -1.5},  {"1e3", 1000}, {"1.2.3", 0}, {"1/2/3", 1},
    };
    // A denominator that is zero or does not read leaves the numerator: 5/0 gives 5 and 1/2/3
    // gives 1. Text that does not read as a whole gives 0, so 1.2.3 is not taken as 1.2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value);
    }
}

TEST(LastCharPos, IsOneBased) {
    // Positions count from one, which leaves 0 free to mean that the character is absent.
    EXPECT_EQ(LastCharPos('a', "banana"), 6);
    EXPECT_EQ(LastCharPos('z', "banana"), 0);
    EXPECT_EQ(BoolToDigit(true), "1");
    EXPECT_EQ(BoolToDigit(false), "0");
}

TEST(Formats, FixedGeneralAndExponent) {
    EXPECT_EQ(FormatExponent23(0.6), " 6.00000000000000E-0001");
    EXPECT_EQ(FormatExponent23(-1), "-1.00000000000000E+0000");
    EXPECT_EQ(FormatExponent23(0), " 0.00000000000000E+0000");
    // The width is fixed at 23: sign or blank, digit, point, 14 decimals, E, its sign and four
    // exponent digits.
    EXPECT_EQ(FormatExponent23(12345.678).size(), 23u);
    EXPECT_EQ(FormatFixed(0.5, 7, 5), "0,50000");
    EXPECT_EQ(FormatFixed(1.0 / 3, 3, 3), "0,333");
    EXPECT_EQ(FormatFixed(2.0 / 3, 3, 3, '.'), "0.667");
    // The second argument limits the significant digits, the third sets the decimals: 12.3456
    // becomes 12.3 and is padded to 12,300.
    EXPECT_EQ(FormatFixed(12.3456, 3, 3), "12,300");
    // A value that rounds to zero drops its minus sign.
    EXPECT_EQ(FormatFixed(-0.0001, 3, 3), "0,000");
    EXPECT_EQ(FormatGeneral(0.1), "0,1");
    EXPECT_EQ(FormatGeneral(1.0 / 3), "0,333333333333333");
    EXPECT_EQ(FormatGeneral(2.5e20, '.'), "2.5E20");
    EXPECT_EQ(FormatGeneral(1.5e-7), "1,5E-7");
    EXPECT_EQ(FormatGeneral(0.00001), "1E-5");
    EXPECT_EQ(FormatGeneral(120), "120");
    EXPECT_EQ(FormatGeneral(-7.25), "-7,25");
}

TEST(Cp1251, RoundTripsAndCases) {
    const std::string utf8 = "Вер-ть ёЁ №";
    const std::string w = Utf8ToCp1251(utf8);
    EXPECT_EQ(w.size(), 11u);
    EXPECT_EQ(Cp1251ToUtf8(w), utf8);
    EXPECT_EQ(UpperCase1251(Win1251("абв ёжz")), Win1251("АБВ ЁЖZ"));
    EXPECT_EQ(LowerCase1251(Win1251("АБВ ЁЖZ")), Win1251("абв ёжz"));
    EXPECT_EQ(Utf8ToCp1251("∩"), "?");
}

TEST(KeyboardLayout, RussianKeysGiveTheLatinCharactersOfTheSameKeys) {
    struct Case {
        const char* typed;
        char latin;
    } cases[] = {{"Ф", 'A'}, {"И", 'B'}, {"С", 'C'}, {"В", 'D'}, {"У", 'E'}, {"А", 'F'},
                 {"П", 'G'}, {"Р", 'H'}, {"Щ", 'O'}, {"ф", 'a'}, {"й", 'q'}, {"х", '['},
                 {"Ъ", '}'}, {"ж", ';'}, {"Э", '"'}, {"б", ','}, {"Ю", '>'}, {"ё", '`'},
                 {"Ё", '~'}, {"+", '+'}, {"q", 'q'}, {"α", '?'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(LatinOfKey(Win1251(c.typed)[0]), c.latin);
    }
}

TEST(TempFolder, EndsWithTheSeparatorAddedOnlyWhenMissing) {
    const std::string saved = TempFolder();
    const struct {
        const char* given;
        const char* folder;
    } cases[] = {{"/var/tmp", "/var/tmp/"},
                 {"/var/tmp/", "/var/tmp/"},
                 {"rel", "rel/"},
                 {"/", "/"},
                 {"a//", "a//"},
                 {"dir with space", "dir with space/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        SetTempFolder(c.given);
        EXPECT_EQ(TempFolder(), c.folder);
    }
    SetTempFolder("");
    EXPECT_EQ(TempFolder(), SystemTempFolder());
    EXPECT_EQ(SystemTempFolder().back(), '/');
    SetTempFolder(saved);
}
