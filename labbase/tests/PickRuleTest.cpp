// The gestures of the element pickers (experiment and combinatorics labs).
#include "PickRule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The modifier matters only with the left button; any other button listed here removes, with or
// without it.
TEST(PickRule, ButtonsAndModifiers) {
    const struct {
        const char* name;
        TPickButton button;
        bool shiftOrCtrl;
        TPickAction action;
    } cases[] = {
        {"left appends", TPickButton::Left, false, TPickAction::Append},
        {"left with Shift or Ctrl appends the run", TPickButton::Left, true, TPickAction::AppendRun},
        {"right removes", TPickButton::Right, false, TPickAction::Remove},
        {"right with Shift still removes", TPickButton::Right, true, TPickAction::Remove},
        {"middle removes", TPickButton::Middle, false, TPickAction::Remove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickActionOf(c.button, c.shiftOrCtrl), c.action);
    }
}

TEST(PickRule, RunStartsAtTheLargestListedCodeNotAbove) {
    // The start is the largest listed code that is not above the given one, whatever the order of
    // the list. For 6 in {1, 4, 9, 3} the 9 is too large and 4 beats 1 and 3. Nothing found is -1,
    // because 0 is a valid code.
    const struct {
        const char* name;
        std::vector<int> listed;
        int code;
        int start;
    } cases[] = {
        {"one code below", {2}, 5, 2},
        {"the largest of those below, not the last", {1, 4, 9, 3}, 6, 4},
        {"the code itself listed: an empty run", {3, 5}, 5, 5},
        {"nothing at or below", {7, 8}, 5, -1},
        {"an empty list", {}, 0, -1},
        {"code 0 listed", {0}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickRunStart(c.listed, c.code), c.start);
    }
    // The experiment lab keeps its codes as bytes.
    EXPECT_EQ(PickRunStart(std::vector<std::uint8_t>{200, 10}, 250), 200);
}
