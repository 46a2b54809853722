#include "KeyboardLayout.h"

#include "Cp1251.h"

namespace {
// The Russian letter at index i lies on the key of kLatinKeys[i].
constexpr const char* kRussianKeys = "йцукенгшщзхъфывапролджэячсмитьбюё"
                                     "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
constexpr const char* kLatinKeys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`"
                                   "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
} // namespace

char LatinOfKey(char cp1251) {
    static const std::string russian = Win1251(kRussianKeys);
    const auto i = russian.find(cp1251);
    return i == std::string::npos ? cp1251 : kLatinKeys[i];
}
