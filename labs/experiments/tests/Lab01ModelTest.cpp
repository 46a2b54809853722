// The experiment of the classical probability lab without a window:
// outcome lists, seeded trials, frequencies, events and the condition.
#include "Lab01Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "RandomCodes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace lab01;

namespace {

// Outcome texts of the whole list, in UTF-8.
std::vector<std::string> Texts(const TLab01Model& m) {
    // Outcomes are strings of kind codes. OutcomeText turns them into the symbols shown, in
    // Windows-1251, and the conversion makes them comparable with the literals of this file.
    std::vector<std::string> v;
    for (const auto& o : m.Outcomes())
        v.push_back(Cp1251ToUtf8(m.OutcomeText(o)));
    return v;
}

TExperiment Box(std::uint8_t kind, std::vector<std::uint8_t> codes, int n, bool numbered = false,
                std::uint8_t display = dkPictures) {
    // Argument order matters here: the numbered flag stands before the display, and both have
    // defaults, so a case that sets the display has to give the flag too.
    return BoxExperiment(kind, std::move(codes), n, numbered, display);
}

TEST(Lab01Outcomes, ListsPerModelKind) {
    struct Case {
        const char* Name;
        TExperiment Exp;
        std::vector<std::string> Expected;
    };
    // The lists hold distinguishable outcomes, not element draws. The box with two Б and one Ч
    // gives three ordered pairs, as Ч Ч would need a second Ч; numbering the balls makes each its
    // own kind and gives 3 * 2 = 6. With return Ч Ч becomes possible. Drawing nothing has one
    // outcome, the empty one. Kinds are listed by code, not in the order of the box: 40 and 7 come
    // out as 7, 40. A character is its code plus 33, so 0 shows as ! and 32 as A.
    const std::vector<Case> cases = {
        {"two coins not distinguished", CoinExperiment(mkCoin, 2, false), {"О О", "О Р", "Р Р"}},
        {"two coins distinguished", CoinExperiment(mkCoin, 2, true), {"О О", "О Р", "Р О", "Р Р"}},
        {"one die", CoinExperiment(mkDie, 1, true), {"1", "2", "3", "4", "5", "6"}},
        {"two pins not distinguished", CoinExperiment(mkPin, 2, false, 0.6), {"ш ш", "ш о", "о о"}},
        {"no coins", CoinExperiment(mkCoin, 0, true), {""}},
        {"box without return", Box(mkWithoutReturn, {10, 10, 11}, 2), {"Б Б", "Б Ч", "Ч Б"}},
        {"numbered box",
         Box(mkWithoutReturn, {10, 10, 11}, 2, true),
         {"1 2", "1 3", "2 1", "2 3", "3 1", "3 2"}},
        {"box with return", Box(mkWithReturn, {10, 10, 11}, 2), {"Б Б", "Б Ч", "Ч Б", "Ч Ч"}},
        {"all at once, all three", Box(mkSimultaneous, {10, 10, 11}, 3), {"Б Б Ч"}},
        {"all at once, two", Box(mkSimultaneous, {10, 11, 12, 11}, 2), {"Б Ч", "Б К", "Ч Ч", "Ч К"}},
        {"numbers shown", Box(mkWithReturn, {40, 7}, 1, false, dkNumbers), {"7", "40"}},
        {"characters shown", Box(mkWithReturn, {32, 0}, 1, false, dkCharacters), {"!", "A"}},
        {"picked cards", Box(mkWithoutReturn, {23, 33}, 1), {"0", "А"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        m.ApplyExperiment(c.Exp);
        EXPECT_EQ(Texts(m), c.Expected);
        EXPECT_EQ(m.RowCount(), int(c.Expected.size()));
    }
}

TEST(Lab01Outcomes, KindsAndElementMap) {
    TLab01Model m;
    m.ApplyExperiment(Box(mkWithoutReturn, {11, 10, 11, 10, 10}, 2));
    ASSERT_EQ(m.Kinds().size(), 2u);
    EXPECT_EQ(m.Kinds()[0].Code, 10);
    EXPECT_EQ(m.Kinds()[0].Count, 3);
    EXPECT_EQ(m.Kinds()[1].Code, 11);
    EXPECT_EQ(m.Kinds()[1].Count, 2);
    // The map is indexed by element number from 1, and entry 0 is a filler. The first element has
    // code 11, the second kind in code order, so the map starts 0, 2. When the balls are numbered,
    // each element is a kind of its own, even those with equal codes.
    EXPECT_EQ(m.KindOfElement(), (std::vector<std::uint8_t>{0, 2, 1, 2, 1, 1}));
    m.ApplyExperiment(Box(mkWithoutReturn, {11, 10, 11}, 2, true));
    EXPECT_EQ(m.KindOfElement(), (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(m.KindSymbol(3), "3");
}

TEST(Lab01Outcomes, CapsOfLargeLists) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkCoin, 10, true));
    // 2^10 = 1024 outcomes fit under the cap of 3001; the twelve coins below have 4096 and are
    // cut.
    EXPECT_EQ(m.RowCount(), 1024);
    m.ApplyExperiment(CoinExperiment(mkCoin, 12, true));
    EXPECT_EQ(m.RowCount(), 3001);
    // Outcome 3000 in lexicographic order: 3000 in binary, digits plus one.
    EXPECT_EQ(m.Outcomes().back(), std::string("\2\1\2\2\2\1\2\2\2\1\1\1", 12));
    // Orderings per multiset: the box lists may pass 3001 in all.
    std::vector<std::uint8_t> thirty;
    for (int c = 0; c < 30; ++c)
        thirty.push_back(std::uint8_t(c));
    m.ApplyExperiment(Box(mkWithoutReturn, thirty, 3));
    // 24360 rows, far past 3001, and not one is left out.
    EXPECT_EQ(m.RowCount(), 30 * 29 * 28);
    // Strictly rising neighbours prove two things at once, that the list is sorted and that no
    // outcome appears twice.
    for (std::size_t i = 1; i < m.Outcomes().size(); ++i)
        ASSERT_LT(m.Outcomes()[i - 1], m.Outcomes()[i]);
}

TEST(Lab01Outcomes, RefusedExperiments) {
    std::vector<std::uint8_t> many(256, 10);
    std::vector<std::uint8_t> forty;
    for (int c = 0; c < 40; ++c)
        forty.push_back(std::uint8_t(c));
    struct Case {
        const char* Name;
        TExperiment Exp;
    };
    // Each case breaks one limit: the number drawn against the size of the box, the number of
    // elements, the number of coins, the size of the outcome space (40^4 = 2560000 here), or the
    // probability's range from 0 to 1.
    const std::vector<Case> cases = {
        {"more drawn than in the box, all at once", Box(mkSimultaneous, {10, 10, 11}, 4)},
        {"more drawn than in the box, one by one", Box(mkWithoutReturn, {10}, 2)},
        {"256 elements", Box(mkWithReturn, many, 1)},
        {"101 coins", CoinExperiment(mkCoin, 101, true)},
        {"forty kinds four times with return", Box(mkWithReturn, forty, 4)},
        {"pins that land on their heads more often than always", CoinExperiment(mkPin, 2, true, 1.5)},
        {"pins with a negative probability", CoinExperiment(mkPin, 2, true, -0.1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        m.ApplyExperiment(CoinExperiment(mkCoin, 2, true));
        EXPECT_THROW(m.ApplyExperiment(c.Exp), ELabError);
        // Two distinguished coins have four rows. The checks have to come before anything is
        // replaced, or a refused experiment would leave a half-changed model.
        EXPECT_EQ(m.RowCount(), 4) << "the old experiment stays";
    }
    TLab01Model m;
    // The limit itself is allowed: three drawn from a box of three.
    EXPECT_NO_THROW(m.ApplyExperiment(Box(mkSimultaneous, {10, 10, 11}, 3)));
    // An empty box is accepted as an experiment. The refusal comes with the trial, which reports
    // NoElements and is not counted.
    EXPECT_NO_THROW(m.ApplyExperiment(Box(mkWithReturn, {}, 2)));
    EXPECT_EQ(m.RunTrial(), TTrialResult::NoElements);
    EXPECT_EQ(m.TrialCount(), 0);
}

// The pins' probability as typed in the options dialog: a number the
// learner means, or nothing (rather than a silent 0).
TEST(Lab01Outcomes, TypedPinProbability) {
    struct Case {
        const char* Text;
        bool Reads;
        double Value;
    };
    // Comma, point and fraction are accepted, with blanks around them, and so are both ends of the
    // range. Refused are texts with anything left over, such as 60% or 2/3/4, a zero denominator,
    // and values outside 0 to 1 such as 5/3.
    const std::vector<Case> cases = {
        {"0,6", true, 0.6}, {" 0.25 ", true, 0.25}, {"3/5", true, 0.6}, {"0", true, 0},    {"1", true, 1},
        {"1/1", true, 1},   {"60%", false, 0},      {"abc", false, 0},  {"", false, 0},    {"1,5", false, 0},
        {"-0,1", false, 0}, {"2/3/4", false, 0},    {"1/0", false, 0},  {"5/3", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        double p = -1;
        EXPECT_EQ(TryReadProbability(c.Text, p), c.Reads);
        // For a refused text the Value column is a filler, so p is compared only when the text was
        // read.
        if (c.Reads) {
            EXPECT_DOUBLE_EQ(p, c.Value);
        }
    }
}

// ---------------------------------------------------------------- trials

TEST(Lab01Trials, DrawOrderPerKind) {
    // The first draws of a run seeded with 77, as codes 1 .. m: coins and
    // boxes with return draw Random(m) per element, pins a binary code per
    // element, a box without return an arrangement.
    struct Case {
        const char* Name;
        TExperiment Exp;
        std::vector<std::string> FirstDraws;
    };
    // Codes start at 1, so no draw contains a zero byte and plain literals keep their full length.
    const std::vector<Case> cases = {
        {"coins",
         CoinExperiment(mkCoin, 5, true),
         {"\x01\x01\x02\x02\x01", "\x01\x01\x02\x02\x01", "\x02\x01\x01\x01\x02"}},
        {"pins",
         CoinExperiment(mkPin, 4, true, 0.3),
         {"\x02\x01\x02\x02", "\x02\x01\x01\x02", "\x02\x02\x02\x01"}},
        {"box without return",
         Box(mkWithoutReturn, {10, 11, 12, 13, 14}, 3),
         {"\x03\x02\x04", "\x05\x03\x02", "\x01\x04\x02"}},
        {"box with return",
         Box(mkWithReturn, {10, 11, 12}, 4),
         {"\x02\x01\x02\x03", "\x02\x01\x01\x02", "\x02\x02\x03\x01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        m.ApplyExperiment(c.Exp);
        // Seeded after the experiment is applied, so the first trial starts from a known state of
        // the generator.
        RandSeed(77);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(m.RunTrial(), TTrialResult::Done);
            if (std::size_t(i) < c.FirstDraws.size()) {
                EXPECT_EQ(m.LastDraw(), c.FirstDraws[std::size_t(i)]) << "trial " << i;
            }
            // LastDraw names the elements and LastOutcome their kinds. All the cases here are
            // ordered, so the two correspond place by place without any sorting.
            EXPECT_EQ(m.LastOutcome(), m.MapToKinds(m.LastDraw()));
            EXPECT_EQ(std::string(m.RunOutcome(i)), m.LastOutcome());
        }
        EXPECT_EQ(m.TrialCount(), 50);
    }
}

// Every trial of every way the model draws (its outcome's number alone, with
// its elements kept, element by element) is the draw of the random code
// strings, mapped to kinds and sorted when order does not matter, and the
// generator is left where the code strings leave it.
TEST(Lab01Trials, EveryTrialIsTheCodeStringsDraw) {
    struct Case {
        const char* Name;
        TExperiment Exp;
    };
    // The cases are chosen to reach different ways of drawing: lists that are complete and lists
    // cut at the cap, codes that are repeated or out of order, order that matters or not, and a
    // box emptied to its last ball.
    const std::vector<Case> cases = {
        {"one coin", CoinExperiment(mkCoin, 1, true)},
        {"three coins, every outcome listed", CoinExperiment(mkCoin, 3, true)},
        {"eleven coins, every outcome listed", CoinExperiment(mkCoin, 11, true)},
        {"twelve coins, capped", CoinExperiment(mkCoin, 12, true)},
        {"two dice", CoinExperiment(mkDie, 2, true)},
        {"ten dice, capped", CoinExperiment(mkDie, 10, true)},
        {"pins", CoinExperiment(mkPin, 4, true, 0.3)},
        {"four kinds with return", Box(mkWithReturn, {10, 11, 12, 13}, 3)},
        {"three kinds with return", Box(mkWithReturn, {10, 11, 12}, 4)},
        {"kinds out of code order", Box(mkWithReturn, {12, 10, 11}, 3)},
        {"repeated codes with return", Box(mkWithReturn, {10, 10, 11}, 3)},
        {"coins unordered", CoinExperiment(mkCoin, 4, false)},
        {"without return", Box(mkWithoutReturn, {10, 11, 10, 12, 11}, 3)},
        {"without return, every outcome listed",
         Box(mkWithoutReturn, {10, 11, 12, 10, 11, 12, 10, 11, 12}, 3)},
        {"without return, one kind", Box(mkWithoutReturn, {10, 10, 10, 10}, 4)},
        {"without return, capped", Box(mkWithoutReturn, {10, 11, 12, 13, 14, 15, 16}, 7)},
        {"at once", Box(mkSimultaneous, {10, 11, 10, 12, 11}, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        m.ApplyExperiment(c.Exp);
        const TExperiment& e = m.Experiment();
        RandSeed(2026);
        const int trials = 400;
        for (int i = 0; i < trials; ++i)
            ASSERT_EQ(m.RunTrial(), TTrialResult::Done);
        // The number that follows the last trial serves as a fingerprint of the generator's state.
        // It has to be taken before the second seeding below.
        const double next = Random();

        RandSeed(2026);
        std::string draw, outcome;
        for (int i = 0; i < trials; ++i) {
            // The reference draw. Pins are the one model with unequal chances and are picked by
            // kind first; after that the flag WithReturn decides between independent codes and an
            // arrangement without repeats.
            draw = e.ModelKind == mkPin ? RandomBinaryCodes(e.N, e.P)
                   : e.WithReturn       ? RandomCodes(e.M(), e.N)
                                        : RandomArrangementCodes(e.M(), e.N);
            outcome = m.MapToKinds(draw);
            if (!e.Ordered)
                for (std::size_t a = 0; a + 1 < outcome.size(); ++a) {
                    // A selection sort, written out because its exact swaps show in the draw. Take
                    // the box "at once": elements 2, 5, 1 have kinds 2, 2, 1, and swapping the
                    // first with the third gives 1, 5, 2. A stable sort would give 1, 2, 5, which
                    // is the same outcome but another draw. The strict comparison takes the first
                    // of equal kinds, and codes are compared as unsigned bytes.
                    std::size_t best = a;
                    for (std::size_t b = a + 1; b < outcome.size(); ++b)
                        if (static_cast<unsigned char>(outcome[b]) <
                            static_cast<unsigned char>(outcome[best]))
                            best = b;
                    std::swap(outcome[a], outcome[best]);
                    // The draw gets the same swap as the outcome, so each element stays at the
                    // place of its kind.
                    std::swap(draw[a], draw[best]);
                }
            ASSERT_EQ(std::string(m.RunOutcome(i)), outcome) << "trial " << i;
        }
        // After the loop, draw and outcome still hold the last trial of the reference.
        EXPECT_EQ(m.LastDraw(), draw);
        EXPECT_EQ(m.LastOutcome(), outcome);
        const int row = m.FindOutcome(outcome);
        // FindOutcome counts from 0 and gives -1 for an outcome that is not listed. LastRow counts
        // from 1 and uses 0 for that, so adding 1 fits both cases.
        EXPECT_EQ(m.LastRow(), row + 1);
        EXPECT_EQ(Random(), next) << "the generator moved on as far";
        // Each row counts the trials of its outcome; one not listed, none.
        std::vector<int> listed(m.Rows().size(), 0);
        // Counts the run again from its stored outcomes, independently of the counters that
        // RunTrial keeps.
        for (int i = 0; i < trials; ++i)
            if (const int r = m.FindOutcome(m.RunOutcome(i)); r >= 0) ++listed[std::size_t(r)];
        for (std::size_t r = 0; r < listed.size(); ++r)
            ASSERT_EQ(m.Rows()[r].Abs, listed[r]) << "row " << r;
    }
}

TEST(Lab01Trials, LastRowIsTheOutcomesPlaceInTheList) {
    std::vector<std::uint8_t> thirty;
    // Thirty balls of six kinds, five of each, so many different draws fall on the same row.
    for (int c = 0; c < 30; ++c)
        thirty.push_back(std::uint8_t(10 + c % 6));
    struct Case {
        const char* Name;
        TExperiment Exp;
    };
    const std::vector<Case> cases = {
        {"ten coins", CoinExperiment(mkCoin, 10, true)},
        {"twelve coins, capped", CoinExperiment(mkCoin, 12, true)},
        {"ten dice, capped", CoinExperiment(mkDie, 10, true)},
        {"five dice unordered", CoinExperiment(mkDie, 5, false)},
        {"thirty balls", Box(mkWithoutReturn, thirty, 3)},
        {"thirty balls numbered", Box(mkWithoutReturn, thirty, 2, true)},
        {"thirty balls at once", Box(mkSimultaneous, thirty, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        m.ApplyExperiment(c.Exp);
        RandSeed(12);
        for (int i = 0; i < 300; ++i) {
            m.RunTrial();
            const auto& list = m.Outcomes();
            // A plain search from the front is the reference here. It does not depend on how the
            // model finds the row, and a miss gives 0.
            const auto it = std::find(list.begin(), list.end(), m.LastOutcome());
            ASSERT_EQ(m.LastRow(), it == list.end() ? 0 : int(it - list.begin()) + 1);
        }
    }
}

TEST(Lab01Trials, UnorderedDrawFollowsTheSort) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkCoin, 2, false));
    // Seed 7 draws tails then heads first.
    RandSeed(7);
    ASSERT_EQ(m.RunTrial(), TTrialResult::Done);
    EXPECT_EQ(m.LastDraw(), std::string("\1\2", 2)) << "heads then tails in the result view";
    EXPECT_EQ(Cp1251ToUtf8(m.OutcomeText(m.LastOutcome())), "О Р");
    // The list is О О, О Р, Р Р, so the sorted outcome is in the second row. Unsorted, it would be
    // in none.
    EXPECT_EQ(m.LastRow(), 2);

    // A box of five: the draw is permuted by the same swaps as the outcome.
    m.ApplyExperiment(Box(mkSimultaneous, {12, 10, 11, 10, 12}, 4));
    RandSeed(5);
    for (int i = 0; i < 200; ++i) {
        m.RunTrial();
        // Holds only if every swap made in the outcome is made in the draw as well. The result
        // view shows the draw, so a missed swap would show elements in other places than their
        // kinds.
        ASSERT_EQ(m.MapToKinds(m.LastDraw()), m.LastOutcome());
        ASSERT_TRUE(std::is_sorted(m.LastOutcome().begin(), m.LastOutcome().end()));
    }
}

TEST(Lab01Trials, FrequenciesAndCounts) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkPin, 1, true, 0.6));
    RandSeed(1);
    for (int i = 0; i < 20000; ++i)
        m.RunTrial();
    EXPECT_EQ(m.Rows()[0].Abs + m.Rows()[1].Abs, 20000);
    // The standard deviation of the frequency is the root of 0.6 * 0.4 / 20000, about 0.0035, so
    // the tolerance is more than four of them. The seed makes the run repeatable anyway.
    EXPECT_NEAR(m.RowFrequency(0), 0.6, 0.015) << "the pin lands on its head (ш) with p";
    // Abs / 20000 equals Abs * 5 / 100000, so the digits of Abs * 5 are the five decimals: 12000
    // would give 60000 and the text 0,60000. This works while Abs * 5 has five digits, which a
    // frequency near 0.6 ensures.
    EXPECT_EQ(m.RowFrequencyText(0), "0," + std::to_string(m.Rows()[0].Abs * 5).substr(0, 5));

    m.ApplyExperiment(CoinExperiment(mkPin, 3, true, 0));
    for (int i = 0; i < 100; ++i)
        m.RunTrial();
    // Side is code 2, and three of them make the last outcome of the list, the one that back()
    // reads.
    EXPECT_EQ(m.Rows().back().Abs, 100) << "p = 0: always on the side";

    m.ResetRun();
    EXPECT_EQ(m.TrialCount(), 0);
    EXPECT_EQ(m.LastRow(), 0);
    // A reset clears the counts but keeps the rows, so back() is still valid here.
    EXPECT_EQ(m.Rows().back().Abs, 0);
    EXPECT_EQ(m.RowFrequencyText(0), "");
}

TEST(Lab01Trials, OutcomeMissingFromTheCappedTable) {
    TLab01Model m;
    // 4096 outcomes against 3001 rows leave 1095 unlisted, about 27 percent, so some of the 200
    // trials are expected to miss the table.
    m.ApplyExperiment(CoinExperiment(mkCoin, 12, true));
    RandSeed(3);
    int missing = 0;
    for (int i = 0; i < 200; ++i) {
        m.RunTrial();
        if (m.LastRow() == 0) {
            ++missing;
            // The two ways of saying "not listed" have to agree: LastRow is 0 and FindOutcome
            // gives -1.
            EXPECT_EQ(m.FindOutcome(m.LastOutcome()), -1);
        }
    }
    ASSERT_GT(missing, 0);
    int sum = 0;
    for (const auto& r : m.Rows())
        sum += r.Abs;
    // A trial without a row still counts as a trial. The counts therefore add up to less than
    // TrialCount, and frequencies taken over all trials need not add up to 1.
    EXPECT_EQ(sum, 200 - missing);
    EXPECT_EQ(m.TrialCount(), 200);
}

// ---------------------------------------------------------------- events

class Lab01TwoCoins : public ::testing::Test {
protected:
    void SetUp() override {
        // Applied first, because favourable rows are numbers in this experiment's outcome list: О
        // О, О Р, Р О, Р Р.
        m.ApplyExperiment(CoinExperiment(mkCoin, 2, true));
        a = m.AddEvent("A");
        m.SetFavourableRows(a, {0, 1}); // О О, О Р
        b = m.AddEvent("B");
        m.SetFavourableRows(b, {1, 3}); // О Р, Р Р
    }
    TLab01Model m;
    int a = 0, b = 0;
};

TEST_F(Lab01TwoCoins, EventUpdateAndReset) {
    RandSeed(11);
    int countA = 0;
    for (int i = 1; i <= 300; ++i) {
        m.RunTrial();
        // Favourable rows count from 0 and LastRow from 1, so the rows 0 and 1 of event A appear
        // here as 1 and 2.
        const bool fav = m.LastRow() == 1 || m.LastRow() == 2;
        countA += fav;
        ASSERT_EQ(m.Event(a).Occurred, fav);
        ASSERT_EQ(m.Event(a).Count, countA);
        ASSERT_DOUBLE_EQ(m.Event(a).Line.back(), double(countA) / i);
    }
    EXPECT_EQ(m.Event(a).Line.size(), 300u);
    EXPECT_EQ(m.EventFrequencyText(a).substr(0, 2), "0,");
    // A zero, a comma and three decimals.
    EXPECT_EQ(m.EventFrequencyText(a).size(), 5u);

    // An event added after trials counts only later trials.
    const int c = m.AddEvent("C");
    m.SetFavourableRows(c, {0, 1, 2, 3});
    m.RunTrial();
    EXPECT_EQ(m.Event(c).Count, 1);
    // The event has occurred at the one trial it has seen, but the divisor is the number of the
    // trial in the whole run, so its line starts at 1/301 and not at 1.
    EXPECT_DOUBLE_EQ(m.Event(c).Line.back(), 1.0 / 301);

    // Remembered before the reset: the counts and the line are emptied, while the flag of the last
    // trial stays as it was.
    const bool occurred = m.Event(a).Occurred;
    m.ResetRun();
    EXPECT_EQ(m.Event(a).Count, 0);
    EXPECT_TRUE(m.Event(a).Line.empty());
    EXPECT_EQ(m.Event(a).Occurred, occurred);
    EXPECT_EQ(m.EventFrequencyText(a), "");
}

TEST_F(Lab01TwoCoins, DeleteKeepsLineColours) {
    EXPECT_EQ(m.Event(a).Color, RGBColor(0xCA, 0, 0));
    EXPECT_EQ(m.Event(b).Color, RGBColor(0, 0x69, 0xA8));
    m.DeleteEvent(0);
    ASSERT_EQ(m.EventCount(), 1);
    // The letter belongs to the position and moves up, so the event named B now has the letter A.
    // Name and colour belong to the event and stay with it.
    EXPECT_EQ(m.EventLetter(0), "A");
    EXPECT_EQ(m.Event(0).Name, "B");
    EXPECT_EQ(m.Event(0).Color, RGBColor(0, 0x69, 0xA8));
    EXPECT_EQ(TLab01Model::LineColor(19), RGBColor(0xAC, 0, 0xFF));
    // LineColor counts from 1, and the 19 colours start again at 20.
    EXPECT_EQ(TLab01Model::LineColor(20), TLab01Model::LineColor(1));
}

TEST_F(Lab01TwoCoins, FavourableText) {
    EXPECT_EQ(Cp1251ToUtf8(m.FavourableText(a)), "= {О О; О Р}");
    TLab01Model big;
    big.ApplyExperiment(CoinExperiment(mkCoin, 10, true));
    const int e = big.AddEvent("all");
    std::vector<int> rows;
    // All 1024 rows are favourable. Written out they would take far more than a thousand
    // characters, so the text is cut a little past 1000 and still closed with its brace.
    for (int i = 0; i < big.RowCount(); ++i)
        rows.push_back(i);
    big.SetFavourableRows(e, rows);
    const std::string text = big.FavourableText(e);
    EXPECT_GT(text.size(), 1000u);
    EXPECT_LT(text.size(), 1030u);
    EXPECT_EQ(text.back(), '}');
}

TEST_F(Lab01TwoCoins, MaskSelection) {
    struct Case {
        const char* Mask;
        std::vector<bool> Expected;
    };
    // Each mask character stands for one place, and * accepts any symbol there. A mask shorter
    // than the outcome leaves the remaining places free, so Р selects Р О and Р Р. Characters
    // beyond the outcome's length are ignored, so ОРО acts as ОР.
    const std::vector<Case> cases = {
        {"О*", {true, true, false, false}},
        {"*Р", {false, true, false, true}},
        {"**", {true, true, true, true}},
        {"Р", {false, false, true, true}},
        {"ОРО", {false, true, false, false}},
        // Characters no symbol has: the other case, the Cyrillic look-alike.
        {"о*", {true, true, false, false}},
        {"O*", {true, true, false, false}},
        {"*p", {false, true, false, true}},
        {"Z*", {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mask);
        EXPECT_EQ(m.MaskSelection(Win1251(c.Mask)), c.Expected);
    }
    // Where both cases are symbols (left glove Л, left shoe л), or the Latin
    // letter is a symbol itself, the character is taken as it stands.
    TLab01Model box;
    // Both cases of the letter are symbols of this box. An exact match has to win before another
    // case is tried, or л would select the first row as well.
    box.ApplyExperiment(BoxExperiment(mkWithReturn, {17, 19}, 1, false, dkPictures));
    EXPECT_EQ(box.MaskSelection(Win1251("л")), (std::vector<bool>{false, true}));
    box.ApplyExperiment(
        BoxExperiment(mkWithReturn, {32, 159}, 1, false, dkCharacters)); // "A" and Cyrillic "А"
    // The Latin and the Cyrillic letter look the same but are different symbols here, so replacing
    // look-alikes must not happen when the typed letter is itself a symbol.
    EXPECT_EQ(box.MaskSelection("A"), (std::vector<bool>{true, false}));
    // A mask character is compared with the whole symbol between the blanks, not with its first
    // character: 1 does not match 10.
    EXPECT_FALSE(TLab01Model::MaskMatches("10 2", "1*"));
    EXPECT_TRUE(TLab01Model::MaskMatches("1 2", "1*"));
}

TEST_F(Lab01TwoCoins, FormulaSelection) {
    struct Case {
        const char* Formula;
        std::vector<bool> Expected;
    };
    // The rows are sets: A is {0, 1} and B is {1, 3}. The product is what they share, {1}, the sum
    // is {0, 1, 3}, the backslash takes B away from A, and the minus gives all the other rows. An
    // unknown letter acts as the empty set, so A+C is just A. A formula that does not parse
    // selects nothing and throws nothing.
    const std::vector<Case> cases = {
        {"A*B", {false, true, false, false}},  {"A+B", {true, true, false, true}},
        {"A\\B", {true, false, false, false}}, {"(-A)", {false, false, true, true}},
        {"C", {false, false, false, false}},   {"A+C", {true, true, false, false}},
        {"A+", {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Formula);
        EXPECT_EQ(m.FormulaSelection(c.Formula), c.Expected);
    }
}

TEST(Lab01Formula, OutcomesPastTheArraysAreNotSelected) {
    TLab01Model m;
    std::vector<std::uint8_t> thirty;
    for (int c = 0; c < 30; ++c)
        thirty.push_back(std::uint8_t(c));
    m.ApplyExperiment(BoxExperiment(mkWithoutReturn, thirty, 3, false, dkSymbols));
    // 30 * 29 * 28 = 24360 rows. The test means something only if the table is longer than the
    // membership arrays, so this is asserted first.
    ASSERT_GT(m.RowCount(), kMembershipSize);
    const int e = m.AddEvent("all");
    std::vector<int> rows;
    for (int i = 0; i < m.RowCount(); ++i)
        rows.push_back(i);
    m.SetFavourableRows(e, rows);
    const auto sel = m.FormulaSelection("A");
    ASSERT_EQ(int(sel.size()), m.RowCount());
    // The last place of the arrays is still evaluated and the row after it is not, though the
    // event names both as favourable. The selection nevertheless has one entry per row.
    EXPECT_TRUE(sel[kMembershipSize - 1]);
    EXPECT_FALSE(sel[kMembershipSize]);
    EXPECT_FALSE(sel.back());
}

// ---------------------------------------------------------------- condition

TEST(Lab01Condition, TrialsStayInTheCondition) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkCoin, 2, true));
    const int e = m.AddEvent(Win1251("хотя бы один орёл"));
    m.SetFavourableRows(e, {0, 1, 2});
    // Copies the event's outcomes and name at this moment, with no link to the event afterwards.
    m.SetConditionFromEvent(e);
    // Later edits of the event do not change the snapshot.
    m.SetFavourableRows(e, {3});
    EXPECT_EQ(m.ConditionOutcomes().size(), 3u);
    EXPECT_EQ(m.ConditionName(), m.Event(e).Name);
    RandSeed(9);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(m.RunTrial(), TTrialResult::Done);
        // The event now consists of Р Р alone. If the condition followed it, every trial would end
        // in row 4.
        ASSERT_NE(m.LastRow(), 4) << "Р Р never occurs";
    }
    // Switches the condition off without clearing it. A quarter of plain trials give Р Р, so 500
    // of them are bound to show some.
    m.ConditionOn = false;
    int tails = 0;
    for (int i = 0; i < 500; ++i) {
        m.RunTrial();
        tails += m.LastRow() == 4;
    }
    EXPECT_GT(tails, 0) << "unticking restores plain trials";

    // -1 means no event and removes the condition together with its name.
    m.SetConditionFromEvent(-1);
    EXPECT_TRUE(m.ConditionOutcomes().empty());
    EXPECT_EQ(m.ConditionName(), "");
    EXPECT_EQ(m.TrialCount(), 0) << "a new condition resets the run";
}

TEST(Lab01Condition, ImpossibleConditionIsBounded) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkPin, 1, true, 1.0));
    // With p = 1 the pin lands on its head every time, code 1, while the condition asks for code
    // 2. That outcome is in the list but has no chance of being drawn, so RunTrial has to give up
    // by itself, and the attempt is not counted.
    m.SetCondition("side", {std::string(1, '\2')});
    EXPECT_EQ(m.RunTrial(), TTrialResult::ConditionNotMet);
    EXPECT_EQ(m.TrialCount(), 0);
    EXPECT_EQ(m.LastRow(), 0);
}

// A rare but possible condition (five dice not told apart, all sixes:
// 1/7776) is met by every trial however long it takes; one that no outcome
// satisfies is refused at once.
TEST(Lab01Condition, ImpossibilityIsDecidedFromTheOutcomes) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkDie, 5, false));
    // Five dice not told apart give C(10, 5) = 252 multisets. The last in order consists of five
    // equal codes, which the check below confirms before it is used.
    ASSERT_EQ(m.Outcomes().size(), 252u);
    const std::string sixes = m.Outcomes().back();
    ASSERT_EQ(sixes, std::string(5, sixes[0]));
    m.SetCondition("sixes", {sixes});
    RandSeed(4);
    // At one chance in 7776 each, 24 such trials stand for roughly 187000 plain throws. A fixed
    // limit on attempts that is too low would show up here as ConditionNotMet.
    for (int i = 0; i < 24; ++i) {
        ASSERT_EQ(m.RunTrial(), TTrialResult::Done) << "trial " << i;
        ASSERT_EQ(m.Outcomes()[std::size_t(m.LastRow() - 1)], sixes);
    }
    // A die has the codes 1 to 6, so no outcome can contain a 7.
    m.SetCondition("none", {std::string(5, '\7')});
    EXPECT_EQ(m.RunTrial(), TTrialResult::ConditionNotMet);
    // The refused trial adds nothing, and SetCondition has left the run as it was, unlike
    // SetConditionFromEvent in the test above.
    EXPECT_EQ(m.TrialCount(), 24);
}

TEST(Lab01Condition, ResetResultsEmptiesEverything) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkCoin, 1, true));
    m.SetFavourableRows(m.AddEvent("A"), {0});
    m.SetConditionFromEvent(0);
    m.RunTrial();
    m.ResetResults();
    EXPECT_EQ(m.EventCount(), 0);
    EXPECT_EQ(m.RowCount(), 0);
    EXPECT_TRUE(m.ConditionOutcomes().empty());
    EXPECT_EQ(m.ConditionName(), "A") << "the name stays";
    // With its outcomes gone the condition no longer restricts anything, even though its name is
    // kept. The experiment is still there, so a trial can be made, but the table is empty and the
    // outcome has no row.
    EXPECT_EQ(m.RunTrial(), TTrialResult::Done);
    EXPECT_EQ(m.LastRow(), 0);
}

} // namespace
