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

constexpr int kLargestFactorial = 1754; // 1755! exceeds long double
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

long double SafeSqrt(long double x) {
    if (!(x >= kDomainTolerance)) NotInOdz();
    return std::sqrt(x);
}

long double SafeLn(long double x) {
    if (!(x >= kDomainTolerance)) NotInOdz();
    return std::log(x);
}

long double SafeDivide(long double a, long double b) {
    if (!(std::fabs(b) >= kDomainTolerance)) NotInOdz();
    return a / b;
}

long double SafeLogN(long double base, long double x) {
    if (!(x >= kDomainTolerance && base > 0 && base != 1)) NotInOdz();
    return std::log2(x) / std::log2(base);
}

long double SafeTan(long double x) {
    const double c = double(std::cos(x));
    if (!(std::fabs(c) >= double(kDomainTolerance))) NotInOdz();
    return std::sin(x) / c;
}

long double SafeCot(long double x) {
    const double s = double(std::sin(x));
    if (!(std::fabs(s) >= double(kDomainTolerance))) NotInOdz();
    return std::cos(x) / s;
}

long double SafeArcSin(long double x) {
    if (!(x >= -1 && x <= 1)) NotInOdz();
    return std::asin(x);
}

long double SafeArcCos(long double x) {
    if (!(x >= -1 && x <= 1)) NotInOdz();
    return std::acos(x);
}

long double PowerInt(long double base, long long n) {
    if (n == 0) return 1;
    unsigned long long m = (unsigned long long)(n < 0 ? -n : n);
    long double result = 1, square = base;
    while (m != 0) {
        if (m & 1) result *= square;
        m >>= 1;
        if (m != 0) square *= square;
    }
    if (n < 0) {
        if (result == 0) NotInOdz(); // zero to a negative power
        result = 1 / result;
    }
    return result;
}

long double SafePower(long double base, long double exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (exponent == std::rint(exponent) && std::fabs(exponent) <= 2147483647.0L)
        return PowerInt(base, (long long)exponent);
    if (!(base > 0)) NotInOdz();
    return std::exp(exponent * std::log(base));
}

long double Factorial(long double x) {
    // n! for every n up to the largest that long double holds, multiplied
    // out once in the same order as the loop would.
    static const std::vector<long double> table = [] {
        std::vector<long double> t(kLargestFactorial + 1);
        t[0] = 1;
        for (int i = 1; i <= kLargestFactorial; ++i)
            t[std::size_t(i)] = t[std::size_t(i - 1)] * i;
        return t;
    }();
    const long double n = RoundHalfEven(x);
    if (!(n >= 1)) return 1;
    if (n > kLargestFactorial) throw EFormulaError(fmsg::Overflow);
    return table[std::size_t(n)];
}
