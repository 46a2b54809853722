#include "TextHelpers.h"

#include "Errors.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return std::string(text.substr(b, e - b));
}

std::string SplitToken(std::string& text, char separator) {
    text = Trim(text);
    auto pos = text.find(separator);
    if (pos == std::string::npos) {
        std::string token = std::move(text);
        text.clear();
        return token;
    }
    std::string token = Trim(std::string_view(text).substr(0, pos));
    text = Trim(std::string_view(text).substr(pos + 1));
    return token;
}

std::string BoolToDigit(bool flag) { return flag ? "1" : "0"; }

int LastCharPos(char c, std::string_view text) {
    auto pos = text.rfind(c);
    return pos == std::string_view::npos ? 0 : int(pos) + 1;
}

bool TryStrToFloatL(std::string_view text, char decimalSep, long double& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    // Validate the shape first: [sign] digits [sep digits] [E [sign] digits].
    std::size_t i = 0, n = t.size();
    std::string normal;
    if (t[i] == '+' || t[i] == '-') normal += t[i++];
    std::size_t digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') { normal += t[i++]; ++digits; }
    if (i < n && t[i] == decimalSep) {
        normal += '.';
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') { normal += t[i++]; ++digits; }
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) normal += t[i++];
        std::size_t expDigits = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') { normal += t[i++]; ++expDigits; }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    char* end = nullptr;
    long double v = std::strtold(normal.c_str(), &end);
    if (end != normal.c_str() + normal.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool TryStrToFloat(std::string_view text, char decimalSep, double& value) {
    long double v;
    if (!TryStrToFloatL(text, decimalSep, v)) return false;
    if (std::fabs(v) > 1.7976931348623157e308L) return false;
    value = double(v);
    return true;
}

bool TryStrToInt(std::string_view text, long long& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    std::size_t i = 0;
    if (t[0] == '+' || t[0] == '-') i = 1;
    if (i == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno == ERANGE) return false;
    value = v;
    return true;
}

long long StrToInt(std::string_view text) {
    long long v;
    if (!TryStrToInt(text, v)) throw ELabError("«" + std::string(text) + "» не является целым числом");
    return v;
}

double StrToFloat(std::string_view text) {
    double v;
    std::string t(text);
    for (auto& c : t)
        if (c == '.') c = ',';
    if (!TryStrToFloat(t, ',', v)) throw ELabError("«" + std::string(text) + "» не является числом");
    return v;
}

double ParseNumber(std::string_view text) {
    std::string t = Trim(text);
    for (auto& c : t)
        if (c == '.') c = ',';
    double num = 0;
    if (t.find('/') != std::string::npos) {
        std::string numText = SplitToken(t, '/');
        if (!TryStrToFloat(numText, ',', num)) return 0;
        double den;
        if (!TryStrToFloat(t, ',', den)) return num;
        return den == 0 ? num : num / den;
    }
    if (!TryStrToFloat(t, ',', num)) return 0;
    return num;
}

namespace {
// Digits and decimal exponent of |value| rounded to `precision` significant
// digits: value = 0.d1d2d3... * 10^(exp+1), digits without trailing zeros.
void SignificantDigits(long double value, int precision, std::string& digits, int& exp) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, std::fabs(value));
    // buf: d.ddddde[+-]xx
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exp = *p ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}
} // namespace

std::string FormatGeneral(long double value, char sep, int precision) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    std::string digits;
    int exp;
    SignificantDigits(value, precision, digits, exp);
    std::string out = value < 0 ? "-" : "";
    if (exp < -5 || exp >= precision) {
        out += digits[0];
        if (digits.size() > 1) {
            out += sep;
            out += digits.substr(1);
        }
        out += 'E';
        if (exp < 0) out += '-';
        out += std::to_string(std::abs(exp));
        return out;
    }
    if (exp < 0) {
        out += '0';
        out += sep;
        out += std::string(-exp - 1, '0');
        out += digits;
        return out;
    }
    if (int(digits.size()) <= exp + 1) {
        out += digits + std::string(exp + 1 - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, exp + 1);
    out += sep;
    out += digits.substr(exp + 1);
    return out;
}

std::string FormatFixed(double value, int precision, int digits, char sep) {
    if (!std::isfinite(value)) return FormatGeneral(value, sep);
    if (precision < 1) precision = 1;
    if (value != 0) {
        std::string sig;
        int exp;
        SignificantDigits(value, precision, sig, exp);
        if (exp >= precision) return FormatGeneral(value, sep, precision);
        // Round to the significant digits first, then lay out the decimals.
        long double rounded = std::strtold((sig.substr(0, 1) + "." + sig.substr(1) + "e" + std::to_string(exp)).c_str(),
                                           nullptr);
        value = double(value < 0 ? -rounded : rounded);
    }
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", digits, value);
    std::string out(buf);
    if (out[0] == '-') {
        // "-0.000" for a tiny negative value reads as zero.
        if (out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    }
    for (auto& c : out)
        if (c == '.') c = sep;
    return out;
}

std::string FormatExponent23(long double value) {
    if (!std::isfinite(value)) value = 0;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
    // buf: d.ddddddddddddddde[+-]xx
    const char* e = std::strchr(buf, 'e');
    int exp = std::atoi(e + 1);
    std::string out = value < 0 ? "-" : " ";
    out.append(buf, e - buf);
    out += 'E';
    out += exp < 0 ? '-' : '+';
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "%04d", std::abs(exp));
    out += ebuf;
    return out;
}
