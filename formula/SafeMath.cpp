#include "SafeMath.h"

#include "FormulaError.h"

#include <cmath>
#include <vector>

namespace {
[[noreturn]] void NotInOdz() {
    throw EFormulaError(fmsg::NotInOdz);
}

// Fractional part with the sign of x.
long double Frac(long double x) {
    return x - std::trunc(x);
}

} // namespace

long double RoundHalfEven(long double x) {
    // The floating-point unit rounds to nearest, ties to even; the program
    // never changes that mode.
    return std::rint(x);
}

double PointDistance(long double x1, long double y1, long double x2, long double y2) {
    return double(std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
}

double CrossProduct(long double x1, long double y1, long double x2, long double y2, long double x3,
                    long double y3) {
    return double((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1));
}

long double FloorTol(long double x) {
    if (std::fabs(Frac(x)) < kDomainTolerance) return RoundHalfEven(x);
    return x >= 0 ? std::trunc(x) : std::trunc(x) - 1;
}

long double CeilTol(long double x) {
    if (std::fabs(Frac(x)) < kDomainTolerance) return RoundHalfEven(x);
    return x >= 0 ? std::trunc(x) + 1 : std::trunc(x);
}

void RaiseEvalError(TEvalError err, const std::string& text) {
    switch (err) {
    case TEvalError::None:
        return;
    case TEvalError::NotInOdz:
        throw EFormulaError(fmsg::NotInOdz);
    case TEvalError::Overflow:
        throw EFormulaError(fmsg::Overflow);
    case TEvalError::DivisionByZero:
        throw EFormulaError(fmsg::DivisionByZero);
    case TEvalError::BadNumber:
        throw EFormulaError(fmsg::BadNumber(text));
    case TEvalError::UnknownParameter:
        throw EFormulaError(fmsg::UnknownParameter(text));
    case TEvalError::Empty:
        throw EFormulaError(fmsg::Empty);
    }
}

namespace {
long double Fail(TEvalError& err, TEvalError what = TEvalError::NotInOdz) {
    err = what;
    return 0;
}

// The throwing form of a Try function.
template <class F, class... A> long double Throwing(F f, A... args) {
    TEvalError err = TEvalError::None;
    const long double v = f(args..., err);
    if (err != TEvalError::None) [[unlikely]]
        RaiseEvalError(err);
    return v;
}

// n! for every n up to the largest that long double holds, multiplied out
// once in the same order as the loop would.
const std::vector<long double> kFactorials = [] {
    std::vector<long double> t(kLargestFactorial + 1);
    t[0] = 1;
    for (int i = 1; i <= kLargestFactorial; ++i)
        t[std::size_t(i)] = t[std::size_t(i - 1)] * i;
    return t;
}();

} // namespace

long double TrySqrt(long double x, TEvalError& err) {
    if (!(x >= kDomainTolerance)) return Fail(err);
    return std::sqrt(x);
}

long double TryLn(long double x, TEvalError& err) {
    if (!(x >= kDomainTolerance)) return Fail(err);
    return std::log(x);
}

long double TryLogN(long double base, long double x, TEvalError& err) {
    if (!(x >= kDomainTolerance && base > 0 && base != 1)) return Fail(err);
    return std::log2(x) / std::log2(base);
}

long double TryTan(long double x, TEvalError& err) {
    long double sin, cos;
    SinCosRadians(x, sin, cos);
    const double c = double(cos);
    if (!(std::fabs(c) >= double(kDomainTolerance))) return Fail(err);
    return sin / c;
}

long double TryCot(long double x, TEvalError& err) {
    long double sin, cos;
    SinCosRadians(x, sin, cos);
    const double s = double(sin);
    if (!(std::fabs(s) >= double(kDomainTolerance))) return Fail(err);
    return cos / s;
}

long double TryArcSin(long double x, TEvalError& err) {
    if (!(x >= -1 && x <= 1)) return Fail(err);
    return std::asin(x);
}

long double TryArcCos(long double x, TEvalError& err) {
    if (!(x >= -1 && x <= 1)) return Fail(err);
    return std::acos(x);
}

long double TryPowerInt(long double base, long long n, TEvalError& err) {
    if (n == 0) return 1;
    unsigned long long m = (unsigned long long)(n < 0 ? -n : n);
    long double result = 1, square = base;
    while (m != 0) {
        if (m & 1) result *= square;
        m >>= 1;
        if (m != 0) square *= square;
    }
    if (n < 0) {
        if (result == 0) return Fail(err); // zero to a negative power
        result = 1 / result;
    }
    return result;
}

long double TryPower(long double base, long double exponent, TEvalError& err) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (exponent == std::rint(exponent) && std::fabs(exponent) <= 2147483647.0L)
        return TryPowerInt(base, (long long)exponent, err);
    if (!(base > 0)) return Fail(err);
    return std::exp(exponent * std::log(base));
}

const long double* FactorialTable() noexcept {
    return kFactorials.data();
}

namespace {
// pi/2 = kPio2Hi + kPio2Mid + kPio2Lo to within 2^-160. The first two carry
// 48 bits each, so their products with a quadrant count below 2^16 are
// exact.
constexpr long double kPio2Hi = 0x1.921fb54442d00p+0;
constexpr long double kPio2Mid = 0x1.8469898cc5160p-48;
constexpr long double kPio2Lo = 0x80DC1CD129024E09P-159L;
constexpr long double kTwoOverPi = 0xA2F9836E4E44152AP-64L;
// The reduction below holds for |x| < 2^16 (the quadrant count stays below
// 2^16) and a remainder of at least 2^-30 (its error, under 2^-150, then
// stays far below its last bit).
constexpr long double kReduceLimit = 0x1p16L;
constexpr long double kRemainderLimit = 0x1p-30L;
// Adding 1.5 * 2^63 rounds to an integer, ties to even.
constexpr long double kRoundShift = 0x3p62L;

// Taylor coefficients: the first ones in long double; from the fourth
// term on the terms stay below 2^-17 of the result, so a coefficient
// rounded to double moves it by less than 2^-70 (and a double constant
// loads faster than a long double one).
constexpr long double kSin3 = -1.0L / 6, kSin5 = 1.0L / 120, kSin7 = -1.0L / 5040;
constexpr double kSin9 = 1.0 / 362880, kSin11 = -1.0 / 39916800, kSin13 = 1.0 / 6227020800.0,
                 kSin15 = -1.0 / 1307674368000.0, kSin17 = 1.0 / 355687428096000.0,
                 kSin19 = -1.0 / 121645100408832000.0;
constexpr long double kCos4 = 1.0L / 24, kCos6 = -1.0L / 720;
constexpr double kCos8 = 1.0 / 40320, kCos10 = -1.0 / 3628800, kCos12 = 1.0 / 479001600,
                 kCos14 = -1.0 / 87178291200.0, kCos16 = 1.0 / 20922789888000.0,
                 kCos18 = -1.0 / 6402373705728000.0, kCos20 = 1.0 / 2432902008176640000.0;

// x = n pi/2 + r + rLow, |r| <= pi/4 (and a little), rLow a correction far
// below r. False (nothing set) where the library takes the argument.
inline bool ReduceQuadrant(long double x, long double& r, long double& rLow, unsigned& n) {
    if (!(std::fabs(x) < kReduceLimit)) return false;
    const long double shifted = x * kTwoOverPi + kRoundShift;
    const long double k = shifted - kRoundShift;
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    const long double t = x - k * kPio2Hi; // exact: k * kPio2Hi is, and lies within 2x of x
    const long double m = k * kPio2Mid;    // exact, below 2^-32
    r = t - m;
    if (!(std::fabs(r) >= kRemainderLimit)) return false;
    // |t| > |m|: the rounding error of t - m is (t - r) - m exactly.
    rLow = ((t - r) - m) - k * kPio2Lo;
    n = unsigned(bits) & 3;
    return true;
}

// The coefficients of sin r = r + r z P(z) and of cos r = 1 - z/2 + z^2 Q(z),
// z = r^2, in one layout so that one series serves either.
struct TSeries {
    long double C0, C1, C2;
    double C3, C4, C5, C6, C7, C8;
};
constexpr TSeries kSeries[2] = {{kSin3, kSin5, kSin7, kSin9, kSin11, kSin13, kSin15, kSin17, kSin19},
                                {kCos4, kCos6, kCos8, kCos10, kCos12, kCos14, kCos16, kCos18, kCos20}};

// sin(r + rLow) for cosine false, cos(r + rLow) for true: one series over
// the coefficients of either (a choice of two leading parts costs less than
// a second series), summed pairwise (Estrin) to keep the chain of dependent
// operations short.
inline long double Kernel(long double r, long double rLow, bool cosine) {
    const long double z = r * r;
    // r * r = z + zLow exactly (r split into two halves of 32 bits).
    const long double g = r * 4294967297.0L;
    const long double r1 = g - (g - r);
    const long double r2 = r - r1;
    const long double zLow = ((r1 * r1 - z) + 2 * r1 * r2) + r2 * r2;
    // 1 - z/2 = w + (((1 - w) - hz) - zLow / 2), the first bracket exact.
    const long double hz = 0.5L * z;
    const long double w = 1 - hz;
    const long double z2 = z * z, z4 = z2 * z2;
    // sin(r + rLow) = sin r + rLow cos r, cos(r + rLow) = cos r - rLow sin r.
    const long double lead = cosine ? w : r;
    const long double factor = cosine ? z2 : r * z;
    const long double low = cosine ? (((1 - w) - hz) - 0.5L * zLow) - r * rLow : rLow * (1 - hz);
    const TSeries& c = kSeries[cosine];
    const long double p = ((c.C0 + c.C1 * z) + (c.C2 + c.C3 * z) * z2) +
                          (((c.C4 + c.C5 * z) + (c.C6 + c.C7 * z) * z2) + c.C8 * z4) * z4;
    return lead + (factor * p + low);
}

constexpr double kQuadrantSign[4] = {1, 1, -1, -1};
} // namespace

long double SinRadians(long double x) {
    long double r, rLow;
    unsigned n;
    if (!ReduceQuadrant(x, r, rLow, n)) [[unlikely]]
        return std::sin(x);
    return Kernel(r, rLow, n & 1) * kQuadrantSign[n];
}

long double CosRadians(long double x) {
    long double r, rLow;
    unsigned n;
    if (!ReduceQuadrant(x, r, rLow, n)) [[unlikely]]
        return std::cos(x);
    return Kernel(r, rLow, !(n & 1)) * kQuadrantSign[(n + 1) & 3];
}

void SinCosRadians(long double x, long double& sin, long double& cos) {
    long double r, rLow;
    unsigned n;
    if (!ReduceQuadrant(x, r, rLow, n)) [[unlikely]] {
        sin = std::sin(x);
        cos = std::cos(x);
        return;
    }
    sin = Kernel(r, rLow, n & 1) * kQuadrantSign[n];
    cos = Kernel(r, rLow, !(n & 1)) * kQuadrantSign[(n + 1) & 3];
}

void SinRadiansBlock(long double* x, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        long double r, rLow;
        unsigned q;
        if (!ReduceQuadrant(x[j], r, rLow, q)) [[unlikely]]
            x[j] = std::sin(x[j]);
        else
            x[j] = Kernel(r, rLow, q & 1) * kQuadrantSign[q];
    }
}

void CosRadiansBlock(long double* x, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        long double r, rLow;
        unsigned q;
        if (!ReduceQuadrant(x[j], r, rLow, q)) [[unlikely]]
            x[j] = std::cos(x[j]);
        else
            x[j] = Kernel(r, rLow, !(q & 1)) * kQuadrantSign[(q + 1) & 3];
    }
}

long double SafeSqrt(long double x) {
    return Throwing(TrySqrt, x);
}

long double SafeLn(long double x) {
    return Throwing(TryLn, x);
}

long double SafeDivide(long double a, long double b) {
    if (!(std::fabs(b) >= kDomainTolerance)) NotInOdz();
    return a / b;
}

long double SafeLogN(long double base, long double x) {
    return Throwing(TryLogN, base, x);
}

long double SafeTan(long double x) {
    return Throwing(TryTan, x);
}

long double SafeCot(long double x) {
    return Throwing(TryCot, x);
}

long double SafeArcSin(long double x) {
    return Throwing(TryArcSin, x);
}

long double SafeArcCos(long double x) {
    return Throwing(TryArcCos, x);
}

long double PowerInt(long double base, long long n) {
    return Throwing(TryPowerInt, base, n);
}

long double SafePower(long double base, long double exponent) {
    return Throwing(TryPower, base, exponent);
}

long double Factorial(long double x) {
    return Throwing(TryFactorial, x);
}
