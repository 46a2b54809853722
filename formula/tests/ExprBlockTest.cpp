#include "ExprProgram.h"
#include "ZyParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <vector>

namespace {
// The same bits: -0 is not 0 here, and a NaN would match only itself.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Evaluates the formula over x and a (columns) and n (one value for every
// outcome) one outcome at a time and a block at a time, and compares every
// outcome's value, error and text.
void ExpectBlockMatches(const std::string& text, const std::vector<double>& xs, const std::vector<double>& as,
                        long double n = 3) {
    const std::vector<std::string> names = {"a", "n", "x"};
    TzyParser parser(names, {0, n, 0});
    try {
        parser.Parse(text);
    } catch (const std::exception& e) {
        FAIL() << text << ": " << e.what();
    }
    const TExprProgram& program = parser.Compiled();
    const int lanes = int(xs.size());
    ASSERT_LE(lanes, TExprProgram::kBlockLanes);
    const double* columns[] = {as.data(), nullptr, xs.data()};
    const long double scalars[] = {0, n, 0};
    std::vector<TExprResult> block(std::size_t(lanes) + 1);
    block[std::size_t(lanes)].Text = 99; // past the lanes: left alone
    program.EvaluateBlock({columns, scalars, 3}, lanes, block.data());
    EXPECT_EQ(block[std::size_t(lanes)].Text, 99) << text;
    // The same rounded to double, with a bound below the largest double
    // that the outcomes of 1e300 pass.
    constexpr long double kBound = 1e301L;
    std::vector<double> rounded(std::size_t(lanes) + 1, 99);
    program.EvaluateBlock({columns, scalars, 3}, lanes, rounded.data(), kBound, -7);
    EXPECT_EQ(rounded[std::size_t(lanes)], 99) << text;
    for (int j = 0; j < lanes; ++j) {
        const TExprResult one = program.Evaluate({as[std::size_t(j)], n, xs[std::size_t(j)]});
        const TExprResult& b = block[std::size_t(j)];
        EXPECT_EQ(int(b.Error), int(one.Error)) << text << " at x = " << xs[std::size_t(j)];
        EXPECT_EQ(b.Text, one.Text) << text;
        EXPECT_TRUE(SameBits(b.Value, one.Value))
            << text << " at x = " << xs[std::size_t(j)] << ", a = " << as[std::size_t(j)] << ": "
            << double(b.Value) << " vs " << double(one.Value);
        const double expected = one.Ok() && std::fabs(one.Value) <= kBound ? double(one.Value) : -7;
        EXPECT_EQ(std::memcmp(&rounded[std::size_t(j)], &expected, sizeof expected), 0)
            << text << " at x = " << xs[std::size_t(j)] << ": " << rounded[std::size_t(j)] << " vs "
            << expected;
    }
}

// Outcomes that reach every edge the functions below have: zeros, the
// domain tolerance, negatives, halves (the factorial's rounding), large
// ones that overflow a power or a factorial, multiples of 90 (degree
// functions), and random ones.
void Outcomes(std::vector<double>& xs, std::vector<double>& as, unsigned seed) {
    const double edges[] = {0,     -0.0,   1e-6,   -1e-6, 9e-7, 1,     -1,   0.5,    2.5,
                            -2.5,  90,     180,    270,   -90,  45,    1754, 1754.5, 1755,
                            1e300, -1e300, 1e-300, 3,     4,    1e308, 2,    6.25,   100};
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> wide(-400, 400);
    xs.clear();
    as.clear();
    for (const double e : edges) {
        xs.push_back(e);
        as.push_back(wide(gen));
    }
    while (xs.size() < std::size_t(TExprProgram::kBlockLanes)) {
        xs.push_back(wide(gen));
        as.push_back(xs.size() % 3 == 0 ? edges[xs.size() % std::size(edges)] : wide(gen));
    }
}

// Every function of the engine and each operand form of the operations
// (stack, constant, parameter, a load joined to the operation), with the
// errors they raise: a block gives each outcome what one evaluation gives.
TEST(ExprBlock, GivesEachOutcomeWhatOneEvaluationGives) {
    const char* formulas[] = {
        // the sample events of the labs
        "3*abs(sin(a))-x",
        "x-1",
        "abs(sin((a-x)/2))-sqrt_(3)/2",
        // signs and the four operations in every operand form
        "-x",
        "+x",
        "x+a",
        "x-a",
        "x*a",
        "x/a",
        "a/x",
        "2-x",
        "x-2",
        "2*x",
        "x*2",
        "2+x",
        "n-x",
        "x-n",
        "(x+1)*(a-1)",
        "(x+1)-(a-1)",
        "(x+1)+(a-1)",
        "(x+1)/(a-1)",
        "(x+1)*(x+1)",
        "x*x",
        "n*n",
        // divisions by constants: powers of two (either sign), others, and
        // ones that fail
        "x/3",
        "x/(0-4)",
        "x/0,5",
        "x/1",
        "x/1024",
        "x/0",
        "division_((x),(3))",
        "division_((x),(0-0,25))",
        "division_((x),(0,0000001))",
        // short runs of operations around a degree function, and signed zeros
        "sin(x)-1",
        "cos(x/2)*3",
        "abs(x)-n",
        "-(x-1)",
        "x+(0-0)",
        "x*(-0)",
        "(((x+1)*2+3)*4)*(-0)",
        "n*abs(a)-x",
        "abs(2*x)-n",
        "x/0,5*3-a",
        "abs(x-1)*2",
        "abs(abs(x)-1)",
        "2-abs(x)*a",
        // checked fractions and functions of two arguments
        "division_((x),(a))",
        "division_((1),(x))",
        "division_((x),(2))",
        "division_((x+1),(a-x))",
        "power_((x),(2))",
        "power_((x),(3))",
        "power_((x),(-2))",
        "power_((x),(0,5))",
        "power_((2),(x))",
        "power_((x),(a))",
        "power_((x),(n))",
        "logn_((2),(x))",
        "logn_((x),(8))",
        "logn_((x),(a))",
        // one-argument functions
        "sin(x)",
        "cos(x)",
        "tg(x)",
        "ctg(x)",
        "arctg(x)",
        "arcctg(x)",
        "arcsin_(x)",
        "arccos_(x)",
        "arcsin_(x/400)",
        "ln_(x)",
        "sqrt_(x)",
        "abs(x)",
        "round(x)",
        "fact(x)",
        "fact(abs(x))",
        "sin(x)*cos(a)+tg(a)",
        "sqrt_(x)+1/x",
        "ln_(x)*0+sqrt_(a)",
        "sqrt_(0-x)*sqrt_(0-x)",
        // values that overflow, and errors of the text met in order
        "power_((10),(x))*power_((10),(x))",
        "x*power_((10),(4000))",
        "fact(x)*fact(x)",
        "sqrt_(x)+y",
        "y+sqrt_(x)",
        "1,2,3+x",
        "ln_(x)+1,2,3",
        "(((x+1)*(a+2))-((x-3)*(a-4)))/(((x+5)*(a+6))+1)",
        // a deep stack
        "x+(a+(x+(a+(x+(a+(x+(a+(x+(a+(x+1))))))))))",
        // constants alone
        "2*3",
        "sqrt_(0-1)",
    };
    std::vector<double> xs, as;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Outcomes(xs, as, seed);
        for (const char* f : formulas) {
            ExpectBlockMatches(f, xs, as);
            // a short block
            ExpectBlockMatches(f, std::vector<double>(xs.begin(), xs.begin() + 5),
                               std::vector<double>(as.begin(), as.begin() + 5), -0.5L);
        }
    }
}

// The degree sine and cosine of a block over many random angles and the
// edges of their reduction, bit for bit.
TEST(ExprBlock, SineAndCosineOfManyAngles) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> turns(-3 * 360, 3 * 360), far(-4e6, 4e6);
    std::vector<double> xs(std::size_t(TExprProgram::kBlockLanes)), as(xs.size());
    for (int round = 0; round < 400; ++round) {
        for (std::size_t j = 0; j < xs.size(); ++j) {
            xs[j] = round % 4 == 0 ? far(gen) : turns(gen);
            as[j] = j % 5 == 0 ? 90.0 * double(int(turns(gen)) / 90) + (j % 2 ? 1e-12 : -1e-9) : turns(gen);
        }
        ExpectBlockMatches("sin(x)+cos(a)", xs, as);
        ExpectBlockMatches("3*abs(sin(a))-x", xs, as);
    }
}
} // namespace
