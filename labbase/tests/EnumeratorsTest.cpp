/*
 * Checks functions that list permutations, arrangements, combinations and their variants with
 * repetition, each item being a string whose bytes are codes counted from 1. Every enumerator is
 * bound to its arguments as one callable that fills a list and returns whether the listing ended
 * before the limit, so a table can run different kinds in one loop. Small cases compare whole
 * lists as digits, larger ones the size and the flag around the limit of 3001 items. The last
 * tests cover codes above 127, where byte order matters, and the single-step successor functions.
 */
#include "Enumerators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {
// Codes below 10 written as digits, items joined by ",": "12,21".
std::string Digits(const TCodeList& list) {
    // Usable for codes up to 9 only, as code 12 would come out as the character "<". An empty item
    // adds no characters, so a list of one empty string and an empty list both give "".
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        for (char c : list[i])
            out += char('0' + c);
    }
    return out;
}

// Builds an item from numeric codes that have no digit form. The cast keeps the byte, so 200
// becomes 0xC8, which is a negative value where plain char is signed.
std::string Codes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes)
        s += char(c);
    return s;
}

using TEnum = std::function<bool(TCodeList&)>;

// Each enumerator bound to its arguments, for the tables below.
TEnum Perms(int n) {
    // This and the binders below capture by value: the callable is stored in a table and runs
    // after the binder's parameters are gone.
    return [=](TCodeList& l) { return EnumPermutations(l, n); };
}
TEnum Arr(int n, int k) {
    return [=](TCodeList& l) { return EnumArrangements(l, n, k); };
}
TEnum Comb(int n, int k) {
    return [=](TCodeList& l) { return EnumCombinations(l, n, k); };
}
// `n` is the number of codes and `k` the length, so a full list has n to the power k items: 2 and
// 2 give 11, 12, 21, 22.
TEnum Strings(int n, int k) {
    return [=](TCodeList& l) { return EnumArrangementsWithRepetition(l, n, k); };
}
// counts[i] says how often code i + 1 occurs: {2, 1} stands for 1,1,2 and {0, 2, 1} for 2,2,3.
TEnum Multiset(std::vector<int> counts) {
    return [=](TCodeList& l) { return EnumMultisetPermutations(l, counts); };
}
TEnum CombRep(int n, int k) {
    return [=](TCodeList& l) { return EnumCombinationsWithRepetition(l, n, k); };
}
// maxima[i] is the most times code i + 1 may appear in an item of length `k`. With {1, 2, 1} and
// length 2 the item 22 is listed, while 11 and 33 are not.
TEnum Bounded(std::vector<int> maxima, int k) {
    return [=](TCodeList& l) { return EnumBoundedCombinations(l, maxima, k); };
}
// Takes the same bounds but lists orderings, grouped by multiset: {2, 1} with length 3 has the one
// multiset 1,1,2 and gives 112, 121, 211.
TEnum BoundedSeq(std::vector<int> maxima, int k) {
    return [=](TCodeList& l) { return EnumBoundedSequences(l, maxima, k); };
}
// Lists the strings over `m` codes of length `k`, but grouped: 3 and 2 give 11, then 12 and 21,
// then 13 and 31, so the whole list is not in sorted order.
TEnum Compositions(int m, int k) {
    return [=](TCodeList& l) { return EnumSequencesByComposition(l, m, k); };
}

struct TListCase {
    const char* name;
    TEnum run;
    std::string items; // Digits() of the list
    // True also where nothing can be listed, such as a combination of 3 from 2: the flag tells
    // that the limit was not reached, not that items were found.
    bool complete;
};
} // namespace

TEST(Enumerators, ListsItemsInTheirOrder) {
    const std::vector<TListCase> cases = {
        {"permutations of 3", Perms(3), "123,132,213,231,312,321", true},
        {"permutations of 1", Perms(1), "1", true},
        {"permutations of 0", Perms(0), "", true},
        {"arrangements 3 of 2, sorted", Arr(3, 2), "12,13,21,23,31,32", true},
        {"arrangements 3 of 3", Arr(3, 3), "123,132,213,231,312,321", true},
        {"arrangements k = 0", Arr(3, 0), "", true},
        {"arrangements n = 0", Arr(0, 0), "", true},
        {"arrangements n < k", Arr(2, 3), "", true},
        {"combinations 5 of 2", Comb(5, 2), "12,13,14,15,23,24,25,34,35,45", true},
        {"combinations n = k", Comb(3, 3), "123", true},
        {"combinations k = 0", Comb(4, 0), "", true},
        {"combinations n = 0", Comb(0, 0), "", true},
        {"combinations n < k", Comb(2, 3), "", true},
        {"strings over 2 of length 2", Strings(2, 2), "11,12,21,22", true},
        {"strings of length 0", Strings(2, 0), "", true},
        {"strings over no codes", Strings(0, 3), "", true},
        {"multiset 1,1,2", Multiset({2, 1}), "112,121,211", true},
        {"multiset with an absent code", Multiset({0, 2, 1}), "223,232,322", true},
        {"empty multiset", Multiset({}), "", true},
        {"non-decreasing 3 of 2", CombRep(3, 2), "11,12,13,22,23,33", true},
        {"bounded non-decreasing", Bounded({1, 2, 1}, 2), "12,13,22,23", true},
        {"bounded, maxima too small", Bounded({1, 1}, 3), "", true},
        {"bounded sequences grouped", BoundedSeq({2, 1}, 2), "11,12,21", true},
        {"bounded sequences of 1,1,2", BoundedSeq({2, 1}, 3), "112,121,211", true},
        {"bounded sequences 1,2 of 2", BoundedSeq({1, 2}, 2), "12,21,22", true},
        {"compositions m = 2, k = 2", Compositions(2, 2), "11,12,21,22", true},
        {"compositions m = 3, k = 2", Compositions(3, 2), "11,12,21,13,31,22,23,32,33", true},
        {"compositions m = 1", Compositions(1, 3), "111", true},
        {"compositions k = 1", Compositions(3, 1), "1,2,3", true},
        {"compositions m = 0", Compositions(0, 2), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The leftover entry shows that an enumerator empties the list first; if it only appended,
        // the text compared below would differ.
        TCodeList list = {"stale"};
        EXPECT_EQ(c.run(list), c.complete);
        EXPECT_EQ(Digits(list), c.items);
    }
}

// Where a list holds exactly one item, Digits() cannot tell the empty string
// from an empty list.
TEST(Enumerators, ZeroLengthItemsAreOneEmptyString) {
    const std::vector<std::pair<const char*, TEnum>> cases = {
        {"arrangements k = 0", Arr(3, 0)},
        {"combinations k = 0", Comb(4, 0)},
        {"strings of length 0", Strings(2, 0)},
        {"empty multiset", Multiset({0, 0})},
        {"non-decreasing of length 0", CombRep(3, 0)},
        {"bounded sequences of length 0", BoundedSeq({1, 1}, 0)},
        {"compositions of 0", Compositions(3, 0)},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        TCodeList list;
        EXPECT_TRUE(run(list));
        // Exactly one way exists to choose nothing, so the list must hold one item of length 0.
        // Comparing the lists themselves is what tells this apart from no items.
        EXPECT_EQ(list, TCodeList{""});
    }
}

TEST(Enumerators, StopAfterTheLimit) {
    struct Case {
        const char* name;
        TEnum run;
        // Most stops leave 3001 items, but arrangements overshoot. 9 of 4 has 24 orderings per
        // combination: 125 combinations make 3000 and the last one adds 2. 8 of 5 has 120 each, so
        // 25 make 3000 and the stop comes three items later.
        std::size_t size;
        bool complete;
    };
    // The totals behind the pairs: 7! = 5040 against 6! = 720, 15 over 5 = 3003 against 14 over 5
    // = 2002. In the grouped lists no single multiset comes near the limit: 5 distinct codes have
    // 120 orderings, and 8 places over 3 codes at most 8! / (3! 3! 2!) = 560.
    const std::vector<Case> cases = {
        {"permutations of 7 stop", Perms(7), 3001, false},
        {"permutations of 6 are all there", Perms(6), 720, true},
        {"arrangements 9 of 4 stop in the last combination", Arr(9, 4), 3002, false},
        {"arrangements 8 of 5 stop with a further combination", Arr(8, 5), 3003, false},
        {"arrangements 7 of 4 are all there", Arr(7, 4), 840, true},
        {"combinations 15 of 5 stop", Comb(15, 5), 3001, false},
        {"combinations 14 of 5 are all there", Comb(14, 5), 2002, true},
        {"strings 2^12 stop", Strings(2, 12), 3001, false},
        {"strings 2^11 are all there", Strings(2, 11), 2048, true},
        {"multiset 4,4,4 stops", Multiset({4, 4, 4}), 3001, false},
        {"multiset 3,3,3 is all there", Multiset({3, 3, 3}), 1680, true},
        {"non-decreasing 10 of 6 stop", CombRep(10, 6), 3001, false},
        // 3001 vectors in all: the list is whole, yet the limit was reached.
        {"bounded with exactly 3001 items", Bounded({75, 75, 76}, 76), 3001, false},
        {"bounded with 2926 items", Bounded({75, 75, 76}, 75), 2926, true},
        // The limit holds per multiset, not for the whole list.
        {"bounded sequences beyond 3001 in all", BoundedSeq(std::vector<int>(8, 1), 5), 6720, true},
        {"compositions beyond 3001 in all", Compositions(3, 8), 6561, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCodeList list;
        EXPECT_EQ(c.run(list), c.complete);
        EXPECT_EQ(list.size(), c.size);
    }
}

TEST(Enumerators, GroupedListsEndWithTheMultisetThatStopped) {
    TCodeList list;
    EXPECT_FALSE(EnumBoundedSequences(list, std::vector<int>(7, 1), 7));
    EXPECT_EQ(list.size(), 3001u); // the single multiset 1..7 has 5040 orderings

    EXPECT_FALSE(EnumSequencesByComposition(list, 7, 7));
    // More than 3001 items means that whole groups stand before the stopped one. It also has to
    // hold before `end() - 3001` may be formed below.
    ASSERT_GT(list.size(), 3001u);
    // The last group is the first multiset with more than 3001 orderings;
    // nothing after it is listed, and its items are still distinct.
    std::string last = list.back();
    // Sorting an item's codes gives the multiset it belongs to, a key shared by its orderings.
    // Here that is 1234567 with 5040 orderings; one repeated code already brings a multiset of
    // seven down to 7! / 2 = 2520, under the limit.
    std::sort(last.begin(), last.end());
    std::set<std::string> tail(list.end() - 3001, list.end());
    EXPECT_EQ(tail.size(), 3001u);
    for (auto it = list.end() - 3001; it != list.end(); ++it) {
        std::string s = *it;
        std::sort(s.begin(), s.end());
        EXPECT_EQ(s, last);
    }
}

TEST(Enumerators, StoppedArrangementsAreSortedDistinctSelections) {
    TCodeList list;
    // ASSERT, because the checks below describe a list cut short: 126 combinations with 24
    // orderings would make 3024 items.
    ASSERT_FALSE(EnumArrangements(list, 9, 4));
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    for (const auto& s : list) {
        ASSERT_EQ(s.size(), 4u);
        // A set drops repeats, so four distinct members mean that no code was used twice.
        EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 4u) << Digits({s});
    }
    EXPECT_EQ(Digits({list.front()}), "1234");
    // 5789 is the last combination with all its orderings; 6789 got one.
    EXPECT_EQ(Digits({list.back()}), "9875");
    // Commas at both ends let a search for ",6789," match whole items, the first and last of the
    // list included.
    const std::string digits = "," + Digits(list) + ",";
    EXPECT_NE(digits.find(",6789,"), std::string::npos);
    EXPECT_NE(digits.find(",6798,"), std::string::npos);
    EXPECT_EQ(digits.find(",6879,"), std::string::npos);
}

// Codes are bytes up to 255: orders and successors must treat them as
// unsigned, never as negative chars.
TEST(Enumerators, HighCodesOrderAsUnsignedBytes) {
    struct Case {
        const char* name;
        TEnum run;
        // How the cut lists end: pairs from 200 starting with 1 to 15 number 199 + 198 + ... + 185
        // = 2880, so the 3001st is the 121st that starts with 16, which is 16,137. For strings
        // over 200 codes, 15 * 200 = 3000 and the next is 16,1.
        std::string first, second, last;
        std::size_t size;
    };
    const std::vector<Case> cases = {
        {"combinations of 255 by one", Comb(255, 1), Codes({1}), Codes({2}), Codes({255}), 255},
        {"combinations 200 of 2", Comb(200, 2), Codes({1, 2}), Codes({1, 3}), Codes({16, 137}), 3001},
        {"strings over 200", Strings(200, 2), Codes({1, 1}), Codes({1, 2}), Codes({16, 1}), 3001},
        {"non-decreasing over 255", CombRep(255, 1), Codes({1}), Codes({2}), Codes({255}), 255},
        {"arrangements 150 of 2", Arr(150, 2), Codes({1, 2}), Codes({1, 3}), Codes({150, 10}), 3003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCodeList list;
        c.run(list);
        ASSERT_EQ(list.size(), c.size);
        EXPECT_EQ(list[0], c.first);
        EXPECT_EQ(list[1], c.second);
        EXPECT_EQ(list.back(), c.last);
        // std::string compares its characters as unsigned bytes, so this fails if an enumerator
        // orders 200 before 100 as a signed char would.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
    TCodeList perms;
    // The last seven codes alone have 5040 orderings, so the items before the limit differ only in
    // codes 194 to 200, which are negative as signed chars.
    EnumPermutations(perms, 200);
    EXPECT_TRUE(std::is_sorted(perms.begin(), perms.end()));
    EXPECT_EQ(std::set<std::string>(perms.begin(), perms.end()).size(), perms.size());
}

TEST(Enumerators, SuccessorsStopAtTheLastItem) {
    struct Case {
        const char* name;
        // Steps the string in place and returns true, or returns false at the last item and leaves
        // it as it was; an enumeration loop can stop on that result.
        std::function<bool(std::string&)> next;
        std::string codes, expected;
        bool moved;
    };
    // In the combination 1,4,5 of 5 codes, 4 and 5 cannot rise, so 1 becomes 2 and the tail
    // restarts at 3,4. The odometer wraps to 1 and not to 0: 1,255 becomes 2,1. The pair 200,100
    // is already the last ordering, but signed chars would read it as -56,100 and step on.
    const std::vector<Case> cases = {
        {"permutation", NextPermutation, Codes({1, 3, 2}), Codes({2, 1, 3}), true},
        {"permutation with repeats", NextPermutation, Codes({1, 2, 2}), Codes({2, 1, 2}), true},
        {"last permutation", NextPermutation, Codes({3, 2, 1}), Codes({3, 2, 1}), false},
        {"permutation of one code", NextPermutation, Codes({5}), Codes({5}), false},
        {"permutation of high codes", NextPermutation, Codes({200, 100}), Codes({200, 100}), false},
        {"combination", [](auto& s) { return NextCombination(s, 5); }, Codes({1, 4, 5}), Codes({2, 3, 4}),
         true},
        {"last combination", [](auto& s) { return NextCombination(s, 5); }, Codes({3, 4, 5}),
         Codes({3, 4, 5}), false},
        {"odometer", [](auto& s) { return NextWithRepetition(s, 3); }, Codes({1, 3, 3}), Codes({2, 1, 1}),
         true},
        {"last string", [](auto& s) { return NextWithRepetition(s, 3); }, Codes({3, 3}), Codes({3, 3}),
         false},
        {"odometer at 255", [](auto& s) { return NextWithRepetition(s, 255); }, Codes({1, 255}),
         Codes({2, 1}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since the step changes its argument and the table is const.
        std::string s = c.codes;
        EXPECT_EQ(c.next(s), c.moved);
        EXPECT_EQ(s, c.expected);
    }
}
