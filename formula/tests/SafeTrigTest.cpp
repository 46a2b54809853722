#include "SafeMath.h"
#include "ZyParser.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
// The distance of a from b in units of b's last bit.
long double UlpsApart(long double a, long double b) {
    if (a == b) return 0;
    return std::fabs(a - b) / std::ldexp(1.0L, std::ilogb(b) - 63);
}

// An angle in degrees as the evaluator turns it into radians.
long double Radians(long double degrees) {
    return degrees * kPi / 180;
}

// Every argument the degree functions are likely to meet and the edges of
// the reduction: random angles of a few turns, angles a hair away from a
// multiple of 90 degrees (where the remainder cancels), whole degrees,
// arguments on either side of the limits of the fast path, and large and
// tiny ones.
std::vector<long double> Arguments() {
    std::vector<long double> xs;
    std::mt19937_64 gen(20261222);
    std::uniform_real_distribution<double> turns(-1080, 1080), far(-4e6, 4e6);
    for (int i = 0; i < 200000; ++i)
        xs.push_back(Radians(turns(gen)));
    for (int i = 0; i < 20000; ++i)
        xs.push_back(Radians(far(gen)));
    for (int k = -400; k <= 400; ++k) {
        const long double x = Radians(90.0L * k);
        xs.push_back(x);
        xs.push_back(std::nextafter(x, -1e9L));
        xs.push_back(std::nextafter(x, 1e9L));
        for (const long double d : {1e-12L, 1e-9L, 1e-7L, 1e-5L, 1e-3L})
            for (const long double s : {-d, d})
                xs.push_back(Radians(90.0L * k + s));
    }
    for (int deg = -720; deg <= 720; ++deg)
        xs.push_back(Radians(deg));
    for (const long double limit : {0x1p16L, 0x1p-30L})
        for (const long double x : {limit, std::nextafter(limit, 0.0L), std::nextafter(limit, 1e9L)}) {
            xs.push_back(x);
            xs.push_back(-x);
        }
    for (int e = -16440; e < 100; e += 3)
        xs.push_back(std::ldexp(-1.2345678901234567890L, e));
    xs.push_back(0.0L);
    xs.push_back(-0.0L);
    return xs;
}

TEST(SafeTrig, WithinALastBitOfTheLibrary) {
    long double worstSin = 0, worstCos = 0;
    for (const long double x : Arguments()) {
        long double s, c;
        SinCosRadians(x, s, c);
        // The pair and the single functions give the same bits.
        ASSERT_EQ(s, SinRadians(x)) << double(x);
        ASSERT_EQ(c, CosRadians(x)) << double(x);
        const long double ds = UlpsApart(s, std::sin(x)), dc = UlpsApart(c, std::cos(x));
        EXPECT_LE(ds, 1) << "sin " << double(x);
        EXPECT_LE(dc, 1) << "cos " << double(x);
        worstSin = std::max(worstSin, ds);
        worstCos = std::max(worstCos, dc);
        // The sign of a zero and of a tiny argument is kept.
        if (x == 0 || std::fabs(x) < 1e-3L) {
            EXPECT_EQ(std::signbit(s), std::signbit(x)) << double(x);
        }
    }
    EXPECT_LE(worstSin, 1);
    EXPECT_LE(worstCos, 1);
}

// The distance of a from the true value t in units of the last bit of t
// rounded to long double.
double UlpsFromTrue(long double a, __float128 t) {
    const long double rounded = (long double)t;
    if (rounded == 0) return a == 0 ? 0 : std::numeric_limits<double>::infinity();
    return double(fabsq((__float128)a - t) / ldexpq(1, std::ilogb(rounded) - 63));
}

// Against sine and cosine in 113 bits: random angles over the degree
// ranges of the labs and far beyond (up to 2^16 radians, where the library
// takes over), and the edges of every step of the table (a multiple of
// pi/256 and a hair inside half a step from it), where the rounding of the
// reduced argument and the cancellation of the sum are at their worst.
TEST(SafeTrig, WithinLittleOverHalfALastBitOfTheTrueValue) {
    std::vector<long double> xs;
    std::mt19937_64 gen(20261222);
    for (const double range : {360.0, 720.0, 3.7e6}) {
        std::uniform_real_distribution<double> degrees(-range, range);
        for (int i = 0; i < 100000; ++i)
            xs.push_back(Radians(degrees(gen)));
    }
    const long double step = kPi / 256;
    for (int turn : {0, 1, -3, 1000}) {
        for (int j = 1; j < 512; ++j) {
            if (j % 128 == 0) continue; // the multiples of pi/2 go to the library
            const long double x = (512.0L * turn + j) * step;
            for (const long double d : {0.0L, 1e-9L, -1e-9L, 0.4999L * step, -0.4999L * step})
                xs.push_back(x + d);
        }
    }
    double worstSin = 0, worstCos = 0;
    for (const long double x : xs) {
        const __float128 q = x;
        worstSin = std::max(worstSin, UlpsFromTrue(SinRadians(x), sinq(q)));
        worstCos = std::max(worstCos, UlpsFromTrue(CosRadians(x), cosq(q)));
    }
    EXPECT_LE(worstSin, 0.6);
    EXPECT_LE(worstCos, 0.6);
}

// The block forms give the scalar results bit for bit, whatever the length
// of the block and wherever the arguments the library takes fall in it.
TEST(SafeTrig, BlocksMatchTheSingleFunctions) {
    constexpr long double kInf = std::numeric_limits<long double>::infinity();
    const long double special[] = {0.0L,        -0.0L,         0x1p-40L,
                                   -0x1p-70L,   0x1p16L,       -1e300L,
                                   kInf,        -kInf,         std::numeric_limits<long double>::quiet_NaN(),
                                   Radians(90), Radians(-180), Radians(270.0L + 1e-9L)};
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> degrees(-720, 720);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(special) - 1);
    for (const std::size_t n : {1u, 2u, 3u, 63u, 64u, 65u, 130u}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<long double> xs(n);
            for (std::size_t j = 0; j < n; ++j)
                xs[j] = round % 2 == 1 && j % 7 == 3 ? special[pick(gen)] : Radians(degrees(gen));
            std::vector<long double> sines = xs, cosines = xs;
            SinRadiansBlock(sines.data(), n);
            CosRadiansBlock(cosines.data(), n);
            for (std::size_t j = 0; j < n; ++j) {
                const long double s = SinRadians(xs[j]), c = CosRadians(xs[j]);
                // NaN compares unequal to itself: compare the bits.
                EXPECT_EQ(std::memcmp(&sines[j], &s, 10), 0) << n << " " << j << " " << double(xs[j]);
                EXPECT_EQ(std::memcmp(&cosines[j], &c, 10), 0) << n << " " << j << " " << double(xs[j]);
            }
        }
    }
}

// Two arguments side by side give each the bits of its single function,
// whichever of them the library takes (the arguments of every kind, each
// beside the next, and inf and NaN beside a plain one).
TEST(SafeTrig, PairsMatchTheSingleFunctions) {
    std::vector<long double> xs = Arguments();
    for (const long double v :
         {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
          std::numeric_limits<long double>::quiet_NaN(), Radians(30)})
        xs.push_back(v);
    const auto single = [](long double x, bool cos) { return cos ? CosRadians(x) : SinRadians(x); };
    for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
        const long double a = xs[j], b = xs[j + 1];
        for (const bool aCos : {false, true})
            for (const bool bCos : {false, true}) {
                long double second;
                const long double first = TrigPairRadians(a, aCos, b, bCos, second);
                const long double wantFirst = single(a, aCos), wantSecond = single(b, bCos);
                ASSERT_EQ(std::memcmp(&first, &wantFirst, 10), 0) << double(a) << " " << aCos;
                ASSERT_EQ(std::memcmp(&second, &wantSecond, 10), 0) << double(b) << " " << bCos;
            }
    }
}

// The scalar forms take x as its nearest double and the rest; the blocks
// read the bits of x. They agree where the nearest double is above x in
// magnitude, below it, or x itself, for either sign and at the ends of the
// range (and past them, where the library takes x).
TEST(SafeTrig, SingleFunctionsSplitAsTheBlocksDo) {
    const long double third = 1.0L / 3;     // its nearest double is below it
    const long double twoThirds = 2.0L / 3; // above it
    std::vector<long double> xs = {third,
                                   twoThirds,
                                   0.75L, // a double
                                   std::nextafter(0.5L, 1.0L),
                                   std::nextafter(0.5L, 0.0L), // rounds up to a power of 2
                                   0x1p-64L,
                                   std::nextafter(0x1p-64L, 1.0L),
                                   std::nextafter(0x1p-64L, 0.0L),
                                   0x1p16L,
                                   std::nextafter(0x1p16L, 0.0L),
                                   std::nextafter(std::nextafter(0x1p16L, 0.0L), 0.0L),
                                   0x1p16L - 0x1p-37L,
                                   Radians(90) + 0x1p-62L};
    for (int k = 1; k <= 2048; ++k) // every pattern of the last 11 bits
        xs.push_back(Radians(37) + k * 0x1p-64L);
    const std::size_t n = xs.size();
    for (std::size_t j = 0; j < n; ++j)
        xs.push_back(-xs[j]);
    std::vector<long double> sines = xs, cosines = xs;
    SinRadiansBlock(sines.data(), xs.size());
    CosRadiansBlock(cosines.data(), xs.size());
    for (std::size_t j = 0; j < xs.size(); ++j) {
        long double s, c;
        SinCosRadians(xs[j], s, c);
        EXPECT_EQ(SinRadians(xs[j]), sines[j]) << j << " " << double(xs[j]);
        EXPECT_EQ(CosRadians(xs[j]), cosines[j]) << j << " " << double(xs[j]);
        EXPECT_EQ(s, sines[j]) << j << " " << double(xs[j]);
        EXPECT_EQ(c, cosines[j]) << j << " " << double(xs[j]);
        EXPECT_EQ(std::signbit(s), std::signbit(sines[j])) << j;
    }
}

// Where a formula compares a sine with an exact value, the value must be
// the library's to the bit: the multiples of 90 degrees.
TEST(SafeTrig, MultiplesOfARightAngleAreTheLibrarys) {
    for (int k = -40; k <= 40; ++k) {
        const long double x = Radians(90.0L * k);
        EXPECT_EQ(SinRadians(x), std::sin(x)) << k;
        EXPECT_EQ(CosRadians(x), std::cos(x)) << k;
    }
}

// The classic values through the evaluator. The radians of a whole angle
// are rounded, so a sine or cosine may differ from the exact value by a few
// last bits; the tangent and cotangent divide by a cosine rounded to double.
TEST(SafeTrig, DegreeFunctionsOfTheEvaluator) {
    constexpr long double kBits = 0x1p-62L, kDouble = 0x1p-52L;
    struct TCase {
        const char* Name;
        const char* Text;
        long double Value;
        long double Tolerance;
    } cases[] = {
        {"sine of 30", "sin(30)", 0.5L, kBits},
        {"sine of 150", "sin(150)", 0.5L, kBits},
        {"sine of -30", "sin(-30)", -0.5L, kBits},
        {"sine of 90", "sin(90)", 1, kBits},
        {"sine of 270", "sin(270)", -1, kBits},
        {"sine of 180", "sin(180)", 0, kBits},
        {"cosine of 60", "cos(60)", 0.5L, kBits},
        {"cosine of 120", "cos(120)", -0.5L, kBits},
        {"cosine of 0", "cos(0)", 1, 0},
        {"cosine of 180", "cos(180)", -1, kBits},
        {"cosine of 720", "cos(720)", 1, kBits},
        {"cosine of 90", "cos(90)", 0, kBits},
        {"tangent of 45", "tg(45)", 1, kDouble},
        {"tangent of -45", "tg(-45)", -1, kDouble},
        {"cotangent of 45", "ctg(45)", 1, kDouble},
        {"cotangent of 135", "ctg(135)", -1, kDouble},
        {"sine and cosine squared", "sin(37)*sin(37)+cos(37)*cos(37)", 1, kBits},
        {"half the chord's angle", "sin((300-60)/2)", std::sqrt(3.0L) / 2, kBits},
    };
    for (const auto& c : cases) {
        TzyParser parser({}, {});
        parser.Parse(c.Text);
        EXPECT_LE(std::fabs(parser.Evaluate() - c.Value), c.Tolerance) << c.Name;
    }
}

TEST(SafeTrig, TangentAndCotangentOutsideTheirDomain) {
    for (const char* text : {"tg(90)", "tg(-270)", "ctg(0)", "ctg(180)", "ctg(-360)"}) {
        TzyParser parser({}, {});
        parser.Parse(text);
        EXPECT_THROW(parser.Evaluate(), EFormulaError) << text;
    }
}
} // namespace
