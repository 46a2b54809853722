/*
 * Counts short Russian and English texts with CountText and compares the returned symbols, letters
 * and words with lists written by hand, including their order. Input and expected texts go through
 * the same conversion to cp1251, so one character is one byte and entries compare byte for byte.
 * The sorting tests feed counted lists to SortEntries, where the order a list had before the call
 * decides ties. The last test generates its own text to push the word list past kMaxDistinctWords.
 */
#include "TextStatistics.h"

#include "Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TList = std::vector<TTextEntry>;

// Entries written as UTF-8 text and count, compared as cp1251.
TList L(std::initializer_list<std::pair<const char*, std::uint64_t>> items) {
    TList list;
    for (const auto& [text, count] : items)
        list.push_back({Win1251(text), count});
    return list;
}

// The defaults are the plain case, Russian with words and without folding, so a test names only
// what it varies.
TTextStatistics Count(const char* utf8, bool fold = false, TTextLanguage lang = TTextLanguage::Russian,
                      bool words = true) {
    return CountText(Win1251(utf8), fold, lang, words);
}

} // namespace

TEST(TextStatistics, CountsTheMothersFrameInOrderOfFirstAppearance) {
    const auto s = Count("Мама мыла раму.");
    // Without folding М and м are separate entries. The count of а is 2 + 1 + 1 over the three
    // words; the blanks and the full stop appear among the symbols alone.
    EXPECT_EQ(s.Letters, L({{"М", 1}, {"а", 4}, {"м", 3}, {"ы", 1}, {"л", 1}, {"р", 1}, {"у", 1}}));
    EXPECT_EQ(s.Words, L({{"Мама", 1}, {"мыла", 1}, {"раму", 1}}));
    EXPECT_EQ(s.Symbols,
              L({{"М", 1}, {"а", 4}, {"м", 3}, {" ", 2}, {"ы", 1}, {"л", 1}, {"р", 1}, {"у", 1}, {".", 1}}));
    EXPECT_FALSE(s.WordLimitReached);
}

TEST(TextStatistics, FoldingJoinsTheCasesOfLettersButNotOfWords) {
    struct Case {
        const char* name;
        const char* text;
        TTextLanguage lang;
        TList letters;
        TList words;
    };
    // Folded letters are listed in lower case: "Ёж ёж ЁЖ" gives ё 3 and ж 3. The words keep their
    // spelling, so the same text still has three different words.
    const std::vector<Case> cases = {
        {"russian", "Мама мыла раму.", TTextLanguage::Russian,
         L({{"м", 4}, {"а", 4}, {"ы", 1}, {"л", 1}, {"р", 1}, {"у", 1}}),
         L({{"Мама", 1}, {"мыла", 1}, {"раму", 1}})},
        {"yo", "Ёж ёж ЁЖ", TTextLanguage::Russian, L({{"ё", 3}, {"ж", 3}}),
         L({{"Ёж", 1}, {"ёж", 1}, {"ЁЖ", 1}})},
        {"english", "Abc aBC", TTextLanguage::English, L({{"a", 2}, {"b", 2}, {"c", 2}}),
         L({{"Abc", 1}, {"aBC", 1}})},
        // A letter folds to the other alphabet's case only within its own.
        {"other alphabet untouched", "Ab Ёё", TTextLanguage::English, L({{"a", 1}, {"b", 1}}),
         L({{"Ab", 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = CountText(Win1251(c.text), true, c.lang, true);
        EXPECT_EQ(s.Letters, c.letters);
        EXPECT_EQ(s.Words, c.words);
    }
}

TEST(TextStatistics, WordsEndAtEveryByteThatIsNoLetterOfTheLanguage) {
    struct Case {
        const char* name;
        const char* text;
        TTextLanguage lang;
        TList words;
    };
    // Letters of the other alphabet end a word just as punctuation does, so "мирpeaceмир" holds
    // мир twice. In "один два" no separator follows the last word, so the end of the text has to
    // close it.
    const std::vector<Case> cases = {
        {"hyphen", "по-русски", TTextLanguage::Russian, L({{"по", 1}, {"русски", 1}})},
        {"apostrophe and digit", "don't 2b", TTextLanguage::English, L({{"don", 1}, {"t", 1}, {"b", 1}})},
        {"other alphabet", "мирpeaceмир", TTextLanguage::Russian, L({{"мир", 2}})},
        {"last word at the end", "один два", TTextLanguage::Russian, L({{"один", 1}, {"два", 1}})},
        {"english mode sees no russian", "Мама мыла раму.", TTextLanguage::English, {}},
        {"empty", "", TTextLanguage::Russian, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Count(c.text, false, c.lang).Words, c.words);
    }
}

TEST(TextStatistics, EnglishModeKeepsTheSymbolsAndFindsNoLetters) {
    const auto ru = Count("Мама мыла раму.");
    const auto en = Count("Мама мыла раму.", false, TTextLanguage::English);
    // The language decides what is a letter and what belongs to a word; the symbol list must not
    // depend on it.
    EXPECT_EQ(en.Symbols, ru.Symbols);
    EXPECT_TRUE(en.Letters.empty());
}

TEST(TextStatistics, WithoutWordsOnlySymbolsAndLettersAreCounted) {
    const auto s = Count("аб аб", false, TTextLanguage::Russian, false);
    EXPECT_TRUE(s.Words.empty());
    EXPECT_EQ(s.Letters, L({{"а", 2}, {"б", 2}}));
}

TEST(TextStatistics, EveryByteValueIsASymbol) {
    std::string all;
    // Running down from 255 makes the order of first appearance the reverse of the byte order, so
    // a list sorted by byte would fail the front and back checks.
    for (int c = 255; c >= 0; --c)
        all += char(c);
    const auto s = CountText(all + all, false, TTextLanguage::Russian, true);
    ASSERT_EQ(s.Symbols.size(), 256u);
    EXPECT_EQ(static_cast<unsigned char>(s.Symbols.front().Text[0]), 255);
    // The length is given because a literal "\0" would turn into an empty string.
    EXPECT_EQ(s.Symbols.back().Text, std::string(1, '\0'));
    for (const auto& e : s.Symbols)
        EXPECT_EQ(e.Count, 2u);
    // 33 letters in two cases, with Ё and ё, which lie outside the unbroken range from А to я in
    // cp1251.
    EXPECT_EQ(s.Letters.size(), 66u);
}

TEST(TextStatistics, AlphabeticalOrderIsTheCodePageOrder) {
    // Ё (0xA8) and ё (0xB8) come before А (0xC0); upper case before lower case.
    auto letters = Count("яаЯАёЁ").Letters;
    SortEntries(letters, TSortOrder::Alphabet);
    EXPECT_EQ(letters, L({{"Ё", 1}, {"ё", 1}, {"А", 1}, {"Я", 1}, {"а", 1}, {"я", 1}}));

    auto words = Count("мама ма мам Мама").Words;
    SortEntries(words, TSortOrder::Alphabet);
    // A word sorts before the longer words that begin with it: ма, мам, мама.
    EXPECT_EQ(words, L({{"Мама", 1}, {"ма", 1}, {"мам", 1}, {"мама", 1}}));
}

TEST(TextStatistics, FrequencyTiesKeepTheOrderTheListHad) {
    // After counting: order of first appearance.
    auto words = Count("в б а б а в г").Words;
    // в, б and а each occur twice and must stay in their order of appearance, so the sort has to
    // be stable.
    SortEntries(words, TSortOrder::Frequency);
    EXPECT_EQ(words, L({{"в", 2}, {"б", 2}, {"а", 2}, {"г", 1}}));
    // After an alphabetical sort: ties alphabetical.
    SortEntries(words, TSortOrder::Alphabet);
    // The same counts now give а, б, в, because the list was alphabetical just before; a user can
    // combine the two orders this way.
    SortEntries(words, TSortOrder::Frequency);
    EXPECT_EQ(words, L({{"а", 2}, {"б", 2}, {"в", 2}, {"г", 1}}));
}

TEST(TextStatistics, TheWordListStopsAtItsLimitAndGoesOnCountingItsWords) {
    // Distinct words of two to four letters "аа".."яя..."; then known words again.
    std::string text;
    std::vector<std::string> distinct;
    // These 29 letters give 29^4 = 707281 four-letter words, which must be more than the limit
    // plus ten.
    const std::string letters = Win1251("абвгдежзиклмнопрстуфхцчшщыэюя");
    for (char a : letters)
        for (char b : letters)
            for (char c : letters)
                for (char d : letters) {
                    // The break leaves only the innermost loop. The outer loops run on, but the
                    // size no longer changes, so each further entry breaks at once and adds
                    // nothing.
                    if (distinct.size() == kMaxDistinctWords + 10) break;
                    distinct.push_back(std::string{a, b, c, d});
                }
    for (const auto& w : distinct)
        text += w + ' ';
    // The first word is already listed, so it must reach 2 although the list is full; the last one
    // lies beyond the limit and must stay out.
    text += distinct.front() + ' ' + distinct.back();
    const auto s = CountText(text, false, TTextLanguage::Russian, true);
    ASSERT_EQ(s.Words.size(), kMaxDistinctWords);
    EXPECT_TRUE(s.WordLimitReached);
    EXPECT_EQ(s.Words.front(), (TTextEntry{distinct.front(), 2}));
    // The last place still belongs to the word that filled the list, so later words replaced
    // nothing.
    EXPECT_EQ(s.Words.back(), (TTextEntry{distinct[kMaxDistinctWords - 1], 1}));
    // Symbols and letters still count the whole text.
    std::uint64_t total = 0;
    // Each symbol is one byte, so the counts add up to the length of the text.
    for (const auto& e : s.Symbols)
        total += e.Count;
    EXPECT_EQ(total, text.size());
}
