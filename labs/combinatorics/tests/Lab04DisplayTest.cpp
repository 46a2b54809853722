/*
 * Checks the display helpers, the strip geometry and the element choice without opening a window.
 * Many cases stand in tables run by a loop, where SCOPED_TRACE names the row that failed; the
 * checks are EXPECT, so a failure does not stop the rows after it. Each row of the choice tests
 * gets a fresh TLab04ElementChoice, so rows do not depend on each other.
 */
#include "Lab04Display.h"
#include "Cp1251.h"
#include "Lab04ElementChoice.h"

#include <gtest/gtest.h>

// A symbol value stands for the character value + 33: 0 is "!", 32 is "A" and 222 is character
// 255. Values past the end of a view give an empty text, and so does the picture view.
TEST(Lab04Display, ElementTexts) {
    struct Case {
        int view, value;
        std::string text; // UTF-8
    } cases[] = {
        {kViewCodes, 0, "О"},   {kViewCodes, 2, "1"},    {kViewCodes, 26, "·"},    {kViewCodes, 39, "Т"},
        {kViewCodes, 40, ""},   {kViewCodes, -1, ""},    {kViewNumbers, 0, "0"},   {kViewNumbers, 255, "255"},
        {kViewSymbols, 0, "!"}, {kViewSymbols, 32, "A"}, {kViewSymbols, 222, "я"}, {kViewSymbols, 223, ""},
        {kViewPictures, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + "/" + std::to_string(c.value));
        // The table is in UTF-8 while ElementText answers in code page 1251, so the answer is
        // converted first.
        EXPECT_EQ(Cp1251ToUtf8(ElementText(c.view, c.value)), c.text);
    }
}

// Each coloured range is tested at both ends: digits, Latin capitals and small letters, then
// Cyrillic capitals (192 to 223) and small letters (224 to 255). The last two characters lie
// outside these ranges and stay black.
TEST(Lab04Display, SymbolColours) {
    struct Case {
        unsigned char ch;
        TColor color;
    } cases[] = {{'0', clr::Maroon}, {'9', clr::Maroon}, {'A', clr::Purple}, {'Z', clr::Purple},
                 {'a', clr::Navy},   {'z', clr::Navy},   {192, 12550656},    {223, 12550656},
                 {224, 22272},       {255, 22272},       {'!', clr::Black},  {183, clr::Black}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ch));
        EXPECT_EQ(SymbolColor(c.ch), c.color);
    }
}

TEST(Lab04Display, StripCellsAndHits) {
    // Three elements centred in 700: margin 290, step 40.
    TStripLayout centred = StripLayout(700, 3);
    EXPECT_EQ(centred.Margin, 290);
    EXPECT_DOUBLE_EQ(centred.Step, 40);
    EXPECT_EQ(StripCellLeft(centred, 2), 330);
    EXPECT_EQ(StripCellRight(centred, 2), 370);
    // StripHit rounds (x - 290 - 20) / 40 and adds 1: x 291 gives element 1 and 369 gives 2, while
    // 200 gives -2 and 500 gives 6, which are out of range and become 0.
    EXPECT_EQ(StripHit(centred, 291, 3), 1);
    EXPECT_EQ(StripHit(centred, 369, 3), 2);
    EXPECT_EQ(StripHit(centred, 200, 3), 0);
    EXPECT_EQ(StripHit(centred, 500, 3), 0);

    // Twenty do not fit: they overlap with the step (700 - 40) / 19.
    TStripLayout overlapped = StripLayout(700, 20);
    EXPECT_EQ(overlapped.Margin, 0);
    EXPECT_DOUBLE_EQ(overlapped.Step, 660.0 / 19);
    EXPECT_EQ(StripCellLeft(overlapped, 20), 660);
    EXPECT_EQ(StripHit(overlapped, 690, 20), 20);
    EXPECT_EQ(StripHit(overlapped, 5, 20), 1);
    // The first cell still reaches to 40, but the second cell's centre, near 54.7, is closer than
    // the first one's at 20.
    EXPECT_EQ(StripHit(overlapped, 40, 20), 2);

    // Degenerate strips never divide by zero or hit.
    EXPECT_EQ(StripHit(StripLayout(30, 1), 10, 1), 1);
    // The step is (20 - 40) / 4 = -5 here, and a step that is not positive hits nothing.
    EXPECT_EQ(StripHit(StripLayout(20, 5), 10, 5), 0);
    // The arithmetic alone would give element 1; the count of 0 refuses it.
    EXPECT_EQ(StripHit(StripLayout(700, 0), 350, 0), 0);
}

TEST(Lab04Display, StripGradient) {
    const TColor box = RGBColor(200, 100, 3);
    EXPECT_EQ(StripGradientColor(box, 60, 59), box);
    // 65793 is 65536 + 256 + 1, one less in each of the three channels.
    EXPECT_EQ(StripGradientColor(box, 60, 58), box - 65793);
    EXPECT_EQ(StripGradientColor(box, 60, 0), RGBColor(141, 41, 0)); // a channel stops at 0
}

TEST(Lab04ElementChoice, PressRules) {
    struct Case {
        const char* name;
        std::vector<int> start;
        std::vector<std::pair<int, bool>> presses; // value, Shift or Ctrl
        std::vector<int> released;
        std::vector<int> result;
    };
    // A range press starts after the largest chosen value below the pressed one: with 9, 2, 5
    // chosen, a range to 8 adds 6, 7 and 8. Without a chosen value below it adds nothing, even if
    // the pressed value itself is chosen.
    const std::vector<Case> cases = {
        {"picture 3, then 7 with Shift", {}, {{3, false}, {7, true}}, {}, {3, 4, 5, 6, 7}},
        {"range from the largest value below", {9, 2, 5}, {{8, true}}, {}, {9, 2, 5, 6, 7, 8}},
        {"range with nothing below", {9}, {{4, true}}, {}, {9}},
        {"range onto a chosen value", {4}, {{4, true}}, {}, {4}},
        {"values may repeat", {}, {{1, false}, {1, false}}, {}, {1, 1}},
        {"right press takes the first occurrence", {2, 5, 2, 7}, {}, {2}, {5, 2, 7}},
        {"right press on a value not chosen", {2}, {}, {3}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLab04ElementChoice choice(c.start, kViewPictures);
        for (auto [value, range] : c.presses)
            choice.Press(value, range);
        for (int value : c.released)
            choice.Release(value);
        EXPECT_EQ(choice.Chosen(), c.result);
    }
    // Blank cells of the symbol palette: 127 (value 94), 152 (value 119) and
    // everything beyond 255 (values 223 and on).
    struct BlankCase {
        const char* name;
        int view;
        std::vector<std::pair<int, bool>> presses;
        std::vector<int> result;
    };
    // A blank cell cannot be chosen, and a range steps over it: from 92 to 96 it leaves out 94. A
    // range that runs past the last shown symbol ends at 222.
    const std::vector<BlankCase> blanks = {
        {"symbol beyond the code page", kViewSymbols, {{230, false}, {239, false}}, {}},
        {"symbol without a glyph", kViewSymbols, {{94, false}, {119, false}}, {}},
        {"range over a blank symbol", kViewSymbols, {{92, false}, {96, true}}, {92, 93, 95, 96}},
        {"range up to the last shown symbol", kViewSymbols, {{220, false}, {239, true}}, {220, 221, 222}},
        {"last code letter", kViewCodes, {{39, false}}, {39}},
        {"every number shows", kViewNumbers, {{111, false}}, {111}},
    };
    for (const auto& c : blanks) {
        SCOPED_TRACE(c.name);
        TLab04ElementChoice choice({}, c.view);
        for (auto [value, range] : c.presses)
            choice.Press(value, range);
        EXPECT_EQ(choice.Chosen(), c.result);
    }

    // The choice holds at most 255 values. The range to 110 starts after 0, since 111 lies above
    // it, and adds 110 values for 112 in all; of the 300 presses that follow, 143 still fit.
    TLab04ElementChoice full({0}, kViewNumbers);
    full.Press(111, false);
    full.Press(110, true);
    for (int i = 0; i < 300; ++i)
        full.Press(5, false);
    EXPECT_EQ(full.Chosen().size(), 255u);
}

// Switching between pictures and codes keeps the chosen values, and so does setting the view
// already in use; the other switches tested here empty the choice.
TEST(Lab04ElementChoice, ViewSwitches) {
    struct Case {
        int from, to;
        bool kept;
    } cases[] = {{kViewPictures, kViewCodes, true},    {kViewCodes, kViewPictures, true},
                 {kViewPictures, kViewNumbers, false}, {kViewNumbers, kViewSymbols, false},
                 {kViewSymbols, kViewCodes, false},    {kViewNumbers, kViewNumbers, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        TLab04ElementChoice choice({1, 2}, c.from);
        choice.SetView(c.to);
        EXPECT_EQ(choice.ViewOf(), c.to);
        EXPECT_EQ(choice.Chosen().empty(), !c.kept);
    }
    // The picture palette has exactly one cell per picture, so a change of kPictureCount needs a
    // matching change of its rows or columns.
    EXPECT_EQ(PaletteOf(kViewPictures).Rows * PaletteOf(kViewPictures).Cols, kPictureCount);
    EXPECT_EQ(PaletteOf(kViewSymbols).Cell, 30);
}
