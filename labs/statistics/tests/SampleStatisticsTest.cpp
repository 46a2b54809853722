// The statistics block of a sample column.
#include "SampleStatistics.h"

#include "Cp1251.h"
#include "StatTestHelpers.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {} // namespace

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
    EXPECT_DOUBLE_EQ(s.Variance(), 4); // divisor n, not n - 1
    EXPECT_DOUBLE_EQ(s.StdDev(), 2);
}

TEST(SampleStatistics, SortedSampleKeepsEqualValuesInArrivalOrder) {
    // -0 and +0 are equal: the one that arrived first stays first.
    TSampleStatistics s;
    s.Recompute(Win1251Lines({"3", "-0", "1", "0", "-0", "2"}), 0, TCellReading::Decimal, ',');
    const auto& x = s.SortedSample();
    ASSERT_EQ(x.size(), 6u);
    EXPECT_TRUE(std::signbit(x[0]));
    EXPECT_FALSE(std::signbit(x[1]));
    EXPECT_TRUE(std::signbit(x[2]));
    EXPECT_EQ(x[3], 1);
    EXPECT_EQ(x[4], 2);
    EXPECT_EQ(x[5], 3);
}

TEST(SampleStatistics, RowNamesAndCaption) {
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
        double fast = -1, slow = -1;
        const bool a = ReadSampleCell(text, TCellReading::Decimal, ',', fast);
        const bool b = TryStrToFloat(text, ',', slow);
        EXPECT_EQ(a, b);
        if (a && b) {
            EXPECT_DOUBLE_EQ(fast, slow);
        }
    }
}
