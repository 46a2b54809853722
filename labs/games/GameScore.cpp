#include "GameScore.h"

#include "Cp1251.h"
#include "Errors.h"
#include "TextHelpers.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

void TGameScore::AddGame(bool playerWins) {
    if (playerWins)
        ++PlayerWins;
    else
        ++ComputerWins;
    ++GameNumber;
}

void TGameScore::Reset() {
    *this = TGameScore{};
}

int ParseTarget(const std::string& text) {
    const std::string t = Trim(text);
    const auto fail = [&] { return ELabError("«" + Cp1251ToUtf8(t) + "» не является целым числом"); };
    if (t.empty()) throw fail();
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) throw fail();
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') throw fail();
    errno = 0;
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw fail();
    return static_cast<int>(v);
}
