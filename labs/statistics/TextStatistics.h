#pragma once
// Counting the characters, letters and words of a cp1251 text, and sorting
// the counted lists. The lists come out in order of first appearance; the
// sorts are stable, so equal keys keep the order the list had.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TTextLanguage { Russian, English };
enum class TSortOrder { Alphabet, Frequency };

// One counted symbol (a single byte), letter (a single byte) or word.
struct TTextEntry {
    std::string Text;
    std::uint64_t Count = 0;
    bool operator==(const TTextEntry&) const = default;
};

// The word list stops growing at this many distinct words; words already in
// it go on being counted.
constexpr std::size_t kMaxDistinctWords = 65535;

struct TTextStatistics {
    std::vector<TTextEntry> Symbols, Letters, Words;
    // A word was left out because the list was full.
    bool WordLimitReached = false;
};

// A byte is a letter when it is in the chosen alphabet, either case
// (Russian: а..я, ё and А..Я, Ё; English: a..z, A..Z).
bool IsLetter(unsigned char c, TTextLanguage language);
// Lower case of one byte as the Cyrillic code page has it.
unsigned char FoldCase(unsigned char c);

// Symbols: every byte as written. Letters: bytes of the chosen alphabet,
// folded to lower case when `fold`. Words (only when `countWords`): runs of
// letters of the chosen alphabet, as written, in either case; any other byte
// ends a word.
TTextStatistics CountText(std::string_view text, bool fold, TTextLanguage language, bool countWords);

// Symbols and letters by their byte, words byte-wise (a word before its
// extensions), or by count from the largest; stable.
void SortEntries(std::vector<TTextEntry>& entries, TSortOrder order);
