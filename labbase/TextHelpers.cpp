#include "TextHelpers.h"

#include "Cp1251.h"
#include "Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

// Numbers are read with from_chars, which ignores the C locale: a desktop
// session may set LC_NUMERIC to one whose decimal separator is a comma.

namespace {
// Whether a checked number text ([-]digits[.digits][e[sign]digits], not
// all zeros) is below 1 in magnitude, from its digits and exponent alone.
bool BelowOne(std::string_view normal) {
    if (!normal.empty() && normal[0] == '-') normal.remove_prefix(1);
    const std::size_t e = normal.find('e');
    const std::string_view mantissa = normal.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = normal.substr(e + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc())
            exponent = 1LL << 62; // more digits than any magnitude
        if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return true;
    // The power of ten of the first significant digit.
    const long long power = first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
    return power + std::clamp(exponent, -(1LL << 61), 1LL << 61) < 0;
}
} // namespace

namespace {
std::string_view TrimmedView(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}
} // namespace

std::string Trim(std::string_view text) {
    return std::string(TrimmedView(text));
}

std::string SplitToken(std::string& text, char separator) {
    std::string_view rest(text);
    std::string token = SplitToken(rest, separator);
    text = std::string(rest);
    return token;
}

std::string SplitToken(std::string_view& text, char separator) {
    text = TrimmedView(text);
    const auto pos = text.find(separator);
    if (pos == std::string_view::npos) {
        std::string token(text);
        text = {};
        return token;
    }
    std::string token(TrimmedView(text.substr(0, pos)));
    text = TrimmedView(text.substr(pos + 1));
    return token;
}

std::string BoolToDigit(bool flag) {
    return flag ? "1" : "0";
}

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
    if (t[i] == '-') normal += '-';
    if (t[i] == '+' || t[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
        normal += t[i++];
        ++digits;
    }
    if (i < n && t[i] == decimalSep) {
        normal += '.';
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            normal += t[i++];
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) normal += t[i++];
        std::size_t expDigits = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            normal += t[i++];
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    long double v = 0;
    const char* const last = normal.data() + normal.size();
    const auto [end, ec] = std::from_chars(normal.data(), last, v, std::chars_format::general);
    if (end != last) return false;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of long double: too large does not read; too
        // small to hold reads as zero with its sign, which is what it is as
        // a double.
        if (!BelowOne(normal)) return false;
        v = normal[0] == '-' ? -0.0L : 0.0L;
    } else if (ec != std::errc() || !std::isfinite(v)) {
        return false;
    }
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
    // from_chars takes a minus sign but no plus sign.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const char* const last = t.data() + t.size();
    long long v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return false;
    value = v;
    return true;
}

std::string EscapeControls(std::string_view utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 32 && c != '\n') || c == 127) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string QuotedText(std::string_view cp1251, std::size_t maxBytes) {
    const bool cut = cp1251.size() > maxBytes;
    std::string out = Cp1251ToUtf8(cp1251.substr(0, maxBytes));
    for (char& c : out)
        if (c == '\n') c = ' ';
    out = EscapeControls(out);
    if (cut) out += "…";
    return out;
}

long long StrToInt(std::string_view text) {
    long long v;
    if (!TryStrToInt(text, v)) throw ELabError("«" + QuotedText(text) + "» не является целым числом");
    return v;
}

double StrToFloat(std::string_view text) {
    double v;
    std::string t(text);
    for (auto& c : t)
        if (c == '.') c = ',';
    if (!TryStrToFloat(t, ',', v)) throw ELabError("«" + QuotedText(text) + "» не является числом");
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
// Decimal digits of |value| rounded to `precision` significant digits:
// |value| = d1.d2d3... * 10^exp, no trailing zeros (at least one digit).
// Ties round away from zero on the decimal digits, as a pupil rounds (0.125
// to two digits is 0.13); below 15 digits the rounding starts from the
// 15-digit decimal form, so a value shows as its general text suggests.
// to_chars is used because it ignores the C locale, which a desktop session
// may set to one with a decimal comma.
void RoundHalfUp(std::string& digits, int& exp, int keep);

void SignificantDigits(long double value, int precision, std::string& digits, int& exp) {
    constexpr int kBase = 15;
    const int first = std::max(precision, kBase);
    char buf[80];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, first - 1);
    // buf: d.ddddde[+-]xx
    digits.clear();
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exp = 0;
    if (p < res.ptr) {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, exp);
    }
    if (precision < first) RoundHalfUp(digits, exp, precision);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// Keeps the first `keep` significant digits of d1.d2... * 10^exp, rounding
// half away from zero; keep <= 0 rounds to the next power of ten or to zero
// ("0").
void RoundHalfUp(std::string& digits, int& exp, int keep) {
    if (keep >= int(digits.size())) return;
    if (keep < 0) {
        digits = "0";
        exp = 0;
        return;
    }
    const bool up = digits[std::size_t(keep)] >= '5';
    digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[std::size_t(i)] != '9') {
                ++digits[std::size_t(i)];
                break;
            }
            digits[std::size_t(i)] = '0';
        }
        if (i < 0) {
            // All nines (or nothing kept): the value became the next power of ten.
            digits.insert(digits.begin(), '1');
            ++exp;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits.empty() || digits.find_first_not_of('0') == std::string::npos) {
        digits = "0";
        exp = 0;
    }
}

int ClampPrecision(int precision) {
    return std::clamp(precision, 1, 18);
}
} // namespace

std::string FormatGeneral(long double value, char sep, int precision) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    precision = ClampPrecision(precision);
    std::string digits;
    int exp;
    SignificantDigits(value, precision, digits, exp);
    std::string out = value < 0 ? "-" : "";
    // Fixed form while the integer part fits the precision and the value is
    // at least 0.0001; 0.00001 is written 1E-5.
    if (exp < -4 || exp >= precision) {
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
        out += std::string(std::size_t(-exp - 1), '0');
        out += digits;
        return out;
    }
    if (int(digits.size()) <= exp + 1) {
        out += digits + std::string(std::size_t(exp + 1) - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, std::size_t(exp + 1));
    out += sep;
    out += digits.substr(std::size_t(exp + 1));
    return out;
}

std::string FormatFixed(double value, int precision, int digits, char sep) {
    if (!std::isfinite(value)) return FormatGeneral(value, sep);
    precision = ClampPrecision(precision);
    if (digits < 0) digits = 0;
    std::string sig = "0";
    int exp = 0;
    if (value != 0) {
        // Round to the significant digits first, then to the decimals.
        SignificantDigits(value, precision, sig, exp);
        if (exp >= precision) return FormatGeneral(value, sep, precision);
        RoundHalfUp(sig, exp, exp + 1 + digits);
    }
    // A value that rounds to zero is written without its sign ("0,000").
    std::string out = (value < 0 && sig != "0") ? "-" : "";
    if (exp < 0) {
        out += '0';
        if (digits > 0) {
            std::string frac = std::string(std::size_t(-exp - 1), '0') + sig;
            frac.resize(std::size_t(digits), '0');
            out += sep;
            out += frac;
        }
        return out;
    }
    std::string whole = sig.substr(0, std::min(sig.size(), std::size_t(exp + 1)));
    whole.resize(std::size_t(exp + 1), '0');
    out += whole;
    if (digits > 0) {
        std::string frac = sig.size() > std::size_t(exp + 1) ? sig.substr(std::size_t(exp + 1)) : "";
        frac.resize(std::size_t(digits), '0');
        out += sep;
        out += frac;
    }
    return out;
}

std::string FormatExponent23(long double value) {
    if (!std::isfinite(value)) value = 0;
    char buf[80];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    // buf: d.ddddddddddddddde[+-]xx
    const char* e = std::find(buf, res.ptr, 'e');
    int exp = 0;
    std::from_chars(e + 1 + (e[1] == '+'), res.ptr, exp);
    std::string out = value < 0 ? "-" : " ";
    out.append(buf, std::size_t(e - buf));
    out += 'E';
    out += exp < 0 ? '-' : '+';
    const std::string expText = std::to_string(std::abs(exp));
    out += std::string(expText.size() < 4 ? 4 - expText.size() : 0, '0') + expText;
    return out;
}
