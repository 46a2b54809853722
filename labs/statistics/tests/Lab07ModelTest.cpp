// The Bernoulli trials lab's model: the three laws against closed forms,
// the interval values, the texts of the law table, the frequency row of a
// sample, snapping, the draw, N's refusals and the lab file.
#include "Lab07Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "PrefixesAndSuffixes.h"
#include "Random.h"
#include "StatTestHelpers.h"
#include "TestFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Checked at compile time: a model that no longer meets TLabModel stops the build before a test
// can run.
static_assert(TLabModel<TLab07Model>);

namespace {
using namespace lab07;

// p is passed as text because that is what the model keeps: "1/6", "0,5" and "0.05" are all read
// as numbers by P(). N goes through its checked setter, while a and b may be fractional, reversed
// or outside 0 .. N.
TLab07Model Law(int n, const char* p, double a = 0, double b = 0) {
    TLab07Model m;
    m.SetPText(p);
    m.SetN(n);
    m.SetA(a);
    m.SetB(b);
    return m;
}

// Works with logarithms of factorials, since 200! is already too large for a double while C(200,
// k) is not. The result is close to a whole number but not exact, so it is compared with a
// tolerance.
double Choose(int n, int k) {
    return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0));
}

// One column of whole numbers as the sample.
void SetColumn(TLab07Model& m, const std::vector<const char*>& cells) {
    // The table is cut to one column and exactly as many rows as there are cells, so nothing of an
    // earlier sample stays below the new one.
    m.SetEdCol(1);
    m.SetEdRow((long long)cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r)
        m.SetCell(0, int(r), cells[r]);
}
} // namespace

TEST(Lab07Model, LawsAgainstClosedForms) {
    struct TCase {
        int n;
        const char* p;
        double pv;
    };
    // The first element names its type so that the type of the braced list can be deduced; the
    // others follow it.
    for (const TCase c :
         {TCase{10, "0,5", 0.5}, {12, "1/6", 1.0 / 6}, {40, "0.05", 0.05}, {200, "0,3", 0.3}}) {
        SCOPED_TRACE(c.n);
        const TLab07Model m = Law(c.n, c.p);
        EXPECT_DOUBLE_EQ(m.P(), c.pv);
        // Poisson uses N p as its rate and the Gauss curve uses the same N p as its mean, with
        // sigma = sqrt(N p (1 - p)). For 10 and 0.5 these are 5 and 1.5811.
        const double lambda = c.n * c.pv, mean = c.n * c.pv, sigma = std::sqrt(c.n * c.pv * (1 - c.pv));
        double total = 0;
        for (int k = 0; k <= c.n; ++k) {
            const double bern = Choose(c.n, k) * std::pow(c.pv, k) * std::pow(1 - c.pv, c.n - k);
            // The tolerance has an absolute part for tail values near 0 and a relative part for
            // the rounding of lgamma.
            EXPECT_NEAR(m.BernoulliProbability(k), bern, 1e-12 + 1e-9 * bern);
            const double poisson = std::exp(k * std::log(lambda) - lambda - std::lgamma(k + 1.0));
            EXPECT_NEAR(m.PoissonProbability(k), poisson, 1e-12 + 1e-9 * poisson);
            const double gauss = std::exp(-(k - mean) * (k - mean) / (2 * sigma * sigma)) /
                                 (sigma * std::sqrt(2 * std::numbers::pi));
            EXPECT_NEAR(m.GaussDensity(k), gauss, 1e-12);
            total += m.BernoulliProbability(k);
        }
        // Just the Bernoulli row must add up to 1 over 0 .. N; Poisson keeps some mass beyond N,
        // and the Gauss row holds densities.
        EXPECT_NEAR(total, 1, 1e-9);
        EXPECT_EQ(m.BernoulliProbability(-1), 0);
        EXPECT_EQ(m.BernoulliProbability(c.n + 1), 0);
        EXPECT_EQ(m.PoissonProbability(-1), 0);
    }
    // A large N stays finite (figures from Python: math.comb, math.lgamma).
    const TLab07Model big = Law(1000, "0,5");
    // At this size 500! is past the range of a double, so a plain product of factorials and powers
    // would not give these finite values.
    EXPECT_NEAR(big.BernoulliProbability(500), 0.0252250181783608, 1e-12);
    EXPECT_NEAR(big.PoissonProbability(500), 0.0178382678695, 1e-12);
}

TEST(Lab07Model, DegenerateProbabilities) {
    // p = 0 or 1: sigma = 0, the Gauss row is 0 everywhere; Bernoulli is
    // certain at one end.
    for (const char* p : {"0", "1"}) {
        const TLab07Model m = Law(5, p, 0, 5);
        // With p = 0 the certain count of successes is 0, with p = 1 it is N = 5. The comparisons
        // are exact, so the zero powers at that end have to come out as 1.
        const int sure = p[0] == '0' ? 0 : 5;
        for (int k = 0; k <= 5; ++k) {
            EXPECT_EQ(m.GaussDensity(k), 0);
            EXPECT_EQ(m.BernoulliProbability(k), k == sure ? 1 : 0);
        }
        EXPECT_EQ(m.IntervalValue(RowGauss), 0);
        EXPECT_EQ(m.LawCell(1 + sure, RowGauss), "0,000");
    }
    // p outside [0; 1] gives no NaN anywhere.
    const TLab07Model wild = Law(4, "1,5", 0, 4);
    // With p = 1.5 the variance N p (1 - p) would be 4 * 1.5 * (-0.5) = -3, whose square root is
    // NaN. The loop treats the row names as consecutive whole numbers.
    for (int row = RowBernoulli; row <= RowSample; ++row)
        EXPECT_TRUE(std::isfinite(wild.IntervalValue(row)));
    EXPECT_EQ(wild.GaussDensity(2), 0);
    // A text that is no number reads as 0.
    EXPECT_EQ(Law(4, "abc").P(), 0);
}

TEST(Lab07Model, TablesAsShown) {
    // N = 10, p = 0,5 over [4; 6] (hand-computed and from the tables).
    const TLab07Model m = Law(10, "0,5", 4, 6);
    // The captions and the values 0 .. 10 make 12 columns, so k stands in column k + 1 and column
    // 6 below is k = 5.
    EXPECT_EQ(m.LawColumnCount(), 12);
    EXPECT_EQ(m.LawCell(0, RowK), Win1251("x = "));
    EXPECT_EQ(m.LawCell(0, RowPoisson), Win1251("Пуассон"));
    EXPECT_EQ(m.LawCell(6, RowK), "5");
    // At k = 5 Bernoulli gives 252 / 1024 = 0,246, the Gauss density is 1 / (1.5811 * sqrt(2 pi))
    // = 0,252, and Poisson with rate 5 gives 0,175.
    EXPECT_EQ(m.LawCell(6, RowBernoulli), "0,246");
    EXPECT_EQ(m.LawCell(6, RowGauss), "0,252");
    EXPECT_EQ(m.LawCell(6, RowPoisson), "0,175");
    EXPECT_EQ(m.LawCell(6, RowSample), "0,000");
    EXPECT_EQ(m.IntervalCell(RowK), "[4;6]");
    EXPECT_EQ(m.IntervalCell(RowBernoulli), "0,656");
    // The Gauss cell is the integral of the curve from 4 to 6, so it covers a width of 2 and stays
    // well below the Bernoulli sum of the three values 4, 5 and 6.
    EXPECT_EQ(m.IntervalCell(RowGauss), "0,473");
    EXPECT_EQ(m.IntervalCell(RowPoisson), "0,497");
    EXPECT_EQ(m.IntervalCell(RowSample), "0,000");
}

TEST(Lab07Model, IntervalEdges) {
    struct TCase {
        const char* name;
        double a, b;
        double bernoulli; // sum of C(4, k) / 16
    };
    // N = 4, p = 1/2: the binomial row is 1, 4, 6, 4, 1 sixteenths.
    const TCase cases[] = {
        {"whole ends", 1, 3, 14.0 / 16},
        {"fractional ends round inwards", 0.5, 2.5, 10.0 / 16},
        {"ends within the tolerance are whole", 1 - 1e-12, 2 + 1e-12, 10.0 / 16},
        {"no whole number inside", 1.2, 1.8, 0},
        {"reversed", 3, 1, 0},
        {"beyond N", 3, 100, 5.0 / 16},
        {"below 0", -5, 0, 1.0 / 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLab07Model m = Law(4, "1/2", c.a, c.b);
        EXPECT_NEAR(m.IntervalValue(RowBernoulli), c.bernoulli, 1e-12);
    }
    // The Poisson sum over a long interval is the whole mass.
    EXPECT_NEAR(Law(10, "0,5", 0, 1e6).IntervalValue(RowPoisson), 1, 1e-12);
    // The Poisson sum runs past N, so from 3 on it is 1 minus the terms for 0, 1 and 2, which with
    // rate 5 are exp(-5) times 1, 5 and 12.5.
    EXPECT_NEAR(Law(10, "0,5", 3, 1e6).IntervalValue(RowPoisson), 1 - std::exp(-5.0) * (1 + 5 + 12.5), 1e-12);
    // The Gauss integral over a wide interval is about 1, reversed negative.
    EXPECT_NEAR(Law(100, "0,5", 0, 100).IntervalValue(RowGauss), 1, 1e-9);
    // The discrete rows are sums and give 0 for a reversed interval; the Gauss row is an integral
    // and changes its sign.
    EXPECT_NEAR(Law(100, "0,5", 100, 0).IntervalValue(RowGauss), -1, 1e-9);
}

TEST(Lab07Model, FrequencyRowOfTheSample) {
    TLab07Model m = Law(4, "0,5", 1, 2);
    // Words and empty cells are skipped; 7 and -1 count in n but have no entry.
    SetColumn(m, {"1", "2", "2", "x", "", "7", "-1", "4"});
    // Six of the eight cells are numbers. Dividing by 6 while 7 and -1 have no entry makes the row
    // add up to 4 / 6, not to 1.
    EXPECT_EQ(m.Sample.Statistics().Count(), 6);
    const std::vector<double> expected = {0, 1.0 / 6, 2.0 / 6, 0, 1.0 / 6};
    ASSERT_EQ(m.FrequencyRow().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_DOUBLE_EQ(m.FrequencyRow()[k], expected[k]);
    // Over [1; 2] the frequencies are 1/6 + 2/6 = 0,500.
    EXPECT_EQ(m.IntervalCell(RowSample), "0,500");
    EXPECT_EQ(m.LawCell(3, RowSample), "0,333");
    // A bigger N keeps the entries, new ones 0; the view centres on N p.
    m.SetN(6);
    // One entry for every count from 0 to N, so N = 6 needs seven; the sample itself and its size
    // of 6 do not change.
    EXPECT_EQ(m.FrequencyRow().size(), 7u);
    EXPECT_DOUBLE_EQ(m.Frequency(2), 2.0 / 6);
    EXPECT_EQ(m.Frequency(6), 0);
    // The new centre is N p = 6 * 0.5.
    EXPECT_DOUBLE_EQ(m.Sample.Cx(), 3);
    // An emptied column leaves a row of zeros.
    SetColumn(m, {""});
    // With no numbers left the size is 0, and the row must hold zeros rather than the NaN of 0 /
    // 0.
    EXPECT_EQ(m.FrequencyRow(), std::vector<double>(7, 0.0));
}

TEST(Lab07Model, TrialsAreRefusedOutsideTheirRange) {
    TLab07Model m = Law(10, "0,5");
    // Covers an empty text, a word, both sides of the range, a fraction, and a number too long for
    // a 64-bit integer, which must be refused and not wrap round to something valid.
    for (const char* text : {"", "abc", "-1", "2,5", "1001", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(m.SetNText(text), ELabError);
        EXPECT_EQ(m.N(), 10);
    }
    // Blanks around the number are accepted, and the upper limit 1000 itself is allowed.
    m.SetNText(" 1000 ");
    EXPECT_EQ(m.N(), 1000);
    EXPECT_EQ(m.LawColumnCount(), 1002);
}

TEST(Lab07Model, EndsSnapToTheNearestWholeNumber) {
    struct TCase {
        double dragged, snapped;
    };
    // Halves go to the even neighbour: 2.5 becomes 2, but 3.5 becomes 4. The ends are not held to
    // 0 .. N, so -1.6 becomes -2.
    for (const TCase c : {TCase{3.4, 3}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.6, -2}, {7, 7}}) {
        TLab07Model m = Law(10, "0,5", 0, 10);
        m.SetA(c.dragged);
        // Setting an end keeps the fraction; it is SnapEnd that rounds, with 1 meaning a and 2
        // meaning b.
        m.SnapEnd(1);
        EXPECT_EQ(m.A(), c.snapped) << c.dragged;
        m.SetB(c.dragged);
        m.SnapEnd(2);
        EXPECT_EQ(m.B(), c.snapped) << c.dragged;
    }
}

TEST(Lab07Model, GeneratedSamplesAreWholeNumbersNearTheLaw) {
    RandSeed(7);
    TLab07Model m = Law(10, "0,5", 0, 10);
    m.SetEdCol(2);
    // A cell in the second column shows that the draw writes to the first one and leaves its
    // neighbours alone.
    m.SetCell(1, 3, "keep");
    // SetEdRow returns the number of rows it kept, so the draw starts only if there is room for
    // all 1000 values.
    ASSERT_TRUE(m.SetEdRow(1000) == 1000 && m.GenerateSample("1000"));
    EXPECT_EQ(m.Sample.Statistics().Count(), 1000);
    for (double v : m.Sample.Statistics().SortedSample())
        EXPECT_TRUE(v >= 0 && v <= 10 && v == std::trunc(v)) << v;
    // The widest standard error, at k = 5, is sqrt(0.246 * 0.754 / 1000), about 0.014, so 0.05 is
    // more than three of them. For the mean it is 1.58 / sqrt(1000) = 0.05, and 0.2 is four.
    for (int k = 0; k <= 10; ++k)
        EXPECT_NEAR(m.Frequency(k), m.BernoulliProbability(k), 0.05) << k;
    EXPECT_NEAR(m.Sample.Statistics().Mean(), 5, 0.2);
    EXPECT_EQ(m.Sample.Table().Cell(1, 3), "keep");
    // A shorter sample leaves the rows below it.
    const std::string below = m.Sample.Table().Cell(0, 500);
    // Drawing 10 values overwrites the first ten rows, so the text in row 500 has to stay as it
    // was.
    ASSERT_TRUE(m.GenerateSample("10"));
    EXPECT_EQ(m.Sample.Table().Cell(0, 500), below);
    // The same seed draws the same column.
    RandSeed(7);
    // Both models are built the same way and the generator is seeded anew before each, so the draw
    // is the one thing that could make them differ.
    TLab07Model again = Law(10, "0,5");
    again.SetEdRow(1000);
    again.GenerateSample("1000");
    RandSeed(7);
    TLab07Model first = Law(10, "0,5");
    first.SetEdRow(1000);
    first.GenerateSample("1000");
    EXPECT_EQ(first.Sample.DataLines(), again.Sample.DataLines());
}

TEST(Lab07Model, LabFileRoundTrip) {
    // The lines are the title, the data file's name, a row ending in the five display switches, N
    // with the text of p, the ends a and b, and the view. The switches 1 0 1 0 1 stand for
    // Bernoulli, Gauss, Poisson, sample and interval in that order. The view begins with Cx and
    // ends with Sx.
    const auto lines =
        Win1251Lines({"07 Испытания Бернулли: проба", "data\\b.txt", "3 2 1 0 1 0 1", "12 1/6",
                      " 1.00000000000000E+0000  3.50000000000000E+0000",
                      " 2.00000000000000E+0000 -1.00000000000000E-0001  5.00000000000000E+0001"});
    TLab07Model m;
    m.Load(lines, "b.lab");
    EXPECT_EQ(m.N(), 12);
    // The text of p is kept beside its value, because saving 0.1666... in place of "1/6" would
    // change the file.
    EXPECT_EQ(m.PText(), "1/6");
    EXPECT_DOUBLE_EQ(m.P(), 1.0 / 6);
    EXPECT_TRUE(m.ShowBernoulli && !m.ShowGauss && m.ShowPoisson && !m.ShowSample && m.ShowInterval);
    EXPECT_EQ(m.A(), 1);
    EXPECT_EQ(m.B(), 3.5);
    EXPECT_EQ(m.Sample.Cx(), 2);
    EXPECT_EQ(m.Sample.Sx(), 50);
    EXPECT_EQ(m.Sample.Sy(), 500);
    // Saving must give back the same lines, down to the exponent format and the leading blanks.
    EXPECT_EQ(m.Save(lines[0]), lines);
    EXPECT_EQ(m.Title(), lines[0]);

    // Files that do not read name the line and leave the model as it was.
    struct TBad {
        int line;
        const char* text;
    };
    // Too few switches, an N that is negative, too large or a word, a missing end, and a view line
    // that is short. The view " 0 0 0" has enough numbers and is refused for their values.
    for (const TBad bad : {TBad{3, "3 2 1 1"},
                           {4, "-1 0,5"},
                           {4, "1001 0,5"},
                           {4, "x 0,5"},
                           {5, "1"},
                           {6, " 0 0 0"},
                           {6, "0 0"}}) {
        auto broken = lines;
        // The cases count lines from 1, as the error messages do, while the vector counts from 0.
        broken[std::size_t(bad.line - 1)] = bad.text;
        try {
            m.Load(broken, "b.lab");
            ADD_FAILURE() << bad.text;
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find("строка " + std::to_string(bad.line)), std::string::npos)
                << e.what();
        }
        // The 12 comes from the good file loaded above, so neither -1 nor 1001 may show up here
        // after a refusal.
        EXPECT_EQ(m.N(), 12);
    }
}

TEST(Lab07Model, SamplesSaveBackByteForByte) {
    TTestFolder dir;
    for (const char* name : {"lab07-coins.lab", "lab07-dice.lab", "lab07-seeds.lab"}) {
        SCOPED_TRACE(name);
        const std::string from = std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
        TLab07Model m;
        m.LoadLabFile(from);
        // Makes sure that the data file named in the lab file was read along with it; an empty
        // sample would make the comparison below say little.
        EXPECT_GT(m.Sample.Statistics().Count(), 0);
        // Saving writes the data file next to the lab file, so both are compared. Bytes are
        // compared rather than lines, so line ends and encoding count too.
        m.SaveLabFile(dir.File(name));
        EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(from));
        EXPECT_EQ(ReadFileBytes(dir.File(m.DataFileName)),
                  ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + m.DataFileName));
    }
}

TEST(Lab07Model, EveryPrefixAndSuffixReadsOrFailsCleanly) {
    // Lab files and data (as pasted text) cut anywhere read or throw ELabError.
    for (const char* name : {"lab07-coins.lab", "lab07-dice.txt"}) {
        SCOPED_TRACE(name);
        const std::string lab = ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name);
        // A part that cannot be read may throw ELabError; an exception of another type is not
        // caught and fails the test.
        ForEachPrefixAndSuffix(lab, [](const std::string& part) {
            TLab07Model m;
            try {
                m.Load(SplitLines(part));
            } catch (const ELabError&) {
            }
            // The same model goes on after a refused Load, so a failed read has to leave it
            // usable. Lab file parts also arrive here as table text, where words and odd rows are
            // to be expected.
            m.PasteTable(part);
            // Whatever N, p, a and b came out of the part, the integral must not turn into NaN or
            // infinity.
            EXPECT_TRUE(std::isfinite(m.IntervalValue(lab07::RowGauss)));
        });
    }
}
