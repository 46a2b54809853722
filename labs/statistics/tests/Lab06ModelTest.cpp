// The continuous random variables lab without its window: densities,
// Simpson integrals, the histogram, generation.
#include "Lab06Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "StatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
// Sets the second parameter twice so that b < a does not occur on the way for the laws that refuse
// it. For uniform 3 .. 3 on a new model, b goes from 0 to 3 before a follows. For normal 20, 1 the
// second parameter is 20 for a moment, which is a valid sigma, and then becomes 1.
TLab06Model WithLaw(int kind, double first, double second = 0) {
    TLab06Model m;
    m.SelectDistribution(kind);
    m.SetSecond(std::max(second, first));
    m.SetFirst(first);
    m.SetSecond(second);
    return m;
}

// The exponential law is integrated up to 10, so its expected moments carry terms in exp(-10).
const double kE10 = std::exp(-10.0);
} // namespace

// The expected numbers come from formulas and the model's from numerical integration, hence a
// tolerance of 1e-6 and no exact comparison.
TEST(Lab06Model, TheoreticalValuesAgainstClosedForms) {
    struct Case {
        const char* Name;
        int Kind;
        double First, Second;
        double A, B;
        double Mean, Variance, Probability;
    };
    // The probability that a normal variable lies within one sigma of its mean, about 0.6827.
    const double phi1 = std::erf(1 / std::numbers::sqrt2);
    // A uniform law has variance (b - a)^2 / 12 and the symmetric triangular one (b - a)^2 / 24,
    // so -2 .. 4 gives 36 / 24. Cut at 10, the exponential with rate 1 has first moment 1 - 11
    // exp(-10) and second moment 2 - 122 exp(-10); with rate 2 the lost part is below the
    // tolerance. Degenerate laws give 0 for everything, the mean included: 3 .. 3 does not report
    // 3.
    const std::vector<Case> cases = {
        {"uniform 0 .. 2", 0, 0, 2, 0.5, 1, 1, 1.0 / 3, 0.25},
        {"uniform -1 .. 3, interval beyond it", 0, -1, 3, -5, 5, 1, 16.0 / 12, 1},
        {"standard normal", 1, 0, 1, -1, 1, 0, 1, phi1},
        {"normal 2, 0.5", 1, 2, 0.5, 1.5, 2.5, 2, 0.25, phi1},
        {"exponential 1, cut at 10", 2, 1, 0, 0, 1, 1 - 11 * kE10,
         (2 - 122 * kE10) - std::pow(1 - 11 * kE10, 2), 1 - std::exp(-1.0)},
        {"exponential 2", 2, 2, 0, -3, 0.5, 0.5, 0.25, 1 - std::exp(-1.0)},
        {"triangular 0 .. 2", 3, 0, 2, 0, 1, 1, 4.0 / 24, 0.5},
        {"triangular -2 .. 4", 3, -2, 4, 1, 4, 1, 36.0 / 24, 0.5},
        {"degenerate uniform", 0, 3, 3, 0, 5, 0, 0, 0},
        {"degenerate normal", 1, 1, 0, 0, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab06Model m = WithLaw(c.Kind, c.First, c.Second);
        m.SetA(c.A);
        m.SetB(c.B);
        EXPECT_NEAR(m.Expectation(), c.Mean, 1e-6);
        EXPECT_NEAR(m.Variance(), c.Variance, 1e-6);
        EXPECT_NEAR(m.IntervalProbability(), c.Probability, 1e-6);
    }
}

TEST(Lab06Model, TextsAsShown) {
    struct Case {
        const char* Name;
        TLab06Model Model;
        double A, B;
        const char* E;
        const char* D;
        const char* P;
    };
    // Normal 20, 1 shows 0,000 for E and D but 0,683 for the interval: the moments are integrated
    // over a fixed window that misses the peak, the probability over the interval's own ends. The
    // exponential variance shows 0,995 and not 1,000 because of the cut tail. A backwards interval
    // changes the sign, as an integral does.
    const std::vector<Case> cases = {
        {"uniform", WithLaw(0, 0, 2), 0.5, 1, "1,000", "0,333", "0,250"},
        {"normal", WithLaw(1, 0, 1), -1, 1, "0,000", "1,000", "0,683"},
        {"normal beyond the window", WithLaw(1, 20, 1), 19, 21, "0,000", "0,000", "0,683"},
        {"exponential", WithLaw(2, 1), 0, 1, "1,000", "0,995", "0,632"},
        {"triangular", WithLaw(3, 0, 2), 0, 2, "1,000", "0,167", "1,000"},
        {"interval backwards", WithLaw(0, 0, 2), 1, 0.5, "1,000", "0,333", "-0,250"},
    };
    // Copied, since the ends are set on the model while the table of cases stays const.
    for (auto c : cases) {
        SCOPED_TRACE(c.Name);
        c.Model.SetA(c.A);
        c.Model.SetB(c.B);
        EXPECT_EQ(c.Model.ExpectationText(), c.E);
        EXPECT_EQ(c.Model.VarianceText(), c.D);
        EXPECT_EQ(c.Model.IntervalText(), c.P);
    }
}

TEST(Lab06Model, Densities) {
    // The triangle over 0 .. 2 peaks at its midpoint with height 2 / (b - a) = 1 and falls to 0 at
    // both ends. These values are exact in binary, so plain equality is enough.
    const TLab06Model tri = WithLaw(3, 0, 2);
    EXPECT_EQ(tri.DensityValue(-0.1), 0);
    EXPECT_EQ(tri.DensityValue(0.5), 0.5);
    EXPECT_EQ(tri.DensityValue(1), 1);
    EXPECT_EQ(tri.DensityValue(1.5), 0.5);
    EXPECT_EQ(tri.DensityValue(2), 0);
    const TLab06Model uni = WithLaw(0, 0, 4);
    // Both ends belong to the uniform law; just past 4 the density drops to 0.
    EXPECT_EQ(uni.DensityValue(0), 0.25);
    EXPECT_EQ(uni.DensityValue(4), 0.25);
    EXPECT_EQ(uni.DensityValue(4.01), 0);
    // This local name hides the unqualified function, so the call below has to be written
    // std::exp.
    const TLab06Model exp = WithLaw(2, 2);
    EXPECT_EQ(exp.DensityValue(-1), 0);
    EXPECT_DOUBLE_EQ(exp.DensityValue(1), 2 * std::exp(-2.0));
    // With sigma = 0 the normal formula would divide by zero; the density is 0 instead.
    const TLab06Model degenerate = WithLaw(1, 0, 0);
    EXPECT_EQ(degenerate.DensityValue(0), 0);
}

TEST(Lab06Model, ParametersOutsideTheDomainAreRefused) {
    struct Case {
        const char* Name;
        int Kind;
        bool First;
        double Value;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {"negative sigma", 1, false, -1, "Параметр σ должен быть от 0 до 1000000"},
        {"negative rate", 2, true, -0.5, "Параметр λ должен быть от 0 до 1000000"},
        {"uniform b below a", 0, false, -1, "Параметр b не может быть меньше параметра a"},
        {"triangular a above b", 3, true, 5, "Параметр b не может быть меньше параметра a"},
        {"infinite", 1, true, INFINITY, "Параметр a должен быть от -1000000 до 1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new model has both parameters at 0 for the kinds tried here, so b = -1 and a = 5 each
        // break the order a <= b.
        TLab06Model m;
        m.SelectDistribution(c.Kind);
        try {
            c.First ? m.SetFirst(c.Value) : m.SetSecond(c.Value);
            ADD_FAILURE() << "accepted";
        } catch (const ELabError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        // A refused value must leave both parameters untouched, not just the one being set.
        EXPECT_EQ(m.First(c.Kind), 0);
        EXPECT_EQ(m.Second(c.Kind), 0);
    }
}

// A bar's height is its share of the sample divided by its width, so that the areas add up to 1.
TEST(Lab06Model, Histogram) {
    struct Case {
        const char* Name;
        const char* Column;
        int Bars;
        std::vector<double> Heights;
    };
    // For 1, 2, 3, 4 in 3 bars the width is 1 and the 2 on the bound goes down: 2 / 4 = 0.5, then
    // 0.25 twice. The value 1,00000000001 is close enough to the bound 1 to count as lying on it.
    // For 1, 5, 9 in one bar the height is 1 / 8. Without a spread the width would be 0, so equal
    // values give no bars.
    const std::vector<Case> cases = {
        {"a value on a bound counts in the lower bar", "1\r\n2\r\n3\r\n4", 3, {0.5, 0.25, 0.25}},
        {"equal values draw none", "2\r\n2\r\n2", 5, {}},
        {"one value draws none", "7", 5, {}},
        {"within the tolerance above a bound", "0\r\n1,00000000001\r\n2", 2, {2.0 / 3, 1.0 / 3}},
        {"an empty middle bar", "0\r\n0,1\r\n3", 3, {2.0 / 3, 0, 1.0 / 3}},
        {"one bar", "1\r\n5\r\n9", 1, {1.0 / 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab06Model m;
        m.SetHistCount(c.Bars);
        ASSERT_TRUE(m.PasteTable(c.Column));
        // Sizes must agree before the loop indexes both lists.
        ASSERT_EQ(m.Histogram().size(), c.Heights.size());
        for (std::size_t j = 0; j < c.Heights.size(); ++j)
            EXPECT_NEAR(m.Histogram()[j], c.Heights[j], 1e-9) << j;
    }
    TLab06Model m;
    // Counts are clamped to 1 .. 100 and the kept value is returned, with no exception.
    EXPECT_EQ(m.SetHistCount(0), 1);
    EXPECT_EQ(m.SetHistCount(500), 100);
}

TEST(Lab06Model, HistogramAreasAddUpToOneAtAnyRange) {
    // At 1e-9 the bars are about as wide as the bound tolerance.
    for (double scale : {1.0, 1e-9, 1e5}) {
        SCOPED_TRACE(scale);
        TLab06Model m = WithLaw(1, 1000, 1);
        RandSeed(5);
        m.Sample.SetEdRow(500);
        ASSERT_TRUE(m.GenerateSample("500"));
        // The drawn values are spread about 1000 by the scale and pasted back as text: 1001
        // becomes 101000 at 1e5. The generated sample is a source of irregular points here, not
        // the thing under test.
        std::vector<double> x = m.Sample.Statistics().SortedSample();
        std::string column;
        for (double v : x)
            column += GeneralText(1000 + (v - 1000) * scale) + "\r\n";
        m.SetHistCount(37);
        ASSERT_TRUE(m.PasteTable(column));
        ASSERT_EQ(m.Histogram().size(), 37u);
        // A value counted in two bars, or in none, would shift the area by 1 / 500 = 0.002, far
        // more than the tolerance.
        double area = 0;
        for (double bar : m.Histogram())
            area += bar * m.HistogramStep();
        EXPECT_NEAR(area, 1, 1e-9);
    }
}

TEST(Lab06Model, SeededGeneration) {
    // The same uniform draws under each law: the uniform one scaled, the
    // exponential -ln(1 - U), the normal and triangular ones from pairs.
    struct Case {
        const char* Name;
        int Kind;
        double First, Second;
        std::vector<std::string> Column;
    };
    // The uniform column divided by 10 shows the draws U: 0.3487, 0.5640, 0.3782, 0.8556. The
    // exponential's first value is -ln(1 - 0.3487) = 0.4288. The triangular's first is 0.3487 +
    // 0.5640 = 0.9127 and its second 0.3782 + 0.8556 = 1.2338. The normal's first is sqrt(-2 ln
    // 0.3487) * cos(2 pi * 0.5640) = -1.3358. Two draws per value means that swapping them changes
    // the column.
    const std::vector<Case> cases = {
        {"uniform", 0, 0, 10, {"3,4870385642515", "5,64000024738421", "3,78214560487557", "8,5562802233415"}},
        {"normal",
         1,
         0,
         1,
         {"-1,33578372839886", "0,859030685149836", "0,190293700976462", "1,49292480510684"}},
        {"exponential",
         2,
         1,
         0,
         {"0,428790834566841", "0,830113092372602", "0,475160198305117", "1,93536213184138"}},
        {"triangular",
         3,
         0,
         2,
         {"0,912703881163571", "1,23384258282171", "0,991749615332988", "0,336522891825976"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab06Model m = WithLaw(c.Kind, c.First, c.Second);
        m.Sample.SetEdRow(4);
        // Seeding again for each law makes them all start from the same draw.
        RandSeed(99);
        ASSERT_TRUE(m.GenerateSample("4"));
        EXPECT_EQ(m.Sample.Table().Column(0), c.Column);
    }
}

TEST(Lab06Model, ExponentialWithZeroRateRefusesToDraw) {
    TLab06Model m = WithLaw(2, 0);
    // A mark in the table shows whether the refusal comes before anything is overwritten.
    m.Sample.SetCell(0, 0, "1");
    try {
        m.GenerateSample("3");
        ADD_FAILURE() << "drawn";
    } catch (const ELabError& e) {
        EXPECT_EQ(std::string(e.what()), "При λ = 0 показательное распределение не определено");
    }
    EXPECT_EQ(m.Sample.Table().Cell(0, 0), "1");
}

TEST(Lab06Model, Report) {
    TLab06Model m = WithLaw(0, 0, 2);
    m.SetA(0.5);
    m.SetB(1);
    m.PasteTable("1\r\n2\r\n3");
    // The statistics block leads, as in lab 05; then the theoretical values
    // without a law table.
    const auto report = m.Report();
    // Five lines of statistics and three of theory; the size is asserted because the comparison
    // below starts at begin() + 5.
    ASSERT_EQ(report.size(), 8u);
    EXPECT_EQ(report[1], Win1251("Объем\t3"));
    const std::vector<std::string> expected = {
        Win1251("Математическое ожидание = \t1,000"),
        Win1251("Дисперсия = \t0,333"),
        "P {0,5; 1} =\t0,250",
    };
    EXPECT_EQ(std::vector<std::string>(report.begin() + 5, report.end()), expected);
}
