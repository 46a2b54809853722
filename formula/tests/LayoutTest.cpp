// Layout on the fixed-metric canvas: at size 10 a character is 6 pixels
// wide and every text 16 high; at size 7 (a smaller argument) 4 and 11; at
// size 6 (a digit after a letter) 3 and 9.
#include "FixedCanvas.h"
#include "Formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The expected box of one formula, in pixels. Axis is counted from the top of the box down to the
// line on which the items of a row are aligned: 8 for a plain letter 16 high, 16 for a fraction of
// two such parts, where its bar runs.
struct TSizeCase {
    const char* Name;
    std::string Code;
    bool EditMode;
    int Width, Height, Axis;
};

// The expected sizes follow from the character sizes. "[x12]" is 6 + 3 + 6 = 15 wide, since only
// the digit right after the letter is small. An exponent overlaps its base by half its own height,
// rounded down: 11 + 16 - 5 = 22 high, with the axis at 11 + 8 - 5 = 14.
TEST(Layout, MeasuresEveryKind) {
    // A row takes the largest part above the axis and the largest part below it, which can come
    // from different items. The index has 8 above and 14 below, the power 14 above and 8 below, so
    // together they are 14 + 14 = 28 high although each alone is 22.
    const std::vector<TSizeCase> cases = {
        {"letter", "[x]", false, 6, 16, 8},
        {"small digit after a letter", "[x12]", false, 15, 16, 8},
        {"dot and minus as wide as * and +", "[a*b-c]", false, 30, 16, 8},
        {"symbol", "[\xE0]", false, 6, 16, 8},
        {"empty formula", "", false, 8, 16, 8},
        {"blank text", "[   ]", false, 8, 16, 8},
        {"fraction", "[drob[1][2]]", false, 10, 32, 16},
        {"parentheses", "[skob[x]]", false, 16, 16, 8},
        {"absolute value", "[modl[x]]", false, 12, 16, 8},
        {"factorial", "[fact[n]]", false, 12, 16, 8},
        {"vector", "[vect[AB]]", false, 12, 17, 8},
        {"root of degree 3", "[sqrt[3][x]]", false, 20, 18, 10},
        {"square root keeps a short tick", "[sqrt[][x]]", false, 20, 18, 10},
        {"square root in the editor keeps the degree slot", "[sqrt[][x]]", true, 21, 18, 10},
        {"power", "[powr[x][2]]", false, 10, 22, 14},
        {"index", "[indx[x][1]]", false, 10, 22, 8},
        {"logarithm", "[loga[2][8]]", false, 28, 21, 8},
        {"integral", "[intg[0][1][x]]", false, 12, 38, 19},
        {"system", "[syst[[x]][[y]]]", false, 12, 32, 16},
        {"fraction of a power", "[drob[powr[x][2]][2]]", false, 14, 38, 22},
        {"row aligned on the axis", "[x][drob[1][2]]", false, 16, 32, 16},
        {"row as high as above plus below", "[indx[x][1]][powr[x][2]]", false, 20, 28, 14},
        {"exponent of an exponent", "[powr[x][powr[y][2]]]", false, 12, 14 + 16 - 7, 14 + 8 - 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormula f;
        f.EditMode = c.EditMode;
        f.SetFormulaText(c.Code);
        TFixedCanvas canvas;
        f.Measure(canvas);
        const TSostTerm& root = f.Root();
        // A single item: its box is the root's.
        EXPECT_EQ(root.Width, c.Width);
        EXPECT_EQ(root.Height, c.Height);
        EXPECT_EQ(root.Axis, c.Axis);
        // Measuring limits, exponents and small digits needs sizes 7 and 6, so a size left behind
        // would make whatever is measured next too small.
        EXPECT_EQ(canvas.Font.Size, 10) << "the canvas font comes back";
    }
}

// Text outside the square brackets becomes the prefix and the suffix, drawn in a colour of their
// own beside the formula.
TEST(Layout, PrefixAndSuffixInBlue) {
    TFormula f;
    f.SetFormulaText("P=[drob[1][6]]!");
    TFixedCanvas canvas;
    f.Measure(canvas);
    // Prefix "P=" of two characters, then the fraction, 6 + 4 wide, then the one-character suffix:
    // 28 in all.
    EXPECT_EQ(f.Width(), 12 + 10 + 6);
    EXPECT_EQ(f.Height(), 32);
    f.Paint(canvas, 0, 0);
    const auto texts = canvas.CallsOf("TextOut");
    // The four texts are P, 1, 6 and the exclamation mark. The equals sign is drawn with lines, so
    // it is not among them. The assertion stops the test before the indexing below could run past
    // the end.
    ASSERT_EQ(texts.size(), 4u);
    // The fraction puts the axis at 16, so a text 16 high starts at 16 - 8 = 8.
    EXPECT_EQ(texts[0], "TextOut 0,8 'P' Tahoma 10 I #16711680");
    // The numerator starts at 12 + (10 - 6) / 2 = 14. The 13 characters compared cover just the
    // call and its position, not the text or the font.
    EXPECT_EQ(texts[1].substr(0, 13), "TextOut 14,0 ") << "the numerator centred after the prefix";
    EXPECT_EQ(texts[3], "TextOut 22,8 '!' Tahoma 10 - #16711680");
    EXPECT_EQ(canvas.Font.Color, clr::Black);
}

// Returns the calls recorded for one formula painted at the origin. The lists compared with it
// hold drawing calls alone, so Measure must record nothing on the canvas.
std::vector<std::string> Drawing(const std::string& code, bool editMode = false) {
    TFormula f;
    f.EditMode = editMode;
    f.SetFormulaText(code);
    TFixedCanvas canvas;
    f.Measure(canvas);
    f.Paint(canvas, 0, 0);
    return canvas.Calls;
}

// The whole list of calls is compared, so a missing, extra or reordered call fails as surely as a
// wrong coordinate. The order differs by kind: a root draws its radical before its contents, a
// system draws its brace after them.
TEST(Layout, DrawsCharacteristicCases) {
    struct TCase {
        const char* Name;
        std::string Code;
        bool EditMode;
        std::vector<std::string> Calls;
    };
    // Coordinates can be checked by hand. The lowered 1 of "[x12]" is 9 high and sits on the
    // bottom of the row, at 16 - 9 = 7. The bar of an empty fraction runs from 2 to 10, because an
    // empty part is 8 wide and has 2 on either side; edit mode adds the boxes but leaves the bar
    // in place.
    const std::vector<TCase> cases = {
        {"x12: the 1 small and lowered, the 2 at full size",
         "[x12]",
         false,
         {"TextOut 0,0 'x' Tahoma 10 I #0", "TextOut 6,7 '1' Tahoma 6 - #0",
          "TextOut 9,0 '2' Tahoma 10 - #0"}},
        {"sin(x): the name upright, x italic",
         "[sin(x)]",
         false,
         {"TextOut 0,0 's' Tahoma 10 - #0", "TextOut 6,0 'i' Tahoma 10 - #0",
          "TextOut 12,0 'n' Tahoma 10 - #0", "TextOut 18,0 '(' Tahoma 10 - #0",
          "TextOut 24,0 'x' Tahoma 10 I #0", "TextOut 30,0 ')' Tahoma 10 - #0"}},
        {"arcsin(x): the whole name upright",
         "[arcsin(a)]",
         false,
         {"TextOut 0,0 'a' Tahoma 10 - #0", "TextOut 6,0 'r' Tahoma 10 - #0",
          "TextOut 12,0 'c' Tahoma 10 - #0", "TextOut 18,0 's' Tahoma 10 - #0",
          "TextOut 24,0 'i' Tahoma 10 - #0", "TextOut 30,0 'n' Tahoma 10 - #0",
          "TextOut 36,0 '(' Tahoma 10 - #0", "TextOut 42,0 'a' Tahoma 10 I #0",
          "TextOut 48,0 ')' Tahoma 10 - #0"}},
        {"empty fraction in the editor: two boxes around a short bar",
         "[drob[][]]",
         true,
         {"FillRect 3,4,9,12 #0", "MoveTo 2,16", "LineTo 10,16", "FillRect 3,21,9,29 #0"}},
        {"empty fraction outside the editor: only the bar",
         "[drob[][]]",
         false,
         {"MoveTo 2,16", "LineTo 10,16"}},
        {"power: the exponent 3 points smaller at the top",
         "[powr[x][2]]",
         false,
         {"TextOut 0,6 'x' Tahoma 10 I #0", "TextOut 6,0 '2' Tahoma 7 - #0"}},
        {"minus, equals and dot drawn",
         "[-=*]",
         false,
         {"MoveTo 1,8", "LineTo 5,8", "MoveTo 7,6", "LineTo 11,6", "MoveTo 7,10", "LineTo 11,10",
          "Ellipse 14,7,16,9"}},
        {"braces as brackets, 223 as italic e, symbols 2 higher",
         "[{\xDF}\xE8]",
         false,
         {"TextOut 0,0 '[' Tahoma 10 - #0", "TextOut 6,0 'e' Tahoma 10 I #0",
          "TextOut 12,0 ']' Tahoma 10 - #0", "TextOut 18,-2 'π' Symbol 10 - #0"}},
        {"root: radical polyline, degree and radicand",
         "[sqrt[3][x]]",
         false,
         {"Polyline 4,10 6,10 8,16 10,0 19,0 19,1", "TextOut 1,-1 '3' Tahoma 7 - #0",
          "TextOut 13,2 'x' Tahoma 10 I #0"}},
        {"system brace",
         "[syst[[x]][[y]]]",
         false,
         {"TextOut 6,0 'x' Tahoma 10 I #0", "TextOut 6,16 'y' Tahoma 10 I #0",
          "Polyline 6,0 3,3 3,13 0,16 3,19 3,29 6,32"}},
        {"absolute value bars",
         "[modl[x]]",
         false,
         {"TextOut 3,0 'x' Tahoma 10 I #0", "MoveTo 1,0", "LineTo 1,16", "MoveTo 10,0", "LineTo 10,16"}},
        {"parentheses as half ellipses",
         "[skob[x]]",
         false,
         {"TextOut 5,0 'x' Tahoma 10 I #0", "Arc 0,0,10,16 5,0 5,16", "Arc 6,0,16,16 11,16 11,0"}},
        {"vector bar", "[vect[x]]", false, {"TextOut 0,1 'x' Tahoma 10 I #0", "MoveTo 0,0", "LineTo 6,0"}},
        {"logarithm",
         "[loga[2][8]]",
         false,
         {"TextOut 0,0 'log' Tahoma 10 - #0", "TextOut 18,11 '2' Tahoma 7 - #0",
          "TextOut 22,0 '8' Tahoma 10 - #0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Drawing(c.Code, c.EditMode), c.Calls);
    }
}

TEST(Layout, IntegralSignStaysInItsColumn) {
    const auto calls = Drawing("[intg[0][1][x]]");
    // Upper limit, integrand, lower limit, then the sign.
    ASSERT_EQ(calls.size(), 4u);
    // The limits are 4 wide in a sign column of 6, so they start at (6 - 4) / 2 = 1. Going down,
    // the upper limit takes 11 rows, the integrand 16 and the lower limit starts at 27.
    EXPECT_EQ(calls[0], "TextOut 1,0 '1' Tahoma 7 - #0");
    EXPECT_EQ(calls[1], "TextOut 6,11 'x' Tahoma 10 I #0");
    EXPECT_EQ(calls[2], "TextOut 1,27 '0' Tahoma 7 - #0");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    ASSERT_EQ(calls[3].rfind("Polyline", 0), 0u);
    // Every point within x 0..6 and y 11..27 (the integrand's rows).
    std::string pts = calls[3].substr(8);
    // The curve is checked by its bounds, not point by point, so its shape may change as long as
    // it stays clear of the limits and the integrand.
    for (std::size_t pos = 0; pos < pts.size();) {
        int x = 0, y = 0, n = 0;
        // The %n stores how many characters were read and is not counted in the result, hence 2. A
        // malformed point ends the test here; otherwise n could stay 0 and the loop would never
        // advance.
        ASSERT_EQ(std::sscanf(pts.c_str() + pos, " %d,%d%n", &x, &y, &n), 2);
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 6);
        EXPECT_GE(y, 11);
        EXPECT_LE(y, 27);
        pos += std::size_t(n);
    }
}
} // namespace
