#include "ExprProgram.h"
#include "ZyParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
// The same bits: -0 is not 0 here, and a NaN would match only itself.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Parameters a, n, x at edges of the checks (zeros, the domain tolerance,
// halves of the factorial's rounding, values that overflow a power or a
// factorial, multiples of 90, inf and NaN) and at random.
std::vector<std::vector<long double>> Points(unsigned seed) {
    const long double edges[] = {0,       -0.0L,   1e-6L, -1e-6L, 9e-7L,   1,       -1,   0.5L,
                                 2.5L,    90,      180,   -90,    1754,    1754.5L, 1755, 1e300L,
                                 -1e300L, 1e-300L, 3,     7,      1e4000L, 0.1L,    2,    6.25L};
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> wide(-400, 400);
    std::vector<std::vector<long double>> points;
    for (const long double e : edges)
        points.push_back({(long double)wide(gen), e, e});
    for (const long double e :
         {std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN()})
        points.push_back({e, 90, 2});
    for (int i = 0; i < 60; ++i)
        points.push_back({(long double)wide(gen), i % 4 == 0 ? edges[i % std::size(edges)] : wide(gen),
                          (long double)wide(gen) / 3});
    // Fewer values than parameters: the rest read 1.
    points.push_back({2});
    points.push_back({});
    return points;
}

// Every operation in each operand form, values kept below the top in
// registers and in memory, and each error (met first, met after another,
// and folded out of a constant subtree that fails): the scalar form gives
// the value, error and text of the stack code, bit for bit.
TEST(ExprScalar, GivesWhatTheStackCodeGives) {
    const char* formulas[] = {
        "a*power_((x),2)+b*x+c",
        "DIVISION_((fact(n)),fact(n-k)*fact(k))",
        "sqrt_(power_(((x-a)),2)+power_(((n-a)),2))",
        "sin(x)*sin(x)+cos(a)*cos(a)",
        "DIVISION_((n-1),n+1)+DIVISION_((1),n)",
        "DIVISION_((fact(5)),fact(2)*fact(3))",
        "DIVISION_((1),6)+DIVISION_((1),6)*DIVISION_((5),6)",
        "-x+(+a)-abs(n)",
        "2-x+x*2-(3-a)*(n-4)",
        "n-x+a-n",
        "x/a+a/x+x/0+1/x",
        "1/0+x",
        "x+1/0",
        "division_((x),(a))+division_((x),(0))",
        "division_((x),(2))+division_((2),(x))+division_((x),(0,0000001))",
        "division_((x+1),(a-x))",
        "power_((x),(3))+power_((x),(-2))+power_((x),(0,5))+power_((2),(x))+power_((x),(a))",
        "power_((10),(n))*power_((10),(n))",
        "power_((10),(5000))*0+x",
        "x*power_((10),(4000))*power_((10),(4000))",
        "logn_((2),(x))+logn_((x),(8))",
        "tg(x)+ctg(a)+arctg(x)+arcctg(a)+arcsin_(x/400)+arccos_(a/400)",
        "sqrt_(x)+ln_(a)",
        "ln_(0)+x",
        "sqrt_(0-1)",
        "sqrt_(0-x)*sqrt_(0-x)",
        "round(x)+fact(n)+fact(abs(x))",
        "fact(n)*fact(n)*fact(x)",
        "(x+1)*(x+1)+(a-1)/(n-1)",
        "(((x+1)*(a+2))-((x-3)*(a-4)))/(((x+5)*(a+6))+1)",
        "x+(a+(x+(a+(x+(a+(x+(a+(x+(a+(x+1))))))))))",
        // deeper than the values the scalar form keeps on its own stack
        "(x-1)*((a-1)*((x-1)*((a-1)*((x-1)*((a-1)*((x-1)*((a-1)*((x-1)*((a-1)*((x-1)*((a-1)*((x-1)*((a-1)*(("
        "x-1)*((a-1)*((x-1)*((a-1)*((x-1)*((a-1)*(n-1))))))))))))))))))))",
        "x*(a-(x*(a-(x*(a-division_((x),(a-(x*(a-(n/(a-x+1)))))))))))",
        "sqrt_(x)+y",
        "y+sqrt_(x)",
        "1,2,3+x",
        "ln_(x)+1,2,3",
        "2*3",
        "0*(0-1)",
        "x",
        "n",
        // two degree sines or cosines computed side by side: the later one
        // fused or not, its argument out of the fast range, not finite, or
        // never reached for an error between them
        "sin(x)+cos(n)",
        "x+sin(a)*cos(n)",
        "cos(n)-sin(a)*sin(a)+sin(x)",
        "sin(x)+sin(x)",
        "sin(sin(x))+cos(a)",
        "sin(x+1)+cos(x)*cos(n)",
        "sin(x)+division_((1),(n))+cos(a)",
        "sin(x)+1/0+cos(n)",
        "cos(x)*sqrt_(n)*sin(n)",
        "1/(x-2)+1/(x-2)",
        // constants read as doubles where a double holds them, and where
        // not (0.1)
        "2*x+division_((1),(n))-0,1*a+(x-0,5)*4",
        "x+1/n",
    };
    // b, c and k are past the values given: they read 1.
    const std::vector<std::string> names = {"a", "n", "x", "b", "c", "k"};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (const auto& values : Points(seed)) {
            TzyParser parser(names, values);
            for (const char* f : formulas) {
                try {
                    parser.Parse(f);
                } catch (const std::exception& e) {
                    FAIL() << f << ": " << e.what();
                }
                const TExprProgram& program = parser.Compiled();
                TEvalError scalarError = TEvalError::None, stackError = TEvalError::None;
                int scalarText = -1, stackText = -1;
                const long double scalar = program.Compute(values, scalarError, scalarText);
                const long double stack = program.ComputeStack(values, stackError, stackText);
                const std::string at = std::string(f) + " at x = " +
                                       (values.size() > 2 ? std::to_string(double(values[2])) : "1");
                EXPECT_EQ(int(scalarError), int(stackError)) << at;
                EXPECT_EQ(scalarText, stackText) << at;
                EXPECT_TRUE(SameBits(scalar, stack))
                    << at << ": " << double(scalar) << " vs " << double(stack);
            }
        }
    }
}

// A constant -0 (0 times a negative number, folded) keeps its sign in every
// form: as a formula's value, and as an operand of the stack code and of a
// block.
TEST(ExprScalar, NegativeZeroConstantKeepsItsSign) {
    const std::vector<std::string> names = {"x"};
    const std::vector<long double> values = {3};
    TzyParser parser(names, values);
    for (const char* f : {"0*(0-1)", "x*(0*(0-1))", "x+(0*(0-1))*x"}) {
        parser.Parse(f);
        const TExprProgram& program = parser.Compiled();
        TEvalError error = TEvalError::None;
        int text = -1;
        const long double stack = program.ComputeStack(values, error, text);
        const long double scalar = program.Compute(values, error, text);
        const double column[] = {3};
        const double* columns[] = {column};
        TExprResult block[1];
        program.EvaluateBlock({columns, values.data(), 1}, 1, block);
        EXPECT_TRUE(SameBits(scalar, stack)) << f << ": " << double(scalar);
        EXPECT_TRUE(SameBits(block[0].Value, stack)) << f << ": " << double(block[0].Value);
    }
}
} // namespace
