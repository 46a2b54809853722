/*
 * Builds code strings from the shared generator, so changing the number or order of draws changes
 * seeded results.
 */
#include "RandomCodes.h"

#include "Random.h"

#include <utility>

std::string RandomCodes(int a, int count) {
    std::string s;
    s.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i)
        s += char(Random(a) + 1);
    return s;
}

std::string RandomBinaryCodes(int count, double p) {
    std::string s;
    s.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        double r = Random();
        s += char(p <= r ? 2 : 1);
    }
    return s;
}

std::string RandomArrangementCodes(int len, int n) {
    if (len < 0) len = 0;
    if (n > len) n = len;
    if (n < 0) n = 0;
    std::string s(len, '\0');
    for (int i = 0; i < len; ++i)
        s[i] = char(i + 1);
    // A shuffle stopped after n steps: step i picks among the len - i + 1 codes not yet placed, so
    // none repeats.
    for (int i = 1; i <= n; ++i) {
        int j = Random(len - i + 1);
        std::swap(s[i - 1], s[i - 1 + j]);
    }
    s.resize(n);
    return s;
}
