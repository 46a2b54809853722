// The discrete random variables lab without its window: laws, theoretical
// values, interval probabilities, generation.
#include "Lab05Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Builds a model through the same checked setters the tests exercise, so a bad pair of parameters
// throws here rather than yielding a half-set model. Laws with one parameter, such as Poisson,
// leave the second at 0.
TLab05Model WithLaw(int kind, double first, double second = 0) {
    TLab05Model m;
    m.SelectDistribution(kind);
    // The uniform law's ends are set so that the order holds on the way.
    if (kind == 0 && first > m.Second(0)) {
        // A new a above the current b would be refused if it were set first, just as a = 7 is
        // refused below while b is 6. Raising b first keeps a <= b after both calls.
        m.SetSecond(second);
        m.SetFirst(first);
    } else {
        m.SetFirst(first);
        m.SetSecond(second);
    }
    return m;
}

// Fills law 3, whose values and probabilities are typed as text. Column 0 holds the captions "x =
// " and "P = ", so value j goes to column j + 1, row 0, and its probability to row 1 beneath it.
// The probs list must be at least as long as values, because it is read with the same index.
TLab05Model TypedLaw(std::vector<const char*> values, std::vector<const char*> probs) {
    TLab05Model m;
    m.SelectDistribution(3);
    // For this law the first parameter is the number of values: 3 values make a table of 4
    // columns, captions included.
    m.SetFirst(double(values.size()));
    for (std::size_t j = 0; j < values.size(); ++j) {
        m.SetLawCell(int(j) + 1, 0, values[j]);
        m.SetLawCell(int(j) + 1, 1, probs[j]);
    }
    return m;
}

} // namespace

TEST(Lab05Model, TheoreticalValuesAgainstClosedForms) {
    struct Case {
        const char* Name;
        int Kind;
        double First, Second;
        double Mean, Variance;
    };
    // A uniform law over n whole numbers has variance (n * n - 1) / 12: for 1 .. 6 that is 35 /
    // 12, for -3 .. 3 with its 7 values 48 / 12 = 4. A binomial law has mean N p and variance N p
    // (1 - p), so 20 and 0.3 give 6 and 4.2.
    const std::vector<Case> cases = {
        {"uniform 1 .. 6", 0, 1, 6, 3.5, 35.0 / 12},
        {"uniform -3 .. 3", 0, -3, 3, 0, 4},
        {"uniform ends rounded half to even", 0, 0.5, 2.5, 1, 2.0 / 3}, // 0 .. 2
        {"uniform one value", 0, 4, 4, 4, 0},
        {"binomial 10, 1/2", 1, 10, 0.5, 5, 2.5},
        {"binomial 20, 0.3", 1, 20, 0.3, 6, 4.2},
        {"binomial 1000, 0.5", 1, 1000, 0.5, 500, 250},
        {"binomial p = 0", 1, 7, 0, 0, 0},
        {"binomial p = 1", 1, 7, 1, 7, 0},
        {"Poisson 2", 2, 2, 0, 2, 2},
        {"Poisson 0", 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLab05Model m = WithLaw(c.Kind, c.First, c.Second);
        EXPECT_NEAR(m.Expectation(), c.Mean, 1e-9);
        EXPECT_NEAR(m.Variance(), c.Variance, 1e-9);
        double total = 0;
        // The sum covers the law's own range. For Poisson with rate 2 the mass beyond 30 is far
        // below 1e-9, so a table that ends there still adds up to 1.
        for (int k = m.Lo(); k <= m.Hi(); ++k)
            total += m.LawProbability(k);
        EXPECT_NEAR(total, 1, 1e-9);
    }
}

TEST(Lab05Model, LawTablesAndTextsAsShown) {
    struct Case {
        const char* Name;
        TLab05Model Model;
        double A, B;
        int Columns;
        std::vector<std::pair<int, const char*>> Cells; // column, probability text
        const char* E;
        const char* D;
        const char* P;
    };
    // The interval takes the whole numbers between its ends: 1.5 .. 4.2 on a die holds 2, 3 and 4,
    // hence 0,500. The end 2.0000001 still counts the 2; without a tolerance the result would be
    // 0,333. The binomial 4 .. 6 is (210 + 252 + 210) / 1024 = 0,656. The typed law has mean 0.25
    // + 0.75 = 1 and variance 0.25 + 2.25 - 1 = 1.5, and its cell keeps "1/2" as typed.
    const std::vector<Case> cases = {
        {"dice", WithLaw(0, 1, 6), 1.5, 4.2, 7, {{1, "0,167"}, {6, "0,167"}}, "3,500", "2,917", "0,500"},
        {"end just above a whole number", WithLaw(0, 1, 6), 2.0000001, 4, 7, {}, "3,500", "2,917", "0,500"},
        {"empty interval", WithLaw(0, 1, 6), 4.5, 4.7, 7, {}, "3,500", "2,917", "0,000"},
        {"binomial", WithLaw(1, 10, 0.5), 4, 6, 12, {{6, "0,246"}, {1, "0,001"}}, "5,000", "2,500", "0,656"},
        {"Poisson", WithLaw(2, 2), 0, 40, 32, {{1, "0,135"}}, "2,000", "2,000", "1,000"},
        {"typed law",
         TypedLaw({"0", "1", "3"}, {"1/2", "0,25", "0.25"}),
         1,
         3,
         4,
         {{1, "1/2"}},
         "1,000",
         "1,500",
         "0,500"},
    };
    // A copy is taken because the cases are const while SetA and SetB change the model.
    for (auto c : cases) {
        SCOPED_TRACE(c.Name);
        c.Model.SetA(c.A);
        c.Model.SetB(c.B);
        EXPECT_EQ(c.Model.LawColumnCount(), c.Columns);
        EXPECT_EQ(c.Model.LawCell(0, 0), "x = ");
        EXPECT_EQ(c.Model.LawCell(0, 1), "P = ");
        for (const auto& [col, text] : c.Cells)
            EXPECT_EQ(c.Model.LawCell(col, 1), text) << col;
        EXPECT_EQ(c.Model.ExpectationText(), c.E);
        EXPECT_EQ(c.Model.VarianceText(), c.D);
        EXPECT_EQ(c.Model.IntervalText(), c.P);
    }
}

// Lo and Hi bound the loops over a law, but they need not fit the typed values closely: 40 and 50
// give a range from 30, and the numbers without a typed value simply have probability 0.
TEST(Lab05Model, TypedLawRange) {
    const TLab05Model small = TypedLaw({"0", "1", "3"}, {"1/2", "1/4", "1/4"});
    EXPECT_EQ(small.Lo(), 0);
    EXPECT_EQ(small.Hi(), 3);
    const TLab05Model far = TypedLaw({"40", "50", "x", "45,5"}, {"0,5", "0,5", "1", "1"});
    EXPECT_EQ(far.Lo(), 30);
    EXPECT_EQ(far.Hi(), 50);
    // Values that are no whole numbers carry no mass in E, D or P.
    EXPECT_NEAR(far.Expectation(), 45, 1e-12);
    // The typed 45,5 is not rounded to a neighbour, so its probability text of 1 must not turn up
    // at 45. The mean is then 0.5 * 40 + 0.5 * 50 = 45.
    EXPECT_EQ(far.LawProbability(45), 0);
    EXPECT_TRUE(far.LawEditable());
}

// The typed texts have to survive a visit to a computed law. Had the ignored "7" reached the
// stored table, the expectation would be 3.5 + 0.25 + 0.75 = 4,500 instead of 1,000.
TEST(Lab05Model, SwitchingKindsKeepsTheTypedLaw) {
    TLab05Model m = TypedLaw({"0", "1", "3"}, {"1/2", "1/4", "1/4"});
    m.SelectDistribution(1);
    EXPECT_FALSE(m.LawEditable());
    m.SetLawCell(1, 0, "7"); // not editable: ignored
    m.SelectDistribution(3);
    EXPECT_EQ(m.LawColumnCount(), 4);
    EXPECT_EQ(m.LawCell(3, 0), "3");
    EXPECT_EQ(m.LawCell(1, 1), "1/2");
    EXPECT_EQ(m.ExpectationText(), "1,000");
}

TEST(Lab05Model, ParametersOutsideTheDomainAreRefused) {
    struct Case {
        const char* Name;
        int Kind;
        bool First;
        double Value;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {"probability above 1", 1, false, 1.5, "Параметр p должен быть от 0 до 1"},
        {"negative probability", 1, false, -0.1, "Параметр p должен быть от 0 до 1"},
        {"negative trials", 1, true, -1, "Параметр N должен быть от 0 до 1000"},
        {"too many trials", 1, true, 1001, "Параметр N должен быть от 0 до 1000"},
        {"negative rate", 2, true, -2, "Параметр λ должен быть от 0 до 100"},
        {"uniform b below a", 0, true, 7, "Параметр b не может быть меньше параметра a"},
        {"uniform too wide", 0, false, 2000, "Параметры a и b могут отличаться не больше чем на 1000"},
        {"too many typed values", 3, true, 101, "Параметр n должен быть от 0 до 100"},
        {"not a number", 0, true, NAN, "Параметр a должен быть от -1000000 до 1000000"},
    };
    // Starting from uniform 1 .. 6 gives the relational cases something to break: a = 7 passes b =
    // 6, and b = 2000 lies 1999 away from a = 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab05Model m = WithLaw(0, 1, 6);
        m.SelectDistribution(c.Kind);
        // The value is read back for the selected kind, since First and Second take the kind as an
        // argument.
        const double before = c.First ? m.First(c.Kind) : m.Second(c.Kind);
        try {
            c.First ? m.SetFirst(c.Value) : m.SetSecond(c.Value);
            // Reached when the setter returns without throwing, which would mean that the value
            // was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ELabError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        EXPECT_EQ(c.First ? m.First(c.Kind) : m.Second(c.Kind), before);
        // A refused NaN must not have slipped into the state, where it would spread through the
        // sums.
        EXPECT_TRUE(std::isfinite(m.Expectation()));
    }
}

// Exact draws are pinned, so a change in how many random numbers a value uses, or in which order,
// shows up here.
TEST(Lab05Model, SeededGeneration) {
    TLab05Model m = WithLaw(0, 1, 6);
    // The seed belongs to the generator shared by the models, not to m, so it is set right before
    // the draw.
    RandSeed(2024);
    ASSERT_TRUE(m.GenerateSample("8"));
    EXPECT_EQ(m.Sample.Table().Column(0), (std::vector<std::string>{"1", "5", "1", "1", "5", "2", "3", "2"}));
    // The same seed repeats the sample; a binomial law draws from its table.
    RandSeed(2024);
    ASSERT_TRUE(m.GenerateSample("8"));
    EXPECT_EQ(m.Sample.Table().Column(0), (std::vector<std::string>{"1", "5", "1", "1", "5", "2", "3", "2"}));
    TLab05Model b = WithLaw(1, 10, 0.5);
    RandSeed(2024);
    ASSERT_TRUE(b.GenerateSample("8"));
    // The same random numbers go through another table, so the order of sizes matches the dice: 1,
    // 5, 2, 3 become 3, 6, 4, 5.
    EXPECT_EQ(b.Sample.Table().Column(0), (std::vector<std::string>{"3", "6", "3", "3", "6", "4", "5", "4"}));
}

TEST(Lab05Model, GenerationDrawsFromTheTableTexts) {
    // The Poisson tail beyond 30 falls on 30; a typed law's last value takes
    // the mass the probabilities leave.
    TLab05Model m = TypedLaw({"1", "2"}, {"0", "0"});
    RandSeed(1);
    m.Sample.SetEdRow(20);
    ASSERT_TRUE(m.GenerateSample("20"));
    EXPECT_EQ(m.Sample.Statistics().ValueText(1), "2,0000");
    EXPECT_EQ(m.Polygon(), (std::vector<std::pair<double, double>>{{2, 1}}));

    // A word can stand in the law table, but it cannot be drawn as a number, so the refusal comes
    // at generation and not while typing.
    TLab05Model typedWord = TypedLaw({"x"}, {"1"});
    EXPECT_THROW(typedWord.GenerateSample("3"), ELabError);
    TLab05Model empty = TypedLaw({}, {});
    EXPECT_THROW(empty.GenerateSample("3"), ELabError);
    // Without values the expectation is an empty sum, 0 and not NaN.
    EXPECT_EQ(empty.Expectation(), 0);
}

TEST(Lab05Model, ThousandDiceGiveSixPointsNearOneSixth) {
    TLab05Model m = WithLaw(0, 1, 6);
    RandSeed(7);
    m.Sample.SetEdRow(1000);
    ASSERT_TRUE(m.GenerateSample("1000"));
    // Asserted rather than expected, because the loop below indexes six points.
    ASSERT_EQ(m.Polygon().size(), 6u);
    double total = 0;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(m.Polygon()[std::size_t(k)].first, k + 1);
        // The standard error of such a frequency is sqrt(1/6 * 5/6 / 1000), about 0.012, so 0.05
        // leaves roughly four of them.
        EXPECT_NEAR(m.Polygon()[std::size_t(k)].second, 1.0 / 6, 0.05);
        total += m.Polygon()[std::size_t(k)].second;
    }
    EXPECT_NEAR(total, 1, 1e-12);
}

TEST(Lab05Model, ShrinkingTheTableRecomputes) {
    TLab05Model m = WithLaw(0, 1, 6);
    m.PasteTable("1\r\n2\r\n6");
    EXPECT_EQ(m.Polygon().size(), 3u);
    // Cutting the table to two rows drops the 6: the mean goes from 3 to 1,5 and the polygon loses
    // a point. The call goes through the model, which has to refresh the polygon as well as the
    // statistics.
    EXPECT_EQ(m.SetEdRow(2), 2);
    EXPECT_EQ(m.Sample.Statistics().ValueText(1), "1,5000");
    EXPECT_EQ(m.Polygon().size(), 2u);
    // A count that is too large is cut to the limit, and the setter returns the value kept.
    EXPECT_EQ(m.SetEdCol(50), 10);
}

// The pasted "x" is no number, so the size is 3. The sample variance divides by n: (1 + 0 + 1) / 3
// = 0,6667. Lines with Cyrillic are compared in Windows-1251; the pure ASCII ones read the same in
// both encodings.
TEST(Lab05Model, Report) {
    TLab05Model m = WithLaw(0, 1, 3);
    m.SetA(1);
    m.SetB(2);
    m.PasteTable("1\r\n2\r\n3\r\nx\r\n");
    const std::vector<std::string> expected = {
        Win1251("Числовые характеристики выборки:"),
        Win1251("Объем\t3"),
        Win1251("Среднее арифметическое\t2,0000"),
        Win1251("Дисперсия\t0,6667"),
        Win1251("Стандартное отклонение\t0,8165"),
        Win1251("Закон распределения"),
        "x = \t1\t2\t3",
        "P = \t0,333\t0,333\t0,333",
        Win1251("Математическое ожидание = \t2,000"),
        Win1251("Дисперсия = \t0,667"),
        "P {1; 2} =\t0,667",
    };
    EXPECT_EQ(m.Report(), expected);
}
