/*
 * Checks the random generator and the code strings built from its draws: ranges, spread,
 * repeatability and a few exact seeded results. The free functions share one generator state, so
 * each test calls RandSeed before drawing; the statistical limits then see the same draws on each
 * run. Code strings hold small numbers as bytes, not readable characters, and are judged through
 * sets and counts of those bytes. The exact strings pin both the values and the number and order
 * of draws, so a change that merely draws differently also fails here.
 */
#include "Random.h"
#include "RandomCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace {
// Reading the characters as unsigned matters: where char is signed, code 255 would enter the set
// as -1 and break the range checks.
std::set<int> CodeSet(const std::string& codes) {
    std::set<int> s;
    for (unsigned char c : codes)
        s.insert(c);
    return s;
}
} // namespace

TEST(Random, IntegerDrawsStayInRange) {
    RandSeed(11);
    struct Case {
        const char* name;
        int n, draws;
        bool everyValue; // all of 0 .. n-1 must turn up
    };
    const std::vector<Case> cases = {
        {"a die", 6, 6000, true},    {"a coin", 2, 1000, true},
        {"one value", 1, 100, true}, {"large range", INT_MAX, 10000, false},
        {"no range", 0, 100, false}, {"negative range", -5, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> seen;
        for (int i = 0; i < c.draws; ++i) {
            const int r = Random(c.n);
            // A range of zero or less has no value to draw, and the answer must be 0.
            if (c.n <= 0) {
                ASSERT_EQ(r, 0);
                continue;
            }
            ASSERT_GE(r, 0);
            ASSERT_LT(r, c.n);
            seen.insert(r);
        }
        if (c.everyValue) {
            // The values seen already lie in 0 .. n-1, so n different ones mean that none is
            // missing.
            EXPECT_EQ(int(seen.size()), c.n);
        }
    }
    // Each extreme starts at the opposite end, so the first draw replaces both.
    double lo = 1, hi = 0, sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const double u = Random();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sum += u;
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    // The mean of 20000 uniform draws has a standard deviation of about 0.002, so 0.01 leaves
    // about five of them.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(Random, LocalCopyDrawsWhatTheGeneratorDraws) {
    // A loop over a local copy must leave the same draws and the same state
    // behind as the plain calls, a power of two drawn by its top bits.
    auto plain = [] {
        // The draws here and in the local version must stay in the same order, one for one; a draw
        // added to only one of them shifts all that follow.
        std::vector<double> v;
        for (int n : {6, 2, 1, 30, 1 << 30, 7, INT_MAX})
            v.push_back(Random(n));
        v.push_back(Random());
        for (int k = 0; k <= 30; ++k)
            v.push_back(Random(1 << k));
        // Coins read as binary digits, the first the highest.
        for (int n : {1, 11, 32}) {
            // Three coins 1, 0, 1 give ((0 * 2 + 1) * 2 + 0) * 2 + 1 = 5. Unsigned 32 bits hold
            // all 32 coins, and a double keeps such a number exactly.
            std::uint32_t bits = 0;
            for (int i = 0; i < n; ++i)
                bits = bits * 2 + std::uint32_t(Random(2));
            v.push_back(bits);
        }
        return v;
    };
    auto local = [] {
        std::vector<double> v;
        TLocalRandom g;
        for (int n : {6, 2, 1, 30, 1 << 30, 7, INT_MAX})
            v.push_back(g.Below(n));
        v.push_back(g.Real());
        for (int k = 0; k <= 30; ++k)
            v.push_back(g.BelowPowerOfTwo(k));
        v.push_back(g.Bits<1>());
        v.push_back(g.Bits<11>());
        v.push_back(g.Bits<32>());
        return v;
    };
    RandSeed(77);
    const auto expected = plain();
    // One draw past the sequence, taken to compare the state left behind and not just the values.
    const double after = Random();
    RandSeed(77);
    EXPECT_EQ(local(), expected);
    // The local generator is gone by now, so the shared one must already have moved on as far as
    // the plain calls moved it.
    EXPECT_EQ(Random(), after);
}

TEST(Random, SeedRepeatsEveryDraw) {
    auto run = [] {
        std::string out = RandomCodes(6, 20) + RandomBinaryCodes(20, 0.3) + RandomArrangementCodes(10, 4);
        out += std::to_string(Random(1000)) + std::to_string(Random());
        return out;
    };
    RandSeed(2026);
    const std::string first = run();
    // Asked after many draws, it still gives the seed that was set, not the moved state.
    EXPECT_EQ(CurrentSeed(), 2026u);
    RandSeed(2026);
    EXPECT_EQ(run(), first);
    RandSeed(2027);
    EXPECT_NE(run(), first);
}

TEST(RandomCodes, CodesAreOneToA) {
    RandSeed(5);
    const std::string s = RandomCodes(6, 6000);
    ASSERT_EQ(s.size(), 6000u);
    std::map<int, int> counts;
    for (unsigned char c : s)
        ++counts[c];
    ASSERT_EQ(counts.size(), 6u);
    // Six different codes with 1 as the smallest and 6 as the largest can only be 1 to 6.
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 6);
    // With 6000 draws the standard deviation of a count is about 29, so 150 is roughly five of
    // them.
    for (auto [code, n] : counts)
        EXPECT_NEAR(n, 1000, 150) << "code " << code;

    EXPECT_EQ(CodeSet(RandomCodes(255, 5000)).size(), 255u); // code 255 is a byte, not a sign
    EXPECT_EQ(RandomCodes(6, 0), "");
    // A seeded run draws these codes, one Random(10) per character in order.
    RandSeed(9);
    // No code is 0, so building the expected string from a C literal does not cut it short.
    EXPECT_EQ(RandomCodes(10, 5), std::string("\1\3\2\x08\x0A"));
}

TEST(RandomCodes, BinaryCodesFollowP) {
    struct Case {
        const char* name;
        double p;
        double share1; // expected share of code 1
        double tolerance;
    };
    // A tolerance of 0 asks for exactly none or all 5000 codes; 0.02 is about three standard
    // deviations for p = 0.3.
    const std::vector<Case> cases = {
        {"p = 0 gives only code 2", 0, 0, 0}, {"p = 1 gives only code 1", 1, 1, 0},
        {"p = 0.3", 0.3, 0.3, 0.02},          {"p below 0 acts as 0", -0.5, 0, 0},
        {"p above 1 acts as 1", 1.5, 1, 0},
    };
    RandSeed(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string s = RandomBinaryCodes(5000, c.p);
        ASSERT_EQ(s.size(), 5000u);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char ch) { return ch == 1 || ch == 2; }));
        const double share = double(std::count(s.begin(), s.end(), char(1))) / 5000;
        EXPECT_NEAR(share, c.share1, c.tolerance);
    }
}

TEST(RandomCodes, ArrangementsAreDistinctCodesInRange) {
    struct Case {
        const char* name;
        int len, n;
        std::size_t size;
    };
    // The size is the smaller of n and len: asking for 9 of 4 codes gives all 4.
    const std::vector<Case> cases = {
        {"3 of 10", 10, 3, 3},
        {"all of 6", 6, 6, 6},
        {"none", 5, 0, 0},
        {"more than there are", 4, 9, 4},
        {"all 255 codes", 255, 255, 255},
        {"empty set", 0, 2, 0},
    };
    RandSeed(17);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int trial = 0; trial < 50; ++trial) {
            const std::string s = RandomArrangementCodes(c.len, c.n);
            ASSERT_EQ(s.size(), c.size);
            const auto codes = CodeSet(s);
            ASSERT_EQ(codes.size(), s.size()) << "a code repeats";
            // An empty set has no first or last element to read.
            if (!codes.empty()) {
                EXPECT_GE(*codes.begin(), 1);
                EXPECT_LE(*codes.rbegin(), c.len);
            }
        }
    }
}

TEST(RandomCodes, ArrangementsAreUniformAndDrawnInOrder) {
    RandSeed(23);
    std::map<std::string, int> counts;
    for (int i = 0; i < 6000; ++i)
        ++counts[RandomArrangementCodes(3, 2)];
    // Two codes out of three in order make 3 * 2 = 6 strings, since 1 2 and 2 1 count apart; each
    // is expected 1000 times.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [codes, n] : counts)
        EXPECT_NEAR(n, 1000, 150);

    // For i = 1 .. n one draw Random(len - i + 1) picks the code swapped
    // into position i; a seeded lab run depends on exactly these draws.
    RandSeed(41);
    // Seen on a row 1 .. 8: 6 swaps with 1, which lands in position 6; 2 stays in place; the third
    // pick then fetches the 1 from position 6.
    EXPECT_EQ(RandomArrangementCodes(8, 3), std::string("\6\2\1"));
}
