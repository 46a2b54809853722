#include "SafeMath.h"

#include "FormulaError.h"

#include <cmath>
#include <emmintrin.h>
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

const std::vector<TFactorialParts> kFactorialParts = [] {
    std::vector<TFactorialParts> t(kLargestFactorialParts + 1);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].Hi = double(kFactorials[i]);
        t[i].Lo = double(kFactorials[i] - t[i].Hi);
    }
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

const TFactorialParts* FactorialPartsTable() noexcept {
    return kFactorialParts.data();
}

namespace {
// Sine and cosine in double-double arithmetic on SSE2 (two arguments per
// instruction), the 80-bit unit only turning the sum of the two parts into
// the result: x = N pi/256 + r with |r| <= pi/512, and
// sin x = S cos r + C sin r with S, C the sine and cosine of N pi/256 from a
// table. The leading products are exact, the rest is summed in double far
// below the last bit of the result, so the one rounding of the 80-bit sum
// leaves it within a little over half a last bit of the true value. Every
// operation is an IEEE double or 80-bit one in a fixed order: the result of
// an argument is the same on every x86-64 machine, one at a time or in a
// block. A build for a machine with fused multiply-add must not fuse a
// product and a sum of these (GCC would, by default): the section is
// compiled without contraction.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif

// sin(j pi/256) = A + B for j = 0 .. 511: A the value rounded to 26 bits (so
// that its product with a 26-bit number is exact), B the rest rounded to
// double (to within 2^-79 of the value). cos(j pi/256) is entry j + 128.
struct TSinEntry {
    double A, B;
};
// clang-format off
alignas(64) constexpr TSinEntry kSinTable[512] = {
    {0x0p+0, 0x0p+0}, {0x1.921d2p-7, -0x1.909c3dccf0e28p-34},
    {0x1.92155f8p-6, -0x1.7266081b1d631p-36}, {0x1.2d86578p-5, -0x1.35d51974bc84dp-32},
    {0x1.91f65fp-5, 0x1.0dd813e6ed42fp-33}, {0x1.f656e78p-5, 0x1.f820dfed1e142p-33},
    {0x1.2d5209p-4, 0x1.670cfae65f775p-31}, {0x1.5f6d008p-4, 0x1.4d520c60bfdd3p-31},
    {0x1.917a6cp-4, -0x1.eb25ea0f138c7p-31}, {0x1.c3785c8p-4, -0x1.84f4ac29e73bep-34},
    {0x1.f564e58p-4, -0x1.568cf1cbb1f72p-32}, {0x1.139f0dp-3, -0x1.250a89548d0d3p-31},
    {0x1.2c8107p-3, -0x1.719ec5dd9ffebp-31}, {0x1.45576bp-3, 0x1.293e59daf4bb8p-31},
    {0x1.5e21448p-3, -0x1.ba601cd59c011p-30}, {0x1.76dd9ep-3, -0x1.af40ceb8a8445p-31},
    {0x1.8f8b84p-3, -0x1.cb2cfaa4da337p-30}, {0x1.a82a028p-3, -0x1.27fdd7b0f20cp-30},
    {0x1.c0b8268p-3, 0x1.3f27b17e50ebcp-30}, {0x1.d934fe8p-3, -0x1.5d5e775148dbbp-30},
    {0x1.f19f978p-3, 0x1.90af8d57a4222p-30}, {0x1.04fb81p-2, -0x1.c8025200a0967p-30},
    {0x1.111d26p-2, 0x1.58fb3bb049841p-29}, {0x1.1d3444p-2, -0x1.6649845c83507p-31},
    {0x1.294063p-2, -0x1.2a60fa574a369p-30}, {0x1.35410cp-2, 0x1.70c0a8d869ffap-29},
    {0x1.4135c98p-2, -0x1.f44cff5e6d077p-29}, {0x1.4d1e24p-2, 0x1.3c73b51241722p-29},
    {0x1.58f9a78p-2, -0x1.2a701180f7eep-29}, {0x1.64c7dep-2, -0x1.606c1cf7796a6p-29},
    {0x1.708853p-2, 0x1.f48b3d5da731p-31}, {0x1.7c3a93p-2, 0x1.1dcce7019a3f2p-30},
    {0x1.87de2a8p-2, -0x1.51569d2e59dbap-30}, {0x1.9372a6p-2, 0x1.de49eb968431ap-29},
    {0x1.9ef794p-2, 0x1.d476c516da813p-29}, {0x1.aa6c828p-2, 0x1.b69fe4c541df2p-29},
    {0x1.b5d1008p-2, 0x1.e15cc02b66c59p-30}, {0x1.c1249d8p-2, 0x1.1ee69fb15512cp-38},
    {0x1.cc66e98p-2, 0x1.31c45e16850e6p-30}, {0x1.d797758p-2, 0x1.c371c4aaa1d91p-29},
    {0x1.e2b5d38p-2, 0x1.bd8ec78362475p-36}, {0x1.edc195p-2, 0x1.77bc6ac45e108p-29},
    {0x1.f8ba4d8p-2, 0x1.fc4d5cfda27cp-29}, {0x1.01cfc88p-1, -0x1.6782924d28d7ap-30},
    {0x1.0738798p-1, 0x1.22ffed9697fafp-29}, {0x1.0c9705p-1, -0x1.513b38b1a7afcp-28},
    {0x1.11eb358p-1, -0x1.f25a6ebde476dp-28}, {0x1.1734d6p-1, 0x1.ef6da450221a6p-28},
    {0x1.1c73b38p-1, 0x1.ae68c86c9774ap-29}, {0x1.21a7998p-1, 0x1.33eb58b1613a2p-29},
    {0x1.26d055p-1, -0x1.917690abb4e88p-28}, {0x1.2bedb28p-1, -0x1.02860b0452607p-28},
    {0x1.30ff8p-1, -0x1.8f47e58f7e631p-28}, {0x1.36058bp-1, 0x1.0659f2b80d317p-29},
    {0x1.3affa28p-1, 0x1.2050b93c7c4bcp-29}, {0x1.3fed95p-1, 0x1.a2ab6a26d22ccp-28},
    {0x1.44cf328p-1, -0x1.7b7114f3fc4afp-28}, {0x1.49a4498p-1, 0x1.cd849c5b023d2p-28},
    {0x1.4e6cab8p-1, 0x1.f1f2f489e149fp-28}, {0x1.532829p-1, 0x1.51aacae5ed147p-28},
    {0x1.57d6938p-1, -0x1.b989b02eae413p-28}, {0x1.5c77bcp-1, -0x1.9afe73be58559p-29},
    {0x1.610b758p-1, -0x1.7169909251b35p-28}, {0x1.6591928p-1, -0x1.07c3e14785361p-28},
    {0x1.6a09e68p-1, -0x1.80c4336f74d05p-29}, {0x1.6e74458p-1, -0x1.8aaba8bb78079p-28},
    {0x1.72d0838p-1, -0x1.00069bcac43c4p-33}, {0x1.771e76p-1, -0x1.f91b3da8c0c5dp-30},
    {0x1.7b5df2p-1, 0x1.3557d76f0ac85p-28}, {0x1.7f8ecep-1, 0x1.ab8bb84c6e4e6p-28},
    {0x1.83b0e08p-1, 0x1.ffcbb6e90bdfp-28}, {0x1.87c401p-1, -0x1.1745052dabc0cp-31},
    {0x1.8bc8068p-1, 0x1.8a8ba05a743dap-28}, {0x1.8fbccap-1, 0x1.f7ca0674902b3p-28},
    {0x1.93a2248p-1, 0x1.9263fb4f5066ap-29}, {0x1.9777ef8p-1, -0x1.9c145f22a8f34p-28},
    {0x1.9b3e048p-1, -0x1.8f17e98771434p-34}, {0x1.9ef43fp-1, -0x1.aca0d793880d2p-30},
    {0x1.a29a7ap-1, 0x1.189e0776ba27fp-31}, {0x1.a630918p-1, 0x1.817d70e16eeebp-28},
    {0x1.a9b6628p-1, 0x1.0ea1a3033ec62p-29}, {0x1.ad2bcap-1, -0x1.de2aef51fef82p-29},
    {0x1.b090a58p-1, 0x1.501ff9b64974p-33}, {0x1.b3e4d4p-1, -0x1.0aa8ee7adae3p-29},
    {0x1.b728348p-1, -0x1.7348e1378d3e6p-28}, {0x1.ba5aa68p-1, -0x1.94de5b40ad8e4p-30},
    {0x1.bd7c0bp-1, -0x1.c8356b304b4e6p-28}, {0x1.c08c428p-1, -0x1.8daab6f275401p-29},
    {0x1.c38b2fp-1, 0x1.80bdb0d23e9d1p-29}, {0x1.c678b38p-1, -0x1.bbc632713c9aap-28},
    {0x1.c954b2p-1, 0x1.3411f4f68244fp-29}, {0x1.cc1f0fp-1, 0x1.fe7e2e1e57614p-28},
    {0x1.ced7af8p-1, -0x1.e19c46879edafp-28}, {0x1.d17e778p-1, -0x1.e0e5120440769p-28},
    {0x1.d4134dp-1, 0x1.4dc939ac42b5bp-29}, {0x1.d69617p-1, 0x1.e4f34561739e4p-28},
    {0x1.d906bdp-1, -0x1.9ae573aea067cp-30}, {0x1.db6526p-1, 0x1.1c504d6521181p-28},
    {0x1.ddb13b8p-1, -0x1.333dc39f0f20ep-29}, {0x1.dfeae6p-1, 0x1.16df1555d62afp-28},
    {0x1.e212108p-1, -0x1.84bc8da0298eep-28}, {0x1.e426a48p-1, 0x1.95e0bf350e711p-28},
    {0x1.e6288fp-1, -0x1.db8f7708b5ab8p-28}, {0x1.e817ba8p-1, 0x1.a6688662f5019p-28},
    {0x1.e9f4158p-1, -0x1.39d225a27d387p-29}, {0x1.ebbd8c8p-1, 0x1.be16e871b2318p-30},
    {0x1.ed740e8p-1, -0x1.2f6d3985f4e1cp-30}, {0x1.ef178ap-1, 0x1.f239e12c6214dp-28},
    {0x1.f0a7ef8p-1, 0x1.c9186b952c7aep-28}, {0x1.f2252f8p-1, -0x1.138a4c9065c0ep-30},
    {0x1.f38f3bp-1, -0x1.cd8d3b9d7bafbp-28}, {0x1.f4e6038p-1, 0x1.8597966711fe2p-28},
    {0x1.f6297dp-1, -0x1.1469faa77a357p-34}, {0x1.f7599ap-1, 0x1.d0903bb09e63bp-28},
    {0x1.f8764f8p-1, 0x1.38a5d49ab2567p-28}, {0x1.f97f928p-1, -0x1.9b7b32bc55c1ep-28},
    {0x1.fa7558p-1, -0x1.eeb5d2bd05465p-30}, {0x1.fb5797p-1, 0x1.95d741237f58ep-29},
    {0x1.fc2647p-1, 0x1.c33fa68f64334p-30}, {0x1.fce16p-1, -0x1.492cc295dd6f8p-28},
    {0x1.fd88dap-1, 0x1.e89292cf04139p-28}, {0x1.fe1cbp-1, -0x1.a1527b72ee0e7p-28},
    {0x1.fe9cdbp-1, -0x1.7f3be2f56f099p-28}, {0x1.ff09568p-1, -0x1.38c7295fcae64p-28},
    {0x1.ff621ep-1, 0x1.bcb6bef1d421fp-28}, {0x1.ffa72fp-1, -0x1.08a362d33736dp-37},
    {0x1.ffd886p-1, 0x1.099a19765595dp-30}, {0x1.fff6218p-1, -0x1.646d24a88970ep-29},
    {0x1p+0, 0x0p+0}, {0x1.fff6218p-1, -0x1.646d24a88970ep-29},
    {0x1.ffd886p-1, 0x1.099a19765595dp-30}, {0x1.ffa72fp-1, -0x1.08a362d33736dp-37},
    {0x1.ff621ep-1, 0x1.bcb6bef1d421fp-28}, {0x1.ff09568p-1, -0x1.38c7295fcae64p-28},
    {0x1.fe9cdbp-1, -0x1.7f3be2f56f099p-28}, {0x1.fe1cbp-1, -0x1.a1527b72ee0e7p-28},
    {0x1.fd88dap-1, 0x1.e89292cf04139p-28}, {0x1.fce16p-1, -0x1.492cc295dd6f8p-28},
    {0x1.fc2647p-1, 0x1.c33fa68f64334p-30}, {0x1.fb5797p-1, 0x1.95d741237f58ep-29},
    {0x1.fa7558p-1, -0x1.eeb5d2bd05465p-30}, {0x1.f97f928p-1, -0x1.9b7b32bc55c1ep-28},
    {0x1.f8764f8p-1, 0x1.38a5d49ab2567p-28}, {0x1.f7599ap-1, 0x1.d0903bb09e63bp-28},
    {0x1.f6297dp-1, -0x1.1469faa77a357p-34}, {0x1.f4e6038p-1, 0x1.8597966711fe2p-28},
    {0x1.f38f3bp-1, -0x1.cd8d3b9d7bafbp-28}, {0x1.f2252f8p-1, -0x1.138a4c9065c0ep-30},
    {0x1.f0a7ef8p-1, 0x1.c9186b952c7aep-28}, {0x1.ef178ap-1, 0x1.f239e12c6214dp-28},
    {0x1.ed740e8p-1, -0x1.2f6d3985f4e1cp-30}, {0x1.ebbd8c8p-1, 0x1.be16e871b2318p-30},
    {0x1.e9f4158p-1, -0x1.39d225a27d387p-29}, {0x1.e817ba8p-1, 0x1.a6688662f5019p-28},
    {0x1.e6288fp-1, -0x1.db8f7708b5ab8p-28}, {0x1.e426a48p-1, 0x1.95e0bf350e711p-28},
    {0x1.e212108p-1, -0x1.84bc8da0298eep-28}, {0x1.dfeae6p-1, 0x1.16df1555d62afp-28},
    {0x1.ddb13b8p-1, -0x1.333dc39f0f20ep-29}, {0x1.db6526p-1, 0x1.1c504d6521181p-28},
    {0x1.d906bdp-1, -0x1.9ae573aea067cp-30}, {0x1.d69617p-1, 0x1.e4f34561739e4p-28},
    {0x1.d4134dp-1, 0x1.4dc939ac42b5bp-29}, {0x1.d17e778p-1, -0x1.e0e5120440769p-28},
    {0x1.ced7af8p-1, -0x1.e19c46879edafp-28}, {0x1.cc1f0fp-1, 0x1.fe7e2e1e57614p-28},
    {0x1.c954b2p-1, 0x1.3411f4f68244fp-29}, {0x1.c678b38p-1, -0x1.bbc632713c9aap-28},
    {0x1.c38b2fp-1, 0x1.80bdb0d23e9d1p-29}, {0x1.c08c428p-1, -0x1.8daab6f275401p-29},
    {0x1.bd7c0bp-1, -0x1.c8356b304b4e6p-28}, {0x1.ba5aa68p-1, -0x1.94de5b40ad8e4p-30},
    {0x1.b728348p-1, -0x1.7348e1378d3e6p-28}, {0x1.b3e4d4p-1, -0x1.0aa8ee7adae3p-29},
    {0x1.b090a58p-1, 0x1.501ff9b64974p-33}, {0x1.ad2bcap-1, -0x1.de2aef51fef82p-29},
    {0x1.a9b6628p-1, 0x1.0ea1a3033ec62p-29}, {0x1.a630918p-1, 0x1.817d70e16eeebp-28},
    {0x1.a29a7ap-1, 0x1.189e0776ba27fp-31}, {0x1.9ef43fp-1, -0x1.aca0d793880d2p-30},
    {0x1.9b3e048p-1, -0x1.8f17e98771434p-34}, {0x1.9777ef8p-1, -0x1.9c145f22a8f34p-28},
    {0x1.93a2248p-1, 0x1.9263fb4f5066ap-29}, {0x1.8fbccap-1, 0x1.f7ca0674902b3p-28},
    {0x1.8bc8068p-1, 0x1.8a8ba05a743dap-28}, {0x1.87c401p-1, -0x1.1745052dabc0cp-31},
    {0x1.83b0e08p-1, 0x1.ffcbb6e90bdfp-28}, {0x1.7f8ecep-1, 0x1.ab8bb84c6e4e6p-28},
    {0x1.7b5df2p-1, 0x1.3557d76f0ac85p-28}, {0x1.771e76p-1, -0x1.f91b3da8c0c5dp-30},
    {0x1.72d0838p-1, -0x1.00069bcac43c4p-33}, {0x1.6e74458p-1, -0x1.8aaba8bb78079p-28},
    {0x1.6a09e68p-1, -0x1.80c4336f74d05p-29}, {0x1.6591928p-1, -0x1.07c3e14785361p-28},
    {0x1.610b758p-1, -0x1.7169909251b35p-28}, {0x1.5c77bcp-1, -0x1.9afe73be58559p-29},
    {0x1.57d6938p-1, -0x1.b989b02eae413p-28}, {0x1.532829p-1, 0x1.51aacae5ed147p-28},
    {0x1.4e6cab8p-1, 0x1.f1f2f489e149fp-28}, {0x1.49a4498p-1, 0x1.cd849c5b023d2p-28},
    {0x1.44cf328p-1, -0x1.7b7114f3fc4afp-28}, {0x1.3fed95p-1, 0x1.a2ab6a26d22ccp-28},
    {0x1.3affa28p-1, 0x1.2050b93c7c4bcp-29}, {0x1.36058bp-1, 0x1.0659f2b80d317p-29},
    {0x1.30ff8p-1, -0x1.8f47e58f7e631p-28}, {0x1.2bedb28p-1, -0x1.02860b0452607p-28},
    {0x1.26d055p-1, -0x1.917690abb4e88p-28}, {0x1.21a7998p-1, 0x1.33eb58b1613a2p-29},
    {0x1.1c73b38p-1, 0x1.ae68c86c9774ap-29}, {0x1.1734d6p-1, 0x1.ef6da450221a6p-28},
    {0x1.11eb358p-1, -0x1.f25a6ebde476dp-28}, {0x1.0c9705p-1, -0x1.513b38b1a7afcp-28},
    {0x1.0738798p-1, 0x1.22ffed9697fafp-29}, {0x1.01cfc88p-1, -0x1.6782924d28d7ap-30},
    {0x1.f8ba4d8p-2, 0x1.fc4d5cfda27cp-29}, {0x1.edc195p-2, 0x1.77bc6ac45e108p-29},
    {0x1.e2b5d38p-2, 0x1.bd8ec78362475p-36}, {0x1.d797758p-2, 0x1.c371c4aaa1d91p-29},
    {0x1.cc66e98p-2, 0x1.31c45e16850e6p-30}, {0x1.c1249d8p-2, 0x1.1ee69fb15512cp-38},
    {0x1.b5d1008p-2, 0x1.e15cc02b66c59p-30}, {0x1.aa6c828p-2, 0x1.b69fe4c541df2p-29},
    {0x1.9ef794p-2, 0x1.d476c516da813p-29}, {0x1.9372a6p-2, 0x1.de49eb968431ap-29},
    {0x1.87de2a8p-2, -0x1.51569d2e59dbap-30}, {0x1.7c3a93p-2, 0x1.1dcce7019a3f2p-30},
    {0x1.708853p-2, 0x1.f48b3d5da731p-31}, {0x1.64c7dep-2, -0x1.606c1cf7796a6p-29},
    {0x1.58f9a78p-2, -0x1.2a701180f7eep-29}, {0x1.4d1e24p-2, 0x1.3c73b51241722p-29},
    {0x1.4135c98p-2, -0x1.f44cff5e6d077p-29}, {0x1.35410cp-2, 0x1.70c0a8d869ffap-29},
    {0x1.294063p-2, -0x1.2a60fa574a369p-30}, {0x1.1d3444p-2, -0x1.6649845c83507p-31},
    {0x1.111d26p-2, 0x1.58fb3bb049841p-29}, {0x1.04fb81p-2, -0x1.c8025200a0967p-30},
    {0x1.f19f978p-3, 0x1.90af8d57a4222p-30}, {0x1.d934fe8p-3, -0x1.5d5e775148dbbp-30},
    {0x1.c0b8268p-3, 0x1.3f27b17e50ebcp-30}, {0x1.a82a028p-3, -0x1.27fdd7b0f20cp-30},
    {0x1.8f8b84p-3, -0x1.cb2cfaa4da337p-30}, {0x1.76dd9ep-3, -0x1.af40ceb8a8445p-31},
    {0x1.5e21448p-3, -0x1.ba601cd59c011p-30}, {0x1.45576bp-3, 0x1.293e59daf4bb8p-31},
    {0x1.2c8107p-3, -0x1.719ec5dd9ffebp-31}, {0x1.139f0dp-3, -0x1.250a89548d0d3p-31},
    {0x1.f564e58p-4, -0x1.568cf1cbb1f72p-32}, {0x1.c3785c8p-4, -0x1.84f4ac29e73bep-34},
    {0x1.917a6cp-4, -0x1.eb25ea0f138c7p-31}, {0x1.5f6d008p-4, 0x1.4d520c60bfdd3p-31},
    {0x1.2d5209p-4, 0x1.670cfae65f775p-31}, {0x1.f656e78p-5, 0x1.f820dfed1e142p-33},
    {0x1.91f65fp-5, 0x1.0dd813e6ed42fp-33}, {0x1.2d86578p-5, -0x1.35d51974bc84dp-32},
    {0x1.92155f8p-6, -0x1.7266081b1d631p-36}, {0x1.921d2p-7, -0x1.909c3dccf0e28p-34},
    {0x0p+0, 0x0p+0}, {-0x1.921d2p-7, 0x1.909c3dccf0e28p-34},
    {-0x1.92155f8p-6, 0x1.7266081b1d631p-36}, {-0x1.2d86578p-5, 0x1.35d51974bc84dp-32},
    {-0x1.91f65fp-5, -0x1.0dd813e6ed42fp-33}, {-0x1.f656e78p-5, -0x1.f820dfed1e142p-33},
    {-0x1.2d5209p-4, -0x1.670cfae65f775p-31}, {-0x1.5f6d008p-4, -0x1.4d520c60bfdd3p-31},
    {-0x1.917a6cp-4, 0x1.eb25ea0f138c7p-31}, {-0x1.c3785c8p-4, 0x1.84f4ac29e73bep-34},
    {-0x1.f564e58p-4, 0x1.568cf1cbb1f72p-32}, {-0x1.139f0dp-3, 0x1.250a89548d0d3p-31},
    {-0x1.2c8107p-3, 0x1.719ec5dd9ffebp-31}, {-0x1.45576bp-3, -0x1.293e59daf4bb8p-31},
    {-0x1.5e21448p-3, 0x1.ba601cd59c011p-30}, {-0x1.76dd9ep-3, 0x1.af40ceb8a8445p-31},
    {-0x1.8f8b84p-3, 0x1.cb2cfaa4da337p-30}, {-0x1.a82a028p-3, 0x1.27fdd7b0f20cp-30},
    {-0x1.c0b8268p-3, -0x1.3f27b17e50ebcp-30}, {-0x1.d934fe8p-3, 0x1.5d5e775148dbbp-30},
    {-0x1.f19f978p-3, -0x1.90af8d57a4222p-30}, {-0x1.04fb81p-2, 0x1.c8025200a0967p-30},
    {-0x1.111d26p-2, -0x1.58fb3bb049841p-29}, {-0x1.1d3444p-2, 0x1.6649845c83507p-31},
    {-0x1.294063p-2, 0x1.2a60fa574a369p-30}, {-0x1.35410cp-2, -0x1.70c0a8d869ffap-29},
    {-0x1.4135c98p-2, 0x1.f44cff5e6d077p-29}, {-0x1.4d1e24p-2, -0x1.3c73b51241722p-29},
    {-0x1.58f9a78p-2, 0x1.2a701180f7eep-29}, {-0x1.64c7dep-2, 0x1.606c1cf7796a6p-29},
    {-0x1.708853p-2, -0x1.f48b3d5da731p-31}, {-0x1.7c3a93p-2, -0x1.1dcce7019a3f2p-30},
    {-0x1.87de2a8p-2, 0x1.51569d2e59dbap-30}, {-0x1.9372a6p-2, -0x1.de49eb968431ap-29},
    {-0x1.9ef794p-2, -0x1.d476c516da813p-29}, {-0x1.aa6c828p-2, -0x1.b69fe4c541df2p-29},
    {-0x1.b5d1008p-2, -0x1.e15cc02b66c59p-30}, {-0x1.c1249d8p-2, -0x1.1ee69fb15512cp-38},
    {-0x1.cc66e98p-2, -0x1.31c45e16850e6p-30}, {-0x1.d797758p-2, -0x1.c371c4aaa1d91p-29},
    {-0x1.e2b5d38p-2, -0x1.bd8ec78362475p-36}, {-0x1.edc195p-2, -0x1.77bc6ac45e108p-29},
    {-0x1.f8ba4d8p-2, -0x1.fc4d5cfda27cp-29}, {-0x1.01cfc88p-1, 0x1.6782924d28d7ap-30},
    {-0x1.0738798p-1, -0x1.22ffed9697fafp-29}, {-0x1.0c9705p-1, 0x1.513b38b1a7afcp-28},
    {-0x1.11eb358p-1, 0x1.f25a6ebde476dp-28}, {-0x1.1734d6p-1, -0x1.ef6da450221a6p-28},
    {-0x1.1c73b38p-1, -0x1.ae68c86c9774ap-29}, {-0x1.21a7998p-1, -0x1.33eb58b1613a2p-29},
    {-0x1.26d055p-1, 0x1.917690abb4e88p-28}, {-0x1.2bedb28p-1, 0x1.02860b0452607p-28},
    {-0x1.30ff8p-1, 0x1.8f47e58f7e631p-28}, {-0x1.36058bp-1, -0x1.0659f2b80d317p-29},
    {-0x1.3affa28p-1, -0x1.2050b93c7c4bcp-29}, {-0x1.3fed95p-1, -0x1.a2ab6a26d22ccp-28},
    {-0x1.44cf328p-1, 0x1.7b7114f3fc4afp-28}, {-0x1.49a4498p-1, -0x1.cd849c5b023d2p-28},
    {-0x1.4e6cab8p-1, -0x1.f1f2f489e149fp-28}, {-0x1.532829p-1, -0x1.51aacae5ed147p-28},
    {-0x1.57d6938p-1, 0x1.b989b02eae413p-28}, {-0x1.5c77bcp-1, 0x1.9afe73be58559p-29},
    {-0x1.610b758p-1, 0x1.7169909251b35p-28}, {-0x1.6591928p-1, 0x1.07c3e14785361p-28},
    {-0x1.6a09e68p-1, 0x1.80c4336f74d05p-29}, {-0x1.6e74458p-1, 0x1.8aaba8bb78079p-28},
    {-0x1.72d0838p-1, 0x1.00069bcac43c4p-33}, {-0x1.771e76p-1, 0x1.f91b3da8c0c5dp-30},
    {-0x1.7b5df2p-1, -0x1.3557d76f0ac85p-28}, {-0x1.7f8ecep-1, -0x1.ab8bb84c6e4e6p-28},
    {-0x1.83b0e08p-1, -0x1.ffcbb6e90bdfp-28}, {-0x1.87c401p-1, 0x1.1745052dabc0cp-31},
    {-0x1.8bc8068p-1, -0x1.8a8ba05a743dap-28}, {-0x1.8fbccap-1, -0x1.f7ca0674902b3p-28},
    {-0x1.93a2248p-1, -0x1.9263fb4f5066ap-29}, {-0x1.9777ef8p-1, 0x1.9c145f22a8f34p-28},
    {-0x1.9b3e048p-1, 0x1.8f17e98771434p-34}, {-0x1.9ef43fp-1, 0x1.aca0d793880d2p-30},
    {-0x1.a29a7ap-1, -0x1.189e0776ba27fp-31}, {-0x1.a630918p-1, -0x1.817d70e16eeebp-28},
    {-0x1.a9b6628p-1, -0x1.0ea1a3033ec62p-29}, {-0x1.ad2bcap-1, 0x1.de2aef51fef82p-29},
    {-0x1.b090a58p-1, -0x1.501ff9b64974p-33}, {-0x1.b3e4d4p-1, 0x1.0aa8ee7adae3p-29},
    {-0x1.b728348p-1, 0x1.7348e1378d3e6p-28}, {-0x1.ba5aa68p-1, 0x1.94de5b40ad8e4p-30},
    {-0x1.bd7c0bp-1, 0x1.c8356b304b4e6p-28}, {-0x1.c08c428p-1, 0x1.8daab6f275401p-29},
    {-0x1.c38b2fp-1, -0x1.80bdb0d23e9d1p-29}, {-0x1.c678b38p-1, 0x1.bbc632713c9aap-28},
    {-0x1.c954b2p-1, -0x1.3411f4f68244fp-29}, {-0x1.cc1f0fp-1, -0x1.fe7e2e1e57614p-28},
    {-0x1.ced7af8p-1, 0x1.e19c46879edafp-28}, {-0x1.d17e778p-1, 0x1.e0e5120440769p-28},
    {-0x1.d4134dp-1, -0x1.4dc939ac42b5bp-29}, {-0x1.d69617p-1, -0x1.e4f34561739e4p-28},
    {-0x1.d906bdp-1, 0x1.9ae573aea067cp-30}, {-0x1.db6526p-1, -0x1.1c504d6521181p-28},
    {-0x1.ddb13b8p-1, 0x1.333dc39f0f20ep-29}, {-0x1.dfeae6p-1, -0x1.16df1555d62afp-28},
    {-0x1.e212108p-1, 0x1.84bc8da0298eep-28}, {-0x1.e426a48p-1, -0x1.95e0bf350e711p-28},
    {-0x1.e6288fp-1, 0x1.db8f7708b5ab8p-28}, {-0x1.e817ba8p-1, -0x1.a6688662f5019p-28},
    {-0x1.e9f4158p-1, 0x1.39d225a27d387p-29}, {-0x1.ebbd8c8p-1, -0x1.be16e871b2318p-30},
    {-0x1.ed740e8p-1, 0x1.2f6d3985f4e1cp-30}, {-0x1.ef178ap-1, -0x1.f239e12c6214dp-28},
    {-0x1.f0a7ef8p-1, -0x1.c9186b952c7aep-28}, {-0x1.f2252f8p-1, 0x1.138a4c9065c0ep-30},
    {-0x1.f38f3bp-1, 0x1.cd8d3b9d7bafbp-28}, {-0x1.f4e6038p-1, -0x1.8597966711fe2p-28},
    {-0x1.f6297dp-1, 0x1.1469faa77a357p-34}, {-0x1.f7599ap-1, -0x1.d0903bb09e63bp-28},
    {-0x1.f8764f8p-1, -0x1.38a5d49ab2567p-28}, {-0x1.f97f928p-1, 0x1.9b7b32bc55c1ep-28},
    {-0x1.fa7558p-1, 0x1.eeb5d2bd05465p-30}, {-0x1.fb5797p-1, -0x1.95d741237f58ep-29},
    {-0x1.fc2647p-1, -0x1.c33fa68f64334p-30}, {-0x1.fce16p-1, 0x1.492cc295dd6f8p-28},
    {-0x1.fd88dap-1, -0x1.e89292cf04139p-28}, {-0x1.fe1cbp-1, 0x1.a1527b72ee0e7p-28},
    {-0x1.fe9cdbp-1, 0x1.7f3be2f56f099p-28}, {-0x1.ff09568p-1, 0x1.38c7295fcae64p-28},
    {-0x1.ff621ep-1, -0x1.bcb6bef1d421fp-28}, {-0x1.ffa72fp-1, 0x1.08a362d33736dp-37},
    {-0x1.ffd886p-1, -0x1.099a19765595dp-30}, {-0x1.fff6218p-1, 0x1.646d24a88970ep-29},
    {-0x1p+0, 0x0p+0}, {-0x1.fff6218p-1, 0x1.646d24a88970ep-29},
    {-0x1.ffd886p-1, -0x1.099a19765595dp-30}, {-0x1.ffa72fp-1, 0x1.08a362d33736dp-37},
    {-0x1.ff621ep-1, -0x1.bcb6bef1d421fp-28}, {-0x1.ff09568p-1, 0x1.38c7295fcae64p-28},
    {-0x1.fe9cdbp-1, 0x1.7f3be2f56f099p-28}, {-0x1.fe1cbp-1, 0x1.a1527b72ee0e7p-28},
    {-0x1.fd88dap-1, -0x1.e89292cf04139p-28}, {-0x1.fce16p-1, 0x1.492cc295dd6f8p-28},
    {-0x1.fc2647p-1, -0x1.c33fa68f64334p-30}, {-0x1.fb5797p-1, -0x1.95d741237f58ep-29},
    {-0x1.fa7558p-1, 0x1.eeb5d2bd05465p-30}, {-0x1.f97f928p-1, 0x1.9b7b32bc55c1ep-28},
    {-0x1.f8764f8p-1, -0x1.38a5d49ab2567p-28}, {-0x1.f7599ap-1, -0x1.d0903bb09e63bp-28},
    {-0x1.f6297dp-1, 0x1.1469faa77a357p-34}, {-0x1.f4e6038p-1, -0x1.8597966711fe2p-28},
    {-0x1.f38f3bp-1, 0x1.cd8d3b9d7bafbp-28}, {-0x1.f2252f8p-1, 0x1.138a4c9065c0ep-30},
    {-0x1.f0a7ef8p-1, -0x1.c9186b952c7aep-28}, {-0x1.ef178ap-1, -0x1.f239e12c6214dp-28},
    {-0x1.ed740e8p-1, 0x1.2f6d3985f4e1cp-30}, {-0x1.ebbd8c8p-1, -0x1.be16e871b2318p-30},
    {-0x1.e9f4158p-1, 0x1.39d225a27d387p-29}, {-0x1.e817ba8p-1, -0x1.a6688662f5019p-28},
    {-0x1.e6288fp-1, 0x1.db8f7708b5ab8p-28}, {-0x1.e426a48p-1, -0x1.95e0bf350e711p-28},
    {-0x1.e212108p-1, 0x1.84bc8da0298eep-28}, {-0x1.dfeae6p-1, -0x1.16df1555d62afp-28},
    {-0x1.ddb13b8p-1, 0x1.333dc39f0f20ep-29}, {-0x1.db6526p-1, -0x1.1c504d6521181p-28},
    {-0x1.d906bdp-1, 0x1.9ae573aea067cp-30}, {-0x1.d69617p-1, -0x1.e4f34561739e4p-28},
    {-0x1.d4134dp-1, -0x1.4dc939ac42b5bp-29}, {-0x1.d17e778p-1, 0x1.e0e5120440769p-28},
    {-0x1.ced7af8p-1, 0x1.e19c46879edafp-28}, {-0x1.cc1f0fp-1, -0x1.fe7e2e1e57614p-28},
    {-0x1.c954b2p-1, -0x1.3411f4f68244fp-29}, {-0x1.c678b38p-1, 0x1.bbc632713c9aap-28},
    {-0x1.c38b2fp-1, -0x1.80bdb0d23e9d1p-29}, {-0x1.c08c428p-1, 0x1.8daab6f275401p-29},
    {-0x1.bd7c0bp-1, 0x1.c8356b304b4e6p-28}, {-0x1.ba5aa68p-1, 0x1.94de5b40ad8e4p-30},
    {-0x1.b728348p-1, 0x1.7348e1378d3e6p-28}, {-0x1.b3e4d4p-1, 0x1.0aa8ee7adae3p-29},
    {-0x1.b090a58p-1, -0x1.501ff9b64974p-33}, {-0x1.ad2bcap-1, 0x1.de2aef51fef82p-29},
    {-0x1.a9b6628p-1, -0x1.0ea1a3033ec62p-29}, {-0x1.a630918p-1, -0x1.817d70e16eeebp-28},
    {-0x1.a29a7ap-1, -0x1.189e0776ba27fp-31}, {-0x1.9ef43fp-1, 0x1.aca0d793880d2p-30},
    {-0x1.9b3e048p-1, 0x1.8f17e98771434p-34}, {-0x1.9777ef8p-1, 0x1.9c145f22a8f34p-28},
    {-0x1.93a2248p-1, -0x1.9263fb4f5066ap-29}, {-0x1.8fbccap-1, -0x1.f7ca0674902b3p-28},
    {-0x1.8bc8068p-1, -0x1.8a8ba05a743dap-28}, {-0x1.87c401p-1, 0x1.1745052dabc0cp-31},
    {-0x1.83b0e08p-1, -0x1.ffcbb6e90bdfp-28}, {-0x1.7f8ecep-1, -0x1.ab8bb84c6e4e6p-28},
    {-0x1.7b5df2p-1, -0x1.3557d76f0ac85p-28}, {-0x1.771e76p-1, 0x1.f91b3da8c0c5dp-30},
    {-0x1.72d0838p-1, 0x1.00069bcac43c4p-33}, {-0x1.6e74458p-1, 0x1.8aaba8bb78079p-28},
    {-0x1.6a09e68p-1, 0x1.80c4336f74d05p-29}, {-0x1.6591928p-1, 0x1.07c3e14785361p-28},
    {-0x1.610b758p-1, 0x1.7169909251b35p-28}, {-0x1.5c77bcp-1, 0x1.9afe73be58559p-29},
    {-0x1.57d6938p-1, 0x1.b989b02eae413p-28}, {-0x1.532829p-1, -0x1.51aacae5ed147p-28},
    {-0x1.4e6cab8p-1, -0x1.f1f2f489e149fp-28}, {-0x1.49a4498p-1, -0x1.cd849c5b023d2p-28},
    {-0x1.44cf328p-1, 0x1.7b7114f3fc4afp-28}, {-0x1.3fed95p-1, -0x1.a2ab6a26d22ccp-28},
    {-0x1.3affa28p-1, -0x1.2050b93c7c4bcp-29}, {-0x1.36058bp-1, -0x1.0659f2b80d317p-29},
    {-0x1.30ff8p-1, 0x1.8f47e58f7e631p-28}, {-0x1.2bedb28p-1, 0x1.02860b0452607p-28},
    {-0x1.26d055p-1, 0x1.917690abb4e88p-28}, {-0x1.21a7998p-1, -0x1.33eb58b1613a2p-29},
    {-0x1.1c73b38p-1, -0x1.ae68c86c9774ap-29}, {-0x1.1734d6p-1, -0x1.ef6da450221a6p-28},
    {-0x1.11eb358p-1, 0x1.f25a6ebde476dp-28}, {-0x1.0c9705p-1, 0x1.513b38b1a7afcp-28},
    {-0x1.0738798p-1, -0x1.22ffed9697fafp-29}, {-0x1.01cfc88p-1, 0x1.6782924d28d7ap-30},
    {-0x1.f8ba4d8p-2, -0x1.fc4d5cfda27cp-29}, {-0x1.edc195p-2, -0x1.77bc6ac45e108p-29},
    {-0x1.e2b5d38p-2, -0x1.bd8ec78362475p-36}, {-0x1.d797758p-2, -0x1.c371c4aaa1d91p-29},
    {-0x1.cc66e98p-2, -0x1.31c45e16850e6p-30}, {-0x1.c1249d8p-2, -0x1.1ee69fb15512cp-38},
    {-0x1.b5d1008p-2, -0x1.e15cc02b66c59p-30}, {-0x1.aa6c828p-2, -0x1.b69fe4c541df2p-29},
    {-0x1.9ef794p-2, -0x1.d476c516da813p-29}, {-0x1.9372a6p-2, -0x1.de49eb968431ap-29},
    {-0x1.87de2a8p-2, 0x1.51569d2e59dbap-30}, {-0x1.7c3a93p-2, -0x1.1dcce7019a3f2p-30},
    {-0x1.708853p-2, -0x1.f48b3d5da731p-31}, {-0x1.64c7dep-2, 0x1.606c1cf7796a6p-29},
    {-0x1.58f9a78p-2, 0x1.2a701180f7eep-29}, {-0x1.4d1e24p-2, -0x1.3c73b51241722p-29},
    {-0x1.4135c98p-2, 0x1.f44cff5e6d077p-29}, {-0x1.35410cp-2, -0x1.70c0a8d869ffap-29},
    {-0x1.294063p-2, 0x1.2a60fa574a369p-30}, {-0x1.1d3444p-2, 0x1.6649845c83507p-31},
    {-0x1.111d26p-2, -0x1.58fb3bb049841p-29}, {-0x1.04fb81p-2, 0x1.c8025200a0967p-30},
    {-0x1.f19f978p-3, -0x1.90af8d57a4222p-30}, {-0x1.d934fe8p-3, 0x1.5d5e775148dbbp-30},
    {-0x1.c0b8268p-3, -0x1.3f27b17e50ebcp-30}, {-0x1.a82a028p-3, 0x1.27fdd7b0f20cp-30},
    {-0x1.8f8b84p-3, 0x1.cb2cfaa4da337p-30}, {-0x1.76dd9ep-3, 0x1.af40ceb8a8445p-31},
    {-0x1.5e21448p-3, 0x1.ba601cd59c011p-30}, {-0x1.45576bp-3, -0x1.293e59daf4bb8p-31},
    {-0x1.2c8107p-3, 0x1.719ec5dd9ffebp-31}, {-0x1.139f0dp-3, 0x1.250a89548d0d3p-31},
    {-0x1.f564e58p-4, 0x1.568cf1cbb1f72p-32}, {-0x1.c3785c8p-4, 0x1.84f4ac29e73bep-34},
    {-0x1.917a6cp-4, 0x1.eb25ea0f138c7p-31}, {-0x1.5f6d008p-4, -0x1.4d520c60bfdd3p-31},
    {-0x1.2d5209p-4, -0x1.670cfae65f775p-31}, {-0x1.f656e78p-5, -0x1.f820dfed1e142p-33},
    {-0x1.91f65fp-5, -0x1.0dd813e6ed42fp-33}, {-0x1.2d86578p-5, 0x1.35d51974bc84dp-32},
    {-0x1.92155f8p-6, 0x1.7266081b1d631p-36}, {-0x1.921d2p-7, 0x1.909c3dccf0e28p-34},
};
// clang-format on
constexpr unsigned kTableMask = 511;
constexpr int kQuarterTurn = 128; // entries per pi/2

// pi/256 = kStep1 + kStep2 + kStep3 + kStep4 to within 2^-146 of it. With
// N below 2^23 (|x| < 2^16): N kStep1 is exact (30 bits), and so are
// N kStep2 (its last bit 2^-60) and N kStep3 (its last bit 2^-89); they
// are chosen so that the differences below are exact too.
constexpr double kStep1 = 0x1.921fb548p-7, kStep2 = -0x1.de973cp-38, kStep3 = -0x1.cb3b39ap-62,
                 kStep4 = 0x1.45c06e0e68948p-93;
constexpr double kStepsPerRadian = 0x1.45f306dc9c883p+6; // 256/pi, any value near it will do
// Adding 1.5 * 2^52 rounds to an integer, which the low bits then hold.
constexpr double kRoundShift = 0x1.8p52;
// Arguments within this of a multiple of pi/2 go to the library, as do
// those of 2^16 and more, below 2^-64, inf and NaN.
constexpr double kRemainderLimit = 0x1p-30;
constexpr unsigned kBias = 0x3fff, kLowestExponent = kBias - 64, kExponentSpan = 80;
// Splitting factors 2^27 + 1 and 2^40 + 1: the high part keeps 26 or 13 bits.
constexpr double kSplit26 = 134217729.0, kSplit13 = 1099511627777.0;
// sin r - r = r^3 (kSin3 + kSin5 r^2 + kSin7 r^4) and
// cos r - 1 + r^2/2 = r^4 (kCos4 + kCos6 r^2): for |r| <= pi/512 the first
// terms left out are below 2^-74 of sin r and of cos r.
constexpr double kSin3 = -1.0 / 6, kSin5 = 1.0 / 120, kSin7 = -1.0 / 5040;
constexpr double kCos4 = 1.0 / 24, kCos6 = -1.0 / 720;

// x = hi + lo read from its bits: hi the first 53 bits of the significand,
// lo the last 11. False where the library takes the argument.
inline bool SplitArgument(const long double& x, double& hi, double& lo) {
    static_assert(std::numeric_limits<long double>::digits == 64, "the x87 80-bit format");
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + sizeof significand, sizeof signExponent);
    const unsigned e = signExponent & 0x7fffu;
    if (e - kLowestExponent >= kExponentSpan) return false;
    const std::uint64_t sign = std::uint64_t(signExponent & 0x8000u) << 48;
    const std::uint64_t hiBits =
        sign | std::uint64_t(e - kBias + 1023) << 52 | (significand >> 11 & 0xfffffffffffffull);
    const std::uint64_t scaleBits = sign | std::uint64_t(e - kBias + 1023 - 63) << 52;
    double scale;
    std::memcpy(&hi, &hiBits, sizeof hi);
    std::memcpy(&scale, &scaleBits, sizeof scale);
    lo = double(std::int64_t(significand & 0x7ff)) * scale;
    return true;
}

inline __m128d Both(double v) {
    return _mm_set1_pd(v);
}

// The constants of SinPair in both lanes, read as they are: a double
// broadcast costs SSE2 two instructions, and the compiler makes one of
// each constant it sees.
struct TLaneConstants {
    __m128d StepsPerRadian;
    __m128d RoundShift;
    __m128d Step1;
    __m128d Step2;
    __m128d Step3;
    __m128d Step4;
    __m128d SignBit;
    __m128d RemainderLimit;
    __m128d Split26;
    __m128d Split13;
    __m128d Half;
    __m128d Cos4;
    __m128d Cos6;
    __m128d Sin3;
    __m128d Sin5;
    __m128d Sin7;
};
constexpr TLaneConstants kLaneConstants = {
    {kStepsPerRadian, kStepsPerRadian},
    {kRoundShift, kRoundShift},
    {kStep1, kStep1},
    {kStep2, kStep2},
    {kStep3, kStep3},
    {kStep4, kStep4},
    {-0.0, -0.0},
    {kRemainderLimit, kRemainderLimit},
    {kSplit26, kSplit26},
    {kSplit13, kSplit13},
    {0.5, 0.5},
    {kCos4, kCos4},
    {kCos6, kCos6},
    {kSin3, kSin3},
    {kSin5, kSin5},
    {kSin7, kSin7},
};

// kLaneConstants through a pointer the compiler does not follow, for a
// single pass (a loop keeps its constants in registers: it takes them
// directly).
inline const TLaneConstants* HiddenLaneConstants() {
    const TLaneConstants* k = &kLaneConstants;
    asm("" : "+r"(k));
    return k;
}

// Two arguments x = xHi + xLo at once: the sine of x + offset pi/256 in each
// lane as hi + lo (offset 0 for the sine, kQuarterTurn for the cosine), and
// whether the lane goes to the library instead (bit 0 and 1 of the result).
[[gnu::always_inline]] inline int SinPair(__m128d xHi, __m128d xLo, int offset0, int offset1, __m128d& hi,
                                          __m128d& lo, const TLaneConstants* k = HiddenLaneConstants()) {
    const __m128d shifted = _mm_add_pd(_mm_mul_pd(xHi, k->StepsPerRadian), k->RoundShift);
    const __m128d n = _mm_sub_pd(shifted, k->RoundShift);
    const __m128i bits = _mm_castpd_si128(shifted);
    const int n0 = _mm_cvtsi128_si32(bits), n1 = _mm_cvtsi128_si32(_mm_srli_si128(bits, 8));
    // r = c + low = x - n pi/256. b is exact: xHi - n kStep1 by Sterbenz,
    // and both it and n kStep2 are multiples of 2^-60 below 2^-7; w is
    // exact (multiples of 2^-89 below 2^-36), and c + cLow = b + w exactly.
    const __m128d b = _mm_sub_pd(_mm_sub_pd(xHi, _mm_mul_pd(n, k->Step1)), _mm_mul_pd(n, k->Step2));
    const __m128d w = _mm_sub_pd(xLo, _mm_mul_pd(n, k->Step3));
    const __m128d c = _mm_add_pd(b, w);
    const __m128d bv = _mm_sub_pd(c, b);
    const __m128d cLow = _mm_add_pd(_mm_sub_pd(b, _mm_sub_pd(c, bv)), _mm_sub_pd(w, bv));
    const __m128d low = _mm_sub_pd(cLow, _mm_mul_pd(n, k->Step4));
    // Near a multiple of pi/2 (n a multiple of 128) the remainder cancels:
    // the library takes those arguments.
    const int small = _mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(k->SignBit, c), k->RemainderLimit));
    const int library =
        (small & int((n0 & (kQuarterTurn - 1)) == 0)) | (small & 2 & -int((n1 & (kQuarterTurn - 1)) == 0));
    // c = c1 + c2 (26 and 27 bits) and c = d1 + d2 (13 and 40 bits).
    const __m128d g = _mm_mul_pd(c, k->Split26);
    const __m128d c1 = _mm_sub_pd(g, _mm_sub_pd(g, c));
    const __m128d c2 = _mm_sub_pd(c, c1);
    const __m128d gd = _mm_mul_pd(c, k->Split13);
    const __m128d d1 = _mm_sub_pd(gd, _mm_sub_pd(gd, c));
    const __m128d d2 = _mm_sub_pd(c, d1);
    const __m128d s0 = _mm_load_pd(&kSinTable[unsigned(n0 + offset0) & kTableMask].A);
    const __m128d s1 = _mm_load_pd(&kSinTable[unsigned(n1 + offset1) & kTableMask].A);
    const __m128d k0 = _mm_load_pd(&kSinTable[unsigned(n0 + offset0 + kQuarterTurn) & kTableMask].A);
    const __m128d k1 = _mm_load_pd(&kSinTable[unsigned(n1 + offset1 + kQuarterTurn) & kTableMask].A);
    const __m128d sA = _mm_unpacklo_pd(s0, s1), sB = _mm_unpackhi_pd(s0, s1);
    const __m128d cA = _mm_unpacklo_pd(k0, k1), cB = _mm_unpackhi_pd(k0, k1);
    // The exact leading terms: S + C r ~ sA + cA c1, and S r^2/2 ~ sA d1^2/2,
    // summed into t2 + e1 + e2 exactly (|sA| >= |cA c1| unless sA is 0, and
    // |t1| > |sA d1^2/2|).
    const __m128d p1 = _mm_mul_pd(cA, c1);
    const __m128d p2 = _mm_mul_pd(cA, c2);
    const __m128d hh = _mm_mul_pd(_mm_mul_pd(d1, d1), k->Half);
    const __m128d q1 = _mm_mul_pd(sA, hh);
    const __m128d t1 = _mm_add_pd(sA, p1);
    const __m128d e1 = _mm_add_pd(_mm_sub_pd(sA, t1), p1);
    const __m128d t2 = _mm_sub_pd(t1, q1);
    const __m128d e2 = _mm_sub_pd(_mm_sub_pd(t1, t2), q1);
    // r^2/2 = hh + hRest.
    const __m128d hRest = _mm_add_pd(_mm_add_pd(_mm_mul_pd(d1, d2), _mm_mul_pd(_mm_mul_pd(d2, d2), k->Half)),
                                     _mm_mul_pd(c, low));
    const __m128d z = _mm_mul_pd(c, c);
    const __m128d cosTail = _mm_mul_pd(_mm_mul_pd(z, z), _mm_add_pd(k->Cos4, _mm_mul_pd(z, k->Cos6)));
    const __m128d sinTail = _mm_mul_pd(
        _mm_mul_pd(c, z), _mm_add_pd(k->Sin3, _mm_mul_pd(z, _mm_add_pd(k->Sin5, _mm_mul_pd(z, k->Sin7)))));
    const __m128d sD = _mm_add_pd(sA, sB), cD = _mm_add_pd(cA, cB);
    // The rest: S (cos r - 1) + C (sin r - r) less what the leading terms hold.
    const __m128d exactRest = _mm_add_pd(_mm_add_pd(e1, e2), _mm_add_pd(sB, p2));
    const __m128d productRest = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(cB, c), _mm_mul_pd(cD, low)),
                                           _mm_add_pd(_mm_mul_pd(sD, hRest), _mm_mul_pd(sB, hh)));
    const __m128d series = _mm_add_pd(_mm_mul_pd(sD, cosTail), _mm_mul_pd(cD, sinTail));
    hi = t2;
    lo = _mm_add_pd(_mm_add_pd(exactRest, productRest), series);
    return library;
}

// x = nearHi + nearLo, nearHi the nearest double to x, as the halves
// SplitArgument reads from the bits of x (in both lanes): hi truncated
// toward zero and lo the rest, which has the sign of x even where it is 0.
// Where nearHi is above x in magnitude (nearLo nonzero and of the other
// sign; their product, at least 2^-191 in size within the range, does not
// underflow) hi is the next double toward zero, one less in its bits, and
// lo gains the difference, exactly as x - hi is a double. False where the
// library takes x: hi out of the range SplitArgument takes (which holds
// inf, NaN and the values beyond the doubles).
[[gnu::always_inline]] inline bool TruncateSplit(double nearHi, double nearLo, __m128d& hi, __m128d& lo) {
    const __m128d h = Both(nearHi), l = Both(nearLo);
    const __m128d above = _mm_cmplt_pd(_mm_mul_pd(h, l), _mm_setzero_pd());
    hi = _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(h), _mm_castpd_si128(above)));
    lo = _mm_or_pd(_mm_add_pd(l, _mm_sub_pd(h, hi)), _mm_and_pd(h, Both(-0.0)));
    const double size = std::fabs(_mm_cvtsd_f64(hi));
    return size >= 0x1p-64 && size < 0x1p16;
}

// The library's sine (offset 0) or cosine of x, apart: x is loaded only
// here, so the fast path never waits for the store of its 80 bits.
[[gnu::noinline, gnu::cold]] long double LibrarySin(const long double& x, int offset) {
    return offset == 0 ? std::sin(x) : std::cos(x);
}

[[gnu::noinline, gnu::cold]] void LibrarySinCos(const long double& x, long double& sin, long double& cos) {
    sin = std::sin(x);
    cos = std::cos(x);
}

// One argument x = nearHi + nearLo: the sine (offset 0) or cosine
// (kQuarterTurn) of x.
inline long double SinOne(double nearHi, double nearLo, const long double& x, int offset) {
    __m128d xHi, xLo, hi, lo;
    if (TruncateSplit(nearHi, nearLo, xHi, xLo)) [[likely]]
        if (!(SinPair(xHi, xLo, offset, offset, hi, lo) & 1)) [[likely]]
            return (long double)_mm_cvtsd_f64(hi) + _mm_cvtsd_f64(lo);
    return LibrarySin(x, offset);
}

// SplitArgument for two arguments at once, bit for bit: the lanes of
// their halves, and in bits 0 and 1 the lanes the library takes (their
// halves then 0).
inline int SplitPair(const long double* x, __m128d& hi, __m128d& lo) {
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + 1));
    const __m128i significand = _mm_unpacklo_epi64(a0, a1);
    const __m128i signExponent = _mm_and_si128(_mm_unpackhi_epi64(a0, a1), _mm_set1_epi64x(0xffff));
    const __m128i e = _mm_and_si128(signExponent, _mm_set1_epi64x(0x7fff));
    const __m128i sign = _mm_slli_epi64(_mm_xor_si128(signExponent, e), 48);
    // The exponent is in the low half of each lane: compare 32-bit halves.
    const __m128i offset = _mm_sub_epi32(e, _mm_set1_epi64x(kLowestExponent));
    const __m128i inRange = _mm_and_si128(_mm_cmpgt_epi32(offset, _mm_set1_epi64x(-1)),
                                          _mm_cmplt_epi32(offset, _mm_set1_epi64x(kExponentSpan)));
    // Bit 0 of the mask is the low half of lane 0, bit 2 that of lane 1.
    const int inMask = _mm_movemask_ps(_mm_castsi128_ps(inRange));
    const __m128i hiBits =
        _mm_or_si128(_mm_or_si128(sign, _mm_slli_epi64(_mm_add_epi64(e, _mm_set1_epi64x(1023 - kBias)), 52)),
                     _mm_and_si128(_mm_srli_epi64(significand, 11), _mm_set1_epi64x(0xfffffffffffffll)));
    const __m128i scaleBits =
        _mm_or_si128(sign, _mm_slli_epi64(_mm_add_epi64(e, _mm_set1_epi64x(1023 - 63 - kBias)), 52));
    const __m128i last = _mm_and_si128(significand, _mm_set1_epi64x(0x7ff));
    const __m128d lastBits = _mm_cvtepi32_pd(_mm_shuffle_epi32(last, _MM_SHUFFLE(3, 1, 2, 0)));
    // Lanes out of range: both halves 0.
    const __m128d keep = _mm_castsi128_pd(_mm_shuffle_epi32(inRange, _MM_SHUFFLE(2, 2, 0, 0)));
    hi = _mm_and_pd(_mm_castsi128_pd(hiBits), keep);
    lo = _mm_and_pd(_mm_mul_pd(lastBits, _mm_castsi128_pd(scaleBits)), keep);
    return (~inMask & 1) | (~inMask >> 1 & 2);
}

// n arguments in place, in chunks: the pairs computed, then their sums
// written.
template <int Offset> void SinBlock(long double* x, std::size_t n) {
    constexpr std::size_t kChunk = 64;
    alignas(16) double xHi[kChunk + 1], xLo[kChunk + 1], hi[kChunk + 1], lo[kChunk + 1];
    while (n > 0) {
        const std::size_t m = n < kChunk ? n : kChunk;
        std::uint64_t library = 0;
        std::size_t j = 0;
        for (; j + 1 < m; j += 2) {
            __m128d h, l;
            library |= std::uint64_t(SplitPair(x + j, h, l)) << j;
            _mm_store_pd(xHi + j, h);
            _mm_store_pd(xLo + j, l);
        }
        if (j < m) { // the last of an odd count, beside a lane of 0
            xHi[j + 1] = xLo[j + 1] = 0;
            if (!SplitArgument(x[j], xHi[j], xLo[j])) {
                library |= std::uint64_t(1) << j;
                xHi[j] = xLo[j] = 0;
            }
        }
        for (j = 0; j < m; j += 2) {
            __m128d h, l;
            library |= std::uint64_t(SinPair(_mm_load_pd(xHi + j), _mm_load_pd(xLo + j), Offset, Offset, h, l,
                                             &kLaneConstants))
                       << j;
            _mm_store_pd(hi + j, h);
            _mm_store_pd(lo + j, l);
        }
        library &= m < kChunk ? (std::uint64_t(1) << m) - 1 : ~std::uint64_t(0);
        if (library == 0) [[likely]] {
            for (j = 0; j < m; ++j)
                x[j] = (long double)hi[j] + lo[j];
        } else {
            for (j = 0; j < m; ++j)
                x[j] = library >> j & 1 ? (Offset == 0 ? std::sin(x[j]) : std::cos(x[j]))
                                        : (long double)hi[j] + lo[j];
        }
        x += m;
        n -= m;
    }
}
} // namespace

long double SinRadiansOfSplit(double hi, double lo, long double x) {
    return SinOne(hi, lo, x, 0);
}

long double CosRadiansOfSplit(double hi, double lo, long double x) {
    return SinOne(hi, lo, x, kQuarterTurn);
}

void SinCosRadiansOfSplit(double nearHi, double nearLo, long double x, long double& sin, long double& cos) {
    __m128d xHi, xLo, hi, lo;
    if (TruncateSplit(nearHi, nearLo, xHi, xLo)) [[likely]] {
        // The sine in one lane, the cosine in the other.
        if (SinPair(xHi, xLo, 0, kQuarterTurn, hi, lo) == 0) [[likely]] {
            sin = (long double)_mm_cvtsd_f64(hi) + _mm_cvtsd_f64(lo);
            cos =
                (long double)_mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi)) + _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo));
            return;
        }
    }
    LibrarySinCos(x, sin, cos);
}

long double TrigPairRadiansInRange(double aHi, double aLo, bool aCos, double bHi, double bLo, bool bCos,
                                   double* second) {
    const int offsetA = aCos ? kQuarterTurn : 0, offsetB = bCos ? kQuarterTurn : 0;
    // TruncateSplit of each argument in its own lane.
    const __m128d h = _mm_set_pd(bHi, aHi), l = _mm_set_pd(bLo, aLo);
    const __m128d above = _mm_cmplt_pd(_mm_mul_pd(h, l), _mm_setzero_pd());
    const __m128d xHi = _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(h), _mm_castpd_si128(above)));
    const __m128d xLo = _mm_or_pd(_mm_add_pd(l, _mm_sub_pd(h, xHi)), _mm_and_pd(h, Both(-0.0)));
    const __m128d size = _mm_andnot_pd(Both(-0.0), xHi);
    const int inRange =
        _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(size, Both(0x1p-64)), _mm_cmplt_pd(size, Both(0x1p16))));
    __m128d hi, lo;
    const int library = SinPair(xHi, xLo, offsetA, offsetB, hi, lo) | (~inRange & 3);
    _mm_storel_pd(second, _mm_unpackhi_pd(hi, hi));
    _mm_storel_pd(second + 1, _mm_unpackhi_pd(lo, lo));
    if (library == 0) [[likely]]
        return (long double)_mm_cvtsd_f64(hi) + _mm_cvtsd_f64(lo);
    // The library's, of the argument the two doubles hold; a result of b as
    // two doubles again (exact: it is at least 2^-200 or so in size).
    if (library & 2) {
        const long double v = LibrarySin((long double)bHi + bLo, offsetB);
        second[0] = double(v);
        second[1] = double(v - second[0]);
    }
    return library & 1 ? LibrarySin((long double)aHi + aLo, offsetA)
                       : (long double)_mm_cvtsd_f64(hi) + _mm_cvtsd_f64(lo);
}

void SinRadiansBlock(long double* x, std::size_t n) {
    SinBlock<0>(x, n);
}

void CosRadiansBlock(long double* x, std::size_t n) {
    SinBlock<kQuarterTurn>(x, n);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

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
