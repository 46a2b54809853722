#include "IndexedText.h"
#include "FixedCanvas.h"

#include <gtest/gtest.h>

TEST(DrawIndexedText, TextWithoutDigitsIsDrawnOnce) {
    for (std::string text : {"Событие A", "", "xy"}) {
        SCOPED_TRACE(text);
        TFixedCanvas canvas;
        canvas.Font = {"Times New Roman", 20, fsBold | fsItalic, clr::Red};
        const int end = DrawIndexedText(canvas, 5, 7, text);
        ASSERT_EQ(canvas.Calls.size(), 1u);
        EXPECT_EQ(canvas.Calls[0], "TextOut 5,7 '" + text + "' Times New Roman 20 BI #255");
        EXPECT_EQ(end, 5 + canvas.TextWidth(text));
        EXPECT_EQ(canvas.Font.Name, "Times New Roman");
    }
}

TEST(DrawIndexedText, DigitsAreSmallLoweredIndices) {
    TFixedCanvas canvas;
    const TFont font{"Times New Roman", 20, fsBold, clr::Blue};
    canvas.Font = font;
    // h1 = height of "9" in the font (32), h2 = its height in Tahoma 10 (16):
    // digits go 16 pixels lower, in Tahoma 16 without style, and the pen
    // moves on by each character's width in its own font (13 for the bold
    // letter, 9 per digit; a Cyrillic letter counts as one character).
    const int end = DrawIndexedText(canvas, 10, 4, "x12Б3");
    const std::string colour = " #" + std::to_string(clr::Blue);
    const std::vector<std::string> expected = {
        "TextOut 10,4 'x' Times New Roman 20 B" + colour, "TextOut 23,20 '1' Tahoma 16 -" + colour,
        "TextOut 32,20 '2' Tahoma 16 -" + colour,         "TextOut 41,4 'Б' Times New Roman 20 B" + colour,
        "TextOut 54,20 '3' Tahoma 16 -" + colour,
    };
    EXPECT_EQ(canvas.Calls, expected);
    EXPECT_EQ(end, 63);
    EXPECT_EQ(canvas.Font, font);
}

TEST(DrawIndexedText, LowersByTheDifferenceOfTheFontHeights) {
    struct Case {
        const char* name;
        int size;
        std::string digitCall; // the TextOut of the digit at x = 0, y = 0
    };
    // Tahoma at half the size (integer halving) gives h2.
    const std::vector<Case> cases = {
        {"size 10", 10, "TextOut 6,8 '2' Tahoma 6 -"},
        {"odd size 11", 11, "TextOut 6,9 '2' Tahoma 7 -"},
        {"size 8", 8, "TextOut 4,6 '2' Tahoma 4 -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFixedCanvas canvas;
        canvas.Font = {"Arial", c.size, fsNone, clr::Black};
        DrawIndexedText(canvas, 0, 0, "a2");
        ASSERT_EQ(canvas.Calls.size(), 2u);
        EXPECT_EQ(canvas.Calls[1], c.digitCall + " #0");
    }
}
