// Number texts and the parameter step of the statistics labs.
#include "StatFormat.h"

#include "Errors.h"

#include <gtest/gtest.h>

TEST(StatFormat, FixedAndGeneralTexts) {
    EXPECT_EQ(FixedText(2, 4), "2,0000");
    EXPECT_EQ(FixedText(2.0 / 3, 4), "0,6667");
    // Rounding -0.00001 to three places leaves zero, and the expected text has no minus sign, so a
    // negative zero must not show.
    EXPECT_EQ(FixedText(-0.00001, 3), "0,000");
    EXPECT_EQ(FixedText(1234567.891, 1, '.'), "1234567.9");
    EXPECT_EQ(GeneralText(2.5), "2,5");
    // As a double the sum is 0.30000000000000004; the general text has to round that tail away to
    // give 0,3.
    EXPECT_EQ(GeneralText(0.1 + 0.2), "0,3");
    EXPECT_EQ(GeneralText(-3), "-3");
}

TEST(StatFormat, StepParameter) {
    struct Case {
        const char* Name;
        const char* Text;
        bool Up;
        bool Fractions;
        const char* Result;
    };
    // The step is one unit of the last place written: "0,05" moves by 0,01, while "1,9" moves by
    // 0,1 to "2,0" and keeps its zero. A fraction is first taken to hundredths: 1/6 gives 0,17,
    // and one step down gives 0,16.
    const std::vector<Case> cases = {
        {"whole up", "2", true, false, "3"},
        {"hundredths up", "0,05", true, false, "0,06"},
        {"hundredths down through zero", "0,00", false, false, "-0,01"},
        {"tenths keep their place", "1,9", true, false, "2,0"},
        {"blanks around", " 5 ", false, false, "4"},
        {"fraction in hundredths", "1/3", true, true, "0,34"},
        {"fraction down", "1/6", false, true, "0,16"},
        {"lenient lab reads a word as 0", "x", true, true, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(StepParameter(c.Text, c.Up, c.Fractions), c.Result);
    }
    EXPECT_THROW(StepParameter("abc", true), ELabError);
    // The same "1/3" is accepted above with Fractions true, so leaving out the third argument
    // means the strict reading.
    EXPECT_THROW(StepParameter("1/3", true), ELabError);
}
