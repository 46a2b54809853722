#include "Enumerators.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// Every enumerator works in place on one code string (or one count vector)
// and appends copies to the list; nothing recurses. Codes are bytes, so they
// are compared as unsigned char and the element count is at most 255.

namespace {
constexpr int kMaxCode = 255;

unsigned Code(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

int ClampByte(int v) {
    return std::clamp(v, 0, kMaxCode);
}

std::vector<int> ClampCounts(const std::vector<int>& counts) {
    std::vector<int> out(counts.begin(), counts.begin() + std::min<std::size_t>(counts.size(), kMaxCode));
    for (auto& c : out)
        c = ClampByte(c);
    return out;
}

std::string Ascending(int n) {
    std::string s(std::size_t(n), '\0');
    for (int i = 0; i < n; ++i)
        s[std::size_t(i)] = char(i + 1);
    return s;
}

// The common rule: the first item, then at most kEnumLimit successors.
// Returns false when the limit was reached, whether or not more would follow.
template <class Next> bool AddWithLimit(TCodeList& list, std::string codes, Next next) {
    list.push_back(codes);
    for (int added = 0; added < kEnumLimit; ++added) {
        if (!next(codes)) return true;
        list.push_back(codes);
    }
    return false;
}

// Count vectors (c1 .. cm) with ci <= bi and sum k, written as code strings.
class TCountVector {
public:
    TCountVector(std::vector<int> maxima, int k) : Max(std::move(maxima)), K(k), C(Max.size(), 0) {}

    // Greedy fill from the left; false when the maxima cannot hold k codes.
    bool First() {
        int rest = Refill(0, K);
        return rest == 0;
    }

    bool Next() {
        bool spareRight = false;
        for (std::size_t x = C.size(); x-- > 0;) {
            if (C[x] > 0 && spareRight) {
                --C[x];
                int used = 0;
                for (std::size_t i = 0; i <= x; ++i)
                    used += C[i];
                Refill(x + 1, K - used);
                return true;
            }
            if (C[x] < Max[x]) spareRight = true;
        }
        return false;
    }

    std::string Text() const {
        std::string s;
        s.reserve(std::size_t(K));
        for (std::size_t i = 0; i < C.size(); ++i)
            s.append(std::size_t(C[i]), char(i + 1));
        return s;
    }

private:
    // Fills positions from..m-1 greedily with `rest` codes; returns what did
    // not fit.
    int Refill(std::size_t from, int rest) {
        for (std::size_t i = from; i < C.size(); ++i) {
            C[i] = std::min(Max[i], rest);
            rest -= C[i];
        }
        return rest;
    }

    std::vector<int> Max;
    int K;
    std::vector<int> C;
};

// Appends the distinct orderings of one multiset (at most 1 + kEnumLimit of
// them) to list; false when that limit stopped it.
bool AppendOrderings(TCodeList& list, std::string codes) {
    return AddWithLimit(list, std::move(codes), NextPermutation);
}
} // namespace

bool NextPermutation(std::string& codes) {
    const std::size_t n = codes.size();
    if (n < 2) return false;
    std::size_t i = n - 1;
    while (i > 0 && Code(codes, i - 1) >= Code(codes, i))
        --i;
    if (i == 0) return false;
    const std::size_t pivot = i - 1;
    std::size_t j = n - 1;
    while (Code(codes, j) <= Code(codes, pivot))
        --j;
    std::swap(codes[pivot], codes[j]);
    std::reverse(codes.begin() + std::ptrdiff_t(pivot + 1), codes.end());
    return true;
}

bool NextCombination(std::string& codes, int n) {
    n = ClampByte(n);
    const int k = int(codes.size());
    for (int j = k; j >= 1; --j) {
        const int top = j + n - k;
        if (int(Code(codes, std::size_t(j - 1))) != top) {
            if (int(Code(codes, std::size_t(j - 1))) > top) return false; // not a combination of n
            codes[std::size_t(j - 1)] = char(Code(codes, std::size_t(j - 1)) + 1);
            for (int p = j; p < k; ++p)
                codes[std::size_t(p)] = char(Code(codes, std::size_t(p - 1)) + 1);
            return true;
        }
    }
    return false;
}

bool NextWithRepetition(std::string& codes, int n) {
    n = ClampByte(n);
    for (std::size_t i = codes.size(); i-- > 0;) {
        if (int(Code(codes, i)) < n) {
            codes[i] = char(Code(codes, i) + 1);
            for (std::size_t p = i + 1; p < codes.size(); ++p)
                codes[p] = char(1);
            return true;
        }
    }
    return false;
}

bool EnumPermutations(TCodeList& list, int n) {
    list.clear();
    n = ClampByte(n);
    if (n == 0) return true;
    return AddWithLimit(list, Ascending(n), NextPermutation);
}

bool EnumCombinations(TCodeList& list, int n, int k) {
    list.clear();
    n = ClampByte(n);
    k = ClampByte(k);
    if (n == 0 || n < k) return true;
    return AddWithLimit(list, Ascending(k), [n](std::string& s) { return NextCombination(s, n); });
}

namespace {
// Sorts items of one length as std::string orders them (bytes as unsigned).
// Items of up to 8 codes are packed big-endian into one 64-bit key each,
// sorted as numbers and written back (equal keys are equal items).
void SortItems(TCodeList& list) {
    const std::size_t k = list.empty() ? 0 : list.front().size();
    const bool packable =
        k <= 8 && std::all_of(list.begin(), list.end(), [k](const std::string& s) { return s.size() == k; });
    if (!packable) {
        std::sort(list.begin(), list.end());
        return;
    }
    std::vector<std::uint64_t> keys(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::uint64_t key = 0;
        for (unsigned char c : list[i])
            key = key << 8 | c;
        keys[i] = key;
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t c = 0; c < k; ++c)
            list[i][c] = char(keys[i] >> (8 * (k - 1 - c)));
}
} // namespace

bool EnumArrangements(TCodeList& list, int n, int k) {
    list.clear();
    n = ClampByte(n);
    k = ClampByte(k);
    if (n == 0 || n < k) return true;
    // Every combination in turn, each followed by its further orderings. The
    // counter counts the items after the first; it may pass the limit by one
    // or two before the walk notices, which the list keeps.
    std::string combination = Ascending(k);
    list.push_back(combination);
    int counter = 0;
    for (;;) {
        std::string work = combination;
        while (counter < kEnumLimit + 1 && NextPermutation(work)) {
            list.push_back(work);
            ++counter;
        }
        if (!NextCombination(combination, n)) break;
        list.push_back(combination);
        ++counter;
        if (counter > kEnumLimit) break;
    }
    SortItems(list);
    return counter <= kEnumLimit;
}

bool EnumArrangementsWithRepetition(TCodeList& list, int n, int k) {
    list.clear();
    n = ClampByte(n);
    k = ClampByte(k);
    if (n == 0) return true;
    return AddWithLimit(list, std::string(std::size_t(k), char(1)),
                        [n](std::string& s) { return NextWithRepetition(s, n); });
}

bool EnumMultisetPermutations(TCodeList& list, const std::vector<int>& counts) {
    list.clear();
    std::string codes;
    const auto c = ClampCounts(counts);
    for (std::size_t i = 0; i < c.size(); ++i)
        codes.append(std::size_t(c[i]), char(i + 1));
    return AppendOrderings(list, std::move(codes));
}

bool EnumCombinationsWithRepetition(TCodeList& list, int n, int k) {
    n = ClampByte(n);
    k = ClampByte(k);
    return EnumBoundedCombinations(list, std::vector<int>(std::size_t(n), k), k);
}

bool EnumBoundedCombinations(TCodeList& list, const std::vector<int>& maxima, int k) {
    list.clear();
    TCountVector v(ClampCounts(maxima), ClampByte(k));
    if (!v.First()) return true; // the maxima hold fewer than k codes: nothing
    list.push_back(v.Text());
    for (int added = 0; added < kEnumLimit; ++added) {
        if (!v.Next()) return true;
        list.push_back(v.Text());
    }
    return false;
}

bool EnumBoundedSequences(TCodeList& list, const std::vector<int>& maxima, int k) {
    list.clear();
    TCountVector v(ClampCounts(maxima), ClampByte(k));
    if (!v.First()) return true;
    do {
        if (!AppendOrderings(list, v.Text())) return false;
    } while (v.Next());
    return true;
}

bool EnumSequencesByComposition(TCodeList& list, int m, int k) {
    list.clear();
    m = ClampByte(m);
    k = ClampByte(k);
    if (m == 0) return true;
    std::vector<int> c(std::size_t(m), 0);
    c[0] = k;
    for (;;) {
        std::string codes;
        codes.reserve(std::size_t(k));
        for (std::size_t i = 0; i < c.size(); ++i)
            codes.append(std::size_t(c[i]), char(i + 1));
        if (!AppendOrderings(list, std::move(codes))) return false;
        // Successor: the rightmost of the first m-1 parts that is not 0 gives
        // one to the part after it, which takes all that is left.
        std::size_t i = std::size_t(m - 1);
        while (i > 0 && c[i - 1] == 0)
            --i;
        if (i == 0) return true;
        --c[i - 1];
        int used = 0;
        for (std::size_t p = 0; p < i; ++p)
            used += c[p];
        c[i] = k - used;
        for (std::size_t p = i + 1; p < c.size(); ++p)
            c[p] = 0;
    }
}
