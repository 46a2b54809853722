// The formula events' compiled programs: the value of a trial is the one
// the formula itself calculates, the program follows a formula edited in
// place, a copied event counts by its own formula, and a text that does
// not parse gives -1 on every trial.
#include "FormulaEvents.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kVariables[] = {"x", "a"};

TFormulaEvent Event(const std::string& text) {
    TFormulaEvent e;
    SetEventFormula(e, text, kVariables);
    return e;
}

// What TFormula::Calculate gives with the variables set by name, or -1.
double Reference(const std::string& text, std::array<double, 2> values) {
    TFormula f;
    f.SetFormulaText(text);
    for (std::size_t i = 0; i < f.ParamNames.size(); ++i)
        for (std::size_t k = 0; k < 2; ++k)
            if (f.ParamNames[i] == kVariables[k]) f.ParamValues[i] = values[k];
    try {
        return f.Calculate();
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

TEST(FormulaEvents, ProgramGivesTheFormulasOwnValue) {
    const char* texts[] = {
        "[3*][modl[sin(a)]][-x]>0",                      // the needle
        "[modl[sin((a-x)/2)]][-][drob[sqrt[][3]][2]]>0", // the chord
        "[x-1]<0",
        "[ln(x-1)]<0",      // a domain error for x <= 1
        "[drob[a][x-2]]=0", // division by zero at x = 2
        "[x+c]>0",          // c is no variable and keeps 1
        "[a]<0",            // x is no parameter of this one
    };
    RandSeed(3);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TFormulaEvent e = Event(text);
        for (int i = 0; i < 200; ++i) {
            const std::array<double, 2> v = {Random() * 4, Random() * 360};
            EXPECT_EQ(FormulaEventValue(e, kVariables, v), Reference(text, v));
        }
        EXPECT_EQ(FormulaEventValue(e, kVariables, std::array<double, 2>{2, 0}), Reference(text, {2, 0}));
    }
}

TEST(FormulaEvents, ProgramFollowsItsFormula) {
    TFormulaEvent e = Event("[x-1]<0");
    const std::array<double, 2> v = {3, 0};
    EXPECT_EQ(FormulaEventValue(e, kVariables, v), 2);
    e.Formula.SetFormulaText("[x-5]>0"); // edited in place
    EXPECT_EQ(FormulaEventValue(e, kVariables, v), -2);
    EXPECT_FALSE(FormulaEventOccurs(e, kVariables, v));

    // A copy counts by its own formula, not by the one it was copied from.
    TFormulaEvent copy = e;
    e.Formula.SetFormulaText("[x]>0");
    EXPECT_EQ(FormulaEventValue(copy, kVariables, v), -2);
    EXPECT_EQ(FormulaEventValue(e, kVariables, v), 3);
    copy = e;
    e.Formula.SetFormulaText("[a]>0");
    EXPECT_EQ(FormulaEventValue(copy, kVariables, v), 3);

    // Parameters that are no variables are read on every trial.
    TFormulaEvent c = Event("[x+c]>0");
    c.Formula.ParamValues[0] = 10; // "c" sorts before "x"
    EXPECT_EQ(FormulaEventValue(c, kVariables, v), 13);
}

TEST(FormulaEvents, TextThatDoesNotParseIsMinusOneOnEveryTrial) {
    TFormulaEvent e = Event("[x+*]<0");
    for (double x : {0.0, 1.0, -1.0}) {
        EXPECT_EQ(FormulaEventValue(e, kVariables, std::array<double, 2>{x, 0}), -1);
        EXPECT_TRUE(FormulaEventOccurs(e, kVariables, std::array<double, 2>{x, 0}));
    }
    // Edited in place into a text that does not parse, and back.
    const std::array<double, 2> v = {3, 0};
    TFormulaEvent f = Event("[x-1]<0");
    EXPECT_EQ(FormulaEventValue(f, kVariables, v), 2);
    f.Formula.SetFormulaText("[x+*]<0");
    EXPECT_EQ(FormulaEventValue(f, kVariables, v), -1);
    f.Formula.SetFormulaText("[x-2]<0");
    EXPECT_EQ(FormulaEventValue(f, kVariables, v), 1);
}

TEST(FormulaEvents, ValueBeyondTheRangeOfDoubleIsMinusOne) {
    const std::array<double, 2> v = {3, 0};
    TFormulaEvent huge = Event("[powr[10][200*x]]>0");
    ASSERT_EQ(FormulaProblem(huge.Formula), "");
    EXPECT_EQ(FormulaEventValue(huge, kVariables, v), -1);
}
