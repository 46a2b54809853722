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
    const double c = double(std::cos(x));
    if (!(std::fabs(c) >= double(kDomainTolerance))) return Fail(err);
    return std::sin(x) / c;
}

long double TryCot(long double x, TEvalError& err) {
    const double s = double(std::sin(x));
    if (!(std::fabs(s) >= double(kDomainTolerance))) return Fail(err);
    return std::cos(x) / s;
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
