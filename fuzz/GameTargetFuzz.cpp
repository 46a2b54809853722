// The series target over arbitrary bytes: it reads as an integer or fails
// with ELabError, and a number it reads writes back to the same digits.
#include "Errors.h"
#include "GameScore.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const int target = ParseTarget(text);
        std::string digits = Trim(text);
        if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        std::string body = negative ? digits.substr(1) : digits;
        body.erase(0, std::min(body.find_first_not_of('0'), body.size() - 1));
        const std::string expected = (negative && body != "0" ? "-" : "") + body;
        if (std::to_string(target) != expected) __builtin_trap();
    } catch (const ELabError&) {
    }
    return 0;
}
