// Token splitting, number reading and writing and the cp1251 conversions
// over arbitrary bytes (every lab file line passes through them): nothing may
// crash, hang or read out of bounds, and the documented invariants hold.
#include "Cp1251.h"
#include "Errors.h"
#include "TextHelpers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
void Require(bool condition) {
    if (!condition) __builtin_trap();
}

bool Trimmed(std::string_view s) {
    return s.empty() ||
           (static_cast<unsigned char>(s.front()) > 32 && static_cast<unsigned char>(s.back()) > 32);
}

// Every finite value written in general form with 17 digits reads back
// exactly; the other forms keep their shapes.
void CheckFormats(double value, unsigned char knob) {
    const std::string general = FormatGeneral(value, ',', 17);
    double back = 0;
    if (std::isfinite(value)) {
        Require(TryStrToFloat(general, ',', back));
        Require(back == value);
    }
    const std::string exponent = FormatExponent23(value);
    Require(exponent.size() == 23);
    Require(exponent[0] == ' ' || exponent[0] == '-');
    Require(exponent[2] == '.' && exponent[17] == 'E');
    const int precision = 1 + knob % 18, digits = knob % 21;
    const std::string fixed = FormatFixed(value, precision, digits, knob & 1 ? '.' : ',');
    Require(!fixed.empty() && fixed.size() < 64);
    (void)FormatGeneral(value, '.', precision);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const unsigned char knob = size ? data[0] : 0;

    // Split the whole text into tokens at the first byte's value, field by
    // field over a view as the readers do; each step consumes a separator,
    // so the walk ends.
    const char separator = char(knob);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        const std::string token = SplitToken(rest, separator);
        Require(Trimmed(token) && Trimmed(rest));
        Require(rest.size() < before || rest.empty());
    }
    // One split of the text as a string gives what one split of a view does.
    for (char sep : {',', '.', ' ', '/', separator}) {
        std::string t = text;
        std::string_view v = text;
        Require(SplitToken(t, sep) == SplitToken(v, sep) && t == v);
    }

    const double parsed = ParseNumber(text);
    CheckFormats(parsed, knob);
    double strict = 0;
    if (TryStrToFloat(text, ',', strict)) {
        Require(std::isfinite(strict));
        CheckFormats(strict, knob);
    }
    long double wide = 0;
    if (TryStrToFloatL(text, '.', wide)) {
        Require(std::isfinite(wide));
        (void)FormatGeneral(wide, '.', 18);
        (void)FormatExponent23(wide);
    }
    try {
        (void)StrToInt(text);
    } catch (const ELabError&) {
    }
    try {
        (void)StrToFloat(text);
    } catch (const ELabError&) {
    }

    // cp1251 -> UTF-8 -> cp1251 gives the text back, the unassigned byte
    // 0x98 as '?'; any bytes read as UTF-8 give no more bytes than they hold.
    std::string expected = text;
    for (auto& c : expected)
        if (static_cast<unsigned char>(c) == 0x98) c = '?';
    Require(Utf8ToCp1251(Cp1251ToUtf8(text)) == expected);
    Require(Utf8ToCp1251(text).size() <= text.size());
    Require(UpperCase1251(text).size() == text.size());
    return 0;
}
