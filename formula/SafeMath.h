#pragma once
// Domain-checked functions of the evaluator, with the school conventions of
// the course: a value below 1e-6 counts as zero in every domain check. Each
// domain error throws EFormulaError(fmsg::NotInOdz). The geometry board uses
// PointDistance and CrossProduct, the random-variable labs FloorTol and
// CeilTol directly.
#include "FormulaError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

// Below this magnitude a value counts as zero in the domain checks.
inline constexpr long double kDomainTolerance = 1e-6L;
// pi as the degree conversions use it.
inline constexpr long double kPi = 3.1415926535897932385L;
// The largest finite long double.
inline constexpr long double kLargest = 1.18973149535723176502e+4932L;

// Overflow and invalid operations (inf, NaN) end the evaluation: the value
// itself when finite, else EFormulaError(fmsg::Overflow).
inline long double Checked(long double v) {
    if (!(std::fabs(v) <= kLargest)) [[unlikely]]
        throw EFormulaError(fmsg::Overflow);
    return v;
}

// What ends an evaluation, for the paths that return a failed value instead
// of throwing (the evaluator's program runs many times per answer, and many
// random points leave the domain). None: the value holds.
enum class TEvalError : unsigned char {
    None,
    NotInOdz,
    Overflow,
    DivisionByZero,
    BadNumber,
    UnknownParameter,
    Empty
};

// Throws the EFormulaError of err (its message names text for BadNumber and
// UnknownParameter); nothing for None.
void RaiseEvalError(TEvalError err, const std::string& text = {});

// Checked as a failed value: false (and err set) for inf and NaN.
inline bool IsFinite(long double v, TEvalError& err) {
    if (!(std::fabs(v) <= kLargest)) [[unlikely]] {
        err = TEvalError::Overflow;
        return false;
    }
    return true;
}

double PointDistance(long double x1, long double y1, long double x2, long double y2);
double CrossProduct(long double x1, long double y1, long double x2, long double y2, long double x3,
                    long double y3);
long double FloorTol(long double x);
long double CeilTol(long double x);

// sin and cos of x in radians to within a little over half a last bit of
// the true value (the library's sinl and cosl are within one), at a
// fraction of their cost for the arguments of the degree functions: x is
// brought to within pi/512 of a multiple of pi/256, and the sine and cosine
// of that multiple from a table are combined with short series, in
// double-double arithmetic with one rounding to long double at the end.
// Arguments of 2^16 and more, below 2^-64, or within 2^-30 of a multiple of
// pi/2 go to the library as they are (so a multiple of a right angle gets
// its value), and so do inf and NaN.
//
// x reaches the work in two doubles, x = hi + lo with hi the nearest double
// and lo the rest (exact within the fast range), split in x87 registers:
// reading the bits of an 80-bit value just stored would wait for the store
// to retire, as such a load is not forwarded from it. The kernels read x
// itself only where it goes to the library.
long double SinRadiansOfSplit(double hi, double lo, long double x);
long double CosRadiansOfSplit(double hi, double lo, long double x);
void SinCosRadiansOfSplit(double hi, double lo, long double x, long double& sin, long double& cos);

inline long double SinRadians(long double x) {
    const double hi = double(x);
    return SinRadiansOfSplit(hi, double(x - hi), x);
}

inline long double CosRadians(long double x) {
    const double hi = double(x);
    return CosRadiansOfSplit(hi, double(x - hi), x);
}

// Both at once, side by side in one pass.
inline void SinCosRadians(long double x, long double& sin, long double& cos) {
    const double hi = double(x);
    SinCosRadiansOfSplit(hi, double(x - hi), x, sin, cos);
}
// The sine or cosine (aCos) of a = aHi + aLo and the sine or cosine (bCos)
// of b = bHi + bLo, side by side in one pass, for 2^-100 <= |a|, |b| <=
// 2^100 (where the two doubles hold each argument and each result
// exactly, so that no 80-bit value passes through memory): the first
// returned, the second as second[0] + second[1]. Each is bit for bit what
// SinRadians or CosRadians gives for its argument.
long double TrigPairRadiansInRange(double aHi, double aLo, bool aCos, double bHi, double bLo, bool bCos,
                                   double* second);
inline bool InTrigPairRange(long double x) {
    const long double m = std::fabs(x);
    return m >= 0x1p-100f && m <= 0x1p100f;
}

// Both for any a and b (apart where either is out of that range).
inline long double TrigPairRadians(long double a, bool aCos, long double b, bool bCos, long double& second) {
    if (InTrigPairRange(a) && InTrigPairRange(b)) {
        const double aHi = double(a), bHi = double(b);
        double split[2];
        const long double first =
            TrigPairRadiansInRange(aHi, double(a - aHi), aCos, bHi, double(b - bHi), bCos, split);
        second = (long double)split[0] + split[1];
        return first;
    }
    second = bCos ? CosRadians(b) : SinRadians(b);
    return aCos ? CosRadians(a) : SinRadians(a);
}
// The same over n arguments in place: x[j] becomes SinRadians(x[j]) (or
// CosRadians), bit for bit, two arguments at a time.
void SinRadiansBlock(long double* x, std::size_t n);
void CosRadiansBlock(long double* x, std::size_t n);

long double SafeSqrt(long double x);
long double SafeLn(long double x);
long double SafeDivide(long double a, long double b);
long double SafeLogN(long double base, long double x);
// x in radians.
long double SafeTan(long double x);
long double SafeCot(long double x);
// Results in radians.
long double SafeArcSin(long double x);
long double SafeArcCos(long double x);
long double SafePower(long double base, long double exponent);
// base^n by repeated squaring, as SafePower does for an integer exponent
// (n = 0 gives 1; a negative n gives 1 / base^|n|, an error for base 0).
long double PowerInt(long double base, long long n);
// n! for x rounded half to even; 1 for n < 1. Throws fmsg::Overflow when the
// product leaves the range of long double (n > 1754).
long double Factorial(long double x);

// The same functions returning a failed value: where the Safe one throws,
// these set err and return 0; err is left alone otherwise.
long double TrySqrt(long double x, TEvalError& err);
long double TryLn(long double x, TEvalError& err);
long double TryLogN(long double base, long double x, TEvalError& err);
long double TryTan(long double x, TEvalError& err);
long double TryCot(long double x, TEvalError& err);
long double TryArcSin(long double x, TEvalError& err);
long double TryArcCos(long double x, TEvalError& err);
long double TryPower(long double base, long double exponent, TEvalError& err);
long double TryPowerInt(long double base, long long n, TEvalError& err);
// n! for n = 0 .. kLargestFactorial, multiplied out once in the order a
// loop would.
inline constexpr int kLargestFactorial = 1754; // 1755! exceeds long double
const long double* FactorialTable() noexcept;
// The same up to 170! (the largest below the largest double) as two
// doubles whose sum is the entry exactly: two 8-byte loads cost less than
// one of 10 bytes.
struct TFactorialParts {
    double Hi, Lo;
};
inline constexpr int kLargestFactorialParts = 170;
const TFactorialParts* FactorialPartsTable() noexcept;
// Inline: the evaluator takes it for every "!" of a formula, and a long
// double argument passes through memory.
inline long double TryFactorial(long double x, TEvalError& err) {
    // rint(x) > 1754 exactly when x > 1754.5 (1754.5 rounds to the even 1754).
    if (x > kLargestFactorial + 0.5L) {
        err = TEvalError::Overflow;
        return 0;
    }
    if (!(x >= 0.5L)) return 1; // rounds below 1, or NaN
    // Adding 2^63 and taking it away again rounds to an integer in the unit's
    // mode (to nearest, ties to even), as rint does, at a fraction of its cost.
    constexpr long double kRoundShift = 9223372036854775808.0L;
    const long double shifted = x + kRoundShift;
    // The 64-bit significand of shifted is now 2^63 + rint(x): the integer
    // is read from its bits (a conversion of a long double to an integer
    // costs a change of the unit's rounding mode).
    static_assert(std::numeric_limits<long double>::digits == 64, "the x87 80-bit format");
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    const std::uint64_t n = bits - 0x8000000000000000ull;
    if (n < 1) return 1;
    return FactorialTable()[n];
}

// Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
long double RoundHalfEven(long double x);
