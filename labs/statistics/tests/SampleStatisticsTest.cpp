// The statistics block of a sample column.
#include "SampleStatistics.h"

#include "Cp1251.h"
#include "StatTestHelpers.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
// Turns doubles into their bit patterns, so that a comparison tells -0 from +0 and shows a
// difference in the last digit, both of which == or a tolerance would let pass.
std::vector<std::uint64_t> Bits(const std::vector<double>& x) {
    std::vector<std::uint64_t> b;
    for (double v : x)
        b.push_back(std::bit_cast<std::uint64_t>(v));
    return b;
}
} // namespace

TEST(SampleStatistics, KnownSamples) {
    struct Case {
        const char* Name;
        std::vector<std::string> Column;
        TCellReading Reading;
        std::size_t FirstRow;
        const char* Count;
        const char* Mean;
        const char* Variance;
        const char* StdDev;
    };
    // Cells that do not convert are skipped and do not count as zero. In the exponent case the
    // values are 100, -0,25 and 3, so the mean is 102,75 / 3 = 34,25. FirstRow skips rows whatever
    // they hold: with the "7" included the mean would be 12,3333, not 15. One value gives variance
    // 0, and an empty sample shows a count of 0 with the other three texts empty.
    const std::vector<Case> cases = {
        {"words and empty cells are skipped", Win1251Lines({"1", "2", "слово", "", "3"}),
         TCellReading::Decimal, 0, "3", "2,0000", "0,6667", "0,8165"},
        {"blanks around a decimal comma", Win1251Lines({" 1,5 ", "\t2,5", "-0,5"}), TCellReading::Decimal, 0,
         "3", "1,1667", "1,5556", "1,2472"},
        {"a point is not the screen's separator", Win1251Lines({"1.5", "2", "4"}), TCellReading::Decimal, 0,
         "2", "3,0000", "1,0000", "1,0000"},
        {"exponent form", Win1251Lines({"1E2", "-2,5e-1", "+3"}), TCellReading::Decimal, 0, "3", "34,2500",
         "2163,2917", "46,5112"},
        {"whole numbers refuse a comma", Win1251Lines({"1", "2,5", "3", "x"}), TCellReading::Whole, 0, "2",
         "2,0000", "1,0000", "1,0000"},
        {"header row left out", Win1251Lines({"A", "10", "20"}), TCellReading::Whole, 1, "2", "15,0000",
         "25,0000", "5,0000"},
        {"header row holding a number left out", Win1251Lines({"7", "10", "20"}), TCellReading::Decimal, 1,
         "2", "15,0000", "25,0000", "5,0000"},
        {"one value", Win1251Lines({"", "42"}), TCellReading::Decimal, 0, "1", "42,0000", "0,0000", "0,0000"},
        {"empty column", Win1251Lines({"", " ", "-", ",", "1e", "1,2,3"}), TCellReading::Decimal, 0, "0", "",
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSampleStatistics s;
        s.Recompute(c.Column, c.FirstRow, c.Reading, ',');
        EXPECT_EQ(s.ValueText(0), c.Count);
        EXPECT_EQ(s.ValueText(1), c.Mean);
        EXPECT_EQ(s.ValueText(2), c.Variance);
        EXPECT_EQ(s.ValueText(3), c.StdDev);
    }
}

TEST(SampleStatistics, PopulationVarianceDividesByN) {
    TSampleStatistics s;
    s.SetValues({2, 4, 4, 4, 5, 5, 7, 9});
    EXPECT_DOUBLE_EQ(s.Mean(), 5);
    // The squared deviations from 5 add up to 32, and 32 / 8 = 4; a divisor of n - 1 would give
    // about 4,57.
    EXPECT_DOUBLE_EQ(s.Variance(), 4); // divisor n, not n - 1
    EXPECT_DOUBLE_EQ(s.StdDev(), 2);
}

TEST(SampleStatistics, SortedSampleKeepsEqualValuesInArrivalOrder) {
    // -0 and +0 are equal: the one that arrived first stays first.
    TSampleStatistics s;
    s.Recompute(Win1251Lines({"3", "-0", "1", "0", "-0", "2"}), 0, TCellReading::Decimal, ',');
    const auto& x = s.SortedSample();
    ASSERT_EQ(x.size(), 6u);
    // The zeros stand in rows 1, 3 and 4 with the signs minus, plus, minus, and must come out in
    // that order. A sort that reorders equal values could fail here though the numbers look right.
    EXPECT_TRUE(std::signbit(x[0]));
    EXPECT_FALSE(std::signbit(x[1]));
    EXPECT_TRUE(std::signbit(x[2]));
    EXPECT_EQ(x[3], 1);
    EXPECT_EQ(x[4], 2);
    EXPECT_EQ(x[5], 3);
}

TEST(SampleStatistics, EditedColumnGivesWhatAFreshReadGives) {
    // The sorted sample is built before each step and then patched for the
    // rows the step changed (or sorted anew for many); the result must be
    // the one a fresh read of the column gives, to the bit.
    using TEdits = std::vector<std::pair<std::size_t, const char*>>;
    struct Case {
        const char* Name;
        std::vector<const char*> Column;
        std::vector<TEdits> Steps;
    };
    TEdits many;
    // All 20 rows change in one step: rows 0, 3, ... 18 become "-0" and the other 13 become "1".
    for (std::size_t r = 0; r < 20; ++r)
        many.emplace_back(r, r % 3 == 0 ? "-0" : "1");
    // Each step lists row and new text, and the edits add up within a case. Some change the text
    // but not the number, such as "2" to "2,0", or replace one unreadable text by another. In the
    // last case row 5 ends as +0 between the -0 of rows 3 and 6, so it must be the third value of
    // the sorted sample.
    const std::vector<Case> cases = {
        {"a value moves past others", {"5", "1", "3", "2", "4"}, {{{1, "4"}}, {{4, "0,5"}}, {{0, "5"}}}},
        {"-0 and +0 keep their row order",
         {"0", "-0", "1", "0", "-0"},
         {{{3, "-0"}}, {{0, "-0"}}, {{1, "0"}}, {{4, "0"}, {2, "-0"}}}},
        {"a cell stops converting and converts again", {"3", "1", "2"}, {{{1, "x"}}, {{1, ""}}, {{1, "7"}}}},
        {"equal values", {"2", "2", "2", "2"}, {{{1, "1"}}, {{1, "2"}}, {{3, "2,0"}}}},
        {"several rows at once", {"9", "8", "7", "6", "5"}, {{{0, "1"}, {2, "1"}, {4, "-0"}}}},
        {"more rows than are patched", std::vector<const char*>(20, "0"), {many, {{5, "0"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> column(c.Column.begin(), c.Column.end());
        TSampleStatistics s;
        s.Recompute(column, 0, TCellReading::Decimal, ',');
        for (std::size_t step = 0; step < c.Steps.size(); ++step) {
            SCOPED_TRACE(step);
            // The result is dropped on purpose. The call makes sure a sorted sample exists before
            // the edit; without it the next Recompute might have nothing to patch and the test
            // would only cover a full sort.
            s.SortedSample();
            for (const auto& [row, text] : c.Steps[step])
                column[row] = text;
            // The same object reads the edited column again, while `fresh` below starts with no
            // earlier state. Both get the same texts, so a difference can only come from what `s`
            // kept.
            s.Recompute(column, 0, TCellReading::Decimal, ',');
            TSampleStatistics fresh;
            fresh.Recompute(column, 0, TCellReading::Decimal, ',');
            EXPECT_EQ(Bits(s.SortedSample()), Bits(fresh.SortedSample()));
            EXPECT_EQ(s.Count(), fresh.Count());
            // Comparing the mean to the bit also fixes the order of summation, since adding the
            // same doubles in another order can round differently.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(s.Mean()), std::bit_cast<std::uint64_t>(fresh.Mean()));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(s.Variance()),
                      std::bit_cast<std::uint64_t>(fresh.Variance()));
        }
    }
}

TEST(SampleStatistics, LongSampleInPartialSums) {
    // More values than partial sums, with a tail: the moments of a sample
    // whose exact mean and variance are known.
    std::vector<double> values;
    // The values 1 to 1003 have the mean 1004 / 2 = 502 and the variance (1003 * 1003 - 1) / 12 =
    // 83834. As 1003 is odd, splitting it evenly over an even number of partial sums leaves a
    // tail; losing that tail would show in all the checks on the moments.
    for (int i = 1; i <= 1003; ++i)
        values.push_back(i);
    TSampleStatistics s;
    s.SetValues(values);
    EXPECT_EQ(s.Count(), 1003);
    EXPECT_DOUBLE_EQ(s.Mean(), 502);
    EXPECT_DOUBLE_EQ(s.Variance(), (1003.0 * 1003.0 - 1) / 12);
    EXPECT_EQ(s.SortedSample().size(), 1003u);
}

TEST(SampleStatistics, RowNamesAndCaption) {
    // The expected texts are converted to Windows-1251 because the names are held in that
    // encoding. The row indices are those of ValueText, so name and value must keep the same
    // order.
    EXPECT_EQ(TSampleStatistics::Caption(), Win1251("Числовые характеристики выборки:"));
    EXPECT_EQ(TSampleStatistics::RowName(0), Win1251("Объем"));
    EXPECT_EQ(TSampleStatistics::RowName(1), Win1251("Среднее арифметическое"));
    EXPECT_EQ(TSampleStatistics::RowName(2), Win1251("Дисперсия"));
    EXPECT_EQ(TSampleStatistics::RowName(3), Win1251("Стандартное отклонение"));
}

TEST(SampleStatistics, FastCellReaderAgreesWithTheLabbaseReader) {
    // Texts at the edges of the cell reader's shape, and long ones that it
    // hands on.
    for (const char* text :
         {"0", "-0", "+0,5", ",5", "5,", "1e308", "1e309", "1e-400", "00012,000", "1E+0", "1e", "e5", "--1",
          "1 2", "0x10", "inf", "nan",
          "12345678901234567890123456789012345678901234567890123456789012345678901234567890"}) {
        SCOPED_TRACE(text);
        // Only agreement is tested, so the list does not say which texts are numbers. The two
        // readers must accept or refuse alike, and the values are compared only when both accept,
        // as a refused text gives no result to rely on.
        double fast = -1, slow = -1;
        const bool a = ReadSampleCell(text, TCellReading::Decimal, ',', fast);
        const bool b = TryStrToFloat(text, ',', slow);
        EXPECT_EQ(a, b);
        if (a && b) {
            // This allows a few units in the last place, so the two readers need not round
            // identically.
            EXPECT_DOUBLE_EQ(fast, slow);
        }
    }
}
