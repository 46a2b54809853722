#include "TextStatistics.h"

#include "Cp1251.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct TAlphabet {
    const char* Lower;
    const char* Upper;
};
// Indexed by TTextLanguage.
constexpr TAlphabet kAlphabets[] = {
    {"абвгдеёжзийклмнопрстуфхцчшщьыъэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ"},
    {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
};

using TByteFlags = std::array<bool, 256>;

const TByteFlags& LetterFlags(TTextLanguage language) {
    static const auto tables = [] {
        std::array<TByteFlags, 2> t{};
        for (std::size_t k = 0; k < t.size(); ++k)
            for (const char* s : {kAlphabets[k].Lower, kAlphabets[k].Upper})
                for (unsigned char c : Win1251(s))
                    t[k][c] = true;
        return t;
    }();
    return tables[std::size_t(language)];
}

const std::array<unsigned char, 256>& FoldTable() {
    static const auto table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[std::size_t(c)] = static_cast<unsigned char>(LowerCase1251(std::string(1, char(c)))[0]);
        return t;
    }();
    return table;
}

// Counts of every byte, and the distinct bytes in order of first appearance.
struct TByteCounts {
    std::array<std::uint64_t, 256> Count{};
    std::vector<unsigned char> Order;
};

TByteCounts CountBytes(std::string_view text) {
    // Four tables side by side, so that runs of one byte do not wait on
    // their own increments.
    std::array<std::array<std::uint64_t, 256>, 4> part{};
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++part[0][p[i]];
        ++part[1][p[i + 1]];
        ++part[2][p[i + 2]];
        ++part[3][p[i + 3]];
    }
    for (; i < n; ++i)
        ++part[0][p[i]];
    TByteCounts r;
    std::size_t distinct = 0;
    for (std::size_t c = 0; c < 256; ++c) {
        r.Count[c] = part[0][c] + part[1][c] + part[2][c] + part[3][c];
        distinct += r.Count[c] != 0;
    }
    std::array<bool, 256> seen{};
    r.Order.reserve(distinct);
    for (i = 0; i < n && r.Order.size() < distinct; ++i)
        if (!seen[p[i]]) {
            seen[p[i]] = true;
            r.Order.push_back(p[i]);
        }
    return r;
}

// Distinct words with their counts, in order of first appearance: the
// entries themselves and an open-addressing index of them by hash.
class TWordCounter final {
public:
    explicit TWordCounter(std::vector<TTextEntry>& words) : Words(words) { Rehash(1024); }

    // Counts one word; false when it is new and the list is full.
    bool Add(const char* s, std::size_t len, std::uint32_t hash) {
        std::size_t slot = hash & Mask;
        for (;;) {
            const std::uint32_t index = Slots[slot];
            if (index == 0) break;
            TTextEntry& e = Words[index - 1];
            if (Hashes[slot] == hash && e.Text.size() == len && std::memcmp(e.Text.data(), s, len) == 0) {
                ++e.Count;
                return true;
            }
            slot = (slot + 1) & Mask;
        }
        if (Words.size() >= kMaxDistinctWords) return false;
        Words.push_back({std::string(s, len), 1});
        Slots[slot] = std::uint32_t(Words.size());
        Hashes[slot] = hash;
        if (Words.size() * 2 > Slots.size()) Rehash(Slots.size() * 2);
        return true;
    }

private:
    void Rehash(std::size_t size) {
        std::vector<std::uint32_t> slots(size, 0), hashes(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t k = 0; k < Slots.size(); ++k) {
            if (Slots[k] == 0) continue;
            std::size_t slot = Hashes[k] & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = Slots[k];
            hashes[slot] = Hashes[k];
        }
        Slots = std::move(slots);
        Hashes = std::move(hashes);
        Mask = mask;
    }

    std::vector<TTextEntry>& Words;
    std::vector<std::uint32_t> Slots;  // 1-based index into Words, 0 = empty
    std::vector<std::uint32_t> Hashes; // hash of the word in the slot
    std::size_t Mask = 0;
};

bool CountWords(std::string_view text, const TByteFlags& letter, std::vector<TTextEntry>& words) {
    TWordCounter counter(words);
    bool complete = true;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && !letter[p[i]])
            ++i;
        if (i == n) break;
        const std::size_t start = i;
        std::uint32_t h = 2166136261u; // FNV-1a
        while (i < n && letter[p[i]]) {
            h = (h ^ p[i]) * 16777619u;
            ++i;
        }
        // Mixed once more, since the table takes the low bits.
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        if (!counter.Add(text.data() + start, i - start, h)) complete = false;
    }
    return complete;
}

} // namespace

bool IsLetter(unsigned char c, TTextLanguage language) {
    return LetterFlags(language)[c];
}

unsigned char FoldCase(unsigned char c) {
    return FoldTable()[c];
}

TTextStatistics CountText(std::string_view text, bool fold, TTextLanguage language, bool countWords) {
    TTextStatistics r;
    const TByteCounts bytes = CountBytes(text);
    r.Symbols.reserve(bytes.Order.size());
    for (unsigned char c : bytes.Order)
        r.Symbols.push_back({std::string(1, char(c)), bytes.Count[c]});

    // A letter's first appearance is that of the first symbol that folds to
    // it, and the symbols are already in order of first appearance.
    const TByteFlags& letter = LetterFlags(language);
    std::array<int, 256> letterIndex;
    letterIndex.fill(-1);
    for (unsigned char s : bytes.Order) {
        const unsigned char c = fold ? FoldCase(s) : s;
        if (!letter[c]) continue;
        if (letterIndex[c] < 0) {
            letterIndex[c] = int(r.Letters.size());
            r.Letters.push_back({std::string(1, char(c)), 0});
        }
        r.Letters[std::size_t(letterIndex[c])].Count += bytes.Count[s];
    }

    if (countWords) r.WordLimitReached = !CountWords(text, letter, r.Words);
    return r;
}

void SortEntries(std::vector<TTextEntry>& entries, TSortOrder order) {
    if (order == TSortOrder::Frequency) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TTextEntry& a, const TTextEntry& b) { return a.Count > b.Count; });
        return;
    }
    // std::string compares its bytes as unsigned char, as the code page orders them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TTextEntry& a, const TTextEntry& b) { return a.Text < b.Text; });
}
