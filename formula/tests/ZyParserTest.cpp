/*
 * Checks the formula parser from text to value or error message, and then the numeric helpers on
 * their own. Most tests are tables of texts passed to Eval, which parses a text once, evaluates it
 * by the compiled code, by the tree and by the non-throwing form, and requires the three to agree
 * before the table's own expectation is checked. A failure may come from Parse or from the
 * evaluation, and both arrive as a message in TOutcome. The parser reads names and values from the
 * caller's vectors, so these must outlive it: some tests change them between evaluations and
 * expect the change to be seen.
 */
#include "ZyParser.h"
#include "FormulaError.h"
#include "PrefixesAndSuffixes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
// Names and Values are matched by index. Values may be shorter than Names, in which case a name
// without a value reads as 1.
struct TParams {
    std::vector<std::string> Names;
    std::vector<long double> Values;
};

// Parses and evaluates; the error message when either throws.
struct TOutcome {
    // Empty exactly when an EFormulaError was caught, and Error then holds its message.
    std::optional<long double> Value;
    std::string Error;
};

// Only EFormulaError becomes an outcome; an exception of another type escapes and fails the test.
TOutcome Outcome(const TzyParser& parser, bool tree) {
    try {
        return {tree ? parser.EvaluateTree() : parser.Evaluate(), {}};
    } catch (const EFormulaError& e) {
        return {std::nullopt, e.what()};
    }
}

// The compiled evaluation must agree with the tree walk, value and error.
TOutcome Eval(const std::string& text, const TParams& p = {}) {
    TzyParser parser(p.Names, p.Values);
    // A text that does not parse has nothing to evaluate, so its message is returned before the
    // comparisons below.
    try {
        parser.Parse(text);
    } catch (const EFormulaError& e) {
        return {std::nullopt, e.what()};
    }
    const TOutcome fast = Outcome(parser, false), tree = Outcome(parser, true);
    EXPECT_EQ(fast.Error, tree.Error) << text;
    // If only one of the two has a value, the comparison of the messages has already failed. The
    // values are compared as doubles, which leaves room for a difference in the last bits of the
    // long double.
    if (fast.Value && tree.Value) {
        EXPECT_EQ(double(*fast.Value), double(*tree.Value)) << text;
    }
    // The failed value of the hot path carries the same value or error.
    const TExprResult r = parser.TryEvaluate();
    if (r.Ok()) {
        // Here the long doubles must be equal in full, unlike in the comparison with the tree.
        EXPECT_TRUE(fast.Value && *fast.Value == r.Value) << text;
    } else {
        // A failed result holds no text itself; RaiseError turns it into the exception. If it did
        // not throw, the message would stay empty and differ from that of a real error.
        std::string message;
        try {
            parser.RaiseError(r);
        } catch (const EFormulaError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, fast.Error) << text;
    }
    return fast;
}

struct TValueCase {
    const char* Name;
    std::string Text;
    long double Expected;
};

// Covers accepted syntax and the numeric rules together; Eval has already compared the evaluations
// by the time a value is checked here.
TEST(ZyParser, EvaluatesTexts) {
    const TParams p{{"ab", "x", "y"}, {5, 2, 3}};
    // A comma after a digit belongs to the number, so "2,5" is 2.5 and "2,*3" is 6, while a comma
    // after a closing parenthesis separates arguments. That is why the first argument of a
    // two-argument function stands in parentheses of its own: "DIVISION_((1),2+3)" is 1 / 5.
    const std::vector<TValueCase> cases = {
        {"power", "power_((2),(3))", 8},
        {"division", "division_((1),(4))", 0.25L},
        {"sine in degrees", "sin(30)", 0.5L},
        {"cosine in degrees", "cos(60)", 0.5L},
        {"unary minus binds tighter than *", "-2*3", -6},
        {"left grouping of -", "10-4-3", 3},
        {"left grouping of /", "24/4/2", 3},
        {"priorities", "1+2*3-4/2", 5},
        {"parentheses", "(1+2)*3", 9},
        {"point as decimal separator", "2.5+1", 3.5L},
        {"comma as decimal separator", "2,5+1", 3.5L},
        {"blanks removed", " 1 + 2 ", 3},
        {"sqrt at the tolerance", "sqrt_(0,000001)", 0.001L},
        {"sqrt", "sqrt_(16)", 4},
        {"tangent", "tg(45)", 1},
        {"cotangent", "ctg(45)", 1},
        {"arctangent in degrees", "arctg(1)", 45},
        {"arccotangent in degrees", "arcctg(1)", 45},
        {"arcsine in degrees", "arcsin_(0,5)", 30},
        {"arccosine in degrees", "arccos_(0,5)", 60},
        {"negative base, integer exponent", "power_((-2),(3))", -8},
        {"zero base", "power_((0),(2))", 0},
        {"zero exponent", "power_((0),(0))", 1},
        {"negative exponent", "power_((2),(-2))", 0.25L},
        {"real exponent", "power_((4),(0,5))", 2},
        {"factorial rounds half to even", "fact(4,5)", 24},
        {"factorial of 0", "fact(0)", 1},
        {"factorial of a negative", "fact(-3)", 1},
        {"round half to even", "round(2,5)", 2},
        {"round half to even upwards", "round(3,5)", 4},
        {"round negative", "round(-2,5)", -2},
        {"abs", "abs(-3)", 3},
        {"natural log", "ln_(2.71828182845905)", 1},
        {"log base 2", "logn_((2),(8))", 3},
        {"byte 232 is pi", "sin(\xE8/6*180/\xE8*0+30)", 0.5L},
        {"byte 230 is e", "ln_(\xE6)", 1},
        {"parameter found without regard to case", "AB+x", 7},
        {"function names without regard to case", "SIN(30)+Power_((x),(y))", 8.5L},
        {"unary plus", "+3", 3},
        {"unary minus after comma", "power_((2),-1)", 0.5L},
        {"trailing decimal separator", "2,*3", 6},
        {"generated fraction text", "DIVISION_((1),2+3)", 0.2L},
        {"generated root of degree 3", "power_((27),1/(3))", 3},
        {"function applied before *", "sin(30)*4", 2},
        {"nested functions", "sqrt_(abs(-16))", 4},
        {"left-over marker is 0", "x(2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOutcome r = Eval(c.Text, p);
        // The assertion guards the dereference below, and it ends the whole test at the first case
        // without a value.
        ASSERT_TRUE(r.Value) << c.Text << ": " << r.Error;
        // The tolerance is needed because some inputs are themselves rounded: 2.71828182845905 is
        // not quite e, so its logarithm misses 1 by about 2e-15.
        EXPECT_NEAR(double(*r.Value), double(c.Expected), 1e-12) << c.Text;
    }
}

// Message is the complete text expected, whether Parse or the evaluation raises it.
struct TErrorCase {
    const char* Name;
    std::string Text;
    std::string Message;
};

// The two ways of dividing fail differently: a plain slash reports a division by zero, while
// division_ reports NotInODZ, and does so already for a divisor as small as 0.0000001.
TEST(ZyParser, ReportsErrors) {
    const TParams p{{"x"}, {2}};
    // Which error wins depends on when an infinite value is refused. 10^4000 fits a long double
    // but 10^8000 does not. The product stays infinite while the division reads its right operand,
    // so the unknown J is reported first; a function refuses an infinite argument at once, so the
    // square fails before J is read.
    const std::vector<TErrorCase> cases = {
        {"sqrt of 0", "sqrt_(0)", "NotInODZ"},
        {"sqrt below tolerance", "sqrt_(0,0000009)", "NotInODZ"},
        {"tangent of 90", "tg(90)", "NotInODZ"},
        {"cotangent of 0", "ctg(0)", "NotInODZ"},
        {"root of a negative by power", "power_((-8),(1/3))", "NotInODZ"},
        {"zero to a negative power", "power_((0),(-1))", "NotInODZ"},
        {"log base 1", "logn_((1),(5))", "NotInODZ"},
        {"log of 0", "logn_((2),(0))", "NotInODZ"},
        {"log base negative", "logn_((-2),(4))", "NotInODZ"},
        {"ln of negative", "ln_(-1)", "NotInODZ"},
        {"arcsine beyond 1", "arcsin_(1,5)", "NotInODZ"},
        {"arccosine below -1", "arccos_(-2)", "NotInODZ"},
        {"safe division by small", "division_((1),(0,0000001))", "NotInODZ"},
        {"unknown parameter", "x+Yz", "Параметр Yz в списке не найден"},
        {"plain division by zero", "1/(x-2)", fmsg::DivisionByZero},
        {"number that does not convert", "1,2,3+x", "«1,2,3» не является числом"},
        {"overflow", "power_((10),(4000))*power_((10),(4000))", fmsg::Overflow},
        {"factorial overflow", "fact(2000)", fmsg::Overflow},
        {"both operands are read before an overflow is refused", "power_((10),(4000))*power_((10),(4000))/J",
         "Параметр J в списке не найден"},
        {"an overflowing base of a square", "power_((power_((10),(4000))*power_((10),(4000))),2)+J",
         fmsg::Overflow},
        {"operator without operands", "*", fmsg::Syntax},
        {"binary minus without left operand", "2*-3", fmsg::Syntax},
        {"two-argument function with one", "power_((2))", fmsg::Syntax},
        {"unmatched close", "1)", fmsg::Syntax},
        {"operands without operator", "2(3)", fmsg::Syntax},
        // A call takes its arguments only from its own parentheses.
        {"empty second argument after operands", "1+32DIVISION_((fact(3)),fact(1))*DIVISION_((2),)",
         fmsg::Syntax},
        {"empty second argument", "DIVISION_((2),)", fmsg::Syntax},
        {"empty group", "2*()", fmsg::Syntax},
        {"function with an empty group", "3+fact()", fmsg::Syntax},
        {"one-argument function with two", "fact((3),(4))", fmsg::Syntax},
        {"two-argument function with three", "power_((2),(3),(4))", fmsg::Syntax},
        {"operator taking an operand from before its group", "2(*3)", fmsg::Syntax},
        {"empty text", "", fmsg::Empty},
        {"only blanks", "   ", fmsg::Empty},
        {"character outside every class", "2$3", "Недопустимый символ в выражении: «$»"},
        {"control character", "2\t3", "Недопустимый символ в выражении: #9"},
        {"too deep", std::string(300, '(') + "1" + std::string(300, ')'), fmsg::TooComplex},
        {"too long",
         [] {
             // One number and 400 times a plus with a number make 801 tokens, beyond the limit.
             std::string s = "1";
             for (int i = 0; i < 400; ++i)
                 s += "+1";
             return s;
         }(),
         fmsg::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOutcome r = Eval(c.Text, p);
        EXPECT_FALSE(r.Value) << c.Text;
        EXPECT_EQ(r.Error, c.Message) << c.Text;
    }
}

// Each limit is tested from both sides or by the error that replaces it. With 666 tokens the text
// gets as far as a syntax error, which shows that the length check let it through.
TEST(ZyParser, TokenLimitAndStackLimitAreExact) {
    std::string at666 = "1";
    for (int i = 0; i < 332; ++i)
        at666 += "+1"; // 665 tokens
    at666 += "+";      // 666th token: an operator without its right operand
    EXPECT_EQ(Eval(at666).Error, fmsg::Syntax);
    std::string ok = "1";
    for (int i = 0; i < 332; ++i)
        ok += "+1";
    // The sum of 333 ones. A failure reads as -1 here, so it shows up as a mismatch and an empty
    // optional is never dereferenced.
    EXPECT_EQ(Eval(ok).Value.value_or(-1), 333);

    // 254 markers and the 255th entry, a function, still fit.
    const std::string deep = std::string(254, '(') + "1" + std::string(254, ')');
    EXPECT_EQ(Eval(deep).Value.value_or(-1), 1);
    // This makes 255 nested parentheses, the deepest that pass; one more pair is refused as too
    // complex.
    EXPECT_EQ(Eval("(" + deep + ")").Value.value_or(-1), 1);
    EXPECT_EQ(Eval("((" + deep + "))").Error, fmsg::TooComplex);
}

// The text is parsed once and evaluated four times, so neither an error nor an earlier value may
// leave anything behind that changes the next result.
TEST(ZyParser, TreeEvaluatesAgainAfterAnError) {
    TParams p{{"x"}, {0}};
    TzyParser parser(p.Names, p.Values);
    parser.Parse("sqrt_(x)+1/x");
    EXPECT_THROW(parser.Evaluate(), EFormulaError);
    // The element is changed in place and the parser sees it without parsing again: sqrt(4) + 1/4
    // = 2.25. With 16 further down it is 4 + 1/16 = 4.0625.
    p.Values[0] = 4;
    EXPECT_NEAR(double(parser.Evaluate()), 2.25, 1e-15);
    p.Values[0] = -1;
    EXPECT_THROW(parser.Evaluate(), EFormulaError);
    p.Values[0] = 16;
    EXPECT_NEAR(double(parser.Evaluate()), 4.0625, 1e-15);
}

// Constants are folded when the text is compiled; a part that fails stays,
// so its error comes at evaluation and in its place (left operand first).
TEST(ZyParser, FoldsConstantsKeepingTheirErrors) {
    struct TFoldCase {
        const char* Name;
        std::string Text;
        // The expected size of the compiled code, which shows whether a part was folded or shared
        // even when the value would be the same either way.
        std::size_t Instructions;
        std::string Error; // empty: a value
    };
    const TParams p{{"x"}, {2}};
    // A text folded completely leaves one instruction, and "x*(2*3)+sqrt_(16)" keeps three because
    // 6 and 4 are computed in advance. "DIVISION_((1),0)" keeps two: it cannot be folded without
    // losing its error. Two equal sines share one computation, but two unknown names stay apart.
    const std::vector<TFoldCase> cases = {
        {"factorials", "DIVISION_((fact(5)),fact(2)*fact(3))", 1, ""},
        {"sum of fractions", "DIVISION_((1),6)+DIVISION_((1),6)*DIVISION_((5),6)", 1, ""},
        {"constants beside a parameter", "x*(2*3)+sqrt_(16)", 3, ""},
        {"a folded fraction by zero still refuses", "DIVISION_((1),0)", 2, fmsg::NotInOdz},
        {"division by zero before an unknown name", "1/0+z", 4, fmsg::DivisionByZero},
        {"an unknown name before a division by zero", "z+1/0", 4, fmsg::UnknownParameter("z")},
        {"a bad number before a domain error", "1,2,3+sqrt_(0-1)", 4, fmsg::BadNumber("1,2,3")},
        // + - * keep an infinite value; the end of the evaluation refuses it.
        {"an overflow folded is refused at the end", "power_((10),3000)*power_((10),3000)-1", 1,
         fmsg::Overflow},
        {"factorial too large", "fact(2000)", 2, fmsg::Overflow},
        {"a product of equal parts computes one", "sin(x+1)*sin(x+1)", 4, ""},
        {"and fails as the first would", "sqrt_(0-x)*sqrt_(0-x)", 4, fmsg::NotInOdz},
        {"unknown names are never the same part", "z*z", 3, fmsg::UnknownParameter("z")},
        {"an overflow refused by the function that takes it", "sqrt_(power_((10),5000))", 2, fmsg::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOutcome o = Eval(c.Text, p);
        EXPECT_EQ(o.Error, c.Error);
        // Eval keeps its parser to itself, so the text is parsed again to get at the compiled
        // size.
        TzyParser parser(p.Names, p.Values);
        parser.Parse(c.Text);
        EXPECT_EQ(parser.Compiled().Size(), c.Instructions);
    }
}

// A value pushed just before an operation on it alone is loaded by that
// operation: each kind of operation so joined gives the tree's value, or its
// error in the same place (Eval compares the two).
TEST(ZyParser, JoinedLoadsKeepValuesAndErrors) {
    struct TJoinCase {
        const char* Name;
        std::string Text;
        long double Expected; // when Error is empty
        std::string Error;
    };
    // y is past the end of the values: it reads 1.
    const TParams p{{"n", "x", "y"}, {5, 0}};
    // With n = 5, x = 0 and y = 1, the first case is 120 / (24 * 1) = 5 and the power cases are 25
    // * 5 = 125 and 125 - 1 = 124. In the last case both operations fail, sqrt_ on -1 and the
    // division by 0; the left one must be the one reported.
    const std::vector<TJoinCase> cases = {
        {"parameter into a factorial", "fact(n)/(fact(n-1)*fact(1))", 5, ""},
        {"parameter minus a parameter", "n-x-y", 4, ""},
        {"constant minus a parameter", "2-n", -3, ""},
        {"parameter squared", "power_((n),2)*n", 125, ""},
        {"parameter to an integer power", "power_((n),3)-power_((y),-2)", 124, ""},
        {"parameter times itself", "n*n+y", 26, ""},
        {"parameter into a function", "abs(-n)+sqrt_(n-1)", 7, ""},
        {"constant over a parameter", "1/x", 0, fmsg::DivisionByZero},
        {"constant as a fraction over a parameter", "DIVISION_((1),x)", 0, fmsg::NotInOdz},
        {"parameter into a function outside its domain", "sqrt_(x-n)", 0, fmsg::NotInOdz},
        {"first of two failing operations", "sqrt_(x-y)+1/x", 0, fmsg::NotInOdz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOutcome o = Eval(c.Text, p);
        EXPECT_EQ(o.Error, c.Error) << c.Text;
        if (c.Error.empty()) {
            // The expected values are whole numbers, so they are compared exactly. None of them is
            // -1, so a missing value cannot pass for a result.
            EXPECT_EQ(double(o.Value.value_or(-1)), double(c.Expected)) << c.Text;
        }
    }
}

// An unknown name does not make Parse fail; the error waits until the evaluation.
TEST(ZyParser, NamesAreLookedUpAtParse) {
    TParams p{{"y"}, {3}};
    TzyParser parser(p.Names, p.Values);
    parser.Parse("y+x*2");
    EXPECT_THROW(parser.Evaluate(), EFormulaError);
    // The new list moves y from index 0 to index 2 and adds x, so the text has to be parsed again
    // for the names to be found in their new places: 4 + 5 * 2 = 14.
    p.Names = {"a", "x", "y"};
    p.Values = {1, 5, 4};
    parser.Parse("y+x*2");
    EXPECT_EQ(double(parser.Evaluate()), 14);
}

TEST(ZyParser, ParseErrorLeavesNoTree) {
    TParams p;
    TzyParser parser(p.Names, p.Values);
    // A valid tree comes first, so that the failed parse has something to discard; the old sum
    // must not remain to be evaluated.
    parser.Parse("1+1");
    EXPECT_THROW(parser.Parse("1+"), EFormulaError);
    // With no root left, Evaluate must throw an EFormulaError and not follow the null pointer.
    EXPECT_EQ(parser.Root(), nullptr);
    EXPECT_THROW(parser.Evaluate(), EFormulaError);
}

// Every prefix and suffix of a set of texts reads or fails cleanly.
TEST(ZyParser, PrefixesAndSuffixesNeverCrash) {
    const TParams p{{"a", "x"}, {2, 3}};
    const std::vector<std::string> texts = {
        "DIVISION_((fact(7)),fact(5))+power_((x),2)-sqrt_(abs(-a))",
        "logN_((2),power_((2),(10)))*arcsin_(0,5)/tg(45)-arcctg(-1)",
        "-(((x+1)*(x-1)))/division_((1),(a))+round(2,5)+\xE8*\xE6",
        // Found by fuzzing: the two evaluations refused an overflow at
        // different moments.
        "power_((x)502-111111111/111\xE8"
        "111*111111/101)/J111111*111111111*11*1111*11111tg",
    };
    for (const auto& text : texts)
        ForEachPrefixAndSuffix(text, [&p](const std::string& part) {
            // Eval also compares the evaluations for the part, so a cut text that makes them
            // disagree fails even if nothing crashes.
            const TOutcome r = Eval(part, p);
            if (r.Value) {
                // An error is a valid outcome for a cut text, but a value that is not a number is
                // not: it would mean that an undefined operation went unnoticed.
                EXPECT_FALSE(std::isnan(double(*r.Value))) << part;
            }
        });
}

// Got is computed while the table is being built, so a helper that throws ends the test before any
// case is compared.
struct TMathCase {
    const char* Name;
    long double Got, Expected;
};

TEST(SafeMath, FunctionsWithTolerance) {
    // The tolerance of FloorTol and CeilTol works in one direction. A floor of -2.0000001 gives -2
    // and a ceiling of 3.0000001 gives 3, where the plain functions give -3 and 4, yet a floor of
    // 2.9999999 is still 2.
    const std::vector<TMathCase> cases = {
        {"floor of an integer", FloorTol(3), 3},
        {"floor just above an integer", FloorTol(3.0000001L), 3},
        {"floor just below an integer is one less", FloorTol(2.9999999L), 2},
        {"floor of a negative", FloorTol(-2.5L), -3},
        {"floor just beyond a negative integer", FloorTol(-2.0000001L), -2},
        {"ceil of a positive", CeilTol(2.1L), 3},
        {"ceil just above an integer", CeilTol(3.0000001L), 3},
        {"ceil of a negative", CeilTol(-2.5L), -2},
        {"distance", PointDistance(0, 0, 3, 4), 5},
        {"cross product", CrossProduct(0, 0, 1, 0, 0, 1), 1},
        {"cross product clockwise", CrossProduct(0, 0, 0, 1, 1, 0), -1},
        {"factorial of 10", Factorial(10), 3628800},
        {"factorial rounds", Factorial(2.6L), 6},
        {"factorial rounds half to even", Factorial(3.5L) + Factorial(2.5L), 24 + 2},
        {"factorial below one half is 1", Factorial(0.49L) + Factorial(-7), 2},
        {"largest factorial is the product", Factorial(1754.5L) / Factorial(1753), 1754},
        {"half to even", RoundHalfEven(-3.5L), -4},
        {"power by squaring", SafePower(3, 5), 243},
        {"big integer exponent", SafePower(1, 2147483647.0L), 1},
        {"exponent beyond int range uses exp-ln", SafePower(1, 3e9L), 1},
        {"log base 10", SafeLogN(10, 1000), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(double(c.Got), double(c.Expected), 1e-12);
    }
    // The argument is rounded first: 1754.5 goes to the even 1754, the largest accepted, while
    // 1754.51 goes to 1755 and is refused.
    EXPECT_THROW(Factorial(1754.51L), EFormulaError);
    // An exponent beyond the int range is handled through the logarithm, which a negative base
    // does not have, so this is refused although the exponent is a whole number.
    EXPECT_THROW(SafePower(-1, 3e9L), EFormulaError);
    // The limit applies to the magnitude of the divisor: -9e-7 is too small, while -1e-6 on the
    // next line is just accepted.
    EXPECT_THROW(SafeDivide(1, -9e-7L), EFormulaError);
    EXPECT_NEAR(double(SafeDivide(1, -1e-6L)), -1e6, 1e-3);
}
} // namespace
